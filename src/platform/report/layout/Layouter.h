#pragma once

// The layout of a report run, in files of one concern each: the pass driver and planning
// (Layouter.cpp), name look-up (NameLookup.cpp), totals (Totals.cpp), data sets
// (DataSets.cpp), band instances (BandInstances.cpp), pages and breaks (Pages.cpp) and the
// rows of a master band with its groups (Groups.cpp). Private to the engine.

#include "platform/report/Report.h"
#include "platform/report/Spool.h"
#include "platform/report/TextMeasurer.h"

#include <QHash>
#include <QImage>
#include <QSet>

#include <functional>
#include <optional>

namespace platform::report::layout {

inline constexpr double textPadding = 0.5; // mm inside a text object's rectangle
inline constexpr double epsilon = 1e-6;
// How much wider than its box a line may measure before it counts as cut (rounding of the
// shaped advances).
inline constexpr double clipSlack = 0.05;

inline bool isDataBand(const Band &b)
{
    return b.kind == Band::Kind::MasterData || b.kind == Band::Kind::DetailData;
}

struct GroupRt
{
    const Band *header = nullptr;
    const Band *footer = nullptr;
    Value current;
    bool open = false;
    int instance = -1;
};

struct MasterRt
{
    const Band *band = nullptr;
    const DataSetDef *dataSet = nullptr;
    QVector<GroupRt> groups;
    QVector<const Band *> details;
};

struct Accumulator
{
    enum class ScopeKind { Report, Page, Group };
    const AggregateCall *call = nullptr;
    const Band *owner = nullptr; // the band that shows it
    const Band *dataBand = nullptr; // whose rows it counts
    ScopeKind scope = ScopeKind::Report;
    int master = -1; // Group scope: which master and which level
    int level = -1;
    // Shown before its rows are laid out: needs the previous pass. Only these record their
    // totals per instance; the others are read as their rows run.
    bool ahead = false;
    double sum = 0;
    int count = 0;
    Value min;
    Value max;
    QHash<int, Value> finals; // previous pass
    QHash<int, Value> recorded; // this pass

    void reset()
    {
        sum = 0;
        count = 0;
        min = Value();
        max = Value();
    }
    Value value() const
    {
        switch (call->kind) {
        case AggregateCall::Kind::Sum:
            return Value(sum);
        case AggregateCall::Kind::Count:
            return Value(count);
        case AggregateCall::Kind::Avg:
            return count ? Value(sum / count) : Value(0);
        case AggregateCall::Kind::Min:
            return min;
        case AggregateCall::Kind::Max:
            return max;
        }
        return {};
    }
};

struct Cursor
{
    const SpooledTable *table = nullptr;
    int row = -1;
    int line = 0;
};

struct BandInstance
{
    const Band *band = nullptr;
    double height = 0;
    QVector<PreparedItem> items; // band-relative
    bool repeated = false;
    bool usesPage = false;
};

// Lays a template out into pages. One instance per pass.
class Layouter final : public Scope
{
public:
    Layouter(const Template &t, QHash<QString, Report::Variable> &variables, DataProvider *provider,
             HostFunctions *host, TextMeasurer &measurer,
             const std::function<bool(const Progress &)> &progress,
             qint64 rowMemoryBudget = RowSpool::defaultMemoryBudget);
    bool needsSecondPass() const { return m_needsTwoPasses; }
    // With `countOnly` the pages keep neither their bands nor their objects: a first pass that
    // only counts pages and totals needs no more. With a `sink` every finished page goes to it
    // and only an empty page of the same size stays behind, so the result counts the pages.
    PreparedReport run(int pass, int passes, int totalPages, bool countOnly = false,
                       PageSink *sink = nullptr);
    std::optional<Value> resolve(const QString &qualifier, const QString &name) override;
    // Fields are looked up by name once per expression node; later rows read the same column.
    std::optional<Value> resolveName(const Node &n) override;
    Value aggregate(const AggregateCall &call) override;
    HostFunctions *hostFunctions() override { return m_host; }
    // Values of variables outside any band (data set parameters).
    Value variableValue(Report::Variable &v);

private:
    // --- Planning and the pass driver (Layouter.cpp).
    [[noreturn]] void failAt(const Band *b, const QString &object, const QString &cause) const;
    void plan();
    void reportProgress(bool force);

    // --- Totals (Totals.cpp).
    // The accumulators of every aggregate of the template, and whether a second pass is
    // needed for total pages or for totals shown ahead of their rows.
    void planTotals();
    Accumulator makeAccumulator(const Band &owner, const AggregateCall &call);
    int instanceOf(const Accumulator &a) const;
    void accumulate(const Band *dataBand, bool pageScope);
    Value evaluateAggregateArgument(const Accumulator &a);

    // --- Data sets (DataSets.cpp).
    // Every data set is read once, into the run's spool, and each pass reads the same rows:
    // the passes agree even when the data changes meanwhile, and a large data set is held on
    // disk, not in memory.
    std::shared_ptr<SpooledTable> openDataSet(const DataSetDef &d, const Cursor *master);
    void loadMasters();
    // The detail rows of the master's current row, read once per row and kept for the next
    // passes.
    const SpooledTable &detailTable(const Band *detail, const Cursor &master);

    // --- Name look-up (NameLookup.cpp).
    std::optional<Value> field(const Cursor *c, const QString &name);
    QVariant rawField(const Node &n) const;
    int currentLine() const;

    // --- Band instances (BandInstances.cpp).
    Value evaluateIn(const Band &b, const ReportObject *o, const Expression &e);
    QImage picture(const Band &b, const ReportObject &o);
    BandInstance instance(const Band &b, bool repeated = false);
    // Keeps the lines that fit the box and places them: vertically by the alignment, and
    // horizontally, once for the screen, the printer and the PDF alike.
    void finishText(PreparedItem &it, const FontSpec &font);
    double measure(const Band *b);

    // --- Pages and page breaks (Pages.cpp).
    PreparedPage &page() { return m_out.pages.last(); }
    double bottomLimit() const;
    double emptyPageSpace() const { return bottomLimit() - m_bodyTop; }
    void emitBand(const BandInstance &bi, double top, double from, double to, bool continuation);
    // Places a band at the cursor, starting a new page first when it does not fit. When
    // `keepWithNext` is given the band also wants that much room after it on the same page (a
    // last row before its group footer, a group header before its first row).
    void place(BandInstance bi, double keepWithNext);
    // A band taller than the room left: its parts go on as many pages as it needs, each part
    // ending above the first line of text that would be cut.
    void placeBroken(const BandInstance &bi);
    void placeAt(const BandInstance &bi, double top) { emitBand(bi, top, 0, bi.height, false); }
    void flushPendingBreak();
    void newPage();
    // Column header and the headers of the open groups that repeat on a new page.
    void openColumns();
    void closeColumns();
    void finishPage();

    // --- The rows of a master band and its groups (Groups.cpp).
    Value groupValue(const GroupRt &g);
    void startGroup(int master, int level);
    void endGroup(int master, int level);
    // Height of a master row with its detail rows (for keep-together).
    double blockHeight(const MasterRt &m, Cursor &cursor, double masterHeight);
    // Height of a whole group from its first row (for a group header that keeps together).
    double groupHeight(MasterRt &m, Cursor &cursor, int level, const Value &value);
    void runMaster(int index);

    const Template &m_t;
    QHash<QString, Report::Variable> &m_variables;
    DataProvider *m_provider;
    HostFunctions *m_host;
    TextMeasurer &m_measurer;
    const std::function<bool(const Progress &)> &m_progress;
    const Band *m_title = nullptr;
    const Band *m_pageHeader = nullptr;
    const Band *m_columnHeader = nullptr;
    const Band *m_columnFooter = nullptr;
    const Band *m_pageFooter = nullptr;
    const Band *m_summary = nullptr;
    QVector<MasterRt> m_masters;
    QHash<const Band *, bool> m_bandUsesPage;
    QVector<Accumulator> m_accs;
    QHash<const AggregateCall *, int> m_accIndex;
    bool m_needsTwoPasses = false;
    RowSpool m_spool;
    QHash<QString, std::shared_ptr<SpooledTable>> m_tables;
    QHash<QPair<const DataSetDef *, int>, std::shared_ptr<SpooledTable>> m_detailTables;
    QHash<const DataSetDef *, QStringList> m_fieldNames;
    QHash<QString, Cursor> m_cursors;
    QHash<QString, QImage> m_pictures;
    Cursor *m_masterCursor = nullptr;
    Cursor *m_detailCursor = nullptr;
    const Band *m_currentBand = nullptr;
    QSet<QString> m_evaluating;
    struct FieldRef
    {
        const Cursor *cursor = nullptr;
        int field = -1;
    };
    FieldRef m_lastField;
    QHash<const Node *, FieldRef> m_fieldOfNode;
    PreparedReport m_out;
    int m_pass = 1;
    int m_passes = 1;
    bool m_countOnly = false;
    PageSink *m_sink = nullptr;
    int m_totalPages = 0;
    int m_pageIndex = -1;
    double m_y = 0;
    double m_bodyTop = 0;
    bool m_body = false;
    bool m_inData = false;
    bool m_pendingBreak = false;
    bool m_columnHeaderOnPage = false;
    bool m_columnFooterOnPage = false;
    int m_activeMaster = -1;
    int m_rowsDone = 0;
    int m_totalRows = 0;
};

} // namespace platform::report::layout
