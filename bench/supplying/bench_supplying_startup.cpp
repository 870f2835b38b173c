// Start-up to the delivery-loading form painted: the time from process start until RPQLX with
// selector 2 has painted TFrSupplying on the demo database (and ended), beside a bare Qt window
// of the same size started, painted and ended the same way. Prints min/median of each and the
// ratio of the medians.
//
// usage: bench_supplying_startup DEMO_DIR [runs]
//   DEMO_DIR holds Server.Dat, RPQLX.ini and data/ as scripts/demo.sh makes them; a folder
//   without data/ gets the demo databases first (RPQLX-demodata).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

std::vector<double> timeRuns(const QString &program, const QStringList &args, const QString &dir,
                             int runs)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.setWorkingDirectory(dir);
        QElapsedTimer t;
        t.start();
        p.start(program, args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            QTextStream(stderr) << program << " failed (exit " << p.exitCode() << ")\n"
                                << p.readAllStandardError();
            std::exit(2);
        }
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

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

    const auto bare
        = timeRuns(bin + QStringLiteral("/bench/supplying/bench_bare_window"), {}, dir, runs);
    // The demo's menu entry 12 opens selector 2 for user 34, who has every right.
    const auto full = timeRuns(bin + QStringLiteral("/bench/supplying/bench_show_supplying"),
                               {QStringLiteral("12"), QStringLiteral("34"), QStringLiteral("QLX"),
                                QStringLiteral("0"), QStringLiteral("2")},
                               dir, runs);
    QTextStream out(stdout);
    const auto med = [](const std::vector<double> &v) { return v[v.size() / 2]; };
    out << QStringLiteral("bare Qt window painted         min %1 ms  median %2 ms\n")
               .arg(bare.front(), 0, 'f', 1)
               .arg(med(bare), 0, 'f', 1);
    out << QStringLiteral("delivery-loading form painted  min %1 ms  median %2 ms\n")
               .arg(full.front(), 0, 'f', 1)
               .arg(med(full), 0, 'f', 1);
    out << QStringLiteral("ratio (median)                 %1\n")
               .arg(med(full) / med(bare), 0, 'f', 2);
    return 0;
}
