#include "Report.h"

#include "TemplateReader.h"
#include "TextMeasurer.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"

#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <optional>
#include <utility>

namespace platform::report {

namespace {

constexpr double textPadding = 0.5; // mm inside a text object's rectangle
constexpr double epsilon = 1e-6;

bool isDataBand(const Band &b)
{
    return b.kind == Band::Kind::MasterData || b.kind == Band::Kind::DetailData;
}

// Every expression of a band, for the checks made before a run.
void forEachExpression(const Band &b, const std::function<void(const Expression &)> &f)
{
    if (b.condition.isValid())
        f(b.condition);
    for (const ReportObject &o : b.objects) {
        for (const TextTemplate::Segment &s : o.text.segments()) {
            if (s.expression.isValid())
                f(s.expression);
        }
        if (o.checked.isValid())
            f(o.checked);
        if (o.pictureField.isValid())
            f(o.pictureField);
    }
}

bool usesName(const Expression &e, const char *name)
{
    bool found = false;
    e.visit([&](const Node &n) {
        if (n.kind == Node::Kind::Name && n.qualifier.isEmpty()
            && n.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            found = true;
    });
    return found;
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
    const DataTable *table = nullptr;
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

} // namespace

// Lays a template out into pages. One instance per pass.
class Layouter final : public Scope
{
public:
    Layouter(const Template &t, QHash<QString, Report::Variable> &variables, DataProvider *provider,
             HostFunctions *host, TextMeasurer &measurer,
             const std::function<bool(const Progress &)> &progress)
        : m_t(t)
        , m_variables(variables)
        , m_provider(provider)
        , m_host(host)
        , m_measurer(measurer)
        , m_progress(progress)
    {
        plan();
    }

    bool needsSecondPass() const { return m_needsTwoPasses; }

    // With `countOnly` the pages keep their bands but not their objects: a first pass that
    // only counts pages and totals needs no more. With a `sink` every finished page goes to it
    // and only an empty page of the same size stays behind, so the result counts the pages.
    PreparedReport run(int pass, int passes, int totalPages, bool countOnly = false,
                       PageSink *sink = nullptr)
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
            if (pass > 1)
                a.finals = a.recorded;
            a.recorded.clear();
            a.reset();
        }
        for (MasterRt &m : m_masters) {
            for (GroupRt &g : m.groups) {
                g.open = false;
                g.instance = -1;
            }
        }
        for (Cursor &c : m_cursors) {
            c.row = -1;
            c.line = 0;
        }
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
        for (Accumulator &a : m_accs) {
            if (a.ahead && a.scope == Accumulator::ScopeKind::Report)
                a.recorded.insert(0, a.value());
        }
        reportProgress(true);
        return std::move(m_out);
    }

    // --- Scope -----------------------------------------------------------------------------

    std::optional<Value> resolve(const QString &qualifier, const QString &name) override
    {
        m_lastField = {};
        if (qualifier.isEmpty()) {
            const QString upper = name.toUpper();
            if (upper == QLatin1String("PAGE#"))
                return Value(m_pageIndex + 1);
            if (upper == QLatin1String("TOTALPAGES"))
                return Value(m_totalPages);
            if (upper == QLatin1String("LINE#"))
                return Value(currentLine());
            if (upper == QLatin1String("DATE"))
                return Value(QDateTime(Clock::instance().now().date(), QTime(0, 0)));
            if (upper == QLatin1String("TIME") || upper == QLatin1String("NOW"))
                return Value(Clock::instance().now());
            auto v = m_variables.find(upper);
            if (v != m_variables.end()) {
                Value r = variableValue(*v);
                m_lastField = {}; // a variable is not the field its expression may read
                return r;
            }
            // A bare field name: the innermost data set that has it.
            for (const Cursor *c : {static_cast<const Cursor *>(m_detailCursor),
                                    static_cast<const Cursor *>(m_masterCursor)}) {
                if (std::optional<Value> f = field(c, name))
                    return f;
            }
            for (const Cursor &c : m_cursors) {
                if (std::optional<Value> f = field(&c, name))
                    return f;
            }
            return std::nullopt;
        }
        auto c = m_cursors.find(qualifier.toUpper());
        if (c == m_cursors.end())
            return std::nullopt;
        if (!c->table)
            throw Error(QStringLiteral("data set \"%1\" is not open here").arg(qualifier));
        return field(&*c, name);
    }

    // Fields are looked up by name once per expression node; later rows read the same column.
    std::optional<Value> resolveName(const Node &n) override
    {
        auto it = m_fieldOfNode.constFind(&n);
        if (it != m_fieldOfNode.constEnd()) {
            const Cursor *c = it->cursor;
            if (c->table && it->field < c->table->fields.size()) {
                if (c->row < 0 || c->row >= c->table->rows.size())
                    return Value();
                return Value::fromVariant(c->table->rows.at(c->row).at(it->field));
            }
        }
        std::optional<Value> v = resolve(n.qualifier, n.name);
        if (v && m_lastField.cursor)
            m_fieldOfNode.insert(&n, m_lastField);
        return v;
    }

    Value aggregate(const AggregateCall &call) override
    {
        auto it = m_accIndex.constFind(&call);
        if (it == m_accIndex.constEnd())
            return Scope::aggregate(call);
        Accumulator &a = m_accs[*it];
        if (a.ahead) {
            auto f = a.finals.constFind(instanceOf(a));
            if (f != a.finals.constEnd())
                return *f;
        }
        return a.value();
    }

    HostFunctions *hostFunctions() override { return m_host; }

    // Values of variables outside any band (data set parameters).
    Value variableValue(Report::Variable &v)
    {
        if (!v.isExpression)
            return v.value;
        if (v.expressionText.trimmed().isEmpty())
            return Value(QString());
        if (m_evaluating.contains(v.name.toUpper()))
            throw Error(QStringLiteral("variable \"%1\" refers to itself").arg(v.name));
        m_evaluating.insert(v.name.toUpper());
        try {
            if (!v.parsed.isValid())
                v.parsed = Expression::parse(v.expressionText);
            Value r = v.parsed.evaluate(*this);
            m_evaluating.remove(v.name.toUpper());
            return r;
        } catch (const Error &e) {
            m_evaluating.remove(v.name.toUpper());
            if (e.message().startsWith(QLatin1String("variable \"")))
                throw;
            throw Error(QStringLiteral("variable \"%1\": %2").arg(v.name, e.message()));
        }
    }

private:
    // --- planning --------------------------------------------------------------------------

    [[noreturn]] void failAt(const Band *b, const QString &object, const QString &cause) const
    {
        QString place = m_t.label();
        if (b)
            place += QStringLiteral(", band \"%1\"").arg(b->name);
        if (!object.isEmpty())
            place += QStringLiteral(", object \"%1\"").arg(object);
        throw Error(place + QStringLiteral(": ") + cause);
    }

    void plan()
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
                current = &m_masters.last();
                break;
            }
            case Band::Kind::DetailData:
                if (!current)
                    failAt(&b, {}, QStringLiteral("a detail band needs a master band before it"));
                current->details.append(&b);
                break;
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
        for (const DataSetDef &d : m_t.dataSets)
            m_cursors.insert(d.name.toUpper(), Cursor());

        // Aggregates, and whether a second pass is needed.
        for (const Band &b : m_t.bands) {
            const bool aheadBand = b.kind == Band::Kind::ReportTitle
                || b.kind == Band::Kind::PageHeader || b.kind == Band::Kind::ColumnHeader
                || b.kind == Band::Kind::GroupHeader;
            forEachExpression(b, [&](const Expression &e) {
                if (usesName(e, "TOTALPAGES"))
                    m_needsTwoPasses = true;
                if (usesName(e, "PAGE#"))
                    m_bandUsesPage.insert(&b, true);
                e.visit([&](const Node &n) {
                    if (n.kind != Node::Kind::Aggregate)
                        return;
                    if (&e == &b.condition)
                        failAt(&b, {},
                               QStringLiteral("%1: a group condition cannot hold an "
                                              "aggregate")
                                   .arg(n.aggregate->text));
                    Accumulator a = makeAccumulator(b, *n.aggregate);
                    a.ahead = aheadBand;
                    m_needsTwoPasses = m_needsTwoPasses || aheadBand;
                    m_accIndex.insert(n.aggregate.get(), int(m_accs.size()));
                    m_accs.append(a);
                });
            });
        }
        for (const Report::Variable &v : std::as_const(m_variables)) {
            if (v.isExpression
                && v.expressionText.contains(QLatin1String("TOTALPAGES"), Qt::CaseInsensitive))
                m_needsTwoPasses = true;
        }
    }

    Accumulator makeAccumulator(const Band &owner, const AggregateCall &call)
    {
        Accumulator a;
        a.call = &call;
        a.owner = &owner;
        int masterOfGroup = -1;
        int level = -1;
        for (int m = 0; m < m_masters.size(); ++m) {
            for (int g = 0; g < m_masters[m].groups.size(); ++g) {
                const GroupRt &gr = m_masters[m].groups[g];
                if (gr.header == &owner || gr.footer == &owner) {
                    masterOfGroup = m;
                    level = g;
                }
            }
        }
        if (!call.bandName.isEmpty()) {
            const Band *d = m_t.band(call.bandName);
            if (!d || !isDataBand(*d))
                failAt(
                    &owner, {},
                    QStringLiteral("%1: \"%2\" is not a data band").arg(call.text, call.bandName));
            a.dataBand = d;
        } else if (isDataBand(owner)) {
            a.dataBand = &owner;
        } else if (masterOfGroup >= 0) {
            a.dataBand = m_masters[masterOfGroup].band;
        } else if (!m_masters.isEmpty()) {
            a.dataBand = m_masters.first().band;
        } else {
            failAt(&owner, {}, QStringLiteral("%1: the template has no data band").arg(call.text));
        }
        switch (owner.kind) {
        case Band::Kind::GroupHeader:
        case Band::Kind::GroupFooter:
            a.scope = Accumulator::ScopeKind::Group;
            a.master = masterOfGroup;
            a.level = level;
            break;
        case Band::Kind::PageHeader:
        case Band::Kind::PageFooter:
        case Band::Kind::ColumnHeader:
        case Band::Kind::ColumnFooter:
            a.scope = Accumulator::ScopeKind::Page;
            break;
        default:
            a.scope = Accumulator::ScopeKind::Report;
            break;
        }
        return a;
    }

    int instanceOf(const Accumulator &a) const
    {
        switch (a.scope) {
        case Accumulator::ScopeKind::Report:
            return 0;
        case Accumulator::ScopeKind::Page:
            return m_pageIndex;
        case Accumulator::ScopeKind::Group:
            return m_masters[a.master].groups[a.level].instance;
        }
        return 0;
    }

    // --- data ------------------------------------------------------------------------------

    DataTable openDataSet(const DataSetDef &d, const Cursor *master)
    {
        if (!m_provider)
            throw Error(m_t.label()
                        + QStringLiteral(", data set \"%1\": no database to read "
                                         "from")
                              .arg(d.name));
        const ParameterValue parameter = [&](const QString &name) -> QVariant {
            if (master) {
                if (std::optional<Value> v = field(master, name))
                    return v->toVariant();
            }
            auto it = m_variables.find(name.toUpper());
            if (it == m_variables.end())
                throw Error(QStringLiteral("parameter \":%1\" names no variable%2")
                                .arg(name,
                                     master
                                         ? QStringLiteral(" and no field of \"%1\"").arg(d.master)
                                         : QString()));
            return variableValue(*it).toVariant();
        };
        try {
            return m_provider->open(d, parameter);
        } catch (const Error &e) {
            throw Error(m_t.label()
                        + QStringLiteral(", data set \"%1\": %2").arg(d.name, e.message()));
        }
    }

    void loadMasters()
    {
        for (const MasterRt &m : std::as_const(m_masters)) {
            const QString key = m.dataSet->name.toUpper();
            if (!m_tables.contains(key))
                m_tables.insert(key, openDataSet(*m.dataSet, nullptr));
            m_cursors[key].table = &m_tables[key];
        }
    }

    // The detail rows of the master's current row, read once per row and kept for the next
    // passes.
    const DataTable &detailTable(const Band *detail, const Cursor &master)
    {
        const DataSetDef *d = m_t.dataSet(detail->dataSet);
        const QString key = d->name.toUpper() + u'\n' + QString::number(master.row);
        auto it = m_detailTables.find(key);
        if (it == m_detailTables.end())
            it = m_detailTables.insert(key, openDataSet(*d, &master));
        return *it;
    }

    std::optional<Value> field(const Cursor *c, const QString &name)
    {
        if (!c || !c->table)
            return std::nullopt;
        const int f = c->table->fieldIndex(name);
        if (f < 0)
            return std::nullopt;
        m_lastField = {c, f};
        if (c->row < 0 || c->row >= c->table->rows.size())
            return Value();
        return Value::fromVariant(c->table->rows.at(c->row).at(f));
    }

    QVariant rawField(const Node &n) const
    {
        if (n.kind != Node::Kind::Name)
            return {};
        const Cursor *c = nullptr;
        if (!n.qualifier.isEmpty()) {
            auto it = m_cursors.constFind(n.qualifier.toUpper());
            if (it != m_cursors.constEnd())
                c = &*it;
        }
        for (const Cursor *k : {c, static_cast<const Cursor *>(m_detailCursor),
                                static_cast<const Cursor *>(m_masterCursor)}) {
            if (!k || !k->table)
                continue;
            const int f = k->table->fieldIndex(n.name);
            if (f >= 0 && k->row >= 0 && k->row < k->table->rows.size())
                return k->table->rows.at(k->row).at(f);
            if (c)
                break;
        }
        return {};
    }

    int currentLine() const
    {
        if (m_currentBand && m_currentBand->kind == Band::Kind::DetailData && m_detailCursor)
            return m_detailCursor->line;
        return m_masterCursor ? m_masterCursor->line : 0;
    }

    // --- bands -----------------------------------------------------------------------------

    Value evaluateIn(const Band &b, const ReportObject *o, const Expression &e)
    {
        try {
            return e.evaluate(*this);
        } catch (const Cancelled &) {
            throw;
        } catch (const Error &ex) {
            failAt(&b, o ? o->name : QString(), ex.message());
        }
    }

    QImage picture(const Band &b, const ReportObject &o)
    {
        if (!o.pictureFile.isEmpty()) {
            auto it = m_pictures.constFind(o.pictureFile);
            if (it != m_pictures.constEnd())
                return *it;
            QImage img(o.pictureFile);
            if (img.isNull())
                failAt(&b, o.name,
                       QStringLiteral("cannot read the picture \"%1\"")
                           .arg(QFileInfo(o.pictureFile).fileName()));
            m_pictures.insert(o.pictureFile, img);
            return img;
        }
        const QVariant raw = rawField(*o.pictureField.root());
        if (raw.typeId() == QMetaType::QByteArray) {
            QImage img = QImage::fromData(raw.toByteArray());
            if (img.isNull() && !raw.toByteArray().isEmpty())
                failAt(&b, o.name, QStringLiteral("the field holds no picture"));
            return img;
        }
        const QString path = evaluateIn(b, &o, o.pictureField).toText();
        if (path.isEmpty())
            return {};
        QImage img(path);
        return img; // a missing picture of a row leaves its place empty
    }

    BandInstance instance(const Band &b, bool repeated = false)
    {
        BandInstance bi;
        bi.band = &b;
        bi.repeated = repeated;
        const Band *previous = m_currentBand;
        m_currentBand = &b;
        double height = b.height;
        bi.items.reserve(b.objects.size());
        for (const ReportObject &o : b.objects) {
            PreparedItem it;
            it.kind = o.kind;
            it.rect = o.geometry;
            // A pass that only counts pages needs the objects that can change the band's
            // height, nothing else.
            if (m_countOnly && !(b.stretch && o.autoHeight)) {
                bi.items.append(it);
                continue;
            }
            switch (o.kind) {
            case ReportObject::Kind::Text: {
                if (o.text.isSingleExpression()) {
                    it.value = evaluateIn(b, &o, o.text.segments().first().expression);
                    try {
                        it.text = formatValue(o.format, it.value);
                    } catch (const Error &e) {
                        failAt(&b, o.name, e.message());
                    }
                } else if (o.text.isConstant()) {
                    it.text = o.text.source();
                } else {
                    try {
                        it.text = o.text.evaluate(
                            *this, [&](const Value &v) { return formatValue(o.format, v); });
                    } catch (const Cancelled &) {
                        throw;
                    } catch (const Error &e) {
                        failAt(&b, o.name, e.message());
                    }
                }
                it.font = m_out.fontIndex(o.font);
                it.format = o.format;
                it.alignment = o.alignment;
                it.padding = textPadding;
                it.frame = o.frame;
                it.fill = o.fill;
                const double contentWidth = qMax(0.0, o.geometry.width() - 2 * textPadding);
                it.lines = m_measurer.breakLines(it.text, o.font, contentWidth, o.wordWrap);
                if (o.autoHeight && !it.lines.isEmpty()) {
                    const TextLine &last = it.lines.last();
                    it.rect.setHeight(
                        qMax(o.geometry.height(), last.top + last.height + 2 * textPadding));
                }
                break;
            }
            case ReportObject::Kind::Line:
            case ReportObject::Kind::Rectangle:
            case ReportObject::Kind::RoundRectangle:
                it.lineWidth = o.lineWidth;
                it.lineColor = o.lineColor;
                it.fill = o.fill;
                it.radius = o.radius;
                break;
            case ReportObject::Kind::CheckBox:
                it.checked = evaluateIn(b, &o, o.checked).toBool();
                it.lineWidth = o.lineWidth;
                it.lineColor = o.lineColor;
                break;
            case ReportObject::Kind::Picture:
                it.image = picture(b, o);
                it.keepAspect = o.keepAspect;
                break;
            }
            if (b.stretch)
                height = qMax(height, it.rect.bottom());
            bi.items.append(it);
        }
        bi.height = height;
        for (int i = 0; i < bi.items.size(); ++i) {
            const ReportObject &o = b.objects.at(i);
            PreparedItem &it = bi.items[i];
            if (o.stretchToBand)
                it.rect.setHeight(qMax(0.0, height - it.rect.top()));
            if (it.kind == PreparedItem::Kind::Text && !it.lines.isEmpty())
                finishText(it);
        }
        m_currentBand = previous;
        return bi;
    }

    // Keeps the lines that fit the box and aligns them vertically.
    static void finishText(PreparedItem &it)
    {
        const double content = it.rect.height() - 2 * it.padding;
        int keep = 0;
        while (keep < it.lines.size()
               && it.lines.at(keep).top + it.lines.at(keep).height <= content + 0.01)
            ++keep;
        if (keep == 0 && !it.lines.isEmpty())
            keep = 1;
        it.lines.resize(keep);
        const double used = it.lines.isEmpty() ? 0 : it.lines.last().top + it.lines.last().height;
        double offset = 0;
        if (used < content) {
            if (it.alignment & Qt::AlignVCenter)
                offset = (content - used) / 2;
            else if (it.alignment & Qt::AlignBottom)
                offset = content - used;
        }
        for (TextLine &l : it.lines)
            l.top += it.padding + offset;
    }

    double measure(const Band *b)
    {
        if (!b)
            return 0;
        return b->stretch ? instance(*b).height : b->height;
    }

    // --- pages -----------------------------------------------------------------------------

    PreparedPage &page() { return m_out.pages.last(); }

    double bottomLimit() const
    {
        double limit = m_t.page.printableRectMm().bottom();
        if (m_pageFooter)
            limit -= m_pageFooter->height;
        if (m_columnFooter && m_columnHeaderOnPage)
            limit -= m_columnFooter->height;
        return limit;
    }

    double emptyPageSpace() const { return bottomLimit() - m_bodyTop; }

    void emitBand(const BandInstance &bi, double top, double from, double to, bool continuation)
    {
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
        if (m_countOnly)
            return;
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
                if (!(src.rect.height() <= epsilon && itTop >= from && itTop < to))
                    continue;
            }
            PreparedItem it = src;
            if (src.kind == PreparedItem::Kind::Picture
                || src.kind == PreparedItem::Kind::CheckBox) {
                if (itTop < from - epsilon || itTop >= to)
                    continue; // pictures stay whole, on the part where they start
            } else {
                const double newTop = qMax(itTop, from);
                const double newBottom = qMin(itBottom, to);
                it.rect.setTop(newTop);
                it.rect.setBottom(qMax(newTop, newBottom));
                if (src.kind == PreparedItem::Kind::Text) {
                    it.lines.clear();
                    QStringList texts;
                    for (TextLine l : src.lines) {
                        const double lineTop = itTop + l.top;
                        if (lineTop >= from - epsilon && lineTop < to - epsilon) {
                            l.top = lineTop - newTop;
                            it.lines.append(l);
                            texts.append(l.text);
                        }
                    }
                    it.text = texts.join(u'\n');
                    if (it.lines.isEmpty() && !it.frame.any() && !it.fill.isValid())
                        continue;
                }
            }
            it.rect.translate(left, top - from);
            it.band = bandIndex;
            p.items.append(std::move(it));
        }
    }

    // Places a band at the cursor, starting a new page first when it does not fit. When
    // `keepWithNext` is given the band also wants that much room after it on the same page (a
    // last row before its group footer, a group header before its first row).
    void place(BandInstance bi, double keepWithNext)
    {
        const int pageBefore = m_pageIndex;
        flushPendingBreak();
        if (bi.band->newPageBefore && m_body)
            newPage();
        double space = bottomLimit() - m_y;
        // A band that does not fit here, with or without the room it wants after it, moves to
        // a new page when it would fit on an empty one.
        const auto movesOn = [&](double need) {
            return need > space + epsilon && need <= emptyPageSpace() + epsilon;
        };
        if (m_body && (movesOn(bi.height + keepWithNext) || movesOn(bi.height)))
            newPage();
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

    // A band taller than the room left: its parts go on as many pages as it needs, each part
    // ending above the first line of text that would be cut.
    void placeBroken(const BandInstance &bi)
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
            if (cut <= from + epsilon)
                cut = from + qMax(space, 1.0);
            emitBand(bi, m_y, from, cut, continuation);
            from = cut;
            continuation = true;
            m_body = true;
            newPage();
        }
    }

    void placeAt(const BandInstance &bi, double top) { emitBand(bi, top, 0, bi.height, false); }

    void flushPendingBreak()
    {
        if (m_pendingBreak) {
            m_pendingBreak = false;
            newPage();
        }
    }

    void newPage()
    {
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
        m_bodyTop = m_y;
        reportProgress(false);
    }

    // Column header and the headers of the open groups that repeat on a new page.
    void openColumns()
    {
        if (m_columnHeader && !m_columnHeaderOnPage) {
            const BandInstance bi = instance(*m_columnHeader);
            placeAt(bi, m_y);
            m_y += bi.height;
        }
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

    void closeColumns()
    {
        if (m_columnFooter && m_columnHeaderOnPage && !m_columnFooterOnPage) {
            const BandInstance bi = instance(*m_columnFooter);
            placeAt(bi, m_y);
            m_y += bi.height;
        }
        m_columnFooterOnPage = true;
        m_inData = false;
    }

    void finishPage()
    {
        if (m_columnHeaderOnPage && !m_columnFooterOnPage && m_columnFooter) {
            const BandInstance bi = instance(*m_columnFooter);
            placeAt(bi, m_y);
            m_y += bi.height;
            m_columnFooterOnPage = true;
        }
        if (m_pageFooter) {
            const BandInstance bi = instance(*m_pageFooter);
            placeAt(bi, m_t.page.printableRectMm().bottom() - m_pageFooter->height);
        }
        for (Accumulator &a : m_accs) {
            if (a.ahead && a.scope == Accumulator::ScopeKind::Page)
                a.recorded.insert(m_pageIndex, a.value());
        }
        // Nothing is added to a page after its footer.
        if (m_sink) {
            PreparedPage done = std::exchange(page(), PreparedPage());
            page().sizeMm = done.sizeMm;
            m_sink->page(std::move(done), m_out);
        } else {
            page().items.squeeze(); // a long report holds many pages: no room to grow in each
        }
    }

    void reportProgress(bool force)
    {
        if (!m_progress)
            return;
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

    // --- rows ------------------------------------------------------------------------------

    void accumulate(const Band *dataBand, bool pageScope)
    {
        for (Accumulator &a : m_accs) {
            if (a.dataBand != dataBand || (a.scope == Accumulator::ScopeKind::Page) != pageScope)
                continue;
            if (a.call->kind == AggregateCall::Kind::Count) {
                ++a.count;
                continue;
            }
            const Value v = evaluateAggregateArgument(a);
            if (v.isNull())
                continue;
            switch (a.call->kind) {
            case AggregateCall::Kind::Sum:
            case AggregateCall::Kind::Avg:
                try {
                    a.sum += v.toNumber();
                } catch (const Error &e) {
                    failAt(a.owner, {}, QStringLiteral("%1: %2").arg(a.call->text, e.message()));
                }
                ++a.count;
                break;
            case AggregateCall::Kind::Min:
                if (a.min.isNull() || Value::compare(v, a.min) < 0)
                    a.min = v;
                break;
            case AggregateCall::Kind::Max:
                if (a.max.isNull() || Value::compare(v, a.max) > 0)
                    a.max = v;
                break;
            case AggregateCall::Kind::Count:
                break;
            }
        }
    }

    Value evaluateAggregateArgument(const Accumulator &a)
    {
        const Band *previous = m_currentBand;
        m_currentBand = a.dataBand;
        try {
            Value v = Expression::evaluate(*a.call->argument, *this);
            m_currentBand = previous;
            return v;
        } catch (const Cancelled &) {
            throw;
        } catch (const Error &e) {
            m_currentBand = previous;
            failAt(a.owner, {}, QStringLiteral("%1: %2").arg(a.call->text, e.message()));
        }
    }

    Value groupValue(const GroupRt &g)
    {
        return evaluateIn(*g.header, nullptr, g.header->condition);
    }

    void startGroup(int master, int level)
    {
        GroupRt &g = m_masters[master].groups[level];
        ++g.instance;
        for (Accumulator &a : m_accs) {
            if (a.scope == Accumulator::ScopeKind::Group && a.master == master && a.level == level)
                a.reset();
        }
    }

    void endGroup(int master, int level)
    {
        GroupRt &g = m_masters[master].groups[level];
        for (Accumulator &a : m_accs) {
            if (a.ahead && a.scope == Accumulator::ScopeKind::Group && a.master == master
                && a.level == level)
                a.recorded.insert(g.instance, a.value());
        }
        g.open = false;
    }

    // Height of a master row with its detail rows (for keep-together).
    double blockHeight(const MasterRt &m, Cursor &cursor, double masterHeight)
    {
        double h = masterHeight;
        for (const Band *d : m.details) {
            const DataTable &t = detailTable(d, cursor);
            Cursor &dc = m_cursors[m_t.dataSet(d->dataSet)->name.toUpper()];
            const Cursor saved = dc;
            dc.table = &t;
            Cursor *savedDetail = m_detailCursor;
            m_detailCursor = &dc;
            for (int r = 0; r < t.rows.size(); ++r) {
                dc.row = r;
                dc.line = r + 1;
                h += measure(d);
            }
            dc = saved;
            m_detailCursor = savedDetail;
        }
        return h;
    }

    // Height of a whole group from its first row (for a group header that keeps together).
    double groupHeight(MasterRt &m, Cursor &cursor, int level, const Value &value)
    {
        const int start = cursor.row;
        double h = 0;
        int r = start;
        const int rows = int(cursor.table->rows.size());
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

    void runMaster(int index)
    {
        MasterRt &m = m_masters[index];
        Cursor &cursor = m_cursors[m.dataSet->name.toUpper()];
        const int rows = int(cursor.table->rows.size());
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
                cursor.row = i + 1;
                for (int k = 0; k < levels; ++k) {
                    if (Value::compare(groupValue(m.groups[k]), values[k]) != 0) {
                        endingFrom = k;
                        break;
                    }
                }
                cursor.row = i;
            }

            accumulate(m.band, false);

            QVector<const DataTable *> detailTables;
            bool anyDetail = false;
            for (const Band *d : m.details) {
                detailTables.append(&detailTable(d, cursor));
                anyDetail = anyDetail || !detailTables.last()->rows.isEmpty();
            }

            double footerKeep = 0;
            for (int k = levels - 1; k >= endingFrom; --k)
                footerKeep += measure(m.groups[k].footer);

            BandInstance row = instance(*m.band);
            row.usesPage = m_bandUsesPage.value(m.band, false);
            double firstDetail = 0;
            if (anyDetail) {
                for (int di = 0; di < m.details.size(); ++di) {
                    if (!detailTables[di]->rows.isEmpty()) {
                        firstDetail = m.details[di]->height;
                        break;
                    }
                }
            }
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
                    chain -= headers[j].height;
                    if (m.groups[k].header->keepTogether && m_body) {
                        const double whole = groupHeight(m, cursor, k, values[k]);
                        if (whole > bottomLimit() - m_y + epsilon
                            && whole <= emptyPageSpace() + epsilon)
                            newPage();
                    }
                    place(headers[j], chain + after);
                    m.groups[k].open = true;
                }
            }

            if (m.band->keepTogether && m_body) {
                const double whole = blockHeight(m, cursor, row.height) + footerKeep;
                if (whole > bottomLimit() - m_y + epsilon && whole <= emptyPageSpace() + epsilon)
                    newPage();
            }
            place(row, rowKeep);
            accumulate(m.band, true);

            // Detail rows; the last one before group footers keeps them company.
            int lastNonEmpty = -1;
            for (int di = 0; di < m.details.size(); ++di) {
                if (!detailTables[di]->rows.isEmpty())
                    lastNonEmpty = di;
            }
            for (int di = 0; di < m.details.size(); ++di) {
                const Band *d = m.details[di];
                Cursor &dc = m_cursors[m_t.dataSet(d->dataSet)->name.toUpper()];
                dc.table = detailTables[di];
                m_detailCursor = &dc;
                const int detailRows = int(dc.table->rows.size());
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

    QHash<QString, DataTable> m_tables;
    QHash<QString, DataTable> m_detailTables;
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

// --- Report -----------------------------------------------------------------------------------

Report::Report() = default;
Report::~Report() = default;

void Report::loadFromFile(const QString &path)
{
    clear();
    setTemplate(loadTemplate(path));
}

void Report::setTemplate(Template t)
{
    m_template = std::move(t);
    m_variables.clear();
    for (const VariableDef &v : std::as_const(m_template.variables))
        setVariable(v.name, v.expression);
    m_loaded = true;
}

void Report::clear()
{
    m_template = Template();
    m_variables.clear();
    m_loaded = false;
}

void Report::setVariable(const QString &name, const QString &expressionText)
{
    Variable v;
    v.name = name;
    v.isExpression = true;
    v.expressionText = expressionText;
    m_variables.insert(name.toUpper(), v);
}

void Report::setVariableValue(const QString &name, const Value &value)
{
    Variable v;
    v.name = name;
    v.isExpression = false;
    v.value = value;
    m_variables.insert(name.toUpper(), v);
}

bool Report::hasVariable(const QString &name) const
{
    return m_variables.contains(name.toUpper());
}

QStringList Report::variableNames() const
{
    QStringList names;
    for (const Variable &v : m_variables)
        names.append(v.name);
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString Report::variableText(const QString &name) const
{
    const auto it = m_variables.constFind(name.toUpper());
    if (it == m_variables.constEnd())
        return {};
    return it->isExpression ? it->expressionText : it->value.toText();
}

void Report::setTextMeasurer(std::unique_ptr<TextMeasurer> measurer)
{
    m_measurer = std::move(measurer);
}

PreparedReport Report::prepare()
{
    return layOut(nullptr);
}

int Report::prepare(PageSink &sink)
{
    return int(layOut(&sink).pages.size());
}

PreparedReport Report::layOut(PageSink *sink)
{
    if (!m_loaded)
        throw Error(QStringLiteral("No report template is loaded."));
    if (!m_measurer)
        m_measurer = std::make_unique<PangoMeasurer>();
    // Variables are checked first, so that a bad one is named before any data is read.
    for (Variable &v : m_variables) {
        if (v.isExpression && !v.expressionText.trimmed().isEmpty() && !v.parsed.isValid()) {
            try {
                v.parsed = Expression::parse(v.expressionText);
            } catch (const Error &e) {
                throw Error(m_template.label()
                            + QStringLiteral(", variable \"%1\": %2").arg(v.name, e.message()));
            }
        }
    }
    Layouter layouter(m_template, m_variables, m_provider.get(), m_host, *m_measurer, m_progress);
    if (!layouter.needsSecondPass())
        return layouter.run(1, 1, 0, false, sink);
    // Total pages and totals shown ahead of their rows come from a first pass; a second pass
    // shows them. Should the numbers change the page count, one more pass settles it.
    int pages = int(layouter.run(1, 2, 0, true).pages.size());
    PreparedReport result = layouter.run(2, 2, pages, false, sink);
    if (result.pages.size() != pages) {
        pages = int(result.pages.size());
        if (sink)
            sink->restart();
        result = layouter.run(3, 3, pages, false, sink);
    }
    return result;
}

Value Report::evaluate(const QString &expressionText)
{
    if (!m_measurer)
        m_measurer = std::make_unique<PangoMeasurer>();
    Layouter layouter(m_template, m_variables, m_provider.get(), m_host, *m_measurer, m_progress);
    return Expression::parse(expressionText).evaluate(layouter);
}

} // namespace platform::report
