// The preview of the benchmark report (RP_Bench.frf over generated rows): the time from
// pressing Preview to the first page painted and to the last page laid out, the time to show
// every page in turn, find a text on the last page and save the report as a PDF from the
// preview, and the peak memory after all of that. Each run is a child process, so its peak
// memory is its own.
//
//   bench_preview [rows]         the preview at `rows` (default 10,000) beside the preview at
//                                10,000 rows and a process that only starts the application
//   bench_preview --run ROWS     one run
//
// The report shows page N of M, so its pages come after a first pass that counts them; the
// same rows written straight to a PDF (bench_report) give the time of the layout alone.

#include "BenchData.h"
#include "common/ChildRun.h"

#include "platform/report/Report.h"
#include "platform/reportui/PreviewWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace platform::report;

namespace {

// Notes when a page view first paints with a page to show.
class FirstPaint final : public QObject
{
public:
    explicit FirstPaint(QElapsedTimer &clock)
        : m_clock(clock)
    {
    }
    qint64 ms = -1;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (ms < 0 && e->type() == QEvent::Paint && o->objectName() == QLatin1String("pageView")) {
            auto *w = qobject_cast<PreviewWindow *>(static_cast<QWidget *>(o)->window());
            if (w && w->pageCount() > 0)
                ms = m_clock.elapsed();
        }
        return false;
    }

private:
    QElapsedTimer &m_clock;
};

int runPreview(int rows)
{
    const long before = bench::peakKb();
    auto report = std::make_shared<Report>();
    report->loadFromFile(QStringLiteral(RPQLX_BENCH_TEMPLATE));
    report->setDataProvider(std::make_shared<BenchProvider>(rows));
    if (rows < 0) {
        std::printf("RESULT pages=0 first_ms=0 laid_ms=0 paged_ms=0 found=0 export_ms=0 "
                    "laid_kb=%ld peak_kb=%ld\n",
                    before, bench::peakKb());
        return 0;
    }
    QElapsedTimer clock;
    FirstPaint first(clock);
    QCoreApplication::instance()->installEventFilter(&first);
    clock.start();
    PreviewWindow *w = showPreview(report);
    const qint64 complete = clock.elapsed();
    const long laidOut = bench::peakKb();
    // Every page shown in turn, as paging to the end shows them.
    clock.restart();
    for (int p = 0; p < w->pageCount(); ++p) {
        w->goToPage(p);
        w->repaint();
    }
    const qint64 paged = clock.elapsed();
    const bool found = w->findNext(QStringLiteral("รวมทั้งสิ้น"));
    QTemporaryDir dir;
    clock.restart();
    w->exportTo(dir.filePath(QStringLiteral("preview.pdf")));
    const qint64 exported = clock.elapsed();
    std::printf("RESULT pages=%d first_ms=%lld laid_ms=%lld paged_ms=%lld found=%d export_ms=%lld "
                "laid_kb=%ld peak_kb=%ld\n",
                w->pageCount(), first.ms, complete, paged, found ? 1 : 0, exported, laidOut,
                bench::peakKb());
    return 0;
}

struct Measurement
{
    int rows = 0;
    QHash<QString, double> v;
};

Measurement measure(const QString &self, int rows)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(self, {QStringLiteral("--run"), QString::number(rows)});
    p.waitForFinished(-1);
    Measurement m;
    m.rows = rows;
    m.v = bench::readResult(QString::fromUtf8(p.readAllStandardOutput()));
    if (p.exitCode() != 0 || m.v.isEmpty())
        std::fprintf(stderr, "the run over %d rows failed\n", rows);
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() >= 3 && args.at(1) == QLatin1String("--run"))
            return runPreview(args.at(2).toInt());
    } catch (const platform::Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const int rows = args.size() > 1 ? args.at(1).toInt() : 10000;
    const QString self = app.applicationFilePath();
    // The baseline: the preview of 10,000 rows; and what no preview needs (Qt and the fonts,
    // the template loaded).
    const Measurement fixed = measure(self, -1);
    const Measurement base = measure(self, 10000);
    const Measurement run = rows == 10000 ? base : measure(self, rows);
    std::printf("%8s %6s %8s %8s %8s %8s %6s %10s %8s\n", "rows", "pages", "first_s", "laid_s",
                "paged_s", "export_s", "found", "laid_MB", "peak_MB");
    for (const Measurement *m : {&base, &run}) {
        std::printf("%8d %6d %8.2f %8.2f %8.2f %8.2f %6s %10.1f %8.1f\n", m->rows,
                    int(m->v.value("pages")), m->v.value("first_ms") / 1000,
                    m->v.value("laid_ms") / 1000, m->v.value("paged_ms") / 1000,
                    m->v.value("export_ms") / 1000, m->v.value("found") ? "yes" : "no",
                    m->v.value("laid_kb") / 1024, m->v.value("peak_kb") / 1024);
        if (m == &run && rows == 10000)
            break;
    }
    std::printf("fixed part (Qt, fonts, the template): %.1f MB\n",
                fixed.v.value("peak_kb") / 1024);
    const double basePeak = base.v.value("peak_kb");
    const double baseLaid = base.v.value("laid_ms");
    if (basePeak > 0 && baseLaid > 0 && rows != 10000) {
        std::printf("ratio %d rows / 10,000 rows: peak memory %.2f, time to the last page %.2f "
                    "(rows %.1f times)\n",
                    rows, run.v.value("peak_kb") / basePeak, run.v.value("laid_ms") / baseLaid,
                    rows / 10000.0);
        std::printf("peak memory above the fixed part per 1000 rows: %.2f MB (10,000 rows), "
                    "%.2f MB (%d rows)\n",
                    (basePeak - fixed.v.value("peak_kb")) / 1024 / 10,
                    (run.v.value("peak_kb") - fixed.v.value("peak_kb")) / 1024 / (rows / 1000.0),
                    rows);
    }
    return 0;
}
