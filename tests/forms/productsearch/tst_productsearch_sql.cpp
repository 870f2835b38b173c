/*
 * Checks product search against a freshly filled demo business database. A table row becomes an
 * Input, search() turns that into SQL text plus named parameters, and DemoBusiness::rows() runs it
 * and flattens the result into "CODE=value" strings that are compared with a fixed list. The order
 * of products in that list is part of what is checked. The work-order and description queries run
 * on the same demo data, while the size, customer-login and total-text tests call plain functions
 * and need no database.
 */
#include "fixtures/Workspace.h"

#include "demo/DemoData.h"
#include "forms/search/ProductSearchSql.h"
#include "platform/db/Dialect.h"

#include <QTest>

#include <algorithm>

using namespace productsearch;

// Lets QTest store a KindItem in a data column and fetch it again. The macro has to stand at
// global scope, outside the namespaces, and before the first addColumn or QFETCH of that type.
Q_DECLARE_METATYPE(productsearch::KindItem)

namespace {

// Used both to fill the demo data and as the year a search asks for. The two must agree, or the
// price layout's 500 in stock would come back as 0.
constexpr int RunYear = 2026;

// The demo company's business database.
struct DemoBusiness
{
    // The schema has to exist before the demo rows go in, and both come before the connection that
    // the tests query through is opened. After construction the database is ready for a setup
    // script or a search.
    DemoBusiness()
    {
        auto c = ws.open(QStringLiteral("QLX"), true);
        demo::createBusinessSchema(*c, QStringLiteral(RPQLX_SOURCE_DIR "/db"));
        demo::fillBusinessDemo(*c, RunYear);
        connection = ws.open(QStringLiteral("QLX"));
    }

    // Turns a readable code such as PTYPE/PM into the Id that Input expects. Both arguments go
    // straight into the SQL text, so they must be plain codes without quotes. A result that is no
    // number becomes 0, the same value the search test passes for "no product type".
    int miscId(const QString &group, const QString &code)
    {
        return ws.scalar(QStringLiteral("QLX"),
                         QStringLiteral("SELECT Id FROM Misc WHERE GroupCode = '%1' AND Code = '%2'")
                             .arg(group, code))
            .toInt();
    }

    // "CODE=value of field" for every row, in the order the query returned them; rows of one
    // code (one per unit) come in no fixed order and are sorted.
    QStringList rows(const Query &query, const QString &field)
    {
        platform::db::Query q(*connection);
        q.sql() = query.sql;
        // Values are bound by name before the query is opened; the SQL text itself holds just the
        // placeholders.
        for (auto it = query.params.begin(); it != query.params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QStringList out;
        // With an empty field name a row reads "SVTRN01=", which suits tests that care about the
        // products found and not about a column.
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.value(r, QStringLiteral("Code")).toString() + QLatin1Char('=')
                       + (field.isEmpty() ? QString() : q.value(r, field).toString());
        // Cuts at the first equals sign, so "PKBAG25=SACK" gives "PKBAG25".
        auto code = [](const QString &row) { return row.section(QLatin1Char('='), 0, 0); };
        // Sorts within neighbouring rows of one code and leaves the order between codes as the
        // query gave it, so a wrong product order still fails. The sort is by text: "MBK2001=1700"
        // comes before "MBK2001=68" because 1 sorts before 6.
        for (auto run = out.begin(); run != out.end();) {
            // The search starts at the run's own first row, whose code equals itself, so end lies
            // at least one row further and the loop moves on.
            auto end = std::find_if(run, out.end(), [&](const QString &r) { return code(r) != code(*run); });
            std::sort(run, end);
            run = end;
        }
        return out;
    }

    // Declared before the connection on purpose: members are destroyed in reverse order, so the
    // connection closes while the workspace still exists.
    fixtures::Workspace ws;
    std::unique_ptr<platform::db::Connection> connection;
};

// A back order reduced by a picking slip and by a bill made without one, and a bill that came
// from a picking slip (not counted twice).
const char backOrderScript[]
    = "INSERT INTO SoHd (Id, SoNo, Clear, DelFlag) VALUES (900, 'SO-T1', 'N', 'N')\n/\n"
      "INSERT INTO SoDt (Id, SoHd, Product, Quantity, Fraction, Clear) VALUES (900, 900, "
      "(SELECT Id FROM Product WHERE Code = 'RMLLDPE'), 100, 25, 'N')\n/\n"
      "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman) VALUES (900, 'T-B1', "
      "'2026-03-01 00:00:00', 'B', 1, 1)\n/\n"
      "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman) VALUES (901, 'T-A1', "
      "'2026-03-02 00:00:00', 'A', 1, 1)\n/\n"
      "INSERT INTO IvDt (IvHd, Product, Quantity, Fraction, SoDt) VALUES (900, (SELECT Id FROM "
      "Product WHERE Code = 'RMLLDPE'), 40, 25, 900)\n/\n"
      "INSERT INTO IvDt (IvHd, Product, Quantity, Fraction, SoDt) VALUES (901, (SELECT Id FROM "
      "Product WHERE Code = 'RMLLDPE'), 10, 25, 900)\n/\n"
      "INSERT INTO IvDt (IvHd, Product, Quantity, Fraction, SoDt, IvDtB) VALUES (901, (SELECT Id "
      "FROM Product WHERE Code = 'RMLLDPE'), 40, 25, 900, 1)";

} // namespace

// QTest calls a slot once for each row that its _data partner adds. Tests that touch the database
// build their own DemoBusiness, so rows added by one setup script are not carried along in a
// shared object.
class TestProductSearchSql : public QObject
{
    Q_OBJECT

private slots:
    // Each layout's query on the demo rows: the products found and one column of each row.
    void searchOnDemoRows_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<KindItem>("kind");
        QTest::addColumn<QStringList>("sizes");
        QTest::addColumn<QString>("pType");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");

        const auto none = KindItem::None;
        // Width, length and height in that order. The test reads positions 0 to 2, so a sizes list
        // needs three entries even when none is set.
        const QStringList noSize {"", "", ""};
        rows.newRow("plain list: code prefix, blocked left out")
            << 0 << "MB" << "" << false << none << noSize << "" << false << "" << "Remark"
            << QStringList {"MBB4001=", "MBK2001=", "MBR3001=", "MBW1001=", "MBY5001="};
        // Searches for the same text as the next row. There the contains flag is set and MBW1001
        // turns up, here the text would have to begin the name.
        rows.newRow("name from its middle with start-with finds nothing")
            << 5 << "" << "สีขาว" << false << none << noSize << "" << false << "" << ""
            << QStringList {};
        rows.newRow("name from its middle with contains")
            << 9 << "" << "สีขาว" << true << none << noSize << "" << false << "" << ""
            << QStringList {"MBW1001="};
        // In this layout Remark carries the unit's name, so a product with two units gives two
        // rows of one code, which rows() puts in text order.
        rows.newRow("units layout: one row per unit")
            << 1 << "MBW" << "" << false << none << noSize << "" << false << "" << "Remark"
            << QStringList {"MBW1001=กิโลกรัม", "MBW1001=ถุง 25 กก."};
        rows.newRow("information layout: several material texts give one remark")
            << 3 << "MBW1001" << "" << false << none << noSize << "" << false << "" << "Remark"
            << QStringList {"MBW1001=PE - มาตรฐาน"};
        // The text is material, " - ", model. Without a model the separator stays at the end, and
        // the expected value includes its trailing blank.
        rows.newRow("information layout: a material without a model")
            << 3 << "CPPP" << "" << false << none << noSize << "" << false << "" << "Remark"
            << QStringList {"CPPP101=PP โฮโมโพลิเมอร์ - "};
        // Both units keep their row, and the one without stock reads 0 and not an empty text. The
        // result sorts as "0" before "500".
        rows.newRow("price layout: stock of the run year per unit")
            << 4 << "MBW1001" << "" << false << none << noSize << "" << false << "" << "Qnty"
            << QStringList {"MBW1001=0", "MBW1001=500"};
        rows.newRow("price layout: attribute of group 3 and of group 5")
            << 4 << "PKBAG" << "" << false << none << noSize << "" << false << ""
            << "Field02" << QStringList {"PKBAG25=SACK", "PKBAG25=SACK"};
        // The larger price is 25 times the smaller one (68 * 25 = 1700). It is listed first
        // because the comparison is by text.
        rows.newRow("price layout: price per unit")
            << 4 << "MBK" << "" << false << none << noSize << "" << false << "" << "Price"
            << QStringList {"MBK2001=1700", "MBK2001=68"};
        rows.newRow("production layout: on hand from the production figures")
            << 6 << "MBK" << "" << false << none << noSize << "" << false << "" << "Onhand"
            << QStringList {"MBK2001=750.00 KG"};
        // Number and unit are joined with a blank, so with no figure the blank and the unit
        // remain: " KG".
        rows.newRow("production layout: on hand without figures is the unit")
            << 7 << "RMTIO2" << "" << false << none << noSize << "" << false << "" << "Onhand"
            << QStringList {"RMTIO2= KG"};
        // Products without open order lines stay in the list with an empty text, not with "0.00
        // KG".
        rows.newRow("production layout: back order of open sales-order lines")
            << 8 << "MB" << "" << false << none << noSize << "" << false << "" << "Backorder"
            << QStringList {"MBB4001=", "MBK2001=1000.00 KG", "MBR3001=", "MBW1001=312.50 KG",
                            "MBY5001="};
        // Quantities count in the small unit, quantity times fraction. Ordered are 100 * 25 =
        // 2500; the lines of 40 * 25 = 1000 and 10 * 25 = 250 come off, which leaves 1250. The
        // last line, the one with IvDtB set, repeats the 40 already taken off; counting it too
        // would leave 250.
        rows.newRow("production layout: back order less picking slips and bills")
            << 6 << "RMLLDPE" << "" << false << none << noSize << "" << false << backOrderScript
            << "Backorder" << QStringList {"RMLLDPE=1250.00 KG"};
        rows.newRow("production layout: back-send order less receipts")
            << 6 << "RM" << "" << false << none << noSize << "" << false << ""
            << "BackSendOrder"
            << QStringList {"RMCACO3=3000.00 KG", "RMLLDPE=0.00 KG", "RMTIO2=1000.00 KG"};
        rows.newRow("kind: services")
            << 0 << "" << "" << false << KindItem::Service << noSize << "" << false << "" << ""
            << QStringList {"SVTRN01="};
        rows.newRow("kind: sundries")
            << 0 << "" << "" << false << KindItem::Misc << noSize << "" << false << "" << ""
            << QStringList {"PKBAG25="};
        rows.newRow("kind: raw materials")
            << 0 << "" << "" << false << KindItem::RawMaterial << noSize << "" << false << ""
            << "" << QStringList {"RMCACO3=", "RMLLDPE=", "RMTIO2="};
        // Raw materials count as goods here, so the RM codes appear in this list as well as under
        // their own kind. PKBAG25 and SVTRN01 are the ones missing.
        rows.newRow("kind: goods leave out services and sundries")
            << 0 << "" << "" << false << KindItem::TradeProduct << noSize << "" << false << ""
            << "" << QStringList {"CPABS103=", "CPPE102=", "CPPP101=", "CPPVC104=", "MBB4001=",
                                  "MBK2001=", "MBR3001=", "MBW1001=", "MBY5001=", "PMB203=",
                                  "PMG204=", "PMR202=", "PMY201=", "RMCACO3=", "RMLLDPE=",
                                  "RMTIO2="};
        // An empty size is no condition: width 55 and length 95 are compared, the height is left
        // open. The next row changes just the length, to 96, and loses the product.
        rows.newRow("sizes: width and length")
            << 0 << "" << "" << false << none << QStringList {"55", "95", ""} << "" << false
            << "" << "" << QStringList {"PKBAG25="};
        rows.newRow("sizes: a length that no product has")
            << 0 << "" << "" << false << none << QStringList {"55", "96", ""} << "" << false
            << "" << "" << QStringList {};
        rows.newRow("product type")
            << 0 << "" << "" << false << none << noSize << "PM" << false << "" << ""
            << QStringList {"PMB203=", "PMG204=", "PMR202=", "PMY201="};
        // Same type as the row above, and the customer flag alone removes PMG204.
        rows.newRow("customer login: the general group only")
            << 0 << "" << "" << false << none << noSize << "PM" << true << "" << ""
            << QStringList {"PMB203=", "PMR202=", "PMY201="};
        // SVTRN01 exists, as the services row shows, so the empty result comes from the customer
        // flag and not from missing data.
        rows.newRow("customer login: no services")
            << 0 << "SV" << "" << false << none << noSize << "" << true << "" << ""
            << QStringList {};
        // If the percent sign worked as a wildcard, this would find the five MB products of the
        // first row.
        rows.newRow("a typed wildcard is a plain character")
            << 0 << "MB%" << "" << false << none << noSize << "" << false << "" << ""
            << QStringList {};
        // Placed into the SQL text, the quote would end the literal and '1'='1' would hold for
        // every product. As a bound value it is merely a name that no product contains.
        rows.newRow("a quote in the name stays a value")
            << 0 << "" << "x' OR '1'='1" << true << none << noSize << "" << false << "" << ""
            << QStringList {};
    }
    void searchOnDemoRows()
    {
        FIXTURE_BACKEND();
        QFETCH(int, variant);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, contains);
        QFETCH(KindItem, kind);
        QFETCH(QStringList, sizes);
        QFETCH(QString, pType);
        QFETCH(bool, customer);
        QFETCH(QString, setup);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);

        DemoBusiness db;
        // The extra rows must be in place before the search runs, and after DemoBusiness has
        // created the tables and products they refer to.
        if (!setup.isEmpty())
            db.ws.exec(QStringLiteral("QLX"), setup);
        Input in;
        in.variant = variant;
        in.code = code;
        in.name = name;
        in.contains = contains;
        in.kind = kind;
        in.sizeW = sizes.at(0);
        in.sizeL = sizes.at(1);
        in.sizeH = sizes.at(2);
        // The type's Id is given out by the demo database, so it is looked up by code and not
        // written down as a number. 0 means no type was asked for.
        in.pType = pType.isEmpty() ? 0 : db.miscId(QStringLiteral("PTYPE"), pType);
        in.customerUser = customer;
        in.runYear = RunYear;
        const Query q = search(in, db.connection->dialect());
        // The year has to travel as a parameter. Finding "2026" anywhere in the SQL would mean it
        // was written into the text.
        QVERIFY(!q.sql.join(' ').contains(QString::number(RunYear)));
        QCOMPARE(db.rows(q, field), expected);
    }

    // The stock year of the price layout is a bound value: another year finds no stock.
    void priceLayoutReadsTheBoundYear_data() { fixtures::addBackendRows(); }
    // Asks for 2025 where the demo stock belongs to 2026. Both unit rows must still come back,
    // with the 500 turned into 0, so the year limits the stock figure and not the products.
    void priceLayoutReadsTheBoundYear()
    {
        FIXTURE_BACKEND();
        DemoBusiness db;
        Input in;
        in.variant = 4;
        in.code = QStringLiteral("MBW1001");
        in.runYear = RunYear - 1;
        QCOMPARE(db.rows(search(in, db.connection->dialect()), QStringLiteral("Qnty")),
                 (QStringList {"MBW1001=0", "MBW1001=0"}));
    }

    // The second column is the size text reported as wrong; an empty one means that all three are
    // accepted.
    void invalidSizes_data()
    {
        QTest::addColumn<QStringList>("sizes");
        QTest::addColumn<QString>("invalid");
        QTest::newRow("all empty") << QStringList {"", "", ""} << "";
        QTest::newRow("decimals and spaces") << QStringList {" 12.5 ", "", "0"} << "";
        // Length and height are both wrong here. Sizes are checked in the order width, length,
        // height, so "12a" is reported and "x" is not.
        QTest::newRow("a letter in the length") << QStringList {"10", "12a", "x"} << "12a";
        QTest::newRow("a comma in the height") << QStringList {"", "", "1,5"} << "1,5";
    }
    void invalidSizes()
    {
        QFETCH(QStringList, sizes);
        QFETCH(QString, invalid);
        Input in;
        in.sizeW = sizes.at(0);
        in.sizeL = sizes.at(1);
        in.sizeH = sizes.at(2);
        // No invalid size is an empty optional, which value_or turns into the empty text of the
        // table.
        QCOMPARE(invalidSize(in).value_or(QString()), invalid);
    }

    // The limit needs both the QLX database and a user code whose first eight letters are exactly
    // CUSTOMER in upper case. The rows change one of these at a time.
    void customerUser_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("limited");
        QTest::newRow("customer login of QLX") << "QLX" << "CUSTOMER" << true;
        QTest::newRow("a longer code counts by its first eight letters")
            << "QLX" << "CUSTOMER01" << true;
        QTest::newRow("another company") << "QLP" << "CUSTOMER01" << false;
        QTest::newRow("lower case is another user") << "QLX" << "customer01" << false;
        QTest::newRow("an ordinary user") << "QLX" << "SOMCHAI" << false;
    }
    void customerUser()
    {
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(bool, limited);
        QCOMPARE(isCustomerUser(database, user), limited);
    }

    // The work-order view of a product: its open orders with quantities in the small unit.
    void openWorkOrders_data() { fixtures::addBackendRows(); }
    // Compares the orders in the sequence the query returns them, without sorting. In both rows
    // the on-hand figure is work less finished: 1000 - 500 = 500 and 1500 - 0 = 1500.
    void openWorkOrders()
    {
        FIXTURE_BACKEND();
        DemoBusiness db;
        platform::db::Query q(*db.connection);
        // The namespace has to be spelled out, because inside this class the plain name finds the
        // test slot and not the query function.
        const Query wo = productsearch::openWorkOrders(QStringLiteral("MBK2001"));
        q.sql() = wo.sql;
        q.setParam(QStringLiteral("GetProdCode"), wo.params.value(QStringLiteral("GetProdCode")));
        q.open();
        QStringList got;
        for (int r = 0; r < q.rowCount(); ++r)
            got << QStringLiteral("%1/%2/%3")
                       .arg(q.value(r, QStringLiteral("WorkQnty")).toDouble())
                       .arg(q.value(r, QStringLiteral("FinishedQnty")).toDouble())
                       .arg(q.value(r, QStringLiteral("WorkQntyOnHand")).toDouble());
        QCOMPARE(got, (QStringList {"1000/500/500", "1500/0/1500"}));

        const Query desc
            = productDescription(QStringLiteral("MBK2001"), db.connection->dialect());
        platform::db::Query d(*db.connection);
        d.sql() = desc.sql;
        d.setParam(QStringLiteral("GetProdCode"), QStringLiteral("MBK2001"));
        d.open();
        QCOMPARE(d.value(0, QStringLiteral("UnitName")).toString(), QStringLiteral("KG"));
    }

    // Covers grouping by thousands, no trailing zeros (2.0 gives "2") and rounding to two decimals
    // (-1500.256 gives "-1,500.26").
    void totals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands and one decimal") << 1234.5 << "1,234.5";
        QTest::newRow("a whole number") << 2.0 << "2";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative, two decimals at most") << -1500.256 << "-1,500.26";
    }
    void totals()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(totalText(value), text);
    }
};

// No widget is created in these tests, so a main without a GUI application is enough. The moc file
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestProductSearchSql)
#include "tst_productsearch_sql.moc"
