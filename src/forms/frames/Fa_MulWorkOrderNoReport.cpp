#include "Fa_MulWorkOrderNoReport.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "forms/search/Fr_SearchWorkorder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

TFaMulWorkOrderNoReport::TFaMulWorkOrderNoReport(QWidget *parent)
    : TFaMulRangeFrame(
        {QStringLiteral("FaMulWorkOrderNoReport1"), QStringLiteral("GbMulWorkOrderNo"),
         QStringLiteral("ChkAllWorkOrderNo"), QStringLiteral("WorkOrderNo")},
        QStringLiteral(" ช่วงเลขที่ใบสั่งผลิต"), QStringLiteral("เลือกทุกเลขที่ใบสั่งผลิต"),
        QStringLiteral("เลขที่ใบสั่งผลิตเริ่มต้น     "), QStringLiteral("เลขที่ใบสั่งผลิตสิ้นสุด     "), 87, parent)
    , GbMulWorkOrderNo(group())
    , ChkAllWorkOrderNo(allBox())
    , LbWorkOrderNoBegin(beginLabel())
    , WorkOrderNoBegin(beginEdit())
    , BtWorkOrderNoBegin(beginButton())
    , LbWorkOrderNoEnd(endLabel())
    , WorkOrderNoEnd(endEdit())
    , BtWorkOrderNoEnd(endButton())
{
}

void TFaMulWorkOrderNoReport::SetStartMulWorkOrderNoFrame()
{
    start();
}

void TFaMulWorkOrderNoReport::SetStartMulWorkOrderNoFrameEng()
{
    startEnglish(QStringLiteral("Scope WorkOrderNo"), QStringLiteral("Select All WorkOrderNo"),
                 QStringLiteral("Begin WorkOrderNo     "), QStringLiteral("End WorkOrderNo     "));
}

void TFaMulWorkOrderNoReport::ConditionMulWorkOrderNoFrame(QString &begin, QString &end,
                                                           QString &condition) const
{
    conditionOf(rangeframe::workOrderNoWords(false), false, begin, end, condition);
}

void TFaMulWorkOrderNoReport::ConditionMulWorkOrderNoFrameEng(QString &begin, QString &end,
                                                              QString &condition) const
{
    conditionOf(rangeframe::workOrderNoWords(true), true, begin, end, condition);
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
    TFrSearchWorkorder dialog(*DM, *DMConfig, window());
    dialog.TableName = QStringLiteral("WorkOrderHd");
    dialog.setWindowTitle(QStringLiteral("ค้นหา ") + GbMulWorkOrderNo->title().trimmed());
    if (dialog.ShowModal() == QDialog::Accepted)
        takeResult(edit, dialog.ReturnValue);
}
