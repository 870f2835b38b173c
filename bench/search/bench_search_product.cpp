// The product search in its production layout (on-hand, in-production, back-order and
// back-send-order quantities) over a large store: the time from the search key (Enter in the
// code field) until the grid has painted its first screen, beside the same SQL run directly and
// its first 50 rows read, in the same process on the same connection. Prints min/median of each
// and the ratio of the medians, for a code typed in part and for an empty code (every product
// matches: the grid must not read them all before it shows anything).
//
// usage: bench_search_product [products] [order rows] [runs]   (defaults 100000, 1000000, 10)
#include "common/SearchTiming.h"
#include "fixtures/Workspace.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "forms/search/Fr_SearchProductService.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTextStream>

namespace {

using bench::fail;

// Runs `sql` once per row of `rows`, each row's values bound in order.
void insertRows(QSqlDatabase &db, const QString &sql, int count,
                const std::function<QVariantList(int)> &row)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        fail(q);
    for (int i = 0; i < count; ++i) {
        for (const QVariant &v : row(i))
            q.addBindValue(v);
        if (!q.exec())
            fail(q);
    }
}

// Products P000001.. with a small unit each, production figures for every other one; sales-order
// lines (a quarter open), picking-slip and bill lines on them, purchase-order lines and receipts:
// `orderRows` lines in all.
void generate(platform::db::Connection &c, int products, int orderRows)
{
    QSqlDatabase db = c.database();
    db.transaction();
    QRandomGenerator rng(42);
    insertRows(db, "INSERT INTO Config (RunYear, SearchProductNo, SearchProductMethod, "
                   "ShowLastSearch) VALUES (2026, 6, 0, 'N')",
               1, [](int) { return QVariantList {}; });
    insertRows(db,
               "INSERT INTO Product (Id, Code, ThaiName, ProductType, Blocked, MasterCode, "
               "TechNicName2) VALUES (?, ?, ?, 'F', 'N', 'N', ?)",
               products, [](int i) {
                   return QVariantList {i + 1, QStringLiteral("P%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                                        QStringLiteral("มาสเตอร์แบทช์ทดสอบ %1").arg(i + 1),
                                        QStringLiteral("TN-%1").arg(i % 997)};
               });
    insertRows(db,
               "INSERT INTO ProductUnits (Id, Product, UnitName, Fraction, SmallUnitFlag) VALUES "
               "(?, ?, 'KG', 1, 'Y')",
               products, [](int i) { return QVariantList {i + 1, i + 1}; });
    insertRows(db,
               "INSERT INTO ProductonhandMFG (product, onhand, WorkOrderOH, PreIsQty, WKIsQty, "
               "OH_WKIsQty) VALUES (?, ?, '500.00 KG', '0.00 KG', '0.00 KG', ?)",
               products / 2, [](int i) {
                   const QString stock = QStringLiteral("%1.00 KG").arg(i % 5000);
                   return QVariantList {2 * i + 1, stock, stock};
               });
    const int soLines = orderRows * 4 / 10;
    const int ivLines = orderRows * 3 / 10;
    const int poLines = orderRows * 2 / 10;
    const int mrLines = orderRows - soLines - ivLines - poLines;
    insertRows(db, "INSERT INTO SoHd (Id, SoNo, Clear, DelFlag) VALUES (?, ?, 'N', 'N')", 1000,
               [](int i) { return QVariantList {i + 1, QStringLiteral("SO%1").arg(i + 1)}; });
    insertRows(db,
               "INSERT INTO SoDt (SoHd, Product, Quantity, Fraction, Clear) VALUES (?, ?, ?, 1, ?)",
               soLines, [&](int i) {
                   return QVariantList {i % 1000 + 1, int(rng.bounded(products)) + 1,
                                        double(rng.bounded(1, 2000)),
                                        i % 4 == 0 ? "N" : "Y"};
               });
    insertRows(db,
               "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman) VALUES (?, ?, "
               "'2026-03-01 00:00:00', ?, 1, 1)",
               1000, [](int i) {
                   return QVariantList {i + 1, QStringLiteral("IV%1").arg(i + 1), i % 2 ? "A" : "B"};
               });
    insertRows(db,
               "INSERT INTO IvDt (IvHd, Product, Quantity, Fraction, SoDt) VALUES (?, ?, ?, 1, ?)",
               ivLines, [&](int i) {
                   const int line = int(rng.bounded(soLines)) + 1;
                   return QVariantList {i % 1000 + 1, int(rng.bounded(products)) + 1,
                                        double(rng.bounded(1, 500)), line};
               });
    insertRows(db,
               "INSERT INTO PoDt (PoHd, Product, Quantity, Fraction, Clear) VALUES (1, ?, ?, 1, ?)",
               poLines, [&](int i) {
                   return QVariantList {int(rng.bounded(products)) + 1,
                                        double(rng.bounded(1, 2000)), i % 3 == 0 ? "N" : "Y"};
               });
    insertRows(db, "INSERT INTO Mrhd (Id, MrNo) VALUES (1, 'MR1')", 1,
               [](int) { return QVariantList {}; });
    insertRows(db,
               "INSERT INTO MrDt (Mrhd, PoDt, Product, Quantity, Fraction) VALUES (1, ?, ?, ?, 1)",
               mrLines, [&](int) {
                   return QVariantList {int(rng.bounded(poLines)) + 1,
                                        int(rng.bounded(products)) + 1,
                                        double(rng.bounded(1, 500))};
               });
    db.commit();
}

// The dialog: Enter in the code field runs the search; the grid paints synchronously.
double timeDialog(TFrSearchProductService &search, const QString &typed)
{
    search.Code->setText(typed);
    const double ms = bench::pressEnterAndPaint(search.Code, search.DgSearch);
    if (!search.QSearch.isActive())
        fail(QStringLiteral("the search did not run"));
    return ms;
}

// The same statement run directly with the same values, its first 50 rows read.
double timeDirect(platform::db::Connection &c, const TFrSearchProductService &search)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    QString sql = search.QSearch.sql().join('\n');
    QVariantList values;
    // Named markers in the order they appear, each bound positionally.
    static const QRegularExpression marker(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QString positional;
    int last = 0;
    for (auto it = marker.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        positional += sql.mid(last, m.capturedStart() - last) + QLatin1Char('?');
        values << search.QSearch.param(m.captured(1));
        last = int(m.capturedEnd());
    }
    positional += sql.mid(last);
    q.prepare(positional);
    for (const QVariant &v : values)
        q.addBindValue(v);
    bench::execAndReadFirst(q, 14);
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const int products = a.size() > 1 ? a.at(1).toInt() : 100000;
    const int orderRows = a.size() > 2 ? a.at(2).toInt() : 1000000;
    const int runs = a.size() > 3 ? a.at(3).toInt() : 10;

    fixtures::Workspace ws;
    ws.createBusiness();
    {
        auto c = ws.open(QStringLiteral("QLX"));
        QElapsedTimer t;
        t.start();
        generate(*c, products, orderRows);
        QTextStream(stdout) << QString("generated %1 products and %2 order rows in %3 s\n")
                                   .arg(products)
                                   .arg(orderRows)
                                   .arg(t.elapsed() / 1000.0, 0, 'f', 1);
    }
    QDir::setCurrent(ws.path());
    TDMConfig config;
    config.ThaiLanguage = true;
    TDM dm {config};
    dm.Arguments = {.menuId = 11, .userId = 34, .database = "QLX", .selector = 1};
    dm.DMdata.open();
    dm.ReopenConfig();

    TFrSearchProductService search(dm, config);
    search.ProductKind = QStringLiteral(" ");
    bench::showActive(search);
    for (const QString &typed : {QStringLiteral("P0123"), QString()})
        bench::compareSearch(QString("code typed \"%1\" (%2 products, %3 order rows)")
                                 .arg(typed)
                                 .arg(products)
                                 .arg(orderRows),
                             runs, [&] { return timeDialog(search, typed); },
                             [&] { return timeDirect(dm.DMdata, search); },
                             [&] { return search.QSearch.rowCount(); });
    return 0;
}
