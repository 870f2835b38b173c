// The searches of the delivery-loading form and its pickers on the database of ten years of an
// office (common/TenYears.h): the time from the search key until the grid has painted its first
// screen, beside the floor, the dialog's own statement limited to its first 50 rows and read,
// in the same process on the same connection. Prints min/median of each and the ratio of the
// medians for
//   - the delivery document search, empty number (every document matches);
//   - the invoice search, empty number (every picking list matches);
//   - the customer search by a Thai name part many customers share ("พลาสติก") and by one few
//     have ("เซรามิก"), looked for anywhere in the name.
//
// usage: bench_search_tenyears [--backend sqlite|postgresql] [documents] [runs] [folder]
//        (defaults sqlite, 100000 and 15; on SQLite a folder keeps the database for the next run)
#include "common/BenchBackend.h"
#include "common/SearchTiming.h"
#include "common/TenYears.h"
#include "fixtures/Workspace.h"

#include "data/Dm_Config.h"
#include "data/Settings.h"
#include "data/U_DM.h"
#include "forms/search/F_SearchCustomer.h"
#include "forms/search/Fr_SearchDVDNo.h"
#include "forms/search/Fr_SearchIvNo.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

// The statement `set` ran last, limited to 50 rows, prepared, bound and read as a grid's first
// screen reads it.
double timeFloor(platform::db::Connection &c, const platform::db::Query &set, int fields)
{
    const QString sql = c.dialect().limitSelect(set.sqlText(), 50);
    QElapsedTimer t;
    t.start();
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    platform::db::prepareAndBind(c, q, sql, [&](const QString &name) { return set.param(name); });
    bench::execAndReadFirst(q, fields);
    return double(t.nsecsElapsed()) / 1e6;
}

double timeSearch(QWidget *edit, QAbstractItemView *grid, const platform::db::Query &set)
{
    const double ms = bench::pressEnterAndPaint(edit, grid);
    if (!set.isActive() || set.isEmpty())
        bench::fail(QStringLiteral("the search did not run or found nothing"));
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList a = app.arguments();
    const platform::db::Backend backend = bench::takeBackend(a, "bench_search_tenyears");
    const int documents = a.size() > 1 ? qMax(1000, a.at(1).toInt()) : 100000;
    const int runs = a.size() > 2 ? qMax(1, a.at(2).toInt()) : 15;
    const QString keep = a.size() > 3 ? a.at(3) : QString();

    QTextStream out(stdout);
    fixtures::Workspace ws(backend);
    QElapsedTimer t;
    t.start();
    bool made = true;
    try {
        if (backend == platform::db::Backend::SQLite && !keep.isEmpty()) {
            QDir().mkpath(keep);
            made = bench::ensureTenYearsSqlite(keep, QStringLiteral("QLX"), documents);
        } else {
            bench::fillTenYears(*ws.open(QStringLiteral("QLX"), true), documents);
        }
    } catch (const platform::Error &e) {
        bench::fail(e.message());
    }
    if (made)
        out << QString("%1: generated ten years of %2 delivery documents in %3 s\n")
                   .arg(platform::db::backendName(backend))
                   .arg(documents)
                   .arg(t.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();
    QDir::setCurrent(ws.path());
    if (backend == platform::db::Backend::SQLite && !keep.isEmpty())
        data::Settings::current().database.dataFolder = QDir(keep).absolutePath();
    TDMConfig config;
    config.ThaiLanguage = true;
    TDM dm {config};
    dm.Arguments = {.menuId = 12, .userId = 34, .database = "QLX", .selector = 2};
    dm.DMdata.open();
    platform::db::Connection &db = dm.DMdata;

    {
        TFrSearchDVDNo search(dm, config);
        search.TableName = QStringLiteral("SupplyingHd");
        bench::showActive(search);
        search.Code->setText(QString());
        bench::compareSearch(
            QString("document search, empty number (%1 documents stored)").arg(documents), runs,
            [&] { return timeSearch(search.Code, search.DgSearch, search.QSearch); },
            [&] { return timeFloor(db, search.QSearch, 4); },
            [&] { return search.QSearch.rowCount(); });
    }
    {
        TFrSearchIvNo search(dm, config);
        search.TableName = QStringLiteral("IvHd");
        search.IvTypeFilter = QStringLiteral("B");
        bench::showActive(search);
        search.Code->setText(QString());
        bench::compareSearch(
            QString("invoice search, empty number (%1 invoices stored)")
                .arg(documents + documents / 10),
            runs, [&] { return timeSearch(search.Code, search.DgSearch, search.QSearch); },
            [&] { return timeFloor(db, search.QSearch, 8); },
            [&] { return search.QSearch.rowCount(); });
    }
    {
        TF_SearchCustomer search(dm, config);
        bench::showActive(search);
        for (const QString &typed : {QStringLiteral("พลาสติก"), QStringLiteral("เซรามิก")}) {
            search.CustomerName->setText(typed);
            bench::compareSearch(
                QString("customer search, Thai name part \"%1\" (%2 customers stored)")
                    .arg(typed)
                    .arg(documents),
                runs, [&] { return timeSearch(search.CustomerName, search.grid(), search.QSearch); },
                [&] { return timeFloor(db, search.QSearch, 7); },
                [&] { return search.QSearch.rowCount(); });
        }
    }
    return 0;
}
