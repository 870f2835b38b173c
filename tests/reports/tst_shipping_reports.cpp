/*
 * Runs the shipping report forms, selectors 100 to 106, on a demo database and checks the printed
 * result against SQL counts and sums from the same database. A form test builds a DemoRun, changes
 * rows if it needs to, creates the form from the run's data module and config, sets the range
 * controls and clicks preview. The prepared report is then read as plain text items or exported to
 * PDF and CSV. The command-line tests instead start the report program as a separate process in
 * the run's directory and read its exit code, its error output and the files it writes. In the
 * tests that choose a backend, FIXTURE_BACKEND stands before the DemoRun, and database changes the
 * combos must show come before the form is created.
 */
#include "fixtures/GuiHelpers.h"
#include "fixtures/QtWarnings.h"
#include "forms/reportbase/DemoRun.h"

#include "app/FormRegistry.h"
#include "forms/base/Fa_ButtonReport.h"
#include "forms/frames/Fa_MulCustomerReport.h"
#include "forms/frames/Fa_MulDVDNoReport.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "forms/frames/Fa_MulProductType.h"
#include "platform/core/Error.h"
#include "platform/db/Query.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/reportui/PreviewWindow.h"
#include "platform/ui/Combos.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "reports/Fr_PReporAttached.h"
#include "reports/Fr_PlaShippinDail.h"
#include "reports/Fr_ProSumPerforma.h"
#include "reports/Fr_UpcominReports.h"
#include "reports/ReportForm.h"

#include "util/U_Utility.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using fixtures::DemoRun;
using rangeframe::openUpperBound;
using stdreport::ReportVariable;

using fixtures::Exported;
using fixtures::exportBoth;

namespace {

// "Name=value" per variable: text as its literal, the open bound as <open>, dates dd/MM/yyyy.
QStringList describe(const stdreport::ReportVariables &vars)
{
    // The order of the variables is kept, so a comparison with a QStringList checks the order in
    // which a form hands them over as well as their values.
    QStringList out;
    for (const ReportVariable &v : vars) {
        // The kind is tested first because a date has no text to compare. An empty lower bound is
        // not special: it goes through literal() and reads BeginPType='' with its quotes, while
        // the upper bound of an open range becomes <open>, which keeps its unprintable characters
        // out of failure messages.
        QString value = v.kind == ReportVariable::Kind::DateTime
            ? v.dateTime.toString(QStringLiteral("dd/MM/yyyy"))
            : v.text == openUpperBound() ? QStringLiteral("<open>")
                                         : v.literal();
        out << v.name + QLatin1Char('=') + value;
    }
    return out;
}

// The fields of one CSV line (quotes undone).
QStringList csvFields(const QString &line)
{
    // The list starts with one empty field, so last() is valid from the first character and an
    // empty line gives one empty field. For example 1,"8,200.00",x gives the three fields 1,
    // 8,200.00 and x.
    QStringList out(1);
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // A doubled quote inside a quoted field stands for one quote. This has to be tested before
        // the single quote below, which would otherwise close the field and open it again and lose
        // the character. The extra step of i passes over the second quote of the pair.
        if (quoted && c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
            out.last() += c;
            ++i;
        } else if (c == u'"') {
            // A lone quote switches the quoted state and is not stored, so a quoted and an
            // unquoted field compare equal.
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            // A separator always opens a field, so empty cells and a comma at the end of the line
            // are kept. The tests that count columns from the end of a row depend on this.
            out.append(QString());
        } else {
            out.last() += c;
        }
    }
    return out;
}

// The text items of a prepared report in page order, taken before any export. This lets a test
// look for a number or a name without going through the PDF or CSV writers, and needs no
// pdftotext.
QStringList texts(const platform::report::PreparedReport &r)
{
    QStringList out;
    for (const auto &page : r.pages)
        for (const auto &item : page.items)
            if (item.kind == platform::report::PreparedItem::Kind::Text)
                out << item.text;
    return out;
}

// Every bag text ("25 x 20 , 25 x 12.50") and every trip's load line stands on one line that
// fits its box: a wrapped bag text made each row two lines, a load line ran into the remark.
void oneLineTextsFit(const platform::report::PreparedReport &r)
{
    // A number with optional decimals, then " x " and a digit: "25 x 20" and "12.50 x 4" match.
    // The pattern is anchored at the start only, so further bag sizes may follow after a comma. It
    // is static so that it is compiled once.
    static const QRegularExpression bags(QStringLiteral("^\\d+(\\.\\d+)? x \\d"));
    int seen = 0;
    for (const auto &page : r.pages) {
        for (const auto &item : page.items) {
            if (item.kind != platform::report::PreparedItem::Kind::Text)
                continue;
            // Other texts may wrap as their boxes allow; just these two kinds are held to one
            // line.
            if (!bags.match(item.text).hasMatch()
                && !item.text.startsWith(QStringLiteral("น้ำหนักบรรทุกจริง")))
                continue;
            ++seen;
            // A failed QVERIFY2 returns from this helper and not from the test that called it, so
            // the callers ask QTest::currentTestFailed() right afterwards and stop there.
            QVERIFY2(item.lines.size() == 1 && !item.clip, qPrintable(item.text));
        }
    }
    // Without this the check would pass on a report in which neither kind of text was found, for
    // example after a change of the wording in the template.
    QVERIFY(seen > 0);
}

// Waits until the window system has exposed the form before a test works with its controls. On a
// timeout the QVERIFY marks the test as failed but leaves only this helper, so the test body still
// runs on.
template<class Form> void showForm(Form &form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
}

// Writes both ends straight into the editors, with no key events and no check that begin lies
// before end. The caller passes them in order.
void setDates(TFaMulDateReport *f, QDate begin, QDate end)
{
    f->DateBegin->setDate(begin);
    f->DateEnd->setDate(end);
}

// Goes through the form's own preview button, so the parameters, the condition and the audit entry
// are made as they are for a user. The click must have opened its window by the time it returns,
// since last() needs at least one. Tests that preview several times get the newest report, because
// the form keeps its earlier previews in the list.
platform::report::PreparedReport preview(TFrStdReport_ParamNew &form)
{
    form.FaButtonReport1->BtPreview->click();
    return form.previews().last()->preparedReport();
}

// Runs the report command line in the run's working directory; its exit code.
int runCli(DemoRun &run, const QStringList &args, QString *errors = nullptr)
{
    // The process object is local: if the wait below gives up while the program still runs, its
    // destructor ends the program.
    QProcess p;
    // Starts from the test's own environment, so that library paths and the like stay in place,
    // and puts the run's settings on top.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The command line reaches the run's databases as the program would: by the settings.
    fixtures::Workspace::putSettings(env);
    // Environment and working directory take effect at start(), so both are set before it.
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(run.ws.path());
    // RPQLX_BINARY_DIR is a string macro from the build and joins the literal behind it at compile
    // time.
    p.start(QStringLiteral(RPQLX_BINARY_DIR "/src/app/RPQLX-report"), args);
    // Two minutes at most. A program that cannot be started or does not finish in time gives -1,
    // which differs from both codes the tests expect, 0 for success and 2 for a refusal. In that
    // case *errors is left as it was.
    if (!p.waitForFinished(120000))
        return -1;
    // The text is replaced and not appended, so a string reused for a second run holds the output
    // of that run alone.
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}

// An amount as the reports print it: English grouping and two decimals whatever the system's
// locale, so 8850 gives 8,850.00. Since the result can hold a comma, such a field may stand in
// quotes in the CSV.
QString money(double v)
{
    return QLocale(QLocale::English).toString(v, 'f', 2);
}

} // namespace

// Qt Test runs each private slot as a test and looks up its rows in the slot of the same name with
// _data added. The tests share no members: each builds its own DemoRun, so one test's changes to
// the demo rows are not meant to be seen by another.
class TestShippingReports : public QObject
{
    Q_OBJECT

private slots:
    // Called by Qt Test before each data row, so the rule about Qt warnings holds for each row and
    // not just for the first.
    void init() { fixtures::failOnQtWarnings(); }
    void registry_data()
    {
        // Values streamed into a row must follow the order of the addColumn calls below, here
        // selector and then class name.
        fixtures::BackendRows rows;
        QTest::addColumn<int>("selector");
        QTest::addColumn<QString>("className");
        rows.newRow("100") << 100 << "TFrNotificCompPig";
        rows.newRow("101") << 101 << "TFrSheetTransport";
        rows.newRow("102") << 102 << "TFrShTranspoOutsi";
        rows.newRow("103") << 103 << "TFrPlaShippinDail";
        rows.newRow("104") << 104 << "TFrUpcominReports";
        rows.newRow("105") << 105 << "TFrProSumPerforma";
        rows.newRow("106") << 106 << "TFrPReporAttached";
    }
    void registry()
    {
        FIXTURE_BACKEND();
        QFETCH(int, selector);
        QFETCH(QString, className);
        DemoRun run(selector, 34, selector);
        const app::FormEntry *e = app::findForm(selector);
        // An unknown selector has no entry, and the lines below read through the pointer.
        QVERIFY(e);
        // The name is compared twice: once as the registry writes it and once as the created
        // object reports it. An entry that creates another form, or a form class without Q_OBJECT,
        // which would report the name of its base class, fails on the second comparison.
        QCOMPARE(e->className, className);
        // Declared after the run and so destroyed before it, while the data module and the config
        // handed to the form still exist. The other tests keep the same order.
        std::unique_ptr<QWidget> form(e->create(*run.dm, *run.config));
        QCOMPARE(QString::fromLatin1(form->metaObject()->className()), className);
        // Shown on the demo database, it opens with the template of its own name.
        form->show();
        // The members read below belong to the common base of the report forms; the entry itself
        // hands out a plain QWidget.
        auto *report = qobject_cast<TFrStdReport_ParamNew *>(form.get());
        QVERIFY(report);
        // mid(3) drops the prefix TFr, so TFrSheetTransport expects RP_SheetTransport.frf.
        QCOMPARE(report->ReportFileName,
                 QStringLiteral("RP_") + className.mid(3) + QStringLiteral(".frf"));
        QCOMPARE(report->FastFileName, report->ReportFileName);
        // Having the right name is not enough: the template must also have been found and read by
        // the time the form is shown.
        QVERIFY(report->frfReport->isLoaded());
    }

    // Right after show: every combo on its ALL row, every range frame on "all"; a Thai user
    // previewing the daily plan at once on 5 March.
    void dailyPlanAfterShow_data() { fixtures::addBackendRows(); }
    void dailyPlanAfterShow()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        TFrPlaShippinDail form(*run.dm, *run.config);
        showForm(form);
        // The row, the text shown and the value behind it are checked apart, because the queries
        // depend on the value and the user sees the text.
        QCOMPARE(form.CbTransportationCompany->currentIndex(), 0);
        QCOMPARE(form.CbTransportationCompany->currentText(), QStringLiteral("เลือกทั้งหมด"));
        QCOMPARE(form.CbTransportationCompany->value(), QStringLiteral("**ALL**"));
        // One row for each carrier plus the ALL row. The number comes from the table, so adding
        // carriers to the demo data does not break the test.
        QCOMPARE(
            form.CbTransportationCompany->count(),
            1
                + run.businessValue(QStringLiteral("SELECT COUNT(*) FROM TransportationCompany"))
                      .toInt());
        QVERIFY(form.FaMulProductType1->ChkAllProductType->isChecked());
        QCOMPARE(form.FaMulDateReport1->LbDateBegin->text(), QStringLiteral("วันที่เริ่มต้น"));
        QCOMPARE(form.FaMulProductType1->LbProductTypeEnd->text(),
                 QStringLiteral("รหัสชนิดสินค้าสิ้นสุด"));
        QCOMPARE(form.GroupTransportationCompany->title(), QStringLiteral("รหัสบริษัทขนส่ง"));
        QCOMPARE(form.LbTransportationCompany->text(), QStringLiteral("บริษัทขนส่ง"));

        // Read before the preview, so that what the form offers can be compared below with what
        // the run handed to the template.
        const shipping::ReportParameters p = form.parameters();
        QCOMPARE(p.condition.trimmed(),
                 QStringLiteral("วันที่ : 05/03/2026 ถึง 05/03/2026, เลือกทั้งหมด, รหัสชนิด : "
                                "ทุกรหัสชนิด, บริษัทขนส่ง : ทุกบริษัทขนส่ง"));
        // An unrestricted range goes from the empty text to the open bound, not without variables:
        // the template receives the same six names whatever the user chose. Both dates are the day
        // of the run, 5 March 2026.
        QCOMPARE(describe(p.variables),
                 QStringList({"BeginDate=05/03/2026", "EndDate=05/03/2026",
                              "BeginTransportationCompany=''", "EndTransportationCompany=<open>",
                              "BeginPType=''", "EndPType=<open>"}));

        // The run hands the same to the template, with the standard variables after them.
        preview(form);
        // The form keeps the condition exactly as parameters() built it, while the template
        // variable below holds it trimmed and as a quoted literal.
        QCOMPARE(form.ConditionText, p.condition);
        QCOMPARE(form.frfReport->variableText(QStringLiteral("CONDITION")),
                 stdreport::textLiteral(p.condition.trimmed()));
        // Text variables are stored as literals, so the quotes are part of the expected value.
        QCOMPARE(form.frfReport->variableText(QStringLiteral("RPTITLE")),
                 QStringLiteral("'แผนจัดส่งสินค้าประจำวัน'"));
    }

    // The form opens with the focus in the start date, so typed dates land there; a user whose
    // texts are not Thai reads English buttons from the start all the same. Enter walks through
    // the parameters in their order to the preview button, and there runs the preview.
    void focusStartsInTheStartDate_data() { fixtures::addBackendRows(); }
    void focusStartsInTheStartDate()
    {
        FIXTURE_BACKEND();
        DemoRun run(103, 35); // JOHN, language number 2
        TFrPlaShippinDail form(*run.dm, *run.config);
        form.show();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // test has to wait for activation; being exposed would not be enough here.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), form.FaMulDateReport1->DateBegin);
        QCOMPARE(form.FaButtonReport1->BtPreview->text(), QStringLiteral("Preview Report"));
        // Keys are sent to a named control and not to whatever has the focus. That is why the
        // focus is compared after each key: a step that went astray shows at once.
        QTest::keyClick(form.FaMulDateReport1->DateBegin, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.FaMulDateReport1->DateEnd);
        QTest::keyClick(form.FaMulDateReport1->DateEnd, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.CbTransportationCompany);
        QTest::keyClick(form.CbTransportationCompany, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.FaMulProductType1->ChkAllProductType);
        QTest::keyClick(form.FaMulProductType1->ChkAllProductType, Qt::Key_Return);
        // While the all-box is checked, Enter goes from it straight to the preview button and does
        // not stop in the edits of the product-type range.
        QCOMPARE(QApplication::focusWidget(), form.FaButtonReport1->BtPreview);
        // Enter on the parameters must only have moved the focus; a preview opened on the way
        // would show here.
        QVERIFY(form.previews().isEmpty());
        QTest::keyClick(form.FaButtonReport1->BtPreview, Qt::Key_Return);
        QCOMPARE(form.previews().size(), 1);
    }

    // The report server of the settings is a streaming standby of the business server: a
    // document saved on the primary shows in the report once the standby has replayed it, the
    // report's session on the standby is read-only, and the audit entry of the preview is
    // written to the primary.
    void dailyPlanFromTheStandby_data()
    {
        // The column is added by hand because this test has a single row: the standby is a
        // PostgreSQL server, so the other backends have nothing to run.
        QTest::addColumn<QString>("backend");
        QTest::newRow("postgresql: standby") << "postgresql";
    }
    void dailyPlanFromTheStandby()
    {
        FIXTURE_BACKEND();
        const QString standby = qEnvironmentVariable("RPQLX_TEST_PG_STANDBY");
        if (standby.isEmpty())
            QSKIP("PostgreSQL: RPQLX_TEST_PG_STANDBY is not set (scripts/test.sh starts a "
                  "standby of the test server and sets it)");
        // Takes the digits after port= from the connection text, for example 5433 from
        // "port=5433". The host is not read from it; it is set to the local machine below.
        const QString port = QRegularExpression(QStringLiteral("port=(\\d+)")).match(standby).captured(1);
        DemoRun run;
        // The demo database may already hold audit entries, so the test compares the growth and
        // not the total.
        const int auditsBefore = run.businessValue("SELECT COUNT(*) FROM UserLog").toInt();
        // Copies document SP2600002 and its first line under the new number SP2600077. The header
        // comes first because the line finds its parent by that number. The dates are copied too,
        // which puts the new document into the same date range as its model. A line with a single
        // slash separates the two statements.
        run.business(QStringLiteral(
            "INSERT INTO SupplyingHd (DelFlag, SupplyingDate, DeliveryDate, DVDNo, "
            "TransportationCompany, TypeOfCar, LicensePlate) SELECT 'N', SupplyingDate, "
            "DeliveryDate, 'SP2600077', TransportationCompany, TypeOfCar, '82-7777' FROM "
            "SupplyingHd WHERE DVDNo = 'SP2600002'\n/\n"
            "INSERT INTO SupplyingDt (SupplyingHd, RecNo, IvHd, Customer, Product, LotNo, Number, "
            "Weight, WeightPerPack) SELECT (SELECT Id FROM SupplyingHd WHERE DVDNo = 'SP2600077'), "
            "1, IvHd, Customer, Product, LotNo, Number, Weight, WeightPerPack FROM SupplyingDt "
            "WHERE SupplyingHd = (SELECT Id FROM SupplyingHd WHERE DVDNo = 'SP2600002') AND RecNo = 1"));
        // The report server is set before the report connection is asked for, so that the
        // connection is made with these values.
        data::Settings::current().reportHost = QStringLiteral("127.0.0.1");
        data::Settings::current().reportPort = port.toInt();
        // The standby replays what the primary wrote, shortly after (the database itself too:
        // until then it is not there). The two inserts commit one after the other: wait for the
        // second, the line, or the report may find the document without it.
        platform::db::Connection &report = run.dm->ReportData();
        // If both were the same connection, finding the new document would prove nothing about
        // replication.
        QVERIFY(&report != &run.dm->DMdata);
        // The macro evaluates its expression again and again for up to 60 seconds, so the lambda
        // is called on the spot and runs a new query each time.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Until the standby has the database, opening the query throws. The error then
                // counts as "not yet" and the wait goes on, where an exception leaving the lambda
                // would end the test.
                try {
                    platform::db::Query q(report,
                                          "SELECT COUNT(*) FROM SupplyingDt D INNER JOIN "
                                          "SupplyingHd H ON H.Id = D.SupplyingHd WHERE "
                                          "H.DVDNo = 'SP2600077'");
                    q.open();
                    return q.value(0, 0).toInt() == 1;
                } catch (const platform::Error &) {
                    return false;
                }
            }(),
            60000);
        {
            platform::db::Query q(report, "SELECT pg_is_in_recovery()");
            q.open();
            QVERIFY(q.value(0, 0).toBool()); // it is the standby
        }
        // A standby refuses writes by itself, so this looks at the session's own setting: it must
        // be read-only whichever server it reaches.
        QCOMPARE(report.param("OPEN MODE"), QStringLiteral("READ"));
        TFrPlaShippinDail form(*run.dm, *run.config);
        showForm(form);
        setDates(form.FaMulDateReport1, QDate(2026, 1, 1), QDate(2026, 3, 31));
        SKIP_WITHOUT_PDFTOTEXT();
        const Exported out = exportBoth(preview(form));
        // The copied document and its model must both be listed: the first shows that the standby
        // follows the primary, the second that the older rows are still read.
        QVERIFY(out.csv.contains(QStringLiteral("SP2600077")));
        QVERIFY(out.csv.contains(QStringLiteral("SP2600002")));
        // One preview gives exactly one entry. It is counted through the run's business database,
        // the same one in which it was counted before.
        QCOMPARE(run.businessValue("SELECT COUNT(*) FROM UserLog").toInt(), auditsBefore + 1);
        // A write on the report's session is refused.
        QVERIFY_THROWS_EXCEPTION(platform::Error, report.execute("UPDATE Config SET RunYear = 1"));
        // These settings are reached through a static call and do not belong to this run, so they
        // are cleared for the tests that come after.
        data::Settings::current().reportHost.clear();
        data::Settings::current().reportPort = 0;
    }

    void dailyPlanReport_data() { fixtures::addBackendRows(); }
    void dailyPlanReport()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        TFrPlaShippinDail form(*run.dm, *run.config);
        showForm(form);
        // The quarter holds the live demo documents. The sums further down filter on DelFlag alone
        // and not on the date, so a live document outside these dates would make them differ from
        // the report.
        setDates(form.FaMulDateReport1, QDate(2026, 1, 1), QDate(2026, 3, 31));
        // The server's clock: the run's clock on the embedded database, its own on a server.
        const QString before = run.dm->GetServerTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        SKIP_WITHOUT_PDFTOTEXT();
        const platform::report::PreparedReport prepared = preview(form);
        // Stops here on a failure, since a failed check in the helper does not end this test by
        // itself.
        oneLineTextsFit(prepared);
        if (QTest::currentTestFailed())
            return;
        const Exported out = exportBoth(prepared);
        // The print time is in minutes and may pass to the next one while the report is made.
        // Taking the clock before and after gives two allowed texts.
        const QString after = run.dm->GetServerTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        for (const char *doc : {"SP2600001", "SP2600002", "SP2600004"}) {
            QVERIFY2(out.pdf.contains(QLatin1String(doc)), doc);
            QVERIFY2(out.csv.contains(QLatin1String(doc)), doc);
        }
        QVERIFY(!out.pdf.contains(QStringLiteral("SP2600003"))); // cancelled
        QVERIFY(out.pdf.contains(QStringLiteral("แผนจัดส่งสินค้าประจำวัน")));
        // Only the embedded database runs on the run's fixed clock, so only there is the exact
        // time known beforehand.
        if (run.ws.backend() == platform::db::Backend::SQLite)
            QCOMPARE(before, QStringLiteral("05/03/2026 08:00"));
        QVERIFY(out.pdf.contains(QStringLiteral("พิมพ์วันที่ ") + before)
                || out.pdf.contains(QStringLiteral("พิมพ์วันที่ ") + after));
        // Every line of the live documents, and their total weight.
        const QVariant lines = run.businessValue(QStringLiteral(
            "SELECT COUNT(*) FROM SupplyingDt D JOIN SupplyingHd H ON H.Id = D.SupplyingHd "
            "WHERE H.DelFlag = 'N'"));
        // Summed by the database over the same live lines, so the expected total follows the demo
        // data and is not a number written into the test.
        const double weight
            = run.businessValue(QStringLiteral("SELECT SUM(D.Weight) FROM SupplyingDt D JOIN "
                                               "SupplyingHd H ON H.Id = D.SupplyingHd "
                                               "WHERE H.DelFlag = 'N'"))
                  .toDouble();
        QVERIFY(out.csv.contains(QStringLiteral("รวมทั้งสิ้น %1 รายการ").arg(lines.toInt())));
        QVERIFY2(out.csv.contains(money(weight)), qPrintable(money(weight)));
        // The grand totals sit in the columns of the line values: the last two fields of the
        // total row are in the places of the last two fields of a document line.
        const QStringList csvLines = out.csv.split(QStringLiteral("\r\n"));
        // Both rows are taken from the same CSV and later compared field by field from the right,
        // which finds a total that has slipped into a neighbouring column.
        QStringList line;
        QStringList total;
        for (const QString &l : csvLines) {
            // value(0) gives an empty text where at() would need the field to exist. The test for
            // an empty line keeps the first hit, in case a later row also starts with 1.
            if (line.isEmpty() && csvFields(l).value(0) == QLatin1String("1"))
                line = csvFields(l); // the first document line
            // There is no such guard here: if several lines hold the words, the last one counts,
            // which is where a grand total stands.
            if (l.contains(QStringLiteral("รวมทั้งสิ้น")))
                total = csvFields(l);
        }
        // last() and at() below need filled lists; the start of the CSV goes into the message to
        // show what was printed instead.
        QVERIFY2(!line.isEmpty() && !total.isEmpty(), qPrintable(out.csv.left(2000)));
        // With equal lengths, the same distance from the end means the same column in both rows.
        // The last four fields of the total are the label, the whole bags, the loose kilograms and
        // the weight.
        QCOMPARE(total.size(), line.size());
        QCOMPARE(total.last(), money(weight));
        QVERIFY2(total.at(total.size() - 4).startsWith(QStringLiteral("รวมทั้งสิ้น")),
                 qPrintable(total.join(u'|')));
        // Bags count the lines packed in bags only; loose powder (packs of 1 kg) stands apart
        // in kilograms.
        // Whole bags, rounded up: SQLite's and SQL Server's CAST to INTEGER truncate,
        // PostgreSQL's rounds.
        const QString wholeBags = fixtures::currentBackend() == platform::db::Backend::PostgreSQL
            ? QStringLiteral("FLOOR((D.Weight + D.WeightPerPack - 0.001) / D.WeightPerPack)")
            : QStringLiteral("CAST((D.Weight + D.WeightPerPack - 0.001) / D.WeightPerPack "
                             "AS INTEGER)");
        // The term adds just under one full bag before the division and cuts off the rest. In 25
        // kg bags, 60 kg gives 84.999 / 25 = 3.39996 and so 3 bags, while 50 kg gives 74.999 / 25
        // = 2.99996 and stays at 2.
        const int bags
            = run.businessValue(
                     QStringLiteral("SELECT SUM(CASE WHEN D.WeightPerPack > 1 THEN %1 ELSE 0 END) "
                                    "FROM SupplyingDt D JOIN SupplyingHd H "
                                    "ON H.Id = D.SupplyingHd WHERE H.DelFlag = 'N'")
                         .arg(wholeBags))
                  .toInt();
        // The condition <= 1 is the counterpart of > 1 above, so a line with a pack weight goes
        // into one of the two sums and not into both.
        const double loose
            = run.businessValue(
                     QStringLiteral("SELECT SUM(D.Weight) FROM SupplyingDt D JOIN SupplyingHd H "
                                    "ON H.Id = D.SupplyingHd WHERE H.DelFlag = 'N' "
                                    "AND D.WeightPerPack <= 1"))
                  .toDouble();
        // Makes sure the demo data still holds loose powder; with none, the column would be
        // compared with 0.00 and show little.
        QVERIFY(loose > 0);
        // Bags are printed as a whole number with grouping and no decimals, unlike the two columns
        // after it.
        QCOMPARE(total.at(total.size() - 3), QLocale(QLocale::English).toString(bags));
        QCOMPARE(total.at(total.size() - 2), money(loose));

        // One carrier: only its documents; the product-type range limits the lines.
        form.CbTransportationCompany->setValue(QStringLiteral("RRT"));
        // The condition names the carrier twice: as the text shown in the combo and, at its end,
        // as the code that limits the query.
        const shipping::ReportParameters p = form.parameters();
        QVERIFY(p.condition.endsWith(QStringLiteral("บริษัทขนส่ง : RRT")));
        QVERIFY(p.condition.contains(form.CbTransportationCompany->currentText()));
        // The same form is previewed again without being rebuilt, so this also shows that the new
        // choice replaces the parameters of the earlier preview.
        const QStringList rrt = texts(preview(form));
        QVERIFY(rrt.join(u'\n').contains(QStringLiteral("SP2600001")));
        QVERIFY(!rrt.join(u'\n').contains(QStringLiteral("SP2600004")));

        // The carrier goes back to the ALL row first; otherwise both limits would apply together
        // and a missing product could be due to either.
        form.CbTransportationCompany->setCurrentIndex(0);
        form.FaMulProductType1->ChkAllProductType->setChecked(false);
        // The lower bound is typed in lower case. The condition checked at the end reads CP on
        // both sides, so the form has upper-cased it.
        form.FaMulProductType1->ProductTypeBegin->setText(QStringLiteral("cp"));
        form.FaMulProductType1->ProductTypeEnd->setText(QStringLiteral("CP"));
        const QString cp = texts(preview(form)).join(u'\n');
        QVERIFY(cp.contains(QStringLiteral("CPPP101")) || cp.contains(QStringLiteral("CP")));
        // A product of another type from the same period shows that the range limits the lines
        // inside the documents.
        QVERIFY(!cp.contains(QStringLiteral("MBW1001")));
        QVERIFY(form.ConditionText.contains(QStringLiteral("รหัสชนิด : CP ถึง CP")));
    }

    void upcomingReport_data() { fixtures::addBackendRows(); }
    void upcomingReport()
    {
        FIXTURE_BACKEND();
        DemoRun run(104, 34, 104);
        TFrUpcominReports form(*run.dm, *run.config);
        showForm(form);
        // Two full years, wide enough that an invoice missing from the report is missing because
        // of its state and not because of its date.
        setDates(form.FaMulDateReport1, QDate(2025, 1, 1), QDate(2026, 12, 31));
        const shipping::ReportParameters p = form.parameters();
        // This form has no carrier or vehicle range, so just the dates and the product types are
        // handed over.
        QCOMPARE(describe(p.variables),
                 QStringList({"BeginDate=01/01/2025", "EndDate=31/12/2026", "BeginPType=''",
                              "EndPType=<open>"}));
        SKIP_WITHOUT_PDFTOTEXT();
        const Exported out = exportBoth(preview(form));
        // The invoices the demo leaves for loading are waiting; loaded and cancelled ones not.
        const QStringList waiting = {QStringLiteral("MB2600007"), QStringLiteral("CP2600005"),
                                     QStringLiteral("PM2600004")};
        // A loop with the number as its message, so a failure names the invoice that is missing.
        for (const QString &iv : waiting)
            QVERIFY2(out.pdf.contains(iv), qPrintable(iv));
        const QString loaded
            = run
                  .businessValue(QStringLiteral(
                      "SELECT I.IvNo FROM SupplyingDt D JOIN IvHd I ON I.Id = D.IvHd"))
                  .toString();
        // contains() is true for an empty text, so without this check missing demo data would show
        // up as a misleading failure on the next line.
        QVERIFY(!loaded.isEmpty());
        QVERIFY(!out.pdf.contains(loaded));
        const QString cancelled
            = run.businessValue(QStringLiteral("SELECT IvNo FROM IvHd WHERE DelFlag = 'Y'"))
                  .toString();
        QVERIFY(!out.pdf.contains(cancelled));
        // An invoice whose only delivery lines sit on a cancelled document can never be loaded
        // again: it waits, marked with that document's number.
        const QString stuck
            = run.ws.row(QStringLiteral("QLX"),
                         QStringLiteral("SELECT I.IvNo, H.DVDNo FROM SupplyingDt D JOIN "
                                        "SupplyingHd H ON H.Id = D.SupplyingHd JOIN IvHd I ON "
                                        "I.Id = D.IvHd WHERE H.DelFlag = 'Y'"))
                  .replace(u'/', u' ');
        // The two columns arrive joined by a slash, which is turned into a space so that section()
        // can take the invoice as part 0 and the document as part 1. An empty result would leave
        // just the fixed words to look for.
        QVERIFY(!stuck.isEmpty());
        // The number of the invoice, the fixed note and the number of the cancelled document must
        // stand together in one text, which ties the note to the right invoice.
        QVERIFY2(out.csv.contains(stuck.section(u' ', 0, 0) + QStringLiteral(" ค้างในใบจัดส่งที่ยกเลิก ")
                                  + stuck.section(u' ', 1, 1)),
                 qPrintable(stuck));
        // Quantities in bags and kilograms through the unit functions, line by line: 60 kg of
        // a product packed in 25 kg bags reads 2 BAG 10.00 KG.
        const QVariant kg = run.businessValue(QStringLiteral(
            "SELECT D.Quantity FROM IvDt D JOIN IvHd H ON H.Id = D.IvHd WHERE H.IvNo = 'MB2600007' "
            "ORDER BY D.IvRecNo"));
        // The conversion to int cuts off the fraction, so only full bags count: 60 / 25 = 2.4
        // gives 2, and the rest is 60 - 50 = 10. The factor 25 holds because the first line of
        // this invoice is packed in 25 kg bags.
        const int bags = int(kg.toDouble() / 25);
        const double rest = kg.toDouble() - bags * 25;
        // Without a rest the kilogram part is left out altogether: 50 kg reads "2 BAG" and not "2
        // BAG 0.00 KG".
        const QString units = rest > 0 ? QStringLiteral("%1 BAG %2 KG").arg(bags).arg(money(rest))
                                       : QStringLiteral("%1 BAG").arg(bags);
        QVERIFY2(out.csv.contains(units), qPrintable(units));
        QVERIFY(out.csv.contains(QStringLiteral("รวมของรอส่งทั้งสิ้น")));
    }

    void totalsAndEfficiency_data() { fixtures::addBackendRows(); }
    void totalsAndEfficiency()
    {
        FIXTURE_BACKEND();
        DemoRun run(105, 34, 105);
        TFrProSumPerforma form(*run.dm, *run.config);
        showForm(form);
        QVERIFY(form.FaMulDVDNoReport1->ChkAllDVDNo->isChecked());
        QCOMPARE(form.CbTypeOfCar->currentText(), QStringLiteral("เลือกทั้งหมด"));
        setDates(form.FaMulDateReport1, QDate(2026, 1, 1), QDate(2026, 3, 31));
        // Eight variables in a fixed order: dates, document numbers, vehicle type and carrier.
        // With nothing limited, each text range runs from empty to the open bound.
        QCOMPARE(describe(form.parameters().variables),
                 QStringList({"BeginDate=01/01/2026", "EndDate=31/03/2026", "BeginDocNo=''",
                              "EndDocNo=<open>", "BeginTypeOfCar=''", "EndTypeOfCar=<open>",
                              "BeginTransportationCompany=''", "EndTransportationCompany=<open>"}));
        SKIP_WITHOUT_PDFTOTEXT();
        // Not const, because the second preview below is stored in the same variable and the
        // lambda there reads it by reference.
        Exported out = exportBoth(preview(form));
        QVERIFY(out.pdf.contains(QStringLiteral("รวมทั้งสิ้น 3 เที่ยว")));
        // The three charges are written out so that the trip without a charge stays visible: it
        // adds nothing to the 7,600.00 but is one of the three trips counted above.
        QVERIFY(out.csv.contains(money(3500 + 0 + 4100))); // the cancelled 8,200 left out
        QVERIFY(!out.pdf.contains(QStringLiteral("SP2600003")));

        // A range of documents and one vehicle type.
        form.FaMulDVDNoReport1->ChkAllDVDNo->setChecked(false);
        // Just the start of the range is filled in. The end stays open, and the condition below
        // says so in words in place of a second number.
        form.FaMulDVDNoReport1->DVDNoBegin->setText(QStringLiteral("sp2600002"));
        form.CbTypeOfCar->setValue(QStringLiteral("10W"));
        // A document saved with its shipping charge emptied counts 0.00 like the others.
        run.business(QStringLiteral("UPDATE SupplyingHd SET ShipPing = NULL WHERE DVDNo = 'SP2600004'"));
        const shipping::ReportParameters p = form.parameters();
        // Compared in full and untrimmed, so the two leading spaces belong to the expected text.
        // The document number appears in upper case although it was typed in lower case.
        QCOMPARE(p.condition,
                 QStringLiteral("  วันที่ : 01/01/2026 ถึง 31/03/2026, รหัสใบจัดส่ง : SP2600002 ถึง "
                                "ท้ายแฟ้ม, ")
                     + form.CbTypeOfCar->currentText()
                     + QStringLiteral(", เลือกทั้งหมด, ประเภทรถ : 10W, บริษัทขนส่ง : ทุกบริษัทขนส่ง"));
        SKIP_WITHOUT_PDFTOTEXT();
        out = exportBoth(preview(form));
        // Rows are "date,number,..." in the CSV; the numbers also stand in the condition line.
        auto listed = [&out](const char *doc) {
            // A date followed by one or more commas and then the number. The commas may enclose
            // empty columns. SP2600002 also stands in the condition line as the start of the
            // range, so a plain search for it would succeed although the trip is not listed.
            return out.csv.contains(
                QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4},+") + QLatin1String(doc)));
        };
        // Each of the three shows one rule: SP2600004 is in the range and has the right vehicle,
        // SP2600001 lies before the start of the range, and SP2600002 is in the range but has
        // another vehicle type.
        QVERIFY(listed("SP2600004"));
        QVERIFY(!listed("SP2600001"));
        QVERIFY(!listed("SP2600002")); // a 6-wheeler
        QVERIFY(out.pdf.contains(QStringLiteral("รวมทั้งสิ้น 1 เที่ยว")));
        // The efficiency of the total is full load over load, as the document's own.
        const double eff
            = run.businessValue(QStringLiteral("SELECT NewLading / ActualLoad * 100 FROM "
                                               "SupplyingHd WHERE DVDNo = 'SP2600004'"))
                  .toDouble();
        // The expected value is computed by the database from the stored loads and then rounded to
        // two decimals by money(), as the report prints it.
        QVERIFY2(out.csv.contains(money(eff)), qPrintable(money(eff)));
        // Beside it the trip's actual load: its lines' weight over the full load, as the entry
        // form's bar shows it; the efficiency stays as it was.
        const double loaded = run.businessValue(
                                     QStringLiteral("SELECT (SELECT SUM(D.Weight) FROM SupplyingDt D "
                                                    "WHERE D.SupplyingHd = H.Id) * 100 / H.NewLading "
                                                    "FROM SupplyingHd H WHERE H.DVDNo = 'SP2600004'"))
                                  .toDouble();
        QString row;
        // Keeps the line that starts with a date and holds the number, so the condition line is
        // passed over. The CSV ends its lines with CR and LF; trimmed() takes away the CR left by
        // the split, which the endsWith checks below rely on.
        for (const QString &line : out.csv.split(u'\n')) {
            if (line.contains(QLatin1String("SP2600004")) && line.contains(QRegularExpression("^\\d\\d/")))
                row = line.trimmed();
        }
        // The two percentages must stand in neighbouring fields, which a search for each value
        // alone would not show. The writer may or may not quote them, so 98.50,97.25 and
        // "98.50","97.25" are both accepted.
        QVERIFY2(row.contains(money(eff) + QLatin1Char(',') + money(loaded))
                     || row.contains(QLatin1Char('"') + money(eff) + QStringLiteral("\",\"")
                                     + money(loaded)),
                 qPrintable(row + " / " + money(loaded)));
        // The charge is the last column. It was set to NULL above and must still be printed as
        // 0.00 and not left blank.
        QVERIFY2(row.endsWith(QLatin1String("0.00")) || row.endsWith(QLatin1String("0.00\"")),
                 qPrintable(row));
    }

    // Belongs to the test at the end of the class. Qt Test pairs the two slots by name, so their
    // distance in the class does not matter.
    void attachmentWithThaiPlates_data() { fixtures::addBackendRows(); }
    // The transport records on the demo database: start state, condition and variables, and
    // each trip with its lines, totals and signature boxes in the PDF and the CSV, checked
    // against the database.
    void transportRecords_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<int>("selector");
        rows.newRow("notification 100") << 100;
        rows.newRow("transport sheet 101") << 101;
        rows.newRow("outside services 102") << 102;
    }
    // One body serves three forms that differ in which controls they have. A control a form lacks
    // is a null pointer in ReportForm, so those are compared with null or guarded before use.
    void transportRecords()
    {
        FIXTURE_BACKEND();
        QFETCH(int, selector);
        DemoRun run(selector, 34, selector);
        // A plate stored in lower case, as typed on the loading form.
        run.business(QStringLiteral(
            "UPDATE SupplyingHd SET LicensePlate = 'ab-1234' WHERE DVDNo = 'SP2600004'"));
        // Created after the plate was changed, so the plate combo is filled with the lower-case
        // value that is chosen further down.
        std::unique_ptr<QWidget> widget(app::findForm(selector)->create(*run.dm, *run.config));
        // A cast to a reference throws if the form is of another class, so no null check is
        // needed. The unique_ptr above still owns the form.
        auto &form = dynamic_cast<ReportForm &>(*widget);
        showForm(form);

        // The controls top to bottom in the form's order.
        QList<QWidget *> order {form.FaMulDateReport1,           form.FaMulDVDNoReport1,
                                form.GroupTransportationCompany, form.GroupTypeOfCar,
                                form.GroupLicensePlate,          form.FaMulCustomerReport1,
                                form.FaMulProductType1,          form.FaButtonReport1};
        // Frames that the form at hand does not have are null in the list. They are dropped before
        // the positions are read, and the rest keep their order.
        order.removeAll(nullptr);
        // Comparing neighbours is enough: if each control lies below the one before it, the whole
        // column is in order.
        for (int i = 1; i < order.size(); ++i)
            QVERIFY2(order.at(i - 1)->y() < order.at(i)->y(),
                     qPrintable(order.at(i)->objectName()));

        // Start state: ALL rows, all-boxes checked, the forms' own labels.
        QCOMPARE(form.CbTransportationCompany->currentIndex(), 0);
        QCOMPARE(form.CbLicensePlate->currentText(), QStringLiteral("**ALL** เลือกทั้งหมด"));
        QVERIFY(form.FaMulCustomerReport1->ChkAllCustomer->isChecked());
        // The edits of a range are disabled while its all-box is checked, which is why the box is
        // cleared first when a range is typed further down.
        QVERIFY(!form.FaMulCustomerReport1->CustomerBegin->isEnabled());
        QVERIFY(form.FaMulProductType1->ChkAllProductType->isChecked());
        // Stated as equalities, so the test fails both when a form lacks a control it should have
        // and when it has one it should not. 101 has no document range and only 102 has a vehicle
        // type.
        QCOMPARE(form.FaMulDVDNoReport1 != nullptr, selector != 101);
        QCOMPARE(form.CbTypeOfCar != nullptr, selector == 102);
        if (form.FaMulDVDNoReport1)
            QCOMPARE(form.FaMulDVDNoReport1->LbDVDNoBegin->text(),
                     QStringLiteral("เลขที่ใบจัดส่งเริ่มต้น"));
        // The trailing spaces belong to the label on forms 100 and 101, and the comparison is
        // exact.
        QCOMPARE(form.FaMulCustomerReport1->LbCustomerBegin->text(),
                 selector == 102 ? QStringLiteral("รหัสลูกค้าเริ่มต้น")
                                 : QStringLiteral("รหัสลูกค้าเริ่มต้น     "));
        QCOMPARE(form.ReportFileName,
                 QStringLiteral("RP_") + QString::fromLatin1(form.metaObject()->className()).mid(3)
                     + QStringLiteral(".frf"));
        // Goes by the names, so it fits each form's own set of variables. The test of the kind
        // leaves out BeginDate and EndDate, which start with the same words but hold dates.
        for (const ReportVariable &v : form.parameters().variables) {
            if (v.name.startsWith(QLatin1String("Begin")) && v.kind == ReportVariable::Kind::Text)
                QVERIFY2(v.text.isEmpty(), qPrintable(v.name));
            if (v.name.startsWith(QLatin1String("End")) && v.kind == ReportVariable::Kind::Text)
                QVERIFY2(v.text == openUpperBound(), qPrintable(v.name));
        }
        // Counts the parts between the separators: the outside-services form has the most ranges
        // of the three and so the longest condition.
        if (selector == 102)
            QCOMPARE(form.parameters().condition.split(QStringLiteral(", ")).size(), 10);

        setDates(form.FaMulDateReport1, QDate(2026, 1, 1), QDate(2026, 3, 31));
        SKIP_WITHOUT_PDFTOTEXT();
        const platform::report::PreparedReport prepared = preview(form);
        oneLineTextsFit(prepared);
        if (QTest::currentTestFailed())
            return;
        const Exported out = exportBoth(prepared);
        // The shared tail of several queries, each of which puts its own column list in front and
        // uses the alias H. The end reaches to the last second of 31 March, so a document with a
        // time on that day is still counted.
        const QString range = QStringLiteral(
            "FROM SupplyingHd H WHERE H.DelFlag = 'N' AND H.SupplyingDate >= '2026-01-01' AND "
            "H.SupplyingDate <= '2026-03-31 23:59:59'");
        const int trips = run.businessValue(QStringLiteral("SELECT COUNT(*) ") + range).toInt();
        // The tail becomes a subquery here, so the closing parenthesis is added after it.
        const int lines = run.businessValue(QStringLiteral("SELECT COUNT(*) FROM SupplyingDt D "
                                                           "WHERE D.SupplyingHd IN (SELECT H.Id ")
                                            + range + QStringLiteral(")"))
                              .toInt();
        // A lower limit on the demo data: with no trips in the range, the comparisons below would
        // have little to check.
        QVERIFY(trips >= 3);
        QVERIFY2(
            out.csv.contains(QStringLiteral("รวมทั้งสิ้น %1 เที่ยว %2 รายการ").arg(trips).arg(lines)),
            qPrintable(out.csv.right(600)));
        QVERIFY(!out.pdf.contains(QStringLiteral("SP2600003"))); // cancelled
        QVERIFY(out.pdf.contains(QStringLiteral("ลงชื่อ")));
        // The plate is printed as it is stored, in lower case; upper case is used only for the
        // values handed to the query.
        QVERIFY(out.pdf.contains(QStringLiteral("ab-1234")));
        // Per trip: its number, plate, driver and total weight.
        const auto business = run.ws.open(QStringLiteral("QLX"));
        platform::db::Query docs(*business,
                                 QStringLiteral("SELECT H.DVDNo, H.ChaufFeur, H.ShipPing, "
                                                "(SELECT SUM(D.Weight) FROM SupplyingDt D WHERE "
                                                "D.SupplyingHd = H.Id) AS Weight ")
                                     + range);
        docs.open();
        double charges = 0;
        for (int r = 0; r < docs.rowCount(); ++r) {
            const QString doc = docs.value(r, QStringLiteral("DVDNo")).toString();
            QVERIFY2(out.pdf.contains(doc) && out.csv.contains(doc), qPrintable(doc));
            QVERIFY(out.csv.contains(docs.value(r, QStringLiteral("ChaufFeur")).toString()));
            const QString weight = money(docs.value(r, QStringLiteral("Weight")).toDouble());
            QVERIFY2(out.csv.contains(weight), qPrintable(weight));
            // Adds up the charges while the trips are checked; a NULL charge counts as 0. The
            // total is used only for form 102 below.
            charges += docs.value(r, QStringLiteral("ShipPing")).toDouble();
        }
        // The outside services: the charges in figures and in Thai words.
        QCOMPARE(out.pdf.contains(QStringLiteral("ค่าบริการขนส่งรวม")), selector == 102);
        if (selector == 102) {
            QVERIFY(out.csv.contains(money(charges)));
            // The words are made by the same function the program offers, so this checks that the
            // sum and its wording belong together and not the wording itself.
            QVERIFY2(out.pdf.contains(BahtText(charges, 2)), qPrintable(BahtText(charges, 2)));
        }

        // The lower-case plate chosen from the combo: upper-cased values still find it.
        form.CbLicensePlate->setValue(QStringLiteral("ab-1234"));
        const shipping::ReportParameters p = form.parameters();
        // The value at the end of the condition is upper-cased, while the next check finds the
        // same plate in lower case as the combo shows it.
        QVERIFY(p.condition.endsWith(QStringLiteral("ทะเบียนรถ : AB-1234")));
        QVERIFY(p.condition.contains(QStringLiteral(", ab-1234, ")));
        QString shown = texts(preview(form)).join(u'\n');
        QVERIFY(shown.contains(QStringLiteral("SP2600004")));
        QVERIFY(!shown.contains(QStringLiteral("SP2600001")));

        // A customer range typed in lower case: only the trips and lines of that customer.
        form.CbLicensePlate->setCurrentIndex(0);
        // Cleared before the texts are set, so that the edits are enabled and their contents are
        // used as the range.
        form.FaMulCustomerReport1->ChkAllCustomer->setChecked(false);
        form.FaMulCustomerReport1->CustomerBegin->setText(QStringLiteral("c0003"));
        form.FaMulCustomerReport1->CustomerEnd->setText(QStringLiteral("C0003"));
        shown = texts(preview(form)).join(u'\n');
        QVERIFY(form.ConditionText.contains(QStringLiteral("รหัสลูกค้า : C0003 ถึง C0003")));
        // The number of lines this customer has on the live trips of the range. The code is
        // compared exactly, since it is stored in upper case here.
        const int c3
            = run.businessValue(QStringLiteral("SELECT COUNT(*) FROM SupplyingDt D JOIN Customer C "
                                               "ON C.Id = D.Customer WHERE C.Code = 'C0003' AND "
                                               "D.SupplyingHd IN (SELECT H.Id ")
                                + range + QStringLiteral(")"))
                  .toInt();
        QVERIFY(c3 > 0);
        QVERIFY2(shown.contains(QStringLiteral("รายการ")), qPrintable(shown.right(300)));
        // The space in front of the number matters: with 2 lines expected, "12 รายการ" would
        // otherwise match as well.
        QVERIFY(shown.contains(QStringLiteral(" %1 รายการ").arg(c3)));
        QVERIFY(!shown.contains(QStringLiteral("C0001 ")));
    }

    // The report command line as a scheduled job runs it: each form's template with only a
    // date range; codes, numbers and plates stored in lower case found by upper-case values.
    void commandLine_data()
    {
        // The columns expected and absent hold upper-case texts, because the test turns the whole
        // CSV into upper case before it searches.
        fixtures::BackendRows rows;
        QTest::addColumn<int>("selector");
        QTest::addColumn<QStringList>("vars");
        QTest::addColumn<QString>("expected"); // in the CSV
        QTest::addColumn<QString>("absent");
        const QStringList none;
        rows.newRow("100") << 100 << none << "SP2600004"
                             << "SP2600003";
        rows.newRow("101") << 101 << none << "SP2600004"
                             << "SP2600003";
        rows.newRow("102") << 102 << none << "SP2600004"
                             << "SP2600003";
        rows.newRow("103") << 103 << none << "SP2600004"
                             << "SP2600003";
        // The waiting-goods report lists invoices and not delivery documents, so it gets an
        // invoice number to find. The empty last value switches off the check for an absent text.
        rows.newRow("104") << 104 << none << "MB2600007"
                             << "";
        rows.newRow("105") << 105 << none << "SP2600004"
                             << "SP2600003";
        rows.newRow("106") << 106 << none << "SP2600004"
                             << "SP2600003";
        // Begin and End are the same, so the range selects a single plate. It is given in upper
        // case while the database holds it in lower case.
        const QStringList plate = {"BeginLicensePlate='AB-1234'", "EndLicensePlate='AB-1234'"};
        rows.newRow("100 lower-case plate") << 100 << plate << "SP2600004"
                                              << "SP2600001";
        rows.newRow("101 lower-case plate") << 101 << plate << "SP2600004"
                                              << "SP2600001";
        rows.newRow("102 lower-case plate") << 102 << plate << "SP2600004"
                                              << "SP2600001";
        rows.newRow("106 lower-case plate") << 106 << plate << "SP2600004"
                                              << "SP2600001";
        // Used for the forms that take a document range; 101 has none and would refuse these
        // names.
        const QStringList doc = {"BeginDocNo='SP2600004'", "EndDocNo='SP2600004'"};
        rows.newRow("100 lower-case number") << 100 << doc << "SP2600004"
                                               << "SP2600001";
        rows.newRow("102 lower-case number") << 102 << doc << "SP2600004"
                                               << "SP2600001";
        rows.newRow("105 lower-case number") << 105 << doc << "SP2600004"
                                               << "SP2600001";
        // A carrier range is tried on 103 and 106; each carrier's code is looked up in its own
        // table, unlike the plate and the number, which stand in the document itself.
        const QStringList carrier
            = {"BeginTransportationCompany='TDL'", "EndTransportationCompany='TDL'"};
        rows.newRow("103 lower-case carrier") << 103 << carrier << "SP2600004"
                                                << "SP2600001";
        rows.newRow("106 lower-case carrier") << 106 << carrier << "SP2600004"
                                                << "SP2600001";
    }
    void commandLine()
    {
        FIXTURE_BACKEND();
        QFETCH(int, selector);
        QFETCH(QStringList, vars);
        QFETCH(QString, expected);
        QFETCH(QString, absent);
        DemoRun run(selector, 34, selector);
        // The plate, the document number and the carrier code are stored in lower case in each
        // row, including those that give just the dates, so plain runs must cope with them too.
        run.business(
            QStringLiteral("UPDATE SupplyingHd SET LicensePlate = 'ab-1234', DVDNo = 'sp2600004' "
                           "WHERE DVDNo = 'SP2600004'\n/\n"
                           "UPDATE TransportationCompany SET Code = 'tdl' WHERE Code = 'TDL'"));
        // Dates are written between number signs and texts in single quotes, which is how the
        // program tells the kinds of value apart.
        QStringList args = {"--form", QString::number(selector), "--var", "BeginDate=#2025-01-01#",
                            "--var",  "EndDate=#2026-12-31#"};
        // Each variable needs its own --var in front of it.
        for (const QString &v : vars)
            args << "--var" << v;
        const QString csv = QDir(run.ws.path()).filePath(QStringLiteral("out.csv"));
        QString errors;
        // The list is extended in a temporary copy, so args itself stays free of an output option
        // and can be used again for the PDF.
        QCOMPARE(runCli(run, args + QStringList {"--csv", csv}, &errors), 0);
        // A scheduled job may treat any output on the error channel as trouble, so a successful
        // run must be silent there.
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The document is printed as stored, sp2600004, so upper-casing lets one expected text
        // serve the rows with changed and unchanged codes. Thai letters have no case and are not
        // affected.
        const QString text = QString::fromUtf8(f.readAll()).toUpper();
        QVERIFY2(text.contains(expected), qPrintable(text.left(1500)));
        // An empty text is contained in each text, so the check must not run for the row that has
        // nothing to exclude.
        if (!absent.isEmpty())
            QVERIFY2(!text.contains(absent), qPrintable(absent));
        // The condition follows the dates given.
        QVERIFY(text.contains(QStringLiteral("วันที่ : 01/01/2025 ถึง 31/12/2026")));
        const QString pdf = QDir(run.ws.path()).filePath(QStringLiteral("out.pdf"));
        // A second process with the same arguments. The file is only checked for size, as its
        // contents come from the same report as the CSV.
        QCOMPARE(runCli(run, args + QStringList {"--pdf", pdf}, &errors), 0);
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }

    // The rows carry no backend: the arguments are refused for their form, whatever database is
    // behind the run.
    void commandLineRefusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Form 101 does not know BeginCustomer; the customer bound is named BeginCus, as the row
        // for form 102 below shows.
        QTest::newRow("unknown variable")
            << QStringList {"--form", "101", "--var", "BeginCustomer=''"}
            << "--var BeginCustomer: form 101 (TFrSheetTransport) has no such variable";
        // The same day would be accepted between number signs; in quotes it is a text.
        QTest::newRow("text for a date")
            << QStringList {"--form", "103", "--var", "BeginDate='2024-03-05'"}
            << "--var BeginDate: '2024-03-05' is not a date such as #2024-03-05#";
        QTest::newRow("number for a text") << QStringList {"--form", "102", "--var", "BeginCus=12"}
                                           << "--var BeginCus: 12 is not a text in single quotes";
        // Hd.Code is neither quoted text, number nor date. A field name must not get into the
        // query in the place of a value.
        QTest::newRow("no value") << QStringList {"--form", "104", "--var", "EndPType=Hd.Code"}
                                  << "--var EndPType: Hd.Code is not a value";
        QTest::newRow("unknown selector")
            << QStringList {"--form", "7"} << "no report form has the selector 7";
        QTest::newRow("menu entry without a form")
            << QStringList {"--menu", "10"} << "menu entry 10 opens no report form";
        // The three ways to name a report exclude each other, so a template file beside --form is
        // refused even though it is the template of that very form.
        QTest::newRow("form and template") << QStringList {"--form", "101", "RP_SheetTransport.frf"}
                                           << "give one of TEMPLATE, --form and --menu";
    }
    void commandLineRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        DemoRun run;
        const QString out = QDir(run.ws.path()).filePath(QStringLiteral("refused.csv"));
        QString errors;
        // Code 2 marks refused arguments and is distinct from the -1 that runCli gives when the
        // program did not finish.
        QCOMPARE(runCli(run, args + QStringList {"--csv", out}, &errors), 2);
        // Only the start is compared, because the usage text follows the message.
        QVERIFY2(errors.startsWith(message), qPrintable(errors));
        QVERIFY(errors.contains(QStringLiteral("usage: RPQLX-report")));
        QVERIFY(errors.endsWith(u'\n'));
        // The refusal must come before the output is opened, so that a wrong call leaves no empty
        // file behind.
        QVERIFY(!QFileInfo::exists(out));
    }

    // A menu entry names the form and the title.
    void commandLineMenu_data() { fixtures::addBackendRows(); }
    void commandLineMenu()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        // The caption is changed in the configuration database to a text found nowhere else, so
        // seeing it in the report proves that the title comes from the menu entry and not from the
        // template.
        run.configScript(QStringLiteral("UPDATE Menu SET Caption = 'บันทึกขนส่ง (ตามเมนู)' "
                                        "WHERE Id = 101"));
        const QString csv = QDir(run.ws.path()).filePath(QStringLiteral("menu.csv"));
        QCOMPARE(runCli(run,
                        {"--menu", "101", "--var", "BeginDate=#2026-01-01#", "--var",
                         "EndDate=#2026-03-31#", "--csv", csv}),
                 0);
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains(QStringLiteral("บันทึกขนส่ง (ตามเมนู)")));
        // The title alone could stand on an empty report; a document number shows that the entry
        // led to the right form and that the dates were used.
        QVERIFY(text.contains(QStringLiteral("SP2600001")));
    }

    // Codes stored in lower case are found by the upper-cased values the forms hand over, on
    // every backend.
    void lowerCaseCodes_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<int>("selector");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("absent");
        // Each row names one document that the chosen code must find and one of another code that
        // must stay out.
        rows.newRow("daily plan, carrier") << 103 << "SP2600004"
                                           << "SP2600001";
        rows.newRow("waiting goods, product type") << 104 << "MB2600007"
                                                   << "CP2600005";
        rows.newRow("delivery totals, carrier") << 105 << "SP2600004"
                                                << "SP2600001";
        rows.newRow("attachment, carrier") << 106 << "SP2600004"
                                           << "SP2600001";
    }
    void lowerCaseCodes()
    {
        FIXTURE_BACKEND();
        QFETCH(int, selector);
        QFETCH(QString, listed);
        QFETCH(QString, absent);
        DemoRun run(selector, 34, selector);
        // Both codes are changed before the form is created, so that the carrier combo is filled
        // with tdl and can be set to it below.
        run.business(QStringLiteral(
            "UPDATE TransportationCompany SET Code = 'tdl' WHERE Code = 'TDL'\n/\n"
            "UPDATE Misc SET Code = 'mb' WHERE GroupCode = 'PTYPE' AND Code = 'MB'"));
        std::unique_ptr<QWidget> widget(app::findForm(selector)->create(*run.dm, *run.config));
        // The four forms share only this base, which does not have the range controls as members.
        // They are therefore looked up as children, by type or by object name.
        auto &form = dynamic_cast<TFrStdReport_ParamNew &>(*widget);
        showForm(form);
        auto *dates = form.findChild<TFaMulDateReport *>();
        setDates(dates, QDate(2025, 1, 1), QDate(2026, 12, 31));
        // The daily plan has a product-type frame as well but is tested by carrier, so finding the
        // frame is not enough and the selector decides.
        if (auto *types = form.findChild<TFaMulProductType *>(); types && selector == 104) {
            types->ChkAllProductType->setChecked(false);
            // Typed in upper case against the stored mb, so the match depends on the query and not
            // on equal spelling.
            types->ProductTypeBegin->setText(QStringLiteral("MB"));
            types->ProductTypeEnd->setText(QStringLiteral("MB"));
        } else {
            // Looked up by object name because a form can have several combos of this type, for
            // example carrier and vehicle type.
            auto *company = form.findChild<platform::ui::MappedCombo *>(
                QStringLiteral("CbTransportationCompany"));
            QVERIFY(company);
            company->setValue(QStringLiteral("tdl"));
            // Confirms that the combo really took the value. If it had stayed on the ALL row, the
            // listed document would be found all the same and only the absent one would give it
            // away.
            QCOMPARE(company->value(), QStringLiteral("tdl"));
        }
        const QString shown = texts(preview(form)).join(u'\n');
        QVERIFY2(shown.contains(listed), qPrintable(shown.left(800)));
        QVERIFY(!shown.contains(absent));
    }

    void attachmentWithThaiPlates()
    {
        FIXTURE_BACKEND();
        DemoRun run(106, 34, 106);
        // A Thai plate and a document without a plate; a carrier code that sorts before the ALL
        // row; a carrier name with a quote.
        run.business(QStringLiteral(
            "INSERT INTO TransportationCompany (Code, Name) VALUES ('!X', 'ขนส่ง O''Brien')\n/\n"
            "INSERT INTO SupplyingHd (DelFlag, SupplyingDate, DVDNo, TransportationCompany, "
            "LicensePlate, ShipPing) VALUES ('N', '2026-03-02 00:00:00', 'SP2600005', "
            "(SELECT Id FROM TransportationCompany WHERE Code = 'TDL'), 'กข 1234', 1000)\n/\n"
            "INSERT INTO SupplyingHd (DelFlag, SupplyingDate, DVDNo, TransportationCompany, "
            "LicensePlate, ShipPing) VALUES ('N', '2026-03-03 00:00:00', 'SP2600006', "
            "(SELECT Id FROM TransportationCompany WHERE Code = '!X'), NULL, 250)"));
        // Why the end of an open range cannot be compared as text: the Thai plate sorts after
        // ten characters of code 255 in the database's own order.
        auto c = run.ws.open(QStringLiteral("QLX"));
        // Asks the database itself to compare, because the result depends on its sort order and
        // not on that of Qt. The bound is passed as a parameter, so its characters do not go
        // through the SQL text.
        platform::db::Query cmp(
            *c, QStringLiteral("SELECT CASE WHEN 'กข 1234' <= :E THEN 1 ELSE 0 END"));
        cmp.setParam(QStringLiteral("E"), openUpperBound());
        cmp.open();
        // 0 means that the plate lies above the bound. A plain "<= end" would therefore drop this
        // document from a report on all plates.
        QCOMPARE(cmp.value(0, 0).toInt(), 0);

        TFrPReporAttached form(*run.dm, *run.config);
        showForm(form);
        // The ALL row is kept first whatever the codes are: "!" sorts before "*", so sorting the
        // rows together would have put !X in front.
        QCOMPARE(form.CbTransportationCompany->itemData(0).toString(), QStringLiteral("**ALL**"));
        QCOMPARE(form.CbTransportationCompany->itemData(1).toString(), QStringLiteral("!X"));
        QCOMPARE(form.CbLicensePlate->itemText(0), QStringLiteral("**ALL** เลือกทั้งหมด"));
        QCOMPARE(form.CbLicensePlate->itemText(1), QString()); // the null plate
        QCOMPARE(form.CbLicensePlate->currentIndex(), 0);
        setDates(form.FaMulDateReport1, QDate(2026, 1, 1), QDate(2026, 3, 31));

        // Everything: the Thai plate is inside the "all" range, and the plateless document too.
        SKIP_WITHOUT_PDFTOTEXT();
        Exported out = exportBoth(preview(form));
        QVERIFY(out.pdf.contains(QStringLiteral("กข 1234")));
        QVERIFY(out.pdf.contains(QStringLiteral("SP2600006")));
        // The three live documents of the demo and the two added above.
        QVERIFY(out.pdf.contains(QStringLiteral("รวมทั้งสิ้น 5 เที่ยว")));
        QVERIFY(out.pdf.contains(QStringLiteral("สรุปรายงานแนบ PR")));
        // The carrier TDL has the trips with 4,100 and 1,000, together 5,100, written out in words
        // in its subtotal.
        QVERIFY(out.pdf.contains(QStringLiteral("(ห้าพันหนึ่งร้อยบาทถ้วน)"))); // TDL's two trips
        // 3,500 + 0 + 4,100 + 1,000 + 250 = 8,850, checked below in figures in the CSV and in
        // words in the PDF.
        const double total = 3500 + 0 + 4100 + 1000 + 250;
        QVERIFY(out.csv.contains(money(total)));
        QVERIFY(out.pdf.contains(QStringLiteral("แปดพันแปดร้อยห้าสิบบาทถ้วน")));
        QVERIFY(form.ConditionText.endsWith(
            QStringLiteral("**ALL** เลือกทั้งหมด, บริษัทขนส่ง : ทุกบริษัทขนส่ง, ทะเบียนรถ : ทุกทะเบียนรถ")));

        // One Thai plate.
        form.CbLicensePlate->setValue(QStringLiteral("กข 1234"));
        // mid(4) skips the two dates and the two carrier bounds, which have not changed, and
        // leaves the plate range.
        QCOMPARE(describe(form.parameters().variables).mid(4),
                 QStringList({"BeginLicensePlate='กข 1234'", "EndLicensePlate='กข 1234'"}));
        QString shown = texts(preview(form)).join(u'\n');
        QVERIFY(shown.contains(QStringLiteral("SP2600005")));
        QVERIFY(!shown.contains(QStringLiteral("SP2600004")));

        // The empty item of the null plate: empty values, only the plateless document.
        form.CbLicensePlate->setCurrentIndex(1);
        // Empty at both ends is a real limit and differs from the open range, which is empty at
        // the start only. It selects the document whose plate is NULL, so the query has to treat
        // NULL like an empty text.
        QCOMPARE(describe(form.parameters().variables).mid(4),
                 QStringList({"BeginLicensePlate=''", "EndLicensePlate=''"}));
        shown = texts(preview(form)).join(u'\n');
        QVERIFY(shown.contains(QStringLiteral("SP2600006")));
        QVERIFY(!shown.contains(QStringLiteral("SP2600005")));

        // The carrier with a quote in its name: the name reaches CONDITION as written.
        form.CbLicensePlate->setCurrentIndex(0);
        // Row 1 is !X, as checked after the form was shown.
        form.CbTransportationCompany->setCurrentIndex(1);
        shown = texts(preview(form)).join(u'\n');
        // The doubled quote in the INSERT is SQL spelling for one quote. The report must show one
        // as well, although the condition passes through a quoted literal on its way to the
        // template.
        QVERIFY(shown.contains(QStringLiteral("ขนส่ง O'Brien, **ALL** เลือกทั้งหมด, บริษัทขนส่ง : !X")));
        QVERIFY(shown.contains(QStringLiteral("SP2600006")));
        QVERIFY(!shown.contains(QStringLiteral("SP2600005")));
    }
};

// Creates main() with a QApplication, which the forms need. The moc file is included after the
// class because a Q_OBJECT class defined in a .cpp file has its generated code compiled in that
// same file.
QTEST_MAIN(TestShippingReports)
#include "tst_shipping_reports.moc"
