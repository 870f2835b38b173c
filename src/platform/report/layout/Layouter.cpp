/*
 * Prepares the layout of a template and drives its passes. The constructor calls plan(), which
 * gives each band its role and ties groups and details to their master band. run() then resets the
 * state of the former pass, loads the master tables and places the title, the master bands in turn
 * and the summary. Totals needed ahead of their rows are recorded in one pass and used in the
 * next, so passes must run in order on the same object.
 */
#include "Layouter.h"

#include "platform/core/Error.h"

namespace platform::report::layout {

Layouter::Layouter(const Template &t, QHash<QString, Report::Variable> &variables,
                   DataProvider *provider, HostFunctions *host, TextMeasurer &measurer,
                   const std::function<bool(const Progress &)> &progress,
                   qint64 rowMemoryBudget)
    : m_t(t)
    , m_variables(variables)
    , m_provider(provider)
    , m_host(host)
    , m_measurer(measurer)
    , m_progress(progress)
    , m_spool(rowMemoryBudget)
{
    plan();
}

PreparedReport Layouter::run(int pass, int passes, int totalPages, bool countOnly, PageSink *sink)
{
    m_countOnly = countOnly;
    m_sink = sink;
    m_pass = pass;
    m_passes = passes;
    m_totalPages = totalPages;
    m_out = PreparedReport();
    m_out.title = m_t.name;
    m_out.page = m_t.page;
    m_pageIndex = -1;
    m_rowsDone = 0;
    m_columnHeaderOnPage = false;
    m_columnFooterOnPage = false;
    m_inData = false;
    m_pendingBreak = false;
    for (Accumulator &a : m_accs) {
        // The recorded totals must be taken over before they are cleared; the first pass has none
        // to take.
        if (pass > 1)
            a.finals = a.recorded;
        a.recorded.clear();
        a.reset();
    }
    for (MasterRt &m : m_masters) {
        for (GroupRt &g : m.groups) {
            g.open = false;
            // Numbering restarts in each pass, so a group has the same number in both: the third
            // one opened at its level is 2, and its recorded total is found under that.
            g.instance = -1;
        }
    }
    for (Cursor &c : m_cursors) {
        c.row = -1;
        c.line = 0;
    }
    // Has to come before runMaster(), which reads the row count through the cursor's table
    // pointer.
    loadMasters();

    newPage();
    if (m_title)
        place(instance(*m_title), 0);
    for (int i = 0; i < m_masters.size(); ++i)
        runMaster(i);
    closeColumns();
    if (m_summary) {
        flushPendingBreak();
        place(instance(*m_summary), 0);
    }
    finishPage();
    // Report totals are complete only after the last page is finished. There is one instance of
    // the report, so they are filed under 0.
    for (Accumulator &a : m_accs) {
        if (a.ahead && a.scope == Accumulator::ScopeKind::Report)
            a.recorded.insert(0, a.value());
    }
    reportProgress(true);
    // m_out is a member, so without the move it would be copied; the next run starts with a fresh
    // one.
    return std::move(m_out);
}

void Layouter::failAt(const Band *b, const QString &object, const QString &cause) const
{
    // Builds a message such as: label, band "B", object "O": cause. The band or object part is
    // left out when not given. It ends in a throw, so callers need no return after it.
    QString place = m_t.label();
    if (b)
        place += QStringLiteral(", band \"%1\"").arg(b->name);
    if (!object.isEmpty())
        place += QStringLiteral(", object \"%1\"").arg(object);
    throw Error(place + QStringLiteral(": ") + cause);
}

// Goes through the bands once, in template order, and that order carries meaning: group headers
// wait for the next master band, and the first of them becomes level 0, the outermost. The bands
// are kept as pointers into m_t.bands, so that list must not change afterwards.
void Layouter::plan()
{
    MasterRt *current = nullptr;
    QVector<const Band *> pendingGroups;
    for (const Band &b : m_t.bands) {
        switch (b.kind) {
        case Band::Kind::ReportTitle:
            m_title = &b;
            break;
        case Band::Kind::PageHeader:
            m_pageHeader = &b;
            break;
        case Band::Kind::ColumnHeader:
            m_columnHeader = &b;
            break;
        case Band::Kind::ColumnFooter:
            m_columnFooter = &b;
            break;
        case Band::Kind::PageFooter:
            m_pageFooter = &b;
            break;
        case Band::Kind::ReportSummary:
            m_summary = &b;
            break;
        case Band::Kind::GroupHeader:
            pendingGroups.append(&b);
            break;
        case Band::Kind::MasterData: {
            MasterRt m;
            m.band = &b;
            m.dataSet = m_t.dataSet(b.dataSet);
            for (const Band *g : pendingGroups) {
                GroupRt gr;
                gr.header = g;
                m.groups.append(gr);
            }
            pendingGroups.clear();
            m_masters.append(m);
            // Taken anew after each append, since growing m_masters can move its elements.
            current = &m_masters.last();
            break;
        }
        case Band::Kind::DetailData:
            if (!current)
                failAt(&b, {}, QStringLiteral("a detail band needs a master band before it"));
            current->details.append(&b);
            break;
        // The group is found by name, ignoring case, among those already attached to a master
        // band; a footer placed before that band finds nothing and is an error.
        case Band::Kind::GroupFooter: {
            bool found = false;
            for (MasterRt &m : m_masters) {
                for (GroupRt &g : m.groups) {
                    if (g.header->name.compare(b.group, Qt::CaseInsensitive) == 0) {
                        if (g.footer)
                            failAt(&b, {},
                                   QStringLiteral("group \"%1\" has two footers").arg(b.group));
                        g.footer = &b;
                        found = true;
                    }
                }
            }
            if (!found)
                failAt(&b, {},
                       QStringLiteral("the footer must follow the master band of "
                                      "group \"%1\"")
                           .arg(b.group));
            break;
        }
        }
    }
    // Each data set has its cursor from the start, under its upper-case name, so later lookups add
    // no entry while runMaster() holds a reference to one.
    for (const DataSetDef &d : m_t.dataSets)
        m_cursors.insert(d.name.toUpper(), Cursor());

    planTotals();
}

void Layouter::reportProgress(bool force)
{
    if (!m_progress)
        return;
    // Without force, only every 64th row is reported (64, 128 and so on), which keeps the callback
    // cheap. When the callback returns false, the layout ends with Cancelled.
    if (!force && (m_rowsDone % 64) != 0)
        return;
    Progress p;
    p.pass = m_pass;
    p.passes = m_passes;
    p.rows = m_rowsDone;
    p.totalRows = m_totalRows;
    p.pages = int(m_out.pages.size());
    if (!m_progress(p))
        throw Cancelled();
}

} // namespace platform::report::layout
