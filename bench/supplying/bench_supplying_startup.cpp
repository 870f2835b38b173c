// Start-up to the delivery-loading form painted: the time from process start until RPQLX with
// selector 2 has painted TFrSupplying on the demo database (and ended), beside a bare Qt window
// of the same size started, painted and ended the same way, and beside that window with one Thai
// caption (the three take turns). Prints min/median of each and its ratio of the medians to the
// bare window.
//
// usage: bench_supplying_startup DEMO_DIR [runs]
//   DEMO_DIR holds Server.Dat, RPQLX.ini and data/ as scripts/demo.sh makes them; a folder
//   without data/ gets the demo databases first (RPQLX-demodata).
#include "common/ProcessTiming.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>


namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    if (QFile::exists(path))
        return;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        QTextStream(stderr) << "usage: bench_supplying_startup DEMO_DIR [runs]\n";
        return 2;
    }
    const QString dir = QDir(a.at(1)).absolutePath();
    const int runs = a.size() > 2 ? qMax(1, a.at(2).toInt()) : 15;
    const QString bin = QStringLiteral(RPQLX_BINARY_DIR);
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QDir().mkpath(dir + QStringLiteral("/data"));
    if (!QFile::exists(dir + QStringLiteral("/data/QLX.sqlite"))) {
        QProcess demo;
        demo.start(bin + QStringLiteral("/src/demo/RPQLX-demodata"),
                   {QStringLiteral("--data-folder"), dir + QStringLiteral("/data")});
        if (!demo.waitForFinished(300000) || demo.exitCode() != 0) {
            QTextStream(stderr) << "RPQLX-demodata failed\n" << demo.readAllStandardError();
            return 2;
        }
    }
    writeFile(dir + QStringLiteral("/Server.Dat"), "LOCAL\n");
    writeFile(dir + QStringLiteral("/RPQLX.ini"), "[database]\nbackend=sqlite\ndatafolder=data\n");

    // The demo's menu entry 12 opens selector 2 for user 34, who has every right. The window
    // with one Thai caption is a second reference: what any window that shows Thai text costs.
    const std::vector<bench::Command> commands = {
        {QStringLiteral("bare Qt window painted"),
         bin + QStringLiteral("/bench/supplying/bench_bare_window"), {}},
        {QStringLiteral("window with one Thai caption"),
         bin + QStringLiteral("/bench/supplying/bench_thai_label_window"), {}},
        {QStringLiteral("delivery-loading form painted"),
         bin + QStringLiteral("/bench/supplying/bench_show_supplying"),
         {QStringLiteral("12"), QStringLiteral("34"), QStringLiteral("QLX"), QStringLiteral("0"),
          QStringLiteral("2")}},
    };
    bench::printSeries(commands, bench::timeRunsInTurn(commands, dir, runs));
    return 0;
}
