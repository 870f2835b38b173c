/*
 * Calls a procedure by name, with inputs and results sharing the list m_params. Parameters have to
 * be added before they are set; execProc() then clears old outputs, takes the route for the
 * connection's backend and converts the values to their declared types for param() to return. The
 * two server routes build a text with "?" markers first and bind in later passes over the same
 * list, so the binding order must follow the order of the markers in the text.
 */
#include "StoredProc.h"

#include "Connection.h"
#include "Dialect.h"
#include "Query.h"

#include "platform/core/Error.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace platform::db {

namespace {

// Gives the type of the variable that carries an Out or InOut value; In parameters are bound
// directly and don't need one.
QString sqlServerType(StoredProc::Type t)
{
    switch (t) {
    case StoredProc::Type::Integer: return QStringLiteral("INT");
    case StoredProc::Type::Float: return QStringLiteral("FLOAT");
    case StoredProc::Type::Text: return QStringLiteral("NVARCHAR(4000)");
    case StoredProc::Type::DateTime: return QStringLiteral("DATETIME");
    }
    return QStringLiteral("NVARCHAR(4000)");
}

// Brings values from different drivers to one type per declaration. Null stays null instead of
// turning into 0 or an empty text.
QVariant normalised(const QVariant &v, StoredProc::Type t)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (t) {
    case StoredProc::Type::Integer: return v.toLongLong();
    case StoredProc::Type::Float: return v.toDouble();
    case StoredProc::Type::Text: return v.toString();
    case StoredProc::Type::DateTime: return dateTimeFromDb(v);
    }
    return v;
}

} // namespace

StoredProc::StoredProc(Connection &connection, QString name)
    : m_connection(&connection)
    , m_name(std::move(name))
{}

void StoredProc::addParam(const QString &name, Direction direction, Type type)
{
    // A second declaration of the same name, in whatever case, is ignored: the first one keeps its
    // direction, type and value.
    if (find(name))
        return;
    m_params.append({name, direction, type, {}});
}

// Returns null for an undeclared name. The pointer refers into m_params, so it must not be kept
// across addParam(), which may move the elements.
StoredProc::Param *StoredProc::find(const QString &name)
{
    for (Param &p : m_params) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

const StoredProc::Param *StoredProc::find(const QString &name) const
{
    return const_cast<StoredProc *>(this)->find(name);
}

void StoredProc::setParam(const QString &name, const QVariant &value)
{
    Param *p = find(name);
    if (!p)
        throw Error(QStringLiteral("Parameter '%1' not found in %2").arg(name, m_name));
    p->value = value;
}

QVariant StoredProc::param(const QString &name) const
{
    const Param *p = find(name);
    if (!p)
        throw Error(QStringLiteral("Parameter '%1' not found in %2").arg(name, m_name));
    return p->value;
}

void StoredProc::close()
{
    for (Param &p : m_params) {
        // InOut values are cleared too, so they must be set again before the next call, while In
        // values stay.
        if (p.direction != Direction::In)
            p.value = QVariant();
    }
}

void StoredProc::execProc()
{
    for (Param &p : m_params) {
        // Clears results of an earlier call, so that a failed call can't leave them behind. InOut
        // values stay, as they are also input.
        if (p.direction == Direction::Out)
            p.value = QVariant();
    }
    switch (m_connection->backend()) {
    case Backend::SQLite: execRegistered(); break;
    case Backend::SqlServer: execSqlServer(); break;
    case Backend::PostgreSQL: execPostgres(); break;
    }
    // Reached only when the call succeeded. Inputs are converted as well: the text "12" set on an
    // Integer parameter reads back as the number 12.
    for (Param &p : m_params)
        p.value = normalised(p.value, p.type);
}

void StoredProc::execRegistered()
{
    m_connection->database(); // opens the connection, as a real procedure call would
    const ProcedureImpl *impl = m_connection->procedure(m_name);
    if (!impl)
        throw Error(QStringLiteral("Could not find stored procedure '%1'.").arg(m_name));
    // Keys are upper-cased, so the implementation must use upper-case names, including any "@". It
    // works on this copy, and only Out and InOut values are taken back; an InOut entry it leaves
    // alone keeps its input value.
    QHash<QString, QVariant> values;
    for (const Param &p : m_params)
        values.insert(p.name.toUpper(), p.value);
    (*impl)(*m_connection, values);
    for (Param &p : m_params) {
        if (p.direction != Direction::In)
            p.value = values.value(p.name.toUpper());
    }
}

void StoredProc::execSqlServer()
{
    // Named arguments make the call independent of the procedure's parameter order; the
    // outputs come back as one row selected after the call.
    QStringList declare, args, select;
    int out = 0;
    for (const Param &p : m_params) {
        if (p.direction == Direction::In) {
            args << QStringLiteral("%1 = ?").arg(p.name);
            continue;
        }
        const QString var = QStringLiteral("@rpqlx_out%1").arg(++out);
        declare << QStringLiteral("DECLARE %1 %2;").arg(var, sqlServerType(p.type));
        if (p.direction == Direction::InOut)
            declare << QStringLiteral("SET %1 = ?;").arg(var);
        args << QStringLiteral("%1 = %2 OUTPUT").arg(p.name, var);
        select << var;
    }
    // For @A In, @B InOut Integer and @C Out Text, the variables are @rpqlx_out1 INT, set from a
    // marker, and @rpqlx_out2 NVARCHAR(4000). EXEC then gets "@A = ?, @B = @rpqlx_out1 OUTPUT, @C
    // = @rpqlx_out2 OUTPUT", and the final SELECT returns both variables. NOCOUNT keeps row-count
    // messages from arriving ahead of that row.
    QString sql = QStringLiteral("SET NOCOUNT ON; ") + declare.join(QLatin1Char(' '))
                  + QStringLiteral(" EXEC ") + m_name + QLatin1Char(' ')
                  + args.join(QStringLiteral(", ")) + QLatin1Char(';');
    if (!select.isEmpty())
        sql += QStringLiteral(" SELECT ") + select.join(QStringLiteral(", ")) + QLatin1Char(';');
    QSqlQuery q(m_connection->database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw m_connection->failure(q.lastError());
    // The markers in the SET lines stand before those in EXEC, so InOut values are bound first and
    // In values second, whatever their order in m_params. In the example above that is @B, then
    // @A.
    for (const Param &p : m_params) {
        if (p.direction == Direction::InOut)
            q.addBindValue(m_connection->dialect().toDb(p.value));
    }
    for (const Param &p : m_params) {
        if (p.direction == Direction::In)
            q.addBindValue(m_connection->dialect().toDb(p.value));
    }
    if (!q.exec())
        throw m_connection->failure(q.lastError());
    if (!select.isEmpty() && q.next()) {
        // Counts output columns only; they were selected in the order of m_params, so skipping In
        // parameters keeps both in step.
        int i = 0;
        for (Param &p : m_params) {
            if (p.direction != Direction::In)
                p.value = q.value(i++);
        }
    }
}

void StoredProc::execPostgres()
{
    // Named notation, as on SQL Server: the call does not depend on the parameters' order.
    QStringList marks;
    for (const Param &p : m_params) {
        if (p.direction == Direction::Out)
            continue;
        // PostgreSQL argument names have no "@", so "@DocCode" is passed as "DocCode => ?". Out
        // parameters get no marker, since they come back as columns of the result.
        QString name = p.name;
        if (name.startsWith(QLatin1Char('@')))
            name.remove(0, 1);
        marks << name + QStringLiteral(" => ?");
    }
    QSqlQuery q(m_connection->database());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT * FROM %1(%2)").arg(m_name, marks.join(QStringLiteral(", ")))))
        throw m_connection->failure(q.lastError());
    for (const Param &p : m_params) {
        if (p.direction != Direction::Out)
            q.addBindValue(m_connection->dialect().toDb(p.value));
    }
    if (!q.exec())
        throw m_connection->failure(q.lastError());
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (Param &p : m_params) {
            if (p.direction == Direction::In)
                continue;
            QString column = p.name;
            if (column.startsWith(QLatin1Char('@')))
                column.remove(0, 1);
            // PostgreSQL folds unquoted names to lower case, so "@DocCode" is looked up as
            // "doccode". Without such a column, or without a row, an Out parameter stays null and
            // an InOut one keeps its input.
            const int idx = rec.indexOf(column.toLower());
            if (idx >= 0)
                p.value = q.value(idx);
        }
    }
}

} // namespace platform::db
