#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {

class Connection;

// A script of statements separated by lines that hold only "/" (blanks around it allowed).
// Each statement is sent on its own, outside any transaction; the first failure throws.
class SqlScript
{
public:
    static QStringList split(const QString &text);
    static void run(Connection &connection, const QString &text);
    static void runFile(Connection &connection, const QString &path);
};

} // namespace platform::db
