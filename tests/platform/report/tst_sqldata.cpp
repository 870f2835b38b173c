/*
 * Runs report templates whose data sets are SQL statements against a database and checks the texts
 * or errors that come out. Where a test goes through Report, database() fills a SQLite file, and
 * the template, connection and variables are set before prepare() reads the rows; texts() then
 * flattens the pages for comparison. The test that data sets only read bypasses Report and opens
 * each statement directly on a SqlDataProvider.
 */
#include "LayoutFixture.h"

#include "fixtures/Workspace.h"

#include "platform/db/Connection.h"
#include "platform/report/DataProvider.h"

#include <QTemporaryDir>

using namespace reporttest;
using platform::db::Connection;

namespace {

// Two delivery documents with lines, on a fresh SQLite database.
std::unique_ptr<Connection> database(const QTemporaryDir &dir)
{
    // SQLite takes a zero-byte file as an empty database, so creating the file is enough before
    // the tables are made.
    QFile f(dir.filePath(QStringLiteral("R.sqlite")));
    f.open(QIODevice::WriteOnly);
    f.close();
    platform::db::BackendOptions o;
    o.dataFolder = dir.path();
    auto c = std::make_unique<Connection>(QStringLiteral("R"), o);
    c->params() = {QStringLiteral("DATABASE NAME=R")};
    c->execute("CREATE TABLE Hd (Id INTEGER PRIMARY KEY, DocNo TEXT, DocDate TEXT, Carrier TEXT)");
    c->execute("CREATE TABLE Dt (HdId INTEGER, LineNo INTEGER, Weight NUMERIC)");
    c->execute("INSERT INTO Hd VALUES (1, 'SP001', '2024-03-01 00:00:00', 'O''Neil')");
    c->execute("INSERT INTO Hd VALUES (2, 'SP002', '2024-03-05 00:00:00', 'ขนส่งไทย')");
    // Dated 1 April, so a range that ends on 31 March leaves it out while one over the whole year
    // keeps it.
    c->execute("INSERT INTO Hd VALUES (3, 'SP003', '2024-04-01 00:00:00', 'Late')");
    c->execute("INSERT INTO Dt VALUES (1, 1, 100), (1, 2, 50.5), (2, 1, 75), (3, 1, 1)");
    return c;
}

// The SQL sits inside XML, so its not-equal sign has to be escaped. BeginDate, EndDate and Skip
// come from report variables, Id from the current Hd row, which is why Hd selects Id although no
// band prints it. ORDER BY fixes the row order that the expected lists rely on.
const QString dataSets = QStringLiteral(
    "<dataSet name=\"Hd\"><sql>SELECT Id, DocNo, Carrier FROM Hd WHERE DocDate BETWEEN "
    ":BeginDate AND :EndDate AND Carrier &lt;&gt; :Skip ORDER BY DocNo</sql></dataSet>"
    "<dataSet name=\"Dt\" master=\"Hd\"><sql>SELECT LineNo, Weight FROM Dt WHERE HdId = :Id "
    "ORDER BY LineNo</sql></dataSet>");

// An Hd row prints "DocNo Carrier", followed by one "LineNo: Weight" for each of its Dt rows. The
// summary names DD as the band to sum over, so its total covers the lines of all printed
// documents.
const QString bands
    = QStringLiteral("<band type=\"masterData\" name=\"MD\" dataSet=\"Hd\" height=\"5\">"
                     "<text name=\"Doc\" x=\"0\" y=\"0\" width=\"60\" height=\"5\">[Hd.DocNo] "
                     "[Hd.Carrier]</text></band>"
                     "<band type=\"detailData\" name=\"DD\" dataSet=\"Dt\" height=\"5\">"
                     "<text name=\"W\" x=\"0\" y=\"0\" width=\"60\" height=\"5\">[Dt.LineNo]: "
                     "[Dt.Weight]</text></band>"
                     "<band type=\"reportSummary\" name=\"SU\" height=\"5\">"
                     "<text name=\"T\" x=\"0\" y=\"0\" width=\"60\" height=\"5\">[SUM([Dt.Weight], "
                     "DD)]</text></band>");

// Walks the pages and their items in stored order, so an expected list shows no trace of where a
// page ended.
QStringList texts(const PreparedReport &r)
{
    QStringList out;
    for (const PreparedPage &p : r.pages) {
        for (const PreparedItem &it : p.items)
            out.append(it.text);
    }
    return out;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data runs first and fills the rows
// that its namesake reads with QFETCH. Tests that call database() get a new folder each, so no
// rows carry over.
class TestSqlData : public QObject
{
    Q_OBJECT

private slots:
    void variablesAndMasterFieldsAreBound();
    void quotesInVariablesReachSqlAsData();
    void secondRunAfterReconnectReadsAgain();
    void errorsNameTheDataSet_data();
    void errorsNameTheDataSet();
    void dataSetsOnlyRead_data();
    void dataSetsOnlyRead();
};

// A template's data set may only read, on every backend: a statement that is not one query is
// refused before it runs; on PostgreSQL a query that would write through a function, or switch
// its session back to writing, runs in a read-only transaction that refuses the write and
// takes the setting back.
void TestSqlData::dataSetsOnlyRead_data()
{
    fixtures::BackendRows rows;
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("serverOnly"); // a query only PostgreSQL's read-only transaction stops
    rows.newRow("insert") << "INSERT INTO W (A) VALUES (1)" << false;
    rows.newRow("write inside a WITH") << "WITH x AS (DELETE FROM W RETURNING A) SELECT A FROM x"
                                       << false;
    rows.newRow("second statement") << "SELECT A FROM W; DELETE FROM W" << false;
    // Would create W2 and leave W as it is, so this row rests on the error from open(), not on the
    // row check at the end.
    rows.newRow("select into") << "SELECT A INTO W2 FROM W" << false;
    rows.newRow("session switched to writing") << "SET default_transaction_read_only = off"
                                               << false;
    rows.newRow("function that writes") << "SELECT rpqlx_write() AS A" << true;
    // With false as its last argument, set_config changes the setting for the session and not just
    // for the current transaction, so the change could outlive the data set.
    rows.newRow("setting switched back by a query")
        << "SELECT set_config('default_transaction_read_only', 'off', false) AS A" << true;
}

// Opens one statement per row as a data set. Every statement but set_config has to throw;
// set_config is an ordinary SELECT that may run, and what counts there is that the session's
// setting is on again afterwards. Either way no transaction may stay open and W has to keep its
// single row.
void TestSqlData::dataSetsOnlyRead()
{
    FIXTURE_BACKEND();
    QFETCH(QString, sql);
    QFETCH(bool, serverOnly);
    fixtures::Workspace ws;
    auto c = ws.open(QStringLiteral("R"), true);
    const bool pg = c->backend() == platform::db::Backend::PostgreSQL;
    if (serverOnly && !pg)
        QSKIP("only PostgreSQL runs a query's functions that could write");
    c->execute(QStringLiteral("CREATE TABLE W (A INTEGER)"));
    c->execute(QStringLiteral("INSERT INTO W (A) VALUES (7)"));
    if (pg) {
        // Created before the session is turned read-only, since PostgreSQL refuses CREATE FUNCTION
        // in a read-only transaction.
        c->execute(QStringLiteral("CREATE FUNCTION rpqlx_write() RETURNS INTEGER LANGUAGE sql AS "
                                  "'INSERT INTO W (A) VALUES (2) RETURNING A'"));
        c->execute(QStringLiteral("SET default_transaction_read_only = on"));
    }
    platform::report::SqlDataProvider provider(*c);
    platform::report::DataSetDef set;
    set.name = QStringLiteral("Q");
    set.sql = sql;
    const bool setting = sql.contains(QLatin1String("set_config"));
    try {
        provider.open(set, [](const QString &) { return QVariant(); });
        QVERIFY2(setting, "a writing data set ran");
    } catch (const platform::Error &e) {
        QVERIFY2(!setting, qPrintable(e.message()));
    }
    QVERIFY(!c->inTransaction());
    if (pg) {
        platform::db::Query shown(*c, QStringLiteral("SELECT current_setting('default_transaction_read_only')"));
        shown.open();
        QCOMPARE(shown.value(0, 0).toString(), QStringLiteral("on"));
        c->execute(QStringLiteral("SET default_transaction_read_only = off"));
    }
    platform::db::Query rows(*c, QStringLiteral("SELECT A FROM W"));
    rows.open();
    // A delete that got through would leave 0 rows, an insert 2.
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.value(0, 0).toInt(), 7);
}

void TestSqlData::variablesAndMasterFieldsAreBound()
{
    // The folder is declared first so that it is destroyed last, after the report and the
    // connection that work with the file in it.
    QTemporaryDir dir;
    auto db = database(dir);
    Report r;
    r.setTemplate(templateOf(bands, dataSets));
    r.setTextMeasurer(std::make_unique<FixedMeasurer>());
    r.setConnection(*db);
    // Dates as typed values, a text as a quoted literal; March only. The empty text is bound
    // as an empty text, not as NULL, so "Carrier <> ''" keeps every document.
    r.setVariableValue(QStringLiteral("BeginDate"), Value(QDateTime(QDate(2024, 3, 1), {})));
    r.setVariableValue(QStringLiteral("EndDate"), Value(QDateTime(QDate(2024, 3, 31), {})));
    r.setVariable(QStringLiteral("Skip"), quotedLiteral(QString()));
    // SP003 is out of range, so its weight is missing from the sum too: 100 + 50.5 + 75 = 225.5.
    QCOMPARE(texts(r.prepare()),
             QStringList({"SP001 O'Neil", "1: 100", "2: 50.5", "SP002 ขนส่งไทย", "1: 75", "225.5"}));
}

void TestSqlData::quotesInVariablesReachSqlAsData()
{
    QTemporaryDir dir;
    auto db = database(dir);
    Report r;
    r.setTemplate(templateOf(bands, dataSets));
    r.setTextMeasurer(std::make_unique<FixedMeasurer>());
    r.setConnection(*db);
    r.setVariableValue(QStringLiteral("BeginDate"), Value(QDateTime(QDate(2024, 1, 1), {})));
    r.setVariableValue(QStringLiteral("EndDate"), Value(QDateTime(QDate(2024, 12, 31), {})));
    // A value that would change the statement if it were spliced in: bound, it is only the
    // name of a carrier to leave out.
    r.setVariable(QStringLiteral("Skip"), quotedLiteral(QStringLiteral("O'Neil")));
    // The range covers all three documents, so SP001 can only be missing because of Skip, and
    // SP003 shows that other documents still print.
    const QStringList shown = texts(r.prepare());
    QVERIFY(!shown.contains(QStringLiteral("SP001 O'Neil")));
    QVERIFY(shown.contains(QStringLiteral("SP003 Late")));
    r.setVariable(QStringLiteral("Skip"), quotedLiteral(QStringLiteral("x' OR '1'='1")));
    // No carrier has this name, so nothing is left out: the filter keeps the document texts, and
    // SP001, SP002 and SP003 make 3.
    QCOMPARE(texts(r.prepare()).filter(QStringLiteral("SP")).size(), 3);
}

// The statements a report prepared once serve its next run, also when the connection was
// closed and opened again in between (their prepared forms are gone then).
void TestSqlData::secondRunAfterReconnectReadsAgain()
{
    QTemporaryDir dir;
    auto db = database(dir);
    Report r;
    r.setTemplate(templateOf(bands, dataSets));
    r.setTextMeasurer(std::make_unique<FixedMeasurer>());
    r.setConnection(*db);
    r.setVariableValue(QStringLiteral("BeginDate"), Value(QDateTime(QDate(2024, 3, 1), {})));
    r.setVariableValue(QStringLiteral("EndDate"), Value(QDateTime(QDate(2024, 3, 31), {})));
    r.setVariable(QStringLiteral("Skip"), quotedLiteral(QString()));
    const QStringList march
        = {"SP001 O'Neil", "1: 100", "2: 50.5", "SP002 ขนส่งไทย", "1: 75", "225.5"};
    QCOMPARE(texts(r.prepare()), march);
    db->close();
    db->open();
    QCOMPARE(texts(r.prepare()), march);
    // A new range on the same report shows that the values are bound anew for a later run; the sum
    // starts over too and gives 1, not 226.5.
    r.setVariableValue(QStringLiteral("BeginDate"), Value(QDateTime(QDate(2024, 4, 1), {})));
    r.setVariableValue(QStringLiteral("EndDate"), Value(QDateTime(QDate(2024, 4, 30), {})));
    QCOMPARE(texts(r.prepare()), QStringList({"SP003 Late", "1: 1", "1"}));
}

void TestSqlData::errorsNameTheDataSet_data()
{
    QTest::addColumn<QString>("sets");
    QTest::addColumn<QString>("message");
    QTest::newRow("parameter that nothing supplies")
        << dataSets
        << "Template \"RP_Test.frf\", data set \"Hd\": parameter \":Skip\" names no variable";
    QTest::newRow("detail parameter that is no master field")
        << QString(dataSets).replace(QStringLiteral(":Id"), QStringLiteral(":HdKey"))
        << "data set \"Dt\": parameter \":HdKey\" names no variable and no field of \"Hd\"";
    QTest::newRow("SQL the server refuses")
        << QString(dataSets).replace(QStringLiteral("FROM Hd"), QStringLiteral("FROM Nowhere"))
        << "data set \"Hd\": no such table: Nowhere";
}

void TestSqlData::errorsNameTheDataSet()
{
    QFETCH(QString, sets);
    QFETCH(QString, message);
    QTemporaryDir dir;
    auto db = database(dir);
    Report r;
    r.setTemplate(templateOf(bands, sets));
    r.setConnection(*db);
    r.setVariableValue(QStringLiteral("BeginDate"), Value(QDateTime(QDate(2024, 1, 1), {})));
    r.setVariableValue(QStringLiteral("EndDate"), Value(QDateTime(QDate(2024, 12, 31), {})));
    // The choice hangs on the row's name: a row whose tag starts with "parameter" runs without
    // Skip, so renaming a row can change what it tests.
    if (!QByteArray(QTest::currentDataTag()).startsWith("parameter"))
        r.setVariable(QStringLiteral("Skip"), QStringLiteral("''"));
    try {
        r.prepare();
        QFAIL("no error");
    } catch (const platform::Error &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

// Sets up a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSqlData)
#include "tst_sqldata.moc"
