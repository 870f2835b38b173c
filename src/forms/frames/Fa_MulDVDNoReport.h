#pragma once

#include "forms/frames/Fa_MulRangeFrame.h"

class TDM;
class TDMConfig;

// A range of delivery-loading document numbers with the all-box. Each search button click creates
// the search dialog, shows it and frees it.
class TFaMulDVDNoReport : public TFaMulRangeFrame
{
    Q_OBJECT

public:
    // The search it opens reads through `dm` and `config`, which outlive the frame.
    TFaMulDVDNoReport(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);

    QGroupBox *GbMulDVDNo;
    QCheckBox *ChkAllDVDNo;
    QLabel *LbDVDNoBegin;
    platform::ui::DbEdit *DVDNoBegin;
    platform::ui::SpeedButton *BtDVDNoBegin;
    QLabel *LbDVDNoEnd;
    platform::ui::DbEdit *DVDNoEnd;
    platform::ui::SpeedButton *BtDVDNoEnd;

    void SetStartMulDVDNoFrame();
    void SetStartMulDVDNoFrameEng();
    // Begin value, end value (the open-ended upper bound for an open end) and condition text.
    void ConditionMulDVDNoFrame(QString &begin, QString &end, QString &condition) const;
    void ConditionMulDVDNoFrameEng(QString &begin, QString &end, QString &condition) const;
    void ChkAllDVDNoClick();
    void BtDVDNoBeginClick();
    void BtDVDNoEndClick();

protected:
    void beginSearch() override { BtDVDNoBeginClick(); }
    void endSearch() override { BtDVDNoEndClick(); }

private:
    void search(platform::ui::DbEdit *edit);

    TDM &m_dm;
    TDMConfig &m_config;
};
