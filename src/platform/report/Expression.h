#pragma once

#include "Value.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace platform::report {

struct Node;
class Scope;

// The arguments of a call handed to the host: the parsed argument expressions of the call
// itself, each evaluated when the host asks for it, in the scope of the call (the band, the
// current rows and the totals being laid out), so a field or an aggregate in an argument means
// what it means anywhere else in that band. The text of each argument as written is there for
// hosts that need it. Valid only during the call it is handed to.
class FunctionArguments
{
public:
    FunctionArguments(const Node &call, Scope &scope)
        : m_call(call)
        , m_scope(scope)
    {
    }

    int size() const;
    // The source text of argument `index` (from 0), trimmed; empty past the last argument.
    QString text(int index) const;
    QStringList texts() const;
    // The value of argument `index` (from 0). Throws platform::Error naming the function when
    // the call has no such argument, and whatever the argument's evaluation throws.
    Value value(int index) const;

private:
    const Node &m_call;
    Scope &m_scope;
};

// Functions the language itself does not know. The engine hands every such call here with the
// function's name as written and its arguments, and also a bare name that is no built-in name,
// variable or field (as a call without arguments). The host evaluates the arguments it needs
// and returns the result, or std::nullopt for a name it does not know either (the call then
// fails as an unknown function, the bare name as an unknown field or variable).
class HostFunctions
{
public:
    virtual ~HostFunctions() = default;
    virtual std::optional<Value> call(const QString &name, const FunctionArguments &arguments) = 0;
};

// SUM, COUNT, AVG, MIN, MAX: computed by the engine over the rows of a data band, in the scope
// of the band that shows them (a group, a page, the whole report).
struct AggregateCall
{
    enum class Kind { Sum, Count, Avg, Min, Max };
    Kind kind = Kind::Sum;
    std::shared_ptr<const struct Node> argument; // null for COUNT
    QString bandName; // empty: the band the engine chooses
    QString text; // the call as written, for messages
};

struct Node
{
    enum class Kind { Literal, Name, Unary, Binary, Call, If, Aggregate };
    Kind kind = Kind::Literal;
    Value literal;
    QString qualifier; // Name: data-set part of "DataSet.Field"
    QString name; // Name: the name; Call: the function name as written; Unary/Binary: op
    // Binary: a left-associative chain of operators of one precedence level, args.size() - 1
    // of them (ops[i] joins args[i] and args[i + 1]); name is the first.
    QStringList ops;
    QVector<std::shared_ptr<const Node>> args;
    QStringList argTexts; // Call: source text of every argument
    std::shared_ptr<AggregateCall> aggregate;
};
using NodePtr = std::shared_ptr<const Node>;

// What an expression can see while it is evaluated.
class Scope
{
public:
    virtual ~Scope() = default;
    // The value of a variable, a field ("DataSet.Field" or a bare field name) or a built-in
    // name such as PAGE#; std::nullopt when the name is not known here.
    virtual std::optional<Value> resolve(const QString &qualifier, const QString &name) = 0;
    // The value of a name node; a scope may remember what the node resolved to.
    virtual std::optional<Value> resolveName(const Node &node);
    // The current value of an aggregate; outside a report run aggregates are an error.
    virtual Value aggregate(const AggregateCall &call);
    // Functions the language does not know; by default none.
    virtual HostFunctions *hostFunctions() { return nullptr; }
};

// A parsed expression of the report language:
//   literals 'text' (a doubled quote inside), 12.5, true/false, #2024-03-05#, #05/03/2024 14:30#;
//   names: variables, fields (Field, DataSet.Field, DataSet."Field name"), [expression];
//   operators by rising precedence: or; and; not; = <> < > <= >=; + -; * / mod div; unary -;
//   built-in functions (case-insensitive) and the aggregates; anything else goes to the host.
// Copies share the parsed tree.
class Expression
{
public:
    Expression() = default;
    // Throws platform::Error naming the position and what was expected.
    static Expression parse(const QString &text);

    bool isValid() const { return bool(m_root); }
    const QString &text() const { return m_text; }
    const NodePtr &root() const { return m_root; }

    // Throws platform::Error for unknown names and functions and for values that do not fit.
    Value evaluate(Scope &scope) const;
    static Value evaluate(const Node &node, Scope &scope);

    // Every node of the tree, depth first (to find the aggregates and the names used).
    void visit(const std::function<void(const Node &)> &visitor) const;

private:
    QString m_text;
    NodePtr m_root;
};

// The text of a text object: literal parts with embedded [expression] parts. A "[" inside a
// quoted literal of an expression, or nested brackets, do not end the part.
class TextTemplate
{
public:
    struct Segment
    {
        QString literal;
        Expression expression; // valid for an expression part
    };

    TextTemplate() = default;
    static TextTemplate parse(const QString &text);

    const QVector<Segment> &segments() const { return m_segments; }
    const QString &source() const { return m_source; }
    // True when the text is one expression part and nothing else (its value keeps its type).
    bool isSingleExpression() const;
    bool isConstant() const;

    // Joins the parts; each expression's value passes through `format`.
    QString evaluate(Scope &scope, const std::function<QString(const Value &)> &format) const;

private:
    QString m_source;
    QVector<Segment> m_segments;
};

// Whether `name` (any case) is a function of the language itself; other calls go to the host.
bool isBuiltinFunction(const QString &name);

// Date-time pictures: d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh, n nn (minutes; m and mm
// right after an hour mean minutes too), s ss, zzz, am/pm, a/p; text in quotes is copied.
QString formatDateTime(const QString &pattern, const QDateTime &value);

// Formats a value for display by a picture: numbers by the number picture, date-times by the
// date picture; an empty picture gives the value's own text.
QString formatValue(const QString &picture, const Value &value);

} // namespace platform::report
