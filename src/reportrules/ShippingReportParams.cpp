/*
 * Turns the choices made on a shipping form into one condition text and an ordered list of
 * Begin/End variables. A form's function starts with the dates, appends what the controls show,
 * then adds a variable pair for each range and combo. A combo goes through applyAllRule(), which
 * also appends a second piece to the text, so the order of the calls fixes both the wording and
 * the variable order. The SQL at the end supplies the combo rows and keeps the ALL row at index 0,
 * which that rule depends on.
 */
#include "reportrules/ShippingReportParams.h"

namespace shipping {

using stdreport::ReportVariable;

// Must stay free of lower-case ASCII letters: applyAllRule() compares it with a value that is
// already upper-cased, so a small letter here would stop the ALL row from ever matching.
QString allRowCode()
{
    return QStringLiteral("**ALL**");
}

QString allRowName()
{
    return QStringLiteral("เลือกทั้งหมด");
}

QString allPlateText()
{
    return allRowCode() + QStringLiteral(" ") + allRowName();
}

ComboWords transportationCompanyWords()
{
    return {QStringLiteral("บริษัทขนส่ง : ทุกบริษัทขนส่ง"), QStringLiteral("บริษัทขนส่ง : "), allRowCode()};
}

ComboWords typeOfCarWords()
{
    return {QStringLiteral("ประเภทรถ : ทุกประเภทรถ"), QStringLiteral("ประเภทรถ : "), allRowCode()};
}

// A plate row has no separate code, so the test value is the whole row text and not just the code
// as in the other two combos.
ComboWords licensePlateWords()
{
    return {QStringLiteral("ทะเบียนรถ : ทุกทะเบียนรถ"), QStringLiteral("ทะเบียนรถ : "), allPlateText()};
}

QString upperAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // Only a to z are shifted, whatever the locale: 'b' is 98, and 98 - 97 + 65 gives 66, 'B'.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

BoundPair applyAllRule(const ComboWords &words, const ComboChoice &choice, QString &conditionText)
{
    // The normalised value is used for the test, the text and both bounds alike: " ab12 " becomes
    // "AB12" everywhere except in the piece taken from the combo's shown text.
    const QString value = upperAscii(choice.value.trimmed());
    // Both tests are needed. A row further down that happens to read like the ALL row is an
    // ordinary value, and so is a first row with any other value.
    if (value == words.allTestValue && choice.index == 0) {
        conditionText += QStringLiteral(", ") + words.allPiece;
        return {QString(), rangeframe::openUpperBound()};
    }
    // An empty value ends here too: the piece is then the bare prefix and both bounds are empty,
    // which is not the open range of the ALL row.
    conditionText += QStringLiteral(", ") + words.prefix + value;
    return {value, value};
}

namespace {

// Has to be the first step of a form's function, because it starts a fresh condition without a
// separator while each later piece brings its own ", " in front.
ReportParameters startWithDates(const DateRange &date)
{
    ReportParameters p;
    p.condition = QStringLiteral("  ") + date.condition;
    p.variables << ReportVariable::dateValue(QStringLiteral("BeginDate"), date.begin)
                << ReportVariable::dateValue(QStringLiteral("EndDate"), date.end);
    return p;
}

// `what` is the common stem of the two names: "PType" gives BeginPType and then EndPType.
void addPair(ReportParameters &p, const QString &what, const QString &begin, const QString &end)
{
    p.variables << ReportVariable::textValue(QStringLiteral("Begin") + what, begin)
                << ReportVariable::textValue(QStringLiteral("End") + what, end);
}

// One call extends both results: the rule writes its piece into p.condition and returns the bounds
// that become the variable pair. Call it after the appendPiece() calls, or the combo's piece lands
// among the controls' pieces.
void addCombo(ReportParameters &p, const QString &what, const ComboWords &words,
              const ComboChoice &choice)
{
    const BoundPair b = applyAllRule(words, choice, p.condition);
    addPair(p, what, b.begin, b.end);
}

// The separator is added even for an empty piece, so the number of pieces doesn't depend on the
// choices.
void appendPiece(ReportParameters &p, const QString &piece)
{
    p.condition += QStringLiteral(", ") + piece;
}

} // namespace

// The carrier appears twice in the text, first as shown and then from the ALL rule. With the ALL
// row the pieces after the dates are "เลือกทั้งหมด", the product type's text and "บริษัทขนส่ง :
// ทุกบริษัทขนส่ง".
ReportParameters plaShippinDailParameters(const DateRange &date, const ComboChoice &company,
                                          const rangeframe::RangeCondition &productType)
{
    ReportParameters p = startWithDates(date);
    appendPiece(p, company.shown);
    appendPiece(p, productType.text);
    addCombo(p, QStringLiteral("TransportationCompany"), transportationCompanyWords(), company);
    addPair(p, QStringLiteral("PType"), productType.begin, productType.end);
    return p;
}

ReportParameters upcominReportsParameters(const DateRange &date,
                                          const rangeframe::RangeCondition &productType)
{
    ReportParameters p = startWithDates(date);
    appendPiece(p, productType.text);
    addPair(p, QStringLiteral("PType"), productType.begin, productType.end);
    return p;
}

// The car type precedes the carrier in both the text and the variables, the reverse of
// shTranspoOutsiParameters().
ReportParameters proSumPerformaParameters(const DateRange &date,
                                          const rangeframe::RangeCondition &docNo,
                                          const ComboChoice &typeOfCar, const ComboChoice &company)
{
    ReportParameters p = startWithDates(date);
    appendPiece(p, docNo.text);
    appendPiece(p, typeOfCar.shown);
    appendPiece(p, company.shown);
    addPair(p, QStringLiteral("DocNo"), docNo.begin, docNo.end);
    addCombo(p, QStringLiteral("TypeOfCar"), typeOfCarWords(), typeOfCar);
    addCombo(p, QStringLiteral("TransportationCompany"), transportationCompanyWords(), company);
    return p;
}

// The plate is named first as the combo shows it and later with its prefix in upper case: "ab-1"
// gives ", ab-1" and then ", ทะเบียนรถ : AB-1".
ReportParameters pReporAttachedParameters(const DateRange &date, const ComboChoice &company,
                                          const ComboChoice &plate)
{
    ReportParameters p = startWithDates(date);
    appendPiece(p, company.shown);
    appendPiece(p, plate.shown);
    addCombo(p, QStringLiteral("TransportationCompany"), transportationCompanyWords(), company);
    addCombo(p, QStringLiteral("LicensePlate"), licensePlateWords(), plate);
    return p;
}

// The combos' pairs stand between the range pairs in the variables, yet their ALL-rule pieces
// close the text, since the ranges' texts were appended before. Two dates and five pairs make 12
// variables.
ReportParameters notificCompPigParameters(const DateRange &date,
                                          const rangeframe::RangeCondition &docNo,
                                          const ComboChoice &company, const ComboChoice &plate,
                                          const rangeframe::RangeCondition &customer,
                                          const rangeframe::RangeCondition &productType)
{
    ReportParameters p = startWithDates(date);
    appendPiece(p, docNo.text);
    appendPiece(p, company.shown);
    appendPiece(p, plate.shown);
    appendPiece(p, customer.text);
    appendPiece(p, productType.text);
    addPair(p, QStringLiteral("DocNo"), docNo.begin, docNo.end);
    addCombo(p, QStringLiteral("TransportationCompany"), transportationCompanyWords(), company);
    addCombo(p, QStringLiteral("LicensePlate"), licensePlateWords(), plate);
    addPair(p, QStringLiteral("Cus"), customer.begin, customer.end);
    addPair(p, QStringLiteral("PType"), productType.begin, productType.end);
    return p;
}

ReportParameters sheetTransportParameters(const DateRange &date, const ComboChoice &company,
                                          const ComboChoice &plate,
                                          const rangeframe::RangeCondition &customer,
                                          const rangeframe::RangeCondition &productType)
{
    ReportParameters p = startWithDates(date);
    appendPiece(p, company.shown);
    appendPiece(p, plate.shown);
    appendPiece(p, customer.text);
    appendPiece(p, productType.text);
    addCombo(p, QStringLiteral("TransportationCompany"), transportationCompanyWords(), company);
    addCombo(p, QStringLiteral("LicensePlate"), licensePlateWords(), plate);
    addPair(p, QStringLiteral("Cus"), customer.begin, customer.end);
    addPair(p, QStringLiteral("PType"), productType.begin, productType.end);
    return p;
}

// The longest set: two dates and six pairs make 14 variables, with the car type between carrier
// and plate.
ReportParameters shTranspoOutsiParameters(const DateRange &date,
                                          const rangeframe::RangeCondition &docNo,
                                          const ComboChoice &company, const ComboChoice &typeOfCar,
                                          const ComboChoice &plate,
                                          const rangeframe::RangeCondition &customer,
                                          const rangeframe::RangeCondition &productType)
{
    ReportParameters p = startWithDates(date);
    appendPiece(p, docNo.text);
    appendPiece(p, company.shown);
    appendPiece(p, typeOfCar.shown);
    appendPiece(p, plate.shown);
    appendPiece(p, customer.text);
    appendPiece(p, productType.text);
    addPair(p, QStringLiteral("DocNo"), docNo.begin, docNo.end);
    addCombo(p, QStringLiteral("TransportationCompany"), transportationCompanyWords(), company);
    addCombo(p, QStringLiteral("TypeOfCar"), typeOfCarWords(), typeOfCar);
    addCombo(p, QStringLiteral("LicensePlate"), licensePlateWords(), plate);
    addPair(p, QStringLiteral("Cus"), customer.begin, customer.end);
    addPair(p, QStringLiteral("PType"), productType.begin, productType.end);
    return p;
}

// The name is what the combo shows, the code is what the rule tests. Together with index 0 this
// makes applyAllRule() return the open range.
ComboChoice allCodeChoice()
{
    return {allRowName(), allRowCode(), 0};
}

// Text and value are the same string, and it equals the test value of licensePlateWords() because
// both come from allPlateText().
ComboChoice allPlateChoice()
{
    return {allPlateText(), allPlateText(), 0};
}

// The table name is put into the text because SQL can't bind an identifier as a parameter; the ALL
// texts are values and can be bound.
QStringList codeComboSql(const QString &table)
{
    // Ordered by OrderBy first: the ALL row is always the first item, also when a code sorts
    // before "**ALL**" (a code beginning with a blank, "!" or "("), which would otherwise take
    // its place as the item selected at show time and make "เลือกทั้งหมด" stand for one code.
    return {QStringLiteral("Select Code, Name, 1 As OrderBy From %1").arg(table),
            QStringLiteral("Union All"),
            QStringLiteral("Select :AllCode As Code, :AllName As Name, 0 As OrderBy"),
            QStringLiteral("Order By OrderBy, Code")};
}

// OrderBy is 0 for the ALL row, 1 for the null plate and 2 for the rest. It depends on the plate
// alone, so Distinct still leaves one row per plate.
QStringList plateComboSql()
{
    // OrderBy keeps the ALL row in front and then the null plate, which sorts first on SQLite
    // and SQL Server but last on PostgreSQL.
    return {QStringLiteral("Select Distinct LicensePlate, Case When LicensePlate Is Null Then 1 "
                           "Else 2 End As OrderBy From SupplyingHd"),
            QStringLiteral("Union All"),
            QStringLiteral("Select :AllPlate As LicensePlate, 0 As OrderBy"),
            QStringLiteral("Order By OrderBy, LicensePlate")};
}

} // namespace shipping
