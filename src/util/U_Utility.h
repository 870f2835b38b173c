#pragma once

#include <QDateTime>
#include <QString>

// Free-standing routines without state: amounts in Thai words, two small text routines, the
// year of a date and three questions about the workstation. None touches a database.

// The Thai word of a digit 1..9; "เอ็ด" for 1 with `useEd`, "ยี่" for 2 with `useYi`. Empty for
// 0 and anything outside 1..9.
QString ThaiDigitWord(int digit, bool useEd = false, bool useYi = false);

// A whole number in Thai words ("สิบเอ็ด", "หนึ่งร้อยหนึ่ง", "ยี่สิบเอ็ดล้าน"). Empty for 0 and for
// negative numbers. Millions are spelt by the same rules, so any 64-bit number is spelt.
QString ThaiNumberText(qint64 number);

// An amount in Thai words of baht and satang ("ยี่สิบเอ็ดบาทห้าสตางค์", "หนึ่งร้อยบาทถ้วน").
// The amount is read to 18 significant digits and rounded, half away from zero, to `decimals`
// places but never to more than two, so the words always say the amount shown with that many
// decimals: 0 decimals spell whole baht, 1 decimal tens of satang. An amount that is or rounds
// to 0 gives the empty text; a negative one is spelt as its magnitude after "ลบ". Throws
// platform::Error for NaN, infinity, and amounts of 2^53 baht or more, whose whole baht a
// double cannot hold exactly.
QString BahtText(double amount, int decimals);

// `text` without blanks and control characters at both ends, cut to `width` characters or
// filled up to `width` with `fill` (a width of 0 or less gives the empty text).
QString PadText(const QString &text, int width, QChar fill);

// `text` without the blanks (code 32 only) at its start.
QString TrimLeadingSpaces(const QString &text);

// The calendar year of `date`; 1899 for a null date (the zero date of stored data).
int YearOf(const QDateTime &date);

// The workstation's network name, at most 19 characters, trimmed of blanks.
QString LocalComputerName();

// The login name in upper case; "UNKNOWN" when the system does not tell it.
QString LocalUserName();

// The last IPv4 address that the resolver gives for the workstation's own host name, in dotted
// decimal; empty when the look-up fails.
QString LocalIPAddress();
