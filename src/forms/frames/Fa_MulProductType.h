#pragma once

#include "forms/frames/Fa_MulRangeFrame.h"

// A range of product-type codes with the all-box. The search buttons open the product-type
// search (created on first use and kept for the rest of the run).
class TFaMulProductType : public TFaMulRangeFrame
{
    Q_OBJECT

public:
    // The product type search runs on `dm`, which outlives the frame.
    TFaMulProductType(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);

    QGroupBox *GbMulProductType;
    QCheckBox *ChkAllProductType;
    QLabel *LbProductTypeBegin;
    platform::ui::DbEdit *ProductTypeBegin;
    platform::ui::SpeedButton *BtProductTypeBegin;
    QLabel *LbProductTypeEnd;
    platform::ui::DbEdit *ProductTypeEnd;
    platform::ui::SpeedButton *BtProductTypeEnd;

    void SetStartMulProductTypeFrame();
    void SetStartMulProductTypeFrameEng();
    // Begin value, end value (the open-ended upper bound for an open end) and condition text.
    void ConditionMulProductTypeFrame(QString &begin, QString &end, QString &condition) const;
    void ConditionMulProductTypeFrameEng(QString &begin, QString &end, QString &condition) const;
    // As the Thai condition, each of the three as a report string literal.
    void ConditionMulProductTypeFRF(QString &begin, QString &end, QString &condition) const;
    void ChkAllProductTypeClick();
    void BtProductTypeBeginClick();
    void BtProductTypeEndClick();
    void FrameEnter();

protected:
    void beginSearch() override { BtProductTypeBeginClick(); }
    void endSearch() override { BtProductTypeEndClick(); }

private:
    void search(platform::ui::DbEdit *edit);

    TDM &m_dm;
};
