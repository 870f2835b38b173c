/*
 * Drives the data-bound editors with key, mouse and focus events and checks both what the control
 * shows and what reaches the DataSet field behind it. A typical test opens a set from literal
 * rows, binds an editor, puts it in a window beside a plain line edit, types, and then moves the
 * focus to that second control to set off the checks made on leaving. Tests that depend on focus
 * first wait until the window is active, because a control in an inactive window does not become
 * the application's focus widget. Table-driven tests take their rows from the slot of the same
 * name ending in _data.
 */
#include "platform/core/Clock.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Combos.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace platform::ui;
using platform::db::DataSet;

namespace {

// A header row: Id, DocNo, DocDate, Amount.
void openHeader(DataSet &set)
{
    // Row 0 is filled in every column and row 1 has a null date and a null amount, so a test
    // switches between the filled and the empty case just by moving the current row.
    set.openWith({"Id", "DocNo", "DocDate", "Amount"},
                 {{1, "SP001", QDateTime(QDate(2025, 3, 1), QTime(0, 0)), 1234.5},
                  {2, "SP002", QVariant(), QVariant()}});
}

// A window with the editor under test and a second control to leave it for.
struct Window
{
    // The tests create the window after the DataSet and after the counters their callbacks refer
    // to. It is therefore destroyed first, and the editor never outlives what it is bound to.
    QWidget widget;
    QLineEdit *other = new QLineEdit;
    explicit Window(QWidget *editor)
    {
        auto *layout = new QVBoxLayout(&widget);
        // Adding to an installed layout makes the editor and `other` children of `widget`, which
        // deletes them. That is why the tests create editors with new and never delete them.
        layout->addWidget(editor);
        layout->addWidget(other);
        widget.show();
        // This is only a request to the window system. Tests that check the focus widget still
        // have to call qWaitForWindowActive.
        widget.activateWindow();
    }
};

} // namespace

// Qt Test runs the private slots one after another on a single object. The class has no fields, so
// each test builds its own set and editor and no row data carries over.
class TestEditors : public QObject
{
    Q_OBJECT

private slots:
    void editShowsAndWritesItsField();
    void upperCaseEdit();
    void dateEditWritesWholeDatesOnly();
    void dateTypedWhileTheEditKeepsTheFocus_data();
    void dateTypedWhileTheEditKeepsTheFocus();
    void emptyDateReadsAsToday();
    void invalidDateIsRefusedOnLeaving();
    void f5PicksFromTheCalendar();
    void numberFormats_data();
    void numberFormats();
    void invalidNumberIsRefusedOnLeaving();
    void calculator_data();
    void calculator();
    void calcEditTakesTheResult();
    void lookupComboStoresTheKey();
    void lookupComboMatchesKeys_data();
    void lookupComboMatchesKeys();
    void mappedComboNamesAndCodes();
};

void TestEditors::editShowsAndWritesItsField()
{
    DataSet set;
    auto *edit = new DbEdit;
    // Bound before the set is opened, so the edit has to follow the set from closed to open by
    // itself.
    edit->bind(&set, "DocNo");
    Window w(edit);
    QVERIFY(edit->isReadOnly()); // nothing to edit while the set is closed
    openHeader(set);
    QCOMPARE(edit->text(), QStringLiteral("SP001"));
    QVERIFY(!edit->isReadOnly());
    set.setCurrentRow(1);
    QCOMPARE(edit->text(), QStringLiteral("SP002"));
    edit->setFocus();
    edit->selectAll();
    // The first key replaces the selected "SP002" and the second is appended. The field is read
    // while the edit still has the focus, so writing must not wait for leaving.
    QTest::keyClicks(edit, "X9");
    QCOMPARE(set.value(1, "DocNo").toString(), QStringLiteral("X9"));
    QCOMPARE(set.rowState(1), DataSet::RowState::Modified);
    QCOMPARE(edit->cursorPosition(), 2); // the write did not echo back into the edit
    // The other direction: a value written by code must show in the edit even though it has the
    // focus.
    set.setValue("DocNo", "FROMCODE");
    QCOMPARE(edit->text(), QStringLiteral("FROMCODE"));
    edit->clear();
    // Compared as text, so a null field and an empty string both pass here.
    QCOMPARE(set.value(1, "DocNo").toString(), QString());
}

void TestEditors::upperCaseEdit()
{
    DataSet set;
    openHeader(set);
    auto *edit = new DbEdit;
    edit->setUpperCase(true);
    edit->bind(&set, "DocNo");
    Window w(edit);
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, "sp0a");
    // Thai has no capitals and passes unchanged.
    const QString thai = QStringLiteral("ก");
    // The event carries the character as its text, and a line edit inserts that text and not the
    // key code.
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(thai.at(0).unicode()), thai, Qt::NoModifier);
    QCOMPARE(edit->text(), QStringLiteral("SP0Aก"));
    QCOMPARE(set.value("DocNo").toString(), QStringLiteral("SP0Aก"));
    // Text set from code is converted as well, so the conversion cannot hang on key presses alone.
    edit->setText("abc");
    QCOMPARE(edit->text(), QStringLiteral("ABC"));
}

void TestEditors::dateEditWritesWholeDatesOnly()
{
    DataSet set;
    openHeader(set);
    auto *edit = new DbDateEdit;
    edit->bind(&set, "DocDate");
    Window w(edit);
    QCOMPARE(edit->displayText(), QStringLiteral("01/03/2025"));
    edit->setFocus();
    edit->setCursorPosition(0);
    // Digits overwrite in place and skip the separators: 01/03/2025 becomes 11/03/2025, then
    // 15/03/2025, and the last two keys turn the month into 02.
    QTest::keyClicks(edit, "1502");
    // "15/02/2025" is whole: the field follows.
    QCOMPARE(set.asDateTime("DocDate"), QDateTime(QDate(2025, 2, 15), QTime(0, 0)));
    edit->clear();
    QVERIFY(edit->isEmpty());
    QVERIFY(set.isNull("DocDate"));
    QTest::keyClicks(edit, "0304");
    QVERIFY(set.isNull("DocDate")); // "03/04/____" is not a date yet
    QTest::keyClicks(edit, "2026");
    QCOMPARE(set.asDateTime("DocDate").date(), QDate(2026, 4, 3));
    // Row 1 has a null date, so the 03/04/2026 just typed for row 0 must disappear from the edit.
    set.setCurrentRow(1);
    QVERIFY(edit->isEmpty());
}

void TestEditors::dateTypedWhileTheEditKeepsTheFocus_data()
{
    // `row` is the row that becomes current while the edit has the focus, `typed` the digits sent
    // after that, and `shown` the text expected once they are in.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The field changes under an edit that has the focus (a new document, a form's start date):
    // no focus-in comes, and the cursor stands at the end of the text.
    QTest::newRow("emptied") << 1 << "05022027" << "05/02/2027";
    QTest::newRow("a date shown") << 0 << "05022027" << "05/02/2027";
    // Two digits replace only the day of the date shown, so 01/03/2025 turns into 15/03/2025 and
    // keeps its month and year.
    QTest::newRow("a date shown, day only") << 0 << "15" << "15/03/2025";
}

void TestEditors::dateTypedWhileTheEditKeepsTheFocus()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    DataSet set;
    openHeader(set);
    // The set has two rows, so 1 - row is the other one. Starting there makes the later move to
    // `row` a real change of value under the focused edit.
    set.setCurrentRow(1 - row);
    auto *edit = new DbDateEdit;
    edit->bind(&set, "DocDate");
    Window w(edit);
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    edit->setFocus();
    QCOMPARE(QApplication::focusWidget(), edit);
    set.setCurrentRow(row);
    // Sets up the hard case on purpose: the cursor is behind the last character, yet typing has to
    // begin at the first digit.
    edit->setCursorPosition(edit->displayText().size());
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->displayText(), shown);
    // The field is checked only after leaving. Each `shown` in the table is a real date, so
    // nothing holds the focus back.
    w.other->setFocus();
    QCOMPARE(set.asDateTime("DocDate").date(), QDate::fromString(shown, "dd/MM/yyyy"));
}

void TestEditors::emptyDateReadsAsToday()
{
    // A clock fixed at 9 May 2026 makes "today" a known value.
    platform::ManualClock clock(QDateTime(QDate(2026, 5, 9), QTime(10, 30)));
    platform::Clock::install(&clock);
    DataSet set;
    openHeader(set);
    set.setCurrentRow(1);
    DbDateEdit edit;
    edit.bind(&set, "DocDate");
    QVERIFY(!edit.date().isValid());
    // The default changes only what date() returns. The field stays null, so looking at an empty
    // date does not modify the record.
    edit.setDefaultToday(true);
    QCOMPARE(edit.date(), QDate(2026, 5, 9));
    QVERIFY(set.isNull("DocDate"));
    platform::Clock::install(nullptr);
}

void TestEditors::invalidDateIsRefusedOnLeaving()
{
    // Collects the messages raised during the test, so that their text and number can be compared.
    ScriptedDialogs dialogs;
    DataSet set;
    openHeader(set);
    auto *edit = new DbDateEdit;
    edit->bind(&set, "DocDate");
    int exits = 0;
    // Counts completed exits. A refused attempt to leave must not call it.
    edit->onExit = [&] { ++exits; };
    Window w(edit);
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    set.setCurrentRow(1); // an empty date
    edit->setFocus();
    edit->setCursorPosition(0);
    // Fills all eight digits as 31/02/2025: complete as text, but February has no such day, so it
    // must not reach the field.
    QTest::keyClicks(edit, "31022025");
    w.other->setFocus();
    QCOMPARE(dialogs.texts(), QStringList {DbDateEdit::invalidDateMessage("31/02/2025")});
    QCOMPARE(QApplication::focusWidget(), edit);
    // The wrong text stays in place for the user to mend; it is not reset to the field's empty
    // value.
    QCOMPARE(edit->displayText(), QStringLiteral("31/02/2025"));
    QCOMPARE(exits, 0);
    QVERIFY(set.isNull("DocDate")); // nothing that is not a date reached the field
    // Mended, it leaves normally.
    edit->setCursorPosition(0);
    // Only the day is overwritten, 31 by 28, which makes the remaining 02/2025 a real date.
    QTest::keyClicks(edit, "28");
    w.other->setFocus();
    QCOMPARE(exits, 1);
    // Still the one message from the first attempt, so leaving with a mended date raised no second
    // one.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(set.asDateTime("DocDate").date(), QDate(2025, 2, 28));
}

void TestEditors::f5PicksFromTheCalendar()
{
    DataSet set;
    openHeader(set);
    auto *edit = new DbDateEdit;
    edit->bind(&set, "DocDate");
    edit->setCalendarTitle("Select a DeliveryDate");
    int exits = 0;
    edit->onExit = [&] { ++exits; };
    Window w(edit);
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F5);
    QCalendarWidget *cal = edit->calendar();
    QVERIFY(cal);
    // The QTRY macros keep processing events until the condition holds or time runs out. The popup
    // needs this because it opens and closes through the event loop.
    QTRY_VERIFY(cal->isVisible());
    QCOMPARE(cal->selectedDate(), QDate(2025, 3, 1));
    QVERIFY(cal->window()->findChild<QLabel *>()->text() == QLatin1String("Select a DeliveryDate"));
    cal->setSelectedDate(QDate(2025, 3, 20));
    // Selecting a date is not yet picking it. QCalendarWidget sends activated when the user
    // presses Enter or double-clicks, so the test emits it by hand.
    emit cal->activated(cal->selectedDate());
    QTRY_VERIFY(!edit->calendar());
    QCOMPARE(edit->displayText(), QStringLiteral("20/03/2025"));
    QCOMPARE(set.asDateTime("DocDate").date(), QDate(2025, 3, 20));
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(exits, 0); // the popup took the keyboard for a moment, the edit was never left

    // Escape closes the calendar and changes nothing.
    QTest::keyClick(edit, Qt::Key_F5);
    QTRY_VERIFY(edit->calendar() && edit->calendar()->isVisible());
    // The key goes to the popup's window, not to the edit.
    QTest::keyClick(edit->calendar()->window(), Qt::Key_Escape);
    QTRY_VERIFY(!edit->calendar());
    QCOMPARE(edit->displayText(), QStringLiteral("20/03/2025"));
}

void TestEditors::numberFormats_data()
{
    QTest::addColumn<QString>("displayFormat");
    QTest::addColumn<QString>("editFormat");
    QTest::addColumn<QVariant>("value");
    // `shown` is the text without the focus, `editing` the text with it.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("editing");
    QTest::newRow("grouped display, plain edit") << "#,##0.00"
                                                 << "0.00" << QVariant(1234.5) << "1,234.50"
                                                 << "1234.50";
    // A # decimal disappears when it is zero, and no bare point is left behind. With an empty edit
    // format the number is shown plainly, without grouping.
    QTest::newRow("optional decimals") << "#,##0.##"
                                       << "" << QVariant(1000000.0) << "1,000,000"
                                       << "1000000";
    // The third decimal is rounded, not cut off: -12.345 gives -12.35 in both formats.
    QTest::newRow("negative") << "#,##0.00"
                              << "0.00" << QVariant(-12.345) << "-12.35"
                              << "-12.35";
    QTest::newRow("null is empty") << "#,##0.00"
                                   << "0.00" << QVariant() << ""
                                   << "";
}

void TestEditors::numberFormats()
{
    QFETCH(QString, displayFormat);
    QFETCH(QString, editFormat);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QFETCH(QString, editing);
    DataSet set;
    openHeader(set);
    // Formats belong to the set's field and not to the edit, which picks them up through its
    // binding.
    set.setDisplayFormat("Amount", displayFormat);
    set.setEditFormat("Amount", editFormat);
    set.setValue("Amount", value);
    auto *edit = new DbNumberEdit;
    edit->bind(&set, "Amount");
    Window w(edit);
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    // The edit is first in the window and may have received the focus on activation, so the focus
    // is moved away before the unfocused text is read.
    w.other->setFocus();
    QCOMPARE(edit->text(), shown);
    edit->setFocus();
    QCOMPARE(edit->text(), editing);
    w.other->setFocus();
    QCOMPARE(edit->text(), shown);
}

void TestEditors::invalidNumberIsRefusedOnLeaving()
{
    ScriptedDialogs dialogs;
    DataSet set;
    openHeader(set);
    auto *edit = new DbNumberEdit;
    edit->bind(&set, "Amount");
    Window w(edit);
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    edit->setFocus();
    edit->selectAll();
    // Grouping commas are accepted while typing: "1,200.5" reaches the field as 1200.5 before the
    // edit is left.
    QTest::keyClicks(edit, "1,200.5");
    QCOMPARE(set.asFloat("Amount"), 1200.5);
    edit->setText("1.2.3"); // the validator stops typing it; code may still set it
    w.other->setFocus();
    QCOMPARE(dialogs.texts(), QStringList {DbNumberEdit::invalidNumberMessage("1.2.3")});
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->text(), QStringLiteral("1.2.3"));
    QCOMPARE(set.asFloat("Amount"), 1200.5);
    // Empty text is valid input. It lets the focus go and stores null, not zero.
    edit->clear();
    w.other->setFocus();
    QVERIFY(set.isNull("Amount"));
}

void TestEditors::calculator_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("display");
    QTest::newRow("adds") << "12+3=" << 0.0 << "15";
    // Each operator first finishes the one before: 2+3 is 5, times 4 is 20. Operator precedence
    // would give 14.
    QTest::newRow("left to right like a desk calculator") << "2+3*4=" << 0.0 << "20";
    // The first key is an operator, so the start value becomes the left operand: 21.25 times 2.
    QTest::newRow("continues from the edit's value") << "*2=" << 21.25 << "42.5";
    // In doubles this sum is 0.30000000000000004, so the display has to round the tail away.
    QTest::newRow("decimals without noise") << "0.1+0.2=" << 0.0 << "0.3";
    QTest::newRow("one decimal point") << "1..5=" << 0.0 << "1.5";
    QTest::newRow("backspace") << "123\b=" << 0.0 << "12";
    QTest::newRow("division by zero") << "1/0=" << 0.0 << "Error";
    // After the error, C has to bring back a usable state in which a 5 can be entered.
    QTest::newRow("clear after an error") << "1/0=C5=" << 0.0 << "5";
}

void TestEditors::calculator()
{
    QFETCH(QString, keys);
    QFETCH(double, start);
    QFETCH(QString, display);
    Calculator calc(start);
    for (QChar k : keys)
        calc.key(k);
    QCOMPARE(calc.display(), display);
}

void TestEditors::calcEditTakesTheResult()
{
    DataSet set;
    openHeader(set);
    auto *edit = new DbCalcEdit;
    edit->bind(&set, "Amount");
    Window w(edit);
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F5);
    QTRY_VERIFY(edit->calculator() && edit->calculator()->isVisible());
    QWidget *popup = edit->calculator();
    QTest::keyClicks(popup, "+0.5");
    // findChild compares the whole object name, so the asterisk is literal and names the multiply
    // button. One key is clicked so that the mouse path is covered next to typing.
    QTest::mouseClick(popup->findChild<QPushButton *>("Key*"), Qt::LeftButton);
    QTest::keyClicks(popup, "2");
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(!edit->calculator());
    // The calculator started from the field's 1234.5 and worked left to right. With precedence the
    // result would be 1235.5.
    QCOMPARE(set.asFloat("Amount"), 2470.0); // (1234.5 + 0.5) * 2
    QTRY_COMPARE(QApplication::focusWidget(), edit);
}

void TestEditors::lookupComboStoresTheKey()
{
    DataSet cars;
    cars.openWith({"Id", "Name"},
                  {{7, QStringLiteral("รถ 6 ล้อ")}, {9, QStringLiteral("รถ 10 ล้อ")}});
    DataSet header;
    header.openWith({"Id", "TypeOfCar"}, {{1, 9}, {2, QVariant()}});
    auto *combo = new DbLookupCombo;
    combo->setLookup(&cars, "Id", "Name");
    combo->bind(&header, "TypeOfCar");
    int changes = 0;
    combo->onChange = [&] { ++changes; };
    Window w(combo);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("รถ 10 ล้อ"));
    header.setCurrentRow(1);
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(changes, 0); // moving rows is not a change of the user's
    combo->setFocus();
    combo->setCurrentIndex(0);
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so
    // the test emits it to play the user's part.
    emit combo->activated(0);
    QCOMPARE(header.value(1, "TypeOfCar").toInt(), 7);
    QCOMPARE(changes, 1);
    // Key types differ between drivers: 9 stored as text still finds its row.
    header.setValue(0, 1, QStringLiteral("9"));
    // Row 0 was changed while row 1 was current. Moving back makes the combo look up the stored
    // key again, now the text "9" against the number 9.
    header.setCurrentRow(0);
    QCOMPARE(combo->currentText(), QStringLiteral("รถ 10 ล้อ"));
}

void TestEditors::lookupComboMatchesKeys_data()
{
    QTest::addColumn<QVariantList>("keys"); // of the list's rows, named "row 0", "row 1", ...
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("shown"); // -1: no row
    // The wanted key is second on purpose. Both texts convert to the number 0, so a purely numeric
    // comparison would stop at row 0.
    QTest::newRow("text keys find their own row")
        << QVariantList {"T2", "T1"} << QVariant("T1") << 1;
    QTest::newRow("a text key the list lacks shows no row")
        << QVariantList {"T2", "T1"} << QVariant("T9") << -1;
    // "X" also converts to 0, and a lookup that ignored the failed conversion would show the first
    // row.
    QTest::newRow("a text key does not match the key 0")
        << QVariantList {0, 5} << QVariant("X") << -1;
    QTest::newRow("a whole number stored as a double") << QVariantList {7, 9} << QVariant(9.0) << 1;
}

void TestEditors::lookupComboMatchesKeys()
{
    QFETCH(QVariantList, keys);
    QFETCH(QVariant, stored);
    QFETCH(int, shown);
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < keys.size(); ++i)
        rows.append({keys.at(i), QStringLiteral("row %1").arg(i)});
    DataSet list;
    list.openWith({"Code", "Name"}, rows);
    DataSet header;
    header.openWith({"Id", "Kind"}, {{1, stored}});
    // No window is needed here, because the matching row is chosen when the combo is bound.
    DbLookupCombo combo;
    combo.setLookup(&list, "Code", "Name");
    combo.bind(&header, "Kind");
    QCOMPARE(combo.currentIndex(), shown);
}

void TestEditors::mappedComboNamesAndCodes()
{
    QCOMPARE(MappedCombo::nameOf("Pellet\tP"), QStringLiteral("Pellet"));
    QCOMPARE(MappedCombo::codeOf("Pellet\tP"), QStringLiteral("P"));
    // An entry without a tab is its own code.
    QCOMPARE(MappedCombo::codeOf("**ALL**"), QStringLiteral("**ALL**"));
    DataSet set;
    set.openWith({"Kind"}, {{"W"}});
    MappedCombo combo;
    combo.setMapItems({"**ALL**", QStringLiteral("ผง\tW"), QStringLiteral("เม็ด\tP")});
    combo.bind(&set, "Kind");
    QCOMPARE(combo.currentText(), QStringLiteral("ผง"));
    QCOMPARE(combo.value(), QStringLiteral("W"));
    // Setting the index is enough here: the field receives the code "P", not the name shown.
    combo.setCurrentIndex(2);
    QCOMPARE(set.value("Kind").toString(), QStringLiteral("P"));
    combo.setValue("**ALL**");
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(set.value("Kind").toString(), QStringLiteral("**ALL**"));
    // A code missing from the list clears the selection, and value() then reads as empty text.
    combo.setValue("nothing");
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.value(), QString());
}

// The class carries Q_OBJECT and lives in a .cpp file, so its generated moc code must be included
// after the class.
QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
