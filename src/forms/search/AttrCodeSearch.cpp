/*
 * Lists the codes of one attribute group, filtered by description, and leaves the chosen code in
 * ReturnCode. FormShow resets the filter and queries at once, so AttrGroupId has to be set before
 * the dialog is shown; RunSQL repeats the query with the current filter, and FormClose takes the
 * result from the current row.
 */
#include "AttrCodeSearch.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/KeyPreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

AttrCodeSearch::AttrCodeSearch(TDM &dm, const AttrCodeSearchSettings &settings, QWidget *parent)
    : CodeListDialog(dm, settings.objectName, QStringLiteral("ListData"), parent)
    , m_settings(settings)
{
    setWindowTitle(settings.caption);
    setFixedSize(settings.size);
    LbDescription = new QLabel(QStringLiteral("รายละเอียด"), this);
    LbDescription->setObjectName(QStringLiteral("LbDescription"));
    LbDescription->setGeometry(8, 10, 60, 21);
    Description = new platform::ui::DbEdit(this);
    Description->setObjectName(QStringLiteral("Description"));
    Description->setGeometry(72, 8, settings.descriptionWidth, 21);
    FullWord = new QCheckBox(QStringLiteral("หาเต็มคำ"), this);
    FullWord->setObjectName(QStringLiteral("FullWord"));
    FullWord->setGeometry(settings.fullWordLeft, 10, 80, 17);
    grid()->setGeometry(settings.grid);
    okButton()->setGeometry(settings.okButton);
    cancelButton()->setGeometry(settings.cancelButton);
    grid()->setColumns(
        {{QStringLiteral("DESCRIPTION"), QStringLiteral("รายละเอียด"), settings.descriptionColumn},
         {QStringLiteral("CODE"), QStringLiteral("รหัส"), settings.codeColumn}});
    grid()->onDblClick = [this] { accept(); };
    if (settings.searchOnChange) {
        Description->onChange = [this] {
            // Keeps text changes made while the dialog is hidden from running a query.
            if (isVisible())
                RunSQL();
        };
    }
    setTabOrder(Description, FullWord);
    setTabOrder(FullWord, grid());
}

void AttrCodeSearch::FormShow()
{
    // The filter is reset before the query, so a reused dialog does not open with its previous
    // search.
    FullWord->setChecked(false);
    Description->clear();
    RunSQL();
    // Comes after RunSQL, which may have moved the focus to the grid, so the setting decides where
    // it ends up.
    if (!m_settings.gridFocusOnShow)
        Description->setFocus();
    else if (hasRows())
        grid()->setFocus();
}

void AttrCodeSearch::RunSQL()
{
    const bool rows
        = runQuery(m_settings.query(AttrGroupId, Description->text(), FullWord->isChecked()));
    // Searching as the user types keeps the focus in the text box, so typing goes on.
    if (rows && !m_settings.searchOnChange)
        grid()->setFocus();
}

void AttrCodeSearch::FormClose(int &result)
{
    // Cancelling, or accepting an empty list, yields an empty string and so clears a code from an
    // earlier showing.
    ReturnCode = result == Accepted && hasRows() ? currentText(QStringLiteral("Code")) : QString();
}
