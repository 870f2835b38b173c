/*
 * Turns a code into a row id and back with one-row SELECTs on a lookup table. Going in, resolve()
 * takes the edit's text, findByCode() runs the query, and apply() keeps the id and description,
 * fills the label and writes the bound field. Going out, a refresh of the field link runs
 * showField(), which searches by the stored id and calls apply() with writing off. Nothing is
 * found until the connection, table, code column and id column are all set.
 */
#include "KIdLookup.h"

#include "Language.h"

#include "platform/core/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QKeyEvent>
#include <QLabel>

namespace platform::ui {

TKIdLookup::TKIdLookup(QWidget *parent)
    : QLineEdit(parent)
    , m_link(this)
{
    m_link.onRefresh = [this] { showField(); };
    connect(this, &QLineEdit::textChanged, this, &TKIdLookup::upperCaseText);
}

void TKIdLookup::setLookupDatabase(platform::db::Connection *connection)
{
    m_connection = connection;
}

void TKIdLookup::setLookupTable(const QString &table, const QString &codeField,
                                const QString &idField)
{
    m_table = table;
    m_codeField = codeField;
    m_idField = idField;
}

void TKIdLookup::bind(platform::db::DataSet *set, const QString &field)
{
    m_link.bind(set, field);
}

bool TKIdLookup::canFocus() const
{
    return isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus;
}

QString TKIdLookup::unknownCodeMessage(const QString &code)
{
    return pick(QStringLiteral("ไม่พบรหัส %1"), QStringLiteral("Code %1 not found")).arg(code);
}

void TKIdLookup::upperCaseText(const QString &typed)
{
    const QString upper = typed.toUpper();
    if (upper != typed) {
        // setText() moves the cursor to the end, so its place is kept for edits in the middle of a
        // code.
        const int pos = cursorPosition();
        setText(upper); // comes back here with the capitals
        setCursorPosition(pos);
        // The nested call has already run onChange: "Ab" becomes "AB", which passes the test above
        // and is announced once.
        return;
    }
    if (onChange)
        onChange();
}

TKIdLookup::Row TKIdLookup::runLookup(const QString &condition, const QVariant &value,
                                      bool withFilter) const
{
    Row row;
    if (!m_connection || m_table.isEmpty() || m_codeField.isEmpty() || m_idField.isEmpty())
        return row;
    // Fixed aliases let the result be read by the same names whatever columns are configured.
    QString sql
        = QStringLiteral("SELECT %1 AS LookupId, %2 AS LookupCode").arg(m_idField, m_codeField);
    if (!m_descriptionField.isEmpty())
        sql += QStringLiteral(", %1 AS LookupDescription").arg(m_descriptionField);
    sql += QStringLiteral(" FROM %1 WHERE (%2)").arg(m_table, condition);
    // The brackets keep an OR inside the filter from widening the match past the code condition.
    if (withFilter && !m_filter.trimmed().isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(m_filter);
    platform::db::Query q(*m_connection, m_connection->dialect().limitSelect(sql, 1));
    q.setParam(QStringLiteral("LookupValue"), value);
    q.open();
    if (q.isEmpty())
        return row;
    row.found = true;
    row.id = q.value(QStringLiteral("LookupId"));
    row.code = q.asString(QStringLiteral("LookupCode")).trimmed();
    if (!m_descriptionField.isEmpty())
        row.description = q.asString(QStringLiteral("LookupDescription"));
    return row;
}

TKIdLookup::Row TKIdLookup::findByCode(const QString &code) const
{
    // The typed code is only ever bound; an over-long paste is cut as the edit would cut it.
    return runLookup(m_codeField + QStringLiteral(" = :LookupValue"),
                     platform::db::fitToColumn(code.toUpper(), maxLength()), true);
}

TKIdLookup::Row TKIdLookup::findById(const QVariant &id) const
{
    return runLookup(m_idField + QStringLiteral(" = :LookupValue"), id, false);
}

void TKIdLookup::apply(const Row &row, bool writeField)
{
    m_id = row.found ? row.id : QVariant();
    m_description = row.found ? row.description : QString();
    // code() reads the edit, so callers must set the text before calling apply().
    m_resolved = row.found || (code().isEmpty() && m_allowNull);
    if (m_label)
        m_label->setText(m_description);
    if (writeField && m_link.isActive()) {
        const QVariant stored = m_link.value();
        // Writing what the field holds would still mark the row as edited; leave it alone.
        if (stored.isNull() != m_id.isNull() || stored != m_id)
            m_link.write(m_id);
    }
}

bool TKIdLookup::resolve()
{
    // An empty code skips the query; the default Row has found = false, so the id becomes null.
    apply(code().isEmpty() ? Row {} : findByCode(code()), true);
    return m_resolved;
}

void TKIdLookup::setCode(const QString &code)
{
    m_showing = true;
    setText(code);
    m_showing = false;
    resolve();
}

void TKIdLookup::showField()
{
    // m_showing stops a refresh that arrives during setText() from starting a second lookup.
    if (!m_link.isBound() || m_showing)
        return;
    m_showing = true;
    const QVariant v = m_link.value();
    Row row;
    if (m_link.isActive() && v.isValid() && !v.isNull())
        row = findById(v);
    setText(row.found ? row.code : QString());
    // The id came from the field, so it is not written back: if the field holds 7 and no row has
    // id 7, the edit goes blank but the field keeps 7.
    apply(row, false);
    m_showing = false;
}

void TKIdLookup::keyPressEvent(QKeyEvent *event)
{
    if (runKeyDown(*this, event))
        return;
    QLineEdit::keyPressEvent(event);
}

void TKIdLookup::focusEntered()
{
    if (onEnter)
        onEnter();
}

void TKIdLookup::focusExited()
{
    // resolve() must stay first in the test, because it also writes the field when the code is
    // accepted or empty.
    if (!resolve() && !code().isEmpty() && m_refusesUnknown) {
        platform::Dialogs::instance().information(unknownCodeMessage(code()));
        setFocus(Qt::OtherFocusReason);
        selectAll();
        return;
    }
    if (onExit)
        onExit();
}

} // namespace platform::ui
