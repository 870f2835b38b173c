#pragma once

#include "ShippingCombos.h"

#include "forms/base/FR_STDREPORT_ParamNew.h"

class TFaMulDateReport;
class TFaMulProductType;

// Daily shipping plan (selector 103): date range, carrier, product-type range.
class TFrPlaShippinDail : public TFrStdReport_ParamNew
{
    Q_OBJECT

public:
    TFrPlaShippinDail(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);

    TFaMulDateReport *FaMulDateReport1;
    QGroupBox *GroupTransportationCompany;
    QLabel *LbTransportationCompany;
    platform::ui::MappedCombo *CbTransportationCompany;
    TFaMulProductType *FaMulProductType1;
    platform::db::Query QTransportationCompany;

    void FormShow() override;
    void FaButtonReport1BtPreviewClick() override;
    // The condition text and variables the next run would hand over.
    shipping::ReportParameters parameters() const;
};
