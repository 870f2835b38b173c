/*
 * Checks how keys and focus travel through a form. A KeyPreview on a dialog lets the form handle a
 * key before the focused control does, and here it turns Enter into a move to the next tab stop.
 * Widgets that are also FocusHandlers are told when focus enters or leaves them or their children;
 * the logging widgets write those calls into one shared list, so a test can compare their exact
 * order. The last tests interfere in the middle of an exit by moving the focus or opening a modal
 * box. Focus depends on an active window, so the tests wait for activation before they rely on it.
 */
#include "platform/ui/FocusEvents.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WidgetDialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace platform::ui;

namespace {

// A control and a frame that log their enters and exits.
class LoggingEdit : public QLineEdit, public FocusHandler
{
public:
    // The log is held by reference and must outlive the widget. The tests declare it before the
    // window, so it is destroyed after it.
    LoggingEdit(const QString &name, QStringList &log, QWidget *parent = nullptr)
        : QLineEdit(parent)
        , m_log(log)
    {
        setObjectName(name);
    }
    std::function<void()> onExit;

protected:
    void focusEntered() override { m_log.append("enter " + objectName()); }
    void focusExited() override
    {
        // Logged before the handler runs, so an exit stays ahead of whatever a focus change inside
        // `onExit` adds, as in "exit Date", "enter Plate".
        m_log.append("exit " + objectName());
        if (onExit)
            onExit();
    }

private:
    QStringList &m_log;
};

// A plain QWidget takes no focus of its own by default, so this frame's calls come from focus
// crossing its border into or out of a child.
class LoggingFrame : public QWidget, public FocusHandler
{
public:
    LoggingFrame(const QString &name, QStringList &log, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_log(log)
    {
        setObjectName(name);
        new QVBoxLayout(this);
    }

protected:
    void focusEntered() override { m_log.append("enter " + objectName()); }
    void focusExited() override { m_log.append("exit " + objectName()); }

private:
    QStringList &m_log;
};

// A dialog form with four controls in tab order: A, B (no tab stop), C, button D, E.
struct Form
{
    // Must stay the first member, because the initialiser of `preview` uses it and members are
    // built in order of declaration. The controls start without a parent; the layout hands them to
    // the dialog, which then deletes them.
    QDialog dialog;
    QLineEdit *a = new QLineEdit;
    QLineEdit *b = new QLineEdit;
    QLineEdit *c = new QLineEdit;
    QPushButton *d = new QPushButton("D");
    QLineEdit *e = new QLineEdit;
    KeyPreview *preview = new KeyPreview(&dialog);
    int defaultClicks = 0;
    int returnPressed = 0;

    Form()
    {
        auto *layout = new QVBoxLayout(&dialog);
        // The order of this list is also the tab order, since each widget joins the end of the
        // dialog's focus chain when it is added.
        for (QWidget *w :
             {static_cast<QWidget *>(a), static_cast<QWidget *>(b), static_cast<QWidget *>(c),
              static_cast<QWidget *>(d), static_cast<QWidget *>(e)})
            layout->addWidget(w);
        // B can still be clicked but is no tab stop, so a move from A has to pass over it to C.
        b->setFocusPolicy(Qt::ClickFocus);
        // QDialog clicks its default button when Enter gets through from a line edit.
        // `defaultClicks` therefore counts each Enter that the preview failed to hold back that
        // way.
        d->setDefault(true);
        QObject::connect(d, &QPushButton::clicked, [this] { ++defaultClicks; });
        QObject::connect(e, &QLineEdit::returnPressed, [this] { ++returnPressed; });
        // The entry form's behaviour: Enter moves on, its character is swallowed.
        preview->onKeyDown = [](int &key, Qt::KeyboardModifiers) {
            // Return is the main key and Enter the one on the keypad. The key itself is left alone
            // here; its character is dropped in the press step below, while Escape is consumed at
            // once by setting the key to 0.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                focusNextTabStop(QApplication::focusWidget());
            if (key == Qt::Key_Escape)
                key = 0;
        };
        preview->onKeyPress = [](QChar &ch) {
            if (ch == u'\r')
                ch = QChar();
        };
        // The form is already on its way to the screen when the constructor returns, but
        // activation comes later, so each test waits for it before setting the focus.
        dialog.show();
    }
};

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT

private slots:
    void enterMovesToNextTabStop_data();
    void enterMovesToNextTabStop();
    void enterNeverReachesTheControl();
    void otherKeysReachTheControl();
    void controlThatWantsEnterGetsIt();
    void exitsThenEntersInOrder();
    void otherWindowsNeitherEnterNorExit();
    void exitHandlerTakingFocusBack();
    void exitHandlerSendingFocusElsewhere();
    void exitHandlerShowingAMessageBox();
};

void TestKeys::enterMovesToNextTabStop_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("hideC");
    QTest::newRow("skips a control without Tab focus") << "a"
                                                       << "c" << false;
    QTest::newRow("buttons are tab stops") << "c"
                                           << "d" << false;
    QTest::newRow("wraps after the last tab stop") << "e"
                                                   << "a" << false;
    // From A both B and C are passed over, for different reasons: B has no Tab focus and C is
    // hidden.
    QTest::newRow("skips a hidden control") << "a"
                                            << "d" << true;
}

void TestKeys::enterMovesToNextTabStop()
{
    QFETCH(QString, start);
    QFETCH(QString, expected);
    QFETCH(bool, hideC);
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    // B is left out because no data row starts or ends there. Looking up a name that is not in
    // this map yields a null pointer, so new rows must keep to these four or extend it.
    const QHash<QString, QWidget *> byName {{"a", f.a}, {"c", f.c}, {"d", f.d}, {"e", f.e}};
    if (hideC)
        f.c->hide();
    byName[start]->setFocus();
    // Confirms the starting point first; otherwise a refused setFocus could pass for a wrong or a
    // lucky move.
    QCOMPARE(QApplication::focusWidget(), byName[start]);
    QTest::keyClick(byName[start], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), byName[expected]);
}

void TestKeys::enterNeverReachesTheControl()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    f.e->setFocus();
    // Enter on E wraps to A, and the keypad Enter on A then goes to C, so the final focus on C
    // shows that both keys moved on.
    QTest::keyClick(f.e, Qt::Key_Return);
    QTest::keyClick(f.a, Qt::Key_Enter);
    QCOMPARE(f.returnPressed, 0);
    QCOMPARE(f.defaultClicks, 0);
    QVERIFY(f.dialog.isVisible());
    QCOMPARE(QApplication::focusWidget(), f.c);
    // Escape consumed by the form: the dialog's own reject never runs.
    QTest::keyClick(f.c, Qt::Key_Escape);
    QVERIFY(f.dialog.isVisible());
}

void TestKeys::otherKeysReachTheControl()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    f.a->setFocus();
    QTest::keyClicks(f.a, "ab1");
    QCOMPARE(f.a->text(), QStringLiteral("ab1"));
    // With the preview off the same key clicks button D once. This shows that the zero clicks in
    // the test above are the preview's doing and not a dialog that ignores Enter.
    f.preview->setEnabled(false);
    QTest::keyClick(f.a, Qt::Key_Return); // preview off: the dialog's default button runs
    QCOMPARE(f.defaultClicks, 1);
}

void TestKeys::controlThatWantsEnterGetsIt()
{
    Form f;
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    // The mark is set on a single control, not on the form: E now gets its returnPressed and keeps
    // the focus, and the form's move to the next stop does not happen.
    KeyPreview::setWantsEnter(f.e, true);
    f.e->setFocus();
    QTest::keyClick(f.e, Qt::Key_Return);
    QCOMPARE(f.returnPressed, 1);
    QCOMPARE(QApplication::focusWidget(), f.e);
}

void TestKeys::exitsThenEntersInOrder()
{
    QStringList log;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *outside = new LoggingEdit("Outside", log);
    auto *frame = new LoggingFrame("Frame", log);
    auto *inner1 = new LoggingEdit("Inner1", log, frame);
    auto *inner2 = new LoggingEdit("Inner2", log, frame);
    frame->layout()->addWidget(inner1);
    frame->layout()->addWidget(inner2);
    layout->addWidget(outside);
    layout->addWidget(frame);
    // Focus set before the window is shown takes effect on activation, and it must be reported
    // exactly once.
    outside->setFocus();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(log, QStringList {"enter Outside"});
    log.clear();
    inner1->setFocus();
    // Exits come first, then enters from the outside in, so the frame is entered before its child.
    // Leaving runs the other way, child before frame, and a move between two children leaves the
    // frame out.
    QCOMPARE(log, (QStringList {"exit Outside", "enter Frame", "enter Inner1"}));
    log.clear();
    inner2->setFocus();
    QCOMPARE(log, (QStringList {"exit Inner1", "enter Inner2"}));
    log.clear();
    outside->setFocus();
    QCOMPARE(log, (QStringList {"exit Inner2", "exit Frame", "enter Outside"}));
}

void TestKeys::otherWindowsNeitherEnterNorExit()
{
    QStringList log;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new LoggingEdit("First", log);
    layout->addWidget(first);
    layout->addWidget(new LoggingEdit("Second", log));
    first->setFocus();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    log.clear();

    QDialog box(&window);
    auto *boxEdit = new QLineEdit(&box);
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    boxEdit->setFocus();
    // Activation and focus arrive through the event loop, so this is polled, not compared at once.
    QTRY_COMPARE(QApplication::focusWidget(), boxEdit);
    box.hide();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The window gives the focus back to the widget that had it. From the control's point of view
    // nothing was left, so neither an exit nor an enter may be logged.
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QVERIFY2(log.isEmpty(), qPrintable(log.join(", ")));
}

void TestKeys::exitHandlerTakingFocusBack()
{
    QStringList log;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *date = new LoggingEdit("Date", log);
    auto *frame = new LoggingFrame("Frame", log);
    auto *no = new LoggingEdit("No", log, frame);
    frame->layout()->addWidget(no);
    layout->addWidget(date);
    layout->addWidget(frame);
    date->setFocus();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    log.clear();
    // A validation that refuses: the date takes the focus back inside its own exit.
    date->onExit = [date] { date->setFocus(); };
    no->setFocus();
    QCOMPARE(QApplication::focusWidget(), date);
    QCOMPARE(log, QStringList {"exit Date"});
    // Once it accepts, the move goes through normally.
    log.clear();
    date->onExit = nullptr;
    no->setFocus();
    QCOMPARE(log, (QStringList {"exit Date", "enter Frame", "enter No"}));
}

void TestKeys::exitHandlerSendingFocusElsewhere()
{
    // The user leaves Date for No, and Date's exit sends the focus to Plate instead: Date is
    // exited once, and the walk carries on to Plate without entering the frame of No.
    QStringList log;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *date = new LoggingEdit("Date", log);
    auto *frame = new LoggingFrame("Frame", log);
    auto *no = new LoggingEdit("No", log, frame);
    frame->layout()->addWidget(no);
    auto *plate = new LoggingEdit("Plate", log);
    layout->addWidget(date);
    layout->addWidget(frame);
    layout->addWidget(plate);
    date->setFocus();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    log.clear();
    // The handler picks a third control, so the enters must be worked out from where the focus
    // ends up, not from the No that was first asked for.
    date->onExit = [plate] { plate->setFocus(); };
    no->setFocus();
    QCOMPARE(QApplication::focusWidget(), plate);
    QCOMPARE(log, (QStringList {"exit Date", "enter Plate"}));
}

void TestKeys::exitHandlerShowingAMessageBox()
{
    // A real modal box in the middle of an exit: the focus goes to the box and comes back while
    // the walk is still inside the handler. Nothing may run twice.
    QStringList log;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new LoggingEdit("First", log);
    auto *second = new LoggingEdit("Second", log);
    layout->addWidget(first);
    layout->addWidget(second);
    first->setFocus();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    log.clear();
    ScriptedModal scripted;
    // Queued before the focus moves, because the box opens inside the exit handler and blocks
    // there until this script closes it with Return.
    ModalRunner::push([](QDialog &box) {
        QTRY_VERIFY(box.isActiveWindow());
        QTest::keyClick(&box, Qt::Key_Return);
    });
    first->onExit = [&] {
        WidgetDialogs::instance().information("checked");
        // Whatever the handler does next may run the event loop (the window comes back first).
        QTRY_VERIFY(window.isActiveWindow());
    };
    second->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), second);
    // Gives late focus events a chance to add a second exit or enter before the log is compared.
    QCoreApplication::processEvents();
    QCOMPARE(log, (QStringList {"exit First", "enter Second"}));
    // Confirms that no modal box appeared beyond the one scripted above.
    QVERIFY(ModalRunner::unscripted().isEmpty());
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
