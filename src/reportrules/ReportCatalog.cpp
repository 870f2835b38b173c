/*
 * Lists the report forms with their selector, class name, title, template and a function that
 * builds the parameters for a pair of dates. Those functions set every other choice to its "all"
 * state, so a report can be run from two dates without its form. formReports owns the table, and
 * formReport searches it by selector.
 */
#include "reportrules/ReportCatalog.h"

#include "reportrules/CheckFgProductParams.h"
#include "reportrules/ProductRangeRules.h"
#include "reportrules/RangeRules.h"

namespace shipping {

namespace {

// The same two dates supply both the values and the Thai condition line, so the printed period and
// the period passed to the report cannot differ.
DateRange dates(const QDate &begin, const QDate &end)
{
    return {begin, end,
            rangeframe::dateConditionThai(begin.toString(rangeframe::dateFormat()),
                                          end.toString(rangeframe::dateFormat()))};
}

rangeframe::RangeCondition allOf(const rangeframe::RangeSettings &settings)
{
    return rangeframe::allCondition(settings);
}

} // namespace

const QVector<FormReport> &formReports()
{
    using namespace rangeframe;
    // Built on the first call and kept until the program ends, so references and pointers to its
    // entries stay valid. Selectors must be unique, because the lookup stops at the first match.
    static const QVector<FormReport> forms = {
        {1, QStringLiteral("TFrCheckFgProduct"), QStringLiteral("รายงาน ผลการตรวจสอบสินค้าสำเร็จรูปสีผง"),
         QStringLiteral("RP_CheckFgProduct.frf"),
         [](const QDate &b, const QDate &e) {
             // Index 0 and the first item's text belong together: the index selects every letter
             // and the text goes into the condition line. The result list starts with the same
             // text, so one string serves both.
             const QString all = checkfg::gradeItems().first();
             // The empty kind falls back to "P", so the product range gets the ordinary product
             // words.
             return checkfg::parameters(dates(b, e), allOf(productSettings(QString())),
                                        allOf(workOrderNoSettings()), 0, all, 0, all);
         }},
        {100, QStringLiteral("TFrNotificCompPig"), QStringLiteral("ใบแจ้งการขึ้น Compound & สีเม็ด"),
         QStringLiteral("RP_NotificCompPig.frf"),
         [](const QDate &b, const QDate &e) {
             return notificCompPigParameters(dates(b, e), allOf(dvdNoSettings()), allCodeChoice(),
                                             allPlateChoice(), allOf(customerSettings()),
                                             allOf(productTypeSettings()));
         }},
        {101, QStringLiteral("TFrSheetTransport"), QStringLiteral("ใบบันทึกการขนส่ง"),
         QStringLiteral("RP_SheetTransport.frf"),
         [](const QDate &b, const QDate &e) {
             return sheetTransportParameters(dates(b, e), allCodeChoice(), allPlateChoice(),
                                             allOf(customerSettings()),
                                             allOf(productTypeSettings()));
         }},
        {102, QStringLiteral("TFrShTranspoOutsi"), QStringLiteral("ใบบันทึกการใช้บริการรถขนส่งภายนอก"),
         QStringLiteral("RP_ShTranspoOutsi.frf"),
         [](const QDate &b, const QDate &e) {
             // Argument order matters here: two neighbouring arguments are both code choices, so
             // the compiler would not notice if they were swapped.
             return shTranspoOutsiParameters(
                 dates(b, e), allOf(dvdNoSettings()), allCodeChoice(), allCodeChoice(),
                 allPlateChoice(), allOf(customerSettings()), allOf(productTypeSettings()));
         }},
        {103, QStringLiteral("TFrPlaShippinDail"), QStringLiteral("แผนจัดส่งสินค้าประจำวัน"),
         QStringLiteral("RP_PlaShippinDail.frf"),
         [](const QDate &b, const QDate &e) {
             return plaShippinDailParameters(dates(b, e), allCodeChoice(),
                                             allOf(productTypeSettings()));
         }},
        {104, QStringLiteral("TFrUpcominReports"), QStringLiteral("รายงานของรอส่ง"),
         QStringLiteral("RP_UpcominReports.frf"),
         [](const QDate &b, const QDate &e) {
             return upcominReportsParameters(dates(b, e), allOf(productTypeSettings()));
         }},
        {105, QStringLiteral("TFrProSumPerforma"), QStringLiteral("สรุปยอดสส่งสินค้าและประสิทธิภาพ"),
         QStringLiteral("RP_ProSumPerforma.frf"),
         [](const QDate &b, const QDate &e) {
             return proSumPerformaParameters(dates(b, e), allOf(dvdNoSettings()), allCodeChoice(),
                                             allCodeChoice());
         }},
        {106, QStringLiteral("TFrPReporAttached"), QStringLiteral("สรุปรายงานแนบ PR"),
         QStringLiteral("RP_PReporAttached.frf"),
         [](const QDate &b, const QDate &e) {
             return pReporAttachedParameters(dates(b, e), allCodeChoice(), allPlateChoice());
         }},
    };
    return forms;
}

// Returns a pointer into the static table, which the caller must not delete. A selector that is
// not listed, such as 2, gives nullptr, so the result has to be tested before use.
const FormReport *formReport(int selector)
{
    for (const FormReport &f : formReports()) {
        if (f.selector == selector)
            return &f;
    }
    return nullptr;
}

} // namespace shipping
