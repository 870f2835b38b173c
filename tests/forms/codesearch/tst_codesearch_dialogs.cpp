/*
 * Drives the code-search dialogs the way a user does, with key presses, button clicks and direct
 * calls to their handlers, and checks the listed rows, the focus, the dialog result and the code
 * handed back. Most tests build a DemoRun, make a dialog on its data module and pass runWith a
 * lambda that acts while the dialog is open; the Return fields are checked once runWith has come
 * back. A failed check inside such a lambda leaves only the lambda, so the test body goes on after
 * it. The tests share the references F_SearchMisc and FrSearchProductType and the ini file of the
 * product-type search, so what one test leaves in a shared reference can reach the next.
 */
#include "fixtures/GuiHelpers.h"
#include "fixtures/QtWarnings.h"
#include "forms/reportbase/DemoRun.h"

#include "forms/search/F_SearchMisc.h"
#include "forms/search/F_SearchSalesman.h"
#include "forms/search/Fr_SearchCusAttrCode.h"
#include "forms/search/Fr_SearchProdAttrCode.h"
#include "forms/search/Fr_SearchProductType.h"
#include "forms/search/Fr_SearchWorkorder.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ModalRunner.h"
#include "util/IniSection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QtTest>

using fixtures::DemoRun;
using platform::ui::ModalRunner;

using fixtures::runWith;
using fixtures::typeText;

namespace {

// Addresses the rows by number, with no call that moves the current row, so a test can still
// choose the current row afterwards. It covers the rows rowCount() reports; a test that needs a
// complete long result calls fetchAll() first, as workOrders does.
QStringList column(const platform::db::DataSet &set, const QString &field)
{
    QStringList out;
    for (int r = 0; r < set.rowCount(); ++r)
        out << set.value(r, field).toString();
    return out;
}

} // namespace

// Qt Test runs a slot ending in _data before the test of the same name and then the test once per
// row, with init() and cleanup() around each of these runs.
class TestCodeSearchDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        fixtures::failOnQtWarnings();
        ModalRunner::setScripted(true);
    }
    // Runs after a failed test too, so clean-up placed here still happens when a QCOMPARE has left
    // the test body early.
    void cleanup()
    {
        ModalRunner::setScripted(false);
        ModalRunner::reset();
        // The product-type search is kept for a run of the program; each test is a run of its own.
        delete FrSearchProductType;
        // A pointer left over would make the next test's keptProductTypeSearch look at a dialog of
        // an earlier run. Deleting null does nothing, so tests that do not use the kept search
        // pass through here unharmed.
        FrSearchProductType = nullptr;
    }

    void miscListsSearchesAndChooses_data() { fixtures::addBackendRows(); }
    void miscListsSearchesAndChooses()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        // Declared after the run, so it is destroyed before the data module it works on. The other
        // tests keep the same order.
        TF_SearchMisc dialog(*run.dm);
        dialog.MiscGroup = QStringLiteral("CITY");
        // Counted in the database itself, so the test does not depend on how many cities the demo
        // data holds.
        const int cities
            = run.businessValue(
                     QStringLiteral("SELECT COUNT(*) FROM Misc WHERE GroupCode = 'CITY'"))
                  .toInt();
        const int r = runWith(dialog, [&](QDialog &) {
            QCOMPARE(dialog.QSearch.rowCount(), cities); // every province at once
            QCOMPARE(dialog.focusWidget(), dialog.EnterString);
            QTest::keyClicks(dialog.EnterString, QStringLiteral("50")); // part of a code
            // Return in the edit runs the search and moves the focus to the grid; a second Return,
            // now in the grid, accepts the current row.
            QTest::keyClick(dialog.EnterString, Qt::Key_Return);
            QCOMPARE(column(dialog.QSearch, QStringLiteral("code")), QStringList {"50"});
            QCOMPARE(dialog.focusWidget(), dialog.grid());
            QTest::keyClick(dialog.grid(), Qt::Key_Return);
        });
        QCOMPARE(r, int(QDialog::Accepted));
        QCOMPARE(dialog.ReturnCode, QStringLiteral("50"));
        QCOMPARE(dialog.ReturnDescription, QStringLiteral("เชียงใหม่"));
        // The query is closed together with the dialog, so callers must take the choice from the
        // Return fields and not from QSearch.
        QVERIFY(!dialog.QSearch.isActive());

        // OK on an empty list hands back empty values with OK.
        const int empty = runWith(dialog, [&](QDialog &) {
            // Thai text goes in through typeText, because QTest::keyClicks passes its characters
            // on as Latin-1.
            typeText(dialog.EnterString, QStringLiteral("ไม่มีจังหวัดนี้"));
            QTest::keyClick(dialog.EnterString, Qt::Key_Return);
            QVERIFY(dialog.QSearch.isEmpty());
            dialog.okButton()->click();
        });
        QCOMPARE(empty, int(QDialog::Accepted));
        // The same instance held "50" and its description after the first run, so empty values
        // here also show that an old choice does not survive into a later one.
        QVERIFY(dialog.ReturnCode.isEmpty() && dialog.ReturnDescription.isEmpty());

        // Esc cancels.
        QCOMPARE(runWith(dialog,
                         [&](QDialog &) { QTest::keyClick(dialog.EnterString, Qt::Key_Escape); }),
                 int(QDialog::Rejected));
    }

    void miscSortStaysWithTheInstance_data() { fixtures::addBackendRows(); }
    void miscSortStaysWithTheInstance()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        // Made on the heap and through the shared reference because the end of the test checks
        // that deleting the dialog clears that reference.
        F_SearchMisc = new TF_SearchMisc(*run.dm);
        TF_SearchMisc &dialog = *F_SearchMisc;
        dialog.MiscGroup = QStringLiteral("PTYPE");
        runWith(dialog, [&](QDialog &) {
            // The first click on a title sorts ascending, the second on the same title turns the
            // order round.
            dialog.ListDataTitleBtnClick(QStringLiteral("description"));
            dialog.ListDataTitleBtnClick(QStringLiteral("description"));
        });
        QStringList sorted;
        // No click and no search here: the list filled on opening must already be in the order
        // chosen in the previous opening.
        runWith(dialog,
                [&](QDialog &) { sorted = column(dialog.QSearch, QStringLiteral("description")); });
        QVERIFY(sorted.size() > 2);
        QStringList descending = sorted;
        // QString compares by character code and not by locale, so the database's order for these
        // descriptions has to agree with that.
        std::sort(descending.begin(), descending.end(), std::greater<QString>());
        QCOMPARE(sorted, descending);
        delete F_SearchMisc; // as the province picker frees its own: the shared reference clears
        QVERIFY(F_SearchMisc == nullptr);
    }

    void salesman_data() { fixtures::addBackendRows(); }
    void salesman()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        TF_SearchSalesman dialog(*run.dm);
        // Unlike the misc search, this dialog opens with no query active; Return in an empty name
        // box then lists salesmen in code order.
        const int r = runWith(dialog, [&](QDialog &) {
            QVERIFY(!dialog.QSearch.isActive()); // nothing until the user searches
            QCOMPARE(dialog.focusWidget(), dialog.SName);
            QTest::keyClick(dialog.SName, Qt::Key_Return);
            const QStringList byCode = column(dialog.QSearch, QStringLiteral("Code"));
            // With fewer rows the sort checks below would hold for nearly any order.
            QVERIFY(byCode.size() > 2);
            QVERIFY(std::is_sorted(byCode.begin(), byCode.end()));
            // A title click changes the next search only.
            dialog.ListDataTitleBtnClick(QStringLiteral("NAME"));
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")), byCode);
            // The title click has only stored the new sort key; this search is the first to use
            // it.
            dialog.BSearchClick();
            const QStringList names = column(dialog.QSearch, QStringLiteral("Name"));
            QVERIFY(std::is_sorted(names.begin(), names.end()));
            dialog.QSearch.setCurrentRow(0);
            QTest::keyClick(dialog.grid(), Qt::Key_Return);
        });
        QCOMPARE(r, int(QDialog::Accepted));
        QVERIFY(!dialog.ReturnCode.isEmpty());
        // The sort key belongs to the class and not to the instance. It is still Name after the
        // dialog has closed and goes back to Code when the dialog is next shown.
        QCOMPARE(TF_SearchSalesman::sortKey(), codesearch::SalesmanSort::Name);
        // Reopening returns to code order; OK on an empty list hands back an empty code.
        const int empty = runWith(dialog, [&](QDialog &) {
            QCOMPARE(TF_SearchSalesman::sortKey(), codesearch::SalesmanSort::Code);
            QVERIFY(dialog.SName->text().isEmpty());
            QTest::keyClicks(dialog.SCode, QStringLiteral("zz"));
            // The code box turns typed letters into capitals: "zz" becomes "ZZ". No salesman
            // matches that, so OK has no row to take a code from.
            QCOMPARE(dialog.SCode->text(), QStringLiteral("ZZ"));
            dialog.BSearchClick();
            dialog.okButton()->click();
        });
        QCOMPARE(empty, int(QDialog::Accepted));
        QVERIFY(dialog.ReturnCode.isEmpty());
    }

    // The kept search is reused by the openers with its own data module; an opener with another
    // module gets a new dialog on that module, and one whose module is gone is never reused.
    void keptSearchFollowsTheModule()
    {
        DemoRun run;
        TFrSearchProductType &first = keptProductTypeSearch(*run.dm);
        QCOMPARE(&first.dm(), run.dm.get());
        // The same address shows that a second request with the same module makes no new dialog.
        QCOMPARE(&keptProductTypeSearch(*run.dm), &first);
        {
            // `other` lives only to the end of this block, while the dialog made on it stays
            // behind in FrSearchProductType. That is the state the checks after the block need.
            TDM other {*run.config};
            TFrSearchProductType &second = keptProductTypeSearch(other);
            QCOMPARE(&second.dm(), &other);
            QCOMPARE(&second.QSearch.connection(), &other.DMdata);
            QCOMPARE(FrSearchProductType, &second);
        }
        DM = run.dm.get(); // `other` took the program-wide reference and cleared it
        // The kept dialog still exists, but its module was destroyed with the block, so it must
        // not count as made with the run's module.
        QVERIFY(!FrSearchProductType->madeWith(*run.dm));
        TFrSearchProductType &third = keptProductTypeSearch(*run.dm);
        QCOMPARE(&third.dm(), run.dm.get());
        // The query's connection is checked besides the module: a dialog that named the right
        // module but searched over the old connection would pass the check on dm() alone.
        QCOMPARE(&third.QSearch.connection(), &run.dm->DMdata);
        delete FrSearchProductType;
        QVERIFY(!FrSearchProductType);
    }

    void productType_data() { fixtures::addBackendRows(); }
    void productType()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        // The business system's own settings around the dialog's section stay byte for byte.
        const QByteArray before = "; shared by the business system\r\n"
                                  "[GENERAL]\r\nLast User=somchai\r\nDataPath=C:\\XQV\\Data\r\n"
                                  "Company=\xA1\xD2\xC3\r\n\r\n";
        // `before` and `after` enclose the dialog's section. The bytes after "Company=" are not
        // valid UTF-8, so saving the file by way of decoded text would change them and fail the
        // comparison further down.
        const QByteArray after = "\r\n[PRINT]\r\nPrinter=\\\\server\\laser\r\n";
        {
            // The block closes the file, which writes out its buffer, before the dialog reads it.
            QFile f(TFrSearchProductType::iniFileName());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before + "[SEARCHPRODUCTTYPE]\r\nWidth=640\r\n" + after);
        }
        TFrSearchProductType &dialog = keptProductTypeSearch(*run.dm);
        // Checked before the dialog is shown, so the placement is read at construction. Width
        // counts although the section has no other key.
        QCOMPARE(dialog.width(), 640);
        // Nothing listed on show; OK on the empty list turns into Cancel.
        QCOMPARE(runWith(dialog,
                         [&](QDialog &) {
                             QVERIFY(!dialog.QSearch.isActive());
                             QCOMPARE(dialog.focusWidget(), dialog.Name);
                             dialog.okButton()->click();
                         }),
                 int(QDialog::Rejected));
        // A title click sorts and searches; the sort is in force when the dialog is next shown.
        runWith(dialog, [&](QDialog &) {
            dialog.BtSearchClick();
            // Here a title click searches again at once, while in the salesman search it waits for
            // the next search.
            dialog.DgSearchTitleBtnClick(QStringLiteral("Description"));
        });
        QStringList descriptions;
        const int r = runWith(dialog, [&](QDialog &) {
            QCOMPARE(dialog.SearchMethod->currentText(), QStringLiteral("ขึ้นต้นด้วย"));
            QTest::keyClick(dialog.Name, Qt::Key_Return);
            descriptions = column(dialog.QSearch, QStringLiteral("Description"));
            // No row is chosen first, so Return takes the row the search left current. The check
            // on ReturnCode below expects that to be the first one.
            QTest::keyClick(dialog.grid(), Qt::Key_Return);
        });
        QCOMPARE(r, int(QDialog::Accepted));
        QVERIFY(descriptions.size() > 2);
        QVERIFY(std::is_sorted(descriptions.begin(), descriptions.end()));
        // The expected code is looked up by description, which works as long as that description
        // is unique within PTYPE and contains no quote.
        QCOMPARE(dialog.ReturnCode,
                 run.businessValue(QStringLiteral("SELECT Code FROM Misc WHERE GroupCode = 'PTYPE' "
                                                  "AND Description = '%1'")
                                       .arg(descriptions.first()))
                     .toString());

        // Placement and column widths go to XQV.INI and come back with a new instance.
        dialog.grid()->horizontalHeader()->resizeSection(1, 321);
        dialog.resize(700, 300);
        // Closing by reject() saves the settings too; they do not depend on a choice being made.
        runWith(dialog, [&](QDialog &d) { d.reject(); });
        const inifile::Entries ini
            = inifile::readSectionFile(TFrSearchProductType::iniFileName(), "SEARCHPRODUCTTYPE");
        // The key is built from the field name, so section 1, the Description column, gives
        // Width_Description=321.
        QVERIFY(ini.contains({QByteArray("Width_Description"), QByteArray("321")}));
        {
            QFile f(TFrSearchProductType::iniFileName());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray written = f.readAll();
            // Width keeps its place as the section's first key and changes from 640 to 700. Since
            // `after` begins with the blank line, keys that were added have to stand between the
            // two.
            QVERIFY(written.startsWith(before + "[SEARCHPRODUCTTYPE]\r\nWidth=700\r\n"));
            QVERIFY(written.endsWith(after));
        }
        TFrSearchProductType again(*run.dm);
        QCOMPARE(again.width(), 700);
        runWith(again, [&](QDialog &) {
            again.BtSearchClick();
            QCOMPARE(again.grid()->horizontalHeader()->sectionSize(1), 321);
        });
        // Never narrower than 600.
        again.resize(300, 200);
        // The resize to 300 is held at the minimum, so the width becomes 600.
        QCOMPARE(again.width(), 600);
        // Even then the buttons stand side by side, none under another, all inside the window.
        runWith(again, [&](QDialog &d) {
            QCOMPARE(d.width(), 600);
            const QList<QWidget *> buttons
                = {again.BtSearch, again.okButton(), again.cancelButton()};
            // Compares each pair once: for three buttons 0-1, 0-2 and 1-2. geometry() is relative
            // to the parent widget, so the checks suppose that the buttons are direct children of
            // the dialog.
            for (int i = 0; i < buttons.size(); ++i) {
                QVERIFY(d.rect().contains(buttons.at(i)->geometry()));
                for (int j = i + 1; j < buttons.size(); ++j)
                    QVERIFY2(!buttons.at(i)->geometry().intersects(buttons.at(j)->geometry()),
                             qPrintable(buttons.at(i)->objectName() + " / "
                                        + buttons.at(j)->objectName()));
            }
            d.reject();
        });
    }

    // A placement in XQV.INI, written by hand or by another program, is kept only when the
    // window lies on the screen at least as large as the dialog can be used; anything else
    // gives the designed placement (600 x 287), never a crash, an overflow or a sliver.
    void productTypePlacementFromTheIni_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QRect>("expected"); // an empty rect: the designed size, wherever
        // Larger than 600 x 287 in both directions. The test screen must be at least 710 x 320 to
        // hold the window whole.
        QTest::newRow("kept") << QByteArray("Left=10\r\nTop=20\r\nWidth=700\r\nHeight=300")
                              << QRect(10, 20, 700, 300);
        QTest::newRow("taller than any screen")
            << QByteArray("Left=0\r\nTop=0\r\nWidth=640\r\nHeight=99999999") << QRect();
        // Adding the height of 300 to this top exceeds a 32-bit int, so a plain sum for the bottom
        // edge would overflow.
        QTest::newRow("top at the largest int")
            << QByteArray("Left=0\r\nTop=2147483647\r\nWidth=640\r\nHeight=300") << QRect();
        QTest::newRow("one pixel high")
            << QByteArray("Left=0\r\nTop=0\r\nWidth=640\r\nHeight=1") << QRect();
        // The right edge comes to -5000 + 640 = -4360, so no part of the window would be visible.
        QTest::newRow("left of the screen")
            << QByteArray("Left=-5000\r\nTop=0\r\nWidth=640\r\nHeight=300") << QRect();
        QTest::newRow("negative width")
            << QByteArray("Left=0\r\nTop=0\r\nWidth=-700\r\nHeight=300") << QRect();
    }
    void productTypePlacementFromTheIni()
    {
        QFETCH(QByteArray, section);
        QFETCH(QRect, expected);
        DemoRun run;
        {
            QFile f(TFrSearchProductType::iniFileName());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[SEARCHPRODUCTTYPE]\r\n" + section + "\r\n");
        }
        TFrSearchProductType dialog(*run.dm);
        if (expected.isEmpty()) {
            // The placement is dropped as a whole and not key by key: the row "one pixel high" has
            // a usable width of 640, and the dialog is still 600 wide.
            QCOMPARE(dialog.size(), QSize(600, 287));
        } else {
            QCOMPARE(dialog.size(), expected.size());
            QCOMPARE(dialog.pos(), expected.topLeft());
        }
    }

    void attributeCodes_data() { fixtures::addBackendRows(); }
    void attributeCodes()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        run.business(QStringLiteral(
            "INSERT INTO ProdAttrGroup (Id, Code, Description) VALUES (901, 'CLR', 'สี')\n/\n"
            "INSERT INTO ProdAttrCode (ProdAttrGroup, Code, Description) VALUES (901, 'R', "
            "'แดง')\n/\n"
            "INSERT INTO ProdAttrCode (ProdAttrGroup, Code, Description) VALUES (901, 'DR', "
            "'แดงเข้ม')\n/\n"
            "INSERT INTO CusAttrGroup (Id, Code, Description) VALUES (901, 'ZZ1', 'กลุ่ม 1')\n/\n"
            "INSERT INTO CusAttrGroup (Id, Code, Description) VALUES (902, 'ZZ2', 'กลุ่ม 2')\n/\n"
            "INSERT INTO CusAttrCode (CusAttrGroup, Code, Description) VALUES (901, 'BKK', "
            "'กรุงเทพ')\n/\n"
            "INSERT INTO CusAttrCode (CusAttrGroup, Code, Description) VALUES (902, 'NTH', "
            "'ภาคเหนือ')"));
        TFrSearchProdAttrCode product(*run.dm);
        // Has to be set before the dialog is shown, because the rows of the group are listed on
        // opening.
        product.AttrGroupId = 901;
        const int r = runWith(product, [&](QDialog &) {
            QCOMPARE(product.QSearch.rowCount(), 2); // every code of the group on show
            QCOMPARE(product.focusWidget(), product.Description);
            // With FullWord set the text must equal the whole description, which leaves R. Without
            // it a description that contains the text is enough, and DR, whose description begins
            // with the same word, comes back.
            product.FullWord->setChecked(true);
            typeText(product.Description, QStringLiteral("แดง"));
            QTest::keyClick(product.Description, Qt::Key_Return);
            QCOMPARE(column(product.QSearch, QStringLiteral("Code")), QStringList {"R"});
            product.FullWord->setChecked(false);
            product.RunSQL();
            QCOMPARE(product.QSearch.rowCount(), 2);
            // The two rows may come in either order. If the row current after the search is DR it
            // is row 0, otherwise DR is row 1.
            product.QSearch.setCurrentRow(
                product.QSearch.asString(QStringLiteral("Code")) == "DR" ? 0 : 1);
            product.okButton()->click();
        });
        QCOMPARE(r, int(QDialog::Accepted));
        QCOMPARE(product.ReturnCode, QStringLiteral("DR"));

        TFrSearchCusAttrCode customer(*run.dm);
        customer.AttrGroupId = 901;
        runWith(customer, [&](QDialog &) {
            QCOMPARE(customer.focusWidget(), customer.grid()); // rows came back
            customer.Description->setFocus();
            // NTH exists, but in group 902. The empty result shows that the search stays within
            // AttrGroupId 901.
            QTest::keyClicks(customer.Description, QStringLiteral("NT")); // another group's code
            QVERIFY(customer.QSearch.isEmpty());
            QTest::keyClick(customer.Description, Qt::Key_Backspace);
            QTest::keyClick(customer.Description, Qt::Key_Backspace);
            QTest::keyClicks(customer.Description, QStringLiteral("BK")); // reruns per keystroke
            QCOMPARE(column(customer.QSearch, QStringLiteral("Code")), QStringList {"BKK"});
            // On opening, found rows draw the focus to the grid. During typing it must stay in the
            // box, or the user's next letter would go to the grid.
            QCOMPARE(customer.focusWidget(), customer.Description);
            // Whether or not the new text starts a search, there is no row to take, so OK must
            // leave ReturnCode empty.
            customer.QSearch.close();
            customer.Description->setText(QStringLiteral("ไม่มี"));
            customer.okButton()->click();
        });
        QVERIFY(customer.ReturnCode.isEmpty());
    }

    void workOrders_data() { fixtures::addBackendRows(); }
    void workOrders()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        TFrSearchWorkorder dialog(*run.dm, *run.config);
        runWith(dialog, [&](QDialog &) {
            QCOMPARE(dialog.TableName, QStringLiteral("WorkOrderHd"));
            QCOMPARE(dialog.ReturnField, QStringLiteral("WorkOrderNo"));
            dialog.BtSearchClick();
            // Fetches the remaining rows, since the count is compared with the whole table and a
            // long result may arrive in parts.
            dialog.QSearch.fetchAll();
            const QStringList all = column(dialog.QSearch, QStringLiteral("WorkOrderNo"));
            QCOMPARE(all.size(),
                     run.businessValue(QStringLiteral("SELECT COUNT(*) FROM WorkOrderHd")).toInt());
            // Newest first means descending by order number, compared as text.
            QStringList newestFirst = all;
            std::sort(newestFirst.begin(), newestFirst.end(), std::greater<QString>());
            QCOMPARE(all, newestFirst);
            const QString product
                = dialog.QSearch.value(0, QStringLiteral("ProductCode")).toString();
            // Typed in small letters to show that the box turns them into capitals: a code
            // starting "ABCD" is typed "abcd" and must read "ABCD". This relies on the demo's
            // product codes being in capitals.
            dialog.FinishedGood->setText(product.left(4).toLower());
            QCOMPARE(dialog.FinishedGood->text(), product.left(4));
            dialog.BtSearchClick();
            dialog.QSearch.fetchAll();
            // The row the prefix was taken from must at least be found; without this check an
            // empty result would pass the loop below.
            QVERIFY(dialog.QSearch.rowCount() >= 1);
            for (const QString &p : column(dialog.QSearch, QStringLiteral("ProductCode")))
                QVERIFY2(p.startsWith(product.left(4)), qPrintable(p));
        });
    }

    // A pasted text reaches every search box whole; no search answers it with a database error,
    // and its wildcard characters find only themselves.
    void pastedTextsInEveryBox_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        // Each of these letters takes three bytes in UTF-8, so the text is 60,000 bytes long there
        // and also tests limits counted in bytes.
        const QString thai(20000, QChar(0x0E01));
        // The names must match the comparisons in the test below. "finished good" has none and is
        // handled by the last else, so a new box needs its own branch there.
        for (const char *box : {"misc", "salesman name", "product type", "product attribute",
                                "customer attribute", "finished good"}) {
            rows.newRow(qPrintable(QStringLiteral("%1, 20,000 Thai letters").arg(box)))
                << QString::fromLatin1(box) << thai;
            // As wildcards "%_" would match every text; no text of the demo holds it.
            rows.newRow(qPrintable(QStringLiteral("%1, wildcard characters").arg(box)))
                << QString::fromLatin1(box) << "%_";
        }
    }
    void pastedTextsInEveryBox()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, box);
        QFETCH(QString, text);
        DemoRun run;
        // Owns the dialog, while `result` and `search` keep plain pointers into it and are valid
        // only as long as it lives. It is declared after the run, so the dialog goes before its
        // data module.
        std::unique_ptr<QDialog> owner;
        platform::db::Query *result = nullptr;
        std::function<void()> search;
        if (box == "misc") {
            auto *d = new TF_SearchMisc(*run.dm);
            d->MiscGroup = QStringLiteral("CITY");
            search = [d, text] {
                d->EnterString->setText(text);
                d->MiscSearchRun();
            };
            result = &d->QSearch;
            owner.reset(d);
        } else if (box == "salesman name") {
            auto *d = new TF_SearchSalesman(*run.dm);
            platform::ui::DbEdit *edit = d->SName;
            edit->setMaxLength(32767); // as an edit without a limit would take the paste
            search = [d, edit, text] {
                edit->setText(text);
                d->BSearchClick();
            };
            result = &d->QSearch;
            owner.reset(d);
        } else if (box == "product type") {
            auto *d = new TFrSearchProductType(*run.dm);
            search = [d, text] {
                d->Name->setText(text);
                d->BtSearchClick();
            };
            result = &d->QSearch;
            owner.reset(d);
        } else if (box == "product attribute") {
            auto *d = new TFrSearchProdAttrCode(*run.dm);
            // Any group will do, as neither text is expected to match a row.
            d->AttrGroupId = 1;
            search = [d, text] {
                d->Description->setText(text);
                d->RunSQL();
            };
            result = &d->QSearch;
            owner.reset(d);
        } else if (box == "customer attribute") {
            auto *d = new TFrSearchCusAttrCode(*run.dm);
            d->AttrGroupId = 1;
            search = [d, text] {
                d->Description->setText(text);
                d->RunSQL();
            };
            result = &d->QSearch;
            owner.reset(d);
        } else {
            auto *d = new TFrSearchWorkorder(*run.dm, *run.config);
            platform::ui::DbEdit *edit = d->FinishedGood;
            search = [d, edit, text] {
                edit->setText(text);
                d->BtSearchClick();
            };
            result = &d->QSearch;
            owner.reset(d);
        }
        // Set at the end of the lambda and checked after runWith, so a run in which the lambda
        // stopped early or was not called cannot pass.
        bool searched = false;
        runWith(*owner, [&](QDialog &) {
            search();
            // A result without rows counts only if the query was opened; this tells "nothing
            // found" from a search that did not run.
            QVERIFY(result->isActive());
            result->fetchAll();
            QCOMPARE(result->rowCount(), 0);
            searched = true;
        });
        QVERIFY(searched);
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCodeSearchDialogs)
#include "tst_codesearch_dialogs.moc"
