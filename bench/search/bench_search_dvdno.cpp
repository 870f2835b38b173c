// The delivery document search over a large store: the time from the search key (Enter in the
// number field) until the grid has painted its first screen, beside the same SQL run directly
// and its first 50 rows read, in the same process on the same connection. Prints min/median of
// each and the ratio of the medians, for a number typed in part and for an empty number (every
// document matches: the grid must not read them all before it shows anything).
//
// usage: bench_search_dvdno [--backend sqlite|postgresql] [documents] [runs]
//        (defaults sqlite, 200000 and 25)
#include "common/BenchBackend.h"
#include "common/SearchTiming.h"
#include "fixtures/Workspace.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "forms/search/Fr_SearchDVDNo.h"
#include "platform/core/Dialogs.h"
#include "platform/db/Dialect.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTextStream>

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
        if (!q.exec())
            bench::fail(q);
    }
    db.commit();
    // A server plans from its statistics: gather them for the new rows, as its autovacuum would
    // soon after a load this size.
    if (c.backend() == platform::db::Backend::PostgreSQL)
        c.execute(QStringLiteral("ANALYZE SupplyingHd"));
}

// The dialog: Enter in the number field runs the search; the grid paints synchronously.
double timeDialog(TFrSearchDVDNo &search, const QString &typed)
{
    search.Code->setText(typed);
    const double ms = bench::pressEnterAndPaint(search.Code, search.DgSearch);
    if (search.DgSearch->model()->rowCount() == 0 && search.QSearch.isEmpty()
        && !search.QSearch.isActive())
        bench::fail(QStringLiteral("the search did not run"));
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
    bench::execAndReadFirst(q, 4);
    return double(t.nsecsElapsed()) / 1e6;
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
    TDM dm {config};
    dm.Arguments = {.menuId = 12, .userId = 34, .database = "QLX", .selector = 2};
    dm.DMdata.open();

    TFrSearchDVDNo search(dm, config);
    search.TableName = QStringLiteral("SupplyingHd");
    bench::showActive(search);
    const QString sql = search.QSearch.sql().join('\n');
    for (const QString &typed : {QStringLiteral("0012"), QString()})
        bench::compareSearch(
            QString("number typed \"%1\" (%2 documents stored)").arg(typed).arg(documents), runs,
            [&] { return timeDialog(search, typed); },
            [&] { return timeDirect(dm.DMdata, sql, typed); },
            [&] { return search.QSearch.rowCount(); });
    return 0;
}
