#include "fixtures/GuiHelpers.h"
#include "fixtures/QtWarnings.h"
#include "forms/reportbase/DemoRun.h"

#include "demo/DemoData.h"
#include "forms/frames/Fa_SelectProdAttr.h"
#include "forms/search/F_SearchMisc.h"
#include "forms/search/Fr_PreviewDetailMfg.h"
#include "forms/search/Fr_SearchProductService.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/KIdLookup.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using fixtures::DemoRun;
using platform::ui::ModalRunner;
using productsearch::KindItem;

using fixtures::runWith;
using fixtures::typeText;

namespace {

// Values come in row order, so an index found in the list is also the row number for
// setCurrentRow. An empty set gives an empty list, in which indexOf returns -1.
QStringList column(const platform::db::DataSet &set, const QString &field)
{
    QStringList out;
    for (int r = 0; r < set.rowCount(); ++r)
        out << set.value(r, field).toString();
    return out;
}

// Reads the fields by column position, so a comparison with an expected list checks the order of
// the columns as well as their names.
QStringList gridFields(const platform::ui::DbGrid &grid)
{
    QStringList out;
    for (int c = 0; c < grid.dataModel()->columnCount(); ++c)
        out << grid.fieldOf(c);
    return out;
}

// Selects the grid layout for dialogs built afterwards. The table is updated first and the data
// module then reopens its Config, so that it reads the new value; the tests call this before they
// construct the dialog.
void setVariant(DemoRun &run, int variant)
{
    run.business(QStringLiteral("UPDATE Config SET SearchProductNo = %1").arg(variant));
    run.dm->ReopenConfig();
}

} // namespace

// Most checks sit inside script lambdas, where a failing QCOMPARE or QVERIFY returns from the
// lambda only. The test function then goes on after runWith, so code placed there must cope with a
// script that stopped halfway.
class TestProductSearchDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        fixtures::failOnQtWarnings();
        ModalRunner::setScripted(true);
    }
    // Called after each data row, also a failed one, so that scripted mode does not outlast the
    // row that used it.
    void cleanup()
    {
        ModalRunner::setScripted(false);
        ModalRunner::reset();
    }

    // Each layout's grid columns and whether its popup opens the work-order view.
    void layouts_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("popup");
        rows.newRow("plain") << 0 << QStringList {"Code", "ThaiName", "Remark"} << false;
        rows.newRow("price and stock")
            << 4 << QStringList {"Code", "ThaiName", "Field01", "Field02", "Price", "UnitName", "Qnty"}
            << false;
        rows.newRow("production")
            << 7
            << QStringList {"Code", "ThaiName", "TechNicName2", "Onhand", "WorkOrderOH", "PreIsQty",
                            "Backorder"}
            << true;
        // Not simply the layout above with more columns: TechNicName2 moves from third place to
        // last, PreIsQty is gone, and WKIsQty and OH_WKIsQty come in after Backorder.
        rows.newRow("production with stock reserved")
            << 8
            << QStringList {"Code", "ThaiName", "Onhand", "WorkOrderOH", "Backorder", "WKIsQty",
                            "OH_WKIsQty", "TechNicName2"}
            << true;
    }
    void layouts()
    {
        FIXTURE_BACKEND();
        QFETCH(int, variant);
        QFETCH(QStringList, fields);
        QFETCH(bool, popup);
        DemoRun run;
        setVariant(run, variant);
        TFrSearchProductService dialog(*run.dm, *run.config);
        runWith(dialog, [&](QDialog &) {
            QCOMPARE(gridFields(*dialog.DgSearch), fields);
            QTest::keyClicks(dialog.Code, QStringLiteral("MBK"));
            dialog.BtSearchClick();
            // With value(0) an empty result yields an empty string and a failed comparison, where
            // at(0) would stop the program.
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")).value(0), QStringLiteral("MBK2001"));
            QCOMPARE(dialog.DgSearch->contextMenuPolicy() == Qt::CustomContextMenu, popup);
        });
    }

    // An English user gets English titles; a layout without a third column opens all the same.
    void englishTitles_data() { fixtures::addBackendRows(); }
    void englishTitles()
    {
        FIXTURE_BACKEND();
        DemoRun run(11, 35, 1);
        // The two variants share one run, but each gets a new dialog after its setting is stored.
        // Variant 0 must show three columns and variant 5 two, with the same titles over the first
        // two.
        for (int variant : {0, 5}) {
            setVariant(run, variant);
            TFrSearchProductService dialog(*run.dm, *run.config);
            runWith(dialog, [&](QDialog &) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Search Product Code"));
                auto *model = dialog.DgSearch->dataModel();
                QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Code"));
                QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
                QCOMPARE(model->columnCount(), variant == 0 ? 3 : 2);
                QCOMPARE(dialog.SelectProductTypeItems.at(3)->text(), QStringLiteral("Raw Material"));
            });
        }
    }

    // The kind an opener sets decides the radio item, whether the user may change it and
    // whether attributes can be entered.
    void kindAtShow_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("radioEnabled");
        QTest::addColumn<bool>("gridEnabled");
        QTest::addColumn<QString>("group"); // an attribute group the grid lists
        QTest::addColumn<QString>("notListed"); // and one it does not
        // An item of -1 means that no radio button is chosen. The groups differ from those of
        // goods in both directions: PKG is listed here and COL is not, while goods list COL.
        rows.newRow("blank: free, nothing selected, groups without type")
            << " " << -1 << true << true << "PKG" << "COL";
        rows.newRow("goods") << "P" << 0 << false << true << "COL" << "SVT";
        rows.newRow("services") << "S" << 1 << false << true << "SVT" << "COL";
        // The empty group switches off the test for a listed group; COL must still be absent.
        rows.newRow("sundries: no attributes") << "M" << 2 << false << false << "" << "COL";
        rows.newRow("raw materials: the groups of goods") << "R" << 3 << false << true << "COL"
                                                            << "PKG";
        rows.newRow("goods or raw materials") << "A" << 4 << false << true << "RES" << "SVT";
    }
    void kindAtShow()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, kind);
        QFETCH(int, item);
        QFETCH(bool, radioEnabled);
        QFETCH(bool, gridEnabled);
        QFETCH(QString, group);
        QFETCH(QString, notListed);
        DemoRun run;
        TFrSearchProductService dialog(*run.dm, *run.config);
        // The first showing makes the blank row meaningful: a dialog that never cleared its radio
        // buttons would otherwise pass it with nothing selected.
        dialog.ProductKind = QStringLiteral("S");
        runWith(dialog, [](QDialog &) {}); // an earlier showing leaves item 1 selected
        // The kind is assigned between two showings of one dialog, so it has to take effect at
        // show and not in the constructor.
        dialog.ProductKind = kind;
        runWith(dialog, [&](QDialog &) {
            QCOMPARE(int(dialog.selectedKind()), item);
            QCOMPARE(dialog.SelectProductType->isEnabled(), radioEnabled);
            QCOMPARE(dialog.FaSelectProdAttr1->isEnabled(), gridEnabled);
            const QStringList groups = column(dialog.FaSelectProdAttr1->groups(), "Code");
            QVERIFY2(group.isEmpty() || groups.contains(group), qPrintable(groups.join(' ')));
            QVERIFY(!groups.contains(notListed));
            // focusWidget gives the child that has the focus within the dialog, even when the
            // window itself is not the active one.
            QCOMPARE(dialog.focusWidget(), dialog.ProductName);
        });
    }

    // The user picks a kind, types a name and chooses with Enter on the grid.
    void searchAndChoose_data() { fixtures::addBackendRows(); }
    void searchAndChoose()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        TFrSearchProductService dialog(*run.dm, *run.config);
        dialog.ProductKind = QStringLiteral(" ");
        const int result = runWith(dialog, [&](QDialog &) {
            // The click must also write the choice back to ProductKind: item 3 turns the blank
            // into R.
            dialog.SelectProductTypeItems.at(3)->click();
            QCOMPARE(dialog.ProductKind, QStringLiteral("R"));
            dialog.SearchMethod->setCurrentIndex(1);
            typeText(dialog.ProductName, QStringLiteral("แคลเซียม"));
            // Enter in the name edit runs the search and moves the focus to the grid, where a
            // second Enter accepts the current row. The focus check between the two proves that a
            // user could do this without the mouse.
            QTest::keyClick(dialog.ProductName, Qt::Key_Return);
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")), QStringList {"RMCACO3"});
            QCOMPARE(dialog.focusWidget(), dialog.DgSearch);
            QTest::keyClick(dialog.DgSearch, Qt::Key_Return);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(dialog.ReturnValue, QStringLiteral("RMCACO3"));
        // The name typed is kept on the data module, which lives longer than this dialog.
        QCOMPARE(run.dm->LastProductName, QStringLiteral("แคลเซียม"));
    }

    // An attribute range typed into the grid limits the search; a new kind forgets it.
    void attributeRange_data() { fixtures::addBackendRows(); }
    void attributeRange()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        TFrSearchProductService dialog(*run.dm, *run.config);
        dialog.ProductKind = QStringLiteral(" ");
        runWith(dialog, [&](QDialog &) {
            dialog.SelectProductTypeItems.at(0)->click();
            // Fetched after the kind is chosen, because COL is not among the groups of a blank
            // kind and would not be found.
            auto &groups = dialog.FaSelectProdAttr1->groups();
            const int row = int(column(groups, "Code").indexOf("COL"));
            QVERIFY(row >= 0);
            groups.setCurrentRow(row);
            // The row is put into edit mode, filled and posted in that order; the search comes
            // after the post, when the range is part of the row.
            groups.edit();
            groups.setValue(QStringLiteral("BeginAttrCode"), QStringLiteral("B"));
            groups.setValue(QStringLiteral("EndAttrCode"), QStringLiteral("G"));
            groups.post();
            dialog.BtSearchClick();
            QCOMPARE(column(dialog.QSearch, "Code"),
                     (QStringList {"CPPE102", "MBB4001", "PMB203", "PMG204"}));
            // Item 0 is already selected, so this click toggles nothing, yet it must count as a
            // new choice and drop the range. The search that found four products then finds more.
            dialog.SelectProductTypeItems.at(0)->click();
            dialog.BtSearchClick();
            QVERIFY(dialog.QSearch.rowCount() > 4);
        });
    }

    // A size that is no number is told before any query runs; the result stays empty.
    void sizeThatIsNoNumber_data() { fixtures::addBackendRows(); }
    void sizeThatIsNoNumber()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        TFrSearchProductService dialog(*run.dm, *run.config);
        runWith(dialog, [&](QDialog &) {
            // The second character is the letter o. The edit takes it while typing, and the number
            // is judged only when the search starts.
            QTest::keyClicks(dialog.Size_L, QStringLiteral("9o"));
            dialog.BtSearchClick();
            QVERIFY(!dialog.QSearch.isActive());
            QCOMPARE(run.dialogs.texts(),
                     QStringList {platform::ui::DbNumberEdit::invalidNumberMessage("9o")});
            // setText replaces the bad entry, whereas more key clicks would add to it.
            dialog.Size_L->setText(QStringLiteral("95"));
            dialog.BtSearchClick();
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")), QStringList {"PKBAG25"});
        });
    }

    // A customer's own login sees the general product group only.
    void customerLogin_data() { fixtures::addBackendRows(); }
    void customerLogin()
    {
        FIXTURE_BACKEND();
        // Only the second argument differs from the run of the English user above, so that one
        // makes this the customer's login.
        DemoRun run(11, 40, 1);
        TFrSearchProductService dialog(*run.dm, *run.config);
        runWith(dialog, [&](QDialog &) {
            QTest::keyClicks(dialog.Code, QStringLiteral("PM"));
            dialog.BtSearchClick();
            // PMG204 also begins with PM and is found by type in productTypeButton; its absence
            // here shows that the login limits the result.
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")),
                     (QStringList {"PMB203", "PMR202", "PMY201"}));
        });
    }

    // The type button picks a product type through the shared code-list search.
    void productTypeButton_data() { fixtures::addBackendRows(); }
    void productTypeButton()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        TFrSearchProductService dialog(*run.dm, *run.config);
        runWith(dialog, [&](QDialog &) {
            // Pushed from within the outer script, right before the click, so that it answers the
            // code-list dialog while the product search is still open beneath it.
            ModalRunner::push([&](QDialog &misc) {
                auto &m = static_cast<TF_SearchMisc &>(misc);
                QCOMPARE(m.MiscGroup, QStringLiteral("PTYPE"));
                QCOMPARE(m.windowTitle(), QStringLiteral("ค้นหา ชนิดสินค้า"));
                typeText(m.EnterString, QStringLiteral("สีผง"));
                QTest::keyClick(m.EnterString, Qt::Key_Return);
                QTest::keyClick(m.grid(), Qt::Key_Return);
            });
            dialog.BtSearchPType->click();
            // Choosing in the code list fills both the code and its description, and the search
            // that follows filters by the chosen type.
            QCOMPARE(dialog.PType->text(), QStringLiteral("PM"));
            QCOMPARE(dialog.PTypeDesc->text(), QStringLiteral("สีผง (Pigment)"));
            dialog.BtSearchClick();
            QCOMPARE(column(dialog.QSearch, QStringLiteral("Code")),
                     (QStringList {"PMB203", "PMG204", "PMR202", "PMY201"}));
        });
        QVERIFY(F_SearchMisc != nullptr); // kept for the next pick
        runWith(dialog, [&](QDialog &) { // the next showing forgets the type
            QCOMPARE(dialog.MData.value(QStringLiteral("PType")).toInt(), 0);
        });
    }

    // F12 shows the picture panel; the picture follows the current row: a file found in the
    // folder (a trailing backslash of the setting is no part of the path), a missing file and
    // a name too short to be one hide it.
    void pictures_data() { fixtures::addBackendRows(); }
    void pictures()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        const QString folder = QDir(run.ws.path()).filePath(QStringLiteral("pictures"));
        demo::writeProductPictures(folder);
        // The C++ literal holds one backslash, so the stored setting is the folder followed by it.
        // The tool tip expected below has the folder, a slash and the file name, without that
        // backslash.
        run.business(QStringLiteral("UPDATE Config SET PicturePath = '%1\\'").arg(folder));
        run.dm->ReopenConfig();
        TFrSearchProductService dialog(*run.dm, *run.config);
        runWith(dialog, [&](QDialog &) {
            QVERIFY(dialog.HidePanel->isHidden());
            dialog.BtSearchClick();
            // Looks the row up again at each call and gives -1 for a code that the search did not
            // return.
            auto rowOf = [&](const QString &code) {
                return int(column(dialog.QSearch, QStringLiteral("Code")).indexOf(code));
            };
            dialog.QSearch.setCurrentRow(rowOf(QStringLiteral("MBK2001")));
            QVERIFY(dialog.ProductImage->pixmap().isNull()); // panel hidden: nothing loaded
            QTest::keyClick(dialog.DgSearch, Qt::Key_F12);
            QVERIFY(dialog.HidePanel->isVisible());
            // The row changes while the panel is open, which is what makes the picture load.
            dialog.QSearch.setCurrentRow(rowOf(QStringLiteral("MBR3001")));
            QVERIFY(!dialog.ProductImage->isHidden());
            QCOMPARE(dialog.ProductImage->toolTip(),
                     QStringLiteral("Files : ") + folder + QStringLiteral("/MBR3001.png"));
            // Hiding the image is not enough: the tool tip must be emptied as well, or the path of
            // MBR3001 would stay behind.
            for (const char *code : {"MBY5001", "PMR202"}) {
                dialog.QSearch.setCurrentRow(rowOf(QLatin1String(code)));
                QVERIFY2(dialog.ProductImage->isHidden(), code);
                QVERIFY(dialog.ProductImage->toolTip().isEmpty());
            }
        });
    }

    // The work-order view: empty result, a product with two open orders, one without any.
    void productionDetails_data() { fixtures::addBackendRows(); }
    void productionDetails()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        setVariant(run, 6);
        TFrSearchProductService dialog(*run.dm, *run.config);
        runWith(dialog, [&](QDialog &) {
            QTest::keyClicks(dialog.Code, QStringLiteral("NOSUCH"));
            dialog.BtSearchClick();
            // No script is queued for this call, since with no product found it must only show the
            // message and open no view.
            dialog.N1Click();
            QCOMPARE(run.dialogs.texts(), QStringList {"ไม่พบข้อมูลสินค้าที่ต้องการ !!"});

            // The totals belong together: 2,500 ordered less 500 finished leaves 2,000
            // outstanding. The second product has no orders and must show zeros with its unit, not
            // empty labels.
            const struct
            {
                const char *code;
                QStringList totals;
                int rows;
            } cases[] = {
                {"MBK2001",
                 {"จำนวนสั่งผลิต รวม : 2,500 KG", "จำนวนผลิตเสร็จ รวม : 500 KG",
                  "จำนวนคงค้าง รวม : 2,000 KG"},
                 2},
                {"PMY201",
                 {"จำนวนสั่งผลิต รวม : 0 KG", "จำนวนผลิตเสร็จ รวม : 0 KG",
                  "จำนวนคงค้าง รวม : 0 KG"},
                 0},
            };
            for (const auto &c : cases) {
                dialog.Code->setText(QLatin1String(c.code));
                dialog.BtSearchClick();
                // One script per case, pushed inside the loop; it runs within N1Click, so the
                // reference to c is still valid.
                ModalRunner::push([&](QDialog &d) {
                    auto &view = static_cast<TFrPreviewDetailMfg &>(d);
                    QCOMPARE(view.DetailProductCode, QLatin1String(c.code));
                    QCOMPARE(view.QSearch.rowCount(), c.rows);
                    QCOMPARE((QStringList {view.LbSum01->text(), view.LbSum02->text(),
                                           view.LbSum03->text()}),
                             c.totals);
                    // Only the start of the label is compared, up to the point where the product
                    // name begins.
                    QVERIFY(view.LbGetProdDesc->text().startsWith(
                        QStringLiteral("รหัสสินค้า : ") + QLatin1String(c.code) + "   ชื่อสินค้า : "));
                    QVERIFY(view.Code->isHidden() && view.BtOk->isHidden());
                    QCOMPARE(view.BtCancel->text(), QStringLiteral("Close"));
                    // In this view Enter on the grid closes the window, unlike in the product
                    // search, where it chooses a product.
                    QTest::keyClick(view.DgSearch, Qt::Key_Return);
                    QVERIFY(!view.isVisible());
                });
                dialog.N1Click();
                // Checks in a script that never ran would go unnoticed; an empty queue proves that
                // the view was opened.
                QCOMPARE(ModalRunner::pendingScripts(), 0);
            }
        });
    }
};

// Generates a main function, so these tests form a program of their own. The moc file is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestProductSearchDialog)
#include "tst_productsearch_dialog.moc"
