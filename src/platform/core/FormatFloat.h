#pragma once

#include <QChar>
#include <QString>

namespace platform {

// The workstation's number separators (Thai: "." and ",").
struct NumberSeparators
{
    QChar decimalPoint = QLatin1Char('.');
    QChar thousands = QLatin1Char(',');
    static NumberSeparators workstation();
};

// Formats `value` by a picture pattern such as "#,##0.00" or "#,##0.##;-#,##0.##":
// "#" optional digit, "0" required digit, "," anywhere in the integer part turns on thousands
// grouping, "." the decimal point, up to three ";"-separated sections (positive; negative; zero),
// other characters printed where they stand, rounding half away from zero at the last decimal
// place, a leading minus only where the section has none of its own. An empty pattern gives the
// shortest general form of the number.
QString formatFloat(const QString &pattern, double value,
                    const NumberSeparators &separators = NumberSeparators::workstation());

} // namespace platform
