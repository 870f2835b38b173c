#include "SqlScript.h"

#include "Connection.h"

#include "platform/core/Error.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace platform::db {

QStringList SqlScript::split(const QString &text)
{
    QStringList statements;
    QStringList current;
    const QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                  .split(QLatin1Char('\n'));
    auto flush = [&] {
        const QString s = current.join(QLatin1Char('\n')).trimmed();
        if (!s.isEmpty())
            statements << s;
        current.clear();
    };
    for (const QString &line : lines) {
        if (line.trimmed() == QLatin1String("/"))
            flush();
        else
            current << line;
    }
    // The last statement needs no "/" after it. Blank pieces are dropped in flush(), so "A", "/",
    // "/", "B" on four lines gives two statements.
    flush();
    return statements;
}

void SqlScript::run(Connection &connection, const QString &text)
{
    for (const QString &statement : split(text)) {
        QSqlQuery q(connection.database());
        // A plain batch: under ODBC a scrollable cursor would send the statement as a server
        // cursor, where CREATE PROCEDURE (which must begin its batch) has no place.
        q.setForwardOnly(true);
        if (!q.exec(statement))
            throw connection.failure(q.lastError(), statement.left(200));
    }
}

void SqlScript::runFile(Connection &connection, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("Cannot read the SQL script %1: %2").arg(path, f.errorString()));
    run(connection, QString::fromUtf8(f.readAll()));
}

} // namespace platform::db
