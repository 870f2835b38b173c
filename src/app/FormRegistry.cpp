/*
 * Looks up a selector number in a fixed table and gives back the entry whose create function
 * builds that form. The table is built at the first search and then kept, so findForm() can hand
 * out a pointer into it that stays valid until normal process exit and must not be deleted.
 */
#include "FormRegistry.h"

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

// Gives form constructors one common signature, as a constructor itself cannot be stored in
// FormEntry::create.
template<class Form>
QWidget *make(TDM &dm, TDMConfig &config)
{
    return new Form(dm, config);
}

const std::vector<FormEntry> &table()
{
    // Filled as the forms are built; a selector without an entry opens nothing.
    static const std::vector<FormEntry> entries = {
        {1, QStringLiteral("TFrCheckFgProduct"), make<TFrCheckFgProduct>},
        {2, QStringLiteral("TFrSupplying"), make<TFrSupplying>},
        {100, QStringLiteral("TFrNotificCompPig"), make<TFrNotificCompPig>},
        {101, QStringLiteral("TFrSheetTransport"), make<TFrSheetTransport>},
        {102, QStringLiteral("TFrShTranspoOutsi"), make<TFrShTranspoOutsi>},
        {103, QStringLiteral("TFrPlaShippinDail"), make<TFrPlaShippinDail>},
        {104, QStringLiteral("TFrUpcominReports"), make<TFrUpcominReports>},
        {105, QStringLiteral("TFrProSumPerforma"), make<TFrProSumPerforma>},
        {106, QStringLiteral("TFrPReporAttached"), make<TFrPReporAttached>},
    };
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
