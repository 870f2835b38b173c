/*
 * Tests the behaviour that entry forms inherit from TFrForm, using a small descendant with three
 * fields. Showing the form starts a new record, and the tests then use keys, tool buttons and the
 * close box as a user would. Questions to the user go to ScriptedDialogs, which records them and
 * replies with answers queued beforehand, so an answer must be given before the action that asks.
 * Tests that send keys first wait for the window to become active, because focus depends on it.
 */
#include "data/Dm_Config.h"
#include "fixtures/QtWarnings.h"
#include "forms/base/Fr_Form.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/WidgetDialogs.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QtTest>

using platform::ui::ScriptedDialogs;

namespace {

// An entry form with three fields, as a descendant builds one.
class TestForm : public TFrForm
{
public:
    // Created without a parent; adding them to the layout of ClientArea makes that widget their
    // owner.
    QLineEdit *A = new QLineEdit;
    QLineEdit *B = new QLineEdit;
    QLineEdit *C = new QLineEdit;
    // Counts the runs of the overridden AcNewExecute, whether started by showing the form, by F3
    // or by the button.
    int news = 0;

    explicit TestForm(TDMConfig &config)
        : TFrForm(config)
    {
        // The fields are added in the order A, B, C, which is also the order in which Enter must
        // visit them.
        auto *layout = new QVBoxLayout(ClientArea);
        for (QLineEdit *e : {A, B, C})
            layout->addWidget(e);
        A->setObjectName("A");
        B->setObjectName("B");
        C->setObjectName("C");
        // Set before the form is shown, since showing it passes the caption on as the program's
        // title.
        setWindowTitle(QStringLiteral("บันทึกการจัดส่ง"));
    }
    void AcNewExecute() override
    {
        // The base version runs first, so that enabling Save afterwards has the last word over the
        // states it sets.
        TFrForm::AcNewExecute();
        ++news;
        AcSave->setEnabled(true); // what a new record allows
    }
};

} // namespace

class TestFrForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row. A new config every time keeps a change such as the
    // language switch in englishUser from reaching the next test.
    void init()
    {
        fixtures::failOnQtWarnings();
        m_config = std::make_unique<TDMConfig>();
        m_config->ThaiLanguage = true;
    }
    // The form under test is a local of the test function and is already gone here, so the config
    // it refers to outlives it.
    void cleanup() { m_config.reset(); }

    void showStartsANewRecord();
    void actions_data();
    void actions();
    void enterWrapsAtTheLastTabStop();
    void escapeAsksAndNoKeepsTheField();
    void everyWayOutAsksTheSameQuestion_data();
    void everyWayOutAsksTheSameQuestion();
    void englishUser();
    void f3RunsTheDescendantsNew();

private:
    std::unique_ptr<TDMConfig> m_config;
};

void TestFrForm::showStartsANewRecord()
{
    // Read before the form exists, to have the value that showing it must leave alone.
    const QString displayName = QGuiApplication::applicationDisplayName();
    TestForm form(*m_config);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Exactly one: showing the form starts a new record once, through the descendant's override.
    QCOMPARE(form.news, 1);
    // The caption becomes the program's title, which heads its message boxes; the display
    // name, which the window systems append to every other window's caption, stays as it was.
    QCOMPARE(platform::ui::WidgetDialogs::makeMessageBox("x")->windowTitle(),
             QStringLiteral("บันทึกการจัดส่ง"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), displayName);
    for (QToolButton *b : {form.BNew, form.BDel, form.BSave, form.BExit})
        QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
    // These actions exist in the base form, but their buttons stay hidden in a form that does not
    // ask for them.
    for (QToolButton *b : {form.BHist, form.BCopy, form.BPrint, form.BChgCode})
        QVERIFY2(!b->isVisible(), qPrintable(b->objectName()));
    QVERIFY(!form.ChgCode->isVisible());
    QCOMPARE(form.ChgCode->text(), QStringLiteral("CHGCODE"));
    QVERIFY(!form.AcDel->isEnabled());
    QVERIFY(!form.AcChgCode->isEnabled());
    QVERIFY(form.AcSave->isEnabled()); // the descendant's new record allows saving
    QVERIFY(form.keyPreview());
    QCOMPARE(form.size(), QSize(632, 421));
    QCOMPARE(form.StatusBar1->panelCount(), 2);
    QCOMPARE(form.StatusBar1->panel(0)->width(), 200);
    QCOMPARE(form.StatusBar1->panel(1)->width(), 50);
    QCOMPARE(form.PanelToolBar->height(), 42);
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
}

// One row per action with its button, caption, hint and shortcut. "Change code" is the one without
// a hint.
void TestFrForm::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("New") << "AcNew"
                         << "BNew"
                         << "New"
                         << "New Record" << QKeySequence(Qt::Key_F3);
    QTest::newRow("Delete") << "AcDel"
                            << "BDel"
                            << "Delete"
                            << "Delete Record" << QKeySequence(Qt::Key_F8);
    QTest::newRow("Save") << "AcSave"
                          << "BSave"
                          << "Save"
                          << "Save Record" << QKeySequence(Qt::Key_F10);
    QTest::newRow("History") << "AcHist"
                             << "BHist"
                             << "Hist."
                             << "Show History" << QKeySequence(Qt::CTRL | Qt::Key_H);
    QTest::newRow("Copy") << "AcCopy"
                          << "BCopy"
                          << "Copy"
                          << "Copy Record" << QKeySequence(Qt::Key_F6);
    QTest::newRow("Print") << "AcPrint"
                           << "BPrint"
                           << "Print"
                           << "Print Record" << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("Exit") << "AcExit"
                          << "BExit"
                          << "Exit"
                          << "Exit Program" << QKeySequence(Qt::CTRL | Qt::Key_X);
    QTest::newRow("Change code") << "AcChgCode"
                                 << "BChgCode"
                                 << "Chg Code"
                                 << "" << QKeySequence(Qt::Key_F12);
}

void TestFrForm::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QKeySequence, shortcut);
    TestForm form(*m_config);
    // Looked up by object name, so renaming an action breaks this even if the button still works.
    QAction *action = form.ActionList1->action(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->statusTip(), hint);
    QCOMPARE(action->shortcut(), shortcut);
    QVERIFY(!action->icon().isNull());
    auto *b = form.findChild<QToolButton *>(button);
    QVERIFY(b);
    // A tool button takes text, icon and enabled state from its default action, so enabling or
    // disabling the action is enough to change the button.
    QCOMPARE(b->defaultAction(), action);
    QCOMPARE(b->text(), caption);
    // The buttons stand in the tool bar in this order.
    const QStringList order {"BNew",  "BDel",  "BSave",  "BChgCode",
                             "BHist", "BCopy", "BPrint", "BExit"};
    QLayout *bar = form.ToolBar1->layout();
    // Compares positions in the layout, so a separator or spacer between the buttons would shift
    // them. BChgCode, for example, must be item 3, directly after BSave, although its row comes
    // last in the table.
    QCOMPARE(bar->indexOf(b), int(order.indexOf(button)));
}

void TestFrForm::enterWrapsAtTheLastTabStop()
{
    ScriptedDialogs dialogs;
    TestForm form(*m_config);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.A->setFocus();
    QTest::keyClick(form.A, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.B);
    // Key_Enter is the key on the numeric keypad, Key_Return the main one; both must move on.
    QTest::keyClick(form.B, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), form.C);
    // ChgCode is hidden and the tool buttons take no focus: after C comes A again.
    QTest::keyClick(form.C, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.A);
    // Moving through the fields, including the jump back to the first, must not raise a question.
    QVERIFY(dialogs.shown().isEmpty());
}

void TestFrForm::escapeAsksAndNoKeepsTheField()
{
    ScriptedDialogs dialogs;
    TestForm form(*m_config);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.B->setFocus();
    QTest::keyClicks(form.B, "SP001");
    // Queued before the key press, because the question is asked and answered while that key is
    // being handled.
    dialogs.answer(false);
    QTest::keyClick(form.B, Qt::Key_Escape);
    QCOMPARE(dialogs.texts(), QStringList {QStringLiteral("ออกจากโปรแกรม ?")});
    QCOMPARE(dialogs.shown().at(0).kind, ScriptedDialogs::Kind::Confirm);
    QCOMPARE(dialogs.shown().at(0).background, platform::ui::clGreen);
    QVERIFY(form.isVisible());
    // After No the user must be back in the same field with the typed text intact, so that work
    // can simply go on.
    QCOMPARE(QApplication::focusWidget(), form.B);
    QCOMPARE(form.B->text(), QStringLiteral("SP001"));
    dialogs.answer(true);
    QTest::keyClick(form.B, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void TestFrForm::everyWayOutAsksTheSameQuestion_data()
{
    // The numbers are the cases of the leave lambda in the test: 0 the shortcut, 1 the button, 2
    // closing the window.
    QTest::addColumn<int>("way");
    QTest::newRow("Ctrl+X") << 0;
    QTest::newRow("Exit button") << 1;
    QTest::newRow("close box") << 2;
}

void TestFrForm::everyWayOutAsksTheSameQuestion()
{
    QFETCH(int, way);
    ScriptedDialogs dialogs;
    TestForm form(*m_config);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.A->setFocus();
    QTest::keyClicks(form.A, "abc");
    auto leave = [&] {
        // The key goes to the line edit itself, where Ctrl+X normally means cut, so the form's
        // shortcut has to take precedence over the field.
        if (way == 0)
            QTest::keyClick(form.A, Qt::Key_X, Qt::ControlModifier);
        else if (way == 1)
            QTest::mouseClick(form.BExit, Qt::LeftButton);
        else
            form.close();
    };
    dialogs.answer(false);
    leave();
    QCOMPARE(dialogs.texts(), QStringList {QStringLiteral("ออกจากโปรแกรม ?")});
    QVERIFY(form.isVisible());
    QCOMPARE(form.A->text(), QStringLiteral("abc")); // Ctrl+X did not cut the text
    dialogs.answer(true);
    leave();
    // One question for each of the two attempts. A third would mean that leaving through the
    // action asks once itself and again when the window closes.
    QCOMPARE(dialogs.shown().size(), 2);
    QVERIFY(!form.isVisible());
}

void TestFrForm::englishUser()
{
    // Switched before the form is built, so the form knows no other language.
    m_config->ThaiLanguage = false;
    ScriptedDialogs dialogs;
    TestForm form(*m_config);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.close();
    QCOMPARE(dialogs.texts(), QStringList {QStringLiteral("Exit Program ?")});
    QVERIFY(form.isVisible()); // no answer is No
}

void TestFrForm::f3RunsTheDescendantsNew()
{
    ScriptedDialogs dialogs;
    TestForm form(*m_config);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.C->setFocus();
    // Delete is enabled and key preview switched off by hand, so the checks below can show that a
    // new record puts both back.
    form.AcDel->setEnabled(true);
    form.setKeyPreview(false);
    QTest::keyClick(form.C, Qt::Key_F3);
    // Showing the form was the first run and F3 the second, which also shows that the shortcut
    // works with key preview off. The click on the button below makes the third.
    QCOMPARE(form.news, 2);
    QVERIFY(!form.AcDel->isEnabled());
    QVERIFY(form.keyPreview());
    QTest::mouseClick(form.BNew, Qt::LeftButton);
    QCOMPARE(form.news, 3);
}

QTEST_MAIN(TestFrForm)
#include "tst_fr_form.moc"
