#include "ConnectionParams.h"

#include "platform/core/CodePage.h"
#include "platform/core/Error.h"

#include <QDir>
#include <QFile>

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
    // The server's name is the first line without its line end, whatever the encoding: the line
    // ends at a carriage return, a line feed or a NUL (which no name holds), found in the
    // encoding's own units before anything is decoded, so that a unit the decoder cannot read
    // never carries the rest of the file into the name.
    const bool utf16le = bytes.startsWith("\xFF\xFE");
    if (utf16le || bytes.startsWith("\xFE\xFF")) {
        QString line;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const uchar a = uchar(bytes[i]), b = uchar(bytes[i + 1]);
            const char16_t unit = utf16le ? char16_t(a | b << 8) : char16_t(a << 8 | b);
            if (unit == u'\r' || unit == u'\n' || unit == 0)
                break;
            line += QChar(unit);
        }
        // A surrogate without its partner stands for no character.
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                line[i] = QChar::ReplacementCharacter;
        }
        return line;
    }
    // In the single-byte encodings and UTF-8 the line end is a byte of its own; decoding only
    // the line keeps a Thai second line from deciding how the first one reads.
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != '\0')
        ++end;
    return platform::decodeWindowsText(QByteArrayView(bytes).first(end));
}

} // namespace data
