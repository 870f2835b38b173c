// Linked into the widget tests only while the database layer's dialect code is not in the
// tree (see CMakeLists.txt): the one function of it that DataSet needs, with the same contract.
#include "platform/db/Dialect.h"

#include <QDateTime>

namespace platform::db {

QDateTime dateTimeFromDb(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    const QString text = value.toString().trimmed();
    for (const char *format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

} // namespace platform::db
