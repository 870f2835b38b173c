#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <optional>

namespace platform::db {
class Dialect;
}

// Query texts of the product search and its work-order view, without widgets. Everything the
// user types reaches the query as a bound parameter; the texts hold only what the program
// chooses (the layout's select part, the kind's condition, the dialect's functions).

namespace productsearch {

// The product-kind radio items, in their order on the dialog.
enum class KindItem { None = -1, TradeProduct = 0, Service, Misc, RawMaterial, FinishOrRaw };

struct Query
{
    QStringList sql;
    QVariantHash params; // names without the colon
};

// What a search is asked for: the dialog's inputs as the user left them.
struct Input
{
    int variant = 0; // Config.SearchProductNo
    QString code; // as typed; the product's code begins with it
    QString name; // as typed; the name begins with it, or contains it when `contains`
    bool contains = false;
    bool showBlocked = false;
    QString masterCode = QStringLiteral("N");
    KindItem kind = KindItem::None;
    // The size boxes as typed; an empty box sets no condition.
    QString sizeW, sizeL, sizeH;
    int pType = 0; // Misc id of the product type, 0: any
    int pGroup = 0; // Misc id of the product group, 0: any
    // Condition lines of the attribute grid (each beginning with "And") and their values.
    QStringList attributeLines;
    QVariantHash attributeParams;
    // A customer's own login: only the general product group is listed.
    bool customerUser = false;
    int runYear = 0; // stock year of the price layout
};

// The first size box (in the order width, length, height) whose text is not a number, as typed;
// none when every filled box holds a number.
std::optional<QString> invalidSize(const Input &input);

// The select part of `variant` (one entry per line).
QStringList selectPart(int variant, const platform::db::Dialect &dialect);
// The whole search: select part, conditions, "Order By P.Code". Sizes must have passed
// invalidSize(); a box that holds no number is left out here.
Query search(const Input &input, const platform::db::Dialect &dialect);

// The condition of a radio item ("" for none).
QString kindCondition(KindItem kind);
// A company's login is a customer's own when the company database is "QLX" and its user code
// begins with "CUSTOMER" (only the first eight characters count).
bool isCustomerUser(const QString &databaseName, const QString &userCode);

// The production layouts (6, 7, 8, 9) have the work-order view on their popup menu.
bool hasProductionDetails(int variant);

// --- rules of the dialog that need no widget --------------------------------------------------

// What a product kind set by the opener does to the dialog at show time.
struct KindRule
{
    std::optional<KindItem> item; // none: the radio group keeps its selection
    bool clearSelection = false; // a blank kind: no item selected
    bool radioEnabled = true;
    bool gridEnabled = true;
};
KindRule kindRule(const QString &productKind);
// The product kind of a radio item ("P", "S", "M", "R", "A").
QString kindOfItem(KindItem item);
// The product type whose attribute groups the grid lists for `productKind`: the kind itself,
// except that "A", "P", "R" and "B" list the groups of goods, "P".
QString attributeType(const QString &productKind);

// The picture folder of the Config setting: trimmed, less one trailing backslash or slash.
QString pictureFolder(const QString &picturePathSetting);
// The file of a picture name in `folder`, joined with a separator; empty when the trimmed name
// is shorter than four characters (no picture). An empty folder leaves the name as it is
// (relative to the working directory).
QString picturePath(const QString &folder, const QString &pictureName);

// --- the work-order view ---------------------------------------------------------------------

// The product and its small unit, for :GetProdCode.
Query productDescription(const QString &code, const platform::db::Dialect &dialect);
// The open work orders of the product :GetProdCode with ordered, finished and open quantities
// in the product's smallest unit.
Query openWorkOrders(const QString &code);
// A total of the view as shown: "#,##0.##;-#,##0.##".
QString totalText(double value);

} // namespace productsearch
