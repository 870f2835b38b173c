#pragma once

#include "ReportForm.h"

// The finished-goods inspection report (selector 1): date range, work-order range, product
// range, colour-check grade and inspection result. The two lists are fixed drop-down lists: a
// choice is always one of their items, so every run sets its grade and result variables. The
// result list comes before the grade list in the tab order.
class TFrCheckFgProduct : public ReportForm
{
    Q_OBJECT

public:
    TFrCheckFgProduct(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
};
