#pragma once

#include "CodeListDialog.h"
#include "CustomerSearchSql.h"

class QLabel;
class QPushButton;
class TDMConfig;
class TFaGetProvince;
class TFaGetSalesman;
class TFaSelectCustomerAttr;

namespace platform::db {
class Connection;
}

namespace platform::ui {
class DbEdit;
}

// Search of a customer by code (begins with), phone, fax, Thai and English name (contain),
// salesman, province and customer attributes. The opener creates or reuses the dialog (see the
// opener functions below), may set ShowBlocked, runs it modally and on OK reads ReturnCode and
// ReturnName (both empty when the result was empty; the modal result stays OK). The Thai name
// of the last search is kept for the run in the data module's LastCustomerName and shown again on
// the next showing when the settings row's ShowLastSearch is 'Y'; the other boxes keep what was
// typed in this instance.
//
// Only customers with a valid province and salesman are listed: the query joins both.
class TF_SearchCustomer : public CodeListDialog
{
    Q_OBJECT

public:
    // `config` gives the captions' language (English for a user who does not read Thai).
    TF_SearchCustomer(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
    ~TF_SearchCustomer() override;

    // True while both modules live and are these: a kept dialog is reused only then.
    bool madeWith(const TDM &dm, const TDMConfig &config) const;

    // Input: off (the default, and what every opener uses) lists only customers whose Blocked
    // is 'N'; on lists every customer whose Blocked is not 'Z'.
    bool ShowBlocked = false;
    // Output, set when the dialog closes.
    QString ReturnCode;
    QString ReturnName;

    // The one-row holder of the pickers' ids (SalesId, ProvinceId), never written.
    platform::db::Query QNull;

    QLabel *Label2;
    platform::ui::DbEdit *CustomerCode;
    QLabel *Label3;
    platform::ui::DbEdit *PhoneNo;
    QLabel *LFax;
    platform::ui::DbEdit *Fax;
    QLabel *Name;
    platform::ui::DbEdit *CustomerName;
    QLabel *Label1;
    platform::ui::DbEdit *CustomerNameEng;
    // The attribute ranges, read again on every show.
    TFaSelectCustomerAttr *FaSelectCustomerAttr1;
    // Display-only pickers, filled through their search buttons; their ids go to QNull.
    TFaGetSalesman *FaGetSalesman1;
    TFaGetProvince *FaGetProvince1;
    QPushButton *BtSearch;
    QPushButton *Btok;
    QPushButton *BtCancel;

    // The dialog's handlers.
    void BtSearchClick();
    // Sets the sort key from the clicked column and searches again.
    void ListDataTitleClick(const QString &field);
    void CustomerNameExit();

    // What the boxes, pickers and attribute ranges ask for now, as the search builds its query
    // from it (an attribute cell being edited counts as typed).
    customersearch::CustomerFilter filter();

    // The program-wide sort key of this dialog class, set to the code on every show.
    static customersearch::CustomerSort &sortKey();

protected:
    void FormShow() override;
    void FormClose(int &result) override;
    void runSearch() override { BtSearchClick(); }
    // The sort key of the class that is shown (each dialog class keeps its own).
    virtual customersearch::CustomerSort &currentSortKey() const { return sortKey(); }
    // The connection the search and the holder run on.
    platform::db::Connection &connection() const;

private:
    void setEnglishCaptions();

    TDMConfig &m_config;
    QPointer<QObject> m_configAlive;
};

// The customer search of a company that works with a head-office customer list: the same
// dialog, whose opener may point its data sets at the head-office database before showing it
// and sets the caption and HeadOfficeOnline itself. It keeps a sort key of its own.
class TF_SearchCustomerPos : public TF_SearchCustomer
{
    Q_OBJECT

public:
    TF_SearchCustomerPos(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
    ~TF_SearchCustomerPos() override;

    // Set and read by the opener: the head office answered its reachability probe. The dialog
    // itself does not use it.
    bool HeadOfficeOnline = false;

    // Closes the search, the holder and the data sets of the pickers and the attribute grid and
    // makes them run on `connection` from their next opening on. The connection must outlive
    // the dialog or be replaced before it is destroyed.
    void useConnection(platform::db::Connection &connection);

    static customersearch::CustomerSort &sortKey();

    // The province picker's search button, routed through the dialog.
    void FaGetProvince1BtSearchShipProvinceClick();

protected:
    customersearch::CustomerSort &currentSortKey() const override { return sortKey(); }
};

// The instance of the ordinary search shared by its openers (cleared when it is destroyed).
extern TF_SearchCustomer *F_SearchCustomer;
// The head-office search, created on first use and kept for the run.
extern TF_SearchCustomerPos *F_SearchCustomerPos;

// --- the openers -----------------------------------------------------------------------------

// The chosen customer after a search; `accepted` is false for a Cancel (the opener then leaves
// its field as it is). An OK with an empty result gives accepted with an empty code.
struct CustomerChoice
{
    bool accepted = false;
    QString code;
    QString name;
};

// The openers take the caller's data modules; a kept dialog made with other modules is replaced
// (see keptDialog).

// The customer picker without the head-office link: a new dialog for this one search, with
// ShowBlocked off, freed afterwards. A kept instance of another opener is freed first, so the
// next opener of either kind starts with a fresh dialog.
CustomerChoice SearchCustomerOnce(TDM &dm, TDMConfig &config);
// The customer range frame of the reports: the shared instance, created when no live one
// exists, shown and left alive with what was typed in it.
CustomerChoice SearchCustomerKept(TDM &dm, TDMConfig &config);
// The dialog of the customer picker with the head-office link, created on first use and kept for
// the run; the picker sets its caption, HeadOfficeOnline and connection before it runs it with
// RunCustomerSearch.
TF_SearchCustomerPos &CustomerSearchPos(TDM &dm, TDMConfig &config);
// Runs `dialog` modally and reads its result.
CustomerChoice RunCustomerSearch(TF_SearchCustomer &dialog);
