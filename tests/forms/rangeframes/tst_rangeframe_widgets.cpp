/*
 * Exercises the from/to range frames of report forms as live widgets. A test builds a DemoRun,
 * puts a frame into a Host window, starts the frame in Thai or English, then types, clicks or
 * presses F4 and F5 and compares the captions, the edits and the condition values the frame hands
 * back. The DemoRun is declared before the Host, so the data modules a frame refers to exist
 * before it and are destroyed after it. Searches are modal: their handler has to be pushed on
 * ModalRunner before the key or click that opens them, because that call returns only when the
 * dialog has closed.
 */
#include "fixtures/QtWarnings.h"
#include "forms/reportbase/DemoRun.h"

#include "forms/frames/Fa_MulCustomerReport.h"
#include "forms/frames/Fa_MulDVDNoReport.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "forms/frames/Fa_MulProductType.h"
#include "forms/frames/Fa_MulWorkOrderNoReport.h"
#include "forms/search/F_SearchCustomer.h"
#include "forms/search/Fr_SearchDVDNo.h"
#include "forms/search/Fr_SearchProductType.h"
#include "forms/search/Fr_SearchWorkorder.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using fixtures::DemoRun;
using platform::ui::ModalRunner;
using rangeframe::openUpperBound;

namespace {

// A window holding one frame, as a report form holds it.
template<class Frame> struct Host
{
    // Declared first because the initialisers of the other two members take its address. It is
    // also the parent of both, so its destructor deletes them and they need no delete here.
    QWidget window;
    QLineEdit *outside; // where the focus starts, outside the frame
    // Owned by `window`; valid as long as the Host is.
    Frame *frame;
    // `args` go to the frame's constructor before its parent (the data modules of a frame
    // that opens a search).
    template<class... Args>
    explicit Host(Args &...args)
        : outside(new QLineEdit(&window))
        , frame(new Frame(args..., &window))
    {
        // The frame gets its final geometry from this layout once the window is shown, which the
        // test of the button positions relies on.
        auto *l = new QVBoxLayout(&window);
        l->addWidget(outside);
        l->addWidget(frame);
        // Focus events reach a widget only in the active window, so the constructor waits for
        // activation before it places the focus. Starting in `outside` makes a later setFocus() on
        // a control of the frame a real entry from outside, which is what changes the captions. A
        // failed QVERIFY leaves only this constructor: the failure is recorded, but the test body
        // still goes on.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        outside->setFocus();
    }
};

// The colour behind the text of an edit. QWidget::palette() follows the widget's state, so a
// disabled edit answers with its disabled colour and an enabled one with its normal colour.
QColor baseOf(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, once for each row of the matching
// _data slot, or once where there is none. init() and cleanup() surround each such run.
class TestRangeFrameWidgets : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixtures::failOnQtWarnings(); }
    // The product-type search is kept for a run of the program; each test is a run of its own.
    void cleanup()
    {
        // Deleting a null pointer does nothing, so tests that never open the search need no check.
        // The reset to null keeps the next cleanup from deleting the same dialog twice. The locals
        // of the test are gone by now, so the dialog is deleted after the DemoRun it was opened
        // under.
        delete FrSearchProductType;
        FrSearchProductType = nullptr;
    }

    // Supplies the backend rows for the test of the same name. The test takes its row up with
    // FIXTURE_BACKEND() before it builds the DemoRun, which creates the databases.
    void startAndAllBox_data() { fixtures::addBackendRows(); }
    void startAndAllBox()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        Host<TFaMulProductType> h(*run.dm, *run.config);
        TFaMulProductType &f = *h.frame;
        // Text put in before the start, so that the empty edit checked below is the work of the
        // start and not just its initial state.
        f.ProductTypeBegin->setText(QStringLiteral("X"));
        f.SetStartMulProductTypeFrame();
        QVERIFY(f.ChkAllProductType->isChecked());
        // With the box checked both labels, both edits and both search buttons are off. The object
        // name in the message tells which of the six failed.
        for (QWidget *w : std::initializer_list<QWidget *> {
                 f.LbProductTypeBegin, f.ProductTypeBegin, f.BtProductTypeBegin, f.LbProductTypeEnd,
                 f.ProductTypeEnd, f.BtProductTypeEnd})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(f.ProductTypeBegin->text().isEmpty());
        // A disabled edit takes the background of the group box around it, so it looks like part
        // of the frame and not like a field to fill in.
        QCOMPARE(baseOf(f.ProductTypeBegin), f.GbMulProductType->palette().color(QPalette::Window));
        QString begin, end, text;
        // The method fills its three arguments. With everything selected the lower bound is empty
        // and the upper one is openUpperBound(), so a query from begin to end needs no special
        // case for "all".
        f.ConditionMulProductTypeFrame(begin, end, text);
        QCOMPARE(text, QStringLiteral("รหัสชนิด : ทุกรหัสชนิด"));
        QVERIFY(begin.isEmpty());
        QCOMPARE(end, openUpperBound());
        // The FRF variant gives the same three values wrapped in single quotes: an empty begin
        // becomes '' and is no longer an empty string.
        f.ConditionMulProductTypeFRF(begin, end, text);
        QCOMPARE(text, QStringLiteral("'รหัสชนิด : ทุกรหัสชนิด'"));
        QCOMPARE(begin, QStringLiteral("''"));
        QCOMPARE(end, QLatin1Char('\'') + openUpperBound() + QLatin1Char('\''));

        // Unchecking enables the edits in the window colour; they stay empty.
        QTest::mouseClick(f.ChkAllProductType, Qt::LeftButton);
        QVERIFY(!f.ChkAllProductType->isChecked());
        QVERIFY(f.ProductTypeBegin->isEnabled() && f.BtProductTypeEnd->isEnabled());
        QVERIFY(f.ProductTypeEnd->text().isEmpty());
        // A default-constructed QPalette is the application's palette, so this shows that the
        // group box colour set at the start has been taken back.
        QCOMPARE(baseOf(f.ProductTypeEnd), QPalette().color(QPalette::Base));

        // Lower case is typed as upper case; blanks are trimmed from the values.
        f.ProductTypeBegin->setFocus();
        QTest::keyClicks(f.ProductTypeBegin, QStringLiteral(" mb "));
        // The edit itself keeps the blanks; only the values handed back lose them, so " mb " shows
        // as " MB " and is returned as "MB".
        QCOMPARE(f.ProductTypeBegin->text(), QStringLiteral(" MB "));
        f.ConditionMulProductTypeFrame(begin, end, text);
        // Only the begin is filled. The empty end turns into the words for the end of the file in
        // the text and into openUpperBound() in the value. The English variant below reads the
        // same state and differs only in its words.
        QCOMPARE(text, QStringLiteral("รหัสชนิด : MB ถึง ท้ายแฟ้ม"));
        QCOMPARE(begin, QStringLiteral("MB"));
        QCOMPARE(end, openUpperBound());
        f.ConditionMulProductTypeFrameEng(begin, end, text);
        QCOMPARE(text, QStringLiteral("ProductType : MB To Last Data"));

        // F4 in the end edit copies the begin text, also an empty one.
        QTest::keyClick(f.ProductTypeEnd, Qt::Key_F4);
        // F4 copies the raw text of the edit with its blanks, not the trimmed value "MB".
        QCOMPARE(f.ProductTypeEnd->text(), QStringLiteral(" MB "));
        f.ProductTypeBegin->clear();
        QTest::keyClick(f.ProductTypeEnd, Qt::Key_F4);
        // The end held " MB " before this key, so an F4 that skipped an empty begin would leave it
        // there and fail here.
        QVERIFY(f.ProductTypeEnd->text().isEmpty());

        // Checking the box again empties the edits.
        f.ProductTypeEnd->setText(QStringLiteral("CP"));
        QTest::mouseClick(f.ChkAllProductType, Qt::LeftButton);
        QVERIFY(f.ProductTypeEnd->text().isEmpty());
    }

    void englishStartAndEnter_data() { fixtures::addBackendRows(); }
    // An English user meets two sets of words: those of the start, then those put in when the
    // focus enters the frame. The label "Begin ProductType    " thus becomes "From Code".
    void englishStartAndEnter()
    {
        FIXTURE_BACKEND();
        // User 35 has a language other than Thai in the demo data. The next line checks this
        // first, since the captions after the focus entry depend on it.
        DemoRun run(103, 35);
        QVERIFY(!run.config->ThaiLanguage);
        Host<TFaMulProductType> h(*run.dm, *run.config);
        TFaMulProductType &f = *h.frame;
        f.SetStartMulProductTypeFrameEng();
        QCOMPARE(f.GbMulProductType->title(), QStringLiteral(" ProductType "));
        QCOMPARE(f.ChkAllProductType->text(), QStringLiteral("Select All ProductType "));
        QCOMPARE(f.LbProductTypeBegin->text(), QStringLiteral("Begin ProductType    "));
        QVERIFY(f.ChkAllProductType->isChecked());
        // The focus comes in from `outside`, and that entry alone replaces the captions of the box
        // and both labels. The title reads the same before and after.
        f.ChkAllProductType->setFocus();
        QCOMPARE(f.ChkAllProductType->text(), QStringLiteral("All ProductType"));
        QCOMPARE(f.LbProductTypeBegin->text(), QStringLiteral("From Code"));
        QCOMPARE(f.LbProductTypeEnd->text(), QStringLiteral("To Code"));
        QCOMPARE(f.GbMulProductType->title(), QStringLiteral(" ProductType "));

        // A second window beside the first. The focus never enters this frame, so its captions are
        // still those of the start.
        Host<TFaMulDVDNoReport> d(*run.dm, *run.config);
        d.frame->SetStartMulDVDNoFrameEng();
        QCOMPARE(d.frame->GbMulDVDNo->title(), QStringLiteral("Scope DVDNo"));
        QCOMPARE(d.frame->LbDVDNoEnd->text(), QStringLiteral("End DVDNo     "));
        QString begin, end, text;
        d.frame->ConditionMulDVDNoFrameEng(begin, end, text);
        QCOMPARE(text, QStringLiteral("DVDNo : All DVDNo"));
        // The Thai condition does not ask the user's language.
        d.frame->ConditionMulDVDNoFrame(begin, end, text);
        QCOMPARE(text, QStringLiteral("รหัสใบจัดส่ง : ทุกใบจัดส่ง"));
    }

    // The user decides the language. For the Thai user the FRF text is the condition in single
    // quotes; for the English user both are the same unquoted text.
    void dateFrame_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<int>("userId");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("frf");
        QTest::addColumn<QString>("enteredLabel");
        rows.newRow("thai user") << 34 << "วันที่ : 01/03/2026 ถึง 05/03/2026"
                                 << "'วันที่ : 01/03/2026 ถึง 05/03/2026'"
                                 << "วันที่เริ่มต้น     ";
        rows.newRow("english user") << 35 << "From Date : 01/03/2026 To 05/03/2026"
                                    << "From Date : 01/03/2026 To 05/03/2026"
                                    << "Start Date";
    }
    void dateFrame()
    {
        FIXTURE_BACKEND();
        QFETCH(int, userId);
        QFETCH(QString, condition);
        QFETCH(QString, frf);
        QFETCH(QString, enteredLabel);
        DemoRun run(103, userId);
        Host<TFaMulDateReport> h(*run.config);
        TFaMulDateReport &f = *h.frame;
        f.SetStartMulDateFrame();
        // The start puts both edits on the day of the clock, which DemoRun holds at 05/03/2026.
        // Moving the begin to the 1st makes the two ends differ, so a text that mixed them up
        // would fail.
        QCOMPARE(f.DateBegin->date(), QDate(2026, 3, 5));
        QCOMPARE(f.DateEnd->text(), QStringLiteral("05/03/2026"));
        f.DateBegin->setDate(QDate(2026, 3, 1));
        QCOMPARE(f.ConditionMulDateFrame(), condition);
        QCOMPARE(f.ConditionMulDateFRF(), frf);
        // This variant is English for both rows: it does not look at the user's language as the
        // two calls above do.
        QCOMPARE(f.EngConditionMulDateFrame(),
                 QStringLiteral("From Date : 01/03/2026 To 05/03/2026"));
        f.DateBegin->setFocus();
        QCOMPARE(f.LbDateBegin->text(), enteredLabel);
        if (userId == 35) {
            QCOMPARE(f.LbDateEnd->text(), QStringLiteral("Stop  Date"));
            QCOMPARE(f.GbMulDate->title(), QStringLiteral("Date Between"));
        }
        // F4 in the end date copies the begin date.
        QTest::keyClick(f.DateEnd, Qt::Key_F4);
        // The end stood on the 5th until now, so only the copy can have brought it to the 1st.
        QCOMPARE(f.DateEnd->date(), QDate(2026, 3, 1));
    }

    void productTypeSearchIsKept_data() { fixtures::addBackendRows(); }
    void productTypeSearchIsKept()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        platform::ui::ScriptedModal scripted;
        Host<TFaMulProductType> h(*run.dm, *run.config);
        TFaMulProductType &f = *h.frame;
        f.SetStartMulProductTypeFrame();
        // The edits are disabled while the box is checked, and a disabled widget takes no key, so
        // F5 would open nothing.
        f.ChkAllProductType->setChecked(false);
        f.ProductTypeBegin->setText(QStringLiteral("KEEP"));

        // F5 in the begin edit: search, choose the second type listed.
        QDialog *first = nullptr;
        // The handler runs inside the keyClick() below, while the dialog is open, so its captures
        // by reference are still alive. The cast is unchecked and holds only because F5 in this
        // frame opens that type. Rows count from 0, so row 1 is the second and at least two must
        // be listed.
        ModalRunner::push([&](QDialog &d) {
            first = &d;
            auto &s = static_cast<TFrSearchProductType &>(d);
            s.BtSearchClick();
            QVERIFY(s.QSearch.rowCount() > 1);
            s.QSearch.setCurrentRow(1);
            s.accept();
        });
        f.ProductTypeBegin->setFocus();
        QTest::keyClick(f.ProductTypeBegin, Qt::Key_F5);
        // The expected code comes from the database, not from a literal. value(1) is the second
        // code in code order and matches row 1 of the dialog as long as the search lists by code
        // too.
        const QString second
            = run.ws.column(QStringLiteral("QLX"),
                            QStringLiteral("SELECT Code FROM Misc WHERE GroupCode = 'PTYPE' "
                                           "ORDER BY Code"))
                  .value(1)
                  .toString();
        QCOMPARE(f.ProductTypeBegin->text(), second);
        // The focus may return only after further events have been handled once the dialog closes,
        // so this waits and retries instead of comparing once.
        QTRY_COMPARE(QApplication::focusWidget(), f.ProductTypeBegin);

        // F5 in the end edit opens the same dialog again; Cancel changes nothing.
        f.ProductTypeEnd->setText(QStringLiteral("END"));
        ModalRunner::push([&](QDialog &d) {
            // The same address means the same object: the dialog of the first F5 was kept, so
            // `first` still points to a living dialog.
            QCOMPARE(&d, first);
            d.reject();
        });
        QTest::keyClick(f.ProductTypeEnd, Qt::Key_F5);
        QCOMPARE(f.ProductTypeEnd->text(), QStringLiteral("END"));
        // Two dialogs ran, the accepted and the cancelled one, and none opened without a handler
        // waiting for it.
        QCOMPARE(ModalRunner::ran().size(), 2);
        QVERIFY(ModalRunner::unscripted().isEmpty());
    }

    // The customer frame: the family's rules with its own words; the shared customer search is
    // created on first use and kept with what was typed in it.
    void customerFrame()
    {
        DemoRun run;
        platform::ui::ScriptedModal scripted;
        Host<TFaMulCustomerReport> h(*run.dm, *run.config);
        TFaMulCustomerReport &f = *h.frame;
        QCOMPARE(f.objectName(), QStringLiteral("FaMulCustomerReport1"));
        QCOMPARE(f.GroupCusCode->objectName(), QStringLiteral("GroupCusCode"));
        QCOMPARE(f.ChkAllCustomer->text(), QStringLiteral("เลือกทุกรหัสลูกค้า     "));
        QCOMPARE(f.LbCustomerEnd->text(), QStringLiteral("รหัสลูกค้าสิ้นสุด     "));
        // Each search button right after its edit.
        QCOMPARE(f.BtCustomerBegin->x(), f.CustomerBegin->geometry().right() + 1);
        QCOMPARE(f.BtCustomerEnd->x(), f.CustomerEnd->geometry().right() + 1);
        f.SetStartMulCusFrame();
        QString begin, end, text;
        f.ConditionMulCusFrame(begin, end, text);
        QCOMPARE(text, QStringLiteral("รหัสลูกค้า : ทุกรหัสลูกค้า"));
        QVERIFY(begin.isEmpty());
        QCOMPARE(end, openUpperBound());

        f.ChkAllCustomer->setChecked(false);
        QVERIFY(f.CustomerBegin->isEnabled());
        // F5 in the begin edit: the customer search; the chosen code comes back.
        QDialog *first = nullptr;
        // value(2) is the third customer code in code order. It is typed into the search below and
        // is then expected in the edit.
        const QString code
            = run.ws.column(QStringLiteral("QLX"),
                            QStringLiteral("SELECT Code FROM Customer ORDER BY Code"))
                  .value(2)
                  .toString();
        ModalRunner::push([&](QDialog &d) {
            first = &d;
            auto &s = static_cast<TF_SearchCustomer &>(d);
            s.CustomerCode->setText(code);
            s.BtSearchClick();
            // A complete code must find exactly one customer, so accepting without choosing a row
            // can only bring back that one.
            QCOMPARE(s.QSearch.rowCount(), 1);
            s.accept();
        });
        f.CustomerBegin->setFocus();
        QTest::keyClick(f.CustomerBegin, Qt::Key_F5);
        QCOMPARE(f.CustomerBegin->text(), code);
        QTRY_COMPARE(QApplication::focusWidget(), f.CustomerBegin);
        // The end button opens the same dialog, still holding the typed code; Cancel changes
        // nothing.
        ModalRunner::push([&](QDialog &d) {
            QCOMPARE(&d, first);
            QCOMPARE(static_cast<TF_SearchCustomer &>(d).CustomerCode->text(), code);
            d.reject();
        });
        // This time by the button, not by F5: both ways lead to the same kept dialog.
        f.BtCustomerEnd->click();
        QVERIFY(f.CustomerEnd->text().isEmpty());
        QCOMPARE(ModalRunner::ran().size(), 2);

        // English words: an open end reads "End Data".
        f.ConditionMulCusFrameEng(begin, end, text);
        QCOMPARE(text, QStringLiteral("Customer Code : ") + code + QStringLiteral(" To End Data"));
        QCOMPARE(end, openUpperBound());
        f.ConditionMulCusFrame(begin, end, text);
        QCOMPARE(text, QStringLiteral("รหัสลูกค้า : ") + code + QStringLiteral(" ถึง ท้ายแฟ้ม"));
        QCOMPARE(begin, code);
        // F4 in the end edit copies the begin text.
        QTest::keyClick(f.CustomerEnd, Qt::Key_F4);
        QCOMPARE(f.CustomerEnd->text(), code);

        // Starting again is a full reset: the box was unchecked and both edits held a code, yet
        // afterwards the box is checked and the begin is empty.
        f.SetStartMulCusFrameEng();
        QCOMPARE(f.GroupCusCode->title(), QStringLiteral("Customer Code"));
        QCOMPARE(f.ChkAllCustomer->text(), QStringLiteral("Select All Code"));
        QCOMPARE(f.LbCustomerBegin->text(), QStringLiteral("Begin Customer Code     "));
        QVERIFY(f.ChkAllCustomer->isChecked());
        QVERIFY(f.CustomerBegin->text().isEmpty());
    }

    // A member whose words follow a setting of its host takes new settings before it starts;
    // its controls keep their names.
    void settingsReplacedBeforeStart()
    {
        DemoRun run;
        Host<TFaMulCustomerReport> h(*run.dm, *run.config);
        TFaMulCustomerReport &f = *h.frame;
        // Begins with the customer settings and replaces only the words, so whatever else they
        // hold stays as the frame was built with.
        rangeframe::RangeSettings s = rangeframe::customerSettings();
        // In the order title, box, begin label, end label, as the captions checked after the start
        // show.
        s.thai = {QStringLiteral("ช่วงรหัสบริการ"), QStringLiteral("เลือกทุกรหัสบริการ"),
                  QStringLiteral("รหัสบริการเริ่มต้น     "), QStringLiteral("รหัสบริการสิ้นสุด     ")};
        // The text before the colon and the words for "all"; put together they give the condition
        // compared below.
        s.thaiWords = {QStringLiteral("รหัสบริการ : "), QStringLiteral("ทุกรหัสบริการ")};
        s.englishWords = rangeframe::englishRangeWords(QStringLiteral("Service Code : "),
                                                       QStringLiteral("All Service"));
        s.subject = QStringLiteral("Other");
        // Has to come before startThai(), which is what puts the new captions on the controls.
        f.setSettings(s);
        f.startThai();
        QCOMPARE(f.GroupCusCode->title(), QStringLiteral("ช่วงรหัสบริการ"));
        QCOMPARE(f.LbCustomerEnd->text(), QStringLiteral("รหัสบริการสิ้นสุด     "));
        QCOMPARE(f.CustomerBegin->objectName(), QStringLiteral("CustomerBegin"));
        QString begin, end, text;
        f.ConditionMulCusFrame(begin, end, text);
        QCOMPARE(text, QStringLiteral("รหัสบริการ : ทุกรหัสบริการ"));
        f.ChkAllCustomer->setChecked(false);
        f.ConditionMulCusFrameEng(begin, end, text);
        // Unchecked with both edits empty, the range is open at both ends. These words come from
        // englishRangeWords() called with two arguments, which is why the end reads "Last Data"
        // and not the "End Data" of the customer settings.
        QCOMPARE(text, QStringLiteral("Service Code : First Data To Last Data"));
    }

    void customerFrameEnterForAnEnglishUser()
    {
        DemoRun run(103, 35);
        Host<TFaMulCustomerReport> h(*run.dm, *run.config);
        // The start is the Thai one on purpose: the captions after the focus entry follow the
        // user's language, not the language the frame was started in.
        h.frame->SetStartMulCusFrame();
        h.frame->ChkAllCustomer->setFocus();
        QCOMPARE(h.frame->ChkAllCustomer->text(), QStringLiteral("All Customer"));
        QCOMPARE(h.frame->LbCustomerBegin->text(), QStringLiteral("From Code"));
        QCOMPARE(h.frame->LbCustomerEnd->text(), QStringLiteral("To Code"));
    }

    void documentSearchesAreMadePerClick_data() { fixtures::addBackendRows(); }
    void documentSearchesAreMadePerClick()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        platform::ui::ScriptedModal scripted;
        Host<TFaMulDVDNoReport> d(*run.dm, *run.config);
        d.frame->SetStartMulDVDNoFrame();
        d.frame->ChkAllDVDNo->setChecked(false);
        // A QPointer turns null when its object is deleted, so it can be asked after the dialog is
        // gone. A raw pointer, enough for the kept searches, would dangle here.
        QPointer<QDialog> seen;
        ModalRunner::push([&](QDialog &dialog) {
            seen = &dialog;
            auto &s = static_cast<TFrSearchDVDNo &>(dialog);
            QCOMPARE(s.TableName, QStringLiteral("SupplyingHd"));
            QCOMPARE(s.windowTitle(), QStringLiteral("ค้นหา ช่วงเลขที่ใบจัดส่ง"));
            // Part of a number is enough to search with: "00002" finds SP2600002.
            s.Code->setText(QStringLiteral("00002"));
            s.BtSearchClick();
            s.done(QDialog::Accepted);
        });
        d.frame->BtDVDNoEnd->click();
        QCOMPARE(d.frame->DVDNoEnd->text(), QStringLiteral("SP2600002"));
        QVERIFY(seen.isNull()); // freed after the use

        Host<TFaMulWorkOrderNoReport> w(*run.dm, *run.config);
        w.frame->SetStartMulWorkOrderNoFrame();
        w.frame->ChkAllWorkOrderNo->setChecked(false);
        ModalRunner::push([&](QDialog &dialog) {
            seen = &dialog;
            auto &s = static_cast<TFrSearchWorkorder &>(dialog);
            QCOMPARE(s.TableName, QStringLiteral("WorkOrderHd"));
            QCOMPARE(s.windowTitle(), QStringLiteral("ค้นหา ช่วงเลขที่ใบสั่งผลิต"));
            s.BtSearchClick(); // newest first
            s.done(QDialog::Accepted);
        });
        w.frame->WorkOrderNoBegin->setFocus();
        QTest::keyClick(w.frame->WorkOrderNoBegin, Qt::Key_F5);
        QVERIFY(seen.isNull());
        // Both queries sort by Id descending and take the first row, so the number and the cancel
        // flag belong to the same work order, the one the search lists first.
        const QString newestLive
            = run.businessValue(
                     QStringLiteral("SELECT WorkOrderNo FROM WorkOrderHd ORDER BY Id DESC"))
                  .toString();
        const QString newestFlag
            = run.businessValue(
                     QStringLiteral("SELECT Delflag FROM WorkOrderHd ORDER BY Id DESC"))
                  .toString();
        // A cancelled work order cannot be chosen: then the edit stays empty.
        QCOMPARE(w.frame->WorkOrderNoBegin->text(),
                 newestFlag == QLatin1String("Y") ? QString() : newestLive);
        QString begin, end, text;
        w.frame->ConditionMulWorkOrderNoFrame(begin, end, text);
        // The end edit was never filled, so the upper bound is open whether or not the begin
        // received a number.
        QCOMPARE(end, openUpperBound());
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestRangeFrameWidgets)
#include "tst_rangeframe_widgets.moc"
