#include "HeadCustomerCopy.h"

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

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// The local id of the code `code` in `table` or, when the company lacks it, the lowest id there.
QVariant localIdOrLowest(Connection &business, const QString &table, const QVariant &code)
{
    if (!isNull(code) && !code.toString().trimmed().isEmpty()) {
        const QVariant id
            = single(business, QStringLiteral("SELECT Id FROM %1 WHERE Code = :Code").arg(table),
                     {{QStringLiteral("Code"), code.toString().trimmed()}});
        if (!isNull(id))
            return id;
    }
    return single(business, QStringLiteral("SELECT MIN(Id) FROM %1").arg(table));
}

QVariant localProvince(Connection &business, const QVariantHash &head)
{
    const QString code = head.value(QStringLiteral("ProvinceCode")).toString().trimmed();
    if (code.isEmpty())
        return {}; // the head office has none: no empty 'CITY' entry
    const QString find
        = QStringLiteral("SELECT Id FROM Misc WHERE GroupCode = 'CITY' AND Code = :Code");
    const QVariantHash bind {{QStringLiteral("Code"), code}};
    QVariant id = single(business, find, bind);
    if (isNull(id)) {
        business.execute(
            QStringLiteral("INSERT INTO Misc (GroupCode, Code, Description, Blocked) "
                           "VALUES ('CITY', :Code, :Description, 'N')"),
            {{QStringLiteral("Code"), code},
             {QStringLiteral("Description"), head.value(QStringLiteral("ProvinceName"))}});
        id = single(business, find, bind);
    }
    return id;
}

} // namespace

const QStringList &copiedCustomerColumns()
{
    static const QStringList columns = {QStringLiteral("Code"),
                                        QStringLiteral("CustomerGroup"),
                                        QStringLiteral("HeadCode"),
                                        QStringLiteral("Vendor"),
                                        QStringLiteral("Name"),
                                        QStringLiteral("NameShort"),
                                        QStringLiteral("TaxNumber"),
                                        QStringLiteral("TaxCode"),
                                        QStringLiteral("Address1"),
                                        QStringLiteral("Address2"),
                                        QStringLiteral("Address3"),
                                        QStringLiteral("Province"),
                                        QStringLiteral("ZIPCode"),
                                        QStringLiteral("PhoneNo"),
                                        QStringLiteral("FaxNo"),
                                        QStringLiteral("OpenAccount"),
                                        QStringLiteral("DueDays"),
                                        QStringLiteral("CreditLimit"),
                                        QStringLiteral("Salesman"),
                                        QStringLiteral("Transport"),
                                        QStringLiteral("PriceLevel"),
                                        QStringLiteral("DirectCus"),
                                        QStringLiteral("Remark"),
                                        QStringLiteral("Picture"),
                                        QStringLiteral("LocalCustomer"),
                                        QStringLiteral("DropCredit"),
                                        QStringLiteral("Blocked"),
                                        QStringLiteral("Barcode"),
                                        QStringLiteral("BarCodeId"),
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
                                        QStringLiteral("DiscRate1"),
                                        QStringLiteral("DiscName2"),
                                        QStringLiteral("DiscRate2"),
                                        QStringLiteral("DiscName3"),
                                        QStringLiteral("DiscRate3"),
                                        QStringLiteral("CustomerOther"),
                                        QStringLiteral("BranchHead"),
                                        QStringLiteral("BranchCode"),
                                        QStringLiteral("Zone")};
    return columns;
}

QString normalisedCode(const QString &code)
{
    return code.trimmed().toUpper();
}

QVariantHash readHeadCustomer(Connection &head, const QString &code)
{
    QStringList columns;
    for (const QString &c : copiedCustomerColumns())
        columns << QStringLiteral("C.") + c;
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
    if (q.isEmpty())
        return row;
    // Keyed by the names asked for: a server that folds unquoted names to lower case would
    // otherwise hand back keys the copy never finds, and every column would be copied as NULL.
    for (const QString &f : copiedCustomerColumns()
                                + QStringList {QStringLiteral("Id"),
                                               QStringLiteral("CustomerGroupCode"),
                                               QStringLiteral("SalesmanCode"),
                                               QStringLiteral("ProvinceCode"),
                                               QStringLiteral("ProvinceName")})
        row.insert(f, q.value(0, f));
    return row;
}

CopyResult copyHeadCustomer(Connection &head, Connection &business, const QString &code)
{
    const QString key = normalisedCode(code);
    if (key.isEmpty())
        return CopyResult::NotFound;
    const QVariantHash customer = readHeadCustomer(head, key);
    if (customer.isEmpty())
        return CopyResult::NotFound;

    platform::db::Transaction transaction(business);
    const QString match = business.dialect().trim(QStringLiteral("Code"));
    const QVariant localId = single(
        business, QStringLiteral("SELECT MIN(Id) FROM Customer WHERE UPPER(%1) = :Code").arg(match),
        {{QStringLiteral("Code"), key}});

    QVariantHash bind;
    for (const QString &c : copiedCustomerColumns())
        bind.insert(c, customer.value(c));
    bind.insert(QStringLiteral("Code"), key);
    bind.insert(QStringLiteral("CustomerGroup"),
                localIdOrLowest(business, QStringLiteral("CustomerGroup"),
                                customer.value(QStringLiteral("CustomerGroupCode"))));
    bind.insert(QStringLiteral("Salesman"),
                localIdOrLowest(business, QStringLiteral("Salesman"),
                                customer.value(QStringLiteral("SalesmanCode"))));
    bind.insert(QStringLiteral("Province"), localProvince(business, customer));
    bind.insert(QStringLiteral("HeadCode"), QVariant(QMetaType(QMetaType::QString)));
    bind.insert(QStringLiteral("Vendor"), QVariant(QMetaType(QMetaType::Int)));
    bind.insert(QStringLiteral("BarCodeId"), 0);
    for (const char *rate : {"DiscRate1", "DiscRate2", "DiscRate3", "CreditLimit"}) {
        const QString c = QString::fromLatin1(rate);
        bind.insert(c, customer.value(c).toDouble());
    }

    QStringList params;
    QStringList sets;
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
        bind.insert(QStringLiteral("Id"), localId);
        business.execute(QStringLiteral("UPDATE Customer SET %1 WHERE Id = :Id")
                             .arg(sets.join(QStringLiteral(", "))),
                         bind);
        result = CopyResult::Updated;
    }
    transaction.commit();
    return result;
}

} // namespace headoffice
