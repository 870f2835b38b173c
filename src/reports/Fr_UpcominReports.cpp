/*
 * Offers a date range and a product-type range and runs one report from them. The shared helpers
 * create both frames and register them with the form, FormShow resets them, and a preview click
 * converts their state with parameters() and passes it to prepareShippingRun before the base
 * handler takes over.
 */
#include "Fr_UpcominReports.h"

#include "data/U_DM.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "forms/frames/Fa_MulProductType.h"
#include "platform/ui/Combos.h"

#include <QGroupBox>

namespace {
const QString TemplateName = QStringLiteral("RP_UpcominReports.frf");
} // namespace

TFrUpcominReports::TFrUpcominReports(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFrStdReport_ParamNew(dm, config, parent)
{
    setObjectName(QStringLiteral("FrUpcominReports"));
    FaMulDateReport1 = makeDateFrame(*this);
    FaMulProductType1 = makeProductTypeFrame(*this);
}

void TFrUpcominReports::FormShow()
{
    ReportTitle = QStringLiteral("รายงานของรอส่ง");
    ReportFileName = TemplateName;
    FastFileName = TemplateName;
    // Runs after the title and template are set and before the frames get their start values.
    TFrStdReport_ParamNew::FormShow();
    FaMulDateReport1->SetStartMulDateFrame();
    FaMulProductType1->SetStartMulProductTypeFrame();
}

shipping::ReportParameters TFrUpcominReports::parameters() const
{
    return shipping::upcominReportsParameters(dateRangeOf(*FaMulDateReport1),
                                              productTypeOf(*FaMulProductType1));
}

void TFrUpcominReports::FaButtonReport1BtPreviewClick()
{
    prepareShippingRun(*this, TemplateName, parameters());
    TFrStdReport_ParamNew::FaButtonReport1BtPreviewClick();
}
