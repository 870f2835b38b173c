/*
 * Builds the databases that the delivery-loading benchmarks run against and picks the invoices
 * they load. The two ensure functions count the rows of a database file that is already there and
 * generate a new one only when it is missing or too small, so a kept folder pays for generation
 * once. New files come from createDatabase, whose open connection is handed to the demo
 * generators. fillVolumeDatabase works on a connection of whichever backend the caller opened, and
 * freePickingLists is meant for a database filled that way.
 */
#include "VolumeData.h"

#include "demo/DemoData.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace bench {

namespace {

platform::db::BackendOptions sqliteIn(const QString &folder)
{
    platform::db::BackendOptions options;
    options.dataFolder = folder;
    return options;
}

// Whether <folder>/<name>.sqlite exists and `countSql` counts at least `atLeast` in it. A file
// with fewer is removed, so that it is made again.
bool holdsAlready(const QString &folder, const QString &name, const QString &countSql,
                  qint64 atLeast)
{
    const QString file = QDir(folder).filePath(name + QStringLiteral(".sqlite"));
    if (!QFile::exists(file))
        return false;
    {
        // Connection and query live in this inner block so that they are gone before the file is
        // removed below; some platforms refuse to delete a file that is still open.
        platform::db::Connection c(QStringLiteral("BENCHCHECK"), sqliteIn(folder));
        c.params() << QStringLiteral("DATABASE NAME=") + name;
        platform::db::Query q(c, countSql);
        q.open();
        if (q.value(0, 0).toLongLong() >= atLeast)
            return true;
    }
    QFile::remove(file);
    return false;
}

// An empty <folder>/<name>.sqlite, open.
std::unique_ptr<platform::db::Connection> createDatabase(const QString &folder, const QString &name)
{
    const QString file = QDir(folder).filePath(name + QStringLiteral(".sqlite"));
    {
        // Opening for writing creates the file or cuts an existing one to zero bytes, which SQLite
        // accepts as an empty database. The block closes the handle before the connection is made.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            throw platform::Error(QStringLiteral("Cannot create %1").arg(file));
    }
    auto c = std::make_unique<platform::db::Connection>(QStringLiteral("BENCHGEN"),
                                                        sqliteIn(folder));
    c->params() << QStringLiteral("DATABASE NAME=") + name;
    return c;
}

} // namespace

bool ensureVolumeDatabase(const QString &folder, const QString &name, qint64 lines)
{
    if (holdsAlready(folder, name, QStringLiteral("SELECT COUNT(*) FROM IvDt"), lines))
        return false;
    // The temporary connection lives until the end of this statement, so it stays open for the
    // whole fill and is released before the function returns.
    fillVolumeDatabase(*createDatabase(folder, name), lines);
    return true;
}

bool ensureShippingDatabase(const QString &folder, const QString &name, int documents)
{
    // Widened before the multiplication so that a large document count cannot overflow int. 5000
    // documents ask for 50000 lines.
    const qint64 lines = qint64(documents) * kLinesPerInvoice;
    if (holdsAlready(folder, name, QStringLiteral("SELECT COUNT(*) FROM SupplyingDt"), lines))
        return false;
    // Generated into a name of its own and renamed when complete: a run stopped half-way leaves
    // no database that the next run would take for a whole one.
    const QString partName = name + QStringLiteral("-part");
    QFile::remove(QDir(folder).filePath(partName + QStringLiteral(".sqlite")));
    {
        // The block ends the connection before the rename, which needs the file complete and
        // closed.
        const std::unique_ptr<platform::db::Connection> c = createDatabase(folder, partName);
        demo::createBusinessSchema(*c);
        demo::fillBusinessDemo(*c, kRunYear);
        demo::generateVolume(*c, documents, kLinesPerInvoice, documents, 1);
    }
    const QString part = QDir(folder).filePath(partName + QStringLiteral(".sqlite"));
    const QString file = QDir(folder).filePath(name + QStringLiteral(".sqlite"));
    // QFile::rename does not overwrite, so the target name has to be free first.
    QFile::remove(file);
    if (!QFile::rename(part, file))
        throw platform::Error(QStringLiteral("Cannot rename %1 to %2").arg(part, file));
    return true;
}

void fillVolumeDatabase(platform::db::Connection &c, qint64 lines)
{
    demo::createBusinessSchema(c);
    demo::fillBusinessDemo(c, kRunYear);
    platform::db::Query q(c, QStringLiteral("SELECT COUNT(*) FROM IvDt"));
    q.open();
    // The demo company's own invoice lines count towards the total; only the shortfall is
    // generated.
    const qint64 missing = lines - q.value(0, 0).toLongLong();
    if (missing > 0) {
        // Rounds up to whole invoices. With 987 lines missing this gives (987 + 9) / 10 = 99
        // invoices, or 990 lines, so the total may end slightly above the request but not below
        // it.
        const int invoices = int((missing + kLinesPerInvoice - 1) / kLinesPerInvoice);
        demo::generateVolume(c, invoices, kLinesPerInvoice, 0);
    }
    // A server plans from its statistics: gather them for the new rows, as its autovacuum would
    // soon after a load this size.
    if (c.backend() == platform::db::Backend::PostgreSQL)
        c.execute(QStringLiteral("ANALYZE IvHd, IvDt, SupplyingHd, SupplyingDt"));
}

QStringList freePickingLists(platform::db::Connection &c, int count)
{
    platform::db::Query total(c, QStringLiteral("SELECT MAX(Id) FROM IvHd"));
    total.open();
    platform::db::Query q(
        c,
        QStringLiteral(
            "SELECT H.IvNo FROM IvHd H WHERE H.Id > :From AND H.IvType = 'B' AND H.DelFlag <> 'Y'\n"
            "AND NOT EXISTS (SELECT 1 FROM SupplyingDt D WHERE D.IvHd = H.Id)\n"
            "AND (SELECT COUNT(*) FROM IvDt L WHERE L.IvHd = H.Id) = :Lines\n"
            "ORDER BY H.Id LIMIT :Count"));
    // Starts halfway up the Id range: with a highest Id of 100001 the search begins after 50000.
    // On an empty table MAX is null and reads as 0.
    q.setParam(QStringLiteral("From"), total.value(0, 0).toLongLong() / 2);
    // Exactly this many lines, so that callers can work out a document's size from its number of
    // lists.
    q.setParam(QStringLiteral("Lines"), kLinesPerInvoice);
    q.setParam(QStringLiteral("Count"), count);
    q.open();
    QStringList numbers;
    for (int r = 0; r < q.rowCount(); ++r)
        numbers << q.value(r, 0).toString();
    // A short result is an error because the caller picks lists by fixed position.
    if (numbers.size() < count)
        throw platform::Error(
            QStringLiteral("The database holds only %1 free picking lists").arg(numbers.size()));
    return numbers;
}

} // namespace bench
