/*
 * Builds the SQL text and bound values for attribute ranges without touching a database or a
 * widget. One function lists the groups that fill a grid; the others turn the filled rows back
 * into EXISTS conditions for a host to append to its search. Each bound of a row is the group code
 * and the typed code joined into one string, so the comparison with the stored GroupCode is
 * textual, not numeric.
 */
#include "AttrRangeSql.h"

#include "data/ColumnSizes.h"
#include "platform/db/Dialect.h"
#include "platform/db/Like.h"

namespace attrrange {

QStringList groupQuerySql(ItemKind kind, const platform::db::Dialect &dialect)
{
    const QString combined = dialect.concat(
        {dialect.trim(QStringLiteral("G.Code")), dialect.trim(QStringLiteral("C.Code"))});
    QStringList sql {QStringLiteral("SELECT G.Id, G.Code, G.Description,"),
                     QStringLiteral("C.Id BeginAttrId, C.Code BeginAttrCode,"),
                     QStringLiteral("C.Id EndAttrId, C.Code EndAttrCode,"),
                     combined + QStringLiteral(" BeginGroupCode,"),
                     combined + QStringLiteral(" EndGroupCode")};
    if (kind == ItemKind::Product) {
        // The test on C.Id belongs to the join: in the WHERE clause it would drop the groups that
        // have no such code, and the grid would lose their rows.
        sql << QStringLiteral("FROM ProdAttrGroup G")
            << QStringLiteral("Left Outer Join ProdAttrCode C On (C.ProdAttrGroup = G.Id)  And "
                              "(C.Id = 0)")
            << QStringLiteral("Where (G.ProductType = :GetType)");
    } else {
        sql << QStringLiteral("FROM CusAttrGroup G")
            << QStringLiteral("Left Outer Join CusAttrCode C On (C.CusAttrGroup = G.Id) And "
                              "(C.Id = 0)");
    }
    sql << QStringLiteral("ORDER By G.Description");
    return sql;
}

namespace {

QString attrCode(const QString &typed)
{
    // Trimmed before fitting, so that surrounding blanks do not use up the column's length.
    return platform::db::fitToColumn(typed.trimmed(), columns::AttrCode);
}

} // namespace

QString beginGroupCode(const AttrRange &row)
{
    return row.groupCode.trimmed() + attrCode(row.beginCode);
}

QVariant endGroupCode(const AttrRange &row)
{
    const QString end = attrCode(row.endCode);
    // The null variant makes rangeConditions() leave out the upper bound. The group code alone
    // would not do: group "A" with begin "05" would then ask for codes from "A05" up to "A", which
    // matches nothing.
    if (end.isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    return row.groupCode.trimmed() + end;
}

QString RangeConditions::andClauses() const
{
    QString out;
    for (const QString &c : conditions)
        out += QStringLiteral(" And ") + c;
    return out;
}

RangeConditions rangeConditions(ItemKind kind, const QVector<AttrRange> &rows,
                                const QString &itemId, const QString &paramPrefix)
{
    const bool product = kind == ItemKind::Product;
    const QString table
        = product ? QStringLiteral("ProductAttribute") : QStringLiteral("CustomerAttribute");
    const QString itemColumn = product ? QStringLiteral("Product") : QStringLiteral("Customer");
    const QString groupColumn
        = product ? QStringLiteral("ProdAttrGroup") : QStringLiteral("CusAttrGroup");
    RangeConditions out;
    // Counts the kept rows only, so the numbering has no gaps: with a blank first row and a second
    // of group "A", begin "01" and end "05", the second gets AR0, AttrBegin0 = "A01" and AttrEnd0
    // = "A05".
    int n = 0;
    for (const AttrRange &row : rows) {
        if (row.beginCode.trimmed().isEmpty() && row.endCode.trimmed().isEmpty())
            continue;
        const QString alias = QStringLiteral("AR%1").arg(n);
        const QString group = paramPrefix + QStringLiteral("Group%1").arg(n);
        const QString begin = paramPrefix + QStringLiteral("Begin%1").arg(n);
        const QString end = paramPrefix + QStringLiteral("End%1").arg(n);
        // itemId goes into the text as it stands, so it must be a column expression of the host's
        // query; the row's values are bound.
        QString sql = QStringLiteral("EXISTS (SELECT 1 FROM %1 %2 WHERE (%2.%3 = %4) AND "
                                     "(%2.%5 = :%6) AND (%2.GroupCode >= :%7)")
                          .arg(table, alias, itemColumn, itemId, groupColumn, group, begin);
        out.params.insert(group, row.groupId);
        out.params.insert(begin, beginGroupCode(row));
        const QVariant upper = endGroupCode(row);
        if (!upper.isNull()) {
            sql += QStringLiteral(" AND (%1.GroupCode <= :%2)").arg(alias, end);
            out.params.insert(end, upper);
        }
        out.conditions << sql + QLatin1Char(')');
        ++n;
    }
    return out;
}

} // namespace attrrange
