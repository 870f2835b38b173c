#pragma once

#include "ReportForm.h"

// Delivery totals and efficiency (selector 105): date range, delivery-document range, vehicle
// type, carrier.
class TFrProSumPerforma : public ReportForm
{
    Q_OBJECT

public:
    TFrProSumPerforma(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
};
