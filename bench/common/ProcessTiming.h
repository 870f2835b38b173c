#pragma once

// Shared by the start-up benchmarks: whole-process timings of a program and of its baseline,
// started the same way in the same run, printed as min/median and the ratio of the medians.

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace bench {

// Runs `program` once in `dir` and returns its wall time in milliseconds. A run that fails ends
// the benchmark with exit code 2 and the program's error output.
inline double timeRun(const QString &program, const QStringList &args, const QString &dir)
{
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
    return double(t.nsecsElapsed()) / 1e6;
}

// Runs `program` `runs` times in `dir`; returns the wall times in milliseconds, sorted.
inline std::vector<double> timeRuns(const QString &program, const QStringList &args,
                                    const QString &dir, int runs)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i)
        ms.push_back(timeRun(program, args, dir));
    std::sort(ms.begin(), ms.end());
    return ms;
}

// One program of a series timed in turn: its name as printed, the program and its arguments.
struct Command
{
    QString name;
    QString program;
    QStringList args;
};

// Every command runs `runs` times, the commands taking turns, so that a machine whose load
// changes during the benchmark weighs on every series alike; each series is returned sorted,
// in the order of `commands`.
inline std::vector<std::vector<double>> timeRunsInTurn(const std::vector<Command> &commands,
                                                       const QString &dir, int runs)
{
    std::vector<std::vector<double>> t(commands.size());
    for (int i = 0; i < runs; ++i) {
        for (size_t c = 0; c < commands.size(); ++c)
            t[c].push_back(timeRun(commands[c].program, commands[c].args, dir));
    }
    for (std::vector<double> &series : t)
        std::sort(series.begin(), series.end());
    return t;
}

// Prints each series (min and median) and the ratio of its median to the first one's, which is
// the baseline.
inline void printSeries(const std::vector<Command> &commands,
                        const std::vector<std::vector<double>> &series)
{
    QTextStream out(stdout);
    const auto med = [](const std::vector<double> &v) { return v[v.size() / 2]; };
    qsizetype width = 0;
    for (const Command &c : commands)
        width = std::max(width, c.name.size());
    width += 2;
    for (size_t c = 0; c < commands.size(); ++c) {
        out << commands[c].name.leftJustified(width)
            << QStringLiteral("min %1 ms  median %2 ms")
                   .arg(series[c].front(), 0, 'f', 1)
                   .arg(med(series[c]), 0, 'f', 1);
        if (c > 0)
            out << QStringLiteral("  ratio (median) %1")
                       .arg(med(series[c]) / med(series[0]), 0, 'f', 2);
        out << '\n';
    }
}

} // namespace bench
