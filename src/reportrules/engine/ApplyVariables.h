#pragma once

#include "reportrules/ReportValues.h"

namespace platform::report {
class Report;
}

// Hands the report forms' values to a loaded report: used by the forms, the report command line
// and the report benchmarks. It is the one part of the report rules that needs the report
// engine, so it is a library of its own over both; the rest of the rules needs Qt Core only.

namespace stdreport {

// Sets `variables` on `report` in their order: texts as their literals, dates and flags as
// values.
void applyVariables(platform::report::Report &report, const ReportVariables &variables);

} // namespace stdreport
