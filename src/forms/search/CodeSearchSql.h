#pragma once

#include "forms/base/Fr_Search.h"

#include <QString>
#include <QStringList>
#include <QVariantHash>

// Query texts of the code-list search dialogs, without widgets. Every text the user types
// reaches the query as a bound parameter; only names and order lines chosen by the program go
// into the text. LIKE patterns take the typed text literally ('%' and '_' are no wildcards) and
// cut it to the length of its column (platform::db::likePattern).

namespace codesearch {

// A query text (as lines) with the values of its parameters.
struct SearchQuery
{
    QStringList sql;
    QVariantHash params; // names without the colon
};

// --- TF_SearchMisc ---------------------------------------------------------------------------

// The fixed three lines; :inputgroup is the group, :inputname the pattern of "contains the text
// as typed".
QStringList miscSearchSql();
QVariantHash miscSearchParams(const QString &group, const QString &text);
// The title-click sort of the Misc search: the grid searches' rule (SortByTitle), except that a
// REFERENCE column is ignored too. Returns false when nothing changed.
bool miscTitleSort(QStringList &sql, const QString &fieldName, int position, bool isBlob,
                   SearchSortState &state);

// --- TF_SearchSalesman -----------------------------------------------------------------------

enum class SalesmanSort { Code, Name, Surname, Description };
// The sort key of a clicked column (field name compared upper-case); false for other fields.
bool salesmanSortForField(const QString &fieldName, SalesmanSort &key);
QString salesmanOrderLine(SalesmanSort key);
// The code begins with `code`, the name contains `name`, the surname contains `surname` (texts
// as typed), ordered by `key`.
SearchQuery salesmanSearch(const QString &code, const QString &name, const QString &surname,
                           SalesmanSort key);

// --- TFrSearchProductType --------------------------------------------------------------------

enum class ProductTypeSort { Code, Description };
bool productTypeSortForField(const QString &fieldName, ProductTypeSort &key);
QString productTypeOrderLine(ProductTypeSort key);
// The six lines with the order line of `key` as the sixth; :GetCode the pattern of "begins with
// the trimmed code", :GetName of "begins with" or "contains" the trimmed name.
SearchQuery productTypeSearch(const QString &code, const QString &name, bool contains,
                              ProductTypeSort key);
inline QString startsWithText()
{
    return QStringLiteral("ขึ้นต้นด้วย");
}
inline QString containsText()
{
    return QStringLiteral("ประกอบด้วย");
}

// --- TFrSearchProdAttrCode, TFrSearchCusAttrCode ------------------------------------------

// The codes of one product attribute group; with a non-blank text, those whose description
// equals it (whole word) or contains it.
SearchQuery prodAttrCodeSearch(int attrGroupId, const QString &description, bool fullWord);
// The codes of one customer attribute group; with a non-blank text, those whose description or
// code equals it (whole word) or contains it, always inside the group.
SearchQuery cusAttrCodeSearch(int attrGroupId, const QString &description, bool fullWord);

// --- TFrSearchWorkorder ----------------------------------------------------------------------

// The eighteen lines; line 17 (index 16) is the condition line, empty here.
QStringList workOrderSearchSql();
constexpr int WorkOrderConditionLine = 16;
// The condition line and its parameters for the trimmed number and finished-good texts.
struct ConditionLine
{
    QString line;
    QVariantHash params;
};
ConditionLine workOrderCondition(const QString &workOrderNo, const QString &finishedGood);

} // namespace codesearch
