/*
 * Turns the names in an expression into values. A bare name is tried as a built-in, then as a
 * variable, then as a field, innermost data set first; a qualified name goes straight to its
 * cursor. A field hit leaves its cursor and column in m_lastField, and resolveName keeps that pair
 * per expression node, so later rows skip the search. Variables evaluate through this same object,
 * so look-ups nest, with m_evaluating holding the names in progress.
 */
#include "Layouter.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"

namespace platform::report::layout {

std::optional<Value> Layouter::resolve(const QString &qualifier, const QString &name)
{
    m_lastField = {};
    if (qualifier.isEmpty()) {
        const QString upper = name.toUpper();
        // The page index starts at -1 and counts from zero, so the first page, index 0, reads as
        // 1.
        if (upper == QLatin1String("PAGE#"))
            return Value(m_pageIndex + 1);
        if (upper == QLatin1String("TOTALPAGES"))
            return Value(m_totalPages);
        if (upper == QLatin1String("LINE#"))
            return Value(currentLine());
        if (upper == QLatin1String("DATE"))
            return Value(QDateTime(Clock::instance().now().date(), QTime(0, 0)));
        // Both names give date and time together; DATE above gives midnight of the day.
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
    // A known data set without an open table is an error, while an unknown qualifier yields no
    // value and leaves the decision to the caller.
    if (!c->table)
        throw Error(QStringLiteral("data set \"%1\" is not open here").arg(qualifier));
    return field(&*c, name);
}

std::optional<Value> Layouter::resolveName(const Node &n)
{
    auto it = m_fieldOfNode.constFind(&n);
    if (it != m_fieldOfNode.constEnd()) {
        const Cursor *c = it->cursor;
        // The cached column is used only while its table is open and has that many fields;
        // otherwise the name is looked up afresh.
        if (c->table && it->field < c->table->fields().size()) {
            // A cursor before the first row or past the last gives null, which still counts as a
            // name that was found.
            if (c->row < 0 || c->row >= c->table->rowCount())
                return Value();
            return Value::fromVariant(c->table->value(c->row, it->field));
        }
    }
    std::optional<Value> v = resolve(n.qualifier, n.name);
    if (v && m_lastField.cursor)
        m_fieldOfNode.insert(&n, m_lastField);
    return v;
}

Value Layouter::variableValue(Report::Variable &v)
{
    if (!v.isExpression)
        return v.value;
    if (v.expressionText.trimmed().isEmpty())
        return Value(QString());
    // Each variable read inside another costs stack like a nested bracket does.
    if (m_evaluating.size() >= 128)
        throw Error(QStringLiteral("variable \"%1\": expression nested too deeply").arg(v.name));
    // If A reads B and B reads A, the set holds A and B when A comes round again, and this stops
    // the endless recursion.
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
        // An error from an inner variable already carries that variable's name, so it passes up
        // unchanged instead of collecting a prefix per level.
        if (e.message().startsWith(QLatin1String("variable \"")))
            throw;
        throw Error(QStringLiteral("variable \"%1\": %2").arg(v.name, e.message()));
    }
}

std::optional<Value> Layouter::field(const Cursor *c, const QString &name)
{
    if (!c || !c->table)
        return std::nullopt;
    const int f = c->table->fieldIndex(name);
    if (f < 0)
        return std::nullopt;
    m_lastField = {c, f};
    if (c->row < 0 || c->row >= c->table->rowCount())
        return Value();
    return Value::fromVariant(c->table->value(c->row, f));
}

// Reads the stored variant without converting it to a Value. A qualifier that names an open cursor
// confines the search to it; otherwise the detail row is tried before the master row.
QVariant Layouter::rawField(const Node &n) const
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
        if (f >= 0 && k->row >= 0 && k->row < k->table->rowCount())
            return k->table->value(k->row, f);
        if (c)
            break;
    }
    return {};
}

// Detail bands number their own rows; other bands show the master's line, or 0 when no master is
// open.
int Layouter::currentLine() const
{
    if (m_currentBand && m_currentBand->kind == Band::Kind::DetailData && m_detailCursor)
        return m_detailCursor->line;
    return m_masterCursor ? m_masterCursor->line : 0;
}

} // namespace platform::report::layout
