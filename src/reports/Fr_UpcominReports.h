#pragma once

#include "ReportForm.h"

// Goods waiting for delivery (selector 104): date range, product-type range.
class TFrUpcominReports : public ReportForm
{
    Q_OBJECT

public:
    TFrUpcominReports(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
};
