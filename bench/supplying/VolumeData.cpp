#include "VolumeData.h"

#include "demo/DemoData.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>

namespace bench {

namespace {

platform::db::BackendOptions sqliteIn(const QString &folder)
{
    platform::db::BackendOptions options;
    options.dataFolder = folder;
    return options;
}

} // namespace

bool ensureVolumeDatabase(const QString &folder, const QString &name, qint64 lines)
{
    const QString file = QDir(folder).filePath(name + QStringLiteral(".sqlite"));
    if (QFile::exists(file)) {
        platform::db::Connection c(QStringLiteral("BENCHCHECK"), sqliteIn(folder));
        c.params() << QStringLiteral("DATABASE NAME=") + name;
        platform::db::Query q(c, QStringLiteral("SELECT COUNT(*) FROM IvDt"));
        q.open();
        if (q.value(0, 0).toLongLong() >= lines)
            return false;
        c.close();
        QFile::remove(file);
    }
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            throw platform::Error(QStringLiteral("Cannot create %1").arg(file));
    }
    platform::db::Connection c(QStringLiteral("BENCHGEN"), sqliteIn(folder));
    c.params() << QStringLiteral("DATABASE NAME=") + name;
    fillVolumeDatabase(c, lines);
    return true;
}

void fillVolumeDatabase(platform::db::Connection &c, qint64 lines)
{
    demo::createBusinessSchema(c);
    demo::fillBusinessDemo(c, kRunYear);
    platform::db::Query q(c, QStringLiteral("SELECT COUNT(*) FROM IvDt"));
    q.open();
    const qint64 missing = lines - q.value(0, 0).toLongLong();
    if (missing > 0) {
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
    q.setParam(QStringLiteral("From"), total.value(0, 0).toLongLong() / 2);
    q.setParam(QStringLiteral("Lines"), kLinesPerInvoice);
    q.setParam(QStringLiteral("Count"), count);
    q.open();
    QStringList numbers;
    for (int r = 0; r < q.rowCount(); ++r)
        numbers << q.value(r, 0).toString();
    if (numbers.size() < count)
        throw platform::Error(
            QStringLiteral("The database holds only %1 free picking lists").arg(numbers.size()));
    return numbers;
}

} // namespace bench
