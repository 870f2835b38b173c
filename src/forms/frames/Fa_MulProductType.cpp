#include "Fa_MulProductType.h"

#include "data/Dm_Config.h"
#include "forms/base/FR_STDREPORT_ParamNew.h"
#include "forms/search/Fr_SearchProductType.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

TFaMulProductType::TFaMulProductType(QWidget *parent)
    : TFaMulRangeFrame({QStringLiteral("FaMulProductType1"), QStringLiteral("GbMulProductType"),
                        QStringLiteral("ChkAllProductType"), QStringLiteral("ProductType")},
                       QString(), QStringLiteral("เลือกทุกรหัสชนิดสินค้า"),
                       QStringLiteral("รหัสชนิดสินค้าเริ่มต้น     "),
                       QStringLiteral("รหัสชนิดสินค้าสิ้นสุด     "), 85, parent)
    , GbMulProductType(group())
    , ChkAllProductType(allBox())
    , LbProductTypeBegin(beginLabel())
    , ProductTypeBegin(beginEdit())
    , BtProductTypeBegin(beginButton())
    , LbProductTypeEnd(endLabel())
    , ProductTypeEnd(endEdit())
    , BtProductTypeEnd(endButton())
{
}

void TFaMulProductType::SetStartMulProductTypeFrame()
{
    start();
}

void TFaMulProductType::SetStartMulProductTypeFrameEng()
{
    startEnglish(QStringLiteral(" ProductType "), QStringLiteral("Select All ProductType "),
                 QStringLiteral("Begin ProductType    "), QStringLiteral("End ProductType     "));
}

void TFaMulProductType::ConditionMulProductTypeFrame(QString &begin, QString &end,
                                                     QString &condition) const
{
    conditionOf(rangeframe::productTypeWords(false), false, begin, end, condition);
}

void TFaMulProductType::ConditionMulProductTypeFrameEng(QString &begin, QString &end,
                                                        QString &condition) const
{
    conditionOf(rangeframe::productTypeWords(true), true, begin, end, condition);
}

void TFaMulProductType::ConditionMulProductTypeFRF(QString &begin, QString &end,
                                                   QString &condition) const
{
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
    TFrSearchProductType &dialog = keptProductTypeSearch();
    if (platform::ui::ModalRunner::run(dialog) == QDialog::Accepted)
        takeResult(edit, dialog.ReturnCode);
}

void TFaMulProductType::FrameEnter()
{
    if (DMConfig && DMConfig->ThaiLanguage)
        return;
    ChkAllProductType->setText(QStringLiteral("All ProductType"));
    LbProductTypeBegin->setText(QStringLiteral("From Code"));
    LbProductTypeEnd->setText(QStringLiteral("To Code"));
}
