#include "BagCount.h"

#include <cmath>

namespace supplying {

std::optional<QString> bagCountText(double weight, double weightPerPack)
{
    const long long whole = std::llround(weight);
    const long long pack = std::llround(weightPerPack);
    if (pack == 0)
        return std::nullopt;
    // The pack weight is written as entered (12.5), while the count uses the rounded pack.
    QString text = QString::number(weightPerPack, 'g', 15) + QStringLiteral(" x ")
        + QString::number(whole / pack);
    const long long rest = whole % pack;
    if (rest != 0)
        text += QStringLiteral(" , 1 x ") + QString::number(rest);
    return text;
}

QString invoiceBagsText(double quantity, int packWeight)
{
    if (packWeight <= 0)
        return {};
    const QString pack = QString::number(packWeight);
    QString text = pack + QStringLiteral(" x ")
        + QString::number(static_cast<long long>(std::trunc(quantity / packWeight)));
    // The remainder is taken on the quantity as a decimal with two places, in whole hundredths,
    // so 60.5 over 1 leaves exactly 0.50 and no binary fraction creeps in.
    const long long cents = std::llround(quantity * 100.0);
    const long long rest = cents % (static_cast<long long>(packWeight) * 100);
    if (rest > 0) {
        text += QStringLiteral(" , ") + pack + QStringLiteral(" x ")
            + QStringLiteral("%1.%2").arg(rest / 100).arg(rest % 100, 2, 10, QLatin1Char('0'));
    }
    // Right-trimmed, as the stored texts are.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

std::optional<double> loadEfficiency(double newLading, double actualLoad)
{
    if (newLading == 0.0 || actualLoad == 0.0)
        return std::nullopt;
    return newLading / actualLoad * 100.0;
}

std::optional<double> loadedShare(double loaded, double fullLoad)
{
    if (!(fullLoad > 0.0))
        return std::nullopt;
    return loaded / fullLoad * 100.0;
}

} // namespace supplying
