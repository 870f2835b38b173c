#pragma once

#include <QApplication>

#include <exception>

class TDM;

namespace errors {

// The application object of the program. Every exception that escapes an event handler comes
// out of notify() here and goes to the one program-wide handler, TDM's
// ApplicationEvents1Exception; the event counts as not handled and the loop carries on.
class RpqlxApplication : public QApplication
{
    Q_OBJECT

public:
    RpqlxApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Hands an escaped error to the program-wide handler (installing the error dialog on DM when
// nobody did); without DM it shows the error dialog alone. Never throws.
void handleEscapedError(QObject *sender, const std::exception &error) noexcept;

// Makes `dm` show errors in TFrShowError.
void installErrorDialog(TDM &dm);

// Shows `message` (as raised) in the error dialog, modally, translated as the handler shows it.
void showErrorDialog(const QString &message);

} // namespace errors
