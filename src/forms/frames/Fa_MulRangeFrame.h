#pragma once

#include "reportrules/RangeRules.h"

#include "platform/ui/FocusEvents.h"

#include <QFrame>

class QCheckBox;
class TDM;
class TDMConfig;
class QGroupBox;
class QLabel;

namespace platform::ui {
class DbEdit;
class SpeedButton;
} // namespace platform::ui

// The one implementation of the code range frames: a group box, the all-box, a begin and an end
// edit (upper-case input) each with a search button. A member is this body with its settings
// record (object names, size, captions, condition words, hints, what entering does); it adds
// only the search it opens and the operation names its hosting forms call.
class TFaMulRangeFrame : public QFrame, public platform::ui::FocusHandler
{
    Q_OBJECT

public:
    const rangeframe::RangeSettings &settings() const { return m_settings; }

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

    // Replaces the captions, condition words, hints and enter captions with those of
    // `settings` (a member whose words depend on a setting of its host, such as a product
    // kind); the object names, size and layout stay. Captions shown change at the next start.
    void setSettings(const rangeframe::RangeSettings &settings);
    // Start: check the all-box and run its click handling.
    void start();
    // The Thai captions of the settings (group box, all-box, labels), then start().
    void startThai();
    // The English start captions of the settings (group box, all-box, labels), then start().
    void startEnglish();
    // All-box click handling: enabled exactly when unchecked; emptied and in the parent's
    // colour when checked, the window colour when unchecked.
    void allClick();
    // Begin value, end value and condition text with the settings' Thai or English words.
    void conditionThai(QString &begin, QString &end, QString &conditionText) const;
    void conditionEnglish(QString &begin, QString &end, QString &conditionText) const;
    // Entering the frame: the settings' enter captions for a user whose texts are not Thai.
    void frameEnter();

protected:
    // The enter captions follow the user's language in `config`, which outlives the frame.
    TFaMulRangeFrame(const rangeframe::RangeSettings &settings, TDMConfig &config, QWidget *parent);

    // F5 in the begin edit clicks the begin search button; F4 in the end edit copies the begin
    // text, F5 clicks the end search button. Keys are never swallowed.
    void beginKeyDown(int key);
    void endKeyDown(int key);
    // Writes a code the search handed back into `edit` and moves the focus there.
    void takeResult(platform::ui::DbEdit *edit, const QString &code);
    void focusEntered() override;

    virtual void beginSearch() = 0;
    virtual void endSearch() = 0;

    TDMConfig &config() const { return m_config; }

private:
    rangeframe::RangeSettings m_settings;
    TDMConfig &m_config;
    QGroupBox *m_group;
    QCheckBox *m_all;
    QLabel *m_lbBegin;
    platform::ui::DbEdit *m_begin;
    platform::ui::SpeedButton *m_btBegin;
    QLabel *m_lbEnd;
    platform::ui::DbEdit *m_end;
    platform::ui::SpeedButton *m_btEnd;
};
