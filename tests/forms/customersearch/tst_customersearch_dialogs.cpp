/*
 * Drives the customer search dialogs through a whole show against a demo database and checks what
 * they hand back. A handler is queued with onNextDialog first, then an opener shows the dialog,
 * the handler types, clicks and checks while it is open, and the opener returns a CustomerChoice.
 * SearchCustomerOnce leaves F_SearchCustomer null, whereas SearchCustomerKept and
 * CustomerSearchPos work on instances that stay in the globals F_SearchCustomer and
 * F_SearchCustomerPos until deleted. The data module in DemoRun carries the last typed name from
 * one dialog to the next. Each test runs on the rows of database backends that its data function
 * adds.
 */
#include "fixtures/GuiHelpers.h"
#include "forms/reportbase/DemoRun.h"

#include "forms/frames/Fa_GetProvince.h"
#include "forms/frames/Fa_GetSalesman.h"
#include "forms/frames/Fa_SelectCustomerAttr.h"
#include "forms/search/F_SearchCustomer.h"
#include "forms/search/F_SearchMisc.h"
#include "forms/search/F_SearchSalesman.h"
#include "platform/core/Error.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using fixtures::DemoRun;
using platform::ui::ModalRunner;

using fixtures::onNextDialog;
using fixtures::typeText;

namespace {

// Values come back in result order, so comparing the list with expected codes checks the order as
// well as the content. An empty set gives an empty list.
QStringList column(const platform::db::DataSet &set, const QString &field)
{
    QStringList out;
    for (int r = 0; r < set.rowCount(); ++r)
        out << set.value(r, field).toString();
    return out;
}

} // namespace

// QtTest runs a slot ending in _data first, to fill the table for the slot of the same name. A
// failing QVERIFY or QCOMPARE inside a queued handler returns from the handler only; the test
// function then goes on after the opener, with the failure recorded.
class TestCustomerSearchDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Scripted mode has to be on before a test shows its first dialog, so that the queued handlers
    // do the work of a user.
    void init() { ModalRunner::setScripted(true); }
    // Runs after each test, also after a failed one, so no dialog or script is carried into the
    // next.
    void cleanup()
    {
        // Deleting a null pointer does nothing, so tests that already freed their dialog need no
        // special case. The check below relies on the globals becoming null once their dialog is
        // gone.
        delete F_SearchCustomer;
        delete F_SearchCustomerPos;
        QVERIFY(!F_SearchCustomer && !F_SearchCustomerPos);
        // A script still pending means that a dialog the test expected was never shown. It is
        // counted before reset(), while the state of the test is still there to look at.
        QCOMPARE(ModalRunner::pendingScripts(), 0);
        ModalRunner::setScripted(false);
        ModalRunner::reset();
    }

    // The picker's search: a dialog for one use, Enter in a box searches, Enter in the grid
    // chooses; the dialog is freed afterwards.
    void searchAndChoose_data() { fixtures::addBackendRows(); }
    void searchAndChoose()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        onNextDialog([&](QDialog &d) {
            // The handler receives a plain QDialog and the cast is unchecked, so the next dialog
            // shown must really be this class. The order of queued handlers and openers guarantees
            // that.
            auto &dialog = static_cast<TF_SearchCustomer &>(d);
            QCOMPARE(d.windowTitle(), QStringLiteral("ค้นหาลูกค้า/สมาชิก"));
            QCOMPARE(dialog.focusWidget(), dialog.CustomerName);
            QVERIFY(!dialog.QSearch.isActive()); // nothing until the user searches
            typeText(dialog.CustomerName, QStringLiteral("เม็ดสี"));
            QTest::keyClick(dialog.CustomerName, Qt::Key_Return);
            // Two customers contain the typed text and they come in code order, which the key
            // presses below depend on.
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")),
                     (QStringList {"C0010", "C0108"}));
            QCOMPARE(dialog.focusWidget(), dialog.grid());
            // The search leaves the first row, C0010, current. One Down moves to C0108, and Return
            // then has to hand back that row, not the first one.
            QTest::keyClick(dialog.grid(), Qt::Key_Down);
            QTest::keyClick(dialog.grid(), Qt::Key_Return);
        });
        // The handler above runs inside this call, so its checks are finished before the choice is
        // looked at.
        const CustomerChoice choice = SearchCustomerOnce(*run.dm, *run.config);
        QVERIFY(choice.accepted);
        QCOMPARE(choice.code, QStringLiteral("C0108"));
        QCOMPARE(choice.name, QStringLiteral("บริษัท เม็ดสีไทยเทรดดิ้ง จำกัด"));
        QVERIFY(F_SearchCustomer == nullptr);
        // The typed name outlives the freed dialog because it is stored in the data module; a
        // later dialog can start from it.
        QCOMPARE(run.dm->LastCustomerName, QStringLiteral("เม็ดสี"));
    }

    void closing_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("typed");
        // Three ranges of values select the action: 0 clicks OK, a negative number double clicks
        // the first row, and a positive one is sent to the grid as a Qt key code.
        QTest::addColumn<int>("key"); // pressed in the grid; 0: the OK button
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("code");
        // An accepted choice is no proof that a customer was picked: here accepted is true while
        // the code is empty. Callers have to look at the code too.
        rows.newRow("OK on an empty result hands back nothing with OK")
            << "ไม่มีลูกค้าชื่อนี้" << 0 << true << "";
        rows.newRow("Esc cancels") << "ไทยฟิล์ม" << int(Qt::Key_Escape) << false << "";
        rows.newRow("a double click chooses") << "ไทยฟิล์ม" << -1 << true << "C0001";
        // The search finds no row for this name, so OK gives the same outcome as for an unknown
        // customer: accepted, with an empty code.
        rows.newRow("a blocked customer is not found") << "ปทุมรีไซเคิล" << 0 << true << "";
    }
    void closing()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(bool, accepted);
        QFETCH(QString, code);
        DemoRun run;
        onNextDialog([&](QDialog &d) {
            auto &dialog = static_cast<TF_SearchCustomer &>(d);
            typeText(dialog.CustomerName, typed);
            // The search is called directly, since this test is about how the dialog closes. The
            // grid has its rows, or none, before the closing action below.
            dialog.BtSearchClick();
            if (key == 0) {
                dialog.Btok->click();
            } else if (key < 0) {
                // visualRect() answers in viewport coordinates and item views receive their mouse
                // events on the viewport, so the double click goes there and not to the grid
                // itself.
                const QRect cell = dialog.grid()->visualRect(dialog.grid()->model()->index(0, 0));
                QTest::mouseDClick(dialog.grid()->viewport(), Qt::LeftButton, {}, cell.center());
            } else {
                QTest::keyClick(dialog.grid(), Qt::Key(key));
            }
        });
        const CustomerChoice choice = SearchCustomerOnce(*run.dm, *run.config);
        QCOMPARE(choice.accepted, accepted);
        QCOMPARE(choice.code, code);
        // Code and name are filled or left empty together, whichever way the dialog was closed.
        QCOMPARE(choice.name.isEmpty(), code.isEmpty());
    }

    // Title clicks order and search again; each dialog class keeps its own key, and every show
    // returns to code order.
    void titleSort_data() { fixtures::addBackendRows(); }
    void titleSort()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        // The dialog is created by hand and stored in the global, so SearchCustomerKept shows this
        // very instance and both handlers below can use the reference. cleanup() deletes it
        // through the same global.
        TF_SearchCustomer &dialog
            = *(F_SearchCustomer = new TF_SearchCustomer(*run.dm, *run.config));
        onNextDialog([&](QDialog &) {
            dialog.CustomerCode->setFocus();
            QTest::keyClicks(dialog.CustomerCode, QStringLiteral("C00"));
            QTest::keyClick(dialog.CustomerCode, Qt::Key_Return);
            QStringList codes = column(dialog.QSearch, QStringLiteral("Code"));
            // QString compares by character value and not by the rules of a language, so the
            // database has to sort the demo codes and names the same way. Equal neighbours count
            // as sorted.
            QVERIFY(std::is_sorted(codes.begin(), codes.end()));
            dialog.ListDataTitleClick(QStringLiteral("Name"));
            const QStringList names = column(dialog.QSearch, QStringLiteral("Name"));
            QVERIFY(std::is_sorted(names.begin(), names.end()));
            // A new order must not change which customers are found, so the number of rows stays
            // that of the search by code.
            QCOMPARE(names.size(), codes.size());
            // A column without a sort key still searches again, but its statement carries no
            // order. The next click shows that sorting works again afterwards.
            dialog.ListDataTitleClick(QStringLiteral("PhoneNO")); // no order clause
            QVERIFY(!dialog.QSearch.sqlText().contains(QLatin1String("Order By")));
            dialog.ListDataTitleClick(QStringLiteral("SalesName"));
            const QStringList sales = column(dialog.QSearch, QStringLiteral("SalesName"));
            QVERIFY(std::is_sorted(sales.begin(), sales.end()));
        });
        // The handler ends without choosing a row, so the show counts as not accepted.
        QVERIFY(!SearchCustomerKept(*run.dm, *run.config).accepted);
        // The key is static and still holds the last title clicked after the dialog has closed;
        // closing does not reset it.
        QCOMPARE(TF_SearchCustomer::sortKey(), customersearch::CustomerSort::SalesName);
        TF_SearchCustomerPos &pos = CustomerSearchPos(*run.dm, *run.config);
        onNextDialog([&](QDialog &) { pos.ListDataTitleClick(QStringLiteral("Description")); });
        RunCustomerSearch(pos);
        // Each class has its own static key: Description set in this dialog leaves SalesName in
        // the other one, as the next line checks.
        QCOMPARE(TF_SearchCustomerPos::sortKey(), customersearch::CustomerSort::Description);
        QCOMPARE(TF_SearchCustomer::sortKey(), customersearch::CustomerSort::SalesName);
        onNextDialog([&](QDialog &) {
            // By the time the handler runs, the show has already put the key back from SalesName
            // to Code. The reset therefore belongs to showing the dialog, and the search below
            // must come out in code order.
            QCOMPARE(TF_SearchCustomer::sortKey(), customersearch::CustomerSort::Code);
            dialog.BtSearchClick();
            QStringList codes = column(dialog.QSearch, QStringLiteral("Code"));
            QVERIFY(std::is_sorted(codes.begin(), codes.end()));
        });
        SearchCustomerKept(*run.dm, *run.config);
    }

    // The range frame's instance is kept with its boxes; the picker's search for one use frees
    // it, so the next opener starts afresh. The Thai name follows the last search of the run
    // in either dialog when ShowLastSearch is 'Y'.
    void instancesAndLastName_data() { fixtures::addBackendRows(); }
    void instancesAndLastName()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        // First show: three boxes are filled, and together they leave one customer. The second
        // show then checks which of these texts are still there.
        onNextDialog([&](QDialog &d) {
            auto &dialog = static_cast<TF_SearchCustomer &>(d);
            dialog.PhoneNo->setFocus();
            QTest::keyClicks(dialog.PhoneNo, QStringLiteral("02-"));
            dialog.CustomerNameEng->setFocus();
            QTest::keyClicks(dialog.CustomerNameEng, QStringLiteral("Co"));
            dialog.CustomerName->setFocus();
            typeText(dialog.CustomerName, QStringLiteral("สยาม"));
            QTest::keyClick(dialog.CustomerName, Qt::Key_Return);
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")), QStringList {"C0002"});
        });
        SearchCustomerKept(*run.dm, *run.config);
        // The address is remembered to prove that the second show reuses the same object and does
        // not merely build one with equal texts.
        TF_SearchCustomer *kept = F_SearchCustomer;
        QVERIFY(kept);
        onNextDialog([&](QDialog &d) {
            QCOMPARE(&d, kept);
            QCOMPARE(kept->PhoneNo->text(), QStringLiteral("02-"));
            QCOMPARE(kept->CustomerNameEng->text(), QStringLiteral("Co"));
            QCOMPARE(kept->CustomerName->text(), QStringLiteral("สยาม"));
            // The boxes keep their texts but the old result is closed, so nothing is listed until
            // the user searches again.
            QVERIFY(!kept->QSearch.isActive());
        });
        SearchCustomerKept(*run.dm, *run.config);
        QCOMPARE(F_SearchCustomer, kept);

        // The head-office dialog shows the name of the last search too.
        onNextDialog([&](QDialog &d) {
            auto &pos = static_cast<TF_SearchCustomerPos &>(d);
            QCOMPARE(pos.CustomerName->text(), QStringLiteral("สยาม"));
            // The box opens with the last name already in it, so it is emptied before another one
            // is typed.
            pos.CustomerName->clear();
            typeText(pos.CustomerName, QStringLiteral("ชลบุรี"));
            pos.CustomerCode->setFocus(); // leaving the box keeps its text for the run
        });
        // No search is run in this show. The name reaches the data module only because the focus
        // left the box.
        RunCustomerSearch(CustomerSearchPos(*run.dm, *run.config));
        QCOMPARE(run.dm->LastCustomerName, QStringLiteral("ชลบุรี"));

        onNextDialog([&](QDialog &d) {
            auto &dialog = static_cast<TF_SearchCustomer &>(d);
            // The kept dialog held "02-" in this box, so an empty one proves that
            // SearchCustomerOnce starts from a new instance. The name still appears, as it comes
            // from the data module.
            QVERIFY(dialog.PhoneNo->text().isEmpty()); // a fresh dialog
            QCOMPARE(dialog.CustomerName->text(), QStringLiteral("ชลบุรี"));
        });
        // F_SearchCustomer is null after this call, so kept must not be used any more below.
        SearchCustomerOnce(*run.dm, *run.config);
        QVERIFY(F_SearchCustomer == nullptr);

        // With any other ShowLastSearch the box starts empty.
        run.business(QStringLiteral("UPDATE Config SET ShowLastSearch = 'y'"));
        // The update changed only the table; the data module has to read Config again before the
        // next dialog looks at it. The lower-case 'y' shows that the comparison is case sensitive:
        // only 'Y' brings the last name back.
        run.dm->ReopenConfig();
        onNextDialog([&](QDialog &d) {
            QVERIFY(static_cast<TF_SearchCustomer &>(d).CustomerName->text().isEmpty());
        });
        SearchCustomerOnce(*run.dm, *run.config);
    }

    // A long paste or typed wildcards in any box give an empty or exact result, never an error.
    void longAndWildTexts_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        // 20,000 characters are far above the limit of 60 that a box takes, and each of them needs
        // three bytes in UTF-8, so limits counted in bytes are strained as well.
        const QString thai = QString(20000, QChar(0x0E02)); // ข
        // Each box gets its own row, because each one restricts the search on its own field.
        for (const char *box : {"CustomerCode", "PhoneNo", "Fax", "CustomerName",
                                "CustomerNameEng"})
            rows.newRow(qPrintable(QStringLiteral("20,000 Thai characters in %1").arg(box)))
                << box << thai << QStringList {};
        // Expects the one customer whose name contains a real percent sign. If the character
        // reached LIKE as a wildcard, it would match every name and the list would be longer. The
        // rows below do the same for other special characters.
        rows.newRow("percent sign") << "CustomerName" << "%" << QStringList {"C0102"};
        rows.newRow("underscore") << "CustomerNameEng" << "_" << QStringList {"C0103"};
        rows.newRow("escape character") << "CustomerNameEng" << "n!" << QStringList {"C0104"};
        // An opening bracket starts a character set in the LIKE patterns of some databases, so it
        // needs the same care as the wildcards there.
        rows.newRow("bracket") << "CustomerName" << "[" << QStringList {"C0104"};
    }
    void longAndWildTexts()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        DemoRun run;
        onNextDialog([&](QDialog &d) {
            // The box is found by its object name, so one test body serves all rows. The name in
            // the data row must match exactly, or findChild() returns null and the check below
            // stops the handler.
            auto *edit = d.findChild<platform::ui::DbEdit *>(box);
            QVERIFY(edit);
            edit->setFocus();
            typeText(edit, text.left(80)); // typed: the box takes 60 characters
            // The expected size is the smaller of the text and the limit: 80 typed Thai characters
            // leave 60, while "%" leaves 1.
            QCOMPARE(edit->text().size(), qMin(int(text.size()), 60));
            edit->clear();
            // insert() puts the text in as one piece without key events, which is how a paste
            // arrives. It passes by whatever is done for each typed key.
            edit->insert(text); // pasted
            QTest::keyClick(edit, Qt::Key_Return);
            auto &dialog = static_cast<TF_SearchCustomer &>(d);
            // An active result shows that the statement really ran. Without this, an empty list
            // could also mean that no search took place.
            QVERIFY(dialog.QSearch.isActive());
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")), codes);
        });
        SearchCustomerOnce(*run.dm, *run.config);
        QVERIFY(run.dialogs.texts().isEmpty());
    }

    // The pickers are filled through their buttons only: the code, the name and the holder's
    // id, the focus stays where it was, and the search is restricted by both. Each show starts
    // them empty again.
    void pickers_data() { fixtures::addBackendRows(); }
    void pickers()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        // The dialog routes the province button itself.
        TF_SearchCustomerPos &dialog = CustomerSearchPos(*run.dm, *run.config);
        onNextDialog([&](QDialog &) {
            // Both code boxes are disabled, so a code can only come from a picker that the button
            // opens.
            QVERIFY(!dialog.FaGetSalesman1->Salesman->isEnabled());
            QVERIFY(!dialog.FaGetProvince1->Province->isEnabled());
            QVERIFY(dialog.FaGetSalesman1->SalesmanName->text().isEmpty());
            QVERIFY(dialog.FaGetProvince1->ProvinceName->text().isEmpty());
            dialog.CustomerCode->setFocus();

            // This handler is queued inside the running one, just before the click that opens the
            // inner dialog. The click returns only when that dialog is closed, so the lines after
            // it can read the result at once.
            onNextDialog([&](QDialog &d) {
                auto &misc = static_cast<TF_SearchMisc &>(d);
                QCOMPARE(misc.windowTitle(), QStringLiteral("ค้นหา รายชื่อจังหวัด"));
                QTest::keyClicks(misc.EnterString, QStringLiteral("13"));
                QTest::keyClick(misc.EnterString, Qt::Key_Return);
                QTest::keyClick(misc.grid(), Qt::Key_Return);
            });
            dialog.FaGetProvince1->BtSearchShipProvince->click();
            QCOMPARE(dialog.FaGetProvince1->Province->text(), QStringLiteral("13"));
            QCOMPARE(dialog.FaGetProvince1->ProvinceName->text(), QStringLiteral("ปทุมธานี"));
            // The search works with the province's id and not its code, so the id stored in the
            // QNull row is compared with the one in Misc.
            QCOMPARE(dialog.QNull.value(QStringLiteral("ProvinceId")),
                     run.businessValue(QStringLiteral(
                         "SELECT Id FROM Misc WHERE GroupCode = 'CITY' AND Code = '13'")));
            // Clicking the button and closing the picker leave the focus in the box where the user
            // was typing.
            QCOMPARE(dialog.focusWidget(), dialog.CustomerCode);
            dialog.BtSearchClick();
            // Province 13 alone gives C0006 and C0103. Salesman S002 alone gives C0002, C0003,
            // C0011 and C0103, as the last search of this handler shows. With both set only C0103
            // is left, the one code in both lists.
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")),
                     (QStringList {"C0006", "C0103"}));

            onNextDialog([&](QDialog &) {
                // The salesman dialog is reached through its global, which is already set when the
                // handler runs.
                TF_SearchSalesman &salesman = *F_SearchSalesman;
                salesman.SCode->setFocus();
                QTest::keyClicks(salesman.SCode, QStringLiteral("S002"));
                QTest::keyClick(salesman.SCode, Qt::Key_Return);
                QTest::keyClick(salesman.grid(), Qt::Key_Return);
            });
            dialog.FaGetSalesman1->BtSearchSalesman->click();
            QCOMPARE(dialog.FaGetSalesman1->Salesman->text(), QStringLiteral("S002"));
            QCOMPARE(dialog.FaGetSalesman1->SalesmanName->text(), QStringLiteral("ธนากร"));
            dialog.BtSearchClick();
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")), QStringList {"C0103"});

            // OK on an empty province list clears the province.
            onNextDialog([&](QDialog &d) {
                // No province matches, so OK hands back an empty code. The button takes that as a
                // choice and empties the box, where a cancelled picker would be a different case.
                auto &misc = static_cast<TF_SearchMisc &>(d);
                typeText(misc.EnterString, QStringLiteral("ไม่มีจังหวัดนี้"));
                QTest::keyClick(misc.EnterString, Qt::Key_Return);
                misc.okButton()->click();
            });
            dialog.FaGetProvince1->BtSearchShipProvince->click();
            QVERIFY(dialog.FaGetProvince1->Province->text().isEmpty());
            dialog.BtSearchClick();
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")),
                     (QStringList {"C0002", "C0003", "C0011", "C0103"}));
        });
        RunCustomerSearch(dialog);
        // The second show uses the same instance, so an empty salesman box proves that showing the
        // dialog resets the pickers. QNull must be open again by then, ready to take new ids.
        onNextDialog([&](QDialog &) {
            QVERIFY(dialog.FaGetSalesman1->Salesman->text().isEmpty());
            QVERIFY(dialog.QNull.isActive());
        });
        RunCustomerSearch(dialog);
        // cleanup() frees only the two customer dialogs, so the salesman dialog created by the
        // picker has to be deleted here.
        delete F_SearchSalesman;
    }

    // The attribute ranges restrict the search; Enter in their grid stays in the grid, and every
    // show starts with empty ranges.
    void attributeRanges_data() { fixtures::addBackendRows(); }
    void attributeRanges()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        TF_SearchCustomer &dialog
            = *(F_SearchCustomer = new TF_SearchCustomer(*run.dm, *run.config));
        // Refers to the query inside the frame, so it is valid only as long as the dialog lives.
        // Both handlers edit or read the ranges through it.
        platform::db::Query &groups = dialog.FaSelectCustomerAttr1->QCusAttrGroup;
        // Rows are looked up by group code, so the test does not depend on the order in which
        // groups are listed. A missing group gives -1, which is checked before the row is used.
        auto rowOf = [&](const QString &code) {
            for (int r = 0; r < groups.rowCount(); ++r)
                if (groups.value(r, QStringLiteral("Code")).toString() == code)
                    return r;
            return -1;
        };
        onNextDialog([&](QDialog &) {
            QVERIFY(groups.isActive());
            QVERIFY(rowOf(QStringLiteral("GR")) >= 0);
            // setValue() writes to the current row, so the row must be selected before each pair
            // of values.
            groups.setCurrentRow(rowOf(QStringLiteral("GR")));
            groups.setValue(QStringLiteral("BeginAttrCode"), QStringLiteral("B"));
            groups.setValue(QStringLiteral("EndAttrCode"), QStringLiteral("B"));
            // GR is the beginning of GRP, so joined codes can look alike: GR with PA and GRP with
            // A both read GRPA. Setting a range on both groups at once shows that each one stays
            // within its own group.
            groups.setCurrentRow(rowOf(QStringLiteral("GRP")));
            groups.setValue(QStringLiteral("BeginAttrCode"), QStringLiteral("A"));
            dialog.FaSelectCustomerAttr1->DgSelectCusAttr->setFocus();
            QTest::keyClick(dialog.FaSelectCustomerAttr1->DgSelectCusAttr, Qt::Key_Return);
            // The search handles Enter everywhere else in the dialog, so a closed result proves
            // that the grid kept this key to itself.
            QVERIFY(!dialog.QSearch.isActive()); // Enter moved in the grid
            dialog.CustomerName->setFocus();
            QTest::keyClick(dialog.CustomerName, Qt::Key_Return);
            // GR from B to B, and GRP from A on.
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")),
                     (QStringList {"C0002", "C0104", "C0108"}));
        });
        SearchCustomerKept(*run.dm, *run.config);
        onNextDialog([&](QDialog &) {
            // The same instance is shown again, and showing it has cleared the begin codes that
            // the first handler set.
            for (int r = 0; r < groups.rowCount(); ++r)
                QVERIFY(groups.value(r, QStringLiteral("BeginAttrCode")).toString().isEmpty());
            dialog.BtSearchClick();
            QVERIFY(dialog.QSearch.rowCount() > 2);
        });
        SearchCustomerKept(*run.dm, *run.config);
    }

    // The head-office opener points the kept dialog at another database: the search, the
    // holder, the salesman picker's query and the attribute groups all read from there.
    void headOfficeConnection_data() { fixtures::addBackendRows(); }
    void headOfficeConnection()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        // The second database gets the same schema and demo data as the business one, so without
        // the update below nobody could tell from a result which of the two had been read.
        auto head = run.ws.open(QStringLiteral("HEAD"), true);
        demo::createBusinessSchema(*head, QStringLiteral(RPQLX_SOURCE_DIR "/db"));
        demo::fillBusinessDemo(*head, DemoRun::RunYear);
        // Joining text is written differently from one database to another, so the dialect builds
        // the expression and the script runs on each backend.
        const platform::db::Dialect &d = head->dialect();
        // Every customer name and group description at the head office gets a prefix. A line with
        // a single slash separates the two statements.
        platform::db::SqlScript::run(
            *head, QStringLiteral("UPDATE Customer SET Name = %1\n/\n"
                                  "UPDATE CusAttrGroup SET Description = %2")
                       .arg(d.concat({QStringLiteral("'สำนักงานใหญ่ '"), QStringLiteral("Name")}),
                            d.concat({QStringLiteral("'HO '"), QStringLiteral("Description")})));
        TF_SearchCustomerPos &pos = CustomerSearchPos(*run.dm, *run.config);
        pos.setWindowTitle(QStringLiteral("ค้าหา รายชื่อลูกค้า/สมาชิก (Online สำนักงานใหญ่)"));
        pos.HeadOfficeOnline = true;
        // The connection is changed before the dialog is shown, so that the groups loaded for the
        // show already come from the head office.
        pos.useConnection(*head);
        onNextDialog([&](QDialog &) {
            QCOMPARE(pos.windowTitle(),
                     QStringLiteral("ค้าหา รายชื่อลูกค้า/สมาชิก (Online สำนักงานใหญ่)"));
            // The first group's description carries the prefix, so the range grid has followed the
            // connection and not only the search.
            QVERIFY(pos.FaSelectCustomerAttr1->QCusAttrGroup.asString(QStringLiteral(
                                                                         "Description"))
                        .startsWith(QLatin1String("HO ")));
            typeText(pos.CustomerName, QStringLiteral("สำนักงานใหญ่"));
            pos.BtSearchClick();
            // The typed text is the prefix itself, so it matches every customer the search can
            // list at the head office. Return then takes the first row, C0001.
            QCOMPARE(column(pos.QSearch, QStringLiteral("Code")).size(), 15);
            QTest::keyClick(pos.grid(), Qt::Key_Return);
        });
        const CustomerChoice choice = RunCustomerSearch(pos);
        QVERIFY(choice.accepted);
        QCOMPARE(choice.code, QStringLiteral("C0001"));
        QVERIFY(choice.name.startsWith(QStringLiteral("สำนักงานใหญ่ ")));
        QVERIFY(pos.HeadOfficeOnline);

        // Back on the business database.
        pos.useConnection(run.dm->DMdata);
        onNextDialog([&](QDialog &) {
            // The box still holds the head-office prefix, which no name in the business database
            // has. An empty result therefore shows that the search has really moved back.
            pos.BtSearchClick();
            QVERIFY(pos.QSearch.isEmpty());
        });
        RunCustomerSearch(pos);
        // Deleted here while head and run still exist. cleanup() would come too late for that,
        // since both locals are gone when it runs.
        delete F_SearchCustomerPos;
    }

    // A failed search raises the database's error for the program's handler; the grid is empty
    // and the dialog stays open for another search.
    void databaseError_data() { fixtures::addBackendRows(); }
    void databaseError()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        onNextDialog([&](QDialog &d) {
            auto &dialog = static_cast<TF_SearchCustomer &>(d);
            // A search that works comes first, so the later checks show that the failure removed
            // rows that were really there.
            dialog.BtSearchClick();
            QVERIFY(!dialog.QSearch.isEmpty());
            // Renaming the table makes the same statement fail in the database itself, without
            // touching the dialog.
            run.business(run.ws.renameTableSql("Customer", "CustomerGone"));
            QVERIFY_THROWS_EXCEPTION(platform::Error, dialog.BtSearchClick());
            // The failed search must not leave the former rows on screen, where they could be
            // taken for the new result. Both the query and the grid's model are checked.
            QVERIFY(!dialog.QSearch.isActive());
            QCOMPARE(dialog.grid()->model()->rowCount(), 0);
            QVERIFY(dialog.isVisible());
            // With the table back under its name, the same open dialog searches again. The error
            // has left nothing behind that blocks it.
            run.business(run.ws.renameTableSql("CustomerGone", "Customer"));
            dialog.BtSearchClick();
            QVERIFY(!dialog.QSearch.isEmpty());
        });
        SearchCustomerOnce(*run.dm, *run.config);
    }

    void englishCaptions_data() { fixtures::addBackendRows(); }
    void englishCaptions()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        // The language has to be set before the opener runs, because the dialog is created and
        // given its captions inside that call.
        run.config->ThaiLanguage = false;
        onNextDialog([&](QDialog &d) {
            auto &dialog = static_cast<TF_SearchCustomer &>(d);
            // Some captions stay Thai with the English setting: the window title, the fax label
            // and the last two column titles. These expectations are deliberate and belong to the
            // dialog's behaviour.
            QCOMPARE(dialog.windowTitle(), QStringLiteral("ค้นหาลูกค้า/สมาชิก"));
            QCOMPARE(dialog.Label2->text(), QStringLiteral("Customer"));
            QCOMPARE(dialog.Label3->text(), QStringLiteral("Phone"));
            QCOMPARE(dialog.LFax->text(), QStringLiteral("แฟกซ์"));
            QCOMPARE(dialog.Name->text(), QStringLiteral("ThaiName"));
            QCOMPARE(dialog.Label1->text(), QStringLiteral("EngName"));
            QCOMPARE(dialog.BtSearch->text(), QStringLiteral("Search"));
            QCOMPARE(dialog.Btok->text(), QStringLiteral("Choose"));
            QCOMPARE(dialog.BtCancel->text(), QStringLiteral("Cancel"));
            QCOMPARE(dialog.FaGetSalesman1->Label21->text(), QStringLiteral("SalesPerson"));
            QCOMPARE(dialog.FaGetProvince1->Label2->text(), QStringLiteral("Province"));
            QStringList titles;
            // All columns are read from the model in order, so an added, missing or moved column
            // fails the comparison too.
            for (int c = 0; c < dialog.grid()->model()->columnCount(); ++c)
                titles << dialog.grid()->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(titles, (QStringList {"Thai Name", "Code", "Sales", "Address", "Eng Name",
                                           "โทรศัพท์", "แฟกซ์"}));
        });
        SearchCustomerOnce(*run.dm, *run.config);
    }
};

// Supplies main() with an application object and runs the class. The moc file is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestCustomerSearchDialogs)
#include "tst_customersearch_dialogs.moc"
