/*
 * Tests an edit that translates between a code the user sees and the id stored in a bound field,
 * using real SQLite files in a temporary folder. Leaving the edit or setting its code looks up the
 * row, writes its id to the field and puts its name in a label; a change of the field works in the
 * opposite direction. A typed code that is not found brings a message and returns the focus, while
 * a code set by the program fails silently. Each test builds its database first and then a Window
 * around it, so the connection outlives the lookup that points to it.
 */
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/ui/KIdLookup.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using namespace platform::ui;
using platform::db::Connection;
using platform::db::DataSet;

namespace {

// A database `name` in `dir` with a salesman-like table: (id, code, name, status).
std::unique_ptr<Connection> database(const QTemporaryDir &dir, const QString &name,
                                     const QList<std::tuple<int, QString, QString, QString>> &rows)
{
    // Creates an empty file, which SQLite accepts as a database without tables. Its base name has
    // to match the DATABASE NAME given below.
    QFile f(dir.filePath(name + ".sqlite"));
    f.open(QIODevice::WriteOnly);
    f.close();
    platform::db::BackendOptions o;
    o.dataFolder = dir.path();
    auto c = std::make_unique<Connection>(name, o);
    c->params() = {"DATABASE NAME=" + name};
    c->execute("CREATE TABLE Salesman (Id INTEGER PRIMARY KEY, Code TEXT, Name TEXT, Status TEXT)");
    // Values go in as parameters, so Thai text and quotes need no escaping.
    for (const auto &[id, code, person, status] : rows)
        c->execute("INSERT INTO Salesman VALUES (:I, :C, :N, :S)",
                   {{"I", id}, {"C", code}, {"N", person}, {"S", status}});
    return c;
}

// S004 is the only row with status "N", so the filter Status='Y' hides it while the other two
// remain visible.
const QList<std::tuple<int, QString, QString, QString>> kLocal {
    {1, "S001", "สมหญิง", "Y"}, {2, "S002", "ธนากร", "Y"}, {4, "S004", "อนุชา", "N"}};

// The lookup, its label and a second control in one window; the lookup is bound to a one-row
// holder's SalesId.
struct Window
{
    QWidget widget;
    TKIdLookup *lookup = new TKIdLookup;
    QLabel *label = new QLabel("-");
    QLineEdit *other = new QLineEdit;
    DataSet holder;
    int exits = 0;

    explicit Window(Connection &c)
    {
        auto *layout = new QVBoxLayout(&widget);
        layout->addWidget(lookup);
        layout->addWidget(label);
        layout->addWidget(other);
        lookup->setLookupDatabase(&c);
        lookup->setLookupTable("Salesman", "Code", "Id");
        lookup->setDescriptionField("Name");
        lookup->setDescriptionLabel(label);
        lookup->setFilter("Status='Y'");
        lookup->setMaxLength(10);
        // The field starts at 0, which is not null. A null found later was therefore written by
        // the lookup and is not left over from the start.
        holder.openWith({"SalesId"}, {{0}});
        lookup->bind(&holder, "SalesId");
        lookup->onExit = [this] { ++exits; };
        widget.show();
        widget.activateWindow();
    }
    // Types `text` into the lookup and leaves it.
    void typeAndLeave(const QString &text)
    {
        // Selecting the old text makes the first key replace it. An empty `text` sends no key at
        // all, so whatever the lookup already contains stays and is what gets checked on leaving.
        lookup->setFocus();
        lookup->selectAll();
        // Each character is sent with its own text, so Thai letters arrive too, and as separate
        // keys that pass through the lookup's length limit.
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, lookup, Qt::Key(ch.unicode()), QString(ch),
                                Qt::NoModifier);
        // Moving the focus runs the whole check before this call returns, so callers can look at
        // the field, label and messages right away.
        other->setFocus();
    }
};

} // namespace

class TestKIdLookup : public QObject
{
    Q_OBJECT

private slots:
    void typedCodeOnLeaving_data();
    void typedCodeOnLeaving();
    void setCodeResolvesAtOnceWithoutAMessage();
    void fieldChangesShowTheCodeOfTheId();
    void switchingTheConnection();
};

void TestKIdLookup::typedCodeOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("allowNull");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QVariant>("id"); // in the bound field; invalid: null
    QTest::addColumn<QString>("description"); // in the label
    QTest::addColumn<bool>("refused"); // message shown, focus back, no exit event
    QTest::addColumn<bool>("resolved");
    QTest::newRow("known code") << "S002" << false << "Status='Y'" << QVariant(2) << "ธนากร"
                                << false << true;
    // Blanks are trimmed and case is ignored: " s001 " finds S001 and stores id 1.
    QTest::newRow("lower case typed, blanks around")
        << " s001 " << false << "Status='Y'" << QVariant(1) << "สมหญิง" << false << true;
    QTest::newRow("unknown code") << "S999" << false << "Status='Y'" << QVariant() << "" << true
                                  << false;
    // Allowing null excuses an empty code only. A code that was typed but not found is still
    // refused.
    QTest::newRow("unknown code, empty allowed")
        << "S999" << true << "Status='Y'" << QVariant() << "" << true << false;
    // S004 exists, but its status fails the filter, so it is treated like an unknown code.
    QTest::newRow("filtered out") << "S004" << false << "Status='Y'" << QVariant() << "" << true
                                  << false;
    QTest::newRow("no filter finds it")
        << "S004" << false << "" << QVariant(4) << "อนุชา" << false << true;
    QTest::newRow("empty code, allowed")
        << "" << true << "Status='Y'" << QVariant() << "" << false << true;
    QTest::newRow("empty code, not allowed: not resolved, but not held either")
        << "" << false << "Status='Y'" << QVariant() << "" << false << false;
    // The quotes belong to the code being searched for, so no row matches and it is refused just
    // as S999 is.
    QTest::newRow("injection attempt is a code like any other")
        << "X' OR '1'='1" << false << "Status='Y'" << QVariant() << "" << true << false;
    QTest::newRow("Thai text longer than the field")
        << QString(40, QChar(0x0E01)) << false << "" << QVariant() << "" << true << false;
}

void TestKIdLookup::typedCodeOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(bool, allowNull);
    QFETCH(QString, filter);
    QFETCH(QVariant, id);
    QFETCH(QString, description);
    QFETCH(bool, refused);
    QFETCH(bool, resolved);
    QTemporaryDir dir;
    auto c = database(dir, "LOCAL", kLocal);
    ScriptedDialogs dialogs;
    Window w(*c);
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    w.lookup->setAllowNull(allowNull);
    w.lookup->setFilter(filter);
    QCOMPARE(w.lookup->filter(), filter);
    w.typeAndLeave(typed);
    QCOMPARE(w.holder.isNull("SalesId"), !id.isValid());
    if (id.isValid())
        QCOMPARE(w.holder.asInteger("SalesId"), id.toInt());
    QCOMPARE(w.label->text(), description);
    QCOMPARE(w.lookup->resolved(), resolved);
    if (refused) {
        // The message is compared with the code the lookup ended up with, not with `typed`, since
        // the two can differ: 40 Thai letters are cut to the maximum length of 10.
        QCOMPARE(dialogs.texts(), QStringList {TKIdLookup::unknownCodeMessage(w.lookup->code())});
        QCOMPARE(QApplication::focusWidget(), w.lookup);
        // The refused text is selected as a whole, so the next key typed replaces it.
        QCOMPARE(w.lookup->selectedText(), w.lookup->text());
        QCOMPARE(w.exits, 0);
    } else {
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(QApplication::focusWidget(), w.other);
        QCOMPARE(w.exits, 1);
    }
}

void TestKIdLookup::setCodeResolvesAtOnceWithoutAMessage()
{
    QTemporaryDir dir;
    auto c = database(dir, "LOCAL", kLocal);
    ScriptedDialogs dialogs;
    Window w(*c);
    // No focus is involved: the id, the label and idValue must all be right as soon as the call
    // returns.
    w.lookup->setCode("S001");
    QCOMPARE(w.holder.asInteger("SalesId"), 1);
    QCOMPARE(w.label->text(), QStringLiteral("สมหญิง"));
    QCOMPARE(w.lookup->idValue().toInt(), 1);
    // An unknown code set by the program empties the id and the label, silently.
    w.lookup->setCode("NOPE");
    QVERIFY(w.holder.isNull("SalesId"));
    QVERIFY(w.label->text().isEmpty());
    QCOMPARE(w.lookup->text(), QStringLiteral("NOPE"));
    // An empty code set by the program empties both too.
    w.lookup->setCode("S002");
    w.lookup->setCode("");
    QVERIFY(w.holder.isNull("SalesId"));
    QVERIFY(w.label->text().isEmpty());
    QVERIFY(dialogs.texts().isEmpty());
    // A disabled lookup takes codes from the program all the same, and cannot take the focus.
    w.lookup->setEnabled(false);
    w.lookup->setCode("S002");
    QCOMPARE(w.holder.asInteger("SalesId"), 2);
    // Being disabled blocks only the user; the code set just above still reached the field.
    QVERIFY(!w.lookup->canFocus());
}

void TestKIdLookup::fieldChangesShowTheCodeOfTheId()
{
    QTemporaryDir dir;
    auto c = database(dir, "LOCAL", kLocal);
    Window w(*c);
    // A stored id filtered out since still shows its code and name.
    w.holder.openWith({"SalesId"}, {{4}, {2}, {QVariant()}, {77}});
    QCOMPARE(w.lookup->text(), QStringLiteral("S004"));
    QCOMPARE(w.label->text(), QStringLiteral("อนุชา"));
    w.holder.setCurrentRow(1);
    QCOMPARE(w.lookup->text(), QStringLiteral("S002"));
    QCOMPARE(w.label->text(), QStringLiteral("ธนากร"));
    // The lookup must empty itself in both cases and not keep S002 from the row before.
    for (int row : {2, 3}) { // null, and an id without a row
        w.holder.setCurrentRow(row);
        QVERIFY(w.lookup->text().isEmpty());
        QVERIFY(w.label->text().isEmpty());
    }
    // Reopened on a fresh holder row, it starts empty again; nothing was written to the set.
    w.holder.openWith({"SalesId"}, {{0}});
    QVERIFY(w.lookup->text().isEmpty());
    // Showing a code must not write the id back, or merely looking at a row would leave an update
    // to save.
    QVERIFY(!w.holder.hasUpdates());
}

void TestKIdLookup::switchingTheConnection()
{
    QTemporaryDir dir;
    auto local = database(dir, "LOCAL", kLocal);
    auto head = database(dir, "HEAD",
                         {{31, "S001", "สมหญิง (สำนักงานใหญ่)", "Y"}, {32, "H100", "ประเสริฐ", "Y"}});
    // S001 exists in both databases with different ids, 1 and 31, so the id stored tells which
    // connection answered.
    Window w(*local);
    w.lookup->setCode("S001");
    QCOMPARE(w.holder.asInteger("SalesId"), 1);
    w.lookup->setLookupDatabase(head.get());
    QCOMPARE(w.lookup->lookupDatabase(), head.get());
    // The text is already S001, yet setting it again must run a new lookup and not stop because
    // the code is unchanged.
    w.lookup->setCode("S001");
    QCOMPARE(w.holder.asInteger("SalesId"), 31);
    QCOMPARE(w.label->text(), QStringLiteral("สมหญิง (สำนักงานใหญ่)"));
    w.lookup->setCode("H100");
    QCOMPARE(w.holder.asInteger("SalesId"), 32);
    // The description column can change at run time as well.
    w.lookup->setDescriptionField("Code");
    // Again the same code; only the label changes, from the name to the code now used as
    // description.
    w.lookup->setCode("H100");
    QCOMPARE(w.label->text(), QStringLiteral("H100"));
    w.lookup->setLookupDatabase(local.get());
    // H100 exists only in the HEAD database, so a null here proves that the lookup is back on the
    // local one.
    w.lookup->setCode("H100");
    QVERIFY(w.holder.isNull("SalesId"));
}

QTEST_MAIN(TestKIdLookup)
#include "tst_kidlookup.moc"
