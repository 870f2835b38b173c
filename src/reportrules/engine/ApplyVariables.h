#pragma once

#include "ReportValues.h"
#include "platform/report/Report.h"

// Hands the report forms' values to a loaded report: used by the forms, the report command line
// and the report benchmarks, which all link the engine (the rest of this library does not).

namespace stdreport {

inline void applyVariables(platform::report::Report &report, const ReportVariables &variables)
{
    using platform::report::Value;
    for (const ReportVariable &v : variables) {
        switch (v.kind) {
        case ReportVariable::Kind::Text:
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
