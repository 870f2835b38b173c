#pragma once

#include "Fa_MulRange.h"

#include "platform/ui/FocusEvents.h"

#include <QFrame>

class QCheckBox;
class QGroupBox;
class QLabel;

namespace platform::ui {
class DbEdit;
class SpeedButton;
} // namespace platform::ui

// The common body of the code range frames: a group box, the all-box, a begin and an end edit
// (upper-case input) each with a search button. The members name the controls, give the words
// of their condition texts and open their own search dialogs.
class TFaMulRangeFrame : public QFrame, public platform::ui::FocusHandler
{
    Q_OBJECT

public:
    // Object names of the controls, as the member's form description gives them.
    struct Names
    {
        QString frame; // "FaMulProductType1"
        QString group; // "GbMulProductType"
        QString all; // "ChkAllProductType"
        QString subject; // "ProductType": LbProductTypeBegin, ProductTypeBegin, BtProductTypeBegin
    };

    QGroupBox *group() const { return m_group; }
    QCheckBox *allBox() const { return m_all; }
    QLabel *beginLabel() const { return m_lbBegin; }
    QLabel *endLabel() const { return m_lbEnd; }
    platform::ui::DbEdit *beginEdit() const { return m_begin; }
    platform::ui::DbEdit *endEdit() const { return m_end; }
    platform::ui::SpeedButton *beginButton() const { return m_btBegin; }
    platform::ui::SpeedButton *endButton() const { return m_btEnd; }

    // Begin and end labels take `begin` and `end` (the hosting forms' own captions).
    void setLabelCaptions(const QString &begin, const QString &end);

protected:
    TFaMulRangeFrame(const Names &names, const QString &groupCaption, const QString &allCaption,
                     const QString &beginCaption, const QString &endCaption, int height,
                     QWidget *parent);

    // Start: check the all-box and run its click handling.
    void start();
    // English start captions (group box, all-box, begin label, end label), then start().
    void startEnglish(const QString &group, const QString &all, const QString &begin,
                      const QString &end);
    // All-box click handling: enabled exactly when unchecked; emptied and in the parent's
    // colour when checked, the window colour when unchecked.
    void allClick();
    void conditionOf(const rangeframe::RangeWords &words, bool english, QString &begin,
                     QString &end, QString &conditionText) const;
    // F5 in the begin edit clicks the begin search button; F4 in the end edit copies the begin
    // text, F5 clicks the end search button. Keys are never swallowed.
    void beginKeyDown(int key);
    void endKeyDown(int key);
    // Writes a code the search handed back into `edit` and moves the focus there.
    void takeResult(platform::ui::DbEdit *edit, const QString &code);

    virtual void beginSearch() = 0;
    virtual void endSearch() = 0;

private:
    QGroupBox *m_group;
    QCheckBox *m_all;
    QLabel *m_lbBegin;
    platform::ui::DbEdit *m_begin;
    platform::ui::SpeedButton *m_btBegin;
    QLabel *m_lbEnd;
    platform::ui::DbEdit *m_end;
    platform::ui::SpeedButton *m_btEnd;
};
