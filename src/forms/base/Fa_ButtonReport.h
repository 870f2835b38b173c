#pragma once

#include "platform/ui/FocusEvents.h"

#include <QFrame>
#include <QPushButton>
#include <QStatusBar>
#include <QString>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class TDMConfig;

namespace stdreport {

// The captions of the button frame and the language rules that choose them.
struct ButtonCaptions
{
    QString preview;
    QString printSetup;
    QString close;
    bool operator==(const ButtonCaptions &o) const
    {
        return preview == o.preview && printSetup == o.printSetup && close == o.close;
    }
};

// The frame's own (Thai) captions.
ButtonCaptions thaiButtonCaptions();
// Captions after the show sequence: English ones for language number 2 only.
ButtonCaptions showButtonCaptions(int languageNo);
// Captions when the focus enters the button frame: English ones when the user's texts are not
// Thai; nothing (the captions stay as they are) for a Thai user.
std::optional<ButtonCaptions> frameEnterCaptions(bool thaiLanguage);
// The three English captions that EngButtomCaption sets without any test.
ButtonCaptions englishFrameCaptions();

} // namespace stdreport

// The status bar of the button frame: two panels (the company's name, then a short one) and a
// double-click event.
class TFaStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit TFaStatusBar(QWidget *parent = nullptr);
    QLabel *panel(int index) const;
    std::function<void()> onDblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QLabel *m_panels[2];
};

// The button frame of every report form: preview/print, printer set-up and close, and the
// status bar. The frame binds no button events itself; the hosting form binds them. The user's
// language comes from `config`, which outlives the frame.
class TFaButtonReport : public QFrame, public platform::ui::FocusHandler
{
    Q_OBJECT

public:
    explicit TFaButtonReport(TDMConfig &config, QWidget *parent = nullptr);

    QGroupBox *GroupButton;
    QPushButton *BtClose;
    QPushButton *BtPrintSetup;
    QPushButton *BtPreview;
    TFaStatusBar *FaStatusBar;

    // English captions when the signed-in user's texts are not Thai; otherwise nothing.
    void FrameEnter();
    // The same English captions without any test.
    void EngButtomCaption();

protected:
    void focusEntered() override { FrameEnter(); }

private:
    TDMConfig &m_config;
};
