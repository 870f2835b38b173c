/*
 * Adapts the general range frame to product-type codes, adding a condition variant for report
 * literals. Captions, all-box and condition text are left to the base; the two search buttons
 * share one method that runs a kept dialog and passes the accepted code to the edit of the clicked
 * button.
 */
#include "Fa_MulProductType.h"

#include "data/Dm_Config.h"
#include "forms/base/FR_STDREPORT_ParamNew.h"
#include "forms/search/Fr_SearchProductType.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

TFaMulProductType::TFaMulProductType(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFaMulRangeFrame(rangeframe::productTypeSettings(), config, parent)
    , GbMulProductType(group())
    , ChkAllProductType(allBox())
    , LbProductTypeBegin(beginLabel())
    , ProductTypeBegin(beginEdit())
    , BtProductTypeBegin(beginButton())
    , LbProductTypeEnd(endLabel())
    , ProductTypeEnd(endEdit())
    , BtProductTypeEnd(endButton())
    , m_dm(dm)
{
}

void TFaMulProductType::SetStartMulProductTypeFrame()
{
    start();
}

void TFaMulProductType::SetStartMulProductTypeFrameEng()
{
    startEnglish();
}

void TFaMulProductType::ConditionMulProductTypeFrame(QString &begin, QString &end,
                                                     QString &condition) const
{
    conditionThai(begin, end, condition);
}

void TFaMulProductType::ConditionMulProductTypeFrameEng(QString &begin, QString &end,
                                                        QString &condition) const
{
    conditionEnglish(begin, end, condition);
}

void TFaMulProductType::ConditionMulProductTypeFRF(QString &begin, QString &end,
                                                   QString &condition) const
{
    // Starts from the plain Thai texts and rewrites the caller's three strings in place, so the
    // caller must not convert them again.
    ConditionMulProductTypeFrame(begin, end, condition);
    begin = stdreport::textLiteral(begin);
    end = stdreport::textLiteral(end);
    condition = stdreport::textLiteral(condition);
}

void TFaMulProductType::ChkAllProductTypeClick()
{
    allClick();
}

void TFaMulProductType::BtProductTypeBeginClick()
{
    search(ProductTypeBegin);
}

void TFaMulProductType::BtProductTypeEndClick()
{
    search(ProductTypeEnd);
}

void TFaMulProductType::search(platform::ui::DbEdit *edit)
{
    // The dialog is held by reference because it outlives this call; both buttons get it from the
    // same function.
    TFrSearchProductType &dialog = keptProductTypeSearch(m_dm);
    // A kept dialog may still carry the code of an earlier search, so ReturnCode counts only when
    // this run was accepted.
    if (platform::ui::ModalRunner::run(dialog) == QDialog::Accepted)
        takeResult(edit, dialog.ReturnCode);
}

void TFaMulProductType::FrameEnter()
{
    // Differs from the base's method only in the case of its first letter; a capital F here would
    // make the method call itself without end.
    frameEnter();
}
