#pragma once

#include "reportrules/RangeRules.h"
#include "reportrules/ShippingReportParams.h"

#include <QDate>
#include <QString>
#include <QVector>

// The catalogue of the report forms (selectors 1 and 100 to 106), without widgets: for each form
// its selector, class and object names, title, template, the parameter controls it shows (top to
// bottom) and one function from the controls' values to the report's condition text and
// variables. The forms are built from it (src/reports/ReportForm), the module selector table
// takes its report selectors from it, and the report command line runs a form's template with
// the parameters of the start state it describes. A new report form is a row here, its
// parameter function, a template and a test row.

namespace shipping {

// The kinds of parameter control a report form can show.
enum class Control {
    Dates, // the date range frame (always the first control)
    DocNo, // delivery-document number range
    WorkOrderNo, // work-order number range
    Product, // product range
    Carrier, // the carrier combo (TransportationCompany)
    TypeOfCar, // the vehicle-type combo
    LicensePlate, // the licence-plate combo
    Customer, // customer range
    ProductType, // product-type range
    GradeList, // the inspection's colour-check grade list (CbChkColor)
    ResultList, // the inspection's result list (CbSumUp)
};

// One parameter control of a form.
struct ParameterControl
{
    Control kind = Control::Dates;
    // The labels of the begin and end fields when the form gives its own (empty: the frame's).
    QString beginCaption;
    QString endCaption;
    // Position in the tab order among the form's controls; equal values keep the screen order.
    int tabPosition = 0;
};

// What the controls hold when a report runs; a control the form lacks stays as constructed and
// is not read by the form's function.
struct FormValues
{
    DateRange date;
    rangeframe::RangeCondition docNo;
    rangeframe::RangeCondition workOrderNo;
    rangeframe::RangeCondition product;
    ComboChoice company;
    ComboChoice typeOfCar;
    ComboChoice plate;
    rangeframe::RangeCondition customer;
    rangeframe::RangeCondition productType;
    int gradeIndex = 0;
    QString gradeText;
    int resultIndex = 0;
    QString resultText;
};

struct FormReport
{
    int selector = 0;
    QString className; // "TFrSheetTransport"
    QString objectName; // "FrSheetTransport"
    QString reportTitle; // the form's own title (RPTITLE when the menu caption is blank)
    QString templateName; // "RP_SheetTransport.frf"
    QVector<ParameterControl> controls; // top to bottom
    // Condition text (untrimmed) and the form's own variables in order.
    ReportParameters (*parameters)(const FormValues &values) = nullptr;

    bool has(Control kind) const;
    // The values right after show (every combo on its ALL row, every range frame with its
    // all-box checked, the first item of each list) with the dates `begin` and `end`; Thai
    // texts, as a Thai user's form builds them.
    FormValues startValues(const QDate &begin, const QDate &end) const;
    // parameters(startValues(begin, end)).
    ReportParameters defaults(const QDate &begin, const QDate &end) const;
};

// Every form of the catalogue, by selector.
const QVector<FormReport> &formReports();
// The form of `selector`, or nullptr.
const FormReport *formReport(int selector);

} // namespace shipping
