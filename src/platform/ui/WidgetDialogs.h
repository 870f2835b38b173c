#pragma once

#include "platform/core/Dialogs.h"

#include <memory>

class QMessageBox;
class QWidget;

namespace platform::ui {

// The dialogs service on real message boxes, each shown through the ModalRunner over the active
// window. install() makes it the program's service.
class WidgetDialogs final : public platform::Dialogs
{
public:
    void message(const QString &text) override;
    void information(const QString &text) override;
    bool confirm(const QString &text, const QColor &background) override;

    // The boxes as shown, for the program and its tests. The confirmation box: question icon,
    // Yes (default) and No, `background` behind white text, Escape and the close box are No.
    static std::unique_ptr<QMessageBox> makeMessageBox(const QString &text);
    static std::unique_ptr<QMessageBox> makeInformationBox(const QString &text);
    static std::unique_ptr<QMessageBox> makeConfirmBox(const QString &text,
                                                       const QColor &background);

    static WidgetDialogs &instance();
    static void install(); // installs instance() as platform::Dialogs
};

} // namespace platform::ui
