#pragma once

#include "InvoiceSearchSql.h"

#include "forms/base/Fr_Search.h"

#include <QComboBox>

class TFaGetCustomer;

// The invoice search: picks a picking list or a bill by its number, customer, job-notice,
// quotation or sales-order number and sub-type, and hands back its IvNo. The caller sets
// TableName ("IvHd") and IvTypeFilter ('B' picking lists, 'A' bills) before each use and may keep
// the instance: each showing clears the number and the customer and refills the sub-types; the
// three reference numbers stay as typed. Cancelled invoices are listed in red and cannot be
// chosen. Invoices belong to the sales module: this search never deletes one.
class TFrSearchIvNo : public TFrSearch
{
    Q_OBJECT

public:
    TFrSearchIvNo(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
    ~TFrSearchIvNo() override;

    QString IvTypeFilter;

    QLabel *LbGetType;
    QComboBox *GetType;
    TFaGetCustomer *FaGetCustomer1;
    QLabel *LbRefJobNo;
    platform::ui::DbEdit *RefJobNo;
    QLabel *LbQuoNo;
    platform::ui::DbEdit *QuoNo;
    QLabel *LbSoNo;
    platform::ui::DbEdit *SoNo;
    // The scratch record the customer picker edits (one integer field, never written).
    platform::db::Query QNull;

    void FormShow() override;
    void BtSearchClick() override;
    // Cancelled invoices are shown, never purged: the base's purge does nothing here.
    void DgSearchMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers shift) override;

    // What the boxes ask for now.
    invoicesearch::InvoiceFilter filter() const;

private:
    void fillSubtypes();
    void setColumns();
};
