/*
 * Places band instances on pages from top to bottom, with m_y as the next free position in
 * millimetres. place decides between the current page, a new page and splitting, and emitBand
 * copies the result into the page with absolute coordinates. newPage closes the old page before it
 * opens the next and draws the headers, so breaks can occur in the middle of a band. m_body tells
 * whether the page has body content yet, which keeps breaks from leaving empty pages.
 */
#include "Layouter.h"

#include <utility>

namespace platform::report::layout {

// Room is held back for the footers still to come. With a printable bottom of 287, a page footer
// of 10 and a column footer of 8, bands may reach 269 while columns are open and 277 otherwise.
double Layouter::bottomLimit() const
{
    double limit = m_t.page.printableRectMm().bottom();
    if (m_pageFooter)
        limit -= m_pageFooter->height;
    if (m_columnFooter && m_columnHeaderOnPage)
        limit -= m_columnFooter->height;
    return limit;
}

void Layouter::emitBand(const BandInstance &bi, double top, double from, double to,
                        bool continuation)
{
    // A pass that only counts pages and totals keeps nothing of its pages: a long report's
    // bands alone would take tens of megabytes.
    if (m_countOnly)
        return;
    PreparedPage &p = page();
    const double left = m_t.page.printableRectMm().left();
    PreparedBand pb;
    pb.name = bi.band->name;
    pb.kind = bi.band->kind;
    pb.top = top;
    pb.height = to - from;
    pb.repeated = bi.repeated;
    pb.continuation = continuation;
    const int bandIndex = int(p.bands.size());
    p.bands.append(pb);
    const bool whole = from <= 0 && to >= bi.height - epsilon;
    for (const PreparedItem &src : bi.items) {
        if (whole) {
            PreparedItem it = src;
            it.rect.translate(left, top);
            it.band = bandIndex;
            p.items.append(std::move(it));
            continue;
        }
        // Part of a band broken across pages: the share of each object that lies in it.
        const double itTop = src.rect.top();
        const double itBottom = src.rect.bottom();
        if (itBottom <= from + epsilon || itTop >= to - epsilon) {
            // An object without height, such as a horizontal line, would fail the overlap test on
            // the very edge. The half-open range keeps it in one part.
            if (!(src.rect.height() <= epsilon && itTop >= from && itTop < to))
                continue;
        }
        PreparedItem it = src;
        if (src.kind == PreparedItem::Kind::Picture || src.kind == PreparedItem::Kind::CheckBox) {
            if (itTop < from - epsilon || itTop >= to)
                continue; // pictures stay whole, on the part where they start
        } else {
            const double newTop = qMax(itTop, from);
            const double newBottom = qMin(itBottom, to);
            // The rectangle is clipped to the part and later shifted by top - from. For a part
            // from 100 to 180 placed at 20, an object at 90 to 120 becomes 100 to 120 and lands at
            // 20 to 40.
            it.rect.setTop(newTop);
            it.rect.setBottom(qMax(newTop, newBottom));
            if (src.kind == PreparedItem::Kind::Text) {
                it.lines.clear();
                QStringList texts;
                for (TextLine l : src.lines) {
                    const double lineTop = itTop + l.top;
                    // A line belongs to the part that holds its top. Both ends use the same
                    // tolerance, so a line on the cut goes to the next part and is neither lost
                    // nor doubled.
                    if (lineTop >= from - epsilon && lineTop < to - epsilon) {
                        l.top = lineTop - newTop;
                        it.lines.append(l);
                        texts.append(l.text);
                    }
                }
                it.text = texts.join(u'\n');
                // A text box with no lines in this part is still drawn when it has a frame or a
                // fill.
                if (it.lines.isEmpty() && !it.frame.any() && !it.fill.isValid())
                    continue;
            }
        }
        it.rect.translate(left, top - from);
        it.band = bandIndex;
        p.items.append(std::move(it));
    }
}

void Layouter::place(BandInstance bi, double keepWithNext)
{
    const int pageBefore = m_pageIndex;
    // A break left by an earlier band comes first, as it changes the room measured below.
    flushPendingBreak();
    if (bi.band->newPageBefore && m_body)
        newPage();
    double space = bottomLimit() - m_y;
    // A band that does not fit here, with or without the room it wants after it, moves to a new
    // page when it would fit on an empty one.
    const auto movesOn = [&](double need) {
        // With 30 left, a band of 20 that wants 15 after it needs 35 and moves. If the sum exceeds
        // even an empty page, the wish is dropped and the band's own height decides.
        return need > space + epsilon && need <= emptyPageSpace() + epsilon;
    };
    if (m_body && (movesOn(bi.height + keepWithNext) || movesOn(bi.height)))
        newPage();
    // The instance was built with the old page number in it, so it is built again for the page it
    // lands on.
    if (bi.usesPage && m_pageIndex != pageBefore)
        bi = instance(*bi.band, bi.repeated);
    space = bottomLimit() - m_y;
    if (bi.height <= space + epsilon) {
        emitBand(bi, m_y, 0, bi.height, false);
        m_y += bi.height;
    } else {
        placeBroken(bi);
    }
    m_body = true;
    if (bi.band->newPageAfter)
        m_pendingBreak = true;
}

void Layouter::placeBroken(const BandInstance &bi)
{
    double from = 0;
    bool continuation = false;
    for (;;) {
        const double space = bottomLimit() - m_y;
        if (bi.height - from <= space + epsilon) {
            emitBand(bi, m_y, from, bi.height, continuation);
            m_y += bi.height - from;
            return;
        }
        double cut = from + space;
        // Raising the cut above one line can make it cross a line of another object, so the scan
        // repeats until nothing moves. A cut at 100 through a line from 96 to 102 rises to 96,
        // then to 93 if another line spans 93 to 97.
        for (bool moved = true; moved;) {
            moved = false;
            for (const PreparedItem &it : bi.items) {
                for (const TextLine &l : it.lines) {
                    const double top = it.rect.top() + l.top;
                    const double bottom = top + l.height;
                    if (top > from + epsilon && top < cut - epsilon && bottom > cut + epsilon) {
                        cut = top;
                        moved = true;
                    }
                }
            }
        }
        // With no room left the part still takes 1 mm, so from grows and the loop ends.
        if (cut <= from + epsilon)
            cut = from + qMax(space, 1.0);
        emitBand(bi, m_y, from, cut, continuation);
        from = cut;
        continuation = true;
        m_body = true;
        newPage();
    }
}

void Layouter::flushPendingBreak()
{
    if (m_pendingBreak) {
        m_pendingBreak = false;
        newPage();
    }
}

void Layouter::newPage()
{
    // The old page's footers read the page number and page totals that are changed below, so it
    // must be finished first.
    if (m_pageIndex >= 0)
        finishPage();
    ++m_pageIndex;
    PreparedPage p;
    p.sizeMm = m_t.page.pageSizeMm();
    m_out.pages.append(p);
    m_y = m_t.page.printableRectMm().top();
    m_body = false;
    m_columnHeaderOnPage = false;
    m_columnFooterOnPage = false;
    for (Accumulator &a : m_accs) {
        if (a.scope == Accumulator::ScopeKind::Page)
            a.reset();
    }
    if (m_pageHeader) {
        const BandInstance bi = instance(*m_pageHeader);
        placeAt(bi, m_y);
        m_y += bi.height;
    }
    if (m_inData)
        openColumns();
    // Taken after the headers, so emptyPageSpace measures what a fresh page really offers to the
    // body.
    m_bodyTop = m_y;
    reportProgress(false);
}

void Layouter::openColumns()
{
    if (m_columnHeader && !m_columnHeaderOnPage) {
        const BandInstance bi = instance(*m_columnHeader);
        placeAt(bi, m_y);
        m_y += bi.height;
    }
    // Set even without a column header band, because the flag also tells that a column footer is
    // due.
    m_columnHeaderOnPage = true;
    if (m_activeMaster >= 0) {
        for (GroupRt &g : m_masters[m_activeMaster].groups) {
            if (g.open && g.header->repeatOnNewPage) {
                const BandInstance bi = instance(*g.header, true);
                placeAt(bi, m_y);
                m_y += bi.height;
            }
        }
    }
}

void Layouter::closeColumns()
{
    if (m_columnFooter && m_columnHeaderOnPage && !m_columnFooterOnPage) {
        const BandInstance bi = instance(*m_columnFooter);
        placeAt(bi, m_y);
        m_y += bi.height;
    }
    // Stops finishPage from printing the footer a second time; clearing m_inData keeps column
    // headings off the pages that follow.
    m_columnFooterOnPage = true;
    m_inData = false;
}

void Layouter::finishPage()
{
    if (m_columnHeaderOnPage && !m_columnFooterOnPage && m_columnFooter) {
        const BandInstance bi = instance(*m_columnFooter);
        // The column footer follows the last row directly, while the page footer below is fixed to
        // the bottom of the printable area.
        placeAt(bi, m_y);
        m_y += bi.height;
        m_columnFooterOnPage = true;
    }
    if (m_pageFooter) {
        const BandInstance bi = instance(*m_pageFooter);
        placeAt(bi, m_t.page.printableRectMm().bottom() - m_pageFooter->height);
    }
    for (Accumulator &a : m_accs) {
        // Kept under the page's index for headers that show the total before its rows.
        if (a.ahead && a.scope == Accumulator::ScopeKind::Page)
            a.recorded.insert(m_pageIndex, a.value());
    }
    // Nothing is added to a page after its footer.
    if (m_sink) {
        // The emptied page stays in the list with its size, so the page count and page() remain
        // right after the content has moved to the sink.
        PreparedPage done = std::exchange(page(), PreparedPage());
        page().sizeMm = done.sizeMm;
        m_sink->page(std::move(done), m_out);
    } else {
        page().items.squeeze(); // a long report holds many pages: no room to grow in each
    }
}

} // namespace platform::report::layout
