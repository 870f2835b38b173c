#include "CodeSearchSql.h"

namespace codesearch {

QStringList miscSearchSql()
{
    return {QStringLiteral("select id,code,groupcode,description  from misc"),
            QStringLiteral("where (groupcode=:inputgroup)  and ((description like :inputname)  "
                           "or (code like :inputname))"),
            QStringLiteral("order by Code")};
}

QVariantHash miscSearchParams(const QString &group, const QString &text)
{
    return {{QStringLiteral("inputgroup"), group},
            {QStringLiteral("inputname"), QStringLiteral("%") + text + QStringLiteral("%")}};
}

bool miscTitleSort(QStringList &sql, const QString &fieldName, int position, bool isBlob,
                   SearchSortState &state)
{
    if (fieldName.toUpper() == QLatin1String("REFERENCE"))
        return false;
    return SortByTitle(sql, fieldName, position, isBlob, state);
}

bool salesmanSortForField(const QString &fieldName, SalesmanSort &key)
{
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
    switch (key) {
    case SalesmanSort::Code:
        break;
    case SalesmanSort::Name:
        return QStringLiteral("Order By S.Name");
    case SalesmanSort::Surname:
        return QStringLiteral("Order By S.SurName");
    case SalesmanSort::Description:
        return QStringLiteral("Order By M.Description");
    }
    return QStringLiteral("Order By S.Code");
}

SearchQuery salesmanSearch(const QString &code, const QString &name, const QString &surname,
                           SalesmanSort key)
{
    SearchQuery q;
    q.sql = {QStringLiteral("Select S.Code, S.Name, S.Surname, M.Description From Salesman S"),
             QStringLiteral("Inner Join Misc M On (M.GroupCode  = 'DEPARTMENT') And "
                            "(M.Id = S.Department)"),
             QStringLiteral("Where (S.Code Like :SCode) And (S.Name Like :SName) And "
                            "(S.SurName Like :SSurname)"),
             salesmanOrderLine(key)};
    q.params = {{QStringLiteral("SCode"), code + QStringLiteral("%")},
                {QStringLiteral("SName"), QStringLiteral("%") + name + QStringLiteral("%")},
                {QStringLiteral("SSurname"), QStringLiteral("%") + surname + QStringLiteral("%")}};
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
    q.sql = {QStringLiteral("Select M.Id, M.GroupCode, M.Code, M.Description"),
             QStringLiteral("From misc M"),
             QStringLiteral("Where (M.Code Like :GetCode) And (M.description Like :GetName) And"),
             QStringLiteral("(M.GroupCode = 'PTYPE')"),
             QString(),
             productTypeOrderLine(key)};
    const QString n = name.trimmed();
    q.params
        = {{QStringLiteral("GetCode"), code.trimmed() + QStringLiteral("%")},
           {QStringLiteral("GetName"),
            contains ? QStringLiteral("%") + n + QStringLiteral("%") : n + QStringLiteral("%")}};
    return q;
}

SearchQuery prodAttrCodeSearch(int attrGroupId, const QString &description, bool fullWord)
{
    SearchQuery q;
    q.sql = {QStringLiteral("Select Id,Code,Description From ProdAttrCode"),
             QStringLiteral("Where (ProdAttrGroup = :AttrGroupId)")};
    q.params.insert(QStringLiteral("AttrGroupId"), attrGroupId);
    const QString text = description.trimmed();
    if (!text.isEmpty()) {
        if (fullWord) {
            q.sql << QStringLiteral("And (Description = :Description)");
            q.params.insert(QStringLiteral("Description"), text);
        } else {
            q.sql << QStringLiteral("And (Description Like :Description)");
            q.params.insert(QStringLiteral("Description"),
                            QStringLiteral("%") + text + QStringLiteral("%"));
        }
    }
    return q;
}

SearchQuery cusAttrCodeSearch(int attrGroupId, const QString &description, bool fullWord)
{
    SearchQuery q;
    q.sql = {QStringLiteral("Select Id,Code,Description From CusAttrCode"),
             QStringLiteral("Where (CusAttrGroup = :AttrGroupId)")};
    q.params.insert(QStringLiteral("AttrGroupId"), attrGroupId);
    const QString text = description.trimmed();
    if (!text.isEmpty()) {
        // Kept inside the group restriction: a code of another group never matches.
        if (fullWord) {
            q.sql << QStringLiteral("And ((Description = :Description) Or (Code = :Description))");
            q.params.insert(QStringLiteral("Description"), text);
        } else {
            q.sql << QStringLiteral(
                "And ((Description Like :Description) Or (Code Like :Description))");
            q.params.insert(QStringLiteral("Description"),
                            QStringLiteral("%") + text + QStringLiteral("%"));
        }
    }
    return q;
}

QStringList workOrderSearchSql()
{
    return {QStringLiteral("Select W.Id,W.WorkOrderNo,W.WorkDate,"),
            QStringLiteral("  W.BomHD,B.Code BomCode,B.Name BomName,"),
            QStringLiteral("  W.FinishedGoods,P.Code ProductCode,P.Thainame ProductName,"),
            QStringLiteral("  W.ProductUnits,U.Unitname,"),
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
    ConditionLine c;
    const QString no = workOrderNo.trimmed();
    const QString good = finishedGood.trimmed();
    if (!no.isEmpty()) {
        c.line = QStringLiteral("Where (WorkOrderNo Like :GNO)");
        c.params.insert(QStringLiteral("GNO"), QStringLiteral("%") + no + QStringLiteral("%"));
    }
    if (!good.isEmpty()) {
        const QString test
            = QStringLiteral("((P.code like :finishgood) or (P.Thainame like :finishgood))");
        c.line = c.line.isEmpty() ? QStringLiteral("Where ") + test
                                  : c.line + QStringLiteral(" And  ") + test;
        c.params.insert(QStringLiteral("finishgood"),
                        QStringLiteral("%") + good + QStringLiteral("%"));
    }
    return c;
}

} // namespace codesearch
