/*
 * Drives the date frame and the document number frame on a small host form with real keystrokes
 * and focus changes, then checks the messages, the focus and the record behind the fields. Both
 * frames are bound to one header query, and moving the focus out of a field sets off its exit
 * handling, which may show a message, clear the number or replace the date. The host logs the
 * numbers it is asked to open and ScriptedDialogs collects the messages, so a test compares those
 * lists with what it expects. Focus changes count only in an active window, so the tests wait for
 * that before they type.
 */
#include "fixtures/QtWarnings.h"
#include "forms/FormsModules.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "forms/frames/Fa_GetDate.h"
#include "forms/frames/Fa_GetDocNo.h"
#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using fixtures::Workspace;
using formtests::Modules;
using platform::ui::ScriptedDialogs;

namespace {

// The date cases are built around this year: 2027 (one year on) passes, 2028 is refused.
const int kRunYear = 2026;

// The rows of the test tables.
const char *const kTestRows
    = "INSERT INTO FlagHd VALUES (1, 'CP1', '2026-02-01 00:00:00', 'Y', 'Y', 'N')\n/\n"
      "INSERT INTO FlagHd VALUES (2, 'CI1', '2026-02-02 00:00:00', 'Y', 'N', 'Y')\n/\n"
      "INSERT INTO FlagHd VALUES (3, 'P1', '2026-02-03 00:00:00', 'N', 'Y', 'N')\n/\n"
      "INSERT INTO FlagHd VALUES (4, 'I1', '2026-02-04 00:00:00', 'N', 'N', 'Y')\n/\n"
      "INSERT INTO FlagHd VALUES (5, 'L1', '2026-02-05 00:00:00', 'N', 'N', 'N')\n/\n"
      "INSERT INTO FlagHd VALUES (6, 'CPI', '2026-02-06 00:00:00', 'Y', 'Y', 'Y')\n/\n"
      "INSERT INTO PlainHd VALUES (1, 'X1', '2026-03-01 00:00:00')\n/\n"
      "INSERT INTO SupplyingHd (DVDNo, SupplyingDate, DelFlag) VALUES "
      "('SP6900001', '2026-01-10 00:00:00', 'N')\n/\n"
      "INSERT INTO SupplyingHd (DVDNo, SupplyingDate, DelFlag) VALUES "
      "('SP6900002', '2026-01-11 00:00:00', 'Y')";

// A header table with the three state flags, beside the real SupplyingHd (which has DelFlag
// only), and one with none of them, in the types of `backend` (SQL Server's TEXT can be neither
// compared nor sorted), with their rows.
QString testTables(platform::db::Backend backend)
{
    // Backends other than SQL Server store dates as text, in the 'yyyy-mm-dd hh:mm:ss' form of
    // kTestRows.
    const bool mssql = backend == platform::db::Backend::SqlServer;
    const QString text = mssql ? QStringLiteral("NVARCHAR(20)") : QStringLiteral("TEXT");
    const QString day = mssql ? QStringLiteral("DATETIME") : QStringLiteral("TEXT");
    // arg() fills the CREATE statements only, the rows are appended after it. A line with a single
    // slash separates the statements, so this part must end with one before the first INSERT
    // follows.
    return QStringLiteral("CREATE TABLE FlagHd (Id INTEGER PRIMARY KEY, DVDNo %1, "
                          "SupplyingDate %2, DelFlag %1, Posted %1, Imported %1)\n/\n"
                          "CREATE TABLE PlainHd (Id INTEGER PRIMARY KEY, DVDNo %1, "
                          "SupplyingDate %2)\n/\n")
               .arg(text, day)
        + QString::fromUtf8(kTestRows);
}

// A host form: the two frames bound to its header query, a field after them, its own search
// and open-by-number handlers (a number that is not stored starts a new document).
class Host : public QWidget
{
public:
    // The frames and Next start without a parent; adding them to the host's layout makes them its
    // children, which it then deletes.
    TFaGetDate *FaGetDate1 = new TFaGetDate(*DM);
    TFaGetDocNo *FaGetDocNo1 = new TFaGetDocNo;
    QLineEdit *Next = new QLineEdit;
    platform::db::Query QHd;
    // Every number passed to OpenNo, in order. The first entry is always the empty one from the
    // constructor.
    QStringList opened;
    int searches = 0;

    explicit Host(const QString &table)
        : QHd(DM->DMdata)
    {
        // The table name has to be part of the SQL text because it cannot be a bound parameter;
        // the number is bound as GetNo.
        QHd.setSql(QStringLiteral("SELECT * FROM %1 WHERE DVDNo = :GetNo").arg(table));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(FaGetDate1);
        layout->addWidget(FaGetDocNo1);
        layout->addWidget(Next);
        FaGetDocNo1->Label1->setText(QStringLiteral("เลขที่ DVD"));
        FaGetDate1->DocDate->bind(&QHd, "SupplyingDate");
        FaGetDocNo1->DocNo->bind(&QHd, "DVDNo");
        FaGetDocNo1->BtSearch->onClick = [this] { ++searches; };
        // The frame's messages depend on the record this handler loads. When the frame clears a
        // number, the handler runs again with the empty text, which is why a cleared document
        // leaves "" as a third entry in opened.
        FaGetDocNo1->DocNo->onExit = [this] { OpenNo(FaGetDocNo1->DocNo->text().trimmed()); };
        // No stored row has the empty number, so this appends a record and the bound fields have
        // something to edit before the form is shown.
        OpenNo(QString());
        show();
        activateWindow();
    }

    void OpenNo(const QString &no)
    {
        opened << no;
        QHd.close();
        QHd.setParam("GetNo", no);
        QHd.open();
        // Only DVDNo is set on the new record. Its Id stays null, and by that the tests tell a
        // fresh document from a stored one.
        if (QHd.isEmpty()) {
            QHd.append();
            QHd.setValue("DVDNo", no);
        }
    }

    // Types a number into the number field and leaves the frame for the next field.
    void enterNumber(const QString &no)
    {
        FaGetDocNo1->DocNo->setFocus();
        // Selecting the old number makes the typed keys replace it instead of being added to it.
        FaGetDocNo1->DocNo->selectAll();
        QTest::keyClicks(FaGetDocNo1->DocNo, no);
        // Moving the focus is what triggers the exit handler; typing alone opens nothing.
        Next->setFocus();
    }
};

} // namespace

// The workspace and modules are set up once and shared, while each test or data row builds its own
// Host and ScriptedDialogs, so no record, log or message carries over.
class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixtures::failOnQtWarnings(); }
    void initTestCase()
    {
        FIXTURE_BACKEND();
        // The company comes first because kTestRows also inserts into SupplyingHd, which
        // testTables does not create.
        m_ws.createMinimalCompany(kRunYear);
        m_ws.exec("QLX", testTables(m_ws.backend()));
        m_modules = std::make_unique<Modules>(m_ws);
    }
    void cleanupTestCase()
    {
        // The modules were built on m_ws, so they go while it still exists. The clock is put back
        // here as well, since a failed check in runYearCheck returns before that test's own reset.
        m_modules.reset();
        platform::Clock::install(nullptr);
    }

    void cancelledDocumentIsClearedAndReopened();
    void documentStates_data();
    void documentStates();
    void f5OpensTheHostsSearch();
    void searchButtonOnlyInsideTheFrame();
    void runYearCheck_data();
    void runYearCheck();
    void hostExtendsTheDateExit();

private:
    Workspace m_ws;
    std::unique_ptr<Modules> m_modules;
};

void TestFrames::cancelledDocumentIsClearedAndReopened()
{
    ScriptedDialogs dialogs;
    Host host("SupplyingHd");
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // Typed in lower case on purpose: the host is asked for "SP6900002", so the text is already
    // upper case when the exit handler reads it.
    host.enterNumber("sp6900002");
    QCOMPARE(dialogs.texts(), QStringList {TFaGetDocNo::CancelledMessage()});
    QCOMPARE(dialogs.shown().at(0).kind, ScriptedDialogs::Kind::Information);
    // The host opened the number, then the empty number again.
    QCOMPARE(host.opened, (QStringList {"", "SP6900002", ""}));
    QCOMPARE(host.FaGetDocNo1->DocNo->text(), QString());
    QVERIFY(host.QHd.isNull("Id")); // a fresh document is shown
    QVERIFY(host.FaGetDocNo1->DocNo->isEnabled());
    // Clearing the number does not pull the user back; the focus stays where it was going.
    QCOMPARE(QApplication::focusWidget(), host.Next);

    // A live document opens without a word.
    dialogs.clear();
    host.enterNumber("SP6900001");
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(host.QHd.asString("DVDNo"), QStringLiteral("SP6900001"));
    // The date was never typed. It shows up because both frames read the record that the number
    // opened.
    QCOMPARE(host.FaGetDate1->DocDate->date(), QDate(2026, 1, 10));
}

// The last three values of a FlagHd row are DelFlag, Posted and Imported, and the messages come in
// that order. Posted decides whether the number stays: CPI (Y, Y, Y) gives three messages and is
// kept, while CI1 (Y, N, Y) gives two and is cleared. Without Posted, either of the other flags
// clears the number.
void TestFrames::documentStates_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("kept");
    const QString c = TFaGetDocNo::CancelledMessage();
    const QString p = TFaGetDocNo::PostedMessage();
    const QString i = TFaGetDocNo::ImportedMessage();
    QTest::newRow("cancelled and posted keeps its number") << "FlagHd"
                                                           << "CP1" << QStringList {c, p} << true;
    QTest::newRow("cancelled and imported is cleared") << "FlagHd"
                                                       << "CI1" << QStringList {c, i} << false;
    QTest::newRow("all three, posted keeps it") << "FlagHd"
                                                << "CPI" << QStringList {c, p, i} << true;
    QTest::newRow("posted stays shown") << "FlagHd"
                                        << "P1" << QStringList {p} << true;
    QTest::newRow("imported is cleared") << "FlagHd"
                                         << "I1" << QStringList {i} << false;
    QTest::newRow("live document") << "FlagHd"
                                   << "L1" << QStringList {} << true;
    // PlainHd lacks the flag columns, so a frame that expected them would fail here; an absent
    // flag has to count as not set.
    QTest::newRow("no flag fields at all") << "PlainHd"
                                           << "X1" << QStringList {} << true;
}

void TestFrames::documentStates()
{
    QFETCH(QString, table);
    QFETCH(QString, number);
    QFETCH(QStringList, messages);
    QFETCH(bool, kept);
    ScriptedDialogs dialogs;
    Host host(table);
    QVERIFY(QTest::qWaitForWindowActive(&host));
    host.enterNumber(number);
    QCOMPARE(dialogs.texts(), messages);
    // A kept number was opened once and shows the stored row. A cleared one was followed by the
    // empty number, so the form is on an appended record.
    if (kept) {
        QCOMPARE(host.FaGetDocNo1->DocNo->text(), number);
        QCOMPARE(host.opened, (QStringList {"", number}));
        QVERIFY(!host.QHd.isNull("Id"));
    } else {
        QCOMPARE(host.FaGetDocNo1->DocNo->text(), QString());
        QCOMPARE(host.opened, (QStringList {"", number, ""}));
        QVERIFY(host.QHd.isNull("Id"));
    }
}

// F5 in the number field and a click on the button reach the same onClick, so a host sets one
// handler for both. The counter goes to 1, then 2, and must stay at 2 once the handler is null.
void TestFrames::f5OpensTheHostsSearch()
{
    ScriptedDialogs dialogs;
    Host host("SupplyingHd");
    QVERIFY(QTest::qWaitForWindowActive(&host));
    host.FaGetDocNo1->DocNo->setFocus();
    QTest::keyClick(host.FaGetDocNo1->DocNo, Qt::Key_F5);
    QCOMPARE(host.searches, 1);
    QTest::mouseClick(host.FaGetDocNo1->BtSearch, Qt::LeftButton);
    QCOMPARE(host.searches, 2);
    QCOMPARE(QApplication::focusWidget(), host.FaGetDocNo1->DocNo); // the button takes no focus
    // Without a search handler F5 does nothing.
    host.FaGetDocNo1->BtSearch->onClick = nullptr;
    QTest::keyClick(host.FaGetDocNo1->DocNo, Qt::Key_F5);
    QCOMPARE(host.searches, 2);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(host.opened, QStringList {""}); // the number field was never left
}

void TestFrames::searchButtonOnlyInsideTheFrame()
{
    ScriptedDialogs dialogs;
    Host host("SupplyingHd");
    QVERIFY(QTest::qWaitForWindowActive(&host));
    host.FaGetDocNo1->DocNo->setFocus();
    QVERIFY(host.FaGetDocNo1->BtSearch->isEnabled());
    // The frame is left in both directions, forwards to Next and later back to the date. The
    // number is empty each time, and reopening the empty number must not bring up a message.
    host.Next->setFocus();
    QVERIFY(!host.FaGetDocNo1->BtSearch->isEnabled());
    host.FaGetDocNo1->DocNo->setFocus();
    QVERIFY(host.FaGetDocNo1->BtSearch->isEnabled());
    host.FaGetDate1->DocDate->setFocus();
    QVERIFY(!host.FaGetDocNo1->BtSearch->isEnabled());
    QVERIFY(dialogs.shown().isEmpty());
}

// The limit is the run year plus one: 15/06/2027 passes and 01/01/2028 does not, while an old year
// such as 1990 is accepted. An empty field is judged as if it held today, so it passes with the
// clock in 2026 but is refused, and filled in, with the clock in 2028.
void TestFrames::runYearCheck_data()
{
    QTest::addColumn<QString>("typed"); // digits into the DD/MM/YYYY mask; empty leaves it empty
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QDate>("after"); // the field afterwards (invalid: null)
    const QDateTime inRunYear(QDate(kRunYear, 5, 9), QTime(10, 30));
    QTest::newRow("run year + 1 passes") << "15062027" << inRunYear << false << QDate(2027, 6, 15);
    QTest::newRow("an earlier year passes")
        << "01011990" << inRunYear << false << QDate(1990, 1, 1);
    QTest::newRow("run year + 2 is replaced by the server date")
        << "01012028" << inRunYear << true << QDate(kRunYear, 5, 9);
    QTest::newRow("empty reads as today and stays empty") << "" << inRunYear << false << QDate();
    QTest::newRow("empty when today is beyond the run year")
        << "" << QDateTime(QDate(2028, 1, 2), QTime(9, 0)) << true << QDate(2028, 1, 2);
}

void TestFrames::runYearCheck()
{
    QFETCH(QString, typed);
    QFETCH(QDateTime, now);
    QFETCH(bool, refused);
    QFETCH(QDate, after);
    platform::ManualClock clock(now);
    platform::Clock::install(&clock); // the workstation's today and the embedded server's clock
    // A database server has a clock of its own: a refused date is replaced by its day.
    if (refused && m_ws.backend() != platform::db::Backend::SQLite)
        after = m_modules->dm->GetServerTime().date();
    ScriptedDialogs dialogs;
    Host host("SupplyingHd");
    QVERIFY(QTest::qWaitForWindowActive(&host));
    auto *date = host.FaGetDate1->DocDate;
    date->setFocus();
    // The mask supplies the separators, so typing starts at position 0 with digits only: 15062027
    // becomes 15/06/2027.
    date->setCursorPosition(0);
    if (!typed.isEmpty())
        QTest::keyClicks(date, typed);
    host.Next->setFocus();
    // A refusal brings the focus back to the date, which by then already shows the replacement.
    if (refused) {
        QCOMPARE(dialogs.texts(), QStringList {QStringLiteral("วันที่ ไม่ถูกต้อง !!")});
        QCOMPARE(dialogs.shown().at(0).kind, ScriptedDialogs::Kind::Message);
        QCOMPARE(QApplication::focusWidget(), date);
        QCOMPARE(date->displayText(), after.toString("dd/MM/yyyy"));
    } else {
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(QApplication::focusWidget(), host.Next);
    }
    // The record must hold the day at midnight: a clock at 10:30 on 9 May 2026 still gives
    // 2026-05-09 00:00. An empty field is stored as null.
    if (after.isValid())
        QCOMPARE(host.QHd.asDateTime("SupplyingDate"), QDateTime(after, QTime(0, 0)));
    else
        QVERIFY(host.QHd.isNull("SupplyingDate"));
    // The clock is a local object, so the installed pointer must be dropped before it is
    // destroyed.
    platform::Clock::install(nullptr);
}

void TestFrames::hostExtendsTheDateExit()
{
    ScriptedDialogs dialogs;
    Host host("SupplyingHd");
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QStringList log;
    auto *frame = host.FaGetDate1;
    // Assigning onExit replaces the handler that was there, so a host that adds a step has to call
    // DocDateExit itself to keep the frame's check.
    frame->DocDate->onExit = [&] {
        frame->DocDateExit();
        log << frame->DocDate->displayText();
    };
    // Messages and the host's own entry go into one log, so their positions prove which came
    // first.
    dialogs.onShow = [&](const ScriptedDialogs::Shown &shown) { log << shown.text; };
    frame->DocDate->setFocus();
    frame->DocDate->setCursorPosition(0);
    QTest::keyClicks(frame->DocDate, "01013000");
    host.Next->setFocus();
    // The frame's check ran first and its replacement date is what the host sees.
    QCOMPARE(log.size(), 2);
    QCOMPARE(log.at(0), TFaGetDate::InvalidDateMessage());
    // No manual clock is installed here, so the replacement day is not fixed; the test can only
    // tell that the year 3000 is gone.
    QVERIFY(log.at(1) != QLatin1String("01/01/3000"));
}

FIXTURE_MAIN_PER_BACKEND(TestFrames)
#include "tst_frames.moc"
