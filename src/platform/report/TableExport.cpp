/*
 * Turns laid-out pages into one table of text cells. The columns are worked out first, from the
 * left edges of the text objects; addPage() then sorts each page's text into lines and columns,
 * and finish() delivers what is left. Rows go out one page late, because the next page decides
 * whether a footer is dropped and may still add text to a row. Pages must therefore come in order,
 * with finish() after the last.
 */
#include "TableExport.h"

#include <QMap>

#include <utility>

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

// Edges that differ by a fraction of a millimetre can share a column: 10.2 becomes 10.0, while
// 10.3 becomes 10.5.
double bucket(double mm)
{
    return std::round(mm * 2) / 2; // half a millimetre
}

bool isDataKind(Band::Kind kind)
{
    return kind == Band::Kind::MasterData || kind == Band::Kind::DetailData;
}

// QMap iterates in key order, so the left edges ascend, as the binary search in columnOf() needs.
// A column is as wide as the gap to the next one, and only the last keeps the width of its widest
// object: edges 10, 40 and 90 with a 25 mm object at 90 give widths 30, 50 and 25.
ExportColumns columnsFrom(const QMap<double, double> &data, const QMap<double, double> &all)
{
    ExportColumns c;
    c.anchored = !data.isEmpty();
    const QMap<double, double> &widths = c.anchored ? data : all;
    for (auto it = widths.constBegin(); it != widths.constEnd(); ++it) {
        c.left.append(it.key());
        c.width.append(it.value());
    }
    for (int i = 0; i + 1 < c.left.size(); ++i)
        c.width[i] = c.left[i + 1] - c.left[i];
    return c;
}

} // namespace

ExportColumns ExportColumns::of(const PreparedReport &report)
{
    QMap<double, double> data; // left -> widest object starting there
    QMap<double, double> all;
    for (const PreparedPage &page : report.pages) {
        for (const PreparedItem &it : page.items) {
            if (it.kind != PreparedItem::Kind::Text || it.band < 0)
                continue;
            const double left = bucket(it.rect.left());
            QMap<double, double> &into = isDataKind(page.bands.at(it.band).kind) ? data : all;
            into[left] = qMax(into.value(left), it.rect.width());
        }
    }
    return columnsFrom(data, all);
}

ExportColumns ExportColumns::of(const Template &t)
{
    // The layout places a band's objects at the left edge of the printable area plus their x.
    const double margin = t.page.printableRectMm().left();
    QMap<double, double> data;
    QMap<double, double> all;
    for (const Band &b : t.bands) {
        for (const ReportObject &o : b.objects) {
            if (o.kind != ReportObject::Kind::Text)
                continue;
            const double left = bucket(margin + o.geometry.left());
            QMap<double, double> &into = isDataKind(b.kind) ? data : all;
            into[left] = qMax(into.value(left), o.geometry.width());
        }
    }
    return columnsFrom(data, all);
}

int ExportColumns::columnOf(const PreparedItem &it) const
{
    // The last column whose left edge is at or before x (the first for anything further left).
    auto columnAt = [&](double x) {
        // With edges 10, 40 and 90, an x of 39.5 gives index 0 and 40 gives 1; an x of 5 would
        // give -1, which qMax() raises to 0.
        const auto after = std::upper_bound(left.cbegin(), left.cend(), x);
        return qMax(0, int(after - left.cbegin()) - 1);
    };
    const double l = bucket(it.rect.left());
    const int byLeft = columnAt(l);
    if (!anchored || left.isEmpty() || std::abs(left.at(byLeft) - l) < 0.01)
        return byLeft;
    // A right edge at 90 is also where the next column starts. Going back 0.25, half a bucket
    // step, keeps the text in the column that ends there.
    if (it.alignment & Qt::AlignRight)
        return columnAt(bucket(it.rect.right()) - 0.25);
    return byLeft;
}

ExportTableBuilder::ExportTableBuilder(ExportColumns columns,
                                       std::function<void(ExportRow &&)> deliver)
    : m_columns(std::move(columns))
    , m_emit(std::move(deliver))
{
}

void ExportTableBuilder::addPage(const PreparedPage &page)
{
    const int columns = int(m_columns.left.size());
    QVector<QVector<const PreparedItem *>> itemsOfBand(page.bands.size());
    for (const PreparedItem &it : page.items) {
        if (it.kind == PreparedItem::Kind::Text && it.band >= 0)
            itemsOfBand[it.band].append(&it);
    }
    QVector<Held> rows;
    // Lets several header bands of one kind through on the page where that kind first appears; on
    // later pages the kind is skipped.
    QSet<int> kindsOnPage;
    for (int b = 0; b < page.bands.size(); ++b) {
        const PreparedBand &pb = page.bands.at(b);
        const int kind = int(pb.kind);
        if (pb.repeated)
            continue;
        bool footer = false;
        switch (pb.kind) {
        case Band::Kind::PageHeader:
        case Band::Kind::ColumnHeader:
            if (m_seenOnce.contains(kind) && !kindsOnPage.contains(kind))
                continue;
            m_seenOnce.insert(kind);
            kindsOnPage.insert(kind);
            break;
        case Band::Kind::ColumnFooter:
        case Band::Kind::PageFooter:
            footer = true;
            break;
        default:
            break;
        }
        QVector<const PreparedItem *> items = itemsOfBand.at(b);
        if (items.isEmpty())
            continue;
        std::stable_sort(items.begin(), items.end(),
                         [](const PreparedItem *a, const PreparedItem *b) {
                             if (std::abs(a->rect.top() - b->rect.top()) >= 1.0)
                                 return a->rect.top() < b->rect.top();
                             return a->rect.left() < b->rect.left();
                         });
        QVector<ExportRow> lines;
        double lineTop = -1e9;
        for (const PreparedItem *it : items) {
            // A line is measured from the top of its first item: tops of 20.0, 20.6 and 25.0 make
            // two lines.
            if (lines.isEmpty() || it->rect.top() - lineTop >= 1.0) {
                lines.append(ExportRow(columns));
                lineTop = it->rect.top();
            }
            ExportCell &cell = lines.last()[m_columns.columnOf(*it)];
            // Texts that land in the same cell are joined with a space, and the cell keeps the
            // item of the first.
            if (cell.used) {
                cell.text += u' ' + it->text;
            } else {
                cell.used = true;
                cell.item = *it;
                cell.item.lines.clear();
                cell.text = it->text;
            }
        }
        // A continued band adds its text to the row of its first part: the last row before it
        // that is no footer, on this page or the one before.
        if (pb.continuation) {
            // Rows of this page are searched first, then those held from the page before, each
            // from the end. Only the first line of the continued part is joined, cell by cell;
            // further lines become rows of their own, as does the whole part when no row is found.
            Held *previous = nullptr;
            for (QVector<Held> *list : {&rows, &m_held}) {
                for (auto it = list->rbegin(); it != list->rend() && !previous; ++it) {
                    if (!it->footer)
                        previous = &*it;
                }
                if (previous)
                    break;
            }
            if (previous) {
                for (int c = 0; c < columns; ++c) {
                    const ExportCell &add = lines.first()[c];
                    if (!add.used)
                        continue;
                    if (previous->row[c].used)
                        previous->row[c].text += u'\n' + add.text;
                    else
                        previous->row[c] = add;
                }
                lines.removeFirst();
            }
        }
        for (ExportRow &l : lines)
            rows.append({std::move(l), footer});
    }
    // The held rows can go out only after the loop, as a continued band may have added text to one
    // of them. Another page has come, so their footers are dropped.
    flushHeld(false);
    m_held = std::move(rows);
}

void ExportTableBuilder::flushHeld(bool last)
{
    for (Held &h : m_held) {
        if (last || !h.footer)
            m_emit(std::move(h.row));
    }
    m_held.clear();
}

// Without this call the last page's rows are not delivered. The held list is empty afterwards, so
// a second call delivers nothing.
void ExportTableBuilder::finish()
{
    flushHeld(true);
}

ExportTable ExportTable::from(const PreparedReport &report)
{
    ExportTable t;
    t.columns = ExportColumns::of(report);
    ExportTableBuilder builder(t.columns, [&t](ExportRow &&row) { t.rows.append(std::move(row)); });
    for (const PreparedPage &page : report.pages)
        builder.addPage(page);
    builder.finish();
    return t;
}

} // namespace platform::report
