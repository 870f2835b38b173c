/*
 * Tests one report form from its layout through its parameters to the finished export. Each test
 * builds a DemoRun, creates the form from that run's data module and configuration, shows it and
 * sets its controls. It then either reads parameters() or clicks the preview button and exports
 * the prepared report as PDF and CSV. Expected figures for the export are counted by SQL on the
 * same database, so they follow the demo data instead of being written down here. The tests repeat
 * for the backend rows supplied by the fixtures.
 */
#include "fixtures/GuiHelpers.h"
#include "fixtures/QtWarnings.h"
#include "forms/reportbase/DemoRun.h"

#include "app/FormRegistry.h"
#include "forms/base/Fa_ButtonReport.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "forms/frames/Fa_MulProductReport.h"
#include "forms/frames/Fa_MulWorkOrderNoReport.h"
#include "platform/report/Export.h"
#include "platform/reportui/PreviewWindow.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "reports/Fr_CheckFgProduct.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using fixtures::DemoRun;
using stdreport::ReportVariable;

using fixtures::Exported;
using fixtures::exportBoth;

namespace {

// "Name=value" per variable: text as its literal, the open bound as <open>, dates dd/MM/yyyy.
QStringList describe(const stdreport::ReportVariables &vars)
{
    // The order of the variables is kept, so comparing two lists also checks their sequence. The
    // open bound is tested before the literal is used, otherwise the marker value itself would
    // appear in the expected text.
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

// The next control Tab reaches from `w`.
QWidget *nextTabStop(QWidget *w)
{
    // The focus chain is a ring, so the walk stops when it is back at `w`. The result is null when
    // no other control can take Tab.
    for (QWidget *n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain()) {
        // Focus policies are combined flags. Testing the Tab bit also accepts controls that take
        // the focus by click or wheel as well.
        if ((n->focusPolicy() & Qt::TabFocus) && n->isEnabled() && n->isVisible())
            return n;
    }
    return nullptr;
}


} // namespace

// In each test the DemoRun is declared before the form, so the form is destroyed first and the
// objects it was given by reference outlive it.
class TestCheckFgProduct : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test and every data row, so the setting is renewed each
    // time.
    void init() { fixtures::failOnQtWarnings(); }

    // Selector 1 opens the form; its layout keeps the crossed panel names, the fixed lists take
    // no typing, and the result list comes before the grade list in the tab order.
    void layout_data() { fixtures::addBackendRows(); }
    void layout()
    {
        FIXTURE_BACKEND();
        const app::FormEntry *entry = app::findForm(1);
        QVERIFY(entry);
        QCOMPARE(entry->className, QStringLiteral("TFrCheckFgProduct"));
        DemoRun run(11, 34, 1);
        TFrCheckFgProduct form(*run.dm, *run.config);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Each combo is expected in the panel that carries the other one's name. Swapping them to
        // match the names would fail here.
        QCOMPARE(form.CbSumUp->parentWidget(), form.FaChkColor);
        QCOMPARE(form.CbChkColor->parentWidget(), form.FaSumup);
        QVERIFY(!form.CbSumUp->isEditable() && !form.CbChkColor->isEditable());
        // Item 0 means all. The grades A to D make five items, and the results Y, N and S make
        // four in the list checked next.
        QCOMPARE(form.CbChkColor->count(), 5);
        QCOMPARE(form.CbSumUp->count(), 4);
        QCOMPARE(form.FaMulProductReport1->GbMulProduct->title(), QStringLiteral("ช่วงรหัสสินค้า"));
        QCOMPARE(form.FaMulDateReport1->LbDateBegin->text(), QStringLiteral("วันที่เริ่มต้น     "));
        // These three checks chain together: product box, result list, grade list, preview button.
        // Putting the two lists in the order of their variables would break the first.
        QCOMPARE(nextTabStop(form.FaMulProductReport1->ChkAllProduct), form.CbSumUp);
        QCOMPARE(nextTabStop(form.CbSumUp), form.CbChkColor);
        QCOMPARE(nextTabStop(form.CbChkColor), form.FaButtonReport1->BtPreview);
        QCOMPARE(QApplication::focusWidget(), form.FaMulDateReport1->DateBegin);
    }

    // CONDITION and the form's variables for all, one grade, one result.
    void conditionAndVariables_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("conditionEnd");
        QTest::addColumn<QStringList>("letters");
        // With no restriction each variable holds a letter of its own, so together they cover
        // every grade and every result.
        rows.newRow("all")
            << 0 << 0 << ", เลือกทั้งหมด, เลือกทั้งหมด"
            << QStringList {"ChkColor1='A'", "ChkColor2='B'", "ChkColor3='C'", "ChkColor4='D'",
                            "SumUp1='Y'", "SumUp2='N'", "SumUp3='S'"};
        // Index 3 is C because index 0 means all. The one letter is repeated in all four grade
        // variables, so their number stays the same whatever is chosen.
        rows.newRow("one grade")
            << 3 << 0 << ", C : สีต่างจากตัวมาตรฐานไม่มากนัก, เลือกทั้งหมด"
            << QStringList {"ChkColor1='C'", "ChkColor2='C'", "ChkColor3='C'", "ChkColor4='C'",
                            "SumUp1='Y'", "SumUp2='N'", "SumUp3='S'"};
        // The same scheme for results: index 2 is N, which fills all three result variables while
        // the grades keep their four letters.
        rows.newRow("one result")
            << 0 << 2 << ", เลือกทั้งหมด, N : ไม่ผ่าน"
            << QStringList {"ChkColor1='A'", "ChkColor2='B'", "ChkColor3='C'", "ChkColor4='D'",
                            "SumUp1='N'", "SumUp2='N'", "SumUp3='N'"};
    }
    void conditionAndVariables()
    {
        FIXTURE_BACKEND();
        QFETCH(int, grade);
        QFETCH(int, result);
        QFETCH(QString, conditionEnd);
        QFETCH(QStringList, letters);
        DemoRun run(11, 34, 1);
        TFrCheckFgProduct form(*run.dm, *run.config);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Fixed dates keep the expected text independent of the day the test runs.
        form.FaMulDateReport1->DateBegin->setDate(QDate(2026, 1, 1));
        form.FaMulDateReport1->DateEnd->setDate(QDate(2026, 3, 31));
        // The range is opened and only its start is filled. The empty end must then read as end of
        // file in the condition and as the open bound in the variables.
        form.FaMulWorkOrderNoReport1->ChkAllWorkOrderNo->setChecked(false);
        form.FaMulWorkOrderNoReport1->WorkOrderNoBegin->setText(QStringLiteral("WO2600002"));
        form.CbChkColor->setCurrentIndex(grade);
        form.CbSumUp->setCurrentIndex(result);
        const shipping::ReportParameters p = form.parameters();
        // The condition is compared character by character, including its two leading spaces.
        QCOMPARE(p.condition,
                 QStringLiteral("  วันที่ : 01/01/2026 ถึง 31/03/2026, รหัสสินค้า : ทุกรหัสสินค้า, "
                                "รหัสใบสั่งผลิตสินค้า : WO2600002 ถึง ท้ายแฟ้ม")
                     + conditionEnd);
        QCOMPARE(describe(p.variables),
                 QStringList({"BeginDate=01/01/2026", "EndDate=31/03/2026", "BeginProd=''",
                              "EndProd=<open>", "BeginDocNo='WO2600002'", "EndDocNo=<open>"})
                     + letters);
    }

    // The template on the demo rows, to PDF and CSV: lines and counts as the database has them.
    void reportOnDemoRows_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("result");
        // `where` says in SQL what the two combo indexes select in the form. Both must describe
        // the same rows, or the counts below will not match.
        QTest::addColumn<QString>("where");
        rows.newRow("all") << 0 << 0 << "1 = 1";
        rows.newRow("grade A") << 1 << 0 << "D.ChkColor = 'A'";
        rows.newRow("not passed") << 0 << 2 << "D.SumUp = 'N'";
    }
    void reportOnDemoRows()
    {
        FIXTURE_BACKEND();
        QFETCH(int, grade);
        QFETCH(int, result);
        QFETCH(QString, where);
        DemoRun run(11, 34, 1);
        TFrCheckFgProduct form(*run.dm, *run.config);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.FaMulDateReport1->DateBegin->setDate(QDate(2026, 1, 1));
        form.FaMulDateReport1->DateEnd->setDate(QDate(2026, 3, 31));
        form.CbChkColor->setCurrentIndex(grade);
        form.CbSumUp->setCurrentIndex(result);
        form.FaButtonReport1->BtPreview->click();
        QVERIFY(!form.previews().isEmpty());
        SKIP_WITHOUT_PDFTOTEXT();
        const Exported out = exportBoth(form.previews().last()->preparedReport());

        // Counts detail rows under the row's own filter plus one more. The upper date carries a
        // time of 23:59:59, so entries made during 31 March count, and headers marked as deleted
        // are left out.
        auto count = [&](const QString &more) {
            return run.businessValue(
                          QStringLiteral("SELECT COUNT(*) FROM MFGFinishDt D INNER JOIN "
                                         "MFGFinishHd H ON H.Id = D.MFGFinishHd WHERE H.DelFlag = "
                                         "'N' AND H.FinishDate BETWEEN '2026-01-01' AND "
                                         "'2026-03-31 23:59:59' AND %1 AND %2")
                              .arg(where, more))
                .toInt();
        };
        const int lines = count(QStringLiteral("1 = 1"));
        // Without this check an empty selection would satisfy the comparisons below with zeros.
        QVERIFY(lines > 0);
        QVERIFY2(out.csv.contains(QStringLiteral("รวมทั้งสิ้น %1 รายการ").arg(lines)),
                 qPrintable(out.csv.right(800)));
        // Each count still includes the row's filter. For "grade A" the figures for B, C and D
        // must therefore be 0, not the totals of the database.
        QVERIFY(out.csv.contains(QStringLiteral("เฉดสี A %1  B %2  C %3  D %4")
                                     .arg(count("D.ChkColor = 'A'"))
                                     .arg(count("D.ChkColor = 'B'"))
                                     .arg(count("D.ChkColor = 'C'"))
                                     .arg(count("D.ChkColor = 'D'"))));
        QVERIFY(out.csv.contains(QStringLiteral("ผ่าน %1  ไม่ผ่าน %2  ยอมรับพิเศษ %3")
                                     .arg(count("D.SumUp = 'Y'"))
                                     .arg(count("D.SumUp = 'N'"))
                                     .arg(count("D.SumUp = 'S'"))));
        QVERIFY(out.pdf.contains(QStringLiteral("รายงาน ผลการตรวจสอบสินค้าสำเร็จรูปสีผง")));
        // A real lot code is looked for in both exports, so the test covers detail lines and not
        // just the totals. The code itself is the message on failure.
        const QString lot = run.businessValue(
                                   QStringLiteral("SELECT L.Code FROM MFGFinishDt D INNER JOIN "
                                                  "LotNo L ON L.Id = D.LotNo WHERE %1 ORDER BY "
                                                  "D.Id")
                                       .arg(where))
                                .toString();
        QVERIFY2(out.pdf.contains(lot) && out.csv.contains(lot), qPrintable(lot));
    }
};

QTEST_MAIN(TestCheckFgProduct)
#include "tst_checkfgproduct.moc"
