/*
 * Builds the large benchmark database in layers: the schema, the demo company, a volume of
 * generated documents, then as many customers and products as documents. Each layer relies on the
 * one before it, since the generated rows take their province, salesman, product type and starting
 * ids from what the demo stored. Names come from a generator with a fixed seed, so the data can be
 * repeated. For SQLite the whole build goes into a side file that takes the final name when
 * complete, and a database already large enough is reused.
 */
#include "TenYears.h"

#include "demo/DemoData.h"
#include "demo/RowWriter.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

namespace bench {

namespace {

// A Thai company name of a few dozen words; `rng` decides, so every run makes the same names.
QString companyName(QRandomGenerator &rng)
{
    static const QStringList first {"ไทย", "สยาม", "รุ่งเรือง", "เจริญ", "มั่นคง", "ศรี", "บางนา", "ชล",
                                    "โชค", "ทอง", "อุดม", "ประเสริฐ", "วัฒนา", "สุข", "นคร", "เอเชีย"};
    static const QStringList trade {"ฟิล์ม", "บรรจุภัณฑ์", "ท่อ", "เม็ดสี", "คอมพาวด์", "ยานยนต์",
                                    "การพิมพ์", "อุตสาหกรรม"};
    QString word = trade.at(rng.bounded(int(trade.size())));
    // The common word replaces the drawn one in 1 of 8 names; the rare one is tried on the other 7
    // of 8, so it lands in about 1 of 2,286 names.
    if (rng.bounded(8) == 0)
        word = QStringLiteral("พลาสติก");
    else if (rng.bounded(2000) == 0)
        word = QStringLiteral("เซรามิก");
    // 2 prefixes, 16 x 16 first words and 8 trades give at most 4,096 ordinary names, so names
    // repeat in a large table and only the code tells such customers apart.
    return (rng.bounded(5) == 0 ? QStringLiteral("ห้างหุ้นส่วนจำกัด ") : QStringLiteral("บริษัท "))
           + first.at(rng.bounded(int(first.size()))) + first.at(rng.bounded(int(first.size())))
           + word + QStringLiteral(" จำกัด");
}

QString productName(QRandomGenerator &rng)
{
    static const QStringList kind {"สีเม็ด", "คอมพาวด์", "สีผง", "มาสเตอร์แบทช์"};
    static const QStringList colour {"แดง", "เขียว", "น้ำเงิน", "ขาว", "ดำ", "เหลือง", "ส้ม", "ม่วง"};
    QString use = QStringLiteral("สำหรับฟิล์ม");
    if (rng.bounded(8) == 0)
        use = QStringLiteral("สำหรับพลาสติก");
    else if (rng.bounded(2000) == 0)
        use = QStringLiteral("สำหรับเซรามิก");
    // 4 kinds, 8 colours and 1,000 numbers make 32,000 names for the ordinary use, so 100,000
    // products share some.
    return kind.at(rng.bounded(int(kind.size()))) + colour.at(rng.bounded(int(colour.size())))
           + QLatin1Char(' ') + use + QStringLiteral(" เบอร์ ")
           + QString::number(rng.bounded(1000));
}

// `count` customers and products after the demo's own, on the demo's provinces, salesmen and
// product types.
void addCustomersAndProducts(platform::db::Connection &c, int count)
{
    // One existing row of each kind serves all generated rows, so the demo data must be in place
    // first.
    const int province = demo::scalarInt(
        c, QStringLiteral("SELECT MIN(Id) FROM Misc WHERE GroupCode = 'CITY'"));
    const int salesman = demo::scalarInt(c, QStringLiteral("SELECT MIN(Id) FROM Salesman"));
    const int pType = demo::scalarInt(
        c, QStringLiteral("SELECT MIN(Id) FROM Misc WHERE GroupCode = 'PTYPE' AND Code = 'MB'"));
    // New ids follow the highest one stored: with a maximum of 40, the first generated customer
    // gets 41.
    const int customerBase = demo::scalarInt(c, QStringLiteral("SELECT MAX(Id) FROM Customer"));
    const int productBase = demo::scalarInt(c, QStringLiteral("SELECT MAX(Id) FROM Product"));
    // Customers and products draw from this one generator in turn, so an extra draw in the
    // customer loop also changes every product after it.
    QRandomGenerator rng(42);
    platform::db::Transaction transaction(c);
    {
        demo::BulkWriter w(c, QStringLiteral("Customer"),
                           {QStringLiteral("Code"), QStringLiteral("Name"),
                            QStringLiteral("NameEng"), QStringLiteral("Address1"),
                            QStringLiteral("Address3"), QStringLiteral("Province"),
                            QStringLiteral("Salesman"), QStringLiteral("PhoneNo"),
                            QStringLiteral("Blocked")});
        for (int i = 1; i <= count; ++i) {
            // For i = 1 the code is G0000001. The braced list is evaluated left to right, which
            // keeps the draws of its fields in the written order.
            w.add(customerBase + i,
                  {QStringLiteral("G%1").arg(i, 7, 10, QLatin1Char('0')), companyName(rng),
                   QStringLiteral("Customer %1 Co., Ltd.").arg(i),
                   QStringLiteral("%1/%2 ถนนสุขุมวิท").arg(rng.bounded(999)).arg(rng.bounded(99)),
                   QStringLiteral("อำเภอเมือง"), province, salesman,
                   QStringLiteral("02-%1").arg(rng.bounded(10000000)),
                   rng.bounded(50) == 0 ? QStringLiteral("Y") : QStringLiteral("N")});
        }
        w.finish();
    }
    {
        demo::BulkWriter w(c, QStringLiteral("Product"),
                           {QStringLiteral("Code"), QStringLiteral("ThaiName"),
                            QStringLiteral("EngName"), QStringLiteral("ProductType"),
                            QStringLiteral("Blocked"), QStringLiteral("MasterCode"),
                            QStringLiteral("PType")});
        for (int i = 1; i <= count; ++i) {
            w.add(productBase + i,
                  {QStringLiteral("GP%1").arg(i, 7, 10, QLatin1Char('0')), productName(rng),
                   QStringLiteral("Product %1").arg(i), QStringLiteral("F"),
                   rng.bounded(50) == 0 ? QStringLiteral("Y") : QStringLiteral("N"),
                   QStringLiteral("N"), pType});
        }
        w.finish();
    }
    // Both tables are committed together, after each writer has finished and gone out of scope.
    transaction.commit();
}

platform::db::BackendOptions sqliteIn(const QString &folder)
{
    platform::db::BackendOptions options;
    options.dataFolder = folder;
    return options;
}

} // namespace

void fillTenYears(platform::db::Connection &c, int documents)
{
    demo::createBusinessSchema(c);
    demo::fillBusinessDemo(c, kTenYearsRunYear);
    // With 100,000 documents this asks for 110,000 bills of which 100,000 are loaded. The division
    // drops the remainder, so fewer than 10 documents leave no bill over.
    demo::generateVolume(c, documents + documents / 10, kTenYearsLinesPerDocument, documents, 10);
    addCustomersAndProducts(c, documents);
    // A server plans from its statistics: gather them for the new rows, as its autovacuum would
    // soon after a load this size. An office's SQLite file has none (the program never gathers
    // them), and neither has the benchmark's.
    if (c.backend() == platform::db::Backend::PostgreSQL)
        c.execute(QStringLiteral("ANALYZE IvHd, IvDt, SupplyingHd, SupplyingDt, Customer, Product"));
}

// Counts document headers, whereas the reuse check in ensureTenYearsSqlite counts lines.
int storedDocuments(platform::db::Connection &c)
{
    return demo::scalarInt(c, QStringLiteral("SELECT COUNT(*) FROM SupplyingHd"));
}

bool ensureTenYearsSqlite(const QString &folder, const QString &name, int documents)
{
    const QString file = QDir(folder).filePath(name + QStringLiteral(".sqlite"));
    if (QFile::exists(file)) {
        bool whole = false;
        {
            // The inner scope ends this connection before the file may be removed below; Windows
            // refuses to delete an open file.
            platform::db::Connection c(QStringLiteral("TENYEARSCHECK"), sqliteIn(folder));
            c.params() << QStringLiteral("DATABASE NAME=") + name;
            // A larger database also passes: one of 1,000,000 lines is kept when 50,000 documents
            // (500,000 lines) are asked for. The product is taken in 64 bits so that a large count
            // cannot overflow int.
            whole = demo::scalarInt(c, QStringLiteral("SELECT COUNT(*) FROM SupplyingDt"))
                    >= qint64(documents) * kTenYearsLinesPerDocument;
        }
        if (whole)
            return false;
        QFile::remove(file);
    }
    // Generated into a name of its own and renamed when complete: a run stopped half-way leaves
    // no database that the next run would take for a whole one.
    const QString partName = name + QStringLiteral("-part");
    const QString part = QDir(folder).filePath(partName + QStringLiteral(".sqlite"));
    QFile::remove(part);
    {
        // SQLite takes an empty file as an empty database, which is what fillTenYears needs.
        QFile f(part);
        if (!f.open(QIODevice::WriteOnly))
            throw platform::Error(QStringLiteral("Cannot create %1").arg(part));
    }
    {
        platform::db::Connection c(QStringLiteral("TENYEARSGEN"), sqliteIn(folder));
        c.params() << QStringLiteral("DATABASE NAME=") + partName;
        fillTenYears(c, documents);
    }
    // QFile::rename does not overwrite, so a database found too small has to be gone by now. The
    // connection's scope has ended too.
    if (!QFile::rename(part, file))
        throw platform::Error(QStringLiteral("Cannot rename %1 to %2").arg(part, file));
    return true;
}

} // namespace bench
