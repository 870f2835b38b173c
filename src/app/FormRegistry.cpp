#include "FormRegistry.h"

#include "reports/Fr_PReporAttached.h"
#include "reports/Fr_PlaShippinDail.h"
#include "reports/Fr_ProSumPerforma.h"
#include "reports/Fr_UpcominReports.h"
#include "supplying/Fr_Supplying.h"

#include <vector>

namespace app {

namespace {

const std::vector<FormEntry> &table()
{
    // Filled as the forms are built; a selector without an entry opens nothing.
    static const std::vector<FormEntry> entries = {
        {2, QStringLiteral("TFrSupplying"), [] { return new TFrSupplying; }},
        {103, QStringLiteral("TFrPlaShippinDail"), [] { return new TFrPlaShippinDail; }},
        {104, QStringLiteral("TFrUpcominReports"), [] { return new TFrUpcominReports; }},
        {105, QStringLiteral("TFrProSumPerforma"), [] { return new TFrProSumPerforma; }},
        {106, QStringLiteral("TFrPReporAttached"), [] { return new TFrPReporAttached; }},
    };
    return entries;
}

} // namespace

const FormEntry *findForm(int selector)
{
    for (const FormEntry &e : table()) {
        if (e.selector == selector)
            return &e;
    }
    return nullptr;
}

} // namespace app
