// Times a generated report of three group levels to PDF through the report engine, beside a
// plain QPdfWriter loop that draws the same rows in the same process kind. Each measurement
// runs in a child process of its own, so peak memory is that run's alone.
//
//   bench_report [rows]                 the comparison (default 10,000 rows)
//   bench_report --write-db FILE [rows] the rows as a SQLite table BenchLines, for other engines
//   bench_report --run ENGINE ROWS OUT  one measurement: ENGINE rpqlx (written as laid out),
//                                       sql (the same, the rows read by the template's SQL
//                                       from SQLite), held (prepared whole, then written),
//                                       baseline or qt

#include "BenchData.h"
#include "common/ChildRun.h"

#include "platform/db/Connection.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace platform::report;

namespace {

// Hands the pages on to the PDF and counts the time spent writing them, so the rest of the
// run is the layout's.
class TimedSink final : public PageSink
{
public:
    explicit TimedSink(PageSink &to)
        : m_to(to)
    {
    }
    void page(PreparedPage &&page, const PreparedReport &report) override
    {
        QElapsedTimer t;
        t.start();
        m_to.page(std::move(page), report);
        m_ns += t.nsecsElapsed();
    }
    void restart() override { m_to.restart(); }
    qint64 ms() const { return m_ns / 1000000; }

private:
    PageSink &m_to;
    qint64 m_ns = 0;
};

// The report written as it is laid out, the way a report goes straight to a file. With `sql`
// the rows come from the template's SQL on a SQLite database written beside `out` first (not
// timed), as the command line reads them.
int runEngine(const QString &out, int rows, bool sql)
{
    Report report;
    report.loadFromFile(QStringLiteral(RPQLX_BENCH_TEMPLATE));
    std::unique_ptr<platform::db::Connection> db;
    if (sql) {
        const QString folder = QFileInfo(out).absolutePath();
        QString error;
        if (!writeBenchDatabase(rows, QDir(folder).filePath(QStringLiteral("Bench.sqlite")),
                                &error))
            throw platform::Error(error);
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
        platform::db::BackendOptions o;
        o.dataFolder = folder;
        db = std::make_unique<platform::db::Connection>(QStringLiteral("Bench"), o);
        db->params() = {QStringLiteral("DATABASE NAME=Bench")};
        report.setConnection(*db);
    } else {
        report.setDataProvider(std::make_shared<BenchProvider>(rows));
    }
    const long beforeRun = bench::peakKb();
    QElapsedTimer t;
    t.start();
    PdfStream pdf(out);
    TimedSink sink(pdf);
    const int pages = report.prepare(sink);
    const qint64 laidOut = t.elapsed() - sink.ms();
    pdf.finish();
    const qint64 total = t.elapsed();
    std::printf("RESULT pages=%d wall_ms=%lld layout_ms=%lld peak_kb=%ld before_kb=%ld\n", pages,
                total, laidOut, bench::peakKb(), beforeRun);
    return 0;
}

// The whole report prepared first, as the preview holds it, then written.
int runHeld(const QString &out, int rows)
{
    Report report;
    report.loadFromFile(QStringLiteral(RPQLX_BENCH_TEMPLATE));
    report.setDataProvider(std::make_shared<BenchProvider>(rows));
    QElapsedTimer t;
    t.start();
    const PreparedReport prepared = report.prepare();
    const qint64 laidOut = t.elapsed();
    exportPdf(prepared, out);
    std::printf("RESULT pages=%d wall_ms=%lld layout_ms=%lld peak_kb=%ld\n",
                int(prepared.pages.size()), t.elapsed(), laidOut, bench::peakKb());
    return 0;
}

int runBaseline(const QString &out, int rows)
{
    BenchRows data(rows);
    QElapsedTimer t;
    t.start();
    QPdfWriter writer(out);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setResolution(600);
    QPainter p(&writer);
    const double mm = writer.resolution() / 25.4;
    QFont font(QStringLiteral("Loma"));
    font.setPointSizeF(9);
    QFont bold = font;
    bold.setBold(true);
    const int perPage = 50;
    int pages = 1;
    const QStringList fields = BenchRows::fields();
    const int fDoc = fields.indexOf("DocNo"), fDate = fields.indexOf("DocDate"),
              fLine = fields.indexOf("LineNo"), fProduct = fields.indexOf("Product"),
              fBags = fields.indexOf("Bags"), fWeight = fields.indexOf("Weight"),
              fAmount = fields.indexOf("Amount");
    QVector<QVariant> r;
    for (int i = 0; data.next(r); ++i) {
        const int onPage = i % perPage;
        if (i > 0 && onPage == 0) {
            writer.newPage();
            ++pages;
        }
        if (onPage == 0) {
            p.setFont(bold);
            p.drawText(QRectF(0, 0, 190 * mm, 7 * mm), Qt::AlignHCenter,
                       QStringLiteral("รายงานน้ำหนักส่งสินค้าตามภาคและลูกค้า"));
            p.setFont(font);
        }
        const double y = (14 + onPage * 5) * mm;
        auto cell = [&](double x, double w, const QString &s, Qt::Alignment a = Qt::AlignLeft) {
            p.drawText(QRectF(x * mm, y, w * mm, 5 * mm), a | Qt::AlignVCenter, s);
        };
        cell(0, 28, r.at(fDoc).toString());
        cell(28, 22, r.at(fDate).toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        cell(50, 10, r.at(fLine).toString(), Qt::AlignRight);
        cell(60, 50, r.at(fProduct).toString());
        cell(110, 20, r.at(fBags).toString(), Qt::AlignRight);
        cell(130, 28, QString::number(r.at(fWeight).toDouble(), 'f', 2), Qt::AlignRight);
        cell(158, 32, QString::number(r.at(fAmount).toDouble(), 'f', 2), Qt::AlignRight);
    }
    p.end();
    std::printf("RESULT pages=%d wall_ms=%lld layout_ms=0 peak_kb=%ld\n", pages, t.elapsed(),
                bench::peakKb());
    return 0;
}

// The floor of every run: a process that starts the GUI application and nothing else.
int runQtOnly()
{
    std::printf("RESULT pages=0 wall_ms=0 layout_ms=0 peak_kb=%ld\n", bench::peakKb());
    return 0;
}

struct Measurement
{
    QString engine;
    int rows = 0;
    int pages = 0;
    double wallS = 0;
    double layoutS = 0;
    double peakMb = 0;
    double fileMb = 0;
};

Measurement measure(const QString &self, const QString &engine, int rows, const QString &dir)
{
    const QString out = QDir(dir).filePath(QStringLiteral("%1-%2.pdf").arg(engine).arg(rows));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(self, {QStringLiteral("--run"), engine, QString::number(rows), out});
    p.waitForFinished(-1);
    Measurement m;
    m.engine = engine;
    m.rows = rows;
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const QHash<QString, double> r = bench::readResult(text);
    m.pages = int(r.value(QStringLiteral("pages")));
    m.wallS = r.value(QStringLiteral("wall_ms")) / 1000;
    m.layoutS = r.value(QStringLiteral("layout_ms")) / 1000;
    m.peakMb = r.value(QStringLiteral("peak_kb")) / 1024;
    m.fileMb = QFileInfo(out).size() / (1024.0 * 1024.0);
    if (p.exitCode() != 0 || (m.pages == 0 && engine != QLatin1String("qt")))
        std::fprintf(stderr, "%s run failed\n", qPrintable(engine));
    return m;
}

} // namespace

constexpr int heldRowsAtMost = 50000;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() >= 5 && args.at(1) == QLatin1String("--run")) {
            const int rows = args.at(3).toInt();
            if (args.at(2) == QLatin1String("qt"))
                return runQtOnly();
            if (args.at(2) == QLatin1String("held"))
                return runHeld(args.at(4), rows);
            if (args.at(2) == QLatin1String("baseline"))
                return runBaseline(args.at(4), rows);
            return runEngine(args.at(4), rows, args.at(2) == QLatin1String("sql"));
        }
        if (args.size() >= 3 && args.at(1) == QLatin1String("--write-db")) {
            QString error;
            const int rows = args.size() > 3 ? args.at(3).toInt() : 10000;
            if (!writeBenchDatabase(rows, args.at(2), &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            return 0;
        }
    } catch (const platform::Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const int rows = args.size() > 1 ? args.at(1).toInt() : 10000;
    QTemporaryDir dir;
    const QString self = app.applicationFilePath();
    QList<Measurement> all;
    all.append(measure(self, QStringLiteral("baseline"), rows, dir.path()));
    all.append(measure(self, QStringLiteral("rpqlx"), rows, dir.path()));
    // The same report at a quarter and half the rows: cost per row should stay the same.
    all.append(measure(self, QStringLiteral("rpqlx"), rows / 4, dir.path()));
    all.append(measure(self, QStringLiteral("rpqlx"), rows / 2, dir.path()));
    // What does not grow with the rows: the same report over no rows, and a bare process.
    all.append(measure(self, QStringLiteral("rpqlx"), 0, dir.path()));
    all.append(measure(self, QStringLiteral("qt"), 0, dir.path()));
    // The same report over the same rows read by its SQL from a SQLite database.
    all.append(measure(self, QStringLiteral("sql"), rows, dir.path()));
    // The same report held whole before it is written, as a prepared report holds it (about
    // 5 MB per 1000 rows: not run beyond 50,000 rows).
    if (rows <= heldRowsAtMost)
        all.append(measure(self, QStringLiteral("held"), rows, dir.path()));

    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg("engine", -9)
               .arg("rows", 7)
               .arg("pages", 6)
               .arg("wall_s", 8)
               .arg("layout_s", 9)
               .arg("pages/s", 8)
               .arg("peak_MB", 8)
               .arg("pdf_MB", 7);
    for (const Measurement &m : all) {
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(m.engine, -9)
                   .arg(m.rows, 7)
                   .arg(m.pages, 6)
                   .arg(m.wallS, 8, 'f', 2)
                   .arg(m.layoutS, 9, 'f', 2)
                   .arg(m.wallS > 0 ? m.pages / m.wallS : 0, 8, 'f', 1)
                   .arg(m.peakMb, 8, 'f', 1)
                   .arg(m.fileMb, 7, 'f', 2);
    }
    const Measurement &base = all.at(0);
    const Measurement &ours = all.at(1);
    if (base.wallS > 0 && ours.wallS > 0) {
        out << QStringLiteral("ratio rpqlx/baseline: time %1, peak memory %2, file size %3\n")
                   .arg(ours.wallS / base.wallS, 0, 'f', 2)
                   .arg(ours.peakMb / base.peakMb, 0, 'f', 2)
                   .arg(ours.fileMb / base.fileMb, 0, 'f', 2);
        out << QStringLiteral("ms per 1000 rows: %1 (%2 rows), %3 (%4 rows), %5 (%6 rows)\n")
                   .arg(all.at(2).wallS * 1e6 / qMax(1, all.at(2).rows), 0, 'f', 0)
                   .arg(all.at(2).rows)
                   .arg(all.at(3).wallS * 1e6 / qMax(1, all.at(3).rows), 0, 'f', 0)
                   .arg(all.at(3).rows)
                   .arg(ours.wallS * 1e6 / qMax(1, ours.rows), 0, 'f', 0)
                   .arg(ours.rows);
        out << QStringLiteral("time per row, all over a quarter of the rows: %1 (1.00 is linear)\n")
                   .arg(all.at(2).wallS > 0 ? (ours.wallS / qMax(1, ours.rows))
                                                  / (all.at(2).wallS / qMax(1, all.at(2).rows))
                                            : 0,
                        0, 'f', 2);
        const Measurement &empty = all.at(4);
        const Measurement &qtOnly = all.at(5);
        out << QStringLiteral("peak MB: %1 (%2 rows), %3 (%4 rows), %5 (%6 rows); fixed: %7 (the "
                              "report over no rows), %8 (Qt alone)\n")
                   .arg(all.at(2).peakMb, 0, 'f', 1)
                   .arg(all.at(2).rows)
                   .arg(all.at(3).peakMb, 0, 'f', 1)
                   .arg(all.at(3).rows)
                   .arg(ours.peakMb, 0, 'f', 1)
                   .arg(ours.rows)
                   .arg(empty.peakMb, 0, 'f', 1)
                   .arg(qtOnly.peakMb, 0, 'f', 1);
        auto growth = [&](const Measurement &m) {
            return (m.peakMb - empty.peakMb) * 1000 / qMax(1, m.rows);
        };
        out << QStringLiteral("peak MB above the fixed part per 1000 rows: %1 (%2 rows), %3 (%4 "
                              "rows), %5 (%6 rows)\n")
                   .arg(growth(all.at(2)), 0, 'f', 2)
                   .arg(all.at(2).rows)
                   .arg(growth(all.at(3)), 0, 'f', 2)
                   .arg(all.at(3).rows)
                   .arg(growth(ours), 0, 'f', 2)
                   .arg(ours.rows);
        const Measurement &sql = all.at(6);
        if (sql.wallS > 0)
            out << QStringLiteral("ratio sql/rpqlx: time %1, peak memory %2; sql/baseline: time "
                                  "%3, peak memory %4\n")
                       .arg(sql.wallS / ours.wallS, 0, 'f', 2)
                       .arg(sql.peakMb / ours.peakMb, 0, 'f', 2)
                       .arg(sql.wallS / base.wallS, 0, 'f', 2)
                       .arg(sql.peakMb / base.peakMb, 0, 'f', 2);
    }
    return 0;
}
