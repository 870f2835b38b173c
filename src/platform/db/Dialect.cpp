/*
 * Converts values and SELECT texts to the form a backend takes, and reads date-times back from it.
 * The steps common to all backends sit here, while toBackend(), topClause() and limitClause()
 * supply what differs. The object itself comes from the backend's adapter.
 */
#include "Dialect.h"

#include "Adapter.h"

#include "platform/core/Error.h"

#include <QDateTime>
#include <QRegularExpression>

namespace platform::db {

QVariant Dialect::toDb(const QVariant &value) const
{
    // A null string skips this branch and stays null. NUL characters are dropped, so "A", NUL, "B"
    // is bound as "AB".
    if (value.typeId() == QMetaType::QString && !value.isNull()) {
        QString text = value.toString();
        if (text.contains(QChar(0))) {
            text.remove(QChar(0));
            return toBackend(text);
        }
    }
    return toBackend(value);
}

QString sqliteDateTimeText(const QDateTime &value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime dateTimeFromDb(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    static const char *const forms[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                                        "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                                        "yyyy-MM-dd HH:mm", "yyyy-MM-dd"};
    // A form has to fit the whole text, so "2024-03-05" only matches the last one and becomes
    // midnight. Texts that fit none, such as one with a zone offset, go to Qt's ISO parser, which
    // returns an invalid date-time when it fails too.
    for (const char *form : forms) {
        const QDateTime t = QDateTime::fromString(text, QLatin1String(form));
        if (t.isValid())
            return t;
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

QString Dialect::joinParts(const QStringList &parts, const QString &op, const QString &wrap)
{
    QStringList wrapped;
    for (const QString &p : parts)
        wrapped << wrap.arg(p);
    return QStringLiteral("(") + wrapped.join(op) + QStringLiteral(")");
}

QString Dialect::limitSelect(const QString &select, int n) const
{
    static const QRegularExpression head(QStringLiteral("^\\s*SELECT(\\s+DISTINCT)?\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(select);
    if (!m.hasMatch())
        throw Error(QStringLiteral("Not a SELECT statement: %1").arg(select.left(40)));
    // The match ends after the blank that follows SELECT or DISTINCT, so the clause goes in at 7
    // for "SELECT a" and at 16 for "SELECT DISTINCT a". It has to bring its own trailing blank.
    const QString top = topClause(n);
    QString out = select;
    if (!top.isEmpty())
        out.insert(m.capturedEnd(), top);
    return out + limitClause(n);
}

std::unique_ptr<Dialect> Dialect::create(Backend backend)
{
    return Adapter::of(backend).createDialect();
}

} // namespace platform::db
