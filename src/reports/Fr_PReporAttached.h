/*
 * Declares a report form that keeps its combos and their queries as members, so that showing the
 * form can fill the lists and a later preview can read them.
 */
#pragma once

#include "ShippingCombos.h"

#include "forms/base/FR_STDREPORT_ParamNew.h"

class TFaMulDateReport;

// Attachment summary for PR (selector 106): date range, carrier, licence plate.
class TFrPReporAttached : public TFrStdReport_ParamNew
{
    Q_OBJECT

public:
    TFrPReporAttached(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);

    TFaMulDateReport *FaMulDateReport1;
    QGroupBox *GroupTransportationCompany;
    QLabel *LbTransportationCompany;
    platform::ui::MappedCombo *CbTransportationCompany;
    QGroupBox *GroupLicensePlate;
    QLabel *LbLicensePlate;
    platform::ui::MappedCombo *CbLicensePlate;
    // Held by value and set up with the database in the constructor's initialiser list.
    platform::db::Query QTransportationCompany;
    platform::db::Query QLicensePlate;

    void FormShow() override;
    void FaButtonReport1BtPreviewClick() override;
    // Reads the controls without changing them.
    shipping::ReportParameters parameters() const;
};
