/*
 * Exercises the database layer, mostly on throwaway SQLite files: opening connections, binding
 * parameters, walking results, caching edits and writing them back, scripts and registered
 * procedures. sqlite() gives a test its own database with the table Line, lineUpdates() holds the
 * statements that save edited lines, and count() looks at what reached the table. Saving follows a
 * fixed order: start a transaction, apply the cached changes, commit, and then tell the query to
 * forget its changes. The SQL Server tests check the generated connection text and a refused
 * connection, so they need no server.
 */
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/SqlScript.h"
#include "platform/db/StoredProc.h"
#include "platform/db/UpdateSql.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>
#include <QTcpServer>

using namespace platform;
using namespace platform::db;

namespace {

// A fresh SQLite database file named `name` in `dir`, with a small table of lines.
std::unique_ptr<Connection> sqlite(const QTemporaryDir &dir, const QString &name = "T")
{
    // The file has to exist before the connection opens, because a missing one is an error, as
    // missingSqliteFileIsAClearError() shows. SQLite takes an empty file as an empty database.
    QFile f(dir.filePath(name + ".sqlite"));
    f.open(QIODevice::WriteOnly);
    f.close();
    BackendOptions o;
    o.dataFolder = dir.path();
    // The connection is named T whatever file is used; the file is chosen by the DATABASE NAME
    // parameter alone. The caller must keep dir alive as long as the connection, since
    // QTemporaryDir deletes the folder when it is destroyed.
    auto c = std::make_unique<Connection>("T", o);
    c->params() = {"DATABASE NAME=" + name};
    c->execute("CREATE TABLE Line (Id INTEGER PRIMARY KEY AUTOINCREMENT, Hd INTEGER, "
               "RecNo INTEGER, Code TEXT, Weight NUMERIC, Day TEXT)");
    return c;
}

// The INSERT leaves out Id so that SQLite assigns it. UPDATE and DELETE find their row by :OLD_Id,
// the key as it was read, while the other parameters take the current field values.
UpdateSql lineUpdates()
{
    UpdateSql u;
    u.insertSql = "INSERT INTO Line (Hd, RecNo, Code, Weight, Day) "
                  "VALUES (:Hd, :RecNo, :Code, :Weight, :Day)";
    u.modifySql = "UPDATE Line SET Hd = :Hd, RecNo = :RecNo, Code = :Code, Weight = :Weight, "
                  "Day = :Day WHERE Id = :OLD_Id";
    u.deleteSql = "DELETE FROM Line WHERE Id = :OLD_Id";
    return u;
}

// The condition is pasted into the statement as it stands, so pass fixed text here, not data. The
// default 1=1 counts the whole table.
int count(Connection &c, const QString &where = "1=1")
{
    Query q(c, "SELECT COUNT(*) AS N FROM Line WHERE " + where);
    q.open();
    return q.asInteger("N");
}

} // namespace

class TestPlatformDb : public QObject
{
    Q_OBJECT

private slots:
    void connectHandlersRunOnceAndOpenOnFirstStatement()
    {
        QTemporaryDir dir;
        QFile(dir.filePath("C.sqlite")).open(QIODevice::WriteOnly);
        BackendOptions o;
        o.dataFolder = dir.path();
        Connection c("DmCfg", o);
        int before = 0, after = 0;
        // The parameters are first filled in here, so this handler has to run before the
        // connection reads the database name.
        c.beforeConnect = [&](Connection &con) {
            ++before;
            con.params() = {"DATABASE NAME=C", "PASSWORD=secret"};
        };
        // The connection must already count as open at this point; otherwise the execute() below
        // would try to open it again. The table X made here is what the query further down reads.
        c.afterConnect = [&](Connection &con) {
            ++after;
            QVERIFY(con.isOpen());
            con.execute("CREATE TABLE IF NOT EXISTS X (A INTEGER)");
        };
        QVERIFY(!c.isOpen());
        Query q(c, "SELECT COUNT(*) AS N FROM X");
        q.open(); // the first statement opens the connection
        QVERIFY(c.isOpen());
        c.open(); // opening an open connection does nothing
        QCOMPARE(before, 1);
        QCOMPARE(after, 1);
        // Parameter names are matched without regard to case.
        QCOMPARE(c.param("password"), QString("secret"));
    }

    void missingSqliteFileIsAClearError()
    {
        QTemporaryDir dir;
        BackendOptions o;
        o.dataFolder = dir.path();
        Connection c("X", o);
        c.params() = {"DATABASE NAME=NOPE", "PASSWORD=pw1234"};
        try {
            c.open();
            QFAIL("no error");
        } catch (const Error &e) {
            QVERIFY(e.message().contains("NOPE"));
            QVERIFY(!e.message().contains("pw1234"));
        }
        // SQLite by itself creates a missing file when it opens one, which would turn a mistyped
        // name into an empty database. No file may be left behind.
        QVERIFY(!QFile::exists(dir.filePath("NOPE.sqlite")));
    }

    void namedParametersAreBoundNeverSpliced_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("plain") << "MB001";
        QTest::newRow("quote") << "O'Brien";
        // Pasted into the statement, the quote would end the literal and the rest would run as
        // SQL. Bound, it is stored and found again as plain text.
        QTest::newRow("injection") << "x'; DROP TABLE Line; --";
        QTest::newRow("thai") << QString::fromUtf8("ผงสีแดง");
        // A colon inside a value must not be read as the start of a parameter, since parameters
        // are looked for in the statement text alone.
        QTest::newRow("colon inside") << "A:B";
    }
    void namedParametersAreBoundNeverSpliced()
    {
        QFETCH(QString, code);
        QTemporaryDir dir;
        auto c = sqlite(dir);
        Query ins(*c, "INSERT INTO Line (Code, Hd) VALUES (:Code, :Hd)");
        ins.setParam("code", code); // names are case-insensitive
        ins.setParam("Hd", 1);
        QCOMPARE(ins.exec(), 1);
        Query sel(*c);
        // Covers what the parameter scan must handle: a statement spread over lines, a name inside
        // a quoted literal that is no parameter, and :Code used twice. paramNames() lists Code
        // once, in order of first use.
        sel.sql() << "SELECT Code, ':NotAParam' AS Lit" << "FROM Line" << "WHERE Code = :Code"
                  << "  AND Hd = :Hd AND Code = :Code";
        sel.setParam("Code", code);
        sel.setParam("Hd", 1);
        sel.open();
        QCOMPARE(sel.rowCount(), 1);
        QCOMPARE(sel.asString("CODE"), code);
        QCOMPARE(sel.asString("Lit"), QString(":NotAParam"));
        QCOMPARE(sel.paramNames(), QStringList({"Code", "Hd"}));
    }

    void linesCanBeRewrittenBetweenOpens()
    {
        QTemporaryDir dir;
        auto c = sqlite(dir);
        c->execute("INSERT INTO Line (Code) VALUES ('B'), ('A'), ('C')");
        Query q(*c, "SELECT Code\nFROM Line\nORDER BY Code");
        q.open();
        QCOMPARE(q.asString("Code"), QString("A"));
        q.close();
        // The constructor splits its text at line breaks, so index 2, counted from 0, is the ORDER
        // BY line. The next open() runs the changed text.
        q.sql()[2] = "ORDER BY Code DESC";
        q.open();
        QCOMPARE(q.asString("Code"), QString("C"));
    }

    void nullsReadAsEmptyAndZero()
    {
        QTemporaryDir dir;
        auto c = sqlite(dir);
        c->execute("INSERT INTO Line (Code) VALUES (NULL)");
        Query q(*c, "SELECT Code, Weight, Day, Hd FROM Line");
        q.open();
        QVERIFY(q.isNull("Code"));
        QCOMPARE(q.asString("Code"), QString());
        QCOMPARE(q.asFloat("Weight"), 0.0);
        QCOMPARE(q.asInteger("Hd"), 0);
        QVERIFY(!q.asDateTime("Day").isValid());
        // An unknown field name raises an error, so a misspelt name is not mistaken for a null.
        QVERIFY_THROWS_EXCEPTION(Error, q.value("NoSuchField"));
    }

    void datesCompareAsTimeOnSqlite()
    {
        QTemporaryDir dir;
        auto c = sqlite(dir);
        Query ins(*c, "INSERT INTO Line (Code, Day) VALUES (:Code, :Day)");
        ins.setParam("Code", "date");
        ins.setParam("Day", QDate(2026, 3, 9));
        ins.exec();
        ins.setParam("Code", "datetime");
        ins.setParam("Day", QDateTime(QDate(2026, 3, 10), QTime(14, 5)));
        ins.exec();
        // Day is a text column, so SQLite compares strings. The range works only if QDate and
        // QDateTime are bound in one format whose text order is also time order, with a plain date
        // standing for midnight.
        Query q(*c, "SELECT Code, Day FROM Line WHERE Day >= :B AND Day <= :E ORDER BY Day");
        q.setParam("B", QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
        q.setParam("E", QDate(2026, 3, 10));
        q.open();
        QCOMPARE(q.rowCount(), 1); // 10/03 14:05 lies after 10/03 00:00
        QCOMPARE(q.asDateTime("Day"), QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    }

    void incrementalQueryFetchesAsWalked()
    {
        QTemporaryDir dir;
        auto c = sqlite(dir);
        // One transaction around the 500 inserts spares SQLite a separate commit for each.
        c->startTransaction();
        Query ins(*c, "INSERT INTO Line (RecNo) VALUES (:N)");
        for (int i = 0; i < 500; ++i) {
            ins.setParam("N", i);
            ins.exec();
        }
        c->commit();
        Query q(*c, "SELECT RecNo FROM Line ORDER BY RecNo");
        q.setIncremental(true);
        q.open();
        // In incremental mode rowCount() tells how many rows have been fetched so far, not how
        // many the select has.
        QVERIFY(q.rowCount() < 500);
        QVERIFY(q.canFetchMore());
        int seen = 0;
        // next() must fetch further rows before eof() turns true, or the walk would stop at the
        // first batch. Comparing with seen++ also catches skipped, repeated or misplaced rows.
        for (q.first(); !q.eof(); q.next())
            QCOMPARE(q.asInteger("RecNo"), seen++);
        QCOMPARE(seen, 500);
        QVERIFY(!q.canFetchMore());
    }

    void cachedUpdatesWriteInsertsUpdatesDeletes()
    {
        QTemporaryDir dir;
        auto c = sqlite(dir);
        c->execute("INSERT INTO Line (Hd, RecNo, Code) VALUES (1, 1, 'A'), (1, 2, 'B'), "
                   "(1, 3, 'C')");
        Query q(*c, "SELECT * FROM Line WHERE Hd = :Hd ORDER BY RecNo");
        q.setParam("Hd", 1);
        q.open();
        // Row 1 is B, as rows count from 0. After the steps below the visible rows are A2, C and
        // D, with B kept aside as a pending delete.
        q.setCurrentRow(1);
        q.remove(); // B
        q.first();
        q.setValue("Code", "A2");
        q.append();
        q.setValue("Hd", 1);
        q.setValue("Code", "D");
        q.post();
        // renumber in visible order, as a save does
        int n = 0;
        // D gets its first RecNo here, and C goes from 3 to 2, so C becomes a modified row too.
        for (q.first(); !q.eof(); q.next())
            q.setValue("RecNo", ++n);
        QCOMPARE(q.rowState(0), DataSet::RowState::Modified);
        // Setting another field on a new record must leave it Inserted; as Modified it would be
        // sent as an UPDATE that matches no row.
        QCOMPARE(q.rowState(2), DataSet::RowState::Inserted);
        QCOMPARE(q.oldValue(0, "Code").toString(), QString("A"));

        c->startTransaction();
        // Returns the new keys of inserted records. One delete, two updates and one insert are
        // written, so the list holds a single id, that of D.
        const QVector<qint64> ids = lineUpdates().apply(*c, q);
        c->commit();
        // Comes after the commit on purpose: it clears the record of changes, which would still be
        // needed if the transaction failed.
        q.commitUpdates();
        QCOMPARE(ids.size(), 1);
        QVERIFY(!q.hasUpdates());

        // Reads the table through a second query, so the result comes from the database and not
        // from the edited cache.
        Query check(*c, "SELECT Id, RecNo, Code FROM Line ORDER BY RecNo");
        check.open();
        QCOMPARE(check.rowCount(), 3);
        QStringList codes;
        for (check.first(); !check.eof(); check.next())
            codes << QString::number(check.asInteger("RecNo")) + check.asString("Code");
        QCOMPARE(codes, QStringList({"1A2", "2C", "3D"}));
        check.last();
        QCOMPARE(qint64(check.asInteger("Id")), ids.first());
    }

    void failedApplyRollsBackAndKeepsTheCache()
    {
        QTemporaryDir dir;
        auto c = sqlite(dir);
        // RAISE(ABORT) undoes the failing statement but leaves the transaction open with its
        // earlier changes. The test therefore has to roll back itself to get rid of OK1.
        c->execute("CREATE TRIGGER NoBad BEFORE INSERT ON Line WHEN NEW.Code = 'BAD' "
                   "BEGIN SELECT RAISE(ABORT, 'bad line refused'); END");
        Query q(*c, "SELECT * FROM Line WHERE Hd = 1");
        q.open();
        // Only the last record is posted explicitly. The row count of 3 below shows that append()
        // keeps the record that was being entered before it.
        for (const char *code : {"OK1", "BAD", "OK2"}) {
            q.append();
            q.setValue("Hd", 1);
            q.setValue("Code", code);
        }
        q.post();
        c->startTransaction();
        try {
            lineUpdates().apply(*c, q);
            QFAIL("no error");
        } catch (const Error &e) {
            c->rollback();
            QVERIFY(e.message().contains("bad line refused"));
        }
        QCOMPARE(count(*c), 0); // OK1 was rolled back
        QCOMPARE(q.rowCount(), 3);
        QVERIFY(q.hasUpdates());
        // The failed run must not mark OK1 as saved, because the rollback took it out of the
        // table. With all three still Inserted, the retry writes each of them.
        QCOMPARE(q.rowState(0), DataSet::RowState::Inserted);
        // the user mends the line and the retry writes everything
        q.setCurrentRow(1);
        q.setValue("Code", "FIXED");
        c->startTransaction();
        lineUpdates().apply(*c, q);
        c->commit();
        q.commitUpdates();
        QCOMPARE(count(*c), 3);
    }

    void cancelAndCancelUpdates()
    {
        QTemporaryDir dir;
        auto c = sqlite(dir);
        c->execute("INSERT INTO Line (Code) VALUES ('A')");
        Query q(*c, "SELECT * FROM Line");
        q.open();
        q.edit();
        q.setValue("Code", "Z");
        // Undoes the edit of the current record, which leaves the set without pending changes.
        // After append(), cancel() takes the blank record away again.
        q.cancel();
        QCOMPARE(q.asString("Code"), QString("A"));
        QVERIFY(!q.hasUpdates());
        q.append();
        q.cancel();
        QCOMPARE(q.rowCount(), 1);
        // setValue() is used without edit() and still starts a change. cancelUpdates() then has to
        // undo a changed and removed row and a half-entered one together, bringing back the single
        // A as it was read.
        q.setValue("Code", "Y");
        q.remove();
        q.append();
        q.cancelUpdates();
        QCOMPARE(q.rowCount(), 1);
        QCOMPARE(q.asString("Code"), QString("A"));
    }

    void editOnEmptySetStartsABlankRecord()
    {
        QTemporaryDir dir;
        auto c = sqlite(dir);
        Query q(*c, "SELECT * FROM Line");
        q.open();
        QVERIFY(q.isEmpty());
        q.edit();
        QCOMPARE(q.rowCount(), 1);
        // With no record to edit, the state becomes Insert and not Edit, so applying it later
        // means an INSERT.
        QCOMPARE(q.state(), DataSet::State::Insert);
    }

    void scriptSplitsOnSlashLines()
    {
        // A slash separates statements when it is alone on its line, with or without blanks around
        // it and with either line ending. Two such lines in a row yield no empty statement, the
        // slash in 1 / 2 stays, and the last statement needs no separator after it.
        const QStringList s = SqlScript::split("CREATE TABLE A (X INTEGER)\n/\n  /  \n"
                                               "INSERT INTO A VALUES (1)\r\n/\nSELECT 1 / 2\n");
        QCOMPARE(s, QStringList({"CREATE TABLE A (X INTEGER)", "INSERT INTO A VALUES (1)",
                                 "SELECT 1 / 2"}));
        QTemporaryDir dir;
        auto c = sqlite(dir);
        SqlScript::run(*c, "CREATE TABLE A (X INTEGER)\n/\nINSERT INTO A VALUES (7)");
        Query q(*c, "SELECT X FROM A");
        q.open();
        QCOMPARE(q.asInteger("X"), 7);
        QVERIFY_THROWS_EXCEPTION(Error, SqlScript::run(*c, "SELECT * FROM Missing"));
    }

    void registeredProcedureWithOutputs()
    {
        QTemporaryDir dir;
        auto c = sqlite(dir);
        // The handler sees the parameter names in upper case, although they are added below as @In
        // and @Out. It returns a result by writing into the same hash: 21 comes in and 42 goes
        // out.
        c->registerProcedure("Twice", [](Connection &, QHash<QString, QVariant> &p) {
            p["@OUT"] = p.value("@IN").toInt() * 2;
        });
        StoredProc sp(*c, "TWICE");
        sp.addParam("@In", StoredProc::Direction::In, StoredProc::Type::Integer);
        sp.addParam("@Out", StoredProc::Direction::Out, StoredProc::Type::Integer);
        sp.setParam("@IN", 21);
        sp.execProc();
        QCOMPARE(sp.param("@out").toInt(), 42);
        StoredProc missing(*c, "Nope");
        // A name that was never registered is noticed when the procedure runs, not when the object
        // is made.
        QVERIFY_THROWS_EXCEPTION(Error, missing.execProc());
    }

    void sqlServerConnectionString_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expected");
        QTest::newRow("freetds") << "FreeTDS" << "abcdefgh"
                                 << "DRIVER={FreeTDS};SERVER=SRV01;PORT=1433;TDS_Version=7.4;"
                                    "ClientCharset=UTF-8;DATABASE=QLX;UID=xqv;PWD=abcdefgh;"
                                    "PacketSize=4096;Timeout=600;APP=RPQLX";
        // A semicolon would end the value, so the password goes in braces, and a closing brace
        // inside it is doubled: a;b}c becomes {a;b}}c}. This driver's text also has no port and no
        // query timeout, unlike the FreeTDS row.
        QTest::newRow("ms driver, braced password")
            << "ODBC Driver 18 for SQL Server" << "a;b}c"
            << "DRIVER={ODBC Driver 18 for SQL Server};SERVER=SRV01;DATABASE=QLX;UID=xqv;"
               "PWD={a;b}}c};Packet Size=4096;APP=RPQLX";
    }
    void sqlServerConnectionString()
    {
        QFETCH(QString, driver);
        QFETCH(QString, password);
        QFETCH(QString, expected);
        BackendOptions o;
        o.backend = Backend::SqlServer;
        o.odbcDriver = driver;
        Connection c("DMDATA", o);
        c.params() = {"DATABASE NAME=QLX", "SERVER NAME=SRV01", "USER NAME=xqv",
                      "DATE MODE=1", "MAX QUERY TIME=600", "TDS PACKET SIZE=4096",
                      "PASSWORD=" + password};
        // Builds the settings without opening anything, so this test runs where no ODBC driver is
        // installed.
        const Connection::DriverSetup s = c.driverSetup();
        QCOMPARE(s.driver, QString("QODBC"));
        QCOMPARE(s.databaseName, expected);
        QVERIFY(s.connectOptions.contains("SQL_ATTR_LOGIN_TIMEOUT=15"));
        QCOMPARE(s.afterOpen, QStringList({"SET DATEFORMAT dmy"}));
        // Index 3 is the DATE MODE entry in the list above, so reordering that list breaks this
        // line. The second call shows that the parameters are read afresh each time: mode 1 gives
        // dmy and mode 0 gives mdy.
        c.params().replace(3, "DATE MODE=0");
        QCOMPARE(c.driverSetup().afterOpen, QStringList({"SET DATEFORMAT mdy"}));
    }

    void sqlServerClosedPortFailsFastAndClearly()
    {
        if (!QSqlDatabase::isDriverAvailable("QODBC"))
            QSKIP("the QODBC driver is not installed");
        // A port on loopback that nothing listens on: bind one, note it, close it again.
        QTcpServer probe;
        // Without a port argument the system picks a free one, so the test does not clash with a
        // server already running.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const int port = probe.serverPort();
        probe.close();
        BackendOptions o;
        o.backend = Backend::SqlServer;
        o.port = port;
        o.loginTimeoutSeconds = 3;
        Connection c("DMDATA", o);
        c.params() = {"DATABASE NAME=QLX", "SERVER NAME=127.0.0.1", "USER NAME=xqv",
                      "PASSWORD=topsecret"};
        QElapsedTimer t;
        t.start();
        try {
            c.open();
            QFAIL("connected to a closed port");
        } catch (const Error &e) {
            QVERIFY2(e.message().startsWith("Cannot connect to database QLX on 127.0.0.1"),
                     qPrintable(e.message()));
            QVERIFY(!e.message().contains("topsecret"));
        }
        // Well above the login timeout of 3 seconds, to leave room for slow machines while still
        // catching a connect that hangs.
        QVERIFY(t.elapsed() < 20000);
    }

    void dialectPieces()
    {
        auto lite = Dialect::create(Backend::SQLite);
        auto ms = Dialect::create(Backend::SqlServer);
        // Each part is wrapped because a single NULL would otherwise make the whole concatenation
        // NULL.
        QCOMPARE(lite->concat({"A", "B"}), QString("(COALESCE(A, '') || COALESCE(B, ''))"));
        QCOMPARE(ms->concat({"A", "B"}), QString("(ISNULL(A, '') + ISNULL(B, ''))"));
        // The blank follows TOP but precedes LIMIT, since one goes in front of the column list and
        // the other at the end of the statement.
        QCOMPARE(ms->topClause(50), QString("TOP 50 "));
        QCOMPARE(lite->limitClause(50), QString(" LIMIT 50"));
        QTemporaryDir dir;
        auto c = sqlite(dir);
        // The names are given with blanks and in another case, yet must still match Line and
        // RecNo. A missing column gives a row holding 0, not an empty result, so value(0, 0) can
        // be read either way.
        Query q(*c, lite->columnExistsSql(" line ", "recno"));
        q.open();
        QCOMPARE(q.value(0, 0).toInt(), 1);
        Query q2(*c, lite->columnExistsSql("Line", "Version"));
        q2.open();
        QCOMPARE(q2.value(0, 0).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPlatformDb)
#include "tst_platform_db.moc"
