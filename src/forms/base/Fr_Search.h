#pragma once

#include "platform/db/Query.h"
#include "platform/ui/Actions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/KeyPreview.h"

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <optional>

class TDM;
class TDMConfig;

// --- what the search dialogs compute without widgets -------------------------------------------

// The sort chosen by clicking column titles, shared by every search dialog of the run.
struct SearchSortState
{
    QString lastField; // upper-case name of the field last sorted on
    bool descendingNext = false;
};
SearchSortState &ProgramSortState();

// Rewrites every line of `sql` that contains "ORDER BY " (any case) into the text before it
// followed by "Order By <column>" (1-based), alternating ascending and descending for repeated
// clicks on the same field as `state` remembers. Returns false, changing nothing, for a field
// that is not sorted on (a blob, or a REMARK or MEMO column).
bool SortByTitle(QStringList &sql, const QString &field, int column, bool isBlob,
                 SearchSortState &state);

// The background of a search-grid row: a cancelled document (DelFlag 'Y') red, else a settled
// one (Clear 'Y') blue, else an inactive entry (Active 'N') red, else black for the selected row
// and white for the others; the first of the three fields the set has decides. No value when the
// set has none of them (the grid keeps its own colours).
std::optional<QColor> SearchRowBackground(const platform::db::DataSet &set, int row, bool selected);

// The statements that purge a cancelled row of `tableName` (trimmed; an IvHd or SoHd header
// takes its IvShip or SoShip rows first), each with the row's Id bound as :Id. Empty when the
// table name is empty or is not a plain identifier: nothing is purged then.
QStringList PurgeSql(const QString &tableName);

// --- the dialog ---------------------------------------------------------------------------------

// The base of the grid search dialogs. A descendant supplies the query text and the grid
// columns, rewrites its condition lines in BtSearchClick before calling the base one, and sets
// ReturnField when it shows. The caller sets TableName, shows the dialog with ShowModal() and on
// QDialog::Accepted reads ReturnValue. The dialog searches the business database of `dm` and
// reads the user's language and delete right from `config`; both outlive it.
class TFrSearch : public QDialog
{
    Q_OBJECT

public:
    TFrSearch(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
    ~TFrSearch() override;

    // --- components ------------------------------------------------------------------------
    QFrame *PanelHeader;
    QLabel *Label3;
    platform::ui::DbEdit *Code;
    QPushButton *BtSearch;
    QPushButton *BtOk;
    QPushButton *BtCancel;
    platform::ui::DbGrid *DgSearch;
    platform::db::Query QSearch; // on the business database; DgSearch shows it

    // --- result protocol -------------------------------------------------------------------
    QString TableName;
    QString ReturnField;
    QString ReturnValue;

    // Shows the dialog modally (through the modal runner); returns its result.
    int ShowModal();

    // "Document Was Deleted" in the user's language.
    QString CancelledMessage() const;
    static QString CancelReasonPrefix() { return QStringLiteral("สาเหตุยกเลิก : "); }

    // --- handlers --------------------------------------------------------------------------
    virtual void FormShow();
    virtual void BtSearchClick();
    // Decides ReturnValue for the modal result `result`; false refuses the close.
    virtual bool FormClose(int &result);
    virtual void FormKeyDown(int &key, Qt::KeyboardModifiers shift);
    virtual void FormKeyPress(QChar &key);
    virtual void DgSearchDblClick();
    virtual void DgSearchGetCellParams(int row, const QString &field, bool selected,
                                       platform::ui::CellParams &params);
    virtual void DgSearchTitleBtnClick(const QString &field);
    virtual void DgSearchMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                                   Qt::KeyboardModifiers shift);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    TDM &dm() const { return m_dm; }
    TDMConfig &config() const { return m_config; }
    // The form's key preview (a hosted grid that needs Enter switches it off while focused).
    platform::ui::KeyPreview *keyPreview() const { return m_keyPreview; }

private:
    void purgeCurrentRow();

    TDM &m_dm;
    TDMConfig &m_config;
    platform::ui::KeyPreview *m_keyPreview;
    platform::ui::HintWindow *m_hints;
    QStringList m_gridHint;
};
