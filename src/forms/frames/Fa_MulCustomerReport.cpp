/*
 * Presents the shared range frame as a customer range: the settings passed to the base make it
 * one, and the public methods forward to the base's steps under customer names. Both search
 * buttons end in search(), which differs only in the edit it fills.
 */
#include "Fa_MulCustomerReport.h"

#include "forms/search/F_SearchCustomer.h"
#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

// The public pointers are aliases of widgets the base constructor has already made, so they can be
// set in the initialiser list. The data module is kept here because the base receives only the
// configuration.
TFaMulCustomerReport::TFaMulCustomerReport(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFaMulRangeFrame(rangeframe::customerSettings(), config, parent)
    , GroupCusCode(group())
    , BtCustomerBegin(beginButton())
    , BtCustomerEnd(endButton())
    , LbCustomerBegin(beginLabel())
    , LbCustomerEnd(endLabel())
    , ChkAllCustomer(allBox())
    , CustomerBegin(beginEdit())
    , CustomerEnd(endEdit())
    , m_dm(dm)
{
}

void TFaMulCustomerReport::SetStartMulCusFrame()
{
    start();
}

void TFaMulCustomerReport::SetStartMulCusFrameEng()
{
    startEnglish();
}

void TFaMulCustomerReport::ConditionMulCusFrame(QString &begin, QString &end,
                                                QString &condition) const
{
    conditionThai(begin, end, condition);
}

void TFaMulCustomerReport::ConditionMulCusFrameEng(QString &begin, QString &end,
                                                   QString &condition) const
{
    conditionEnglish(begin, end, condition);
}

void TFaMulCustomerReport::ChkAllCustomerClick()
{
    allClick();
}

void TFaMulCustomerReport::BtCustomerBeginClick()
{
    search(CustomerBegin);
}

void TFaMulCustomerReport::BtCustomerEndClick()
{
    search(CustomerEnd);
}

void TFaMulCustomerReport::FrameEnter()
{
    frameEnter();
}

void TFaMulCustomerReport::search(platform::ui::DbEdit *edit)
{
    // The shared customer search: created when no live one exists and kept with what was typed.
    const CustomerChoice choice = SearchCustomerKept(m_dm, config());
    // A search that was not accepted leaves the edit as it was; otherwise the code goes to the
    // begin or end edit the caller passed.
    if (choice.accepted)
        takeResult(edit, choice.code);
}
