#include "UnitsText.h"

#include "platform/core/FormatFloat.h"

#include <cmath>

namespace {

const QString kCountPattern = QStringLiteral("###,###,##0 ");
const QString kPartPattern = QStringLiteral("###,###,##0.###### ");
const QString kRemainderPattern = QStringLiteral(" ######.###### ");

QString fmt(const QString &pattern, double value)
{
    return platform::formatFloat(pattern, value);
}

// Blanks and control characters off both ends.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// The quantity as fifteen significant digits say it: sums of quantities carry binary noise
// (74.99999999999999 for 75) that would otherwise turn 3 bags into 2 bags and 25 kg.
double snap(double q)
{
    return QString::number(q, 'g', 15).toDouble();
}

struct Split
{
    double magnitude = 0;
    QString signText;
};

Split splitSign(double q)
{
    Split s;
    s.magnitude = q;
    if (q < 0) {
        s.signText = QStringLiteral("- ");
        s.magnitude = -q;
    }
    return s;
}

// A unit holds at least one small unit. Below that the large count would be taken by 1 while
// the remainder subtracts the Fraction, so the two parts would not add up to the quantity.
bool usable(const std::optional<UnitFraction> &unit)
{
    return unit.has_value() && std::isfinite(unit->Fraction) && unit->Fraction >= 1;
}

// The error text: the formatted quantity, then the word, apart from the number even where the
// quantity is no number and the pattern's blanks do not print.
QString errorText(const QString &signText, const QString &pattern, double magnitude,
                  const QString &word)
{
    QString number = fmt(pattern, magnitude);
    if (!std::isfinite(magnitude) && !number.endsWith(QLatin1Char(' ')))
        number += QLatin1Char(' ');
    return signText + number + word;
}

} // namespace

QString quantityPattern(const QVariant &onhandDecimal)
{
    const int n = onhandDecimal.isNull() ? 0 : onhandDecimal.toInt();
    if (n == 0)
        return QStringLiteral(" #,###,###.###### ");
    if (n > 0)
        return QStringLiteral(" #,###,##0.") + QString(n, QLatin1Char('0')) + QLatin1Char(' ');
    return QStringLiteral(" #,###,##0. ");
}

QString QtyInUnitsText(const std::optional<UnitFraction> &unit, const UnitsSettings &settings,
                       double quantity)
{
    const Split s = splitSign(quantity);
    const QString Q = quantityPattern(settings.OnhandDecimal);
    if (!usable(unit) || !std::isfinite(quantity))
        return trimBlanks(errorText(s.signText, Q, s.magnitude, QStringLiteral("ERROR")));

    const double q = snap(s.magnitude);
    const double f = unit->Fraction;
    auto unitName = [&settings](const QString &name) {
        return settings.UnitLeft + name + settings.UnitRight;
    };
    QString text;
    if (unit->Fraction == 1) {
        text = fmt(Q, q) + unitName(unit->LUnit);
    } else {
        const double big = std::trunc(q / f);
        if (big != 0)
            text = fmt(kCountPattern, big) + unitName(unit->LUnit);
        const double rest = q - big * f;
        if (rest != 0)
            text += fmt(Q, std::fabs(rest)) + unitName(unit->SUnit);
    }
    if (text.isEmpty())
        text = QStringLiteral("0 ") + unitName(unit->LUnit);
    return trimBlanks(s.signText + text);
}

QString QtyPartInUnitsText(const std::optional<UnitFraction> &unit, int part, double quantity)
{
    const Split s = splitSign(quantity);
    if (!usable(unit) || !std::isfinite(quantity))
        return errorText(s.signText, kPartPattern, s.magnitude, QStringLiteral("ERROR"));

    const double q = snap(s.magnitude);
    QString large;
    QString small;
    if (unit->Fraction == 1) {
        // The whole quantity is the small-unit part.
        small = fmt(kPartPattern, q) + unit->LUnit;
    } else {
        const double f = unit->Fraction;
        const double big = std::trunc(q / f);
        if (big != 0)
            large = fmt(kCountPattern, big) + unit->LUnit;
        const double rest = q - big * f;
        if (rest != 0)
            small = fmt(kRemainderPattern, std::fabs(rest)) + unit->SUnit;
    }
    switch (part) {
    case 1:
        return s.signText + large;
    case 2:
        return s.signText + small;
    default:
        return s.signText + fmt(kPartPattern, q) + QStringLiteral("IDERROR");
    }
}
