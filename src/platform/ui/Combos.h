#pragma once

#include "Controls.h"
#include "FieldLink.h"
#include "FocusEvents.h"

#include <QComboBox>
#include <QPointer>

namespace platform::ui {

// A drop-down list that shows one column of a lookup data set and stores the row's key in the
// bound field. The list is read again whenever the lookup set opens or resets. A stored key
// that the list does not hold shows an empty selection. onChange runs when the user picks a
// row and when code calls setKeyValue(), not when the field changes under it.
class DbLookupCombo : public QComboBox, public FocusHandler, public ControlEvents
{
    Q_OBJECT

public:
    explicit DbLookupCombo(QWidget *parent = nullptr);

    void setLookup(platform::db::DataSet *list, const QString &keyField, const QString &listField);
    void bind(platform::db::DataSet *set, const QString &field);
    FieldLink &link() { return m_link; }

    // Key of the row shown; null when none is.
    QVariant keyValue() const;
    // Selects the row of `key` (null: none) and writes the key into the bound field.
    void setKeyValue(const QVariant &key);
    // Reads the lookup set again.
    void refill();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusEntered() override;
    void focusExited() override;

private:
    void showField();
    int indexOfKey(const QVariant &key) const;

    FieldLink m_link;
    QPointer<platform::db::DataSet> m_list;
    QString m_keyField;
    QString m_listField;
    QList<QMetaObject::Connection> m_listConnections;
    bool m_showing = false;
};

// A drop-down of mapped items: each item is "Name<TAB>Code"; the list shows the names and the
// combo's value is the code of the chosen one (an item without a tab is its own code).
// Optionally bound to a field that stores the code.
class MappedCombo : public QComboBox, public FocusHandler, public ControlEvents
{
    Q_OBJECT

public:
    explicit MappedCombo(QWidget *parent = nullptr);

    void setMapItems(const QStringList &items);
    QStringList mapItems() const { return m_items; }
    void bind(platform::db::DataSet *set, const QString &field);

    // Code of the chosen item; empty when none is chosen.
    QString value() const;
    // Chooses the item of `code` (none when no item has it); writes the bound field.
    void setValue(const QString &code);

    static QString nameOf(const QString &item);
    static QString codeOf(const QString &item);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusEntered() override;
    void focusExited() override;

private:
    void showField();

    FieldLink m_link;
    QStringList m_items;
    bool m_showing = false;
};

} // namespace platform::ui
