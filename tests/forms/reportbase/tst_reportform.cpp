/*
 * Takes the base report form from its show to the preview, the direct print and the closing
 * question, through a small form derived from it. DemoRun supplies the databases, the data modules
 * and the working directory; a test writes its template there before the show, which fails when
 * the template is missing. The preview loads the template again, hands over BagUnit and lets the
 * base class prepare the report, whose texts the tests then find by their leading letter, such as
 * "T=" for the title. Questions are answered by the scripted dialogs of the DemoRun, so those
 * answers must be queued before the action that asks.
 */
#include "DemoRun.h"
#include "fixtures/QtWarnings.h"
#include "platform/ui/WidgetDialogs.h"

#include "forms/base/FR_STDREPORT_ParamNew.h"
#include "forms/base/Fa_ButtonReport.h"
#include "platform/core/Error.h"
#include "platform/reportui/PreviewWindow.h"
#include "platform/reportui/Printing.h"
#include "platform/report/Report.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using fixtures::DemoRun;

namespace {

// A report form as a derived form builds one: one parameter edit, its own title and template.
class TestReport : public TFrStdReport_ParamNew
{
public:
    // Created after the base class constructor has run and before the constructor body, so the
    // form is complete when addParameter() receives the edit.
    QLineEdit *Param = new QLineEdit;
    // Read at the show and again at the preview. A test that wants another template sets it
    // between building the form and showing it.
    QString templateName = QStringLiteral("RP_TestBase.frf");

    explicit TestReport(DemoRun &run)
        : TFrStdReport_ParamNew(*run.dm, *run.config)
    {
        Param->setObjectName(QStringLiteral("Param"));
        addParameter(Param);
    }
    // The title and file names have to be set before the base method runs, since that loads the
    // template by them. The blanks around the title are deliberate: the window title keeps them,
    // while the report variable is trimmed.
    void FormShow() override
    {
        ReportTitle = QStringLiteral(" รายงานทดสอบ ");
        ReportFileName = templateName;
        FastFileName = templateName;
        TFrStdReport_ParamNew::FormShow();
    }
    // The order matters: the template declares BagUnit as 0, so the test's value is set after the
    // load, and before the base method prepares the report with it.
    void FaButtonReport1BtPreviewClick() override
    {
        ReportFileName = templateName;
        loadTemplate();
        frfReport->setVariable(QStringLiteral("BagUnit"), QString::number(bagUnit));
        TFrStdReport_ParamNew::FaButtonReport1BtPreviewClick();
    }
    // The Id of a ProductUnits row, as bagUnitOf() finds it. Tests that do not look at the
    // quantity texts leave it at 0.
    int bagUnit = 0;
};

// Shows the standard variables, the four functions and the audit entries of report runs that
// exist while the report runs.
const QByteArray TestTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report format="rpqlx-report" version="1" name="test">
  <variables><variable name="BagUnit">0</variable></variables>
  <dataSets>
    <dataSet name="Log"><sql>SELECT COUNT(*) AS N FROM UserLog WHERE FunctionListId = 6</sql></dataSet>
  </dataSets>
  <bands>
    <band type="reportTitle" name="T" height="60">
      <text name="Title" x="0" y="0" width="190" height="6">T=[RPTITLE]</text>
      <text name="Condition" x="0" y="6" width="190" height="6">C=[CONDITION]|</text>
      <text name="DateSet" x="0" y="12" width="190" height="6">D=[IF(PNTDATESET, 'yes', 'no')]</text>
      <text name="Units" x="0" y="18" width="190" height="6">U=[ONHANDQUANTITY(60, BagUnit)]</text>
      <text name="Large" x="0" y="24" width="190" height="6">L=[onhandquantitylsunit(60, BagUnit, 1)]</text>
      <text name="Small" x="0" y="30" width="190" height="6">S=[Trim(OnHandQuantityLsUnit(30 + 30, BagUnit, 2))]</text>
      <text name="Words" x="0" y="36" width="190" height="6">W=[tell_real_thai(1234.5, 2)]</text>
      <text name="Server" x="0" y="42" width="190" height="6">G=[FormatDateTime('dd/mm/yyyy hh:nn', GetServerTime())]</text>
      <text name="Bare" x="0" y="48" width="190" height="6">B=[FormatDateTime('dd/mm/yyyy hh:nn', GETSERVERTIME)]</text>
    </band>
    <band type="masterData" name="L" dataSet="Log" height="6">
      <text name="N" x="0" y="0" width="190" height="6">N=[Log.N]</text>
    </band>
  </bands>
</report>
)";

// Every text of a prepared report, in page and item order.
QStringList texts(const platform::report::PreparedReport &r)
{
    QStringList out;
    for (const auto &page : r.pages)
        for (const auto &item : page.items)
            if (item.kind == platform::report::PreparedItem::Kind::Text)
                out << item.text;
    return out;
}

// Gives what follows the prefix in the first text that has it: "N=7" asked for "N=" gives "7". If
// none has it the answer is "<missing N=>", so a failing comparison names the absent text, which
// an empty string could not do, as an empty value is a valid result.
QString textStartingWith(const QStringList &all, const QString &prefix)
{
    for (const QString &t : all)
        if (t.startsWith(prefix))
            return t.mid(prefix.size());
    return QStringLiteral("<missing %1>").arg(prefix);
}

// Finds the large unit of a product, the row whose SmallUnitFlag is 'N'. A value that is no number
// converts to 0, so the caller checks that the result is above 0 before using it.
int bagUnitOf(DemoRun &run, const QString &productCode)
{
    return run
        .businessValue(QStringLiteral("SELECT U.Id FROM ProductUnits U JOIN Product P ON "
                                      "P.Id = U.Product WHERE P.Code = '%1' AND "
                                      "U.SmallUnitFlag = 'N'")
                           .arg(productCode))
        .toInt();
}

// For tests that look at the keyboard focus, which a window has only while it is active. A failed
// QVERIFY records the failure and leaves just this helper, not the test that called it.
void activate(QWidget &w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

// The slots share no members: each run builds its own DemoRun and form, so a dropped table or a
// rewritten template does not reach the next one.
class TestReportForm : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixtures::failOnQtWarnings(); }
    void languageCaptions_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<int>("userId"); // argument 2
        QTest::addColumn<int>("languageNo"); // -1: no row
        QTest::addColumn<QString>("afterShow");
        QTest::addColumn<QString>("afterEnter");
        QTest::addColumn<QString>("question");
        // Two rules meet in these rows. The captions of the show and the closing question are
        // English for number 2 only, while the captions after the focus entry are Thai for number
        // 1 only. So with 0 and 3 the button starts in Thai and turns to English when the focus
        // enters the frame, yet the question stays Thai.
        rows.newRow("0") << 34 << 0 << "แสดง/พิมพ์ รายงาน"
                           << "Preview Report"
                           << "ออกจากโปรแกรม ?";
        rows.newRow("1") << 34 << 1 << "แสดง/พิมพ์ รายงาน"
                           << "แสดง/พิมพ์ รายงาน"
                           << "ออกจากโปรแกรม ?";
        rows.newRow("2") << 34 << 2 << "Preview/Print Report"
                           << "Preview Report"
                           << "Exit Program ?";
        rows.newRow("3") << 34 << 3 << "แสดง/พิมพ์ รายงาน"
                           << "Preview Report"
                           << "ออกจากโปรแกรม ?";
        // No user has this Id, so there is no language to read; the expected captions are those of
        // number 0.
        rows.newRow("user without a row") << 999 << -1 << "แสดง/พิมพ์ รายงาน"
                                            << "Preview Report"
                                            << "ออกจากโปรแกรม ?";
    }
    void languageCaptions()
    {
        FIXTURE_BACKEND();
        QFETCH(int, userId);
        QFETCH(int, languageNo);
        QFETCH(QString, afterShow);
        QFETCH(QString, afterEnter);
        QFETCH(QString, question);
        DemoRun run;
        run.writeTemplate(QStringLiteral("RP_TestBase.frf"), TestTemplate);
        // The DemoRun constructor has already read the rights, so this update alone would not
        // change the language held in the configuration module; that is why ThaiLanguage is set by
        // hand as well. A languageNo of -1 leaves the table untouched.
        if (languageNo >= 0)
            run.ws.exec(QStringLiteral("XQV_CONFIG"),
                        QStringLiteral("UPDATE username SET LanguageNo = %1 WHERE Id = %2")
                            .arg(languageNo)
                            .arg(userId));
        // The rights record's language, as the rights check read it: Thai for number 1 only.
        run.config->ThaiLanguage = languageNo == 1;
        // DemoRun was built for its default user. The form takes its UserId from these arguments,
        // so they have to change before the show.
        run.dm->Arguments.userId = userId;

        // The show sequence's captions, by the language number alone.
        QCOMPARE(stdreport::showButtonCaptions(std::max(languageNo, 0)).preview, afterShow);
        TestReport form(run);
        // Shown, not yet active: the focus starts in the parameters, so the form puts the
        // captions of the focus entering the button frame at once, as the user reads them.
        form.show();
        // The user number comes from the arguments, also when no such user exists.
        QCOMPARE(form.UserId, userId);
        QCOMPARE(form.FaButtonReport1->BtPreview->text(), afterEnter);
        activate(form);
        form.FaButtonReport1->BtPreview->setFocus();
        QCOMPARE(form.FaButtonReport1->BtPreview->text(), afterEnter);
        // The other two buttons are compared only where the entry captions are English.
        if (afterEnter != QStringLiteral("แสดง/พิมพ์ รายงาน")) {
            QCOMPARE(form.FaButtonReport1->BtPrintSetup->text(), QStringLiteral("Printer Setup"));
            QCOMPARE(form.FaButtonReport1->BtClose->text(), QStringLiteral("Close"));
        }
        // The answer No makes close() return false and leaves the form visible. The value(0) below
        // gives an empty string if no question was asked, so the comparison then fails instead of
        // reading past the end of the list.
        run.dialogs.answer(false);
        QVERIFY(!form.close());
        QCOMPARE(run.dialogs.texts().value(0), question);
        QVERIFY(form.isVisible());
    }

    void showSequence_data() { fixtures::addBackendRows(); }
    void showSequence()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        run.writeTemplate(QStringLiteral("RP_TestBase.frf"), TestTemplate);
        run.config->MenuCaption = QStringLiteral("   "); // blank: the report's own title serves
        TestReport form(run);
        form.show();
        // The blank menu caption is passed over and the form's own title is used with its
        // surrounding blanks, both for the window and as the application title of the dialogs.
        QCOMPARE(form.windowTitle(), QStringLiteral(" รายงานทดสอบ "));
        QCOMPARE(platform::ui::WidgetDialogs::applicationTitle(), QStringLiteral(" รายงานทดสอบ "));
        QVERIFY(form.PrintDateSet);
        QCOMPARE(form.PrintDirect, 0);
        QVERIFY(form.ConditionText.isEmpty());
        QCOMPARE(form.width(), 457);
        QVERIFY(form.ReportFolder.endsWith(QDir::separator()));
        // Both sides are brought to forward slashes without a trailing one, so only the directory
        // is compared and not how it is written.
        QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(form.ReportFolder)),
                 QDir::cleanPath(run.ws.path()));
        QCOMPARE(form.FaButtonReport1->FaStatusBar->panel(0)->text(), run.config->NameThai);
        QVERIFY(form.frfReport->isLoaded());
        // The parameters stack above the button frame; in the tab order they come first, the
        // preview, set-up and close buttons after them, and Tab wraps round to the first.
        QVERIFY(form.Param->y() < form.FaButtonReport1->y());
        QCOMPARE(form.FaButtonReport1->BtClose->nextInFocusChain(), form.Param);

        // A double click on the status bar tells which template the form uses. The scripted
        // dialogs record the message, so nothing waits for a user.
        QTest::mouseDClick(form.FaButtonReport1->FaStatusBar, Qt::LeftButton);
        QCOMPARE(run.dialogs.texts().value(0), QStringLiteral("Fast File : RP_TestBase.frf"));
    }

    void missingTemplateFailsTheShow_data() { fixtures::addBackendRows(); }
    void missingTemplateFailsTheShow()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        TestReport form(run);
        form.templateName = QStringLiteral("RP_Missing.frf");
        // Calls FormShow() directly and not through show(): the exception then reaches the macro
        // without having to pass through Qt's event handling, which does not support exceptions.
        QVERIFY_THROWS_EXCEPTION(platform::Error, form.FormShow());
    }

    void variablesFunctionsAndAudit_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("menuCaption");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("conditionShown");
        // The title and the condition lose their outer blanks on the way into the report; the
        // blanks inside the condition stay.
        rows.newRow("menu caption, condition trimmed") << " แผนจัดส่งสินค้าประจำวัน "
                                                         << "  วันที่ : 05/03/2026 ถึง 05/03/2026"
                                                         << "แผนจัดส่งสินค้าประจำวัน"
                                                         << "วันที่ : 05/03/2026 ถึง 05/03/2026";
        // Without a menu caption the report shows the form's own title, here trimmed as well.
        rows.newRow("blank caption, empty condition") << ""
                                                        << ""
                                                        << "รายงานทดสอบ"
                                                        << "";
        // Single quotes would end a string literal in a template expression, so they come through
        // whole only if the value is handed over as plain data.
        rows.newRow("quotes reach the template as written") << "O'Neil's"
                                                              << "บริษัทขนส่ง : 'A'"
                                                              << "O'Neil's"
                                                              << "บริษัทขนส่ง : 'A'";
    }
    void variablesFunctionsAndAudit()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, menuCaption);
        QFETCH(QString, condition);
        QFETCH(QString, title);
        QFETCH(QString, conditionShown);
        DemoRun run;
        run.writeTemplate(QStringLiteral("RP_TestBase.frf"), TestTemplate);
        run.config->MenuCaption = menuCaption;
        TestReport form(run);
        form.bagUnit = bagUnitOf(run, QStringLiteral("MBW1001"));
        QVERIFY(form.bagUnit > 0);
        form.show();
        // Counted before the preview, so that the report's own count can be compared with it: one
        // more means that the entry of this run already existed when the report read the log.
        const QVariant before = run.businessValue(
            QStringLiteral("SELECT COUNT(*) FROM UserLog WHERE FunctionListId = 6"));

        // Set after the show, because the form is shown with an empty condition.
        form.ConditionText = condition;
        // The server's clock: the run's clock on the embedded database, its own on a server.
        const QString clockBefore = run.dm->GetServerTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        // The clock is read before and after the preview, as a database server's clock moves on.
        // If the minute changes in between, from 10:59 to 11:00 say, the report may show either.
        form.FaButtonReport1BtPreviewClick();
        const QString clockAfter = run.dm->GetServerTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        QCOMPARE(form.previews().size(), 1);
        const QStringList all = texts(form.previews().at(0)->preparedReport());
        QCOMPARE(textStartingWith(all, QStringLiteral("T=")), title);
        // The template puts a bar right after the condition, so a trailing blank that was not
        // trimmed would show in front of it.
        QCOMPARE(textStartingWith(all, QStringLiteral("C=")), conditionShown + QLatin1Char('|'));
        QCOMPARE(textStartingWith(all, QStringLiteral("D=")), QStringLiteral("yes"));
        // The 60 splits into 2 bags and a rest of 10 KG, which makes 25 KG a bag for this product.
        // The next two texts ask for the parts separately: the last argument is 1 for the bags and
        // 2 for the rest.
        QCOMPARE(textStartingWith(all, QStringLiteral("U=")), QStringLiteral("2 BAG 10.00 KG"));
        // Trimmed here because the template prints this value as the function returns it, while
        // the text for the rest calls Trim itself. The two also spell the function name in
        // different case, and both must be found.
        QCOMPARE(textStartingWith(all, QStringLiteral("L=")).trimmed(), QStringLiteral("2 BAG"));
        QCOMPARE(textStartingWith(all, QStringLiteral("S=")), QStringLiteral("10 KG"));
        // An amount in words: 1234.5 is read as 1234 baht and 50 satang.
        QCOMPARE(textStartingWith(all, QStringLiteral("W=")),
                 QStringLiteral("หนึ่งพันสองร้อยสามสิบสี่บาทห้าสิบสตางค์"));
        // Only the embedded database follows the clock of the DemoRun, so only there is the time
        // known beforehand.
        if (run.ws.backend() == platform::db::Backend::SQLite)
            QCOMPARE(clockBefore, QStringLiteral("05/03/2026 08:00"));
        for (const QString &key : {QStringLiteral("G="), QStringLiteral("B=")}) { // B: no parentheses
            const QString shown = textStartingWith(all, key);
            QVERIFY2(shown == clockBefore || shown == clockAfter, qPrintable(key + shown));
        }
        // The audit entry of this run was written before the report read the log.
        QCOMPARE(textStartingWith(all, QStringLiteral("N=")), QString::number(before.toInt() + 1));
        // User 34 and menu 103 are the defaults of DemoRun. The comparison with the earlier total
        // holds only while the entries counted before also belong to this user and menu and have
        // document 0.
        QCOMPARE(run
                     .businessValue(QStringLiteral(
                         "SELECT COUNT(*) FROM UserLog WHERE FunctionListId = 6 AND DocumentId = 0 "
                         "AND UserId = 34 AND MenuId = 103"))
                     .toInt(),
                 before.toInt() + 1);

        // Each run opens a window of its own; the first keeps what it showed.
        form.ConditionText = QStringLiteral("second");
        // The second run must neither reuse nor refill the first window: index 1 shows the new
        // condition, and index 0 still shows the old one.
        form.FaButtonReport1BtPreviewClick();
        QCOMPARE(form.previews().size(), 2);
        QCOMPARE(
            textStartingWith(texts(form.previews().at(1)->preparedReport()), QStringLiteral("C=")),
            QStringLiteral("second|"));
        QCOMPARE(
            textStartingWith(texts(form.previews().at(0)->preparedReport()), QStringLiteral("C=")),
            conditionShown + QLatin1Char('|'));
    }

    void functionErrors_data() { fixtures::addBackendRows(); }
    void functionErrors()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        run.writeTemplate(QStringLiteral("RP_TestBase.frf"), TestTemplate);
        TestReport form(run);
        form.show();
        // After the show the template is loaded, so expressions can be evaluated on the report
        // directly, without preparing a page.
        platform::report::Report &r = *form.frfReport;
        // Unknown names are left to the engine, which refuses them.
        QVERIFY_THROWS_EXCEPTION(platform::Error, r.evaluate(QStringLiteral("NOSUCHFUNCTION(1)")));
        // An argument that is not a number is a conversion error.
        QVERIFY_THROWS_EXCEPTION(platform::Error,
                                 r.evaluate(QStringLiteral("TELL_REAL_THAI('abc', 2)")));
        // The second argument is the Id of a unit, a whole number; 2.5 is refused and not rounded.
        QVERIFY_THROWS_EXCEPTION(platform::Error,
                                 r.evaluate(QStringLiteral("ONHANDQUANTITY(60, 2.5)")));
        // The unit is missing: too few arguments are an error too, and no default steps in.
        QVERIFY_THROWS_EXCEPTION(platform::Error, r.evaluate(QStringLiteral("ONHANDQUANTITY(60)")));
        // A unit without a row answers with the unit texts' own error text.
        QCOMPARE(r.evaluate(QStringLiteral("ONHANDQUANTITY(5, 99999)")).toText().right(5),
                 QStringLiteral("ERROR"));
        // Zero gives an empty text, not the word for zero.
        QCOMPARE(r.evaluate(QStringLiteral("TELL_REAL_THAI(0, 2)")).toText(), QString());
    }

    // Fields as function arguments: every argument is read from its own field of the row.
    void functionArgumentsFromFields_data() { fixtures::addBackendRows(); }
    // The same quantity and unit as in the test of the functions, but read from the columns of a
    // row. A mix-up of the two fields would take the Id for the quantity and give another text
    // than "2 BAG 10.00 KG".
    void functionArgumentsFromFields()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        run.writeTemplate(QStringLiteral("RP_TestFields.frf"),
                          R"(<?xml version="1.0" encoding="UTF-8"?>
<report format="rpqlx-report" version="1" name="fields">
  <dataSets>
    <dataSet name="R"><sql>SELECT 60 AS Qty, U.Id AS Unit FROM ProductUnits U JOIN Product P
      ON P.Id = U.Product WHERE P.Code = 'MBW1001' AND U.SmallUnitFlag = 'N'</sql></dataSet>
  </dataSets>
  <bands>
    <band type="masterData" name="L" dataSet="R" height="6">
      <text name="U" x="0" y="0" width="190" height="6">U=[ONHANDQUANTITY(R.Qty, R.Unit)]</text>
    </band>
  </bands>
</report>
)");
        TestReport form(run);
        // Has to be set before the show, which loads the template by this name.
        form.templateName = QStringLiteral("RP_TestFields.frf");
        form.show();
        QString shown;
        // The message of an error is put where the result would be, so a failure prints it beside
        // the expected text instead of ending the test with an uncaught exception.
        try {
            form.FaButtonReport1BtPreviewClick();
            shown = textStartingWith(texts(form.previews().last()->preparedReport()),
                                     QStringLiteral("U="));
        } catch (const platform::Error &e) {
            shown = e.message();
        }
        QCOMPARE(shown, QStringLiteral("2 BAG 10.00 KG"));
    }

    void auditFailureShowsNothing_data() { fixtures::addBackendRows(); }
    void auditFailureShowsNothing()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        run.writeTemplate(QStringLiteral("RP_TestBase.frf"), TestTemplate);
        TestReport form(run);
        form.show();
        // Dropped only after the show, so the form opens normally and the failure falls into the
        // preview. The error must reach the caller and leave no preview window behind.
        run.business(QStringLiteral("DROP TABLE UserLog"));
        QVERIFY_THROWS_EXCEPTION(platform::Error, form.FaButtonReport1BtPreviewClick());
        QVERIFY(form.previews().isEmpty());
    }

    void directPrint_data() { fixtures::addBackendRows(); }
    void directPrint()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        run.writeTemplate(QStringLiteral("RP_TestBase.frf"), TestTemplate);
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("printed.pdf"));
        // The printer object is shared and keeps its settings between calls, so the output file is
        // set just before a print and cleared right after it. Otherwise a later print would still
        // go to a file in the temporary directory, which is deleted at the end of this test.
        platform::report::reportPrinter().setOutputFileName(pdf);
        TestReport form(run);
        form.show();
        form.FaButtonReport1BtPrintClick();
        platform::report::reportPrinter().setOutputFileName(QString());
        QVERIFY(form.previews().isEmpty());
        // Back at 0 after the print, so the next preview opens a window again and does not go to
        // the printer.
        QCOMPARE(form.PrintDirect, 0);
        QVERIFY(QFileInfo(pdf).size() > 0);

        // A report that cannot be prepared is not printed; PrintDirect is reset all the same.
        run.writeTemplate(QStringLiteral("RP_TestBase.frf"),
                          QByteArray(TestTemplate).replace("[Log.N]", "[Log.NoSuchField]"));
        const QString second = out.filePath(QStringLiteral("second.pdf"));
        platform::report::reportPrinter().setOutputFileName(second);
        QVERIFY_THROWS_EXCEPTION(platform::Error, form.FaButtonReport1BtPrintClick());
        platform::report::reportPrinter().setOutputFileName(QString());
        // The failure comes before any output is written, so not even an empty file is left.
        QVERIFY(!QFileInfo::exists(second));
        QCOMPARE(form.PrintDirect, 0);
    }

    void enterMovesOnAndCloseAsks_data() { fixtures::addBackendRows(); }
    void enterMovesOnAndCloseAsks()
    {
        FIXTURE_BACKEND();
        DemoRun run(103, 35); // JOHN, language number 2
        run.writeTemplate(QStringLiteral("RP_TestBase.frf"), TestTemplate);
        TestReport form(run);
        // Shows the form and waits until it is active; before that there would be no focus widget
        // to compare.
        activate(form);
        // Typing starts in the first parameter; Enter leads from it to the preview button.
        QCOMPARE(QApplication::focusWidget(), form.Param);
        QTest::keyClick(form.Param, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.FaButtonReport1->BtPreview);
        QTest::keyClick(form.FaButtonReport1->BtPreview, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.FaButtonReport1->BtPrintSetup);

        // The close button, Enter on it, Escape and the window's close box ask the same
        // question; No keeps the form as it was.
        form.Param->setText(QStringLiteral("kept"));
        // One answer for each way of closing tried below, in this order: the button, Enter on the
        // button, Escape in the parameter and close(). The first three are No; the last Yes lets
        // the form go.
        run.dialogs.answer({false, false, false, true});
        form.FaButtonReport1->BtClose->click();
        QVERIFY(form.isVisible());
        form.FaButtonReport1->BtClose->setFocus();
        QTest::keyClick(form.FaButtonReport1->BtClose, Qt::Key_Return);
        QVERIFY(form.isVisible());
        form.Param->setFocus();
        QTest::keyClick(form.Param, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QCOMPARE(form.Param->text(), QStringLiteral("kept"));
        QVERIFY(form.close());
        // Exactly four questions with the same text, so none of the four ways skipped the question
        // or asked it twice.
        QCOMPARE(run.dialogs.texts(), QStringList(4, QStringLiteral("Exit Program ?")));
        QCOMPARE(run.dialogs.shown().at(0).background, QColor(0, 128, 0));
    }
};

// Creates the QApplication and runs the slots. The .moc include has to follow in this .cpp, since
// the class with Q_OBJECT is defined here.
QTEST_MAIN(TestReportForm)
#include "tst_reportform.moc"
