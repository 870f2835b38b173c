/*
 * Supplies the work-order words and the work-order search to the shared range frame. The public
 * widget pointers are other names for the base's widgets, and the operations forward to the base.
 * Both search buttons end in one function that differs only by the edit it fills.
 */
#include "Fa_MulWorkOrderNoReport.h"

#include "forms/search/Fr_SearchWorkorder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

// The base constructor runs first, so the accessors already return finished widgets. The pointers
// own nothing.
TFaMulWorkOrderNoReport::TFaMulWorkOrderNoReport(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFaMulRangeFrame(rangeframe::workOrderNoSettings(), config, parent)
    , GbMulWorkOrderNo(group())
    , ChkAllWorkOrderNo(allBox())
    , LbWorkOrderNoBegin(beginLabel())
    , WorkOrderNoBegin(beginEdit())
    , BtWorkOrderNoBegin(beginButton())
    , LbWorkOrderNoEnd(endLabel())
    , WorkOrderNoEnd(endEdit())
    , BtWorkOrderNoEnd(endButton())
    , m_dm(dm)
    , m_config(config)
{
}

// Leaves the captions as they are, unlike the English start, which sets them first.
void TFaMulWorkOrderNoReport::SetStartMulWorkOrderNoFrame()
{
    start();
}

void TFaMulWorkOrderNoReport::SetStartMulWorkOrderNoFrameEng()
{
    startEnglish();
}

void TFaMulWorkOrderNoReport::ConditionMulWorkOrderNoFrame(QString &begin, QString &end,
                                                           QString &condition) const
{
    conditionThai(begin, end, condition);
}

void TFaMulWorkOrderNoReport::ConditionMulWorkOrderNoFrameEng(QString &begin, QString &end,
                                                              QString &condition) const
{
    conditionEnglish(begin, end, condition);
}

void TFaMulWorkOrderNoReport::ChkAllWorkOrderNoClick()
{
    allClick();
}

void TFaMulWorkOrderNoReport::BtWorkOrderNoBeginClick()
{
    search(WorkOrderNoBegin);
}

void TFaMulWorkOrderNoReport::BtWorkOrderNoEndClick()
{
    search(WorkOrderNoEnd);
}

void TFaMulWorkOrderNoReport::search(platform::ui::DbEdit *edit)
{
    TFrSearchWorkorder dialog(m_dm, m_config, window());
    dialog.TableName = QStringLiteral("WorkOrderHd");
    // Uses the group title shown at the moment, so the dialog title follows the captions last set.
    dialog.setWindowTitle(QStringLiteral("ค้นหา ") + GbMulWorkOrderNo->title().trimmed());
    // A cancelled search leaves the edit's text untouched.
    if (dialog.ShowModal() == QDialog::Accepted)
        takeResult(edit, dialog.ReturnValue);
}
