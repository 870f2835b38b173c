/*
 * Spells numbers and baht amounts in Thai, pads and trims short texts, and asks the platform for
 * the workstation's names and address. BahtText() leads the spelling: amountDigits() turns the
 * amount into rounded decimal text, which is split at the point, and both halves go as whole
 * numbers to ThaiNumberText(), which takes its digits from ThaiDigitWord(). Rounding is done on
 * decimal digits rather than on the double, so it has to come before the split.
 */
#include "U_Utility.h"

#include "platform/core/Error.h"
#include "platform/core/FormatFloat.h"
#include "platform/sys/Host.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

QString ThaiDigitWord(int digit, bool useEd, bool useYi)
{
    if (digit == 1 && useEd)
        return QStringLiteral("เอ็ด");
    if (digit == 2 && useYi)
        return QStringLiteral("ยี่");
    switch (digit) {
    case 1:
        return QStringLiteral("หนึ่ง");
    case 2:
        return QStringLiteral("สอง");
    case 3:
        return QStringLiteral("สาม");
    case 4:
        return QStringLiteral("สี่");
    case 5:
        return QStringLiteral("ห้า");
    case 6:
        return QStringLiteral("หก");
    case 7:
        return QStringLiteral("เจ็ด");
    case 8:
        return QStringLiteral("แปด");
    case 9:
        return QStringLiteral("เก้า");
    default:
        return {};
    }
}

// Works from the largest place down, keeping in rest what is still to be spelt. 1250021 gives 1
// million and rest 250021, then 2 hundred thousands, 5 ten thousands, no thousands or hundreds,
// and 21 for the tens and units: หนึ่งล้านสองแสนห้าหมื่นยี่สิบเอ็ด.
QString ThaiNumberText(qint64 number)
{
    if (number <= 0)
        return {};
    static const QString million = QStringLiteral("ล้าน");
    static const QString ten = QStringLiteral("สิบ");
    struct Place
    {
        qint64 divisor;
        QString word;
    };
    static const Place places[] = {
        {100000, QStringLiteral("แสน")},
        {10000, QStringLiteral("หมื่น")},
        {1000, QStringLiteral("พัน")},
        {100, QStringLiteral("ร้อย")},
    };

    QString text;
    const qint64 millions = number / 1000000;
    qint64 rest = number % 1000000;
    // One digit of millions is looked up directly; more are spelt by this same function. Each call
    // divides by a million, so the largest qint64 needs three calls in all.
    if (millions >= 1 && millions <= 9)
        text = ThaiDigitWord(int(millions)) + million;
    else if (millions > 9)
        text = ThaiNumberText(millions) + million;

    for (const Place &place : places) {
        const int digit = int(rest / place.divisor);
        rest %= place.divisor;
        if (digit > 0)
            text += ThaiDigitWord(digit) + place.word;
    }

    // The loop has taken off everything from the hundreds up, so rest is below 100 and tens is a
    // single digit.
    const int tens = int(rest / 10);
    const int units = int(rest % 10);
    if (tens > 1)
        text += ThaiDigitWord(tens, false, true) + ten;
    else if (tens == 1)
        text += ten; // 10 is "สิบ", never หนึ่งสิบ

    if (units > 0) {
        // After a tens word the 1 is "เอ็ด" (สิบเอ็ด, ยี่สิบเอ็ด); after a magnitude word, or on its
        // own, it is "หนึ่ง" (หนึ่งร้อยหนึ่ง).
        const bool afterTens = text.endsWith(ten);
        // The test on the end of the text works because no other place word ends in สิบ: 101 has
        // ร้อย before its 1 and 21000001 has ล้าน, so both end in หนึ่ง.
        text += ThaiDigitWord(units, afterTens);
    }
    return text;
}

namespace {

[[noreturn]] void refuseAmount(double amount)
{
    throw platform::Error(QStringLiteral("Amount cannot be spelt in baht: %1")
                              .arg(platform::formatFloat(QString(), amount)));
}

// The digits of `magnitude` (not negative, below 2^53) in fixed-point notation: first to 18
// significant digits, then rounded half away from zero to `places` decimals. Read at 18
// digits, 0.285 (stored as 0.28499999999999998) keeps its 4 and rounds to 0.28, where fewer
// digits would round it up first.
QString amountDigits(double magnitude, int places)
{
    const long double v = magnitude;
    char buffer[64];
    // This first pass only finds the decimal exponent. Showing 17 - exponent decimals then gives
    // 18 significant digits: 1234.5 has exponent 3 and gets 14 decimals. At least places + 1 are
    // kept, as the rounding reads that digit. For tiny amounts the text outgrows the buffer and
    // snprintf() cuts it, but the leading zeros that matter are still there.
    std::snprintf(buffer, sizeof buffer, "%.17Le", v);
    const char *e = std::strchr(buffer, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    const int precision = qMax(places + 1, 17 - exponent);
    std::snprintf(buffer, sizeof buffer, "%.*Lf", precision, v);
    QString text = QString::fromLatin1(buffer);

    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    fraction = fraction.leftJustified(places + 1, QLatin1Char('0'));
    const bool up = fraction.at(places) >= QLatin1Char('5');
    QString kept = whole + fraction.left(places);
    if (up) {
        // Adds one to the last kept digit and carries to the left over nines. 999.999 at two
        // places keeps "99999", which turns into zeros throughout and gets a 1 in front: "100000".
        qsizetype i = kept.size() - 1;
        for (; i >= 0; --i) {
            if (kept.at(i) == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
            } else {
                kept[i] = QChar(kept.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
    }
    if (places == 0)
        return kept;
    // The point goes back by counting from the right, which stays correct when the carry has made
    // the number longer: "100000" becomes "1000.00".
    return kept.left(kept.size() - places) + QLatin1Char('.') + kept.right(places);
}

} // namespace

QString BahtText(double amount, int decimals)
{
    // Beyond 2^53 a double no longer holds every whole number: the baht spelt would be digits
    // the amount never had.
    static const double exactWholeLimit = 9007199254740992.0; // 2^53
    if (!std::isfinite(amount) || std::fabs(amount) >= exactWholeLimit)
        refuseAmount(amount);
    if (amount == 0)
        return {};

    // Decimals outside 0 to 2 are clamped rather than refused: 5 counts as 2 and -1 as 0.
    const int places = qBound(0, decimals, 2);
    const QString digits = amountDigits(std::fabs(amount), places);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString integerDigits = point < 0 ? digits : digits.left(point);
    QString satangDigits = point < 0 ? QString() : digits.mid(point + 1);
    // One decimal stands for tens of satang, so the zero is added on the right: 12.5 at one place
    // gives "5", then "50". With no decimals this gives "00".
    satangDigits = satangDigits.leftJustified(2, QLatin1Char('0'));

    bool ok = false;
    const qint64 baht = integerDigits.toLongLong(&ok);
    if (!ok)
        refuseAmount(amount);
    const int satang = satangDigits.toInt();
    // Catches amounts that vanish only by rounding, such as 0.004 at two places. It must come
    // before the sign is added, or -0.004 would be spelt as a negative nothing.
    if (baht == 0 && satang == 0)
        return {};

    QString text = ThaiNumberText(baht) + QStringLiteral("บาท");
    if (satang > 0)
        text += ThaiNumberText(satang) + QStringLiteral("สตางค์");
    else
        text += QStringLiteral("ถ้วน");
    if (amount < 0)
        text.prepend(QStringLiteral("ลบ"));
    return text;
}

namespace {

// Blanks and control characters, as the stored codes are padded and trimmed.
bool isBlank(QChar c)
{
    // Unlike QString::trimmed(), this leaves blanks above code 32, such as the no-break space, in
    // place.
    return c.unicode() <= 0x20;
}

} // namespace

QString PadText(const QString &text, int width, QChar fill)
{
    if (width <= 0)
        return {};
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    const QString trimmed = text.mid(begin, end - begin);
    // leftJustified() does not shorten by default, so longer text is cut here. "  AB12 " filled
    // with "0" gives "AB1200" for width 6 and "AB1" for width 3.
    if (trimmed.size() > width)
        return trimmed.left(width);
    return trimmed.leftJustified(width, fill);
}

QString TrimLeadingSpaces(const QString &text)
{
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == QLatin1Char(' '))
        ++begin;
    return text.mid(begin);
}

int YearOf(const QDateTime &date)
{
    // QDate::year() gives 0 for an invalid date, so callers would get year 0 without this test.
    if (!date.isValid())
        return 1899;
    return date.date().year();
}

QString LocalComputerName()
{
    // The name is read into a buffer of 20 characters with its terminating zero.
    return platform::sys::computerName().left(19).trimmed();
}

QString LocalUserName()
{
    const QString name = platform::sys::loginName();
    return (name.isEmpty() ? QStringLiteral("Unknown") : name).toUpper();
}

QString LocalIPAddress()
{
    const QString host = platform::sys::resolverHostName();
    if (host.isEmpty())
        return {};
    const QStringList addresses = platform::sys::hostIPv4Addresses(host);
    return addresses.isEmpty() ? QString() : addresses.last();
}
