#pragma once

// The few ODBC calls the SQL Server adapter makes itself beside Qt's ODBC driver: plain batches
// with a time-out, the statement time-out of prepared statements, the installed drivers. The
// driver manager (unixODBC's libodbc, Windows' odbc32) is loaded at the first call, so a
// workstation on another backend never loads it.

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <QString>
#include <QStringList>

namespace platform::db::odbc {

struct Api
{
    SQLRETURN(SQL_API *allocHandle)(SQLSMALLINT, SQLHANDLE, SQLHANDLE *) = nullptr;
    SQLRETURN(SQL_API *freeHandle)(SQLSMALLINT, SQLHANDLE) = nullptr;
    SQLRETURN(SQL_API *setEnvAttr)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) = nullptr;
    SQLRETURN(SQL_API *getConnectAttr)(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER,
                                       SQLINTEGER *) = nullptr;
    SQLRETURN(SQL_API *getStmtAttr)(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER,
                                    SQLINTEGER *) = nullptr;
    SQLRETURN(SQL_API *setStmtAttr)(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER) = nullptr;
    SQLRETURN(SQL_API *execDirectW)(SQLHSTMT, SQLWCHAR *, SQLINTEGER) = nullptr;
    SQLRETURN(SQL_API *moreResults)(SQLHSTMT) = nullptr;
    SQLRETURN(SQL_API *numResultCols)(SQLHSTMT, SQLSMALLINT *) = nullptr;
    SQLRETURN(SQL_API *fetch)(SQLHSTMT) = nullptr;
    SQLRETURN(SQL_API *getData)(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN,
                                SQLLEN *) = nullptr;
    SQLRETURN(SQL_API *describeColW)(SQLHSTMT, SQLUSMALLINT, SQLWCHAR *, SQLSMALLINT,
                                     SQLSMALLINT *, SQLSMALLINT *, SQLULEN *, SQLSMALLINT *,
                                     SQLSMALLINT *) = nullptr;
    SQLRETURN(SQL_API *closeCursor)(SQLHSTMT) = nullptr;
    SQLRETURN(SQL_API *getDiagRecW)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLWCHAR *, SQLINTEGER *,
                                    SQLWCHAR *, SQLSMALLINT, SQLSMALLINT *) = nullptr;
    SQLRETURN(SQL_API *driversW)(SQLHENV, SQLUSMALLINT, SQLWCHAR *, SQLSMALLINT, SQLSMALLINT *,
                                 SQLWCHAR *, SQLSMALLINT, SQLSMALLINT *) = nullptr;
    QString problem; // empty when every function was found
};

// The loaded driver manager; throws platform::Error naming what is missing.
const Api &api();

// Text to and from the driver manager's two-byte characters (UTF-16 on both systems).
QString fromWide(const SQLWCHAR *text, qsizetype length);
std::u16string toWide(const QString &text);

// One diagnostic record of a failed call.
struct Diagnostic
{
    QString state;   // SQLSTATE, e.g. "08S01"
    int native = 0;  // the server's or the driver's error number
    QString message;
};
QList<Diagnostic> diagnostics(SQLSMALLINT handleType, SQLHANDLE handle);
// The messages of `records` joined as Qt's ODBC driver joins them.
QString messageOf(const QList<Diagnostic> &records);

// The names of the installed ODBC drivers, as the driver manager lists them.
QStringList installedDrivers();

} // namespace platform::db::odbc
