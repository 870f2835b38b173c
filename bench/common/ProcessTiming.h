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

// A program and its baseline run `runs` times each, taking turns, so that a machine whose load
// changes during the benchmark weighs on both series alike; each series is returned sorted.
struct PairTimes
{
    std::vector<double> baseline;
    std::vector<double> program;
};
inline PairTimes timeRunsInTurn(const QString &baseline, const QStringList &baselineArgs,
                                const QString &program, const QStringList &programArgs,
                                const QString &dir, int runs)
{
    PairTimes t;
    for (int i = 0; i < runs; ++i) {
        t.baseline.push_back(timeRun(baseline, baselineArgs, dir));
        t.program.push_back(timeRun(program, programArgs, dir));
    }
    std::sort(t.baseline.begin(), t.baseline.end());
    std::sort(t.program.begin(), t.program.end());
    return t;
}

// Prints both series and the ratio of their medians (program over baseline).
inline void printPair(const QString &baselineName, const std::vector<double> &baseline,
                      const QString &programName, const std::vector<double> &program)
{
    QTextStream out(stdout);
    const auto med = [](const std::vector<double> &v) { return v[v.size() / 2]; };
    const int width = int(std::max(baselineName.size(), programName.size())) + 2;
    out << baselineName.leftJustified(width)
        << QStringLiteral("min %1 ms  median %2 ms\n").arg(baseline.front(), 0, 'f', 1).arg(med(baseline), 0, 'f', 1);
    out << programName.leftJustified(width)
        << QStringLiteral("min %1 ms  median %2 ms\n").arg(program.front(), 0, 'f', 1).arg(med(program), 0, 'f', 1);
    out << QStringLiteral("ratio (median)").leftJustified(width)
        << QString::number(med(program) / med(baseline), 'f', 2) << '\n';
}

} // namespace bench
