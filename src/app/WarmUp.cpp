#include "WarmUp.h"

#include "data/Settings.h"
#include "platform/core/Error.h"
#include "platform/db/Backend.h"

#include <QString>
#include <QTextBoundaryFinder>
#include <QThread>

namespace app {

WarmUp::WarmUp()
{
    // Qt takes the first thread that asks for its thread data as the program's main thread; ask
    // here, before the worker's library loading can, or the application object made next would
    // count as made outside the main thread (Qt warns, and events of the main thread go astray).
    QThread::currentThread();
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
