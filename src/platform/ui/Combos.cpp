/*
 * Two combo boxes that show a text, store a key or code behind it as item data, and exchange that
 * value with a data set field through a FieldLink. A refresh of the link leads to showField, which
 * selects the matching item; a choice goes the other way, first into the field and then to
 * onChange. DbLookupCombo fills itself from a lookup set, MappedCombo from a list of strings. In
 * both, m_showing marks the time in which the combo is being changed by its own code.
 */
#include "Combos.h"

#include "platform/db/DataSet.h"

#include <QKeyEvent>

namespace platform::ui {

using platform::db::DataSet;

namespace {

// A null key matches nothing, not even another null. Text is compared first, without outer blanks,
// then the numeric value: "007" and 7 are the same key, while "abc" and 0 are not.
bool sameKey(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid())
        return false;
    // Keys come back from different drivers as int, qlonglong, double or text. Two keys are
    // the same number only when both read as one: a text that is no number reads as 0.
    if (a.toString().trimmed() == b.toString().trimmed())
        return true;
    bool aIsNumber = false;
    bool bIsNumber = false;
    const double x = a.toDouble(&aIsNumber);
    const double y = b.toDouble(&bIsNumber);
    return aIsNumber && bIsNumber && x == y;
}

} // namespace

// --- DbLookupCombo ---------------------------------------------------------------------------

DbLookupCombo::DbLookupCombo(QWidget *parent)
    : QComboBox(parent)
    , m_link(this)
{
    m_link.onRefresh = [this] { showField(); };
    // activated comes only from a user's choice, not from setCurrentIndex, so showing a field
    // value never writes it back. Without an active link the choice is not stored, but onChange
    // still runs.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QVariant key = itemData(index);
        if (m_link.isActive())
            m_link.write(key);
        if (onChange)
            onChange();
    });
}

void DbLookupCombo::setLookup(DataSet *list, const QString &keyField, const QString &listField)
{
    // Without this, the former lookup set would go on refilling the combo.
    for (const auto &c : std::as_const(m_listConnections))
        disconnect(c);
    m_listConnections.clear();
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    if (list) {
        m_listConnections << connect(list, &DataSet::opened, this, &DbLookupCombo::refill)
                          << connect(list, &DataSet::reset, this, &DbLookupCombo::refill)
                          << connect(list, &DataSet::closed, this, &DbLookupCombo::refill);
    }
    // Fills at once if the set is already open; a null or closed set empties the list.
    refill();
}

void DbLookupCombo::refill()
{
    // Holds back showField while the list is incomplete, when a valid key might not be found yet.
    m_showing = true;
    clear();
    if (m_list && m_list->isActive() && m_list->hasField(m_keyField)
        && m_list->hasField(m_listField)) {
        if (m_list->canFetchMore())
            m_list->fetchAll(); // a lookup list is short; the whole list is offered
        for (int row = 0; row < m_list->rowCount(); ++row)
            addItem(m_list->value(row, m_listField).toString(), m_list->value(row, m_keyField));
    }
    // Has to be reset before showField, which returns at once while it is set.
    m_showing = false;
    showField();
}

void DbLookupCombo::bind(DataSet *set, const QString &field)
{
    m_link.bind(set, field);
}

int DbLookupCombo::indexOfKey(const QVariant &key) const
{
    // The first match wins; -1 passed on to setCurrentIndex clears the selection.
    for (int i = 0; i < count(); ++i) {
        if (sameKey(itemData(i), key))
            return i;
    }
    return -1;
}

QVariant DbLookupCombo::keyValue() const
{
    return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant();
}

void DbLookupCombo::setKeyValue(const QVariant &key)
{
    setCurrentIndex(indexOfKey(key));
    // setCurrentIndex does not emit activated, so the write and onChange are done here. What is
    // written is the key of the row selected: an unknown key writes a null value, not the key
    // passed in.
    if (m_link.isActive())
        m_link.write(currentIndex() >= 0 ? itemData(currentIndex()) : QVariant());
    if (onChange)
        onChange();
}

void DbLookupCombo::showField()
{
    if (!m_link.isBound() || m_showing)
        return;
    m_showing = true;
    setCurrentIndex(indexOfKey(m_link.value()));
    // The link is bound at this point, so the combo is enabled exactly when the link is active.
    setEnabled(m_link.isActive() || !m_link.isBound());
    m_showing = false;
}

void DbLookupCombo::keyPressEvent(QKeyEvent *event)
{
    if (!runKeyDown(*this, event))
        QComboBox::keyPressEvent(event);
}

void DbLookupCombo::focusEntered()
{
    if (onEnter)
        onEnter();
}

void DbLookupCombo::focusExited()
{
    if (onExit)
        onExit();
}

// --- MappedCombo -----------------------------------------------------------------------------

MappedCombo::MappedCombo(QWidget *parent)
    : QComboBox(parent)
    , m_link(this)
{
    m_link.onRefresh = [this] { showField(); };
    // Unlike activated, this signal also comes when code changes the index. The m_showing test
    // therefore keeps showField and setMapItems from writing to the field or calling onChange.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (m_showing)
            return;
        if (m_link.isActive())
            m_link.write(value());
        if (onChange)
            onChange();
    });
}

QString MappedCombo::nameOf(const QString &item)
{
    // The first tab divides the item: "Open<TAB>O" has the name "Open" and the code "O". Further
    // tabs stay in the code.
    const qsizetype tab = item.indexOf(u'\t');
    return tab < 0 ? item : item.left(tab);
}

QString MappedCombo::codeOf(const QString &item)
{
    const qsizetype tab = item.indexOf(u'\t');
    return tab < 0 ? item : item.mid(tab + 1);
}

void MappedCombo::setMapItems(const QStringList &items)
{
    m_showing = true;
    m_items = items;
    clear();
    for (const QString &item : items)
        addItem(nameOf(item), codeOf(item));
    // Qt selects a row by itself when items enter an empty combo; this takes that choice back.
    setCurrentIndex(-1);
    m_showing = false;
    showField();
}

void MappedCombo::bind(DataSet *set, const QString &field)
{
    m_link.bind(set, field);
}

QString MappedCombo::value() const
{
    return currentIndex() >= 0 ? itemData(currentIndex()).toString() : QString();
}

void MappedCombo::setValue(const QString &code)
{
    int index = -1;
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString() == code) {
            index = i;
            break;
        }
    }
    // Compared before the index is set, because afterwards both would be equal. A changed index
    // writes through the signal handler, an unchanged one below, so either way it happens once.
    const bool same = index == currentIndex();
    setCurrentIndex(index);
    if (same) { // no index change, so write and tell here
        if (m_link.isActive())
            m_link.write(value());
        if (onChange)
            onChange();
    }
}

void MappedCombo::showField()
{
    if (!m_link.isBound())
        return;
    m_showing = true;
    // A null field reads as an empty code, which selects an item with an empty code if there is
    // one, otherwise nothing.
    const QString code = m_link.value().toString();
    int index = -1;
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString() == code) {
            index = i;
            break;
        }
    }
    setCurrentIndex(index);
    m_showing = false;
}

void MappedCombo::keyPressEvent(QKeyEvent *event)
{
    // A key consumed by the form's handler does not reach the combo, so it cannot change the
    // selection.
    if (!runKeyDown(*this, event))
        QComboBox::keyPressEvent(event);
}

void MappedCombo::focusEntered()
{
    if (onEnter)
        onEnter();
}

void MappedCombo::focusExited()
{
    if (onExit)
        onExit();
}

} // namespace platform::ui
