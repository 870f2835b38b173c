#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// Windows code page 874, the Thai code page that the business system's Windows desktops write
// their text files in: ASCII, the Thai letters, vowel signs, tone marks and digits (0xA1-0xDA,
// 0xDF-0xFB as U+0E01-U+0E3A, U+0E3F-U+0E5B), a no-break space at 0xA0 and the euro sign,
// ellipsis, curly quotes, bullet and dashes of 0x80-0x97.

// The text of bytes in the Thai code page; a byte the code page leaves undefined gives U+FFFD.
QString fromThaiCodePage(QByteArrayView bytes);

// `text` in the Thai code page. A character the code page cannot hold becomes '?' and sets
// *lossless (when given) to false; otherwise *lossless is true.
QByteArray toThaiCodePage(QStringView text, bool *lossless = nullptr);

// The text of a small file as Windows programs write it: UTF-16 or UTF-8 when it starts with
// that byte-order mark, UTF-8 when the bytes are valid UTF-8 (plain ASCII included), otherwise
// the Thai code page. Line ends are left as they are.
QString decodeWindowsText(QByteArrayView bytes);

} // namespace platform
