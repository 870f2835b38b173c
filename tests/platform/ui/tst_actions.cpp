/*
 * Exercises the action list, tool bar, status bar, hints, icons and language switch on real
 * widgets. An action is added to an ActionList and then reached in two ways, by its shortcut while
 * an edit has the focus and by a tool bar button, with a counter on its triggered signal showing
 * whether it ran. Hints and the language act on the whole application, so what those tests set is
 * not confined to their own form.
 */
#include "platform/ui/Actions.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Language.h"

#include <QLineEdit>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

using namespace platform::ui;

class TestActions : public QObject
{
    Q_OBJECT

private slots:
    void shortcutsRunEnabledActions_data();
    void shortcutsRunEnabledActions();
    void toolBarButtonsShowTheirAction();
    void statusBarPanels();
    void hintsAreCentred();
    void iconsAreDrawn();
    void languageSwitch();
};

void TestActions::shortcutsRunEnabledActions_data()
{
    // Each shortcut is given twice, as the sequence the action gets and as the key and modifiers
    // to press, because keyClick takes the two parts separately.
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F3") << QKeySequence(Qt::Key_F3) << int(Qt::Key_F3) << 0;
    QTest::newRow("F8") << QKeySequence(Qt::Key_F8) << int(Qt::Key_F8) << 0;
    QTest::newRow("F10") << QKeySequence(Qt::Key_F10) << int(Qt::Key_F10) << 0;
    QTest::newRow("F6") << QKeySequence(Qt::Key_F6) << int(Qt::Key_F6) << 0;
    QTest::newRow("F12") << QKeySequence(Qt::Key_F12) << int(Qt::Key_F12) << 0;
    QTest::newRow("Ctrl+H") << QKeySequence(Qt::CTRL | Qt::Key_H) << int(Qt::Key_H)
                            << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+P") << QKeySequence(Qt::CTRL | Qt::Key_P) << int(Qt::Key_P)
                            << int(Qt::ControlModifier);
    // Ctrl+X is also a line edit's own cut key, so in this row the edit and the action compete for
    // the same press and the action has to win.
    QTest::newRow("Ctrl+X") << QKeySequence(Qt::CTRL | Qt::Key_X) << int(Qt::Key_X)
                            << int(Qt::ControlModifier);
}

void TestActions::shortcutsRunEnabledActions()
{
    QFETCH(QKeySequence, shortcut);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QWidget form;
    auto *edit = new QLineEdit(&form);
    new QVBoxLayout(&form);
    form.layout()->addWidget(edit);
    ActionList list(&form);
    QAction *action = list.add({"AcTest", "Test", "Test Record", -1, shortcut});
    int runs = 0;
    QObject::connect(action, &QAction::triggered, [&] { ++runs; });
    form.show();
    // Window shortcuts fire only in the active window, so the key must not be sent before this
    // holds.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(runs, 1);
    // The same press on a disabled action must add nothing: the count stays at 1 instead of
    // reaching 2.
    action->setEnabled(false);
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(runs, 1);
}

void TestActions::toolBarButtonsShowTheirAction()
{
    QWidget form;
    ActionList list(&form);
    list.setImages({icon(IconKind::New), icon(IconKind::Delete)});
    QAction *del = list.add({"AcDel", "Delete", "Delete Record", 1, Qt::Key_F8});
    ToolBar bar(&form);
    QToolButton *button = bar.addButton("BDel", del);
    QCOMPARE(bar.button("BDel"), button);
    QCOMPARE(button->text(), QStringLiteral("Delete"));
    QCOMPARE(button->toolTip(), QStringLiteral("Delete Record"));
    QCOMPARE(button->size(), QSize(54, 36));
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(!button->icon().isNull());
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    del->setEnabled(false);
    QVERIFY(!button->isEnabled());
    int runs = 0;
    QObject::connect(del, &QAction::triggered, [&] { ++runs; });
    // A disabled button ignores clicks, so the action is enabled again before the mouse click is
    // tried.
    del->setEnabled(true);
    form.show();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(runs, 1);
    QCOMPARE(list.actions(), QList<QAction *> {del});
}

void TestActions::statusBarPanels()
{
    StatusBar bar;
    bar.setPanels({200, 50});
    QCOMPARE(bar.panelCount(), 2);
    QCOMPARE(bar.panel(0)->width(), 200);
    QCOMPARE(bar.panel(1)->width(), 50);
    bar.setPanelText(0, QStringLiteral("บริษัท ตัวอย่าง จำกัด"));
    QCOMPARE(bar.panelText(0), QStringLiteral("บริษัท ตัวอย่าง จำกัด"));
    // Index 5 lies past the two panels: writing there is dropped, and reading it back gives an
    // empty string.
    bar.setPanelText(5, "ignored");
    QCOMPARE(bar.panelText(5), QString());
}

void TestActions::hintsAreCentred()
{
    // The hint becomes rich text, so "<" has to be escaped and the line break turned into a tag,
    // while white-space:pre keeps long lines from wrapping.
    QCOMPARE(
        HintWindow::centred("a < b\nline 2"),
        QStringLiteral("<p align=\"center\" style=\"white-space:pre\">a &lt; b<br>line 2</p>"));
    QWidget form;
    auto *edit = new QLineEdit(&form);
    edit->setToolTip(QStringLiteral("สีแดง : เอกสารยกเลิก\nสีน้ำเงิน : เอกสารรับ/จ่ายแล้ว"));
    new HintWindow(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The tool tip event is sent directly, so no hover delay is involved. The shown text must be
    // the centred markup; the edit's plain tool tip would fail the comparison.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), HintWindow::centred(edit->toolTip()));
    // The scale runs from 0 to 255, so 204 is 80 percent opaque.
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTipLabel_Opacity), 204);
}

void TestActions::iconsAreDrawn()
{
    // Every icon has visible pixels and differs from the others.
    QSet<QByteArray> seen;
    // The loop relies on the kinds being consecutive, with Calculator last. A kind placed after it
    // would not be tested until this bound and the count below are moved.
    for (int k = int(IconKind::New); k <= int(IconKind::Calculator); ++k) {
        const QImage image = iconPixmap(IconKind(k), 32).toImage();
        int painted = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(painted > 30, qPrintable(QString::number(k)));
        // The pixels are copied into the set, which drops duplicates, so two identical icons leave
        // it one entry short of the expected count.
        seen.insert(
            QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
    }
    QCOMPARE(seen.size(), int(IconKind::Calculator) + 1);
}

void TestActions::languageSwitch()
{
    setThaiLanguage(true);
    QCOMPARE(pick("ไทย", "English"), QStringLiteral("ไทย"));
    setThaiLanguage(false);
    QCOMPARE(pick("ไทย", "English"), QStringLiteral("English"));
    setThaiLanguage(true);
}

QTEST_MAIN(TestActions)
#include "tst_actions.moc"
