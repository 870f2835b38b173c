#include "U_DM.h"

#include "Dm_Config.h"

#include "platform/core/Clock.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Error.h"
#include "util/U_Utility.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

QString messageOf(const std::exception &e)
{
    if (const auto *error = dynamic_cast<const platform::Error *>(&e))
        return error->message();
    return QString::fromUtf8(e.what());
}

// Continuation lines of a message are indented, so every entry starts at the line's start.
QString indented(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    return QString(text).replace(lineBreak, QStringLiteral("\n      "));
}

// The last resort when the configuration database cannot take the entry: both errors, appended
// to the local file. Returns false when even that fails.
bool appendLocalErrorLog(const TDM &dm, const QString &error, const QString &logFailure)
{
    QFile file(dm.localErrorLogPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    const int userId = dm.config().UserId;
    const int menuId = dm.config().MenuId;
    out << platform::Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << '\t'
        << LocalComputerName() << '\t' << LocalUserName() << "\tuser " << userId << "\tmenu "
        << menuId << '\n'
        << "  error: " << indented(error) << '\n'
        << "  error log not written: " << indented(logFailure) << '\n';
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

} // namespace

QString TDM::localErrorLogPath() const
{
    const QString dir
        = !m_config.workingDirectory.isEmpty() ? m_config.workingDirectory : QDir::currentPath();
    return QDir(dir).filePath(QStringLiteral("RPQLX-error.log"));
}

void TDM::ApplicationEvents1Exception(QObject *Sender, const std::exception &E)
{
    Q_UNUSED(Sender);
    const QString message = messageOf(E);

    // The entry is written before anything is shown, so it exists whatever the user does.
    try {
        m_config.WriteErrorLog(message);
    } catch (const std::exception &logError) {
        // A second failure must not hide the first: the user still sees the original error.
        if (!appendLocalErrorLog(*this, message, messageOf(logError)))
            qWarning("RPQLX: error not logged: %s (log failure: %s)", qUtf8Printable(message),
                     qUtf8Printable(messageOf(logError)));
    }

    if (showError)
        showError(message);
    else
        platform::Dialogs::instance().message(message);
}
