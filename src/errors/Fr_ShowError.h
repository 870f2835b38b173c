#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class QTimer;

// The red error dialog. The handler sets ErrorText and runs it modally; it closes by itself at
// the ninth tick of its one-second timer unless the user sends the error ("Send Error") or
// closes it ("Don't Send").
class TFrShowError : public QDialog
{
    Q_OBJECT

public:
    explicit TFrShowError(QWidget *parent = nullptr);

    QPlainTextEdit *ErrorBox;
    QPushButton *BOk;
    QPushButton *BCancel;
    QTimer *Timer1;

    QString ErrorText;
    bool Sending = false;
    int CountDown = 10;

    // The mail's subject and body for this error, as "Send Error" sends them.
    QString MailSubject() const;
    QString MailBody() const;

public slots:
    void FormShow();
    void Timer1Timer();
    void BOkClick();
    void BCancelClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
};
