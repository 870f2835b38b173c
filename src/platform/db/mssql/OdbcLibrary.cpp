/*
 * Loads the ODBC driver manager at run time and offers its functions as a table of pointers, with
 * helpers for wide text, error records and the list of drivers. The first call of api() fills the
 * table through load(), and later calls reuse it. diagnostics() and installedDrivers() fetch their
 * functions from api(), so they throw when the library could not be loaded.
 */
#include "OdbcLibrary.h"

#include "platform/core/Error.h"
#include "platform/core/RuntimeLibrary.h"

#include <QLibrary>

#include <iterator>

namespace platform::db::odbc {

namespace {

// Reports failure in `problem` instead of throwing. All the lookups share that one field, which
// api() tests before it hands out the table.
Api load()
{
    Api a;
    static QLibrary library; // stays loaded for the rest of the run
    const QString failed = loadRuntimeLibrary(library, QStringLiteral("odbc"), QStringLiteral("2"),
                                              {QStringLiteral("odbc32")});
    if (!failed.isEmpty()) {
        a.problem = failed;
        return a;
    }
    resolveSymbol(library, "SQLAllocHandle", a.allocHandle, a.problem);
    resolveSymbol(library, "SQLFreeHandle", a.freeHandle, a.problem);
    resolveSymbol(library, "SQLSetEnvAttr", a.setEnvAttr, a.problem);
    resolveSymbol(library, "SQLGetConnectAttr", a.getConnectAttr, a.problem);
    resolveSymbol(library, "SQLGetStmtAttr", a.getStmtAttr, a.problem);
    resolveSymbol(library, "SQLSetStmtAttr", a.setStmtAttr, a.problem);
    resolveSymbol(library, "SQLExecDirectW", a.execDirectW, a.problem);
    resolveSymbol(library, "SQLMoreResults", a.moreResults, a.problem);
    resolveSymbol(library, "SQLNumResultCols", a.numResultCols, a.problem);
    resolveSymbol(library, "SQLFetch", a.fetch, a.problem);
    resolveSymbol(library, "SQLGetData", a.getData, a.problem);
    resolveSymbol(library, "SQLDescribeColW", a.describeColW, a.problem);
    resolveSymbol(library, "SQLCloseCursor", a.closeCursor, a.problem);
    resolveSymbol(library, "SQLGetDiagRecW", a.getDiagRecW, a.problem);
    resolveSymbol(library, "SQLDriversW", a.driversW, a.problem);
    return a;
}

} // namespace

const Api &api()
{
    // A failed load is kept as well: each later call throws the same message without trying again.
    static const Api a = load(); // thread-safe, once
    if (!a.problem.isEmpty())
        throw Error(QStringLiteral("The ODBC driver manager could not be loaded: %1").arg(a.problem));
    return a;
}

// A negative length means the text ends with a zero, which is then searched for; otherwise the
// length counts UTF-16 units, not bytes.
QString fromWide(const SQLWCHAR *text, qsizetype length)
{
    static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
    if (length < 0) {
        length = 0;
        while (text[length])
            ++length;
    }
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text), length);
}

std::u16string toWide(const QString &text)
{
    // The result is a copy with storage of its own, so it stays valid after `text` is gone. Its
    // size is in UTF-16 units; a character outside the basic plane counts as two.
    return std::u16string(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
}

QList<Diagnostic> diagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    QList<Diagnostic> out;
    const Api &a = api();
    // ODBC numbers its records from 1. The loop normally ends at the first number without a
    // record; the bound stops it after 49.
    for (SQLSMALLINT i = 1; i < 50; ++i) {
        SQLWCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLWCHAR message[1024] = {};
        const SQLRETURN r = a.getDiagRecW(handleType, handle, i, state, &native, message,
                                          SQLSMALLINT(std::size(message)), &length);
        if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO)
            break;
        // ODBC reports the full length even when it had to cut the message to fit. With a length
        // of 3000 only the 1023 units before the closing zero are read, never past the buffer.
        const qsizetype shown = qMin<qsizetype>(length, qsizetype(std::size(message)) - 1);
        out.append({fromWide(state, -1), int(native), fromWide(message, shown)});
    }
    return out;
}

QString messageOf(const QList<Diagnostic> &records)
{
    QStringList texts;
    for (const Diagnostic &d : records) {
        // Several records may carry the same text; it is shown once, at its first place.
        if (!texts.contains(d.message))
            texts << d.message;
    }
    return texts.join(QLatin1Char(' '));
}

QStringList installedDrivers()
{
    const Api &a = api();
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(a.allocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return {};
    // The version must be declared before the environment is used for anything else; the driver
    // manager refuses the listing without it.
    a.setEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    QStringList names;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // The first call asks for the first driver and the later ones for the next, until a call no
    // longer succeeds. That may be the end of the list or an error; either way the names gathered
    // so far are returned.
    for (;;) {
        SQLWCHAR name[512] = {};
        SQLWCHAR attributes[2048] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT attributesLength = 0;
        const SQLRETURN r = a.driversW(env, direction, name, SQLSMALLINT(std::size(name)),
                                       &nameLength, attributes,
                                       SQLSMALLINT(std::size(attributes)), &attributesLength);
        if (!SQL_SUCCEEDED(r))
            break;
        names << fromWide(name, -1);
        direction = SQL_FETCH_NEXT;
    }
    // The loop is left only by its break, so the environment is freed on that path too.
    a.freeHandle(SQL_HANDLE_ENV, env);
    return names;
}

} // namespace platform::db::odbc
