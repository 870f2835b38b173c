/*
 * Builds the SQL and bound values of the product search and of the work-order view, and holds the
 * dialog's rules for product kinds, sizes and picture paths. A search starts from the column list
 * and joins of the chosen layout, then appends conditions on the alias P, the caller's attribute
 * lines and the order. The parameters are filled alongside, each under the name its marker has in
 * the text. The functions keep no state: their results depend on the arguments alone, and running
 * the query is left to the caller.
 */
#include "ProductSearchSql.h"

#include "data/ColumnSizes.h"
#include "platform/core/FormatFloat.h"
#include "platform/db/Dialect.h"
#include "platform/db/Like.h"

namespace productsearch {

using platform::db::Dialect;

namespace {

// One value of a sub-select that the database may answer with several rows: the first in
// id order.
QString firstOf(const QString &column, const QString &fromWhere, const Dialect &d)
{
    // Engines place a row limit differently, so the dialect is asked for both a top clause and a
    // limit clause. The sort names Id without an alias, so the source in fromWhere must have
    // exactly one such column.
    return QStringLiteral("(Select %1%2 %3 Order By Id%4)")
        .arg(d.topClause(1), column, fromWhere, d.limitClause(1));
}

// The product's information text of the entry that WorkId's `entry` names. A product may hold
// several texts of one entry; the smallest one is taken, so the remark stays one value.
QString infoText(const QString &entry)
{
    // The entry is spliced in as a column name of WorkId, so pass fixed names, never typed text.
    // WorkId is read without a condition and must hold a single row for the comparison to work.
    return QStringLiteral("(Select Min(I.MemoDesc) From ProductInFo I Where (I.Misc = (Select %1 "
                          "From WorkId)) AND (I.Product = P.Id))")
        .arg(entry);
}

QStringList plainSelect()
{
    return {QStringLiteral("Select P.Id, P.Code, P.ThaiName, P.Remark, P.ProductType ,P.Picture1"),
            QStringLiteral("From ProductView P")};
}

QStringList priceSelect(const Dialect &d)
{
    // Gives one row per product unit, and a product without units is not listed. Price and
    // attributes come through left joins, so a missing price reads as 0 and a missing attribute
    // code as 'no'. The :RunYear marker obliges search() to bind a year for this layout.
    return {
        QStringLiteral("select p.Id,p.Code,p.ThaiName,P.ProductType, P.Picture1,"),
        QStringLiteral("coalesce(c.Code,'no') Field01 ,"),
        QStringLiteral("coalesce(d.Code,'no') Field02 ,"),
        // Whole numbers, as the stock and price columns of this layout always showed them.
        d.decimalToText(QStringLiteral("coalesce(x.price,0)"), 0) + QStringLiteral(" Price ,"),
        QStringLiteral("u.UnitName ,"),
        QStringLiteral("(select coalesce(%1,'0')")
            .arg(d.decimalToText(QStringLiteral("coalesce(sum(quantity),0)"), 0)),
        QStringLiteral("from productonhand o"),
        QStringLiteral("where  (o.product=p.Id) and (o.productunits=u.Id) and "
                       "(o.balanceyear=:RunYear) ) Qnty"),
        QStringLiteral("from Product p"),
        QStringLiteral("inner join ProductUnits u on u.Product=p.Id"),
        QStringLiteral("left  join productprice x on x.product=p.Id and x.productunits=u.Id and "
                       "x.pricetype=19"),
        QStringLiteral("left  join productattr  a on a.Product=p.Id and a.ProdAttrGroup=3"),
        QStringLiteral("left  join ProdAttrCode c on c.Id=a.ProdAttrCode"),
        QStringLiteral("left  join productattr  b on b.Product=p.Id and b.ProdAttrGroup=5"),
        QStringLiteral("left  join ProdAttrCode d on d.Id=b.ProdAttrCode"),
    };
}

// The back order of the product P: its open sales-order lines less what picking slips, and
// other invoices not made from a picking slip, delivered on them; null when it has none of
// these lines. Read per product row through the products' indexes, so the first screen does not
// wait for the totals of every product.
QString backOrderOf()
{
    // Deliveries enter as negative rows and one Sum nets them: 10 ordered at fraction 12 is 120,
    // and a slip of 3 at 12 leaves 84. Union All is needed because a plain Union would merge equal
    // rows, such as two lines of 120. The IvDtB test keeps goods that were already deducted
    // through their slip from being deducted again by the invoice.
    return QStringLiteral(
        "(Select Sum(T.BackOrder) From ("
        "Select S.Quantity * S.Fraction BackOrder From SoDt S Where S.Product = P.Id And "
        "S.Clear <> 'Y' "
        "Union All "
        "Select -(D.Quantity * D.Fraction) From IvDt D Inner Join IvHd H On H.Id = D.IvHd "
        "Inner Join SoDt S On S.Id = D.SoDt Where D.Product = P.Id And H.IvType = 'B' And "
        "S.Clear <> 'Y' "
        "Union All "
        "Select -(D.Quantity * D.Fraction) From IvDt D Inner Join IvHd H On H.Id = D.IvHd "
        "Inner Join SoDt S On S.Id = D.SoDt Where D.Product = P.Id And H.IvType <> 'B' And "
        "Coalesce(D.IvDtB, 0) = 0 And S.Clear <> 'Y') T)");
}

// The back-send order of P: open purchase-order lines less what was received on them.
QString backSendOrderOf()
{
    // The receipts branch repeats the Clear test so that receipts on closed order lines do not
    // lower the total of the open ones.
    return QStringLiteral(
        "(Select Sum(T.BackSendOrder) From ("
        "Select O.Quantity * O.Fraction BackSendOrder From PoDt O Where O.Product = P.Id And "
        "O.Clear <> 'Y' "
        "Union All "
        "Select -(M.Quantity * M.Fraction) From MrDt M Inner Join Mrhd H On H.Id = M.Mrhd "
        "Inner Join PoDt O On O.Id = M.PoDt Where M.Product = P.Id And O.Clear <> 'Y') T)");
}

QStringList productionSelect(const Dialect &d)
{
    const QString smallUnit = firstOf(QStringLiteral("UnitName"),
                                      QStringLiteral("From ProductUnits Where Product = P.Id And "
                                                     "SmallUnitFlag = 'Y'"),
                                      d);
    const QString unitOfOne = firstOf(
        QStringLiteral("UnitName"),
        QStringLiteral("From ProductUnits Where Product = P.Id and Fraction=1"), d);
    // Yields SQL, not a value: the number with two decimals, a blank and the small unit's name,
    // worked out by the database for each product row.
    auto quantityText = [&](const QString &expr) {
        return d.concat({d.trim(d.decimalToText(expr, 2)), QStringLiteral("' '"), smallUnit});
    };
    // The back-order sub-select appears twice, once for the null test and once for the value, so a
    // product without such lines shows a blank text. The back-send order turns null into 0 instead
    // and shows a zero with its unit. A product with no ProductonhandMFG row stays listed through
    // the left join.
    return {
        QStringLiteral("Select P.Id, p.Code, p.ThaiName, P.ProductType, P.Picture1, "
                       "P.TechNicName1, P.TechNicName2, P.Remark,"),
        QStringLiteral("Coalesce(o.onhand, %1) onhand,")
            .arg(d.concat({QStringLiteral("' '"), unitOfOne})),
        QStringLiteral("Coalesce(o.WorkOrderOH, '') WorkOrderOH, Coalesce(o.PreIsQty, '') PreIsQty,"),
        QStringLiteral("Coalesce(o.WKIsQty, '') WKIsQty, Coalesce(o.OH_WKIsQty, '') OH_WKIsQty,"),
        QStringLiteral("Case When %1 Is Null Then '' Else %2 End Backorder,")
            .arg(backOrderOf(), quantityText(backOrderOf())),
        quantityText(QStringLiteral("Coalesce(%1, 0)").arg(backSendOrderOf()))
            + QStringLiteral(" BackSendOrder"),
        QStringLiteral("from Product p"),
        QStringLiteral("Left Join ProductonhandMFG o On o.product = p.Id"),
    };
}

std::optional<double> sizeValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The conversion uses the C locale, whatever the user's settings: "12.5" is read, "12,5" is
    // not.
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

// Returns the first unreadable box in the order W, L, H, as typed. It has to be asked before
// search(), which leaves out a size it cannot read and would then list products of every size.
std::optional<QString> invalidSize(const Input &input)
{
    for (const QString *box : {&input.sizeW, &input.sizeL, &input.sizeH}) {
        if (!box->trimmed().isEmpty() && !sizeValue(*box))
            return *box;
    }
    return std::nullopt;
}

// Each layout names the product source P and ends inside its From clause, because search() appends
// "Where" and conditions on P. Each also selects Id, Code, ThaiName, ProductType and Picture1; a
// new layout must do the same.
QStringList selectPart(int variant, const Dialect &d)
{
    switch (variant) {
    case 1:
        return {QStringLiteral("Select P.Id, P.Code, P.ThaiName, U.UnitDesc Remark, "
                               "P.ProductType, P.Picture1"),
                QStringLiteral("From Product P"),
                QStringLiteral("Inner Join ProductUnits U On U.Product=P.Id")};
    case 2:
        return {QStringLiteral("Select P.Id, P.Code,"),
                QStringLiteral("P.ThaiName,P.Remark, P.ProductType ,P.Picture1 From ProductView P")};
    case 3:
        // This layout has no stored remark: the texts of the Material and Model entries are joined
        // with ' - ' and named Remark.
        return {QStringLiteral("Select P.Id, P.Code, P.ThaiName,"),
                QStringLiteral("P.ProductType, P.Picture1,"),
                d.concat({infoText(QStringLiteral("Material")), QStringLiteral("' - '"),
                          infoText(QStringLiteral("Model"))}),
                QStringLiteral("AS Remark"), QStringLiteral("From Product P")};
    case 4:
        return priceSelect(d);
    case 6:
    case 7:
    case 8:
        return productionSelect(d);
    default:
        return plainSelect();
    }
}

// The letters tested here are stored product types, not the dialog's kind letters. Trade products
// are defined by exclusion, so raw materials ('R') are among them. The text begins with "And" and
// must follow an existing condition; None gives an empty text and no restriction.
QString kindCondition(KindItem kind)
{
    switch (kind) {
    case KindItem::TradeProduct:
        return QStringLiteral("And (P.ProductType <> 'S') And (P.ProductType <> 'M')");
    case KindItem::Service:
        return QStringLiteral("And (P.ProductType = 'S')");
    case KindItem::Misc:
        return QStringLiteral("And (P.ProductType = 'M')");
    case KindItem::RawMaterial:
        return QStringLiteral("And (P.ProductType = 'R')");
    case KindItem::FinishOrRaw:
        return QStringLiteral("And (P.ProductType In ('T','F','R','C','M'))");
    case KindItem::None:
        break;
    }
    return {};
}

// Both tests are case-sensitive, and the user code needs only to begin with the eight letters:
// "CUSTOMER01" matches, "customer01" does not.
bool isCustomerUser(const QString &databaseName, const QString &userCode)
{
    return databaseName == QLatin1String("QLX")
           && userCode.left(8) == QLatin1String("CUSTOMER");
}

bool hasProductionDetails(int variant)
{
    return variant >= 6 && variant <= 9;
}

Query search(const Input &in, const Dialect &d)
{
    Query q;
    q.sql = selectPart(in.variant, d);
    q.sql << QStringLiteral("Where (P.Code Like :Code%1) And (P.ThaiName Like :Name%1)")
                 .arg(platform::db::likeEscape());
    q.params.insert(QStringLiteral("Code"),
                    platform::db::likePattern(in.code, platform::db::LikeMatch::StartsWith,
                                              columns::ProductCode));
    q.params.insert(QStringLiteral("Name"),
                    platform::db::likePattern(in.name,
                                              in.contains ? platform::db::LikeMatch::Contains
                                                          : platform::db::LikeMatch::StartsWith,
                                              columns::ProductThaiName));
    if (!in.showBlocked)
        q.sql << QStringLiteral("And (P.Blocked <> 'Y')");
    // The master code is always compared; an empty one does not mean any, so the caller has to
    // supply the default.
    q.sql << QStringLiteral("And (P.MasterCode = :MasterCode)");
    q.params.insert(QStringLiteral("MasterCode"), in.masterCode);
    if (const QString kind = kindCondition(in.kind); !kind.isEmpty())
        q.sql << kind;
    // The texts are references into the input, which outlives the loop. The column name serves as
    // parameter name too: "12.5" in the width box adds "And (P.Size_W = :Size_W)" and binds 12.5,
    // while a blank box adds nothing.
    const struct
    {
        const QString &text;
        const char *column;
    } sizes[] = {{in.sizeW, "Size_W"}, {in.sizeL, "Size_L"}, {in.sizeH, "Size_H"}};
    for (const auto &s : sizes) {
        if (const auto value = sizeValue(s.text)) {
            const QString column = QString::fromLatin1(s.column);
            q.sql << QStringLiteral("And (P.%1 = :%1)").arg(column);
            q.params.insert(column, *value);
        }
    }
    // Ids start above zero here: 0 or less means that no type was chosen and adds no condition;
    // the group below follows the same rule.
    if (in.pType > 0) {
        q.sql << QStringLiteral("And (P.PType = :PType)");
        q.params.insert(QStringLiteral("PType"), in.pType);
    }
    if (in.pGroup > 0) {
        q.sql << QStringLiteral("And (P.PGroup = :PGroup)");
        q.params.insert(QStringLiteral("PGroup"), in.pGroup);
    }
    // The attribute lines land in the middle of the Where clause, so each must continue it. Their
    // parameter names must differ from the ones bound above, such as Code or PType.
    q.sql << in.attributeLines;
    for (auto it = in.attributeParams.cbegin(); it != in.attributeParams.cend(); ++it)
        q.params.insert(it.key(), it.value());
    // The sub-select is compared with "=", so at most one product group may match it.
    if (in.customerUser)
        q.sql << QStringLiteral(" And (P.productgroup = (select Id from productgroup where "
                                "Code='0' and ProductType<>'S'))");
    q.sql << QStringLiteral("Order By P.Code");
    if (in.variant == 4)
        q.params.insert(QStringLiteral("RunYear"), in.runYear);
    return q;
}

// --- rules of the dialog ----------------------------------------------------------------------

KindRule kindRule(const QString &productKind)
{
    // The comparison is exact. A known kind fixes the radio item and locks the choice, and "P" and
    // "B" share one item. A blank kind asks for the selection to be cleared; any other text leaves
    // the rule at its defaults.
    KindRule r;
    const QString k = productKind;
    if (k == QLatin1String("P") || k == QLatin1String("B"))
        r.item = KindItem::TradeProduct;
    else if (k == QLatin1String("S"))
        r.item = KindItem::Service;
    else if (k == QLatin1String("M"))
        r.item = KindItem::Misc;
    else if (k == QLatin1String("R"))
        r.item = KindItem::RawMaterial;
    else if (k == QLatin1String("A"))
        r.item = KindItem::FinishOrRaw;
    if (r.item) {
        r.radioEnabled = false;
        r.gridEnabled = *r.item != KindItem::Misc;
    } else if (k.trimmed().isEmpty()) {
        r.clearSelection = true;
    }
    return r;
}

// Not a full inverse of kindRule(): "B" becomes TradeProduct there and comes back as "P".
QString kindOfItem(KindItem item)
{
    switch (item) {
    case KindItem::TradeProduct:
        return QStringLiteral("P");
    case KindItem::Service:
        return QStringLiteral("S");
    case KindItem::Misc:
        return QStringLiteral("M");
    case KindItem::RawMaterial:
        return QStringLiteral("R");
    case KindItem::FinishOrRaw:
        return QStringLiteral("A");
    case KindItem::None:
        break;
    }
    return {};
}

// All kinds of goods share the attribute groups of "P"; other kinds, such as "S", pass through
// unchanged.
QString attributeType(const QString &productKind)
{
    for (const char *goods : {"A", "P", "R", "B"}) {
        if (productKind == QLatin1String(goods))
            return QStringLiteral("P");
    }
    return productKind;
}

QString pictureFolder(const QString &picturePathSetting)
{
    QString folder = picturePathSetting.trimmed();
    // One trailing separator is dropped because picturePath() adds its own: "pics/" and "a.jpg"
    // give "pics/a.jpg".
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QString picturePath(const QString &folder, const QString &pictureName)
{
    const QString name = pictureName.trimmed();
    // A name under four characters counts as no picture, and the empty result says so.
    if (name.size() < 4)
        return {};
    // Without this case the separator would come first and turn the name into a path from the
    // root.
    if (folder.isEmpty())
        return name;
    return folder + QLatin1Char('/') + name;
}

// --- the work-order view ---------------------------------------------------------------------

Query productDescription(const QString &code, const Dialect &d)
{
    Query q;
    q.sql = {QStringLiteral("Select P.*,"),
             firstOf(QStringLiteral("UnitName"),
                     QStringLiteral("From ProductUnits Where Product = P.Id And SmallUnitFlag = "
                                    "'Y'"),
                     d)
                 + QStringLiteral(" UnitName"),
             QStringLiteral("From Product P"), QStringLiteral("Where P.Code = :GetProdCode")};
    q.params.insert(QStringLiteral("GetProdCode"), code);
    return q;
}

Query openWorkOrders(const QString &code)
{
    // Both quantities are multiplied by their unit's fraction so that they can be subtracted: 10
    // ordered at 12 is 120, and 30 finished at 1 leaves 90. The texts are kept in variables
    // because the difference has to repeat them; a select list cannot refer to its own column
    // aliases.
    const QString ordered = QStringLiteral(
        "Coalesce(Hd.Quantity, 0) * (Select Coalesce(Fraction, 0) From ProductUnits Where Id = "
        "Hd.ProductUnits)");
    // The outer Coalesce covers an order with nothing finished yet, where Sum gives null and the
    // difference would be null too.
    const QString finished = QStringLiteral(
        "Coalesce((Select Sum(Coalesce(Quantity, 0) * Coalesce(Fraction, 0)) From MFGFinishDt "
        "Where WorkOrderHd = Hd.Id And Product = Hd.FinishedGoods), 0)");
    Query q;
    q.sql = {
        QStringLiteral("Select Hd.WorkDate, Hd.WorkOrderNo, C.Code CusCode, C.Name CusName,"),
        QStringLiteral("(Select Code From Product Where Id = Hd.FinishedGoods) FinishedGoodsCode,"),
        QStringLiteral("(Select ThaiName From Product Where Id = Hd.FinishedGoods) "
                       "FinishedGoodsName,"),
        ordered + QStringLiteral(" WorkQnty,"),
        finished + QStringLiteral(" FinishedQnty,"),
        QStringLiteral("(Select Min(UnitName) From ProductUnits Where Product = Hd.FinishedGoods "
                       "And SmallUnitFlag = 'Y') UnitName,"),
        QStringLiteral("M.Description TypeName,so.SoNo,"),
        QStringLiteral("( ") + ordered,
        QStringLiteral("-"),
        finished,
        QStringLiteral(") WorkQntyOnHand"),
        QStringLiteral("From WorkOrderHd Hd"),
        QStringLiteral("Inner Join Customer C On (C.Id = Hd.Customer)"),
        QStringLiteral("Left Join SoHd so on (so.Id=Hd.SoHd)"),
        QStringLiteral("inner join Product p on (p.Id= Hd.FinishedGoods)"),
        QStringLiteral("inner join Misc m on (m.Id=p.PType)"),
        QStringLiteral("Left Join BomHd B On (Hd.BomHd = B.Id)"),
        QStringLiteral("Where (Hd.Clear <> 'Y') And (Hd.Delflag = 'N')"),
        QStringLiteral("And(P.Code = :GetProdCode)"),
        QStringLiteral("Order by FinishedGoodsCode, Hd.WorkDate"),
    };
    q.params.insert(QStringLiteral("GetProdCode"), code);
    return q;
}

QString totalText(double value)
{
    // The second section formats negative values and writes its own minus sign. Thousands are
    // grouped and up to two decimals appear when needed, so 1234.5 reads "1,234.5".
    return platform::formatFloat(QStringLiteral("#,##0.##;-#,##0.##"), value);
}

} // namespace productsearch
