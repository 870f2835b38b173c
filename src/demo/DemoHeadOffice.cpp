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

// Decodes a narrow literal as UTF-8. The Thai texts below go through it, so this source must stay
// UTF-8 encoded; plain ASCII values use QStringLiteral instead.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The builder table in runDemoTool and the link written by linkHeadOfficeDemo both take the name
// from here, so the database that is built and the one the company points to stay the same. The
// usage text of the tool spells the name out separately.
QString headOfficeDatabaseName()
{
    return QStringLiteral("QLX_HQ");
}

// Expects the business schema to be in place and these tables to be empty, because the row ids are
// fixed numbers counted from 1 in each table. Tables are filled in order of reference: the
// customers at the end name rows of the four tables before them by id.
void fillHeadOfficeDemo(platform::db::Connection &c)
{
    platform::db::Transaction transaction(c);
    RowWriter misc(c, QStringLiteral("Misc"),
                   {QStringLiteral("GroupCode"), QStringLiteral("Code"),
                    QStringLiteral("Description"), QStringLiteral("Blocked")});
    // Ids 1 and 2 are the values that the Province columns of Salesman and Customer hold further
    // down. The id is the link, not the code, so 2 there means the row with code 80.
    misc.add(
        1, {QStringLiteral("CITY"), QStringLiteral("10"), u("กรุงเทพมหานคร"), QStringLiteral("N")});
    misc.add(
        2, {QStringLiteral("CITY"), QStringLiteral("80"), u("นครศรีธรรมราช"), QStringLiteral("N")});
    // Misc mixes several groups under one run of ids, so the department continues with 3. Both
    // salesmen carry that 3 in Department.
    misc.add(
        3,
        {QStringLiteral("DEPARTMENT"), QStringLiteral("SALE"), u("ฝ่ายขาย"), QStringLiteral("N")});
    misc.finish();

    RowWriter tax(c, QStringLiteral("Tax"),
                  {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Rate")});
    // Id 1 is what the customers below store as TaxCode; the column holds the row id, not the text
    // V7.
    tax.add(1, {QStringLiteral("V7"), u("ภาษีมูลค่าเพิ่ม 7%"), 7.0});
    tax.finish();

    RowWriter groups(c, QStringLiteral("CustomerGroup"),
                     {QStringLiteral("Code"), QStringLiteral("Description")});
    groups.add(1, {QStringLiteral("DOM"), u("ลูกค้าในประเทศ")});
    // Group 2 is used by customer H1002 alone; the other three customers are in group 1.
    groups.add(2, {QStringLiteral("HQS"), u("ลูกค้าสำนักงานใหญ่")});
    groups.finish();

    RowWriter salesmen(c, QStringLiteral("Salesman"),
                       {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Surname"),
                        QStringLiteral("Department"), QStringLiteral("Status"),
                        QStringLiteral("Province")});
    salesmen.add(1, {QStringLiteral("S001"), u("สมศักดิ์"), u("ใจดี"), 3, QStringLiteral("Y"), 1});
    // Salesman 2 serves customer H1002 and no other, which gives that one customer both a group
    // and a salesman of the head office's own.
    salesmen.add(2, {QStringLiteral("H900"), u("วิภา"), u("สำนักงานใหญ่"), 3, QStringLiteral("Y"), 1});
    salesmen.finish();

    // The values of each add() below are matched to these 23 columns by position. Adding, removing
    // or moving a column means changing the four rows in the same way, or later values slide into
    // the wrong column.
    RowWriter customers(c, QStringLiteral("Customer"),
                        {QStringLiteral("Code"),      QStringLiteral("CustomerGroup"),
                         QStringLiteral("Name"),      QStringLiteral("NameShort"),
                         QStringLiteral("NameEng"),   QStringLiteral("TaxNumber"),
                         QStringLiteral("TaxCode"),   QStringLiteral("Address1"),
                         QStringLiteral("Address2"),  QStringLiteral("Address3"),
                         QStringLiteral("Province"),  QStringLiteral("ZIPCode"),
                         QStringLiteral("PhoneNo"),   QStringLiteral("FaxNo"),
                         QStringLiteral("DueDays"),   QStringLiteral("CreditLimit"),
                         QStringLiteral("Salesman"),  QStringLiteral("Blocked"),
                         QStringLiteral("BarCodeId"), QStringLiteral("DiscRate1"),
                         QStringLiteral("DiscRate2"), QStringLiteral("DiscRate3"),
                         QStringLiteral("BranchHead")});
    // The code C0001 also occurs in the company's own customer list, which makes this the
    // overlapping row. Its terms here are 45 due days, a credit limit of 1,500,000 and a first
    // discount of 2.0.
    customers.add(1,
                  {QStringLiteral("C0001"),
                   1,
                   u("บริษัท ไทยฟิล์มแพ็ค จำกัด"),
                   u("ไทยฟิล์มแพ็ค"),
                   QStringLiteral("Thai Film Pack Co., Ltd."),
                   QStringLiteral("0105540007919"),
                   1,
                   u("88/12 หมู่ 3 ถนนเทพารักษ์"),
                   u("ตำบลบางพลีใหญ่"),
                   u("อำเภอบางพลี"),
                   1,
                   QStringLiteral("10540"),
                   QStringLiteral("02-312-1190"),
                   QStringLiteral("02-312-1191"),
                   45,
                   1500000.0,
                   1,
                   QStringLiteral("N"),
                   77,
                   2.0,
                   0.0,
                   0.0,
                   QStringLiteral("Y")});
    // Province 2 leads to the Misc row with code 80. This row also has two discount steps, 1.5 and
    // 0.5, and an empty fax number.
    customers.add(2,
                  {QStringLiteral("H1001"),
                   1,
                   u("บริษัท ปักษ์ใต้พลาสติก จำกัด"),
                   u("ปักษ์ใต้พลาสติก"),
                   QStringLiteral("Paktai Plastic Co., Ltd."),
                   QStringLiteral("0805561000123"),
                   1,
                   u("12 ถนนพัฒนาการคูขวาง"),
                   u("ตำบลในเมือง"),
                   u("อำเภอเมืองนครศรีธรรมราช"),
                   2,
                   QStringLiteral("80000"),
                   QStringLiteral("075-341-200"),
                   QStringLiteral(""),
                   30,
                   250000.0,
                   1,
                   QStringLiteral("N"),
                   0,
                   1.5,
                   0.5,
                   0.0,
                   QStringLiteral("Y")});
    // The 2 after the code is group HQS and the 2 after the credit limit is salesman H900. A copy
    // of this row needs those two looked up by code, since the ids are numbers of this database.
    customers.add(3,
                  {QStringLiteral("H1002"),
                   2,
                   u("บริษัท กรุงเทพคัลเลอร์เทรด จำกัด"),
                   u("กรุงเทพคัลเลอร์"),
                   QStringLiteral("Bangkok Colour Trade Co., Ltd."),
                   QStringLiteral("0105562000456"),
                   1,
                   u("300 ถนนพระราม 3"),
                   u("แขวงบางโพงพาง"),
                   u("เขตยานนาวา"),
                   1,
                   QStringLiteral("10120"),
                   QStringLiteral("02-294-5500"),
                   QStringLiteral("02-294-5501"),
                   60,
                   800000.0,
                   2,
                   QStringLiteral("N"),
                   0,
                   0.0,
                   0.0,
                   0.0,
                   QStringLiteral("Y")});
    // The sparse case: Province is a null QVariant, since 0 would be an id that no Misc row has,
    // while the missing texts are empty strings. Tax number, two address lines, ZIP code and fax
    // are blank.
    customers.add(4,
                  {QStringLiteral("H1003"),
                   1,
                   u("ร้านรุ่งเรืองบรรจุภัณฑ์"),
                   u("รุ่งเรือง"),
                   QStringLiteral("Rungruang Packaging"),
                   QStringLiteral(""),
                   1,
                   u("45 ตลาดใหม่"),
                   QStringLiteral(""),
                   QStringLiteral(""),
                   QVariant(),
                   QStringLiteral(""),
                   QStringLiteral("081-234-5678"),
                   QStringLiteral(""),
                   0,
                   50000.0,
                   1,
                   QStringLiteral("N"),
                   0,
                   0.0,
                   0.0,
                   0.0,
                   QStringLiteral("Y")});
    customers.finish();
    // Committing after the last finish() puts the rows of the five tables into one transaction.
    transaction.commit();
}

// Has the signature of the tool's Builder so that it can stand in the same table as the other
// databases. The year is ignored because no row here carries a date.
void buildHeadOfficeDemo(platform::db::Connection &headOffice, const QString &dbFolder, int)
{
    // The head office gets the same schema as the company, and it has to exist before the first
    // row is written.
    createBusinessSchema(headOffice, dbFolder);
    fillHeadOfficeDemo(headOffice);
}

// Takes the company's connection, not the head office's. It stores the name without opening that
// database, so the company can be built and linked first. The UPDATE has no WHERE and changes
// existing Config rows, so the settings row must already be there.
void linkHeadOfficeDemo(platform::db::Connection &business)
{
    business.execute(QStringLiteral("UPDATE Config SET UseCustomerLinkHead = 'Y', "
                                    "MainServerIP = :Server, MainDbName = :Database"),
                     {{QStringLiteral("Server"), QStringLiteral("127.0.0.1")},
                      {QStringLiteral("Database"), headOfficeDatabaseName()}});
}

} // namespace demo
