#include "fixtures/QtWarnings.h"
#include "forms/reportbase/DemoRun.h"

#include "app/FormRegistry.h"
#include "forms/base/Fa_ButtonReport.h"
#include "forms/frames/Fa_MulDVDNoReport.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "forms/frames/Fa_MulProductType.h"
#include "platform/core/Error.h"
#include "platform/report/Export.h"
#include "platform/reportui/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/ui/Combos.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "reports/Fr_PReporAttached.h"
#include "reports/Fr_PlaShippinDail.h"
#include "reports/Fr_ProSumPerforma.h"
#include "reports/Fr_UpcominReports.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using fixtures::DemoRun;
using rangeframe::openUpperBound;
using stdreport::ReportVariable;

namespace {

// "Name=value" per variable: text as its literal, the open bound as <open>, dates dd/MM/yyyy.
QStringList describe(const stdreport::ReportVariables &vars)
{
    QStringList out;
    for (const ReportVariable &v : vars) {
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
    QStringList out(1);
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted && c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
            out.last() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            out.append(QString());
        } else {
            out.last() += c;
        }
    }
    return out;
}

QStringList texts(const platform::report::PreparedReport &r)
{
    QStringList out;
    for (const auto &page : r.pages)
        for (const auto &item : page.items)
            if (item.kind == platform::report::PreparedItem::Kind::Text)
                out << item.text;
    return out;
}

// The report exported to PDF and CSV: the PDF's text layer (pdftotext -raw) and the CSV text.
struct Exported
{
    QString pdf;
    QString csv;
};
Exported exportBoth(const platform::report::PreparedReport &r)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    const QString csv = dir.filePath(QStringLiteral("r.csv"));
    platform::report::exportPdf(r, pdf);
    platform::report::exportCsv(r, csv);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    QFile f(csv);
    f.open(QIODevice::ReadOnly);

    return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(f.readAll())};
}

template<class Form> void showForm(Form &form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
}

void setDates(TFaMulDateReport *f, QDate begin, QDate end)
{
    f->DateBegin->setDate(begin);
    f->DateEnd->setDate(end);
}

platform::report::PreparedReport preview(TFrStdReport_ParamNew &form)
{
    form.FaButtonReport1->BtPreview->click();
    return form.previews().last()->preparedReport();
}

QString money(double v)
{
    return QLocale(QLocale::English).toString(v, 'f', 2);
}

} // namespace

class TestShippingReports : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixtures::failOnQtWarnings(); }
    void registry_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<QString>("className");
        QTest::newRow("103") << 103 << "TFrPlaShippinDail";
        QTest::newRow("104") << 104 << "TFrUpcominReports";
        QTest::newRow("105") << 105 << "TFrProSumPerforma";
        QTest::newRow("106") << 106 << "TFrPReporAttached";
    }
    void registry()
    {
        QFETCH(int, selector);
        QFETCH(QString, className);
        DemoRun run(selector, 34, selector);
        const app::FormEntry *e = app::findForm(selector);
        QVERIFY(e);
        QCOMPARE(e->className, className);
        std::unique_ptr<QWidget> form(e->create(*run.dm, *run.config));
        QCOMPARE(QString::fromLatin1(form->metaObject()->className()), className);
        // Shown on the demo database, it opens with the template of its own name.
        form->show();
        auto *report = qobject_cast<TFrStdReport_ParamNew *>(form.get());
        QVERIFY(report);
        QCOMPARE(report->ReportFileName,
                 QStringLiteral("RP_") + className.mid(3) + QStringLiteral(".frf"));
        QCOMPARE(report->FastFileName, report->ReportFileName);
        QVERIFY(report->frfReport->isLoaded());
    }

    // Right after show: every combo on its ALL row, every range frame on "all"; a Thai user
    // previewing the daily plan at once on 5 March.
    void dailyPlanAfterShow()
    {
        DemoRun run;
        TFrPlaShippinDail form(*run.dm, *run.config);
        showForm(form);
        QCOMPARE(form.CbTransportationCompany->currentIndex(), 0);
        QCOMPARE(form.CbTransportationCompany->currentText(), QStringLiteral("เลือกทั้งหมด"));
        QCOMPARE(form.CbTransportationCompany->value(), QStringLiteral("**ALL**"));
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

        const shipping::ReportParameters p = form.parameters();
        QCOMPARE(p.condition.trimmed(),
                 QStringLiteral("วันที่ : 05/03/2026 ถึง 05/03/2026, เลือกทั้งหมด, รหัสชนิด : "
                                "ทุกรหัสชนิด, บริษัทขนส่ง : ทุกบริษัทขนส่ง"));
        QCOMPARE(describe(p.variables),
                 QStringList({"BeginDate=05/03/2026", "EndDate=05/03/2026",
                              "BeginTransportationCompany=''", "EndTransportationCompany=<open>",
                              "BeginPType=''", "EndPType=<open>"}));

        // The run hands the same to the template, with the standard variables after them.
        preview(form);
        QCOMPARE(form.ConditionText, p.condition);
        QCOMPARE(form.frfReport->variableText(QStringLiteral("CONDITION")),
                 stdreport::textLiteral(p.condition.trimmed()));
        QCOMPARE(form.frfReport->variableText(QStringLiteral("RPTITLE")),
                 QStringLiteral("'แผนจัดส่งสินค้าประจำวัน'"));
    }

    // The button frame is first in the tab order: the focus enters it as the form opens, so a
    // user whose texts are not Thai reads English buttons from the start.
    void focusStartsInTheButtonFrame()
    {
        DemoRun run(103, 35); // JOHN, language number 2
        TFrPlaShippinDail form(*run.dm, *run.config);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), form.FaButtonReport1->BtPreview);
        QCOMPARE(form.FaButtonReport1->BtPreview->text(), QStringLiteral("Preview Report"));
        // Enter walks on through the parameters in their order.
        form.FaButtonReport1->BtClose->setFocus();
        QTest::keyClick(form.FaButtonReport1->BtClose, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.FaMulDateReport1->DateBegin);
        QTest::keyClick(form.FaMulDateReport1->DateBegin, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.FaMulDateReport1->DateEnd);
        QTest::keyClick(form.FaMulDateReport1->DateEnd, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.CbTransportationCompany);
    }

    void dailyPlanReport()
    {
        DemoRun run;
        TFrPlaShippinDail form(*run.dm, *run.config);
        showForm(form);
        setDates(form.FaMulDateReport1, QDate(2026, 1, 1), QDate(2026, 3, 31));
        const Exported out = exportBoth(preview(form));
        for (const char *doc : {"SP2600001", "SP2600002", "SP2600004"}) {
            QVERIFY2(out.pdf.contains(QLatin1String(doc)), doc);
            QVERIFY2(out.csv.contains(QLatin1String(doc)), doc);
        }
        QVERIFY(!out.pdf.contains(QStringLiteral("SP2600003"))); // cancelled
        QVERIFY(out.pdf.contains(QStringLiteral("แผนจัดส่งสินค้าประจำวัน")));
        QVERIFY(out.pdf.contains(QStringLiteral("พิมพ์วันที่ 05/03/2026 08:00")));
        // Every line of the live documents, and their total weight.
        const QVariant lines = run.businessValue(QStringLiteral(
            "SELECT COUNT(*) FROM SupplyingDt D JOIN SupplyingHd H ON H.Id = D.SupplyingHd "
            "WHERE H.DelFlag = 'N'"));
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
        QStringList line;
        QStringList total;
        for (const QString &l : csvLines) {
            if (line.isEmpty() && csvFields(l).value(0) == QLatin1String("1"))
                line = csvFields(l); // the first document line
            if (l.contains(QStringLiteral("รวมทั้งสิ้น")))
                total = csvFields(l);
        }
        QVERIFY2(!line.isEmpty() && !total.isEmpty(), qPrintable(out.csv.left(2000)));
        QCOMPARE(total.size(), line.size());
        QCOMPARE(total.last(), money(weight));
        QVERIFY2(total.at(total.size() - 3).startsWith(QStringLiteral("รวมทั้งสิ้น")),
                 qPrintable(total.join(u'|')));
        bool bags = false;
        QLocale(QLocale::English).toDouble(total.at(total.size() - 2), &bags);
        QVERIFY2(bags, qPrintable(total.join(u'|')));

        // One carrier: only its documents; the product-type range limits the lines.
        form.CbTransportationCompany->setValue(QStringLiteral("RRT"));
        const shipping::ReportParameters p = form.parameters();
        QVERIFY(p.condition.endsWith(QStringLiteral("บริษัทขนส่ง : RRT")));
        QVERIFY(p.condition.contains(form.CbTransportationCompany->currentText()));
        const QStringList rrt = texts(preview(form));
        QVERIFY(rrt.join(u'\n').contains(QStringLiteral("SP2600001")));
        QVERIFY(!rrt.join(u'\n').contains(QStringLiteral("SP2600004")));

        form.CbTransportationCompany->setCurrentIndex(0);
        form.FaMulProductType1->ChkAllProductType->setChecked(false);
        form.FaMulProductType1->ProductTypeBegin->setText(QStringLiteral("cp"));
        form.FaMulProductType1->ProductTypeEnd->setText(QStringLiteral("CP"));
        const QString cp = texts(preview(form)).join(u'\n');
        QVERIFY(cp.contains(QStringLiteral("CPPP101")) || cp.contains(QStringLiteral("CP")));
        QVERIFY(!cp.contains(QStringLiteral("MBW1001")));
        QVERIFY(form.ConditionText.contains(QStringLiteral("รหัสชนิด : CP ถึง CP")));
    }

    void upcomingReport()
    {
        DemoRun run(104, 34, 104);
        TFrUpcominReports form(*run.dm, *run.config);
        showForm(form);
        setDates(form.FaMulDateReport1, QDate(2025, 1, 1), QDate(2026, 12, 31));
        const shipping::ReportParameters p = form.parameters();
        QCOMPARE(describe(p.variables),
                 QStringList({"BeginDate=01/01/2025", "EndDate=31/12/2026", "BeginPType=''",
                              "EndPType=<open>"}));
        const Exported out = exportBoth(preview(form));
        // The invoices the demo leaves for loading are waiting; loaded and cancelled ones not.
        const QStringList waiting = {QStringLiteral("MB2600007"), QStringLiteral("CP2600005"),
                                     QStringLiteral("PM2600004")};
        for (const QString &iv : waiting)
            QVERIFY2(out.pdf.contains(iv), qPrintable(iv));
        const QString loaded
            = run
                  .businessValue(QStringLiteral(
                      "SELECT I.IvNo FROM SupplyingDt D JOIN IvHd I ON I.Id = D.IvHd LIMIT 1"))
                  .toString();
        QVERIFY(!loaded.isEmpty());
        QVERIFY(!out.pdf.contains(loaded));
        const QString cancelled
            = run.businessValue(QStringLiteral("SELECT IvNo FROM IvHd WHERE DelFlag = 'Y' LIMIT 1"))
                  .toString();
        QVERIFY(!out.pdf.contains(cancelled));
        // Quantities in bags and kilograms through the unit functions, line by line: 60 kg of
        // a product packed in 25 kg bags reads 2 BAG 10.00 KG.
        const QVariant kg = run.businessValue(QStringLiteral(
            "SELECT D.Quantity FROM IvDt D JOIN IvHd H ON H.Id = D.IvHd WHERE H.IvNo = 'MB2600007' "
            "ORDER BY D.IvRecNo LIMIT 1"));
        const int bags = int(kg.toDouble() / 25);
        const double rest = kg.toDouble() - bags * 25;
        const QString units = rest > 0 ? QStringLiteral("%1 BAG %2 KG").arg(bags).arg(money(rest))
                                       : QStringLiteral("%1 BAG").arg(bags);
        QVERIFY2(out.csv.contains(units), qPrintable(units));
        QVERIFY(out.csv.contains(QStringLiteral("รวมของรอส่งทั้งสิ้น")));
    }

    void totalsAndEfficiency()
    {
        DemoRun run(105, 34, 105);
        TFrProSumPerforma form(*run.dm, *run.config);
        showForm(form);
        QVERIFY(form.FaMulDVDNoReport1->ChkAllDVDNo->isChecked());
        QCOMPARE(form.CbTypeOfCar->currentText(), QStringLiteral("เลือกทั้งหมด"));
        setDates(form.FaMulDateReport1, QDate(2026, 1, 1), QDate(2026, 3, 31));
        QCOMPARE(describe(form.parameters().variables),
                 QStringList({"BeginDate=01/01/2026", "EndDate=31/03/2026", "BeginDocNo=''",
                              "EndDocNo=<open>", "BeginTypeOfCar=''", "EndTypeOfCar=<open>",
                              "BeginTransportationCompany=''", "EndTransportationCompany=<open>"}));
        Exported out = exportBoth(preview(form));
        QVERIFY(out.pdf.contains(QStringLiteral("รวมทั้งสิ้น 3 เที่ยว")));
        QVERIFY(out.csv.contains(money(3500 + 0 + 4100))); // the cancelled 8,200 left out
        QVERIFY(!out.pdf.contains(QStringLiteral("SP2600003")));

        // A range of documents and one vehicle type.
        form.FaMulDVDNoReport1->ChkAllDVDNo->setChecked(false);
        form.FaMulDVDNoReport1->DVDNoBegin->setText(QStringLiteral("sp2600002"));
        form.CbTypeOfCar->setValue(QStringLiteral("10W"));
        const shipping::ReportParameters p = form.parameters();
        QCOMPARE(p.condition,
                 QStringLiteral("  วันที่ : 01/01/2026 ถึง 31/03/2026, รหัสใบจัดส่ง : SP2600002 ถึง "
                                "ท้ายแฟ้ม, ")
                     + form.CbTypeOfCar->currentText()
                     + QStringLiteral(", เลือกทั้งหมด, ประเภทรถ : 10W, บริษัทขนส่ง : ทุกบริษัทขนส่ง"));
        out = exportBoth(preview(form));
        // Rows are "date,number,..." in the CSV; the numbers also stand in the condition line.
        auto listed = [&out](const char *doc) {
            return out.csv.contains(
                QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4},+") + QLatin1String(doc)));
        };
        QVERIFY(listed("SP2600004"));
        QVERIFY(!listed("SP2600001"));
        QVERIFY(!listed("SP2600002")); // a 6-wheeler
        QVERIFY(out.pdf.contains(QStringLiteral("รวมทั้งสิ้น 1 เที่ยว")));
        // The efficiency of the total is full load over load, as the document's own.
        const double eff
            = run.businessValue(QStringLiteral("SELECT NewLading / ActualLoad * 100 FROM "
                                               "SupplyingHd WHERE DVDNo = 'SP2600004'"))
                  .toDouble();
        QVERIFY2(out.csv.contains(money(eff)), qPrintable(money(eff)));
    }

    void attachmentWithThaiPlates()
    {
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
        platform::db::Query cmp(
            *c, QStringLiteral("SELECT CASE WHEN 'กข 1234' <= :E THEN 1 ELSE 0 END"));
        cmp.setParam(QStringLiteral("E"), openUpperBound());
        cmp.open();
        QCOMPARE(cmp.value(0, 0).toInt(), 0);

        TFrPReporAttached form(*run.dm, *run.config);
        showForm(form);
        QCOMPARE(form.CbTransportationCompany->itemData(0).toString(), QStringLiteral("**ALL**"));
        QCOMPARE(form.CbTransportationCompany->itemData(1).toString(), QStringLiteral("!X"));
        QCOMPARE(form.CbLicensePlate->itemText(0), QStringLiteral("**ALL** เลือกทั้งหมด"));
        QCOMPARE(form.CbLicensePlate->itemText(1), QString()); // the null plate
        QCOMPARE(form.CbLicensePlate->currentIndex(), 0);
        setDates(form.FaMulDateReport1, QDate(2026, 1, 1), QDate(2026, 3, 31));

        // Everything: the Thai plate is inside the "all" range, and the plateless document too.
        Exported out = exportBoth(preview(form));
        QVERIFY(out.pdf.contains(QStringLiteral("กข 1234")));
        QVERIFY(out.pdf.contains(QStringLiteral("SP2600006")));
        QVERIFY(out.pdf.contains(QStringLiteral("รวมทั้งสิ้น 5 เที่ยว")));
        QVERIFY(out.pdf.contains(QStringLiteral("สรุปรายงานแนบ PR")));
        QVERIFY(out.pdf.contains(QStringLiteral("(ห้าพันหนึ่งร้อยบาทถ้วน)"))); // TDL's two trips
        const double total = 3500 + 0 + 4100 + 1000 + 250;
        QVERIFY(out.csv.contains(money(total)));
        QVERIFY(out.pdf.contains(QStringLiteral("แปดพันแปดร้อยห้าสิบบาทถ้วน")));
        QVERIFY(form.ConditionText.endsWith(
            QStringLiteral("**ALL** เลือกทั้งหมด, บริษัทขนส่ง : ทุกบริษัทขนส่ง, ทะเบียนรถ : ทุกทะเบียนรถ")));

        // One Thai plate.
        form.CbLicensePlate->setValue(QStringLiteral("กข 1234"));
        QCOMPARE(describe(form.parameters().variables).mid(4),
                 QStringList({"BeginLicensePlate='กข 1234'", "EndLicensePlate='กข 1234'"}));
        QString shown = texts(preview(form)).join(u'\n');
        QVERIFY(shown.contains(QStringLiteral("SP2600005")));
        QVERIFY(!shown.contains(QStringLiteral("SP2600004")));

        // The empty item of the null plate: empty values, only the plateless document.
        form.CbLicensePlate->setCurrentIndex(1);
        QCOMPARE(describe(form.parameters().variables).mid(4),
                 QStringList({"BeginLicensePlate=''", "EndLicensePlate=''"}));
        shown = texts(preview(form)).join(u'\n');
        QVERIFY(shown.contains(QStringLiteral("SP2600006")));
        QVERIFY(!shown.contains(QStringLiteral("SP2600005")));

        // The carrier with a quote in its name: the name reaches CONDITION as written.
        form.CbLicensePlate->setCurrentIndex(0);
        form.CbTransportationCompany->setCurrentIndex(1);
        shown = texts(preview(form)).join(u'\n');
        QVERIFY(shown.contains(QStringLiteral("ขนส่ง O'Brien, **ALL** เลือกทั้งหมด, บริษัทขนส่ง : !X")));
        QVERIFY(shown.contains(QStringLiteral("SP2600006")));
        QVERIFY(!shown.contains(QStringLiteral("SP2600005")));
    }
};

QTEST_MAIN(TestShippingReports)
#include "tst_shipping_reports.moc"
