#pragma once

// Shared by the report benchmarks, which run each case in a child process so that its peak
// memory is its own: the child prints one line "RESULT key=value key=value ..." and the parent
// reads it back.

#include <QHash>
#include <QString>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace bench {

// The process's peak resident memory so far, in kB (on Windows its peak working set).
inline long peakKb()
{
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS c {};
    GetProcessMemoryInfo(GetCurrentProcess(), &c, sizeof c);
    return long(c.PeakWorkingSetSize / 1024);
#else
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
#endif
}

// The values of the first RESULT line of a child's output (empty when there is none).
inline QHash<QString, double> readResult(const QString &output)
{
    QHash<QString, double> values;
    for (const QString &line : output.split(u'\n')) {
        if (!line.startsWith(QLatin1String("RESULT ")))
            continue;
        for (const QString &kv : line.mid(7).split(u' ', Qt::SkipEmptyParts))
            values.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1).toDouble());
        break;
    }
    return values;
}

} // namespace bench
