#include "TableExport.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

double bucket(double mm)
{
    return std::round(mm * 2) / 2; // half a millimetre
}

} // namespace

ExportTable ExportTable::from(const PreparedReport &report)
{
    // Which band instances take part.
    QHash<int, int> lastPageOf; // band kind -> last page that has it
    for (int p = 0; p < report.pages.size(); ++p) {
        for (const PreparedBand &b : report.pages.at(p).bands)
            lastPageOf.insert(int(b.kind), p);
    }
    QSet<int> seenOnce;
    struct Part
    {
        int page;
        int band;
    };
    QVector<Part> parts;
    for (int p = 0; p < report.pages.size(); ++p) {
        const QVector<PreparedBand> &bands = report.pages.at(p).bands;
        QSet<int> kindsOnPage;
        for (int b = 0; b < bands.size(); ++b) {
            const PreparedBand &pb = bands.at(b);
            const int kind = int(pb.kind);
            if (pb.repeated)
                continue;
            switch (pb.kind) {
            case Band::Kind::PageHeader:
            case Band::Kind::ColumnHeader:
                if (seenOnce.contains(kind) && !kindsOnPage.contains(kind))
                    continue;
                seenOnce.insert(kind);
                kindsOnPage.insert(kind);
                break;
            case Band::Kind::ColumnFooter:
            case Band::Kind::PageFooter:
                if (lastPageOf.value(kind) != p)
                    continue;
                break;
            default:
                break;
            }
            parts.append({p, b});
        }
    }

    // The columns are those of the line values: the left edges of the text objects of the
    // data bands (of every band when the report has no data band). A total or a label of
    // another band goes to the column its text is anchored in, its right edge when it is
    // right-aligned and its left edge otherwise, so a total box drawn a little wider than the
    // values above it still lands under them instead of opening a column of its own.
    QMap<double, double> widths; // left -> widest object starting there
    QMap<double, double> allWidths;
    QVector<QVector<const PreparedItem *>> itemsOfPart(parts.size());
    QHash<qint64, int> partIndex;
    for (int i = 0; i < parts.size(); ++i)
        partIndex.insert((qint64(parts[i].page) << 32) | parts[i].band, i);
    for (int p = 0; p < report.pages.size(); ++p) {
        const PreparedPage &page = report.pages.at(p);
        for (const PreparedItem &it : page.items) {
            if (it.kind != PreparedItem::Kind::Text)
                continue;
            const auto idx = partIndex.constFind((qint64(p) << 32) | it.band);
            if (idx == partIndex.constEnd())
                continue;
            itemsOfPart[*idx].append(&it);
            const double left = bucket(it.rect.left());
            const Band::Kind kind = page.bands.at(it.band).kind;
            QMap<double, double> &into
                = kind == Band::Kind::MasterData || kind == Band::Kind::DetailData ? widths
                                                                                  : allWidths;
            into[left] = qMax(into.value(left), it.rect.width());
        }
    }
    const bool anchored = !widths.isEmpty();
    if (!anchored)
        widths = allWidths;
    ExportTable t;
    for (auto it = widths.constBegin(); it != widths.constEnd(); ++it) {
        t.columnLeft.append(it.key());
        t.columnWidth.append(it.value());
    }
    for (int c = 0; c + 1 < t.columnLeft.size(); ++c)
        t.columnWidth[c] = t.columnLeft[c + 1] - t.columnLeft[c];
    // The last column whose left edge is at or before x (the first for anything further left).
    auto columnAt = [&](double x) {
        const auto after = std::upper_bound(t.columnLeft.cbegin(), t.columnLeft.cend(), x);
        return qMax(0, int(after - t.columnLeft.cbegin()) - 1);
    };
    auto columnOf = [&](const PreparedItem *it) {
        const double left = bucket(it->rect.left());
        if (!anchored)
            return columnAt(left);
        const int byLeft = columnAt(left);
        if (std::abs(t.columnLeft.at(byLeft) - left) < 0.01)
            return byLeft;
        if (it->alignment & Qt::AlignRight)
            return columnAt(bucket(it->rect.right()) - 0.25);
        return byLeft;
    };

    const int columns = int(t.columnLeft.size());
    for (int i = 0; i < parts.size(); ++i) {
        QVector<const PreparedItem *> items = itemsOfPart[i];
        if (items.isEmpty())
            continue;
        std::stable_sort(items.begin(), items.end(),
                         [](const PreparedItem *a, const PreparedItem *b) {
                             if (std::abs(a->rect.top() - b->rect.top()) >= 1.0)
                                 return a->rect.top() < b->rect.top();
                             return a->rect.left() < b->rect.left();
                         });
        const PreparedBand &pb = report.pages.at(parts[i].page).bands.at(parts[i].band);
        // A continued band adds its text to the row of its first part.
        const bool join = pb.continuation && !t.rows.isEmpty();
        QVector<QVector<Cell>> lines;
        double lineTop = -1e9;
        for (const PreparedItem *it : items) {
            if (lines.isEmpty() || it->rect.top() - lineTop >= 1.0) {
                lines.append(QVector<Cell>(columns));
                lineTop = it->rect.top();
            }
            Cell &cell = lines.last()[columnOf(it)];
            if (cell.item) {
                cell.text += u' ' + it->text;
            } else {
                cell.item = it;
                cell.text = it->text;
            }
        }
        if (join) {
            QVector<Cell> &previous = t.rows.last();
            for (int c = 0; c < columns; ++c) {
                const Cell &add = lines.first()[c];
                if (!add.item)
                    continue;
                if (previous[c].item)
                    previous[c].text += u'\n' + add.text;
                else
                    previous[c] = add;
            }
            lines.removeFirst();
        }
        t.rows += lines;
    }
    return t;
}

} // namespace platform::report
