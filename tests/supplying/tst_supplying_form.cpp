// The delivery-loading form driven by keys and clicks as a user drives it, on a real SQLite
// business database, reading what the dialogs service was asked to show.

#include "SupplyingFixture.h"

#include "fixtures/QtWarnings.h"
#include "platform/db/Dialect.h"

#include "forms/frames/Fa_GetDate.h"
#include "forms/frames/Fa_GetDocNo.h"
#include "forms/search/Fr_SearchDVDNo.h"
#include "forms/search/Fr_SearchIvNo.h"
#include "supplying/Fr_Supplying.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/report/Export.h"
#include "platform/reportui/PreviewWindow.h"
#include "platform/ui/Combos.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOption>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using fixture::BusinessDb;
using fixture::Program;
using fixture::RecordingDialogs;

// Drives the delivery form from outside: real key and mouse events go in, and what comes out is
// read from the widgets, the bound datasets, the dialogs shown and the rows stored in the
// database. init() builds the clock, dialogs, database and modal scripting for each test; the test
// then adjusts the database and calls openForm(), which builds the program and then the form on
// top of it. Helpers such as fillHeaderByKeys(), loadPickingList() and saveByF10() bring a
// document to a known state. Answers to questions are queued in m_dialogs before the key or click
// that raises them. cleanup() closes the form and takes everything down in reverse order.
class TestSupplyingForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after every data row, not once per function, so no
    // document, log row or number series carries over from one row to the next. That is why so
    // many tests can expect the first number of the year.
    void init();
    void cleanup();

    // Qt Test pairs a slot with the slot of the same name plus _data and runs the test once for
    // each row made there. A renamed test must therefore take its _data slot along, or it loses
    // its rows.
    void showsCaptionPanelsAndGrid_data() { fixtures::addBackendRows(); }
    void showsCaptionPanelsAndGrid();
    void wholeDocumentByKeysUnderAutomaticNumbering_data() { fixtures::addBackendRows(); }
    void wholeDocumentByKeysUnderAutomaticNumbering();
    void manualEmptyNumberShowsMessageAndStaysFresh_data() { fixtures::addBackendRows(); }
    void manualEmptyNumberShowsMessageAndStaysFresh();
    void typedNumberClearedOnLeavingDate_data() { fixtures::addBackendRows(); }
    void typedNumberClearedOnLeavingDate();
    void storedNumberWithBlanksOpensWithPrint_data();
    void storedNumberWithBlanksOpensWithPrint();
    void lockedPeriodDisablesSaveAndDelete_data() { fixtures::addBackendRows(); }
    void lockedPeriodDisablesSaveAndDelete();
    void cancelledDocumentReturnsToFreshOne_data();
    void cancelledDocumentReturnsToFreshOne();
    void blankDocumentShowsLineMessage_data() { fixtures::addBackendRows(); }
    void blankDocumentShowsLineMessage();
    void deleteLineButtonRenumbers_data() { fixtures::addBackendRows(); }
    void deleteLineButtonRenumbers();
    void vehicleTypeOverwritesLoadFigures_data() { fixtures::addBackendRows(); }
    void vehicleTypeOverwritesLoadFigures();
    void weightEditedInGridRewritesBagText_data() { fixtures::addBackendRows(); }
    void weightEditedInGridRewritesBagText();
    void weightStillInGridEditorIsSavedByF10_data() { fixtures::addBackendRows(); }
    void weightStillInGridEditorIsSavedByF10();
    void typedNumberReplacesTheNumberShown_data() { fixtures::addBackendRows(); }
    void typedNumberReplacesTheNumberShown();
    void textThatIsNoNumberLeavesTheLineAsItWas_data();
    void textThatIsNoNumberLeavesTheLineAsItWas();
    void loadingEditsClearedWhateverTheOutcome_data() { fixtures::addBackendRows(); }
    void loadingEditsClearedWhateverTheOutcome();
    void deleteCancelsStoredDocument_data() { fixtures::addBackendRows(); }
    void deleteCancelsStoredDocument();
    void numberSearchByF5OpensChosenDocument_data() { fixtures::addBackendRows(); }
    void numberSearchByF5OpensChosenDocument();
    void failingSaveKeepsScreenThenRetryWorks_data() { fixtures::addBackendRows(); }
    void failingSaveKeepsScreenThenRetryWorks();
    void sameManualNumberSavedByTwoPrograms_data() { fixtures::addBackendRows(); }
    void sameManualNumberSavedByTwoPrograms();
    void dateTypedAtOnceGoesIn_data();
    void dateTypedAtOnceGoesIn();
    void invoiceNumberTypedInLowerCaseLoads_data();
    void invoiceNumberTypedInLowerCaseLoads();
    void cellEditorKeys_data();
    void cellEditorKeys();
    void longTextsShownWhole();
    void loadBarFollowsTheLines_data() { fixtures::addBackendRows(); }
    void loadBarFollowsTheLines();
    void printShowsTheSheetOfTheStoredDocument_data() { fixtures::addBackendRows(); }
    void printShowsTheSheetOfTheStoredDocument();
    void invoiceChosenInTheSearchLoadsAsTyped_data();
    void invoiceChosenInTheSearchLoadsAsTyped();
    void saveChecksTheFocusedField_data();
    void saveChecksTheFocusedField();
    void textsTakeWhatTheirColumnsHold_data() { fixtures::addBackendRows(); }
    void textsTakeWhatTheirColumnsHold();
    void saveShowsTheNumberAndOffersTheSheet_data();
    void saveShowsTheNumberAndOffersTheSheet();
    void enterLoadsFromTheNumberOrTheButton_data();
    void enterLoadsFromTheNumberOrTheButton();
    void enterSkipsWhatTheVehicleTypeFilled();
    void tripByKeysToTheLoadingSheet_data() { fixtures::addBackendRows(); }
    void tripByKeysToTheLoadingSheet();

private:
    // `prepare` may change the program's records before the form is made.
    TFrSupplying &openForm(const std::function<void(Program &)> &prepare = {});
    // May be null while no widget of the application has the focus, for example just after a
    // dialog has closed. The helpers that send keys to it count on the form being active, which is
    // why tests wait for the window again after a search.
    QWidget *focused() const { return QApplication::focusWidget(); }
    void typeAt(QWidget *w, const QString &ascii);
    void enter() { QTest::keyClick(focused(), Qt::Key_Return); }
    // Date, number (empty under automatic numbering), carrier, vehicle type and plate by keys.
    void fillHeaderByKeys(TFrSupplying &f, const QString &date, const QString &no);
    // Needs an open document, so it comes after fillHeaderByKeys(). One yes is queued for the
    // question the load asks.
    void loadPickingList(TFrSupplying &f, const QString &no);
    void saveByF10(TFrSupplying &f);
    // Runs the rest of the test in the workspace with the loading sheet's template, as the
    // program runs in the folder of its templates; the returned guard goes back.
    std::shared_ptr<void> inTemplateFolder();
    // Keys pressed and typed one by one on the focused control, counted in m_keys; an answer to
    // a question is one key (Enter on Yes, or N).
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Counts one key per character, so a date of eight digits adds 8.
    void typeKeys(const QString &ascii);
    void answer(bool yes);
    // Grows only through press(), typeKeys() and answer(), or by a direct addition in the test.
    // Keys sent straight through QTest, or through enter(), are not counted.
    int m_keys = 0;

    // The members are declared in the order they are built. Should they ever be destroyed without
    // cleanup(), the reverse order of destruction still takes the form before the program, and the
    // clock last.
    std::unique_ptr<platform::ManualClock> m_clock;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<BusinessDb> m_db;
    // Stands in for the user inside modal dialogs: a test pushes a script to ModalRunner first and
    // then presses the key that opens the dialog, as that key press does not return until the
    // dialog has closed.
    std::unique_ptr<platform::ui::ScriptedModal> m_modal;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<TFrSupplying> m_form;
};

// Builds the surroundings only. The program and the form are left to openForm(), so a test can
// still change the configuration or stored rows before either of them reads anything.
void TestSupplyingForm::init()
{
    // Rows of a backend that cannot run here are skipped before anything is built.
    FIXTURE_BACKEND();
    fixtures::failOnQtWarnings();
    // The fixed day settles the expected numbers and dates: documents dated in 2026 get SP26...,
    // whatever day the test runs on. The January date used by the locked-period test is past for
    // the same reason.
    m_clock = std::make_unique<platform::ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    // Only a plain pointer is handed over, so the clock object must stay alive until cleanup()
    // installs null in its place.
    platform::Clock::install(m_clock.get());
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_db = std::make_unique<BusinessDb>();
    m_modal = std::make_unique<platform::ui::ScriptedModal>();
}

// Runs after a failed test too, when a check has returned early, so it must cope with whatever
// state the test reached. Resetting an empty unique_ptr does nothing.
void TestSupplyingForm::cleanup()
{
    // Empty when the test ended before openForm() had made the form; then there is no window to
    // close and no exit question to answer.
    if (m_form) {
        // The answer has to be queued before close(), because the question is asked while close()
        // is still running.
        m_dialogs->answers << true; // the exit question
        m_form->close();
        // The form was constructed with the program's dm and config, so it goes before the program
        // that owns them.
        m_form.reset();
    }
    m_program.reset();
    m_modal.reset();
    m_db.reset();
    m_dialogs.reset();
    // The clock is uninstalled before it is destroyed, so that the installed pointer never refers
    // to a deleted object.
    platform::Clock::install(nullptr);
    m_clock.reset();
}

// Returns a reference into m_form, valid until cleanup(). It cannot use QVERIFY or QCOMPARE, since
// these leave with a plain return and so fit only functions returning void; a window that fails to
// become active is reported with qWarning instead.
TFrSupplying &TestSupplyingForm::openForm(const std::function<void(Program &)> &prepare)
{
    m_program = std::make_unique<Program>();
    // Runs between the two constructors: the program has its records by now, and the form has not
    // yet read them. longTextsShownWhole() uses this moment to put in a long company name.
    if (prepare)
        prepare(*m_program);
    m_form = std::make_unique<TFrSupplying>(m_program->dm, m_program->config);
    m_form->show();
    m_form->activateWindow();
    // Focus widgets and key events depend on an active window. Without this wait the first
    // focused() of a test could still be null, as the window system activates a window some time
    // after show().
    if (!QTest::qWaitForWindowActive(m_form.get()))
        qWarning("the form did not become active");
    return *m_form;
}

// Sets the focus first, so that whatever the control does on focus-in happens before the first
// character. The text is limited to ASCII because QTest::keyClicks sends each character as a
// Latin-1 key.
void TestSupplyingForm::typeAt(QWidget *w, const QString &ascii)
{
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(w, ascii);
}

// Leaves an open document with the focus on the driver's edit, so a caller can type the driver's
// name at once. Each step checks where Enter has led, because the next keys go to that control.
// Under manual numbering `no` must not be blank: the form would then go back to the date instead
// of on to the carrier.
void TestSupplyingForm::fillHeaderByKeys(TFrSupplying &f, const QString &date, const QString &no)
{
    f.FaGetDate1->DocDate->setFocus(Qt::OtherFocusReason);
    // Home puts the cursor before the first digit, so the eight digits fill the date from its
    // start: "05022027" becomes 05/02/2027.
    QTest::keyClick(f.FaGetDate1->DocDate, Qt::Key_Home);
    QTest::keyClicks(f.FaGetDate1->DocDate, date);
    enter(); // to the delivery date
    QCOMPARE(focused(), f.DeliveryDate);
    enter(); // to the number
    QCOMPARE(focused(), f.FaGetDocNo1->DocNo);
    QTest::keyClicks(f.FaGetDocNo1->DocNo, no);
    enter(); // leaving the number opens the document
    QCOMPARE(focused(), f.ListTransportationCompany);
    // Down in a list with nothing chosen takes its first entry. After this header the stored
    // document has carrier 1 and vehicle type 1, which brings a load of 1000 and a full load of
    // 800.
    QTest::keyClick(f.ListTransportationCompany, Qt::Key_Down);
    enter();
    QCOMPARE(focused(), f.ListTypeOfCar);
    QTest::keyClick(f.ListTypeOfCar, Qt::Key_Down);
    enter();
    QCOMPARE(focused(), f.EdLicensePlate);
    QTest::keyClicks(f.EdLicensePlate, "80-1234");
    enter();
}

// Afterwards the number edit is empty and has the focus, whether or not lines were added, so calls
// can follow one another. MB0001 gives two lines, MB0003 three.
void TestSupplyingForm::loadPickingList(TFrSupplying &f, const QString &no)
{
    typeAt(f.EdNoTheLeaves, no);
    m_dialogs->answers << true;
    QTest::mouseClick(f.BtIncreaseTheNumberOfLeaves, Qt::LeftButton);
}

void TestSupplyingForm::saveByF10(TFrSupplying &f)
{
    // Answers the save question only. A successful save goes on to ask about printing, and a test
    // that wants the sheet queues a second answer itself. If the save is refused before its
    // question, this answer stays queued and the test has to clear it.
    m_dialogs->answers << true;
    // F10 goes to the focused control as from a real keyboard, so a cell editor or a half-typed
    // field takes part in the save. The form itself receives the key only when nothing has the
    // focus.
    QTest::keyClick(focused() ? focused() : &f, Qt::Key_F10);
}

// The caller must keep the returned pointer in a variable; a discarded one would be destroyed at
// once and switch the folder back before the test had used it.
std::shared_ptr<void> TestSupplyingForm::inTemplateFolder()
{
    const QString previous = QDir::currentPath();
    const QString folder = m_db->workspace().path();
    const QString sheet = QDir(folder).filePath("RP_Supplying.frf");
    // QFile::copy does not overwrite an existing file, so a sheet that is already there is left as
    // it is.
    if (!QFile::exists(sheet))
        QFile::copy(QStringLiteral(RPQLX_SOURCE_DIR "/templates/RP_Supplying.frf"), sheet);
    QDir::setCurrent(folder);
    // A shared_ptr made from nullptr with a deleter still runs that deleter when its last copy
    // goes, so no object is needed to carry the clean-up. The previous path is captured by value
    // because the local variable is gone by then.
    return std::shared_ptr<void>(nullptr, [previous](void *) { QDir::setCurrent(previous); });
}

// The key goes to whatever has the focus at this moment. During a modal script that is a control
// of the dialog, so its keys are counted in the same total.
void TestSupplyingForm::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(focused(), key, modifiers);
    ++m_keys;
}

void TestSupplyingForm::typeKeys(const QString &ascii)
{
    QTest::keyClicks(focused(), ascii);
    m_keys += int(ascii.size());
}

// Call it before the key that raises the question: the question is asked, and needs its answer,
// while that key press is still being handled.
void TestSupplyingForm::answer(bool yes)
{
    m_dialogs->answers << yes;
    ++m_keys;
}

// --- tests ----------------------------------------------------------------------------------

void TestSupplyingForm::showsCaptionPanelsAndGrid()
{
    // A form just opened, with no document yet: save and delete are disabled, print, copy and
    // history are hidden, and the second status panel is empty until a save writes the number
    // there.
    TFrSupplying &f = openForm();
    QCOMPARE(f.windowTitle(), "บันทึกการจัดส่ง [MFG15.08.04]");
    QCOMPARE(f.StatusBar1->panelText(0), "บริษัท ทดสอบ จำกัด");
    QCOMPARE(f.StatusBar1->panelText(1), QString());
    QCOMPARE(f.PnHeader->height(), 145);
    QCOMPARE(f.FaGetDocNo1->Label1->text(), "เลขที่ DVD");
    QVERIFY(!f.AcSave->isEnabled());
    QVERIFY(!f.AcDel->isEnabled());
    QVERIFY(!f.BPrint->isVisible());
    QVERIFY(!f.BCopy->isVisible());
    QVERIFY(!f.BHist->isVisible());
    QVERIFY(f.BtSearchNoTheLeaves->isVisible());
    QVERIFY(f.BtSearchBillNo->isVisible());
    QCOMPARE(focused(), f.FaGetDate1->DocDate);
    QCOMPARE(f.ListTransportationCompany->count(), 2);
    QCOMPARE(f.ListTypeOfCar->itemText(1), "รถ 6 ล้อ");
    const QStringList titles = {"ลำดับ",    "เลขที่",        "ชื่อลูกค้า (ชื่อย่อ)", "ชื่อสินค้า", "LOT",
                                "จำนวนถุง", "น้ำหนัก (กก.)", "น้ำหนักต่อแพ็ค",    "หมายเหตุ"};
    // The column count is compared first, so a column added to the grid fails here instead of
    // passing unnoticed behind the nine titles that are checked.
    QCOMPARE(f.DgDt->model()->columnCount(), titles.size());
    for (int c = 0; c < titles.size(); ++c)
        QCOMPARE(f.DgDt->model()->headerData(c, Qt::Horizontal).toString(), titles.at(c));

    // Enter walks the header in the form's tab order.
    const QList<QWidget *> order = {f.DeliveryDate,
                                    f.FaGetDocNo1->DocNo,
                                    f.ListTransportationCompany,
                                    f.ListTypeOfCar,
                                    f.EdLicensePlate,
                                    f.EdChaufFeur,
                                    f.EdLbEmployeesCar,
                                    f.EdActualLoad,
                                    f.EdNewLading,
                                    f.EdNoTheLeaves,
                                    f.EdBillNo, // an empty number moves on as its button does
                                    f.PreRcptBalance,
                                    f.EdNotes,
                                    f.DgDt};
    // Enter is pressed before each comparison, so the list starts with the control after the date.
    // No vehicle type is chosen on the way, and the three load figures are therefore stops; once a
    // type has filled them, Enter passes them by, as enterSkipsWhatTheVehicleTypeFilled() shows.
    for (QWidget *next : order) {
        enter();
        // Object names are compared instead of pointers, so that a failure names the control that
        // was reached.
        QCOMPARE(focused()->objectName(), next->objectName());
        // A control reached by Enter shows that it has the focus, as after Tab.
        QStyleOption option;
        // initFrom() copies the widget's own state and its window's keyboard-focus flag, which
        // styles commonly use to decide whether to draw a focus frame. A focus set without a
        // keyboard reason could give the first state without the second.
        option.initFrom(next);
        QVERIFY2(option.state.testFlag(QStyle::State_HasFocus)
                     && option.state.testFlag(QStyle::State_KeyboardFocusChange),
                 qPrintable(next->objectName()));
    }
}

void TestSupplyingForm::wholeDocumentByKeysUnderAutomaticNumbering()
{
    // The date lies in 2027 while the clock stands in 2026. The number SP27000001 therefore shows
    // that the series follows the document's date and not the current day.
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "05022027", "");
    QVERIFY(f.AcSave->isEnabled());
    QVERIFY(!f.AcDel->isEnabled());
    // Once the document is open its number is fixed: the edit stays disabled until a save, a
    // cancellation or a refused duplicate number enables it again.
    QVERIFY(!f.FaGetDocNo1->DocNo->isEnabled());
    // Vehicle type 1 copied its figures; the efficiency shows with two decimals.
    QCOMPARE(f.EdActualLoad->value().toDouble(), 1000.0);
    // The efficiency is the full load as a percentage of the actual load: 800 of 1000 gives 80.00.
    QCOMPARE(f.LbTheEfficiency->text(), "80.00");
    loadPickingList(f, "MB0001");
    QCOMPARE(m_dialogs->shown.last(), "ต้องการ Load ข้อมูล จาก ใบจัด ?");
    QCOMPARE(f.QDt.rowCount(), 2);
    // This text comes from the invoice as it stands. It is rewritten in the form's own format only
    // when a weight of the line is edited.
    QCOMPARE(f.DgDt->dataModel()->displayText(0, "Number"), "25 x 2 , 25 x 10.00");
    QCOMPARE(f.DgDt->dataModel()->displayText(1, "LotCode"), "L002");
    QCOMPARE(f.EdNoTheLeaves->text(), QString());
    QCOMPARE(focused(), f.EdNoTheLeaves);
    typeAt(f.EdBillNo, "PM0001");
    m_dialogs->answers << true;
    QTest::mouseClick(f.BtAddBillNo, Qt::LeftButton);
    // Two lines from the picking list and one from the bill: loading adds to the lines already
    // there.
    QCOMPARE(f.QDt.rowCount(), 3);

    // Cleared so that first() and the count of two below concern the save alone, without the
    // questions of the two loads.
    m_dialogs->shown.clear();
    saveByF10(f);
    QCOMPARE(m_dialogs->shown.first(), "จัดเก็บข้อมูล ?");
    QCOMPARE(m_db->scalar("SELECT DVDNo FROM SupplyingHd").toString(), "SP27000001");
    // Stored as the day alone, without the time of day.
    QCOMPARE(platform::db::dateTimeFromDb(m_db->scalar("SELECT SupplyingDate FROM SupplyingHd")),
             QDateTime(QDate(2027, 2, 5), QTime(0, 0)));
    QCOMPARE(m_db->scalar("SELECT LicensePlate FROM SupplyingHd").toString(), "80-1234");
    QCOMPARE(m_db->scalar("SELECT TypeOfCar FROM SupplyingHd").toInt(), 1);
    QCOMPARE(m_db->count("SupplyingDt"), 3);
    // row() joins the columns with a slash. A new document is logged under function 1 with
    // document id 0, and the number stands in the remark; cancelling is logged as 3 and printing
    // as 6.
    QCOMPARE(m_db->row("SELECT FunctionListId, DocumentId, Remark FROM UserLog"),
             "1/0/SP27000001");
    // A fresh document follows; the question after the save names the number.
    QCOMPARE(m_dialogs->shown.size(), 2);
    QCOMPARE(m_dialogs->shown.last(), "บันทึกเลขที่ SP27000001 แล้ว\rพิมพ์ใบจัดส่งสินค้า ?");
    QVERIFY(f.FaGetDocNo1->DocNo->isEnabled());
    QCOMPARE(f.FaGetDocNo1->DocNo->text(), QString());
    QVERIFY(!f.AcSave->isEnabled());
    QCOMPARE(f.QDt.rowCount(), 1); // the blank line of a fresh document
    QVERIFY(f.QDt.isNull("IvHd"));
    QCOMPARE(focused(), f.FaGetDate1->DocDate);
}

void TestSupplyingForm::manualEmptyNumberShowsMessageAndStaysFresh()
{
    // Set before openForm(), so that the form starts under manual numbering. The two blanks typed
    // as the number count as no number at all.
    m_db->setAutoRun(false);
    TFrSupplying &f = openForm();
    f.FaGetDocNo1->DocNo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(f.FaGetDocNo1->DocNo, "  ");
    enter();
    // Comparing the whole list shows that this message came once and that nothing else was asked.
    QCOMPARE(m_dialogs->shown, QStringList {"ท่านไม่ได้ป้อนเลขที่\rขณะนี้อยู่ในระบบที่ต้องกำหนดเลขเอง"});
    QVERIFY(!f.AcSave->isEnabled());
    QVERIFY(f.FaGetDocNo1->DocNo->isEnabled());
    QCOMPARE(focused(), f.FaGetDate1->DocDate);
}

void TestSupplyingForm::typedNumberClearedOnLeavingDate()
{
    // The typed number is already open when the focus returns to the date. Leaving the date drops
    // it, and the save then takes the next number of the series, SP26000001, instead of MINE1.
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "mine1");
    QCOMPARE(f.FaGetDocNo1->DocNo->text(), "MINE1"); // upper case as typed
    f.FaGetDate1->DocDate->setFocus(Qt::OtherFocusReason);
    enter(); // leaving the date drops the typed number
    QCOMPARE(f.FaGetDocNo1->DocNo->text(), QString());
    loadPickingList(f, "MB0001");
    saveByF10(f);
    QCOMPARE(m_db->scalar("SELECT DVDNo FROM SupplyingHd").toString(), "SP26000001");
}

void TestSupplyingForm::storedNumberWithBlanksOpensWithPrint_data()
{
    // The setting decides only whether the print action is enabled. The button is shown for a
    // stored document in both rows.
    fixtures::BackendRows rows;
    QTest::addColumn<QString>("printOld");
    rows.newRow("print allowed") << "Y";
    rows.newRow("print not allowed") << "N";
}

void TestSupplyingForm::storedNumberWithBlanksOpensWithPrint()
{
    QFETCH(QString, printOld);
    // PrintOldDocument is changed before the program and the form are made, so both start with the
    // row's value.
    m_db->exec("UPDATE Config SET PrintOldDocument = :P", {{"P", printOld}});
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    QVERIFY(!f.BPrint->isVisible());
    loadPickingList(f, "MB0001");
    saveByF10(f);

    f.FaGetDocNo1->DocNo->setFocus(Qt::OtherFocusReason);
    // The blanks around the number are dropped in the lookup; otherwise no stored document would
    // match and a different one would be opened.
    QTest::keyClicks(f.FaGetDocNo1->DocNo, " SP26000001  ");
    enter();
    QCOMPARE(f.QDt.rowCount(), 2);
    QCOMPARE(f.EdLicensePlate->text(), "80-1234");
    QCOMPARE(f.DgDt->dataModel()->displayText(0, "CusName"), "บริษัท เอ จำกัด");
    QVERIFY(f.AcSave->isEnabled());
    QVERIFY(f.AcDel->isEnabled());
    QVERIFY(f.BPrint->isVisible());
    QCOMPARE(f.AcPrint->isEnabled(), printOld == "Y");
    QVERIFY(!f.FaGetDocNo1->DocNo->isEnabled());
}

void TestSupplyingForm::lockedPeriodDisablesSaveAndDelete()
{
    const QString locked = "รอบบัญชีนี้ถูกผ่านรายการบัญชีไปแล้ว ไม่สามารถเพิ่มเติม หรือ แก้ไขได้";
    // January 2026 is a closed period in the fixture's data. The closed period is met from both
    // sides: a new document dated into it, and a stored document that lies in it.
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "20012026", "");
    loadPickingList(f, "MB0001");
    m_dialogs->shown.clear();
    saveByF10(f);
    // Refused before the question: nothing stored, the document stays to be dated again.
    QCOMPARE(m_dialogs->shown, QStringList {locked});
    // The refusal came before the save question, so the yes from saveByF10() is still queued. Left
    // there, it would answer a later question that the test did not mean it for.
    m_dialogs->answers.clear();
    QCOMPARE(m_db->count("SupplyingHd"), 0);
    QVERIFY(f.AcSave->isEnabled());
    QCOMPARE(f.QDt.rowCount(), 2);
    f.FaGetDate1->DocDate->setFocus(Qt::OtherFocusReason);
    // No Home key is needed here, because the date edit places the cursor at its start when it
    // gets the focus.
    QTest::keyClicks(f.FaGetDate1->DocDate, "20022026");
    saveByF10(f);
    QCOMPARE(m_db->count("SupplyingHd"), 1);

    // Stored before January was closed: opened, it can be neither changed nor cancelled.
    m_db->exec("UPDATE SupplyingHd SET SupplyingDate = '2026-01-20 00:00:00'");
    m_dialogs->shown.clear();
    f.FaGetDocNo1->DocNo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(f.FaGetDocNo1->DocNo, "SP26000001");
    enter();
    QCOMPARE(m_dialogs->shown.first(), locked);
    QVERIFY(!f.AcSave->isEnabled());
    QVERIFY(!f.AcDel->isEnabled());
    QCOMPARE(f.QDt.rowCount(), 2);
}

void TestSupplyingForm::cancelledDocumentReturnsToFreshOne_data()
{
    // The two kinds of numbering part after the message. The number is emptied and the opening
    // goes on with an empty number, which starts a document in one case and is refused in the
    // other.
    fixtures::BackendRows rows;
    QTest::addColumn<bool>("automatic");
    rows.newRow("automatic numbering") << true;
    rows.newRow("manual numbering") << false;
}

void TestSupplyingForm::cancelledDocumentReturnsToFreshOne()
{
    QFETCH(bool, automatic);
    // The cancelled document has a plate and a line of its own, so the checks below can tell
    // whether any part of it has been left on the screen.
    m_db->exec("INSERT INTO SupplyingHd (Id, DelFlag, SupplyingDate, DVDNo, LicensePlate) "
               "VALUES (50, 'Y', '2026-03-01 00:00:00', 'OLD1', 'กข 1')");
    m_db->exec("INSERT INTO SupplyingDt (SupplyingHd, RecNo, IvHd, Customer, Product, LotNo) "
               "VALUES (50, 1, 1, 1, 1, 1)");
    m_db->setAutoRun(automatic);
    TFrSupplying &f = openForm();
    f.FaGetDocNo1->DocNo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(f.FaGetDocNo1->DocNo, "OLD1");
    enter();
    // value() returns an empty string for a missing entry, so a message that was never shown fails
    // the comparison instead of reading past the end of the list.
    QCOMPARE(m_dialogs->shown.value(0), "เอกสารถูกยกเลิกแล้ว");
    QCOMPARE(f.FaGetDocNo1->DocNo->text(), QString());
    // Zero lines or one blank line are both accepted; what matters is that no line still points to
    // an invoice.
    QVERIFY(f.QDt.rowCount() <= 1);
    QVERIFY(f.QDt.isNull("IvHd"));
    QVERIFY(f.QHd.isNull("LicensePlate"));
    QVERIFY(!f.AcDel->isEnabled());
    if (automatic) {
        // The empty number opens a new document under automatic numbering.
        QCOMPARE(m_dialogs->shown.size(), 1);
        QVERIFY(f.AcSave->isEnabled());
    } else {
        QCOMPARE(m_dialogs->shown.value(1), "ท่านไม่ได้ป้อนเลขที่\rขณะนี้อยู่ในระบบที่ต้องกำหนดเลขเอง");
        QVERIFY(!f.AcSave->isEnabled());
        QVERIFY(f.FaGetDocNo1->DocNo->isEnabled());
    }
}

void TestSupplyingForm::blankDocumentShowsLineMessage()
{
    // A document whose only line is blank cannot be saved. The single message in the list shows
    // that this is checked before the save question is asked.
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    // Down in the empty grid gives a blank line.
    f.DgDt->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.DgDt, Qt::Key_Insert);
    QCOMPARE(f.QDt.rowCount(), 1);
    m_dialogs->shown.clear();
    saveByF10(f);
    QCOMPARE(m_dialogs->shown,
             QStringList {"ไม่ได้เพิ่มเลขที่ใบจัด หรือ เลขที่บิล หรือ "
                          "ป้อนจำนวนถุง หรือ น้ำหนักผิดพลาด!"});
    // The blank line is removed in the attempt although nothing is saved. The document stays open,
    // so lines can still be added and saved.
    QCOMPARE(f.QDt.rowCount(), 0);
    QCOMPARE(m_db->count("SupplyingHd"), 0);
    QVERIFY(f.AcSave->isEnabled());
}

void TestSupplyingForm::deleteLineButtonRenumbers()
{
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    loadPickingList(f, "MB0003"); // three lines
    f.DgDt->setCurrentIndex(f.DgDt->model()->index(0, 0));
    QTest::mouseClick(f.BtDeleteLine, Qt::LeftButton);
    QCOMPARE(f.QDt.rowCount(), 2);
    QCOMPARE(f.DgDt->dataModel()->displayText(0, "RecNo"), "1");
    QCOMPARE(f.DgDt->dataModel()->displayText(1, "RecNo"), "2");
    QCOMPARE(focused(), f.DgDt);
    // After a deletion the grid has the focus again with the product name as its current column,
    // so work can go on by keys.
    QCOMPARE(f.DgDt->fieldOf(f.DgDt->currentIndex().column()), "ProductName");
    saveByF10(f);
    QCOMPARE(m_db->count("SupplyingDt"), 2);
    platform::db::Query q(m_db->connection(),
                          "SELECT RecNo, Product FROM SupplyingDt ORDER BY RecNo");
    q.open();
    QCOMPARE(q.value(0, "RecNo").toInt(), 1);
    QCOMPARE(q.value(0, "Product").toInt(), 2);
    QCOMPARE(q.value(1, "RecNo").toInt(), 2);
}

void TestSupplyingForm::vehicleTypeOverwritesLoadFigures()
{
    // The figures are first typed by hand, 8 of 10 giving 80.00, so that choosing the other type
    // has something to overwrite. It brings 3 workers, 5000 and 6000, hence 120.00; an efficiency
    // above 100 is shown as it is.
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    typeAt(f.EdActualLoad, "10");
    enter();
    QCOMPARE(focused(), f.EdNewLading);
    QTest::keyClicks(f.EdNewLading, "8");
    enter();
    QCOMPARE(f.LbTheEfficiency->text(), "80.00");
    f.ListTypeOfCar->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.ListTypeOfCar, Qt::Key_Down); // the six-wheeler
    QCOMPARE(f.EdLbEmployeesCar->value().toInt(), 3);
    QCOMPARE(f.EdActualLoad->value().toDouble(), 5000.0);
    QCOMPARE(f.EdNewLading->value().toDouble(), 6000.0);
    QCOMPARE(f.LbTheEfficiency->text(), "120.00");
}

void TestSupplyingForm::weightEditedInGridRewritesBagText()
{
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    loadPickingList(f, "MB0001");
    // The column is looked up by its field name, so the test does not depend on the order of the
    // grid's columns.
    const int packColumn = f.DgDt->dataModel()->columnOf("WeightPerPack");
    f.DgDt->setFocus(Qt::OtherFocusReason);
    f.DgDt->setCurrentIndex(f.DgDt->model()->index(1, packColumn));
    QTest::keyClick(f.DgDt, Qt::Key_F2);
    QVERIFY(f.EdWeightPerPack());
    QCOMPARE(focused(), f.EdWeightPerPack());
    // The old weight is selected first, so the typed digits replace it instead of being added to
    // it.
    QTest::keyClick(f.EdWeightPerPack(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.EdWeightPerPack(), "20");
    QTest::keyClick(f.EdWeightPerPack(), Qt::Key_Return);
    // Enter ends the edit and moves on to the next cell of the same line.
    QCOMPARE(focused(), f.DgDt);
    QCOMPARE(f.DgDt->fieldOf(f.DgDt->currentIndex().column()), "Notes");
    QCOMPARE(f.DgDt->currentIndex().row(), 1);
    QCOMPARE(f.QDt.value(1, "WeightPerPack").toDouble(), 20.0);
    QCOMPARE(f.QDt.value(1, "Number").toString(), "20 x 2 , 1 x 10");
    // The first line keeps the invoice's text as long as its weights are not changed.
    QCOMPARE(f.QDt.value(0, "Number").toString(), "25 x 2 , 25 x 10.00");
}

void TestSupplyingForm::weightStillInGridEditorIsSavedByF10()
{
    // The same edit as in weightEditedInGridRewritesBagText(), but without Enter: the number
    // exists only in the editor when F10 is pressed. The check reads the table, so a save that
    // ignored the open editor would store 25.
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    loadPickingList(f, "MB0001");
    const int packColumn = f.DgDt->dataModel()->columnOf("WeightPerPack");
    f.DgDt->setFocus(Qt::OtherFocusReason);
    f.DgDt->setCurrentIndex(f.DgDt->model()->index(1, packColumn));
    QTest::keyClick(f.DgDt, Qt::Key_F2);
    QCOMPARE(focused(), f.EdWeightPerPack());
    QTest::keyClick(f.EdWeightPerPack(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.EdWeightPerPack(), "20");
    // F10 from inside the editor: the line takes the number (and its bag text) before saving.
    m_dialogs->shown.clear();
    saveByF10(f);
    QCOMPARE(m_dialogs->shown.first(), "จัดเก็บข้อมูล ?");
    QCOMPARE(m_db->scalar("SELECT WeightPerPack FROM SupplyingDt WHERE RecNo = 2").toDouble(),
             20.0);
    QCOMPARE(m_db->scalar("SELECT Number FROM SupplyingDt WHERE RecNo = 2").toString(),
             "20 x 2 , 1 x 10");
}

void TestSupplyingForm::typedNumberReplacesTheNumberShown()
{
    // Numbers are selected when the focus arrives by key, so typing replaces them. Were the digits
    // added to the 1000 already shown, the value would not be 2000, nor the efficiency 800 / 2000
    // = 40.00.
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", ""); // the vehicle type's load 1000, full load 800
    // Tab is used here because Enter on the driver skips the figures that the vehicle type has
    // filled.
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), f.EdLbEmployeesCar);
    enter();
    QCOMPARE(focused(), f.EdActualLoad);
    QTest::keyClicks(f.EdActualLoad, "2000");
    enter();
    QCOMPARE(f.EdActualLoad->value().toDouble(), 2000.0);
    QCOMPARE(f.LbTheEfficiency->text(), "40.00");

    // Typing on a weight cell opens its editor with the typed digits in place of the weight.
    loadPickingList(f, "MB0001");
    f.DgDt->setFocus(Qt::OtherFocusReason);
    f.DgDt->setCurrentIndex(f.DgDt->model()->index(1, f.DgDt->dataModel()->columnOf("Weight")));
    // This first 5 both opens the editor and becomes its text, and the second 5 makes it 55. In
    // packs of 25 that is two full packs and one of 5 kg.
    QTest::keyClick(f.DgDt, Qt::Key_5, Qt::NoModifier);
    QCOMPARE(focused(), f.EdWeight());
    QTest::keyClicks(f.EdWeight(), "5");
    QTest::keyClick(f.EdWeight(), Qt::Key_Return);
    QCOMPARE(f.QDt.value(1, "Weight").toDouble(), 55.0);
    QCOMPARE(f.QDt.value(1, "Number").toString(), "25 x 2 , 1 x 5");
}

void TestSupplyingForm::textThatIsNoNumberLeavesTheLineAsItWas_data()
{
    // Each text is a possible start of a number, so the editor lets it be typed, yet it is no
    // number by itself. It can be refused only when the edit ends.
    fixtures::BackendRows rows;
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    rows.newRow("weight, a minus alone") << "Weight"
                                           << "-";
    rows.newRow("weight, a point alone") << "Weight"
                                           << ".";
    rows.newRow("pack weight, a plus alone") << "WeightPerPack"
                                               << "+";
}

void TestSupplyingForm::textThatIsNoNumberLeavesTheLineAsItWas()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    loadPickingList(f, "MB0001");
    m_dialogs->shown.clear();
    f.DgDt->setFocus(Qt::OtherFocusReason);
    f.DgDt->setCurrentIndex(f.DgDt->model()->index(1, f.DgDt->dataModel()->columnOf(field)));
    QTest::keyClick(f.DgDt, Qt::Key_F2);
    QWidget *editor = focused();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // Exactly one message is expected. An editor that handed over its value twice, once for Enter
    // and once for losing the focus, would show two.
    QCOMPARE(m_dialogs->shown,
             QStringList {platform::ui::DbNumberEdit::invalidNumberMessage(typed)});
    // Both weights and the bag text are compared, since a refused value must not set off the
    // rewriting of the text either.
    QCOMPARE(f.QDt.value(1, "Weight").toDouble(), 50.0);
    QCOMPARE(f.QDt.value(1, "WeightPerPack").toDouble(), 25.0);
    QCOMPARE(f.QDt.value(1, "Number").toString(), "25 x 2");
}

void TestSupplyingForm::loadingEditsClearedWhateverTheOutcome()
{
    // The same picking list is asked for twice, the second time with a blank in front. It is still
    // recognised as loaded, so no line is doubled: the count is still 2 after the bill is
    // declined.
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    loadPickingList(f, "MB0001");
    m_dialogs->shown.clear();
    loadPickingList(f, " MB0001");
    QCOMPARE(m_dialogs->shown.last(), "โหลด ใบจัดเลขที่  MB0001 มาแล้ว");
    QCOMPARE(f.EdNoTheLeaves->text(), QString());
    QCOMPARE(focused(), f.EdNoTheLeaves);
    // Answered No: nothing loads, the edit is cleared all the same.
    typeAt(f.EdBillNo, "PM0001");
    m_dialogs->answers << false;
    QTest::mouseClick(f.BtAddBillNo, Qt::LeftButton);
    QCOMPARE(f.QDt.rowCount(), 2);
    QCOMPARE(f.EdBillNo->text(), QString());
    // An empty edit moves the focus on without asking.
    m_dialogs->shown.clear();
    f.EdBillNo->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(f.BtAddBillNo, Qt::LeftButton);
    QVERIFY(m_dialogs->shown.isEmpty());
    QCOMPARE(focused(), f.PreRcptBalance);
}

void TestSupplyingForm::deleteCancelsStoredDocument()
{
    // Deleting keeps the row and only sets its DelFlag to Y. Only a stored document can be
    // cancelled, so it is saved and then opened again by its number.
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    loadPickingList(f, "MB0001");
    saveByF10(f);
    f.FaGetDocNo1->DocNo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(f.FaGetDocNo1->DocNo, "SP26000001");
    enter();
    m_dialogs->answers << true;
    QTest::keyClick(focused(), Qt::Key_F8);
    QCOMPARE(m_dialogs->shown.last(), "ลบบิลการจัดส่งเลขที่ SP26000001 ?");
    QCOMPARE(m_db->scalar("SELECT DelFlag FROM SupplyingHd").toString(), "Y");
    // Sorting by Id downwards puts the newest log row first, which is the one written for the
    // cancellation.
    QCOMPARE(m_db->scalar("SELECT FunctionListId FROM UserLog ORDER BY Id DESC").toInt(), 3);
    QVERIFY(!f.AcDel->isEnabled());
    QVERIFY(f.FaGetDocNo1->DocNo->isEnabled());
}

void TestSupplyingForm::numberSearchByF5OpensChosenDocument()
{
    // Two documents are stored, SP26000001 with two lines and SP26000002 with three. The three
    // lines at the end show that the chosen one was opened.
    TFrSupplying &f = openForm();
    for (const char *list : {"MB0001", "MB0003"}) {
        fillHeaderByKeys(f, "10032026", "");
        loadPickingList(f, list);
        saveByF10(f);
    }
    QString caption;
    // The script is pushed before F5, because the key press returns only after the dialog has been
    // closed. It captures by reference, which works because it runs before this function ends.
    platform::ui::ModalRunner::push([&](QDialog &dialog) {
        // The cast is not checked at run time. It holds because F5 in the number edit opens this
        // very dialog, which the name returned by ran() confirms afterwards.
        auto &search = static_cast<TFrSearchDVDNo &>(dialog);
        caption = search.windowTitle();
        QCOMPARE(search.TableName, "SupplyingHd");
        // Part of a number is enough: "0002" finds SP26000002 alone.
        search.Code->setText("0002");
        search.BtSearchClick();
        QCOMPARE(search.QSearch.rowCount(), 1);
        QTest::mouseClick(search.BtOk, Qt::LeftButton);
    });
    f.FaGetDocNo1->DocNo->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.FaGetDocNo1->DocNo, Qt::Key_F5);
    QCOMPARE(platform::ui::ModalRunner::ran(), QStringList {"FrSearchDVDNo"});
    QCOMPARE(caption, "ค้นหาเลขที่ DVD");
    QCOMPARE(f.FaGetDocNo1->DocNo->text(), "SP26000002");
    f.activateWindow(); // the dialog's window has gone; the form gets the keyboard back
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(focused(), f.FaGetDocNo1->DocNo);
    enter(); // leaving the number opens the chosen document
    QCOMPARE(f.QDt.rowCount(), 3);
    QVERIFY(f.AcDel->isEnabled());
}

void TestSupplyingForm::failingSaveKeepsScreenThenRetryWorks()
{
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    QTest::keyClicks(f.EdChaufFeur, "somchai");
    loadPickingList(f, "MB0001");
    // The second line is made to fail, so the header and the first line have already been written
    // when the error comes. Empty tables afterwards therefore show that the whole save is rolled
    // back, its log row included.
    m_db->failOn("FailSecondLine", "SupplyingDt", "INSERT", "NEW.RecNo = 2", "injected line failure");
    m_dialogs->answers << true;
    // The error leaves the handler for the program-wide one.
    QVERIFY_THROWS_EXCEPTION(platform::Error, f.AcSaveExecute());
    QCOMPARE(m_db->count("SupplyingHd"), 0);
    QCOMPARE(m_db->count("SupplyingDt"), 0);
    QCOMPARE(m_db->count("UserLog"), 0);
    QCOMPARE(f.EdChaufFeur->text(), "somchai");
    QCOMPARE(f.EdLicensePlate->text(), "80-1234");
    QCOMPARE(f.ListTransportationCompany->currentText(), "ขนส่งเร็ว");
    QCOMPARE(f.DgDt->model()->rowCount(), 2);
    QVERIFY(f.AcSave->isEnabled());

    m_db->dropFailure("FailSecondLine", "SupplyingDt");
    saveByF10(f);
    // Still the first number of the series: the failed attempt has not used one up.
    QCOMPARE(m_db->scalar("SELECT DVDNo FROM SupplyingHd").toString(), "SP26000001");
    QCOMPARE(m_db->scalar("SELECT ChaufFeur FROM SupplyingHd").toString(), "somchai");
    QCOMPARE(m_db->count("SupplyingDt"), 2);
    QVERIFY(f.QDt.isNull("IvHd")); // a fresh document after the save
}

void TestSupplyingForm::sameManualNumberSavedByTwoPrograms()
{
    // Only manual numbering lets two programs pick the same number. Both open DVD-7 while nothing
    // is stored under it, so the clash can show only when the second one saves.
    m_db->setAutoRun(false);
    // A second program on the same database, without a form: its document is filled through the
    // calls below instead of by keys. It starts a new document first, then sets the date and opens
    // the number.
    Program other;
    other.doc->startNew();
    other.doc->QHd.setValue("SupplyingDate", QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    other.doc->openByNumber("DVD-7");
    other.doc->QHd.setValue("TransportationCompany", 2);
    other.doc->chooseTypeOfCar(2);
    other.doc->QHd.setValue("LicensePlate", "70-1");
    // Must match the invoice loaded further down: the searches of the form list bills such as
    // PM0001 under kind A and picking lists under kind B.
    other.doc->setLoadKind('A');

    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "DVD-7");
    loadPickingList(f, "MB0001");
    // The other program saves the same number first.
    m_dialogs->answers << true << true;
    QVERIFY(other.doc->LoadInvoiceLines("PM0001"));
    QVERIFY(other.doc->save());

    m_dialogs->shown.clear();
    saveByF10(f);
    QCOMPARE(m_dialogs->shown.last(), "เลขที่ DVD DVD-7 ถูกบันทึกไปแล้ว\rไม่สามารถบันทึกเลขที่ซ้ำได้");
    QCOMPARE(m_db->count("SupplyingHd"), 1);
    QCOMPARE(f.QDt.rowCount(), 2);
    // The number edit takes another number; the lines stay.
    QVERIFY(f.FaGetDocNo1->DocNo->isEnabled());
    QCOMPARE(focused(), f.FaGetDocNo1->DocNo);
    // The refused number is still in the edit and has to be replaced. Opening DVD-8 this way keeps
    // the two lines, unlike opening a number on a fresh form.
    QTest::keyClick(f.FaGetDocNo1->DocNo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.FaGetDocNo1->DocNo, "DVD-8");
    enter();
    QVERIFY(!f.FaGetDocNo1->DocNo->isEnabled());
    QCOMPARE(f.QDt.rowCount(), 2);
    saveByF10(f);
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM SupplyingHd WHERE DVDNo = 'DVD-8'").toInt(), 1);
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM SupplyingDt D INNER JOIN SupplyingHd H "
                          "ON H.Id = D.SupplyingHd WHERE H.DVDNo = 'DVD-8'")
                 .toInt(),
             2);
}

void TestSupplyingForm::dateTypedAtOnceGoesIn_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("at start") << "";
    QTest::newRow("after New") << "new";
    // The date edit keeps the focus through these: no focus-in places the cursor.
    QTest::newRow("New twice") << "new twice";
    QTest::newRow("after a save") << "save";
}

void TestSupplyingForm::dateTypedAtOnceGoesIn()
{
    // Each case brings the date edit to the focus by another route. The eight digits must then
    // fill the date from its first position, wherever the cursor stood before.
    QFETCH(QString, before);
    TFrSupplying &f = openForm();
    if (before == "new") {
        typeAt(f.EdChaufFeur, "x");
        QTest::keyClick(focused(), Qt::Key_F3);
    } else if (before == "new twice") {
        // A full date is typed first, which leaves the cursor at the end of the edit. New must
        // therefore move it to the start by itself, as the focus does not change.
        QTest::keyClicks(focused(), "01012026");
        QTest::keyClick(focused(), Qt::Key_F3);
        QTest::keyClick(focused(), Qt::Key_F3);
    } else if (before == "save") {
        fillHeaderByKeys(f, "10032026", "");
        loadPickingList(f, "MB0001");
        f.FaGetDate1->DocDate->setFocus(Qt::OtherFocusReason); // saved from the date
        saveByF10(f);
        QCOMPARE(m_db->count("SupplyingHd"), 1);
    }
    QCOMPARE(focused(), f.FaGetDate1->DocDate);
    QTest::keyClicks(focused(), "05022027");
    // The text is checked before Enter and the dataset after it, since the value reaches the
    // document only when the edit is left.
    QCOMPARE(f.FaGetDate1->DocDate->text(), "05/02/2027");
    enter();
    QCOMPARE(f.QHd.value("SupplyingDate").toDateTime().date(), QDate(2027, 2, 5));
}

void TestSupplyingForm::invoiceNumberTypedInLowerCaseLoads_data()
{
    QTest::addColumn<bool>("bill");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lines");
    QTest::newRow("picking list") << false << "mb0001" << 2;
    QTest::newRow("bill") << true << "pm0001" << 1;
}

void TestSupplyingForm::invoiceNumberTypedInLowerCaseLoads()
{
    QFETCH(bool, bill);
    QFETCH(QString, typed);
    QFETCH(int, lines);
    // The edit turns the letters to upper case while they are typed, so the number in the text,
    // and in the loaded line, is the one the invoice is stored under.
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    platform::ui::DbEdit *edit = bill ? f.EdBillNo : f.EdNoTheLeaves;
    typeAt(edit, typed);
    QCOMPARE(edit->text(), typed.toUpper());
    m_dialogs->answers << true;
    QTest::mouseClick(bill ? f.BtAddBillNo : f.BtIncreaseTheNumberOfLeaves, Qt::LeftButton);
    QCOMPARE(f.QDt.rowCount(), lines);
    QCOMPARE(f.QDt.value(0, "IvNo").toString(), typed.toUpper());
}

void TestSupplyingForm::cellEditorKeys_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QVariant>("stored");
    // Escape undoes the edit and closes the editor only; Enter hands the value over once.
    QTest::newRow("weight, Escape") << "Weight"
                                    << "7" << int(Qt::Key_Escape) << QVariant(50.0);
    QTest::newRow("remark, Escape") << "Notes"
                                    << "abc" << int(Qt::Key_Escape) << QVariant();
    QTest::newRow("weight, Enter") << "Weight"
                                   << "7" << int(Qt::Key_Return) << QVariant(7.0);
    QTest::newRow("pack weight, Enter") << "WeightPerPack"
                                        << "20" << int(Qt::Key_Return) << QVariant(20.0);
    QTest::newRow("remark, Enter") << "Notes"
                                   << "abc" << int(Qt::Key_Return) << QVariant("abc");
}

void TestSupplyingForm::cellEditorKeys()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QVariant, stored);
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    loadPickingList(f, "MB0001");
    m_dialogs->shown.clear();
    const int column = f.DgDt->dataModel()->columnOf(field);
    f.DgDt->setFocus(Qt::OtherFocusReason);
    f.DgDt->setCurrentIndex(f.DgDt->model()->index(1, column));
    QTest::keyClick(f.DgDt, Qt::Key_F2);
    QWidget *editor = focused();
    QVERIFY(editor != f.DgDt);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key(key));
    // Whatever Qt still has queued for the editor runs now, as it would in the program.
    QCoreApplication::processEvents();
    QVERIFY(m_dialogs->shown.isEmpty()); // no exit question
    QVERIFY(f.isVisible());
    QCOMPARE(focused(), f.DgDt);
    QVERIFY(!f.DgDt->indexWidget(f.DgDt->currentIndex())); // the editor is closed
    const QVariant value = f.QDt.value(1, field);
    // An untouched remark may read as NULL or as empty text; both count as nothing stored.
    if (stored.isNull())
        QVERIFY(value.isNull() || value.toString().isEmpty());
    else if (stored.typeId() == QMetaType::Double)
        QCOMPARE(value.toDouble(), stored.toDouble());
    else
        QCOMPARE(value.toString(), stored.toString());
    QCOMPARE(f.DgDt->currentIndex().row(), 1);
    // Escape stays on the cell, Enter goes one to the right. The remark is the last column, so
    // qMin keeps the expected position there when there is no next cell.
    const int expectedColumn = key == Qt::Key_Escape ? column : column + 1;
    QCOMPARE(f.DgDt->currentIndex().column(),
             qMin(expectedColumn, f.DgDt->model()->columnCount() - 1));
}

void TestSupplyingForm::longTextsShownWhole()
{
    // Long names are put in all three places that have to fit them: the company in the status bar,
    // and the customer and product names in the grid. The last two are changed in the database
    // before the lines are loaded.
    const QString company = "บริษัท ไทยคอมพาวด์และสีผสมพลาสติกอุตสาหกรรม จำกัด (มหาชน) สาขาสมุทรปราการ";
    m_db->exec("UPDATE Customer SET NameShort = :N WHERE Id = 1",
               {{"N", "ห้างหุ้นส่วนจำกัด ยิ่งเจริญพลาสติก"}});
    m_db->exec("UPDATE Product SET ThaiName = :N WHERE Id = 1",
               {{"N", "เม็ดสีผสมเข้มข้น สีน้ำเงินเข้ม สำหรับฉีดขึ้นรูป"}});
    TFrSupplying &f = openForm([&](Program &p) { p.config.NameThai = company; });
    QLabel *panel = f.StatusBar1->panel(0);
    QCOMPARE(panel->text(), company);
    QVERIFY2(panel->contentsRect().width() >= panel->fontMetrics().horizontalAdvance(company),
             qPrintable(QString::number(panel->contentsRect().width())));

    fillHeaderByKeys(f, "10032026", "");
    loadPickingList(f, "MB0001");
    typeAt(f.EdBillNo, "PM0001");
    m_dialogs->answers << true;
    QTest::mouseClick(f.BtAddBillNo, Qt::LeftButton);
    QHeaderView *header = f.DgDt->horizontalHeader();
    // The viewport is the area that shows cells, without the frame and scroll bars, so it is the
    // width the columns really have to share.
    const int room = f.DgDt->viewport()->width();
    // The remark column is in view.
    const int notes = f.DgDt->dataModel()->columnOf("Notes");
    // The right edge of a column is its position plus its width. With the remark as the last
    // column, the whole row fits if this edge does.
    QVERIFY2(header->sectionPosition(notes) + header->sectionSize(notes) <= room,
             qPrintable(QStringLiteral("%1 + %2 > %3")
                            .arg(header->sectionPosition(notes))
                            .arg(header->sectionSize(notes))
                            .arg(room)));
    QCOMPARE(f.DgDt->horizontalScrollBar()->maximum(), 0);
    // Every column shows its texts whole, except the widest, which share the rest of the room
    // alike: a name is cut only where the window has no room for it.
    const QFontMetrics fm = f.DgDt->fontMetrics();
    // The widest section is the yardstick: a column may cut its text only if it has already been
    // given as much room as any other.
    int widest = 0;
    for (int c = 0; c < header->count(); ++c)
        widest = qMax(widest, header->sectionSize(c));
    // The last column, the remark, is left out of this loop; its place in the window was checked
    // above.
    for (int c = 0; c + 1 < header->count(); ++c) {
        const QString field = f.DgDt->fieldOf(c);
        for (int r = 0; r < f.QDt.rowCount(); ++r) {
            const QString text = f.DgDt->dataModel()->displayText(r, field);
            // Strictly wider than the text, as a cell needs some room around it.
            QVERIFY2(header->sectionSize(c) > fm.horizontalAdvance(text)
                         || header->sectionSize(c) == widest,
                     qPrintable(QStringLiteral("%1: '%2' in %3 of %4")
                                    .arg(field, text)
                                    .arg(header->sectionSize(c))
                                    .arg(widest)));
        }
    }
    // Bag texts, invoice numbers and lots are read whole.
    for (const char *field : {"Number", "IvNo", "LotCode"}) {
        const int c = f.DgDt->dataModel()->columnOf(field);
        for (int r = 0; r < f.QDt.rowCount(); ++r)
            QVERIFY(header->sectionSize(c)
                    > fm.horizontalAdvance(f.DgDt->dataModel()->displayText(r, field)));
    }
}

void TestSupplyingForm::loadBarFollowsTheLines()
{
    TFrSupplying &f = openForm();
    // Samples one point near the left edge at half the height, which the filled part covers once
    // the bar is full. The limits leave some room for the style's shading, so only a clear red
    // passes.
    const auto barIsRed = [&] {
        const QImage image = f.PbLoad->grab().toImage();
        const QColor c = image.pixelColor(4, image.height() / 2);
        return c.red() > 200 && c.green() < 80 && c.blue() < 80;
    };
    fillHeaderByKeys(f, "10032026", ""); // the vehicle type's full load: 800 kg
    QCOMPARE(f.PbLoad->text(), "0.00 %");
    loadPickingList(f, "MB0001"); // 60 + 50 kg
    // 60 + 50 = 110 kg of 800 gives 13.75 %. The text shows both decimals, while the bar's own
    // value is the whole number 13.
    QCOMPARE(f.PbLoad->text(), "13.75 %");
    QCOMPARE(f.PbLoad->value(), 13);
    QVERIFY(!barIsRed());

    // A weight edited in the grid counts at once: 60 + 750 kg.
    f.DgDt->setFocus(Qt::OtherFocusReason);
    f.DgDt->setCurrentIndex(f.DgDt->model()->index(1, f.DgDt->dataModel()->columnOf("Weight")));
    QTest::keyClick(f.DgDt, Qt::Key_F2);
    QTest::keyClick(f.EdWeight(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.EdWeight(), "750");
    QTest::keyClick(f.EdWeight(), Qt::Key_Return);
    QCOMPARE(f.PbLoad->text(), "101.25 %");
    // 810 of 800 kg is 101.25 %. The bar stops at 100 and leaves it to the text and the red colour
    // to show the excess.
    QCOMPARE(f.PbLoad->value(), 100);
    QVERIFY(barIsRed());

    // A larger full load takes the red away; deleting a line lowers the load.
    typeAt(f.EdNewLading, "1000");
    enter();
    // 810 of 1000 kg. The new full load counts once the edit has been left, hence the Enter before
    // this check.
    QCOMPARE(f.PbLoad->text(), "81.00 %");
    QVERIFY(!barIsRed());
    f.DgDt->setCurrentIndex(f.DgDt->model()->index(1, 0));
    QTest::mouseClick(f.BtDeleteLine, Qt::LeftButton);
    // Only the first line's 60 kg is left of 1000.
    QCOMPARE(f.PbLoad->text(), "6.00 %");

    // Over the full load Save asks one question, and Yes saves.
    typeAt(f.EdNewLading, "50");
    enter();
    QVERIFY(barIsRed());
    m_dialogs->shown.clear();
    saveByF10(f);
    QCOMPARE(m_dialogs->shown.first(),
             "น้ำหนักที่โหลด 60.00 กก. เกินน้ำหนักบรรทุกเต็ม 50.00 กก. (120.00 %)\r"
             "จัดเก็บข้อมูล ?");
    QCOMPARE(m_db->count("SupplyingDt"), 1);
    // The fresh document has no lines and no full load.
    QCOMPARE(f.PbLoad->text(), "0.00 กก.");
    QVERIFY(!barIsRed());
}

void TestSupplyingForm::printShowsTheSheetOfTheStoredDocument()
{
    // The templates are read from the working directory, as in the program.
    const QString previousDir = QDir::currentPath();
    // Switches the folder back when the test is left, also by a failed check or the skip further
    // down. inTemplateFolder() does not fit here, since it supplies the template and this test
    // first needs it to be absent.
    struct Back
    {
        QString dir;
        ~Back() { QDir::setCurrent(dir); }
    } back {previousDir};
    QVERIFY(QDir::setCurrent(m_db->workspace().path()));
    // Needed because the document is printed after being opened again; with N the print action
    // would be disabled.
    m_db->exec("UPDATE Config SET PrintOldDocument = 'Y'");
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    QTest::keyClicks(f.EdChaufFeur, "somchai");
    loadPickingList(f, "MB0001"); // customer A: 60 kg (3 bags of 25) and 50 kg (2 bags)
    typeAt(f.EdBillNo, "PM0001"); // customer B: 60.5 kg in bags of 1, 61 bags
    m_dialogs->answers << true;
    QTest::mouseClick(f.BtAddBillNo, Qt::LeftButton);
    saveByF10(f);
    f.FaGetDocNo1->DocNo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(f.FaGetDocNo1->DocNo, "SP26000001");
    enter();
    QVERIFY(f.AcPrint->isEnabled());
    // Counted after the save, so that a later difference can come only from printing.
    const int logged = m_db->count("UserLog");

    // Without its template Print stops with the error and writes nothing.
    QVERIFY_THROWS_EXCEPTION(platform::Error, f.AcPrintExecute());
    QCOMPARE(m_db->count("UserLog"), logged);
    QVERIFY(f.findChildren<platform::report::PreviewWindow *>().isEmpty());

    QVERIFY(QFile::copy(QStringLiteral(RPQLX_SOURCE_DIR "/templates/RP_Supplying.frf"),
                        QDir(m_db->workspace().path()).filePath("RP_Supplying.frf")));
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Ctrl+P goes by the shortcut this time, as the print is now expected to succeed.
    QTest::keyClick(focused(), Qt::Key_P, Qt::ControlModifier);
    // A preview first; it prints and exports.
    const auto previews = f.findChildren<platform::report::PreviewWindow *>();
    QCOMPARE(previews.size(), 1);
    QCOMPARE(m_db->row("SELECT FunctionListId, DocumentId, Remark FROM UserLog ORDER BY Id DESC"),
             QStringLiteral("6/%1/SP26000001").arg(f.QHd.value("Id").toInt()));

    // The sheet's text is read back from its PDF with pdftotext.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    platform::report::exportPdf(previews.first()->preparedReport(), pdf);
    QProcess p;
    // With -raw the text comes in the order in which it stands in the PDF, which keeps the figures
    // of the totals line behind their label for the pattern below.
    p.start("pdftotext", {"-raw", pdf, "-"});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *expected : {"SP26000001", "80-1234", "somchai", "MB0001", "PM0001", "L002",
                                 "25 x 2 , 25 x 10.00", "170.50", "110.00", "60.50", "10/03/2026"})
        QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + ("\n" + text)));
    // Bags are counted only where there are bags: 3 + 2 for customer A; customer B's 60.5 kg
    // of powder in packs of 1 kg stand apart as kilograms. The totals stand once, under their
    // columns: 3 lines, 5 bags, 60.50 kg of powder, 170.50 kg.
    QCOMPARE(text.count(QStringLiteral("รวมทั้งสิ้น")), 1);
    // \s+ allows any blanks or line breaks between the figures. 60 + 50 + 60.5 gives the 170.50.
    QVERIFY2(text.contains(QRegularExpression("รวมทั้งสิ้น 3 รายการ\\s+5\\s+60\\.50\\s+170\\.50")),
             qPrintable(text));
    // Powder counted as bags would bring 61 for customer B, or 66 in the total with the 5 real
    // bags. Neither may appear as a number of its own.
    QVERIFY2(!text.contains(QRegularExpression("\\b6[16]\\b")), qPrintable(text));
    // The trip's load beside the efficiency: 170.50 of the vehicle type's 800 kg.
    QVERIFY2(text.contains("170.50 กก. จากบรรทุกเต็ม 800.00 กก. (21.31 %)"), qPrintable(text));
}

void TestSupplyingForm::invoiceChosenInTheSearchLoadsAsTyped_data()
{
    QTest::addColumn<bool>("bill");
    QTest::addColumn<bool>("byF5");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("lines");
    QTest::newRow("picking list, F5") << false << true << "MB0003" << 3;
    QTest::newRow("picking list, button") << false << false << "MB0002" << 1;
    QTest::newRow("bill, F5") << true << true << "PM0001" << 1;
    QTest::newRow("bill, button") << true << false << "PM0001" << 1;
}

void TestSupplyingForm::invoiceChosenInTheSearchLoadsAsTyped()
{
    // Choosing an invoice only puts its number into the edit, as if it had been typed; the lines
    // come with the load button. Each row goes through the search twice, to see whether the dialog
    // can be used again.
    QFETCH(bool, bill);
    QFETCH(bool, byF5);
    QFETCH(QString, chosen);
    QFETCH(int, lines);
    m_db->exec("INSERT INTO Salesman (Id, Code, Name, Status) VALUES (1, 'S01', 'สมชาย', 'Y')");
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    platform::ui::DbEdit *edit = bill ? f.EdBillNo : f.EdNoTheLeaves;
    QList<QDialog *> dialogs;
    for (int use = 0; use < 2; ++use) {
        // Taken anew in each round, because the first round loads lines and the second has to find
        // that number unchanged.
        const int rowsBefore = f.QDt.rowCount();
        QStringList listed;
        // The script runs while the key or click below is being handled, so `listed` and `chosen`
        // are still alive when it uses them.
        platform::ui::ModalRunner::push([&](QDialog &d) {
            auto &search = static_cast<TFrSearchIvNo &>(d);
            dialogs << &d;
            QCOMPARE(search.TableName, "IvHd");
            QCOMPARE(search.IvTypeFilter, bill ? "A" : "B");
            search.BtSearchClick();
            for (int r = 0; r < search.QSearch.rowCount(); ++r)
                listed << search.QSearch.value(r, "IvNo").toString();
            // Selects the row by its number instead of a fixed position, as the wanted list is not
            // always the first: MB0002 stands second.
            for (int r = 0; r < search.QSearch.rowCount(); ++r) {
                if (search.QSearch.value(r, "IvNo").toString() == chosen)
                    search.QSearch.setCurrentRow(r);
            }
            search.BtOk->click();
        });
        if (byF5) {
            edit->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(edit, Qt::Key_F5);
        } else {
            QTest::mouseClick(bill ? f.BtSearchBillNo : f.BtSearchNoTheLeaves, Qt::LeftButton);
        }
        // No script left over means that the dialog was really opened and driven. Otherwise the
        // checks inside the script would simply never have run.
        QCOMPARE(platform::ui::ModalRunner::pendingScripts(), 0);
        // Picking lists and bills are listed apart; cancelled ones too (in red).
        const QStringList expected
            = bill ? QStringList {"PM0001"} : QStringList {"MB0003", "MB0002", "MB0009", "MB0001"};
        QCOMPARE(listed, expected);
        QCOMPARE(edit->text(), chosen);
        QVERIFY(QTest::qWaitForWindowActive(&f)); // the dialog's window has gone
        QCOMPARE(focused(), edit);
        QCOMPARE(f.QDt.rowCount(), rowsBefore); // nothing is loaded by the search
        // Loading empties the edit, so in the second round the number found there can only have
        // come from the second search.
        if (use == 0) {
            m_dialogs->answers << true;
            QTest::mouseClick(bill ? f.BtAddBillNo : f.BtIncreaseTheNumberOfLeaves, Qt::LeftButton);
            QCOMPARE(f.QDt.rowCount(), lines);
            QCOMPARE(f.QDt.value(0, "IvNo").toString(), chosen);
        }
    }
    // One dialog serves every search of the form.
    QCOMPARE(dialogs.size(), 2);
    QCOMPARE(dialogs.at(0), dialogs.at(1));
}

void TestSupplyingForm::saveChecksTheFocusedField_data()
{
    fixtures::BackendRows rows;
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // A minus alone and the 31st of February can both be typed, but neither is a value. They have
    // to be caught by the save, because F10 does not move the focus out of the field.
    rows.newRow("shipping charge") << "PreRcptBalance"
                                   << "-" << platform::ui::DbNumberEdit::invalidNumberMessage("-");
    rows.newRow("load") << "EdActualLoad"
                        << "-" << platform::ui::DbNumberEdit::invalidNumberMessage("-");
    rows.newRow("date") << "DeliveryDate"
                        << "31022026"
                        << platform::ui::DbDateEdit::invalidDateMessage("31/02/2026");
}

void TestSupplyingForm::saveChecksTheFocusedField()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    loadPickingList(f, "MB0001");
    // The rows name the control by its object name, which lets one test body serve number and date
    // edits alike.
    auto *edit = f.findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    m_dialogs->shown.clear();
    saveByF10(f);
    // Told as leaving the field would tell it; nothing is asked or stored, the field keeps the
    // focus with its text.
    QCOMPARE(m_dialogs->shown, QStringList {message});
    // As the question was never reached, its answer is still queued and is taken out before the
    // second attempt.
    m_dialogs->answers.clear();
    QCOMPARE(m_db->count("SupplyingHd"), 0);
    QCOMPARE(focused(), edit);
    // The refused text is left selected, so the next keys replace it without any clearing. The
    // second save depends on that.
    QCOMPARE(edit->hasSelectedText(), true);
    QTest::keyClicks(edit, field == "DeliveryDate" ? "11032026" : "12");
    saveByF10(f);
    QCOMPARE(m_db->count("SupplyingHd"), 1);
}

void TestSupplyingForm::textsTakeWhatTheirColumnsHold()
{
    // Each text is typed longer than its column: 26 characters for 20, and 260 and 300 for 255.
    // The surplus is stopped at the keyboard, so what is on the screen is exactly what gets
    // stored.
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    // Every declared length, read from the database's catalogue: the plate of 20, the remark
    // of 255 characters.
    QCOMPARE(f.EdLicensePlate->maxLength(), 20);
    QCOMPARE(f.EdNotes->maxLength(), 255);
    QCOMPARE(f.EdNoTheLeaves->maxLength(), 20);
    f.EdLicensePlate->setFocus(Qt::OtherFocusReason);
    // The plate typed with the header is still there and would take up part of the 20 characters.
    f.EdLicensePlate->selectAll();
    QTest::keyClicks(f.EdLicensePlate, QString(26, QLatin1Char('P')));
    typeAt(f.EdNotes, QString(260, QLatin1Char('n')));
    QCOMPARE(f.EdLicensePlate->text(), QString(20, QLatin1Char('P')));
    loadPickingList(f, "MB0001");
    // A remark typed into a line's cell takes what its column holds too.
    f.DgDt->setFocus(Qt::OtherFocusReason);
    f.DgDt->setCurrentIndex(f.DgDt->model()->index(0, f.DgDt->dataModel()->columnOf("Notes")));
    QTest::keyClick(f.DgDt, Qt::Key_F2);
    // The cell's editor is a plain line edit for this column; the cast gives null, and the next
    // check fails, if no editor was opened.
    auto *cell = qobject_cast<QLineEdit *>(focused());
    QVERIFY(cell);
    QTest::keyClicks(cell, QString(300, QLatin1Char('r')));
    QTest::keyClick(cell, Qt::Key_Return);
    saveByF10(f);
    QCOMPARE(m_db->scalar("SELECT LicensePlate FROM SupplyingHd").toString(),
             QString(20, QLatin1Char('P')));
    QCOMPARE(m_db->scalar("SELECT Notes FROM SupplyingHd").toString(), QString(255, QLatin1Char('n')));
    QCOMPARE(m_db->scalar("SELECT Notes FROM SupplyingDt WHERE RecNo = 1").toString().size(), 255);
}

void TestSupplyingForm::saveShowsTheNumberAndOffersTheSheet_data()
{
    fixtures::BackendRows rows;
    QTest::addColumn<bool>("print");
    rows.newRow("sheet wanted") << true;
    rows.newRow("no sheet") << false;
}

void TestSupplyingForm::saveShowsTheNumberAndOffersTheSheet()
{
    QFETCH(bool, print);
    // Held for the whole test: the sheet is prepared only when the save is answered, and its
    // template is looked up in the working folder.
    const auto back = inTemplateFolder();
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "05022027", "");
    loadPickingList(f, "MB0001");
    // Taken in the order asked: the first answer saves, the second decides about the sheet.
    m_dialogs->answers << true << print;
    QTest::keyClick(focused(), Qt::Key_F10);
    // Only the last two entries count here, as the question of the load stands before them.
    QCOMPARE(m_dialogs->shown.mid(m_dialogs->shown.size() - 2),
             (QStringList {"จัดเก็บข้อมูล ?", "บันทึกเลขที่ SP27000001 แล้ว\rพิมพ์ใบจัดส่งสินค้า ?"}));
    QCOMPARE(f.StatusBar1->panelText(1), "บันทึกเลขที่ SP27000001 แล้ว");
    // The form is fresh for the next trip either way (the sheet's window has the keyboard).
    QCOMPARE(f.FaGetDocNo1->DocNo->text(), QString());
    QCOMPARE(f.QDt.rowCount(), 1);
    if (!print)
        QCOMPARE(focused(), f.FaGetDate1->DocDate);
    const auto previews = f.findChildren<platform::report::PreviewWindow *>();
    QCOMPARE(previews.size(), print ? 1 : 0);
    const qint64 id = m_db->scalar("SELECT Id FROM SupplyingHd").toLongLong();
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM UserLog WHERE FunctionListId = 6").toInt(),
             print ? 1 : 0);
    // By now the form shows a fresh document, so the id in the log, compared with the stored row,
    // proves that the saved document was the one printed.
    if (print) {
        QCOMPARE(m_db->row("SELECT DocumentId, Remark FROM UserLog WHERE FunctionListId = 6"),
                 QStringLiteral("%1/SP27000001").arg(id));
        // Waits with the event loop running until the sheet has pages, as they need not be ready
        // when the preview appears.
        QTRY_VERIFY(!previews.first()->preparedReport().pages.isEmpty());
    }
}

void TestSupplyingForm::enterLoadsFromTheNumberOrTheButton_data()
{
    QTest::addColumn<bool>("bill");
    QTest::addColumn<bool>("onButton");
    QTest::addColumn<QString>("no");
    QTest::addColumn<int>("lines");
    QTest::newRow("picking list, Enter in the number") << false << false << "MB0001" << 2;
    QTest::newRow("picking list, Enter on the button") << false << true << "MB0001" << 2;
    QTest::newRow("bill, Enter in the number") << true << false << "PM0001" << 1;
    QTest::newRow("bill, Enter on the button") << true << true << "PM0001" << 1;
}

void TestSupplyingForm::enterLoadsFromTheNumberOrTheButton()
{
    // Enter in the number and Enter on its button must do the same, for picking lists and for
    // bills. The button is reached by Tab, which also checks that it directly follows its edit.
    QFETCH(bool, bill);
    QFETCH(bool, onButton);
    QFETCH(QString, no);
    QFETCH(int, lines);
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    platform::ui::DbEdit *edit = bill ? f.EdBillNo : f.EdNoTheLeaves;
    QPushButton *button = bill ? f.BtAddBillNo : f.BtIncreaseTheNumberOfLeaves;
    typeAt(edit, no);
    if (onButton) {
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(focused(), button);
    }
    m_dialogs->shown.clear();
    m_dialogs->answers << true;
    enter();
    // The question of every load is still asked; then the edit is empty for the next number.
    QCOMPARE(m_dialogs->shown,
             QStringList {QStringLiteral("ต้องการ Load ข้อมูล จาก %1 ?").arg(bill ? "บิล" : "ใบจัด")});
    QCOMPARE(f.QDt.rowCount(), lines);
    QCOMPARE(f.QDt.value(0, "IvNo").toString(), no);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(focused(), edit);
    // Enter in the empty edit moves on, as its button does.
    enter();
    QCOMPARE(focused(), bill ? static_cast<QWidget *>(f.PreRcptBalance) : f.EdBillNo);
}

void TestSupplyingForm::enterSkipsWhatTheVehicleTypeFilled()
{
    // The vehicle type has filled the workers, the load and the full load. Enter on the driver
    // therefore goes straight to the picking list number and saves three keys per trip.
    TFrSupplying &f = openForm();
    fillHeaderByKeys(f, "10032026", "");
    QCOMPARE(focused(), f.EdChaufFeur);
    enter();
    QCOMPARE(focused(), f.EdNoTheLeaves);
    // Tab still reaches the figures, to be changed by hand.
    f.EdChaufFeur->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), f.EdLbEmployeesCar);
}

void TestSupplyingForm::tripByKeysToTheLoadingSheet()
{
    // A typical trip as the shipping clerk keys it: the date, carrier, vehicle type, plate and
    // driver, three picking lists of which one is found by F5, one bill, save and the sheet.
    // Every key is counted, an answer to a question as one key.
    m_db->exec("INSERT INTO Salesman (Id, Code, Name, Status) VALUES (1, 'S01', 'สมชาย', 'Y')");
    const auto back = inTemplateFolder();
    TFrSupplying &f = openForm();
    // Reset after the form is open, so only the clerk's own keys count from here.
    m_keys = 0;
    QCOMPARE(focused(), f.FaGetDate1->DocDate);
    typeKeys("10032026");
    press(Qt::Key_Return); // to the delivery date, left empty: it takes the server's day
    press(Qt::Key_Return); // to the number, left empty: the series numbers the document
    press(Qt::Key_Return);
    QCOMPARE(focused(), f.ListTransportationCompany);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QCOMPARE(focused(), f.EdLicensePlate);
    typeKeys("80-1234");
    press(Qt::Key_Return);
    typeKeys("somchai");
    press(Qt::Key_Return);
    QCOMPARE(focused(), f.EdNoTheLeaves);
    // Per list eight keys: six characters, the answer and the Enter that loads. No focus has to be
    // moved, because the edit is empty and focused again after each load.
    for (const char *no : {"MB0001", "MB0002"}) {
        typeKeys(QString::fromLatin1(no));
        answer(true);
        press(Qt::Key_Return);
    }
    // The third by its search: Enter lists the picking lists with the newest first, Enter takes it.
    platform::ui::ModalRunner::push([&](QDialog &) {
        press(Qt::Key_Return);
        press(Qt::Key_Return);
    });
    press(Qt::Key_F5);
    QCOMPARE(platform::ui::ModalRunner::pendingScripts(), 0);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.EdNoTheLeaves->text(), "MB0003");
    answer(true);
    press(Qt::Key_Return);
    // The number edit is empty after the load, so this Enter only moves on.
    press(Qt::Key_Return); // on to the bill
    QCOMPARE(focused(), f.EdBillNo);
    typeKeys("PM0001");
    answer(true);
    press(Qt::Key_Return);
    // Both answers are queued before F10, since the save and the offer of the sheet take place
    // within that one key press.
    answer(true); // the save question
    answer(true); // the sheet
    press(Qt::Key_F10);

    QCOMPARE(m_db->row("SELECT DVDNo, LicensePlate, ChaufFeur, TransportationCompany, TypeOfCar "
                       "FROM SupplyingHd"),
             "SP26000001/80-1234/somchai/1/1");
    QCOMPARE(platform::db::dateTimeFromDb(m_db->scalar("SELECT SupplyingDate FROM SupplyingHd")),
             QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    QStringList loaded;
    platform::db::Query q(m_db->connection(),
                          "SELECT I.IvNo, D.RecNo FROM SupplyingDt D INNER JOIN IvHd I "
                          "ON I.Id = D.IvHd ORDER BY D.RecNo");
    q.open();
    for (int r = 0; r < q.rowCount(); ++r)
        loaded << q.value(r, "IvNo").toString();
    // MB0002's product without a type is not loaded.
    QCOMPARE(loaded, (QStringList {"MB0001", "MB0001", "MB0002", "MB0003", "MB0003", "MB0003",
                                   "PM0001"}));
    const auto previews = f.findChildren<platform::report::PreviewWindow *>();
    QCOMPARE(previews.size(), 1);
    // Printed from the preview: its Print key and the print dialog's OK.
    QAction *printAction = previews.first()->findChild<QAction *>("print");
    QVERIFY(printAction);
    QCOMPARE(printAction->shortcut(), QKeySequence(QKeySequence::Print));
    // The two keys are only counted, not pressed, so that no printer is needed.
    m_keys += 2;
    qInfo("keys for the trip to the printed loading sheet: %d", m_keys);
    // This script comes to 66 keys: 31 up to and including the driver, 16 for the two typed lists,
    // 6 for the searched one, 8 for the bill, 3 for saving and 2 for printing. A form that needs
    // more than 85 has become slower to use and fails.
    QVERIFY2(m_keys <= 85, qPrintable(QString::number(m_keys)));
}

// Supplies main() with a QApplication, which widgets need, and runs the private slots. As the
// class is defined in a .cpp file, its moc output has to be included below this line.
QTEST_MAIN(TestSupplyingForm)
#include "tst_supplying_form.moc"
