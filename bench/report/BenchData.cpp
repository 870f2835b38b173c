/*
 * Generates made-up sales lines from a row counter and a seeded random generator, and feeds them
 * to a report's sink or to a SQLite table. Both consumers build their own generator and pull rows
 * until it is exhausted, so equal row counts give them equal data. Position alone decides region,
 * customer, document and line number; the random draws decide the rest.
 */
#include "BenchData.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

BenchRows::BenchRows(int rows)
    : m_rows(rows)
    , m_rnd(20240305)
{
}

// The order must match the values assembled in next() and the columns of BenchLines, since both
// are matched by position.
QStringList BenchRows::fields()
{
    return {"Region", "CustCode", "CustName", "DocNo",  "DocDate",
            "LineNo", "Product",  "Bags",     "Weight", "Amount"};
}

bool BenchRows::next(QVector<QVariant> &row)
{
    static const char *const regions[]
        = {"ภาคกลาง", "ภาคเหนือ", "ภาคตะวันออก", "ภาคใต้", "ภาคตะวันออกเฉียงเหนือ"};
    static const char *const products[]
        = {"สีผงแดง", "สีเม็ดน้ำเงิน", "คอมพาวด์ขาว", "สีผงเหลือง", "สีเม็ดเขียว", "คอมพาวด์ดำ"};
    if (m_i >= m_rows)
        return false;
    const int i = m_i++;
    const int perRegion = (m_rows + 4) / 5;
    const int linesPerDoc = 4;
    const int docsPerCustomer = 25;
    const int region = qMin(4, i / perRegion);
    const int inRegion = i - region * perRegion;
    const int customer = region * 1000 + inRegion / (linesPerDoc * docsPerCustomer);
    if (i % linesPerDoc == 0)
        ++m_doc;
    // Four draws per row, in this order; adding, dropping or moving one changes the data that
    // follows. Weight is 25 to 1000 in whole 25s, so Bags comes out as 1 to 40.
    const double weight = 25.0 * (1 + m_rnd() % 40);
    const QDate date = QDate(2024, 3, 1).addDays(int(m_rnd() % 28));
    const QString product = QString::fromUtf8(products[m_rnd() % 6]);
    const double price = 35.0 + m_rnd() % 20;
    row = {QString::fromUtf8(regions[region]),
           QStringLiteral("C%1").arg(customer, 5, 10, QLatin1Char('0')),
           QStringLiteral("บริษัท ตัวอย่างการค้า %1 จำกัด").arg(customer),
           QStringLiteral("SP%1").arg(m_doc, 7, 10, QLatin1Char('0')),
           QDateTime(date, QTime(0, 0)),
           i % linesPerDoc + 1,
           product,
           int(weight / 25),
           weight,
           weight * price};
    return true;
}

void BenchProvider::read(const platform::report::DataSetDef &,
                         const platform::report::ParameterValue &,
                         platform::report::RowSink &sink)
{
    BenchRows rows(m_rows);
    sink.setFields(BenchRows::fields());
    QVector<QVariant> row;
    // Moving the row out is fine because next() assigns it anew.
    while (rows.next(row))
        sink.append(std::move(row));
}

bool writeBenchDatabase(int rows, const QString &path, QString *error)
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
    // One transaction for all inserts spares SQLite a commit per row.
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO BenchLines VALUES (?,?,?,?,?,?,?,?,?,?)"));
    BenchRows generated(rows);
    QVector<QVariant> row;
    while (generated.next(row)) {
        for (int i = 0; i < row.size(); ++i) {
            const QVariant &v = row.at(i);
            // DocDate is a TEXT column, so the date is bound as ISO text without its midnight
            // time.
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
