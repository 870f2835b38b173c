#pragma once

#include "CodeSearchSql.h"

#include <QString>
#include <QStringList>

namespace platform::db {
class Dialect;
}

// The query of the invoice search (picking lists and bills), without widgets. Every text the
// user typed or picked is a bound parameter, matched literally and cut to its column.
namespace invoicesearch {

// What the user asked for; the texts as typed (the query trims them).
struct InvoiceFilter
{
    QString number; // the invoice number begins with it
    QString customerCode; // the customer's code begins with it
    QString ivType; // the invoice type begins with it: "B" picking lists, "A" bills
    QString refJobNo; // the sales order's job-notice number contains it
    QString quoNo; // the quotation number of the sales order contains it
    QString soNo; // the sales-order number contains it
    QString subType; // the code of the sub-type chosen; empty for every sub-type
    bool thai = true; // the customer's Thai name, else the English one
};

// The search: the invoice with its customer, salesman, department, live billing note, sales
// order and quotation, and the greatest "RcNo ( dd/mm/yyyy )" of its live receipts (RcNO).
// Opening balances are never listed. Newest date first, then the highest number. Lines 1, 5 and
// 6 are the ones the dialog rewrites (columns, conditions, order).
codesearch::SearchQuery invoiceSearch(const InvoiceFilter &filter,
                                      const platform::db::Dialect &dialect);

// The sub-type codes that the numbering series name for the document code `docCode`: of every
// series code in `seriesCodes` that begins with `docCode`, the tail from the character after
// the document code and a one-character separator (or, with `monthlySeries`, after a two-digit
// month as well: "IV-CP" and "IV01-CP" both give "CP"). Empty tails are left out; each code
// once, in the order first met.
QStringList subtypeCodes(const QStringList &seriesCodes, const QString &docCode,
                         bool monthlySeries);

} // namespace invoicesearch
