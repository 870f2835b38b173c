/*
 * Checks the rules that turn a report form's choices into a CONDITION text and a list of Begin/End
 * variables, calling the functions directly without a form. The small builders at the top supply
 * the usual inputs: a single day, all product types and all companies. One table covers the rule
 * for a single combo, and the tests after it check complete parameter sets, where both the order
 * of the text pieces and the order of the variables count. The last two tests compare the
 * catalogue's defaults with a direct call and run the combo queries on a freshly created database.
 */
#include "fixtures/Workspace.h"

#include "reportrules/ReportCatalog.h"
#include "reportrules/ShippingReportParams.h"

#include <QTest>

using namespace shipping;
using rangeframe::openUpperBound;
using rangeframe::RangeCondition;
using stdreport::ReportVariable;

namespace {

const QString Open = QStringLiteral("<open>");

// "Name=value" per variable, text values as their literals, dates as dd/MM/yyyy, the open
// bound as <open>; easy to compare against the tables of expected values.
QStringList describe(const stdreport::ReportVariables &vars)
{
    QStringList out;
    for (const ReportVariable &v : vars) {
        QString value;
        // Dates get # around them here, so a date variable cannot be mistaken for a text that
        // looks like a date. The open bound is looked for in the last branch, after dates and
        // booleans are dealt with.
        if (v.kind == ReportVariable::Kind::DateTime)
            value = QStringLiteral("#") + v.dateTime.toString(QStringLiteral("dd/MM/yyyy"))
                + QStringLiteral("#");
        else if (v.kind == ReportVariable::Kind::Boolean)
            value = v.flag ? QStringLiteral("true") : QStringLiteral("false");
        else
            value = v.text == openUpperBound() ? Open : v.literal();
        out << v.name + QLatin1Char('=') + value;
    }
    return out;
}

// A range of one day: both ends are the same date. The third field is the finished text piece,
// which the parameter functions put into CONDITION as it stands.
DateRange march5()
{
    return {QDate(2024, 3, 5), QDate(2024, 3, 5), QStringLiteral("วันที่ : 05/03/2024 ถึง 05/03/2024")};
}

// "All" for a range is an empty beginning and the open upper bound, together with its own wording.
RangeCondition allTypes()
{
    return {QString(), openUpperBound(), QStringLiteral("รหัสชนิด : ทุกรหัสชนิด")};
}

// The fields are the shown text, the value behind it and the row index. The index has to be 0,
// because the same value in another row counts as an ordinary code.
ComboChoice allCompanies()
{
    return {allRowName(), allRowCode(), 0};
}

} // namespace

class TestShippingParams : public QObject
{
    Q_OBJECT

private slots:
    void allRule_data()
    {
        // combo selects the set of words, value and index describe the chosen row, begin and end
        // are the expected bounds, and piece is the text expected to be appended to the condition.
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("piece");
        QTest::newRow("ALL row first") << "company"
                                       << "**ALL**" << 0 << "" << Open << ", บริษัทขนส่ง : ทุกบริษัทขนส่ง";
        // Blanks around the value and its letter case are ignored before it is compared: " **all**
        // " in row 0 still means all.
        QTest::newRow("ALL row, blanks and lower case")
            << "car"
            << " **all** " << 0 << "" << Open << ", ประเภทรถ : ทุกประเภทรถ";
        // Row 0 and the ALL value are both needed. At index 2 the same text is a code, so it
        // becomes both bounds and is printed in the piece.
        QTest::newRow("ALL row not first is a code") << "company"
                                                     << "**ALL**" << 2 << "**ALL**"
                                                     << "**ALL**"
                                                     << ", บริษัทขนส่ง : **ALL**";
        // " tc01 " is trimmed and upper-cased to "TC01", and a single code gives equal bounds, so
        // the range holds just that code.
        QTest::newRow("chosen code upper-cased and trimmed") << "company"
                                                             << " tc01 " << 3 << "TC01"
                                                             << "TC01"
                                                             << ", บริษัทขนส่ง : TC01";
        // Upper-casing changes "ab" to "AB" and leaves the Thai letters alone, since they have no
        // case.
        QTest::newRow("Thai letters stay") << "plate"
                                           << "กท-1234 ab" << 1 << "กท-1234 AB"
                                           << "กท-1234 AB"
                                           << ", ทะเบียนรถ : กท-1234 AB";
        // The plate list has a longer ALL text than the code lists, so what counts as all depends
        // on the words passed in.
        QTest::newRow("plate ALL row")
            << "plate"
            << "**ALL** เลือกทั้งหมด" << 0 << "" << Open << ", ทะเบียนรถ : ทุกทะเบียนรถ";
        // Even at index 0 the bare "**ALL**" is not the plate list's ALL text, so it is handled as
        // a plate.
        QTest::newRow("plate combo: bare **ALL** is a plate") << "plate"
                                                              << "**ALL**" << 0 << "**ALL**"
                                                              << "**ALL**"
                                                              << ", ทะเบียนรถ : **ALL**";
        // An empty value outside row 0 gives two empty bounds. The end must not become the open
        // bound here, or choosing the empty plate would select all plates.
        QTest::newRow("null plate: empty values") << "plate"
                                                  << "" << 1 << ""
                                                  << ""
                                                  << ", ทะเบียนรถ : ";
    }
    void allRule()
    {
        QFETCH(QString, combo);
        QFETCH(QString, value);
        QFETCH(int, index);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(QString, piece);
        const ComboWords words = combo == QLatin1String("company") ? transportationCompanyWords()
            : combo == QLatin1String("car")                        ? typeOfCarWords()
                                                                   : licensePlateWords();
        // Starts with some text so that the check below shows the piece being appended, not
        // replacing what was there.
        QString condition = QStringLiteral("x");
        // The shown text is a word that occurs in no expected piece, which proves that the piece
        // is made from the value or the fixed wording.
        const BoundPair b = applyAllRule(words, {QStringLiteral("shown"), value, index}, condition);
        QCOMPARE(b.begin, begin);
        // The table holds the readable mark; the function returns the real bound.
        QCOMPARE(b.end, end == Open ? openUpperBound() : end);
        QCOMPARE(condition, QStringLiteral("x") + piece);
    }

    void dailyPlanExample()
    {
        // A Thai user opens the daily shipping plan on 5 March 2024 and previews at once.
        const ReportParameters p = plaShippinDailParameters(march5(), allCompanies(), allTypes());
        // The carrier's shown text, เลือกทั้งหมด, is a piece of its own after the date; its
        // labelled piece comes last, behind the product type.
        QCOMPARE(p.condition.trimmed(),
                 QStringLiteral("วันที่ : 05/03/2024 ถึง 05/03/2024, เลือกทั้งหมด, รหัสชนิด : "
                                "ทุกรหัสชนิด, บริษัทขนส่ง : ทุกบริษัทขนส่ง"));
        // The comparison above was made on the trimmed text, so the two leading blanks need their
        // own check.
        QVERIFY(p.condition.startsWith(QStringLiteral("  วันที่")));
        // The variables follow another order than the text: the company's bounds stand before
        // those of the product type.
        QCOMPARE(describe(p.variables),
                 QStringList({"BeginDate=#05/03/2024#", "EndDate=#05/03/2024#",
                              "BeginTransportationCompany=''", "EndTransportationCompany=<open>",
                              "BeginPType=''", "EndPType=<open>"}));
    }

    void chosenCompany()
    {
        // The name keeps its quote and goes into the text unchanged, while the code "tc02 " loses
        // its blank and becomes "TC02" in the bounds and in the labelled piece.
        const ComboChoice company {QStringLiteral("ขนส่ง O'Brien"), QStringLiteral("tc02 "), 2};
        const RangeCondition types {QStringLiteral("MB"), QStringLiteral("MB"),
                                    QStringLiteral("รหัสชนิด : MB ถึง MB")};
        const ReportParameters p = plaShippinDailParameters(march5(), company, types);
        QCOMPARE(p.condition,
                 QStringLiteral("  วันที่ : 05/03/2024 ถึง 05/03/2024, ขนส่ง O'Brien, "
                                "รหัสชนิด : MB ถึง MB, บริษัทขนส่ง : TC02"));
        QCOMPARE(
            describe(p.variables),
            QStringList({"BeginDate=#05/03/2024#", "EndDate=#05/03/2024#",
                         "BeginTransportationCompany='TC02'", "EndTransportationCompany='TC02'",
                         "BeginPType='MB'", "EndPType='MB'"}));
        // The name's quote is doubled once CONDITION becomes a literal.
        QVERIFY(stdreport::textLiteral(p.condition.trimmed()).contains(QStringLiteral("O''Brien")));
    }

    void upcoming()
    {
        // This report takes just a date range and a product type range. The English date text
        // shows that the piece is copied from the range and not built again from the two dates.
        const ReportParameters p
            = upcominReportsParameters({QDate(2024, 3, 1), QDate(2024, 3, 31),
                                        QStringLiteral("From Date : 01/03/2024 To 31/03/2024")},
                                       allTypes());
        QCOMPARE(p.condition,
                 QStringLiteral("  From Date : 01/03/2024 To 31/03/2024, รหัสชนิด : ทุกรหัสชนิด"));
        QCOMPARE(describe(p.variables),
                 QStringList({"BeginDate=#01/03/2024#", "EndDate=#31/03/2024#", "BeginPType=''",
                              "EndPType=<open>"}));
    }

    void totalsAndEfficiency()
    {
        // A half-open range: the beginning is a document number and the end is the open bound,
        // worded as ท้ายแฟ้ม.
        const RangeCondition docs {QStringLiteral("SP2400001"), openUpperBound(),
                                   QStringLiteral("รหัสใบจัดส่ง : SP2400001 ถึง ท้ายแฟ้ม")};
        const ComboChoice car {QStringLiteral("รถหกล้อ"), QStringLiteral("6W"), 1};
        const ReportParameters p = proSumPerformaParameters(march5(), docs, car, allCompanies());
        // With two combos the shown texts come first, vehicle type and then company, and their
        // labelled pieces follow in the same order.
        QCOMPARE(p.condition,
                 QStringLiteral("  วันที่ : 05/03/2024 ถึง 05/03/2024, รหัสใบจัดส่ง : SP2400001 ถึง "
                                "ท้ายแฟ้ม, รถหกล้อ, เลือกทั้งหมด, ประเภทรถ : 6W, บริษัทขนส่ง : "
                                "ทุกบริษัทขนส่ง"));
        QCOMPARE(
            describe(p.variables),
            QStringList({"BeginDate=#05/03/2024#", "EndDate=#05/03/2024#", "BeginDocNo='SP2400001'",
                         "EndDocNo=<open>", "BeginTypeOfCar='6W'", "EndTypeOfCar='6W'",
                         "BeginTransportationCompany=''", "EndTransportationCompany=<open>"}));
    }

    void attachment()
    {
        // For plates the shown text and the value are the same string, so the ALL text itself
        // appears as a piece of the condition.
        const ComboChoice plate {allPlateText(), allPlateText(), 0};
        ReportParameters p = pReporAttachedParameters(march5(), allCompanies(), plate);
        // "**ALL** เลือกทั้งหมด" is the shown plate; the piece ทุกทะเบียนรถ at the end is what the
        // rule adds for the ALL row.
        QCOMPARE(p.condition,
                 QStringLiteral("  วันที่ : 05/03/2024 ถึง 05/03/2024, เลือกทั้งหมด, **ALL** "
                                "เลือกทั้งหมด, บริษัทขนส่ง : ทุกบริษัทขนส่ง, ทะเบียนรถ : ทุกทะเบียนรถ"));
        QCOMPARE(describe(p.variables),
                 QStringList({"BeginDate=#05/03/2024#", "EndDate=#05/03/2024#",
                              "BeginTransportationCompany=''", "EndTransportationCompany=<open>",
                              "BeginLicensePlate=''", "EndLicensePlate=<open>"}));

        const ComboChoice thaiPlate {QStringLiteral("70-1234 กท"), QStringLiteral("70-1234 กท"), 3};
        p = pReporAttachedParameters(march5(), allCompanies(), thaiPlate);
        QVERIFY(p.condition.endsWith(QStringLiteral("ทะเบียนรถ : 70-1234 กท")));
        // Skips the first four variables, the two dates and the two company bounds, which the
        // comparison above has already covered.
        QCOMPARE(describe(p.variables).mid(4),
                 QStringList({"BeginLicensePlate='70-1234 กท'", "EndLicensePlate='70-1234 กท'"}));
    }

    // The transport records: pieces and variables in the forms' orders.
    void transportRecords_data()
    {
        // selector decides which of the three parameter functions runs. The expected condition is
        // written with | between the pieces and is compared with the result split at ", ".
        QTest::addColumn<int>("selector");
        QTest::addColumn<QString>("plateShown");
        QTest::addColumn<QString>("plateValue");
        QTest::addColumn<int>("plateIndex");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QStringList>("variables");

        const QString all = allPlateText();
        // The largest set: with document, vehicle type, plate and customer choices it has ten
        // pieces and seven pairs of variables. The pairs come in another order than the pieces,
        // with the customer and product type bounds at the end.
        QTest::newRow("outside services, all defaults: ten pieces")
            << 102 << all << all << 0
            << "วันที่ : 05/03/2024 ถึง 05/03/2024|รหัสใบจัดส่ง : ทุกใบจัดส่ง|เลือกทั้งหมด|เลือกทั้งหมด|"
               "**ALL** เลือกทั้งหมด|รหัสลูกค้า : ทุกรหัสลูกค้า|รหัสชนิด : ทุกรหัสชนิด|"
               "บริษัทขนส่ง : ทุกบริษัทขนส่ง|ประเภทรถ : ทุกประเภทรถ|ทะเบียนรถ : ทุกทะเบียนรถ"
            << QStringList({"BeginDate=#05/03/2024#", "EndDate=#05/03/2024#", "BeginDocNo=''",
                            "EndDocNo=<open>", "BeginTransportationCompany=''",
                            "EndTransportationCompany=<open>", "BeginTypeOfCar=''",
                            "EndTypeOfCar=<open>", "BeginLicensePlate=''", "EndLicensePlate=<open>",
                            "BeginCus=''", "EndCus=<open>", "BeginPType=''", "EndPType=<open>"});
        // This record has neither a document range nor a vehicle type, so its pieces drop to seven
        // and its variables to ten.
        QTest::newRow("transport sheet, one plate")
            << 101 << "70-1234"
            << "70-1234" << 2
            << "วันที่ : 05/03/2024 ถึง 05/03/2024|เลือกทั้งหมด|70-1234|รหัสลูกค้า : ทุกรหัสลูกค้า|"
               "รหัสชนิด : ทุกรหัสชนิด|บริษัทขนส่ง : ทุกบริษัทขนส่ง|ทะเบียนรถ : 70-1234"
            << QStringList({"BeginDate=#05/03/2024#", "EndDate=#05/03/2024#",
                            "BeginTransportationCompany=''", "EndTransportationCompany=<open>",
                            "BeginLicensePlate='70-1234'", "EndLicensePlate='70-1234'",
                            "BeginCus=''", "EndCus=<open>", "BeginPType=''", "EndPType=<open>"});
        // The leading blank and the small letters survive in the shown piece, while the bounds and
        // the labelled piece use the cleaned "AB-1234 กข". The splitting takes one blank after the
        // comma, so the plate's own blank is still there to compare.
        QTest::newRow("lower-case plate: upper-cased values, shown text as it is")
            << 100 << " ab-1234 กข"
            << " ab-1234 กข" << 1
            << "วันที่ : 05/03/2024 ถึง 05/03/2024|รหัสใบจัดส่ง : ทุกใบจัดส่ง|เลือกทั้งหมด| ab-1234 กข|"
               "รหัสลูกค้า : ทุกรหัสลูกค้า|รหัสชนิด : ทุกรหัสชนิด|บริษัทขนส่ง : ทุกบริษัทขนส่ง|"
               "ทะเบียนรถ : AB-1234 กข"
            << QStringList({"BeginDate=#05/03/2024#", "EndDate=#05/03/2024#", "BeginDocNo=''",
                            "EndDocNo=<open>", "BeginTransportationCompany=''",
                            "EndTransportationCompany=<open>", "BeginLicensePlate='AB-1234 กข'",
                            "EndLicensePlate='AB-1234 กข'", "BeginCus=''", "EndCus=<open>",
                            "BeginPType=''", "EndPType=<open>"});
        // The index alone makes the difference to the ALL row: at index 1 the long ALL text
        // becomes both bounds and is printed after the plate label.
        QTest::newRow("ALL row not first: its text is a plate")
            << 101 << all << all << 1
            << "วันที่ : 05/03/2024 ถึง 05/03/2024|เลือกทั้งหมด|**ALL** เลือกทั้งหมด|"
               "รหัสลูกค้า : ทุกรหัสลูกค้า|รหัสชนิด : ทุกรหัสชนิด|บริษัทขนส่ง : ทุกบริษัทขนส่ง|"
               "ทะเบียนรถ : **ALL** เลือกทั้งหมด"
            << QStringList({"BeginDate=#05/03/2024#", "EndDate=#05/03/2024#",
                            "BeginTransportationCompany=''", "EndTransportationCompany=<open>",
                            "BeginLicensePlate='**ALL** เลือกทั้งหมด'",
                            "EndLicensePlate='**ALL** เลือกทั้งหมด'", "BeginCus=''", "EndCus=<open>",
                            "BeginPType=''", "EndPType=<open>"});
    }
    void transportRecords()
    {
        QFETCH(int, selector);
        QFETCH(QString, plateShown);
        QFETCH(QString, plateValue);
        QFETCH(int, plateIndex);
        QFETCH(QString, condition);
        QFETCH(QStringList, variables);
        const ComboChoice plate {plateShown, plateValue, plateIndex};
        // The "all" form of these ranges comes from the shared range settings, so its wording is
        // the one the range frames have.
        const RangeCondition docs = rangeframe::allCondition(rangeframe::dvdNoSettings());
        const RangeCondition customers = rangeframe::allCondition(rangeframe::customerSettings());
        // For selector 102 allCompanies() is passed twice: the second one stands for the vehicle
        // type, whose ALL row has the same name, code and index.
        const ReportParameters p = selector == 100
            ? notificCompPigParameters(march5(), docs, allCompanies(), plate, customers, allTypes())
            : selector == 101
            ? sheetTransportParameters(march5(), allCompanies(), plate, customers, allTypes())
            : shTranspoOutsiParameters(march5(), docs, allCompanies(), allCompanies(), plate,
                                       customers, allTypes());
        // Checked before trimmed() removes the blanks in the comparison below.
        QVERIFY(p.condition.startsWith(QStringLiteral("  ")));
        // Works as long as no piece contains ", " itself, because such a piece would be split in
        // two.
        QCOMPARE(p.condition.trimmed().split(QStringLiteral(", ")),
                 condition.split(QLatin1Char('|')));
        QCOMPARE(describe(p.variables), variables);
    }

    // The catalogue's start state is what the forms hand over right after show.
    void catalogueDefaults()
    {
        const FormReport *f = formReport(101);
        // The lookup returns a null pointer for a selector it does not know, as the last line of
        // this test shows with 107, so the result is checked before use.
        QVERIFY(f);
        QCOMPARE(f->templateName, QStringLiteral("RP_SheetTransport.frf"));
        // The defaults take nothing but the two dates; all other choices have to come out as their
        // ALL state.
        const ReportParameters p = f->defaults(QDate(2024, 3, 5), QDate(2024, 3, 5));
        // The expected set is built by the direct call with each choice on all, so a change in the
        // function's order or wording moves both sides, and a wrong default moves just one.
        const ReportParameters expected = sheetTransportParameters(
            march5(), allCompanies(), {allPlateText(), allPlateText(), 0},
            rangeframe::allCondition(rangeframe::customerSettings()), allTypes());
        QCOMPARE(p.condition, expected.condition);
        QCOMPARE(describe(p.variables), describe(expected.variables));
        QVERIFY(!formReport(107));
    }

    // The combos' queries on a real business database: the ALL row first, also when a code or
    // a plate sorts before "**ALL**" or a plate is null.
    void comboRows()
    {
        // An own database with just these rows, so the complete result lists can be compared.
        fixtures::Workspace ws;
        ws.createBusiness();
        // Statements are separated by a line with a single slash. "!" sorts before "*", so a plain
        // sort by code would put '!X' above the ALL row. The plates hold a duplicate, a null and
        // one that starts with a blank, which also sorts before "*".
        ws.exec(QStringLiteral("QLX"),
                QStringLiteral(
                    "INSERT INTO TransportationCompany (Code, Name) VALUES ('TC01', 'ขนส่งเร็ว')\n/\n"
                    "INSERT INTO TransportationCompany (Code, Name) VALUES ('!X', 'ขนส่งพิเศษ')\n/\n"
                    "INSERT INTO SupplyingHd (DVDNo, LicensePlate) VALUES ('SP1', '70-1234')\n/\n"
                    "INSERT INTO SupplyingHd (DVDNo, LicensePlate) VALUES ('SP2', NULL)\n/\n"
                    "INSERT INTO SupplyingHd (DVDNo, LicensePlate) VALUES ('SP3', '70-1234')\n/\n"
                    "INSERT INTO SupplyingHd (DVDNo, LicensePlate) VALUES ('SP4', ' 1กข')"));
        auto c = ws.open(QStringLiteral("QLX"));

        platform::db::Query codes(*c);
        codes.sql() = codeComboSql(QStringLiteral("TransportationCompany"));
        // The ALL row's code and name are bound as parameters, so the query text does not contain
        // them.
        codes.setParam(QStringLiteral("AllCode"), allRowCode());
        codes.setParam(QStringLiteral("AllName"), allRowName());
        codes.open();
        QStringList rows;
        for (int r = 0; r < codes.rowCount(); ++r)
            rows << codes.value(r, QStringLiteral("Code")).toString() + QLatin1Char('|')
                    + codes.value(r, QStringLiteral("Name")).toString();
        // ALL stands first in spite of '!X', and the remaining codes follow in sorted order.
        QCOMPARE(rows, QStringList({"**ALL**|เลือกทั้งหมด", "!X|ขนส่งพิเศษ", "TC01|ขนส่งเร็ว"}));

        platform::db::Query plates(*c);
        plates.sql() = plateComboSql();
        plates.setParam(QStringLiteral("AllPlate"), allPlateText());
        plates.open();
        rows.clear();
        for (int r = 0; r < plates.rowCount(); ++r) {
            // A null and an empty plate would both read as empty text, so the null is made
            // visible.
            const QVariant v = plates.value(r, QStringLiteral("LicensePlate"));
            rows << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        // Four documents give three plates, because '70-1234' is listed once although two
        // documents have it. The null comes directly after the ALL row.
        QCOMPARE(rows, QStringList({"**ALL** เลือกทั้งหมด", "<null>", " 1กข", "70-1234"}));
    }
};

// No widget is used here, so the test runs with a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestShippingParams)
#include "tst_shipping_params.moc"
