// What the program's SQL Server client sends and how it takes the answers, through the real
// client stack (Qt's ODBC driver, unixODBC, FreeTDS) against the TDS responder on loopback. The
// responder is a recording stand-in for tests of our side only; no server runs here.

#include "fixtures/tds/TdsResponder.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/SqlScript.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/db/mssql/OdbcLibrary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTest>

#include <memory>

using namespace platform;
using namespace platform::db;
using fixtures::TdsResponder;

namespace {

// 50 Thai characters (none of them a combining mark), the full length of an NVARCHAR(50).
QString thai(int length)
{
    const QString letters = QStringLiteral("กขคฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรลวศษสหฬอฮ");
    QString out;
    while (out.size() < length)
        out += letters;
    return out.left(length);
}

QString field(const QJsonValue &v, const char *name)
{
    return v.toObject().value(QLatin1String(name)).toString();
}

// UTF-16LE bytes of `text` as the responder writes them (lower-case hex).
QString utf16Hex(const QString &text)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).toHex());
}

} // namespace

class TestMssqlClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<TdsResponder> tds;

    std::unique_ptr<Connection> connect(int queryTime = 600)
    {
        BackendOptions o;
        o.backend = Backend::SqlServer;
        o.odbcDriver = QStringLiteral("FreeTDS");
        o.port = tds->port();
        o.loginTimeoutSeconds = 5;
        auto c = std::make_unique<Connection>(QStringLiteral("DMDATA"), o);
        c->params() = {"DATABASE NAME=QLX", "SERVER NAME=127.0.0.1", "USER NAME=xqv",
                       "DATE MODE=1", QStringLiteral("MAX QUERY TIME=%1").arg(queryTime),
                       "PASSWORD=s3cret"};
        return c;
    }

    // The requests our code sent: Qt's driver itself sends one scrollable SET at each connect.
    QJsonArray ours()
    {
        QJsonArray out;
        for (const QJsonValue &r : tds->requests()) {
            const QString kind = field(r, "kind");
            if (kind == QLatin1String("login") || kind == QLatin1String("attention"))
                continue;
            if (field(r, "text") == QLatin1String("SET QUOTED_IDENTIFIER ON")
                || field(r, "text").startsWith(QLatin1String("sp_datatype_info")))
                continue;
            out.append(r);
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        const QString why = TdsResponder::unavailableReason();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        tds = std::make_unique<TdsResponder>();
        QVERIFY2(tds->isRunning(), qPrintable(tds->errorString()));
    }

    void init()
    {
        tds->clearRules();
        tds->dropConnections();
        tds->clearRecords();
    }

    // Session settings, transaction control, the save lock and script batches travel as plain
    // batches (never a server cursor, whose scope would end the SET options and the
    // transaction); the login names the program and the database, never the password.
    void statementsWithoutRowsArePlainBatches()
    {
        auto c = connect();
        tds->addResult("@rpqlx_p3", {TdsResponder::column("NewNo", "nvarchar(20)")},
                       {{QStringLiteral("SP2600001")}});
        {
            Transaction t(*c);
            c->execute(c->dialect().transactionLockSql("RPQLX.SupplyingSave", 1, "busy"));
            StoredProc next(*c, QStringLiteral("NewDocumentNo"));
            next.addParam("@DocCode", StoredProc::Direction::In, StoredProc::Type::Text);
            next.addParam("@DocYear", StoredProc::Direction::In, StoredProc::Type::Integer);
            next.addParam("@NewNo", StoredProc::Direction::Out, StoredProc::Type::Text);
            next.setParam("@DocCode", "SP");
            next.setParam("@DocYear", 2026);
            next.execProc();
            QCOMPARE(next.paramAsString("@NewNo"), QStringLiteral("SP2600001"));
            t.commit();
        }
        SqlScript::run(*c, "CREATE TABLE A (Id INT)\n/\nCREATE PROCEDURE P AS SELECT 1\n/\n");

        QStringList batches;
        for (const QJsonValue &r : ours()) {
            QVERIFY2(field(r, "proc") != QLatin1String("sp_cursoropen"),
                     qPrintable("a server cursor for: " + field(r, "text")));
            if (field(r, "kind") == QLatin1String("batch"))
                batches << field(r, "text");
        }
        QCOMPARE(batches.value(0), QStringLiteral("SET DATEFORMAT dmy"));
        QCOMPARE(batches.value(1), QStringLiteral("SET XACT_ABORT ON; BEGIN TRANSACTION"));
        QVERIFY(batches.value(2).contains("sp_getapplock"));
        QCOMPARE(batches.value(3), QStringLiteral("COMMIT TRANSACTION"));
        QCOMPARE(batches.mid(4), QStringList({"CREATE TABLE A (Id INT)", "CREATE PROCEDURE P AS SELECT 1"}));

        const QJsonObject login = tds->lastConnection().value("login").toObject();
        QCOMPARE(login.value("app_name").toString(), QStringLiteral("RPQLX"));
        QCOMPARE(login.value("database").toString(), QStringLiteral("QLX"));
        QCOMPARE(login.value("user_name").toString(), QStringLiteral("xqv"));
        QVERIFY(login.value("password_sent").toBool());
        QVERIFY(!QJsonDocument(tds->connections()).toJson().contains("s3cret"));
    }

    // A grid that has read its first screen of a long result keeps its cursor on a session of
    // its own: the statements of the main connection and a second grid's cursor go on.
    void openGridsBlockNothing()
    {
        auto c = connect();
        QList<QJsonArray> many;
        for (int i = 0; i < 120; ++i)
            many << QJsonArray{QStringLiteral("MB%1").arg(i, 5, 10, QLatin1Char('0'))};
        tds->addResult("FROM IvHd", {TdsResponder::column("IvNo", "nvarchar(20)")}, many);
        tds->addResult("FROM Customer", {TdsResponder::column("Code", "nvarchar(20)")}, many);
        tds->addResult("FROM Config", {TdsResponder::column("RunYear", "int")}, {{2026}});

        Query invoices(*c, "SELECT IvNo FROM IvHd WHERE IvNo LIKE :No");
        invoices.setIncremental(true);
        invoices.setParam("No", "MB%");
        invoices.open();
        QCOMPARE(invoices.rowCount(), 50);

        Query config(*c, "SELECT RunYear FROM Config");
        config.open(); // on the main connection, while the grid's result is open
        QCOMPARE(config.value(0, 0).toInt(), 2026);
        c->execute("UPDATE Config SET RunYear = 2026");

        Query customers(*c, "SELECT Code FROM Customer WHERE Code LIKE :Code");
        customers.setIncremental(true);
        customers.setParam("Code", "%");
        customers.open(); // a second open grid
        QCOMPARE(customers.rowCount(), 50);

        invoices.fetchAll();
        QCOMPARE(invoices.rowCount(), 120);
        customers.close();
        invoices.close();
        // The finished cursors' sessions serve the next grid: no further login.
        const int logins = int(tds->requests("login").size());
        Query again(*c, "SELECT IvNo FROM IvHd WHERE IvNo LIKE :No");
        again.setIncremental(true);
        again.setParam("No", "MB%");
        again.open();
        QCOMPARE(int(tds->requests("login").size()), logins);
    }

    // Texts come back at their column's full length and with every character an NVARCHAR
    // holds; bound texts travel as their UTF-16 bytes and become NVARCHAR on the server.
    void thaiAtFullLength_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("NVARCHAR(50), 50 Thai characters") << "nvarchar(50)" << thai(50);
        QTest::newRow("NVARCHAR(50), 17 Thai characters") << "nvarchar(50)" << thai(17);
        QTest::newRow("NVARCHAR(MAX), 300 Thai characters") << "nvarchar(max)" << thai(300);
        QTest::newRow("VARCHAR(50) in the Thai code page") << "varchar(50)" << thai(50);
        QTest::newRow("signs outside the Thai code page") << "nvarchar(20)"
                                                          << QStringLiteral("25 °C × 3 ≤ ½");
        QTest::newRow("empty") << "nvarchar(20)" << QString("");
    }
    void thaiAtFullLength()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        auto c = connect();
        tds->addResult("FROM Customer", {TdsResponder::column("ThaiName", type)}, {{text}});
        Query q(*c, "SELECT ThaiName FROM Customer WHERE ThaiName = :Name");
        q.setParam("Name", text);
        q.open();
        QCOMPARE(q.value(0, 0).toString(), text);

        const QJsonArray sent = tds->requestsMatching("FROM Customer");
        QCOMPARE(sent.size(), 1);
        QVERIFY(field(sent[0], "text").contains("CAST(CAST(@P1 AS VARBINARY(MAX)) AS NVARCHAR(MAX))"));
        QJsonObject value;
        for (const QJsonValue &p : sent[0].toObject().value("params").toArray()) {
            if (field(p, "type") == QLatin1String("BIGVARBINARY"))
                value = p.toObject();
        }
        QVERIFY2(!value.isEmpty(), "the text was not bound as bytes");
        QVERIFY(!value.value("null").toBool());
        QCOMPARE(value.value("value").toString(), utf16Hex(text));
    }

    // A network or server blip: outside a transaction the statement that met it fails and the
    // next one logs in again; inside one the transaction fails whole, nothing of it is sent on
    // a new session, and the connection logs in again only after the rollback.
    void blipReconnectsBetweenTransactionsOnly()
    {
        auto c = connect();
        tds->addResult("FROM Config", {TdsResponder::column("RunYear", "int")}, {{2026}});
        Query config(*c, "SELECT RunYear FROM Config");
        config.open();
        config.close();
        tds->dropConnections();
        // Qt's driver says so when the statement meets the cut session.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^QODBCResult::exec: Unable to execute"));
        QVERIFY_THROWS_EXCEPTION(Error, config.open());
        config.open();
        QCOMPARE(config.value(0, 0).toInt(), 2026);
        QCOMPARE(int(tds->requests("login").size()), 2);

        {
            Transaction t(*c);
            c->execute("INSERT INTO SupplyingHd (DVDNo) VALUES (N'SP1')");
            tds->dropConnections();
            QVERIFY_THROWS_EXCEPTION(Error, c->execute("INSERT INTO SupplyingDt (RecNo) VALUES (1)"));
            QVERIFY_THROWS_EXCEPTION(Error, c->execute("INSERT INTO SupplyingDt (RecNo) VALUES (2)"));
            QVERIFY_THROWS_EXCEPTION(Error, t.commit());
        }
        QCOMPARE(int(tds->requests("login").size()), 2);
        QCOMPARE(tds->requestsMatching("RecNo\\) VALUES \\(2\\)").size(), 0);
        QCOMPARE(tds->requestsMatching("^COMMIT").size(), 0);
        config.close();
        config.open(); // after the rollback: a new session
        QCOMPARE(int(tds->requests("login").size()), 3);
    }

    // The statement time-out of the parameter list holds on every statement handle: the driver
    // cancels a statement that runs longer and the connection goes on.
    void statementTimeOut()
    {
        auto c = connect(1);
        tds->addResult("FROM Slow", {TdsResponder::column("N", "int")}, {{1}},
                       QJsonObject{{"delay", 5}});
        tds->addResult("FROM Config", {TdsResponder::column("RunYear", "int")}, {{2026}});
        Query slow(*c, "SELECT N FROM Slow WHERE N = :N");
        slow.setParam("N", 1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^QODBCResult::exec: Unable to execute"));
        try {
            slow.open();
            QFAIL("the slow statement was not cancelled");
        } catch (const Error &e) {
            QVERIFY2(e.message().contains("Timeout", Qt::CaseInsensitive), qPrintable(e.message()));
        }
        QVERIFY(tds->waitForRequests(2, "attention") >= 2); // the connect's and the time-out's
        Query config(*c, "SELECT RunYear FROM Config");
        config.open();
        QCOMPARE(config.value(0, 0).toInt(), 2026);

        // The time-out is the statement's own, not only FreeTDS's connection setting.
        QSqlQuery q(c->database());
        preparePositional(q, "SELECT N FROM Slow WHERE N = :N", c.get());
        const SQLHSTMT st = *static_cast<const SQLHANDLE *>(q.result()->handle().constData());
        SQLULEN seconds = 0;
        QVERIFY(SQL_SUCCEEDED(odbc::api().getStmtAttr(st, SQL_ATTR_QUERY_TIMEOUT, &seconds, 0, nullptr)));
        QCOMPARE(int(seconds), 1);
    }
};

QTEST_GUILESS_MAIN(TestMssqlClient)
#include "tst_mssql_client.moc"
