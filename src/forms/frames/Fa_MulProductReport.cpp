/*
 * Adapts the general range frame to product codes whose captions, condition words and search
 * depend on ProductKind. The base is constructed with the settings of kind "P", before a host can
 * set the kind, so the start and condition methods here look up the words for the current kind
 * themselves. Both search buttons share one dialog, and an accepted code goes to the edit of the
 * button clicked.
 */
#include "Fa_MulProductReport.h"

#include "forms/search/Fr_SearchProductService.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"
#include "reportrules/ProductRangeRules.h"
#include "reportrules/ReportValues.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace {

// The frame as designed: no group caption, the product captions it starts with.
rangeframe::RangeSettings designSettings()
{
    rangeframe::RangeSettings s = rangeframe::productSettings(QStringLiteral("P"));
    // Order is group, all-box, begin, end. Only the Thai captions are replaced; the other settings
    // stay those of kind "P".
    s.thai = {QString(), QStringLiteral("เลือกทุกรหัสสินค้า  "), QStringLiteral("รหัสสินค้าเริ่มต้น     "),
              QStringLiteral("รหัสสินค้าสิ้นสุด     ")};
    return s;
}

} // namespace

TFaMulProductReport::TFaMulProductReport(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFaMulRangeFrame(designSettings(), config, parent)
    , GbMulProduct(group())
    , LbProductBegin(beginLabel())
    , ProductBegin(beginEdit())
    , BtProductBegin(beginButton())
    , ChkAllProduct(allBox())
    , LbProductEnd(endLabel())
    , ProductEnd(endEdit())
    , BtProductEnd(endButton())
    , m_dm(dm)
    , m_config(config)
{
}

// Defined here, where the search dialog's full type is known; the header only declares it forward.
TFaMulProductReport::~TFaMulProductReport() = default;

TFrSearchProductService *TFaMulProductReport::searchDialog() const
{
    return m_search;
}

// The caption set comes from the caller, so the Thai and English starts differ only in which set
// they pass; both then run the base's start.
void TFaMulProductReport::startWith(const rangeframe::RangeCaptions &captions)
{
    GbMulProduct->setTitle(captions.group);
    ChkAllProduct->setText(captions.all);
    LbProductBegin->setText(captions.begin);
    LbProductEnd->setText(captions.end);
    start();
}

void TFaMulProductReport::SetStartMulProdFrame()
{
    startWith(rangeframe::productSettings(ProductKind).thai);
}

void TFaMulProductReport::SetStartMulProdFrameEng()
{
    startWith(rangeframe::productSettings(ProductKind).english);
}

rangeframe::RangeCondition TFaMulProductReport::condition(bool english) const
{
    // Depends on the all-box, both edits and ProductKind as they are now, so changing the kind
    // after a start changes the words of the next condition without touching the captions.
    return rangeframe::rangeCondition(rangeframe::productWords(ProductKind, english),
                                      ChkAllProduct->isChecked(), ProductBegin->text(),
                                      ProductEnd->text());
}

void TFaMulProductReport::ConditionMulProdFrame(QString &begin, QString &end,
                                                QString &text) const
{
    const rangeframe::RangeCondition c = condition(false);
    begin = c.begin;
    end = c.end;
    text = c.text;
}

void TFaMulProductReport::ConditionMulProdFrameEng(QString &begin, QString &end,
                                                   QString &text) const
{
    const rangeframe::RangeCondition c = condition(true);
    begin = c.begin;
    end = c.end;
    text = c.text;
}

void TFaMulProductReport::ConditionMulProdFRF(QString &begin, QString &end, QString &text) const
{
    // The plain Thai values are fetched first and then converted in place, each exactly once;
    // converting them again would make a literal of a literal.
    ConditionMulProdFrame(begin, end, text);
    begin = stdreport::textLiteral(begin);
    end = stdreport::textLiteral(end);
    text = stdreport::textLiteral(text);
}

void TFaMulProductReport::ChkAllProductClick()
{
    allClick();
}

void TFaMulProductReport::BtProductBeginClick()
{
    search(ProductBegin);
}

void TFaMulProductReport::BtProductEndClick()
{
    search(ProductEnd);
}

void TFaMulProductReport::FrameEnter()
{
    frameEnter();
}

void TFaMulProductReport::search(platform::ui::DbEdit *edit)
{
    // The frame is the dialog's parent, so Qt deletes it with the frame. The QPointer turns null
    // if the dialog is destroyed earlier, and the next click then creates a new one.
    if (!m_search)
        m_search = new TFrSearchProductService(m_dm, m_config, this);
    // A kept dialog still holds the kind of its last showing, so it must be set before every run.
    m_search->ProductKind = rangeframe::productSearchKind(ProductKind);
    if (platform::ui::ModalRunner::run(*m_search) == QDialog::Accepted)
        takeResult(edit, m_search->ReturnValue);
}
