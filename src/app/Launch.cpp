#include "Launch.h"

#include "FormLogo.h"
#include "FormRegistry.h"
#include "WarmUp.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "errors/RpqlxApplication.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Error.h"
#include "platform/reportui/PreviewWindow.h"
#include "platform/ui/Language.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>

namespace app {

namespace {

// Thrown by the configuration module's process end during start-up, so the start-up unwinds
// (closing the connections) and returns the code instead of leaving from the middle.
struct ExitRequest
{
    int code;
};

} // namespace

Startup::Startup() = default;

Startup::~Startup()
{
    delete m_form;
    delete m_splash;
}

int Startup::prepare(const QStringList &arguments)
{
    // Without arguments nothing is created and no database is touched.
    if (arguments.isEmpty())
        return 0;
    try {
        // The splash, painted at once: no events are processed before the message loop.
        m_splash = new TFormLogo;
        m_splash->show();
        m_splash->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

        // The data modules; their creation opens no connection.
        m_config = std::make_unique<TDMConfig>();
        m_config->exitProcess = [](int code) { throw ExitRequest{code}; };
        m_dm = std::make_unique<TDM>(*m_config);
        errors::installErrorDialog(*m_dm);
        m_dm->destroySplash = [this] {
            delete m_splash;
            m_splash = nullptr;
        };

        // Dates are day, month and four-digit year everywhere (see util for the formats).
        QLocale::setDefault(QLocale(QLocale::Thai, QLocale::Thailand));

        // The arguments, read once: selector first, then menu and user, before anything is
        // read from a database, so a bad argument ends the run without touching one.
        m_dm->Arguments = data::LaunchArguments::parse(arguments);
        const int selector = m_dm->Arguments.selector;
        const int menuId = m_dm->Arguments.menuId;
        const int userId = m_dm->Arguments.userId;

        // The rights (the first statement opens the configuration connection and runs its menu
        // script), the company (an unlisted database ends the run), then the business
        // connection, whose after-connect step lets the splash go.
        m_config->CheckRight(menuId, userId);
        platform::ui::setThaiLanguage(m_config->ThaiLanguage);
        m_config->GetCompanyConfig(m_dm->Arguments.database);
        m_dm->DMdata.open();

        // The one form of the run, only with the access right and a known selector.
        if (m_config->CanAccess) {
            if (const FormEntry *entry = findForm(selector))
                m_form = entry->create(*m_dm, *m_config);
        }
        return -1;
    } catch (const ExitRequest &exit) {
        return exit.code;
    } catch (const platform::Error &e) {
        platform::Dialogs::instance().message(e.message());
        return 1;
    } catch (const std::exception &e) {
        platform::Dialogs::instance().message(QString::fromLocal8Bit(e.what()));
        return 1;
    }
}

int Startup::run(const QStringList &arguments)
{
    const int early = prepare(arguments);
    if (early >= 0)
        return early;
    if (!m_form)
        return 0; // without a main form there is no message loop to run
    m_form->setAttribute(Qt::WA_DeleteOnClose, false);
    m_form->show();
    QApplication::exec();
    return 0;
}

int programMain(int argc, char **argv)
{
    if (argc <= 1)
        return 0;
    errors::RpqlxApplication application(argc, argv);
    WarmUp warmUp(application); // the Thai dictionary, read while the fonts are listed
    warmUp.loadDatabaseDriver();
    platform::ui::installThaiFonts();
    platform::ui::WidgetDialogs::install();
    // Each user's previews open at the size and zoom that user chose last.
    platform::report::PreviewWindow::setSettingsFile(
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/preview.ini"));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    Startup startup;
    return startup.run(arguments);
}

} // namespace app

bool app::Startup::splashVisible() const
{
    return m_splash && m_splash->isVisible();
}
