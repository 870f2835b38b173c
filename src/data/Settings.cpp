/*
 * Builds the run's settings from the ini file and the environment, and derives the report server's
 * options from them. Each value goes through pick, where the environment wins over the file. The
 * result is held in one shared object that current() creates on first use, so the working
 * directory at that moment decides which file is read.
 */
#include "Settings.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QSettings>

namespace data {

namespace {

QString pick(const QSettings &ini, const char *key, const char *env, const QString &fallback = {})
{
    const QByteArray fromEnv = qgetenv(env);
    // Tests for null, not for empty: a variable set to the empty text still hides the ini value
    // and the fallback.
    if (!fromEnv.isNull())
        return QString::fromUtf8(fromEnv);
    return ini.value(QLatin1String(key), fallback).toString();
}

} // namespace

Settings Settings::load(const QString &directory)
{
    const QString dir = directory.isEmpty() ? QDir::currentPath() : directory;
    QSettings ini(QDir(dir).filePath(QStringLiteral("RPQLX.ini")), QSettings::IniFormat);
    Settings s;
    s.database.backend = platform::db::backendFromName(
        pick(ini, "database/backend", "RPQLX_BACKEND", QStringLiteral("sqlite")));
    QString folder = pick(ini, "database/datafolder", "RPQLX_DATA_FOLDER", QStringLiteral("data"));
    // A relative folder is resolved against the settings directory, not the process's: with
    // "/srv/app" and "data" the result is "/srv/app/data".
    if (QDir::isRelativePath(folder))
        folder = QDir(dir).filePath(folder);
    s.database.dataFolder = QDir::cleanPath(folder);
    s.database.odbcDriver = pick(ini, "database/odbcdriver", "RPQLX_ODBC_DRIVER").trimmed();
    s.database.encrypt = pick(ini, "database/encrypt", "RPQLX_DB_ENCRYPT").trimmed();
    s.database.trustServerCertificate = pick(ini, "database/trustservercertificate",
                                             "RPQLX_DB_TRUST_SERVER_CERTIFICATE").trimmed();
    s.database.odbcAttributes = pick(ini, "database/odbcattributes", "RPQLX_ODBC_ATTRIBUTES").trimmed();
    bool ok = false;
    // No port: the backend's own (a named SQL Server instance is then found by its browser).
    const int port = pick(ini, "database/port", "RPQLX_DB_PORT").toInt(&ok);
    // An unset, non-numeric, zero or negative port leaves the default of the backend options in
    // place.
    if (ok && port > 0)
        s.database.port = port;
    s.database.host = pick(ini, "database/host", "RPQLX_DB_HOST");
    s.database.databasePrefix = pick(ini, "database/prefix", "RPQLX_DB_PREFIX");
    s.password = pick(ini, "database/password", "RPQLX_DB_PASSWORD");
    s.reportHost = pick(ini, "reports/host", "RPQLX_REPORT_HOST").trimmed();
    const int reportPort = pick(ini, "reports/port", "RPQLX_REPORT_PORT").toInt(&ok);
    s.reportPort = ok ? reportPort : 0;
    s.mailHost = pick(ini, "mail/host", "RPQLX_MAIL_HOST");
    s.mailUserId = pick(ini, "mail/userid", "RPQLX_MAIL_USERID");
    s.mailFrom = pick(ini, "mail/from", "RPQLX_MAIL_FROM");
    s.mailTo = pick(ini, "mail/to", "RPQLX_MAIL_TO");
    return s;
}

std::optional<platform::db::BackendOptions> Settings::reportDatabase() const
{
    if (reportHost.isEmpty() || platform::db::isEmbedded(database.backend))
        return std::nullopt;
    // Works on a copy, so the business connection's options keep their own host and port.
    platform::db::BackendOptions o = database;
    o.host = reportHost;
    if (reportPort > 0)
        o.port = reportPort;
    return o;
}

Settings &Settings::current()
{
    // Returned by reference: a change made through it is seen by every later call in the process.
    static Settings s = load();
    return s;
}

} // namespace data
