#pragma once

#include "forms/frames/Fa_MulRangeFrame.h"

// A range of customer codes with the all-box. The search buttons open the customer search
// (created on first use and kept for the rest of the run).
class TFaMulCustomerReport : public TFaMulRangeFrame
{
    Q_OBJECT

public:
    // The customer search runs on `dm`, which outlives the frame.
    TFaMulCustomerReport(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);

    QGroupBox *GroupCusCode;
    platform::ui::SpeedButton *BtCustomerBegin;
    platform::ui::SpeedButton *BtCustomerEnd;
    QLabel *LbCustomerBegin;
    QLabel *LbCustomerEnd;
    QCheckBox *ChkAllCustomer;
    platform::ui::DbEdit *CustomerBegin;
    platform::ui::DbEdit *CustomerEnd;

    // Start with the captions as designed (none are set).
    void SetStartMulCusFrame();
    void SetStartMulCusFrameEng();
    // Begin value, end value (the open-ended upper bound for an open end) and condition text.
    void ConditionMulCusFrame(QString &begin, QString &end, QString &condition) const;
    // English words; an open end reads "End Data".
    void ConditionMulCusFrameEng(QString &begin, QString &end, QString &condition) const;
    void ChkAllCustomerClick();
    void BtCustomerBeginClick();
    void BtCustomerEndClick();
    void FrameEnter();

protected:
    void beginSearch() override { BtCustomerBeginClick(); }
    void endSearch() override { BtCustomerEndClick(); }

private:
    void search(platform::ui::DbEdit *edit);

    TDM &m_dm;
};
