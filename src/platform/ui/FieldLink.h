#pragma once

#include "platform/db/DataSet.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform::ui {

// Binds a control to one field of a data set's current row. The link calls onRefresh whenever
// what the control shows may have changed (the set opened, closed or reset, the current row
// moved, the field or the whole row changed) except while the control itself is writing, so
// typing is never overwritten by its own echo. The field is looked up by name on every use, so
// a set may be bound before it is opened.
class FieldLink : public QObject
{
    Q_OBJECT

public:
    explicit FieldLink(QObject *parent = nullptr);

    // `set` may be null (unbinds). The set is not owned.
    void bind(platform::db::DataSet *set, const QString &field);
    platform::db::DataSet *dataSet() const { return m_set; }
    const QString &fieldName() const { return m_field; }
    bool isBound() const { return m_set && !m_field.isEmpty(); }
    // The set is open and has the field.
    bool isActive() const;
    // The bound field of the current row; an invalid QVariant when inactive or without a row.
    QVariant value() const;
    // Writes into the current row (the set goes into edit first; an empty set gets a new row).
    // Writing the value the field already has changes nothing. Throws platform::Error when the
    // link is not active.
    void write(const QVariant &value);

    std::function<void()> onRefresh;

private:
    void refresh();

    QPointer<platform::db::DataSet> m_set;
    QString m_field;
    QList<QMetaObject::Connection> m_connections;
    bool m_writing = false;
};

} // namespace platform::ui
