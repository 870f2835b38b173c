/*
 * Works out the totals a template shows. planTotals gives each aggregate call an accumulator
 * before the run and finds out whether a second pass is needed. accumulate then adds the current
 * row to the accumulators that count its band, and aggregate answers an expression from the
 * running value or, for bands printed ahead of their rows, from the final value of the pass
 * before. Calls are matched to accumulators by address, so the parsed expressions must stay where
 * they are after planning.
 */
#include "Layouter.h"

namespace platform::report::layout {

namespace {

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

// Matches bare names in any case; a qualified field that happens to have the same name does not
// count.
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

} // namespace

void Layouter::planTotals()
{
    for (const Band &b : m_t.bands) {
        // These bands are printed before the rows they total, so their values have to come from an
        // earlier pass.
        const bool aheadBand = b.kind == Band::Kind::ReportTitle || b.kind == Band::Kind::PageHeader
            || b.kind == Band::Kind::ColumnHeader || b.kind == Band::Kind::GroupHeader;
        forEachExpression(b, [&](const Expression &e) {
            if (usesName(e, "TOTALPAGES"))
                m_needsTwoPasses = true;
            // place builds such a band again when it moves to another page.
            if (usesName(e, "PAGE#"))
                m_bandUsesPage.insert(&b, true);
            e.visit([&](const Node &n) {
                if (n.kind != Node::Kind::Aggregate)
                    return;
                // The visitor hands over references, so comparing addresses tells the condition
                // apart from the band's other expressions.
                if (&e == &b.condition)
                    failAt(&b, {},
                           QStringLiteral("%1: a group condition cannot hold an "
                                          "aggregate")
                               .arg(n.aggregate->text));
                Accumulator a = makeAccumulator(b, *n.aggregate);
                a.ahead = aheadBand;
                m_needsTwoPasses = m_needsTwoPasses || aheadBand;
                // The index is taken before the append, so it is the position the accumulator is
                // about to get.
                m_accIndex.insert(n.aggregate.get(), int(m_accs.size()));
                m_accs.append(a);
            });
        });
    }
    for (const Report::Variable &v : std::as_const(m_variables)) {
        // Variable expressions are parsed on first use, so their plain text is searched here. A
        // match inside a quoted string merely costs an extra pass.
        if (v.isExpression
            && v.expressionText.contains(QLatin1String("TOTALPAGES"), Qt::CaseInsensitive))
            m_needsTwoPasses = true;
    }
}

Value Layouter::aggregate(const AggregateCall &call)
{
    auto it = m_accIndex.constFind(&call);
    if (it == m_accIndex.constEnd())
        return Scope::aggregate(call);
    Accumulator &a = m_accs[*it];
    // Without a final value for this instance, as when no earlier pass supplied one, the running
    // value is shown.
    if (a.ahead) {
        auto f = a.finals.constFind(instanceOf(a));
        if (f != a.finals.constEnd())
            return *f;
    }
    return a.value();
}

// Two choices are made apart: the band named in the call, or else a default, decides whose rows
// count, and the kind of the owning band decides the scope. A count in a page footer that names no
// band thus counts the first master's rows, page by page.
Accumulator Layouter::makeAccumulator(const Band &owner, const AggregateCall &call)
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
            failAt(&owner, {},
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

// Gives the key for finals and recorded: one entry for the report, one per page index, one per
// group instance. A total recorded in one pass is found by the same number in the next.
int Layouter::instanceOf(const Accumulator &a) const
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

void Layouter::accumulate(const Band *dataBand, bool pageScope)
{
    for (Accumulator &a : m_accs) {
        // One call feeds either the page totals or the report and group totals, so a caller can
        // add a row to the two sets at different moments.
        if (a.dataBand != dataBand || (a.scope == Accumulator::ScopeKind::Page) != pageScope)
            continue;
        // Rows are counted without evaluating an argument, so nulls count here but not in the
        // other kinds.
        if (a.call->kind == AggregateCall::Kind::Count) {
            ++a.count;
            continue;
        }
        const Value v = evaluateAggregateArgument(a);
        // Nulls leave sum and count alone: 10, null and 20 average to 30 / 2 = 15.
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
            // A null minimum means no value has been seen, so the first one is taken as it is.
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

Value Layouter::evaluateAggregateArgument(const Accumulator &a)
{
    const Band *previous = m_currentBand;
    // The total may sit in a footer, but its argument must read like the counted band; LINE#, for
    // one, depends on the current band.
    m_currentBand = a.dataBand;
    try {
        Value v = Expression::evaluate(*a.call->argument, *this);
        m_currentBand = previous;
        return v;
    } catch (const Cancelled &) {
        // A cancelled run passes through as it is, not reported as a failure of this total.
        throw;
    } catch (const Error &e) {
        m_currentBand = previous;
        failAt(a.owner, {}, QStringLiteral("%1: %2").arg(a.call->text, e.message()));
    }
}

} // namespace platform::report::layout
