#pragma once

#include "CodeSearchSql.h"

#include "platform/db/Query.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QPushButton;
class TDM;

namespace platform::ui {
class DbGrid;
class KeyPreview;
} // namespace platform::ui

// What the plain code-list search dialogs share: the query QSearch on the business database of
// the data module the dialog is made with,
// its grid, the buttons OK ("เลือก") and Cancel ("ไม่เลือก"), key preview, and the show and
// close hooks of a descendant. A modal result of OK is QDialog::Accepted.
class CodeListDialog : public QDialog
{
    Q_OBJECT

public:
    ~CodeListDialog() override;

    platform::db::Query QSearch;
    // The data module the dialog was made with (its business connection runs QSearch).
    TDM &dm() const { return m_dm; }
    // True while that module lives and is `dm`: a kept dialog is reused only then.
    bool madeWith(const TDM &dm) const;
    platform::ui::DbGrid *grid() const { return m_grid; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Ends the dialog through FormClose, which sets the outputs and may change the result.
    void done(int result) override;

protected:
    // `gridName` is the grid's object name ("ListData", "DgSearch"); the grid is created here
    // and placed by the descendant.
    CodeListDialog(TDM &dm, const QString &objectName, const QString &gridName, QWidget *parent);

    // Closes QSearch, takes `query` and opens it; true when rows came back.
    bool runQuery(const codesearch::SearchQuery &query);
    // True when the focused control is the grid (its name, upper-cased, is the grid's).
    bool gridFocused() const;
    // The current row's value of `field` as text; empty when the query has no rows.
    QString currentText(const QString &field) const;
    bool hasRows() const { return QSearch.isActive() && !QSearch.isEmpty(); }
    // The 1-based position of `field` in the result (0 when it is not there).
    int resultPosition(const QString &field) const;

    platform::ui::KeyPreview *keyPreview() const { return m_keys; }

    virtual void FormShow() = 0;
    // Sets the outputs for `result` (Accepted or Rejected); may turn an OK into a Cancel.
    virtual void FormClose(int &result) = 0;
    // The search that Enter runs outside the grid.
    virtual void runSearch() = 0;
    // The keys every code-list search shares, seen before the focused control: Enter chooses
    // the current row when the grid has the focus and runs the search anywhere else; Escape
    // closes without a choice. Both keys are taken. A descendant with more keys extends it.
    virtual void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers);

    void showEvent(QShowEvent *event) override;

private:
    TDM &m_dm;
    QPointer<QObject> m_dmAlive; // cleared when the module is destroyed
    platform::ui::DbGrid *m_grid;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    platform::ui::KeyPreview *m_keys;
};

// The kept dialog of an opener (one instance per run, reused by later openers): `kept` is
// reused when it was made with `modules` (the data modules its constructor takes); one made with
// other modules, or whose module is gone, is freed and a new one is made with `modules`, so that
// a dialog never searches in another module's database. A run has one module; tests make several.
template<class Dialog, class... Modules> Dialog &keptDialog(Dialog *&kept, Modules &...modules)
{
    if (kept && !kept->madeWith(modules...)) {
        delete kept;
        kept = nullptr;
    }
    if (!kept)
        kept = new Dialog(modules...);
    return *kept;
}
