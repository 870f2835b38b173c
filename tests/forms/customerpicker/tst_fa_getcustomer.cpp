// The customer picker and its copy of head-office customers, on the demo company and the demo
// head office (two SQLite databases). Echo probes go to 127.0.0.1 only; a head office that does
// not answer is a name that does not resolve.

#include "fixtures/GuiHelpers.h"
#include "fixtures/QtWarnings.h"
#include "forms/reportbase/DemoRun.h"

#include "data/Settings.h"
#include "demo/DemoData.h"
#include "forms/frames/Fa_GetCustomer.h"
#include "forms/frames/HeadCustomerCopy.h"
#include "forms/search/F_SearchCustomer.h"
#include "platform/core/Error.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"
#include "util/Ping.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using fixtures::DemoRun;
using headoffice::CopyResult;
using platform::ui::ModalRunner;

using fixtures::onNextDialog;

namespace {

// The top-level domain "invalid" is reserved for names that must not resolve, so the probe fails
// on any network.
const char *const kUnresolvable = "head-office.invalid";

// The demo run with the head office's database beside the company's.
struct HeadOfficeRun
{
    // Declared before head, because head is opened from this run's workspace and has to be
    // destroyed first.
    DemoRun run;
    std::unique_ptr<platform::db::Connection> head;

    // Both databases live in the same workspace, so local and remote can put the same question to
    // the company's side and to the head office's side.
    HeadOfficeRun()
    {
        head = run.ws.open(demo::headOfficeDatabaseName(), true);
        demo::buildHeadOfficeDemo(*head, QStringLiteral(RPQLX_SOURCE_DIR "/db"), 0);
    }
    QVariant local(const QString &sql) { return run.businessValue(sql); }
    // Gives the first column of the first row, or a null value when the query finds no row.
    // Callers use that null to tell that a code or a province is missing.
    QVariant remote(const QString &sql)
    {
        platform::db::Query q(*head, sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0, 0);
    }
    // Switches the link on (or off) in the company's settings row, as the program reads it.
    void link(bool on, const QString &server = QStringLiteral("127.0.0.1"))
    {
        // All three settings are written even when the link is switched off. The server name is
        // stored exactly as given, blanks included.
        run.dm->DMdata.execute(QStringLiteral("UPDATE Config SET UseCustomerLinkHead = :L, "
                                              "MainServerIP = :S, MainDbName = :D"),
                               {{QStringLiteral("L"), on ? "Y" : "N"},
                                {QStringLiteral("S"), server},
                                {QStringLiteral("D"), demo::headOfficeDatabaseName()}});
        // An open dataset keeps the row it has read, so it is closed and opened again to bring in
        // the new settings.
        run.dm->QConfig.close();
        run.dm->QConfig.open();
    }
};

// Searches `code` in the customer dialog and chooses the first row.
void chooseInDialog(QDialog &d, const QString &code, QString *caption = nullptr)
{
    // The cast is not checked at run time, so this helper may be queued only where the next dialog
    // is the customer search.
    auto &dialog = static_cast<TF_SearchCustomer &>(d);
    if (caption)
        *caption = d.windowTitle();
    dialog.CustomerCode->setText(code);
    dialog.BtSearchClick();
    // One match is required, so that the first row accepted below is certain to be the customer
    // asked for.
    QCOMPARE(dialog.QSearch.rowCount(), 1);
    dialog.Btok->click();
}

} // namespace

// Dialogs are modal, so a test queues its answer with onNextDialog before the key press or click
// that opens one. The HeadOfficeRun is created before the frame in every test that has one,
// because the frame works on that run's data module and configuration.
class TestFaGetCustomer : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each row of each test. Scripted mode has to be on before a frame can open a
    // dialog, or the test would wait for a user.
    void init()
    {
        fixtures::failOnQtWarnings();
        ModalRunner::setScripted(true);
    }
    void cleanup()
    {
        // The two search dialogs are reached through global pointers and are not owned by a test's
        // frame, so they are deleted here to keep their state out of the next row.
        delete F_SearchCustomer;
        delete F_SearchCustomerPos;
        // An answer still in the queue means that an expected dialog did not open. It is checked
        // before the runner is reset.
        QCOMPARE(ModalRunner::pendingScripts(), 0);
        ModalRunner::setScripted(false);
        ModalRunner::reset();
    }

    // The result column holds a CopyResult as an int, and newCustomers is the number of Customer
    // rows the copy should add: 1 for an insert, 0 otherwise.
    void copy_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("before"); // statements on the company's database first
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("newCustomers");
        rows.newRow("new customer in a province the company lacks")
            << "H1001"
            << "" << int(CopyResult::Inserted) << 1;
        rows.newRow("the code typed in lower case with blanks")
            << " h1001 "
            << "" << int(CopyResult::Inserted) << 1;
        rows.newRow("a customer the company has: updated in place")
            << "C0001"
            << "" << int(CopyResult::Updated) << 0;
        // The stored code differs in case and has a trailing blank, and still counts as the same
        // customer. The test then reads the row as 'C0001', so where the database compares
        // exactly, the update must also have put the code into that spelling.
        rows.newRow("the company's code differs in case: the same customer")
            << "C0001"
            << "UPDATE Customer SET Code = 'c0001 ' WHERE Code = 'C0001'"
            << int(CopyResult::Updated) << 0;
        rows.newRow("group and salesman the company lacks")
            << "H1002"
            << "" << int(CopyResult::Inserted) << 1;
        rows.newRow("no province at the head office") << "H1003"
                                                      << "" << int(CopyResult::Inserted) << 1;
        // The code is missing at the head office, so neither a customer nor a province may be
        // added.
        rows.newRow("not a head-office customer") << "ZZ999"
                                                  << "" << int(CopyResult::NotFound) << 0;
    }
    // Compares the company's row with the head office's after one copy, then copies again to show
    // that a repeat changes no counts and no ids.
    void copy()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, code);
        QFETCH(QString, before);
        QFETCH(int, result);
        QFETCH(int, newCustomers);
        HeadOfficeRun h;
        if (!before.isEmpty())
            h.run.business(before);
        // The counts are taken after the row's own preparation and before the copy, so the
        // differences come from the copy alone.
        const int customers = h.local("SELECT COUNT(*) FROM Customer").toInt();
        const int cities = h.local("SELECT COUNT(*) FROM Misc WHERE GroupCode = 'CITY'").toInt();
        // Compared without case and blanks, because a row may have changed the stored code to
        // 'c0001 ' just before.
        const QVariant idBefore
            = h.local("SELECT Id FROM Customer WHERE UPPER(TRIM(Code)) = 'C0001'");

        QCOMPARE(int(headoffice::copyHeadCustomer(*h.head, h.run.dm->DMdata, code)), result);
        QCOMPARE(h.local("SELECT COUNT(*) FROM Customer").toInt(), customers + newCustomers);
        const QString key = code.trimmed().toUpper();
        // With nothing found there is no row to compare. The unchanged province count shows that
        // the copy did not leave anything behind in Misc.
        if (result == int(CopyResult::NotFound)) {
            QCOMPARE(h.local("SELECT COUNT(*) FROM Misc WHERE GroupCode = 'CITY'").toInt(), cities);
            return;
        }
        // The column name is filled in later at %1. Both templates have the same text, but one is
        // run on the company's database and the other on the head office's.
        const QString row = "SELECT %1 FROM Customer WHERE Code = '" + key + "'";
        const QString headRow = "SELECT %1 FROM Customer WHERE Code = '" + key + "'";
        // These three columns are checked against fixed values, not against the head office's row:
        // a copied customer has no HeadCode, no Vendor and a BarCodeId of 0.
        QVERIFY(h.local(row.arg("HeadCode")).isNull());
        QVERIFY(h.local(row.arg("Vendor")).isNull());
        QCOMPARE(h.local(row.arg("BarCodeId")).toInt(), 0);
        for (const char *column : {"Name", "PhoneNo", "Address1", "ZIPCode", "NameEng"})
            QCOMPARE(h.local(row.arg(column)).toString(), h.remote(headRow.arg(column)).toString());
        QCOMPARE(h.local(row.arg("CreditLimit")).toDouble(),
                 h.remote(headRow.arg("CreditLimit")).toDouble());
        if (key == "C0001") // updated: the row keeps its Id
            QCOMPARE(h.local(row.arg("Id")), idBefore);

        // Group, salesman and province are the company's own ids.
        const auto localOf = [&](const QString &table, const QString &headCode) {
            // The expected id is the company's entry with the head office's code, or the smallest
            // id in the table if there is none. For H1002, whose group and salesman the company
            // lacks, the second case applies to both.
            const QVariant id = h.local(
                QStringLiteral("SELECT Id FROM %1 WHERE Code = '%2'").arg(table, headCode));
            return id.isNull() ? h.local("SELECT MIN(Id) FROM " + table) : id;
        };
        // An id means something only within its own database, so group, salesman and province are
        // compared through their codes.
        const QString headGroup
            = h.remote("SELECT G.Code FROM Customer C JOIN CustomerGroup G ON G.Id = "
                       "C.CustomerGroup WHERE C.Code = '"
                       + key + "'")
                  .toString();
        const QString headSalesman
            = h.remote("SELECT S.Code FROM Customer C JOIN Salesman S ON S.Id = C.Salesman "
                       "WHERE C.Code = '"
                       + key + "'")
                  .toString();
        QCOMPARE(h.local(row.arg("CustomerGroup")), localOf("CustomerGroup", headGroup));
        QCOMPARE(h.local(row.arg("Salesman")), localOf("Salesman", headSalesman));
        const QVariant province = h.remote(
            "SELECT M.Code FROM Customer C JOIN Misc M ON M.Id = C.Province WHERE C.Code = '" + key
            + "'");
        // A customer without a province, such as H1003, gets a null one, and no CITY entry is made
        // for it.
        if (province.isNull()) {
            QVERIFY(h.local(row.arg("Province")).isNull());
            QCOMPARE(h.local("SELECT COUNT(*) FROM Misc WHERE GroupCode = 'CITY'").toInt(), cities);
        } else {
            // Joining on GroupCode as well makes sure the stored id points to a CITY entry and not
            // to another code list in Misc.
            QCOMPARE(h.local("SELECT M.Code FROM Customer C JOIN Misc M ON M.Id = C.Province "
                             "AND M.GroupCode = 'CITY' WHERE C.Code = '"
                             + key + "'"),
                     province);
        }

        // A second copy updates the same row and adds no second province entry.
        const QVariant id = h.local(row.arg("Id"));
        // Counted after the first copy, which may have added a province. For H1001 this includes
        // the new entry, so the second copy must find it again.
        const int citiesNow = h.local("SELECT COUNT(*) FROM Misc WHERE GroupCode = 'CITY'").toInt();
        // Even a customer that was inserted the first time must now be reported as updated.
        QCOMPARE(headoffice::copyHeadCustomer(*h.head, h.run.dm->DMdata, key), CopyResult::Updated);
        QCOMPARE(h.local(row.arg("Id")), id);
        QCOMPARE(h.local("SELECT COUNT(*) FROM Customer").toInt(), customers + newCustomers);
        QCOMPARE(h.local("SELECT COUNT(*) FROM Misc WHERE GroupCode = 'CITY'").toInt(), citiesNow);
    }

    // Province and customer are stored together or not at all.
    void failedCopyStoresNothing_data() { fixtures::addBackendRows(); }
    // A trigger makes the insert into Customer fail, so that the copy breaks off with an error.
    // Each database needs its own form of trigger.
    void failedCopyStoresNothing()
    {
        FIXTURE_BACKEND();
        HeadOfficeRun h;
        if (h.run.ws.backend() == platform::db::Backend::PostgreSQL) {
            // PostgreSQL triggers call a function, so the function has to exist before the trigger
            // is created.
            h.run.business("CREATE FUNCTION NoNewCustomer() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION 'injected customer failure'; END $$");
            h.run.business("CREATE TRIGGER NoNewCustomer BEFORE INSERT ON Customer "
                           "FOR EACH ROW EXECUTE FUNCTION NoNewCustomer()");
        } else if (h.run.ws.backend() == platform::db::Backend::SqlServer) {
            // SQL Server has no BEFORE triggers, so this one raises its error after the insert but
            // still within the statement.
            h.run.business("CREATE TRIGGER NoNewCustomer ON Customer AFTER INSERT AS "
                           "THROW 50000, 'injected customer failure', 1;");
        } else {
            // In SQLite, ABORT takes back the failing statement and leaves the transaction open. A
            // province written earlier in the transaction disappears only if the copy rolls it
            // back.
            h.run.business("CREATE TRIGGER NoNewCustomer BEFORE INSERT ON Customer BEGIN "
                           "SELECT RAISE(ABORT, 'injected customer failure'); END");
        }
        QVERIFY_THROWS_EXCEPTION(platform::Error,
                                 headoffice::copyHeadCustomer(*h.head, h.run.dm->DMdata, "H1001"));
        // If the province were stored on its own, entry 80 would still be there after the failure.
        QCOMPARE(
            h.local("SELECT COUNT(*) FROM Misc WHERE GroupCode = 'CITY' AND Code = '80'").toInt(),
            0);
        QCOMPARE(h.local("SELECT COUNT(*) FROM Customer WHERE Code = 'H1001'").toInt(), 0);
    }

    void linkOffSearchesTheCompanysList_data() { fixtures::addBackendRows(); }
    // The link is not switched on here, so F5 opens the search with its plain caption and the
    // choice comes from the company's own customers.
    void linkOffSearchesTheCompanysList()
    {
        FIXTURE_BACKEND();
        HeadOfficeRun h;
        TFaGetCustomer frame(*h.run.dm, *h.run.config);
        frame.show();
        QString caption;
        onNextDialog([&](QDialog &d) { chooseInDialog(d, "C0002", &caption); });
        frame.Customer->setFocus();
        QTest::keyClick(frame.Customer, Qt::Key_F5);
        // One dialog in total: choosing the customer must not bring up another.
        QCOMPARE(ModalRunner::ran().size(), 1);
        QCOMPARE(caption, "ค้นหาลูกค้า/สมาชิก");
        QCOMPARE(frame.Customer->text(), "C0002");
        QCOMPARE(frame.Customer->idValue(),
                 h.local("SELECT Id FROM Customer WHERE Code = 'C0002'"));
        // Cancel leaves the code as it was.
        onNextDialog([](QDialog &d) { d.reject(); });
        frame.BtSearchCustomer->setEnabled(true);
        frame.BtSearchCustomerClick();
        QCOMPARE(frame.Customer->text(), "C0002");
    }

    // The online column says whether the head office is expected to answer, which decides the
    // caption and whether the company's data may change.
    void linkOn_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("online");
        rows.newRow("head office answering: a new customer is copied") << "127.0.0.1"
                                                                       << "H1001" << true;
        rows.newRow("head office answering: a known customer is refreshed") << "127.0.0.1"
                                                                            << "C0001" << true;
        rows.newRow("head office not answering: the company's list")
            << kUnresolvable << "C0001" << false;
    }
    void linkOn()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, server);
        QFETCH(QString, code);
        QFETCH(bool, online);
        // The frame logs in to the head office with its own fixed user XQV, a role the test
        // server of PostgreSQL (roles are case-sensitive there) does not have.
        if (online && fixtures::currentBackend() == platform::db::Backend::PostgreSQL)
            QSKIP("the head office's fixed log-in XQV is no role of the PostgreSQL test server");
        // A negative result means no echo came back. The frame would then take the head office for
        // offline and the online rows could not show anything.
        if (online && Ping(server, 1000) < 0)
            QSKIP("no echo to 127.0.0.1 can be sent here (no ICMP socket for this user)");
        HeadOfficeRun h;
        // The settings are changed before the frame is built, so it starts with the link on and
        // the server of this row.
        h.link(true, server);
        const int customers = h.local("SELECT COUNT(*) FROM Customer").toInt();
        const QString phoneBefore
            = h.local("SELECT PhoneNo FROM Customer WHERE Code = 'C0001'").toString();
        TFaGetCustomer frame(*h.run.dm, *h.run.config);
        frame.show();
        QString caption;
        onNextDialog([&](QDialog &d) { chooseInDialog(d, code, &caption); });
        frame.Customer->setFocus();
        QTest::keyClick(frame.Customer, Qt::Key_F5);
        // The frame has found out during the F5 press whether the head office answers, and the
        // caption must tell the user which list is being searched.
        QCOMPARE(frame.HeadOfficeOnline, online);
        QCOMPARE(caption,
                 online ? TFaGetCustomer::OnlineCaption() : TFaGetCustomer::OfflineCaption());
        QCOMPARE(frame.Customer->text(), code);
        // The field holds the company's id of the customer, never the head office's.
        const QVariant localId = h.local("SELECT Id FROM Customer WHERE Code = '" + code + "'");
        // Checked first, because two null ids would compare as equal below. For H1001 the id
        // exists only after the copy has been made.
        QVERIFY(!localId.isNull());
        QCOMPARE(frame.Customer->idValue(), localId);
        const QString phone
            = h.local("SELECT PhoneNo FROM Customer WHERE Code = 'C0001'").toString();
        // Offline, the company's own customer is chosen, so the row count and the phone number
        // stay as they were.
        if (!online) {
            QCOMPARE(h.local("SELECT COUNT(*) FROM Customer").toInt(), customers);
            QCOMPARE(phone, phoneBefore);
        } else if (code == "C0001") {
            QCOMPARE(phone,
                     h.remote("SELECT PhoneNo FROM Customer WHERE Code = 'C0001'").toString());
        } else {
            QCOMPARE(h.local("SELECT COUNT(*) FROM Customer").toInt(), customers + 1);
        }
    }

    // The head office's parameter list: built only with the link on.
    void headOfficeParameters_data() { fixtures::addBackendRows(); }
    void headOfficeParameters()
    {
        FIXTURE_BACKEND();
        HeadOfficeRun h;
        // The settings object is shared by the whole process, so the password set here is cleared
        // again at the end of the test.
        data::Settings::current().password = "s3cret";
        TFaGetCustomer frame(*h.run.dm, *h.run.config);
        // A marker entry: with the link off the handler must leave the list alone, and with it on
        // the whole list is replaced, marker included.
        frame.DBHead.params() = {"DATABASE NAME=unusable"};
        frame.DBHeadBeforeConnect();
        QCOMPARE(frame.DBHead.params(), QStringList {"DATABASE NAME=unusable"});
        // The blanks around the server name are there to be trimmed: the expected entry has none.
        h.link(true, "  hq-server  ");
        frame.DBHeadBeforeConnect();
        // The lists are compared entry by entry, so the order counts too. Database and server come
        // from the company's settings row, the password from the program settings.
        const QStringList expected = {"DATABASE NAME=QLX_HQ",
                                      "SERVER NAME=hq-server",
                                      "USER NAME=XQV",
                                      "OPEN MODE=READ/WRITE",
                                      "SCHEMA CACHE SIZE=8",
                                      "BLOB EDIT LOGGING=",
                                      "LANGDRIVER=",
                                      "SQLQRYMODE=",
                                      "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
                                      "DATE MODE=0",
                                      "SCHEMA CACHE TIME=-1",
                                      "MAX QUERY TIME=300",
                                      "MAX ROWS=-1",
                                      "BATCH COUNT=200",
                                      "ENABLE SCHEMA CACHE=FALSE",
                                      "SCHEMA CACHE DIR=",
                                      "HOST NAME=",
                                      "APPLICATION NAME=",
                                      "NATIONAL LANG NAME=",
                                      "ENABLE BCD=FALSE",
                                      "TDS PACKET SIZE=4096",
                                      "BLOBS TO CACHE=64",
                                      "BLOB SIZE=32",
                                      "PASSWORD=s3cret"};
        QCOMPARE(frame.DBHead.params(), expected);
        data::Settings::current().password.clear();
    }

    // A blocked customer typed in a field without the frame's filter is refused on leaving.
    void blockedCustomerRefusedWithoutFilter_data() { fixtures::addBackendRows(); }
    void blockedCustomerRefusedWithoutFilter()
    {
        FIXTURE_BACKEND();
        HeadOfficeRun h;
        h.run.business("UPDATE Customer SET Blocked = 'Y' WHERE Code = 'C0003'");
        // Created after h, so it is destroyed first, together with the frame and the line edit it
        // owns, while the data module they use still exists.
        QWidget host;
        auto *frame = new TFaGetCustomer(*h.run.dm, *h.run.config, &host);
        auto *next = new QLineEdit(&host);
        next->move(0, 40);
        // With the filter emptied, the field no longer keeps blocked customers out by itself, so
        // the check made on leaving is the one under test.
        frame->Customer->setFilter(QString());
        host.show();
        host.activateWindow();
        // Focus moves between fields only in an active window, and the refusal depends on the
        // field losing its focus.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        frame->Customer->setFocus();
        QTest::keyClicks(frame->Customer, "c0003");
        // Leaving the field starts the check. It must show one message, empty the field and bring
        // the focus back to it, so the focus does not stay on this line edit.
        next->setFocus();
        QCOMPARE(h.run.dialogs.shown().size(), 1);
        QCOMPARE(h.run.dialogs.shown().first().text, TFaGetCustomer::BlockedMessage());
        QCOMPARE(frame->Customer->text(), QString());
        QCOMPARE(QApplication::focusWidget(), frame->Customer);
    }
};

// The frames and dialogs are widgets, so this program needs the main function that creates a full
// QApplication.
QTEST_MAIN(TestFaGetCustomer)
#include "tst_fa_getcustomer.moc"
