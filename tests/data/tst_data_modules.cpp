/*
 * Runs the configuration module and the business module against a fixture workspace and checks
 * what they read, decide and write: connection parameters, rights, company look-up, run year,
 * period locks, document numbers, the user log and the server time. Modules makes the workspace
 * the current folder and builds TDMConfig first, because TDM is constructed on it; the connections
 * open later, by an explicit open() or by the first statement. Dialogs are caught by
 * RecordingDialogs and a process exit by an exception. An installed ManualClock is shared through
 * platform::Clock, so a test that installs one puts nullptr back.
 */
#include "fixtures/Workspace.h"

#include "data/Dm_Config.h"
#include "data/ReportFunctions.h"
#include "data/SqliteProcedures.h"
#include "data/U_DM.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/db/Dialect.h"
#include "platform/db/StoredProc.h"

#include <QSet>
#include <QTest>

#include <thread>

using fixtures::RecordingDialogs;
using fixtures::Workspace;

namespace {

// Thrown in place of ending the process. A replacement for exitProcess that simply returned would
// let the module run on past the point where the program is over; the exception unwinds to the
// test and brings the exit code along.
struct ExitCalled
{
    int code;
};

// The two data modules on a workspace, connected the way start-up connects them.
struct Modules
{
    explicit Modules(const Workspace &ws, const QString &database = QStringLiteral("QLX"))
    {
        // The modules are given no path to the workspace, so the current folder has to be set
        // before they are built and used.
        QDir::setCurrent(ws.path());
        config = std::make_unique<TDMConfig>();
        config->exitProcess = [](int code) { throw ExitCalled{code}; };
        dm = std::make_unique<TDM>(*config);
        dm->Arguments = {.menuId = 12, .userId = 34, .database = database, .selector = 2};
    }
    // Declared before `dm`, which is built on *config: members are destroyed in reverse order, so
    // TDM goes first and does not outlive the module it refers to.
    std::unique_ptr<TDMConfig> config;
    std::unique_ptr<TDM> dm;
};

const int kRunYear = 2026;

} // namespace

class TestDataModules : public QObject
{
    Q_OBJECT

private slots:
    // `name` is what ReadServerName() returns and `serverLine` the connection parameter made from
    // it. They differ for an empty or missing file, where the name is empty but the parameter
    // falls back to XQV.
    void serverNameFromServerDat_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("serverLine");
        QTest::newRow("two lines") << QByteArray("SRV01\nSECOND\n") << true << "SRV01"
                                   << "SERVER NAME=SRV01";
        QTest::newRow("blanks kept") << QByteArray(" SRV02 \r\n") << true << " SRV02 "
                                     << "SERVER NAME= SRV02 ";
        QTest::newRow("carriage returns alone end the line")
            << QByteArray("SRV03\rSECOND\r") << true << "SRV03" << "SERVER NAME=SRV03";
        // As Windows editors write it: CR LF, the Thai code page, UTF-8 or UTF-16 with a mark.
        QTest::newRow("Thai code page, CR LF")
            << QByteArray("\xca\xd2\xa2\xd2\r\nSECOND\r\n") << true << "สาขา"
            << "SERVER NAME=สาขา";
        QTest::newRow("UTF-8 first line, Thai code page second line")
            << QByteArray("SRV04\r\n\xca\xd2\xa2\xd2\r\n") << true << "SRV04"
            << "SERVER NAME=SRV04";
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xef\xbb\xbf\xe0\xb8\xaa\xe0\xb8\xb2\xe0\xb8\x82\xe0\xb8\xb2\r\n")
            << true << "สาขา"
            << "SERVER NAME=สาขา";
        // The length is passed because QByteArray would otherwise stop at the first NUL: 2 bytes
        // of mark and 7 characters of 2 bytes make 16. The literal is split after "V\0" because
        // "\05" would be read as one octal escape and lose a byte.
        QTest::newRow("UTF-16 with a byte-order mark")
            << QByteArray("\xff\xfeS\0R\0V\0" "5\0\r\0\n\0X\0", 16) << true << "SRV5"
            << "SERVER NAME=SRV5";
        // Whatever the encoding, the name is the first line without its line end, and a NUL
        // ends it too.
        QTest::newRow("UTF-16 with a lone surrogate")
            << QByteArray("\xff\xfeS\0\x00\xd8R\0\r\0\n\0X\0", 14) << true
            << QString("S") + QChar(QChar::ReplacementCharacter) + "R"
            << QString("SERVER NAME=S") + QChar(QChar::ReplacementCharacter) + "R";
        // Here the high byte comes first. The zero character after R ends the name, so the X
        // before the line break is dropped and SR remains.
        QTest::newRow("UTF-16 big-endian, NUL in the line")
            << QByteArray("\xfe\xff\0S\0R\0\0\0X\0\n", 12) << true << "SR"
            << "SERVER NAME=SR";
        QTest::newRow("NUL in the line") << QByteArray("SRV6\0X\r\nSECOND", 14) << true << "SRV6"
                                         << "SERVER NAME=SRV6";
        QTest::newRow("empty file") << QByteArray() << true << "" << "SERVER NAME=XQV";
        QTest::newRow("missing file") << QByteArray() << false << "" << "SERVER NAME=XQV";
    }
    void serverNameFromServerDat()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        QFETCH(QString, name);
        QFETCH(QString, serverLine);
        Workspace ws;
        if (present)
            ws.writeServerDat(content);
        else
            ws.removeServerDat();
        // Has to be set before DmCfgBeforeConnect() builds the parameter list, where it comes out
        // as the last of the 24 entries.
        data::Settings::current().password = QStringLiteral("abcdefgh");
        Modules m(ws);
        QCOMPARE(m.config->ReadServerName(), name);
        // The BeforeConnect handlers are called directly, so the parameter lists can be checked
        // without opening a connection.
        m.config->DmCfgBeforeConnect();
        const QStringList p = m.config->DmCfg.params();
        QCOMPARE(p.size(), 24);
        QCOMPARE(p.at(0), QString("DATABASE NAME=XQV_CONFIG"));
        QCOMPARE(p.at(1), serverLine);
        QCOMPARE(p.at(2), QString("USER NAME=xqv"));
        QCOMPARE(p.at(8), QString("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
        QCOMPARE(p.at(9), QString("DATE MODE=1"));
        QCOMPARE(p.at(23), QString("PASSWORD=abcdefgh"));
        // The business module trims the blanks around the database name but keeps its case: "  qlx
        // " becomes "qlx", in DatabaseName and in the parameter alike.
        m.dm->Arguments.database = QStringLiteral("  qlx ");
        m.dm->DMdataBeforeConnect();
        QCOMPARE(m.dm->DatabaseName, QString("qlx"));
        const QStringList d = m.dm->DMdata.params();
        QCOMPARE(d.size(), 24);
        QCOMPARE(d.at(0), QString("DATABASE NAME=qlx"));
        QCOMPARE(d.at(1), serverLine);
        // From index 4 on, the password included, both connections use the same parameters; the
        // database name and the server line were compared above.
        QCOMPARE(d.mid(4), p.mid(4));
    }

    void rightsAndLanguage_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("rightRow"); // VALUES of UserRight for (34, 12), or empty: none
        QTest::addColumn<QString>("language"); // LanguageNo, "NULL", or "none": no user row
        QTest::addColumn<bool>("access");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("thai");
        // A right is granted by exactly one capital Y: a trailing blank or a small y denies it, as
        // does a missing row. Language 1 means Thai; 2, NULL and a missing user row do not.
        rows.newRow("all rights, Thai") << "'Y','Y','N','Y'" << "1" << true << true << true;
        rows.newRow("Y blank") << "'Y ','Y','Y','Y'" << "1" << false << true << true;
        rows.newRow("lower y") << "'y','y','y','y'" << "2" << false << false << false;
        rows.newRow("empty") << "'','','',''" << "NULL" << false << false << false;
        rows.newRow("no right row") << "" << "none" << false << false << false;
    }
    void rightsAndLanguage()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, rightRow);
        QFETCH(QString, language);
        QFETCH(bool, access);
        QFETCH(bool, add);
        QFETCH(bool, thai);
        Workspace ws;
        // " '" finds a value with a blank before its closing quote, which is what the "Y blank"
        // row has. Where the server drops that blank, the value would be a plain Y and the
        // expected denial would not come.
        if (ws.backend() != platform::db::Backend::SQLite && rightRow.contains(" '"))
            QSKIP("A one-character column of this server drops a trailing blank");
        ws.createConfig();
        QString script = "INSERT INTO Menu (Id, Caption, Command) VALUES (12, '  บันทึกการจัดส่ง  ', "
                         "'RPQLX')";
        if (language != "none")
            script += "\n/\nINSERT INTO username (Id, Code, LanguageNo) VALUES (34, 'U034', "
                      + language + ")";
        if (!rightRow.isEmpty())
            script += "\n/\nINSERT INTO UserRight VALUES (34, 12, " + rightRow + ")";
        ws.exec("XQV_CONFIG", script);
        Modules m(ws);
        // Building the modules must not connect by itself.
        QVERIFY(!m.config->DmCfg.isOpen());
        m.config->CheckRight(12, 34); // the first statement opens the connection
        QVERIFY(m.config->DmCfg.isOpen());
        QCOMPARE(m.config->MenuId, 12);
        QCOMPARE(m.config->UserId, 34);
        QCOMPARE(m.config->MenuCaption, QString("บันทึกการจัดส่ง"));
        QCOMPARE(m.config->UserCode, language == "none" ? QString() : QString("U034"));
        QCOMPARE(m.config->CanAccess, access);
        QCOMPARE(m.config->CanAdd, add);
        QCOMPARE(m.config->ThaiLanguage, thai);
        QCOMPARE(m.config->ConfirmSaveText,
                 thai ? QString("จัดเก็บข้อมูล ?") : QString("Save Data ?"));
    }

    void menuVersionScriptOnEveryConnect_data() { fixtures::addBackendRows(); }
    void menuVersionScriptOnEveryConnect()
    {
        FIXTURE_BACKEND();
        Workspace ws;
        ws.createConfig();
        // Row 1 has a command and gets version 3 from the script; row 2 has none and must keep
        // NULL.
        ws.exec("XQV_CONFIG", "INSERT INTO Menu (Id, Caption, Command) VALUES (1, 'a', 'RPQLX')\n/\n"
                              "INSERT INTO Menu (Id, Caption, Command) VALUES (2, 'group', NULL)");
        {
            // The inner block destroys the modules, and with them their connection, so that the
            // second Modules connects anew and the script runs again.
            Modules m(ws);
            m.config->CheckRight(1, 1);
        }
        QCOMPARE(ws.scalar("XQV_CONFIG", "SELECT Version FROM Menu WHERE Id = 1").toInt(), 3);
        QVERIFY(ws.scalar("XQV_CONFIG", "SELECT Version FROM Menu WHERE Id = 2").isNull());
        // Second start: the column exists; only rows without a version get 3.
        ws.exec("XQV_CONFIG", "UPDATE Menu SET Version = 5 WHERE Id = 1\n/\n"
                              "INSERT INTO Menu (Id, Caption, Command) VALUES (3, 'b', 'X')");
        {
            Modules m(ws);
            m.config->CheckRight(1, 1);
        }
        QCOMPARE(ws.scalar("XQV_CONFIG", "SELECT Version FROM Menu WHERE Id = 1").toInt(), 5);
        QCOMPARE(ws.scalar("XQV_CONFIG", "SELECT Version FROM Menu WHERE Id = 3").toInt(), 3);
    }

    void companyConfig_data() { fixtures::addBackendRows(); }
    void companyConfig()
    {
        FIXTURE_BACKEND();
        Workspace ws;
        ws.createMinimalCompany(kRunYear);
        ws.exec("XQV_CONFIG", "INSERT INTO Company (Id, Code, NameThai) VALUES (2, 'QLX_A', 'เอ')\n/\n"
                              "INSERT INTO DatabaseList (Company, DatabaseName) VALUES (2, 'QLX_A')");
        RecordingDialogs dialogs;
        Modules m(ws);
        // The name is given in lower case and is still found; the code comes back as stored, QLX.
        m.config->GetCompanyConfig("qlx");
        QCOMPARE(m.config->CompanyCode, QString("QLX"));
        QCOMPARE(m.config->NameThai, QString("บริษัท ทดสอบ จำกัด"));
        QVERIFY(m.config->QCompany.isActive());
        QVERIFY(m.config->QSoftware.isActive());
        // The company row is fetched for display and reports, so it must not carry a PASSWORD
        // field along.
        QVERIFY(!m.config->QCompany.hasField("PASSWORD"));
        QCOMPARE(m.config->QCompany.asString("TaxBranchHead"), QString("N"));
        QVERIFY(dialogs.shown.isEmpty());

        // Listed, but without a CompanyConfig row: not found.
        try {
            m.config->GetCompanyConfig("qlx_a");
            // Reached only if GetCompanyConfig() returns normally; the expected way out is the
            // ExitCalled thrown by exitProcess.
            QFAIL("the process did not end");
        } catch (const ExitCalled &e) {
            QCOMPARE(e.code, 0);
        }
        QCOMPARE(dialogs.shown, QStringList({"Not Found Database : QLX_A"}));
    }

    void businessConnectionLoadsConfigAndDestroysSplash_data() { fixtures::addBackendRows(); }
    void businessConnectionLoadsConfigAndDestroysSplash()
    {
        FIXTURE_BACKEND();
        Workspace ws;
        ws.createMinimalCompany(kRunYear);
        Modules m(ws);
        bool destroyed = false;
        // The hook has to be in place before open(), since opening the business connection is what
        // calls it. The same open() also loads QConfig and QchkPeriod and sets DatabaseName.
        m.dm->destroySplash = [&] { destroyed = true; };
        m.dm->DMdata.open();
        QVERIFY(destroyed);
        QVERIFY(m.dm->QConfig.isActive());
        QVERIFY(m.dm->QchkPeriod.isActive());
        QCOMPARE(m.dm->QConfig.asInteger("RunYear"), kRunYear);
        QCOMPARE(m.dm->DatabaseName, QString("QLX"));
    }

    void runYear_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<bool>("ok");
        rows.newRow("run year") << QDateTime(QDate(kRunYear, 6, 1), QTime()) << true;
        // The limit is the end of the year after the run year: with 2026, 31 December 2027 at
        // 23:59 passes and 1 January 2028 does not. There is no lower limit, and a null date
        // passes.
        rows.newRow("R+1") << QDateTime(QDate(kRunYear + 1, 12, 31), QTime(23, 59)) << true;
        rows.newRow("R+2") << QDateTime(QDate(kRunYear + 2, 1, 1), QTime()) << false;
        rows.newRow("long ago") << QDateTime(QDate(1990, 1, 1), QTime()) << true;
        rows.newRow("empty date") << QDateTime() << true;
    }
    void runYear()
    {
        FIXTURE_BACKEND();
        QFETCH(QDateTime, date);
        QFETCH(bool, ok);
        Workspace ws;
        ws.createMinimalCompany(kRunYear);
        Modules m(ws);
        QCOMPARE(m.dm->CheckRunYear(date), ok); // opens Config on its own
    }

    void periodLock_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("open");
        rows.newRow("last day of locked period 3") << QDate(kRunYear, 3, 31) << false;
        rows.newRow("first day of open period 4") << QDate(kRunYear, 4, 1) << true;
        rows.newRow("no period") << QDate(kRunYear + 3, 1, 1) << true;
        // 15 December 2026 lies in the open period 12 of 2026 and also in the locked period 12 of
        // 2025, which runs from 1 December 2025 to 31 December 2026. The row of 2026 wins, so the
        // date is open; 15 December 2025 lies in the older row alone and is locked.
        rows.newRow("both years: newer decides") << QDate(kRunYear, 12, 15) << true;
        rows.newRow("older row alone") << QDate(kRunYear - 1, 12, 15) << false;
    }
    void periodLock()
    {
        FIXTURE_BACKEND();
        QFETCH(QDate, date);
        QFETCH(bool, open);
        Workspace ws;
        ws.createMinimalCompany(kRunYear);
        // Year R: monthly periods, period 3 locked. Year R-1 (older row) has a 12th period that
        // reaches into December of year R and is locked; the newer row decides for dates in both.
        QString r = QString("INSERT INTO accountperiod (accountyear");
        QString v = QString(" VALUES (%1").arg(kRunYear);
        // `r` collects the column names and `v` the values in step, so that both lists agree in
        // order when they are joined into one INSERT below.
        for (int n = 1; n <= 12; ++n) {
            const QDate first(kRunYear, n, 1);
            r += QString(", Start%1, Stop%1, Lock%1").arg(n);
            // The last day is found from the first of the next month, whatever the month's length:
            // for February 2026, 1 March less one day gives the 28th. Each period stops at 00:00
            // of that day.
            v += QString(", '%1 00:00:00', '%2 00:00:00', '%3'")
                     .arg(first.toString("yyyy-MM-dd"), first.addMonths(1).addDays(-1).toString("yyyy-MM-dd"),
                          n == 3 ? "Y" : "N");
        }
        // The first arg() fills both places marked %1 with 2025, the second fills %2 with 2026.
        // The columns not named, such as Start1, are left out of the older row.
        ws.exec("QLX", r + ")" + v + ")\n/\n"
                   + QString("INSERT INTO accountperiod (accountyear, Start12, Stop12, Lock12) "
                             "VALUES (%1, '%1-12-01 00:00:00', '%2-12-31 00:00:00', 'Y')")
                         .arg(kRunYear - 1).arg(kRunYear));
        RecordingDialogs dialogs;
        Modules m(ws);
        // The time of 15:30 matters on a period's last day: 31 March 15:30 is later than the
        // stored stop of 31 March 00:00, yet it must count as inside period 3. The comparison
        // therefore has to go by day.
        QCOMPARE(m.dm->CheckPeriodOpen(QDateTime(date, QTime(15, 30))), open);
        QCOMPARE(dialogs.shown,
                 open ? QStringList()
                      : QStringList({"รอบบัญชีนี้ถูกผ่านรายการบัญชีไปแล้ว ไม่สามารถเพิ่มเติม หรือ แก้ไขได้"}));
    }

    void documentLength_data() { fixtures::addBackendRows(); }
    void documentLength()
    {
        FIXTURE_BACKEND();
        Workspace ws;
        ws.createMinimalCompany(kRunYear);
        // Series 50 has length 12 and AutoRun N. The code CV has no series of its own and is
        // mapped to number 50 for the run year.
        ws.exec("QLX", QString("INSERT INTO DocumentNo (Id, Code, Prefix, DocumentLength, AutoRun, DocYear) "
                               "VALUES (50, 'XX', 'X', 12, 'N', %1)\n/\n"
                               "INSERT INTO DocNoConvert (Code, DocYear, DocumentNo) VALUES ('CV', %1, 50)")
                           .arg(kRunYear));
        RecordingDialogs dialogs;
        Modules m(ws);
        // 9 is the length of a number such as SP2600001: two letters, two digits of the year and
        // five of the counter. The calls below depend on their order, because each one starts from
        // the AutoRun value the previous one left.
        QCOMPARE(m.dm->GetDocumentLength("SP"), 9);
        QVERIFY(m.dm->AutoRun);
        // The converted code takes the mapped series' length and leaves AutoRun as it was.
        QCOMPARE(m.dm->GetDocumentLength("CV"), 12);
        QVERIFY(m.dm->AutoRun);
        QCOMPARE(m.dm->GetDocumentLength("XX"), 12);
        QVERIFY(!m.dm->AutoRun);
        // Set by hand, as XX has just cleared it; otherwise the check after ZZ could not tell
        // whether an unknown code resets it.
        m.dm->AutoRun = true;
        QCOMPARE(m.dm->GetDocumentLength("ZZ"), 0);
        QVERIFY(!m.dm->AutoRun);
        QCOMPARE(dialogs.shown, QStringList({QString("ไม่พบรหัสเอกสาร ZZ\rปี %1").arg(kRunYear)}));
    }

    void nextDocNoPerYearAndMissingSeries_data() { fixtures::addBackendRows(); }
    void nextDocNoPerYearAndMissingSeries()
    {
        FIXTURE_BACKEND();
        Workspace ws;
        ws.createMinimalCompany(kRunYear);
        Modules m(ws);
        const QDateTime d(QDate(kRunYear, 5, 2), QTime(10, 0));
        // 2026 % 100 is 26, so the first number is SP2600001 and the next call gives SP2600002.
        QCOMPARE(m.dm->NextDocNo("SP", d), QString("SP%1%2").arg(kRunYear % 100).arg("00001"));
        QCOMPARE(m.dm->NextDocNo("SP", d), QString("SP%1%2").arg(kRunYear % 100).arg("00002"));
        // The series is kept per year: SP exists for 2026, and asking for 2027 throws instead of
        // starting a new counter.
        QVERIFY_THROWS_EXCEPTION(platform::Error, m.dm->NextDocNo("SP", d.addYears(1)));
    }

    void concurrentCallersGetDifferentNumbers_data() { fixtures::addBackendRows(); }
    void concurrentCallersGetDifferentNumbers()
    {
        FIXTURE_BACKEND();
        Workspace ws;
        ws.createMinimalCompany(kRunYear);
        constexpr int perCaller = 40;
        // Each thread writes to its own element, so no lock is needed; the main thread reads them
        // after both joins.
        QStringList numbers[2];
        std::string failures[2];
        auto caller = [&](int k) {
            // An exception that leaves a thread's function ends the whole process, so the error is
            // kept as text and compared on the main thread.
            try {
                auto connection = ws.open("QLX");
                platform::db::Connection &c = *connection;
                // SQLite has no stored procedures, so NewDocumentNo must be registered on this
                // connection before it is called.
                if (c.backend() == platform::db::Backend::SQLite)
                    data::registerBusinessProcedures(c);
                platform::db::StoredProc sp(c, "NewDocumentNo");
                sp.addParam("@DocCode", platform::db::StoredProc::Direction::In,
                            platform::db::StoredProc::Type::Text);
                sp.addParam("@DocYear", platform::db::StoredProc::Direction::In,
                            platform::db::StoredProc::Type::Integer);
                sp.addParam("@NewNo", platform::db::StoredProc::Direction::Out,
                            platform::db::StoredProc::Type::Text);
                for (int i = 0; i < perCaller; ++i) {
                    c.startTransaction(); // as the save does: the number is taken inside it
                    sp.setParam("@DocCode", "SP");
                    sp.setParam("@DocYear", kRunYear);
                    sp.execProc();
                    numbers[k] << sp.paramAsString("@NewNo");
                    // The number taken becomes final here, and the next round starts a transaction
                    // of its own.
                    c.commit();
                }
            } catch (const platform::Error &e) {
                failures[k] = e.message().toStdString();
            }
        };
        std::thread a(caller, 0), b(caller, 1);
        a.join();
        b.join();
        // Compared first, so that a caller that stopped early is reported by its own message and
        // not just by a wrong count.
        QCOMPARE(QString::fromStdString(failures[0] + failures[1]), QString());
        QSet<QString> all;
        for (const QStringList &l : numbers)
            for (const QString &n : l)
                all.insert(n);
        // The set drops duplicates, so 80 entries from 2 callers of 40 mean that no number was
        // given twice. LastNo = 80 adds that none was skipped.
        QCOMPARE(all.size(), 2 * perCaller);
        QCOMPARE(ws.scalar("QLX", "SELECT LastNo FROM DocumentNo WHERE Code = 'SP'").toInt(),
                 2 * perCaller);
    }

    void auditAndServerTime_data() { fixtures::addBackendRows(); }
    void auditAndServerTime()
    {
        FIXTURE_BACKEND();
        Workspace ws;
        ws.createMinimalCompany(kRunYear);
        platform::ManualClock clock(QDateTime(QDate(kRunYear, 7, 14), QTime(9, 30, 15)));
        // Installed before the modules are used, because on the embedded database both the server
        // time and the log date come from this clock.
        platform::Clock::install(&clock);
        Modules m(ws);
        // Fills MenuId and UserId, which AddUserLog() later writes: 12 and 34 are the second and
        // first fields of the row compared below.
        m.config->CheckRight(12, 34);
        // The embedded database's clock is the workstation's; a server has its own.
        const bool embedded = ws.backend() == platform::db::Backend::SQLite;
        // Read from the real clock, not the manual one. Starting 5 seconds back and allowing 10
        // gives a server clock a tolerance of about 5 seconds either way.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
        const QDateTime serverTime = m.dm->GetServerTime();
        if (embedded)
            QCOMPARE(serverTime, clock.now());
        else
            QVERIFY2(serverTime >= before && serverTime <= before.addSecs(10),
                     qPrintable(serverTime.toString(Qt::ISODateWithMs)));
        m.dm->AddUserLog(1, 0, "SP2600001");
        // `clock` is a local object, so it must not stay installed after this test ends.
        platform::Clock::install(nullptr);
        QCOMPARE(ws.row("QLX", "SELECT UserId, MenuId, FunctionListId, DocumentId, Remark "
                               "FROM UserLog"),
                 QString("34/12/1/0/SP2600001"));
        const QDateTime logged = platform::db::dateTimeFromDb(ws.scalar("QLX", "SELECT LogDate FROM UserLog"));
        if (embedded)
            QCOMPARE(logged, QDateTime(QDate(kRunYear, 7, 14), QTime(9, 30, 15)));
        else
            QVERIFY2(logged >= serverTime && logged <= serverTime.addSecs(5),
                     qPrintable(logged.toString(Qt::ISODateWithMs)));
    }

    // The report function GETSERVERTIME asks the server at most once a second and goes on by
    // the steady clock in between; a second later it asks again. (The embedded database's
    // server time is the workstation clock, which the test sets.)
    void reportServerTimeIsReadAgainAfterASecond()
    {
        Workspace ws;
        ws.createMinimalCompany(kRunYear);
        const QDateTime first(QDate(kRunYear, 7, 14), QTime(9, 30, 15));
        platform::ManualClock clock(first);
        platform::Clock::install(&clock);
        Modules m(ws);
        m.dm->DMdata.open();
        data::ReportFunctions functions(m.dm->DMdata);
        QCOMPARE(functions.serverTime(), first);
        // The manual clock jumps an hour to 10:30:15, but an answer within the same second must
        // still be 9:30:15 plus the short time elapsed. A fresh read would show the jump at once.
        clock.set(first.addSecs(3600));
        const QDateTime soon = functions.serverTime();
        QVERIFY2(soon >= first && soon < first.addSecs(1), qPrintable(soon.toString()));
        // A real wait is needed, since the steady clock does not follow the manual one; 1100 ms is
        // just over the second after which the server is asked again. The manual clock stands
        // still, so the new answer is compared exactly.
        QTest::qWait(1100);
        QCOMPARE(functions.serverTime(), first.addSecs(3600));
        platform::Clock::install(nullptr);
    }

    void confirmationsAreBlueAndYesOnly()
    {
        Workspace ws;
        RecordingDialogs dialogs;
        Modules m(ws);
        // The answers are used up in order across both modules: the first goes to TDM, the second
        // to TDMConfig, and the third question finds none left, which must count as a no.
        dialogs.answers = {true, false};
        QVERIFY(m.dm->AskConfirm("จัดเก็บข้อมูล ?"));
        QVERIFY(!m.config->AskConfirm("Save Data ?"));
        QVERIFY(!m.dm->AskConfirm("no answer left"));
        QCOMPARE(dialogs.colours.value(0), QColor(Qt::blue));
        QCOMPARE(dialogs.colours.value(1), QColor(Qt::blue));
    }
};

// No widget is created here, so the macro's QCoreApplication is enough and the tests need no
// display. It also serves the event processing of QTest::qWait().
QTEST_GUILESS_MAIN(TestDataModules)
#include "tst_data_modules.moc"
