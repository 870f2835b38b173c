#include "SqlScript.h"

#include "Adapter.h"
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
    flush();
    return statements;
}

void SqlScript::run(Connection &connection, const QString &text)
{
    for (const QString &statement : split(text)) {
        // Each batch as a plain batch, read to its end, so its results never linger.
        try {
            connection.adapter().executeDirect(connection, connection.database(), statement);
        } catch (const Error &e) {
            throw Error(e.message() + QLatin1Char('\n') + statement.left(200));
        }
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
