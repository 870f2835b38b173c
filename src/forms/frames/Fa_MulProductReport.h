#pragma once

#include "forms/frames/Fa_MulRangeFrame.h"

#include <QPointer>

class TDM;
class TDMConfig;
class TFrSearchProductService;

// A range of product codes of one product kind, with the all-box. The hosting form sets
// ProductKind before it calls a start operation; the captions and condition words follow the
// kind ("P", "S", "M", "R" or "F", compared trimmed and upper-cased, anything else as "P").
// The search buttons open the product search, created on first use and kept while the frame
// lives, with the frame's kind handed to it before each showing.
class TFaMulProductReport : public TFaMulRangeFrame
{
    Q_OBJECT

public:
    // The search it opens reads through `dm` and `config`, which outlive the frame.
    TFaMulProductReport(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
    ~TFaMulProductReport() override;

    QGroupBox *GbMulProduct;
    QLabel *LbProductBegin;
    platform::ui::DbEdit *ProductBegin;
    platform::ui::SpeedButton *BtProductBegin;
    QCheckBox *ChkAllProduct;
    QLabel *LbProductEnd;
    platform::ui::DbEdit *ProductEnd;
    platform::ui::SpeedButton *BtProductEnd;

    QString ProductKind;

    // The kind's Thai (English) start captions, then the all-box checked.
    void SetStartMulProdFrame();
    void SetStartMulProdFrameEng();
    // Begin value, end value (the open-ended upper bound for an open end) and condition text,
    // with the words of the kind ProductKind holds now.
    void ConditionMulProdFrame(QString &begin, QString &end, QString &condition) const;
    void ConditionMulProdFrameEng(QString &begin, QString &end, QString &condition) const;
    // The Thai condition with each of the three as a report string literal.
    void ConditionMulProdFRF(QString &begin, QString &end, QString &condition) const;
    void ChkAllProductClick();
    void BtProductBeginClick();
    void BtProductEndClick();
    void FrameEnter();

    // The product search once it was opened (null before).
    TFrSearchProductService *searchDialog() const;

protected:
    void beginSearch() override { BtProductBeginClick(); }
    void endSearch() override { BtProductEndClick(); }

private:
    void startWith(const rangeframe::RangeCaptions &captions);
    rangeframe::RangeCondition condition(bool english) const;
    void search(platform::ui::DbEdit *edit);

    TDM &m_dm;
    TDMConfig &m_config;
    QPointer<TFrSearchProductService> m_search;
};
