#include "platform/ui/Language.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/WidgetDialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform::ui;

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void confirmAnswers_data();
    void confirmAnswers();
    void confirmBoxLooksAsAsked();
    void messagesAreShownModally();
    void runnerRejectsUnscriptedDialog();
    void scriptedDialogsRecordAndAnswer();
    void thaiFontRendersThai();
    void fontFolderAddsItsFonts();
};

void TestDialogs::confirmAnswers_data()
{
    QTest::addColumn<int>("action"); // 0 click Yes, 1 click No, 2 Escape, 3 close box, 4 Enter
    QTest::addColumn<bool>("expected");
    QTest::newRow("Yes clicked") << 0 << true;
    QTest::newRow("No clicked") << 1 << false;
    QTest::newRow("Escape is No") << 2 << false;
    QTest::newRow("closing is No") << 3 << false;
    QTest::newRow("Enter takes the default Yes") << 4 << true;
}

// Opens the confirm box once for each row, closes it in the way the row names and compares the
// answer.
void TestDialogs::confirmAnswers()
{
    QFETCH(int, action);
    QFETCH(bool, expected);
    ScriptedModal scripted;
    // Runs later, inside confirm(), while the box is open. A QVERIFY that fails here leaves only
    // the lambda, not the test slot.
    ModalRunner::push([action](QDialog &dialog) {
        auto &box = static_cast<QMessageBox &>(dialog);
        // Clicks and keys are sent only once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        switch (action) {
        case 0:
            QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
            break;
        case 1:
            QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
            break;
        case 2:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        case 3:
            box.close();
            break;
        case 4:
            // The key goes to whichever button is the default, so this row also shows that Yes is
            // the default.
            QTest::keyClick(box.defaultButton(), Qt::Key_Return);
            break;
        }
    });
    const bool answer
        = WidgetDialogs::instance().confirm(QStringLiteral("ออกจากโปรแกรม ?"), Qt::green);
    QCOMPARE(answer, expected);
    // Exactly one name is expected in every row, so the record must not carry over from the row
    // before.
    QCOMPARE(ModalRunner::ran(), QStringList {QStringLiteral("ConfirmBox")});
    QVERIFY(ModalRunner::unscripted().isEmpty());
}

// Looks at the box without running it, so no script is needed.
void TestDialogs::confirmBoxLooksAsAsked()
{
    auto box = WidgetDialogs::makeConfirmBox(QStringLiteral("Save Data ?"), Qt::blue);
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(box->text(), QStringLiteral("Save Data ?"));
    QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box->palette().color(QPalette::Window), QColor(Qt::blue));
    QCOMPARE(box->palette().color(QPalette::WindowText), QColor(Qt::white));
    QVERIFY(box->autoFillBackground());
    // The text label paints white on the colour.
    bool found = false;
    // A message box can hold other labels, such as the one for its icon, so the label is found by
    // its text. Without the found flag the loop would pass when no label matches.
    for (QLabel *label : box->findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("Save Data ?")) {
            found = true;
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
        }
    }
    QVERIFY(found);
}

void TestDialogs::messagesAreShownModally()
{
    ScriptedModal scripted;
    QString seenMessage, seenInfo;
    QMessageBox::Icon infoIcon = QMessageBox::NoIcon;
    // Scripts are used in the order they were pushed: this one serves message(), the next one
    // information(). Capturing by reference works because both dialogs run before the slot
    // returns.
    ModalRunner::push([&](QDialog &dialog) {
        auto &box = static_cast<QMessageBox &>(dialog);
        QVERIFY(box.isModal() || box.isVisible());
        seenMessage = box.text();
        QTest::keyClick(box.button(QMessageBox::Ok), Qt::Key_Space);
    });
    ModalRunner::push([&](QDialog &dialog) {
        auto &box = static_cast<QMessageBox &>(dialog);
        seenInfo = box.text();
        infoIcon = box.icon();
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    WidgetDialogs::instance().message(QStringLiteral("วันที่ ไม่ถูกต้อง !!"));
    WidgetDialogs::instance().information(QStringLiteral("เอกสารถูกยกเลิกแล้ว"));
    QCOMPARE(seenMessage, QStringLiteral("วันที่ ไม่ถูกต้อง !!"));
    QCOMPARE(seenInfo, QStringLiteral("เอกสารถูกยกเลิกแล้ว"));
    QCOMPARE(infoIcon, QMessageBox::Information);
    // Zero scripts left shows that both calls opened a dialog.
    QCOMPARE(ModalRunner::pendingScripts(), 0);
    QVERIFY(ModalRunner::unscripted().isEmpty());
}

// Shows that a test cannot hang on a dialog nobody answers. The runner closes it as rejected and
// records its object name.
void TestDialogs::runnerRejectsUnscriptedDialog()
{
    ScriptedModal scripted;
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Lonely"));
    dialog.resize(120, 60);
    QCOMPARE(ModalRunner::run(dialog), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ModalRunner::unscripted(), QStringList {QStringLiteral("Lonely")});

    // A script that leaves its dialog open does not hang the run.
    ModalRunner::push([](QDialog &d) { QVERIFY(d.isVisible()); });
    QCOMPARE(ModalRunner::run(dialog), int(QDialog::Rejected));
    // The dialog left open by its script is recorded as well, next to the one that had no script.
    QCOMPARE(ModalRunner::unscripted().size(), 2);

    // A result set by the script comes back unchanged from run().
    ModalRunner::push([](QDialog &d) { d.done(7); });
    QCOMPARE(ModalRunner::run(dialog), 7);
}

// A ScriptedDialogs object takes the place of the global Dialogs instance while it lives. The
// inner block ends its life, so that the last check can see the former instance back in place.
void TestDialogs::scriptedDialogsRecordAndAnswer()
{
    auto &before = platform::Dialogs::instance();
    {
        ScriptedDialogs dialogs;
        QCOMPARE(&platform::Dialogs::instance(), &dialogs);
        // Two answers for three confirms: b gets true, c gets false, and d finds none left, which
        // counts as No and raises unanswered() to 1. message() and information() use up no answer.
        dialogs.answer({true, false});
        platform::Dialogs::instance().message(QStringLiteral("a"));
        QVERIFY(platform::Dialogs::instance().confirm(QStringLiteral("b"), Qt::blue));
        QVERIFY(!platform::Dialogs::instance().confirm(QStringLiteral("c"), Qt::green));
        QVERIFY(!platform::Dialogs::instance().confirm(QStringLiteral("d"), Qt::green));
        platform::Dialogs::instance().information(QStringLiteral("e"));
        QCOMPARE(dialogs.texts(), (QStringList {"a", "b", "c", "d", "e"}));
        QCOMPARE(dialogs.unanswered(), 1);
        QCOMPARE(dialogs.shown().at(1).background, QColor(Qt::blue));
        QCOMPARE(dialogs.shown().at(4).kind, ScriptedDialogs::Kind::Information);
    }
    QCOMPARE(&platform::Dialogs::instance(), &before);
}

void TestDialogs::thaiFontRendersThai()
{
    const QString family = installThaiFonts(10);
    if (thaiFontFamily().isEmpty())
        QSKIP("no Thai font installed (fonts-thai-tlwg)");
    // QFontInfo tells the font really in use after matching, so a silent substitute would show
    // here.
    QCOMPARE(QFontInfo(formFont(10)).family(), family);
    QFontMetrics metrics(formFont(10));
    QVERIFY(metrics.inFont(QChar(0x0E01))); // ก
}

// The shipped fonts' folder: its font files are added whatever their family, anything else is
// passed over, and a folder that is not there adds nothing.
void TestDialogs::fontFolderAddsItsFonts()
{
    const QString loma = QStandardPaths::locate(QStandardPaths::FontsLocation,
                                                QStringLiteral("truetype/tlwg/Loma.ttf"));
    const QString font = loma.isEmpty() ? QStringLiteral("/usr/share/fonts/truetype/tlwg/Loma.ttf")
                                        : loma;
    if (!QFileInfo::exists(font))
        QSKIP("no Loma font file to ship (fonts-thai-tlwg)");
    // Three files test the rule: a real font, a .ttf file that holds no font, and a real font
    // named .txt. Only the first may be added, hence the count of 1.
    QTemporaryDir dir;
    QVERIFY(QFile::copy(font, dir.filePath(QStringLiteral("Loma.ttf"))));
    QFile notAFont(dir.filePath(QStringLiteral("readme.ttf")));
    QVERIFY(notAFont.open(QIODevice::WriteOnly) && notAFont.write("not a font") > 0);
    notAFont.close();
    QVERIFY(QFile::copy(font, dir.filePath(QStringLiteral("Loma.txt"))));
    QCOMPARE(addFontFolder(dir.path()), 1);
    QVERIFY(QFontDatabase::families(QFontDatabase::Thai).contains(QStringLiteral("Loma")));
    QCOMPARE(addFontFolder(dir.filePath(QStringLiteral("no-such-folder"))), 0);
}

// The boxes are real widgets, so a full QApplication is needed.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
