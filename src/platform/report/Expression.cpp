/*
 * Turns expression text into a tree of nodes, evaluates that tree against a scope, and formats
 * values by picture. Text is cut into tokens, a recursive-descent parser builds the nodes, and the
 * evaluator walks them, asking the scope for names and aggregates and a host for functions that
 * are not built in. Text templates sit on top: they split a string into literal pieces and
 * bracketed expressions and join the results. Syntax errors appear at parse time, while unknown
 * names, unknown functions and wrong types appear only when the node is evaluated.
 */
#include "Expression.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/FormatFloat.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::report {

// The whole node is passed in, not just its strings, so that a scope can remember by node what a
// name resolved to. This version simply looks up the two name parts.
std::optional<Value> Scope::resolveName(const Node &node)
{
    return resolve(node.qualifier, node.name);
}

Value Scope::aggregate(const AggregateCall &call)
{
    throw Error(QStringLiteral("%1 can only be used in a report band").arg(call.text));
}

namespace {

// --- lexer ------------------------------------------------------------------------------------

struct Token
{
    // QuotedIdent is kept apart from Ident so that a name in double quotes is not taken for a
    // keyword, a Boolean or a function. Keywords have no kind of their own: the lexer yields them
    // as Ident, and the parser recognises them by text.
    enum class Kind { End, Number, String, Date, Ident, QuotedIdent, Op };
    Kind kind = Kind::End;
    QString text; // identifier, operator, string contents
    Value value; // number, date
    int pos = 0; // offset in the source
};

bool isIdentStart(QChar c)
{
    // Combining marks count as letters because Thai vowel signs and tone marks belong to that
    // class; without them a Thai name would break in the middle.
    return c.isLetter() || c.isMark() || c == u'_';
}

bool isIdentChar(QChar c)
{
    // "#" may continue a name but not start one, since a leading "#" opens a date literal.
    return isIdentStart(c) || c.isDigit() || c == u'#';
}

[[noreturn]] void syntaxError(const QString &source, int pos, const QString &what)
{
    // Positions are zero-based offsets inside the code and one-based in the message.
    throw Error(QStringLiteral("syntax error in expression \"%1\" at position %2: %3")
                    .arg(source)
                    .arg(pos + 1)
                    .arg(what));
}

// Cuts the source into tokens and closes the list with an End token placed at the length of the
// source. The parser depends on that last token: peek() stops at it, and the text of the final
// real token is measured up to its position.
QVector<Token> tokenize(const QString &s)
{
    QVector<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == u'\'') {
            QString text;
            ++i;
            for (;;) {
                if (i >= n)
                    syntaxError(s, t.pos, QStringLiteral("unterminated text literal"));
                if (s.at(i) == u'\'') {
                    // A doubled quote stands for one quote inside the text, so 'it''s' yields
                    // it's. A single quote ends the literal.
                    if (i + 1 < n && s.at(i + 1) == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s.at(i++);
            }
            t.kind = Token::Kind::String;
            t.text = text;
        } else if (c == u'"') {
            // A quoted name runs to the very next double quote; there is no doubling here as there
            // is in text literals.
            const int close = int(s.indexOf(u'"', i + 1));
            if (close < 0)
                syntaxError(s, t.pos, QStringLiteral("unterminated quoted name"));
            t.kind = Token::Kind::QuotedIdent;
            t.text = s.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == u'#') {
            const int close = int(s.indexOf(u'#', i + 1));
            if (close < 0)
                syntaxError(s, t.pos, QStringLiteral("unterminated date literal"));
            const QString inner = s.mid(i + 1, close - i - 1);
            // A conversion that throws leaves this value invalid, so that case and a conversion
            // that yields an invalid date end in the same syntax error, with its position.
            QDateTime dt;
            try {
                dt = Value(inner).toDateTime();
            } catch (const Error &) {
            }
            if (!dt.isValid())
                syntaxError(s, t.pos, QStringLiteral("invalid date literal #%1#").arg(inner));
            t.kind = Token::Kind::Date;
            t.value = Value(dt);
            i = close + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s.at(i + 1).isDigit())) {
            int j = i;
            while (j < n && s.at(j).isDigit())
                ++j;
            // The point belongs to the number only when a digit follows it; otherwise it is left
            // to become an operator token. A sign is never part of the number either: the parser
            // handles it.
            if (j < n && s.at(j) == u'.' && j + 1 < n && s.at(j + 1).isDigit()) {
                ++j;
                while (j < n && s.at(j).isDigit())
                    ++j;
            }
            if (j < n && (s.at(j) == u'e' || s.at(j) == u'E')) {
                // The exponent is tried with a separate index and accepted only if it has a digit.
                // In "2e5" the number takes all three characters; in "2e" it stays 2, and the "e"
                // becomes the start of a name.
                int k = j + 1;
                if (k < n && (s.at(k) == u'+' || s.at(k) == u'-'))
                    ++k;
                if (k < n && s.at(k).isDigit()) {
                    while (k < n && s.at(k).isDigit())
                        ++k;
                    j = k;
                }
            }
            t.kind = Token::Kind::Number;
            t.value = Value(QLocale::c().toDouble(s.mid(i, j - i)));
            i = j;
        } else if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentChar(s.at(j)))
                ++j;
            t.kind = Token::Kind::Ident;
            t.text = s.mid(i, j - i);
            i = j;
        } else {
            // Two-character operators are tried before single characters, so that "<=" does not
            // come out as "<" followed by "=".
            static const char *const twoChar[] = {"<>", "<=", ">="};
            QString op;
            for (const char *tc : twoChar) {
                if (s.mid(i, 2) == QLatin1String(tc))
                    op = QLatin1String(tc);
            }
            if (op.isEmpty()) {
                if (!QStringLiteral("+-*/=<>()[],.").contains(c))
                    syntaxError(s, i, QStringLiteral("unexpected character '%1'").arg(c));
                op = c;
            }
            t.kind = Token::Kind::Op;
            t.text = op;
            i += int(op.size());
        }
        out.append(t);
    }
    Token end;
    end.pos = n;
    out.append(end);
    return out;
}

// --- parser -----------------------------------------------------------------------------------

class Parser
{
public:
    // The whole source is tokenized here, so a lexical error anywhere in it is thrown before any
    // grammar error.
    explicit Parser(const QString &source)
        : m_src(source)
        , m_tokens(tokenize(source))
    {
    }

    // Parses one complete expression. From loosest to tightest binding, the levels are or, and,
    // not, comparison, additive, multiplicative, sign and primary, each method calling the next.
    // Anything left over is an error: "1 2" stops after the 1 and reports position 3.
    NodePtr parseAll()
    {
        if (peek().kind == Token::Kind::End)
            syntaxError(m_src, 0, QStringLiteral("empty expression"));
        NodePtr n = parseOr();
        if (peek().kind != Token::Kind::End)
            syntaxError(m_src, peek().pos, QStringLiteral("unexpected \"%1\"").arg(tokenText()));
        return n;
    }

private:
    const Token &peek(int ahead = 0) const
    {
        // Looking past the end gives the End token again, so callers can look ahead without
        // checking the length.
        return m_tokens.at(qMin(m_pos + ahead, int(m_tokens.size()) - 1));
    }
    // Has no bounds check of its own as peek() has. Callers first look at the token and take it
    // only when it is not End.
    const Token &take() { return m_tokens.at(m_pos++); }
    QString tokenText() const
    {
        const Token &t = peek();
        // The text is cut from the source up to the next token, so that a message shows a literal
        // with its quotes, just as it was written.
        return t.kind == Token::Kind::End ? QStringLiteral("end")
                                          : m_src.mid(t.pos, nextPos() - t.pos).trimmed();
    }
    int nextPos() const { return peek(1).pos; }

    bool isOp(const char *op, int ahead = 0) const
    {
        const Token &t = peek(ahead);
        return t.kind == Token::Kind::Op && t.text == QLatin1String(op);
    }
    bool isKeyword(const char *kw) const
    {
        // Matches unquoted names only, in any case, so a field called "or" can still be reached by
        // putting it in double quotes.
        const Token &t = peek();
        return t.kind == Token::Kind::Ident
            && t.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }
    void expectOp(const char *op)
    {
        if (!isOp(op))
            syntaxError(m_src, peek().pos,
                        QStringLiteral("expected \"%1\" but found \"%2\"")
                            .arg(QLatin1String(op), tokenText()));
        take();
    }

    static NodePtr unary(const QString &op, NodePtr a)
    {
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Unary;
        n->name = op;
        n->args = {std::move(a)};
        return n;
    }

    // Operators of one precedence level associate to the left; a run of them becomes one
    // node that the evaluator folds in a loop, so a long flat chain (a generated sum of
    // thousands of fields) neither parses nor evaluates nor frees by deep recursion.
    template<typename Operand, typename NextOp>
    NodePtr parseChain(Operand operand, NextOp nextOp)
    {
        // A lone operand is returned as it is, without a chain node around it. Otherwise ops has
        // one entry fewer than args, and ops[i] stands between args[i] and args[i + 1]: 1 - 2 + 3
        // gives args 1, 2, 3 and ops "-", "+". nextOp() consumes the operator it returns, and an
        // empty string from it ends the chain.
        NodePtr first = operand();
        QString op = nextOp();
        if (op.isEmpty())
            return first;
        auto chain = std::make_shared<Node>();
        chain->kind = Node::Kind::Binary;
        chain->name = op;
        chain->args.append(std::move(first));
        do {
            chain->ops.append(op);
            chain->args.append(operand());
            op = nextOp();
        } while (!op.isEmpty());
        return chain;
    }
    QString takeKeyword(const char *kw)
    {
        if (!isKeyword(kw))
            return {};
        take();
        // Returns the lower-case spelling passed in, not the one in the source, because the
        // evaluator compares "and" and "or" exactly.
        return QLatin1String(kw);
    }

    NodePtr parseOr()
    {
        return parseChain([this] { return parseAnd(); }, [this] { return takeKeyword("or"); });
    }
    NodePtr parseAnd()
    {
        return parseChain([this] { return parseNot(); }, [this] { return takeKeyword("and"); });
    }
    NodePtr parseNot()
    {
        // "not not x" is a Boolean like "not x" is; a longer run says no more than two.
        int count = 0;
        while (isKeyword("not")) {
            take();
            ++count;
        }
        // The operand is a whole comparison, so "not a = b" negates the result of a = b.
        NodePtr operand = parseComparison();
        return prefixed(QStringLiteral("not"), count, std::move(operand));
    }
    NodePtr parseComparison()
    {
        // Comparisons chain to the left like the other operators: 1 < 2 = true first computes 1 <
        // 2 and then compares that Boolean with true.
        return parseChain([this] { return parseAdditive(); },
                          [this] {
                              const Token &t = peek();
                              if (t.kind == Token::Kind::Op
                                  && (t.text == u'=' || t.text == QLatin1String("<>")
                                      || t.text == u'<' || t.text == u'>'
                                      || t.text == QLatin1String("<=")
                                      || t.text == QLatin1String(">=")))
                                  return take().text;
                              return QString();
                          });
    }
    NodePtr parseAdditive()
    {
        return parseChain([this] { return parseMultiplicative(); },
                          [this] {
                              if (isOp("+") || isOp("-"))
                                  return take().text;
                              return QString();
                          });
    }
    NodePtr parseMultiplicative()
    {
        return parseChain([this] { return parseUnary(); },
                          [this] {
                              if (isOp("*") || isOp("/"))
                                  return take().text;
                              if (isKeyword("mod") || isKeyword("div"))
                                  return take().text.toLower();
                              // Lower case matters here: arithmetic() recognises "mod" exactly and
                              // treats an operator it has not matched as div, so an unchanged
                              // "MOD" would be computed as a division.
                              return QString();
                          });
    }
    NodePtr parseUnary()
    {
        // Signs are read in a loop; "- - x" is a number like "- x" is, so a run of minus
        // signs keeps one or two of them and means the same.
        int minus = 0;
        while (isOp("-") || isOp("+")) {
            // Plus signs are consumed without leaving a node, so "+x" is x itself and keeps its
            // type.
            if (take().text == u'-')
                ++minus;
        }
        return prefixed(QStringLiteral("-"), minus, parsePrimary());
    }
    // Wraps the operand in no node for a count of zero, one for an odd count and two for an even
    // one. Three minus signs act as one; four act as two, which still forces the conversion to a
    // number that the sign implies. Long runs therefore add no depth to the tree.
    static NodePtr prefixed(const QString &op, int count, NodePtr operand)
    {
        if (count == 0)
            return operand;
        NodePtr n = unary(op, std::move(operand));
        return count % 2 == 0 ? unary(op, n) : n;
    }

    // Brackets, parentheses and call arguments open a level of nesting; each level costs the
    // parser and the evaluator stack, so a template or a --var text nested deeper than any
    // real expression is refused instead of running the process out of stack.
    static constexpr int maxNesting = 128;
    void enterNesting(int pos)
    {
        // 128 open levels are accepted and the next one is refused. A syntax error skips the
        // matching leaveNesting() calls, which has no effect because the exception also ends the
        // parse.
        if (++m_nesting > maxNesting)
            syntaxError(m_src, pos, QStringLiteral("expression nested too deeply"));
    }
    void leaveNesting() { --m_nesting; }

    NodePtr literal(Value v)
    {
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Literal;
        n->literal = std::move(v);
        return n;
    }

    NodePtr parsePrimary()
    {
        const Token &t = peek();
        switch (t.kind) {
        case Token::Kind::Number:
        case Token::Kind::Date:
            return literal(take().value);
        case Token::Kind::String:
            return literal(Value(take().text));
        // A quoted name becomes a name node at once, so "true" in double quotes is a field, not a
        // Boolean. It cannot be called as a function or act as a qualifier; it may only follow the
        // dot of an unquoted one.
        case Token::Kind::QuotedIdent: {
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::Name;
            n->name = take().text;
            return n;
        }
        case Token::Kind::Op:
            // Square brackets group exactly as parentheses do, but each must be closed by its own
            // kind. The inner node is returned without a wrapper, so [a] and a give the same tree.
            if (t.text == u'(' || t.text == u'[') {
                const bool bracket = t.text == u'[';
                enterNesting(t.pos);
                take();
                NodePtr inner = parseOr();
                expectOp(bracket ? "]" : ")");
                leaveNesting();
                return inner;
            }
            syntaxError(m_src, t.pos, QStringLiteral("unexpected \"%1\"").arg(t.text));
        case Token::Kind::End:
            syntaxError(m_src, t.pos, QStringLiteral("unexpected end of expression"));
        case Token::Kind::Ident:
            break;
        }
        const Token id = take();
        if (id.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return literal(Value(true));
        if (id.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return literal(Value(false));
        if (isOp("("))
            return parseCall(id);
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Name;
        // The dot is consumed only when a name follows. In "a." the name is just a, and the
        // leftover dot is then reported as unexpected.
        if (isOp(".")
            && (peek(1).kind == Token::Kind::Ident || peek(1).kind == Token::Kind::QuotedIdent)) {
            take();
            n->qualifier = id.text;
            n->name = take().text;
        } else {
            n->name = id.text;
        }
        return n;
    }

    // Parses the arguments and decides what the call is. The function name has already been taken,
    // and the current token is its opening parenthesis. IF and the aggregates get node kinds of
    // their own, with their argument counts checked here; other names become plain calls, looked
    // up and checked only on evaluation.
    NodePtr parseCall(const Token &id)
    {
        enterNesting(peek().pos);
        expectOp("(");
        QVector<NodePtr> args;
        QStringList texts;
        if (!isOp(")")) {
            for (;;) {
                // The source text of each argument is kept beside its node, for host functions
                // that want the text. It reaches to the token that ended the argument, so the trim
                // removes the space before a comma or a closing parenthesis.
                const int start = peek().pos;
                args.append(parseOr());
                texts.append(m_src.mid(start, peek().pos - start).trimmed());
                if (isOp(",")) {
                    take();
                    continue;
                }
                break;
            }
        }
        const int endPos = peek().pos;
        expectOp(")");
        leaveNesting();
        auto n = std::make_shared<Node>();
        // The name keeps the case it was written in, as the host receives it; matching below uses
        // the upper-case copy.
        n->name = id.text;
        n->args = args;
        n->argTexts = texts;
        const QString upper = id.text.toUpper();
        static const QHash<QString, AggregateCall::Kind> aggregates
            = {{QStringLiteral("SUM"), AggregateCall::Kind::Sum},
               {QStringLiteral("COUNT"), AggregateCall::Kind::Count},
               {QStringLiteral("AVG"), AggregateCall::Kind::Avg},
               {QStringLiteral("MIN"), AggregateCall::Kind::Min},
               {QStringLiteral("MAX"), AggregateCall::Kind::Max}};
        if (upper == QLatin1String("IF")) {
            // The evaluator indexes all three arguments without checking, so the count has to be
            // settled here.
            if (args.size() != 3)
                syntaxError(m_src, id.pos, QStringLiteral("IF takes three arguments"));
            n->kind = Node::Kind::If;
        } else if (aggregates.contains(upper)) {
            auto agg = std::make_shared<AggregateCall>();
            agg->kind = aggregates.value(upper);
            // The length includes the closing parenthesis: for SUM(x) at offset 0, endPos is 5 and
            // six characters are taken.
            agg->text = m_src.mid(id.pos, endPos + 1 - id.pos);
            // A band is given as a bare name, quoted or not, and is read from the parsed name
            // node. A qualified name or any other expression is refused.
            auto bandArg = [&](const NodePtr &a, int argPos) {
                if (a->kind != Node::Kind::Name || !a->qualifier.isEmpty())
                    syntaxError(
                        m_src, argPos,
                        QStringLiteral("%1: the band argument must be a band name").arg(upper));
                return a->name;
            };
            // COUNT takes its band as the first argument and leaves the aggregate's expression
            // unset. The others need an expression first and may name a band second.
            if (agg->kind == AggregateCall::Kind::Count) {
                if (args.size() > 1)
                    syntaxError(m_src, id.pos, QStringLiteral("COUNT takes at most one band"));
                if (!args.isEmpty())
                    agg->bandName = bandArg(args.at(0), id.pos);
            } else {
                if (args.isEmpty() || args.size() > 2)
                    syntaxError(
                        m_src, id.pos,
                        QStringLiteral("%1 takes an expression and optionally a band").arg(upper));
                // The aggregate shares this node with args instead of copying it, so visit() and
                // the scope meet the same node.
                agg->argument = args.at(0);
                if (args.size() == 2)
                    agg->bandName = bandArg(args.at(1), id.pos);
            }
            n->kind = Node::Kind::Aggregate;
            n->aggregate = agg;
        } else {
            n->kind = Node::Kind::Call;
        }
        return n;
    }

    QString m_src;
    QVector<Token> m_tokens;
    int m_pos = 0;
    int m_nesting = 0;
};

// --- evaluation -------------------------------------------------------------------------------

[[noreturn]] void typeError(const QString &op, const Value &a, const Value &b)
{
    throw Error(QStringLiteral("cannot apply \"%1\" to %2 and %3")
                    .arg(op, Value::typeName(a.type()), Value::typeName(b.type())));
}

// Rounds the magnitude and puts the sign back, so halves move away from zero: -2.5 to 0 decimals
// gives -3. For 2.675 with 2 decimals, the scaled value is just under 267.5, the nudge lifts the
// sum just over 268, and the result is 2.68. Negative decimals round to tens or hundreds: 1234
// with -2 gives 1200.
double roundHalfAway(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    // The tiny nudge keeps values such as 2.675 (stored as 2.67499...) rounding as written.
    const double scaled = std::fabs(v) * f;
    const double r = std::floor(scaled + 0.5 + 1e-9 * std::max(1.0, scaled)) / f;
    return v < 0 ? -r : r;
}

// Applies one arithmetic operator; the order of the type tests is the rule. For "+", text on
// either side wins over everything and joins, so '1' + '2' is the text 12. With the other
// operators, text is converted to a number instead.
Value arithmetic(const QString &op, const Value &a, const Value &b)
{
    if (op == u'+') {
        if (a.isText() || b.isText())
            return Value(a.toText() + b.toText());
        // A date plus a number moves the date by that many days, on either side of the sign. Two
        // dates cannot be added, and a Boolean is refused.
        if (a.isDateTime() && (b.isNumber() || b.isNull()))
            return Value(daysToDateTime(a.toNumber() + b.toNumber()));
        if (b.isDateTime() && (a.isNumber() || a.isNull()))
            return Value(daysToDateTime(a.toNumber() + b.toNumber()));
        if (a.isDateTime() || b.isDateTime() || a.isBoolean() || b.isBoolean())
            typeError(op, a, b);
        return Value(a.toNumber() + b.toNumber());
    }
    if (op == u'-') {
        // Two dates subtract to a plain number of days, and a date minus a number is again a date.
        // A number minus a date matches neither test and ends in the type error below.
        if (a.isDateTime() && b.isDateTime())
            return Value(a.toNumber() - b.toNumber());
        if (a.isDateTime() && (b.isNumber() || b.isNull()))
            return Value(daysToDateTime(a.toNumber() - b.toNumber()));
    }
    if (a.isDateTime() || b.isDateTime() || a.isBoolean() || b.isBoolean())
        typeError(op, a, b);
    const double x = a.toNumber();
    const double y = b.toNumber();
    if (op == u'-')
        return Value(x - y);
    if (op == u'*')
        return Value(x * y);
    if (op == u'/') {
        if (y == 0)
            throw Error(QStringLiteral("division by zero"));
        return Value(x / y);
    }
    // mod and div work on whole numbers, so both operands lose their fraction first: 7.9 mod 2.9
    // is 7 mod 2, which is 1, and 7.9 div 2.9 is 3. The zero test comes after the cut, so 5 mod
    // 0.5 is a division by zero although 5 / 0.5 is 10. Signs follow truncation: -7 mod 3 is -1
    // and -7 div 3 is -2.
    const double ix = std::trunc(x);
    const double iy = std::trunc(y);
    if (iy == 0)
        throw Error(QStringLiteral("division by zero"));
    if (op == QLatin1String("mod"))
        return Value(std::fmod(ix, iy));
    return Value(std::trunc(ix / iy)); // div
}

// Runs before the arguments are evaluated. The built-in functions index their arguments directly
// and count on the minimum checked here.
void requireArgs(const Node &n, int min, int max)
{
    const int count = int(n.args.size());
    if (count < min || count > max) {
        const QString wanted
            = min == max ? QString::number(min) : QStringLiteral("%1 to %2").arg(min).arg(max);
        throw Error(QStringLiteral("%1 takes %2 argument(s), not %3")
                        .arg(n.name.toUpper(), wanted)
                        .arg(count));
    }
}

using Builtin = Value (*)(const Node &, const QVector<Value> &);

// A whole-number argument, clamped to the range of int (NaN counts as 0): a template may
// pass any number, and a conversion of one out of range would be undefined.
int argInt(const Value &v)
{
    // Fractions are cut toward zero, so 2.9 becomes 2 and -2.9 becomes -2.
    const double d = std::trunc(v.toNumber());
    if (std::isnan(d))
        return 0;
    return int(std::clamp(d, double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

Value fnFormatFloat(const Node &, const QVector<Value> &a)
{
    return Value(platform::formatFloat(a.at(0).toText(), a.at(1).toNumber()));
}

Value fnFormatDateTime(const Node &, const QVector<Value> &a)
{
    return Value(formatDateTime(a.at(0).toText(), a.at(1).toDateTime()));
}

Value fnCopy(const Node &, const QVector<Value> &a)
{
    const QString s = a.at(0).toText();
    const int index = argInt(a.at(1));
    const int count = argInt(a.at(2));
    // 1-based like the rest of the system's text functions; out-of-range parts are empty.
    // The characters before position 1 count against `count`; 64-bit sums keep extreme
    // arguments from overflowing.
    if (count <= 0 || index > s.size())
        return Value(QString());
    // A start before position 1 uses up part of the count: COPY('abcdef', -1, 4) covers positions
    // -1 to 2, so len is 4 - 2 = 2 and the result is ab. At the other end, the length is cut to
    // what remains: COPY('abcdef', 5, 10) gives ef.
    const qint64 from = qMax(index, 1) - 1;
    const qint64 len = qint64(count) - (qint64(qMax(index, 1)) - index);
    if (len <= 0)
        return Value(QString());
    return Value(s.mid(from, qMin<qint64>(len, s.size() - from)));
}

Value fnPos(const Node &, const QVector<Value> &a)
{
    const QString sub = a.at(0).toText();
    // Without this test an empty search text would be found at position 1. A text that is not
    // found also gives 0, because indexOf() returns -1 and one is added.
    if (sub.isEmpty())
        return Value(0);
    return Value(int(a.at(1).toText().indexOf(sub)) + 1);
}

Value fnLength(const Node &, const QVector<Value> &a)
{
    return Value(int(a.at(0).toText().size()));
}

Value fnTrim(const Node &, const QVector<Value> &a)
{
    return Value(a.at(0).toText().trimmed());
}

Value fnUpper(const Node &, const QVector<Value> &a)
{
    return Value(a.at(0).toText().toUpper());
}

Value fnLower(const Node &, const QVector<Value> &a)
{
    return Value(a.at(0).toText().toLower());
}

Value fnRound(const Node &, const QVector<Value> &a)
{
    const int decimals = a.size() > 1 ? argInt(a.at(1)) : 0;
    return Value(roundHalfAway(a.at(0).toNumber(), decimals));
}

Value fnInt(const Node &, const QVector<Value> &a)
{
    // Cuts toward zero instead of rounding down: -2.7 gives -2. FRAC keeps the sign in the same
    // way, giving about -0.7, so the two parts add up to the number.
    return Value(std::trunc(a.at(0).toNumber()));
}

Value fnFrac(const Node &, const QVector<Value> &a)
{
    const double v = a.at(0).toNumber();
    return Value(v - std::trunc(v));
}

Value fnAbs(const Node &, const QVector<Value> &a)
{
    return Value(std::fabs(a.at(0).toNumber()));
}

Value fnNow(const Node &, const QVector<Value> &)
{
    return Value(Clock::instance().now());
}

Value fnDate(const Node &, const QVector<Value> &a)
{
    // Year, month and day give that date at midnight. A day that does not exist, such as
    // DATE(2024, 2, 30), is an error and does not roll over into March.
    if (a.size() == 3) {
        const QDate d(argInt(a.at(0)), argInt(a.at(1)), argInt(a.at(2)));
        if (!d.isValid())
            throw Error(QStringLiteral("DATE(%1, %2, %3) is not a valid date")
                            .arg(a.at(0).toText(), a.at(1).toText(), a.at(2).toText()));
        return Value(QDateTime(d, QTime(0, 0)));
    }
    return Value(QDateTime(Clock::instance().now().date(), QTime(0, 0)));
}

Value fnTime(const Node &, const QVector<Value> &)
{
    return Value(daysToDateTime(dateTimeToDays(Clock::instance().now())
                                - std::floor(dateTimeToDays(Clock::instance().now()))));
}

Value fnYear(const Node &, const QVector<Value> &a)
{
    return Value(a.at(0).toDateTime().date().year());
}

Value fnMonth(const Node &, const QVector<Value> &a)
{
    return Value(a.at(0).toDateTime().date().month());
}

Value fnDay(const Node &, const QVector<Value> &a)
{
    return Value(a.at(0).toDateTime().date().day());
}

Value fnStr(const Node &, const QVector<Value> &a)
{
    return Value(a.at(0).toText());
}

Value fnStrToFloat(const Node &, const QVector<Value> &a)
{
    return Value(a.at(0).toNumber());
}

Value fnStrToDate(const Node &, const QVector<Value> &a)
{
    return Value(a.at(0).toDateTime());
}

Value fnDateToStr(const Node &, const QVector<Value> &a)
{
    return Value(formatDateTime(QStringLiteral("dd/mm/yyyy"), a.at(0).toDateTime()));
}

// One built-in function with the smallest and largest number of arguments it accepts. A function
// that reads an argument beyond its minimum has to check the size first, as fnRound does.
struct BuiltinInfo
{
    Builtin fn;
    int min;
    int max;
};

const QHash<QString, BuiltinInfo> &builtins()
{
    // Keys must be in upper case, because callers convert the name before looking it up. The table
    // is built once, on first use.
    static const QHash<QString, BuiltinInfo> table = {
        {QStringLiteral("FORMATFLOAT"), {fnFormatFloat, 2, 2}},
        {QStringLiteral("FORMATDATETIME"), {fnFormatDateTime, 2, 2}},
        {QStringLiteral("COPY"), {fnCopy, 3, 3}},
        {QStringLiteral("POS"), {fnPos, 2, 2}},
        {QStringLiteral("LENGTH"), {fnLength, 1, 1}},
        {QStringLiteral("TRIM"), {fnTrim, 1, 1}},
        {QStringLiteral("UPPERCASE"), {fnUpper, 1, 1}},
        {QStringLiteral("LOWERCASE"), {fnLower, 1, 1}},
        {QStringLiteral("ROUND"), {fnRound, 1, 2}},
        {QStringLiteral("INT"), {fnInt, 1, 1}},
        {QStringLiteral("FRAC"), {fnFrac, 1, 1}},
        {QStringLiteral("ABS"), {fnAbs, 1, 1}},
        {QStringLiteral("NOW"), {fnNow, 0, 0}},
        {QStringLiteral("DATE"), {fnDate, 0, 3}},
        {QStringLiteral("TIME"), {fnTime, 0, 0}},
        {QStringLiteral("YEAR"), {fnYear, 1, 1}},
        {QStringLiteral("YEAROF"), {fnYear, 1, 1}},
        {QStringLiteral("MONTH"), {fnMonth, 1, 1}},
        {QStringLiteral("MONTHOF"), {fnMonth, 1, 1}},
        {QStringLiteral("DAY"), {fnDay, 1, 1}},
        {QStringLiteral("DAYOF"), {fnDay, 1, 1}},
        {QStringLiteral("STR"), {fnStr, 1, 1}},
        {QStringLiteral("FLOATTOSTR"), {fnStr, 1, 1}},
        {QStringLiteral("INTTOSTR"), {fnStr, 1, 1}},
        {QStringLiteral("STRTOFLOAT"), {fnStrToFloat, 1, 1}},
        {QStringLiteral("STRTOINT"), {fnStrToFloat, 1, 1}},
        {QStringLiteral("STRTODATE"), {fnStrToDate, 1, 1}},
        {QStringLiteral("DATETOSTR"), {fnDateToStr, 1, 1}},
    };
    return table;
}

// Evaluates a call that is neither IF nor an aggregate. Built-in functions come first, so a host
// cannot replace one of them. Their arguments are all evaluated in advance, whereas the host
// receives the nodes and decides which of them to evaluate.
Value evalCall(const Node &n, Scope &scope)
{
    const QString upper = n.name.toUpper();
    const auto it = builtins().constFind(upper);
    if (it != builtins().constEnd()) {
        requireArgs(n, it->min, it->max);
        QVector<Value> args;
        args.reserve(n.args.size());
        for (const NodePtr &a : n.args)
            args.append(Expression::evaluate(*a, scope));
        // Only the function itself runs inside the try. The arguments were evaluated before it, so
        // an error from one of them is passed on without this function's name in front.
        try {
            return it->fn(n, args);
        } catch (const Error &e) {
            throw Error(QStringLiteral("%1: %2").arg(upper, e.message()));
        }
    }
    // The host evaluates the parsed argument nodes themselves: scopes remember per node what a
    // name resolved to and which aggregate a node is, so an argument re-parsed from its text
    // would be a stranger to both.
    if (HostFunctions *host = scope.hostFunctions()) {
        // No value means that the host does not know the function, and the search ends in the
        // error below. A null result is still a result.
        if (std::optional<Value> v = host->call(n.name, FunctionArguments(n, scope)))
            return *v;
    }
    throw Error(QStringLiteral("unknown function \"%1\"").arg(n.name));
}

// Combines two evaluated operands: the six comparisons give a Boolean, and every other operator
// goes to arithmetic(). "and" and "or" do not reach this point, as evaluate() handles them to be
// able to stop early.
Value binaryValue(const QString &op, const Value &a, const Value &b)
{
    if (op == u'=')
        return Value(Value::compare(a, b) == 0);
    if (op == QLatin1String("<>"))
        return Value(Value::compare(a, b) != 0);
    if (op == u'<')
        return Value(Value::compare(a, b) < 0);
    if (op == u'>')
        return Value(Value::compare(a, b) > 0);
    if (op == QLatin1String("<="))
        return Value(Value::compare(a, b) <= 0);
    if (op == QLatin1String(">="))
        return Value(Value::compare(a, b) >= 0);
    return arithmetic(op, a, b);
}

} // namespace

bool isBuiltinFunction(const QString &name)
{
    // IF and the aggregates are not in this table, because the parser turns them into their own
    // node kinds; for those names the answer is false.
    return builtins().contains(name.toUpper());
}

int FunctionArguments::size() const
{
    return int(m_call.args.size());
}

QString FunctionArguments::text(int index) const
{
    // An index out of range gives an empty string here, whereas value() throws for it.
    return m_call.argTexts.value(index);
}

QStringList FunctionArguments::texts() const
{
    return m_call.argTexts;
}

// Evaluates the argument on demand and keeps no result, so asking twice evaluates it twice. For a
// host function written without parentheses there are no arguments, and any index is reported as
// missing.
Value FunctionArguments::value(int index) const
{
    if (index < 0 || index >= m_call.args.size())
        throw Error(
            QStringLiteral("%1: argument %2 is missing").arg(m_call.name.toUpper()).arg(index + 1));
    return Expression::evaluate(*m_call.args.at(index), m_scope);
}

Expression Expression::parse(const QString &text)
{
    Expression e;
    e.m_text = text;
    e.m_root = Parser(text).parseAll();
    return e;
}

Value Expression::evaluate(Scope &scope) const
{
    // An expression that was never parsed has no tree and yields an empty value instead of an
    // error.
    if (!m_root)
        return {};
    return evaluate(*m_root, scope);
}

Value Expression::evaluate(const Node &n, Scope &scope)
{
    switch (n.kind) {
    case Node::Kind::Literal:
        return n.literal;
    case Node::Kind::Name: {
        // The scope has priority over the host. A field that exists but is null still counts as
        // found, since only a missing optional means unknown.
        if (std::optional<Value> v = scope.resolveName(n))
            return *v;
        // A bare name that nothing here knows may be a host function written without "()".
        if (n.qualifier.isEmpty()) {
            if (HostFunctions *host = scope.hostFunctions()) {
                if (std::optional<Value> v = host->call(n.name, FunctionArguments(n, scope)))
                    return *v;
            }
        }
        const QString full = n.qualifier.isEmpty() ? n.name : n.qualifier + u'.' + n.name;
        throw Error(QStringLiteral("unknown field or variable \"%1\"").arg(full));
    }
    case Node::Kind::Unary: {
        const Value v = evaluate(*n.args.at(0), scope);
        if (n.name == QLatin1String("not"))
            return Value(!v.toBool());
        // Text passes and is converted to a number, but a date or a Boolean cannot be negated.
        if (!v.isNumber() && !v.isNull() && !v.isText())
            throw Error(QStringLiteral("cannot negate a %1").arg(Value::typeName(v.type())));
        return Value(-v.toNumber());
    }
    case Node::Kind::Binary: {
        // A chain a op1 b op2 c ... folded from the left; "and" and "or" stop at the first
        // operand that decides the result.
        Value acc = evaluate(*n.args.at(0), scope);
        for (int i = 1; i < n.args.size(); ++i) {
            // parseChain() fills ops, so each step normally has its own operator; a node without
            // ops uses its name for every step. For 10 - 2 - 3, the accumulator goes from 10 to 8
            // to 5.
            const QString &op = n.ops.isEmpty() ? n.name : n.ops.at(i - 1);
            if (op == QLatin1String("and")) {
                // Returning here skips the rest of the chain, which is right only because the
                // parser never mixes "and" with another operator in one node. Each outcome is
                // built as a new Boolean, so "and" and "or" give a Boolean whatever type their
                // operands have.
                if (!acc.toBool())
                    return Value(false);
                acc = Value(evaluate(*n.args.at(i), scope).toBool());
                continue;
            }
            if (op == QLatin1String("or")) {
                if (acc.toBool())
                    return Value(true);
                acc = Value(evaluate(*n.args.at(i), scope).toBool());
                continue;
            }
            const Value b = evaluate(*n.args.at(i), scope);
            acc = binaryValue(op, acc, b);
        }
        return acc;
    }
    case Node::Kind::If:
        // Only the chosen branch is evaluated, so IF(y = 0, 0, x / y) does not divide when y is
        // zero.
        return evaluate(*n.args.at(evaluate(*n.args.at(0), scope).toBool() ? 1 : 2), scope);
    case Node::Kind::Aggregate:
        // The scope gets the whole aggregate and produces its value; the argument is not evaluated
        // here.
        return scope.aggregate(*n.aggregate);
    case Node::Kind::Call:
        return evalCall(n, scope);
    }
    return {};
}

// Calls the visitor for each node, a parent before its children. For an aggregate, the children
// include the band argument, so the visitor sees a band name as an ordinary name node.
void Expression::visit(const std::function<void(const Node &)> &visitor) const
{
    if (!m_root)
        return;
    // Depth first with an explicit stack, children in their written order.
    QVector<const Node *> stack{m_root.get()};
    while (!stack.isEmpty()) {
        const Node *n = stack.takeLast();
        visitor(*n);
        // Children are pushed last to first because the stack gives back the newest entry: for
        // f(a, b), b goes in before a, and a with everything below it is visited before b.
        for (auto it = n->args.crbegin(); it != n->args.crend(); ++it)
            stack.append(it->get());
    }
}

// --- text templates ---------------------------------------------------------------------------

TextTemplate TextTemplate::parse(const QString &text)
{
    // Splits the text into segments that hold either a literal or an expression: "No. [n] of [m]"
    // gives four. Literal characters collect until a "[" is reached. Every "[" outside an
    // expression opens one, while a stray "]" is ordinary text.
    TextTemplate t;
    t.m_source = text;
    QString literal;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const QChar c = text.at(i);
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        // Find the matching "]", skipping quoted literals and nested brackets.
        int depth = 0;
        int j = i;
        bool inQuote = false;
        QChar quote;
        for (; j < n; ++j) {
            const QChar d = text.at(j);
            if (inQuote) {
                // Brackets inside quotes do not count, so ['a]b'] is one expression. A doubled
                // quote closes and reopens the quoted part at once, which leaves the search in the
                // right state.
                if (d == quote)
                    inQuote = false;
                continue;
            }
            if (d == u'\'' || d == u'"') {
                inQuote = true;
                quote = d;
            } else if (d == u'[') {
                ++depth;
            } else if (d == u']') {
                // Brackets also group inside expressions: in [[a] + 1] the depth goes 1, 2, 1, 0,
                // and the text handed on is [a] + 1.
                if (--depth == 0)
                    break;
            }
        }
        if (j >= n)
            throw Error(
                QStringLiteral("unclosed \"[\" at position %1 of \"%2\"").arg(i + 1).arg(text));
        if (!literal.isEmpty()) {
            t.m_segments.append({literal, {}});
            literal.clear();
        }
        // The expression is parsed without its outer brackets, so positions in its syntax errors
        // count from the character after "[". An empty pair of brackets is refused as an empty
        // expression.
        t.m_segments.append({QString(), Expression::parse(text.mid(i + 1, j - i - 1))});
        i = j + 1;
    }
    if (!literal.isEmpty())
        t.m_segments.append({literal, {}});
    return t;
}

bool TextTemplate::isSingleExpression() const
{
    // Even one space outside the brackets adds a literal segment and makes this false.
    return m_segments.size() == 1 && m_segments.at(0).expression.isValid();
}

bool TextTemplate::isConstant() const
{
    // A template made from empty text has no segments and is constant too.
    for (const Segment &s : m_segments) {
        if (s.expression.isValid())
            return false;
    }
    return true;
}

QString TextTemplate::evaluate(Scope &scope,
                               const std::function<QString(const Value &)> &format) const
{
    QString out;
    // Literals are copied as they are; only the values of expressions pass through the caller's
    // format function.
    for (const Segment &s : m_segments) {
        if (s.expression.isValid())
            out += format(s.expression.evaluate(scope));
        else
            out += s.literal;
    }
    return out;
}

// --- pictures ---------------------------------------------------------------------------------

QString formatDateTime(const QString &pattern, const QDateTime &value)
{
    // An invalid date gives empty text, whatever the pattern holds.
    if (!value.isValid())
        return {};
    const QDate d = value.date();
    const QTime t = value.time();
    // Month and day names come from the application's default locale; the numbers do not depend on
    // it.
    const QLocale locale;
    QString out;
    // Tells whether an "m" means minutes or months. In "hh:mm dd/mm" the hour sets it, the colon
    // keeps it, the first mm prints minutes and clears it, and the second mm prints the month.
    bool afterHour = false;
    const int n = int(pattern.size());
    int i = 0;
    // Counts how often the letter repeats from the current position, ignoring case; the length of
    // the run selects the form to print.
    auto count = [&](QChar c) {
        int k = i;
        while (k < n && pattern.at(k).toLower() == c)
            ++k;
        return k - i;
    };
    while (i < n) {
        const QChar c = pattern.at(i);
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            const int close = int(pattern.indexOf(c, i + 1));
            // An unclosed quote takes in the rest of the pattern as literal text, and the index
            // then lies past the end, which stops the loop.
            const int end = close < 0 ? n : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // This marker and the shorter one below have to be matched before single letters, or their
        // "m" would be printed as a month or a minute.
        if (pattern.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (pattern.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? u'a' : u'p';
            i += 3;
            continue;
        }
        int k = count(lc);
        switch (lc.unicode()) {
        case 'y':
            // One or two letters give two digits and more give four: 2005 is 05 for "yy" and 2005
            // for "yyyy". The whole run is used up, however long it is.
            out += k <= 2 ? QString::number(d.year() % 100).rightJustified(2, u'0')
                          : QString::number(d.year()).rightJustified(4, u'0');
            break;
        case 'm':
            // Only one or two letters can mean minutes; "mmm" and longer print a month name even
            // directly after an hour.
            if (afterHour && k <= 2) {
                out += k == 1 ? QString::number(t.minute())
                              : QString::number(t.minute()).rightJustified(2, u'0');
                afterHour = false;
            } else if (k == 1) {
                out += QString::number(d.month());
            } else if (k == 2) {
                out += QString::number(d.month()).rightJustified(2, u'0');
            } else if (k == 3) {
                out += locale.monthName(d.month(), QLocale::ShortFormat);
            } else {
                // At most four letters are used at a time; a fifth is read in the next round as a
                // new run of its own.
                k = qMin(k, 4);
                out += locale.monthName(d.month(), QLocale::LongFormat);
            }
            break;
        case 'd':
            if (k == 1)
                out += QString::number(d.day());
            else if (k == 2)
                out += QString::number(d.day()).rightJustified(2, u'0');
            else if (k == 3)
                out += locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else {
                k = qMin(k, 4);
                out += locale.dayName(d.dayOfWeek(), QLocale::LongFormat);
            }
            break;
        case 'h':
            k = qMin(k, 2);
            out += k == 1 ? QString::number(t.hour())
                          : QString::number(t.hour()).rightJustified(2, u'0');
            afterHour = true;
            // The hour advances the index itself and skips the end of the loop, where the flag it
            // has just set would be cleared.
            i += k;
            continue;
        case 'n':
            k = qMin(k, 2);
            out += k == 1 ? QString::number(t.minute())
                          : QString::number(t.minute()).rightJustified(2, u'0');
            break;
        case 's':
            k = qMin(k, 2);
            out += k == 1 ? QString::number(t.second())
                          : QString::number(t.second()).rightJustified(2, u'0');
            break;
        case 'z':
            // One letter prints plain milliseconds, two or three pad to three digits: 7 becomes
            // 007.
            k = qMin(k, 3);
            out += k == 1 ? QString::number(t.msec())
                          : QString::number(t.msec()).rightJustified(3, u'0');
            break;
        default:
            // Any other character is printed unchanged, in its original case, and one at a time,
            // since k may have counted a longer run.
            out += c;
            k = 1;
            break;
        }
        // Only spaces and colons may stand between the hour and its minutes: "hh-mm" prints the
        // month. Quoted text and the am/pm markers skip this line and leave the flag as it was.
        if (lc != u' ' && lc != u':')
            afterHour = afterHour && lc == u'h';
        i += k;
    }
    return out;
}

QString formatValue(const QString &picture, const Value &value)
{
    // Without a picture, or for a null, the plain text of the value is used. Text and Boolean
    // values ignore the picture and reach the same result at the end.
    if (picture.isEmpty() || value.isNull())
        return value.toText();
    if (value.isDateTime())
        return formatDateTime(picture, value.toDateTime());
    if (value.isNumber()) {
        return platform::formatFloat(picture, value.toNumber());
    }
    return value.toText();
}

} // namespace platform::report
