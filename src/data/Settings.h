#pragma once

#include "platform/db/Backend.h"

#include <QString>

namespace data {

// Program settings, read from RPQLX.ini in the working directory (beside Server.Dat), each
// overridable by an environment variable:
//   [database] backend (RPQLX_BACKEND), datafolder (RPQLX_DATA_FOLDER), password
//   (RPQLX_DB_PASSWORD), odbcdriver (RPQLX_ODBC_DRIVER), port (RPQLX_DB_PORT), host
//   (RPQLX_DB_HOST; PostgreSQL, empty: the server of Server.Dat), prefix (RPQLX_DB_PREFIX;
//   PostgreSQL, put before every database name)
//   [mail] host (RPQLX_MAIL_HOST), userid (RPQLX_MAIL_USERID), from (RPQLX_MAIL_FROM),
//   to (RPQLX_MAIL_TO)
// There is no built-in password: an unset password is empty. The password is never logged.
struct Settings
{
    platform::db::BackendOptions database;
    QString password;
    QString mailHost;
    QString mailUserId;
    QString mailFrom;
    QString mailTo;

    static Settings load(const QString &directory = QString());
    // The settings of this run (loaded once on first use; tests may replace them).
    static Settings &current();
};

} // namespace data
