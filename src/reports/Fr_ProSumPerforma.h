/*
 * Declares a report form whose public controls are created once, in the constructor. FormShow
 * fills the controls that a preview click later reads through parameters(). The two queries are
 * members, so filling the combos again at the next show reuses the same query objects.
 */
#pragma once

#include "ShippingCombos.h"

#include "forms/base/FR_STDREPORT_ParamNew.h"

class TFaMulDateReport;
class TFaMulDVDNoReport;

// Delivery totals and efficiency (selector 105): date range, delivery-document range, vehicle
// type, carrier.
class TFrProSumPerforma : public TFrStdReport_ParamNew
{
    Q_OBJECT

public:
    TFrProSumPerforma(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);

    TFaMulDateReport *FaMulDateReport1;
    TFaMulDVDNoReport *FaMulDVDNoReport1;
    QGroupBox *GroupTypeOfCar;
    QLabel *LbTypeOfCar;
    platform::ui::MappedCombo *CbTypeOfCar;
    QGroupBox *GroupTransportationCompany;
    QLabel *LbTransportationCompany;
    platform::ui::MappedCombo *CbTransportationCompany;
    platform::db::Query QTypeOfCar;
    platform::db::Query QTransportationCompany;

    void FormShow() override;
    void FaButtonReport1BtPreviewClick() override;
    shipping::ReportParameters parameters() const;
};
