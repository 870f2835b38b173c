#pragma once

#include "platform/db/Backend.h"

#include <QString>

#include <optional>

namespace data {

// Program settings, read from RPQLX.ini in the working directory (beside Server.Dat), each
// overridable by an environment variable:
//   [database] backend (RPQLX_BACKEND), datafolder (RPQLX_DATA_FOLDER), password
//   (RPQLX_DB_PASSWORD), odbcdriver (RPQLX_ODBC_DRIVER), port (RPQLX_DB_PORT), host
//   (RPQLX_DB_HOST; PostgreSQL, empty: the server of Server.Dat), prefix (RPQLX_DB_PREFIX;
//   PostgreSQL, put before every database name)
//   [reports] host (RPQLX_REPORT_HOST), port (RPQLX_REPORT_PORT)
//   [mail] host (RPQLX_MAIL_HOST), userid (RPQLX_MAIL_USERID), from (RPQLX_MAIL_FROM),
//   to (RPQLX_MAIL_TO)
// There is no built-in password: an unset password is empty. The password is never logged.
struct Settings
{
    platform::db::BackendOptions database;
    QString password;
    // A server the report forms and RPQLX-report read their templates' data from (a read-only
    // standby of the business server); empty: the business server itself. Port 0: the port of
    // [database]. PostgreSQL and SQL Server only; audit entries are always written to the
    // business server.
    QString reportHost;
    int reportPort = 0;
    QString mailHost;
    QString mailUserId;
    QString mailFrom;
    QString mailTo;

    static Settings load(const QString &directory = QString());
    // The backend options of the report server: those of [database] with the report host and
    // port; empty when reports read from the business server (no report host, or SQLite).
    std::optional<platform::db::BackendOptions> reportDatabase() const;
    // The settings of this run (loaded once on first use; tests may replace them).
    static Settings &current();
};

} // namespace data
