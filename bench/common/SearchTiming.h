#pragma once

// Shared by the search benchmarks: the search key pressed in a search dialog until its grid has
// painted the first screen, beside the dialog's statement run directly with its first rows read,
// timed alternately in one process on one connection and printed as min/median and the ratio of
// the medians.

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

[[noreturn]] inline void fail(const QString &text)
{
    QTextStream(stderr) << text << "\n";
    std::exit(2);
}

[[noreturn]] inline void fail(const QSqlQuery &q)
{
    fail(q.lastError().text());
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double minimum(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

// Shows the dialog and waits (up to 5 s) until it is the active window, as a user sees it.
inline void showActive(QWidget &dialog)
{
    dialog.show();
    dialog.activateWindow();
    QElapsedTimer wait;
    wait.start();
    while (!dialog.isActiveWindow() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Enter in `edit` (which runs the search) and a synchronous repaint of the grid: milliseconds.
inline double pressEnterAndPaint(QWidget *edit, QAbstractItemView *grid)
{
    edit->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QElapsedTimer t;
    t.start();
    QApplication::sendEvent(edit, &enter);
    grid->viewport()->repaint();
    return double(t.nsecsElapsed()) / 1e6;
}

// Executes the prepared, bound `q` forward-only and reads the first `rows` rows' first `fields`
// fields, as a grid's first screen does.
inline void execAndReadFirst(QSqlQuery &q, int fields, int rows = 50)
{
    if (!q.exec())
        fail(q);
    for (int n = 0; n < rows && q.next(); ++n)
        for (int f = 0; f < fields; ++f)
            (void)q.value(f);
}

// One untimed round of each (page cache, statement cache), then `runs` alternating timed rounds;
// prints the two series under `title` and the ratio of the medians (dialog over SQL).
inline void compareSearch(const QString &title, int runs, const std::function<double()> &dialog,
                          const std::function<double()> &direct,
                          const std::function<int()> &rowsRead)
{
    std::vector<double> dialogTimes, directTimes;
    dialog();
    direct();
    for (int i = 0; i < runs; ++i) {
        dialogTimes.push_back(dialog());
        directTimes.push_back(direct());
    }
    QTextStream out(stdout);
    out << title << '\n';
    out << QStringLiteral("  SQL directly, first 50 rows   min %1 ms  median %2 ms\n")
               .arg(minimum(directTimes), 0, 'f', 2)
               .arg(median(directTimes), 0, 'f', 2);
    out << QStringLiteral("  search key to first screen    min %1 ms  median %2 ms  (%3 rows read)\n")
               .arg(minimum(dialogTimes), 0, 'f', 2)
               .arg(median(dialogTimes), 0, 'f', 2)
               .arg(rowsRead());
    out << QStringLiteral("  ratio (median)                %1\n")
               .arg(median(dialogTimes) / median(directTimes), 0, 'f', 2);
}

} // namespace bench
