#include "ConnectionParams.h"

#include "platform/core/CodePage.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Raw bytes, not text mode: a Windows editor writes the file in the Thai code page, or in
    // UTF-8 or UTF-16 with a byte-order mark, with CR LF line ends. Only the first line counts.
    const QByteArray bytes = file.read(qint64(64) * 1024);
    if (file.error() != QFileDevice::NoError)
        throw platform::Error(QStringLiteral("I/O error reading Server.Dat: %1").arg(file.errorString()));
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    // In the single-byte encodings the line end is a byte of its own; decoding only the line
    // keeps a Thai second line from deciding how the first one reads.
    QByteArrayView first(bytes);
    if (!utf16) {
        qsizetype end = 0;
        while (end < first.size() && first[end] != '\r' && first[end] != '\n')
            ++end;
        first = first.first(end);
    }
    QString line = platform::decodeWindowsText(first);
    // The line ends at a line feed, a carriage return and line feed, or a carriage return alone.
    const qsizetype end = line.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    if (end >= 0)
        line.truncate(end);
    return line;
}

} // namespace data
