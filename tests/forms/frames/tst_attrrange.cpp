/*
 * Checks the grids in which a user gives a begin and an end code per attribute group, and the SQL
 * conditions made from them. Some tests hand ranges straight to attrrange and run the conditions
 * on the demo tables through itemsFound(); others put the customer frame in a Host window and
 * type, move and pick as a user would. What is typed goes into the cached rows of the group query,
 * from which the frame builds its conditions. The frame also switches the host's key preview off
 * while its grid has the focus. Tests that use the cell editor must wait for an active window
 * before they set the focus.
 */
#include "fixtures/GuiHelpers.h"
#include "forms/reportbase/DemoRun.h"

#include "forms/frames/Fa_SelectCustomerAttr.h"
#include "forms/frames/Fa_SelectProdAttr.h"
#include "forms/search/Fr_SearchCusAttrCode.h"
#include "forms/search/Fr_SearchProdAttrCode.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/ModalRunner.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using attrrange::AttrRange;
using attrrange::ItemKind;
using fixtures::DemoRun;
using platform::ui::ModalRunner;

Q_DECLARE_METATYPE(QVector<AttrRange>)

using fixtures::onNextDialog;
using fixtures::typeText;

namespace {

// Ranges refer to a group by id, so the tests look it up by its code and never write ids down. The
// kind decides which of the two group tables is read.
int groupId(DemoRun &run, ItemKind kind, const QString &code)
{
    return run
        .businessValue(QStringLiteral("SELECT Id FROM %1 WHERE Code = '%2'")
                           .arg(kind == ItemKind::Product ? "ProdAttrGroup" : "CusAttrGroup", code))
        .toInt();
}

// The codes of the items that satisfy `conditions`, in code order.
QStringList itemsFound(ItemKind kind, const attrrange::RangeConditions &conditions)
{
    const bool product = kind == ItemKind::Product;
    // Reads through the global DM, so the callers create their DemoRun first.
    platform::db::Query q(DM->DMdata);
    // The condition that is always true lets the clauses be appended whether there are several or
    // none. They have to name the item as X.Id, because X is the alias given here.
    q.setSql(QStringLiteral("SELECT X.Code FROM %1 X WHERE (1 = 1)%2 ORDER BY X.Code")
                 .arg(product ? "Product" : "Customer", conditions.andClauses()));
    // The codes travel as parameters and not in the statement text, so each one has to be set
    // before the query is opened.
    for (auto it = conditions.params.begin(); it != conditions.params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    QStringList out;
    for (int r = 0; r < q.rowCount(); ++r)
        out << q.value(r, "Code").toString();
    return out;
}

// A host with the customer grid and an edit; its key preview counts the Enters it sees.
struct Host
{
    // Becomes the parent of the frame and the edit when they are added to its layout, and destroys
    // them with itself. The plain pointers below must therefore not be deleted.
    QWidget widget;
    TFaSelectCustomerAttr *FaSelectCustomerAttr1;
    QLineEdit *CustomerName = new QLineEdit;
    platform::ui::KeyPreview *keys = new platform::ui::KeyPreview(&widget);
    int searches = 0;

    explicit Host(TDM &dm)
        : FaSelectCustomerAttr1(new TFaSelectCustomerAttr(dm))
    {
        auto *layout = new QVBoxLayout(&widget);
        layout->addWidget(FaSelectCustomerAttr1);
        layout->addWidget(CustomerName);
        // Stands for a host that searches on Enter. Setting key to 0 consumes the key, and the
        // counter tells the tests how many Enters got this far.
        keys->onKeyDown = [this](int &key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                key = 0;
                ++searches;
            }
        };
        // Gives the frame access to the preview, so that it can turn it off while the grid has the
        // focus and on again when the focus leaves.
        FaSelectCustomerAttr1->routeKeyPreview(keys);
        // The groups are read here, once, so a test that changes the group table must do so before
        // it creates a Host.
        FaSelectCustomerAttr1->reopenGroups();
        widget.resize(500, 300);
        widget.show();
        widget.activateWindow();
    }
    platform::ui::DbGrid *grid() const { return FaSelectCustomerAttr1->DgSelectCusAttr; }
    platform::db::Query &groups() const { return FaSelectCustomerAttr1->QCusAttrGroup; }
    // Finds a row by group code, because the rows are sorted by description. Gives -1 when the
    // group is not listed.
    int rowOf(const QString &code) const
    {
        for (int r = 0; r < groups().rowCount(); ++r)
            if (groups().value(r, "Code").toString() == code)
                return r;
        return -1;
    }
    // Only a visible editor counts: one that the view has just closed may still exist as a child
    // until the event loop deletes it.
    QLineEdit *openEditor() const
    {
        for (QLineEdit *e : grid()->findChildren<QLineEdit *>("AttrCodeEditor"))
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // The cell editor, once it has opened (it opens when the focus has arrived).
    QLineEdit *editor() const
    {
        // Waits up to two seconds with events running and gives null if no editor opens. Moving to
        // another cell opens another editor, so tests call this again after each move and do not
        // keep the pointer.
        return QTest::qWaitFor([this] { return openEditor() != nullptr; }, 2000) ? openEditor()
                                                                                 : nullptr;
    }
};

} // namespace

// conditions() and groupsListedOnePerGroup() are repeated for each backend row; the other tests
// run once. Their bodies follow in the order of these declarations.
class TestAttrRange : public QObject
{
    Q_OBJECT

private slots:
    void init() { ModalRunner::setScripted(true); }
    void cleanup()
    {
        ModalRunner::setScripted(false);
        // Forgets the dialogs that were run, since some tests compare the whole list in
        // ModalRunner::ran().
        ModalRunner::reset();
    }

    void conditions_data();
    void conditions();
    void combinedBounds();
    void groupsListedOnePerGroup_data() { fixtures::addBackendRows(); }
    void groupsListedOnePerGroup();
    void typingIsUpperCaseLettersAndDigits();
    void enterMovesAndStaysInTheGrid();
    void noRowsAreAdded();
    void pickingFillsTheFocusedColumnOnly();
    void noGroupsDisablesTheGrid();
    void typedRangesRestrictASearch();
    void productGridFollowsTheProductType();
};

void TestAttrRange::conditions_data()
{
    fixtures::BackendRows rows_;
    QTest::addColumn<int>("kind");
    // group code, begin, end per row
    QTest::addColumn<QStringList>("rows");
    // Item codes in code order. A single "*" stands for every item, which conditions() checks by
    // count.
    QTest::addColumn<QStringList>("found");
    const int customer = int(ItemKind::Customer);
    const int product = int(ItemKind::Product);
    rows_.newRow("no range: everyone")
        << customer << QStringList {"ZON", "", ""} << QStringList {"*"};
    // ZO with NE and ZON with E both join to ZONE. C0001 has the first pair, as the row for ZO
    // shows, so it must stay out of this result.
    rows_.newRow("both ends; a prefix group's ZO+NE is no ZON code")
        << customer << QStringList {"ZON", "E", "E"} << QStringList {"C0004", "C0005"};
    rows_.newRow("begin only finds it and what follows in the group")
        << customer << QStringList {"ZON", "N", ""}
        << QStringList {"C0007", "C0008", "C0009", "C0010"};
    // Without a begin code the range starts at the bare group code: ZON sorts before ZONC, so it
    // takes in all codes of the group up to E.
    rows_.newRow("end only: from the group's first code")
        << customer << QStringList {"ZON", "", "E"}
        << QStringList {"C0001", "C0002", "C0003", "C0004", "C0005", "C0006", "C0011", "C0012"};
    rows_.newRow("the shorter group keeps to itself")
        << customer << QStringList {"ZO", "NE", "NE"} << QStringList {"C0001"};
    rows_.newRow("blanks around the codes do not count")
        << customer << QStringList {"ZON", " E ", " E"} << QStringList {"C0004", "C0005"};
    // The ranges are joined with AND: a customer needs a FILM code in IND and an M code in SIZ.
    rows_.newRow("two rows: both must hold")
        << customer << QStringList {"IND", "FILM", "FILM", "SIZ", "M", "M"}
        << QStringList {"C0004", "C0011"};
    // The two ends are not swapped when they are the wrong way round. No code is at or above S and
    // at or below C, so the result is empty.
    rows_.newRow("begin after end finds nothing")
        << customer << QStringList {"ZON", "S", "C"} << QStringList {};
    rows_.newRow("product colours B to G, GR sorts above G")
        << product << QStringList {"COL", "B", "G"}
        << QStringList {"CPPE102", "MBB4001", "MBG6001", "PMB203", "PMG204"};
    rows_.newRow("product colour R; CO+LR of the prefix group stays out")
        << product << QStringList {"COL", "R", "R"} << QStringList {"MBR3001", "PMR202"};
    // The whole text is compared as one value. Plain R sorts below it, so the two products found
    // by the row above are missing here, and only colours that sort after it are left.
    rows_.newRow("quote in a code is only a code")
        << product << QStringList {"COL", "R' OR '1'='1", ""}
        << QStringList {"CPPP101", "MBW1001", "MBY5001", "PMY201"}; // W and Y sort above it
}

void TestAttrRange::conditions()
{
    FIXTURE_BACKEND();
    QFETCH(int, kind);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, found);
    DemoRun run;
    QVector<AttrRange> ranges;
    // Three strings make one range, so a row with six strings gives two. The loop condition needs
    // all three to be present.
    for (int i = 0; i + 2 < rows.size(); i += 3)
        ranges << AttrRange {groupId(run, ItemKind(kind), rows[i]), rows[i], rows[i + 1],
                             rows[i + 2]};
    const auto c = attrrange::rangeConditions(ItemKind(kind), ranges, "X.Id");
    // The marker is no item code, so it is handled apart: the conditions must be empty, and the
    // search must then return as many items as the table holds.
    if (found == QStringList {"*"}) { // every item
        QVERIFY(c.isEmpty());
        QCOMPARE(itemsFound(ItemKind(kind), c).size(),
                 run.businessValue(kind == int(ItemKind::Product) ? "SELECT COUNT(*) FROM Product"
                                                                  : "SELECT COUNT(*) FROM Customer")
                     .toInt());
        return;
    }
    QCOMPARE(itemsFound(ItemKind(kind), c), found);
}

void TestAttrRange::combinedBounds()
{
    // Blanks around both parts are dropped before they are joined, but the case is kept: " COL "
    // and " a" give COLa. Upper case is the business of the cell editor.
    QCOMPARE(attrrange::beginGroupCode({1, " COL ", " a", "C"}), QStringLiteral("COLa"));
    QCOMPARE(attrrange::beginGroupCode({1, "COL", "", "C"}), QStringLiteral("COL"));
    QCOMPARE(attrrange::endGroupCode({1, "COL", "A", " C "}).toString(), QStringLiteral("COLC"));
    // The two ends treat a blank code differently. A blank begin still gives COL as the lower
    // bound, while a blank end gives null, so that no upper limit is set at all.
    QVERIFY(attrrange::endGroupCode({1, "COL", "A", " "}).isNull()); // no upper bound
}

void TestAttrRange::groupsListedOnePerGroup()
{
    FIXTURE_BACKEND();
    DemoRun run;
    Host host(*run.dm);
    platform::db::Query &g = host.groups();
    // One row per group, however many codes a group has.
    QCOMPARE(g.rowCount(), run.businessValue("SELECT COUNT(*) FROM CusAttrGroup").toInt());
    QStringList names;
    for (int r = 0; r < g.rowCount(); ++r) {
        names << g.value(r, "Description").toString();
        // Untouched ranges are null and not empty strings; the picking test relies on this to see
        // that a column was left alone.
        QVERIFY(g.value(r, "BeginAttrCode").isNull());
        QVERIFY(g.value(r, "EndAttrCode").isNull());
    }
    // The list is sorted by the description the user reads and not by the group code, which is why
    // other tests find their rows through rowOf().
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
    QVERIFY(host.grid()->isEnabled());
    QCOMPARE(host.grid()->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("คุณสมบัติ"));
    QCOMPARE(host.grid()->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("เริ่มต้น"));
    QCOMPARE(host.grid()->model()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("สิ้นสุด"));
    QCOMPARE(host.grid()->columnWidth(0), 160);
    QCOMPARE(host.grid()->columnWidth(1), 120);
    // The titles can be changed on a grid that is already filled and shown.
    host.FaSelectCustomerAttr1->setEnglishTitles();
    QCOMPARE(host.grid()->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Customer Attribute"));
    QCOMPARE(host.grid()->model()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("To Code"));
    // The description is read-only.
    QVERIFY(!(host.grid()->model()->flags(host.grid()->model()->index(0, 0)) & Qt::ItemIsEditable));
}

void TestAttrRange::typingIsUpperCaseLettersAndDigits()
{
    DemoRun run;
    Host host(*run.dm);
    // Until the window is active the focus does not reach the grid, and no cell editor would open.
    QVERIFY(QTest::qWaitForWindowActive(&host.widget));
    host.grid()->setFocus();
    QLineEdit *editor = host.editor();
    QVERIFY(editor);
    // The focus moves to the editor through the event loop, so the comparison is repeated until it
    // holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), editor); // the keyboard goes straight to the cell
    QCOMPARE(host.grid()->currentIndex().column(), 1); // the begin column of the first row
    QCOMPARE(host.grid()->currentIndex().row(), 0);
    QVERIFY(host.grid()->isAncestorOf(editor));
    // The hyphen and the dot are dropped and the Latin letters raised. The Thai letter is kept
    // together with its tone mark, so the cell holds five characters.
    typeText(editor, "ab-1.ก่");
    QCOMPARE(editor->text(), QStringLiteral("AB1ก่"));
    // Of the 30 letters only 15 fit, as 5 of the 20 places are taken already.
    typeText(editor, QString(30, QLatin1Char('z')));
    QCOMPARE(editor->text().size(), 20);
    // Return writes the editor's text to the query row, where the conditions are built from.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(host.groups().value(0, "BeginAttrCode").toString(),
             QStringLiteral("AB1ก่") + QString(15, QLatin1Char('Z')));
}

void TestAttrRange::enterMovesAndStaysInTheGrid()
{
    DemoRun run;
    Host host(*run.dm);
    QVERIFY(QTest::qWaitForWindowActive(&host.widget));
    const int zon = host.rowOf("ZON");
    const QString countCodes = "SELECT COUNT(*) FROM CusAttrCode";
    const int codes = run.businessValue(countCodes).toInt();
    host.grid()->setFocus();
    // Column 1 is the begin code and column 2 the end code; column 0 holds the description and
    // cannot be edited.
    host.grid()->setCurrentIndex(host.grid()->model()->index(zon, 1));
    typeText(host.editor(), "c");
    QTest::keyClick(host.editor(), Qt::Key_Return);
    // The first Enter stays in the row and goes from begin to end. The second goes to the begin
    // cell of the next row.
    QCOMPARE(host.grid()->currentIndex(), host.grid()->model()->index(zon, 2));
    typeText(host.editor(), "e");
    QTest::keyClick(host.editor(), Qt::Key_Return);
    // On the last row there is no next one, so the expected row is held at the last index.
    const int next = qMin(zon + 1, host.groups().rowCount() - 1);
    QCOMPARE(host.grid()->currentIndex(), host.grid()->model()->index(next, 1));
    QCOMPARE(host.searches, 0); // Enter never reached the host while the grid had the focus
    QVERIFY(!host.keys->enabled());
    QCOMPARE(host.groups().value(zon, "BeginAttrCode").toString(), QStringLiteral("C"));
    QCOMPARE(host.groups().value(zon, "EndAttrCode").toString(), QStringLiteral("E"));
    // The joined codes follow each edit at once: ZON with C gives ZONC, and with E it gives ZONE.
    QCOMPARE(host.groups().value(zon, "BeginGroupCode").toString(), QStringLiteral("ZONC"));
    QCOMPARE(host.groups().value(zon, "EndGroupCode").toString(), QStringLiteral("ZONE"));
    // Clicking the description keeps the focus on the begin column.
    host.grid()->setCurrentIndex(host.grid()->model()->index(zon, 0));
    QCOMPARE(host.grid()->currentIndex().column(), 1);
    // Leaving the grid gives the host its keys back.
    host.CustomerName->setFocus();
    // The count goes from 0 to 1 only now: the same key that moved within the grid starts the
    // host's search as soon as the focus is elsewhere.
    QVERIFY(host.keys->enabled());
    QTest::keyClick(host.CustomerName, Qt::Key_Return);
    QCOMPARE(host.searches, 1);
    QVERIFY(host.groups().hasUpdates()); // edited in the cache ...
    QCOMPARE(run.businessValue(countCodes).toInt(), codes); // ... and never written anywhere
}

void TestAttrRange::noRowsAreAdded()
{
    DemoRun run;
    Host host(*run.dm);
    QVERIFY(QTest::qWaitForWindowActive(&host.widget));
    const int rows = host.groups().rowCount();
    host.grid()->setFocus();
    // Starts on the last row, where Enter, Down or Insert could each lead a grid to append a
    // record. A new row would show up as a group that does not exist.
    host.grid()->setCurrentIndex(host.grid()->model()->index(rows - 1, 1));
    QTest::keyClick(host.editor(), Qt::Key_Return); // to the end column
    QTest::keyClick(host.editor(), Qt::Key_Return); // past the last row
    QTest::keyClick(host.editor(), Qt::Key_Down);
    // The key is sent to the editor and then to the grid itself, because each of them handles keys
    // on its own.
    QTest::keyClick(host.grid(), Qt::Key_Down);
    QTest::keyClick(host.grid(), Qt::Key_Insert);
    QCOMPARE(host.groups().rowCount(), rows);
    QCOMPARE(host.grid()->currentIndex().row(), rows - 1);
}

void TestAttrRange::pickingFillsTheFocusedColumnOnly()
{
    DemoRun run;
    Host host(*run.dm);
    QVERIFY(QTest::qWaitForWindowActive(&host.widget));
    const int siz = host.rowOf("SIZ");
    host.grid()->setFocus();
    // The end column is chosen first, so that the begin column is still null and can show whether
    // the pick touched it.
    host.grid()->setCurrentIndex(host.grid()->model()->index(siz, 2));
    int groupSeen = 0;
    // Queues a handler that selects the given code and accepts. The code is captured by value
    // because the handler runs after pick() has returned; groupSeen is a reference to a local that
    // outlives the dialog.
    auto pick = [&](const QString &code) {
        onNextDialog([&groupSeen, code](QDialog &d) {
            auto &search = static_cast<TFrSearchCusAttrCode &>(d);
            // Shows that the search was opened for the group of the current row and not for all
            // codes.
            groupSeen = search.AttrGroupId;
            for (int r = 0; r < search.QSearch.rowCount(); ++r)
                if (search.QSearch.value(r, "Code").toString() == code)
                    search.QSearch.setCurrentRow(r);
            search.accept();
        });
    };
    pick("M");
    // F5 in the cell opens the code search, and the call returns when it is closed, so the row can
    // be checked at once.
    QTest::keyClick(host.editor(), Qt::Key_F5);
    QCOMPARE(groupSeen, groupId(run, ItemKind::Customer, "SIZ"));
    QVERIFY(host.groups().value(siz, "BeginAttrCode").isNull());
    QCOMPARE(host.groups().value(siz, "EndAttrCode").toString(), QStringLiteral("M"));
    QVERIFY(host.editor());
    // The cell is still being edited after the pick, and its editor already shows the new code. An
    // old text there would overwrite the pick on leaving the cell.
    QCOMPARE(host.editor()->text(), QStringLiteral("M"));
    // Kept to compare with the instance after the second pick: the customer frame reuses one
    // search dialog.
    TFrSearchCusAttrCode *kept = host.FaSelectCustomerAttr1->codeSearch();
    // The cell's button does the same; the frame keeps its search. (The offscreen platform
    // sends no activation when a dialog closes; the window learns of it here.)
    QApplication::setActiveWindow(&host.widget);
    QTRY_VERIFY(host.grid()->isAncestorOf(QApplication::focusWidget()));
    host.grid()->setCurrentIndex(host.grid()->model()->index(siz, 1));
    pick("L");
    QVERIFY(host.editor());
    // The button is a child of the open editor, so it exists only while a cell is being edited.
    host.editor()->findChild<QToolButton *>("EllipsisButton")->click();
    // L has gone to the begin column, and M from the first pick is still in the end column.
    QCOMPARE(host.groups().value(siz, "BeginAttrCode").toString(), QStringLiteral("L"));
    QCOMPARE(host.groups().value(siz, "EndAttrCode").toString(), QStringLiteral("M"));
    QCOMPARE(host.FaSelectCustomerAttr1->codeSearch(), kept);
    QCOMPARE(ModalRunner::ran().size(), 2);
}

void TestAttrRange::noGroupsDisablesTheGrid()
{
    DemoRun run;
    // The groups have to be gone before Host is created, because its constructor reads them.
    run.business("DELETE FROM CusAttrGroup");
    Host host(*run.dm);
    QVERIFY(host.groups().isEmpty());
    QVERIFY(!host.grid()->isEnabled());
    QVERIFY(host.FaSelectCustomerAttr1->rangeConditions("C.Id").isEmpty());
    // No handler is queued here, so the click must return without opening a search. The empty list
    // below confirms that none was run.
    host.FaSelectCustomerAttr1->ellipsisClick(); // nothing to pick for
    QVERIFY(ModalRunner::ran().isEmpty());
}

void TestAttrRange::typedRangesRestrictASearch()
{
    DemoRun run;
    Host host(*run.dm);
    QVERIFY(QTest::qWaitForWindowActive(&host.widget));
    host.grid()->setFocus();
    host.grid()->setCurrentIndex(host.grid()->model()->index(host.rowOf("ZON"), 1));
    // No Enter follows, so the letter exists only in the open editor and not yet in the query row.
    typeText(host.editor(), "n");
    // Still in the cell when the host searches: what is typed counts.
    const auto c = host.FaSelectCustomerAttr1->rangeConditions("X.Id", "CusAttr");
    // Groups without a range add nothing, so the single typed code gives a single condition. The
    // second argument is the prefix of its parameter names, numbered from 0: CusAttrBegin0.
    QCOMPARE(c.conditions.size(), 1);
    QVERIFY(c.params.contains("CusAttrBegin0"));
    QCOMPARE(itemsFound(ItemKind::Customer, c), (QStringList {"C0007", "C0008", "C0009", "C0010"}));
    // Reading the groups again forgets every range.
    host.CustomerName->setFocus();
    // The focus has left the grid first, so no cell is being edited when its rows are replaced.
    host.FaSelectCustomerAttr1->reopenGroups();
    QVERIFY(host.FaSelectCustomerAttr1->rangeConditions("X.Id").isEmpty());
}

void TestAttrRange::productGridFollowsTheProductType()
{
    DemoRun run;
    QWidget window;
    // The layout makes window the parent of the frame, which is destroyed with it at the end of
    // the test.
    auto *frame = new TFaSelectProdAttr(*run.dm);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(frame);
    window.show();
    // The type is P from the start, before any call to SetProductType(), which then loads the
    // groups of that type.
    QCOMPARE(frame->ProductType(), QStringLiteral("P"));
    frame->SetProductType("P");
    QCOMPARE(
        frame->QProdAttrGroup.rowCount(),
        run.businessValue("SELECT COUNT(*) FROM ProdAttrGroup WHERE ProductType = 'P'").toInt());
    // Changing the type replaces the rows and does not add to them: only the one group of type S
    // is left.
    frame->SetProductType("S");
    QCOMPARE(frame->QProdAttrGroup.rowCount(), 1);
    QCOMPARE(frame->QProdAttrGroup.value(0, "Code").toString(), QStringLiteral("SVT"));
    QCOMPARE(frame->DgSelectProdAttr->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("คุณสมบัติสินค้า"));
    // A new code search for every pick.
    QPointer<QDialog> first;
    onNextDialog([&](QDialog &d) {
        first = &d;
        d.reject();
    });
    frame->DgSelectProdAttr->setFocus();
    frame->ellipsisClick();
    QVERIFY(first.isNull());
    QCOMPARE(ModalRunner::ran(), QStringList {"FrSearchProdAttrCode"});
    // No product type with groups: an empty grid, which the host disables itself.
    frame->SetProductType("Z");
    // The customer frame disables its grid when there are no groups. This one leaves it enabled,
    // so a host that wants it disabled has to do that.
    QVERIFY(frame->QProdAttrGroup.isEmpty());
    QVERIFY(frame->DgSelectProdAttr->isEnabled());
}

// As with any test class declared in a source file, its moc output has to be included after this
// line.
QTEST_MAIN(TestAttrRange)
#include "tst_attrrange.moc"
