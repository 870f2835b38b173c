/*
 * Fills the customer tables from constant arrays: attribute groups and their codes first, then new
 * customers, then the rows that link customers to codes. Two collections carry the ids between the
 * steps: a hash from texts such as "GR A" to the ids just assigned, and a list of customer ids
 * with their attribute texts, which also takes in customers that exist already. The links come
 * last because they need both. The function opens no transaction itself, so undoing a partial run
 * is up to the caller.
 */
#include "DemoCustomers.h"

#include "RowWriter.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

#include <QHash>

namespace demo {

using platform::db::Connection;

namespace {

struct SearchCustomer
{
    const char *code;
    const char *name;
    const char *nameEng;
    const char *address1; // nullptr: the line is null
    const char *address2;
    const char *address3;
    const char *province; // CITY code; nullptr: none
    const char *salesman; // nullptr: none
    const char *phone;
    const char *fax;
    const char *blocked;
    // Several attributes are separated by '|', as in "GR B|GRP B"; an empty string means none.
    // Each must name a group and code found in searchGroups, or the write throws.
    const char *attributes; // group code and attribute code, blank-separated
};

// The second blank-separated word of each Thai name becomes NameShort, so a name needs at least
// two words: the one for C0102 gives "100%", the one for C0103 keeps its underscore.
const SearchCustomer searchCustomers[] = {
    {"C0101", "บริษัท ลำปางเซรามิกพลาสติก จำกัด", "Lampang Ceramic Plastic Co., Ltd.", "45 ถนนพหลโยธิน",
     "ตำบลพิชัย", "อำเภอเมืองลำปาง", "50", "S003", "054-218-300", "", "Z", ""},
    {"C0102", "บริษัท 100% คัลเลอร์ จำกัด", "100% Colour Co., Ltd.", "17/2 ถนนบางนา-ตราด", nullptr,
     "อำเภอบางพลี", "11", "S001", "02-316-7100", "02-316-7101", "N", "GR A"},
    {"C0103", "ห้างหุ้นส่วนจำกัด เอ_บี โพลีแพ็ค", "A_B Polypack Ltd., Part.", nullptr, "ตำบลคลองหนึ่ง",
     nullptr, "13", "S002", "02-520-4455", "", "N", "GRP A"},
    {"C0104", "บริษัท ดีไซน์! พลาสติก [ประเทศไทย] จำกัด", "Design! Plastic [Thailand] Co., Ltd.", nullptr,
     nullptr, nullptr, "20", "S003", "038-190-222", "038-190-223", "N", "GR B|GRP B"},
    {"C0105", "บริษัท สุขสวัสดิ์การพิมพ์ จำกัด", "Suksawat Printing Co., Ltd.", "9 ถนนสุขสวัสดิ์",
     "แขวงบางปะกอก", "เขตราษฎร์บูรณะ", nullptr, "S001", "02-427-1000", "", "N", "GR A"},
    {"C0106", "บริษัท บางนาแพ็คเกจจิ้ง จำกัด", "Bangna Packaging Co., Ltd.", "300 ถนนบางนา-ตราด",
     "แขวงบางนา", "เขตบางนา", "10", nullptr, "02-398-0011", "", "N", "GR A"},
    {"C0107", "บริษัท ปทุมรีไซเคิล จำกัด", "Pathum Recycle Co., Ltd.", "8 หมู่ 7 ถนนรังสิต-นครนายก",
     "ตำบลประชาธิปัตย์", "อำเภอธัญบุรี", "13", "S004", "02-577-3300", "02-577-3301", "Y", "GR C"},
    {"C0108", "บริษัท เม็ดสีไทยเทรดดิ้ง จำกัด", "Thai Colour Pellet Trading Co., Ltd.", "1200 ถนนพระราม 3",
     "แขวงบางโพงพาง", "เขตยานนาวา", "10", "S005", "02-294-5500", "", "N", "GR B|GRP A"},
};

struct Group
{
    const char *code;
    const char *description;
    // The first '=' ends the code, so a description may hold further '=' but no '|'.
    const char *codes; // code=description pairs, '|'-separated
};

// Both groups have codes A and B, so a code identifies an attribute only together with its group.
// Ids follow the order of this array.
const Group searchGroups[] = {
    {"GR", "เกรดลูกค้า", "A=เกรด A ชำระตรงเวลา|B=เกรด B|C=เกรด C ติดตามหนี้"},
    {"GRP", "กลุ่มจัดซื้อร่วม", "A=กลุ่มนิคมบางปู|B=กลุ่มภาคตะวันออก"},
};

// Grades and purchasing groups of some of the business demo's own customers.
const char *const demoCustomerAttributes[][2] = {
    {"C0001", "GR A"},
    {"C0002", "GR B|GRP A"},
    {"C0004", "GR C"},
    {"C0006", "GRP B"},
};

QString u(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Unlike u(), gives an invalid QVariant for nullptr, so that a null address line stays distinct
// from an empty text such as the fax "".
QVariant nullable(const char *text)
{
    return text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

// Treats every id of 0 or less as not found and throws, with `what` naming the absent row in the
// message, so callers can use the result as a reference without a check.
int idOf(Connection &c, const QString &sql, const QString &what)
{
    const int id = scalarInt(c, sql);
    if (id <= 0)
        throw platform::Error(QStringLiteral("Demo data: %1 is missing").arg(what));
    return id;
}

} // namespace

void writeSearchCustomers(Connection &c)
{
    // Attribute groups and codes: "GR A" -> (group id, code id).
    QHash<QString, QPair<int, int>> attr;
    // Both counters start at the highest id in use and are incremented before each row, so the
    // first new row gets the next number.
    int groupId = scalarInt(c, QStringLiteral("SELECT MAX(Id) FROM CusAttrGroup"));
    int codeId = scalarInt(c, QStringLiteral("SELECT MAX(Id) FROM CusAttrCode"));
    {
        RowWriter groups(c, QStringLiteral("CusAttrGroup"),
                         {QStringLiteral("Code"), QStringLiteral("Description")});
        for (const Group &g : searchGroups)
            groups.add(++groupId, {u(g.code), u(g.description)});
        groups.finish();
    }
    // Steps back to the value before the first loop, so that the second loop over the same array
    // arrives at the same ids. With a highest id of 4 the groups got 5 and 6; 6 - 2 = 4, and the
    // codes are then written under 5 and 6 again.
    groupId -= int(std::size(searchGroups));
    {
        RowWriter codes(c, QStringLiteral("CusAttrCode"),
                        {QStringLiteral("CusAttrGroup"), QStringLiteral("Code"),
                         QStringLiteral("Description")});
        for (const Group &g : searchGroups) {
            ++groupId;
            for (const QString &pair : u(g.codes).split(QLatin1Char('|'))) {
                const QString code = pair.section(QLatin1Char('='), 0, 0);
                codes.add(++codeId, {groupId, code, pair.section(QLatin1Char('='), 1)});
                // The key has exactly one blank between group and code, the form in which the
                // customer tables spell their attributes; the lookup below compares the whole
                // text.
                attr.insert(QString::fromLatin1(g.code) + QLatin1Char(' ') + code,
                            {groupId, codeId});
            }
        }
        codes.finish();
    }

    // MIN settles on the lowest id should several groups have this code.
    const int domestic
        = idOf(c, QStringLiteral("SELECT MIN(Id) FROM CustomerGroup WHERE Code = 'DOM'"),
               QStringLiteral("group DOM"));
    int customerId = scalarInt(c, QStringLiteral("SELECT MAX(Id) FROM Customer"));
    QVector<QPair<int, QString>> attributes;
    {
        RowWriter rows(
            c, QStringLiteral("Customer"),
            {QStringLiteral("Code"), QStringLiteral("CustomerGroup"), QStringLiteral("Name"),
             QStringLiteral("NameShort"), QStringLiteral("NameEng"), QStringLiteral("Address1"),
             QStringLiteral("Address2"), QStringLiteral("Address3"), QStringLiteral("Province"),
             QStringLiteral("PhoneNo"), QStringLiteral("FaxNo"), QStringLiteral("Salesman"),
             QStringLiteral("Blocked"), QStringLiteral("DueDays"), QStringLiteral("CreditLimit"),
             QStringLiteral("LocalCustomer"), QStringLiteral("BranchHead")});
        for (const SearchCustomer &e : searchCustomers) {
            // Misc is filtered by GroupCode as well as Code. The code is put straight into the SQL
            // text here and for the salesman, so the array's codes must hold no quote character.
            const QVariant province = e.province
                ? QVariant(idOf(c,
                                QStringLiteral("SELECT Id FROM Misc WHERE GroupCode "
                                               "= 'CITY' AND Code = '%1'")
                                    .arg(QLatin1String(e.province)),
                                QStringLiteral("province %1").arg(u(e.province))))
                : QVariant();
            const QVariant salesman = e.salesman
                ? QVariant(idOf(c,
                                QStringLiteral("SELECT Id FROM Salesman WHERE Code = "
                                               "'%1'")
                                    .arg(QLatin1String(e.salesman)),
                                QStringLiteral("salesman %1").arg(u(e.salesman))))
                : QVariant();
            // The values stand in the order of the column list above; a new column needs its value
            // at the same position.
            rows.add(++customerId,
                     {u(e.code), domestic, u(e.name), u(e.name).section(QLatin1Char(' '), 1, 1),
                      u(e.nameEng), nullable(e.address1), nullable(e.address2),
                      nullable(e.address3), province, u(e.phone), u(e.fax), salesman, u(e.blocked),
                      30, 300000.0, QStringLiteral("Y"), QStringLiteral("Y")});
            // Links are only noted here, with the id just assigned, and written once all customers
            // are.
            attributes.append({customerId, QString::fromLatin1(e.attributes)});
        }
        rows.finish();
    }
    // These customers are already in the database, so their ids are looked up by code, and an
    // absent one throws.
    for (const auto &entry : demoCustomerAttributes)
        attributes.append({idOf(c,
                                QStringLiteral("SELECT Id FROM Customer WHERE Code = '%1'")
                                    .arg(QLatin1String(entry[0])),
                                QStringLiteral("customer %1").arg(u(entry[0]))),
                           QString::fromLatin1(entry[1])});

    int rowId = scalarInt(c, QStringLiteral("SELECT MAX(Id) FROM CustomerAttribute"));
    RowWriter rows(c, QStringLiteral("CustomerAttribute"),
                   {QStringLiteral("Customer"), QStringLiteral("CusAttrGroup"),
                    QStringLiteral("CusAttrCode"), QStringLiteral("GroupCode")});
    for (const auto &[customer, list] : attributes) {
        // Skipping empty parts makes an empty attribute text yield no rows; "GR B|GRP A" yields
        // two.
        for (const QString &item : list.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            // QHash::value would return a pair of zeros for an unknown key, and the link row would
            // then point at ids 0, so a misspelt attribute must stop here.
            if (!attr.contains(item))
                throw platform::Error(QStringLiteral("Demo data: unknown attribute %1").arg(item));
            const auto [group, code] = attr.value(item);
            // The stored GroupCode drops the blank: "GRP A" becomes "GRPA".
            rows.add(++rowId, {customer, group, code, QString(item).remove(QLatin1Char(' '))});
        }
    }
    rows.finish();
}

} // namespace demo
