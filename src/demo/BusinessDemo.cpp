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

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// ----- code lists ------------------------------------------------------------------------------

struct MiscEntry
{
    const char *group;
    const char *code;
    const char *description;
    int orderNo;
};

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

struct SalesmanEntry
{
    const char *code;
    const char *name;
    const char *surname;
    const char *department;
    bool active;
    const char *phone;
};

const SalesmanEntry salesmen[] = {
    {"S001", "สมหญิง", "รุ่งเรืองศรี", "S1", true, "081-234-5601"},
    {"S002", "ธนากร", "แสงทอง", "S1", true, "081-234-5602"},
    {"S003", "วิไลวรรณ", "พึ่งบุญ", "S2", true, "081-234-5603"},
    {"S004", "อนุชา", "บุญมา", "S2", false, "081-234-5604"},
    {"S005", "ปิยะพงษ์", "ศักดิ์ดี", "EX", true, "081-234-5605"},
};

struct CustomerEntry
{
    const char *code;
    const char *name;
    const char *shortName;
    const char *nameEng;
    const char *address1;
    const char *address2;
    const char *address3;
    const char *province; // CITY code
    const char *zip;
    const char *phone;
    const char *fax;
    const char *salesman;
    const char *group;
    const char *blocked;
    const char *attributes; // combined attribute codes, blank-separated
};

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

struct AttrGroupEntry
{
    const char *code;
    const char *description;
    const char *productType; // product groups only
    const char *codes; // code=description pairs, '|'-separated
};

const AttrGroupEntry customerAttrGroups[] = {
    {"IND", "ประเภทอุตสาหกรรม", nullptr,
     "FILM=ฟิล์มและถุง|INJ=งานฉีดขึ้นรูป|BLOW=งานเป่าขึ้นรูป|PIPE=ท่อและข้อต่อ|AUTO=ชิ้นส่วนยานยนต์"},
    {"SIZ", "ขนาดลูกค้า", nullptr, "L=ลูกค้ารายใหญ่|M=ลูกค้ารายกลาง|S=ลูกค้ารายย่อย"},
    {"ZON", "เขตการขนส่ง", nullptr,
     "C=ภาคกลาง|E=ภาคตะวันออก|N=ภาคเหนือ|NE=ภาคตะวันออกเฉียงเหนือ|S=ภาคใต้"},
};

const AttrGroupEntry productAttrGroups[] = {
    {"COL", "สี", "P", "W=ขาว|K=ดำ|R=แดง|B=น้ำเงิน|Y=เหลือง|G=เขียว|GR=เทา"},
    {"RES", "เรซินพาหะ", "P", "PE=พอลิเอทิลีน|PP=พอลิโพรพิลีน|ABS=เอบีเอส|PVC=พีวีซี"},
    {"APP", "การใช้งาน", "P", "FILM=งานฟิล์ม|INJ=งานฉีด|BLOW=งานเป่า|CABLE=สายไฟ|PIPE=งานท่อ"},
    {"SVT", "ประเภทบริการ", "S", "TRN=ขนส่ง|LAB=ทดสอบสี"},
};

struct ProductEntry
{
    const char *code;
    const char *thaiName;
    const char *engName;
    const char *productType; // F, R, S, M
    const char *ptype; // Misc PTYPE code, nullptr: none
    const char *pgroup; // Misc PGROUP code
    const char *technicName;
    double price; // baht per kilogram (per unit for services and sundries)
    bool blocked;
    const char *attributes; // combined attribute codes, blank-separated
};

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
    const char *product;
    double quantity; // kilograms
    const char *remark;
};

struct InvoiceEntry
{
    const char *subtype; // MB, CP: picking list 'B'; PM: bill 'A'
    int month;
    int day;
    const char *customer;
    const char *delRemark; // non-null: cancelled
    bool beginBalance;
    const char *refJobNo; // non-null: made from a sales order with this job-notice number
    QVector<LineEntry> lines;
};

const QVector<InvoiceEntry> &invoices()
{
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

struct CarTypeEntry
{
    const char *code;
    const char *name;
    int employees;
    double actualLoad;
    double newLading;
};

const CarTypeEntry carTypes[] = {
    {"04W", "รถกระบะ 4 ล้อ", 1, 1500, 1200},
    {"06W", "รถบรรทุก 6 ล้อ", 2, 6000, 5000},
    {"10W", "รถบรรทุก 10 ล้อ", 2, 15000, 12000},
    {"18W", "รถหัวลากพ่วง 18 ล้อ", 3, 32000, 28000},
};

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
    QVector<int> invoices; // indexes into invoices()
};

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

QString yy(int year)
{
    return QString::number(year % 100).rightJustified(2, QLatin1Char('0'));
}

QString numbered(const QString &prefix, int number, int length = 9)
{
    return prefix
        + QString::number(number).rightJustified(length - int(prefix.size()), QLatin1Char('0'));
}

// Ids of the rows written so far, by code.
struct Ids
{
    QHash<QString, int> misc; // "GROUP|CODE"
    QHash<QString, int> salesman;
    QHash<QString, int> customer;
    QHash<QString, int> product;
    QHash<int, int> kgUnit; // product id -> its KG unit
    QHash<int, int> bagUnit; // product id -> its 25 kg bag
    QHash<int, QVector<int>> lots;
    QHash<QString, int> carrier;
    QHash<QString, int> carType;
    QHash<QString, int> customerGroup;
    QHash<QString, int> tax;

    int miscId(const QString &group, const QString &code) const
    {
        return misc.value(group + QLatin1Char('|') + code);
    }
};

void writeSettings(Connection &c, int runYear)
{
    RowWriter config(c, QStringLiteral("Config"),
                     {"RunYear", "OnhandDecimal", "UnitLeft", "UnitRight", "UseCustomerLinkHead",
                      "MainServerIP", "MainDbName", "ShowLastSearch", "SearchProductNo",
                      "SearchProductMethod", "PicturePath", "PrintOldDocument", "AUTORunDocMonth"});
    config.add(1, {runYear, 2, "", "", "N", "", "", "Y", 0, 0, "", "Y", "N"});
    config.finish();

    // The year before the run year is closed; in the run year only the first period is.
    QStringList columns {"accountyear"};
    for (int n = 1; n <= 12; ++n)
        columns << QStringLiteral("Start%1").arg(n) << QStringLiteral("Stop%1").arg(n)
                << QStringLiteral("Lock%1").arg(n);
    RowWriter periods(c, QStringLiteral("accountperiod"), columns);
    int id = 0;
    for (int year : {runYear - 1, runYear}) {
        QVariantList values {year};
        for (int n = 1; n <= 12; ++n) {
            const QDate first(year, n, 1);
            values << first << QDate(year, n, first.daysInMonth())
                   << ((year < runYear || n == 1) ? "Y" : "N");
        }
        periods.add(++id, values);
    }
    periods.finish();
}

void writeCodeLists(Connection &c, Ids &ids)
{
    RowWriter misc(c, QStringLiteral("Misc"),
                   {"GroupCode", "Code", "Description", "Blocked", "OrderNo"});
    int id = 0;
    for (const MiscEntry &m : miscEntries) {
        misc.add(++id, {m.group, m.code, u(m.description), "N", m.orderNo});
        ids.misc.insert(
            QString::fromLatin1(m.group) + QLatin1Char('|') + QString::fromLatin1(m.code), id);
    }
    misc.finish();

    RowWriter tax(c, QStringLiteral("Tax"), {"Code", "Description", "Rate"});
    tax.add(1, {"V7", u("ภาษีมูลค่าเพิ่ม 7%"), 7.0});
    tax.add(2, {"V0", u("ยกเว้นภาษีมูลค่าเพิ่ม (ส่งออก)"), 0.0});
    tax.finish();
    ids.tax = {{"V7", 1}, {"V0", 2}};

    RowWriter groups(c, QStringLiteral("CustomerGroup"), {"Code", "Description"});
    groups.add(1, {"DOM", u("ลูกค้าในประเทศ")});
    groups.add(2, {"EXP", u("ลูกค้าต่างประเทศ")});
    groups.add(3, {"AFF", u("บริษัทในเครือ")});
    groups.finish();
    ids.customerGroup = {{"DOM", 1}, {"EXP", 2}, {"AFF", 3}};

    RowWriter salesman(c, QStringLiteral("Salesman"),
                       {"Code", "Name", "Surname", "Department", "Status", "StartDate", "StopDate",
                        "Address1", "Address2", "Address3", "Province", "ZipCode", "PhoneNo",
                        "FaxNo", "Email"});
    id = 0;
    for (const SalesmanEntry &s : salesmen) {
        ++id;
        salesman.add(id,
                     {s.code, u(s.name), u(s.surname), ids.miscId("DEPARTMENT", s.department),
                      s.active ? "Y" : "N", QDate(2012 + id, 6, 1),
                      s.active ? QVariant() : QVariant(QDate(2024, 12, 31)),
                      u("99/9 หมู่ 4 ถนนบางนา-ตราด กม. 23"), u("ตำบลบางเสาธง"), u("อำเภอบางเสาธง"),
                      ids.miscId("CITY", "11"), "10570", s.phone, "",
                      QString::fromLatin1(s.code).toLower() + QStringLiteral("@qlx-colour.co.th")});
        ids.salesman.insert(QString::fromLatin1(s.code), id);
    }
    salesman.finish();

    RowWriter warehouse(c, QStringLiteral("Warehouse"), {"Code", "Name"});
    warehouse.add(1, {"FG", u("คลังสินค้าสำเร็จรูป")});
    warehouse.add(2, {"RM", u("คลังวัตถุดิบ")});
    warehouse.finish();

    RowWriter model(c, QStringLiteral("Model"), {"Code", "Name"});
    model.add(1, {"STD", u("รุ่นมาตรฐาน")});
    model.add(2, {"PRM", u("รุ่นพรีเมียม")});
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
    QStringList groupColumns {"Code", "Description"};
    if (withType)
        groupColumns << "ProductType";
    RowWriter groups(c, groupTable, groupColumns);
    int groupId = 0;
    for (const AttrGroupEntry *g = first; g != last; ++g) {
        QVariantList values {g->code, u(g->description)};
        if (withType)
            values << g->productType;
        groups.add(++groupId, values);
    }
    groups.finish();

    RowWriter codes(c, codeTable, {groupColumn, "Code", "Description"});
    int codeId = 0;
    groupId = 0;
    for (const AttrGroupEntry *g = first; g != last; ++g) {
        ++groupId;
        for (const QString &pair : u(g->codes).split(QLatin1Char('|'))) {
            const QString code = pair.section(QLatin1Char('='), 0, 0);
            codes.add(++codeId, {groupId, code, pair.section(QLatin1Char('='), 1)});
            combined.insert(QString::fromLatin1(g->code) + code, {groupId, codeId});
        }
    }
    codes.finish();
    return combined;
}

void writeItemAttributes(Connection &c, const QString &table, const QString &itemColumn,
                         const QString &groupColumn, const QString &codeColumn,
                         const QHash<QString, QPair<int, int>> &combined,
                         const QVector<QPair<int, QString>> &items)
{
    RowWriter rows(c, table, {itemColumn, groupColumn, codeColumn, "GroupCode"});
    int id = 0;
    for (const auto &[item, list] : items) {
        for (const QString &groupCode : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!combined.contains(groupCode))
                throw Error(QStringLiteral("Demo data: unknown attribute %1").arg(groupCode));
            const auto [groupId, codeId] = combined.value(groupCode);
            rows.add(++id, {item, groupId, codeId, groupCode});
        }
    }
    rows.finish();
}

void writeCustomers(Connection &c, Ids &ids, int runYear)
{
    const auto combined
        = writeAttributes(c, QStringLiteral("CusAttrGroup"), QStringLiteral("CusAttrCode"),
                          QStringLiteral("CusAttrGroup"), std::begin(customerAttrGroups),
                          std::end(customerAttrGroups), false);
    RowWriter rows(
        c, QStringLiteral("Customer"),
        {"Code",         "CustomerGroup", "HeadCode",    "Vendor",        "Name",
         "NameShort",    "TaxNumber",     "TaxCode",     "Address1",      "Address2",
         "Address3",     "Province",      "ZIPCode",     "PhoneNo",       "FaxNo",
         "OpenAccount",  "DueDays",       "CreditLimit", "Salesman",      "Transport",
         "PriceLevel",   "DirectCus",     "Remark",      "Picture",       "LocalCustomer",
         "DropCredit",   "Blocked",       "Barcode",     "BarCodeId",     "Email",
         "Website",      "AddDate",       "Currency",    "fob",           "statementperiod",
         "billperiod",   "chqperiod",     "NameEng",     "DiscountStr",   "DistanceKm",
         "DistanceCost", "PictureMap",    "DiscName1",   "DiscRate1",     "DiscName2",
         "DiscRate2",    "DiscName3",     "DiscRate3",   "CustomerOther", "BranchHead",
         "BranchCode",   "Zone"});
    QVector<QPair<int, QString>> attributes;
    int id = 0;
    for (const CustomerEntry &e : customers) {
        ++id;
        const bool export_ = QLatin1String(e.group) == QLatin1String("EXP");
        const QDate opened(runYear - 6 + id % 5, 1 + id % 12, 1 + id);
        rows.add(id,
                 {e.code,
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
                  ids.miscId("CITY", e.province),
                  e.zip,
                  e.phone,
                  e.fax,
                  opened,
                  export_ ? 60 : 30,
                  export_ ? 2000000.0 : 500000.0 + 100000.0 * (id % 4),
                  ids.salesman.value(QString::fromLatin1(e.salesman)),
                  QVariant(),
                  QVariant(),
                  "N",
                  e.blocked[0] == 'Y' ? u("ระงับการขาย ค้างชำระเกินกำหนด") : QString(),
                  "",
                  "Y",
                  "N",
                  e.blocked,
                  "",
                  0,
                  "",
                  "",
                  opened,
                  QVariant(),
                  export_ ? "Y" : "N",
                  25,
                  25,
                  5,
                  u(e.nameEng),
                  "",
                  20.0 * id,
                  0.0,
                  "",
                  "",
                  0.0,
                  "",
                  0.0,
                  "",
                  0.0,
                  "",
                  "Y",
                  "00000",
                  e.province});
        ids.customer.insert(QString::fromLatin1(e.code), id);
        attributes.append({id, QString::fromLatin1(e.attributes)});
    }
    rows.finish();
    writeItemAttributes(c, QStringLiteral("CustomerAttribute"), QStringLiteral("Customer"),
                        QStringLiteral("CusAttrGroup"), QStringLiteral("CusAttrCode"), combined,
                        attributes);
}

void writeProducts(Connection &c, Ids &ids, int runYear)
{
    RowWriter groups(c, QStringLiteral("productgroup"), {"Code", "Description", "ProductType"});
    groups.add(1, {"0", u("สินค้าทั่วไป"), "F"});
    groups.add(2, {"1", u("สินค้าสั่งผลิตพิเศษ"), "F"});
    groups.add(3, {"9", u("งานบริการ"), "S"});
    groups.finish();

    const auto combined
        = writeAttributes(c, QStringLiteral("ProdAttrGroup"), QStringLiteral("ProdAttrCode"),
                          QStringLiteral("ProdAttrGroup"), std::begin(productAttrGroups),
                          std::end(productAttrGroups), true);

    RowWriter rows(c, QStringLiteral("Product"),
                   {"Code", "ThaiName", "EngName", "Remark", "ProductType", "Picture1", "Blocked",
                    "MasterCode", "Size_W", "Size_L", "Size_H", "PType", "PGroup", "productgroup",
                    "TechNicName1", "TechNicName2"});
    QVector<QPair<int, QString>> attributes;
    int id = 0;
    for (const ProductEntry &p : products) {
        ++id;
        const QString type = QString::fromLatin1(p.productType);
        rows.add(id,
                 {p.code, u(p.thaiName), u(p.engName), p.blocked ? u("เลิกผลิตแล้ว") : QString(), type,
                  QString(), p.blocked ? "Y" : "N", "N", QVariant(), QVariant(), QVariant(),
                  p.ptype ? QVariant(ids.miscId("PTYPE", p.ptype)) : QVariant(),
                  ids.miscId("PGROUP", p.pgroup), type == QLatin1String("S") ? 3 : 1, u(p.engName),
                  u(p.technicName)});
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
                    {"Product", "UnitName", "UnitDesc", "Fraction", "SmallUnitFlag"});
    int unitId = 0;
    for (const ProductEntry &p : products) {
        const int productId = ids.product.value(QString::fromLatin1(p.code));
        const QString type = QString::fromLatin1(p.productType);
        if (type == QLatin1String("S")) {
            units.add(++unitId, {productId, "TRIP", u("เที่ยว"), 1.0, "Y"});
            ids.kgUnit.insert(productId, unitId);
        } else if (type == QLatin1String("M")) {
            units.add(++unitId, {productId, "PCS", u("ใบ"), 1.0, "Y"});
            ids.kgUnit.insert(productId, unitId);
            units.add(++unitId, {productId, "BDL", u("มัด 100 ใบ"), 100.0, "N"});
        } else {
            units.add(++unitId, {productId, "KG", u("กิโลกรัม"), 1.0, "Y"});
            ids.kgUnit.insert(productId, unitId);
            units.add(++unitId, {productId, "BAG", u("ถุง 25 กก."), 25.0, "N"});
            ids.bagUnit.insert(productId, unitId);
        }
    }
    units.finish();

    // Two lots of every finished good: one made at the start of the year, one in March.
    RowWriter lots(c, QStringLiteral("LotNo"),
                   {"Code", "Product", "LotDate", "ExpireDate", "Remark"});
    int lotId = 0;
    for (const ProductEntry &p : products) {
        if (QLatin1String(p.productType) != QLatin1String("F"))
            continue;
        const int productId = ids.product.value(QString::fromLatin1(p.code));
        for (const QDate made : {QDate(runYear, 1, 2), QDate(runYear, 3, 1)}) {
            const QString code = QStringLiteral("L%1%2-%3")
                                     .arg(yy(runYear))
                                     .arg(made.month(), 2, 10, QLatin1Char('0'))
                                     .arg(productId, 3, 10, QLatin1Char('0'));
            lots.add(++lotId, {code, productId, made, made.addYears(2), ""});
            ids.lots[productId].append(lotId);
        }
    }
    lots.finish();

    RowWriter onhand(c, QStringLiteral("productonhand"),
                     {"product", "productunits", "warehouse", "balanceyear", "quantity"});
    RowWriter prices(c, QStringLiteral("productprice"),
                     {"product", "productunits", "pricetype", "price"});
    int onhandId = 0;
    int priceId = 0;
    for (const ProductEntry &p : products) {
        const int productId = ids.product.value(QString::fromLatin1(p.code));
        const int unit = ids.kgUnit.value(productId);
        if (QLatin1String(p.productType) != QLatin1String("S"))
            onhand.add(++onhandId, {productId, unit, 1, runYear, 250.0 * (productId % 7 + 1)});
        prices.add(++priceId, {productId, unit, 19, p.price});
        if (ids.bagUnit.contains(productId))
            prices.add(++priceId, {productId, ids.bagUnit.value(productId), 19, p.price * 25});
    }
    onhand.finish();
    prices.finish();

    RowWriter mfg(c, QStringLiteral("ProductonhandMFG"),
                  {"product", "onhand", "WorkOrderOH", "PreIsQty", "WKIsQty", "OH_WKIsQty"});
    int mfgId = 0;
    for (const ProductEntry &p : products) {
        if (!p.ptype
            || (QLatin1String(p.ptype) != QLatin1String("MB")
                && QLatin1String(p.ptype) != QLatin1String("CP")))
            continue;
        const int productId = ids.product.value(QString::fromLatin1(p.code));
        const double stock = 250.0 * (productId % 7 + 1);
        mfg.add(++mfgId,
                {productId, QStringLiteral("%1 KG").arg(stock, 0, 'f', 2),
                 QStringLiteral("%1 KG").arg(500.0, 0, 'f', 2), "0.00 KG", "0.00 KG",
                 QStringLiteral("%1 KG").arg(stock, 0, 'f', 2)});
    }
    mfg.finish();

    RowWriter workId(c, QStringLiteral("WorkId"), {"Material", "Model"});
    workId.add(1, {ids.miscId("PINFO", "MAT"), ids.miscId("PINFO", "MODEL")});
    workId.finish();
    RowWriter info(c, QStringLiteral("ProductInFo"), {"Product", "Misc", "MemoDesc"});
    int infoId = 0;
    for (const ProductEntry &p : products) {
        if (!p.ptype || QLatin1String(p.ptype) != QLatin1String("MB"))
            continue;
        const int productId = ids.product.value(QString::fromLatin1(p.code));
        info.add(++infoId, {productId, ids.miscId("PINFO", "MAT"), u(p.pgroup)});
        info.add(++infoId, {productId, ids.miscId("PINFO", "MODEL"), u("มาตรฐาน")});
    }
    info.finish();
}

const ProductEntry &productEntry(const QString &code)
{
    for (const ProductEntry &p : products) {
        if (QLatin1String(p.code) == code)
            return p;
    }
    throw Error(QStringLiteral("Demo data: unknown product %1").arg(code));
}

double priceOf(const QString &productCode)
{
    return productEntry(productCode).price;
}

QString salesmanOf(const QString &customerCode)
{
    for (const CustomerEntry &e : customers) {
        if (QLatin1String(e.code) == customerCode)
            return QString::fromLatin1(e.salesman);
    }
    return {};
}

QString departmentOf(const QString &salesmanCode)
{
    for (const SalesmanEntry &s : salesmen) {
        if (QLatin1String(s.code) == salesmanCode)
            return QString::fromLatin1(s.department);
    }
    return {};
}

struct WrittenInvoice
{
    int id = 0;
    QString number;
    QDate date;
    int customer = 0;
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
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return QDate(runYear, list[a].month, list[a].day)
            < QDate(runYear, list[b].month, list[b].day);
    });

    RowWriter quotations(c, QStringLiteral("QuoHd"),
                         {"QuoNo", "QuoDate", "Customer", "Salesman", "DelFlag", "Remark"});
    RowWriter orders(c, QStringLiteral("SoHd"),
                     {"SoNo", "SoDate", "Customer", "Salesman", "QuoHd", "RefJobNo", "Clear",
                      "DelFlag", "Remark"});
    QHash<int, int> orderOf; // invoice index -> SoHd id
    int soId = 0;
    for (int index : order) {
        const InvoiceEntry &e = list[index];
        if (!e.refJobNo)
            continue;
        ++soId;
        const QDate date = QDate(runYear, e.month, e.day).addDays(-5);
        const QString customer = QString::fromLatin1(e.customer);
        const int salesman = ids.salesman.value(salesmanOf(customer));
        quotations.add(soId,
                       {numbered(QStringLiteral("QT") + yy(runYear), soId), date.addDays(-10),
                        ids.customer.value(customer), salesman, "N", ""});
        orders.add(soId,
                   {numbered(QStringLiteral("SO") + yy(runYear), soId), date,
                    ids.customer.value(customer), salesman, soId, e.refJobNo, "Y", "N", ""});
        orderOf.insert(index, soId);
    }
    // One order still waiting for delivery.
    const int openOrder = ++soId;
    quotations.add(openOrder,
                   {numbered(QStringLiteral("QT") + yy(runYear), openOrder), QDate(runYear, 4, 20),
                    ids.customer.value("C0005"), ids.salesman.value("S003"), "N", ""});
    orders.add(openOrder,
               {numbered(QStringLiteral("SO") + yy(runYear), openOrder), QDate(runYear, 5, 1),
                ids.customer.value("C0005"), ids.salesman.value("S003"), openOrder, "JN-0188", "N",
                "N", u("ทยอยส่ง 3 งวด")});
    quotations.finish();
    orders.finish();

    // Sales-order lines mirror the invoice lines they were delivered with.
    RowWriter orderLines(
        c, QStringLiteral("SoDt"),
        {"SoHd", "RecNo", "Product", "ProductUnits", "Quantity", "Fraction", "Price", "Clear"});
    QHash<QPair<int, int>, int> orderLineOf; // (invoice index, line) -> SoDt id
    int soDtId = 0;
    for (auto it = orderOf.cbegin(); it != orderOf.cend(); ++it) {
        const InvoiceEntry &e = list[it.key()];
        for (int l = 0; l < e.lines.size(); ++l) {
            const int product = ids.product.value(QString::fromLatin1(e.lines[l].product));
            orderLines.add(++soDtId,
                           {it.value(), l + 1, product, ids.kgUnit.value(product),
                            e.lines[l].quantity, 1.0,
                            priceOf(QString::fromLatin1(e.lines[l].product)), "Y"});
            orderLineOf.insert({it.key(), l}, soDtId);
        }
    }
    const int openProduct = ids.product.value("CPPE102");
    orderLines.add(++soDtId,
                   {openOrder, 1, openProduct, ids.kgUnit.value(openProduct), 5000.0, 1.0,
                    priceOf("CPPE102"), "N"});
    orderLines.finish();

    RowWriter headers(c, QStringLiteral("IvHd"),
                      {"IvNo", "IvDate", "IvType", "Subtype", "Customer", "Salesman", "Department",
                       "SoHd", "DueDate", "Total", "Remark", "DelFlag", "DelRemark", "Clear",
                       "Delivery", "Printed", "ConfirmShipno", "BeginBalance"});
    QVector<WrittenInvoice> written(list.size());
    QHash<QString, int> counter;
    int ivId = 0;
    for (int index : order) {
        const InvoiceEntry &e = list[index];
        const QString subtype = QString::fromLatin1(e.subtype);
        const QString customer = QString::fromLatin1(e.customer);
        const QString salesman = salesmanOf(customer);
        const QDate date(runYear, e.month, e.day);
        const int number = ++counter[subtype];
        double total = 0;
        for (const LineEntry &l : e.lines)
            total += l.quantity * priceOf(QString::fromLatin1(l.product));
        WrittenInvoice &w = written[index];
        w.id = ++ivId;
        w.number = numbered(subtype + yy(runYear), number);
        w.date = date;
        w.customer = ids.customer.value(customer);
        const bool cancelled = e.delRemark != nullptr;
        bool delivered = false;
        for (const SupplyingEntry &s : supplyingDocs())
            delivered = delivered || s.invoices.contains(index);
        headers.add(
            w.id,
            {w.number, date, subtype == QLatin1String("PM") ? "A" : "B", subtype, w.customer,
             ids.salesman.value(salesman), ids.miscId("DEPARTMENT", departmentOf(salesman)),
             orderOf.contains(index) ? QVariant(orderOf.value(index)) : QVariant(),
             date.addDays(30), total, e.beginBalance ? u("ยอดยกมาต้นปี") : QString(),
             cancelled ? "Y" : "N", cancelled ? u(e.delRemark) : QString(), index == 14 ? "Y" : "N",
             delivered ? "Y" : "N", cancelled ? "N" : "Y", "", e.beginBalance ? "Y" : "N"});
        lastNo[QStringLiteral("IV-") + subtype] = number;
    }
    headers.finish();

    RowWriter lines(c, QStringLiteral("IvDt"),
                    {"IvHd", "IvRecNo", "Product", "ProductUnits", "LotNo", "Quantity", "Fraction",
                     "Price", "Amount", "SoDt", "IvDtB", "Remark"});
    int ivDtId = 0;
    for (int index : order) {
        const InvoiceEntry &e = list[index];
        WrittenInvoice &w = written[index];
        for (int l = 0; l < e.lines.size(); ++l) {
            const LineEntry &line = e.lines[l];
            const int product = ids.product.value(QString::fromLatin1(line.product));
            const QVector<int> lots = ids.lots.value(product);
            const int lot = lots.isEmpty() ? 0 : lots.value(e.month <= 2 ? 0 : 1);
            const double price = priceOf(QString::fromLatin1(line.product));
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
                    {"IvHd", "ShipName", "Address1", "Address2", "Address3", "Province", "ZipCode",
                     "PhoneNo", "Remark"});
    ships.add(1,
              {written[16].id, "Saigon Polymer Co., Ltd. c/o Laem Chabang Port",
               u("ท่าเรือแหลมฉบัง ท่า B5"), u("ตำบลทุ่งสุขลา"), u("อำเภอศรีราชา"), ids.miscId("CITY", "20"),
               "20230", "038-490-000", u("ติดต่อตัวแทนออกของ")});
    ships.add(2,
              {written[4].id, u("โกดังสาขาลำพูน บริษัท เชียงใหม่ถุงพลาสติก จำกัด"),
               u("8 หมู่ 4 นิคมอุตสาหกรรมภาคเหนือ"), u("ตำบลบ้านกลาง"), u("อำเภอเมืองลำพูน"),
               ids.miscId("CITY", "50"), "51000", "053-581-220", ""});
    ships.finish();

    RowWriter billHd(c, QStringLiteral("BillHd"),
                     {"BiNo", "BiDate", "Customer", "GetCheque", "Delflag"});
    billHd.add(1,
               {numbered(QStringLiteral("BI") + yy(runYear), 1), QDate(runYear, 2, 28),
                written[14].customer, QDate(runYear, 3, 31), "N"});
    billHd.add(2,
               {numbered(QStringLiteral("BI") + yy(runYear), 2), QDate(runYear, 3, 31),
                written[15].customer, QDate(runYear, 4, 30), "N"});
    billHd.finish();
    RowWriter billDt(c, QStringLiteral("Billdt"), {"BillHd", "BillDocType", "BillDocId", "Amount"});
    billDt.add(1, {1, "I", written[14].id, 40 * 720.0 + 25 * 450.0});
    billDt.add(2, {2, "I", written[15].id, 120 * 980.0});
    billDt.finish();

    RowWriter rcHd(c, QStringLiteral("Rchd"), {"RcNo", "RcDate", "Customer", "Delflag"});
    rcHd.add(1,
             {numbered(QStringLiteral("RC") + yy(runYear), 1), QDate(runYear, 3, 31),
              written[14].customer, "N"});
    rcHd.finish();
    RowWriter rcDt(c, QStringLiteral("Rcdt"), {"Rchd", "RcDocType", "RcDocId", "Amount"});
    rcDt.add(1, {1, "I", written[14].id, 40 * 720.0 + 25 * 450.0});
    rcDt.finish();
    return written;
}

void writePurchases(Connection &c, const Ids &ids, int runYear)
{
    RowWriter poHd(c, QStringLiteral("PoHd"), {"PoNo", "PoDate", "Vendor", "Clear", "DelFlag"});
    poHd.add(1,
             {numbered(QStringLiteral("PO") + yy(runYear), 1), QDate(runYear, 1, 20), QVariant(),
              "N", "N"});
    poHd.add(2,
             {numbered(QStringLiteral("PO") + yy(runYear), 2), QDate(runYear, 2, 2), QVariant(),
              "Y", "N"});
    poHd.finish();
    const int tio2 = ids.product.value("RMTIO2");
    const int caco3 = ids.product.value("RMCACO3");
    RowWriter poDt(c, QStringLiteral("PoDt"),
                   {"PoHd", "RecNo", "Product", "ProductUnits", "Quantity", "Fraction", "Clear"});
    poDt.add(1, {1, 1, tio2, ids.bagUnit.value(tio2), 80.0, 25.0, "N"});
    poDt.add(2, {2, 1, caco3, ids.bagUnit.value(caco3), 200.0, 25.0, "Y"});
    poDt.finish();
    RowWriter mrHd(c, QStringLiteral("Mrhd"), {"MrNo", "MrDate", "Vendor", "DelFlag"});
    mrHd.add(
        1,
        {numbered(QStringLiteral("MR") + yy(runYear), 1), QDate(runYear, 2, 1), QVariant(), "N"});
    mrHd.add(
        2,
        {numbered(QStringLiteral("MR") + yy(runYear), 2), QDate(runYear, 2, 10), QVariant(), "N"});
    mrHd.finish();
    RowWriter mrDt(c, QStringLiteral("MrDt"),
                   {"Mrhd", "RecNo", "PoDt", "Product", "ProductUnits", "Quantity", "Fraction"});
    mrDt.add(1, {1, 1, 1, tio2, ids.bagUnit.value(tio2), 40.0, 25.0});
    mrDt.add(2, {2, 1, 2, caco3, ids.bagUnit.value(caco3), 200.0, 25.0});
    mrDt.finish();
}

// Work orders with their bills of materials, and finish records with their colour checks.
void writeProduction(Connection &c, const Ids &ids, int runYear, QHash<QString, int> &lastNo)
{
    struct Order
    {
        const char *product;
        const char *customer;
        int bags;
        int month;
        int day;
        bool cleared;
        bool cancelled;
        bool approved;
    };
    const Order orders[] = {
        {"MBW1001", "C0001", 100, 1, 3, true, false, true},
        {"MBK2001", "C0004", 40, 3, 1, false, false, true},
        {"CPPP101", "C0006", 80, 2, 1, false, false, true},
        {"MBR3001", "C0002", 10, 2, 10, false, true, true},
        {"CPPE102", "C0005", 200, 4, 5, false, false, false},
    };
    RowWriter boms(c, QStringLiteral("BomHd"), {"Code", "Name", "Model", "Product"});
    RowWriter work(c, QStringLiteral("WorkOrderHd"),
                   {"WorkOrderNo", "WorkDate", "BomHd", "FinishedGoods", "ProductUnits", "Quantity",
                    "Warehouse", "Customer", "SoHd", "DueDate", "FinishDate", "Clear", "Printed",
                    "Tranfer", "Delflag", "Approved", "Refer", "Remark"});
    int id = 0;
    for (const Order &o : orders) {
        ++id;
        const int product = ids.product.value(QString::fromLatin1(o.product));
        boms.add(id,
                 {QStringLiteral("BOM-") + QLatin1String(o.product),
                  u("สูตรการผลิต ") + QLatin1String(o.product), id % 2 ? 1 : 2, product});
        const QDate date(runYear, o.month, o.day);
        work.add(id,
                 {numbered(QStringLiteral("WO") + yy(runYear), id), date, id, product,
                  ids.bagUnit.value(product), double(o.bags), 1,
                  ids.customer.value(QString::fromLatin1(o.customer)), QVariant(), date.addDays(7),
                  o.cleared ? QVariant(date.addDays(4)) : QVariant(), o.cleared ? "Y" : "N", "Y",
                  o.cleared ? "Y" : "N", o.cancelled ? "Y" : "N", o.approved ? "Y" : "N", "",
                  o.cancelled ? u("ลูกค้าเปลี่ยนสี") : QString()});
    }
    boms.finish();
    work.finish();
    lastNo[QStringLiteral("WO")] = id;

    struct Finish
    {
        int workOrder;
        int month;
        int day;
        double kilograms;
        int lot; // index of the product's lot
        const char *chkColor;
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
                 {"FinishNo", "FinishDate", "WorkOrderHd", "DelFlag", "Remark"});
    RowWriter dt(c, QStringLiteral("MFGFinishDt"),
                 {"MFGFinishHd", "WorkOrderHd", "RecNo", "Product", "ProductUnits", "LotNo",
                  "Quantity", "Fraction", "ChkColor", "SumUp", "Inspector", "Remark"});
    id = 0;
    for (const Finish &f : finishes) {
        ++id;
        const int product = ids.product.value(QString::fromLatin1(orders[f.workOrder - 1].product));
        hd.add(id,
               {numbered(QStringLiteral("FG") + yy(runYear), id), QDate(runYear, f.month, f.day),
                f.workOrder, "N", ""});
        dt.add(
            id,
            {id, f.workOrder, 1, product, ids.kgUnit.value(product),
             ids.lots.value(product).value(f.lot), f.kilograms, 1.0, f.chkColor, f.sumUp,
             u(f.inspector),
             QLatin1String(f.sumUp) == QLatin1String("N") ? u("เฉดสีเข้มกว่าตัวมาตรฐาน") : QString()});
    }
    hd.finish();
    dt.finish();
}

void writeDelivery(Connection &c, Ids &ids, int runYear, const QVector<WrittenInvoice> &written,
                   QHash<QString, int> &lastNo)
{
    RowWriter carrierRows(c, QStringLiteral("TransportationCompany"),
                          {"Code", "Name", "Address", "PhoneNo", "Remark"});
    int id = 0;
    for (const CarrierEntry &e : carriers) {
        carrierRows.add(++id, {e.code, u(e.name), u(e.address), e.phone, ""});
        ids.carrier.insert(QString::fromLatin1(e.code), id);
    }
    carrierRows.finish();

    RowWriter typeRows(c, QStringLiteral("TypeOfCar"),
                       {"Code", "Name", "EmployeesCar", "ActualLoad", "NewLading"});
    id = 0;
    for (const CarTypeEntry &e : carTypes) {
        typeRows.add(++id, {e.code, u(e.name), e.employees, e.actualLoad, e.newLading});
        ids.carType.insert(QString::fromLatin1(e.code), id);
    }
    typeRows.finish();

    const QVector<InvoiceEntry> &list = invoices();
    RowWriter hd(c, QStringLiteral("SupplyingHd"),
                 {"DelFlag", "SupplyingDate", "DeliveryDate", "DVDNo", "TransportationCompany",
                  "TypeOfCar", "LicensePlate", "ChaufFeur", "EmployeesCar", "ActualLoad",
                  "NewLading", "Efficiency", "ShipPing", "Notes"});
    id = 0;
    for (const SupplyingEntry &s : supplyingDocs()) {
        ++id;
        const CarTypeEntry *type = nullptr;
        for (const CarTypeEntry &t : carTypes) {
            if (QLatin1String(t.code) == QLatin1String(s.carType))
                type = &t;
        }
        const QDate date(runYear, s.month, s.day);
        hd.add(id,
               {s.cancelled ? "Y" : "N", date, date.addDays(1),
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
                 {"SupplyingHd", "RecNo", "IvHd", "Customer", "Product", "LotNo", "Number",
                  "Weight", "WeightPerPack", "Notes"});
    int lineId = 0;
    id = 0;
    for (const SupplyingEntry &s : supplyingDocs()) {
        ++id;
        int recNo = 0;
        for (int index : s.invoices) {
            const InvoiceEntry &e = list[index];
            if (e.delRemark)
                throw Error(QStringLiteral("Demo data: a cancelled invoice is loaded"));
            for (const LineEntry &line : e.lines) {
                const QString code = QString::fromLatin1(line.product);
                const int product = ids.product.value(code);
                const double perPack = packWeight(QString::fromLatin1(productEntry(code).ptype));
                const QVector<int> lots = ids.lots.value(product);
                dt.add(++lineId,
                       {id, ++recNo, written[index].id, written[index].customer, product,
                        lots.value(e.month <= 2 ? 0 : 1), invoiceBagText(line.quantity, perPack),
                        line.quantity, perPack, line.remark ? u(line.remark) : QString()});
            }
        }
    }
    dt.finish();
}

void writeNumbering(Connection &c, int runYear, const QHash<QString, int> &lastNo)
{
    struct Series
    {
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
                   {"Code", "Description", "Prefix", "LastNo", "DocumentLength", "AutoRun",
                    "DocYear", "DocType"});
    // The sub-type list of the invoice search reads the series of the current calendar year.
    QList<int> years {runYear};
    if (QDate::currentDate().year() != runYear)
        years << QDate::currentDate().year();
    int id = 0;
    for (int year : years) {
        for (const Series &s : series) {
            const QString code = QString::fromLatin1(s.code);
            if (year != runYear && code == QLatin1String("SP"))
                continue;
            rows.add(++id,
                     {code, u(s.description), QLatin1String(s.prefix) + yy(year),
                      year == runYear ? lastNo.value(code) : 0, 9, "Y", year, s.docType});
        }
    }
    rows.finish();
}

} // namespace

void fillBusinessDemo(Connection &connection, int runYear)
{
    if (runYear < 1901 || runYear > 9998)
        throw Error(QStringLiteral("The run year %1 is not a year of this era").arg(runYear));
    platform::db::Transaction transaction(connection);
    Ids ids;
    QHash<QString, int> lastNo;
    writeSettings(connection, runYear);
    writeCodeLists(connection, ids);
    writeCustomers(connection, ids, runYear);
    writeSearchCustomers(connection);
    writeProducts(connection, ids, runYear);
    const QVector<WrittenInvoice> written = writeSales(connection, ids, runYear, lastNo);
    writePurchases(connection, ids, runYear);
    writeProduction(connection, ids, runYear, lastNo);
    fillProductSearchDemo(connection, runYear, lastNo);
    writeDelivery(connection, ids, runYear, written, lastNo);
    writeNumbering(connection, runYear, lastNo);
    writePrefixAttributeGroups(connection);
    transaction.commit();
}

} // namespace demo
