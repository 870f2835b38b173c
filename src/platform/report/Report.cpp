/*
 * Keeps a template with its variables and runs them through a Layouter into pages. Variables sit
 * in one hash under upper-cased names, and the expressions among them are parsed before the
 * layouter is made for a run or a check. A run takes one pass, or two or three when it shows
 * totals known only at the end. The text measurer is made on first need, and the running flag
 * refuses a second run until the first has ended.
 */
#include "Report.h"

#include "TemplateReader.h"
#include "TextMeasurer.h"
#include "layout/Layouter.h"

#include "platform/core/Error.h"

#include <QScopeGuard>

namespace platform::report {

using layout::Layouter;

// --- Report -----------------------------------------------------------------------------------

Report::Report() = default;
Report::~Report() = default;

void Report::loadFromFile(const QString &path)
{
    clear();
    setTemplate(loadTemplate(path));
    // Set last, because setTemplate() empties the path.
    m_path = path;
}

void Report::reloadTemplate()
{
    if (m_path.isEmpty())
        throw Error(QStringLiteral("The report template was not loaded from a file."));
    // Loaded into a local first: a throw here leaves the template, path and variables untouched.
    Template t = loadTemplate(m_path);
    QList<Variable> set;
    for (const Variable &v : std::as_const(m_variables)) {
        if (!v.fromTemplate)
            set.append(v);
    }
    const QString path = m_path;
    setTemplate(std::move(t));
    m_path = path;
    for (Variable v : std::as_const(set)) {
        // The old parse is dropped, so the next run or check parses the text afresh. The insert
        // replaces a default of the same name from the new file.
        v.parsed = Expression();
        m_variables.insert(v.name.toUpper(), v);
    }
}

void Report::setTemplate(Template t)
{
    m_template = std::move(t);
    m_path.clear();
    m_variables.clear();
    for (const VariableDef &v : std::as_const(m_template.variables)) {
        setVariable(v.name, v.expression);
        // setVariable() stores a fresh entry with the flag false, so it is raised afterwards; a
        // host that sets the same name later replaces the entry and thereby clears it.
        m_variables[v.name.toUpper()].fromTemplate = true;
    }
    m_loaded = true;
}

void Report::clear()
{
    m_template = Template();
    m_path.clear();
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
    if (m_running)
        throw Error(QStringLiteral("The report is still being prepared."));
    m_running = true;
    // Made only after the running check, so a refused second run can't reset the flag of the
    // first; it also resets the flag when a pass throws.
    const auto done = qScopeGuard([this] { m_running = false; });
    if (!m_measurer)
        m_measurer = std::make_unique<PangoMeasurer>();
    // Variables are checked first, so that a bad one is named before any data is read.
    parseVariables();
    Layouter layouter(m_template, m_variables, m_provider.get(), m_host, *m_measurer, m_progress,
                      m_rowMemoryBudget);
    if (!layouter.needsSecondPass())
        return layouter.run(1, 1, 0, false, sink);
    // Total pages and totals shown ahead of their rows come from a first pass; a second pass
    // shows them. Should the numbers change the page count, one more pass settles it.
    int pages = int(layouter.run(1, 2, 0, true).pages.size());
    // If the first pass counts 9 pages, this one shows 9; should it come to 10, the sink is told
    // to drop its pages and a third pass shows 10. The first pass gets no sink, so its pages are
    // never handed out.
    PreparedReport result = layouter.run(2, 2, pages, false, sink);
    if (result.pages.size() != pages) {
        pages = int(result.pages.size());
        if (sink)
            sink->restart();
        result = layouter.run(3, 3, pages, false, sink);
    }
    return result;
}

void Report::parseVariables()
{
    for (Variable &v : m_variables) {
        // Blank expressions stay unparsed, and one already parsed is kept for later runs.
        if (v.isExpression && !v.expressionText.trimmed().isEmpty() && !v.parsed.isValid()) {
            try {
                v.parsed = Expression::parse(v.expressionText);
            } catch (const Error &e) {
                throw Error(m_template.label()
                            + QStringLiteral(", variable \"%1\": %2").arg(v.name, e.message()));
            }
        }
    }
}

void Report::check()
{
    if (!m_loaded)
        throw Error(QStringLiteral("No report template is loaded."));
    if (!m_measurer)
        m_measurer = std::make_unique<PangoMeasurer>();
    parseVariables();
    // The layouter plans the run when it is made; nothing is read until it runs.
    Layouter layouter(m_template, m_variables, m_provider.get(), m_host, *m_measurer, m_progress);
}

Value Report::evaluate(const QString &expressionText)
{
    if (!m_measurer)
        m_measurer = std::make_unique<PangoMeasurer>();
    // This layouter is never run; it only serves as the context in which the expression is
    // evaluated.
    Layouter layouter(m_template, m_variables, m_provider.get(), m_host, *m_measurer, m_progress);
    return Expression::parse(expressionText).evaluate(layouter);
}

} // namespace platform::report
