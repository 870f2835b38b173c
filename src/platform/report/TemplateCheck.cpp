/*
 * Checks a report template without running it and renders the findings as text. checkTemplate()
 * loads the file, with the result's error list handed to the reader, then walks the variables,
 * bands and objects to gather the calls that are not built in. It next follows which variables
 * read which, looking for loops and chains that are too deep. The checks of Report come last, and
 * just when the error list is still empty. What is found gathers in one TemplateCheck, which
 * text() prints without checking anything again.
 */
#include "TemplateCheck.h"

#include "Report.h"
#include "TemplateReader.h"

#include "platform/core/Error.h"

#include <QHash>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <utility>

namespace platform::report {

namespace {

// The names go in upper-cased, so Rate(1) and RATE(2) leave one entry, RATE.
void collectCalls(const Expression &e, QSet<QString> &into)
{
    // checkTemplate() passes the condition of each band and the check box and picture fields of
    // each object, whatever their kind, so expressions that were never set arrive here.
    if (!e.isValid())
        return;
    e.visit([&](const Node &n) {
        if (n.kind == Node::Kind::Call && !isBuiltinFunction(n.name))
            into.insert(n.name.toUpper());
    });
}

// Returns the names without their colon, in order of first appearance and in their first spelling;
// a later one that differs only in case is dropped.
QStringList parametersOf(const QString &sql)
{
    // Named parameters as the data providers bind them: ":Name" outside quoted literals.
    QStringList out;
    bool quoted = false;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'') {
            // A doubled quote inside a literal flips this twice and so stays inside: in 'a'':b'
            // the :b is not taken for a parameter.
            quoted = !quoted;
        } else if (!quoted && c == u':' && i + 1 < sql.size()
                   && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')
                   && (i == 0 || sql.at(i - 1) != u':')) {
            // Reached for a single colon before a letter or underscore: in 10:30 a digit follows,
            // and in a::int the first colon is followed by a colon and the second preceded by one.
            int j = i + 1;
            while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            if (!out.contains(name, Qt::CaseInsensitive))
                out.append(name);
            // Stops on the name's last character because the loop adds one. For ":ab," from i = 0,
            // j ends at 3 and i becomes 2, so the comma is read next.
            i = j - 1;
        }
    }
    return out;
}

// The run evaluates a variable inside another at most this deep (Layouter::variableValue()).
constexpr int kMaxVariableNesting = 128;

// What a run would refuse of the template's variables, found without evaluating them: a
// variable that reads itself through others, and a chain of variables read one inside the next
// deeper than a run evaluates. Each variable is visited once (iteratively, so a long chain costs
// no stack), so the check stays linear in the template's size.
void checkVariableChains(const Template &t, QStringList &errors)
{
    // Upper-cased name to position in t.variables; of two entries with the same name the later one
    // is kept.
    QHash<QString, int> index;
    for (int i = 0; i < t.variables.size(); ++i)
        index.insert(t.variables.at(i).name.toUpper(), i);
    // For each variable, the positions of the variables its expression names; one that is named
    // twice is listed twice.
    QVector<QVector<int>> reads(t.variables.size());
    for (int i = 0; i < t.variables.size(); ++i) {
        if (t.variables.at(i).expression.trimmed().isEmpty())
            continue;
        try {
            // A name with a qualifier is not counted as a variable, and a plain name that matches
            // no variable is passed over without an error.
            Expression::parse(t.variables.at(i).expression).visit([&](const Node &n) {
                if (n.kind != Node::Kind::Name || !n.qualifier.isEmpty())
                    return;
                const auto it = index.constFind(n.name.toUpper());
                if (it != index.constEnd())
                    reads[i].append(it.value());
            });
        } catch (const Error &) {
            // listed by the reader
        }
    }
    // Open means on the current stack, so meeting an Open variable again closes a loop. Done means
    // its depth is final.
    enum class State { New, Open, Done };
    QVector<State> state(t.variables.size(), State::New);
    QVector<int> depth(t.variables.size(), 0);
    for (int root = 0; root < t.variables.size(); ++root) {
        if (state[root] != State::New)
            continue;
        // (variable, next of its reads to follow)
        QVector<std::pair<int, int>> stack {{root, 0}};
        state[root] = State::Open;
        while (!stack.isEmpty()) {
            auto &[v, next] = stack.last();
            if (next < reads[v].size()) {
                // The position is advanced before the append below, which may move the stack's
                // storage and leave v and next dangling; the continue keeps them from being used
                // after it.
                const int w = reads[v].at(next++);
                // With A reading B and B reading A, both are Open when B's read of A is followed,
                // and the error names A.
                if (state[w] == State::Open) {
                    errors.append(QStringLiteral("%1, variable \"%2\" refers to itself")
                                      .arg(t.label(), t.variables.at(w).name));
                    return;
                }
                if (state[w] == State::New) {
                    state[w] = State::Open;
                    stack.append({w, 0});
                }
                continue;
            }
            // The variables read here are all Done, so their depths are final. One that reads no
            // other has depth 1, its reader 2; depth 128 passes and 129 is reported.
            int d = 1;
            for (int w : std::as_const(reads[v]))
                d = std::max(d, depth[w] + 1);
            depth[v] = d;
            state[v] = State::Done;
            if (d > kMaxVariableNesting) {
                errors.append(QStringLiteral("%1, variable \"%2\": expression nested too deeply "
                                             "(variables read one inside another %3 deep; at "
                                             "most %4)")
                                  .arg(t.label(), t.variables.at(v).name)
                                  .arg(d)
                                  .arg(kMaxVariableNesting));
                return;
            }
            stack.removeLast();
        }
    }
}

} // namespace

TemplateCheck checkTemplate(const QString &path)
{
    TemplateCheck c;
    try {
        // With a list to fill, the reader records a bad expression and goes on. Other faults still
        // throw, and then read stays false and the rest of the result empty.
        c.reportTemplate = loadTemplate(path, &c.errors);
        c.read = true;
    } catch (const Error &e) {
        c.errors.append(e.message());
        return c;
    }
    const Template &t = c.reportTemplate;
    QSet<QString> calls;
    for (const VariableDef &v : t.variables) {
        if (v.expression.trimmed().isEmpty())
            continue;
        try {
            collectCalls(Expression::parse(v.expression), calls);
        } catch (const Error &) {
            // already listed by the reader
        }
    }
    for (const Band &b : t.bands) {
        collectCalls(b.condition, calls);
        for (const ReportObject &o : b.objects) {
            for (const TextTemplate::Segment &s : o.text.segments())
                collectCalls(s.expression, calls);
            collectCalls(o.checked, calls);
            collectCalls(o.pictureField, calls);
        }
    }
    c.hostFunctions = QStringList(calls.cbegin(), calls.cend());
    // A QSet has no fixed order; sorting makes the list the same for the same template.
    c.hostFunctions.sort();
    checkVariableChains(t, c.errors);
    // The run's own checks would trip over an expression already listed; they come once the
    // expressions parse.
    if (c.errors.isEmpty()) {
        try {
            Report r;
            r.setTemplate(t);
            r.check();
        } catch (const Error &e) {
            c.errors.append(e.message());
        }
    }
    return c;
}

// When the template could not be read, the result is just the error section.
QString TemplateCheck::text() const
{
    QString out;
    const Template &t = reportTemplate;
    if (read) {
        out += QStringLiteral("%1, format version %2\n").arg(t.label()).arg(t.version);
        out += QStringLiteral("Data sets:\n");
        if (t.dataSets.isEmpty())
            out += QStringLiteral("  (none)\n");
        for (const DataSetDef &d : t.dataSets) {
            out += QStringLiteral("  %1").arg(d.name);
            if (!d.master.isEmpty())
                out += QStringLiteral(", detail of %1").arg(d.master);
            const QStringList parameters = parametersOf(d.sql);
            if (!parameters.isEmpty())
                out += QStringLiteral(", parameters :") + parameters.join(QStringLiteral(", :"));
            out += u'\n';
        }
        out += QStringLiteral("Variables:\n");
        if (t.variables.isEmpty())
            out += QStringLiteral("  (none)\n");
        // Both values go into one arg() call, so a %1 inside an expression is printed as it
        // stands.
        for (const VariableDef &v : t.variables)
            out += QStringLiteral("  %1 = %2\n")
                       .arg(v.name, v.expression.isEmpty() ? QStringLiteral("''") : v.expression);
        out += QStringLiteral("Host functions:\n");
        if (hostFunctions.isEmpty())
            out += QStringLiteral("  (none)\n");
        for (const QString &f : hostFunctions)
            out += QStringLiteral("  %1\n").arg(f);
    }
    out += QStringLiteral("Errors:\n");
    if (errors.isEmpty())
        out += QStringLiteral("  (none)\n");
    for (const QString &e : errors)
        out += QStringLiteral("  %1\n").arg(e);
    return out;
}

} // namespace platform::report
