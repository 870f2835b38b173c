/*
 * Works out page geometry in millimetres, finds a template's data sets and bands by name, and
 * gives the texts that name templates, band kinds and object kinds. Both name lookups go through
 * one lazily built index, which is brought up to date with its list inside the lookup itself, so
 * even the const accessors write to it.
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
    // The swap is unconditional: paper of 210 x 297 becomes 297 x 210.
    if (orientation == QPageLayout::Landscape)
        return paperMm.transposed();
    return paperMm;
}

QRectF PageSetup::printableRectMm() const
{
    const QSizeF s = pageSizeMm();
    // Margins apply to the page as already turned: 297 x 210 with margins of 10 leaves 277 x 190
    // at (10, 10).
    return QRectF(marginsMm.left(), marginsMm.top(),
                  s.width() - marginsMm.left() - marginsMm.right(),
                  s.height() - marginsMm.top() - marginsMm.bottom());
}

template <typename T>
const T *Template::NameIndex<T>::find(const QVector<T> &list, const QString &name)
{
    const auto extend = [&] {
        if (indexed > list.size()) { // the list shrank: index it anew
            first.clear();
            indexed = 0;
        }
        // Only entries added since the last lookup are read, and every stored position stays below
        // the list's size.
        for (; indexed < list.size(); ++indexed) {
            const QString key = list.at(indexed).name.toUpper();
            if (!first.contains(key)) // the first entry of a name is the one found
                first.insert(key, int(indexed));
        }
    };
    extend();
    const QString key = name.toUpper();
    auto it = first.constFind(key);
    if (it == first.cend())
        return nullptr;
    // If entry 2 was indexed as "A" and now is "B", a lookup of "A" lands here and rebuilds; it
    // then finds a later "A" or returns null.
    if (list.at(it.value()).name.toUpper() != key) {
        // An entry was replaced in place since it was indexed: index the list anew.
        first.clear();
        indexed = 0;
        extend();
        it = first.constFind(key);
        if (it == first.cend())
            return nullptr;
    }
    // Points into the caller's list, so it holds only until that list changes.
    return &list.at(it.value());
}

const DataSetDef *Template::dataSet(const QString &n) const
{
    return m_dataSetIndex.find(dataSets, n);
}

const Band *Template::band(const QString &n) const
{
    return m_bandIndex.find(bands, n);
}

QString Template::label() const
{
    // A template with a file is shown by its file name without the folders.
    const QString shown = fileName.isEmpty() ? name : QFileInfo(fileName).fileName();
    return QStringLiteral("Template \"%1\"").arg(shown);
}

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
    // Reached only by a value outside the enumerators; gives a null string.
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
