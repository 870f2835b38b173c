#pragma once

#include "ReportForm.h"

// Notification of compound and pellet-colour loading (selector 100): date range, delivery-document
// range, carrier, licence plate, customer range, product-type range.
class TFrNotificCompPig : public ReportForm
{
    Q_OBJECT

public:
    TFrNotificCompPig(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
};
