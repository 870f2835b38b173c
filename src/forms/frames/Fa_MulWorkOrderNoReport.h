#pragma once

#include "forms/frames/Fa_MulRangeFrame.h"

class TDM;
class TDMConfig;

// A range of work-order numbers with the all-box. Each search button click creates the
// search dialog, shows it and frees it.
class TFaMulWorkOrderNoReport : public TFaMulRangeFrame
{
    Q_OBJECT

public:
    // The search it opens reads through `dm` and `config`, which outlive the frame.
    TFaMulWorkOrderNoReport(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);

    QGroupBox *GbMulWorkOrderNo;
    QCheckBox *ChkAllWorkOrderNo;
    QLabel *LbWorkOrderNoBegin;
    platform::ui::DbEdit *WorkOrderNoBegin;
    platform::ui::SpeedButton *BtWorkOrderNoBegin;
    QLabel *LbWorkOrderNoEnd;
    platform::ui::DbEdit *WorkOrderNoEnd;
    platform::ui::SpeedButton *BtWorkOrderNoEnd;

    void SetStartMulWorkOrderNoFrame();
    void SetStartMulWorkOrderNoFrameEng();
    // Begin value, end value (the open-ended upper bound for an open end) and condition text.
    void ConditionMulWorkOrderNoFrame(QString &begin, QString &end, QString &condition) const;
    void ConditionMulWorkOrderNoFrameEng(QString &begin, QString &end, QString &condition) const;
    void ChkAllWorkOrderNoClick();
    void BtWorkOrderNoBeginClick();
    void BtWorkOrderNoEndClick();

protected:
    void beginSearch() override { BtWorkOrderNoBeginClick(); }
    void endSearch() override { BtWorkOrderNoEndClick(); }

private:
    void search(platform::ui::DbEdit *edit);

    TDM &m_dm;
    TDMConfig &m_config;
};
