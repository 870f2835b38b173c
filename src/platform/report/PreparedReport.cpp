/*
 * Gives a prepared report a list of distinct fonts and a text search over its pages that goes
 * round once from a starting point.
 */
#include "PreparedReport.h"

namespace platform::report {

int PreparedReport::fontIndex(const FontSpec &font)
{
    for (int i = 0; i < fonts.size(); ++i) {
        if (fonts.at(i) == font)
            return i;
    }
    // Appending keeps every index handed out earlier valid; items store these indexes as their
    // font.
    fonts.append(font);
    return int(fonts.size()) - 1;
}

PreparedReport::Hit PreparedReport::find(const QString &needle, Hit from) const
{
    if (needle.isEmpty() || pages.isEmpty())
        return {};
    const int startPage = qBound(0, from.page, int(pages.size()) - 1);
    const int startItem = from.page < 0 ? 0 : qMax(from.item, 0);
    // Two rounds: from the starting point to the end, then from the start up to it.
    for (int round = 0; round < 2; ++round) {
        // From page 2, item 3, round 0 covers page 2 from item 3 to the last page; round 1 covers
        // pages 0 and 1, then items 0 to 2 of page 2.
        for (int p = (round == 0 ? startPage : 0); p < pages.size(); ++p) {
            const QVector<PreparedItem> &items = pages.at(p).items;
            const int first = (round == 0 && p == startPage) ? startItem : 0;
            for (int i = first; i < items.size(); ++i) {
                if (round == 1 && (p > startPage || (p == startPage && i >= startItem)))
                    return {};
                const PreparedItem &it = items.at(i);
                if (it.kind == PreparedItem::Kind::Text
                    && it.text.contains(needle, Qt::CaseInsensitive))
                    return {p, i};
            }
        }
    }
    return {};
}

} // namespace platform::report
