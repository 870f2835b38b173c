// Delivery-loading document timings on the database of ten years of an office (--documents N
// stored delivery documents, default 100,000; see common/TenYears.h), each beside a baseline run
// in the same process on the same database, printed as min/median and the ratio of the medians:
//   - saving a 300-line document, beside the same header and line inserts run directly in one
//     transaction;
//   - opening a stored 300-line document by its number, beside the two index reads it needs
//     (the header by its exact number, its lines by the header's id);
//   - loading a picking list by its number, beside the invoice-line query run directly.
//
// usage: bench_supplying [--backend sqlite|postgresql] [--documents N] [--runs R] [--keep DIR]
//   On SQLite the database is generated into a temporary folder (or DIR, reused when it holds
//   one); on PostgreSQL into a new database on the server of RPQLX_TEST_PG, dropped at the end.

#include "VolumeData.h"

#include "common/BenchBackend.h"
#include "common/TenYears.h"

#include "data/Dm_Config.h"
#include "demo/RowWriter.h"
#include "data/Settings.h"
#include "data/U_DM.h"
#include "supplying/SupplyingDocument.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Error.h"
#include "platform/db/Adapter.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Answers every question Yes and shows nothing.
class YesDialogs final : public platform::Dialogs
{
public:
    // Texts are collected instead of shown, so that a refused save or load can quote them in the
    // error it raises.
    void message(const QString &text) override { messages << text; }
    void information(const QString &text) override { messages << text; }
    bool confirm(const QString &, const QColor &) override { return true; }
    QStringList messages;
};

// Fastest and middle run of one measurement, in milliseconds.
struct Timing
{
    double min = 0;
    double median = 0;
};

// Runs `prepare` (untimed) and then `body` (timed) `runs` times.
Timing measure(int runs, const std::function<void()> &prepare, const std::function<void()> &body)
{
    // Only `body` lies between the start of the timer and its reading, so clean-up and set-up
    // belong in `prepare`; a null `prepare` is skipped. `runs` must be at least 1, or there is no
    // first element to return.
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        body();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // For 9 sorted runs the median is index 4, the fifth value. For an even count it is the upper
    // of the two middle values, index 5 of 10.
    return {ms.front(), ms[ms.size() / 2]};
}

void report(QTextStream &out, const QString &what, const Timing &program, const Timing &direct)
{
    out << what << "\n";
    out << QStringLiteral("  program   min %1 ms  median %2 ms\n")
               .arg(program.min, 0, 'f', 2)
               .arg(program.median, 0, 'f', 2);
    out << QStringLiteral("  direct    min %1 ms  median %2 ms\n")
               .arg(direct.min, 0, 'f', 2)
               .arg(direct.median, 0, 'f', 2);
    // A program median of 30 ms over a direct one of 20 ms prints 1.50; above 1 the program is the
    // slower side.
    out << QStringLiteral("  ratio (median)  %1\n").arg(program.median / direct.median, 0, 'f', 2);
    out.flush();
}

// QSqlQuery reports failure only through its return value. Throwing stops the benchmark, so a
// failed statement is not timed as a quick one.
void execOrThrow(QSqlQuery &q)
{
    if (!q.exec())
        throw platform::Error(q.lastError().text());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    int documents = 100000;
    int runs = 9;
    QString keep;
    QStringList a = app.arguments();
    const platform::db::Backend backend = bench::takeBackend(a, "bench_supplying");
    for (int i = 1; i < a.size(); ++i) {
        if (a.at(i) == QLatin1String("--documents") && i + 1 < a.size())
            documents = qMax(1000, a.at(++i).toInt());
        else if (a.at(i) == QLatin1String("--runs") && i + 1 < a.size())
            runs = qMax(1, a.at(++i).toInt());
        else if (a.at(i) == QLatin1String("--keep") && i + 1 < a.size())
            keep = a.at(++i);
        else {
            err << "usage: bench_supplying [--backend sqlite|postgresql] [--documents N] "
                   "[--runs R] "
                   "[--keep DIR]\n";
            return 2;
        }
    }
    if (backend != platform::db::Backend::SQLite && !keep.isEmpty()) {
        err << "bench_supplying: --keep keeps a SQLite database only\n";
        return 2;
    }

    QTemporaryDir temp;
    const QString folder = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(folder);
    // On a server the test workspace makes the database and drops it again.
    std::unique_ptr<fixtures::Workspace> server;
    try {
        QElapsedTimer genTime;
        genTime.start();
        bool made = true;
        if (backend == platform::db::Backend::SQLite) {
            made = bench::ensureTenYearsSqlite(folder, QStringLiteral("QLX"), documents);
            data::Settings::current().database.backend = platform::db::Backend::SQLite;
            data::Settings::current().database.dataFolder = folder;
        } else {
            server = std::make_unique<fixtures::Workspace>(backend);
            bench::fillTenYears(*server->open(QStringLiteral("QLX"), true), documents);
            QDir::setCurrent(server->path());
        }
        if (made) {
            out << QStringLiteral("%1: generated ten years of %2 delivery documents in %3 s\n")
                       .arg(platform::db::backendName(backend))
                       .arg(documents)
                       .arg(genTime.elapsed() / 1000.0, 0, 'f', 1);
        }
        YesDialogs dialogs;
        platform::Dialogs::install(&dialogs);
        TDMConfig config;
        config.MenuId = 1;
        config.UserId = 1;
        config.CanAccess = config.CanAdd = config.CanModify = config.CanDelete = true;
        config.ConfirmSaveText = QStringLiteral("จัดเก็บข้อมูล ?");
        TDM dm {config};
        dm.Arguments = {.menuId = 1, .userId = 1, .database = QStringLiteral("QLX"), .selector = 2};
        dm.DMdata.open();
        supplying::SupplyingDocument doc(dm, config);
        platform::db::Connection &db = dm.DMdata;
        // Thirty-one picking lists of ten lines: thirty make the saved document, the last one is
        // loaded on its own.
        const QStringList lists = bench::freePickingLists(db, 31);

        // --- save of a 300-line document --------------------------------------------------
        // Removes (untimed) the documents that hold the bench's picking lists, so every run
        // saves a new document of the same invoices.
        const auto freeLists = [&] {
            for (const QString &no : lists) {
                const QVariantHash bind {{QStringLiteral("No"), no}};
                db.execute(
                    QStringLiteral("DELETE FROM SupplyingHd WHERE Id IN (SELECT D.SupplyingHd "
                                   "FROM SupplyingDt D INNER JOIN IvHd I ON I.Id = D.IvHd "
                                   "WHERE I.IvNo = :No)"),
                    bind);
                db.execute(QStringLiteral("DELETE FROM SupplyingDt WHERE IvHd IN "
                                          "(SELECT Id FROM IvHd WHERE IvNo = :No)"),
                           bind);
            }
        };
        // The thirty picking lists loaded the way the user loads them.
        int docNo = 0;
        const auto prepareDocument = [&] {
            freeLists();
            doc.startNew();
            doc.QHd.setValue(QStringLiteral("SupplyingDate"),
                             QDateTime(QDate(bench::kRunYear, 3, 10), QTime(0, 0)));
            doc.openByNumber(QStringLiteral("BENCH%1").arg(++docNo));
            doc.QHd.setValue(QStringLiteral("TransportationCompany"),
                             doc.QTransportationCompany.value(0, QStringLiteral("Id")));
            doc.QHd.setValue(QStringLiteral("TypeOfCar"),
                             doc.QTypeOfCar.value(0, QStringLiteral("Id")));
            doc.QHd.setValue(QStringLiteral("LicensePlate"), QStringLiteral("80-1234"));
            doc.setLoadKind(QLatin1Char('B'));
            for (int i = 0; i < 30; ++i)
                doc.LoadInvoiceLines(lists.at(i));
            if (doc.QDt.rowCount() != 300)
                throw platform::Error(QStringLiteral("expected 300 lines, got %1: %2")
                                          .arg(doc.QDt.rowCount())
                                          .arg(dialogs.messages.join(QLatin1Char(' '))));
        };
        const Timing saveProgram = measure(runs, prepareDocument, [&] {
            if (!doc.save())
                throw platform::Error(QStringLiteral("the save was refused: ")
                                      + dialogs.messages.join(QLatin1Char(' ')));
        });

        // The same rows written directly: one header insert and 300 line inserts, prepared once,
        // in one transaction.
        QVector<QVector<QVariant>> rows;
        {
            prepareDocument();
            for (int r = 0; r < doc.QDt.rowCount(); ++r) {
                QVector<QVariant> v;
                for (const char *f : {"IvHd", "Customer", "Product", "LotNo", "Number", "Weight",
                                      "WeightPerPack", "Notes"})
                    v << doc.QDt.value(r, QLatin1String(f));
                rows << v;
            }
        }
        const Timing saveDirect = measure(runs, freeLists, [&] {
            platform::db::Transaction transaction(db);
            QSqlQuery hd(db.database());
            hd.prepare(QStringLiteral(
                "INSERT INTO SupplyingHd (DelFlag, SupplyingDate, DeliveryDate, DVDNo, "
                "TransportationCompany, TypeOfCar, LicensePlate) VALUES ('N', ?, ?, ?, ?, ?, "
                "'80-1234')"));
            hd.addBindValue(QStringLiteral("2026-03-10 00:00:00"));
            hd.addBindValue(QStringLiteral("2026-03-10 00:00:00"));
            hd.addBindValue(QStringLiteral("DIRECT"));
            hd.addBindValue(doc.QTransportationCompany.value(0, QStringLiteral("Id")));
            hd.addBindValue(doc.QTypeOfCar.value(0, QStringLiteral("Id")));
            execOrThrow(hd);
            const qint64 id = hd.lastInsertId().toLongLong();
            QSqlQuery dt(db.database());
            dt.prepare(QStringLiteral(
                "INSERT INTO SupplyingDt (SupplyingHd, RecNo, IvHd, Customer, Product, LotNo, "
                "Number, Weight, WeightPerPack, Notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (int r = 0; r < rows.size(); ++r) {
                dt.addBindValue(id);
                dt.addBindValue(r + 1);
                for (const QVariant &v : rows.at(r))
                    dt.addBindValue(v);
                execOrThrow(dt);
            }
            transaction.commit();
        });
        report(out,
               QStringLiteral("save of a 300-line document (%1 stored)")
                   .arg(bench::storedDocuments(db)),
               saveProgram, saveDirect);

        // --- opening a stored 300-line document -------------------------------------------
        freeLists();
        prepareDocument();
        if (!doc.save())
            throw platform::Error(QStringLiteral("the save was refused"));
        platform::db::Query last(db,
                                 QStringLiteral("SELECT DVDNo FROM SupplyingHd "
                                                "ORDER BY Id DESC LIMIT 1"));
        last.open();
        const QString stored = last.asString(QStringLiteral("DVDNo"));
        const Timing openProgram = measure(
            runs, [&] { doc.startNew(); },
            [&] {
                if (doc.openByNumber(stored) != supplying::SupplyingDocument::Opened::Stored
                    || doc.QDt.rowCount() != 300)
                    throw platform::Error(QStringLiteral("the stored document did not open"));
            });
        // The header by its exact number on the unique index, then its lines.
        QString exactHeader = doc.QHd.sqlText();
        exactHeader.truncate(exactHeader.lastIndexOf(QStringLiteral("WHERE")));
        exactHeader += QStringLiteral("WHERE DVDNo = ?");
        const Timing openDirect = measure(runs, nullptr, [&] {
            QSqlQuery hd(db.database());
            hd.setForwardOnly(true);
            hd.prepare(exactHeader);
            hd.addBindValue(stored);
            execOrThrow(hd);
            const QVector<QVector<QVariant>> header = platform::db::readAllRows(db.adapter(), hd);
            QSqlQuery dt(db.database());
            dt.setForwardOnly(true);
            dt.prepare(doc.QDt.sqlText().replace(QStringLiteral(":GetHdId"), QStringLiteral("?")));
            dt.addBindValue(header.value(0).value(0));
            execOrThrow(dt);
            if (platform::db::readAllRows(db.adapter(), dt).size() != 300)
                throw platform::Error(QStringLiteral("the direct read found no lines"));
        });
        report(out,
               QStringLiteral("opening a stored 300-line document (%1 stored)")
                   .arg(bench::storedDocuments(db)),
               openProgram, openDirect);

        // --- loading a picking list by number ------------------------------------------------
        const QString target = lists.at(30);
        const Timing loadProgram = measure(
            runs,
            [&] {
                doc.startNew();
                doc.openByNumber(QStringLiteral("LOADBENCH"));
                doc.setLoadKind(QLatin1Char('B'));
            },
            [&] {
                if (!doc.LoadInvoiceLines(target))
                    throw platform::Error(QStringLiteral("the picking list did not load: ")
                                          + dialogs.messages.join(QLatin1Char(' ')));
            });
        const Timing loadDirect = measure(runs, nullptr, [&] {
            platform::db::Query q(db, doc.QIvDt.sqlText());
            q.setParam(QStringLiteral("GetType"), QStringLiteral("B"));
            q.setParam(QStringLiteral("GetNo"), target);
            q.open();
            if (q.rowCount() != bench::kLinesPerInvoice)
                throw platform::Error(QStringLiteral("the direct query found no lines"));
        });
        report(out,
               QStringLiteral("loading a picking list by number (%1 invoices)")
                   .arg(demo::scalarInt(db, QStringLiteral("SELECT COUNT(*) FROM IvHd"))),
               loadProgram, loadDirect);
        platform::Dialogs::install(nullptr);
    } catch (const platform::Error &e) {
        err << "bench_supplying: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
