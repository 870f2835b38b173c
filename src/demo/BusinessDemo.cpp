/*
 * Builds a coherent set of sample business data from the constant tables below and writes it
 * through RowWriter in one transaction. fillBusinessDemo runs the writers in dependency order:
 * settings and code lists first, then customers and products, then the documents that refer to
 * them, and the number series near the end. Row ids are counted up from 1 by each writer, and Ids
 * carries them from code to id so that later tables can refer to earlier rows. The lastNo hash
 * collects the last number used in each document series until writeNumbering stores it. Invoices
 * are referred to by their position in invoices(), so that list's order is part of the data.
 */
#include "DemoData.h"

#include "DemoAttributes.h"
#include "DemoCustomers.h"
#include "DemoRules.h"
#include "RowWriter.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QHash>
#include <QVector>

#include <algorithm>
#include <numeric>

namespace demo {

using platform::Error;
using platform::db::Connection;

namespace {

// Decodes a table text as UTF-8, which the Thai literals need. A null pointer gives a null
// QString, not a crash. Hash keys are built with fromLatin1 instead, which gives the same string
// as long as the codes stay plain ASCII.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// ----- code lists ------------------------------------------------------------------------------

struct MiscEntry
{
    // Together with the code this forms the lookup key "GROUP|CODE" in Ids::misc, so the pair must
    // be unique in the table. A code alone may repeat: MB stands under both PTYPE and SubType.
    const char *group;
    const char *code;
    const char *description;
    // Copied to the OrderNo column. The SubType rows number themselves 1 to 3; the other groups
    // leave it at 0.
    int orderNo;
};

// A row's position fixes its Misc id: CITY 10 becomes id 1 and PTYPE MB, the fifteenth row, id 15.
// Other writers look the ids up by group and code, so rows may be added or moved, but removing a
// code that a customer, product or salesman names turns that reference into 0.
const MiscEntry miscEntries[] = {
    // Provinces by their official two-digit codes.
    {"CITY", "10", "กรุงเทพมหานคร", 0},
    {"CITY", "11", "สมุทรปราการ", 0},
    {"CITY", "12", "นนทบุรี", 0},
    {"CITY", "13", "ปทุมธานี", 0},
    {"CITY", "14", "พระนครศรีอยุธยา", 0},
    {"CITY", "20", "ชลบุรี", 0},
    {"CITY", "21", "ระยอง", 0},
    {"CITY", "24", "ฉะเชิงเทรา", 0},
    {"CITY", "30", "นครราชสีมา", 0},
    {"CITY", "40", "ขอนแก่น", 0},
    {"CITY", "50", "เชียงใหม่", 0},
    {"CITY", "73", "นครปฐม", 0},
    {"CITY", "74", "สมุทรสาคร", 0},
    {"CITY", "90", "สงขลา", 0},
    {"PTYPE", "MB", "มาสเตอร์แบทช์ (สีเม็ด)", 0},
    {"PTYPE", "CP", "คอมพาวด์", 0},
    {"PTYPE", "PM", "สีผง (Pigment)", 0},
    {"PTYPE", "RM", "วัตถุดิบ", 0},
    {"PTYPE", "SV", "งานบริการ", 0},
    {"PGROUP", "PE", "กลุ่มพอลิเอทิลีน (PE)", 0},
    {"PGROUP", "PP", "กลุ่มพอลิโพรพิลีน (PP)", 0},
    {"PGROUP", "ABS", "กลุ่มเอบีเอส (ABS)", 0},
    {"PGROUP", "PVC", "กลุ่มพีวีซี (PVC)", 0},
    {"PGROUP", "GEN", "กลุ่มทั่วไป", 0},
    {"DEPARTMENT", "S1", "ฝ่ายขายกรุงเทพฯ และปริมณฑล", 0},
    {"DEPARTMENT", "S2", "ฝ่ายขายต่างจังหวัด", 0},
    {"DEPARTMENT", "EX", "ฝ่ายขายต่างประเทศ", 0},
    // Invoice sub-types; their codes end the document codes IV-MB, IV-CP and IV-PM.
    {"SubType", "MB", "ใบจัดสินค้า มาสเตอร์แบทช์", 1},
    {"SubType", "CP", "ใบจัดสินค้า คอมพาวด์", 2},
    {"SubType", "PM", "บิลขาย สีผง", 3},
    {"PINFO", "MAT", "วัสดุ", 0},
    {"PINFO", "MODEL", "รุ่น", 0},
};

// One salesman as typed in; writeCodeLists gives the id by position and derives the start and stop
// dates.
struct SalesmanEntry
{
    const char *code;
    const char *name;
    const char *surname;
    // A DEPARTMENT code of miscEntries. It is resolved to a Misc id for the salesman row, and
    // departmentOf hands it on to the invoice headers of this salesman's customers.
    const char *department;
    // Sets two columns together: true gives Status Y and a null StopDate, false gives Status N and
    // a fixed StopDate.
    bool active;
    const char *phone;
};

// Customers name these rows by code, and the id is the position, so S001 is 1 and S005 is 5. The
// inactive S004 still has to stay in the table because two customers belong to him.
const SalesmanEntry salesmen[] = {
    {"S001", "สมหญิง", "รุ่งเรืองศรี", "S1", true, "081-234-5601"},
    {"S002", "ธนากร", "แสงทอง", "S1", true, "081-234-5602"},
    {"S003", "วิไลวรรณ", "พึ่งบุญ", "S2", true, "081-234-5603"},
    {"S004", "อนุชา", "บุญมา", "S2", false, "081-234-5604"},
    {"S005", "ปิยะพงษ์", "ศักดิ์ดี", "EX", true, "081-234-5605"},
};

// One customer as typed in. Terms such as tax code, due days and credit limit are not listed here;
// writeCustomers derives them from the group and from the row's position.
struct CustomerEntry
{
    const char *code;
    const char *name;
    const char *shortName;
    const char *nameEng;
    const char *address1;
    const char *address2;
    const char *address3;
    // Used twice by writeCustomers: looked up as a CITY code for the Province id, and written as
    // plain text into the Zone column.
    const char *province; // CITY code
    const char *zip;
    const char *phone;
    const char *fax;
    // A code of the salesmen table. It sets the customer's own Salesman id and, through
    // salesmanOf, the salesman and department on this customer's orders and invoices.
    const char *salesman;
    // DOM or EXP, a code of the CustomerGroup rows. EXP also switches the customer to the V0 tax
    // code, 60 due days, the fixed credit limit of 2,000,000 and fob Y.
    const char *group;
    // "Y" or "N", never null, because writeCustomers reads its first character to decide whether
    // the row gets a remark about the stopped sales.
    const char *blocked;
    // Each word is a group code joined directly to one of its codes, so INDFILM means group IND
    // with code FILM. A word that customerAttrGroups does not yield makes writeItemAttributes
    // throw.
    const char *attributes; // combined attribute codes, blank-separated
};

// Ids follow the position, C0001 being 1 and C0013 being 13. The id also feeds the derived account
// date, tax number, credit limit and distance, so moving a row changes those values as well.
const CustomerEntry customers[] = {
    {"C0001", "บริษัท ไทยฟิล์มแพ็ค จำกัด", "ไทยฟิล์มแพ็ค", "Thai Film Pack Co., Ltd.",
     "88/12 หมู่ 3 ถนนเทพารักษ์", "ตำบลบางพลีใหญ่", "อำเภอบางพลี", "11", "10540", "02-312-1180",
     "02-312-1181", "S001", "DOM", "N", "INDFILM SIZL ZONC"},
    {"C0002", "บริษัท สยามพลาสติกอินดัสตรี้ จำกัด", "สยามพลาสติก", "Siam Plastic Industry Co., Ltd.",
     "1/45 ถนนพระราม 2", "แขวงแสมดำ", "เขตบางขุนเทียน", "10", "10150", "02-415-2277", "02-415-2278",
     "S002", "DOM", "N", "INDINJ SIZL ZONC"},
    {"C0003", "ห้างหุ้นส่วนจำกัด เจริญชัยพลาสติก", "เจริญชัย", "Charoenchai Plastic Ltd., Part.",
     "219 ซอยเพชรเกษม 77", "แขวงหนองค้างพลู", "เขตหนองแขม", "10", "10160", "02-421-9032", "", "S002",
     "DOM", "N", "INDBLOW SIZS ZONC"},
    {"C0004", "บริษัท ชลบุรีบรรจุภัณฑ์ จำกัด", "ชลบุรีบรรจุภัณฑ์", "Chonburi Packaging Co., Ltd.",
     "77/3 หมู่ 5 ถนนสุขุมวิท", "ตำบลบ้านสวน", "อำเภอเมืองชลบุรี", "20", "20000", "038-274-550",
     "038-274-551", "S003", "DOM", "N", "INDFILM SIZM ZONE"},
    {"C0005", "บริษัท ระยองท่อพีอี จำกัด", "ระยองท่อพีอี", "Rayong PE Pipe Co., Ltd.", "5 ถนนไอ-หก",
     "ตำบลมาบตาพุด", "อำเภอเมืองระยอง", "21", "21150", "038-683-301", "038-683-302", "S003", "DOM",
     "N", "INDPIPE SIZL ZONE"},
    {"C0006", "บริษัท นวนครอินเจคชั่น จำกัด", "นวนครอินเจค", "Navanakorn Injection Co., Ltd.",
     "88 หมู่ 13 นิคมอุตสาหกรรมนวนคร", "ตำบลคลองหนึ่ง", "อำเภอคลองหลวง", "13", "12120", "02-529-1144",
     "02-529-1145", "S001", "DOM", "N", "INDINJ INDAUTO SIZM ZONC"},
    {"C0007", "บริษัท เชียงใหม่ถุงพลาสติก จำกัด", "เชียงใหม่ถุง", "Chiang Mai Plastic Bag Co., Ltd.",
     "142 ถนนเชียงใหม่-ลำปาง", "ตำบลท่าศาลา", "อำเภอเมืองเชียงใหม่", "50", "50000", "053-241-776",
     "053-241-777", "S003", "DOM", "N", "INDFILM SIZS ZONN"},
    {"C0008", "บริษัท โคราชเคมีภัณฑ์ จำกัด", "โคราชเคมี", "Korat Chemical Products Co., Ltd.",
     "300 ถนนมิตรภาพ", "ตำบลในเมือง", "อำเภอเมืองนครราชสีมา", "30", "30000", "044-256-900", "", "S004",
     "DOM", "Y", "INDBLOW SIZS ZONNE"},
    {"C0009", "บริษัท หาดใหญ่รับเบอร์แอนด์พลาสติก จำกัด", "หาดใหญ่รับเบอร์",
     "Hat Yai Rubber and Plastic Co., Ltd.", "19 ถนนกาญจนวนิช", "ตำบลคอหงส์", "อำเภอหาดใหญ่", "90",
     "90110", "074-212-345", "074-212-346", "S004", "DOM", "Y", "INDINJ SIZS ZONS"},
    {"C0010", "บริษัท ขอนแก่นเม็ดสี จำกัด", "ขอนแก่นเม็ดสี", "Khon Kaen Colour Pellet Co., Ltd.",
     "55/1 ถนนมิตรภาพ", "ตำบลเมืองเก่า", "อำเภอเมืองขอนแก่น", "40", "40000", "043-225-118", "", "S003",
     "DOM", "N", "INDBLOW SIZM ZONNE"},
    {"C0011", "บริษัท สมุทรสาครโพลีเมอร์ จำกัด", "สาครโพลีเมอร์", "Samut Sakhon Polymer Co., Ltd.",
     "99/8 หมู่ 2 ถนนเอกชัย", "ตำบลโคกขาม", "อำเภอเมืองสมุทรสาคร", "74", "74000", "034-456-210",
     "034-456-211", "S002", "DOM", "N", "INDFILM INDPIPE SIZM ZONC"},
    {"C0012", "บริษัท อยุธยาออโต้พาร์ท จำกัด", "อยุธยาออโต้", "Ayutthaya Auto Parts Co., Ltd.",
     "1 หมู่ 1 สวนอุตสาหกรรมโรจนะ", "ตำบลคานหาม", "อำเภออุทัย", "14", "13210", "035-330-400",
     "035-330-401", "S001", "DOM", "N", "INDAUTO SIZL ZONC"},
    {"C0013", "บริษัท ไซ่ง่อน โพลีเมอร์ จำกัด", "ไซ่ง่อนโพลีเมอร์", "Saigon Polymer Co., Ltd.",
     "12 Tan Thuan Road, District 7", "Ho Chi Minh City", "Vietnam", "10", "700000",
     "+84-28-3770-1122", "", "S005", "EXP", "N", "INDINJ SIZM"},
};

// One attribute group with all its codes packed in a single string, which writeAttributes unpacks
// into a group row and several code rows.
struct AttrGroupEntry
{
    const char *code;
    const char *description;
    // Read when writeAttributes is called with withType set, as it is for the product groups. The
    // customer groups leave it null and their table gets no such column.
    const char *productType; // product groups only
    // A code may not contain '=' or '|', since both separate. A description may contain '='
    // because everything after the first one is taken, but it may not contain '|'.
    const char *codes; // code=description pairs, '|'-separated
};

// Codes are numbered on through all the groups: IND takes code ids 1 to 5, SIZ 6 to 8 and ZON 9 to
// 13. The key ZONNE therefore leads to group 3 and code 12.
const AttrGroupEntry customerAttrGroups[] = {
    {"IND", "ประเภทอุตสาหกรรม", nullptr,
     "FILM=ฟิล์มและถุง|INJ=งานฉีดขึ้นรูป|BLOW=งานเป่าขึ้นรูป|PIPE=ท่อและข้อต่อ|AUTO=ชิ้นส่วนยานยนต์"},
    {"SIZ", "ขนาดลูกค้า", nullptr, "L=ลูกค้ารายใหญ่|M=ลูกค้ารายกลาง|S=ลูกค้ารายย่อย"},
    {"ZON", "เขตการขนส่ง", nullptr,
     "C=ภาคกลาง|E=ภาคตะวันออก|N=ภาคเหนือ|NE=ภาคตะวันออกเฉียงเหนือ|S=ภาคใต้"},
};

// Numbered separately from the customer groups, again starting at 1: COL holds code ids 1 to 7,
// RES 8 to 11, APP 12 to 16 and SVT 17 and 18.
const AttrGroupEntry productAttrGroups[] = {
    {"COL", "สี", "P", "W=ขาว|K=ดำ|R=แดง|B=น้ำเงิน|Y=เหลือง|G=เขียว|GR=เทา"},
    {"RES", "เรซินพาหะ", "P", "PE=พอลิเอทิลีน|PP=พอลิโพรพิลีน|ABS=เอบีเอส|PVC=พีวีซี"},
    {"APP", "การใช้งาน", "P", "FILM=งานฟิล์ม|INJ=งานฉีด|BLOW=งานเป่า|CABLE=สายไฟ|PIPE=งานท่อ"},
    {"SVT", "ประเภทบริการ", "S", "TRN=ขนส่ง|LAB=ทดสอบสี"},
};

// One product as typed in. Its type letter decides which units it gets and whether it has lots and
// stock; its ptype decides whether it gets production figures and extra information rows.
struct ProductEntry
{
    const char *code;
    const char *thaiName;
    const char *engName;
    // F gets KG and BAG units, two lots and stock. R gets the same units and stock but no lots. M
    // is counted by the piece and the bundle. S is counted by the trip and has neither lots nor
    // stock.
    const char *productType; // F, R, S, M
    // Check for null before comparing: writeProducts turns null into a null PType column and
    // leaves such a product out of ProductonhandMFG and ProductInFo.
    const char *ptype; // Misc PTYPE code, nullptr: none
    const char *pgroup; // Misc PGROUP code
    const char *technicName;
    // The price of the product's base unit, the one with fraction 1. The bag price is derived from
    // it, and invoice totals are computed from it, so a change here also affects the amounts typed
    // out in the billing rows of writeSales.
    double price; // baht per kilogram (per unit for services and sundries)
    bool blocked;
    // Joined codes in the same form as the customers' ones, looked up in productAttrGroups. An
    // empty string is allowed and gives no attribute rows.
    const char *attributes; // combined attribute codes, blank-separated
};

// Ids follow the position: MBW1001 is 1, CPPE102 is 8, the last F product PMG204 is 14 and PKBAG25
// is 19. Stock quantities and lot codes are derived from the id, so a row put in the middle
// changes the figures of the rows after it.
const ProductEntry products[] = {
    {"MBW1001", "มาสเตอร์แบทช์ สีขาว ไททาเนียม 70%", "White Masterbatch TiO2 70%", "F", "MB", "PE",
     "WHITE MB 70", 95, false, "COLW RESPE APPFILM"},
    {"MBK2001", "มาสเตอร์แบทช์ สีดำ คาร์บอน 50%", "Black Masterbatch Carbon 50%", "F", "MB", "PE",
     "BLACK MB 50", 68, false, "COLK RESPE APPPIPE"},
    {"MBR3001", "มาสเตอร์แบทช์ สีแดง งานฉีด", "Red Masterbatch for Injection", "F", "MB", "PP",
     "RED MB INJ", 180, false, "COLR RESPP APPINJ"},
    {"MBB4001", "มาสเตอร์แบทช์ สีน้ำเงิน งานฟิล์ม", "Blue Masterbatch for Film", "F", "MB", "PE",
     "BLUE MB FILM", 165, false, "COLB RESPE APPFILM"},
    {"MBY5001", "มาสเตอร์แบทช์ สีเหลือง", "Yellow Masterbatch", "F", "MB", "PP", "YELLOW MB", 150,
     false, "COLY RESPP APPBLOW"},
    {"MBG6001", "มาสเตอร์แบทช์ สีเขียว (เลิกผลิต)", "Green Masterbatch (discontinued)", "F", "MB", "PE",
     "GREEN MB", 170, true, "COLG RESPE"},
    {"CPPP101", "คอมพาวด์ PP เติมแคลเซียม 40%", "PP Compound 40% Calcium", "F", "CP", "PP", "PP-CA40",
     42, false, "COLW RESPP APPINJ"},
    {"CPPE102", "คอมพาวด์ PE สีฟ้า", "Light Blue PE Compound", "F", "CP", "PE", "PE-LB", 55, false,
     "COLB RESPE APPPIPE"},
    {"CPABS103", "คอมพาวด์ ABS สีเทา ทนแสงยูวี", "Grey UV-Stable ABS Compound", "F", "CP", "ABS",
     "ABS-GR-UV", 88, false, "COLGR RESABS APPINJ"},
    {"CPPVC104", "คอมพาวด์ PVC ฉนวนสายไฟ", "PVC Cable Insulation Compound", "F", "CP", "PVC",
     "PVC-CABLE", 61, false, "COLK RESPVC APPCABLE"},
    {"PMY201", "สีผง เหลือง PY83", "Pigment Yellow 83", "F", "PM", "GEN", "PY83", 720, false, "COLY"},
    {"PMR202", "สีผง แดง PR57:1", "Pigment Red 57:1", "F", "PM", "GEN", "PR57:1", 450, false,
     "COLR"},
    {"PMB203", "สีผง น้ำเงิน PB15:3", "Pigment Blue 15:3", "F", "PM", "GEN", "PB15:3", 980, false,
     "COLB"},
    {"PMG204", "สีผง เขียว PG7", "Pigment Green 7", "F", "PM", "GEN", "PG7", 1150, false, "COLG"},
    {"RMTIO2", "ไททาเนียมไดออกไซด์ (TiO2)", "Titanium Dioxide", "R", "RM", "GEN", "TIO2", 110, false,
     ""},
    {"RMCACO3", "แคลเซียมคาร์บอเนต", "Calcium Carbonate", "R", "RM", "GEN", "CACO3", 9, false, ""},
    {"RMLLDPE", "เม็ดพลาสติก LLDPE", "LLDPE Resin", "R", "RM", "PE", "LLDPE", 48, false, ""},
    {"SVTRN01", "ค่าขนส่งสินค้า", "Delivery Charge", "S", "SV", "GEN", "", 1500, false, "SVTTRN"},
    {"PKBAG25", "ถุงกระสอบสาน 25 กก.", "Woven Bag 25 kg", "M", nullptr, "GEN", "", 6, false, ""},
};

// ----- documents -------------------------------------------------------------------------------

struct LineEntry
{
    // A code of the products table. priceOf looks it up for each line and throws when it is
    // missing, so a misspelt code stops the fill instead of leaving a line without a product.
    const char *product;
    // Written against the product's base unit with fraction 1, so no conversion takes place on the
    // way to the order, invoice and delivery lines.
    double quantity; // kilograms
    const char *remark;
};

// One invoice with its lines. Number, total, salesman, department, due date and delivery flag are
// not typed in but worked out by writeSales.
struct InvoiceEntry
{
    // Also the prefix of the invoice number and the end of its series code: MB gives numbers such
    // as MB2500001 in run year 2025 and the series IV-MB.
    const char *subtype; // MB, CP: picking list 'B'; PM: bill 'A'
    int month;
    int day;
    const char *customer;
    // The reason text is the cancel flag too. An invoice with one gets DelFlag Y and Printed N,
    // and writeDelivery refuses to load it.
    const char *delRemark; // non-null: cancelled
    // Marks the balance carried into the year: the BeginBalance column gets Y and the header a
    // remark saying so.
    bool beginBalance;
    // Makes writeSales invent a quotation and a sales order for the invoice, with one order line
    // for each invoice line.
    const char *refJobNo; // non-null: made from a sales order with this job-notice number
    QVector<LineEntry> lines;
};

// The sample invoices. Positions count from 0 and are used as keys elsewhere: supplyingDocs lists
// them, and writeSales picks 4, 14, 15 and 16 by number for ship-to addresses, billing and the
// receipt. New entries belong at the end; one put in the middle would shift those references to
// other invoices without an error.
const QVector<InvoiceEntry> &invoices()
{
    // Built once at the first call and kept for the rest of the run, so callers may hold the
    // returned reference.
    static const QVector<InvoiceEntry> list = {
        {"MB", 1, 2, "C0001", nullptr, true, nullptr, {{"MBW1001", 500, "ยอดยกมา"}}},
        {"MB",
         1,
         8,
         "C0001",
         nullptr,
         false,
         "JN-0101",
         {{"MBW1001", 500, nullptr}, {"MBK2001", 250, nullptr}}},
        {"MB", 1, 15, "C0002", nullptr, false, nullptr, {{"MBR3001", 60, nullptr}}},
        {"MB",
         2,
         3,
         "C0003",
         nullptr,
         false,
         "JN-0115",
         {{"MBB4001", 1000, nullptr}, {"MBY5001", 137.5, "แบ่งบรรจุถุงละ 12.5 กก. 1 ถุง"}}},
        {"MB",
         2,
         20,
         "C0007",
         nullptr,
         false,
         nullptr,
         {{"MBW1001", 2000, nullptr}, {"MBK2001", 775, nullptr}, {"MBR3001", 50, nullptr}}},
        {"MB", 3, 5, "C0010", "ลูกค้ายกเลิกคำสั่งซื้อ", false, nullptr, {{"MBY5001", 300, nullptr}}},
        {"MB",
         3,
         12,
         "C0004",
         nullptr,
         false,
         nullptr,
         {{"MBK2001", 1250, nullptr}, {"MBW1001", 400, nullptr}}},
        {"MB", 4, 1, "C0011", nullptr, false, nullptr, {{"MBB4001", 75, "ส่งก่อน 10.00 น."}}},
        {"MB", 4, 18, "C0008", nullptr, false, nullptr, {{"MBW1001", 100, nullptr}}},
        {"CP", 1, 10, "C0005", nullptr, false, nullptr, {{"CPPE102", 3000, nullptr}}},
        {"CP",
         2,
         7,
         "C0006",
         nullptr,
         false,
         "JN-0122",
         {{"CPPP101", 1500, nullptr}, {"CPABS103", 250, nullptr}}},
        {"CP", 2, 25, "C0012", nullptr, false, nullptr, {{"CPABS103", 800, "ลงสินค้าที่ประตู 3"}}},
        {"CP", 3, 20, "C0002", "ออกเอกสารซ้ำ", false, nullptr, {{"CPPVC104", 1000, nullptr}}},
        {"CP",
         4,
         22,
         "C0005",
         nullptr,
         false,
         nullptr,
         {{"CPPE102", 2500, nullptr}, {"CPPP101", 512.5, nullptr}}},
        {"PM",
         1,
         12,
         "C0001",
         nullptr,
         false,
         nullptr,
         {{"PMY201", 40, nullptr}, {"PMR202", 25, nullptr}}},
        {"PM", 2, 14, "C0003", nullptr, false, nullptr, {{"PMB203", 120, nullptr}}},
        {"PM",
         2,
         27,
         "C0013",
         nullptr,
         false,
         "JN-0140",
         {{"PMR202", 250, "ส่งออก ทางเรือ"}, {"PMB203", 100, "ส่งออก ทางเรือ"}}},
        {"PM", 3, 3, "C0004", nullptr, false, nullptr, {{"PMG204", 15.5, nullptr}}},
        {"PM", 3, 28, "C0006", "ราคาไม่ถูกต้อง", false, nullptr, {{"PMY201", 60.5, nullptr}}},
        {"PM", 5, 2, "C0010", nullptr, false, nullptr, {{"PMB203", 35, nullptr}}},
    };
    return list;
}

// One haulier, copied to TransportationCompany as it stands. Its code is what a supplying document
// names.
struct CarrierEntry
{
    const char *code;
    const char *name;
    const char *address;
    const char *phone;
};

const CarrierEntry carriers[] = {
    {"OWN", "รถบริษัท (ขนส่งเอง)", "", ""},
    {"RRT", "บริษัท รุ่งเรืองทรานสปอร์ต จำกัด", "12/3 หมู่ 6 ถนนบางนา-ตราด อำเภอบางพลี สมุทรปราการ",
     "02-337-1212"},
    {"SSL", "ห้างหุ้นส่วนจำกัด ศรีสมบูรณ์โลจิสติกส์", "89 ถนนสุขุมวิท อำเภอศรีราชา ชลบุรี", "038-311-456"},
    {"TDL", "บริษัท ไทยดีลิเวอรี่ เซอร์วิส จำกัด", "501 ถนนพระราม 3 เขตยานนาวา กรุงเทพมหานคร", "02-294-7788"},
};

// One kind of vehicle. writeDelivery copies its crew and load figures into every supplying
// document that uses it, so the document keeps its own values.
struct CarTypeEntry
{
    const char *code;
    const char *name;
    int employees;
    // Handed to loadingEfficiency as the second argument, after newLading; both are doubles, so a
    // swap would compile unnoticed.
    double actualLoad;
    double newLading;
};

// Each supplying document must name one of these codes, because its crew, load and efficiency
// figures come from the matching row.
const CarTypeEntry carTypes[] = {
    {"04W", "รถกระบะ 4 ล้อ", 1, 1500, 1200},
    {"06W", "รถบรรทุก 6 ล้อ", 2, 6000, 5000},
    {"10W", "รถบรรทุก 10 ล้อ", 2, 15000, 12000},
    {"18W", "รถหัวลากพ่วง 18 ล้อ", 3, 32000, 28000},
};

// One delivery run with a vehicle, a driver and the invoices it carries. Its lines are not typed
// in; writeDelivery takes them from the lines of the listed invoices.
struct SupplyingEntry
{
    int month;
    int day;
    const char *carrier;
    const char *carType;
    const char *plate;
    const char *driver;
    double shipping;
    bool cancelled;
    const char *notes;
    // Positions count from 0. An invoice listed here gets Delivery Y in its header, and a
    // cancelled one must not be listed, since writeDelivery throws on it.
    QVector<int> invoices; // indexes into invoices()
};

// The document dates are not earlier than those of the invoices they carry: the run of 16 January
// takes invoices 1, 2, 9 and 14, dated 8, 15, 10 and 12 January. Nothing checks this, so keep it
// in mind when changing a date or an index.
const QVector<SupplyingEntry> &supplyingDocs()
{
    static const QVector<SupplyingEntry> list = {
        {1, 16, "RRT", "10W", "70-1234", "นายสมพงษ์ ใจเย็น", 3500, false, "รอบเช้า", {1, 2, 9, 14}},
        {2, 15, "OWN", "06W", "71-4521", "นายบุญมี ขยันดี", 0, false, "", {3, 10, 15}},
        {2, 21, "SSL", "18W", "72-8890", "นายวีระ กล้าหาญ", 8200, true, "ยกเลิก รถเสีย", {4}},
        {3, 1, "TDL", "10W", "70-1234", "นายสมพงษ์ ใจเย็น", 4100, false, "ส่งท่าเรือแหลมฉบัง", {11, 16}},
    };
    return list;
}

// The last two digits of the year with a leading zero kept: 2025 gives 25 and 2005 gives 05. The
// zero keeps document prefixes at a fixed width of four characters.
QString yy(int year)
{
    return QString::number(year % 100).rightJustified(2, QLatin1Char('0'));
}

// Pads the number with zeros so that prefix and number together fill the given length: MB25 and 3
// give MB2500003, five digits after four characters. A number with more digits than fit is not
// cut, so the result would be longer. The default of 9 matches the DocumentLength that
// writeNumbering stores.
QString numbered(const QString &prefix, int number, int length = 9)
{
    return prefix
        + QString::number(number).rightJustified(length - int(prefix.size()), QLatin1Char('0'));
}

// Ids of the rows written so far, by code.
struct Ids
{
    // Filled by writeCodeLists and read through miscId.
    QHash<QString, int> misc; // "GROUP|CODE"
    QHash<QString, int> salesman;
    QHash<QString, int> customer;
    QHash<QString, int> product;
    // The unit with fraction 1, whatever it is called: the trip for services and the piece for
    // sundries are kept here too, so every product has an entry.
    QHash<int, int> kgUnit; // product id -> its KG unit
    // Holds F and R products. Services and sundries have no entry, which writeProducts uses to
    // decide whether a bag price is written.
    QHash<int, int> bagUnit; // product id -> its 25 kg bag
    // Product id -> its lot ids, the January lot first and the March lot second. Products other
    // than finished goods have no entry.
    QHash<int, QVector<int>> lots;
    QHash<QString, int> carrier;
    QHash<QString, int> carType;
    QHash<QString, int> customerGroup;
    QHash<QString, int> tax;

    // Returns the Misc id of a code within its group. An unknown pair gives 0, as QHash::value
    // returns a default int, and no error is raised.
    int miscId(const QString &group, const QString &code) const
    {
        return misc.value(group + QLatin1Char('|') + code);
    }
};

// Writes the single settings row and two rows of account periods, for the run year and the year
// before it.
void writeSettings(Connection &c, int runYear)
{
    RowWriter config(c, QStringLiteral("Config"),
                     {QStringLiteral("RunYear"), QStringLiteral("OnhandDecimal"),
                      QStringLiteral("UnitLeft"), QStringLiteral("UnitRight"),
                      QStringLiteral("UseCustomerLinkHead"), QStringLiteral("MainServerIP"),
                      QStringLiteral("MainDbName"), QStringLiteral("ShowLastSearch"),
                      QStringLiteral("SearchProductNo"), QStringLiteral("SearchProductMethod"),
                      QStringLiteral("PicturePath"), QStringLiteral("PrintOldDocument"),
                      QStringLiteral("AUTORunDocMonth")});
    // OnhandDecimal is 2 and the unit marks are empty texts, which are the settings that TDM's
    // quantity texts are built with. RunYear is the same year that all the documents below are
    // dated in.
    config.add(1,
               {runYear, 2, QStringLiteral(""), QStringLiteral(""), QStringLiteral("N"),
                QStringLiteral(""), QStringLiteral(""), QStringLiteral("Y"), 0, 0,
                QStringLiteral(""), QStringLiteral("Y"), QStringLiteral("N")});
    config.finish();

    // The year before the run year is closed; in the run year only the first period is.
    QStringList columns {QStringLiteral("accountyear")};
    // The columns come in threes for each month, Start, Stop, Lock, after the leading accountyear.
    // The value loop below must append in exactly this order.
    for (int n = 1; n <= 12; ++n)
        columns << QStringLiteral("Start%1").arg(n) << QStringLiteral("Stop%1").arg(n)
                << QStringLiteral("Lock%1").arg(n);
    RowWriter periods(c, QStringLiteral("accountperiod"), columns);
    int id = 0;
    for (int year : {runYear - 1, runYear}) {
        QVariantList values {year};
        for (int n = 1; n <= 12; ++n) {
            const QDate first(year, n, 1);
            // The last day comes from the calendar, so February ends on the 29th in a leap year.
            // With run year 2025, all twelve locks of 2024 are Y, and in 2025 Lock1 is Y while
            // Lock2 to Lock12 are N.
            values << first << QDate(year, n, first.daysInMonth())
                   << ((year < runYear || n == 1) ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        periods.add(++id, values);
    }
    periods.finish();
}

// Writes the lists that other tables refer to and records their ids. It has to run before
// customers, products and documents, because their lookups would otherwise find nothing and give
// 0.
void writeCodeLists(Connection &c, Ids &ids)
{
    RowWriter misc(c, QStringLiteral("Misc"),
                   {QStringLiteral("GroupCode"), QStringLiteral("Code"),
                    QStringLiteral("Description"), QStringLiteral("Blocked"),
                    QStringLiteral("OrderNo")});
    int id = 0;
    for (const MiscEntry &m : miscEntries) {
        misc.add(++id, {u(m.group), u(m.code), u(m.description), QStringLiteral("N"), m.orderNo});
        // The key has the same "GROUP|CODE" form that miscId builds, for example "CITY|11". The
        // two must be changed together.
        ids.misc.insert(
            QString::fromLatin1(m.group) + QLatin1Char('|') + QString::fromLatin1(m.code), id);
    }
    misc.finish();

    RowWriter tax(c, QStringLiteral("Tax"),
                  {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Rate")});
    tax.add(1, {QStringLiteral("V7"), u("ภาษีมูลค่าเพิ่ม 7%"), 7.0});
    tax.add(2, {QStringLiteral("V0"), u("ยกเว้นภาษีมูลค่าเพิ่ม (ส่งออก)"), 0.0});
    tax.finish();
    // These ids repeat the ones written in the rows just above; a new or renumbered tax row has to
    // be entered in both places.
    ids.tax = {{QStringLiteral("V7"), 1}, {QStringLiteral("V0"), 2}};

    RowWriter groups(c, QStringLiteral("CustomerGroup"),
                     {QStringLiteral("Code"), QStringLiteral("Description")});
    groups.add(1, {QStringLiteral("DOM"), u("ลูกค้าในประเทศ")});
    groups.add(2, {QStringLiteral("EXP"), u("ลูกค้าต่างประเทศ")});
    groups.add(3, {QStringLiteral("AFF"), u("บริษัทในเครือ")});
    groups.finish();
    // The same pairing by hand as for the tax codes. AFF is available as a group although none of
    // the sample customers belongs to it.
    ids.customerGroup
        = {{QStringLiteral("DOM"), 1}, {QStringLiteral("EXP"), 2}, {QStringLiteral("AFF"), 3}};

    RowWriter salesman(
        c, QStringLiteral("Salesman"),
        {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Surname"),
         QStringLiteral("Department"), QStringLiteral("Status"), QStringLiteral("StartDate"),
         QStringLiteral("StopDate"), QStringLiteral("Address1"), QStringLiteral("Address2"),
         QStringLiteral("Address3"), QStringLiteral("Province"), QStringLiteral("ZipCode"),
         QStringLiteral("PhoneNo"), QStringLiteral("FaxNo"), QStringLiteral("Email")});
    id = 0;
    for (const SalesmanEntry &s : salesmen) {
        ++id;
        // Department and province are looked up in ids.misc, so the Misc rows must be recorded
        // first. The start date moves on by a year per salesman: id 1 starts on 1 June 2013 and id
        // 5 on 1 June 2017.
        salesman.add(id,
                     {u(s.code), u(s.name), u(s.surname),
                      ids.miscId(QStringLiteral("DEPARTMENT"), u(s.department)),
                      s.active ? QStringLiteral("Y") : QStringLiteral("N"), QDate(2012 + id, 6, 1),
                      s.active ? QVariant() : QVariant(QDate(2024, 12, 31)),
                      u("99/9 หมู่ 4 ถนนบางนา-ตราด กม. 23"), u("ตำบลบางเสาธง"), u("อำเภอบางเสาธง"),
                      ids.miscId(QStringLiteral("CITY"), QStringLiteral("11")),
                      QStringLiteral("10570"), u(s.phone), QStringLiteral(""),
                      QString::fromLatin1(s.code).toLower() + QStringLiteral("@qlx-colour.co.th")});
        ids.salesman.insert(QString::fromLatin1(s.code), id);
    }
    salesman.finish();

    RowWriter warehouse(c, QStringLiteral("Warehouse"),
                        {QStringLiteral("Code"), QStringLiteral("Name")});
    // Id 1 is used as a plain number by the stock rows in writeProducts and the work orders in
    // writeProduction.
    warehouse.add(1, {QStringLiteral("FG"), u("คลังสินค้าสำเร็จรูป")});
    warehouse.add(2, {QStringLiteral("RM"), u("คลังวัตถุดิบ")});
    warehouse.finish();

    RowWriter model(c, QStringLiteral("Model"), {QStringLiteral("Code"), QStringLiteral("Name")});
    // writeProduction refers to both models by their ids 1 and 2, giving them to its bills of
    // materials in turn.
    model.add(1, {QStringLiteral("STD"), u("รุ่นมาตรฐาน")});
    model.add(2, {QStringLiteral("PRM"), u("รุ่นพรีเมียม")});
    model.finish();
}

// Writes the groups and codes of one attribute family; returns "GROUPCODE" -> (group id, code
// id) for the item rows.
QHash<QString, QPair<int, int>> writeAttributes(Connection &c, const QString &groupTable,
                                                const QString &codeTable,
                                                const QString &groupColumn,
                                                const AttrGroupEntry *first,
                                                const AttrGroupEntry *last, bool withType)
{
    QHash<QString, QPair<int, int>> combined;
    QStringList groupColumns {QStringLiteral("Code"), QStringLiteral("Description")};
    // The column and its value further down depend on the same flag, so a row has as many values
    // as there are columns.
    if (withType)
        groupColumns << QStringLiteral("ProductType");
    RowWriter groups(c, groupTable, groupColumns);
    int groupId = 0;
    for (const AttrGroupEntry *g = first; g != last; ++g) {
        QVariantList values {u(g->code), u(g->description)};
        if (withType)
            values << u(g->productType);
        groups.add(++groupId, values);
    }
    groups.finish();

    RowWriter codes(c, codeTable,
                    {groupColumn, QStringLiteral("Code"), QStringLiteral("Description")});
    int codeId = 0;
    // The second pass counts the groups again from 1. Because it walks the same range in the same
    // order, each code row gets the id its group was written with.
    groupId = 0;
    for (const AttrGroupEntry *g = first; g != last; ++g) {
        ++groupId;
        // For the IND group the first pair is FILM=..., which becomes code FILM with its
        // description. The counter codeId is not reset between groups, so code ids are unique
        // across the whole family.
        for (const QString &pair : u(g->codes).split(QLatin1Char('|'))) {
            const QString code = pair.section(QLatin1Char('='), 0, 0);
            codes.add(++codeId, {groupId, code, pair.section(QLatin1Char('='), 1)});
            // The joined text is the form used in the customers and products tables: group ZON
            // with code NE is stored as ZONNE. Joined texts must be unique within the family,
            // since a second insert under the same key replaces the first.
            combined.insert(QString::fromLatin1(g->code) + code, {groupId, codeId});
        }
    }
    codes.finish();
    return combined;
}

// Writes one row for each attribute word of each item, with the group and code ids found in the
// map from writeAttributes. Customers and products share it and differ in the table and column
// names they pass. For customer 1, INDFILM SIZL ZONC gives the pairs (1, 1), (2, 6) and (3, 9).
void writeItemAttributes(Connection &c, const QString &table, const QString &itemColumn,
                         const QString &groupColumn, const QString &codeColumn,
                         const QHash<QString, QPair<int, int>> &combined,
                         const QVector<QPair<int, QString>> &items)
{
    RowWriter rows(c, table, {itemColumn, groupColumn, codeColumn, QStringLiteral("GroupCode")});
    int id = 0;
    for (const auto &[item, list] : items) {
        // Empty parts are skipped, so an item with an empty list gets no rows and a doubled blank
        // does no harm.
        for (const QString &groupCode : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Without this test value() would return the pair (0, 0) for a misspelt word and the
            // row would point to no group at all. Throwing leaves fillBusinessDemo before its
            // commit.
            if (!combined.contains(groupCode))
                throw Error(QStringLiteral("Demo data: unknown attribute %1").arg(groupCode));
            const auto [groupId, codeId] = combined.value(groupCode);
            rows.add(++id, {item, groupId, codeId, groupCode});
        }
    }
    rows.finish();
}

// Writes the customer attribute groups, the customers and then the link rows between them. It
// needs the salesman, tax, group and CITY ids from writeCodeLists and leaves the customer ids for
// the documents.
void writeCustomers(Connection &c, Ids &ids, int runYear)
{
    const auto combined
        = writeAttributes(c, QStringLiteral("CusAttrGroup"), QStringLiteral("CusAttrCode"),
                          QStringLiteral("CusAttrGroup"), std::begin(customerAttrGroups),
                          std::end(customerAttrGroups), false);
    RowWriter rows(c, QStringLiteral("Customer"),
                   {QStringLiteral("Code"),
                    QStringLiteral("CustomerGroup"),
                    QStringLiteral("HeadCode"),
                    QStringLiteral("Vendor"),
                    QStringLiteral("Name"),
                    QStringLiteral("NameShort"),
                    QStringLiteral("TaxNumber"),
                    QStringLiteral("TaxCode"),
                    QStringLiteral("Address1"),
                    QStringLiteral("Address2"),
                    QStringLiteral("Address3"),
                    QStringLiteral("Province"),
                    QStringLiteral("ZIPCode"),
                    QStringLiteral("PhoneNo"),
                    QStringLiteral("FaxNo"),
                    QStringLiteral("OpenAccount"),
                    QStringLiteral("DueDays"),
                    QStringLiteral("CreditLimit"),
                    QStringLiteral("Salesman"),
                    QStringLiteral("Transport"),
                    QStringLiteral("PriceLevel"),
                    QStringLiteral("DirectCus"),
                    QStringLiteral("Remark"),
                    QStringLiteral("Picture"),
                    QStringLiteral("LocalCustomer"),
                    QStringLiteral("DropCredit"),
                    QStringLiteral("Blocked"),
                    QStringLiteral("Barcode"),
                    QStringLiteral("BarCodeId"),
                    QStringLiteral("Email"),
                    QStringLiteral("Website"),
                    QStringLiteral("AddDate"),
                    QStringLiteral("Currency"),
                    QStringLiteral("fob"),
                    QStringLiteral("statementperiod"),
                    QStringLiteral("billperiod"),
                    QStringLiteral("chqperiod"),
                    QStringLiteral("NameEng"),
                    QStringLiteral("DiscountStr"),
                    QStringLiteral("DistanceKm"),
                    QStringLiteral("DistanceCost"),
                    QStringLiteral("PictureMap"),
                    QStringLiteral("DiscName1"),
                    QStringLiteral("DiscRate1"),
                    QStringLiteral("DiscName2"),
                    QStringLiteral("DiscRate2"),
                    QStringLiteral("DiscName3"),
                    QStringLiteral("DiscRate3"),
                    QStringLiteral("CustomerOther"),
                    QStringLiteral("BranchHead"),
                    QStringLiteral("BranchCode"),
                    QStringLiteral("Zone")});
    QVector<QPair<int, QString>> attributes;
    int id = 0;
    for (const CustomerEntry &e : customers) {
        ++id;
        // The trailing underscore is needed because export is a C++ keyword.
        const bool export_ = QLatin1String(e.group) == QLatin1String("EXP");
        // Spreads the opening dates by id. With run year 2025, customer 13 gets year 2025 - 6 + 3
        // = 2022, month 1 + 1 = 2 and day 14. The day grows with the id, so with more than 27
        // customers it could pass the end of a month.
        const QDate opened(runYear - 6 + id % 5, 1 + id % 12, 1 + id);
        // Values stand in the order of the column list above and must stay in step with it. The
        // tax number is made 13 digits long from the id: customer 1 gets 01055 followed by
        // 40007919. The credit limit of a DOM customer cycles with id % 4, so customer 3 gets
        // 800,000 and customer 4 gets 500,000.
        rows.add(id,
                 {u(e.code),
                  ids.customerGroup.value(QString::fromLatin1(e.group)),
                  QVariant(),
                  QVariant(),
                  u(e.name),
                  u(e.shortName),
                  QStringLiteral("01055%1").arg(40000000 + id * 7919),
                  ids.tax.value(export_ ? QStringLiteral("V0") : QStringLiteral("V7")),
                  u(e.address1),
                  u(e.address2),
                  u(e.address3),
                  ids.miscId(QStringLiteral("CITY"), u(e.province)),
                  u(e.zip),
                  u(e.phone),
                  u(e.fax),
                  opened,
                  export_ ? 60 : 30,
                  export_ ? 2000000.0 : 500000.0 + 100000.0 * (id % 4),
                  ids.salesman.value(QString::fromLatin1(e.salesman)),
                  QVariant(),
                  QVariant(),
                  QStringLiteral("N"),
                  e.blocked[0] == 'Y' ? u("ระงับการขาย ค้างชำระเกินกำหนด") : QString(),
                  QStringLiteral(""),
                  QStringLiteral("Y"),
                  QStringLiteral("N"),
                  u(e.blocked),
                  QStringLiteral(""),
                  0,
                  QStringLiteral(""),
                  QStringLiteral(""),
                  opened,
                  QVariant(),
                  export_ ? QStringLiteral("Y") : QStringLiteral("N"),
                  25,
                  25,
                  5,
                  u(e.nameEng),
                  QStringLiteral(""),
                  20.0 * id,
                  0.0,
                  QStringLiteral(""),
                  QStringLiteral(""),
                  0.0,
                  QStringLiteral(""),
                  0.0,
                  QStringLiteral(""),
                  0.0,
                  QStringLiteral(""),
                  QStringLiteral("Y"),
                  QStringLiteral("00000"),
                  u(e.province)});
        ids.customer.insert(QString::fromLatin1(e.code), id);
        // Collected here and written after the loop, so the customer rows are all added before the
        // first row that refers to one.
        attributes.append({id, QString::fromLatin1(e.attributes)});
    }
    rows.finish();
    writeItemAttributes(c, QStringLiteral("CustomerAttribute"), QStringLiteral("Customer"),
                        QStringLiteral("CusAttrGroup"), QStringLiteral("CusAttrCode"), combined,
                        attributes);
}

// Writes the products and everything that hangs on them: attributes, units, lots, stock, prices
// and production figures. Each part walks the products table again and finds the id by code. Units
// come before stock and prices, which refer to them, and the unit and lot ids are left in ids for
// the documents.
void writeProducts(Connection &c, Ids &ids, int runYear)
{
    RowWriter groups(
        c, QStringLiteral("productgroup"),
        {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("ProductType")});
    // These ids are used as plain numbers in the product rows: services take 3 and the others take
    // 1. Group 2 exists but no sample product is in it.
    groups.add(1, {QStringLiteral("0"), u("สินค้าทั่วไป"), QStringLiteral("F")});
    groups.add(2, {QStringLiteral("1"), u("สินค้าสั่งผลิตพิเศษ"), QStringLiteral("F")});
    groups.add(3, {QStringLiteral("9"), u("งานบริการ"), QStringLiteral("S")});
    groups.finish();

    const auto combined
        = writeAttributes(c, QStringLiteral("ProdAttrGroup"), QStringLiteral("ProdAttrCode"),
                          QStringLiteral("ProdAttrGroup"), std::begin(productAttrGroups),
                          std::end(productAttrGroups), true);

    RowWriter rows(c, QStringLiteral("Product"),
                   {QStringLiteral("Code"), QStringLiteral("ThaiName"), QStringLiteral("EngName"),
                    QStringLiteral("Remark"), QStringLiteral("ProductType"),
                    QStringLiteral("Picture1"), QStringLiteral("Blocked"),
                    QStringLiteral("MasterCode"), QStringLiteral("Size_W"),
                    QStringLiteral("Size_L"), QStringLiteral("Size_H"), QStringLiteral("PType"),
                    QStringLiteral("PGroup"), QStringLiteral("productgroup"),
                    QStringLiteral("TechNicName1"), QStringLiteral("TechNicName2")});
    QVector<QPair<int, QString>> attributes;
    int id = 0;
    for (const ProductEntry &p : products) {
        ++id;
        const QString type = QString::fromLatin1(p.productType);
        // A missing ptype must become a null column and not go through miscId, which would store
        // 0. The English name is written twice, as EngName and as TechNicName1, while the typed
        // technical name goes to TechNicName2.
        rows.add(id,
                 {u(p.code), u(p.thaiName), u(p.engName), p.blocked ? u("เลิกผลิตแล้ว") : QString(),
                  type, QString(), p.blocked ? QStringLiteral("Y") : QStringLiteral("N"),
                  QStringLiteral("N"), QVariant(), QVariant(), QVariant(),
                  p.ptype ? QVariant(ids.miscId(QStringLiteral("PTYPE"), u(p.ptype))) : QVariant(),
                  ids.miscId(QStringLiteral("PGROUP"), u(p.pgroup)),
                  type == QLatin1String("S") ? 3 : 1, u(p.engName), u(p.technicName)});
        ids.product.insert(QString::fromLatin1(p.code), id);
        attributes.append({id, QString::fromLatin1(p.attributes)});
    }
    rows.finish();
    writeItemAttributes(c, QStringLiteral("ProductAttribute"), QStringLiteral("Product"),
                        QStringLiteral("ProdAttrGroup"), QStringLiteral("ProdAttrCode"), combined,
                        attributes);

    // Goods are counted in KG and packed in bags of 25 kg; services by the trip, sundries by
    // the piece and the bundle.
    RowWriter units(c, QStringLiteral("ProductUnits"),
                    {QStringLiteral("Product"), QStringLiteral("UnitName"),
                     QStringLiteral("UnitDesc"), QStringLiteral("Fraction"),
                     QStringLiteral("SmallUnitFlag")});
    // Unit ids run on over all products. Each of the first 17 products takes two, so product 1 has
    // KG 1 and BAG 2 and product 15 has 29 and 30; the service then gets 35, the piece 36 and the
    // bundle 37.
    int unitId = 0;
    for (const ProductEntry &p : products) {
        const int productId = ids.product.value(QString::fromLatin1(p.code));
        const QString type = QString::fromLatin1(p.productType);
        if (type == QLatin1String("S")) {
            units.add(++unitId,
                      {productId, QStringLiteral("TRIP"), u("เที่ยว"), 1.0, QStringLiteral("Y")});
            // The trip is stored as the base unit so that prices can be written by the same code
            // as for goods.
            ids.kgUnit.insert(productId, unitId);
        } else if (type == QLatin1String("M")) {
            units.add(++unitId,
                      {productId, QStringLiteral("PCS"), u("ใบ"), 1.0, QStringLiteral("Y")});
            ids.kgUnit.insert(productId, unitId);
            // The bundle's id is not recorded in ids, so sundries get a price for the piece but
            // none for the bundle.
            units.add(
                ++unitId,
                {productId, QStringLiteral("BDL"), u("มัด 100 ใบ"), 100.0, QStringLiteral("N")});
        } else {
            // Exactly one unit per product has SmallUnitFlag Y, the one with fraction 1; the bag's
            // fraction says that it holds 25 of them.
            units.add(++unitId,
                      {productId, QStringLiteral("KG"), u("กิโลกรัม"), 1.0, QStringLiteral("Y")});
            ids.kgUnit.insert(productId, unitId);
            units.add(
                ++unitId,
                {productId, QStringLiteral("BAG"), u("ถุง 25 กก."), 25.0, QStringLiteral("N")});
            ids.bagUnit.insert(productId, unitId);
        }
    }
    units.finish();

    // Two lots of every finished good: one made at the start of the year, one in March.
    RowWriter lots(c, QStringLiteral("LotNo"),
                   {QStringLiteral("Code"), QStringLiteral("Product"), QStringLiteral("LotDate"),
                    QStringLiteral("ExpireDate"), QStringLiteral("Remark")});
    int lotId = 0;
    for (const ProductEntry &p : products) {
        if (QLatin1String(p.productType) != QLatin1String("F"))
            continue;
        const int productId = ids.product.value(QString::fromLatin1(p.code));
        // The order matters: the January lot is appended to ids.lots first, and the documents
        // choose by position, 0 for January and February and 1 for later months.
        for (const QDate made : {QDate(runYear, 1, 2), QDate(runYear, 3, 1)}) {
            // Year, month and product id make the code unique. Product 1 in run year 2025 gets
            // L2501-001 and L2503-001.
            const QString code = QStringLiteral("L%1%2-%3")
                                     .arg(yy(runYear))
                                     .arg(made.month(), 2, 10, QLatin1Char('0'))
                                     .arg(productId, 3, 10, QLatin1Char('0'));
            lots.add(++lotId, {code, productId, made, made.addYears(2), QStringLiteral("")});
            ids.lots[productId].append(lotId);
        }
    }
    lots.finish();

    RowWriter onhand(c, QStringLiteral("productonhand"),
                     {QStringLiteral("product"), QStringLiteral("productunits"),
                      QStringLiteral("warehouse"), QStringLiteral("balanceyear"),
                      QStringLiteral("quantity")});
    RowWriter prices(c, QStringLiteral("productprice"),
                     {QStringLiteral("product"), QStringLiteral("productunits"),
                      QStringLiteral("pricetype"), QStringLiteral("price")});
    int onhandId = 0;
    int priceId = 0;
    for (const ProductEntry &p : products) {
        const int productId = ids.product.value(QString::fromLatin1(p.code));
        const int unit = ids.kgUnit.value(productId);
        // Services are not stocked. The quantity is a made-up spread over seven steps of 250:
        // product 1 gets 250 * 2 = 500, product 6 gets 1750 and product 7 is back at 250.
        if (QLatin1String(p.productType) != QLatin1String("S"))
            onhand.add(++onhandId, {productId, unit, 1, runYear, 250.0 * (productId % 7 + 1)});
        prices.add(++priceId, {productId, unit, 19, p.price});
        // The bag price is 25 times the base price, without a discount: at 95 a kilogram, a bag of
        // MBW1001 costs 2375. The factor must agree with the fraction of the BAG unit above.
        if (ids.bagUnit.contains(productId))
            prices.add(++priceId, {productId, ids.bagUnit.value(productId), 19, p.price * 25});
    }
    onhand.finish();
    prices.finish();

    RowWriter mfg(c, QStringLiteral("ProductonhandMFG"),
                  {QStringLiteral("product"), QStringLiteral("onhand"),
                   QStringLiteral("WorkOrderOH"), QStringLiteral("PreIsQty"),
                   QStringLiteral("WKIsQty"), QStringLiteral("OH_WKIsQty")});
    int mfgId = 0;
    for (const ProductEntry &p : products) {
        // The null test comes first because comparing needs a real text. Only masterbatch (MB) and
        // compound (CP) products pass.
        if (!p.ptype
            || (QLatin1String(p.ptype) != QLatin1String("MB")
                && QLatin1String(p.ptype) != QLatin1String("CP")))
            continue;
        const int productId = ids.product.value(QString::fromLatin1(p.code));
        // The same formula as for productonhand, repeated so that both tables show the same stock.
        // Change them together.
        const double stock = 250.0 * (productId % 7 + 1);
        // Quantities are stored here as finished texts with two decimals and the unit, so product
        // 1 shows 500.00 KG in onhand and in OH_WKIsQty.
        mfg.add(++mfgId,
                {productId, QStringLiteral("%1 KG").arg(stock, 0, 'f', 2),
                 QStringLiteral("%1 KG").arg(500.0, 0, 'f', 2), QStringLiteral("0.00 KG"),
                 QStringLiteral("0.00 KG"), QStringLiteral("%1 KG").arg(stock, 0, 'f', 2)});
    }
    mfg.finish();

    RowWriter workId(c, QStringLiteral("WorkId"),
                     {QStringLiteral("Material"), QStringLiteral("Model")});
    // Stores which Misc rows stand for the material and the model, so that the ProductInFo rows
    // below can be told apart by the same two ids.
    workId.add(1,
               {ids.miscId(QStringLiteral("PINFO"), QStringLiteral("MAT")),
                ids.miscId(QStringLiteral("PINFO"), QStringLiteral("MODEL"))});
    workId.finish();
    RowWriter info(c, QStringLiteral("ProductInFo"),
                   {QStringLiteral("Product"), QStringLiteral("Misc"), QStringLiteral("MemoDesc")});
    int infoId = 0;
    for (const ProductEntry &p : products) {
        if (!p.ptype || QLatin1String(p.ptype) != QLatin1String("MB"))
            continue;
        const int productId = ids.product.value(QString::fromLatin1(p.code));
        // Each masterbatch gets two rows, one under MAT holding its PGROUP code as text and one
        // under MODEL with a fixed text.
        info.add(
            ++infoId,
            {productId, ids.miscId(QStringLiteral("PINFO"), QStringLiteral("MAT")), u(p.pgroup)});
        info.add(++infoId,
                 {productId, ids.miscId(QStringLiteral("PINFO"), QStringLiteral("MODEL")),
                  u("มาตรฐาน")});
    }
    info.finish();
}

// Finds a product's table row by code with a linear search. The reference points into the constant
// table and stays valid for the whole run. An unknown code throws, so callers need no check of
// their own.
const ProductEntry &productEntry(const QString &code)
{
    for (const ProductEntry &p : products) {
        if (QLatin1String(p.code) == code)
            return p;
    }
    throw Error(QStringLiteral("Demo data: unknown product %1").arg(code));
}

// The price of one base unit, the same figure that writeProducts stores in productprice. Throws
// for an unknown code, through productEntry.
double priceOf(const QString &productCode)
{
    return productEntry(productCode).price;
}

// Goes from the customer to the code of the salesman in charge. An unknown customer gives an empty
// string, for which the later id lookup yields 0, as opposed to the throw in productEntry.
QString salesmanOf(const QString &customerCode)
{
    for (const CustomerEntry &e : customers) {
        if (QLatin1String(e.code) == customerCode)
            return QString::fromLatin1(e.salesman);
    }
    return {};
}

// The second step after salesmanOf: together they take an invoice from its customer to the
// department. An unknown salesman gives an empty string.
QString departmentOf(const QString &salesmanCode)
{
    for (const SalesmanEntry &s : salesmen) {
        if (QLatin1String(s.code) == salesmanCode)
            return QString::fromLatin1(s.department);
    }
    return {};
}

// What later writers need to know about an invoice once its row exists. The list of these is
// indexed like invoices(), not by id: index 9 holds id 3, because ids follow the date.
struct WrittenInvoice
{
    int id = 0;
    QString number;
    QDate date;
    int customer = 0;
    // IvDt ids in the order of the invoice's lines; filled in the second loop over the invoices,
    // after all headers are added.
    QVector<int> lineIds;
};

// Sales documents: quotations and sales orders for the invoices that name a job notice, the
// invoices with their lines, ship-to addresses, a billing note and a receipt. Returns the
// invoices as written, in the order of invoices().
QVector<WrittenInvoice> writeSales(Connection &c, const Ids &ids, int runYear,
                                   QHash<QString, int> &lastNo)
{
    const QVector<InvoiceEntry> &list = invoices();
    // Numbers follow the date within each sub-type, as the series hand them out.
    QVector<int> order(list.size());
    // The order vector holds indexes, not copies, so the position in invoices() stays known while
    // the loops below run by date. It starts as 0, 1, 2 and so on and becomes 0, 1, 9, 14, 2 after
    // the sort.
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps the list order for invoices of the same day, so repeated runs hand out
    // the same numbers.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return QDate(runYear, list[a].month, list[a].day)
            < QDate(runYear, list[b].month, list[b].day);
    });

    RowWriter quotations(c, QStringLiteral("QuoHd"),
                         {QStringLiteral("QuoNo"), QStringLiteral("QuoDate"),
                          QStringLiteral("Customer"), QStringLiteral("Salesman"),
                          QStringLiteral("DelFlag"), QStringLiteral("Remark")});
    RowWriter orders(c, QStringLiteral("SoHd"),
                     {QStringLiteral("SoNo"), QStringLiteral("SoDate"), QStringLiteral("Customer"),
                      QStringLiteral("Salesman"), QStringLiteral("QuoHd"),
                      QStringLiteral("RefJobNo"), QStringLiteral("Clear"),
                      QStringLiteral("DelFlag"), QStringLiteral("Remark")});
    QHash<int, int> orderOf; // invoice index -> SoHd id
    int soId = 0;
    for (int index : order) {
        const InvoiceEntry &e = list[index];
        // Four invoices name a job notice: by date they are indexes 1, 3, 10 and 16, and they get
        // the orders 1 to 4.
        if (!e.refJobNo)
            continue;
        ++soId;
        // The order is dated 5 days before the invoice and the quotation 10 days before the order.
        // For the invoice of 3 February that gives 29 January and 19 January.
        const QDate date = QDate(runYear, e.month, e.day).addDays(-5);
        const QString customer = QString::fromLatin1(e.customer);
        const int salesman = ids.salesman.value(salesmanOf(customer));
        // Quotation and order share one counter, so the order's QuoHd column can simply repeat its
        // own id.
        quotations.add(soId,
                       {numbered(QStringLiteral("QT") + yy(runYear), soId), date.addDays(-10),
                        ids.customer.value(customer), salesman, QStringLiteral("N"),
                        QStringLiteral("")});
        orders.add(soId,
                   {numbered(QStringLiteral("SO") + yy(runYear), soId), date,
                    ids.customer.value(customer), salesman, soId, u(e.refJobNo),
                    QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("")});
        orderOf.insert(index, soId);
    }
    // One order still waiting for delivery.
    const int openOrder = ++soId;
    quotations.add(openOrder,
                   {numbered(QStringLiteral("QT") + yy(runYear), openOrder), QDate(runYear, 4, 20),
                    ids.customer.value(QStringLiteral("C0005")),
                    ids.salesman.value(QStringLiteral("S003")), QStringLiteral("N"),
                    QStringLiteral("")});
    orders.add(openOrder,
               {numbered(QStringLiteral("SO") + yy(runYear), openOrder), QDate(runYear, 5, 1),
                ids.customer.value(QStringLiteral("C0005")),
                ids.salesman.value(QStringLiteral("S003")), openOrder, QStringLiteral("JN-0188"),
                QStringLiteral("N"), QStringLiteral("N"), u("ทยอยส่ง 3 งวด")});
    quotations.finish();
    orders.finish();

    // Sales-order lines mirror the invoice lines they were delivered with.
    RowWriter orderLines(c, QStringLiteral("SoDt"),
                         {QStringLiteral("SoHd"), QStringLiteral("RecNo"),
                          QStringLiteral("Product"), QStringLiteral("ProductUnits"),
                          QStringLiteral("Quantity"), QStringLiteral("Fraction"),
                          QStringLiteral("Price"), QStringLiteral("Clear")});
    // The line part of the key counts from 0, while RecNo in the rows counts from 1. The invoice
    // lines use this map to point back to the order line they fulfil.
    QHash<QPair<int, int>, int> orderLineOf; // (invoice index, line) -> SoDt id
    int soDtId = 0;
    // In the orders' own sequence, so that every run numbers the lines alike.
    for (int index : order) {
        const auto so = orderOf.constFind(index);
        if (so == orderOf.cend())
            continue;
        const InvoiceEntry &e = list[index];
        for (int l = 0; l < e.lines.size(); ++l) {
            const int product = ids.product.value(QString::fromLatin1(e.lines[l].product));
            orderLines.add(++soDtId,
                           {*so, l + 1, product, ids.kgUnit.value(product), e.lines[l].quantity,
                            1.0, priceOf(QString::fromLatin1(e.lines[l].product)),
                            QStringLiteral("Y")});
            orderLineOf.insert({index, l}, soDtId);
        }
    }
    const int openProduct = ids.product.value(QStringLiteral("CPPE102"));
    // The one order line with Clear N, matching its header: 5000 kilograms of CPPE102 that no
    // invoice delivers.
    orderLines.add(++soDtId,
                   {openOrder, 1, openProduct, ids.kgUnit.value(openProduct), 5000.0, 1.0,
                    priceOf(QStringLiteral("CPPE102")), QStringLiteral("N")});
    orderLines.finish();

    RowWriter headers(c, QStringLiteral("IvHd"),
                      {QStringLiteral("IvNo"), QStringLiteral("IvDate"), QStringLiteral("IvType"),
                       QStringLiteral("Subtype"), QStringLiteral("Customer"),
                       QStringLiteral("Salesman"), QStringLiteral("Department"),
                       QStringLiteral("SoHd"), QStringLiteral("DueDate"), QStringLiteral("Total"),
                       QStringLiteral("Remark"), QStringLiteral("DelFlag"),
                       QStringLiteral("DelRemark"), QStringLiteral("Clear"),
                       QStringLiteral("Delivery"), QStringLiteral("Printed"),
                       QStringLiteral("ConfirmShipno"), QStringLiteral("BeginBalance")});
    // Sized in advance because the loop runs by date but stores by list index. It is not resized
    // afterwards, so the references taken into it stay valid.
    QVector<WrittenInvoice> written(list.size());
    QHash<QString, int> counter;
    int ivId = 0;
    for (int index : order) {
        const InvoiceEntry &e = list[index];
        const QString subtype = QString::fromLatin1(e.subtype);
        const QString customer = QString::fromLatin1(e.customer);
        const QString salesman = salesmanOf(customer);
        const QDate date(runYear, e.month, e.day);
        // Each sub-type counts on its own. A sub-type seen for the first time starts from the 0
        // that operator[] inserts, so its first invoice gets 1.
        const int number = ++counter[subtype];
        // The header total is the sum of the line amounts. For index 1 that is 500 * 95 + 250 * 68
        // = 64,500, the same products that the line rows store as Amount.
        double total = 0;
        for (const LineEntry &l : e.lines)
            total += l.quantity * priceOf(QString::fromLatin1(l.product));
        WrittenInvoice &w = written[index];
        w.id = ++ivId;
        // Index 1 is the second MB invoice by date and so becomes MB2500002 in run year 2025,
        // although its row id is shared with the counting of all sub-types.
        w.number = numbered(subtype + yy(runYear), number);
        w.date = date;
        w.customer = ids.customer.value(customer);
        const bool cancelled = e.delRemark != nullptr;
        bool delivered = false;
        // An invoice counts as delivered when a supplying document lists its index. The flag is
        // taken from the table, as the supplying rows themselves are written later by
        // writeDelivery.
        for (const SupplyingEntry &s : supplyingDocs())
            delivered = delivered || s.invoices.contains(index);
        // The sub-type decides IvType, A for PM and B for the rest. SoHd stays null for an invoice
        // without an order. The test for index 14 sets Clear, since that is the bill for which a
        // receipt is written at the end of this function.
        headers.add(w.id,
                    {w.number, date,
                     subtype == QLatin1String("PM") ? QStringLiteral("A") : QStringLiteral("B"),
                     subtype, w.customer, ids.salesman.value(salesman),
                     ids.miscId(QStringLiteral("DEPARTMENT"), departmentOf(salesman)),
                     orderOf.contains(index) ? QVariant(orderOf.value(index)) : QVariant(),
                     date.addDays(30), total, e.beginBalance ? u("ยอดยกมาต้นปี") : QString(),
                     cancelled ? QStringLiteral("Y") : QStringLiteral("N"),
                     cancelled ? u(e.delRemark) : QString(),
                     index == 14 ? QStringLiteral("Y") : QStringLiteral("N"),
                     delivered ? QStringLiteral("Y") : QStringLiteral("N"),
                     cancelled ? QStringLiteral("N") : QStringLiteral("Y"), QStringLiteral(""),
                     e.beginBalance ? QStringLiteral("Y") : QStringLiteral("N")});
        // Overwritten for every invoice; as the numbers rise, the last one remains. The present
        // list ends with 9 for IV-MB, 5 for IV-CP and 6 for IV-PM, cancelled invoices included
        // because they use up a number too.
        lastNo[QStringLiteral("IV-") + subtype] = number;
    }
    headers.finish();

    RowWriter lines(c, QStringLiteral("IvDt"),
                    {QStringLiteral("IvHd"), QStringLiteral("IvRecNo"), QStringLiteral("Product"),
                     QStringLiteral("ProductUnits"), QStringLiteral("LotNo"),
                     QStringLiteral("Quantity"), QStringLiteral("Fraction"),
                     QStringLiteral("Price"), QStringLiteral("Amount"), QStringLiteral("SoDt"),
                     QStringLiteral("IvDtB"), QStringLiteral("Remark")});
    int ivDtId = 0;
    for (int index : order) {
        const InvoiceEntry &e = list[index];
        WrittenInvoice &w = written[index];
        for (int l = 0; l < e.lines.size(); ++l) {
            const LineEntry &line = e.lines[l];
            const int product = ids.product.value(QString::fromLatin1(line.product));
            const QVector<int> lots = ids.lots.value(product);
            // Invoices up to February take the January lot and later ones the March lot, so no
            // line names a lot made after its date. A product without lots gives 0, which is
            // written as null. The invoice of 12 March takes lot 4 for MBK2001, whose lots are 3
            // and 4.
            const int lot = lots.isEmpty() ? 0 : lots.value(e.month <= 2 ? 0 : 1);
            const double price = priceOf(QString::fromLatin1(line.product));
            // SoDt is filled when the line came from a sales order, found by invoice index and
            // line position, and is null otherwise.
            lines.add(++ivDtId,
                      {w.id, l + 1, product, ids.kgUnit.value(product),
                       lot ? QVariant(lot) : QVariant(), line.quantity, 1.0, price,
                       line.quantity * price,
                       orderLineOf.contains({index, l}) ? QVariant(orderLineOf.value({index, l}))
                                                        : QVariant(),
                       0, line.remark ? u(line.remark) : QString()});
            w.lineIds.append(ivDtId);
        }
    }
    lines.finish();

    // Ship-to addresses of the export bill and of one picking list.
    RowWriter ships(c, QStringLiteral("IvShip"),
                    {QStringLiteral("IvHd"), QStringLiteral("ShipName"), QStringLiteral("Address1"),
                     QStringLiteral("Address2"), QStringLiteral("Address3"),
                     QStringLiteral("Province"), QStringLiteral("ZipCode"),
                     QStringLiteral("PhoneNo"), QStringLiteral("Remark")});
    // Index 16 is the PM bill of the export customer C0013, and index 4 the MB picking list of
    // C0007. Both are positions in invoices(), translated to row ids through written.
    ships.add(1,
              {written[16].id, QStringLiteral("Saigon Polymer Co., Ltd. c/o Laem Chabang Port"),
               u("ท่าเรือแหลมฉบัง ท่า B5"), u("ตำบลทุ่งสุขลา"), u("อำเภอศรีราชา"),
               ids.miscId(QStringLiteral("CITY"), QStringLiteral("20")), QStringLiteral("20230"),
               QStringLiteral("038-490-000"), u("ติดต่อตัวแทนออกของ")});
    ships.add(2,
              {written[4].id, u("โกดังสาขาลำพูน บริษัท เชียงใหม่ถุงพลาสติก จำกัด"),
               u("8 หมู่ 4 นิคมอุตสาหกรรมภาคเหนือ"), u("ตำบลบ้านกลาง"), u("อำเภอเมืองลำพูน"),
               ids.miscId(QStringLiteral("CITY"), QStringLiteral("50")), QStringLiteral("51000"),
               QStringLiteral("053-581-220"), QStringLiteral("")});
    ships.finish();

    RowWriter billHd(c, QStringLiteral("BillHd"),
                     {QStringLiteral("BiNo"), QStringLiteral("BiDate"), QStringLiteral("Customer"),
                      QStringLiteral("GetCheque"), QStringLiteral("Delflag")});
    // The billing notes cover the PM bills at indexes 14 and 15 and take the customer from the
    // written invoice, so customer and document agree.
    billHd.add(1,
               {numbered(QStringLiteral("BI") + yy(runYear), 1), QDate(runYear, 2, 28),
                written[14].customer, QDate(runYear, 3, 31), QStringLiteral("N")});
    billHd.add(2,
               {numbered(QStringLiteral("BI") + yy(runYear), 2), QDate(runYear, 3, 31),
                written[15].customer, QDate(runYear, 4, 30), QStringLiteral("N")});
    billHd.finish();
    RowWriter billDt(c, QStringLiteral("Billdt"),
                     {QStringLiteral("BillHd"), QStringLiteral("BillDocType"),
                      QStringLiteral("BillDocId"), QStringLiteral("Amount")});
    // The amount is typed out from the invoice's lines and prices: 40 * 720 + 25 * 450 = 40,050,
    // equal to the Total of the header. It does not follow when a quantity in invoices() or a
    // price in products changes, so adjust it by hand.
    billDt.add(1, {1, QStringLiteral("I"), written[14].id, 40 * 720.0 + 25 * 450.0});
    billDt.add(2, {2, QStringLiteral("I"), written[15].id, 120 * 980.0});
    billDt.finish();

    RowWriter rcHd(c, QStringLiteral("Rchd"),
                   {QStringLiteral("RcNo"), QStringLiteral("RcDate"), QStringLiteral("Customer"),
                    QStringLiteral("Delflag")});
    rcHd.add(1,
             {numbered(QStringLiteral("RC") + yy(runYear), 1), QDate(runYear, 3, 31),
              written[14].customer, QStringLiteral("N")});
    rcHd.finish();
    RowWriter rcDt(c, QStringLiteral("Rcdt"),
                   {QStringLiteral("Rchd"), QStringLiteral("RcDocType"), QStringLiteral("RcDocId"),
                    QStringLiteral("Amount")});
    // Pays the bill at index 14 in full with the same amount as its billing row. This is the
    // counterpart of the Clear flag set on that invoice; index 15 is billed but has no receipt and
    // stays Clear N.
    rcDt.add(1, {1, QStringLiteral("I"), written[14].id, 40 * 720.0 + 25 * 450.0});
    rcDt.finish();
    return written;
}

// Writes two purchase orders and the goods received against them, one received in part and one
// completely. The row ids are plain numbers here, so the links between headers and lines must be
// kept in step by hand.
void writePurchases(Connection &c, const Ids &ids, int runYear)
{
    RowWriter poHd(c, QStringLiteral("PoHd"),
                   {QStringLiteral("PoNo"), QStringLiteral("PoDate"), QStringLiteral("Vendor"),
                    QStringLiteral("Clear"), QStringLiteral("DelFlag")});
    poHd.add(1,
             {numbered(QStringLiteral("PO") + yy(runYear), 1), QDate(runYear, 1, 20), QVariant(),
              QStringLiteral("N"), QStringLiteral("N")});
    poHd.add(2,
             {numbered(QStringLiteral("PO") + yy(runYear), 2), QDate(runYear, 2, 2), QVariant(),
              QStringLiteral("Y"), QStringLiteral("N")});
    poHd.finish();
    const int tio2 = ids.product.value(QStringLiteral("RMTIO2"));
    const int caco3 = ids.product.value(QStringLiteral("RMCACO3"));
    RowWriter poDt(c, QStringLiteral("PoDt"),
                   {QStringLiteral("PoHd"), QStringLiteral("RecNo"), QStringLiteral("Product"),
                    QStringLiteral("ProductUnits"), QStringLiteral("Quantity"),
                    QStringLiteral("Fraction"), QStringLiteral("Clear")});
    // Quantities are in bags: 80 bags of 25 kilograms are 2000 kilograms. The line is open because
    // the receipt below brings 40 of the 80 bags.
    poDt.add(1, {1, 1, tio2, ids.bagUnit.value(tio2), 80.0, 25.0, QStringLiteral("N")});
    poDt.add(2, {2, 1, caco3, ids.bagUnit.value(caco3), 200.0, 25.0, QStringLiteral("Y")});
    poDt.finish();
    RowWriter mrHd(c, QStringLiteral("Mrhd"),
                   {QStringLiteral("MrNo"), QStringLiteral("MrDate"), QStringLiteral("Vendor"),
                    QStringLiteral("DelFlag")});
    mrHd.add(1,
             {numbered(QStringLiteral("MR") + yy(runYear), 1), QDate(runYear, 2, 1), QVariant(),
              QStringLiteral("N")});
    mrHd.add(2,
             {numbered(QStringLiteral("MR") + yy(runYear), 2), QDate(runYear, 2, 10), QVariant(),
              QStringLiteral("N")});
    mrHd.finish();
    RowWriter mrDt(c, QStringLiteral("MrDt"),
                   {QStringLiteral("Mrhd"), QStringLiteral("RecNo"), QStringLiteral("PoDt"),
                    QStringLiteral("Product"), QStringLiteral("ProductUnits"),
                    QStringLiteral("Quantity"), QStringLiteral("Fraction")});
    mrDt.add(1, {1, 1, 1, tio2, ids.bagUnit.value(tio2), 40.0, 25.0});
    mrDt.add(2, {2, 1, 2, caco3, ids.bagUnit.value(caco3), 200.0, 25.0});
    mrDt.finish();
}

// Work orders with their bills of materials, and finish records with their colour checks.
void writeProduction(Connection &c, const Ids &ids, int runYear, QHash<QString, int> &lastNo)
{
    // One work order as typed in. Its position plus 1 becomes its id, its number and the id of its
    // bill of materials.
    struct Order
    {
        const char *product;
        const char *customer;
        // Written with the product's BAG unit, so the product must have one; 100 bags stand for
        // 2500 kilograms.
        int bags;
        int month;
        int day;
        // Sets Clear and Tranfer to Y and gives the order a FinishDate 4 days after its date;
        // otherwise FinishDate is null.
        bool cleared;
        bool cancelled;
        bool approved;
    };
    // The finish records below name these orders by number, counted from 1. Their weights fit the
    // cleared flag: order 1 asks for 100 bags, 2500 kilograms, and its finishes bring 1500 + 1000,
    // while order 3 asks for 2000 and has 1750.
    const Order orders[] = {
        {"MBW1001", "C0001", 100, 1, 3, true, false, true},
        {"MBK2001", "C0004", 40, 3, 1, false, false, true},
        {"CPPP101", "C0006", 80, 2, 1, false, false, true},
        {"MBR3001", "C0002", 10, 2, 10, false, true, true},
        {"CPPE102", "C0005", 200, 4, 5, false, false, false},
    };
    RowWriter boms(c, QStringLiteral("BomHd"),
                   {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Model"),
                    QStringLiteral("Product")});
    RowWriter work(c, QStringLiteral("WorkOrderHd"),
                   {QStringLiteral("WorkOrderNo"), QStringLiteral("WorkDate"),
                    QStringLiteral("BomHd"), QStringLiteral("FinishedGoods"),
                    QStringLiteral("ProductUnits"), QStringLiteral("Quantity"),
                    QStringLiteral("Warehouse"), QStringLiteral("Customer"), QStringLiteral("SoHd"),
                    QStringLiteral("DueDate"), QStringLiteral("FinishDate"),
                    QStringLiteral("Clear"), QStringLiteral("Printed"), QStringLiteral("Tranfer"),
                    QStringLiteral("Delflag"), QStringLiteral("Approved"), QStringLiteral("Refer"),
                    QStringLiteral("Remark")});
    int id = 0;
    for (const Order &o : orders) {
        ++id;
        const int product = ids.product.value(QString::fromLatin1(o.product));
        // Every work order gets its own bill of materials under the same id, which is why the work
        // row can use id for BomHd. Odd ids take model 1 and even ids model 2.
        boms.add(id,
                 {QStringLiteral("BOM-") + QLatin1String(o.product),
                  u("สูตรการผลิต ") + QLatin1String(o.product), id % 2 ? 1 : 2, product});
        const QDate date(runYear, o.month, o.day);
        work.add(id,
                 {numbered(QStringLiteral("WO") + yy(runYear), id), date, id, product,
                  ids.bagUnit.value(product), double(o.bags), 1,
                  ids.customer.value(QString::fromLatin1(o.customer)), QVariant(), date.addDays(7),
                  o.cleared ? QVariant(date.addDays(4)) : QVariant(),
                  o.cleared ? QStringLiteral("Y") : QStringLiteral("N"), QStringLiteral("Y"),
                  o.cleared ? QStringLiteral("Y") : QStringLiteral("N"),
                  o.cancelled ? QStringLiteral("Y") : QStringLiteral("N"),
                  o.approved ? QStringLiteral("Y") : QStringLiteral("N"), QStringLiteral(""),
                  o.cancelled ? u("ลูกค้าเปลี่ยนสี") : QString()});
    }
    boms.finish();
    work.finish();
    // After the loop id is the number of work orders, which is also the last number used in the WO
    // series.
    lastNo[QStringLiteral("WO")] = id;

    struct Finish
    {
        // Counted from 1, like the row ids; the lookup in orders subtracts 1.
        int workOrder;
        int month;
        int day;
        double kilograms;
        // 0 is the January lot and 1 the March lot of ids.lots. It should suit the finish date:
        // the record of 4 March uses the lot made on 1 March.
        int lot; // index of the product's lot
        const char *chkColor;
        // Stored as it stands; N also adds a remark about the shade to the detail row.
        const char *sumUp;
        const char *inspector;
    };
    const Finish finishes[] = {
        {1, 1, 5, 1500, 0, "A", "Y", "นางสาวปราณี ตรวจดี"},
        {1, 1, 7, 1000, 0, "B", "Y", "นางสาวปราณี ตรวจดี"},
        {2, 3, 4, 500, 1, "C", "S", "นายอดิศร สีสวย"},
        {3, 2, 3, 1000, 0, "D", "N", "นายอดิศร สีสวย"},
        {3, 2, 6, 750, 0, "A", "Y", "นางสาวปราณี ตรวจดี"},
    };
    RowWriter hd(c, QStringLiteral("MFGFinishHd"),
                 {QStringLiteral("FinishNo"), QStringLiteral("FinishDate"),
                  QStringLiteral("WorkOrderHd"), QStringLiteral("DelFlag"),
                  QStringLiteral("Remark")});
    RowWriter dt(
        c, QStringLiteral("MFGFinishDt"),
        {QStringLiteral("MFGFinishHd"), QStringLiteral("WorkOrderHd"), QStringLiteral("RecNo"),
         QStringLiteral("Product"), QStringLiteral("ProductUnits"), QStringLiteral("LotNo"),
         QStringLiteral("Quantity"), QStringLiteral("Fraction"), QStringLiteral("ChkColor"),
         QStringLiteral("SumUp"), QStringLiteral("Inspector"), QStringLiteral("Remark")});
    id = 0;
    for (const Finish &f : finishes) {
        ++id;
        // The product is not repeated in the finish record but taken from its work order, so the
        // two cannot disagree.
        const int product = ids.product.value(QString::fromLatin1(orders[f.workOrder - 1].product));
        hd.add(id,
               {numbered(QStringLiteral("FG") + yy(runYear), id), QDate(runYear, f.month, f.day),
                f.workOrder, QStringLiteral("N"), QStringLiteral("")});
        // Each finish has one detail line, so header and detail share the id and RecNo is 1. The
        // third record belongs to work order 2 and takes position 1 of the lots of MBK2001, which
        // is lot 4.
        dt.add(
            id,
            {id, f.workOrder, 1, product, ids.kgUnit.value(product),
             ids.lots.value(product).value(f.lot), f.kilograms, 1.0, u(f.chkColor), u(f.sumUp),
             u(f.inspector),
             QLatin1String(f.sumUp) == QLatin1String("N") ? u("เฉดสีเข้มกว่าตัวมาตรฐาน") : QString()});
    }
    hd.finish();
    dt.finish();
}

// Writes the hauliers and vehicle types, then the supplying documents and their lines. It must run
// after writeSales, whose result gives the row id and customer of each loaded invoice, and before
// writeNumbering, which stores the last SP number set here.
void writeDelivery(Connection &c, Ids &ids, int runYear, const QVector<WrittenInvoice> &written,
                   QHash<QString, int> &lastNo)
{
    RowWriter carrierRows(c, QStringLiteral("TransportationCompany"),
                          {QStringLiteral("Code"), QStringLiteral("Name"),
                           QStringLiteral("Address"), QStringLiteral("PhoneNo"),
                           QStringLiteral("Remark")});
    int id = 0;
    for (const CarrierEntry &e : carriers) {
        carrierRows.add(++id, {u(e.code), u(e.name), u(e.address), u(e.phone), QStringLiteral("")});
        ids.carrier.insert(QString::fromLatin1(e.code), id);
    }
    carrierRows.finish();

    RowWriter typeRows(c, QStringLiteral("TypeOfCar"),
                       {QStringLiteral("Code"), QStringLiteral("Name"),
                        QStringLiteral("EmployeesCar"), QStringLiteral("ActualLoad"),
                        QStringLiteral("NewLading")});
    id = 0;
    for (const CarTypeEntry &e : carTypes) {
        typeRows.add(++id, {u(e.code), u(e.name), e.employees, e.actualLoad, e.newLading});
        ids.carType.insert(QString::fromLatin1(e.code), id);
    }
    typeRows.finish();

    const QVector<InvoiceEntry> &list = invoices();
    RowWriter hd(
        c, QStringLiteral("SupplyingHd"),
        {QStringLiteral("DelFlag"), QStringLiteral("SupplyingDate"), QStringLiteral("DeliveryDate"),
         QStringLiteral("DVDNo"), QStringLiteral("TransportationCompany"),
         QStringLiteral("TypeOfCar"), QStringLiteral("LicensePlate"), QStringLiteral("ChaufFeur"),
         QStringLiteral("EmployeesCar"), QStringLiteral("ActualLoad"), QStringLiteral("NewLading"),
         QStringLiteral("Efficiency"), QStringLiteral("ShipPing"), QStringLiteral("Notes")});
    id = 0;
    for (const SupplyingEntry &s : supplyingDocs()) {
        ++id;
        const CarTypeEntry *type = nullptr;
        // Looks for the whole table row and not just its id, because the document copies the crew
        // and load figures as well.
        for (const CarTypeEntry &t : carTypes) {
            if (QLatin1String(t.code) == QLatin1String(s.carType))
                type = &t;
        }
        const QDate date(runYear, s.month, s.day);
        // Delivery is set for the day after the supplying date. The efficiency is worked out by
        // loadingEfficiency from the same two figures that are stored beside it, so the three
        // columns agree.
        hd.add(id,
               {s.cancelled ? QStringLiteral("Y") : QStringLiteral("N"), date, date.addDays(1),
                numbered(QStringLiteral("SP") + yy(runYear), id),
                ids.carrier.value(QString::fromLatin1(s.carrier)),
                ids.carType.value(QString::fromLatin1(s.carType)), u(s.plate), u(s.driver),
                double(type->employees), type->actualLoad, type->newLading,
                loadingEfficiency(type->newLading, type->actualLoad), s.shipping, u(s.notes)});
    }
    hd.finish();
    lastNo[QStringLiteral("SP")] = id;

    // Lines as loading copies them from the invoice lines.
    RowWriter dt(c, QStringLiteral("SupplyingDt"),
                 {QStringLiteral("SupplyingHd"), QStringLiteral("RecNo"), QStringLiteral("IvHd"),
                  QStringLiteral("Customer"), QStringLiteral("Product"), QStringLiteral("LotNo"),
                  QStringLiteral("Number"), QStringLiteral("Weight"),
                  QStringLiteral("WeightPerPack"), QStringLiteral("Notes")});
    int lineId = 0;
    // Counted again from 1 in the same order as the headers, so each line gets the id of its own
    // document.
    id = 0;
    for (const SupplyingEntry &s : supplyingDocs()) {
        ++id;
        // Runs on over all invoices of one document: the first document loads invoices with 2, 1,
        // 1 and 2 lines and so has records 1 to 6.
        int recNo = 0;
        for (int index : s.invoices) {
            const InvoiceEntry &e = list[index];
            // Guards the two constant tables against each other. It throws after rows have been
            // added, which is harmless for the database contents because the commit in
            // fillBusinessDemo is then not reached.
            if (e.delRemark)
                throw Error(QStringLiteral("Demo data: a cancelled invoice is loaded"));
            for (const LineEntry &line : e.lines) {
                const QString code = QString::fromLatin1(line.product);
                const int product = ids.product.value(code);
                // The pack weight depends on the product's ptype, and invoiceBagText turns
                // quantity and pack weight into the text for the Number column.
                const double perPack = packWeight(QString::fromLatin1(productEntry(code).ptype));
                const QVector<int> lots = ids.lots.value(product);
                // The lot follows the same month rule as the invoice lines in writeSales; both
                // must be changed together or the delivery would show another lot than its
                // invoice.
                dt.add(++lineId,
                       {id, ++recNo, written[index].id, written[index].customer, product,
                        lots.value(e.month <= 2 ? 0 : 1), invoiceBagText(line.quantity, perPack),
                        line.quantity, perPack, line.remark ? u(line.remark) : QString()});
            }
        }
    }
    dt.finish();
}

// Stores where each document series stands, so that new documents continue after the sample ones.
// It reads lastNo and must therefore run after the writers that fill it.
void writeNumbering(Connection &c, int runYear, const QHash<QString, int> &lastNo)
{
    struct Series
    {
        // Also the key into lastNo, so it must be spelt as the writers store it: IV- followed by
        // the sub-type, or WO and SP.
        const char *code;
        const char *description;
        const char *prefix;
        const char *docType;
    };
    const Series series[] = {
        {"SP", "ใบจัดส่งสินค้า (DVD)", "SP", "SP"},
        {"IV-MB", "ใบจัดสินค้า มาสเตอร์แบทช์", "MB", "IV"},
        {"IV-CP", "ใบจัดสินค้า คอมพาวด์", "CP", "IV"},
        {"IV-PM", "บิลขาย สีผง", "PM", "IV"},
        {"WO", "ใบสั่งผลิต", "WO", "WO"},
    };
    RowWriter rows(c, QStringLiteral("DocumentNo"),
                   {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Prefix"),
                    QStringLiteral("LastNo"), QStringLiteral("DocumentLength"),
                    QStringLiteral("AutoRun"), QStringLiteral("DocYear"),
                    QStringLiteral("DocType")});
    // The sub-type list of the invoice search reads the series of the current calendar year.
    QList<int> years {runYear};
    // A second year is added only when it differs, so no series is written twice for one year.
    if (QDate::currentDate().year() != runYear)
        years << QDate::currentDate().year();
    int id = 0;
    for (int year : years) {
        for (const Series &s : series) {
            const QString code = QString::fromLatin1(s.code);
            // SP gets a row for the run year alone. With a run year other than the current one,
            // five rows are written for the run year and four for the current year.
            if (year != runYear && code == QLatin1String("SP"))
                continue;
            // The prefix includes the year, such as MB25, and length 9 leaves five digits, as in
            // numbered(). LastNo is the last sample number in the run year and 0 in the other
            // year, which has no sample documents; a code missing from lastNo gives 0 as well.
            rows.add(++id,
                     {code, u(s.description), QLatin1String(s.prefix) + yy(year),
                      year == runYear ? lastNo.value(code) : 0, 9, QStringLiteral("Y"), year,
                      u(s.docType)});
        }
    }
    rows.finish();
}

} // namespace

// Fills the business tables for one run year, all or nothing. Ids start at 1 in the tables written
// here, so they are expected to hold no rows with those ids. An Error from any writer passes
// through to the caller.
void fillBusinessDemo(Connection &connection, int runYear)
{
    // Checked before the transaction is opened, so a refused year leaves the database untouched.
    // 1901 and 9998 are themselves accepted.
    if (runYear < 1901 || runYear > 9998)
        throw Error(QStringLiteral("The run year %1 is not a year of this era").arg(runYear));
    platform::db::Transaction transaction(connection);
    // Both live for one fill: the writers add to them step by step, which is why the calls below
    // cannot be reordered freely.
    Ids ids;
    QHash<QString, int> lastNo;
    writeSettings(connection, runYear);
    writeCodeLists(connection, ids);
    writeCustomers(connection, ids, runYear);
    writeSearchCustomers(connection);
    writeProducts(connection, ids, runYear);
    // The returned list is indexed like invoices() and is passed to writeDelivery, whose tables
    // name invoices by that index.
    const QVector<WrittenInvoice> written = writeSales(connection, ids, runYear, lastNo);
    writePurchases(connection, ids, runYear);
    writeProduction(connection, ids, runYear, lastNo);
    fillProductSearchDemo(connection, runYear, lastNo);
    writeDelivery(connection, ids, runYear, written, lastNo);
    // Runs after sales, production and delivery, since each of them sets the last number of its
    // series.
    writeNumbering(connection, runYear, lastNo);
    writePrefixAttributeGroups(connection);
    // The last step on purpose: an exception in any call above skips it, so a half-filled set is
    // never committed.
    transaction.commit();
}

} // namespace demo
