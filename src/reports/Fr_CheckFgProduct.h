#pragma once

#include "forms/base/FR_STDREPORT_ParamNew.h"
#include "reportrules/ShippingReportParams.h"

class QComboBox;
class QFrame;
class QLabel;
class TFaMulDateReport;
class TFaMulProductReport;
class TFaMulWorkOrderNoReport;

// The finished-goods inspection report (selector 1): date range, work-order range, product
// range, colour-check grade and inspection result. The two lists are fixed drop-down lists: a
// choice is always one of their items, so every run sets its grade and result variables. The
// panel names cross their contents as designed: FaChkColor holds the result list CbSumUp,
// FaSumup the grade list CbChkColor; the result list comes before the grade list in the tab
// order.
class TFrCheckFgProduct : public TFrStdReport_ParamNew
{
    Q_OBJECT

public:
    TFrCheckFgProduct(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);

    TFaMulDateReport *FaMulDateReport1;
    QFrame *FaChkColor;
    QLabel *LbChkColor;
    QComboBox *CbSumUp;
    QFrame *FaSumup;
    QLabel *LbSumUp;
    QComboBox *CbChkColor;
    TFaMulProductReport *FaMulProductReport1;
    TFaMulWorkOrderNoReport *FaMulWorkOrderNoReport1;

    void FormShow() override;
    void FaButtonReport1BtPreviewClick() override;
    shipping::ReportParameters parameters() const;
};
