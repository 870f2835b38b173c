/*
 * Checks the report catalogue against the forms that the registry creates from it. One test
 * compares a form's names, titles and start parameters with its catalogue row, then changes
 * controls by name and compares the resulting condition and variables with figures written in the
 * table. The other presses Enter from the start date and records which panels are visited on the
 * way to the preview button. The first table is written by hand, so a new report needs a new row
 * there, while the second is filled from the catalogue itself.
 */
#include "fixtures/QtWarnings.h"
#include "forms/reportbase/DemoRun.h"

#include "app/FormRegistry.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "platform/ui/Combos.h"
#include "platform/ui/DbDateEdit.h"
#include "reportrules/ReportCatalog.h"
#include "reports/ReportForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>
#include <numeric>

using fixtures::DemoRun;
using stdreport::ReportVariable;

namespace {

// "Name=value" per variable: text as its literal, the open bound as <open>, dates dd/MM/yyyy.
QStringList describe(const stdreport::ReportVariables &vars)
{
    // The result keeps the order of the variables, so two lists with the same values in another
    // sequence do not compare equal.
    QStringList out;
    for (const ReportVariable &v : vars) {
        out << v.name + QLatin1Char('=')
                + (v.kind == ReportVariable::Kind::DateTime
                       ? v.dateTime.toString(QStringLiteral("dd/MM/yyyy"))
                       : v.text == rangeframe::openUpperBound() ? QStringLiteral("<open>")
                                                                : v.literal());
    }
    return out;
}

// The parameters the form would hand its template now.
shipping::ReportParameters parametersOf(QWidget &form)
{
    // A cast to a reference throws when the form is not a ReportForm, so a wrong type cannot go on
    // as a null pointer.
    return dynamic_cast<ReportForm &>(form).parameters();
}

// Applies "Control=value" by the control's object name: "#n" chooses item n of a combo, "off"
// unchecks a box, any other value is a mapped combo's value or an edit's text.
void change(QWidget &form, const QString &what)
{
    // Only the first equals sign separates, so a value may contain further ones.
    const qsizetype eq = what.indexOf(u'=');
    const QString name = what.left(eq);
    const QString value = what.mid(eq + 1);
    // The search goes through all levels of children, so controls inside the form's frames are
    // found by their own names.
    QWidget *w = form.findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    // The order of the branches matters. "CbTransportationCompany=#2" is taken by the general
    // combo branch, while "CbTransportationCompany=TDL" lacks the # and falls through to the
    // mapped one. A combo that is not mapped and gets a plain value ends in the failure at the
    // bottom.
    if (auto *box = qobject_cast<QCheckBox *>(w)) {
        QCOMPARE(value, QStringLiteral("off"));
        box->click(); // as a user does: the frame's all-box handling runs
        // A click toggles, so a box that was already off would now be on. This check catches that.
        QVERIFY(!box->isChecked());
    } else if (auto *combo = qobject_cast<QComboBox *>(w); combo && value.startsWith(u'#')) {
        combo->setCurrentIndex(value.mid(1).toInt());
        // Reading the index back catches an item number that the list does not have.
        QCOMPARE(combo->currentIndex(), value.mid(1).toInt());
    } else if (auto *mapped = qobject_cast<platform::ui::MappedCombo *>(w)) {
        mapped->setValue(value);
        // Reading the value back catches a code that is missing from the combo's list.
        QCOMPARE(mapped->value(), value);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(value);
    } else {
        QFAIL(qPrintable(name + QStringLiteral(" cannot take a value")));
    }
}

} // namespace

// Every row of the report catalogue, made through the form registry and shown on the demo
// databases: the window, template and parameters after show are the row's, and a run with
// changed controls hands the template exactly the condition and variables written here (the
// figures the forms have always handed over).
class TestReportCatalog : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixtures::failOnQtWarnings(); }

    void everyRow_data()
    {
        fixtures::BackendRows rows;
        // The values streamed into each row must follow the order in which these columns are
        // added, since Qt Test matches them by position and type.
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("objectName");
        // Changes are applied from left to right. The rows switch an all-box off before they fill
        // the range that belongs to it.
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("variables");
        // Item 2 of the grade list is B, which fills all four grade variables. The result list is
        // not touched and keeps its Y, N and S. Only the start of the work order range is given,
        // so its end stays open.
        rows.newRow("1 inspection")
            << 1 << 11 << "TFrCheckFgProduct"
            << "FrCheckFgProduct"
            << QStringList {"CbChkColor=#2", "ChkAllWorkOrderNo=off", "WorkOrderNoBegin=WO2600002"}
            << QStringLiteral(
                   "  วันที่ : 01/01/2026 ถึง 31/03/2026, รหัสสินค้า : ทุกรหัสสินค้า, รหัสใบสั่งผลิตสินค้า : "
                   "WO2600002 ถึง ท้ายแฟ้ม, B : สีใกล้เคียงตัวมาตรฐาน, เลือกทั้งหมด")
            << QStringList {"BeginDate=01/01/2026",
                            "EndDate=31/03/2026",
                            "BeginProd=''",
                            "EndProd=<open>",
                            "BeginDocNo='WO2600002'",
                            "EndDocNo=<open>",
                            "ChkColor1='B'",
                            "ChkColor2='B'",
                            "ChkColor3='B'",
                            "ChkColor4='B'",
                            "SumUp1='Y'",
                            "SumUp2='N'",
                            "SumUp3='S'"};
        // The company and the plate each appear twice in the condition, first as the chosen entry
        // and again at the end with a label. In the variables a single choice becomes a range with
        // equal ends, such as 'TDL' to 'TDL', next to a closed document range and an open customer
        // range.
        rows.newRow("100 notification")
            << 100 << 100 << "TFrNotificCompPig"
            << "FrNotificCompPig"
            << QStringList {"ChkAllDVDNo=off",    "DVDNoBegin=SP2600002",
                            "DVDNoEnd=SP2600004", "CbTransportationCompany=TDL",
                            "CbLicensePlate=#1",  "ChkAllCustomer=off",
                            "CustomerBegin=C0001"}
            << QStringLiteral("  วันที่ : 01/01/2026 ถึง 31/03/2026, รหัสใบจัดส่ง : SP2600002 ถึง "
                              "SP2600004, บริษัท ไทยดีลิเวอรี่ เซอร์วิส จำกัด, 70-1234, รหัสลูกค้า : C0001 ถึง "
                              "ท้ายแฟ้ม, รหัสชนิด : ทุกรหัสชนิด, บริษัทขนส่ง : TDL, ทะเบียนรถ : 70-1234")
            << QStringList {"BeginDate=01/01/2026",
                            "EndDate=31/03/2026",
                            "BeginDocNo='SP2600002'",
                            "EndDocNo='SP2600004'",
                            "BeginTransportationCompany='TDL'",
                            "EndTransportationCompany='TDL'",
                            "BeginLicensePlate='70-1234'",
                            "EndLicensePlate='70-1234'",
                            "BeginCus='C0001'",
                            "EndCus=<open>",
                            "BeginPType=''",
                            "EndPType=<open>"};
        // The plate is left alone, which gives '' to the open bound. Its first mention in the
        // condition carries the **ALL** code in front of the text. Equal ends of the type range
        // are still written out as a range, MB to MB.
        rows.newRow("101 transport sheet")
            << 101 << 101 << "TFrSheetTransport"
            << "FrSheetTransport"
            << QStringList {"CbTransportationCompany=TDL", "ChkAllProductType=off",
                            "ProductTypeBegin=MB", "ProductTypeEnd=MB"}
            << QStringLiteral("  วันที่ : 01/01/2026 ถึง 31/03/2026, บริษัท ไทยดีลิเวอรี่ เซอร์วิส จำกัด, "
                              "**ALL** เลือกทั้งหมด, รหัสลูกค้า : ทุกรหัสลูกค้า, รหัสชนิด : MB ถึง MB, บริษัทขนส่ง "
                              ": TDL, ทะเบียนรถ : ทุกทะเบียนรถ")
            << QStringList {"BeginDate=01/01/2026",
                            "EndDate=31/03/2026",
                            "BeginTransportationCompany='TDL'",
                            "EndTransportationCompany='TDL'",
                            "BeginLicensePlate=''",
                            "EndLicensePlate=<open>",
                            "BeginCus=''",
                            "EndCus=<open>",
                            "BeginPType='MB'",
                            "EndPType='MB'"};
        // Here only the end of the customer range is filled. The condition then starts at the
        // beginning of the file, and the variable for the start is an empty text. The car type
        // shows its name in the first mention and its code 04W in the labelled one.
        rows.newRow("102 outside transport")
            << 102 << 102 << "TFrShTranspoOutsi"
            << "FrShTranspoOutsi"
            << QStringList {"CbTypeOfCar=#1", "CbLicensePlate=#2", "ChkAllCustomer=off",
                            "CustomerEnd=C0003"}
            << QStringLiteral("  วันที่ : 01/01/2026 ถึง 31/03/2026, รหัสใบจัดส่ง : ทุกใบจัดส่ง, เลือกทั้งหมด, "
                              "รถกระบะ 4 ล้อ, 71-4521, รหัสลูกค้า : ต้นแฟ้ม ถึง C0003, รหัสชนิด : ทุกรหัสชนิด, "
                              "บริษัทขนส่ง : ทุกบริษัทขนส่ง, ประเภทรถ : 04W, ทะเบียนรถ : 71-4521")
            << QStringList {"BeginDate=01/01/2026",
                            "EndDate=31/03/2026",
                            "BeginDocNo=''",
                            "EndDocNo=<open>",
                            "BeginTransportationCompany=''",
                            "EndTransportationCompany=<open>",
                            "BeginTypeOfCar='04W'",
                            "EndTypeOfCar='04W'",
                            "BeginLicensePlate='71-4521'",
                            "EndLicensePlate='71-4521'",
                            "BeginCus=''",
                            "EndCus='C0003'",
                            "BeginPType=''",
                            "EndPType=<open>"};
        // The company is chosen by position this time: item 2 gives the code RRT to the variables
        // and the company's full name to the condition. This report has no document, customer or
        // plate variables, so none may appear in the list.
        rows.newRow("103 daily plan")
            << 103 << 103 << "TFrPlaShippinDail"
            << "FrPlaShippinDail"
            << QStringList {"CbTransportationCompany=#2", "ChkAllProductType=off",
                            "ProductTypeBegin=CP"}
            << QStringLiteral("  วันที่ : 01/01/2026 ถึง 31/03/2026, บริษัท รุ่งเรืองทรานสปอร์ต จำกัด, รหัสชนิด "
                              ": CP ถึง ท้ายแฟ้ม, บริษัทขนส่ง : RRT")
            << QStringList {"BeginDate=01/01/2026",
                            "EndDate=31/03/2026",
                            "BeginTransportationCompany='RRT'",
                            "EndTransportationCompany='RRT'",
                            "BeginPType='CP'",
                            "EndPType=<open>"};
        // The smallest parameter set of the table, with dates and a type range that has only its
        // end filled.
        rows.newRow("104 waiting goods")
            << 104 << 104 << "TFrUpcominReports"
            << "FrUpcominReports" << QStringList {"ChkAllProductType=off", "ProductTypeEnd=MB"}
            << QStringLiteral("  วันที่ : 01/01/2026 ถึง 31/03/2026, รหัสชนิด : ต้นแฟ้ม ถึง MB")
            << QStringList {"BeginDate=01/01/2026", "EndDate=31/03/2026", "BeginPType=''",
                            "EndPType='MB'"};
        // The car type comes before the company here, in the condition and in the variables, while
        // row 102 has the company first. The lists are compared in order, so the two must not be
        // made alike.
        rows.newRow("105 delivery totals")
            << 105 << 105 << "TFrProSumPerforma"
            << "FrProSumPerforma"
            << QStringList {"ChkAllDVDNo=off", "DVDNoBegin=SP2600002", "CbTypeOfCar=#3",
                            "CbTransportationCompany=TDL"}
            << QStringLiteral(
                   "  วันที่ : 01/01/2026 ถึง 31/03/2026, รหัสใบจัดส่ง : SP2600002 ถึง ท้ายแฟ้ม, รถบรรทุก 10 "
                   "ล้อ, บริษัท ไทยดีลิเวอรี่ เซอร์วิส จำกัด, ประเภทรถ : 10W, บริษัทขนส่ง : TDL")
            << QStringList {"BeginDate=01/01/2026",
                            "EndDate=31/03/2026",
                            "BeginDocNo='SP2600002'",
                            "EndDocNo=<open>",
                            "BeginTypeOfCar='10W'",
                            "EndTypeOfCar='10W'",
                            "BeginTransportationCompany='TDL'",
                            "EndTransportationCompany='TDL'"};
        // Item 2 of the plate list is 71-4521, as in row 102, although a company is chosen here
        // and none is there.
        rows.newRow("106 attachment")
            << 106 << 106 << "TFrPReporAttached"
            << "FrPReporAttached"
            << QStringList {"CbTransportationCompany=TDL", "CbLicensePlate=#2"}
            << QStringLiteral("  วันที่ : 01/01/2026 ถึง 31/03/2026, บริษัท ไทยดีลิเวอรี่ เซอร์วิส จำกัด, "
                              "71-4521, บริษัทขนส่ง : TDL, ทะเบียนรถ : 71-4521")
            << QStringList {"BeginDate=01/01/2026",
                            "EndDate=31/03/2026",
                            "BeginTransportationCompany='TDL'",
                            "EndTransportationCompany='TDL'",
                            "BeginLicensePlate='71-4521'",
                            "EndLicensePlate='71-4521'"};
    }
    void everyRow()
    {
        FIXTURE_BACKEND();
        QFETCH(int, selector);
        QFETCH(int, menu);
        QFETCH(QString, className);
        QFETCH(QString, objectName);
        QFETCH(QStringList, changes);
        QFETCH(QString, condition);
        QFETCH(QStringList, variables);
        // The catalogue and the registry are looked up separately by the same selector and must
        // agree on the class.
        const shipping::FormReport *row = shipping::formReport(selector);
        QVERIFY(row);
        QCOMPARE(row->className, className);
        const app::FormEntry *entry = app::findForm(selector);
        QVERIFY(entry);
        QCOMPARE(entry->className, className);

        DemoRun run(menu, 34, selector);
        run.config->MenuCaption.clear(); // the form's own title names the window
        // The form is declared after the run, so it is destroyed before the data module and
        // configuration it was created with.
        std::unique_ptr<QWidget> form(entry->create(*run.dm, *run.config));
        // The meta-object gives the class that was really created, which checks the registry's
        // create function and not only its entry.
        QCOMPARE(QString::fromLatin1(form->metaObject()->className()), className);
        QCOMPARE(form->objectName(), objectName);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        auto &base = dynamic_cast<TFrStdReport_ParamNew &>(*form);
        // Both fields must hold the row's template name. A form that fills only one of them fails
        // here.
        QCOMPARE(base.ReportFileName, row->templateName);
        QCOMPARE(base.FastFileName, row->templateName);
        QCOMPARE(base.ReportTitle, row->reportTitle);
        QCOMPARE(form->windowTitle(), row->reportTitle);

        // After show: the row's start state.
        auto *dates = form->findChild<TFaMulDateReport *>(QStringLiteral("FaMulDateReport1"));
        QVERIFY(dates);
        const QDate begin(2026, 1, 1);
        const QDate end(2026, 3, 31);
        // The same two dates go into the form and into the row's defaults below, so the comparison
        // does not depend on the form's own start dates.
        dates->DateBegin->setDate(begin);
        dates->DateEnd->setDate(end);
        const shipping::ReportParameters shown = parametersOf(*form);
        // The catalogue works out the parameters of an untouched form for the given dates. The
        // form must arrive at the same result from its controls.
        const shipping::ReportParameters defaults = row->defaults(begin, end);
        QCOMPARE(shown.condition, defaults.condition);
        QCOMPARE(describe(shown.variables), describe(defaults.variables));

        // Changed controls.
        for (const QString &c : changes) {
            change(*form, c);
            // A failed check inside change() returns only from change(). Without this test the
            // loop would carry on and report misleading differences afterwards.
            if (QTest::currentTestFailed())
                return;
        }
        const shipping::ReportParameters changed = parametersOf(*form);
        // Compared with the table's literal text and not with anything computed by the catalogue,
        // so an error shared by form and catalogue still shows.
        QCOMPARE(changed.condition, condition);
        QCOMPARE(describe(changed.variables), variables);
    }

    // Every form opens with the focus in the start date; Enter walks through its parameters in
    // the row's tab order and ends on the preview button.
    void enterFromTheStartDate_data()
    {
        // Rows are named after their selector, and a report added to the catalogue is covered
        // without any change here.
        QTest::addColumn<int>("selector");
        for (const shipping::FormReport &row : shipping::formReports())
            QTest::addRow("%d", row.selector) << row.selector;
    }
    void enterFromTheStartDate()
    {
        QFETCH(int, selector);
        const shipping::FormReport &row = *shipping::formReport(selector);
        DemoRun run(selector, 34, selector);
        std::unique_ptr<QWidget> form(app::findForm(selector)->create(*run.dm, *run.config));
        auto &report = dynamic_cast<ReportForm &>(*form);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // This needs the active window from the line before, since otherwise the application has
        // no focus widget to compare.
        QCOMPARE(QApplication::focusWidget(), report.FaMulDateReport1->DateBegin);

        // The parameters on screen, top to bottom, one per control of the row; in the tab
        // order as the row places them.
        QList<QWidget *> onScreen;
        // Looks only at the form's direct children, so each panel counts once and the controls
        // inside it do not. Layouts, hidden panels and the button bar are left out.
        for (QObject *o : form->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->isVisible() && w != report.FaButtonReport1)
                onScreen << w;
        }
        // Children come in stacking order, which need not be the order on screen, so they are
        // sorted by their vertical position.
        std::sort(onScreen.begin(), onScreen.end(),
                  [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
        // Beyond checking the number, this keeps the lookup below in range, because positions in
        // row.controls are used as positions in onScreen.
        QCOMPARE(onScreen.size(), row.controls.size());
        QList<int> byTab(row.controls.size());
        // Starts as 0, 1, 2 and so on, then is sorted by tab position. With tab positions 2, 0, 1
        // it becomes 1, 2, 0, so the second panel is expected first, then the third, then the
        // first. Equal tab positions keep their order on screen.
        std::iota(byTab.begin(), byTab.end(), 0);
        std::stable_sort(byTab.begin(), byTab.end(), [&row](int a, int b) {
            return row.controls.at(a).tabPosition < row.controls.at(b).tabPosition;
        });
        QList<QWidget *> expected;
        for (int i : byTab)
            expected << onScreen.at(i);

        QList<QWidget *> visited;
        // The limit ends the walk when Enter gets stuck or runs in a circle. The check after the
        // loop then fails instead of the test hanging.
        for (int presses = 0; presses < 40; ++presses) {
            QWidget *focused = QApplication::focusWidget();
            if (focused == report.FaButtonReport1->BtPreview)
                break;
            for (QWidget *p : onScreen) {
                // Several fields in one panel count as a single visit, because a panel is added
                // only when it differs from the last one. Coming back to a panel later adds it
                // again, which makes the comparison with `expected` fail.
                if (p->isAncestorOf(focused) && (visited.isEmpty() || visited.last() != p))
                    visited << p;
            }
            // The key goes to whichever control has the focus now, so each press tests that
            // control's own handling of Enter.
            QTest::keyClick(focused, Qt::Key_Return);
        }
        // Reached either by the break above or after 40 presses, so this tells a completed walk
        // from one that gave up.
        QCOMPARE(QApplication::focusWidget(), report.FaButtonReport1->BtPreview);
        QCOMPARE(visited, expected);
    }
};

// Creates the application object the widgets need and runs the test class. The moc code is
// included below because the class is defined in this .cpp file.
QTEST_MAIN(TestReportCatalog)
#include "tst_report_catalog.moc"
