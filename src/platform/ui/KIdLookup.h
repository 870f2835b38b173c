#pragma once

#include "Controls.h"
#include "FieldLink.h"
#include "FocusEvents.h"

#include <QLabel> // complete for the QPointer<QLabel> member
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

namespace platform::db {
class Connection;
}

namespace platform::ui {

// The code lookup edit of every code field that stores a row id. The user types a code (upper
// case); the edit looks it up in its lookup table on the connection it was given, writes the
// row's id into the bound integer field and shows the row's description in its label.
//
// The table, its columns and the filter are program constants: they go into the statement's
// text, the code typed is always a bound parameter (cut to the edit's maximum length). The
// filter is a row condition in the lookup table's own column names ("Status='Y'").
//
// When a code is resolved:
// - setCode() (a code set by the program, e.g. from a search dialog) resolves at once, without
//   any message;
// - a typed code is resolved when the user leaves the edit. An unknown code (not in the table,
//   or filtered out) is told ("ไม่พบรหัส ..."), the id becomes null, the label is cleared, and the
//   edit takes the focus back with the text selected; its exit event does not run then, because
//   the focus never really left. An empty code is never refused by a message: it writes null
//   and clears the label; with allowNull() off, resolved() is false, so the host can refuse it
//   where it validates (the user is not held in an empty field).
// - when the bound field changes under the edit (the host's row moves or is reopened), the edit
//   shows the code and description of the id the field holds (by id alone, without the filter,
//   so a row filtered out since keeps its code on screen); no row or a null id shows nothing.
//
// Codes are compared as stored: the code typed, trimmed and in upper case, must equal the
// column's value (a case-insensitive collation on SQL Server also finds lower-case codes).
// The lookup connection may be switched at run time (setLookupDatabase); the next lookup runs
// on the new one. Database errors propagate as platform::Error.
class TKIdLookup : public QLineEdit, public FocusHandler, public ControlEvents
{
    Q_OBJECT

public:
    explicit TKIdLookup(QWidget *parent = nullptr);

    // K_LookupDataBase: not owned; must outlive the edit or be replaced first.
    void setLookupDatabase(platform::db::Connection *connection);
    platform::db::Connection *lookupDatabase() const { return m_connection; }
    // K_LookupTableName, K_LookupEditField, K_LookupIDField.
    void setLookupTable(const QString &table, const QString &codeField, const QString &idField);
    QString lookupTable() const { return m_table; }
    QString lookupEditField() const { return m_codeField; }
    QString lookupIdField() const { return m_idField; }
    // K_DescriptionField: may be changed at run time; empty shows no description.
    void setDescriptionField(const QString &field) { m_descriptionField = field; }
    QString descriptionField() const { return m_descriptionField; }
    // K_DescriptionLabel: not owned (a label of the same form); null shows the description
    // nowhere.
    void setDescriptionLabel(QLabel *label) { m_label = label; }
    QLabel *descriptionLabel() const { return m_label; }
    // K_Filter: empty for none.
    void setFilter(const QString &condition) { m_filter = condition; }
    QString filter() const { return m_filter; }
    // K_AllowNull.
    void setAllowNull(bool on) { m_allowNull = on; }
    bool allowNull() const { return m_allowNull; }
    // On (the default): an unknown code typed is refused on leaving, as described above. Off,
    // for a host that takes what is typed as the start of codes (a search's filter): leaving
    // resolves the code without a message and the exit event runs.
    void setRefusesUnknownCode(bool on) { m_refusesUnknown = on; }
    bool refusesUnknownCode() const { return m_refusesUnknown; }

    // DataSource/DataField: the integer field that receives the id; null unbinds.
    void bind(platform::db::DataSet *set, const QString &field);
    FieldLink &link() { return m_link; }

    // Sets the code and resolves it at once (id into the field, description into the label).
    void setCode(const QString &code);
    // Resolves the text now, as leaving the edit does, without a message. Returns resolved().
    bool resolve();

    // The code as typed, trimmed.
    QString code() const { return text().trimmed(); }
    // The id of the code last resolved; null for an empty or unknown code.
    QVariant idValue() const { return m_id; }
    // The description of the code last resolved; empty when none.
    QString description() const { return m_description; }
    // True when the last resolution found a row, or the code is empty and allowNull() is on.
    bool resolved() const { return m_resolved; }
    // Enabled and visible: the host may put the focus here.
    bool canFocus() const;

    static QString unknownCodeMessage(const QString &code);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusEntered() override;
    void focusExited() override;

private:
    struct Row
    {
        bool found = false;
        QVariant id;
        QString code;
        QString description;
    };
    Row findByCode(const QString &code) const;
    Row findById(const QVariant &id) const;
    Row runLookup(const QString &condition, const QVariant &value, bool withFilter) const;
    void apply(const Row &row, bool writeField);
    void showField();
    void upperCaseText(const QString &text);

    platform::db::Connection *m_connection = nullptr;
    QString m_table;
    QString m_codeField;
    QString m_idField;
    QString m_descriptionField;
    QPointer<QLabel> m_label;
    QString m_filter;
    bool m_allowNull = false;
    bool m_refusesUnknown = true;
    FieldLink m_link;
    QVariant m_id;
    QString m_description;
    bool m_resolved = false;
    bool m_showing = false;
};

} // namespace platform::ui
