#include "ConnectionParams.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace data {

QStringList commonConnectionLines(const QString &password)
{
    return {QStringLiteral("SCHEMA CACHE SIZE=8"),
            QStringLiteral("BLOB EDIT LOGGING="),
            QStringLiteral("LANGDRIVER="),
            QStringLiteral("SQLQRYMODE="),
            QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
            QStringLiteral("DATE MODE=1"),
            QStringLiteral("SCHEMA CACHE TIME=-1"),
            QStringLiteral("MAX QUERY TIME=600"),
            QStringLiteral("MAX ROWS=-1"),
            QStringLiteral("BATCH COUNT=200"),
            QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
            QStringLiteral("SCHEMA CACHE DIR="),
            QStringLiteral("HOST NAME="),
            QStringLiteral("APPLICATION NAME="),
            QStringLiteral("NATIONAL LANG NAME="),
            QStringLiteral("ENABLE BCD=True"),
            QStringLiteral("TDS PACKET SIZE=4096"),
            QStringLiteral("BLOBS TO CACHE=-1"),
            QStringLiteral("BLOB SIZE=64"),
            QStringLiteral("PASSWORD=") + password};
}

QString readServerName(const QString &directory)
{
    QFile file(QDir(directory).filePath(QStringLiteral("Server.Dat")));
    // Not in text mode: that drops every carriage return, which would join the lines of a file
    // whose lines end in a carriage return alone into one server name.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextStream in(&file);
    QString line = in.readLine();
    if (in.status() != QTextStream::Ok)
        throw platform::Error(QStringLiteral("I/O error reading Server.Dat: %1").arg(file.errorString()));
    // The line ends at a line feed, a carriage return and line feed, or a carriage return alone.
    const qsizetype cr = line.indexOf(QLatin1Char('\r'));
    if (cr >= 0)
        line.truncate(cr);
    return line;
}

} // namespace data
