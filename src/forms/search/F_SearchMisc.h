#pragma once

#include "CodeListDialog.h"

class QLabel;

namespace platform::ui {
class DbEdit;
}

// Search of one group of the shared code list Misc ("CITY", "PTYPE", "PGROUP"). The opener sets
// MiscGroup and the caption, shows the dialog and, on OK, reads ReturnCode and
// ReturnDescription (both empty when the list was empty).
class TF_SearchMisc : public CodeListDialog
{
    Q_OBJECT

public:
    explicit TF_SearchMisc(TDM &dm, QWidget *parent = nullptr);
    ~TF_SearchMisc() override;

    QString MiscGroup;
    QString ReturnCode;
    QString ReturnDescription;

    QLabel *Label1;
    platform::ui::DbEdit *EnterString;

    void MiscSearchRun();
    void ListDataTitleBtnClick(const QString &field);

    // The dialog's own program-wide sort pair (apart from the grid searches' pair).
    static SearchSortState &sortState();

protected:
    void FormShow() override;
    void FormClose(int &result) override;
    void runSearch() override;
    // Down in the search text goes to the grid; the rest as every code-list search.
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

private:
    bool inSearchText() const;
};

// The instance shared by the openers: the product search creates it when there is none and
// leaves it alive (or replaces it when it was made with another data module); the province picker
// creates its own and frees it, which clears this reference (the destructor clears it whenever it
// points at the dialog being destroyed).
extern TF_SearchMisc *F_SearchMisc;
