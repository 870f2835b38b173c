/*
 * Builds the SQL lines and the bound values of the code-list searches without running anything; a
 * caller opens the result through a query object. For the salesman and product-type lists a
 * clicked field is first mapped to a sort key and the key to a fixed order line, so the field name
 * itself never enters the SQL. The Misc search instead hands its lines to SortByTitle, which edits
 * them in place. Parameter names in the text and in the hash must stay in step.
 */
#include "CodeSearchSql.h"

#include "data/ColumnSizes.h"
#include "platform/db/Like.h"

using platform::db::LikeMatch;
using platform::db::likeEscape;
using platform::db::likePattern;

namespace {

// "like :name ESCAPE '!'" for the patterns of likePattern().
QString like(const char *name)
{
    // The escape clause has to accompany each pattern from likePattern; without it the database
    // would read the escape marks in the pattern as ordinary characters.
    return QStringLiteral("like :") + QLatin1String(name) + likeEscape();
}

} // namespace

namespace codesearch {

QStringList miscSearchSql()
{
    // QString::arg fills both %1 places with the same test, so the single parameter :inputname
    // serves Description and Code. The outer parentheses keep the Or from reaching beyond the
    // group.
    return {QStringLiteral("select Id,Code,GroupCode,Description  from Misc"),
            QStringLiteral("where (GroupCode=:inputgroup)  and ((Description %1)  or (Code %1))")
                .arg(like("inputname")),
            QStringLiteral("order by Code")};
}

QVariantHash miscSearchParams(const QString &group, const QString &text)
{
    // The text is not trimmed, so typed leading or trailing spaces take part in the match. The
    // pattern is cut to the length of Description although it is compared with Code as well.
    return {{QStringLiteral("inputgroup"), group},
            {QStringLiteral("inputname"),
             likePattern(text, LikeMatch::Contains, columns::MiscDescription)}};
}

bool miscTitleSort(QStringList &sql, const QString &fieldName, int position, bool isBlob,
                   SearchSortState &state)
{
    // Returning before SortByTitle leaves both the lines and the sort state untouched.
    if (fieldName.toUpper() == QLatin1String("REFERENCE"))
        return false;
    return SortByTitle(sql, fieldName, position, isBlob, state);
}

bool salesmanSortForField(const QString &fieldName, SalesmanSort &key)
{
    // An unknown field returns false with `key` unchanged, so the caller's current order survives
    // the click.
    const QString upper = fieldName.toUpper();
    if (upper == QLatin1String("CODE"))
        key = SalesmanSort::Code;
    else if (upper == QLatin1String("NAME"))
        key = SalesmanSort::Name;
    else if (upper == QLatin1String("SURNAME"))
        key = SalesmanSort::Surname;
    else if (upper == QLatin1String("DESCRIPTION"))
        key = SalesmanSort::Description;
    else
        return false;
    return true;
}

QString salesmanOrderLine(SalesmanSort key)
{
    // Code breaks out to the return at the end, which thereby also serves as the fallback for a
    // value outside the enumeration.
    switch (key) {
    case SalesmanSort::Code:
        break;
    case SalesmanSort::Name:
        return QStringLiteral("Order By S.Name");
    case SalesmanSort::Surname:
        return QStringLiteral("Order By S.Surname");
    case SalesmanSort::Description:
        return QStringLiteral("Order By M.Description");
    }
    return QStringLiteral("Order By S.Code");
}

SearchQuery salesmanSearch(const QString &code, const QString &name, const QString &surname,
                           SalesmanSort key)
{
    SearchQuery q;
    // The inner join drops a salesman whose Department has no Misc row in the group DEPARTMENT.
    // All three Like tests are in the text even when a box is empty, so the three parameters are
    // bound for each search.
    q.sql = {QStringLiteral("Select S.Code, S.Name, S.Surname, M.Description From Salesman S"),
             QStringLiteral("Inner Join Misc M On (M.GroupCode  = 'DEPARTMENT') And "
                            "(M.Id = S.Department)"),
             QStringLiteral("Where (S.Code %1) And (S.Name %2) And (S.Surname %3)")
                 .arg(like("SCode"), like("SName"), like("SSurname")),
             salesmanOrderLine(key)};
    q.params = {
        {QStringLiteral("SCode"), likePattern(code, LikeMatch::StartsWith, columns::SalesmanCode)},
        {QStringLiteral("SName"), likePattern(name, LikeMatch::Contains, columns::SalesmanName)},
        {QStringLiteral("SSurname"),
         likePattern(surname, LikeMatch::Contains, columns::SalesmanSurname)}};
    return q;
}

bool productTypeSortForField(const QString &fieldName, ProductTypeSort &key)
{
    const QString upper = fieldName.toUpper();
    if (upper == QLatin1String("CODE"))
        key = ProductTypeSort::Code;
    else if (upper == QLatin1String("DESCRIPTION"))
        key = ProductTypeSort::Description;
    else
        return false;
    return true;
}

QString productTypeOrderLine(ProductTypeSort key)
{
    return key == ProductTypeSort::Description ? QStringLiteral("Order By M.Description")
                                               : QStringLiteral("Order By M.Code");
}

SearchQuery productTypeSearch(const QString &code, const QString &name, bool contains,
                              ProductTypeSort key)
{
    SearchQuery q;
    // The blank fifth string keeps the order line at index 5, so a change of sort only concerns
    // that one line.
    q.sql = {QStringLiteral("Select M.Id, M.GroupCode, M.Code, M.Description"),
             QStringLiteral("From Misc M"),
             QStringLiteral("Where (M.Code %1) And (M.Description %2) And")
                 .arg(like("GetCode"), like("GetName")),
             QStringLiteral("(M.GroupCode = 'PTYPE')"),
             QString(),
             productTypeOrderLine(key)};
    const QString n = name.trimmed();
    q.params = {{QStringLiteral("GetCode"),
                 likePattern(code.trimmed(), LikeMatch::StartsWith, columns::MiscCode)},
                {QStringLiteral("GetName"),
                 likePattern(n, contains ? LikeMatch::Contains : LikeMatch::StartsWith,
                             columns::MiscDescription)}};
    return q;
}

SearchQuery prodAttrCodeSearch(int attrGroupId, const QString &description, bool fullWord)
{
    // The description test and its parameter are added together or not at all. For group 7 and the
    // text " red " the query gets a second condition on "red"; for a text of spaces only the group
    // condition remains and the whole group is listed.
    SearchQuery q;
    q.sql = {QStringLiteral("Select Id,Code,Description From ProdAttrCode"),
             QStringLiteral("Where (ProdAttrGroup = :AttrGroupId)")};
    q.params.insert(QStringLiteral("AttrGroupId"), attrGroupId);
    const QString text = description.trimmed();
    if (!text.isEmpty()) {
        if (fullWord) {
            // An equality test has no wildcards, so the text is only fitted to the column and gets
            // neither escape marks nor an escape clause.
            q.sql << QStringLiteral("And (Description = :Description)");
            q.params.insert(QStringLiteral("Description"),
                            platform::db::fitToColumn(text, columns::AttrDescription));
        } else {
            q.sql << QStringLiteral("And (Description %1)").arg(like("Description"));
            q.params.insert(QStringLiteral("Description"),
                            likePattern(text, LikeMatch::Contains, columns::AttrDescription));
        }
    }
    return q;
}

SearchQuery cusAttrCodeSearch(int attrGroupId, const QString &description, bool fullWord)
{
    SearchQuery q;
    // Follows prodAttrCodeSearch, but on the customer table and with the code as a second place to
    // match.
    q.sql = {QStringLiteral("Select Id,Code,Description From CusAttrCode"),
             QStringLiteral("Where (CusAttrGroup = :AttrGroupId)")};
    q.params.insert(QStringLiteral("AttrGroupId"), attrGroupId);
    const QString text = description.trimmed();
    if (!text.isEmpty()) {
        // Kept inside the group restriction: a code of another group never matches.
        if (fullWord) {
            // In SQL And binds tighter than Or, so without the outer parentheses a matching code
            // would be accepted from any group. One :Description value feeds both comparisons and
            // is fitted to the length of the description column.
            q.sql << QStringLiteral("And ((Description = :Description) Or (Code = :Description))");
            q.params.insert(QStringLiteral("Description"),
                            platform::db::fitToColumn(text, columns::AttrDescription));
        } else {
            q.sql << QStringLiteral("And ((Description %1) Or (Code %1))").arg(like("Description"));
            q.params.insert(QStringLiteral("Description"),
                            likePattern(text, LikeMatch::Contains, columns::AttrDescription));
        }
    }
    return q;
}

QStringList workOrderSearchSql()
{
    // The empty string must stay at index 16, the value of WorkOrderConditionLine; adding or
    // removing a line above it means changing that constant too. The left joins keep work orders
    // whose referenced rows do not exist. Model is reached through B, so its join has to follow
    // the one on BomHd.
    return {QStringLiteral("Select W.Id,W.WorkOrderNo,W.WorkDate,"),
            QStringLiteral("  W.BomHd,B.Code BomCode,B.Name BomName,"),
            QStringLiteral("  W.FinishedGoods,P.Code ProductCode,P.ThaiName ProductName,"),
            QStringLiteral("  W.ProductUnits,U.UnitName,"),
            QStringLiteral("  W.Quantity,W.Warehouse,Wh.Code WareCode,"),
            QStringLiteral("  W.Customer,C.Code CustomerCode,C.Name CustomerName,"),
            QStringLiteral("  W.DueDate,W.Clear,W.Printed,W.Tranfer,"),
            QStringLiteral("  W.Delflag,W.Remark,W.FinishDate,W.Refer,"),
            QStringLiteral("  W.Quantity QTY,M.Name ModelName,W.Approved"),
            QStringLiteral("From WorkOrderHd W"),
            QStringLiteral("Left Join BomHd B On (B.Id = W.BomHd)"),
            QStringLiteral("Left Join Model M On (M.Id = B.Model)"),
            QStringLiteral("Left Join Product P On (P.Id = W.FinishedGoods)"),
            QStringLiteral("Left Join ProductUnits U On (U.Id = W.ProductUnits)"),
            QStringLiteral("Left Join Customer C On (C.Id = W.Customer)"),
            QStringLiteral("Left Join Warehouse Wh On (Wh.Id = W.Warehouse)"),
            QString(),
            QStringLiteral("Order By W.Id Desc")};
}

ConditionLine workOrderCondition(const QString &workOrderNo, const QString &finishedGood)
{
    // With the number "12" and the finished good "ab" the line becomes Where (WorkOrderNo like
    // :GNO ...) And ((P.Code like :finishgood ...) or (P.ThaiName like :finishgood ...)). With
    // only one text given, Where precedes that test alone; with both blank the line and the
    // parameters stay empty and nothing is filtered.
    ConditionLine c;
    const QString no = workOrderNo.trimmed();
    const QString good = finishedGood.trimmed();
    if (!no.isEmpty()) {
        c.line = QStringLiteral("Where (WorkOrderNo %1)").arg(like("GNO"));
        c.params.insert(QStringLiteral("GNO"),
                        likePattern(no, LikeMatch::Contains, columns::WorkOrderNo));
    }
    if (!good.isEmpty()) {
        // P is the product alias of workOrderSearchSql, so the line fits only that query. A work
        // order without a product row has nulls here and drops out as soon as a finished good is
        // asked for.
        const QString test
            = QStringLiteral("((P.Code %1) or (P.ThaiName %1))").arg(like("finishgood"));
        c.line = c.line.isEmpty() ? QStringLiteral("Where ") + test
                                  : c.line + QStringLiteral(" And  ") + test;
        c.params.insert(QStringLiteral("finishgood"),
                        likePattern(good, LikeMatch::Contains, columns::ProductThaiName));
    }
    return c;
}

} // namespace codesearch
