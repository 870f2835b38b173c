/*
 * Copies one customer from the head office database into a company's database, inserting it or
 * updating the row that has the same code. The head row is read first, together with the codes
 * behind its group, salesman and province ids, because ids of one database mean nothing in the
 * other. Those codes are then resolved to local ids, a few columns are reset, and the row is
 * written. The local lookups and writes share one transaction, and one column list drives the
 * reading, the binding and both statements.
 */
#include "HeadCustomerCopy.h"

#include "HeadCustomerFields.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace headoffice {

using platform::db::Connection;
using platform::db::Query;

namespace {

// The one value of `sql` (a single row and column), or null when it returns no row.
QVariant single(Connection &c, const QString &sql, const QVariantHash &bind = {})
{
    Query q(c, sql);
    for (auto it = bind.begin(); it != bind.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0, 0);
}

// Covers both forms of "nothing": the invalid variant single() returns when there is no row, and a
// null value read from a row, such as MIN(Id) over an empty table.
bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// The local id of the code `code` in `table` or, when the company lacks it, the lowest id there.
QVariant localIdOrLowest(Connection &business, const QString &table, const QVariant &code)
{
    // The table name is put into the SQL text because an identifier cannot be bound; the callers
    // pass fixed literals. The code itself is bound.
    if (!isNull(code) && !code.toString().trimmed().isEmpty()) {
        const QVariant id
            = single(business, QStringLiteral("SELECT Id FROM %1 WHERE Code = :Code").arg(table),
                     {{QStringLiteral("Code"), code.toString().trimmed()}});
        if (!isNull(id))
            return id;
    }
    // With local ids 3 and 8 and no row for the wanted code, the result is 3. An empty table
    // yields null, which is then stored as the customer's reference.
    return single(business, QStringLiteral("SELECT MIN(Id) FROM %1").arg(table));
}

QVariant localProvince(Connection &business, const QVariantHash &head)
{
    const QString code = head.value(customer::ProvinceCode).toString().trimmed();
    if (code.isEmpty())
        return {}; // the head office has none: no empty 'CITY' entry
    const QString find
        = QStringLiteral("SELECT Id FROM Misc WHERE GroupCode = 'CITY' AND Code = :Code");
    const QVariantHash bind {{QStringLiteral("Code"), code}};
    QVariant id = single(business, find, bind);
    if (isNull(id)) {
        // A missing city is added with the head office's description and then looked up again by
        // code to learn its id. This runs inside the caller's transaction, so the new entry is
        // committed together with the customer.
        business.execute(QStringLiteral("INSERT INTO Misc (GroupCode, Code, Description, Blocked) "
                                        "VALUES ('CITY', :Code, :Description, 'N')"),
                         {{QStringLiteral("Code"), code},
                          {QStringLiteral("Description"), head.value(customer::ProvinceName)}});
        id = single(business, find, bind);
    }
    return id;
}

} // namespace

// The one list of columns to copy. A name added here must exist in the Customer table of both
// databases, and its value is copied unchanged unless copyHeadCustomer replaces it. Id is left out
// on purpose of the statements built from the list: the two databases number their rows
// separately.
const QStringList &copiedCustomerColumns()
{
    static const QStringList columns = {customer::Code,
                                        customer::CustomerGroup,
                                        customer::HeadCode,
                                        customer::Vendor,
                                        QStringLiteral("Name"),
                                        QStringLiteral("NameShort"),
                                        QStringLiteral("TaxNumber"),
                                        QStringLiteral("TaxCode"),
                                        QStringLiteral("Address1"),
                                        QStringLiteral("Address2"),
                                        QStringLiteral("Address3"),
                                        customer::Province,
                                        QStringLiteral("ZIPCode"),
                                        QStringLiteral("PhoneNo"),
                                        QStringLiteral("FaxNo"),
                                        QStringLiteral("OpenAccount"),
                                        QStringLiteral("DueDays"),
                                        customer::CreditLimit,
                                        customer::Salesman,
                                        QStringLiteral("Transport"),
                                        QStringLiteral("PriceLevel"),
                                        QStringLiteral("DirectCus"),
                                        QStringLiteral("Remark"),
                                        QStringLiteral("Picture"),
                                        QStringLiteral("LocalCustomer"),
                                        QStringLiteral("DropCredit"),
                                        QStringLiteral("Blocked"),
                                        QStringLiteral("Barcode"),
                                        customer::BarCodeId,
                                        QStringLiteral("Email"),
                                        QStringLiteral("Website"),
                                        QStringLiteral("AddDate"),
                                        QStringLiteral("Currency"),
                                        QStringLiteral("fob"),
                                        QStringLiteral("statementperiod"),
                                        QStringLiteral("billperiod"),
                                        QStringLiteral("chqperiod"),
                                        QStringLiteral("NameEng"),
                                        QStringLiteral("DiscountStr"),
                                        QStringLiteral("DistanceKm"),
                                        QStringLiteral("DistanceCost"),
                                        QStringLiteral("PictureMap"),
                                        QStringLiteral("DiscName1"),
                                        customer::DiscRate1,
                                        QStringLiteral("DiscName2"),
                                        customer::DiscRate2,
                                        QStringLiteral("DiscName3"),
                                        customer::DiscRate3,
                                        QStringLiteral("CustomerOther"),
                                        QStringLiteral("BranchHead"),
                                        QStringLiteral("BranchCode"),
                                        QStringLiteral("Zone")};
    return columns;
}

// " ab1 " becomes "AB1". The same form serves for searching and for the code that is stored.
QString normalisedCode(const QString &code)
{
    return code.trimmed().toUpper();
}

QVariantHash readHeadCustomer(Connection &head, const QString &code)
{
    // The prefix is needed because the joined tables have columns of the same name, such as Code.
    QStringList columns;
    for (const QString &c : copiedCustomerColumns())
        columns << QStringLiteral("C.") + c;
    // Left joins keep a customer without a group, salesman or province; the codes are then null.
    // The 'CITY' test belongs to the join for the same reason: in the WHERE clause it would drop
    // customers that have no province.
    Query q(head,
            QStringLiteral("SELECT C.Id, %1, G.Code AS CustomerGroupCode, S.Code AS SalesmanCode, "
                           "M.Code AS ProvinceCode, M.Description AS ProvinceName "
                           "FROM Customer C "
                           "LEFT JOIN CustomerGroup G ON G.Id = C.CustomerGroup "
                           "LEFT JOIN Salesman S ON S.Id = C.Salesman "
                           "LEFT JOIN Misc M ON M.Id = C.Province AND M.GroupCode = 'CITY' "
                           "WHERE C.Code = :Code")
                .arg(columns.join(QStringLiteral(", "))));
    q.setParam(QStringLiteral("Code"), normalisedCode(code));
    q.open();
    QVariantHash row;
    // An empty hash means "not found". A row that was found has every key, even where the value is
    // null, so the caller can tell the two apart.
    if (q.isEmpty())
        return row;
    // Keyed by the names asked for: a server that folds unquoted names to lower case would
    // otherwise hand back keys the copy never finds, and every column would be copied as NULL.
    for (const QString &f : copiedCustomerColumns()
             + QStringList {customer::Id, customer::CustomerGroupCode, customer::SalesmanCode,
                            customer::ProvinceCode, customer::ProvinceName})
        row.insert(f, q.value(0, f));
    return row;
}

// Returns NotFound for a blank code or an unknown customer before the transaction starts, so
// nothing is written in those cases.
CopyResult copyHeadCustomer(Connection &head, Connection &business, const QString &code)
{
    const QString key = normalisedCode(code);
    if (key.isEmpty())
        return CopyResult::NotFound;
    const QVariantHash row = readHeadCustomer(head, key);
    if (row.isEmpty())
        return CopyResult::NotFound;

    platform::db::Transaction transaction(business);
    // The stored code is trimmed and upper-cased in the query to match the normalised key, so a
    // local "ab1 " is found for "AB1" and updated instead of being inserted a second time.
    const QString match = business.dialect().trim(QStringLiteral("Code"));
    // MIN returns one row in every case: the lowest id when several local customers match, or null
    // when none does, which leads to the insert below.
    const QVariant localId = single(
        business, QStringLiteral("SELECT MIN(Id) FROM Customer WHERE UPPER(%1) = :Code").arg(match),
        {{QStringLiteral("Code"), key}});

    // Starts with the head office's values as they are. The inserts after the loop replace entries
    // under the same keys, so they have to come after it.
    QVariantHash bind;
    for (const QString &c : copiedCustomerColumns())
        bind.insert(c, row.value(c));
    bind.insert(customer::Code, key);
    bind.insert(customer::CustomerGroup,
                localIdOrLowest(business, QStringLiteral("CustomerGroup"),
                                row.value(customer::CustomerGroupCode)));
    bind.insert(
        customer::Salesman,
        localIdOrLowest(business, QStringLiteral("Salesman"), row.value(customer::SalesmanCode)));
    bind.insert(customer::Province, localProvince(business, row));
    // Typed nulls: the columns are written as NULL while the binding still knows their type. On an
    // update this also clears what the local row held there.
    bind.insert(customer::HeadCode, QVariant(QMetaType(QMetaType::QString)));
    bind.insert(customer::Vendor, QVariant(QMetaType(QMetaType::Int)));
    bind.insert(customer::BarCodeId, 0);
    for (QLatin1StringView rate :
         {customer::DiscRate1, customer::DiscRate2, customer::DiscRate3, customer::CreditLimit})
        bind.insert(rate, row.value(rate).toDouble());

    QStringList params;
    QStringList sets;
    // For the column Name this adds ":Name" to the insert's values and "Name = :Name" to the
    // update's assignments. Columns and placeholders come from the same list in the same order and
    // so stay paired.
    for (const QString &c : copiedCustomerColumns()) {
        params << QLatin1Char(':') + c;
        sets << c + QStringLiteral(" = :") + c;
    }
    CopyResult result;
    if (isNull(localId)) {
        business.execute(QStringLiteral("INSERT INTO Customer (%1) VALUES (%2)")
                             .arg(copiedCustomerColumns().join(QStringLiteral(", ")),
                                  params.join(QStringLiteral(", "))),
                         bind);
        result = CopyResult::Inserted;
    } else {
        // Bound only for the update; the insert has no :Id placeholder. The update overwrites
        // every listed column, local changes included.
        bind.insert(customer::Id, localId);
        business.execute(QStringLiteral("UPDATE Customer SET %1 WHERE Id = :Id")
                             .arg(sets.join(QStringLiteral(", "))),
                         bind);
        result = CopyResult::Updated;
    }
    // Comes after the last write, so a city entry added on the way and the customer row take
    // effect together.
    transaction.commit();
    return result;
}

} // namespace headoffice
