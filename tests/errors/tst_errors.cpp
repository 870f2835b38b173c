/*
 * Drives the error path from a raised exception to the user's screen, the ErrorLog table and the
 * support mailbox. Message translation is checked as a plain function first; the later tests raise
 * errors through the data module or from a button's slot and look at what was shown, logged and
 * mailed. The error dialog runs modally and blocks its caller, so a timer-driven watcher has to
 * exist before the error is raised, and it presses the buttons. Tests that need data build a
 * workspace first and then the two data modules on it. The mail settings and the current directory
 * are process-wide and outlive the test that sets them.
 */
#include "fixtures/Workspace.h"
#include "platform/net/SmtpListener.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "errors/ErrorMessages.h"
#include "errors/Fr_ShowError.h"
#include "errors/RpqlxApplication.h"
#include "platform/core/Error.h"
#include "util/U_Utility.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using fixtures::RecordingDialogs;
using fixtures::Workspace;

namespace {

// The whole server sentence rather than just the matched fragment, so a test can tell the raw text
// that is logged from the short Thai text that is shown.
const QString kCustomerNull = QStringLiteral(
    "[Microsoft][ODBC SQL Server Driver][SQL Server]Cannot insert the value NULL into column "
    "'Customer', table 'QLX.dbo.InvoiceHd'; column does not allow nulls. INSERT fails.");

// Watches for the error dialog while the code under test runs it modally: records what it
// shows and what the log held at that moment, then presses "Don't Send".
class DialogWatcher
{
public:
    // Construct it before raising the error: the raising call does not return until the dialog
    // closes, so only a timer firing inside the dialog's own event loop can reach it. The optional
    // callback runs while the dialog is still open.
    explicit DialogWatcher(std::function<void(TFrShowError &)> atShow = {})
        : m_atShow(std::move(atShow))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The cast gives null both when no modal widget exists and when another kind of window
            // is modal, so the poll simply tries again 5 ms later.
            auto *dialog = qobject_cast<TFrShowError *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            texts << dialog->ErrorText;
            boxTexts << dialog->ErrorBox->toPlainText();
            if (m_atShow)
                m_atShow(*dialog);
            // Comes last, because it ends the modal loop; the texts and the callback need the
            // dialog as the user sees it.
            dialog->BCancel->click();
        });
        m_timer.start();
    }
    QStringList texts;
    QStringList boxTexts;

private:
    QTimer m_timer;
    std::function<void(TFrShowError &)> m_atShow;
};

// The two data modules on a workspace, the user rights record filled as start-up fills it.
struct Modules
{
    // The ids 12 and 34 appear both in Arguments and in CheckRight, and the log test expects them
    // again as MenuId and UserId, so change them together. Pass false for checkRight when the
    // workspace has no company databases.
    explicit Modules(const Workspace &ws, bool checkRight = true)
    {
        QDir::setCurrent(ws.path());
        config = std::make_unique<TDMConfig>();
        config->workingDirectory = ws.path();
        dm = std::make_unique<TDM>(*config);
        dm->Arguments = {.menuId = 12, .userId = 34, .database = "QLX", .selector = 2};
        if (checkRight)
            config->CheckRight(12, 34);
    }
    // Declared before dm, which is built from it, so that dm is destroyed first.
    std::unique_ptr<TDMConfig> config;
    std::unique_ptr<TDM> dm;
};

// Splits the mail set-up as the program does: host, sender and recipient go into the shared
// settings, the port into the configuration module. The user id "ws-07" is what the listener later
// expects as the HELO name.
void useMailListener(quint16 port, TDMConfig &config)
{
    data::Settings &s = data::Settings::current();
    s.mailHost = "127.0.0.1";
    s.mailUserId = "ws-07";
    s.mailFrom = "rpqlx@factory.test";
    s.mailTo = "support@factory.test";
    config.MailPort = port;
}

// Gives an empty string when the file cannot be opened, so a missing log shows up as failed
// content checks.
QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) // the log is a text file: CR LF on Windows
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus "_data". The two tests
// that use no workspace, displayText and dialogAsShown, get no backend rows.
class TestErrors : public QObject
{
    Q_OBJECT

private slots:
    void displayText_data();
    void displayText();
    void logBeforeDialog_data() { fixtures::addBackendRows(); }
    void logBeforeDialog();
    void escapedErrorsReachTheHandler_data();
    void escapedErrorsReachTheHandler();
    void configurationDatabaseDown_data() { fixtures::addBackendRows(); }
    void configurationDatabaseDown();
    void dialogAsShown();
    void closesAtTheNinthTick_data() { fixtures::addBackendRows(); }
    void closesAtTheNinthTick();
    void sendErrorMailsAndCloses_data() { fixtures::addBackendRows(); }
    void sendErrorMailsAndCloses();
    void sendErrorWithUnreachableServer_data() { fixtures::addBackendRows(); }
    void sendErrorWithUnreachableServer();
    void subjectWithEmptyCaption_data() { fixtures::addBackendRows(); }
    void subjectWithEmptyCaption();
};

// Each expected text ends in a carriage return, which belongs to the result. Known fragments give
// a Thai sentence, matched without regard to case; anything else comes back in capitals.
void TestErrors::displayText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("NULL customer in the server's wording") << kCustomerNull << "ไม่ได้ป้อนข้อมูลลูกค้า\r";
    QTest::newRow("fragment in capitals") << kCustomerNull.toUpper() << "ไม่ได้ป้อนข้อมูลลูกค้า\r";
    QTest::newRow("fragment in lower case") << kCustomerNull.toLower() << "ไม่ได้ป้อนข้อมูลลูกค้า\r";
    // The duplicate-key fragment stands first in the message, yet the date text is expected: the
    // order of the translation table decides, not the position in the message.
    QTest::newRow("first row wins over a later one")
        << "Cannot insert duplicate key; '31/02/2026' is not a valid date"
        << "ป้อนวันที่ไม่ถูกต้อง\r";
    QTest::newRow("first of the NULL rows")
        << "Cannot insert the value NULL into column 'Transportation'; Cannot insert the value "
           "NULL into column 'Salesman'"
        << "ไม่ได้ป้อนข้อมูลการขนส่ง\r";
    // The NULL wording alone is not enough for a translation; the column name has to match too,
    // otherwise the message takes the capitals path.
    QTest::newRow("NULL in another column is not translated")
        << "Cannot insert the value NULL into column 'Remark'"
        << "CANNOT INSERT THE VALUE NULL INTO COLUMN 'REMARK'\r";
    QTest::newRow("fraction")
        << "Cannot insert the value NULL into column 'Fraction', table 'ProductUnits'"
        << "ไม่ได้ป้อนข้อมูลหน่วย หรือ ข้อมูลหน่วยผิดพลาด\r";
    QTest::newRow("network") << "General SQL error. Possible network error: Write to SQL Server "
                                "Failed."
                             << "ระบบเครือข่าย หรือ คอมพิวเตอร์แม่ข่ายมีปัญหา ติดต่อเครื่องแม่ข่ายไม่ได้\r";
    QTest::newRow("reference") << "DELETE statement conflicted with COLUMN REFERENCE constraint"
                               << "ข้อมูลที่ลบถูกอ้างโดยข้อมูลอื่น ไม่สามารถลบข้อมูลนี้ได้\r";
    QTest::newRow("printer") << "Printer selected is not valid"
                             << "ยังไม่ได้กำหนดเครื่องพิมพ์ หรือ เครื่องพิมพ์มีปัญหา\r";
    QTest::newRow("memory") << "Insufficient memory for this operation"
                            << "Memory หน่วยความจำของเครื่องไม่เพียงพอ\r";
    QTest::newRow("time out") << "SQL Server connection timed out"
                              << "เครื่องแม่ข่ายตัดการติดต่อ เพราะเครื่องนี้อาจเรียกข้อมูลปริมาณมากเกินไป\r";
    QTest::newRow("duplicate") << "Violation of PRIMARY KEY. Cannot insert duplicate key in object"
                               << "ข้อมูลที่เพิ่มซ้ำกับข้อมูลที่มีอยู่แล้ว\r";
    QTest::newRow("unknown message in capitals")
        << "Access violation at address 0040A1B2 in module 'RPQLX.exe'. Read of address 0000000C"
        << "ACCESS VIOLATION AT ADDRESS 0040A1B2 IN MODULE 'RPQLX.EXE'. READ OF ADDRESS 0000000C\r";
    QTest::newRow("Thai is unchanged by upper case") << "ไม่พบ file x"
                                                     << "ไม่พบ FILE X\r";
    QTest::newRow("empty message") << ""
                                   << "\r";
}

void TestErrors::displayText()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(errors::errorDisplayText(message), expected);
}

// Raises one error and proves the order of events: the log row must already exist when the dialog
// appears.
void TestErrors::logBeforeDialog()
{
    FIXTURE_BACKEND();
    Workspace ws;
    ws.createMinimalCompany(2026);
    Modules m(ws);
    QVariant rowsAtShow;
    // Counting after the handler returns would not show which came first, so the query runs while
    // the dialog is open. If no dialog appears, the variant stays empty, reads as 0 and fails the
    // check for 1.
    DialogWatcher watcher([&](TFrShowError &) {
        rowsAtShow = ws.scalar("XQV_CONFIG", "SELECT COUNT(*) FROM ErrorLog");
    });
    errors::installErrorDialog(*m.dm);
    m.dm->ApplicationEvents1Exception(nullptr, platform::Error(kCustomerNull));

    QCOMPARE(watcher.texts, QStringList {"ไม่ได้ป้อนข้อมูลลูกค้า\r"});
    // Only the start is compared, since a text box may represent the final carriage return
    // differently. value(0) yields an empty string if nothing was recorded, so the check fails
    // instead of indexing past the end.
    QVERIFY(watcher.boxTexts.value(0).startsWith("ไม่ได้ป้อนข้อมูลลูกค้า"));
    QCOMPARE(rowsAtShow.toInt(), 1);
    // The entry holds the message as raised, not as shown.
    auto c = ws.open("XQV_CONFIG");
    platform::db::Query q(*c,
                          "SELECT CompName, LogName, UserId, MenuId, ErrorMsg, LogDate "
                          "FROM ErrorLog");
    q.open();
    QCOMPARE(q.rowCount(), 1);
    QCOMPARE(q.asString("CompName"), LocalComputerName());
    QCOMPARE(q.asString("LogName"), LocalUserName());
    QCOMPARE(q.asInteger("UserId"), 34);
    QCOMPARE(q.asInteger("MenuId"), 12);
    QCOMPARE(q.asString("ErrorMsg"), kCustomerNull);
}

void TestErrors::escapedErrorsReachTheHandler_data()
{
    fixtures::BackendRows rows;
    // Selects what the button's slot throws: 0 the program's own error, 1 a standard exception,
    // anything else a bare int. An int carries no text, hence the fixed "Unknown exception".
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("shown");
    rows.newRow("the program's error") << 0 << kCustomerNull << "ไม่ได้ป้อนข้อมูลลูกค้า\r";
    rows.newRow("a standard exception") << 1 << "vector::_M_range_check"
                                        << "VECTOR::_M_RANGE_CHECK\r";
    rows.newRow("something that is no exception") << 2 << "Unknown exception"
                                                  << "UNKNOWN EXCEPTION\r";
}

// The handler is not called directly here: the exception leaves a clicked slot and has to be
// picked up on its way out through Qt's event delivery.
void TestErrors::escapedErrorsReachTheHandler()
{
    FIXTURE_BACKEND();
    QFETCH(int, kind);
    QFETCH(QString, logged);
    QFETCH(QString, shown);
    Workspace ws;
    ws.createMinimalCompany(2026);
    Modules m(ws);
    DialogWatcher watcher;

    QWidget form;
    auto *button = new QPushButton("Save", &form);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] {
        ++clicks;
        if (kind == 0)
            throw platform::Error(kCustomerNull);
        if (kind == 1)
            throw std::out_of_range("vector::_M_range_check");
        throw 42;
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The handler runs inside the click; the form stays usable afterwards. The release that
    // raised the error counts as not handled, and the test tool says so.
    for (int i = 0; i < 2; ++i) {
        // Needed before each click, because one call covers one message, and an announced message
        // that does not arrive fails the test.
        QTest::ignoreMessage(QtWarningMsg,
                             "Mouse event \"MouseRelease\" not accepted by receiving widget");
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(clicks, 2);
    QCOMPARE(watcher.texts, QStringList({shown, shown}));
    QVERIFY(form.isVisible());
    QCOMPARE(ws.scalar("XQV_CONFIG", "SELECT COUNT(*) FROM ErrorLog").toInt(), 2);
    // Both clicks log the same text, so MIN reduces the two rows to the one value to compare.
    QCOMPARE(ws.scalar("XQV_CONFIG", "SELECT MIN(ErrorMsg) FROM ErrorLog").toString(), logged);
}

// With no database to log to, the handler must fall back to a local text file and still show the
// user the original error.
void TestErrors::configurationDatabaseDown()
{
    FIXTURE_BACKEND();
    Workspace ws; // no configuration database: every statement on it fails
    Modules m(ws, false);
    RecordingDialogs dialogs;
    DialogWatcher watcher;
    errors::installErrorDialog(*m.dm);
    const QString logPath = QDir(ws.path()).filePath("RPQLX-error.log");
    QCOMPARE(m.dm->localErrorLogPath(), logPath);

    m.dm->ApplicationEvents1Exception(nullptr, platform::Error("Printer selected is not valid"));
    // The embedded carriage return checks two treatments: the dialog text keeps it, while the file
    // turns it into a new line indented by six spaces.
    m.dm->ApplicationEvents1Exception(nullptr, platform::Error("second\rline two"));

    // The user sees the original errors, nothing about the log.
    QCOMPARE(watcher.texts,
             QStringList({"ยังไม่ได้กำหนดเครื่องพิมพ์ หรือ เครื่องพิมพ์มีปัญหา\r", "SECOND\rLINE TWO\r"}));
    QCOMPARE(dialogs.shown, QStringList());
    // Both errors of each failure are in the local file, one entry after the other.
    const QString log = readFile(logPath);
    // The two counts do not overlap: "  error: " has its colon directly after the word, so it does
    // not match inside "  error log not written: ".
    QCOMPARE(log.count("  error: "), 2);
    QCOMPARE(log.count("  error log not written: "), 2);
    QVERIFY(log.contains("  error: Printer selected is not valid\n"));
    QVERIFY(log.contains("  error: second\n      line two\n"));
    QVERIFY(log.indexOf("Printer selected") < log.indexOf("second"));
    // 25 is the length of the searched label, so failure points at the first character after it.
    // The text from there to the line end is the reason for the failed write and must not be
    // empty.
    const qsizetype failure = log.indexOf("  error log not written: ") + 25;
    QVERIFY2(log.mid(failure, log.indexOf('\n', failure) - failure).size() > 0, qPrintable(log));
    QVERIFY(log.contains(LocalUserName()));
}

void TestErrors::dialogAsShown()
{
    TFrShowError dialog;
    dialog.ErrorText = "ไม่ได้ป้อนข้อมูลลูกค้า\r";
    dialog.show();
    dialog.activateWindow();
    // The focus check below needs an active window; without one, QApplication::focusWidget()
    // returns null.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    QCOMPARE(dialog.windowTitle(), QString("Windows Error Message"));
    QCOMPARE(dialog.size(), QSize(344, 101));
    QCOMPARE(dialog.pos(), QPoint(50, 100));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.palette().color(QPalette::Window), QColor(Qt::red));
    QVERIFY(dialog.ErrorBox->isReadOnly());
    QCOMPARE(dialog.ErrorBox->height(), 65);
    QCOMPARE(dialog.ErrorBox->width(), 344);
    QCOMPARE(dialog.ErrorBox->palette().color(QPalette::Base), QColor(Qt::red));
    QVERIFY(dialog.ErrorBox->toPlainText().startsWith("ไม่ได้ป้อนข้อมูลลูกค้า"));
    QCOMPARE(dialog.BOk->text(), QString("Send Error"));
    QCOMPARE(dialog.BCancel->text(), QString("Don't Send"));
    QVERIFY(dialog.BOk->font().bold());
    QVERIFY(dialog.BCancel->font().bold());
    QCOMPARE(QApplication::focusWidget(), dialog.BCancel);
    QVERIFY(dialog.Timer1->isActive());
    QCOMPARE(dialog.Timer1->interval(), 1000);
    // Read before the first one-second tick has lowered it.
    QCOMPARE(dialog.CountDown, 10);
    QVERIFY(!dialog.Sending);

    // Enter presses the focused "Don't Send".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.Timer1->isActive());
}

// Calls the tick slot directly instead of waiting for the real timer. Eight ticks take the
// countdown from 10 to 2 with the dialog still open; the ninth closes it as rejected, and no mail
// connection is made.
void TestErrors::closesAtTheNinthTick()
{
    FIXTURE_BACKEND();
    Workspace ws;
    Modules m(ws, false);
    SmtpListener listener;
    useMailListener(listener.port(), *m.config);

    TFrShowError dialog;
    dialog.ErrorText = "X\r";
    dialog.show();
    for (int tick = 1; tick <= 8; ++tick)
        dialog.Timer1Timer();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.CountDown, 2);
    dialog.Timer1Timer();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(listener.connections(), 0);

    // A fresh showing starts a fresh countdown; while sending, ticks change nothing.
    dialog.show();
    QCOMPARE(dialog.CountDown, 10);
    // Set by hand to imitate a send in progress. Twenty ticks are well past the nine that would
    // otherwise close the dialog, yet the countdown stays at 10, so the test has to close it
    // itself.
    dialog.Sending = true;
    for (int tick = 1; tick <= 20; ++tick)
        dialog.Timer1Timer();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.CountDown, 10);
    dialog.reject();
}

// Sends a real message to the local listener and takes it apart. The lower-case company code and
// the padded caption and user code are deliberate: the mail must hold "QLX" and the trimmed
// values.
void TestErrors::sendErrorMailsAndCloses()
{
    FIXTURE_BACKEND();
    Workspace ws;
    ws.createMinimalCompany(2026);
    Modules m(ws);
    m.config->GetCompanyConfig("qlx");
    m.config->MenuCaption = "  บันทึกการจัดส่ง ";
    m.config->UserCode = " SOMCHAI ";
    SmtpListener listener;
    useMailListener(listener.port(), *m.config);

    TFrShowError dialog;
    dialog.ErrorText = errors::errorDisplayText(kCustomerNull);
    dialog.show();
    dialog.Timer1Timer();
    QTest::mouseClick(dialog.BOk, Qt::LeftButton);
    // Checked straight after the click, so sending and closing must both be finished when the
    // button's slot returns.
    QVERIFY(dialog.Sending);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const SmtpListener::Session s = listener.session();
    QCOMPARE(s.recipients, QList<QByteArray> {"<support@factory.test>"});
    QCOMPARE(s.mailFrom, QByteArray("<rpqlx@factory.test>"));
    QCOMPARE(s.helo, QByteArray("ws-07"));
    // The first blank line ends the headers; the body starts four characters later, after the two
    // line breaks.
    const qsizetype split = s.data.indexOf("\r\n\r\n");
    const QByteArray head = s.data.left(split);
    QVERIFY(head.contains("charset=UTF-8"));
    // Subject: "Error " + company code + " " + menu caption, both trimmed.
    const qsizetype subjectAt = head.indexOf("Subject: ") + 9;
    // Cuts up to the MIME header rather than the next line break, because a long subject is folded
    // over several lines.
    QByteArray subject = head.mid(subjectAt, head.indexOf("\r\nMIME") - subjectAt);
    QString decoded;
    for (QByteArray word : subject.split('\n')) {
        word = word.trimmed();
        // Each folded line is one encoded word: 10 characters of "=?utf-8?B?" in front and 2 of
        // "?=" behind. A word of 52 characters thus holds 40 of Base64. Every word is decoded to
        // text separately, so a Thai character must not be split between two words.
        decoded += QString::fromUtf8(QByteArray::fromBase64(word.mid(10, word.size() - 12)));
    }
    QCOMPARE(decoded, QString("Error QLX บันทึกการจัดส่ง"));
    const QString body = QString::fromUtf8(QByteArray::fromBase64(s.data.mid(split + 4)));
    // The error text ends in a lone carriage return but arrives in the mail with a full CR LF.
    QCOMPARE(body,
             "[User = SOMCHAI] \r\nLocal IP = " + LocalIPAddress() + "\r\nไม่ได้ป้อนข้อมูลลูกค้า\r\n");
}

// A failed send must stay invisible to the user: no further message box, no modal window left
// open, and the log row still in place with the original message.
void TestErrors::sendErrorWithUnreachableServer()
{
    FIXTURE_BACKEND();
    Workspace ws;
    ws.createMinimalCompany(2026);
    Modules m(ws);
    RecordingDialogs dialogs;
    useMailListener(closedLocalPort(), *m.config);
    DialogWatcher watcher([](TFrShowError &dialog) {
        // "Send Error" instead of the watcher's "Don't Send": the dialog must close silently.
        dialog.BOk->click();
    });
    errors::installErrorDialog(*m.dm);
    m.dm->ApplicationEvents1Exception(nullptr, platform::Error("Insufficient memory"));
    QCOMPARE(watcher.texts.size(), 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(dialogs.shown, QStringList());
    QCOMPARE(ws.scalar("XQV_CONFIG", "SELECT ErrorMsg FROM ErrorLog").toString(),
             QString("Insufficient memory"));
}

// Only the caption is empty, so the separator after the company code remains and the subject ends
// in a space. The code itself is trimmed from " QLX ".
void TestErrors::subjectWithEmptyCaption()
{
    FIXTURE_BACKEND();
    Workspace ws;
    Modules m(ws, false);
    m.config->CompanyCode = " QLX ";
    m.config->MenuCaption = "";
    TFrShowError dialog;
    QCOMPARE(dialog.MailSubject(), QString("Error QLX "));
}

// Written out instead of using QTEST_MAIN so that the tests run under the program's own
// application class, which has to exist before any widget is created.
int main(int argc, char **argv)
{
    errors::RpqlxApplication app(argc, argv);
    TestErrors test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errors.moc"
