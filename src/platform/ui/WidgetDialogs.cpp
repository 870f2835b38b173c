#include "WidgetDialogs.h"

#include "ModalRunner.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace platform::ui {

namespace {

std::unique_ptr<QMessageBox> makeBox(QMessageBox::Icon icon, const QString &title,
                                     const QString &text)
{
    auto box = std::make_unique<QMessageBox>(icon, title, text, QMessageBox::NoButton,
                                             QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    return box;
}

QString &storedTitle()
{
    static QString title;
    return title;
}

// Runs a box modally and gives the keyboard back to the window it was shown over (not every
// window system does that by itself when a modal box closes).
void runBox(QMessageBox &box)
{
    QPointer<QWidget> owner = box.parentWidget();
    ModalRunner::run(box);
    if (owner && owner->isVisible() && !owner->isActiveWindow())
        owner->activateWindow();
}

} // namespace

std::unique_ptr<QMessageBox> WidgetDialogs::makeMessageBox(const QString &text)
{
    auto box = makeBox(QMessageBox::NoIcon, applicationTitle(), text);
    box->setObjectName(QStringLiteral("MessageBox"));
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

std::unique_ptr<QMessageBox> WidgetDialogs::makeInformationBox(const QString &text)
{
    auto box = makeBox(QMessageBox::Information, QStringLiteral("Information"), text);
    box->setObjectName(QStringLiteral("InformationBox"));
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

std::unique_ptr<QMessageBox> WidgetDialogs::makeConfirmBox(const QString &text,
                                                           const QColor &background)
{
    auto box = makeBox(QMessageBox::Question, QStringLiteral("Confirm"), text);
    box->setObjectName(QStringLiteral("ConfirmBox"));
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::white);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    // The buttons keep the ordinary look so that Yes and No stay readable on any colour.
    const QPalette buttonPalette = QApplication::palette();
    for (QAbstractButton *button : box->buttons())
        button->setPalette(buttonPalette);
    return box;
}

void WidgetDialogs::message(const QString &text)
{
    auto box = makeMessageBox(text);
    runBox(*box);
}

void WidgetDialogs::information(const QString &text)
{
    auto box = makeInformationBox(text);
    runBox(*box);
}

bool WidgetDialogs::confirm(const QString &text, const QColor &background)
{
    auto box = makeConfirmBox(text, background);
    runBox(*box);
    // Escape and the close box end the box with its escape button (No); a box ended any other
    // way has clicked no button. Only a click on Yes counts.
    return box->clickedButton() == box->button(QMessageBox::Yes);
}

void WidgetDialogs::setApplicationTitle(const QString &title)
{
    storedTitle() = title;
}

QString WidgetDialogs::applicationTitle()
{
    const QString &title = storedTitle();
    return title.isEmpty() ? QApplication::applicationName() : title;
}

WidgetDialogs &WidgetDialogs::instance()
{
    static WidgetDialogs dialogs;
    return dialogs;
}

void WidgetDialogs::install()
{
    platform::Dialogs::install(&instance());
}

} // namespace platform::ui
