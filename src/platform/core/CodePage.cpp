/*
 * Converts between Thai code-page bytes and QString through one compile-time table of the upper
 * 128 bytes. Reading indexes the table by byte; writing works out a Thai byte by offset and checks
 * it there, or searches the first entries. decodeWindowsText() looks for byte-order marks, then
 * tries UTF-8, and uses the table last.
 */
#include "CodePage.h"

#include <QStringDecoder>

#include <array>

namespace platform {

namespace {

constexpr char16_t Undefined = 0xFFFD;

// The code page above ASCII, 0x80-0xFF.
constexpr std::array<char16_t, 128> upperHalf()
{
    std::array<char16_t, 128> table {};
    for (char16_t &c : table)
        c = Undefined;
    table[0x80 - 0x80] = 0x20AC; // euro sign
    table[0x85 - 0x80] = 0x2026; // ellipsis
    table[0x91 - 0x80] = 0x2018;
    table[0x92 - 0x80] = 0x2019;
    table[0x93 - 0x80] = 0x201C;
    table[0x94 - 0x80] = 0x201D;
    table[0x95 - 0x80] = 0x2022; // bullet
    table[0x96 - 0x80] = 0x2013; // en dash
    table[0x97 - 0x80] = 0x2014; // em dash
    table[0xA0 - 0x80] = 0x00A0; // no-break space
    // The Thai block follows the byte order one for one.
    for (int b = 0xA1; b <= 0xFB; ++b) {
        // Bytes 0xDB-0xDE keep Undefined. For the rest the distance from 0xA0 is the distance from
        // U+0E00: 0xA1 gives U+0E01.
        if (b < 0xDB || b > 0xDE)
            table[b - 0x80] = char16_t(0x0E00 + (b - 0xA0));
    }
    return table;
}

constexpr std::array<char16_t, 128> Table = upperHalf();

} // namespace

QString fromThaiCodePage(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text += QChar(b < 0x80 ? char16_t(b) : Table[b - 0x80]);
    }
    return text;
}

QByteArray toThaiCodePage(QStringView text, bool *lossless)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool exact = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            bytes += char(u);
            continue;
        }
        char byte = '?';
        bool found = false;
        if (u >= 0x0E01 && u <= 0x0E5B) {
            const int b = u - 0x0E00 + 0xA0;
            // The offset alone is not enough: U+0E3B gives 0xDB, whose entry is Undefined, so the
            // test fails and '?' stays.
            if (Table[b - 0x80] == u) {
                byte = char(b);
                found = true;
            }
        } else {
            for (int i = 0; i < 0x21; ++i) { // 0x80-0xA0: the few others
                if (Table[i] == u) {
                    byte = char(0x80 + i);
                    found = true;
                    break;
                }
            }
        }
        exact = exact && found;
        bytes += byte;
    }
    if (lossless)
        *lossless = exact;
    return bytes;
}

QString decodeWindowsText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        return utf16.decode(bytes.sliced(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    // Must come before the code page, which accepts any bytes and so never fails. The bytes E0 B8
    // 81 are one Thai letter in UTF-8 but would turn into three characters there.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fromThaiCodePage(bytes);
}

} // namespace platform
