#pragma once

#include "ReportForm.h"

// Attachment summary for PR (selector 106): date range, carrier, licence plate.
class TFrPReporAttached : public ReportForm
{
    Q_OBJECT

public:
    TFrPReporAttached(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
};
