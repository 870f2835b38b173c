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

    // Columns from the left edges of every text object that takes part.
    QMap<double, double> widths; // left -> widest object starting there
    QVector<QVector<const PreparedItem *>> itemsOfPart(parts.size());
    QHash<qint64, int> partIndex;
    for (int i = 0; i < parts.size(); ++i)
        partIndex.insert((qint64(parts[i].page) << 32) | parts[i].band, i);
    for (int p = 0; p < report.pages.size(); ++p) {
        for (const PreparedItem &it : report.pages.at(p).items) {
            if (it.kind != PreparedItem::Kind::Text)
                continue;
            const auto idx = partIndex.constFind((qint64(p) << 32) | it.band);
            if (idx == partIndex.constEnd())
                continue;
            itemsOfPart[*idx].append(&it);
            const double left = bucket(it.rect.left());
            widths[left] = qMax(widths.value(left), it.rect.width());
        }
    }
    ExportTable t;
    for (auto it = widths.constBegin(); it != widths.constEnd(); ++it) {
        t.columnLeft.append(it.key());
        t.columnWidth.append(it.value());
    }
    for (int c = 0; c + 1 < t.columnLeft.size(); ++c)
        t.columnWidth[c] = t.columnLeft[c + 1] - t.columnLeft[c];
    auto columnOf = [&](double left) {
        return int(std::lower_bound(t.columnLeft.cbegin(), t.columnLeft.cend(), bucket(left))
                   - t.columnLeft.cbegin());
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
            Cell &cell = lines.last()[columnOf(it->rect.left())];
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
