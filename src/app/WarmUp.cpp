#include "WarmUp.h"

#include "data/Settings.h"
#include "platform/core/Error.h"
#include "platform/db/Backend.h"
#include "platform/ui/Language.h"

#include <QCoreApplication>
#include <QString>

namespace app {

namespace {

// With MinGW, a thread that ends after Qt has made its thread-local objects on it (loading a
// plugin does) can crash in their destructors (seen as a crash in Qt's thread-local regular
// expression stack at the end of the driver's worker, one start in three under wine). There the
// warm-up runs on the calling thread instead: the same work, without the overlap.
#if defined(Q_OS_WIN) && defined(Q_CC_MINGW)
constexpr bool workersEndSafely = false;
#else
constexpr bool workersEndSafely = true;
#endif

} // namespace

WarmUp::WarmUp(const QCoreApplication &)
{
    if (workersEndSafely)
        m_thai = std::thread(platform::ui::loadThaiWordBreaks);
    else
        platform::ui::loadThaiWordBreaks();
}

WarmUp::~WarmUp()
{
    if (m_thai.joinable())
        m_thai.join();
    if (m_driver.joinable())
        m_driver.join();
}

void WarmUp::loadDatabaseDriver()
{
    QString driver;
    try {
        driver = platform::db::qtDriverName(data::Settings::current().database);
    } catch (const platform::Error &) {
        return; // the start-up reads the settings again and shows what is wrong
    }
    if (!workersEndSafely)
        platform::db::preloadDriver(driver);
    else if (!m_driver.joinable())
        m_driver = std::thread([driver] { platform::db::preloadDriver(driver); });
}

} // namespace app
