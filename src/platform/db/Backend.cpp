/*
 * Turns backend settings into answers by asking the adapter, so no backend's own facts are kept
 * here, and loads a Qt driver ahead of its first use.
 */
#include "Backend.h"

#include "Adapter.h"

#include "platform/core/Error.h"

#include <QSqlDatabase>
#include <QThread>

namespace platform::db {

Backend backendFromName(const QString &name)
{
    // Tested before the lookup, so a blank setting means SQLite while a misspelt one throws.
    if (name.trimmed().isEmpty())
        return Backend::SQLite;
    if (const Adapter *a = Adapter::named(name))
        return a->backend();
    throw Error(QStringLiteral("Unknown database backend '%1' (use sqlite, mssql or postgresql)")
                    .arg(name));
}

QString backendName(Backend backend)
{
    return Adapter::of(backend).name();
}

bool isEmbedded(Backend backend)
{
    return Adapter::of(backend).embedded();
}

QString qtDriverName(const BackendOptions &options)
{
    if (!options.qtDriver.isEmpty())
        return options.qtDriver;
    return Adapter::of(options.backend).qtDriver();
}

void preloadDriver(const QString &driver)
{
    if (!QSqlDatabase::isDriverAvailable(driver))
        return;
    // Named after the thread, so two preloads never share a connection name.
    const QString name = QStringLiteral("rpqlx-preload-%1")
                             .arg(quintptr(QThread::currentThreadId()), 0, 16);
    {
        // The inner block ends this handle before removeDatabase(), which otherwise warns that the
        // connection is still in use.
        const QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace platform::db
