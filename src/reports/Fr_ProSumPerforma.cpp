/*
 * Collects a date range, a document range, a vehicle type and a carrier, and turns them into one
 * report run. The constructor creates the controls, FormShow puts them in their start state and
 * fills both combos from the database, and a preview click reads them through parameters(). The
 * result goes to prepareShippingRun before the base class carries on with the preview.
 */
#include "Fr_ProSumPerforma.h"

#include "data/U_DM.h"
#include "forms/frames/Fa_MulDVDNoReport.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "platform/ui/Combos.h"

#include <QGroupBox>

namespace {
const QString TemplateName = QStringLiteral("RP_ProSumPerforma.frf");
} // namespace

TFrProSumPerforma::TFrProSumPerforma(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFrStdReport_ParamNew(dm, config, parent)
    , QTypeOfCar(dm.DMdata)
    , QTransportationCompany(dm.DMdata)
{
    setObjectName(QStringLiteral("FrProSumPerforma"));
    FaMulDateReport1 = makeDateFrame(*this);
    FaMulDVDNoReport1 = new TFaMulDVDNoReport(dm, config, this);
    // makeDateFrame and makeCompanyCombo register their own controls, so addParameter is called
    // here just for the other two; the order is date, documents, vehicle type, carrier.
    addParameter(FaMulDVDNoReport1);
    const ReportCombo car = makeReportCombo(
        this, QStringLiteral("GroupTypeOfCar"), QStringLiteral("รหัสประเภทรถ"),
        QStringLiteral("LbTypeOfCar"), QStringLiteral("ประเภทรถ"), QStringLiteral("CbTypeOfCar"));
    addParameter(car.group);
    GroupTypeOfCar = car.group;
    LbTypeOfCar = car.label;
    CbTypeOfCar = car.combo;
    const ReportCombo company = makeCompanyCombo(*this);
    GroupTransportationCompany = company.group;
    LbTransportationCompany = company.label;
    CbTransportationCompany = company.combo;
}

void TFrProSumPerforma::FormShow()
{
    ReportTitle = QStringLiteral("สรุปยอดสส่งสินค้าและประสิทธิภาพ");
    ReportFileName = TemplateName;
    FastFileName = TemplateName;
    // The title and file names are set first, so the base's show step already finds this report's
    // values.
    TFrStdReport_ParamNew::FormShow();
    FaMulDateReport1->SetStartMulDateFrame();
    FaMulDVDNoReport1->SetStartMulDVDNoFrame();
    fillCodeCombo(*CbTypeOfCar, QTypeOfCar, QStringLiteral("TypeOfCar"));
    fillCodeCombo(*CbTransportationCompany, QTransportationCompany,
                  QStringLiteral("TransportationCompany"));
}

shipping::ReportParameters TFrProSumPerforma::parameters() const
{
    rangeframe::RangeCondition docs;
    FaMulDVDNoReport1->ConditionMulDVDNoFrame(docs.begin, docs.end, docs.text);
    return shipping::proSumPerformaParameters(dateRangeOf(*FaMulDateReport1), docs,
                                              choiceOf(*CbTypeOfCar),
                                              choiceOf(*CbTransportationCompany));
}

void TFrProSumPerforma::FaButtonReport1BtPreviewClick()
{
    // The controls are read at each click, and the template and variables are in place before the
    // base handler runs.
    prepareShippingRun(*this, TemplateName, parameters());
    TFrStdReport_ParamNew::FaButtonReport1BtPreviewClick();
}
