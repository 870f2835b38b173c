/*
 * Fills the invoice and delivery tables with as many rows as asked, computing their content from
 * row indexes instead of random numbers. generateVolume() checks its arguments, reads the demo's
 * customers, products and vehicles, notes the highest ids, then writes invoice heads, invoice
 * lines, delivery heads and delivery lines in one transaction. Parents go before children, which
 * refer to them by computed ids. Each pass calls the same lambdas again for dates and lines, so
 * the tables agree without the rows being kept in memory; only the link between documents and
 * invoices is stored.
 */
#include "DemoData.h"

#include "DemoRules.h"
#include "RowWriter.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QVector>

#include <iterator>

namespace demo {

using platform::Error;
using platform::db::Connection;
using platform::db::Query;

namespace {

struct Customer
{
    int id;
    int salesman;
    // Kept as a QVariant so that a null department reaches the invoice as null, not as 0.
    QVariant department;
};

struct Product
{
    int id;
    int unit;
    // Null when the product has no lot, and written as null in both line tables.
    QVariant lot;
    double packWeight;
    double price;
};

// One carrier paired with one vehicle type and that type's load figures, which are copied into
// each delivery document using it.
struct Vehicle
{
    int carrier;
    int type;
    double employees;
    double actualLoad;
    double newLading;
};

// The kinds of generated invoices, in turn: two picking lists of masterbatch, one of compound,
// two bills of pigment powder.
struct Kind
{
    const char *subtype;
    const char *ivType;
};
// The position matters as well as the content: invoice i takes entry i % 5, and the product lists
// are held in the same order under the same index.
const Kind kinds[] = {{"MB", "B"}, {"MB", "B"}, {"CP", "B"}, {"PM", "A"}, {"PM", "A"}};
constexpr int kindCount = int(sizeof kinds / sizeof kinds[0]);

// The eight plates and five drivers are each cycled by document index, so a given pair returns
// only after 40 documents.
const char *const plates[]
    = {"70-1234", "71-4521", "72-8890", "70-5567", "71-0098", "72-3141", "70-2718", "71-6020"};
const char *const drivers[]
    = {"นายสมพงษ์ ใจเย็น", "นายบุญมี ขยันดี", "นายวีระ กล้าหาญ", "นายชาตรี ทองคำ", "นายณรงค์ ปลอดภัย"};

// The order by id makes the index of a customer repeatable, which the choice of customer per
// invoice relies on. The inner join leaves out customers without a salesman.
QVector<Customer> readCustomers(Connection &c)
{
    Query q(c,
            QStringLiteral("SELECT C.Id, C.Salesman, S.Department FROM Customer C "
                           "INNER JOIN Salesman S ON S.Id = C.Salesman "
                           "WHERE C.Blocked = 'N' ORDER BY C.Id"));
    q.open();
    QVector<Customer> list;
    for (int r = 0; r < q.rowCount(); ++r) {
        list.append({q.value(r, QStringLiteral("Id")).toInt(),
                     q.value(r, QStringLiteral("Salesman")).toInt(),
                     q.value(r, QStringLiteral("Department"))});
    }
    return list;
}

// The unblocked products of one product type with their counting unit, first lot and price.
QVector<Product> readProducts(Connection &c, const QString &type)
{
    // Lot and price are subqueries, not joins, so a product lacking either still appears, with
    // null in that column. The join on ProductUnits does filter: a product without a small unit is
    // left out, and one with several would appear once for each.
    Query q(
        c,
        QStringLiteral("SELECT P.Id, U.Id AS UnitId, "
                       "(SELECT MIN(L.Id) FROM LotNo L WHERE L.Product = P.Id) AS LotId, "
                       "(SELECT MAX(X.price) FROM productprice X WHERE X.product = P.Id "
                       "AND X.productunits = U.Id) AS Price "
                       "FROM Product P INNER JOIN Misc M ON M.Id = P.PType "
                       "INNER JOIN ProductUnits U ON U.Product = P.Id AND U.SmallUnitFlag = 'Y' "
                       "WHERE M.GroupCode = 'PTYPE' AND M.Code = :Type AND P.Blocked = 'N' "
                       "ORDER BY P.Id"));
    q.setParam(QStringLiteral("Type"), type);
    q.open();
    QVector<Product> list;
    for (int r = 0; r < q.rowCount(); ++r) {
        list.append({q.value(r, QStringLiteral("Id")).toInt(),
                     q.value(r, QStringLiteral("UnitId")).toInt(),
                     q.value(r, QStringLiteral("LotId")), packWeight(type),
                     q.value(r, QStringLiteral("Price")).toDouble()});
    }
    return list;
}

// Gives one entry per carrier and hands out the vehicle types in rotation: five carriers and three
// types get types 0, 1, 2, 0, 1.
QVector<Vehicle> readVehicles(Connection &c)
{
    Query carriers(c, QStringLiteral("SELECT Id FROM TransportationCompany ORDER BY Id"));
    carriers.open();
    Query types(c,
                QStringLiteral("SELECT Id, EmployeesCar, ActualLoad, NewLading FROM TypeOfCar "
                               "ORDER BY Id"));
    types.open();
    QVector<Vehicle> list;
    // The test on types keeps the modulo below from dividing by zero; without types the list stays
    // empty and generateVolume() refuses to run.
    for (int r = 0; r < carriers.rowCount() && types.rowCount() > 0; ++r) {
        const int t = r % types.rowCount();
        list.append({carriers.value(r, 0).toInt(), types.value(t, QStringLiteral("Id")).toInt(),
                     types.value(t, QStringLiteral("EmployeesCar")).toDouble(),
                     types.value(t, QStringLiteral("ActualLoad")).toDouble(),
                     types.value(t, QStringLiteral("NewLading")).toDouble()});
    }
    return list;
}

// The padding keeps document numbers at a fixed width: 2007 gives "07", not "7".
QString yy(const QDate &date)
{
    return QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'));
}

// The deterministic content of generated invoice `i`, line `j`.
struct Line
{
    // Points into the product lists held by generateVolume(), so those must not change while a
    // Line is in use.
    const Product *product;
    double quantity;
};

} // namespace

// All refusals happen before the transaction starts, so a rejected call has written nothing. Zero
// invoices is a valid request and simply skips the row loops.
void generateVolume(Connection &connection, int invoiceCount, int linesPerInvoice,
                    int supplyingDocs, int years)
{
    if (invoiceCount < 0 || linesPerInvoice < 1 || supplyingDocs < 0 || years < 1) {
        throw Error(QStringLiteral("The volume needs at least 0 invoices of at least 1 line, 0 "
                                   "or more delivery documents and at least one year (asked: %1 "
                                   "invoices, %2 lines, %3 documents, %4 years)")
                        .arg(invoiceCount)
                        .arg(linesPerInvoice)
                        .arg(supplyingDocs)
                        .arg(years));
    }
    // This limit also keeps the spreading below one to one: with more documents than invoices, two
    // would fall on the same invoice and one would be lost.
    if (supplyingDocs > invoiceCount) {
        throw Error(QStringLiteral("Each delivery document loads one new invoice: %1 documents "
                                   "need at least as many invoices, not %2")
                        .arg(supplyingDocs)
                        .arg(invoiceCount));
    }
    const QVector<Customer> customers = readCustomers(connection);
    // Filled in the order of kinds, so MB and PM are read twice; in return i % kindCount finds
    // both the kind and its products.
    QVector<QVector<Product>> products; // by kind
    for (const Kind &k : kinds)
        products.append(readProducts(connection, QString::fromLatin1(k.subtype)));
    const QVector<Vehicle> vehicles = readVehicles(connection);
    bool complete = !customers.isEmpty() && !vehicles.isEmpty();
    for (const QVector<Product> &list : std::as_const(products))
        complete = complete && !list.isEmpty();
    // Later code takes indexes modulo the size of these lists, so an empty one would mean a
    // division by zero.
    if (!complete) {
        throw Error(QStringLiteral("The volume is built on the demo's customers, products of the "
                                   "types MB, CP and PM, carriers and vehicle types; fill the "
                                   "demo data first"));
    }
    // scalarInt() gives 0 when no year is configured, and the current year then takes over.
    int runYear = scalarInt(connection, QStringLiteral("SELECT MAX(RunYear) FROM Config"));
    if (runYear <= 0)
        runYear = QDate::currentDate().year();

    // Invoice i is dated along the years up to the end of the run year, oldest first; the
    // delivery documents load invoices spread evenly over them.
    const QDate firstDay(runYear - (years - 1), 1, 1);
    const qint64 span = firstDay.daysTo(QDate(runYear, 12, 31));
    // For 11 invoices over 2023 and 2024 the span is 730 days: invoice 5 falls on 5 * 730 / 10 =
    // 365 days after the start, 1 January 2024, and invoice 10 on the last day. A single invoice
    // takes the first day, since the divisor would be 0. The product is taken in 64 bits because
    // the index times the span can exceed an int.
    auto dateOf = [&](int i) {
        return invoiceCount <= 1 ? firstDay
                                 : firstDay.addDays(qint64(i) * span / (invoiceCount - 1));
    };
    // Holds for each invoice the index of the document that loads it, or -1. Ten invoices and four
    // documents mark invoices 0, 2, 5 and 7.
    QVector<int> loadedBy(invoiceCount, -1);
    for (int k = 0; k < supplyingDocs; ++k)
        loadedBy[int(qint64(k) * invoiceCount / supplyingDocs)] = k;
    auto kindOf = [&](int i) -> const Kind & { return kinds[i % kindCount]; };
    auto lineOf = [&](int i, int j) {
        // Reading through as_const keeps QVector from detaching, so the pointer returned in Line
        // stays valid.
        const QVector<Product> &list = std::as_const(products)[i % kindCount];
        const Product *p = &list[(i + j) % list.size()];
        // A line has 1 to 40 whole packs, plus half a pack when i + j is divisible by 4. With a
        // pack weight of 25, i = 2 and j = 2 give 40 % 40 = 0, so one pack, and the half pack
        // makes 37.5. The result depends on i and j alone, which lets later passes repeat it.
        double q = p->packWeight * double(1 + (qint64(i) * 7 + qint64(j) * 13) % 40);
        if ((i + j) % 4 == 0)
            q += p->packWeight / 2; // a part pack now and then
        return Line {p, q};
    };
    // Every 97th invoice is cancelled, but never one that a generated document loads.
    auto cancelled = [&](int i) { return i % 97 == 96 && loadedBy[i] < 0; };

    // Read once before writing: invoice i gets ivHdBase + i + 1, and the line tables recompute
    // that id instead of looking it up. This relies on no one else adding rows to these tables
    // during the run.
    const int ivHdBase = scalarInt(connection, QStringLiteral("SELECT MAX(Id) FROM IvHd"));
    const int ivDtBase = scalarInt(connection, QStringLiteral("SELECT MAX(Id) FROM IvDt"));
    const int hdBase = scalarInt(connection, QStringLiteral("SELECT MAX(Id) FROM SupplyingHd"));
    const int dtBase = scalarInt(connection, QStringLiteral("SELECT MAX(Id) FROM SupplyingDt"));

    platform::db::Transaction transaction(connection);
    // Tables one after the other: SQL Server takes explicit ids for one table at a time.
    {
        // The order of these names must match the value list in hd.add() below; add() compares
        // only the counts, so swapped values would pass unnoticed. The same goes for the other
        // three writers.
        BulkWriter hd(connection, QStringLiteral("IvHd"),
                      {QStringLiteral("IvNo"), QStringLiteral("IvDate"), QStringLiteral("IvType"),
                       QStringLiteral("Subtype"), QStringLiteral("Customer"),
                       QStringLiteral("Salesman"), QStringLiteral("Department"),
                       QStringLiteral("DueDate"), QStringLiteral("Total"),
                       QStringLiteral("DelFlag"), QStringLiteral("DelRemark"),
                       QStringLiteral("Clear"), QStringLiteral("Delivery"),
                       QStringLiteral("Printed"), QStringLiteral("BeginBalance")});
        for (int i = 0; i < invoiceCount; ++i) {
            const Kind &k = kindOf(i);
            // Steps through the customers by seven: with ten of them the invoices take 0, 7, 4, 1
            // and so on. The delivery lines repeat this expression and must stay in step with it.
            const Customer &cu = customers[int(qint64(i) * 7 % customers.size())];
            const QDate date = dateOf(i);
            // Summed from the same lineOf() results that the next pass writes as Amount, so the
            // head's total matches its lines.
            double total = 0;
            for (int j = 0; j < linesPerInvoice; ++j) {
                const Line l = lineOf(i, j);
                total += l.quantity * l.product->price;
            }
            const int id = ivHdBase + i + 1;
            // A cancelled invoice gets DelFlag 'Y' and a remark. It never has Delivery 'Y' too,
            // because cancelled() excludes loaded invoices.
            const bool off = cancelled(i);
            // The id in the number keeps generated numbers unique and apart from the
            // numbers of the series.
            hd.add(id,
                   {QLatin1String(k.subtype) + yy(date)
                        + QString::number(id).rightJustified(7, QLatin1Char('0')),
                    date, QString::fromUtf8(k.ivType), QString::fromUtf8(k.subtype), cu.id,
                    cu.salesman, cu.department, date.addDays(30), total,
                    off ? QStringLiteral("Y") : QStringLiteral("N"),
                    off ? QStringLiteral("ออกเอกสารซ้ำ") : QString(), QStringLiteral("N"),
                    loadedBy[i] >= 0 ? QStringLiteral("Y") : QStringLiteral("N"),
                    QStringLiteral("Y"), QStringLiteral("N")});
        }
        // Called explicitly so that a failure throws and prevents the commit; the writer's
        // destructor would pass over it.
        hd.finish();
    }
    {
        BulkWriter dt(connection, QStringLiteral("IvDt"),
                      {QStringLiteral("IvHd"), QStringLiteral("IvRecNo"), QStringLiteral("Product"),
                       QStringLiteral("ProductUnits"), QStringLiteral("LotNo"),
                       QStringLiteral("Quantity"), QStringLiteral("Fraction"),
                       QStringLiteral("Price"), QStringLiteral("Amount"), QStringLiteral("IvDtB")});
        // Runs on across invoices, while IvRecNo restarts at 1 for each.
        int id = ivDtBase;
        for (int i = 0; i < invoiceCount; ++i) {
            for (int j = 0; j < linesPerInvoice; ++j) {
                const Line l = lineOf(i, j);
                dt.add(++id,
                       {ivHdBase + i + 1, j + 1, l.product->id, l.product->unit, l.product->lot,
                        l.quantity, 1.0, l.product->price, l.quantity * l.product->price, 0});
            }
        }
        dt.finish();
    }
    // Turns loadedBy around, from document to invoice. Each slot gets filled, because the
    // documents were spread over distinct invoices.
    QVector<int> invoiceOfDoc(supplyingDocs);
    for (int i = 0; i < invoiceCount; ++i) {
        if (loadedBy[i] >= 0)
            invoiceOfDoc[loadedBy[i]] = i;
    }
    {
        BulkWriter hd(connection, QStringLiteral("SupplyingHd"),
                      {QStringLiteral("DelFlag"), QStringLiteral("SupplyingDate"),
                       QStringLiteral("DeliveryDate"), QStringLiteral("DVDNo"),
                       QStringLiteral("TransportationCompany"), QStringLiteral("TypeOfCar"),
                       QStringLiteral("LicensePlate"), QStringLiteral("ChaufFeur"),
                       QStringLiteral("EmployeesCar"), QStringLiteral("ActualLoad"),
                       QStringLiteral("NewLading"), QStringLiteral("Efficiency"),
                       QStringLiteral("ShipPing"), QStringLiteral("Notes")});
        for (int k = 0; k < supplyingDocs; ++k) {
            // The document is dated the day after its invoice and delivery a day later still. An
            // invoice of 31 December therefore gives a document of the next year, whose number
            // carries that year's digits.
            const QDate date = dateOf(invoiceOfDoc[k]).addDays(1);
            const Vehicle &v = vehicles[k % vehicles.size()];
            const int id = hdBase + k + 1;
            // Every 50th document, from k = 49 on, has DelFlag 'Y'. ShipPing runs from 500 to 5250
            // in steps of 250 and starts again after 20 documents.
            hd.add(id,
                   {k % 50 == 49 ? QStringLiteral("Y") : QStringLiteral("N"), date, date.addDays(1),
                    QStringLiteral("SP") + yy(date)
                        + QString::number(id).rightJustified(7, QLatin1Char('0')),
                    v.carrier, v.type, QString::fromLatin1(plates[k % std::size(plates)]),
                    QString::fromUtf8(drivers[k % std::size(drivers)]), v.employees, v.actualLoad,
                    v.newLading, loadingEfficiency(v.newLading, v.actualLoad),
                    double(500 + (k % 20) * 250), QString()});
        }
        hd.finish();
    }
    {
        BulkWriter dt(connection, QStringLiteral("SupplyingDt"),
                      {QStringLiteral("SupplyingHd"), QStringLiteral("RecNo"),
                       QStringLiteral("IvHd"), QStringLiteral("Customer"),
                       QStringLiteral("Product"), QStringLiteral("LotNo"), QStringLiteral("Number"),
                       QStringLiteral("Weight"), QStringLiteral("WeightPerPack"),
                       QStringLiteral("Notes")});
        int id = dtBase;
        for (int k = 0; k < supplyingDocs; ++k) {
            // A document loads one whole invoice, so its lines copy that invoice's customer,
            // products, lots and quantities by recomputing them.
            const int i = invoiceOfDoc[k];
            const Customer &cu = customers[int(qint64(i) * 7 % customers.size())];
            for (int j = 0; j < linesPerInvoice; ++j) {
                const Line l = lineOf(i, j);
                dt.add(++id,
                       {hdBase + k + 1, j + 1, ivHdBase + i + 1, cu.id, l.product->id,
                        l.product->lot, invoiceBagText(l.quantity, l.product->packWeight),
                        l.quantity, l.product->packWeight, QString()});
            }
        }
        dt.finish();
    }
    // Reached only when all four writers have finished without throwing, so the tables are
    // committed together.
    transaction.commit();
}

} // namespace demo
