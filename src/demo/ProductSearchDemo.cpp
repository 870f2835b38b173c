/*
 * Adds rows to a business database that already holds its master data, and draws the matching
 * product pictures. References to master data are looked up by code and fail loudly when missing,
 * while new rows are numbered on from the highest id of their table. One table of pictures serves
 * two functions: the database step stores its file names and the drawing step writes the files,
 * which needs no database. Parent rows are written before the rows that name them. Choosing the
 * search layout is a separate update that can be made at any later time.
 */
#include "DemoData.h"

#include "RowWriter.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QColor>
#include <QDate>
#include <QDir>
#include <QImage>

#include <cmath>

// The rows the product search's layouts need beyond the master data of BusinessDemo.cpp:
// pictures, sizes, a product group that a customer login does not see, a product with several
// information texts of one entry, more work orders in production, open sales orders (back
// orders) and an open purchase order (back-send order). Everything is found by code, so this
// file depends only on the codes the master data writes.

namespace demo {

using platform::Error;
using platform::db::Connection;
using platform::db::Query;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// One product's picture. The file name is stored in the database even when no file is drawn for
// it.
struct Picture
{
    const char *product;
    const char *file; // Product.Picture1
    QRgb colour; // 0: no file is written for this name
};

// MBY5001 names a file that does not exist, PMR202 a name too short to be a file name.
const Picture pictures[] = {
    {"MBW1001", "MBW1001.png", 0xfff4f3ee}, {"MBK2001", "MBK2001.png", 0xff262626},
    {"MBR3001", "MBR3001.png", 0xffc62828}, {"MBB4001", "MBB4001.png", 0xff1e56b4},
    {"CPPP101", "CPPP101.png", 0xffd9d4c7}, {"CPPE102", "CPPE102.png", 0xff7fb8e6},
    {"MBY5001", "MBY5001.png", 0},           {"PMR202", "P22", 0},
};

// Returns the id for a code. The table name is pasted into the SQL because identifiers cannot be
// bound as parameters, so it must come from the code and not from input. A missing code throws,
// which stops the fill instead of writing a row that points nowhere.
int idOf(Connection &c, const QString &table, const QString &code)
{
    Query q(c, QStringLiteral("SELECT Id FROM %1 WHERE Code = :Code").arg(table));
    q.setParam(QStringLiteral("Code"), code);
    q.open();
    if (q.isEmpty())
        throw Error(QStringLiteral("Demo data: %1 %2 is missing").arg(table, code));
    return q.value(0, 0).toInt();
}

// Unit rows belong to a product: BAG of one product and BAG of another are different ids, so the
// search needs both the product and the name.
int unitOf(Connection &c, int product, const QString &unitName)
{
    Query q(c, QStringLiteral("SELECT Id FROM ProductUnits WHERE Product = :P AND UnitName = :U"));
    q.setParam(QStringLiteral("P"), product);
    q.setParam(QStringLiteral("U"), unitName);
    q.open();
    if (q.isEmpty())
        throw Error(QStringLiteral("Demo data: product %1 has no unit %2").arg(product).arg(unitName));
    return q.value(0, 0).toInt();
}

// Counts on from the highest id and not from the number of rows, so gaps do no harm. The id is not
// reserved; callers that add several rows ask once and then count up themselves.
int nextId(Connection &c, const QString &table)
{
    return scalarInt(c, QStringLiteral("SELECT MAX(Id) FROM %1").arg(table)) + 1;
}

// An UPDATE whose code matches no row changes nothing, unlike idOf, which throws.
void update(Connection &c, const QString &sql, const QVariantHash &params)
{
    c.execute(sql, params);
}

// Two digits with a leading zero: 2026 gives 26 and 2005 gives 05.
QString yy(int year)
{
    return QString::number(year % 100).rightJustified(2, QLatin1Char('0'));
}

// Pads the number so that the whole text has nine characters: WO26 and 7 give WO2600007. A number
// too long for the space is not cut, it makes the text longer.
QString numbered(const QString &prefix, int number)
{
    return prefix + QString::number(number).rightJustified(9 - int(prefix.size()), QLatin1Char('0'));
}

} // namespace

// Needs the products, units, customers, salesman and product groups of the master data. lastNo
// holds the last used document number by prefix; the work orders continue from it and write the
// new value back.
void fillProductSearchDemo(Connection &c, int runYear, QHash<QString, int> &lastNo)
{
    for (const Picture &p : pictures)
        update(c, QStringLiteral("UPDATE Product SET Picture1 = :F WHERE Code = :Code"),
               {{QStringLiteral("F"), QString::fromLatin1(p.file)},
                {QStringLiteral("Code"), QString::fromLatin1(p.product)}});
    // A relative folder name. For file databases runDemoTool replaces it with the absolute path
    // after the build.
    update(c, QStringLiteral("UPDATE Config SET PicturePath = :P"),
           {{QStringLiteral("P"), QStringLiteral("pictures")}});

    // Sacks and boxes are bought by their size (width x length x height in centimetres).
    update(c,
           QStringLiteral("UPDATE Product SET Size_W = 55, Size_L = 95, Size_H = 0 WHERE Code = "
                          ":Code"),
           {{QStringLiteral("Code"), QStringLiteral("PKBAG25")}});

    // Special-order goods: a customer's login sees only the general group "0".
    for (const char *code : {"CPABS103", "PMG204"})
        update(c,
               QStringLiteral("UPDATE Product SET productgroup = (SELECT Id FROM productgroup "
                              "WHERE Code = '1') WHERE Code = :Code"),
               {{QStringLiteral("Code"), QString::fromLatin1(code)}});

    // Sundries have attributes of a group without product type.
    const int packGroup = nextId(c, QStringLiteral("ProdAttrGroup"));
    RowWriter groups(
        c, QStringLiteral("ProdAttrGroup"),
        {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("ProductType")});
    groups.add(packGroup, {QStringLiteral("PKG"), u("บรรจุภัณฑ์"), QStringLiteral(" ")});
    groups.finish();
    int codeId = nextId(c, QStringLiteral("ProdAttrCode"));
    // Keeps the id of SACK before the counter moves on to BOX; the sack product's attribute below
    // refers to it.
    const int bagCode = codeId;
    RowWriter codes(
        c, QStringLiteral("ProdAttrCode"),
        {QStringLiteral("ProdAttrGroup"), QStringLiteral("Code"), QStringLiteral("Description")});
    codes.add(codeId++, {packGroup, QStringLiteral("SACK"), u("กระสอบ")});
    codes.add(codeId++, {packGroup, QStringLiteral("BOX"), u("กล่อง")});
    codes.finish();
    RowWriter attributes(c, QStringLiteral("ProductAttribute"),
                         {QStringLiteral("Product"), QStringLiteral("ProdAttrGroup"),
                          QStringLiteral("ProdAttrCode"), QStringLiteral("GroupCode")});
    // GroupCode joins the code of the group and the code of the attribute, here PKG and SACK. The
    // two ids before it must name the same pair.
    attributes.add(nextId(c, QStringLiteral("ProductAttribute")),
                   {idOf(c, QStringLiteral("Product"), QStringLiteral("PKBAG25")), packGroup,
                    bagCode, QStringLiteral("PKGSACK")});
    attributes.finish();

    // A second material text for one product (the information list allows several), and a
    // compound with a material text but no model.
    const int material = scalarInt(c, QStringLiteral("SELECT Material FROM WorkId"));
    const int white = idOf(c, QStringLiteral("Product"), QStringLiteral("MBW1001"));
    const int ppCompound = idOf(c, QStringLiteral("Product"), QStringLiteral("CPPP101"));
    // Asked once for both rows; asking again between the two adds would rely on the first row
    // being visible to the query already.
    int infoId = nextId(c, QStringLiteral("ProductInFo"));
    RowWriter info(c, QStringLiteral("ProductInFo"),
                   {QStringLiteral("Product"), QStringLiteral("Misc"), QStringLiteral("MemoDesc")});
    info.add(infoId++, {white, material, u("PE เกรดฟิล์มเป่า")});
    info.add(infoId++, {ppCompound, material, u("PP โฮโมโพลิเมอร์")});
    info.finish();

    // Another work order of the black masterbatch in production, and one of the blue.
    const int black = idOf(c, QStringLiteral("Product"), QStringLiteral("MBK2001"));
    const int blue = idOf(c, QStringLiteral("Product"), QStringLiteral("MBB4001"));
    // The lowest id settles on one BomHd row when the product has several. A result of 0 is taken
    // as none, and the order then gets a null instead of an id that does not exist.
    const int blackBom = scalarInt(
        c, QStringLiteral("SELECT MIN(Id) FROM BomHd WHERE Product = %1").arg(black));
    // The last number used, or 0 when the caller has none. It is raised before use, so a last
    // number of 12 gives the two orders 13 and 14.
    int orderNo = lastNo.value(QStringLiteral("WO"));
    int workId = nextId(c, QStringLiteral("WorkOrderHd"));
    RowWriter work(c, QStringLiteral("WorkOrderHd"),
                   {QStringLiteral("WorkOrderNo"), QStringLiteral("WorkDate"),
                    QStringLiteral("BomHd"), QStringLiteral("FinishedGoods"),
                    QStringLiteral("ProductUnits"), QStringLiteral("Quantity"),
                    QStringLiteral("Warehouse"), QStringLiteral("Customer"), QStringLiteral("SoHd"),
                    QStringLiteral("DueDate"), QStringLiteral("FinishDate"),
                    QStringLiteral("Clear"), QStringLiteral("Printed"), QStringLiteral("Tranfer"),
                    QStringLiteral("Delflag"), QStringLiteral("Approved"), QStringLiteral("Refer"),
                    QStringLiteral("Remark")});
    // What differs between the orders; the remaining columns are the same for both. The bom is a
    // QVariant so that it can be null, and bags counts in the product's BAG unit.
    struct Order
    {
        int product;
        QVariant bom;
        const char *customer;
        double bags;
        QDate date;
    };
    const Order orders[] = {
        {black, blackBom ? QVariant(blackBom) : QVariant(), "C0011", 60, QDate(runYear, 3, 3)},
        {blue, QVariant(), "C0001", 18, QDate(runYear, 3, 4)},
    };
    for (const Order &o : orders) {
        // The due date is ten days after the work date, so 3 March gives 13 March. SoHd and
        // FinishDate stay null: the order comes from no sales order and is not finished.
        work.add(workId++,
                 {numbered(QStringLiteral("WO") + yy(runYear), ++orderNo), o.date, o.bom, o.product,
                  unitOf(c, o.product, QStringLiteral("BAG")), o.bags, 1,
                  idOf(c, QStringLiteral("Customer"), QString::fromLatin1(o.customer)), QVariant(),
                  o.date.addDays(10), QVariant(), QStringLiteral("N"), QStringLiteral("Y"),
                  QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral(""),
                  QStringLiteral("")});
    }
    work.finish();
    // Hands the raised number back, so the caller's next work order does not repeat one of these.
    lastNo[QStringLiteral("WO")] = orderNo;

    // An open sales order not yet picked: the back orders of the production layouts.
    const int order = nextId(c, QStringLiteral("SoHd"));
    RowWriter so(c, QStringLiteral("SoHd"),
                 {QStringLiteral("SoNo"), QStringLiteral("SoDate"), QStringLiteral("Customer"),
                  QStringLiteral("Salesman"), QStringLiteral("QuoHd"), QStringLiteral("RefJobNo"),
                  QStringLiteral("Clear"), QStringLiteral("DelFlag"), QStringLiteral("Remark")});
    // The document number is made from the row id and not from lastNo: id 12 in 2026 gives
    // SO2600012. The purchase order below does the same.
    so.add(order,
           {numbered(QStringLiteral("SO") + yy(runYear), order), QDate(runYear, 3, 2),
            idOf(c, QStringLiteral("Customer"), QStringLiteral("C0004")),
            idOf(c, QStringLiteral("Salesman"), QStringLiteral("S003")), QVariant(),
            QStringLiteral("JN-0192"), QStringLiteral("N"), QStringLiteral("N"),
            u("ส่งภายในเดือนมีนาคม")});
    so.finish();
    int lineId = nextId(c, QStringLiteral("SoDt"));
    RowWriter soDt(c, QStringLiteral("SoDt"),
                   {QStringLiteral("SoHd"), QStringLiteral("RecNo"), QStringLiteral("Product"),
                    QStringLiteral("ProductUnits"), QStringLiteral("Quantity"),
                    QStringLiteral("Fraction"), QStringLiteral("Price"), QStringLiteral("Clear")});
    // Unit and Fraction have to fit together: the BAG line has 25 and the KG line has 1.
    // Multiplied out, the two lines come to 40 x 25 = 1000 and 312.5 x 1 = 312.5.
    soDt.add(lineId++,
             {order, 1, black, unitOf(c, black, QStringLiteral("BAG")), 40.0, 25.0, 1700.0,
              QStringLiteral("N")});
    soDt.add(lineId++,
             {order, 2, white, unitOf(c, white, QStringLiteral("KG")), 312.5, 1.0, 95.0,
              QStringLiteral("N")});
    soDt.finish();

    // An open purchase order of calcium carbonate, nothing received yet.
    const int caco3 = idOf(c, QStringLiteral("Product"), QStringLiteral("RMCACO3"));
    const int po = nextId(c, QStringLiteral("PoHd"));
    RowWriter poHd(c, QStringLiteral("PoHd"),
                   {QStringLiteral("PoNo"), QStringLiteral("PoDate"), QStringLiteral("Vendor"),
                    QStringLiteral("Clear"), QStringLiteral("DelFlag")});
    // The vendor is left null, so this order does not depend on any vendor row.
    poHd.add(po,
             {numbered(QStringLiteral("PO") + yy(runYear), po), QDate(runYear, 3, 1), QVariant(),
              QStringLiteral("N"), QStringLiteral("N")});
    poHd.finish();
    RowWriter poDt(c, QStringLiteral("PoDt"),
                   {QStringLiteral("PoHd"), QStringLiteral("RecNo"), QStringLiteral("Product"),
                    QStringLiteral("ProductUnits"), QStringLiteral("Quantity"),
                    QStringLiteral("Fraction"), QStringLiteral("Clear")});
    // 120 bags with a Fraction of 25 make 3000. The id is fetched in place because a single line
    // is written.
    poDt.add(
        nextId(c, QStringLiteral("PoDt")),
        {po, 1, caco3, unitOf(c, caco3, QStringLiteral("BAG")), 120.0, 25.0, QStringLiteral("N")});
    poDt.finish();
}

// Draws one PNG per table entry that has a colour, six in all, and returns their paths in table
// order. Existing files of the same name are overwritten. The first file that cannot be saved
// throws, and the ones already written stay.
QStringList writeProductPictures(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("Cannot create the folder %1").arg(folder));
    QStringList written;
    constexpr int size = 96;
    for (const Picture &p : pictures) {
        // Zero can serve as the mark for no file because the colours carry a full alpha byte, so
        // even opaque black would not be 0.
        if (!p.colour)
            continue;
        // A heap of pellets of the product's colour: a shaded disc on a light card.
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(QColor(0xf2, 0xf0, 0xea));
        const QColor base = QColor::fromRgb(p.colour);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // The half pixel measures from pixel centres: columns 47 and 48 give -0.5 and 0.5,
                // which makes the disc symmetric in an image of even width.
                const double dx = x - size / 2.0 + 0.5;
                const double dy = y - size / 2.0 + 0.5;
                // The distance as a share of the disc's radius, 96 x 0.42 = 40.32 pixels: 0 in the
                // middle and 1 at the rim. Pixels beyond that keep the card colour.
                const double r = std::sqrt(dx * dx + dy * dy) / (size * 0.42);
                if (r > 1.0)
                    continue;
                // A percentage for darker(), where 100 leaves the colour as it is. It grows from
                // 100 in the middle to 140 at the rim, and every second square of a 6 pixel
                // chequer takes 15 off. Near the middle that gives 85, which Qt treats as lighter,
                // so the surface looks grainy.
                const int shade = 100 + int(40 * r) - int(15 * ((x / 6 + y / 6) % 2));
                image.setPixelColor(x, y, base.darker(shade));
            }
        }
        const QString file = QDir(folder).filePath(QString::fromLatin1(p.file));
        if (!image.save(file, "PNG"))
            throw Error(QStringLiteral("Cannot write %1").arg(file));
        written << file;
    }
    return written;
}

// Writes the number as given; the range 0 to 9 is checked by runDemoTool before the call. Without
// a WHERE it applies to every existing Config row.
void setProductSearchVariant(Connection &c, int variant)
{
    c.execute(QStringLiteral("UPDATE Config SET SearchProductNo = :N"),
              {{QStringLiteral("N"), variant}});
}

} // namespace demo
