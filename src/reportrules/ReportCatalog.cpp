/*
 * Holds the table of report forms and derives each form's start values and default parameters from
 * it. A row lists the form's controls and carries a function that picks the fields it needs from
 * FormValues and passes them to that report's parameter builder. startValues fills the fields,
 * defaults sends them through the row's function, and formReport finds a row by selector. The
 * table is built on first use and shared from then on, so references and pointers to its rows stay
 * valid while the program runs.
 */
#include "reportrules/ReportCatalog.h"

#include "reportrules/CheckFgProductParams.h"
#include "reportrules/ProductRangeRules.h"

namespace shipping {

namespace {

// The captions the shipping and transport forms give their frames.
ParameterControl shortDates()
{
    return {Control::Dates, QStringLiteral("วันที่เริ่มต้น"), QStringLiteral("วันที่สิ้นสุด")};
}

// The words match the Thai begin and end captions of productTypeSettings, without their trailing
// spaces.
ParameterControl productTypes()
{
    return {Control::ProductType, QStringLiteral("รหัสชนิดสินค้าเริ่มต้น"),
            QStringLiteral("รหัสชนิดสินค้าสิ้นสุด")};
}

ParameterControl deliveryDocuments()
{
    return {Control::DocNo, QStringLiteral("เลขที่ใบจัดส่งเริ่มต้น"), QStringLiteral("เลขที่ใบจัดส่งสิ้นสุด")};
}

// The empty captions leave the labels to the frame. Pass tabPosition only where the tab order
// departs from the screen order.
ParameterControl control(Control kind, int tabPosition = 0)
{
    return {kind, QString(), QString(), tabPosition};
}

rangeframe::RangeCondition allOf(const rangeframe::RangeSettings &settings)
{
    return rangeframe::allCondition(settings);
}

} // namespace

bool FormReport::has(Control kind) const
{
    for (const ParameterControl &c : controls) {
        if (c.kind == kind)
            return true;
    }
    return false;
}

// Fills every field, including those of controls this form lacks; the row's function reads just
// the ones it needs, so no case per form is required here.
FormValues FormReport::startValues(const QDate &begin, const QDate &end) const
{
    FormValues v;
    // The text uses the same format as the date edits, so it reads like one built from the form.
    // The dates are not checked: an invalid QDate formats as empty text, and a begin after the end
    // is kept.
    v.date = {begin, end,
              rangeframe::dateConditionThai(begin.toString(rangeframe::dateFormat()),
                                            end.toString(rangeframe::dateFormat()))};
    v.docNo = allOf(rangeframe::dvdNoSettings());
    v.workOrderNo = allOf(rangeframe::workOrderNoSettings());
    // An empty kind resolves to "P", so the product words are the ordinary product ones whichever
    // form is asked.
    v.product = allOf(rangeframe::productSettings(QString()));
    v.company = allCodeChoice();
    v.typeOfCar = allCodeChoice();
    v.plate = allPlateChoice();
    v.customer = allOf(rangeframe::customerSettings());
    v.productType = allOf(rangeframe::productTypeSettings());
    v.gradeIndex = 0;
    // Index and text have to describe the same item, as both go to the parameter function; first()
    // belongs to index 0 and needs a list that is not empty. The result list below follows the
    // same rule.
    v.gradeText = checkfg::gradeItems().first();
    v.resultIndex = 0;
    v.resultText = checkfg::resultItems().first();
    return v;
}

// Calls the row's function pointer without a check. It is null in a default-constructed
// FormReport, so call this on catalogue rows, which all set it.
ReportParameters FormReport::defaults(const QDate &begin, const QDate &end) const
{
    return parameters(startValues(begin, end));
}

const QVector<FormReport> &formReports()
{
    // The rows are filled by position, so their entries must follow the field order of FormReport.
    // The lambdas must stay without captures, or they no longer convert to the plain function
    // pointer of the parameters field.
    static const QVector<FormReport> forms = {
        {1,
         QStringLiteral("TFrCheckFgProduct"),
         QStringLiteral("FrCheckFgProduct"),
         QStringLiteral("รายงาน ผลการตรวจสอบสินค้าสำเร็จรูปสีผง"),
         QStringLiteral("RP_CheckFgProduct.frf"),
         // The result list comes before the grade list in the tab order, as designed.
         {control(Control::Dates), control(Control::WorkOrderNo), control(Control::Product),
          control(Control::GradeList, 2), control(Control::ResultList, 1)},
         [](const FormValues &v) {
             // The product goes before the work order here, although the form shows the work order
             // first. Both are RangeCondition values, so swapping them would compile and silently
             // exchange the two ranges in the report.
             return checkfg::parameters(v.date, v.product, v.workOrderNo, v.gradeIndex, v.gradeText,
                                        v.resultIndex, v.resultText);
         }},
        {100,
         QStringLiteral("TFrNotificCompPig"),
         QStringLiteral("FrNotificCompPig"),
         QStringLiteral("ใบแจ้งการขึ้น Compound & สีเม็ด"),
         QStringLiteral("RP_NotificCompPig.frf"),
         {shortDates(), deliveryDocuments(), control(Control::Carrier),
          control(Control::LicensePlate), control(Control::Customer), productTypes()},
         [](const FormValues &v) {
             // docNo, customer and productType share one type, as do company and plate, so the
             // compiler does not reveal a mix-up; check the order against the function's
             // declaration.
             return notificCompPigParameters(v.date, v.docNo, v.company, v.plate, v.customer,
                                             v.productType);
         }},
        {101,
         QStringLiteral("TFrSheetTransport"),
         QStringLiteral("FrSheetTransport"),
         QStringLiteral("ใบบันทึกการขนส่ง"),
         QStringLiteral("RP_SheetTransport.frf"),
         {shortDates(), control(Control::Carrier), control(Control::LicensePlate),
          control(Control::Customer), productTypes()},
         [](const FormValues &v) {
             return sheetTransportParameters(v.date, v.company, v.plate, v.customer, v.productType);
         }},
        {102,
         QStringLiteral("TFrShTranspoOutsi"),
         QStringLiteral("FrShTranspoOutsi"),
         QStringLiteral("ใบบันทึกการใช้บริการรถขนส่งภายนอก"),
         QStringLiteral("RP_ShTranspoOutsi.frf"),
         {shortDates(),
          deliveryDocuments(),
          control(Control::Carrier),
          control(Control::TypeOfCar),
          control(Control::LicensePlate),
          {Control::Customer, QStringLiteral("รหัสลูกค้าเริ่มต้น"), QStringLiteral("รหัสลูกค้าสิ้นสุด")},
          productTypes()},
         [](const FormValues &v) {
             // The carrier goes before the vehicle type in this call; the call for selector 105
             // has them the other way round.
             return shTranspoOutsiParameters(v.date, v.docNo, v.company, v.typeOfCar, v.plate,
                                             v.customer, v.productType);
         }},
        {103,
         QStringLiteral("TFrPlaShippinDail"),
         QStringLiteral("FrPlaShippinDail"),
         QStringLiteral("แผนจัดส่งสินค้าประจำวัน"),
         QStringLiteral("RP_PlaShippinDail.frf"),
         {shortDates(), control(Control::Carrier), productTypes()},
         [](const FormValues &v) {
             return plaShippinDailParameters(v.date, v.company, v.productType);
         }},
        {104,
         QStringLiteral("TFrUpcominReports"),
         QStringLiteral("FrUpcominReports"),
         QStringLiteral("รายงานของรอส่ง"),
         QStringLiteral("RP_UpcominReports.frf"),
         {shortDates(), productTypes()},
         [](const FormValues &v) { return upcominReportsParameters(v.date, v.productType); }},
        {105,
         QStringLiteral("TFrProSumPerforma"),
         QStringLiteral("FrProSumPerforma"),
         QStringLiteral("สรุปยอดสส่งสินค้าและประสิทธิภาพ"),
         QStringLiteral("RP_ProSumPerforma.frf"),
         {shortDates(), control(Control::DocNo), control(Control::TypeOfCar),
          control(Control::Carrier)},
         [](const FormValues &v) {
             // The vehicle type comes before the carrier, matching this form's control order. Both
             // are ComboChoice values, so an exchange would go unnoticed at compile time.
             return proSumPerformaParameters(v.date, v.docNo, v.typeOfCar, v.company);
         }},
        {106,
         QStringLiteral("TFrPReporAttached"),
         QStringLiteral("FrPReporAttached"),
         QStringLiteral("สรุปรายงานแนบ PR"),
         QStringLiteral("RP_PReporAttached.frf"),
         {shortDates(), control(Control::Carrier), control(Control::LicensePlate)},
         [](const FormValues &v) { return pReporAttachedParameters(v.date, v.company, v.plate); }},
    };
    return forms;
}

// Returns the first match, so selectors must be unique or a later row could not be reached. The
// pointer refers into the shared table and must not be deleted; a selector without a row, such as
// 2 or 107, gives nullptr, which callers have to check.
const FormReport *formReport(int selector)
{
    for (const FormReport &f : formReports()) {
        if (f.selector == selector)
            return &f;
    }
    return nullptr;
}

} // namespace shipping
