#include "VolumeData.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace bench {

namespace {

void run(QSqlQuery &q)
{
    if (!q.exec())
        throw platform::Error(q.lastError().text());
}

} // namespace

QString invoiceNo(int i)
{
    return QStringLiteral("MB%1").arg(i, 7, 10, QLatin1Char('0'));
}

qint64 invoiceCount(qint64 lines)
{
    return (lines + kLinesPerInvoice - 1) / kLinesPerInvoice;
}

bool ensureVolumeDatabase(const QString &folder, const QString &name, qint64 lines)
{
    platform::db::BackendOptions options;
    options.dataFolder = folder;
    const QString file = QDir(folder).filePath(name + QStringLiteral(".sqlite"));
    if (QFile::exists(file)) {
        platform::db::Connection c(QStringLiteral("BENCHCHECK"), options);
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
    platform::db::Connection c(QStringLiteral("BENCHGEN"), options);
    c.params() << QStringLiteral("DATABASE NAME=") + name;
    platform::db::SqlScript::runFile(c, QStringLiteral(RPQLX_SOURCE_DIR "/db/sqlite/business.sql"));

    c.startTransaction();
    try {
        const QString y = QString::number(kRunYear);
        c.execute(QStringLiteral("INSERT INTO Config (RunYear, PrintOldDocument) VALUES (%1, 'Y')")
                      .arg(y));
        c.execute(QStringLiteral("INSERT INTO DocumentNo (Code, Description, Prefix, LastNo, "
                                 "DocumentLength, AutoRun, DocYear) VALUES ('SP', 'Supplying', "
                                 "'SP', 0, 9, 'N', %1)")
                      .arg(y));
        c.execute(QStringLiteral("INSERT INTO TransportationCompany (Id, Code, Name) "
                                 "VALUES (1, 'T01', 'ขนส่ง')"));
        c.execute(QStringLiteral("INSERT INTO TypeOfCar (Id, Code, Name, EmployeesCar, ActualLoad, "
                                 "NewLading) VALUES (1, 'C6', 'รถ 6 ล้อ', 2, 5000, 4500)"));
        c.execute(QStringLiteral("INSERT INTO Misc (Id, GroupCode, Code) VALUES (1, 'PTYPE', 'MB')"));
        c.execute(QStringLiteral("INSERT INTO Misc (Id, GroupCode, Code) VALUES (2, 'PTYPE', 'PM')"));
        QSqlQuery q(c.database());
        q.prepare(QStringLiteral("INSERT INTO Customer (Id, Code, Name, NameShort) VALUES (?, ?, ?, ?)"));
        for (int i = 1; i <= 500; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("บริษัท ลูกค้า %1 จำกัด").arg(i));
            q.addBindValue(QStringLiteral("ลูกค้า %1").arg(i));
            run(q);
        }
        q.prepare(QStringLiteral("INSERT INTO Product (Id, Code, ThaiName, PType) VALUES (?, ?, ?, ?)"));
        for (int i = 1; i <= 1000; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("สินค้า %1").arg(i));
            q.addBindValue(i % 4 == 0 ? 2 : 1);
            run(q);
        }
        q.prepare(QStringLiteral("INSERT INTO LotNo (Id, Code, Product) VALUES (?, ?, ?)"));
        for (int i = 1; i <= 1000; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("L%1").arg(i, 6, 10, QLatin1Char('0')));
            q.addBindValue(i);
            run(q);
        }
        QSqlQuery hd(c.database());
        hd.prepare(QStringLiteral("INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman) "
                                  "VALUES (?, ?, ?, 'B', ?, 1)"));
        QSqlQuery dt(c.database());
        dt.prepare(QStringLiteral("INSERT INTO IvDt (IvHd, IvRecNo, Product, LotNo, Quantity, "
                                  "Remark) VALUES (?, ?, ?, ?, ?, ?)"));
        const qint64 invoices = invoiceCount(lines);
        const QDate first(kRunYear - 2, 1, 1);
        qint64 written = 0;
        for (qint64 i = 1; i <= invoices; ++i) {
            hd.addBindValue(i);
            hd.addBindValue(invoiceNo(int(i)));
            hd.addBindValue(first.addDays(i % 1000).toString(QStringLiteral("yyyy-MM-dd"))
                            + QStringLiteral(" 00:00:00"));
            hd.addBindValue(1 + i % 500);
            run(hd);
            for (int r = 1; r <= kLinesPerInvoice && written < lines; ++r, ++written) {
                const qint64 product = 1 + (i * 7 + r) % 1000;
                dt.addBindValue(i);
                dt.addBindValue(r);
                dt.addBindValue(product);
                dt.addBindValue(product);
                dt.addBindValue(double(10 + (i + r) % 90) + 0.5 * (r % 2));
                dt.addBindValue(r == 1 ? QVariant(QStringLiteral("ส่งด่วน")) : QVariant());
                run(dt);
            }
        }
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
    return true;
}

} // namespace bench
