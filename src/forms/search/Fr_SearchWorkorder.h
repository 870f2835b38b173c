#pragma once

#include "forms/base/Fr_Search.h"

// The work-order search: picks a work order by its number (contains) and by the code or Thai
// name of its finished product (contains), newest first; hands back WorkOrderNo. Cancelled work
// orders show red and cannot be chosen (the base's rules).
class TFrSearchWorkorder : public TFrSearch
{
    Q_OBJECT

public:
    TFrSearchWorkorder(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);

    QLabel *LbFinishedGood;
    platform::ui::DbEdit *FinishedGood;

    void FormShow() override;
    void BtSearchClick() override;
};
