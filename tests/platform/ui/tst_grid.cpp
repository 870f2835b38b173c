/*
 * Drives the data grid and the model behind it and compares what they show with the DataSet they
 * are bound to. Some tests use a bare DataSetModel, checking row counts, signals and cell texts;
 * the others bind a DbGrid, and most of those show it and send it real key or mouse events. State
 * is checked on both sides, because a change may start in the set and reach the view, or start in
 * the view and be written to the set. Tests that need large data feed the set from a source that
 * counts the rows it gives out, so lazy reading can be measured.
 */
#include "platform/db/DataSet.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

using namespace platform::ui;
using platform::db::DataSet;
using platform::db::RowSource;

namespace {

// A cursor over `total` generated rows that counts what it handed out.
class CountingSource : public RowSource
{
public:
    CountingSource(int total, int &handedOut)
        : m_total(total)
        , m_handedOut(handedOut)
    {
    }
    // Appends at most `max` rows and returns whether any remain, so the last batch may be short.
    // With 100 rows of which 81 are already out, a request for 40 adds 19 and returns false.
    bool fetch(int max, QVector<QVector<QVariant>> &out) override
    {
        for (int i = 0; i < max && m_next < m_total; ++i, ++m_next)
            out.append({m_next + 1, QStringLiteral("DVD%1").arg(m_next + 1, 6, 10, QChar('0')),
                        QStringLiteral("N")});
        // Adds the size of the whole vector, not just of the rows appended here, so the total is
        // right only when the caller passes an empty `out`.
        m_handedOut += int(out.size());
        return m_next < m_total;
    }

private:
    int m_total;
    int &m_handedOut;
    // Position of the next row, kept between calls. Row number and text are both derived from it:
    // position 99 gives Id 100 and "DVD000100".
    int m_next = 0;
};

// Only the row at index 1 carries "Y" in DelFlag; the colour test relies on that. Calling this
// again on an open set reopens it, which the current row test uses.
void openDocs(DataSet &set)
{
    set.openWith({"Id", "DVDNo", "DelFlag"},
                 {{1, "A1", "N"}, {2, "A2", "Y"}, {3, "A3", "N"}, {4, "A4", "N"}});
}

// The rectangle is in viewport coordinates, so clicks and grabs that use it must go to
// `grid.viewport()` and not to the grid itself.
QRect cellRect(DbGrid &grid, int row, int col)
{
    return grid.visualRect(grid.model()->index(row, col));
}

} // namespace

class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void modelFollowsEveryChange();
    void modelFetchesInBatches();
    void firstScreenWithoutReadingEverything();
    void currentRowFollowsBothWays();
    void titleClickReportsTheField();
    void cellParamsColourTheCells();
    void selectionStaysVisible();
    void enterMovesToTheNextCell();
    void insertAndDeleteWhereAllowed();
    void rightButtonDoesNotMoveTheRow();
    void editingWritesTheSet();
    void cellTexts_data();
    void cellTexts();
};

void TestGrid::modelFollowsEveryChange()
{
    DataSet set;
    DataSetModel model;
    // The tester is attached before the set, so it sees each reset, insert and removal the model
    // signals from the start. A signal that disagrees with the row count fails the test even where
    // no QCOMPARE looks.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setDataSet(&set);
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < 250; ++i)
        rows.append({i + 1, QStringLiteral("DVD%1").arg(i + 1), QStringLiteral("N")});
    set.openWith({"Id", "DVDNo", "DelFlag"}, rows);
    QCOMPARE(model.rowCount(), 250);
    set.setCurrentRow(10);
    set.insert();
    set.setValue("DVDNo", "NEW");
    QCOMPARE(model.data(model.index(10, 1)).toString(), QStringLiteral("NEW"));
    set.remove();
    set.setCurrentRow(0);
    set.remove();
    QCOMPARE(model.rowCount(), 249);
    // The edit and the append happen while notifications are held back, so the model has to catch
    // up when they are enabled again: 249 rows become 250.
    set.disableControls();
    set.setValue("DelFlag", "Y");
    set.append();
    set.enableControls();
    QCOMPARE(model.rowCount(), 250);
    set.cancelUpdates();
    // The count alone proves little here: the appended row goes and the deleted one returns, so it
    // is 250 before and after. The text of row 0 is what shows that the deletion was undone.
    QCOMPARE(model.rowCount(), 250);
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("DVD1"));
    set.close();
    QCOMPARE(model.rowCount(), 0);
}

void TestGrid::modelFetchesInBatches()
{
    DataSet set;
    DataSetModel model;
    model.setFetchBatch(40);
    model.setDataSet(&set);
    // The spy must exist before the set is opened, or the signal for the first row would be missed
    // and the count below would be 3.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    int handedOut = 0;
    set.openWith({"Id", "DVDNo", "DelFlag"}, {}, std::make_unique<CountingSource>(100, handedOut));
    QCOMPARE(model.rowCount(), 1); // opening reads one row to know whether there is any
    QVERIFY(model.canFetchMore({}));
    model.fetchMore({});
    QCOMPARE(model.rowCount(), 41);
    // The count goes from 41 to 81 and then to 100; the last batch brings only 19 rows, after
    // which canFetchMore must turn false or this loop would not end.
    while (model.canFetchMore({}))
        model.fetchMore({});
    QCOMPARE(model.rowCount(), 100);
    QCOMPARE(handedOut, 100);
    QCOMPARE(inserted.count(), 4); // the first row, then each batch announced once
    QCOMPARE(model.data(model.index(99, 1)).toString(), QStringLiteral("DVD000100"));
}

void TestGrid::firstScreenWithoutReadingEverything()
{
    DataSet set;
    DbGrid grid;
    grid.resize(400, 300);
    grid.setFetchBatch(50);
    grid.setDataSet(&set);
    int handedOut = 0;
    set.openWith({"Id", "DVDNo", "DelFlag"}, {},
                 std::make_unique<CountingSource>(500000, handedOut));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The first screen is filled...
    QTRY_VERIFY(grid.model()->rowCount() * grid.verticalHeader()->defaultSectionSize()
                >= grid.viewport()->height());
    // Lets fetches that are still queued run before the upper limit is checked. With one row read
    // on opening and batches of 50, a limit of 200 leaves room for three batches (151 rows) but
    // not for four (201).
    QCoreApplication::processEvents();
    // ...from a few batches, not from the half million rows behind them.
    QVERIFY2(handedOut <= 200, qPrintable(QString::number(handedOut)));
    const int before = handedOut;
    // The maximum is the end of the rows loaded so far, not of all 500000. Reaching it has to
    // bring in more, yet stay under 1000 in total.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    QTRY_VERIFY(handedOut > before);
    QVERIFY(handedOut < 1000);
}

void TestGrid::currentRowFollowsBothWays()
{
    DataSet set;
    openDocs(set);
    DbGrid grid;
    grid.setDataSet(&set);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.currentIndex().row(), 0);
    // The set is never touched here, so its current row can become 2 only if the grid passes the
    // click on. The steps after this one go the other way, from the set to the grid.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellRect(grid, 2, 1).center());
    QCOMPARE(set.currentRow(), 2);
    set.setCurrentRow(3);
    QCOMPARE(grid.currentIndex().row(), 3);
    QVERIFY(grid.selectionModel()->isRowSelected(3, {}));
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(set.currentRow(), 2);
    // Reopening goes back to the first row.
    openDocs(set);
    QCOMPARE(grid.currentIndex().row(), 0);
}

void TestGrid::titleClickReportsTheField()
{
    DataSet set;
    openDocs(set);
    DbGrid grid;
    grid.setDataSet(&set);
    // The two alignments differ on purpose: the header must report the last one, right, while the
    // cells keep their own. The fields also skip Id, so section 0 is DVDNo and not the first field
    // of the set.
    grid.setColumns({{"DVDNo", QStringLiteral("เลขที่"), 100, 0, Qt::AlignLeft, Qt::AlignRight},
                     {"DelFlag", "Flag"}});
    QStringList clicked;
    grid.onTitleClick = [&](const QString &field) { clicked << field; };
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.columnWidth(0), 100);
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("เลขที่"));
    QCOMPARE(
        grid.model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
        Qt::Alignment(Qt::AlignRight));
    QHeaderView *header = grid.horizontalHeader();
    // Clicking the second section first makes the expected list the reverse of the column order,
    // so the reported field must come from the section that was hit.
    for (int section : {1, 0}) {
        // The position is taken in the header's viewport, and five pixels in from the left edge
        // lands inside the section instead of on its border.
        const QPoint p(header->sectionViewportPosition(section) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, p);
    }
    QCOMPARE(clicked, (QStringList {"DelFlag", "DVDNo"}));
}

void TestGrid::cellParamsColourTheCells()
{
    DataSet set;
    openDocs(set);
    DbGrid grid;
    grid.setDataSet(&set);
    grid.onGetCellParams = [&](int row, const QString &, bool selected, CellParams &params) {
        // DelFlag is tested before `selected`, and that order is what lets red win on the current
        // row.
        if (set.value(row, "DelFlag").toString() == QLatin1String("Y"))
            params.background = Qt::red;
        else
            params.background = selected ? QColor(Qt::black) : QColor(Qt::white);
    };
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto colourAt = [&](int row) {
        // Reads the pixel the user would see instead of asking the delegate. The sample lies near
        // the right edge at mid-height, so it is meant to hit the background and not the cell's
        // letter.
        const QImage image = grid.viewport()->grab().toImage();
        const QRect r = cellRect(grid, row, 2);
        return QColor(image.pixel(r.right() - 3, r.center().y()));
    };
    QCOMPARE(colourAt(0), QColor(Qt::black)); // the current row
    QCOMPARE(colourAt(1), QColor(Qt::red));
    QCOMPARE(colourAt(2), QColor(Qt::white));
    set.setCurrentRow(1); // red wins over the selection
    QCOMPARE(colourAt(1), QColor(Qt::red));
    QCOMPARE(colourAt(0), QColor(Qt::white));
}

void TestGrid::selectionStaysVisible()
{
    DbGrid grid;
    const QPalette p = grid.palette();
    // Item views paint their selection with the Inactive colours while another window is active.
    // Giving both groups the same highlight keeps the current row as easy to see then.
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight),
             p.color(QPalette::Active, QPalette::Highlight));
    grid.setHintLines(
        {QStringLiteral("สีแดง : เอกสารยกเลิก"), QStringLiteral("สีน้ำเงิน : เอกสารรับ/จ่ายแล้ว")});
    QCOMPARE(grid.toolTip().split('\n').size(), 2);
}

void TestGrid::enterMovesToTheNextCell()
{
    DataSet set;
    openDocs(set);
    DbGrid grid;
    grid.setDataSet(&set);
    grid.setReadOnly(false);
    grid.setEnterMovesToNextCell(true);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    // The default columns are the three fields of the set, so from column 1 the first Enter
    // reaches the last column, 2, and the second wraps to column 0 of row 1.
    grid.setCurrentIndex(grid.model()->index(0, 1));
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(grid.currentIndex(), grid.model()->index(0, 2));
    QTest::keyClick(&grid, Qt::Key_Return); // past the last column: next row
    QCOMPARE(grid.currentIndex(), grid.model()->index(1, 0));
    QCOMPARE(set.currentRow(), 1);
    // Enter in a cell editor keeps the value and moves on.
    grid.setCurrentIndex(grid.model()->index(2, 1));
    QTest::keyClick(&grid, Qt::Key_F2);
    // The editor exists only while a cell is being edited, so it can be looked up only after F2
    // has opened it.
    auto *editor = grid.findChild<QLineEdit *>();
    QVERIFY(editor);
    // Selecting everything makes the typed text replace "A3" instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, "B3");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(set.value(2, "DVDNo").toString(), QStringLiteral("B3"));
    QCOMPARE(grid.currentIndex(), grid.model()->index(2, 2));
}

void TestGrid::insertAndDeleteWhereAllowed()
{
    // Collects the questions the grid asks and supplies the answers, so no real box stops the
    // test.
    ScriptedDialogs dialogs;
    DataSet set;
    openDocs(set);
    DbGrid grid;
    grid.setDataSet(&set);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    // Read-only: the keys do nothing.
    QTest::keyClick(&grid, Qt::Key_Insert);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(set.rowCount(), 4);
    QVERIFY(dialogs.shown().isEmpty());

    grid.setReadOnly(false);
    grid.setAllowInsert(true);
    grid.setAllowDelete(true);
    set.setCurrentRow(1);
    // The new row takes the index of the current one and pushes it down: row 1 is now the inserted
    // row and "A2" is at 2.
    QTest::keyClick(&grid, Qt::Key_Insert);
    QCOMPARE(set.rowCount(), 5);
    QCOMPARE(set.rowState(1), DataSet::RowState::Inserted);
    set.post();
    set.setCurrentRow(4);
    QTest::keyClick(&grid, Qt::Key_Down); // below the last row: a new one
    QCOMPARE(set.rowCount(), 6);
    QCOMPARE(set.currentRow(), 5);
    set.post();

    set.setCurrentRow(2);
    // The answer has to be queued before the key is sent, since the question is asked and answered
    // while the key is being handled.
    dialogs.answer(false);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(dialogs.texts(), QStringList {DbGrid::deleteQuestion()});
    QCOMPARE(dialogs.shown().at(0).background, QColor(Qt::blue));
    QCOMPARE(set.rowCount(), 6);
    dialogs.answer(true);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(set.rowCount(), 5);
    QCOMPARE(grid.model()->rowCount(), 5);
}

void TestGrid::rightButtonDoesNotMoveTheRow()
{
    DataSet set;
    openDocs(set);
    DbGrid grid;
    grid.setDataSet(&set);
    // Starts as NoButton so that a handler that is never called fails the first comparison.
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons held;
    Qt::KeyboardModifiers mods;
    grid.onMouseDown
        = [&](Qt::MouseButton b, Qt::MouseButtons bs, Qt::KeyboardModifiers m, QPoint) {
              button = b;
              held = bs;
              mods = m;
          };
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier,
                      cellRect(grid, 3, 0).center());
    QCOMPARE(button, Qt::RightButton);
    QCOMPARE(held, Qt::MouseButtons(Qt::RightButton));
    QCOMPARE(mods, Qt::ShiftModifier | Qt::ControlModifier);
    QCOMPARE(set.currentRow(), 0);
    int dbl = 0;
    grid.onDblClick = [&] { ++dbl; };
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellRect(grid, 3, 0).center());
    QCOMPARE(dbl, 1);
    QCOMPARE(set.currentRow(), 3);
}

void TestGrid::editingWritesTheSet()
{
    DataSet set;
    openDocs(set);
    DataSetModel model;
    model.setDataSet(&set);
    QVERIFY(!model.setData(model.index(1, 1), "X")); // read-only by default
    model.setEditable(true);
    // New columns renumber the model: DVDNo moves from column 1 to 0 and DelFlag becomes 1. The
    // closing `true` makes DelFlag read-only, so writing it is refused although the model as a
    // whole is editable.
    model.setColumns({{"DVDNo"}, {"DelFlag", "", 0, 0, Qt::AlignLeft, Qt::AlignLeft, true}});
    QVERIFY(model.setData(model.index(1, 0), "X"));
    QVERIFY(!model.setData(model.index(1, 1), "Y"));
    QCOMPARE(set.value(1, "DVDNo").toString(), QStringLiteral("X"));
    // The write was addressed to row 1 while the set stood on row 0, so writing through the model
    // also moves the set's current row.
    QCOMPARE(set.currentRow(), 1);
    QVERIFY(model.setData(model.index(1, 0), ""));
    QVERIFY(set.value(1, "DVDNo").isNull());
}

void TestGrid::cellTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << QVariant() << ""
                          << "";
    // A time of exactly midnight is taken as a plain date and left out of the text; any other
    // time, as in the next row, is shown after the date.
    QTest::newRow("date as SQLite stores it") << QVariant("2026-01-10 00:00:00") << ""
                                              << "10/01/2026";
    QTest::newRow("date-time as SQLite stores it") << QVariant("2026-01-10 08:05:00") << ""
                                                   << "10/01/2026 08:05:00";
    QTest::newRow("date value") << QVariant(QDateTime(QDate(2025, 12, 31), QTime(0, 0))) << ""
                                << "31/12/2025";
    // The whole text has to parse as a date. Matching only its first ten characters would turn
    // this note into a date and lose the rest.
    QTest::newRow("text that only starts like a date") << QVariant("2026-01-10 note") << ""
                                                       << "2026-01-10 note";
    QTest::newRow("number by its display format") << QVariant(1234.5) << "#,##0.00"
                                                  << "1,234.50";
    QTest::newRow("whole number without format") << QVariant(42) << ""
                                                 << "42";
    QTest::newRow("Thai text") << QVariant(QStringLiteral("ใบจัดส่ง")) << ""
                               << "ใบจัดส่ง";
}

void TestGrid::cellTexts()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    DataSet set;
    // The value goes through a one-cell set and the model, so the text checked is the one a grid
    // cell would receive.
    set.openWith({"V"}, {{value}});
    set.setDisplayFormat("V", format);
    DataSetModel model;
    model.setDataSet(&set);
    QCOMPARE(model.data(model.index(0, 0)).toString(), text);
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here after it.
QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
