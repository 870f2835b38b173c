#include "BenchData.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <random>

using platform::report::DataTable;

DataTable benchRows(int rows)
{
    static const char *const regions[]
        = {"ภาคกลาง", "ภาคเหนือ", "ภาคตะวันออก", "ภาคใต้", "ภาคตะวันออกเฉียงเหนือ"};
    static const char *const products[]
        = {"สีผงแดง", "สีเม็ดน้ำเงิน", "คอมพาวด์ขาว", "สีผงเหลือง", "สีเม็ดเขียว", "คอมพาวด์ดำ"};
    DataTable t;
    t.fields = {"Region", "CustCode", "CustName", "DocNo",  "DocDate",
                "LineNo", "Product",  "Bags",     "Weight", "Amount"};
    t.rows.reserve(rows);
    std::mt19937 rnd(20240305);
    const int perRegion = (rows + 4) / 5;
    const int linesPerDoc = 4;
    const int docsPerCustomer = 25;
    int doc = 0;
    for (int i = 0; i < rows; ++i) {
        const int region = qMin(4, i / perRegion);
        const int inRegion = i - region * perRegion;
        const int customer = region * 1000 + inRegion / (linesPerDoc * docsPerCustomer);
        if (i % linesPerDoc == 0)
            ++doc;
        const double weight = 25.0 * (1 + rnd() % 40);
        const QDate date = QDate(2024, 3, 1).addDays(int(rnd() % 28));
        t.rows.append({QString::fromUtf8(regions[region]),
                       QStringLiteral("C%1").arg(customer, 5, 10, QLatin1Char('0')),
                       QStringLiteral("บริษัท ตัวอย่างการค้า %1 จำกัด").arg(customer),
                       QStringLiteral("SP%1").arg(doc, 7, 10, QLatin1Char('0')),
                       QDateTime(date, QTime(0, 0)), i % linesPerDoc + 1,
                       QString::fromUtf8(products[rnd() % 6]), int(weight / 25), weight,
                       weight * (35.0 + rnd() % 20)});
    }
    return t;
}

bool writeBenchDatabase(const DataTable &table, const QString &path, QString *error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(path);
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    q.exec(QStringLiteral("DROP TABLE IF EXISTS BenchLines"));
    q.exec(QStringLiteral("CREATE TABLE BenchLines (Region TEXT, CustCode TEXT, CustName TEXT, "
                          "DocNo TEXT, DocDate TEXT, LineNo INTEGER, Product TEXT, Bags INTEGER, "
                          "Weight REAL, Amount REAL)"));
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO BenchLines VALUES (?,?,?,?,?,?,?,?,?,?)"));
    for (const QVector<QVariant> &row : table.rows) {
        for (int i = 0; i < row.size(); ++i) {
            const QVariant &v = row.at(i);
            q.bindValue(i,
                        v.typeId() == QMetaType::QDateTime
                            ? QVariant(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd")))
                            : v);
        }
        if (!q.exec()) {
            *error = q.lastError().text();
            return false;
        }
    }
    db.commit();
    return true;
}
