/*
 * Runs a report limited by date range, carrier and licence plate. The constructor creates the
 * controls and ties both queries to the data module's database, while FormShow() resets the dates
 * and fills the two combos through those queries. A preview click turns the current choices into
 * condition text and variables and then passes on to the base class.
 */
#include "Fr_PReporAttached.h"

#include "data/U_DM.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "platform/ui/Combos.h"

#include <QGroupBox>

namespace {
const QString TemplateName = QStringLiteral("RP_PReporAttached.frf");
} // namespace

TFrPReporAttached::TFrPReporAttached(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFrStdReport_ParamNew(dm, config, parent)
    , QTransportationCompany(dm.DMdata)
    , QLicensePlate(dm.DMdata)
{
    setObjectName(QStringLiteral("FrPReporAttached"));
    FaMulDateReport1 = makeDateFrame(*this);
    const ReportCombo company = makeCompanyCombo(*this);
    GroupTransportationCompany = company.group;
    LbTransportationCompany = company.label;
    CbTransportationCompany = company.combo;
    const ReportCombo plate
        = makeReportCombo(this, QStringLiteral("GroupLicensePlate"), QStringLiteral("ทะเบียนรถ"),
                          QStringLiteral("LbLicensePlate"), QStringLiteral("ทะเบียนรถ"),
                          QStringLiteral("CbLicensePlate"));
    // The plate group comes last, matching the order in which pReporAttachedParameters() appends
    // the controls' texts.
    addParameter(plate.group);
    GroupLicensePlate = plate.group;
    LbLicensePlate = plate.label;
    CbLicensePlate = plate.combo;
}

void TFrPReporAttached::FormShow()
{
    ReportTitle = QStringLiteral("สรุปรายงานแนบ PR");
    ReportFileName = TemplateName;
    FastFileName = TemplateName;
    TFrStdReport_ParamNew::FormShow();
    FaMulDateReport1->SetStartMulDateFrame();
    // The lists are filled here and not in the constructor, so parameters() gives a meaningful
    // choice only after the form has been shown.
    fillCodeCombo(*CbTransportationCompany, QTransportationCompany,
                  QStringLiteral("TransportationCompany"));
    fillPlateCombo(*CbLicensePlate, QLicensePlate);
}

shipping::ReportParameters TFrPReporAttached::parameters() const
{
    return shipping::pReporAttachedParameters(dateRangeOf(*FaMulDateReport1),
                                              choiceOf(*CbTransportationCompany),
                                              choiceOf(*CbLicensePlate));
}

void TFrPReporAttached::FaButtonReport1BtPreviewClick()
{
    // Prepare first, then call the base: its handler is the last step and is given no arguments of
    // its own.
    prepareShippingRun(*this, TemplateName, parameters());
    TFrStdReport_ParamNew::FaButtonReport1BtPreviewClick();
}
