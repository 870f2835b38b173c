// The delivery document search over a large store: the time from the search key (Enter in the
// number field) until the grid has painted its first screen, beside the same SQL run directly
// and its first 50 rows read, in the same process on the same connection. Prints min/median of
// each and the ratio of the medians, for a number typed in part and for an empty number (every
// document matches: the grid must not read them all before it shows anything).
//
// usage: bench_search_dvdno [--backend sqlite|postgresql] [documents] [runs]
//        (defaults sqlite, 200000 and 25)
#include "common/BenchBackend.h"
#include "fixtures/Workspace.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "forms/search/Fr_SearchDVDNo.h"
#include "platform/core/Dialogs.h"
#include "platform/db/Dialect.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Documents SP<yy><7 digits>, one a day backwards from today, one in 40 cancelled.
void generate(platform::db::Connection &c, int count)
{
    QSqlDatabase db = c.database();
    db.transaction();
    QSqlQuery q(db);
    q.prepare("INSERT INTO SupplyingHd (DVDNo, SupplyingDate, DelFlag, LicensePlate, Notes) "
              "VALUES (?, ?, ?, ?, ?)");
    QRandomGenerator rng(42);
    const QDate start(2020, 1, 1);
    for (int i = 0; i < count; ++i) {
        const QDate day = start.addDays(i / 100);
        q.addBindValue(QStringLiteral("SP%1%2")
                           .arg(day.year() % 100, 2, 10, QLatin1Char('0'))
                           .arg(i + 1, 7, 10, QLatin1Char('0')));
        q.addBindValue(platform::db::sqliteDateTimeText(QDateTime(day, QTime(0, 0))));
        q.addBindValue(rng.bounded(40) == 0 ? "Y" : "N");
        q.addBindValue(QStringLiteral("%1-%2").arg(rng.bounded(100)).arg(rng.bounded(10000)));
        q.addBindValue(QStringLiteral("รอบส่งสินค้า %1").arg(i));
        if (!q.exec()) {
            QTextStream(stderr) << q.lastError().text() << "\n";
            std::exit(2);
        }
    }
    db.commit();
    // A server plans from its statistics: gather them for the new rows, as its autovacuum would
    // soon after a load this size.
    if (c.backend() == platform::db::Backend::PostgreSQL)
        c.execute(QStringLiteral("ANALYZE SupplyingHd"));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double minimum(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

// The dialog: Enter in the number field runs the search; the grid paints synchronously.
double timeDialog(TFrSearchDVDNo &search, const QString &typed, int *rowsRead)
{
    search.Code->setFocus();
    search.Code->setText(typed);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QElapsedTimer t;
    t.start();
    QApplication::sendEvent(search.Code, &enter);
    search.DgSearch->viewport()->repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    *rowsRead = search.QSearch.rowCount();
    if (search.DgSearch->model()->rowCount() == 0 && search.QSearch.isEmpty()
        && !search.QSearch.isActive()) {
        QTextStream(stderr) << "the search did not run\n";
        std::exit(2);
    }
    return ms;
}

// The same statement run directly, its first 50 rows read.
double timeDirect(platform::db::Connection &c, const QString &sql, const QString &typed)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    q.prepare(QString(sql).replace(QStringLiteral(":Code"), QStringLiteral("?")));
    q.addBindValue(DVDNoPattern(typed));
    if (!q.exec()) {
        QTextStream(stderr) << q.lastError().text() << "\n";
        std::exit(2);
    }
    int n = 0;
    while (n < 50 && q.next()) {
        for (int f = 0; f < 4; ++f)
            (void)q.value(f);
        ++n;
    }
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList a = app.arguments();
    const platform::db::Backend backend = bench::takeBackend(a, "bench_search_dvdno");
    const int documents = a.size() > 1 ? a.at(1).toInt() : 200000;
    const int runs = a.size() > 2 ? a.at(2).toInt() : 25;

    fixtures::Workspace ws(backend);
    ws.createBusiness();
    {
        auto c = ws.open(QStringLiteral("QLX"));
        QElapsedTimer t;
        t.start();
        generate(*c, documents);
        QTextStream(stdout) << QString("%1: generated %2 documents in %3 s\n")
                                   .arg(platform::db::backendName(backend))
                                   .arg(documents)
                                   .arg(t.elapsed() / 1000.0, 0, 'f', 1);
    }
    QDir::setCurrent(ws.path());
    TDMConfig config;
    config.ThaiLanguage = true;
    TDM dm;
    dm.Arguments = {"12", "34", "QLX", "0", "2"};
    dm.DMdata.open();

    TFrSearchDVDNo search(dm, config);
    search.TableName = QStringLiteral("SupplyingHd");
    search.show();
    search.activateWindow();
    QElapsedTimer wait;
    wait.start();
    while (!search.isActiveWindow() && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QString sql = search.QSearch.sql().join('\n');

    QTextStream out(stdout);
    for (const QString &typed : {QStringLiteral("0012"), QString()}) {
        std::vector<double> dialog, direct;
        int rowsRead = 0;
        // One untimed round of each warms the page cache and the statement cache.
        timeDialog(search, typed, &rowsRead);
        timeDirect(dm.DMdata, sql, typed);
        for (int i = 0; i < runs; ++i) {
            dialog.push_back(timeDialog(search, typed, &rowsRead));
            direct.push_back(timeDirect(dm.DMdata, sql, typed));
        }
        out << QString("number typed \"%1\" (%2 documents stored)\n").arg(typed).arg(documents);
        out << QString("  SQL directly, first 50 rows   min %1 ms  median %2 ms\n")
                   .arg(minimum(direct), 0, 'f', 2)
                   .arg(median(direct), 0, 'f', 2);
        out << QString("  search key to first screen    min %1 ms  median %2 ms  (%3 rows read)\n")
                   .arg(minimum(dialog), 0, 'f', 2)
                   .arg(median(dialog), 0, 'f', 2)
                   .arg(rowsRead);
        out << QString("  ratio (median)                %1\n")
                   .arg(median(dialog) / median(direct), 0, 'f', 2);
    }
    return 0;
}
