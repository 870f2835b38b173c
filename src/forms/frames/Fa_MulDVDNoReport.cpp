#include "Fa_MulDVDNoReport.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "forms/search/Fr_SearchDVDNo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

TFaMulDVDNoReport::TFaMulDVDNoReport(QWidget *parent)
    : TFaMulRangeFrame({QStringLiteral("FaMulDVDNoReport1"), QStringLiteral("GbMulDVDNo"),
                        QStringLiteral("ChkAllDVDNo"), QStringLiteral("DVDNo")},
                       QStringLiteral(" ช่วงเลขที่ใบจัดส่ง"), QStringLiteral("เลือกทุกเลขที่ใบจัดส่ง"),
                       QStringLiteral("เลขที่ใบจัดส่งเริ่มต้น     "),
                       QStringLiteral("เลขที่ใบจัดส่งสิ้นสุด     "), 87, parent)
    , GbMulDVDNo(group())
    , ChkAllDVDNo(allBox())
    , LbDVDNoBegin(beginLabel())
    , DVDNoBegin(beginEdit())
    , BtDVDNoBegin(beginButton())
    , LbDVDNoEnd(endLabel())
    , DVDNoEnd(endEdit())
    , BtDVDNoEnd(endButton())
{
    BtDVDNoBegin->setToolTip(QStringLiteral("ค้นหา รหัสใบจัดส่งเริ่มต้น"));
    BtDVDNoEnd->setToolTip(QStringLiteral("ค้นหา รหัสใบจัดส่งสิ้นสุด"));
}

void TFaMulDVDNoReport::SetStartMulDVDNoFrame()
{
    start();
}

void TFaMulDVDNoReport::SetStartMulDVDNoFrameEng()
{
    startEnglish(QStringLiteral("Scope DVDNo"), QStringLiteral("Select All DVDNo"),
                 QStringLiteral("Begin DVDNo     "), QStringLiteral("End DVDNo     "));
}

void TFaMulDVDNoReport::ConditionMulDVDNoFrame(QString &begin, QString &end,
                                               QString &condition) const
{
    conditionOf(rangeframe::dvdNoWords(false), false, begin, end, condition);
}

void TFaMulDVDNoReport::ConditionMulDVDNoFrameEng(QString &begin, QString &end,
                                                  QString &condition) const
{
    conditionOf(rangeframe::dvdNoWords(true), true, begin, end, condition);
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
    TFrSearchDVDNo dialog(*DM, *DMConfig, window());
    dialog.TableName = QStringLiteral("SupplyingHd");
    dialog.setWindowTitle(QStringLiteral("ค้นหา ") + GbMulDVDNo->title().trimmed());
    if (dialog.ShowModal() == QDialog::Accepted)
        takeResult(edit, dialog.ReturnValue);
}
