#include "ToolConnections.h"

#include "ConnectionParams.h"
#include "Settings.h"
#include "SqliteProcedures.h"

#include <QDir>

namespace data {

std::unique_ptr<platform::db::Connection> openBusinessConnection(const QString &databaseName)
{
    auto c = std::make_unique<platform::db::Connection>(QStringLiteral("DMDATA"),
                                                        Settings::current().database);
    QString server = readServerName(QDir::currentPath());
    if (server.isEmpty())
        server = QStringLiteral("XQV");
    c->params() << QStringLiteral("DATABASE NAME=") + databaseName.trimmed()
                << QStringLiteral("SERVER NAME=") + server << QStringLiteral("USER NAME=xqv")
                << QStringLiteral("OPEN MODE=READ/WRITE")
                << commonConnectionLines(Settings::current().password);
    if (c->backend() == platform::db::Backend::SQLite)
        registerBusinessProcedures(*c);
    c->open();
    return c;
}

} // namespace data
