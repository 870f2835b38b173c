// The delivery-loading save under faults and many users, on every backend: a failure at each
// write of a save leaves nothing half-written and a retry stores the whole document; a server
// that ends the session during a save leaves nothing behind and the document can be saved once
// the program has connected again; many programs numbering automatically never share a number;
// programs saving the same invoice or the same typed number at one moment store it once.

#include "SaverProcess.h"
#include "SupplyingFixture.h"

#include "fixtures/RecordingDriver.h"
#include "fixtures/pgproxy/PgFaultProxy.h"

#include "platform/core/Error.h"
#include "platform/db/Dialect.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QtTest>

#include <memory>
#include <vector>

using fixture::BusinessDb;
using fixture::Program;
using fixture::RecordingDialogs;
using platform::db::Backend;
using supplying::SupplyingDocument;

using fixture::Saver;

// The longest a save waits for another program's save before it gives up (SQLite's busy
// time-out, SQL Server's lock time-out).
constexpr int saveLockWaitMs = 15000;

class TestSupplyingFaults : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        FIXTURE_BACKEND();
        if (QByteArray(QTest::currentTestFunction()).startsWith("sqlServer"))
            return; // no database of its own
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_db = std::make_unique<BusinessDb>();
    }
    void cleanup()
    {
        m_db.reset();
        m_dialogs.reset();
    }

    void faultAtEveryWrite_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<bool>("edited");
        rows.newRow("new document") << false;
        rows.newRow("edited document") << true;
    }
    void faultAtEveryWrite()
    {
        QFETCH(bool, edited);
        Program p;
        if (edited) {
            // A stored document of two lines: its driver changes, its first line goes and a
            // bill's line comes.
            newDocument(p);
            QVERIFY(load(p, 'B', "MB0001"));
            QVERIFY(save(p));
            p.doc->startNew();
            QCOMPARE(p.doc->openByNumber("SP26000001"), SupplyingDocument::Opened::Stored);
            p.doc->QHd.setValue("ChaufFeur", "สมชาย");
            p.doc->QDt.setCurrentRow(0);
            QVERIFY(p.doc->deleteCurrentLine());
            QVERIFY(load(p, 'A', "PM0001"));
        } else {
            newDocument(p);
            QVERIFY(load(p, 'B', "MB0001"));
        }
        injectFaults();
        const QStringList before = state();
        int faults = 0;
        for (int k = 1;; ++k) {
            QVERIFY2(k < 100, "the save never got through");
            m_db->exec("UPDATE FaultPlan SET FailAt = :K, Seen = 0", {{"K", k}});
            m_dialogs->answers << true;
            try {
                QVERIFY(p.doc->save());
                break;
            } catch (const platform::Error &e) {
                QVERIFY2(e.message().contains("injected fault"), qPrintable(e.message()));
            }
            ++faults;
            QVERIFY(!p.dm.DMdata.inTransaction());
            QCOMPARE(state(), before);
            QVERIFY(p.doc->QHd.hasUpdates());
        }
        // The last save was the first to pass every write: each write failed once before.
        const int writes = m_db->scalar("SELECT Seen FROM FaultPlan").toInt();
        QCOMPARE(faults, writes);
        QVERIFY(writes >= 4);
        QCOMPARE(m_db->count("SupplyingHd"), 1);
        QCOMPARE(m_db->scalar("SELECT LastNo FROM DocumentNo WHERE DocYear = 2026").toInt(), 1);
        QCOMPARE(m_db->scalar("SELECT DVDNo FROM SupplyingHd").toString(), "SP26000001");
        if (edited) {
            QCOMPARE(m_db->scalar("SELECT ChaufFeur FROM SupplyingHd").toString(), "สมชาย");
            QCOMPARE(lines(), QStringList({"1:1", "2:2"}));
            QCOMPARE(m_db->count("UserLog"), 2);
        } else {
            QCOMPARE(lines(), QStringList({"1:1", "2:1"}));
            QCOMPARE(m_db->count("UserLog"), 1);
        }
    }

    // The server ends the program's session in the middle of a save (as a restart or an
    // administrator would): a clear error, nothing stored, and once the server takes sessions
    // again the same document is saved whole on a new connection.
    void serverEndsTheSessionDuringSave_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("postgresql: second line") << "postgresql";
        QTest::newRow("mssql: second line") << "mssql";
    }
    void serverEndsTheSessionDuringSave()
    {
        FIXTURE_SKIP_BACKEND(Backend::SqlServer,
                             QStringLiteral("a session cannot end itself on SQL Server (KILL "
                                            "refuses the own session), and ending it from another "
                                            "session needs ALTER ANY CONNECTION, which the test "
                                            "login need not have"));
        Program p;
        newDocument(p);
        QVERIFY(load(p, 'B', "MB0001"));
        m_db->exec("CREATE TABLE SessionEnd (Active INTEGER)");
        m_db->exec("INSERT INTO SessionEnd VALUES (1)");
        m_db->exec("CREATE FUNCTION EndSession() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                   "IF NEW.RecNo = 2 AND (SELECT Active FROM SessionEnd) = 1 THEN "
                   "PERFORM pg_terminate_backend(pg_backend_pid()); END IF; RETURN NEW; END $$");
        m_db->exec("CREATE TRIGGER EndSession BEFORE INSERT ON SupplyingDt FOR EACH ROW "
                   "EXECUTE FUNCTION EndSession()");
        const QStringList before = state();
        m_dialogs->answers << true;
        // Qt's driver cannot free the statements prepared on the session that is gone; it says so.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Unable to free statement"));
        try {
            p.doc->save();
            QFAIL("the save went through a closed session");
        } catch (const platform::Error &e) {
            QVERIFY2(e.message().contains("terminat", Qt::CaseInsensitive)
                         || e.message().contains("closed", Qt::CaseInsensitive),
                     qPrintable(e.message()));
        }
        QVERIFY(!p.dm.DMdata.inTransaction());
        QVERIFY(!p.dm.DMdata.isOpen()); // the lost session is not used again
        QCOMPARE(state(), before);
        QVERIFY(p.doc->QHd.hasUpdates());
        QCOMPARE(p.doc->QDt.rowCount(), 2);

        m_db->exec("UPDATE SessionEnd SET Active = 0");
        QVERIFY(save(p)); // connects again
        QVERIFY(p.dm.DMdata.isOpen());
        QCOMPARE(m_db->scalar("SELECT DVDNo FROM SupplyingHd").toString(), "SP26000001");
        QCOMPARE(lines(), QStringList({"1:1", "2:1"}));
        QCOMPARE(m_db->count("UserLog"), 1);
        // The form goes on as before: the next document numbers on.
        p.doc->startNew();
        newDocument(p);
        QVERIFY(load(p, 'A', "PM0001"));
        QVERIFY(save(p));
        QCOMPARE(m_db->scalar("SELECT MAX(DVDNo) FROM SupplyingHd").toString(), "SP26000002");
    }

    // The connection breaks at the COMMIT of a save, through a fault proxy between the program
    // and the server: after the server took it (its answer lost), or before it reached the
    // server; or the network goes quiet there, which only the client's query time-out ends
    // (2 s here). The save finds out which and says so: stored under its number, or not stored
    // and still on screen; either way the document is stored once, and the form goes on
    // numbering.
    void commitAnswerLost_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("queryTime");
        QTest::newRow("postgresql: answer lost, new document") << "postgresql" << "lose-reply" << false << true << 0;
        QTest::newRow("postgresql: answer lost, edited document") << "postgresql" << "lose-reply" << true << true << 0;
        QTest::newRow("postgresql: commit lost, new document") << "postgresql" << "lose-request" << false << false << 0;
        QTest::newRow("postgresql: commit lost, edited document") << "postgresql" << "lose-request" << true << false << 0;
        QTest::newRow("postgresql: quiet after the commit left") << "postgresql" << "silence" << false << true << 2;
        QTest::newRow("postgresql: quiet before the commit arrived") << "postgresql" << "swallow" << false << false << 2;
    }
    void commitAnswerLost()
    {
        QFETCH(QString, rule);
        QFETCH(bool, edited);
        QFETCH(bool, stored);
        QFETCH(int, queryTime);
        const QString why = fixtures::PgFaultProxy::unavailableReason();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        fixtures::PgFaultProxy proxy(data::Settings::current().database.host,
                                     data::Settings::current().database.port);
        QVERIFY2(proxy.isRunning(), qPrintable(proxy.errorString()));
        data::Settings::current().database.port = proxy.port();
        Program p;
        if (queryTime > 0)
            setQueryTime(p, queryTime);
        newDocument(p);
        QVERIFY(load(p, 'B', "MB0001"));
        if (edited) {
            QVERIFY(save(p));
            p.doc->startNew();
            QCOMPARE(p.doc->openByNumber("SP26000001"), SupplyingDocument::Opened::Stored);
            p.doc->QHd.setValue("ChaufFeur", "สมชาย");
        }
        const QStringList before = state();
        QCOMPARE(proxy.command(rule + " commit"), QStringLiteral("OK"));
        m_dialogs->shown.clear();
        m_dialogs->answers << true;
        if (stored) {
            QVERIFY(p.doc->save());
            QCOMPARE(proxy.fired(), 1);
            QVERIFY2(m_dialogs->shown.last().contains("บันทึกเป็นเลขที่ DVD SP26000001"),
                     qPrintable(m_dialogs->shown.join('|')));
            QCOMPARE(m_db->count("SupplyingHd"), 1);
            QCOMPARE(m_db->count("UserLog"), edited ? 2 : 1);
            QCOMPARE(lines(), QStringList({"1:1", "2:1"}));
            if (edited)
                QCOMPARE(m_db->scalar("SELECT ChaufFeur FROM SupplyingHd").toString(), "สมชาย");
        } else {
            try {
                p.doc->save();
                QFAIL("a save whose commit never reached the server was reported as stored");
            } catch (const platform::Error &e) {
                QCOMPARE(proxy.fired(), 1);
                QVERIFY2(e.message().contains("เอกสารยังไม่ได้บันทึก"), qPrintable(e.message()));
            }
            QCOMPARE(state(), before);
            QVERIFY(p.doc->QHd.hasUpdates());
            QVERIFY(save(p)); // stored once, whole
            QCOMPARE(m_db->count("SupplyingHd"), 1);
            QCOMPARE(lines(), QStringList({"1:1", "2:1"}));
        }
        p.doc->startNew();
        newDocument(p);
        QVERIFY(load(p, 'A', "PM0001"));
        QVERIFY(save(p));
        QCOMPARE(m_db->scalar("SELECT MAX(DVDNo) FROM SupplyingHd").toString(), "SP26000002");
        QCOMPARE(m_db->scalar("SELECT COUNT(DISTINCT DVDNo) FROM SupplyingHd").toInt(), 2);
    }

    // The network to one program goes quiet in the middle of its save, while it holds the save
    // lock (through the fault proxy, query time-out 2 s): its save fails on its own time-out
    // instead of waiting, the server ends its session and frees the lock, and another
    // program's save goes through meanwhile. The first program saves once it is reached again.
    void quietNetworkFreesTheSaveLock_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("postgresql: quiet at a line") << "postgresql";
    }
    void quietNetworkFreesTheSaveLock()
    {
        const QString why = fixtures::PgFaultProxy::unavailableReason();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        const int serverPort = data::Settings::current().database.port;
        fixtures::PgFaultProxy proxy(data::Settings::current().database.host, serverPort);
        QVERIFY2(proxy.isRunning(), qPrintable(proxy.errorString()));
        data::Settings::current().database.port = proxy.port();
        Program quiet;
        setQueryTime(quiet, 2);
        data::Settings::current().database.port = serverPort;
        Program other;
        newDocument(quiet);
        QVERIFY(load(quiet, 'B', "MB0001"));
        newDocument(other);
        QVERIFY(load(other, 'A', "PM0001"));
        QCOMPARE(proxy.command("silence insert into supplyingdt"), QStringLiteral("OK"));
        m_dialogs->answers << true;
        try {
            quiet.doc->save();
            QFAIL("a save whose session went quiet was reported as stored");
        } catch (const platform::Error &) {
        }
        QCOMPARE(proxy.fired(), 1);
        QVERIFY(!quiet.dm.DMdata.inTransaction());
        QCOMPARE(m_db->count("SupplyingHd"), 0);
        // The quiet session still holds the lock on the server until the server ends it.
        m_dialogs->shown.clear();
        QVERIFY2(save(other), qPrintable(m_dialogs->shown.join('|')));
        QCOMPARE(m_db->scalar("SELECT DVDNo FROM SupplyingHd").toString(), "SP26000001");
        QVERIFY(save(quiet));
        QCOMPARE(m_db->scalar("SELECT MAX(DVDNo) FROM SupplyingHd").toString(), "SP26000002");
        QCOMPARE(lines(), QStringList({"1:2", "1:1", "2:1"}));
    }

    // Another workstation holds the save lock (a session of the test, in its own transaction):
    // the save waits a bounded time, then says that another workstation is saving, stores
    // nothing and keeps the document; once the lock is free it saves.
    void saveLockWaitIsBounded_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::newRow("postgresql: lock held") << "postgresql";
    }
    void saveLockWaitIsBounded()
    {
        Program p;
        newDocument(p);
        QVERIFY(load(p, 'B', "MB0001"));
        {
            platform::db::Connection &holder = m_db->connection();
            platform::db::Transaction hold(holder);
            holder.execute(supplying::saveLockSql(holder.dialect()));
            m_dialogs->shown.clear();
            QVERIFY(!save(p));
            QVERIFY2(m_dialogs->shown.last().contains("เครื่องอื่นกำลังบันทึก"),
                     qPrintable(m_dialogs->shown.join('|')));
            QVERIFY(!p.dm.DMdata.inTransaction());
            QVERIFY(p.doc->QHd.hasUpdates());
        }
        QCOMPARE(m_db->count("SupplyingHd"), 0);
        QCOMPARE(m_db->scalar("SELECT LastNo FROM DocumentNo WHERE DocYear = 2026").toInt(), 0);
        QVERIFY(save(p));
        QCOMPARE(m_db->scalar("SELECT DVDNo FROM SupplyingHd").toString(), "SP26000001");
    }

    // Twenty programs save fifty documents each into one database under automatic numbering.
    void manyProgramsNumberAutomatically_data() { fixtures::addBackendRows(); }
    void manyProgramsNumberAutomatically()
    {
        constexpr int programs = 20;
        constexpr int saves = 50;
        addInvoices("MC", programs * saves);
        std::vector<std::unique_ptr<Saver>> savers;
        for (int k = 0; k < programs; ++k) {
            savers.push_back(std::make_unique<Saver>(m_db->workspace()));
            QVERIFY(savers.back()->started());
        }
        for (int k = 0; k < programs; ++k) {
            for (int i = 0; i < saves; ++i)
                savers[k]->send(QStringLiteral("auto MC%1").arg(k * saves + i + 1));
            savers[k]->finishInput();
        }
        QStringList numbers, failures;
        int gaveUp = 0;
        for (int k = 0; k < programs; ++k) {
            for (int i = 0; i < saves; ++i) {
                const QString a = savers[k]->answer(120000);
                QVERIFY2(!a.isEmpty(), qPrintable(QStringLiteral("program %1 fell silent").arg(k)));
                if (a.startsWith(QLatin1String("OK ")))
                    numbers << a.mid(3);
                else if (a.startsWith(QLatin1String("FAILED ")) && a.section(QLatin1Char(' '), 1, 1).toInt() >= saveLockWaitMs)
                    ++gaveUp; // waited its whole turn for the save lock, then said so
                else
                    failures << a;
            }
        }
        // Every save told its outcome; none failed but by waiting out the save lock (which a slow
        // machine with twenty programs saving without a pause can make happen), and what was
        // told is stored, numbered without a gap.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        const int saved = int(numbers.size());
        QCOMPARE(saved + gaveUp, programs * saves);
        QVERIFY(saved > 0);
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), saved);
        QCOMPARE(m_db->count("SupplyingHd"), saved);
        QCOMPARE(m_db->scalar("SELECT COUNT(DISTINCT DVDNo) FROM SupplyingHd").toInt(), saved);
        QCOMPARE(m_db->scalar("SELECT LastNo FROM DocumentNo WHERE DocYear = 2026").toInt(), saved);
        // Every header holds both lines of its own invoice, numbered 1 and 2.
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM SupplyingHd H WHERE (SELECT COUNT(*) FROM "
                              "SupplyingDt D WHERE D.SupplyingHd = H.Id) <> 2")
                     .toInt(),
                 0);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM SupplyingDt WHERE RecNo NOT IN (1, 2)").toInt(), 0);
        QCOMPARE(m_db->scalar("SELECT COUNT(DISTINCT IvHd) FROM SupplyingDt").toInt(), saved);
        QStringList stored;
        platform::db::Query q(m_db->connection(), "SELECT DVDNo FROM SupplyingHd");
        q.open();
        for (int r = 0; r < q.rowCount(); ++r)
            stored << q.value(r, 0).toString();
        stored.sort();
        numbers.sort();
        QCOMPARE(stored, numbers);
    }

    // Two to four programs save a new document with the same invoice, or with the same typed
    // number, at one moment, round after round: each is stored once, the others are refused.
    void sameInvoiceOrNumberAtOneMoment_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<bool>("sameNumber");
        QTest::addColumn<int>("programs");
        rows.newRow("same invoice, two programs") << false << 2;
        rows.newRow("same invoice, four programs") << false << 4;
        rows.newRow("same manual number, three programs") << true << 3;
    }
    void sameInvoiceOrNumberAtOneMoment()
    {
        QFETCH(bool, sameNumber);
        QFETCH(int, programs);
        constexpr int rounds = 15;
        addInvoices("SM", rounds * programs);
        if (sameNumber)
            m_db->setAutoRun(false);
        std::vector<std::unique_ptr<Saver>> savers;
        for (int k = 0; k < programs; ++k) {
            savers.push_back(std::make_unique<Saver>(m_db->workspace()));
            QVERIFY(savers.back()->started());
        }
        for (int r = 0; r < rounds; ++r) {
            // Every program has its document on screen before any of them saves.
            for (int k = 0; k < programs; ++k) {
                savers[k]->send(sameNumber
                                    ? QStringLiteral("prepare manual M%1 SM%2").arg(r).arg(r * programs + k + 1)
                                    : QStringLiteral("prepare auto SM%1").arg(r + 1));
            }
            for (int k = 0; k < programs; ++k)
                QCOMPARE(savers[k]->answer(), QStringLiteral("READY"));
            for (int k = 0; k < programs; ++k)
                savers[k]->send(QStringLiteral("save"));
            int stored = 0;
            for (int k = 0; k < programs; ++k) {
                const QString a = savers[k]->answer();
                if (a.startsWith(QLatin1String("OK ")))
                    ++stored;
                else
                    QVERIFY2(a.startsWith(QLatin1String("REFUSED ")), qPrintable(a));
            }
            QCOMPARE(stored, 1);
        }
        QCOMPARE(m_db->count("SupplyingHd"), rounds);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM (SELECT IvHd FROM SupplyingDt GROUP BY IvHd "
                              "HAVING COUNT(DISTINCT SupplyingHd) > 1) X")
                     .toInt(),
                 0);
        QCOMPARE(m_db->scalar("SELECT COUNT(DISTINCT DVDNo) FROM SupplyingHd").toInt(), rounds);
        QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM SupplyingDt").toInt(), 2 * rounds);
    }

    // What a save sends to SQL Server, which cannot run here: the transaction is begun by a
    // statement of its own before the save's lock is asked for (under ODBC's manual-commit mode
    // the server would open it only at the first statement that needs one, after the lock, and
    // the lock owned by the transaction would be refused), the lock's every result is checked,
    // and a refused lock rolls the transaction back.
    void sqlServerSaveStatementSequence_data()
    {
        QTest::addColumn<bool>("lockRefused");
        QTest::newRow("lock granted") << false;
        QTest::newRow("lock refused") << true;
    }
    void sqlServerSaveStatementSequence()
    {
        QFETCH(bool, lockRefused);
        fixtures::RecordingDriver::install();
        fixtures::Recording &rec = fixtures::Recording::current();
        rec = {};
        rec.replies.push_back({QStringLiteral("EXEC NewDocumentNo"), {QStringLiteral("SP2600001")}, {}});
        if (lockRefused)
            rec.replies.push_back({QStringLiteral("sp_getapplock"), {},
                                   QStringLiteral("Another delivery-loading document is being saved; try again")});
        platform::db::BackendOptions o;
        o.backend = Backend::SqlServer;
        o.qtDriver = fixtures::RecordingDriver::name();
        platform::db::Connection c(QStringLiteral("DMDATA"), o);
        c.params() = {"DATABASE NAME=QLX", "SERVER NAME=SRV", "USER NAME=xqv", "PASSWORD=pw",
                      "DATE MODE=1"};
        const QString lock = supplying::saveLockSql(*platform::db::Dialect::create(Backend::SqlServer));
        QString number;
        try {
            platform::db::Transaction t(c);
            c.execute(lock);
            platform::db::StoredProc next(c, QStringLiteral("NewDocumentNo"));
            using D = platform::db::StoredProc::Direction;
            using T = platform::db::StoredProc::Type;
            next.addParam(QStringLiteral("@DocCode"), D::In, T::Text);
            next.addParam(QStringLiteral("@DocYear"), D::In, T::Integer);
            next.addParam(QStringLiteral("@NewNo"), D::Out, T::Text);
            next.setParam(QStringLiteral("@DocCode"), QStringLiteral("SP"));
            next.setParam(QStringLiteral("@DocYear"), 2026);
            next.execProc();
            number = next.paramAsString(QStringLiteral("@NewNo"));
            t.commit();
            QVERIFY(!lockRefused);
        } catch (const platform::Error &e) {
            QVERIFY(lockRefused);
            QVERIFY2(e.message().contains("being saved"), qPrintable(e.message()));
        }
        QStringList expected = {QStringLiteral("SET DATEFORMAT dmy"),
                                QStringLiteral("SET XACT_ABORT ON; BEGIN TRANSACTION"), lock};
        if (lockRefused) {
            expected << QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION");
        } else {
            // The text travels as its UTF-16 bytes ("SP"), made NVARCHAR on the server.
            expected << QStringLiteral("SET NOCOUNT ON; DECLARE @rpqlx_p1 NVARCHAR(4000) = "
                                       "CAST(CAST(0x53005000 AS VARBINARY(MAX)) AS NVARCHAR(MAX)); "
                                       "DECLARE @rpqlx_p2 INT = 2026; DECLARE @rpqlx_p3 "
                                       "NVARCHAR(4000); EXEC NewDocumentNo @DocCode = @rpqlx_p1, "
                                       "@DocYear = @rpqlx_p2, @NewNo = @rpqlx_p3 OUTPUT; SELECT "
                                       "@rpqlx_p3;")
                     << QStringLiteral("COMMIT TRANSACTION");
            QCOMPARE(number, QStringLiteral("SP2600001"));
        }
        QCOMPARE(rec.statements, expected);
        // The lock is owned by the transaction and each of its refusals is an error.
        QVERIFY(lock.contains("@LockOwner = N'Transaction'"));
        for (const char *code : {"@r = -1", "@r = -2", "@r = -3", "@r < 0"})
            QVERIFY2(lock.contains(QLatin1String(code)), code);
        QVERIFY(!c.inTransaction());
    }

private:
    // The program's sessions ask for a query time-out of `seconds` from their next connect on.
    static void setQueryTime(Program &p, int seconds)
    {
        auto before = p.dm.DMdata.beforeConnect;
        p.dm.DMdata.beforeConnect = [before, seconds](platform::db::Connection &c) {
            if (before)
                before(c);
            for (QString &line : c.params()) {
                if (line.startsWith(QLatin1String("MAX QUERY TIME="), Qt::CaseInsensitive))
                    line = QStringLiteral("MAX QUERY TIME=%1").arg(seconds);
            }
        };
        p.dm.DMdata.close();
        p.dm.DMdata.open();
    }
    void newDocument(Program &p)
    {
        p.doc->startNew();
        p.doc->QHd.setValue("SupplyingDate", QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        QCOMPARE(p.doc->openByNumber(QString()), SupplyingDocument::Opened::New);
        p.doc->QHd.setValue("TransportationCompany", 1);
        p.doc->chooseTypeOfCar(1);
        p.doc->QHd.setValue("LicensePlate", "80-1234");
    }
    bool load(Program &p, QChar type, const QString &no)
    {
        p.doc->setLoadKind(type);
        m_dialogs->answers << true;
        return p.doc->LoadInvoiceLines(no);
    }
    bool save(Program &p)
    {
        m_dialogs->answers << true;
        return p.doc->save();
    }

    // Picking lists <prefix>1 .. <prefix><count> of two lines each (ids from 1001 on).
    void addInvoices(const QString &prefix, int count)
    {
        if (m_db->connection().backend() == Backend::SqlServer) {
            // T-SQL: a CTE without RECURSIVE (and a recursion deeper than its default 100), +
            // for text, and the explicit ids under IDENTITY_INSERT in the same batch.
            m_db->exec("SET IDENTITY_INSERT IvHd ON; "
                       "WITH N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :Count) "
                       "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman) "
                       "SELECT 1000 + I, :Prefix + CAST(I AS NVARCHAR(10)), :Day, 'B', 1, 1 "
                       "FROM N OPTION (MAXRECURSION 0); "
                       "SET IDENTITY_INSERT IvHd OFF",
                       {{"Count", count}, {"Prefix", prefix},
                        {"Day", QDateTime(QDate(2026, 3, 1), QTime(0, 0))}});
        } else {
            m_db->exec("INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman) "
                   "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :Count) "
                   "SELECT 1000 + I, :Prefix || I, :Day, 'B', 1, 1 FROM N",
                   {{"Count", count}, {"Prefix", prefix}, {"Day", QDateTime(QDate(2026, 3, 1), QTime(0, 0))}});
        }
        for (int recNo : {1, 2}) {
            m_db->exec("INSERT INTO IvDt (IvHd, IvRecNo, Product, LotNo, Quantity) SELECT Id, :R, "
                       ":R, :R, 50 FROM IvHd WHERE Id > 1000",
                       {{"R", recNo}});
        }
        fixtures::Workspace::syncIds(m_db->connection(), QStringLiteral("INSERT INTO IvHd"));
    }

    // Every write of a save (the number, the header, the audit entry, the lines) counts itself
    // in FaultPlan.Seen and fails with "injected fault" when the count reaches FailAt. The
    // count is written in the save's transaction: a failed save leaves it as it was.
    void injectFaults()
    {
        m_db->exec("CREATE TABLE FaultPlan (FailAt INTEGER, Seen INTEGER)");
        m_db->exec("INSERT INTO FaultPlan VALUES (0, 0)");
        const struct
        {
            const char *table;
            const char *event;
        } writes[] = {{"DocumentNo", "UPDATE"}, {"SupplyingHd", "INSERT"}, {"SupplyingHd", "UPDATE"},
                      {"UserLog", "INSERT"},   {"SupplyingDt", "INSERT"}, {"SupplyingDt", "UPDATE"},
                      {"SupplyingDt", "DELETE"}};
        const Backend backend = m_db->connection().backend();
        const bool pg = backend == Backend::PostgreSQL;
        if (pg) {
            m_db->exec("CREATE FUNCTION InjectFault() RETURNS trigger LANGUAGE plpgsql AS $$ "
                       "DECLARE s INTEGER; f INTEGER; BEGIN "
                       "UPDATE FaultPlan SET Seen = Seen + 1 RETURNING Seen, FailAt INTO s, f; "
                       "IF s = f THEN RAISE EXCEPTION 'injected fault'; END IF; "
                       "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$");
        }
        for (const auto &w : writes) {
            const QString name = QStringLiteral("Fault%1%2").arg(QLatin1String(w.table), QLatin1String(w.event));
            if (pg) {
                m_db->exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW "
                                          "EXECUTE FUNCTION InjectFault()")
                               .arg(name, QLatin1String(w.event), QLatin1String(w.table)));
            } else if (backend == Backend::SqlServer) {
                // Once per statement, after it: the statement's rows count together, and the
                // one whose count passes FailAt fails. NOCOUNT keeps the trigger's own UPDATE
                // from handing the program a second row count.
                const bool deleting = QLatin1String(w.event) == QLatin1String("DELETE");
                m_db->exec(QStringLiteral("CREATE TRIGGER %1 ON %3 AFTER %2 AS BEGIN "
                                          "SET NOCOUNT ON; "
                                          "DECLARE @n INT = (SELECT COUNT(*) FROM %4); "
                                          "UPDATE FaultPlan SET Seen = Seen + @n; "
                                          "IF EXISTS (SELECT 1 FROM FaultPlan WHERE FailAt > Seen - @n "
                                          "AND FailAt <= Seen) THROW 50000, 'injected fault', 1; "
                                          "END")
                               .arg(name, QLatin1String(w.event), QLatin1String(w.table),
                                    deleting ? QStringLiteral("deleted") : QStringLiteral("inserted")));
            } else {
                m_db->exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN "
                                          "UPDATE FaultPlan SET Seen = Seen + 1; "
                                          "SELECT RAISE(ABORT, 'injected fault') FROM FaultPlan "
                                          "WHERE Seen = FailAt; END")
                               .arg(name, QLatin1String(w.event), QLatin1String(w.table)));
            }
        }
    }

    // What a save may change, read through another connection.
    QStringList state()
    {
        QStringList s;
        for (const char *sql : {"SELECT COUNT(*) FROM SupplyingHd", "SELECT COUNT(*) FROM UserLog",
                                "SELECT LastNo FROM DocumentNo WHERE DocYear = 2026",
                                "SELECT MAX(ChaufFeur) FROM SupplyingHd"})
            s << m_db->scalar(QString::fromLatin1(sql)).toString();
        s << lines();
        return s;
    }
    // The stored lines as "RecNo:IvHd", in order.
    QStringList lines()
    {
        platform::db::Query q(m_db->connection(),
                              "SELECT RecNo, IvHd FROM SupplyingDt ORDER BY SupplyingHd, RecNo");
        q.open();
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.value(r, 0).toString() + QLatin1Char(':') + q.value(r, 1).toString();
        return out;
    }

    std::unique_ptr<BusinessDb> m_db;
    std::unique_ptr<RecordingDialogs> m_dialogs;
};

QTEST_GUILESS_MAIN(TestSupplyingFaults)
#include "tst_supplying_faults.moc"
