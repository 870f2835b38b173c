/*
 * Lets the user pick a begin and an end date and turns the pair into condition text for a report.
 * The dates are held in the two edits alone: beginText and endText format them on demand, and the
 * condition methods pass those strings to the rangeframe functions, so each call reflects what the
 * edits hold at that moment. Captions are separate from the condition language: construction gives
 * Thai ones, and later calls overwrite them without touching the conditions.
 */
#include "Fa_MulDateReport.h"

#include "reportrules/RangeRules.h"

#include "data/Dm_Config.h"
#include "platform/core/Clock.h"
#include "platform/ui/DbDateEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TFaMulDateReport::TFaMulDateReport(TDMConfig &config, QWidget *parent)
    : QFrame(parent)
    , m_config(config)
{
    setObjectName(QStringLiteral("FaMulDateReport1"));
    // As high as the box's title and the two rows need in the font shown.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumWidth(417);

    GbMulDate = new QGroupBox(QStringLiteral(" ช่วงวันที่ "), this);
    GbMulDate->setObjectName(QStringLiteral("GbMulDate"));
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(GbMulDate);

    // The design's columns: labels right-aligned up to 190, the dates from 200.
    m_grid = new QGridLayout(GbMulDate);
    m_grid->setContentsMargins(40, 2, 8, 4);
    m_grid->setHorizontalSpacing(0);
    m_grid->setVerticalSpacing(2);
    m_grid->setColumnStretch(2, 1);
    // The label and edit parameters are references to the frame's pointer members, so each call
    // fills the members that the tab order and key handler below use.
    auto makeRow = [this](const QString &name, const QString &caption, int row, QLabel *&label,
                          platform::ui::DbDateEdit *&edit) {
        label = new QLabel(caption, GbMulDate);
        label->setObjectName(QStringLiteral("Lb") + name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The left margin of 40 plus the label's 160 puts the date column at 200; this inner
        // margin of 10 ends the caption at 190.
        label->setContentsMargins(0, 0, 10, 0);
        label->setMinimumWidth(160);
        m_grid->addWidget(label, row, 0);
        edit = new platform::ui::DbDateEdit(GbMulDate);
        edit->setObjectName(name);
        edit->setFixedWidth(120);
        edit->setDefaultToday(true);
        edit->setCalendarTitle(QStringLiteral("กรุณาเลือก วันที่"));
        m_grid->addWidget(edit, row, 1);
    };
    makeRow(QStringLiteral("DateBegin"), QStringLiteral("วันที่เริ่มต้น     "), 0, LbDateBegin,
            DateBegin);
    makeRow(QStringLiteral("DateEnd"), QStringLiteral("วันที่สิ้นสุด     "), 1, LbDateEnd, DateEnd);
    setTabOrder(DateBegin, DateEnd);
    DateEnd->onKeyDown = [this](int &key, Qt::KeyboardModifiers m) { DateEndKeyDown(key, m); };
}

void TFaMulDateReport::SetStartMulDateFrame()
{
    // The clock is read once for both dates, so they cannot differ when midnight passes between
    // the two calls.
    const QDate today = platform::Clock::instance().now().date();
    DateBegin->setDate(today);
    DateEnd->setDate(today);
}

void TFaMulDateReport::SetStartEngLanguage()
{
    LbDateBegin->setText(QStringLiteral("Date Start "));
    LbDateEnd->setText(QStringLiteral("Date Stop "));
    GbMulDate->setTitle(QStringLiteral("Scope Date"));
    // This also discards a range already entered, so call it before the user picks dates.
    SetStartMulDateFrame();
}

QString TFaMulDateReport::beginText() const
{
    // For example, 5 March 2024 becomes "05/03/2024"; an invalid date gives an empty string.
    return DateBegin->date().toString(rangeframe::dateFormat());
}

QString TFaMulDateReport::endText() const
{
    return DateEnd->date().toString(rangeframe::dateFormat());
}

QString TFaMulDateReport::ConditionMulDateFrame() const
{
    return rangeframe::dateCondition(thaiUser(), beginText(), endText());
}

QString TFaMulDateReport::ConditionMulDateFrameEng() const
{
    // The user's language is not consulted here, unlike in ConditionMulDateFrame.
    return rangeframe::dateConditionEnglish(beginText(), endText());
}

QString TFaMulDateReport::EngConditionMulDateFrame() const
{
    return ConditionMulDateFrameEng();
}

QString TFaMulDateReport::ConditionMulDateFRF() const
{
    return rangeframe::dateConditionFrf(thaiUser(), beginText(), endText());
}

void TFaMulDateReport::DateEndKeyDown(int &key, Qt::KeyboardModifiers)
{
    // Copies the text of the begin edit, not its date value, and leaves `key` unchanged.
    if (key == Qt::Key_F4)
        DateEnd->setText(DateBegin->text());
}

void TFaMulDateReport::FrameEnter()
{
    // Runs on each entry, so for a non-Thai user it also replaces the captions set by
    // SetStartEngLanguage: "Date Start " becomes "Start Date".
    if (thaiUser())
        return;
    LbDateBegin->setText(QStringLiteral("Start Date"));
    LbDateEnd->setText(QStringLiteral("Stop  Date"));
    GbMulDate->setTitle(QStringLiteral("Date Between"));
}

void TFaMulDateReport::useShortLabels()
{
    LbDateBegin->setText(QStringLiteral("วันที่เริ่มต้น"));
    LbDateEnd->setText(QStringLiteral("วันที่สิ้นสุด"));
    // Their labels begin further left, at 23; the dates stay at 200.
    m_grid->setContentsMargins(23, 2, 8, 4);
    // The margin lost 17 (40 to 23), so the labels gain 17 (160 to 177) and the dates still start
    // at 23 + 177 = 200.
    for (QLabel *l : {LbDateBegin, LbDateEnd})
        l->setMinimumWidth(177);
}

bool TFaMulDateReport::thaiUser() const
{
    // Read anew on each call, so a changed setting takes effect at the next condition or entry.
    return m_config.ThaiLanguage;
}
