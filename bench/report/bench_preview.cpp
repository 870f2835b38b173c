// The preview of the benchmark report (RP_Bench.frf over generated rows): the time from
// pressing Preview to the first page painted, to the last page laid out, and the peak memory
// after paging to the end, finding a text on the last page and saving the report as a PDF.
//
//   bench_preview [rows]        default 10,000
//
// The report shows page N of M, so its pages come after a first pass that counts them; the
// same rows written straight to a PDF (bench_report) give the time of the layout alone.

#include "BenchData.h"

#include "platform/report/Report.h"
#include "platform/reportui/PreviewWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace platform::report;

namespace {

long peakKb()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const long before = peakKb();
    auto report = std::make_shared<Report>();
    report->loadFromFile(QStringLiteral(RPQLX_BENCH_TEMPLATE));
    DataTable data = benchRows(rows);
    report->setDataProvider(std::make_shared<FunctionDataProvider>(
        [&data](const DataSetDef &, const ParameterValue &) { return data; }));
    const long withData = peakKb();

    QElapsedTimer clock;
    FirstPaint first(clock);
    app.installEventFilter(&first);
    clock.start();
    PreviewWindow *w = showPreview(report);
    const qint64 complete = clock.elapsed();
    w->goToPage(w->pageCount() - 1);
    QCoreApplication::processEvents();
    const bool found = w->findNext(QStringLiteral("รวมทั้งสิ้น"));
    QTemporaryDir dir;
    w->exportTo(dir.filePath(QStringLiteral("preview.pdf")));
    std::printf("rows %d, pages %d\n", rows, w->pageCount());
    std::printf("first page painted   %8.2f s\n", first.ms / 1000.0);
    std::printf("last page laid out   %8.2f s\n", complete / 1000.0);
    std::printf("found on a page      %8s\n", found ? "yes" : "no");
    std::printf("peak memory          %8.1f MB (Qt and fonts %0.1f MB, with the rows %0.1f MB)\n",
                peakKb() / 1024.0, before / 1024.0, withData / 1024.0);
    return 0;
}
