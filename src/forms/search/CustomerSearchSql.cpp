/*
 * Turns a CustomerFilter into one SQL query with its parameters, for the backend described by the
 * dialect. customerSearch puts the province and salesman codes into the join conditions, collects
 * the remaining tests in a list joined by And, and appends the order line last. Blank customer
 * texts add no test at all. sortForField and orderLine link a clicked grid column to that order
 * line by way of CustomerSort.
 */
#include "CustomerSearchSql.h"

#include "data/ColumnSizes.h"
#include "platform/db/Dialect.h"
#include "platform/db/Like.h"

namespace customersearch {

using platform::db::LikeMatch;

bool sortForField(const QString &fieldName, CustomerSort &key)
{
    // The three fields that map to None still return true: the caller searches again and gets an
    // unordered result. Only an unknown field returns false.
    const QString upper = fieldName.toUpper();
    if (upper == QLatin1String("CODE"))
        key = CustomerSort::Code;
    else if (upper == QLatin1String("NAME"))
        key = CustomerSort::Name;
    else if (upper == QLatin1String("SALESNAME"))
        key = CustomerSort::SalesName;
    else if (upper == QLatin1String("DESCRIPTION"))
        key = CustomerSort::Description;
    else if (upper == QLatin1String("NAMEENG") || upper == QLatin1String("PHONENO")
             || upper == QLatin1String("FAXNO"))
        key = CustomerSort::None;
    else
        return false;
    return true;
}

QString orderLine(CustomerSort key)
{
    // Code leaves the switch for the final return, which is also the fallback for a value outside
    // the enumeration.
    switch (key) {
    case CustomerSort::Code:
        break;
    case CustomerSort::Name:
        return QStringLiteral("Order By C.Name");
    case CustomerSort::SalesName:
        // The grid shows the salesman as name and surname; the order follows what it shows.
        return QStringLiteral("Order By S.Name, S.Surname");
    case CustomerSort::Description:
        return QStringLiteral("Order By P.Description");
    case CustomerSort::None:
        return {};
    }
    return QStringLiteral("Order By C.Code");
}

namespace {

// One LIKE on a typed text, added when the trimmed text is not empty.
void addLike(codesearch::SearchQuery &q, QStringList &where, const platform::db::Dialect &dialect,
             const QString &column, const QString &param, const QString &typed, LikeMatch match,
             int maxLength)
{
    // A blank text adds neither condition nor parameter, so the two never get out of step and the
    // column is left unrestricted, nulls included.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return;
    where << QStringLiteral("(%1 %2 :%3%4)")
                 .arg(column, dialect.likeIgnoringCase(), param, platform::db::likeEscape());
    q.params.insert(param, platform::db::likePattern(text, match, maxLength));
}

} // namespace

codesearch::SearchQuery customerSearch(const CustomerFilter &filter,
                                       const platform::db::Dialect &dialect)
{
    const QString space = QStringLiteral("' '");
    // The result column is called Description but holds the whole address, whereas orderLine sorts
    // by P.Description, the province part alone.
    const QString address = dialect.concat({dialect.trim(QStringLiteral("C.Address1")), space,
                                            dialect.trim(QStringLiteral("C.Address2")), space,
                                            dialect.trim(QStringLiteral("C.Address3")), space,
                                            QStringLiteral("P.Description")});
    const QString salesName = dialect.concat(
        {QStringLiteral("S.Name"), QStringLiteral("'  '"), QStringLiteral("S.Surname")});

    codesearch::SearchQuery q;
    q.sql << QStringLiteral("Select C.Code, C.Name, C.NameEng, %1 Description,").arg(address)
          << QStringLiteral("%1 SalesName, C.PhoneNo, C.FaxNo").arg(salesName)
          << QStringLiteral("From Customer C")
          << QStringLiteral("Inner Join Misc P On (P.Id = C.Province) And "
                            "(P.Code Like :ProvinceCode%1)")
                 .arg(platform::db::likeEscape())
          << QStringLiteral("Inner Join Salesman S On (S.Id = C.Salesman) And "
                            "(S.Code Like :SalesCode%1)")
                 .arg(platform::db::likeEscape());
    // This parameter and SalesCode are bound even when the code is empty, because the join
    // conditions always mention them; an empty code then gives a pattern that accepts every code.
    q.params.insert(QStringLiteral("ProvinceCode"),
                    platform::db::likePattern(filter.provinceCode.trimmed(), LikeMatch::StartsWith,
                                              columns::MiscCode));
    q.params.insert(QStringLiteral("SalesCode"),
                    platform::db::likePattern(filter.salesmanCode.trimmed(), LikeMatch::StartsWith,
                                              columns::SalesmanCode));

    // One Blocked test is always present, so the list is never empty and the Where built from it
    // below always has something to stand before.
    QStringList where;
    where << (filter.showBlocked ? QStringLiteral("(C.Blocked <> 'Z')")
                                 : QStringLiteral("(C.Blocked = 'N')"));
    addLike(q, where, dialect, QStringLiteral("C.Code"), QStringLiteral("Code"), filter.code,
            LikeMatch::StartsWith, columns::CustomerCode);
    addLike(q, where, dialect, QStringLiteral("C.PhoneNo"), QStringLiteral("PhoneNo"), filter.phone,
            LikeMatch::Contains, columns::CustomerPhoneNo);
    addLike(q, where, dialect, QStringLiteral("C.FaxNo"), QStringLiteral("FaxNo"), filter.fax,
            LikeMatch::Contains, columns::CustomerFaxNo);
    addLike(q, where, dialect, QStringLiteral("C.Name"), QStringLiteral("Name"), filter.name,
            LikeMatch::Contains, columns::CustomerName);
    addLike(q, where, dialect, QStringLiteral("C.NameEng"), QStringLiteral("NameEng"),
            filter.nameEng, LikeMatch::Contains, columns::CustomerNameEng);
    // A blank line is skipped together with its parameters. Inserting into the hash replaces an
    // equal name, so a clash with a parameter above would silently change that other test.
    for (const codesearch::ConditionLine &c : filter.conditions) {
        if (c.line.trimmed().isEmpty())
            continue;
        where << c.line;
        for (auto it = c.params.begin(); it != c.params.end(); ++it)
            q.params.insert(it.key(), it.value());
    }
    q.sql << QStringLiteral("Where ") + where.join(QStringLiteral(" And "));
    // CustomerSort::None yields an empty line, which is left out instead of being sent as a blank
    // last line.
    const QString order = orderLine(filter.sort);
    if (!order.isEmpty())
        q.sql << order;
    return q;
}

} // namespace customersearch
