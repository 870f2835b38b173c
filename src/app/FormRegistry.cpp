#include "FormRegistry.h"

#include "reportrules/ReportCatalog.h"
#include "reports/Fr_CheckFgProduct.h"
#include "reports/Fr_NotificCompPig.h"
#include "reports/Fr_PReporAttached.h"
#include "reports/Fr_PlaShippinDail.h"
#include "reports/Fr_ProSumPerforma.h"
#include "reports/Fr_ShTranspoOutsi.h"
#include "reports/Fr_SheetTransport.h"
#include "reports/Fr_UpcominReports.h"
#include "supplying/Fr_Supplying.h"

#include <vector>

namespace app {

namespace {

template<class Form> QWidget *make(TDM &dm, TDMConfig &config)
{
    return new Form(dm, config);
}

using Maker = QWidget *(*)(TDM &, TDMConfig &);

// The report form classes by the class name their catalogue row gives.
Maker reportClass(const QString &className)
{
    static const std::vector<std::pair<QString, Maker>> classes = {
        {QStringLiteral("TFrCheckFgProduct"), make<TFrCheckFgProduct>},
        {QStringLiteral("TFrNotificCompPig"), make<TFrNotificCompPig>},
        {QStringLiteral("TFrSheetTransport"), make<TFrSheetTransport>},
        {QStringLiteral("TFrShTranspoOutsi"), make<TFrShTranspoOutsi>},
        {QStringLiteral("TFrPlaShippinDail"), make<TFrPlaShippinDail>},
        {QStringLiteral("TFrUpcominReports"), make<TFrUpcominReports>},
        {QStringLiteral("TFrProSumPerforma"), make<TFrProSumPerforma>},
        {QStringLiteral("TFrPReporAttached"), make<TFrPReporAttached>},
    };
    for (const auto &[name, maker] : classes) {
        if (name == className)
            return maker;
    }
    return nullptr;
}

const std::vector<FormEntry> &table()
{
    // The entry form, then every report form of the catalogue under the catalogue's selector; a
    // selector without an entry opens nothing.
    static const std::vector<FormEntry> entries = [] {
        std::vector<FormEntry> out = {{2, QStringLiteral("TFrSupplying"), make<TFrSupplying>}};
        for (const shipping::FormReport &row : shipping::formReports()) {
            const Maker maker = reportClass(row.className);
            Q_ASSERT(maker); // every row names a class of src/reports
            if (maker)
                out.push_back({row.selector, row.className, maker});
        }
        return out;
    }();
    return entries;
}

} // namespace

const FormEntry *findForm(int selector)
{
    // The first match wins, so selectors must stay unique: a second entry with selector 2 would
    // never be reached.
    for (const FormEntry &e : table()) {
        if (e.selector == selector)
            return &e;
    }
    return nullptr;
}

} // namespace app
