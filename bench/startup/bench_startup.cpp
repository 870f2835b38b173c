// Start-up cost: the time from process start until the rights are loaded and both connections
// are open on the demo database (RPQLX with a selector that opens no form ends right there),
// beside a bare QApplication process started the same way. Prints min/median of each and the
// ratio of the medians.
//
// usage: bench_startup DEMO_DIR [runs]   (DEMO_DIR: a folder made by scripts/demo.sh, holding
//                                         Server.Dat, RPQLX.ini and data/)
#include <QCoreApplication>
#include <QElapsedTimer>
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
        p.waitForFinished(60000);
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (p.exitCode() != 0) {
            QTextStream(stderr) << program << " exited with " << p.exitCode() << "\n";
            std::exit(2);
        }
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) {
        QTextStream(stderr) << "usage: bench_startup DEMO_DIR [runs]\n";
        return 2;
    }
    const QString dir = a.at(1);
    const int runs = a.size() > 2 ? a.at(2).toInt() : 15;
    const QString bin = QStringLiteral(RPQLX_BINARY_DIR);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    const auto bare = timeRuns(bin + "/bench/startup/bench_bare_app", {"x"}, dir, runs);
    // Selector 7 opens no form: the run ends once rights, company and both connections are done.
    const auto full = timeRuns(bin + "/src/app/RPQLX", {"12", "34", "QLX", "0", "7"}, dir, runs);
    QTextStream out(stdout);
    const auto med = [](const std::vector<double> &v) { return v[v.size() / 2]; };
    out << QString("bare QApplication   min %1 ms  median %2 ms\n").arg(bare.front(), 0, 'f', 1).arg(med(bare), 0, 'f', 1);
    out << QString("RPQLX start-up      min %1 ms  median %2 ms\n").arg(full.front(), 0, 'f', 1).arg(med(full), 0, 'f', 1);
    out << QString("ratio (median)      %1\n").arg(med(full) / med(bare), 0, 'f', 2);
    return 0;
}
