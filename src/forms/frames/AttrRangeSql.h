#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVector>

namespace platform::db {
class Dialect;
}

// The SQL of the attribute range grids, without widgets: the query that lists one row per
// attribute group, the combined bounds of a row, and the range conditions a search adds for the
// rows the user filled in. Table and column names are the program's; every code is bound.
namespace attrrange {

enum class ItemKind { Product, Customer };

// The group query: one row per attribute group (of the product type bound as :GetType for
// products), ordered by the group's description, with the attribute columns empty: Id, Code,
// Description, BeginAttrId, BeginAttrCode, EndAttrId, EndAttrCode, BeginGroupCode,
// EndGroupCode. The combined codes are concatenated through the dialect, so an empty attribute
// leaves the group's code rather than nothing.
QStringList groupQuerySql(ItemKind kind, const platform::db::Dialect &dialect);

// One row of a grid as the user left it.
struct AttrRange
{
    int groupId = 0;
    QString groupCode;
    QString beginCode;
    QString endCode;
};

// The combined bounds of a row: the trimmed group code followed by the trimmed begin code (the
// group code alone when there is no begin code), and followed by the trimmed end code; the end
// is null (no bound inside the group) when there is no end code.
QString beginGroupCode(const AttrRange &row);
QVariant endGroupCode(const AttrRange &row);

// The conditions of a search for the rows with a begin or an end code (rows with neither are
// skipped). Each condition holds when the item has an attribute of the row's group (by the
// group's id, so groups whose codes are prefixes of one another stay apart) whose stored
// combined code lies from beginGroupCode() up to endGroupCode() inclusive (no upper bound when
// the row has no end code). Every condition must hold.
struct RangeConditions
{
    QStringList conditions; // "EXISTS (...)", one per row
    QVariantHash params; // names without the colon
    bool isEmpty() const { return conditions.isEmpty(); }
    // " And <condition 1> And <condition 2> ...", or empty: to follow a WHERE clause.
    QString andClauses() const;
};

// `itemId` is the host query's expression of the item's id ("C.Id", "P.Id"); `paramPrefix`
// starts the names of the parameters (AttrGroup0, AttrBegin0, AttrEnd0, ... with "Attr") so they
// cannot meet the host's own.
RangeConditions rangeConditions(ItemKind kind, const QVector<AttrRange> &rows,
                                const QString &itemId,
                                const QString &paramPrefix = QStringLiteral("Attr"));

} // namespace attrrange
