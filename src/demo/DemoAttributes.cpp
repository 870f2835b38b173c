/*
 * Adds one attribute group with a single code on the customer side and one on the product side,
 * and ties each to an existing item. writePrefixAttributeGroups supplies the texts and calls
 * writeGroup twice. writeGroup looks the item up, then inserts group, code and link row in that
 * order, because each later row carries ids of the earlier ones. New ids continue from the highest
 * id in the table.
 */
#include "DemoAttributes.h"

#include "RowWriter.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

// Writes one group with one code and gives it to the item `itemCode`.
void writeGroup(platform::db::Connection &c, bool product, const QString &groupCode,
                const QString &groupName, const QString &code, const QString &codeName,
                const QString &itemCode)
{
    // These strings serve as table names and again as the column names of the rows that refer to
    // those tables, so they must fit the schema in both uses.
    const QString groupTable
        = product ? QStringLiteral("ProdAttrGroup") : QStringLiteral("CusAttrGroup");
    const QString codeTable
        = product ? QStringLiteral("ProdAttrCode") : QStringLiteral("CusAttrCode");
    const QString itemTable = product ? QStringLiteral("Product") : QStringLiteral("Customer");
    const QString itemsTable
        = product ? QStringLiteral("ProductAttribute") : QStringLiteral("CustomerAttribute");
    platform::db::Query item(c,
                             QStringLiteral("SELECT Id FROM %1 WHERE Code = :Code").arg(itemTable));
    item.setParam(QStringLiteral("Code"), itemCode);
    item.open();
    // An empty result and an id of 0 are treated alike. The check comes before the first insert,
    // so an unknown item throws with nothing written by this call.
    const int itemId = item.isEmpty() ? 0 : item.value(0, 0).toInt();
    if (itemId == 0)
        throw platform::Error(QStringLiteral("Demo data: no %1 %2").arg(itemTable, itemCode));

    const int groupId = scalarInt(c, QStringLiteral("SELECT MAX(Id) FROM %1").arg(groupTable)) + 1;
    QStringList groupColumns {QStringLiteral("Code"), QStringLiteral("Description")};
    QVariantList groupValues {groupCode, groupName};
    // Only the product case fills ProductType; name and value are appended together to keep both
    // lists in step.
    if (product) {
        groupColumns << QStringLiteral("ProductType");
        groupValues << QStringLiteral("P");
    }
    RowWriter groups(c, groupTable, groupColumns);
    groups.add(groupId, groupValues);
    groups.finish();

    const int codeId = scalarInt(c, QStringLiteral("SELECT MAX(Id) FROM %1").arg(codeTable)) + 1;
    RowWriter codes(c, codeTable,
                    {groupTable, QStringLiteral("Code"), QStringLiteral("Description")});
    codes.add(codeId, {groupId, code, codeName});
    codes.finish();

    const int rowId = scalarInt(c, QStringLiteral("SELECT MAX(Id) FROM %1").arg(itemsTable)) + 1;
    RowWriter items(c, itemsTable, {itemTable, groupTable, codeTable, QStringLiteral("GroupCode")});
    // GroupCode joins the two codes without a separator: "CO" and "LR" give "COLR".
    items.add(rowId, {itemId, groupId, codeId, groupCode + code});
    items.finish();
}

} // namespace

void writePrefixAttributeGroups(platform::db::Connection &connection)
{
    writeGroup(connection, false, QStringLiteral("ZO"), QStringLiteral("โซนย่อยของผู้แทนขาย"),
               QStringLiteral("NE"), QStringLiteral("โซนตะวันออกเฉียงเหนือ (ย่อย)"),
               QStringLiteral("C0001"));
    writeGroup(connection, true, QStringLiteral("CO"), QStringLiteral("รหัสสีของลูกค้า"),
               QStringLiteral("LR"), QStringLiteral("สีแดงตามตัวอย่างลูกค้า"),
               QStringLiteral("PKBAG25"));
}

} // namespace demo
