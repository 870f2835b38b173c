/*
 * Computes the figures of a loading line from its arguments alone; nothing is stored, so the
 * functions can be called in any order and packWeight's result can be passed on to invoiceBagText.
 */
#include "DemoRules.h"

#include <cmath>

namespace demo {

double packWeight(const QString &productTypeCode)
{
    return productTypeCode == QLatin1String("MB") || productTypeCode == QLatin1String("CP") ? 25
                                                                                            : 1;
}

QString invoiceBagText(double quantity, double packWeight)
{
    // Guards the division below; a weight of zero or less gives an empty text.
    if (packWeight <= 0)
        return {};
    const QString pack = QString::number(packWeight, 'g', 15);
    // Rounding first keeps pack count and remainder on one figure: 49.999 becomes 50, so bags of
    // 25 give 2 packs and no remainder.
    const double q = std::round(quantity * 100) / 100;
    QString text
        = pack + QStringLiteral(" x ") + QString::number(qint64(std::trunc(q / packWeight)));
    const double rest = std::round(std::fmod(q, packWeight) * 100) / 100;
    if (rest > 0)
        text
            += QStringLiteral(" , ") + pack + QStringLiteral(" x ") + QString::number(rest, 'f', 2);
    return text;
}

double loadingEfficiency(double newLading, double actualLoad)
{
    if (newLading == 0 || actualLoad == 0)
        return 0;
    return newLading / actualLoad * 100;
}

} // namespace demo
