/*
 * Declares a report form with two range frames, both created in the constructor and reset by
 * FormShow. The preview click takes its condition and variables from parameters(), which leaves
 * the controls unchanged.
 */
#pragma once

#include "ShippingCombos.h"

#include "forms/base/FR_STDREPORT_ParamNew.h"

class TFaMulDateReport;
class TFaMulProductType;

// Goods waiting for delivery (selector 104): date range, product-type range.
class TFrUpcominReports : public TFrStdReport_ParamNew
{
    Q_OBJECT

public:
    TFrUpcominReports(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);

    TFaMulDateReport *FaMulDateReport1;
    TFaMulProductType *FaMulProductType1;

    void FormShow() override;
    void FaButtonReport1BtPreviewClick() override;
    shipping::ReportParameters parameters() const;
};
