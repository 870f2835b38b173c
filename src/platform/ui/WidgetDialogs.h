#pragma once

#include "platform/core/Dialogs.h"

#include <QString>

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

    // The program's title, which heads its plain message boxes; the main form sets it to its
    // caption. It is kept apart from the application display name because the window systems
    // append that name to the caption of every other window (a search dialog would read
    // "ค้นหา - <form caption>"). Until it is set, the application name.
    static void setApplicationTitle(const QString &title);
    static QString applicationTitle();

    static WidgetDialogs &instance();
    static void install(); // installs instance() as platform::Dialogs
};

} // namespace platform::ui
