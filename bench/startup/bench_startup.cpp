// Start-up cost: the time from process start until the rights are loaded and both connections
// are open on the demo database (RPQLX with a selector that opens no form ends right there),
// beside a bare QApplication process started the same way (the two take turns). Prints
// min/median of each and the ratio of the medians.
//
// usage: bench_startup DEMO_DIR [runs]   (DEMO_DIR: a folder made by scripts/demo.sh, holding
//                                         Server.Dat, RPQLX.ini and data/)
#include "common/ProcessTiming.h"

#include <QCoreApplication>
#include <QTextStream>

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
    // Selector 7 opens no form: the run ends once rights, company and both connections are done.
    const std::vector<bench::Command> commands = {
        {"bare QApplication", bin + "/bench/startup/bench_bare_app", {"x"}},
        {"RPQLX start-up", bin + "/src/app/RPQLX", {"12", "34", "QLX", "0", "7"}},
    };
    bench::printSeries(commands, bench::timeRunsInTurn(commands, dir, runs));
    return 0;
}
