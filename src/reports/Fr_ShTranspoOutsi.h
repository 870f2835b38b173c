#pragma once

#include "ReportForm.h"

// Record of outside transport services (selector 102): date range, delivery-document range,
// carrier, vehicle type, licence plate, customer range (with the form's own labels), product-type
// range.
class TFrShTranspoOutsi : public ReportForm
{
    Q_OBJECT

public:
    TFrShTranspoOutsi(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
};
