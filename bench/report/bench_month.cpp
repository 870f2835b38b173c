// A month of the daily shipping plan (report form 103, RP_PlaShippinDail.frf) over a database of
// 100,000 delivery-loading documents of 10 lines, written as PDF, XLSX and CSV the way the report
// command line writes it (exportReport(Report &, ...)), beside the month's SQL alone and a plain
// QPdfWriter loop over the same rows. Each measurement runs in a child process of its own, so
// its peak memory is that run's alone.
//
//   bench_month [--data DIR] [--month YYYY-MM] [--documents N] [--runs R] [--keep DIR]
//       DIR holds QLX.sqlite; it is generated once (about a minute) and reused while it holds
//       N documents (default 100,000, dated over the year 2026). The month defaults to
//       2026-03. R runs of each kind (default 1), the median shown. --keep DIR keeps the files.
//   bench_month --run KIND DIR MONTH OUT
//       one measurement: KIND sql (the data set read, nothing laid out), pdf, xlsx, csv (the
//       report written as laid out) or qpdf (the rows drawn by a QPdfWriter loop)

#include "common/ChildRun.h"
#include "supplying/VolumeData.h"

#include "data/ReportFunctions.h"
#include "data/Settings.h"
#include "data/ToolConnections.h"
#include "reportrules/engine/ApplyVariables.h"
#include "reportrules/RangeRules.h"
#include "reportrules/ReportCatalog.h"

#include "platform/core/Error.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace platform::report;

namespace {

constexpr int kSelector = 103; // the daily shipping plan
constexpr int kDocuments = 100000;

// The month's rows read as a report run reads them, timed.
struct TimedRows
{
    DataTable table;
    qint64 ms = 0;
};

// Hands the pages on and counts them.
class CountingSink final : public PageSink
{
public:
    explicit CountingSink(PageSink &to)
        : m_to(to)
    {
    }
    void page(PreparedPage &&page, const PreparedReport &report) override
    {
        QElapsedTimer t;
        t.start();
        ++m_pages;
        m_to.page(std::move(page), report);
        m_ns += t.nsecsElapsed();
    }
    qint64 writeMs() const { return m_ns / 1000000; }
    void restart() override
    {
        m_pages = 0;
        m_to.restart();
    }
    int pages() const { return m_pages; }

private:
    PageSink &m_to;
    int m_pages = 0;
    qint64 m_ns = 0; // in the writer's page()
};

// The report form's template with the variables the command line gives it for `month`
// (RPQLX-report --form 103 --var BeginDate=... --var EndDate=...): every carrier, every
// product type.
void loadMonth(Report &report, const QDate &month)
{
    const shipping::FormReport *form = shipping::formReport(kSelector);
    report.loadFromFile(
        QDir(QStringLiteral(RPQLX_SOURCE_DIR "/templates")).filePath(form->templateName));
    const shipping::ReportParameters p = form->defaults(month, month.addMonths(1).addDays(-1));
    stdreport::applyVariables(report, p.variables);
    stdreport::applyVariables(
        report, stdreport::standardVariables(QString(), form->reportTitle, p.condition, true));
}

void useDatabaseIn(const QString &folder)
{
    data::Settings::current().database.backend = platform::db::Backend::SQLite;
    data::Settings::current().database.dataFolder = folder;
}

// The time a report run spent in its writer (pages handed over and the file completed); the
// rest of it is the data set and the layout.
qint64 writeMs = -1;

int printResult(qint64 rows, int pages, qint64 wallMs, qint64 sqlMs)
{
    std::printf("RESULT rows=%lld pages=%d wall_ms=%lld sql_ms=%lld write_ms=%lld peak_kb=%ld\n",
                rows, pages, wallMs, sqlMs, writeMs, bench::peakKb());
    return 0;
}

// The report run as the command line runs it: template, variables, report functions and data
// sets on the report connection, written page by page as it is laid out.
int runReport(const QString &folder, const QDate &month, ExportFormat format, const QString &out)
{
    QElapsedTimer t;
    t.start();
    useDatabaseIn(folder);
    const std::unique_ptr<platform::db::Connection> db
        = data::openReportConnection(QStringLiteral("QLX"));
    data::ReportFunctions functions(*db);
    Report report;
    report.setHostFunctions(&functions);
    loadMonth(report, month);
    report.setDataProvider(std::make_shared<data::TemplateData>(*db, rangeframe::openUpperBound()));
    qint64 rows = 0;
    report.setProgressHandler([&rows](const Progress &p) {
        rows = std::max<qint64>(rows, p.totalRows);
        return true;
    });
    // exportReport(Report &, ...) with the pages counted on their way.
    const std::unique_ptr<ExportStream> stream
        = openExportStream(format, out, report.reportTemplate());
    CountingSink sink(*stream);
    report.prepare(sink);
    QElapsedTimer finishing;
    finishing.start();
    stream->finish();
    writeMs = sink.writeMs() + finishing.elapsed();
    return printResult(rows, sink.pages(), t.elapsed(), -1);
}

// The month's data set read from the database in `folder` as a report run reads it (its SQL
// alone is timed).
TimedRows readMonth(const QString &folder, const QDate &month)
{
    useDatabaseIn(folder);
    const std::unique_ptr<platform::db::Connection> db
        = data::openReportConnection(QStringLiteral("QLX"));
    Report report;
    loadMonth(report, month);
    QElapsedTimer t;
    t.start();
    data::TemplateData data(*db, rangeframe::openUpperBound());
    TimedRows rows;
    rows.table = data.open(report.reportTemplate().dataSets.at(0), [&report](const QString &name) {
        return report.evaluate(name).toVariant();
    });
    rows.ms = t.elapsed();
    return rows;
}

// The month's data set read as a report run reads it, and nothing else.
int runSql(const QString &folder, const QDate &month)
{
    QElapsedTimer t;
    t.start();
    const TimedRows rows = readMonth(folder, month);
    return printResult(rows.table.rows.size(), 0, t.elapsed(), rows.ms);
}

// The floor of drawing that much text: the month's rows read the same way, then each line's
// cells drawn by a plain QPdfWriter loop (no groups, totals, frames or page N of M), twenty
// lines a page as the report has about.
int runQPdf(const QString &folder, const QDate &month, const QString &out)
{
    QElapsedTimer t;
    t.start();
    const TimedRows timed = readMonth(folder, month);
    const DataTable &rows = timed.table;
    QPdfWriter writer(out);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setResolution(600);
    QPainter p(&writer);
    const double mm = writer.resolution() / 25.4;
    QFont font(QStringLiteral("Loma"));
    font.setPointSizeF(9);
    QFont bold = font;
    bold.setBold(true);
    p.setFont(font);
    struct Column
    {
        const char *field;
        double x;
        double width;
        Qt::Alignment align;
    };
    const Column columns[] = {
        {"RecNo", 0, 10, Qt::AlignHCenter},      {"IvNo", 10, 28, Qt::AlignLeft},
        {"CustomerName", 38, 62, Qt::AlignLeft}, {"ProductCode", 100, 28, Qt::AlignLeft},
        {"ProductName", 128, 60, Qt::AlignLeft}, {"LotCode", 188, 22, Qt::AlignLeft},
        {"Number", 210, 19, Qt::AlignLeft},      {"Packs", 229, 11, Qt::AlignRight},
        {"LooseKg", 240, 15, Qt::AlignRight},    {"Weight", 255, 22, Qt::AlignRight},
    };
    int field[std::size(columns)];
    for (size_t c = 0; c < std::size(columns); ++c)
        field[c] = rows.fieldIndex(QString::fromLatin1(columns[c].field));
    const int perPage = 20;
    int pages = 1;
    const QLocale locale(QLocale::English);
    for (int i = 0; i < rows.rows.size(); ++i) {
        const int onPage = i % perPage;
        if (i > 0 && onPage == 0) {
            writer.newPage();
            ++pages;
        }
        if (onPage == 0) {
            p.setFont(bold);
            p.drawText(QRectF(0, 0, 277 * mm, 8 * mm), Qt::AlignHCenter,
                       QStringLiteral("แผนจัดส่งสินค้าประจำวัน"));
            p.setFont(font);
        }
        const QVector<QVariant> &r = rows.rows.at(i);
        const double y = (27 + onPage * 6) * mm;
        for (size_t c = 0; c < std::size(columns); ++c) {
            const QVariant &v = r.at(field[c]);
            const QString s = columns[c].align == Qt::AlignRight
                ? locale.toString(v.toDouble(), 'f', c == 7 ? 0 : 2)
                : v.toString();
            p.drawText(QRectF(columns[c].x * mm, y, columns[c].width * mm, 6 * mm),
                       columns[c].align | Qt::AlignVCenter, s);
        }
    }
    p.end();
    return printResult(rows.rows.size(), pages, t.elapsed(), timed.ms);
}

struct Measurement
{
    QString kind;
    qint64 rows = 0;
    int pages = 0;
    double wallS = 0; // the run inside its process
    double processS = 0; // the whole child process, start to exit
    double sqlS = -1; // the data set's reading where the run times it apart
    double writeS = -1; // the writer's share of a report run
    double peakMb = 0;
    double fileMb = 0;
};

Measurement measureOnce(const QString &self, const QString &kind, const QString &folder,
                        const QString &month, const QString &out)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(self, {QStringLiteral("--run"), kind, folder, month, out});
    p.waitForFinished(-1);
    Measurement m;
    m.kind = kind;
    m.processS = t.nsecsElapsed() / 1e9;
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const QHash<QString, double> r = bench::readResult(text);
    m.rows = qint64(r.value(QStringLiteral("rows")));
    m.pages = int(r.value(QStringLiteral("pages")));
    m.wallS = r.value(QStringLiteral("wall_ms")) / 1000;
    m.sqlS = r.value(QStringLiteral("sql_ms")) / 1000;
    m.writeS = r.value(QStringLiteral("write_ms")) / 1000;
    m.peakMb = r.value(QStringLiteral("peak_kb")) / 1024;
    m.fileMb = QFileInfo(out).size() / (1024.0 * 1024.0);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || m.rows == 0) {
        std::fprintf(stderr, "bench_month: the %s run failed\n", qPrintable(kind));
        std::exit(1);
    }
    return m;
}

// `runs` runs of one kind; the one of median wall time, with the highest peak of them all.
Measurement measure(const QString &self, const QString &kind, const QString &folder,
                    const QString &month, const QString &outDir, int runs)
{
    const QString suffix = kind == QLatin1String("qpdf") ? QStringLiteral("pdf")
        : kind == QLatin1String("sql")                   ? QStringLiteral("none")
                                                         : kind;
    const QString out = QDir(outDir).filePath(QStringLiteral("%1.%2").arg(kind, suffix));
    QList<Measurement> all;
    for (int i = 0; i < runs; ++i)
        all.append(measureOnce(self, kind, folder, month, out));
    std::sort(all.begin(), all.end(),
              [](const Measurement &a, const Measurement &b) { return a.wallS < b.wallS; });
    Measurement m = all.at(all.size() / 2);
    for (const Measurement &o : std::as_const(all))
        m.peakMb = std::max(m.peakMb, o.peakMb);
    return m;
}

bool isRunOf(int argc, char **argv, const char *kind)
{
    return argc >= 3 && std::strcmp(argv[1], "--run") == 0 && std::strcmp(argv[2], kind) == 0;
}

QDate monthOf(const QString &text)
{
    return QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
}

int usage()
{
    std::fprintf(stderr,
                 "usage: bench_month [--data DIR] [--month YYYY-MM] [--documents N] [--runs R] "
                 "[--keep DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The command line runs reports in a QCoreApplication; only the QPdfWriter loop needs the
    // GUI application (fonts of the Qt painter).
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    std::unique_ptr<QCoreApplication> app;
    if (isRunOf(argc, argv, "qpdf"))
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = app->arguments();
    if (args.size() >= 2 && args.at(1) == QLatin1String("--run")) {
        if (args.size() != 6)
            return usage();
        const QString kind = args.at(2);
        const QString folder = args.at(3);
        const QDate month = monthOf(args.at(4));
        const QString out = args.at(5);
        try {
            if (kind == QLatin1String("sql"))
                return runSql(folder, month);
            if (kind == QLatin1String("qpdf"))
                return runQPdf(folder, month, out);
            return runReport(folder, month, exportFormatOf(out), out);
        } catch (const platform::Error &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }

    QString folder
        = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("month-data"));
    QString monthText = QStringLiteral("2026-03");
    int documents = kDocuments;
    int runs = 1;
    QString keep;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const QString value = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (value.isEmpty())
            return usage();
        ++i;
        if (a == QLatin1String("--data"))
            folder = value;
        else if (a == QLatin1String("--month"))
            monthText = value;
        else if (a == QLatin1String("--documents"))
            documents = value.toInt();
        else if (a == QLatin1String("--runs"))
            runs = std::max(1, value.toInt());
        else if (a == QLatin1String("--keep"))
            keep = value;
        else
            return usage();
    }
    if (!monthOf(monthText).isValid() || documents <= 0)
        return usage();
    QTextStream out(stdout);
    QDir().mkpath(folder);
    try {
        QElapsedTimer gen;
        gen.start();
        if (bench::ensureShippingDatabase(folder, QStringLiteral("QLX"), documents))
            out << QStringLiteral("generated %1 documents of %2 lines in %3 s into %4\n")
                       .arg(documents)
                       .arg(bench::kLinesPerInvoice)
                       .arg(gen.elapsed() / 1000.0, 0, 'f', 1)
                       .arg(folder);
    } catch (const platform::Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QTemporaryDir temp;
    const QString outDir = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(outDir);
    const QString self = QCoreApplication::applicationFilePath();
    out << QStringLiteral("the daily shipping plan for %1 over %2 documents, %3 run(s) each\n")
               .arg(monthText)
               .arg(documents)
               .arg(runs)
        << Qt::flush;
    QList<Measurement> all;
    for (const char *kind : {"sql", "qpdf", "pdf", "xlsx", "csv"})
        all.append(measure(self, QString::fromLatin1(kind), folder, monthText, outDir, runs));
    const Measurement &sql = all.at(0);
    const Measurement &qpdf = all.at(1);

    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
               .arg(QStringLiteral("run"), -6)
               .arg(QStringLiteral("rows"), 7)
               .arg(QStringLiteral("pages"), 6)
               .arg(QStringLiteral("wall s"), 7)
               .arg(QStringLiteral("proc s"), 7)
               .arg(QStringLiteral("sql s"), 6)
               .arg(QStringLiteral("write s"), 7)
               .arg(QStringLiteral("peak MB"), 8)
               .arg(QStringLiteral("file MB"), 8)
               .arg(QStringLiteral("x sql"), 6)
               .arg(QStringLiteral("x qpdf"), 7);
    for (const Measurement &m : std::as_const(all)) {
        auto seconds
            = [](double s) { return s < 0 ? QStringLiteral("-") : QString::number(s, 'f', 2); };
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
                   .arg(m.kind, -6)
                   .arg(m.rows, 7)
                   .arg(m.pages, 6)
                   .arg(m.wallS, 7, 'f', 2)
                   .arg(m.processS, 7, 'f', 2)
                   .arg(seconds(m.sqlS), 6)
                   .arg(seconds(m.writeS), 7)
                   .arg(m.peakMb, 8, 'f', 1)
                   .arg(m.fileMb, 8, 'f', 2)
                   .arg(m.wallS / std::max(sql.wallS, 0.001), 6, 'f', 1)
                   .arg(m.wallS / std::max(qpdf.wallS, 0.001), 7, 'f', 2);
    }
    auto goal = [&](const Measurement &m, double seconds) {
        const bool met = m.wallS < seconds && m.peakMb < 150;
        out << QStringLiteral("%1: %2 s, %3 MB (goal under %4 s and 150 MB: %5)\n")
                   .arg(m.kind)
                   .arg(m.wallS, 0, 'f', 2)
                   .arg(m.peakMb, 0, 'f', 1)
                   .arg(seconds)
                   .arg(met ? QStringLiteral("met") : QStringLiteral("not met"));
    };
    goal(all.at(2), 8);
    goal(all.at(3), 4);
    return 0;
}
