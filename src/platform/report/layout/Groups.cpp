/*
 * Lays out the rows of one master band with their groups and detail rows. For each row runMaster()
 * compares the group values with the rows before and after it, builds the bands and gives place()
 * the height that has to stay with each. blockHeight() and groupHeight() measure ahead for bands
 * marked keepTogether; they move the shared cursors and put them back. Group totals are reset by
 * startGroup() and recorded by endGroup() around the rows they cover.
 */
#include "Layouter.h"

namespace platform::report::layout {

Value Layouter::groupValue(const GroupRt &g)
{
    // The condition is evaluated at the cursor's present row; to learn the value of another row,
    // move the cursor first.
    return evaluateIn(*g.header, nullptr, g.header->condition);
}

void Layouter::startGroup(int master, int level)
{
    GroupRt &g = m_masters[master].groups[level];
    // Instances are counted from 0 within a pass, since run() sets the number to -1. endGroup()
    // files the group's totals under it.
    ++g.instance;
    for (Accumulator &a : m_accs) {
        if (a.scope == Accumulator::ScopeKind::Group && a.master == master && a.level == level)
            a.reset();
    }
}

void Layouter::endGroup(int master, int level)
{
    GroupRt &g = m_masters[master].groups[level];
    // The total is stored under the instance number before the next start resets it; the following
    // pass takes it over as a final value, so it can be known ahead of the rows.
    for (Accumulator &a : m_accs) {
        if (a.ahead && a.scope == Accumulator::ScopeKind::Group && a.master == master
            && a.level == level)
            a.recorded.insert(g.instance, a.value());
    }
    g.open = false;
}

double Layouter::blockHeight(const MasterRt &m, Cursor &cursor, double masterHeight)
{
    double h = masterHeight;
    for (const Band *d : m.details) {
        const SpooledTable &t = detailTable(d, cursor);
        Cursor &dc = m_cursors[m_t.dataSet(d->dataSet)->name.toUpper()];
        // The caller may be in the middle of a row, so both the detail data set's cursor and
        // m_detailCursor are saved here and restored after measuring. A master height of 10 with
        // three detail rows of 5 gives 25.
        const Cursor saved = dc;
        dc.table = &t;
        Cursor *savedDetail = m_detailCursor;
        m_detailCursor = &dc;
        for (int r = 0; r < t.rowCount(); ++r) {
            dc.row = r;
            dc.line = r + 1;
            h += measure(d);
        }
        dc = saved;
        m_detailCursor = savedDetail;
    }
    return h;
}

double Layouter::groupHeight(MasterRt &m, Cursor &cursor, int level, const Value &value)
{
    const int start = cursor.row;
    double h = 0;
    int r = start;
    const int rows = cursor.table->rowCount();
    // Measures from the current row up to the first one with another group value. A header of 8,
    // three rows of 5 and a footer of 6 give 29.
    while (r < rows) {
        cursor.row = r;
        if (r > start && Value::compare(groupValue(m.groups[level]), value) != 0)
            break;
        if (r == start)
            h += measure(m.groups[level].header);
        h += blockHeight(m, cursor, measure(m.band));
        ++r;
    }
    cursor.row = start;
    return h + measure(m.groups[level].footer);
}

void Layouter::runMaster(int index)
{
    MasterRt &m = m_masters[index];
    Cursor &cursor = m_cursors[m.dataSet->name.toUpper()];
    const int rows = cursor.table->rowCount();
    m_totalRows = rows;
    m_activeMaster = index;
    m_masterCursor = &cursor;
    m_inData = true;
    openColumns();
    const int levels = int(m.groups.size());
    QVector<Value> values(levels);
    for (int i = 0; i < rows; ++i) {
        cursor.row = i;
        cursor.line = i + 1;
        m_detailCursor = nullptr;

        // Which groups start here: the first level whose value changed, and every level
        // inside it.
        int firstChanged = levels;
        for (int k = 0; k < levels; ++k) {
            values[k] = groupValue(m.groups[k]);
            // values is filled for all levels, even past the first change, because the look-ahead
            // compares with it. When (A, x) is followed by (B, x), firstChanged is 0 and level 1
            // starts anew although x is the same.
            if (firstChanged == levels
                && (!m.groups[k].open || Value::compare(values[k], m.groups[k].current) != 0))
                firstChanged = k;
        }
        for (int k = firstChanged; k < levels; ++k) {
            if (m.groups[k].open)
                endGroup(index, k); // cannot happen: closed by the previous row's look-ahead
            m.groups[k].current = values[k];
            startGroup(index, k);
        }

        // Which groups end after this row: look at the next row.
        int endingFrom = levels;
        if (i == rows - 1) {
            endingFrom = 0;
        } else {
            // groupValue() reads the cursor's row, so the cursor goes to the next row for the
            // comparison and must be back on row i before anything is added up or built.
            cursor.row = i + 1;
            for (int k = 0; k < levels; ++k) {
                if (Value::compare(groupValue(m.groups[k]), values[k]) != 0) {
                    endingFrom = k;
                    break;
                }
            }
            cursor.row = i;
        }

        // Runs after startGroup() has reset the totals and before the row is built, so what it
        // adds is there for the row's own expressions.
        accumulate(m.band, false);

        QVector<const SpooledTable *> detailTables;
        bool anyDetail = false;
        for (const Band *d : m.details) {
            detailTables.append(&detailTable(d, cursor));
            anyDetail = anyDetail || !detailTables.last()->isEmpty();
        }

        double footerKeep = 0;
        // Only footers due after this row count. With footers of 6 (outer) and 8 (inner), the sum
        // is 14 when both groups end, 8 when only the inner one does, and 0 when none does.
        for (int k = levels - 1; k >= endingFrom; --k)
            footerKeep += measure(m.groups[k].footer);

        BandInstance row = instance(*m.band);
        row.usesPage = m_bandUsesPage.value(m.band, false);
        double firstDetail = 0;
        if (anyDetail) {
            for (int di = 0; di < m.details.size(); ++di) {
                if (!detailTables[di]->isEmpty()) {
                    // The designed height serves here, since the detail cursor is not yet on a row
                    // that could be measured.
                    firstDetail = m.details[di]->height;
                    break;
                }
            }
        }
        // With detail rows, the master row only has to stay with the first of them; the footers
        // are then kept with the last detail row.
        const double rowKeep = anyDetail ? firstDetail : footerKeep;

        // Group headers, each kept with the rest of the chain and the first row (and, for
        // a group of one row, its footer).
        if (firstChanged < levels) {
            QVector<BandInstance> headers;
            double chain = 0;
            for (int k = firstChanged; k < levels; ++k) {
                headers.append(instance(*m.groups[k].header));
                chain += headers.last().height;
            }
            double after = row.height + rowKeep;
            for (int j = 0; j < headers.size(); ++j) {
                const int k = firstChanged + j;
                // After the subtraction, chain holds only the headers still to come. With headers
                // of 10 and 6, a row of 5 and rowKeep 4, the first header is kept with 6 + 9 = 15
                // and the second with 9.
                chain -= headers[j].height;
                if (m.groups[k].header->keepTogether && m_body) {
                    const double whole = groupHeight(m, cursor, k, values[k]);
                    // A new page is taken only when the group does not fit in the space left but
                    // would fit on an empty page; a longer group has to break anyway, so moving it
                    // would gain nothing.
                    if (whole > bottomLimit() - m_y + epsilon
                        && whole <= emptyPageSpace() + epsilon)
                        newPage();
                }
                place(headers[j], chain + after);
                m.groups[k].open = true;
            }
        }

        if (m.band->keepTogether && m_body) {
            // The row is already built, so its height is passed in, not measured again. The
            // footers due after it count as part of the block.
            const double whole = blockHeight(m, cursor, row.height) + footerKeep;
            if (whole > bottomLimit() - m_y + epsilon && whole <= emptyPageSpace() + epsilon)
                newPage();
        }
        place(row, rowKeep);
        accumulate(m.band, true);

        // Detail rows; the last one before group footers keeps them company.
        int lastNonEmpty = -1;
        for (int di = 0; di < m.details.size(); ++di) {
            if (!detailTables[di]->isEmpty())
                lastNonEmpty = di;
        }
        for (int di = 0; di < m.details.size(); ++di) {
            const Band *d = m.details[di];
            Cursor &dc = m_cursors[m_t.dataSet(d->dataSet)->name.toUpper()];
            dc.table = detailTables[di];
            m_detailCursor = &dc;
            const int detailRows = dc.table->rowCount();
            for (int r = 0; r < detailRows; ++r) {
                dc.row = r;
                dc.line = r + 1;
                accumulate(d, false);
                BandInstance bi = instance(*d);
                bi.usesPage = m_bandUsesPage.value(d, false);
                const bool last = di == lastNonEmpty && r == detailRows - 1;
                place(bi, last ? footerKeep : 0);
                accumulate(d, true);
            }
        }
        m_detailCursor = nullptr;

        // Inner groups close before outer ones. Each footer is built while its group's totals
        // still stand and the cursor is on the group's last row; endGroup() also runs for a level
        // without a footer, so that its totals are recorded.
        for (int k = levels - 1; k >= endingFrom; --k) {
            if (m.groups[k].footer) {
                BandInstance bi = instance(*m.groups[k].footer);
                bi.usesPage = m_bandUsesPage.value(m.groups[k].footer, false);
                place(bi, 0);
            }
            endGroup(index, k);
        }
        ++m_rowsDone;
        reportProgress(false);
    }
    m_activeMaster = -1;
}

} // namespace platform::report::layout
