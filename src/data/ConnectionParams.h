#pragma once

#include <QString>
#include <QStringList>

namespace data {

// Lines 5 to 24 of both connections' parameter lists, from "SCHEMA CACHE SIZE=8" to the
// password line, in their order.
QStringList commonConnectionLines(const QString &password);

// First line of Server.Dat in `directory`, untrimmed; empty when the file cannot be opened.
// Throws platform::Error when reading fails after a successful open.
QString readServerName(const QString &directory);

} // namespace data
