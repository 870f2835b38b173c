// The head office of the demo company: a business database of its own whose customer list holds
// one customer the company has too (with newer figures) and three it does not have yet, one of
// them in a province, one in a customer group and with a salesman that the company lacks, one
// without a province. The company's settings row links it to that list.

#include "DemoData.h"
#include "RowWriter.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace demo {

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

QString headOfficeDatabaseName()
{
    return QStringLiteral("QLX_HQ");
}

void fillHeadOfficeDemo(platform::db::Connection &c)
{
    platform::db::Transaction transaction(c);
    RowWriter misc(c, QStringLiteral("Misc"), {"GroupCode", "Code", "Description", "Blocked"});
    misc.add(1, {"CITY", "10", u("กรุงเทพมหานคร"), "N"});
    misc.add(2, {"CITY", "80", u("นครศรีธรรมราช"), "N"});
    misc.add(3, {"DEPARTMENT", "SALE", u("ฝ่ายขาย"), "N"});
    misc.finish();

    RowWriter tax(c, QStringLiteral("Tax"), {"Code", "Description", "Rate"});
    tax.add(1, {"V7", u("ภาษีมูลค่าเพิ่ม 7%"), 7.0});
    tax.finish();

    RowWriter groups(c, QStringLiteral("CustomerGroup"), {"Code", "Description"});
    groups.add(1, {"DOM", u("ลูกค้าในประเทศ")});
    groups.add(2, {"HQS", u("ลูกค้าสำนักงานใหญ่")});
    groups.finish();

    RowWriter salesmen(c, QStringLiteral("Salesman"),
                       {"Code", "Name", "Surname", "Department", "Status", "Province"});
    salesmen.add(1, {"S001", u("สมศักดิ์"), u("ใจดี"), 3, "Y", 1});
    salesmen.add(2, {"H900", u("วิภา"), u("สำนักงานใหญ่"), 3, "Y", 1});
    salesmen.finish();

    RowWriter customers(c, QStringLiteral("Customer"),
                        {"Code",        "CustomerGroup", "Name",      "NameShort", "NameEng",
                         "TaxNumber",   "TaxCode",       "Address1",  "Address2",  "Address3",
                         "Province",    "ZIPCode",       "PhoneNo",   "FaxNo",     "DueDays",
                         "CreditLimit", "Salesman",      "Blocked",   "BarCodeId", "DiscRate1",
                         "DiscRate2",   "DiscRate3",     "BranchHead"});
    customers.add(1,
                  {"C0001",
                   1,
                   u("บริษัท ไทยฟิล์มแพ็ค จำกัด"),
                   u("ไทยฟิล์มแพ็ค"),
                   "Thai Film Pack Co., Ltd.",
                   "0105540007919",
                   1,
                   u("88/12 หมู่ 3 ถนนเทพารักษ์"),
                   u("ตำบลบางพลีใหญ่"),
                   u("อำเภอบางพลี"),
                   1,
                   "10540",
                   "02-312-1190",
                   "02-312-1191",
                   45,
                   1500000.0,
                   1,
                   "N",
                   77,
                   2.0,
                   0.0,
                   0.0,
                   "Y"});
    customers.add(2,
                  {"H1001",
                   1,
                   u("บริษัท ปักษ์ใต้พลาสติก จำกัด"),
                   u("ปักษ์ใต้พลาสติก"),
                   "Paktai Plastic Co., Ltd.",
                   "0805561000123",
                   1,
                   u("12 ถนนพัฒนาการคูขวาง"),
                   u("ตำบลในเมือง"),
                   u("อำเภอเมืองนครศรีธรรมราช"),
                   2,
                   "80000",
                   "075-341-200",
                   "",
                   30,
                   250000.0,
                   1,
                   "N",
                   0,
                   1.5,
                   0.5,
                   0.0,
                   "Y"});
    customers.add(3,
                  {"H1002",
                   2,
                   u("บริษัท กรุงเทพคัลเลอร์เทรด จำกัด"),
                   u("กรุงเทพคัลเลอร์"),
                   "Bangkok Colour Trade Co., Ltd.",
                   "0105562000456",
                   1,
                   u("300 ถนนพระราม 3"),
                   u("แขวงบางโพงพาง"),
                   u("เขตยานนาวา"),
                   1,
                   "10120",
                   "02-294-5500",
                   "02-294-5501",
                   60,
                   800000.0,
                   2,
                   "N",
                   0,
                   0.0,
                   0.0,
                   0.0,
                   "Y"});
    customers.add(4,
                  {"H1003",
                   1,
                   u("ร้านรุ่งเรืองบรรจุภัณฑ์"),
                   u("รุ่งเรือง"),
                   "Rungruang Packaging",
                   "",
                   1,
                   u("45 ตลาดใหม่"),
                   "",
                   "",
                   QVariant(),
                   "",
                   "081-234-5678",
                   "",
                   0,
                   50000.0,
                   1,
                   "N",
                   0,
                   0.0,
                   0.0,
                   0.0,
                   "Y"});
    customers.finish();
    transaction.commit();
}

void buildHeadOfficeDemo(platform::db::Connection &headOffice, const QString &dbFolder, int)
{
    createBusinessSchema(headOffice, dbFolder);
    fillHeadOfficeDemo(headOffice);
}

void linkHeadOfficeDemo(platform::db::Connection &business)
{
    business.execute(QStringLiteral("UPDATE Config SET UseCustomerLinkHead = 'Y', "
                                    "MainServerIP = :Server, MainDbName = :Database"),
                     {{QStringLiteral("Server"), QStringLiteral("127.0.0.1")},
                      {QStringLiteral("Database"), headOfficeDatabaseName()}});
}

} // namespace demo
