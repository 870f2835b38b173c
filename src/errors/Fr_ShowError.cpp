/*
 * Shows an error in a small red modal dialog that offers to mail it and closes itself after a
 * countdown. Each showing starts in FormShow(), which resets the state and starts the timer; the
 * buttons and the timer all end in done(), which stops it. ErrorText must be set before the dialog
 * is shown, because it is copied into the box at that moment.
 */
#include "Fr_ShowError.h"

#include "data/Dm_Config.h"
#include "util/U_Utility.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QPushButton *boldButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

} // namespace

// Customised window hints with only a title leave out the close button, so the dialog is left by
// its buttons, the Escape key or the countdown.
TFrShowError::TFrShowError(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ErrorBox(new QPlainTextEdit(this))
    , BOk(boldButton(QStringLiteral("Send Error"), QStringLiteral("BOk"), this))
    , BCancel(boldButton(QStringLiteral("Don't Send"), QStringLiteral("BCancel"), this))
    , Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("FrShowError"));
    setWindowTitle(QStringLiteral("Windows Error Message"));
    setModal(true);
    setFixedSize(344, 101);

    const QColor red(Qt::red);
    // The text takes the colour of an edit's background on this desktop (white as a rule).
    const QColor windowColour = QApplication::palette().color(QPalette::Base);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, red);
    setPalette(pal);
    setAutoFillBackground(true);

    ErrorBox->setObjectName(QStringLiteral("ErrorBox"));
    ErrorBox->setReadOnly(true);
    ErrorBox->setGeometry(0, 0, 344, 65);
    QPalette boxPal = ErrorBox->palette();
    boxPal.setColor(QPalette::Base, red);
    boxPal.setColor(QPalette::Text, windowColour);
    ErrorBox->setPalette(boxPal);
    // Tab passes over the text, but a click still allows selecting and copying it.
    ErrorBox->setFocusPolicy(Qt::ClickFocus);

    BOk->setGeometry(84, 71, 85, 25);
    BCancel->setGeometry(175, 71, 85, 25);
    BOk->setAutoDefault(true);
    BCancel->setAutoDefault(true);
    // Enter therefore means not sending, unless the user moves to the other button.
    BCancel->setDefault(true);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    connect(BCancel, &QPushButton::clicked, this, [this] { BCancelClick(); });
}

void TFrShowError::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFrShowError::FormShow()
{
    move(50, 100);
    ErrorBox->setPlainText(ErrorText);
    BCancel->setFocus();
    // Reset on each showing, so a dialog used again gets the full countdown.
    Sending = false;
    CountDown = 10;
    Timer1->start();
}

void TFrShowError::Timer1Timer()
{
    // While the mail is on its way the dialog must stay open.
    if (Sending)
        return;
    --CountDown;
    // The count starts at 10 and reaches 1 at the ninth tick, about nine seconds after showing.
    if (CountDown <= 1)
        BCancelClick();
}

void TFrShowError::BCancelClick()
{
    reject();
}

QString TFrShowError::MailSubject() const
{
    // Without DMConfig the parts are empty and the subject is just "Error" with its spaces. The
    // mail body treats the user the same way.
    const QString company = DMConfig ? DMConfig->CompanyCode.trimmed() : QString();
    const QString caption = DMConfig ? DMConfig->MenuCaption.trimmed() : QString();
    return QStringLiteral("Error ") + company + QLatin1Char(' ') + caption;
}

QString TFrShowError::MailBody() const
{
    const QString user = DMConfig ? DMConfig->UserCode.trimmed() : QString();
    return QStringLiteral("[User = ") + user + QStringLiteral("] ") + QLatin1Char('\r')
        + QStringLiteral("Local IP = ") + LocalIPAddress() + QLatin1Char('\r') + ErrorText;
}

void TFrShowError::BOkClick()
{
    // Set before the mail goes out: if timer events are handled during sending, a tick must not
    // reject the dialog. Without DMConfig nothing is sent, yet the dialog still closes as
    // accepted.
    Sending = true;
    if (DMConfig)
        DMConfig->SendErrorMail(MailSubject(), MailBody());
    accept();
}

// QDialog routes accept() and reject() through here, so this one stop covers each way of closing
// and no late tick reaches a closed dialog.
void TFrShowError::done(int result)
{
    Timer1->stop();
    QDialog::done(result);
}
