#pragma once

#include "reportrules/ShippingReportParams.h"

#include <QDate>
#include <QString>
#include <QVector>

// The shipping and transport report forms as the report command line runs them: selector,
// class, title, template and the parameters of a run with every control in its start state.
// Needs no widget.

namespace shipping {

struct FormReport
{
    int selector = 0;
    QString className; // "TFrSheetTransport"
    QString reportTitle; // the form's own title (RPTITLE when the menu caption is blank)
    QString templateName; // "RP_SheetTransport.frf"
    // Condition text and variables of a run right after show (every combo on its ALL row,
    // every range frame with its all-box checked) with the dates `begin` and `end`; Thai texts.
    ReportParameters (*defaults)(const QDate &begin, const QDate &end) = nullptr;
};

// Every form of the catalog, by selector.
const QVector<FormReport> &formReports();
// The form of `selector`, or nullptr.
const FormReport *formReport(int selector);

} // namespace shipping
