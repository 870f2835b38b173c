/*
 * Carries values both ways between a control and one field of the current row. Signals of the set
 * pass through refresh() to onRefresh, where the control can read value(); write() raises
 * m_writing, so signals sent during its setValue() call stop at refresh().
 */
#include "FieldLink.h"

#include "platform/core/Error.h"
#include "platform/db/DataSet.h"

namespace platform::ui {

using platform::db::DataSet;

FieldLink::FieldLink(QObject *parent)
    : QObject(parent)
{
}

void FieldLink::bind(DataSet *set, const QString &field)
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_set = set;
    m_field = field;
    if (set) {
        m_connections << connect(set, &DataSet::opened, this, &FieldLink::refresh)
                      << connect(set, &DataSet::closed, this, &FieldLink::refresh)
                      << connect(set, &DataSet::reset, this, &FieldLink::refresh)
                      << connect(set, &DataSet::currentRowChanged, this, &FieldLink::refresh)
                      << connect(set, &DataSet::rowChanged, this,
                                 [this](int row, int field) {
                                     // A change in another row cannot affect the control, and a
                                     // negative field number stands for the whole row.
                                     if (!m_set || row != m_set->currentRow())
                                         return;
                                     if (field < 0 || field == m_set->fieldIndex(m_field))
                                         refresh();
                                 })
                      << connect(set, &QObject::destroyed, this, &FieldLink::refresh);
    }
    refresh();
}

bool FieldLink::isActive() const
{
    return m_set && m_set->isActive() && m_set->hasField(m_field);
}

QVariant FieldLink::value() const
{
    if (!isActive() || m_set->currentRow() < 0)
        return {};
    return m_set->value(m_field);
}

void FieldLink::write(const QVariant &value)
{
    if (!isActive())
        throw platform::Error(QStringLiteral("Field '%1' is not available").arg(m_field));
    const QVariant old = this->value();
    // Null flags are compared separately so that null and 0 count as different. Without a current
    // row even null is written, since the write adds the row.
    if (m_set->currentRow() >= 0 && old.isNull() == value.isNull() && old == value)
        return;
    m_writing = true;
    try {
        m_set->setValue(m_field, value);
    } catch (...) {
        // Left raised after a failure, the flag would block all later refreshes.
        m_writing = false;
        throw;
    }
    m_writing = false;
}

void FieldLink::refresh()
{
    if (!m_writing && onRefresh)
        onRefresh();
}

} // namespace platform::ui
