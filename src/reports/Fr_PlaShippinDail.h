#pragma once

#include "ReportForm.h"

// Daily shipping plan (selector 103): date range, carrier, product-type range.
class TFrPlaShippinDail : public ReportForm
{
    Q_OBJECT

public:
    TFrPlaShippinDail(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
};
