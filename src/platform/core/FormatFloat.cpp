#include "FormatFloat.h"

#include <QHash>

#include <QLocale>
#include <QVector>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Significant decimal digits taken from a double before any rounding to the pattern. Fifteen
// is what a double holds reliably, so 1.005 and 2.675 round up as the user typed them instead of
// down by their binary error.
constexpr int kSignificantDigits = 15;

// A finite, non-negative number as decimal digits: value = 0.<digits> x 10^exponent, no leading
// or trailing zeros; zero has no digits.
struct Decimal
{
    QByteArray digits;
    int exponent = 0;
    bool isZero() const { return digits.isEmpty(); }
};

Decimal toDecimal(double magnitude)
{
    Decimal d;
    if (magnitude == 0.0)
        return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", kSignificantDigits - 1, magnitude);
    // buf is "d.dddddddddddddde[+-]xx"
    const char *p = buf;
    d.digits.append(*p++);
    if (*p == '.')
        ++p;
    while (*p >= '0' && *p <= '9')
        d.digits.append(*p++);
    if (*p == 'e' || *p == 'E')
        d.exponent = std::atoi(p + 1) + 1;
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
    return d;
}

// Rounds half away from zero so that no digit is left beyond `decimals` places.
void roundTo(Decimal &d, int decimals)
{
    const int keep = d.exponent + decimals;
    if (d.isZero() || keep >= d.digits.size())
        return;
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const bool up = d.digits.at(keep) >= '5';
    d.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits.at(i) == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            d.digits[i] = char(d.digits.at(i) + 1);
        } else {
            d.digits.prepend('1');
            ++d.exponent;
        }
    }
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
    if (d.digits.isEmpty())
        d.exponent = 0;
}

// The digit at `index` of the digit string; zeros beyond either end.
char digitAt(const Decimal &d, int index)
{
    return index >= 0 && index < d.digits.size() ? d.digits.at(index) : '0';
}

// The general form used for an empty pattern: fifteen significant digits, no trailing zeros,
// scientific notation ("1.5E20", "1E-7") outside 0.00001 .. 10^15.
QString generalForm(double value, const NumberSeparators &sep)
{
    Decimal d = toDecimal(std::fabs(value));
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    if (value < 0)
        out += QLatin1Char('-');
    if (d.exponent > kSignificantDigits || d.exponent < -4) {
        out += QLatin1Char(d.digits.at(0));
        if (d.digits.size() > 1) {
            out += sep.decimalPoint;
            out += QString::fromLatin1(d.digits.mid(1));
        }
        out += QLatin1Char('E');
        out += QString::number(d.exponent - 1);
        return out;
    }
    if (d.exponent <= 0) {
        out += QLatin1Char('0');
        out += sep.decimalPoint;
        out += QString(-d.exponent, QLatin1Char('0'));
        out += QString::fromLatin1(d.digits);
        return out;
    }
    for (int i = 0; i < d.exponent; ++i)
        out += QLatin1Char(digitAt(d, i));
    if (d.digits.size() > d.exponent) {
        out += sep.decimalPoint;
        out += QString::fromLatin1(d.digits.mid(d.exponent));
    }
    return out;
}

// One section of a pattern, broken into what it prints.
struct Section
{
    enum class Kind { Digit, Point, Literal };
    struct Token
    {
        Kind kind;
        bool required = false; // a "0" placeholder
        QString text; // for literals
    };
    QVector<Token> tokens;
    bool grouping = false;
    int intPlaces = 0; // placeholders before the point
    int minIntDigits = 0; // from the first "0" before the point up to the point
    int fracPlaces = 0; // placeholders after the point
    int minFracDigits = 0; // up to the last "0" after the point
    bool empty = true; // nothing at all between the separators
};

// Splits a pattern at its ";" separators (not inside quotes); at most three sections count.
QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    while (sections.size() > 3)
        sections.removeLast();
    return sections;
}

Section parseSection(const QString &text)
{
    Section s;
    s.empty = text.isEmpty();
    bool afterPoint = false;
    int firstZero = -1; // index among the integer placeholders
    int lastZero = -1; // index among the fraction placeholders
    auto addLiteral = [&s](const QString &t) {
        if (!s.tokens.isEmpty() && s.tokens.last().kind == Section::Kind::Literal)
            s.tokens.last().text += t;
        else
            s.tokens.append({Section::Kind::Literal, false, t});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Quoted text prints as it stands; an unterminated quote runs to the end.
            const qsizetype close = text.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            addLiteral(text.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            const bool required = c == QLatin1Char('0');
            s.tokens.append({Section::Kind::Digit, required, {}});
            if (afterPoint) {
                if (required)
                    lastZero = s.fracPlaces;
                ++s.fracPlaces;
            } else {
                if (required && firstZero < 0)
                    firstZero = s.intPlaces;
                ++s.intPlaces;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            s.tokens.append({Section::Kind::Point, false, {}});
        } else if (c == QLatin1Char(',')) {
            // A separator in the integer part switches grouping on; after the point it has no
            // meaning and prints nothing.
            if (!afterPoint)
                s.grouping = true;
        } else {
            addLiteral(QString(c));
        }
    }
    s.minIntDigits = firstZero < 0 ? 0 : s.intPlaces - firstZero;
    s.minFracDigits = lastZero + 1;
    return s;
}

QString applySection(const Section &s, const Decimal &d, bool minus, const NumberSeparators &sep)
{
    // Integer digits, padded to the required count.
    QString intDigits;
    for (int i = 0; i < d.exponent; ++i)
        intDigits += QLatin1Char(digitAt(d, i));
    if (intDigits.size() < s.minIntDigits)
        intDigits.prepend(QString(s.minIntDigits - intDigits.size(), QLatin1Char('0')));

    // Fraction digits: every significant one within the places, at least the required ones.
    QString fracDigits;
    for (int i = 0; i < s.fracPlaces; ++i)
        fracDigits += QLatin1Char(digitAt(d, d.exponent + i));
    int fracLen = s.fracPlaces;
    while (fracLen > s.minFracDigits && fracDigits.at(fracLen - 1) == QLatin1Char('0'))
        --fracLen;
    fracDigits.truncate(fracLen);

    QString out;
    bool minusWritten = !minus;
    auto writeMinus = [&] {
        if (!minusWritten) {
            out += QLatin1Char('-');
            minusWritten = true;
        }
    };
    const int intLen = int(intDigits.size());
    int next = 0; // next integer digit to write
    auto writeIntDigits = [&](int upTo) {
        for (; next < upTo; ++next) {
            writeMinus();
            out += intDigits.at(next);
            const int remaining = intLen - 1 - next;
            if (s.grouping && remaining > 0 && remaining % 3 == 0)
                out += sep.thousands;
        }
    };

    int intPlace = 0;
    int fracPlace = 0;
    bool afterPoint = false;
    for (const Section::Token &t : s.tokens) {
        switch (t.kind) {
        case Section::Kind::Literal:
            out += t.text;
            break;
        case Section::Kind::Point:
            afterPoint = true;
            // A pattern without integer placeholders still shows the integer digits.
            writeIntDigits(intLen);
            if (fracLen > 0) {
                writeMinus();
                out += sep.decimalPoint;
            }
            break;
        case Section::Kind::Digit:
            if (afterPoint) {
                if (fracPlace < fracLen)
                    out += fracDigits.at(fracPlace);
                ++fracPlace;
            } else {
                ++intPlace;
                // Digits beyond the placeholders all come out at the first one; the last
                // placeholder takes the units digit.
                writeIntDigits(qMax(0, intLen - (s.intPlaces - intPlace)));
            }
            break;
        }
    }
    // A section without placeholders (such as "-" for zero) printed only its text; a minus it
    // still owes goes in front.
    if (!minusWritten)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

NumberSeparators NumberSeparators::workstation()
{
    // The regional settings of the desktop, read once: every number of a report asks for them.
    static const NumberSeparators separators = [] {
        const QLocale locale = QLocale::system();
        NumberSeparators sep;
        const QString point = locale.decimalPoint();
        const QString group = locale.groupSeparator();
        if (point.size() == 1)
            sep.decimalPoint = point.at(0);
        if (group.size() == 1)
            sep.thousands = group.at(0);
        return sep;
    }();
    return separators;
}

QString formatFloat(const QString &pattern, double value, const NumberSeparators &separators)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    // A report formats thousands of values by the same few patterns: each is parsed once.
    thread_local QHash<QString, QVector<Section>> parsed;
    auto known = parsed.constFind(pattern);
    if (known == parsed.constEnd()) {
        if (parsed.size() >= 256)
            parsed.clear();
        QVector<Section> list;
        for (const QString &t : splitSections(pattern))
            list.append(parseSection(t));
        known = parsed.insert(pattern, list);
    }
    const QVector<Section> &sections = *known;
    if (sections.at(0).empty)
        return generalForm(value, separators);

    const bool negative = value < 0;
    const bool hasNegative = sections.size() > 1 && !sections.at(1).empty;
    const bool hasZero = sections.size() > 2 && !sections.at(2).empty;

    const Section *section = negative && hasNegative ? &sections.at(1) : &sections.at(0);
    Decimal d = toDecimal(std::fabs(value));
    roundTo(d, section->fracPlaces);
    if (d.isZero()) {
        // Zero, or a value that rounds to zero: never signed.
        return applySection(hasZero ? sections.at(2) : sections.at(0), d, false, separators);
    }
    // The negative section writes its own sign; the positive one used for a negative value
    // gets a minus in front of the number.
    return applySection(*section, d, negative && !hasNegative, separators);
}

} // namespace platform
