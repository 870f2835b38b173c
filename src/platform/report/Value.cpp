/*
 * Converts a report value between null, Boolean, number, text and date-time, to and from QVariant,
 * and orders two values of possibly different types. Each conversion switches on type(), which is
 * the index of the variant m_v, so std::get is right only while the enumerators of Type keep the
 * order of the variant's alternatives. Text goes through parseNumber and parseDateTime, which
 * report failure by their result; the conversions turn that into an Error, while compare falls
 * back to comparing texts when a number does not parse. Date-times and numbers meet in
 * dateTimeToDays and daysToDateTime, which count from the same epoch().
 */
#include "Value.h"

#include "platform/core/Error.h"

#include <QLocale>

#include <cmath>

namespace platform::report {

namespace {

// Day 0 of the day counts: 1 is 31/12/1899 and 1.5 is noon of that day.
const QDateTime &epoch()
{
    static const QDateTime e(QDate(1899, 12, 30), QTime(0, 0));
    return e;
}

// Returns false for blank or unparsable text and then leaves *out untouched, so callers must check
// the result.
bool parseNumber(const QString &text, double *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // The C locale keeps the decimal sign a point whatever the user's regional settings are.
    const double d = QLocale::c().toDouble(t.startsWith(u'+') ? t.mid(1) : t, &ok);
    if (ok)
        *out = d;
    return ok;
}

// The digits of text[from, from + count) as a number, -1 when one of them is no digit.
int digitsAt(const QString &text, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        // Only ASCII digits pass; other Unicode digits, such as Thai ones, give -1. The caller
        // must make sure the range lies inside the text.
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" (the texts databases give dates and times as) read
// without the general format parser, which costs more than the rest of a report's cell; an
// invalid result leaves the text to it.
QDateTime parseIsoDateTime(const QString &t)
{
    // The two accepted lengths also make every fixed position read below valid: up to 9 for a
    // date, up to 18 with a time.
    if (t.size() != 10 && t.size() != 19)
        return {};
    if (t.at(4) != u'-' || t.at(7) != u'-')
        return {};
    const int y = digitsAt(t, 0, 4), mo = digitsAt(t, 5, 2), d = digitsAt(t, 8, 2);
    if (y < 0 || mo < 0 || d < 0)
        return {};
    const QDate date(y, mo, d);
    if (!date.isValid())
        return {};
    QTime time(0, 0);
    if (t.size() == 19) {
        if ((t.at(10) != u' ' && t.at(10) != u'T') || t.at(13) != u':' || t.at(16) != u':')
            return {};
        const int h = digitsAt(t, 11, 2), m = digitsAt(t, 14, 2), sec = digitsAt(t, 17, 2);
        if (h < 0 || m < 0 || sec < 0)
            return {};
        time = QTime(h, m, sec);
        if (!time.isValid())
            return {};
    }
    QDateTime dt(date, time);
    // A local time that does not exist (a clock moved forward) goes the general way.
    return dt.isValid() && dt.date() == date && dt.time() == time ? dt : QDateTime();
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    if (QDateTime dt = parseIsoDateTime(t); dt.isValid())
        return dt;
    // Tried in order, and the first that matches the whole text wins. The slashed forms put the
    // day first, so "3/4/2024" is 3 April.
    static const char *const formats[]
        = {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
           "yyyy-MM-ddTHH:mm:ss",     "yyyy-MM-dd HH:mm",    "yyyy-MM-dd",
           "d/M/yyyy H:mm:ss",        "d/M/yyyy H:mm",       "d/M/yyyy"};
    for (const char *f : formats) {
        QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid())
            return dt;
    }
    return {};
}

} // namespace

Value Value::fromVariant(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        // A double holds whole numbers exactly only up to 2^53; larger 64-bit integers are rounded
        // here.
        return Value(v.toDouble());
    case QMetaType::QDate:
        // A plain date becomes midnight, which toText() shows without a time.
        return Value(QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime:
        return Value(v.toDateTime());
    case QMetaType::QByteArray:
        return Value(QString::fromUtf8(v.toByteArray()));
    default:
        return Value(v.toString());
    }
}

QVariant Value::toVariant() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Boolean:
        return std::get<bool>(m_v);
    case Type::Number:
        return std::get<double>(m_v);
    case Type::Text: {
        // An empty text stays a text: bound as a parameter it must not become SQL NULL.
        const QString &s = std::get<QString>(m_v);
        return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
    }
    case Type::DateTime:
        return std::get<QDateTime>(m_v);
    }
    return {};
}

QString Value::typeName(Type t)
{
    switch (t) {
    case Type::Null:
        return QStringLiteral("null");
    case Type::Boolean:
        return QStringLiteral("Boolean");
    case Type::Number:
        return QStringLiteral("number");
    case Type::Text:
        return QStringLiteral("text");
    case Type::DateTime:
        return QStringLiteral("date-time");
    }
    return {};
}

// Blank text counts as 0, but other text that does not parse throws. An invalid date-time gives 0
// through dateTimeToDays().
double Value::toNumber() const
{
    switch (type()) {
    case Type::Null:
        return 0;
    case Type::Boolean:
        return std::get<bool>(m_v) ? 1 : 0;
    case Type::Number:
        return std::get<double>(m_v);
    case Type::DateTime:
        return dateTimeToDays(std::get<QDateTime>(m_v));
    case Type::Text: {
        const QString &s = std::get<QString>(m_v);
        double d = 0;
        if (s.trimmed().isEmpty())
            return 0;
        if (!parseNumber(s, &d))
            throw Error(QStringLiteral("'%1' is not a valid number").arg(s));
        return d;
    }
    }
    return 0;
}

QString Value::toText() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Boolean:
        return std::get<bool>(m_v) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Number: {
        const double d = std::get<double>(m_v);
        // Whole numbers are written without an exponent or decimals, and the bound keeps the cast
        // within qint64. Infinity and NaN fail the test and go to the general form, whose 15
        // digits hide binary noise: 0.1 + 0.2 gives "0.3".
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QLocale::c().toString(d, 'g', 15);
    }
    case Type::Text:
        return std::get<QString>(m_v);
    case Type::DateTime: {
        const QDateTime &dt = std::get<QDateTime>(m_v);
        if (!dt.isValid())
            return {};
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    }
    return {};
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Null:
        return false;
    case Type::Boolean:
        return std::get<bool>(m_v);
    case Type::Number:
        return std::get<double>(m_v) != 0;
    case Type::DateTime:
        return std::get<QDateTime>(m_v).isValid();
    case Type::Text: {
        // The words are tried before numbers, so "0.0" is false, "2" is true and "yes" throws.
        const QString s = std::get<QString>(m_v).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.isEmpty() || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        double d = 0;
        if (parseNumber(s, &d))
            return d != 0;
        throw Error(QStringLiteral("'%1' is not a valid Boolean").arg(s));
    }
    }
    return false;
}

QDateTime Value::toDateTime() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::DateTime:
        return std::get<QDateTime>(m_v);
    case Type::Number:
        return daysToDateTime(std::get<double>(m_v));
    case Type::Text: {
        const QString &s = std::get<QString>(m_v);
        if (s.trimmed().isEmpty())
            return {};
        QDateTime dt = parseDateTime(s);
        if (!dt.isValid())
            throw Error(QStringLiteral("'%1' is not a valid date").arg(s));
        return dt;
    }
    case Type::Boolean:
        break;
    }
    // Only a Boolean gets here; it has no reading as a date.
    throw Error(QStringLiteral("%1 is not a valid date").arg(toText()));
}

// The order of the tests decides mixed pairs: null first, then two texts, then a date-time on
// either side, then a text on one side. Two texts never compare as numbers, so "10" sorts before
// "9", while "10" against the number 9 is greater.
int Value::compare(const Value &a, const Value &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (a.isText() && b.isText())
        return cmp(a.toText(), b.toText());
    // The other side is converted to a date-time: a number counts as days, while a Boolean or a
    // text that is no date throws.
    if (a.isDateTime() || b.isDateTime()) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return cmp(x, y);
    }
    if (a.isText() || b.isText()) {
        double x = 0;
        double y = 0;
        // The comma expression stores the number and yields true, as a side that is not text needs
        // no parsing. Blank text does not parse, so "" against 0 is compared as "" with "0" and
        // sorts first, although toNumber() reads it as 0.
        const bool okA = a.isText() ? parseNumber(a.toText(), &x) : (x = a.toNumber(), true);
        const bool okB = b.isText() ? parseNumber(b.toText(), &y) : (y = b.toNumber(), true);
        if (okA && okB)
            return cmp(x, y);
        return cmp(a.toText(), b.toText());
    }
    // Numbers and Booleans are left, with true counting as 1.
    return cmp(a.toNumber(), b.toNumber());
}

// For example, it's becomes 'it''s'.
QString quotedLiteral(const QString &text)
{
    QString out = text;
    out.replace(u'\'', QStringLiteral("''"));
    return u'\'' + out + u'\'';
}

double dateTimeToDays(const QDateTime &dt)
{
    if (!dt.isValid())
        return 0;
    const qint64 days = epoch().date().daysTo(dt.date());
    // The time is added forward even before the epoch: 29/12/1899 18:00 is -1 + 0.75 = -0.25.
    return double(days) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime daysToDateTime(double days)
{
    // Days from 1 January of year 1 to 31 December 9999, the years a date of the system can
    // show; anything beyond (or NaN) would convert out of range.
    static const double first = double(epoch().date().daysTo(QDate(1, 1, 1)));
    // One day past the last date and excluded, so times during 31 December 9999 still pass.
    static const double last = double(epoch().date().daysTo(QDate(9999, 12, 31))) + 1;
    if (!(days >= first && days < last))
        throw Error(QStringLiteral("date out of range"));
    // Rounding down, not towards zero, undoes dateTimeToDays() for negative counts: -0.25 gives
    // day -1 and 0.75 of a day, 18:00 again.
    const double whole = std::floor(days);
    // Rounded because a fraction of a day is seldom exact in binary; cutting off could lose a
    // millisecond. A result of a full 86400000 carries into the next day through addMSecs().
    const qint64 ms = std::llround((days - whole) * 86400000.0);
    return QDateTime(epoch().date().addDays(qint64(whole)), QTime(0, 0)).addMSecs(ms);
}

} // namespace platform::report
