#pragma once

#include <QString>
#include <QStringList>

namespace data {

// The five arguments the menu program starts the program with, read once at start-up into one
// value that the data modules keep for the run: the menu entry, the signed-in user, the name of
// the business database and the module selector (argument 4 is read by nothing and not kept).
// A test or a tool that builds a data module sets the fields it needs.
struct LaunchArguments
{
    int menuId = 0;
    int userId = 0;
    QString database; // as given; the business connection trims it
    int selector = 0;

    // Reads the arguments after the program's path (a missing one reads as the empty text).
    // The selector is converted first, then the menu and the user, so a bad argument is told
    // before any database is touched; throws platform::Error with the standard text of the
    // first one that is not a whole number.
    static LaunchArguments parse(const QStringList &arguments);
};

// Converts an argument as a signed whole number (blanks around it allowed); throws
// platform::Error "'x' is not a valid integer value" otherwise.
int argumentToInt(const QString &text);

} // namespace data
