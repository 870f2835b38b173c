/*
 * Adapts the general range frame to document numbers picked from SupplyingHd. Start, condition and
 * all-box calls go to the base, and the begin and end buttons share one search that writes into
 * the edit it is given.
 */
#include "Fa_MulDVDNoReport.h"

#include "forms/search/Fr_SearchDVDNo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

TFaMulDVDNoReport::TFaMulDVDNoReport(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFaMulRangeFrame(rangeframe::dvdNoSettings(), config, parent)
    , GbMulDVDNo(group())
    , ChkAllDVDNo(allBox())
    , LbDVDNoBegin(beginLabel())
    , DVDNoBegin(beginEdit())
    , BtDVDNoBegin(beginButton())
    , LbDVDNoEnd(endLabel())
    , DVDNoEnd(endEdit())
    , BtDVDNoEnd(endButton())
    , m_dm(dm)
    , m_config(config)
{
}

void TFaMulDVDNoReport::SetStartMulDVDNoFrame()
{
    start();
}

void TFaMulDVDNoReport::SetStartMulDVDNoFrameEng()
{
    startEnglish();
}

void TFaMulDVDNoReport::ConditionMulDVDNoFrame(QString &begin, QString &end,
                                               QString &condition) const
{
    conditionThai(begin, end, condition);
}

void TFaMulDVDNoReport::ConditionMulDVDNoFrameEng(QString &begin, QString &end,
                                                  QString &condition) const
{
    conditionEnglish(begin, end, condition);
}

void TFaMulDVDNoReport::ChkAllDVDNoClick()
{
    allClick();
}

void TFaMulDVDNoReport::BtDVDNoBeginClick()
{
    search(DVDNoBegin);
}

void TFaMulDVDNoReport::BtDVDNoEndClick()
{
    search(DVDNoEnd);
}

void TFaMulDVDNoReport::search(platform::ui::DbEdit *edit)
{
    TFrSearchDVDNo dialog(m_dm, m_config, window());
    dialog.TableName = QStringLiteral("SupplyingHd");
    // The title is built from the group caption at the moment of the click, so it follows the
    // caption shown then; trimming drops padding, so " X " adds just "X".
    dialog.setWindowTitle(QStringLiteral("ค้นหา ") + GbMulDVDNo->title().trimmed());
    // The dialog is a local object, so its ReturnValue has to be taken before this method ends.
    if (dialog.ShowModal() == QDialog::Accepted)
        takeResult(edit, dialog.ReturnValue);
}
