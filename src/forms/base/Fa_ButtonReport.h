#pragma once

#include "platform/ui/FocusEvents.h"

#include <QFrame>
#include <QPushButton>
#include <QStatusBar>

#include <functional>

class QGroupBox;
class QLabel;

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
// status bar. The frame binds no button events itself; the hosting form binds them.
class TFaButtonReport : public QFrame, public platform::ui::FocusHandler
{
    Q_OBJECT

public:
    explicit TFaButtonReport(QWidget *parent = nullptr);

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
};
