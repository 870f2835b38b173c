/*
 * Opens the database connections of the command-line tools. The helpers fill a connection's
 * parameter lines from the server name and the settings; the public functions choose backend
 * options and open mode, then open it and hand ownership to the caller. If opening throws, the
 * unique_ptr destroys the connection on the way out.
 */
#include "ToolConnections.h"

#include "ConnectionParams.h"
#include "Settings.h"
#include "SqliteProcedures.h"

#include <QDir>

namespace data {

namespace {

QString serverName()
{
    QString server = readServerName(QDir::currentPath());
    if (server.isEmpty())
        server = QStringLiteral("XQV");
    return server;
}

} // namespace

std::unique_ptr<platform::db::Connection> openConfigConnection()
{
    auto c = std::make_unique<platform::db::Connection>(QStringLiteral("DmCfg"),
                                                        Settings::current().database);
    c->params() << QStringLiteral("DATABASE NAME=XQV_CONFIG")
                << QStringLiteral("SERVER NAME=") + serverName() << QStringLiteral("USER NAME=xqv")
                << QStringLiteral("OPEN MODE=READ/WRITE")
                << commonConnectionLines(Settings::current().password);
    c->open();
    return c;
}

namespace {

// Returns the connection still closed, so that the caller can register procedures before opening
// it.
std::unique_ptr<platform::db::Connection> business(const QString &name,
                                                   const platform::db::BackendOptions &options,
                                                   const QString &databaseName, bool readOnly)
{
    auto c = std::make_unique<platform::db::Connection>(name, options);
    const QString server = serverName();
    c->params() << QStringLiteral("DATABASE NAME=") + databaseName.trimmed()
                << QStringLiteral("SERVER NAME=") + server << QStringLiteral("USER NAME=xqv")
                << (readOnly ? QStringLiteral("OPEN MODE=READ")
                             : QStringLiteral("OPEN MODE=READ/WRITE"))
                << commonConnectionLines(Settings::current().password);
    return c;
}

} // namespace

std::unique_ptr<platform::db::Connection> openReportConnection(const QString &databaseName)
{
    const auto options = Settings::current().reportDatabase();
    // Without a report server the caller gets the ordinary business connection, which is
    // read/write and named DMDATA.
    if (!options)
        return openBusinessConnection(databaseName);
    // No procedures are registered here: reportDatabase() gives no options for an embedded
    // backend, so this branch runs only against a server.
    auto c = business(QStringLiteral("DMREPORT"), *options, databaseName, true);
    c->open();
    return c;
}

std::unique_ptr<platform::db::Connection> openBusinessConnection(const QString &databaseName)
{
    auto c = business(QStringLiteral("DMDATA"), Settings::current().database, databaseName, false);
    registerBusinessProcedures(*c);
    c->open();
    return c;
}

} // namespace data
