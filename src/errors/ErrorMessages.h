#pragma once

#include <QString>

namespace errors {

// The text the error dialog shows for an error `message` as raised: the Thai text of the first
// known server or system message that `message` contains (compared without regard to letter
// case, the table tested in its order), else the whole message in upper case; in both cases
// followed by one carriage return.
QString errorDisplayText(const QString &message);

} // namespace errors
