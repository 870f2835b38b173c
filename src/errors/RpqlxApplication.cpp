#include "RpqlxApplication.h"

#include "ErrorMessages.h"
#include "Fr_ShowError.h"

#include "data/U_DM.h"
#include "platform/core/Error.h"

namespace errors {

RpqlxApplication::RpqlxApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool RpqlxApplication::notify(QObject *receiver, QEvent *event)
{
    // This is where Qt lets an exception out of an event handler be caught safely.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        handleEscapedError(receiver, error);
    } catch (...) {
        handleEscapedError(receiver, platform::Error(QStringLiteral("Unknown exception")));
    }
    return false;
}

void handleEscapedError(QObject *sender, const std::exception &error) noexcept
{
    try {
        if (DM) {
            if (!DM->showError)
                installErrorDialog(*DM);
            DM->ApplicationEvents1Exception(sender, error);
        } else {
            const auto *e = dynamic_cast<const platform::Error *>(&error);
            showErrorDialog(e ? e->message() : QString::fromUtf8(error.what()));
        }
    } catch (const std::exception &second) {
        // The handler itself failed (the dialog could not be shown): stderr is all that is left.
        qCritical("RPQLX: error %s; the handler failed: %s", error.what(), second.what());
    } catch (...) {
        qCritical("RPQLX: error %s; the handler failed", error.what());
    }
}

void installErrorDialog(TDM &dm)
{
    dm.showError = [](const QString &message) { showErrorDialog(message); };
}

void showErrorDialog(const QString &message)
{
    TFrShowError dialog(QApplication::activeWindow());
    dialog.ErrorText = errorDisplayText(message);
    dialog.exec();
}

} // namespace errors
