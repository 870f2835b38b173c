/*
 * Checks the way from the command line to an open form. The argument texts are first converted and
 * parsed by themselves; then app::Startup::prepare() runs on a fixture workspace that was made the
 * current folder beforehand, with RecordingDialogs collecting what the user would be shown. In
 * these tests prepare() returns -1 once start-up got through the business connection, 0 for an
 * empty argument list or an unlisted database, and 1 after a reported error. Tests fed by backend
 * rows begin with FIXTURE_BACKEND(), before the workspace is built.
 */
#include "fixtures/Workspace.h"

#include "app/FormLogo.h"
#include "app/Launch.h"
#include "platform/core/Error.h"
#include "platform/db/Dialect.h"

#include <QApplication>
#include <QTest>

using fixtures::RecordingDialogs;
using fixtures::Workspace;

namespace {

const int kRunYear = 2026;

// Tells whether start-up has reached the configuration database: the script run on that connection
// adds Menu.Version, and the fixture creates the table without it. The dialect supplies the
// statement because its SQL depends on the backend.
bool menuHasVersion(Workspace &ws)
{
    const auto dialect = platform::db::Dialect::create(ws.backend());
    return ws.scalar("XQV_CONFIG", dialect->columnExistsSql("Menu", "Version")).toInt() == 1;
}

} // namespace

class TestAppLaunch : public QObject
{
    Q_OBJECT

private slots:
    // Rows with ok = false carry a 0 that is not compared. 99999999999 is refused because it lies
    // above 2147483647, the largest 32-bit int; a line break after the digits is refused too,
    // although launchArguments() shows a blank in front of them being accepted.
    void argumentConversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "12" << true << 12;
        QTest::newRow("signed") << "-3" << true << -3;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("mixed") << "12a" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("decimal") << "1.5" << false << 0;
        QTest::newRow("trailing line break") << "12\n" << false << 0;
        QTest::newRow("too big") << "99999999999" << false << 0;
    }
    void argumentConversion()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        if (ok) {
            QCOMPARE(app::argumentToInt(text), value);
        } else {
            try {
                app::argumentToInt(text);
                // QFAIL leaves the test here, so a bad text that is accepted cannot pass for one
                // that threw.
                QFAIL("accepted");
            } catch (const platform::Error &e) {
                QCOMPARE(e.message(), QString("'%1' is not a valid integer value").arg(text));
            }
        }
    }

    // The five arguments read once into the value the data modules keep.
    void launchArguments()
    {
        // The fourth text is no number and is taken without a fault; the first, second and fifth
        // are converted.
        const data::LaunchArguments a
            = data::LaunchArguments::parse({" 12", "34", "  qlx ", "ignored", "+103"});
        QCOMPARE(a.menuId, 12);
        QCOMPARE(a.userId, 34);
        QCOMPARE(a.database, QStringLiteral("  qlx ")); // trimmed by the connection
        QCOMPARE(a.selector, 103);
        // The selector is read first: its fault is told even when the menu id is bad too.
        QString told;
        try {
            data::LaunchArguments::parse({"abc", "34", "QLX", "0", "x2"});
        } catch (const platform::Error &e) {
            told = e.message();
        }
        QCOMPARE(told, QStringLiteral("'x2' is not a valid integer value"));
    }

    void noArgumentsTouchesNothing_data() { fixtures::addBackendRows(); }
    void noArgumentsTouchesNothing()
    {
        FIXTURE_BACKEND();
        Workspace ws;
        QDir::setCurrent(ws.path());
        app::Startup s;
        QCOMPARE(s.prepare({}), 0);
        QVERIFY(!s.splashVisible());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void badArgumentsFailBeforeAnyDatabase_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // With four arguments the selector is missing and reads as the empty text; as it is
        // converted before the menu id, the message quotes ''.
        rows.newRow("four arguments") << QStringList({"12", "34", "QLX", "0"})
                                      << "'' is not a valid integer value";
        rows.newRow("letters in menu id") << QStringList({"abc", "34", "QLX", "0", "2"})
                                          << "'abc' is not a valid integer value";
        rows.newRow("letters in selector") << QStringList({"12", "34", "QLX", "0", "x2"})
                                           << "'x2' is not a valid integer value";
    }
    void badArgumentsFailBeforeAnyDatabase()
    {
        FIXTURE_BACKEND();
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        Workspace ws;
        // The company is complete, so a missing Menu.Version at the end shows that start-up
        // stopped at the arguments and not at absent data.
        ws.createMinimalCompany(kRunYear);
        QDir::setCurrent(ws.path());
        RecordingDialogs dialogs;
        app::Startup s;
        QCOMPARE(s.prepare(args), 1);
        QCOMPARE(dialogs.shown, QStringList({message}));
        QVERIFY(!menuHasVersion(ws)); // the configuration script never ran
        QVERIFY(s.splashVisible());   // destroyed only once the business connection is made
    }

    void startupOutcomes_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("database");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("shown");
        rows.newRow("selector without a form: silent") << "Y" << "QLX" << -1 << QStringList();
        rows.newRow("lower-case y: silent") << "y" << "QLX" << -1 << QStringList();
        rows.newRow("lower-case database name") << "Y" << "qlx" << -1 << QStringList();
        rows.newRow("database not listed")
            << "Y" << "NODB" << 0 << QStringList({"Not Found Database : NODB"});
        rows.newRow("listed but no database file")
            << "Y" << "QLX2" << 1
            << QStringList({"Cannot open database \"QLX2\": the file %1/QLX2.sqlite does not exist"});
    }
    void startupOutcomes()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, access);
        QFETCH(QString, database);
        QFETCH(int, code);
        QFETCH(QStringList, shown);
        Workspace ws;
        ws.createMinimalCompany(kRunYear);
        // Company 2 gets its DatabaseList and CompanyConfig rows but no database, so QLX2 passes
        // the look-up and fails at the connection, while NODB already fails at the look-up. A line
        // with a lone / separates the statements.
        ws.exec("XQV_CONFIG", "UPDATE UserRight SET Access_R = '" + access + "'\n/\n"
                              "INSERT INTO Company (Id, Code, NameThai) VALUES (2, 'QLX2', 'สอง')\n/\n"
                              "INSERT INTO DatabaseList (Company, DatabaseName) VALUES (2, 'QLX2')\n/\n"
                              "INSERT INTO CompanyConfig (Company) VALUES (2)");
        QDir::setCurrent(ws.path());
        for (QString &s : shown) {
            // The data folder is known only now that the workspace exists, so the row could not
            // hold it.
            if (s.contains("%1"))
                s = s.arg(ws.dataFolder());
        }
        RecordingDialogs dialogs;
        app::Startup s;
        QCOMPARE(s.prepare({"12", "34", database, "anything", "7"}), code);
        if (code == 1 && ws.backend() != platform::db::Backend::SQLite) {
            // A server has no database file: it names the database it cannot reach.
            QCOMPARE(dialogs.shown.size(), 1);
            QVERIFY2(dialogs.shown.at(0).startsWith("Cannot connect to database QLX2 on "),
                     qPrintable(dialogs.shown.at(0)));
        } else {
            QCOMPARE(dialogs.shown, shown);
        }
        QVERIFY(!s.mainForm());
        QVERIFY(menuHasVersion(ws)); // the configuration script ran in every case
        QCOMPARE(s.splashVisible(), code != -1); // destroyed by the business connection
        if (code == -1) {
            // No form exists whose closing could end an event loop, so run() has to come back by
            // itself, and with exit code 0.
            QCOMPARE(s.run({"12", "34", database, "anything", "7"}), 0);
        }
    }

    void selectorOpensItsForm_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<int>("selector");
        QTest::addColumn<QString>("className");
        rows.newRow("delivery-loading") << 2 << "TFrSupplying";
        rows.newRow("daily shipping plan") << 103 << "TFrPlaShippinDail";
        rows.newRow("waiting goods") << 104 << "TFrUpcominReports";
        rows.newRow("delivery totals") << 105 << "TFrProSumPerforma";
        rows.newRow("attachment for PR") << 106 << "TFrPReporAttached";
    }
    void selectorOpensItsForm()
    {
        FIXTURE_BACKEND();
        QFETCH(int, selector);
        QFETCH(QString, className);
        Workspace ws;
        ws.createMinimalCompany(kRunYear);
        QDir::setCurrent(ws.path());
        RecordingDialogs dialogs;
        app::Startup s;
        QCOMPARE(s.prepare({"12", "34", "QLX", "0", QString::number(selector)}), -1);
        QVERIFY(s.mainForm());
        // metaObject() gives the class the form really has, so no form header is needed; a form
        // class without Q_OBJECT would report its base class here.
        QCOMPARE(QString::fromLatin1(s.mainForm()->metaObject()->className()), className);
        QVERIFY(!s.splashVisible());
    }

    void splashLooksAsTheMenuProgramExpects()
    {
        TFormLogo logo;
        QCOMPARE(logo.size(), QSize(301, 166));
        QVERIFY(logo.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(logo.palette().color(QPalette::Window), QColor(Qt::blue));
        QCOMPARE(logo.cursor().shape(), Qt::PointingHandCursor);
        // The picture fills the window: the white rule across its lower part is drawn over the
        // blue field (a missing picture leaves the window plain blue).
        const QImage shown = logo.grab().toImage();
        // grab() paints the window without showing it and returns device pixels: 301 x 166 holds
        // at a scale factor of 1, while a factor of 2 would give 602 x 332.
        QCOMPARE(shown.size(), QSize(301, 166));
        QCOMPARE(QColor(shown.pixel(150, 140)), QColor(Qt::white));
        QVERIFY(QColor(shown.pixel(5, 5)).blue() >= 150);
    }
};

// The splash and the forms are widgets, so the tests need the QApplication this macro creates. The
// .moc file is included because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestAppLaunch)
#include "tst_app_launch.moc"
