#include "WarmUp.h"

#include "data/Settings.h"
#include "platform/core/Error.h"
#include "platform/db/Backend.h"

#include <QCoreApplication>
#include <QString>
#include <QTextBoundaryFinder>

namespace app {

WarmUp::WarmUp(const QCoreApplication &)
{
    m_thai = std::thread([] {
        // Word boundaries of a Thai text make Qt load libthai and its dictionary once.
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, QStringLiteral("ภาษาไทย"));
        words.toNextBoundary();
    });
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
