#pragma once

#include "CodeListDialog.h"

class QLabel;
class QPushButton;

namespace platform::ui {
class DbEdit;
}

// Search of a salesman by code (begins with), name and surname (contain). Nothing is listed
// until the user searches. On OK the opener reads ReturnCode (empty for an empty list).
class TF_SearchSalesman : public CodeListDialog
{
    Q_OBJECT

public:
    explicit TF_SearchSalesman(TDM &dm, QWidget *parent = nullptr);
    ~TF_SearchSalesman() override;

    QString ReturnCode;

    platform::ui::DbEdit *SCode;
    platform::ui::DbEdit *SName;
    platform::ui::DbEdit *SSurname;
    QPushButton *BSearch;

    void BSearchClick();
    // Sets the sort key of the next search; the rows on screen stay as they are.
    void ListDataTitleBtnClick(const QString &field);

    // The program-wide sort key, reset to the code on every show.
    static codesearch::SalesmanSort &sortKey();

protected:
    void FormShow() override;
    void FormClose(int &result) override;
    void runSearch() override { BSearchClick(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// Created on first use by the salesman picker and kept for the rest of the run.
extern TF_SearchSalesman *F_SearchSalesman;
