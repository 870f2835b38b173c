#pragma once

#include "CodeSearchSql.h"

#include <QString>
#include <QVector>

namespace platform::db {
class Dialect;
}

// The query of the two customer searches, without widgets. Every text the user typed or picked
// reaches the query as a bound parameter, matched literally (LIKE wildcards in it are plain
// characters) and cut to its column's length; only names, joins and order lines chosen by the
// program go into the text.

namespace customersearch {

// The order of the result, chosen by a click on a result-grid title.
enum class CustomerSort {
    Code, // Order By C.Code, also the order after every show
    Name, // the Thai name
    SalesName, // the salesman shown: name, then surname
    Description, // the province's name
    None, // English name, phone, fax: no order clause
};

// The sort key of a clicked result column (field name compared upper-case: NAME, CODE,
// SALESNAME, DESCRIPTION, NAMEENG, PHONENO, FAXNO); false, leaving `key` as it is, for a field
// the grid does not have.
bool sortForField(const QString &fieldName, CustomerSort &key);
// The order line of `key`; empty for CustomerSort::None.
QString orderLine(CustomerSort key);

// What the user asked for. The texts are taken as typed; the query trims them.
struct CustomerFilter
{
    QString code; // the customer code begins with it
    QString phone; // the phone number contains it
    QString fax; // the fax number contains it
    QString name; // the Thai name contains it
    QString nameEng; // the English name contains it
    QString salesmanCode; // the salesman's code begins with it (empty: every salesman)
    QString provinceCode; // the province's code begins with it (empty: every province)
    // Off: only customers whose Blocked is 'N'; on: every customer whose Blocked is not 'Z'.
    bool showBlocked = false;
    // Further conditions ANDed to the query, each a parenthesised predicate on the customer
    // (alias C) with its own parameters, e.g. the ranges of the attribute grid. Their parameter
    // names must differ from each other's and from the ones this query uses (Code, PhoneNo,
    // FaxNo, Name, NameEng, SalesCode, ProvinceCode).
    QVector<codesearch::ConditionLine> conditions;
    CustomerSort sort = CustomerSort::Code;
};

// The search: code, Thai and English name, address lines and province joined by spaces
// ("Description"; a null line reads as empty text, so the others still show), the salesman's
// name and surname joined by two spaces ("SalesName"), phone and fax. Customers are joined to
// their province (Misc) and salesman by inner joins, so a customer without a valid province or
// salesman is never listed. `dialect` gives the concatenation and trimming of the backend the
// query runs on.
codesearch::SearchQuery customerSearch(const CustomerFilter &filter,
                                       const platform::db::Dialect &dialect);

} // namespace customersearch
