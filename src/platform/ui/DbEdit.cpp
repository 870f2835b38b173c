/*
 * Carries text between a line edit and its bound field: textHasChanged() passes edits to the link,
 * and showField() brings the field's value back with m_showing raised so that it is not written
 * again.
 */
#include "DbEdit.h"

#include "platform/db/DataSet.h"

#include <QKeyEvent>

namespace platform::ui {

DbEdit::DbEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_link(this)
{
    m_link.onRefresh = [this] { showField(); };
    connect(this, &QLineEdit::textChanged, this, &DbEdit::textHasChanged);
}

void DbEdit::setUpperCase(bool on)
{
    m_upperCase = on;
    // Converts text already in the edit, which no keystroke would otherwise trigger.
    if (on)
        textHasChanged(text());
}

void DbEdit::bind(platform::db::DataSet *set, const QString &field)
{
    m_link.bind(set, field);
}

void DbEdit::showField()
{
    if (!m_link.isBound())
        return;
    m_showing = true;
    const QVariant v = m_link.value();
    // Stays empty for a null field, so null and empty text look alike.
    QString t;
    if (v.isValid() && !v.isNull())
        t = m_link.dataSet()->asString(m_link.fieldName());
    setText(t);
    setReadOnly(!m_link.isActive());
    m_showing = false;
}

void DbEdit::textHasChanged(const QString &text)
{
    if (m_upperCase) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText() moves the cursor to the end, which would disturb typing in the middle of a
            // word.
            const int pos = cursorPosition();
            setText(upper); // comes back here with the capitals
            setCursorPosition(pos);
            // The nested call has already written the capitals and run onChange, so going on would
            // do both twice, the second time with the old text.
            return;
        }
    }
    if (!m_showing && m_link.isActive())
        m_link.write(text);
    if (onChange)
        onChange();
}

void DbEdit::keyPressEvent(QKeyEvent *event)
{
    if (runKeyDown(*this, event))
        return;
    QLineEdit::keyPressEvent(event);
}

void DbEdit::focusEntered()
{
    if (onEnter)
        onEnter();
}

void DbEdit::focusExited()
{
    if (onExit)
        onExit();
}

} // namespace platform::ui
