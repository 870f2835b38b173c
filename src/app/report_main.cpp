// RPQLX-report: runs a report template against the configured business database and writes it
// to a file, for scheduled runs and for tests. See usageText() and README.md.

#include "data/ReportFunctions.h"
#include "data/ToolConnections.h"
#include "reportrules/engine/ApplyVariables.h"
#include "reportrules/RangeRules.h"
#include "reportrules/ReportCatalog.h"

#include "platform/core/Error.h"
#include "platform/db/Query.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateCheck.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <optional>

using namespace platform::report;

namespace {

// usage() prints this to stderr below the problem with exit code 2; --help prints it to stdout
// with exit code 0.
const char *usageText()
{
    return "usage: RPQLX-report (TEMPLATE | --form SELECTOR | --menu ID) [--database NAME]\n"
           "                    [--var NAME=VALUE ...] (--pdf | --csv | --rtf | --xlsx) OUT\n"
           "       RPQLX-report --check TEMPLATE\n"
           "\n"
           "  --check TEMPLATE reads the template without running it and lists its data sets,\n"
           "                   its variables with their defaults, the host functions it calls\n"
           "                   and every error with its place; exit code 1 when it has errors\n"
           "  TEMPLATE         a template file; its own variables are the defaults\n"
           "  --form SELECTOR  the template of the report form SELECTOR (100 to 106) in the\n"
           "                   working directory, with the form's variables as the form sets\n"
           "                   them right after it opens: every code range and combo on \"all\",\n"
           "                   both dates today\n"
           "  --menu ID        as --form, with the form and the title of menu entry ID of the\n"
           "                   configuration database\n"
           "  --database NAME  the business database (default QLX)\n"
           "  --var NAME=VALUE sets a variable the template or form has; VALUE is an expression\n"
           "                   of the report language of the variable's type: a text in single\n"
           "                   quotes ('ABC', '' for the empty text), a date such as\n"
           "                   #2024-03-05#, true or false. With --form or --menu the condition\n"
           "                   text follows BeginDate and EndDate.\n"
           "\n"
           "The connection comes from RPQLX.ini and Server.Dat in the working directory.\n"
           "Exit code 0 on success, 1 when the report fails (no output file is left),\n"
           "2 for a wrong command line or an unknown or wrongly typed variable.\n";
}

// Returns the exit code as well as printing, so that main() can end with "return usage(...)"
// wherever it refuses the command line.
int usage(const QString &problem)
{
    std::fprintf(stderr, "%s\n%s", qPrintable(problem), usageText());
    return 2;
}

// A refused command line: the message and exit code 2.
struct CommandLineError
{
    QString message;
};

// The report functions on a business connection opened at the first need.
class LazyBusiness final : public HostFunctions
{
public:
    // Only stores the name. The connection waits for connection() or call(), so a report that
    // needs no database runs without one.
    explicit LazyBusiness(QString database)
        : m_database(std::move(database))
    {
    }
    // Opens the connection at the first call and hands out the same one afterwards. The reference
    // is valid as long as this object lives.
    platform::db::Connection &connection()
    {
        if (!m_connection)
            m_connection = data::openReportConnection(m_database);
        return *m_connection;
    }
    // Builds the function set at the first host function a report calls. It goes through
    // connection(), so the functions and the data sets share one database connection.
    std::optional<Value> call(const QString &name, const FunctionArguments &arguments) override
    {
        if (!m_functions)
            m_functions = std::make_unique<data::ReportFunctions>(connection());
        return m_functions->call(name, arguments);
    }

private:
    QString m_database;
    std::unique_ptr<platform::db::Connection> m_connection;
    // Declared after m_connection so that it is destroyed first: it was built on that connection.
    std::unique_ptr<data::ReportFunctions> m_functions;
};

// The phrase that completes "--var NAME: VALUE is not ...", which is why each text carries its
// article and, for most types, shows how to write such a value.
QString typeName(Value::Type t)
{
    switch (t) {
    case Value::Type::Boolean:
        return QStringLiteral("a flag (true or false)");
    case Value::Type::Number:
        return QStringLiteral("a number");
    case Value::Type::Text:
        return QStringLiteral("a text in single quotes");
    case Value::Type::DateTime:
        return QStringLiteral("a date such as #2024-03-05#");
    case Value::Type::Null:
        break;
    }
    return QStringLiteral("a value");
}

// The value of a --var expression on its own; a CommandLineError when it is none.
Value valueOf(Report &report, const QString &name, const QString &expression)
{
    // Turning the engine's error into a CommandLineError changes the outcome from exit code 1 (the
    // report failed) to 2 (the command line is wrong).
    try {
        return report.evaluate(expression);
    } catch (const platform::Error &e) {
        // All three texts go into one arg() call, which replaces the markers in a single pass; a
        // "%2" inside the user's expression is therefore printed as typed.
        throw CommandLineError {
            QStringLiteral("--var %1: %2 is not a value (%3)").arg(name, expression, e.message())};
    }
}

// Translates a form variable's kind into the type that report.evaluate() gives a value, so that
// main() can compare the two directly.
Value::Type typeOf(const stdreport::ReportVariable &v)
{
    switch (v.kind) {
    case stdreport::ReportVariable::Kind::DateTime:
        return Value::Type::DateTime;
    case stdreport::ReportVariable::Kind::Boolean:
        return Value::Type::Boolean;
    case stdreport::ReportVariable::Kind::Text:
        break;
    }
    return Value::Type::Text;
}

// The menu entry's form and caption from the configuration database.
struct MenuEntry
{
    int selector = 0;
    QString caption;
};

// Opens the configuration database for this one lookup; the connection closes on return. The
// connection is declared before the query so that it outlives it.
MenuEntry readMenu(int menuId)
{
    auto config = data::openConfigConnection();
    platform::db::Query q(*config,
                          QStringLiteral("SELECT Selector, Caption FROM Menu WHERE Id = :Id"));
    q.setParam(QStringLiteral("Id"), menuId);
    q.open();
    // An unknown menu id and an entry without a selector get the same refusal. isEmpty() is tested
    // first, so the field is only looked at when there is a row.
    if (q.isEmpty() || q.isNull(QStringLiteral("Selector")))
        throw CommandLineError {QStringLiteral("menu entry %1 opens no report form").arg(menuId)};
    return {q.asInteger(QStringLiteral("Selector")), q.asString(QStringLiteral("Caption"))};
}

// Spaces around the number are accepted, anything else is not: " 104 " gives 104, while "10a", a
// number too large for an int and the empty text of a missing value all throw.
int wholeNumber(const QString &option, const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw CommandLineError {
            QStringLiteral("%1 needs a whole number, not '%2'").arg(option, text)};
    return n;
}

} // namespace

// Works in two stages. The first only reads the arguments and opens nothing; the second loads the
// template, checks every --var against the variables it knows, applies them and exports. Command
// line errors of either stage end in usage() with exit code 2, a platform::Error of the second in
// exit code 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString templatePath;
    QString database = QStringLiteral("QLX");
    // Kept in command line order with repeats, since the values are set in this order at the end
    // and a later --var of the same name is set after the earlier one.
    QList<QPair<QString, QString>> variables;
    std::optional<ExportFormat> format;
    QString output;
    std::optional<int> formSelector;
    std::optional<int> menuId;
    // --check counts only as the first argument; further on, the loop below refuses it as an
    // unknown option. value(0) gives an empty text when there are no arguments.
    if (args.value(0) == QLatin1String("--check")) {
        if (args.size() != 2)
            return usage(QStringLiteral("--check takes one template and nothing else"));
        const TemplateCheck check = checkTemplate(args.at(1));
        std::fputs(check.text().toUtf8().constData(), stdout);
        return check.ok() ? 0 : 1;
    }
    try {
        for (int i = 0; i < args.size(); ++i) {
            const QString &a = args.at(i);
            // Takes the argument after the option and moves i past it, so the loop does not read
            // it again. At the end of the line it returns an empty text, which every option using
            // it refuses. The reference a still names the option afterwards, because args does not
            // change.
            auto value
                = [&]() -> QString { return i + 1 < args.size() ? args.at(++i) : QString(); };
            if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
                std::fputs(usageText(), stdout);
                return 0;
            }
            if (a == QLatin1String("--var")) {
                const QString nv = value();
                // Splits at the first '=', so the value may contain more of them: Text='A=B'
                // splits at position 4 into Text and 'A=B'. A result of -1 (no '=') or 0 (no name)
                // is refused.
                const int eq = int(nv.indexOf(u'='));
                if (eq <= 0)
                    return usage(QStringLiteral("--var needs NAME=VALUE"));
                variables.append({nv.left(eq).trimmed(), nv.mid(eq + 1)});
            } else if (a == QLatin1String("--database")) {
                database = value();
                if (database.trimmed().isEmpty())
                    return usage(QStringLiteral("--database needs a name"));
            } else if (a == QLatin1String("--form")) {
                formSelector = wholeNumber(a, value());
            } else if (a == QLatin1String("--menu")) {
                menuId = wholeNumber(a, value());
            } else if (a == QLatin1String("--pdf") || a == QLatin1String("--csv")
                       || a == QLatin1String("--rtf") || a == QLatin1String("--xlsx")) {
                // A second format is refused even when it repeats the first, because each one
                // brings its own output file and only one is written.
                if (format)
                    return usage(QStringLiteral("give one output format"));
                // The enclosing condition admits only these four options, so what is left after
                // three comparisons is --xlsx.
                format = a == QLatin1String("--pdf") ? ExportFormat::Pdf
                    : a == QLatin1String("--csv")    ? ExportFormat::Csv
                    : a == QLatin1String("--rtf")    ? ExportFormat::Rtf
                                                     : ExportFormat::Xlsx;
                output = value();
                if (output.isEmpty())
                    return usage(QStringLiteral("%1 needs an output file").arg(a));
            } else if (a.startsWith(QLatin1String("--"))) {
                return usage(QStringLiteral("unknown option %1").arg(a));
            } else if (templatePath.isEmpty()) {
                templatePath = a;
            } else {
                return usage(QStringLiteral("more than one template given"));
            }
        }
        // Adds up how many of the three sources were given, which has to be exactly 1: a template
        // together with --form makes 2 and is refused, as is 0 when none is given.
        if (int(!templatePath.isEmpty()) + int(formSelector.has_value()) + int(menuId.has_value())
            != 1)
            return usage(QStringLiteral("give one of TEMPLATE, --form and --menu"));
        if (!format)
            return usage(QStringLiteral("no output format given"));
    } catch (const CommandLineError &e) {
        return usage(e.message);
    }

    try {
        Report report;
        // The report receives the address of this object, so it has to stay in scope until
        // exportReport() has returned.
        LazyBusiness business(database);
        report.setHostFunctions(&business);

        // The variables a --var may set, with the type of their values.
        QList<QPair<QString, Value::Type>> known;
        // Ignores case and returns the first match. An empty optional means the name is unknown;
        // Value::Type::Null means it is known but its type is not, and the template branch below
        // treats the two differently.
        auto knownType = [&known](const QString &name) -> std::optional<Value::Type> {
            for (const auto &[n, t] : known) {
                if (n.compare(name, Qt::CaseInsensitive) == 0)
                    return t;
            }
            return std::nullopt;
        };

        if (menuId || formSelector) {
            QString menuCaption;
            if (menuId) {
                const MenuEntry menu = readMenu(*menuId);
                // From here on --menu is handled as --form with the entry's selector; only the
                // caption, empty for --form, still tells them apart.
                formSelector = menu.selector;
                menuCaption = menu.caption;
            }
            const shipping::FormReport *form = shipping::formReport(*formSelector);
            if (!form)
                throw CommandLineError {
                    QStringLiteral("no report form has the selector %1").arg(*formSelector)};
            report.loadFromFile(QDir::current().filePath(form->templateName));

            const QDate today = QDate::currentDate();
            // This first set serves only for the names and types. The values that are applied are
            // computed again below, once the --var dates are known, so today's date and the empty
            // condition do no harm here.
            stdreport::ReportVariables vars = form->defaults(today, today).variables;
            const stdreport::ReportVariables standard
                = stdreport::standardVariables(menuCaption, form->reportTitle, QString(), true);
            for (const auto &v : vars + standard)
                known.append({v.name, typeOf(v)});

            // The dates first: the condition text follows them.
            QDate begin = today;
            QDate end = today;
            // Checks all --var values before any variable is applied and picks out the two dates
            // on the way.
            for (const auto &[name, expression] : variables) {
                const std::optional<Value::Type> t = knownType(name);
                if (!t)
                    throw CommandLineError {
                        QStringLiteral("--var %1: form %2 (%3) has no such variable")
                            .arg(name, QString::number(form->selector), form->className)};
                const Value v = valueOf(report, name, expression);
                // Nothing is converted: where a date is expected, '2024-03-05' in quotes is a text
                // and is refused, while #2024-03-05# passes.
                if (v.type() != *t)
                    throw CommandLineError {QStringLiteral("--var %1: %2 is not %3")
                                                .arg(name, expression, typeName(*t))};
                // Comes after the type check, so that a value of the wrong type never reaches the
                // date conversion.
                if (name.compare(QLatin1String("BeginDate"), Qt::CaseInsensitive) == 0)
                    begin = v.toDateTime().date();
                else if (name.compare(QLatin1String("EndDate"), Qt::CaseInsensitive) == 0)
                    end = v.toDateTime().date();
            }
            // Builds the form's values and condition text from the final dates. With only --var
            // BeginDate=#2024-03-05#, begin is 5 March 2024 and end stays today.
            const shipping::ReportParameters p = form->defaults(begin, end);
            stdreport::applyVariables(report, p.variables);
            stdreport::applyVariables(
                report,
                stdreport::standardVariables(menuCaption, form->reportTitle, p.condition, true));
        } else {
            report.loadFromFile(templatePath);
            // The template declares no types, so each variable takes the type its default
            // expression evaluates to. A default that cannot be evaluated leaves Null, which later
            // lets a value of any type through.
            for (const VariableDef &d : report.reportTemplate().variables) {
                Value::Type t = Value::Type::Null;
                try {
                    t = report.evaluate(d.expression).type();
                } catch (const platform::Error &) {
                    // A default that refers to fields has no type outside a run.
                }
                known.append({d.name, t});
            }
            // A name the template does not declare may still be used by it (a parameter of
            // its SQL, a name in a text); one that appears nowhere in it can have no effect.
            QFile file(templatePath);
            // If the file cannot be read here the text is empty, and every name the template does
            // not declare is then refused.
            const QString text
                = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
            for (const auto &[name, expression] : variables) {
                std::optional<Value::Type> t = knownType(name);
                if (!t) {
                    // Finds the name as a whole word: Code is found in ":Code" but not in
                    // "ProductCode". escape() keeps special characters in a name literal, and the
                    // lookarounds, unlike \b, also work when the name begins or ends with such a
                    // character.
                    const QRegularExpression word(QStringLiteral("(?<![\\w])%1(?![\\w])")
                                                      .arg(QRegularExpression::escape(name)),
                                                  QRegularExpression::CaseInsensitiveOption);
                    if (!text.contains(word))
                        throw CommandLineError {
                            QStringLiteral("--var %1: the template has no such variable")
                                .arg(name)};
                    // The name occurs in the template but nothing tells its type, so the check
                    // below is skipped for it.
                    t = Value::Type::Null;
                }
                // Evaluated even when the type is unknown, so that a malformed expression is
                // refused before the export starts.
                const Value v = valueOf(report, name, expression);
                if (*t != Value::Type::Null && v.type() != *t)
                    throw CommandLineError {QStringLiteral("--var %1: %2 is not %3")
                                                .arg(name, expression, typeName(*t))};
            }
        }
        // --var values come last and win over the form's.
        for (const auto &[name, expression] : variables)
            report.setVariable(name, expression);

        // Asking for business.connection() opens the database, so this is done only for a template
        // with data sets. One without them connects only if it calls a host function.
        if (!report.reportTemplate().dataSets.isEmpty())
            report.setDataProvider(std::make_shared<data::TemplateData>(
                business.connection(), rangeframe::openUpperBound()));
        exportReport(report, *format, output);
    } catch (const CommandLineError &e) {
        // Reached for a wrong --var, menu entry or selector, all found before exportReport() is
        // called.
        return usage(e.message);
    } catch (const platform::Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
