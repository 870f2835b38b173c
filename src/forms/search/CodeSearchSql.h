#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>

// Query texts of the code-list search dialogs, without widgets. Every text the user types
// reaches the query as a bound parameter; only names and order lines chosen by the program go
// into the text.

namespace codesearch {

// A query text (as lines) with the values of its parameters.
struct SearchQuery
{
    QStringList sql;
    QVariantHash params; // names without the colon
};

// --- title-click sorting ---------------------------------------------------------------------

// The last field sorted on (upper-case) and whether the next click on it sorts descending.
struct SortState
{
    QString lastField;
    bool descendingNext = false;
};

// The title-click rule of the grid searches: every line holding "ORDER BY " (compared
// upper-case) becomes the text before it followed by "Order By <position>", with " Desc" on
// every second click of the same field. `position` is the field's 1-based column in the result.
// Returns false, changing nothing, for a field whose upper-case name is in `ignored`.
bool applyTitleSort(QStringList &sql, const QString &fieldName, int position, SortState &state,
                    const QStringList &ignored);

// --- TF_SearchMisc ---------------------------------------------------------------------------

// The fixed three lines; :inputgroup is the group, :inputname "%" + the text as typed + "%".
QStringList miscSearchSql();
QVariantHash miscSearchParams(const QString &group, const QString &text);
// Fields a title click ignores (besides blob fields).
QStringList miscSortIgnored();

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
// The six lines with the order line of `key` as the sixth; :GetCode the trimmed code + "%",
// :GetName the trimmed name + "%" (starts with) or "%" + name + "%" (contains).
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
