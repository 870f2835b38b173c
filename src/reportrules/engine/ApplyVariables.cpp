/*
 * Copies a list of named values onto a report in list order, with the kind of each deciding
 * whether it goes as expression text or as a typed value.
 */
#include "reportrules/engine/ApplyVariables.h"

#include "platform/report/Report.h"

namespace stdreport {

void applyVariables(platform::report::Report &report, const ReportVariables &variables)
{
    using platform::report::Value;
    for (const ReportVariable &v : variables) {
        switch (v.kind) {
        case ReportVariable::Kind::Text:
            // literal() adds the quotes: O'Neil goes in as 'O''Neil'.
            report.setVariable(v.name, v.literal());
            break;
        case ReportVariable::Kind::DateTime:
            report.setVariableValue(v.name, Value(v.dateTime));
            break;
        case ReportVariable::Kind::Boolean:
            report.setVariableValue(v.name, Value(v.flag));
            break;
        }
    }
}

} // namespace stdreport
