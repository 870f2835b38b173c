/*
 * Runs a report limited by date range, carrier and product-type range. The constructor creates the
 * controls, FormShow() brings them to their start state and fills the carrier list, and a preview
 * click gathers the choices through parameters() before the base handler runs.
 */
#include "Fr_PlaShippinDail.h"

#include "data/U_DM.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "forms/frames/Fa_MulProductType.h"
#include "platform/ui/Combos.h"

#include <QGroupBox>

namespace {
const QString TemplateName = QStringLiteral("RP_PlaShippinDail.frf");
} // namespace

TFrPlaShippinDail::TFrPlaShippinDail(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFrStdReport_ParamNew(dm, config, parent)
    , QTransportationCompany(dm.DMdata)
{
    setObjectName(QStringLiteral("FrPlaShippinDail"));
    FaMulDateReport1 = makeDateFrame(*this);
    // The helper returns group, label and combo as one bundle; the members keep the pointers for
    // FormShow() and parameters().
    const ReportCombo company = makeCompanyCombo(*this);
    GroupTransportationCompany = company.group;
    LbTransportationCompany = company.label;
    CbTransportationCompany = company.combo;
    FaMulProductType1 = makeProductTypeFrame(*this);
}

void TFrPlaShippinDail::FormShow()
{
    ReportTitle = QStringLiteral("แผนจัดส่งสินค้าประจำวัน");
    ReportFileName = TemplateName;
    FastFileName = TemplateName;
    TFrStdReport_ParamNew::FormShow();
    FaMulDateReport1->SetStartMulDateFrame();
    // Only the carrier list needs a query; the product-type frame resets itself below.
    fillCodeCombo(*CbTransportationCompany, QTransportationCompany,
                  QStringLiteral("TransportationCompany"));
    FaMulProductType1->SetStartMulProductTypeFrame();
}

shipping::ReportParameters TFrPlaShippinDail::parameters() const
{
    // The argument order is also the order of the control pieces in the condition text.
    return shipping::plaShippinDailParameters(dateRangeOf(*FaMulDateReport1),
                                              choiceOf(*CbTransportationCompany),
                                              productTypeOf(*FaMulProductType1));
}

void TFrPlaShippinDail::FaButtonReport1BtPreviewClick()
{
    // parameters() is evaluated anew for each click, so changes since the last preview take
    // effect.
    prepareShippingRun(*this, TemplateName, parameters());
    TFrStdReport_ParamNew::FaButtonReport1BtPreviewClick();
}
