#include "WarmUp.h"

#include "data/Settings.h"
#include "platform/core/Error.h"
#include "platform/db/Backend.h"
#include "platform/ui/Language.h"

#include <QCoreApplication>
#include <QString>

namespace app {

WarmUp::WarmUp(const QCoreApplication &)
    : m_thai(platform::ui::loadThaiWordBreaks)
{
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
    if (!m_driver.joinable())
        m_driver = std::thread([driver] { platform::db::preloadDriver(driver); });
}

} // namespace app
