// RPQLX-report: runs a report template against the configured business database and writes it
// to a file, for scheduled runs and for tests.
//
//   RPQLX-report TEMPLATE [--database NAME] [--var NAME=VALUE ...] (--pdf|--csv|--rtf|--xlsx) OUT
//
// VALUE is an expression of the report language: a text in single quotes ('ABC', '' for the
// empty text), a number, true/false, a date-time such as #2024-03-05#. The connection comes from
// RPQLX.ini and Server.Dat in the working directory, as for the program itself; --database names
// the business database (default QLX). Exit code 0 on success, 1 when the report fails (the
// message goes to standard error and no output file is left), 2 for a wrong command line.

#include "data/ToolConnections.h"

#include "platform/core/Error.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

using namespace platform::report;

namespace {

int usage(const QString &problem)
{
    std::fprintf(stderr,
                 "%s\nusage: RPQLX-report TEMPLATE [--database NAME] [--var NAME=VALUE ...] "
                 "(--pdf|--csv|--rtf|--xlsx) OUT\n",
                 qPrintable(problem));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString templatePath;
    QString database = QStringLiteral("QLX");
    QList<QPair<QString, QString>> variables;
    std::optional<ExportFormat> format;
    QString output;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        auto value = [&]() -> QString { return i + 1 < args.size() ? args.at(++i) : QString(); };
        if (a == QLatin1String("--var")) {
            const QString nv = value();
            const int eq = int(nv.indexOf(u'='));
            if (eq <= 0)
                return usage(QStringLiteral("--var needs NAME=VALUE"));
            variables.append({nv.left(eq).trimmed(), nv.mid(eq + 1)});
        } else if (a == QLatin1String("--database")) {
            database = value();
            if (database.trimmed().isEmpty())
                return usage(QStringLiteral("--database needs a name"));
        } else if (a == QLatin1String("--pdf") || a == QLatin1String("--csv")
                   || a == QLatin1String("--rtf") || a == QLatin1String("--xlsx")) {
            if (format)
                return usage(QStringLiteral("give one output format"));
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
    if (templatePath.isEmpty())
        return usage(QStringLiteral("no template given"));
    if (!format)
        return usage(QStringLiteral("no output format given"));

    try {
        Report report;
        report.loadFromFile(templatePath);
        for (const auto &[name, expression] : variables)
            report.setVariable(name, expression);
        std::unique_ptr<platform::db::Connection> connection;
        if (!report.reportTemplate().dataSets.isEmpty()) {
            connection = data::openBusinessConnection(database);
            report.setConnection(*connection);
        }
        exportReport(report, *format, output);
    } catch (const platform::Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
