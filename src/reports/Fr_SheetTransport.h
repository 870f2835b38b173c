#pragma once

#include "ReportForm.h"

// Transport record sheet (selector 101): date range, carrier, licence plate, customer range,
// product-type range.
class TFrSheetTransport : public ReportForm
{
    Q_OBJECT

public:
    TFrSheetTransport(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
};
