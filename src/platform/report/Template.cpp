/*
 * Answers questions about a template: its sheet size and printable area, its data sets and bands
 * by name, its label for messages, and the text names of band and object kinds. Nothing here
 * changes the template; results are worked out from its fields on each call.
 */
#include "Template.h"

#include <QFileInfo>

namespace platform::report {

QString defaultFontFamily()
{
    return QStringLiteral("Loma");
}

QSizeF PageSetup::pageSizeMm() const
{
    if (orientation == QPageLayout::Landscape)
        return paperMm.transposed();
    return paperMm;
}

// The margins apply to the sheet as printed and do not turn with it: A4 in landscape is 297 x 210,
// so with margins of 10 the area starts at (10, 10) and measures 277 x 190.
QRectF PageSetup::printableRectMm() const
{
    const QSizeF s = pageSizeMm();
    return QRectF(marginsMm.left(), marginsMm.top(),
                  s.width() - marginsMm.left() - marginsMm.right(),
                  s.height() - marginsMm.top() - marginsMm.bottom());
}

// The first match wins, whatever its letter case. The pointer leads into dataSets, so it holds
// only while that list is unchanged; without a match it is null.
const DataSetDef *Template::dataSet(const QString &n) const
{
    for (const DataSetDef &d : dataSets) {
        if (d.name.compare(n, Qt::CaseInsensitive) == 0)
            return &d;
    }
    return nullptr;
}

const Band *Template::band(const QString &n) const
{
    for (const Band &b : bands) {
        if (b.name.compare(n, Qt::CaseInsensitive) == 0)
            return &b;
    }
    return nullptr;
}

QString Template::label() const
{
    const QString shown = fileName.isEmpty() ? name : QFileInfo(fileName).fileName();
    return QStringLiteral("Template \"%1\"").arg(shown);
}

// There is no default case, so a compiler can warn when a kind is added without a name. A value
// outside the enum gives an empty string.
QString bandKindName(Band::Kind kind)
{
    switch (kind) {
    case Band::Kind::ReportTitle:
        return QStringLiteral("reportTitle");
    case Band::Kind::PageHeader:
        return QStringLiteral("pageHeader");
    case Band::Kind::ColumnHeader:
        return QStringLiteral("columnHeader");
    case Band::Kind::MasterData:
        return QStringLiteral("masterData");
    case Band::Kind::DetailData:
        return QStringLiteral("detailData");
    case Band::Kind::GroupHeader:
        return QStringLiteral("groupHeader");
    case Band::Kind::GroupFooter:
        return QStringLiteral("groupFooter");
    case Band::Kind::ColumnFooter:
        return QStringLiteral("columnFooter");
    case Band::Kind::PageFooter:
        return QStringLiteral("pageFooter");
    case Band::Kind::ReportSummary:
        return QStringLiteral("reportSummary");
    }
    return {};
}

QString objectKindName(ReportObject::Kind kind)
{
    switch (kind) {
    case ReportObject::Kind::Text:
        return QStringLiteral("text");
    case ReportObject::Kind::Line:
        return QStringLiteral("line");
    case ReportObject::Kind::Rectangle:
        return QStringLiteral("rectangle");
    case ReportObject::Kind::RoundRectangle:
        return QStringLiteral("roundRectangle");
    case ReportObject::Kind::CheckBox:
        return QStringLiteral("checkBox");
    case ReportObject::Kind::Picture:
        return QStringLiteral("picture");
    }
    return {};
}

} // namespace platform::report
