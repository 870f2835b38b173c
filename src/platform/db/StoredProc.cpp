/*
 * Keeps the declared parameters of a server procedure and hands them to the connection's adapter,
 * which makes the call and works on the same list. Callers declare parameters first, then set
 * values, run the procedure and read the results by name. The connection is held by pointer and
 * not owned, so it must outlive the object.
 */
#include "StoredProc.h"

#include "Adapter.h"
#include "Connection.h"
#include "Dialect.h"

#include "platform/core/Error.h"

#include <QDateTime>

namespace platform::db {

namespace {

// Brings a value to the declared type, so callers see the same type whichever backend ran the
// call. Null stays null instead of turning into 0 or an empty text.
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
    // A repeated name, in any letter case, is ignored: the first declaration keeps its type,
    // direction and value.
    if (find(name))
        return;
    m_params.append({name, direction, type, {}});
}

// The pointer leads into m_params and holds only until the next addParam(), which may move the
// elements.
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
        if (p.direction != Direction::In)
            p.value = QVariant();
    }
}

void StoredProc::execProc()
{
    // Only pure outputs are cleared; an InOut value is still needed as input.
    for (Param &p : m_params) {
        if (p.direction == Direction::Out)
            p.value = QVariant();
    }
    m_connection->adapter().callProcedure(*m_connection, m_name, m_params);
    // Inputs are converted as well: an Integer set as the text "5" reads back as the number 5.
    for (Param &p : m_params)
        p.value = normalised(p.value, p.type);
}

} // namespace platform::db
