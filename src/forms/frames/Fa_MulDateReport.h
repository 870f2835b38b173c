#pragma once

#include "platform/ui/FocusEvents.h"

#include <QFrame>

class QGridLayout;
class QGroupBox;
class QLabel;
class TDMConfig;

namespace platform::ui {
class DbDateEdit;
}

// The date range frame of the report forms: a begin and an end date, today's date by default,
// F5 opens a date's calendar, F4 in the end date copies the begin date. The hosting form calls
// SetStartMulDateFrame once after it is shown and ConditionMulDateFrame at every report run; it
// passes the two dates themselves as report variables.
class TFaMulDateReport : public QFrame, public platform::ui::FocusHandler
{
    Q_OBJECT

public:
    // The condition texts and captions follow the user's language in `config`, which outlives
    // the frame.
    explicit TFaMulDateReport(TDMConfig &config, QWidget *parent = nullptr);

    QGroupBox *GbMulDate;
    QLabel *LbDateBegin;
    platform::ui::DbDateEdit *DateBegin;
    QLabel *LbDateEnd;
    platform::ui::DbDateEdit *DateEnd;

    // Both dates to today (the workstation's clock); the edits show DD/MM/YYYY.
    void SetStartMulDateFrame();
    // English captions, then both dates to today.
    void SetStartEngLanguage();
    // "วันที่ : <begin> ถึง <end>" for a Thai user, otherwise "From Date : <begin> To <end>".
    QString ConditionMulDateFrame() const;
    QString ConditionMulDateFrameEng() const;
    QString EngConditionMulDateFrame() const;
    // The Thai text as a report string literal for a Thai user; otherwise the English text.
    QString ConditionMulDateFRF() const;
    void DateEndKeyDown(int &key, Qt::KeyboardModifiers modifiers);
    void FrameEnter();

    // The captions the shipping and transport forms give the labels (no trailing spaces).
    void useShortLabels();

    // The texts of the two dates as shown.
    QString beginText() const;
    QString endText() const;

protected:
    void focusEntered() override { FrameEnter(); }

private:
    bool thaiUser() const;

    TDMConfig &m_config;
    QGridLayout *m_grid;
};
