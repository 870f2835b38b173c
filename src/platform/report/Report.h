#pragma once

#include "DataProvider.h"
#include "Expression.h"
#include "PreparedReport.h"
#include "Spool.h"
#include "Template.h"

#include "platform/core/Error.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace platform::report {

class TextMeasurer;

// The error of a run the user cancelled; nothing is shown, printed or exported.
class Cancelled : public Error
{
public:
    Cancelled()
        : Error(QStringLiteral("The report was cancelled."))
    {
    }
};

// How far a report run has come, for a progress indication.
struct Progress
{
    int pass = 1; // a report that shows total pages or totals ahead is laid out twice
    int passes = 1;
    int rows = 0; // master rows laid out in this pass
    int totalRows = 0;
    int pages = 0;
};

// A report: a template, the values of its variables, where its data comes from and the host's
// functions. prepare() runs it into pages. Loading a template replaces the variables with the
// template's own defaults; variables set afterwards take their place.
class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // Throws platform::Error as loadTemplate() does; on failure the report stays cleared.
    void loadFromFile(const QString &path);
    // The file of the last loadFromFile(), empty for a template set directly.
    const QString &templatePath() const { return m_path; }
    // Reads the template from its file again (an author's edit shows at once), keeping the
    // variables the host set and taking the new file's defaults for the rest. Throws
    // platform::Error as loadTemplate() does, and when the template was not loaded from a file;
    // on failure the report stays as it was.
    void reloadTemplate();
    // Makes the checks a run makes before it reads any data (variables parse; bands, groups
    // and data sets fit together; aggregates name data bands) without running anything.
    // Throws platform::Error as prepare() does.
    void check();
    void setTemplate(Template t);
    // Forgets the template and the variables.
    void clear();
    bool isLoaded() const { return m_loaded; }
    const Template &reportTemplate() const { return m_template; }
    // Page set-up for the next runs (the preview's page set-up changes it).
    void setPageSetup(const PageSetup &page) { m_template.page = page; }

    // A variable holding an expression text: a text value is a quoted literal (see
    // quotedLiteral()), '' is the empty text. Names are case-insensitive.
    void setVariable(const QString &name, const QString &expressionText);
    // A variable holding a typed value (a date-time, a Boolean, a number, a text as it is).
    void setVariableValue(const QString &name, const Value &value);
    bool hasVariable(const QString &name) const;
    QStringList variableNames() const;
    // The expression text of a variable, or the text of its value.
    QString variableText(const QString &name) const;

    void setDataProvider(std::shared_ptr<DataProvider> provider)
    {
        m_provider = std::move(provider);
    }
    // The data sets run on `connection` (not owned; it must outlive the runs).
    void setConnection(db::Connection &connection)
    {
        m_provider = std::make_shared<SqlDataProvider>(connection);
    }
    // The host's functions (not owned); the engine calls them for unknown function names.
    void setHostFunctions(HostFunctions *host) { m_host = host; }
    HostFunctions *hostFunctions() const { return m_host; }
    // Called now and then while a report is prepared; returning false cancels the run.
    void setProgressHandler(std::function<bool(const Progress &)> handler)
    {
        m_progress = std::move(handler);
    }

    // How many bytes of the rows of its data sets a run keeps in memory (serialised); the rest
    // go to a temporary file that the run removes when it ends, however it ends. Every data
    // set is read once per run and both passes of a two-pass report read the same rows.
    void setRowMemoryBudget(qint64 bytes) { m_rowMemoryBudget = bytes; }

    // The text measurer of the runs (the Pango measurer unless one is set).
    void setTextMeasurer(std::unique_ptr<TextMeasurer> measurer);

    // Whether a run is under way (a progress handler may let events in meanwhile; a second run
    // of the same report then is refused).
    bool isRunning() const { return m_running; }

    // Runs the data sets and lays the report out. Throws platform::Error naming the template,
    // the band and the object for every failure (unknown names, expressions that do not
    // evaluate, SQL errors), Cancelled when the progress handler said so.
    PreparedReport prepare();
    // Runs like prepare() but hands each page of the run to `sink` as soon as it is complete
    // and keeps none of them, so a report written straight to a file is never held whole.
    // Returns the number of pages.
    int prepare(PageSink &sink);
    // Evaluates an expression with the report's variables (outside any band).
    Value evaluate(const QString &expressionText);

    struct Variable
    {
        QString name;
        bool isExpression = true;
        QString expressionText;
        Value value;
        mutable Expression parsed;
        bool fromTemplate = false; // the template's default, not set by the host
    };

private:
    PreparedReport layOut(PageSink *sink);

    void parseVariables();

    Template m_template;
    QString m_path;
    bool m_loaded = false;
    bool m_running = false;
    QHash<QString, Variable> m_variables; // keys upper-cased
    std::shared_ptr<DataProvider> m_provider;
    HostFunctions *m_host = nullptr;
    std::function<bool(const Progress &)> m_progress;
    std::unique_ptr<TextMeasurer> m_measurer;
    qint64 m_rowMemoryBudget = RowSpool::defaultMemoryBudget;
};

} // namespace platform::report
