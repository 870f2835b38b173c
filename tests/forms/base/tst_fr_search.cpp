/*
 * Checks the search dialog base in two layers. The functions that rewrite the sort line, pick a
 * row colour and build purge statements are called directly with string lists and a small DataSet,
 * without widgets. The dialog itself is then driven through InvoiceSearch with key and mouse
 * events against a real database. A dialog test shows the window, runs the search, makes a row
 * current, and reads the outcome from the result code, ReturnValue and the recorded messages.
 * Configuration and the last title sort are shared by the tests, so init() puts them back and
 * refills the invoices before each one.
 */
#include "fixtures/QtWarnings.h"
#include "forms/FormsModules.h"

#include "forms/base/Fr_Search.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QHeaderView>
#include <QtTest>

using fixtures::Workspace;
using formtests::Modules;
using platform::db::DataSet;
using namespace platform::ui;

namespace {

// Invoices with ship-to rows; 2 and 4 are cancelled, 2 with a reason.
const char *const kInvoices
    = "DELETE FROM IvShip\n/\nDELETE FROM IvHd\n/\n"
      "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman, Remark, DelFlag, DelRemark) "
      "VALUES (1, 'IV001', '2026-01-05 00:00:00', 'I', 1, 1, 'b', 'N', NULL)\n/\n"
      "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman, Remark, DelFlag, DelRemark) "
      "VALUES (2, 'IV002', '2026-01-03 00:00:00', 'I', 1, 1, 'd', 'Y', 'ลูกค้ายกเลิก')\n/\n"
      "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman, Remark, DelFlag, DelRemark) "
      "VALUES (3, 'IV003', '2026-01-04 00:00:00', 'I', 1, 1, 'a', 'N', NULL)\n/\n"
      "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman, Remark, DelFlag, DelRemark) "
      "VALUES (4, 'IV004', '2026-01-01 00:00:00', 'I', 1, 1, 'c', 'Y', NULL)\n/\n"
      "INSERT INTO IvShip (IvHd, ShipName) VALUES (2, 'A')\n/\n"
      "INSERT INTO IvShip (IvHd, ShipName) VALUES (2, 'B')\n/\n"
      "INSERT INTO IvShip (IvHd, ShipName) VALUES (1, 'C')";

// A descendant as the invoice search builds one: its own condition, ReturnField set on show.
class InvoiceSearch : public TFrSearch
{
public:
    // When false, the next search leaves DelRemark out of the select list, so the refusal has no
    // reason field to read. It must be set before BtSearchClick().
    bool withRemark = true;
    explicit InvoiceSearch(Modules &modules)
        : TFrSearch(*modules.dm, *modules.config)
    {
        // The position of each text line matters: index 0 is rewritten when the remark is left
        // out, and the tests read the condition at index 2 and the sort line at index 3. Id comes
        // first in the select list, which makes IvNo column 2, IvDate column 3 and Remark column 4
        // for "Order By n".
        QSearch.sql() = {"SELECT H.Id, H.IvNo, H.IvDate, H.Remark, H.DelFlag, H.DelRemark",
                         "FROM IvHd H", "WHERE H.IvNo LIKE :Code", "ORDER BY H.IvNo"};
        // The purge tests replace this value after construction, so the dialog has to read it when
        // the purge is asked for.
        TableName = "IvHd";
    }
    void FormShow() override
    {
        // The base runs first, so the ReturnField set after it is the one in force while the
        // dialog is open.
        TFrSearch::FormShow();
        ReturnField = "IvNo";
    }
    void BtSearchClick() override
    {
        // Only the select line is exchanged, and before the base runs the query; the result then
        // lacks the DelRemark field altogether, which differs from having it empty.
        if (!withRemark)
            QSearch.sql()[0] = "SELECT H.Id, H.IvNo, H.IvDate, H.Remark, H.DelFlag";
        // The typed text is a prefix: "IV00" becomes "IV00%" and matches all four invoices, while
        // an empty box gives "%" and lists every one. The parameter has to be set before the base
        // method opens the query.
        QSearch.setParam("Code", Code->text().trimmed() + "%");
        TFrSearch::BtSearchClick();
    }
};

QStringList column(DataSet &set, const QString &field)
{
    QStringList out;
    // Fetching comes before the row count is read, so the loop covers the whole result and not
    // only the rows a grid has asked for so far.
    set.fetchAll();
    for (int r = 0; r < set.rowCount(); ++r)
        out << set.value(r, field).toString();
    return out;
}

} // namespace

class TestFrSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FIXTURE_BACKEND();
        // The company must exist before the modules are built on the workspace.
        m_ws.createMinimalCompany(2026);
        m_modules = std::make_unique<Modules>(m_ws);
    }
    // QtTest calls this before every test function and again before every data row, so a row that
    // purges an invoice does not shorten the list for the next one.
    void init()
    {
        fixtures::failOnQtWarnings();
        m_ws.exec("QLX", QString::fromUtf8(kInvoices));
        // englishUser() turns this off and purge() sets CanDelete per row. Both live in the shared
        // configuration and would otherwise leak into later tests.
        m_modules->config->ThaiLanguage = true;
        m_modules->config->CanDelete = true;
        // The last title sort outlives the dialogs. Left over from an earlier test, it would make
        // a first click on the same title sort descending instead of ascending.
        ProgramSortState() = SearchSortState();
    }
    // The modules are built on the workspace, so they are released here while it still exists.
    void cleanupTestCase() { m_modules.reset(); }

    void sortByTitle_data();
    void sortByTitle();
    void rowBackground_data();
    void rowBackground();
    void purgeSql_data();
    void purgeSql();

    void callingProtocolHandsBackTheChoice();
    void chooseOnAnEmptyResult();
    void cancelledRowIsRefusedWithItsReason_data();
    void cancelledRowIsRefusedWithItsReason();
    void keys();
    void englishUser();
    void titleSortingInTheDialog();
    void purge_data();
    void purge();

private:
    // Declared before m_modules because members are destroyed in reverse order; the workspace
    // therefore outlives the modules that use it.
    Workspace m_ws;
    std::unique_ptr<Modules> m_modules;
};

// --- the parts without widgets -------------------------------------------------------------

void TestFrSearch::sortByTitle_data()
{
    QTest::addColumn<QStringList>("clicks"); // field:column, a blob marked with '*'
    QTest::addColumn<QStringList>("orderLines");
    QTest::newRow("same title three times")
        << QStringList {"DVDNo:2", "DVDNo:2", "DVDNo:2"}
        << QStringList {"Order By 2", "Order By 2 Desc", "Order By 2"};
    // Only the last title is remembered. DVDNo gives 2, SupplyingDate gives 3, and the return to
    // DVDNo counts as a new title, so it starts with "Order By 2" and only the click after that
    // adds Desc.
    QTest::newRow("another title restarts ascending")
        << QStringList {"DVDNo:2", "SupplyingDate:3", "DVDNo:2", "DVDNo:2"}
        << QStringList {"Order By 2", "Order By 3", "Order By 2", "Order By 2 Desc"};
    // An ignored click must leave the remembered title alone as well as the text: after Remark and
    // memo the second DVDNo click still counts as a repeat and turns descending.
    QTest::newRow("REMARK and MEMO are not sorted on")
        << QStringList {"DVDNo:2", "Remark:4", "memo:5", "DVDNo:2"}
        << QStringList {"Order By 2", "Order By 2", "Order By 2", "Order By 2 Desc"};
    // The expected line is the one the query started with, since nothing has been sorted yet.
    QTest::newRow("a blob is not sorted on")
        << QStringList {"*Picture:5"} << QStringList {"Order By H.DVDNo Desc"};
    // "dvdno" and "DVDNO" are one title, so the second click reverses the order instead of
    // restarting it.
    QTest::newRow("field names compare upper-cased")
        << QStringList {"dvdno:2", "DVDNO:2"} << QStringList {"Order By 2", "Order By 2 Desc"};
}

void TestFrSearch::sortByTitle()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, orderLines);
    // One state is carried through all clicks of a row; the ascending or descending choice depends
    // on it.
    SearchSortState state;
    QStringList sql {"SELECT H.Id, H.DVDNo", "FROM SupplyingHd H", "WHERE H.DVDNo LIKE :Code",
                     "Order By H.DVDNo Desc"};
    QStringList seen;
    for (const QString &click : clicks) {
        // "*Picture:5" is taken apart into blob = true, field "Picture" and column 5; without the
        // star the text is cut at the colon directly.
        const bool blob = click.startsWith('*');
        const QString field = click.mid(blob ? 1 : 0).section(':', 0, 0);
        const int col = click.section(':', 1).toInt();
        SortByTitle(sql, field, col, blob, state);
        // The sort line is copied after each click, because the next click overwrites it in place.
        seen << sql.at(3);
    }
    QCOMPARE(seen.size(), clicks.size());
    // Compares the last orderLines.size() entries. Each data row lists one line per click, so the
    // start index is 0 and the whole sequence is checked.
    QCOMPARE(seen.mid(seen.size() - orderLines.size()), orderLines);
    QCOMPARE(
        sql.mid(0, 3),
        (QStringList {"SELECT H.Id, H.DVDNo", "FROM SupplyingHd H", "WHERE H.DVDNo LIKE :Code"}));

    // A text without an ORDER BY line stays as it is.
    QStringList plain {"SELECT 1"};
    // The title counts as sortable and the call returns true even though there was no line to
    // rewrite, so the return value does not tell whether the text changed.
    QVERIFY(SortByTitle(plain, "DVDNo", 2, false, state));
    QCOMPARE(plain, QStringList {"SELECT 1"});
    // The phrase is found in any case, the text before it is kept.
    QStringList mixed {"select x from t order by x desc"};
    // A new state makes X a first click, hence ascending. The old phrase is replaced up to the end
    // of its line, so the former "desc" goes with it.
    SearchSortState fresh;
    SortByTitle(mixed, "X", 1, false, fresh);
    QCOMPARE(mixed, QStringList {"select x from t Order By 1"});
}

// The rows fix the precedence of the flag fields: DelFlag is looked at first, then Clear, then
// Active. The first one present settles the colour, even when its value marks nothing and a later
// field would.
void TestFrSearch::rowBackground_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("expected"); // invalid: the grid's own colours
    QTest::newRow("cancelled is red")
        << QStringList {"DelFlag"} << QStringList {"Y"} << false << clRed;
    QTest::newRow("cancelled and selected is still red")
        << QStringList {"DelFlag"} << QStringList {"Y"} << true << clRed;
    QTest::newRow("live row white")
        << QStringList {"DelFlag"} << QStringList {"N"} << false << clWindow;
    // Selection changes the colour only of a row that is not flagged; a cancelled row keeps its
    // red, so the warning stays visible under the cursor.
    QTest::newRow("live selected row black")
        << QStringList {"DelFlag"} << QStringList {"N"} << true << clWindowText;
    QTest::newRow("settled is blue without DelFlag")
        << QStringList {"Clear"} << QStringList {"Y"} << false << clBlue;
    QTest::newRow("DelFlag decides over Clear")
        << QStringList {"DelFlag", "Clear"} << QStringList {"N", "Y"} << false << clWindow;
    QTest::newRow("inactive is red")
        << QStringList {"Active"} << QStringList {"N"} << false << clRed;
    // Active = 'N' alone would be red, but Clear is present with 'N' and already settles the row
    // as a plain one.
    QTest::newRow("Clear decides over Active")
        << QStringList {"Clear", "Active"} << QStringList {"N", "N"} << false << clWindow;
    QTest::newRow("flags compare exactly")
        << QStringList {"DelFlag"} << QStringList {"y"} << false << clWindow;
    // With no flag field in the set the function gives no colour at all, which is distinct from
    // giving white.
    QTest::newRow("none of the fields")
        << QStringList {"Code"} << QStringList {"Y"} << false << QColor();
}

void TestFrSearch::rowBackground()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, values);
    QFETCH(bool, selected);
    QFETCH(QColor, expected);
    DataSet set;
    QVector<QVariant> row;
    for (const QString &v : values)
        row << v;
    // Field names and one row of values are handed to the set directly, so row 0 is the only row
    // to ask about.
    set.openWith(fields, {row});
    const auto colour = SearchRowBackground(set, 0, selected);
    // A default-constructed QColor is invalid, so this one comparison covers both cases: a colour
    // where one is expected and none where the data row says QColor().
    QCOMPARE(colour.has_value(), expected.isValid());
    if (colour)
        QCOMPARE(*colour, expected);
}

// Statements are listed in the order they must run: ship-to rows refer to the header's Id, so they
// go before the header.
void TestFrSearch::purgeSql_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("statements");
    // The name is trimmed and matched in any case to find the ship-to table, while the header
    // statement keeps the caller's spelling: " ivhd " ends up as "DELETE FROM ivhd".
    QTest::newRow("invoice header takes its ship-to rows first")
        << " ivhd "
        << QStringList {"DELETE FROM IvShip WHERE IvHd = :Id", "DELETE FROM ivhd WHERE Id = :Id"};
    QTest::newRow("sales order header takes its ship-to rows first")
        << "SoHd"
        << QStringList {"DELETE FROM SoShip WHERE SoHd = :Id", "DELETE FROM SoHd WHERE Id = :Id"};
    QTest::newRow("delivery header alone")
        << "SupplyingHd" << QStringList {"DELETE FROM SupplyingHd WHERE Id = :Id"};
    QTest::newRow("no table: no purge") << "" << QStringList {};
    // A table name cannot be a bound parameter and has to go into the statement text, so anything
    // beyond a bare name yields an empty list, the same answer as for no table.
    QTest::newRow("not a table name: no purge") << "IvHd; DROP TABLE Config" << QStringList {};
}

void TestFrSearch::purgeSql()
{
    QFETCH(QString, table);
    QFETCH(QStringList, statements);
    QCOMPARE(PurgeSql(table), statements);
}

// --- the dialog ------------------------------------------------------------------------------

void TestFrSearch::callingProtocolHandsBackTheChoice()
{
    ScriptedDialogs dialogs;
    ScriptedModal modal;
    InvoiceSearch search(*m_modules);
    // The script is queued before ShowModal(), because that call does not return until the dialog
    // is closed. A failing QCOMPARE in the lambda leaves only the lambda; the checks after
    // ShowModal() still run.
    ModalRunner::push([&](QDialog &) {
        QCOMPARE(QApplication::focusWidget(), search.Code);
        QTest::keyClicks(search.Code, "iv00");
        QTest::keyClick(search.Code, Qt::Key_Return); // runs the search
        QCOMPARE(QApplication::focusWidget(), search.DgSearch);
        // The search starts on row 0, IV001. Two Down keys pass the cancelled IV002, which may be
        // current without any message, and stop at row 2, IV003.
        QTest::keyClick(search.DgSearch, Qt::Key_Down);
        QTest::keyClick(search.DgSearch, Qt::Key_Down); // IV003
        QTest::keyClick(search.DgSearch, Qt::Key_Return); // chooses
    });
    QCOMPARE(search.ShowModal(), int(QDialog::Accepted));
    QCOMPARE(search.ReturnValue, QStringLiteral("IV003"));
    // No modal dialog may have run without a script, and no message may have been shown on the way
    // to a valid choice.
    QVERIFY(ModalRunner::unscripted().isEmpty());
    QVERIFY(dialogs.shown().isEmpty());

    // Shown again: a clean start, and Escape hands back nothing.
    ModalRunner::push([&](QDialog &) {
        // The same object is shown a second time. The typed text and the open query of the first
        // run must be gone, and the "IV003" handed back then must not survive the Escape.
        QCOMPARE(search.Code->text(), QString());
        QVERIFY(!search.QSearch.isActive());
        QTest::keyClick(search.Code, Qt::Key_Escape);
    });
    QCOMPARE(search.ShowModal(), int(QDialog::Rejected));
    QCOMPARE(search.ReturnValue, QString());
}

void TestFrSearch::chooseOnAnEmptyResult()
{
    ScriptedDialogs dialogs;
    InvoiceSearch search(*m_modules);
    search.show();
    // Focus is only reported for the active window, so the keys and the focus checks below have to
    // wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(&search));
    QTest::keyClicks(search.Code, "NOTHING");
    QTest::keyClick(search.Code, Qt::Key_Return);
    QVERIFY(search.QSearch.isEmpty());
    QCOMPARE(QApplication::focusWidget(), search.Code); // no rows: the focus stays
    QTest::mouseClick(search.BtOk, Qt::LeftButton);
    QVERIFY(!search.isVisible());
    // OK without a current row closes the dialog as a cancel, so a caller testing for Accepted
    // never meets an empty choice here.
    QCOMPARE(search.result(), int(QDialog::Rejected));
    QCOMPARE(search.ReturnValue, QString());
    QVERIFY(dialogs.shown().isEmpty());
}

void TestFrSearch::cancelledRowIsRefusedWithItsReason_data()
{
    // Zero-based position in IvNo order: 1 is IV002 with a reason, 3 is IV004 whose DelRemark is
    // NULL.
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("withRemark");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("with a reason")
        << 1 << true << QStringList {"เอกสารถูกยกเลิกแล้ว", "สาเหตุยกเลิก : ลูกค้ายกเลิก"};
    QTest::newRow("reason field empty")
        << 3 << true << QStringList {"เอกสารถูกยกเลิกแล้ว", "สาเหตุยกเลิก : "};
    // A missing field suppresses the second message, whereas a NULL reason still shows its label
    // with nothing after the colon.
    QTest::newRow("no reason field") << 1 << false << QStringList {"เอกสารถูกยกเลิกแล้ว"};
}

void TestFrSearch::cancelledRowIsRefusedWithItsReason()
{
    QFETCH(int, row);
    QFETCH(bool, withRemark);
    QFETCH(QStringList, messages);
    ScriptedDialogs dialogs;
    InvoiceSearch search(*m_modules);
    search.withRemark = withRemark;
    search.show();
    QVERIFY(QTest::qWaitForWindowActive(&search));
    search.BtSearchClick();
    search.QSearch.setCurrentRow(row);
    // Item rectangles are in viewport coordinates, so the double click is sent to the viewport and
    // not to the grid around it.
    QTest::mouseDClick(
        search.DgSearch->viewport(), Qt::LeftButton, {},
        search.DgSearch->visualRect(search.DgSearch->model()->index(row, 1)).center());
    QCOMPARE(dialogs.texts(), messages);
    for (const auto &shown : dialogs.shown())
        QCOMPARE(shown.kind, ScriptedDialogs::Kind::Information);
    // A refusal keeps the dialog open with no value set, so the user can go on to pick another
    // row.
    QVERIFY(search.isVisible());
    QCOMPARE(search.ReturnValue, QString());
    // Another choice is still possible; Cancel then hands back nothing.
    QTest::keyClick(search.DgSearch, Qt::Key_Escape);
    QVERIFY(!search.isVisible());
    QCOMPARE(search.result(), int(QDialog::Rejected));
    QCOMPARE(search.ReturnValue, QString());
}

void TestFrSearch::keys()
{
    ScriptedDialogs dialogs;
    InvoiceSearch search(*m_modules);
    search.show();
    QVERIFY(QTest::qWaitForWindowActive(&search));
    QCOMPARE(search.windowTitle(), QStringLiteral("ค้นหา"));
    QCOMPARE(search.BtSearch->text(), QStringLiteral("ค้นหา"));
    QCOMPARE(search.BtOk->text(), QStringLiteral("เลือก"));
    QCOMPARE(search.BtCancel->text(), QStringLiteral("ไม่เลือก"));
    QCOMPARE(search.DgSearch->toolTip(),
             QStringLiteral("สีแดง : เอกสารยกเลิก\nสีน้ำเงิน : เอกสารรับ/จ่ายแล้ว"));
    // Down in Code goes to the grid, even before a search.
    QTest::keyClick(search.Code, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), search.DgSearch);
    search.Code->setFocus();
    QTest::keyClicks(search.Code, "IV00");
    // Key_Enter is the keypad key; the other tests use Key_Return, and both must run the search.
    QTest::keyClick(search.Code, Qt::Key_Enter);
    QCOMPARE(column(search.QSearch, "IvNo"), (QStringList {"IV001", "IV002", "IV003", "IV004"}));
    // column() has just fetched the whole result; that must not move the current row away from the
    // first.
    QCOMPARE(search.QSearch.currentRow(), 0);
    QCOMPARE(QApplication::focusWidget(), search.DgSearch);
    // The cancelled row is red, the selected one black, the others white.
    auto background = [&](int row) {
        // The colour is read through the model's background role, the way the grid gets it for
        // painting. Row 0 is current and live, row 1 is cancelled, row 2 is live and not selected.
        return search.DgSearch->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
    };
    QCOMPARE(background(0), clWindowText);
    QCOMPARE(background(1), clRed);
    QCOMPARE(background(2), clWindow);
    QTest::keyClick(search.DgSearch, Qt::Key_Return);
    QVERIFY(!search.isVisible());
    QCOMPARE(search.result(), int(QDialog::Accepted));
    QCOMPARE(search.ReturnValue, QStringLiteral("IV001"));
}

void TestFrSearch::englishUser()
{
    // Set before the dialog is constructed, so captions are in English however early they are
    // filled. init() turns Thai on again for the next test.
    m_modules->config->ThaiLanguage = false;
    ScriptedDialogs dialogs;
    InvoiceSearch search(*m_modules);
    search.show();
    QVERIFY(QTest::qWaitForWindowActive(&search));
    QCOMPARE(search.BtSearch->text(), QStringLiteral("Search"));
    QCOMPARE(search.BtOk->text(), QStringLiteral("Choose"));
    QCOMPARE(search.BtCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(search.BtOk->font().pointSize(), 8);
    QCOMPARE(search.DgSearch->toolTip(), QString());
    search.BtSearchClick();
    search.QSearch.setCurrentRow(3);
    // Closing through done() must meet the same refusal as a key or a double click. Row 3 is
    // IV004, and its reason label stays Thai for an English user.
    search.done(QDialog::Accepted);
    QCOMPARE(dialogs.texts(), (QStringList {"Document Was Deleted", "สาเหตุยกเลิก : "}));
}

void TestFrSearch::titleSortingInTheDialog()
{
    ScriptedDialogs dialogs;
    InvoiceSearch search(*m_modules);
    // Fixes which section is which: 0 is IvNo, 1 is IvDate, 2 is Remark. Id is not shown, so
    // section 0 maps to select column 2, not 1.
    search.DgSearch->setColumns({{"IvNo"}, {"IvDate"}, {"Remark"}});
    search.show();
    QVERIFY(QTest::qWaitForWindowActive(&search));
    search.BtSearchClick();
    QHeaderView *header = search.DgSearch->horizontalHeader();
    auto clickTitle = [&](int section) {
        // Aims five pixels inside the left edge of the section at half the header's height, which
        // keeps clear of the section's right border.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    clickTitle(0);
    QCOMPARE(search.QSearch.sql().at(3), QStringLiteral("Order By 2"));
    QCOMPARE(column(search.QSearch, "IvNo").first(), QStringLiteral("IV001"));
    clickTitle(0);
    QCOMPARE(search.QSearch.sql().at(3), QStringLiteral("Order By 2 Desc"));
    QCOMPARE(column(search.QSearch, "IvNo").first(), QStringLiteral("IV004"));
    clickTitle(0);
    QCOMPARE(column(search.QSearch, "IvNo").first(), QStringLiteral("IV001"));
    clickTitle(1); // the date restarts ascending
    QCOMPARE(search.QSearch.sql().at(3), QStringLiteral("Order By 3"));
    // By date: IV004 on the 1st, IV002 on the 3rd, IV003 on the 4th, IV001 on the 5th. This
    // differs from the order by number, so it proves the query really ran again.
    QCOMPARE(column(search.QSearch, "IvNo"), (QStringList {"IV004", "IV002", "IV003", "IV001"}));
    // The REMARK column is not sorted on and the query is not run again.
    search.QSearch.setCurrentRow(2);
    clickTitle(2);
    QCOMPARE(search.QSearch.sql().at(3), QStringLiteral("Order By 3"));
    QCOMPARE(search.QSearch.currentRow(), 2);
    // The last sort is the program's: another search dialog goes on from it.
    InvoiceSearch other(*m_modules);
    other.show();
    other.BtSearchClick();
    // The first click in this second dialog, yet the shared state already holds IvDate ascending
    // from the first dialog, so it turns descending at once.
    other.DgSearchTitleBtnClick("IvDate");
    QCOMPARE(other.QSearch.sql().at(3), QStringLiteral("Order By 3 Desc"));
    // The condition line was never touched.
    QCOMPARE(search.QSearch.sql().at(2), QStringLiteral("WHERE H.IvNo LIKE :Code"));
}

void TestFrSearch::purge_data()
{
    QTest::addColumn<int>("row"); // 1: IV002 cancelled, 0: IV001 live
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("canDelete");
    QTest::addColumn<QString>("table");
    // Replies to the two confirmation questions in turn. The rows that must fail for another
    // reason still carry two Yes answers, so a wrongly started purge would go through and be
    // noticed.
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("purged");
    // Stored as a plain int to fit the test column; purge() turns it back into keyboard modifiers.
    const int shiftCtrl = int(Qt::ShiftModifier | Qt::ControlModifier);
    QTest::newRow("cancelled invoice, both Yes")
        << 1 << shiftCtrl << true << "IvHd" << QList<bool> {true, true} << true;
    QTest::newRow("without the delete right")
        << 1 << shiftCtrl << false << "IvHd" << QList<bool> {true, true} << false;
    QTest::newRow("live row never")
        << 0 << shiftCtrl << true << "IvHd" << QList<bool> {true, true} << false;
    QTest::newRow("Alt held too") << 1 << int(shiftCtrl | Qt::AltModifier) << true << "IvHd"
                                  << QList<bool> {true, true} << false;
    QTest::newRow("Shift only") << 1 << int(Qt::ShiftModifier) << true << "IvHd"
                                << QList<bool> {true, true} << false;
    // One Yes is not enough: both questions come before any row is deleted, since the ship-to rows
    // must still be there too.
    QTest::newRow("second question No")
        << 1 << shiftCtrl << true << "IvHd" << QList<bool> {true, false} << false;
    QTest::newRow("no table name")
        << 1 << shiftCtrl << true << "" << QList<bool> {true, true} << false;
}

void TestFrSearch::purge()
{
    QFETCH(int, row);
    QFETCH(int, modifiers);
    QFETCH(bool, canDelete);
    QFETCH(QString, table);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, purged);
    m_modules->config->CanDelete = canDelete;
    ScriptedDialogs dialogs;
    // Replies are queued before the click, because the questions appear while the click is being
    // handled.
    for (bool a : answers)
        dialogs.answer(a);
    InvoiceSearch search(*m_modules);
    search.TableName = table;
    search.show();
    QVERIFY(QTest::qWaitForWindowActive(&search));
    search.BtSearchClick();
    search.QSearch.setCurrentRow(row);
    // The click lands on row 3 while row 1 or 0 is current. The purge acts on the current row, not
    // on the one under the pointer: IV002 goes and IV004 stays.
    const QPoint at = search.DgSearch->visualRect(search.DgSearch->model()->index(3, 0)).center();
    QTest::mouseClick(search.DgSearch->viewport(), Qt::RightButton,
                      Qt::KeyboardModifiers(modifiers), at);
    // Both counts are read from the database itself, so they show what was deleted and not just
    // what the dialog lists.
    const int headers = m_ws.scalar("QLX", "SELECT COUNT(*) FROM IvHd").toInt();
    const int ships = m_ws.scalar("QLX", "SELECT COUNT(*) FROM IvShip WHERE IvHd = 2").toInt();
    if (purged) {
        QCOMPARE(dialogs.texts(), (QStringList {"Confirm Delete #1/2 ?", "Confirm Delete #2/2 ?"}));
        QCOMPARE(dialogs.shown().at(0).background, clBlue);
        QCOMPARE(dialogs.shown().at(1).background, clBlue);
        // Four invoices less one. Of the three ship-to rows the two of IV002 are gone and the one
        // of IV001 remains.
        QCOMPARE(headers, 3);
        QCOMPARE(ships, 0);
        QCOMPARE(m_ws.scalar("QLX", "SELECT COUNT(*) FROM IvShip").toInt(), 1); // others stay
        QCOMPARE(column(search.QSearch, "IvNo"), (QStringList {"IV001", "IV003", "IV004"}));
    } else {
        QCOMPARE(headers, 4);
        QCOMPARE(ships, 2);
        QCOMPARE(search.QSearch.rowCount(), 4);
    }
    // The grid keeps a current row in both cases, also after the purged row has vanished from the
    // list.
    QCOMPARE(search.QSearch.currentRow() >= 0, true);
}

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class is complete.
FIXTURE_MAIN_PER_BACKEND(TestFrSearch)
#include "tst_fr_search.moc"
