/*
 * Writes numbers through a picture pattern and reads typed ones back, accepting plain decimals but
 * no exponent.
 */
#include "NumberFormat.h"

#include "platform/core/FormatFloat.h"

#include <QRegularExpression>

namespace platform::ui {

QString formatNumber(const QString &pattern, double value)
{
    return platform::formatFloat(pattern, value);
}

QVariant parseNumber(const QString &text, bool *ok)
{
    const NumberSeparators sep = NumberSeparators::workstation();
    QString t = text;
    // Thousands separators must go first: with . for thousands and , for decimals, 1.234,5 becomes
    // 1234,5 and then 1234.5.
    t.remove(sep.thousands);
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    if (t.isEmpty()) {
        *ok = true;
        return {};
    }
    if (sep.decimalPoint != u'.')
        t.replace(sep.decimalPoint, u'.');
    static const QRegularExpression number(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!number.match(t).hasMatch()) {
        *ok = false;
        return {};
    }
    return t.toDouble(ok);
}

} // namespace platform::ui
