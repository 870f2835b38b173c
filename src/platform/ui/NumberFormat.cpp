#include "NumberFormat.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace platform::ui {

namespace {

// The separators of a Thai workstation; the program's formatter reads the workstation's own.
const QChar kDecimalPoint = u'.';
const QChar kThousands = u',';

// Stand-in for platform::formatFloat until the formatter is part of the build: fixed point with
// the pattern's number of decimal places, thousands grouping when the pattern has a ',' before
// its decimal point, and the ';' sections for negative and zero values taken as patterns of
// their own. Literal characters of the picture are not reproduced.
QString fixedPoint(const QString &pattern, double value)
{
    if (pattern.isEmpty())
        return QString::number(value, 'g', 15);
    const QStringList sections = pattern.split(u';');
    QString section = sections.at(0);
    bool ownSign = false;
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty()) {
        section = sections.at(1);
        ownSign = true;
    } else if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty()) {
        section = sections.at(2);
    }
    const int point = section.indexOf(u'.');
    int decimals = 0;
    int optional = 0;
    if (point >= 0) {
        for (int i = point + 1; i < section.size(); ++i) {
            if (section.at(i) == u'0')
                ++decimals;
            else if (section.at(i) == u'#')
                ++optional;
        }
    }
    const bool grouping = section.left(point < 0 ? section.size() : point).contains(u',');
    const double magnitude = std::fabs(value);
    const int places = decimals + optional;
    const double scale = std::pow(10.0, places);
    const double rounded = std::floor(magnitude * scale + 0.5) / scale;
    QString text = QString::number(rounded, 'f', places);
    if (optional > 0) {
        while (text.endsWith(u'0') && text.size() - text.indexOf(u'.') - 1 > decimals)
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    QString intPart = text.section(u'.', 0, 0);
    const QString fracPart = text.contains(u'.') ? text.section(u'.', 1) : QString();
    if (grouping) {
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, kThousands);
    }
    const bool intRequired = section.left(point < 0 ? section.size() : point).contains(u'0');
    if (!intRequired && intPart == QLatin1String("0") && !fracPart.isEmpty())
        intPart.clear();
    QString out = intPart;
    if (!fracPart.isEmpty())
        out += kDecimalPoint + fracPart;
    if (value < 0 && rounded != 0 && !ownSign)
        out.prepend(u'-');
    else if (ownSign && section.startsWith(u'-'))
        out.prepend(u'-');
    return out;
}

} // namespace

QString formatNumber(const QString &pattern, double value)
{
    return fixedPoint(pattern, value);
}

QVariant parseNumber(const QString &text, bool *ok)
{
    QString t = text;
    t.remove(kThousands);
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    if (t.isEmpty()) {
        *ok = true;
        return {};
    }
    static const QRegularExpression number(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!number.match(t).hasMatch()) {
        *ok = false;
        return {};
    }
    return t.toDouble(ok);
}

} // namespace platform::ui
