// Many programs saving delivery-loading documents into one database at once: the saves per
// second of --savers programs (default 20) saving together, beside one program saving alone, in
// the same run on the same database. Each program is a supplying_saver process; every save is a
// new document under automatic numbering that loads a picking list of two lines. Each program
// first saves one document untimed (its connection and statements warm); the timing runs from
// the first command sent until the last answer came.
//
// usage: bench_supplying_savers [--backend sqlite|postgresql] [--savers N] [--saves S]
//   S saves per program (default 25).

#include "common/BenchBackend.h"
#include "supplying/SaverProcess.h"
#include "supplying/SupplyingFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Picking lists SV1 .. SV<count> of two lines each.
void addInvoices(fixture::BusinessDb &db, int count)
{
    db.exec(QStringLiteral(
                "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman) "
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < :Count) "
                "SELECT 1000 + I, :Prefix || I, :Day, 'B', 1, 1 FROM N"),
            {{QStringLiteral("Count"), count},
             {QStringLiteral("Prefix"), QStringLiteral("SV")},
             {QStringLiteral("Day"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))}});
    for (int recNo : {1, 2}) {
        db.exec(QStringLiteral("INSERT INTO IvDt (IvHd, IvRecNo, Product, LotNo, Quantity) "
                               "SELECT Id, :R, :R, :R, 50 FROM IvHd WHERE Id > 1000"),
                {{QStringLiteral("R"), recNo}});
    }
    fixtures::Workspace::syncIds(db.connection(), QStringLiteral("INSERT INTO IvHd"));
    if (db.connection().backend() == platform::db::Backend::PostgreSQL)
        db.exec(QStringLiteral("ANALYZE IvHd, IvDt"));
}

[[noreturn]] void fail(const QString &why)
{
    QTextStream(stderr) << "bench_supplying_savers: " << why << "\n";
    std::exit(1);
}

// The answer of one save; ends the benchmark on any answer but "OK <number>".
void expectSaved(fixture::Saver &saver, int program)
{
    const QString a = saver.answer(300000);
    if (!a.startsWith(QLatin1String("OK ")))
        fail(QStringLiteral("program %1 answered \"%2\"").arg(program).arg(a));
}

// `programs` savers save `saves` documents each, from picking list SV<next> on; returns saves
// per second over the timed part.
double run(fixture::BusinessDb &db, int programs, int saves, int &next)
{
    std::vector<std::unique_ptr<fixture::Saver>> savers;
    for (int k = 0; k < programs; ++k) {
        savers.push_back(std::make_unique<fixture::Saver>(db.workspace()));
        if (!savers.back()->started())
            fail(QStringLiteral("supplying_saver did not start"));
    }
    for (int k = 0; k < programs; ++k)
        savers[k]->send(QStringLiteral("auto SV%1").arg(next++));
    for (int k = 0; k < programs; ++k)
        expectSaved(*savers[k], k);

    QElapsedTimer t;
    t.start();
    for (int k = 0; k < programs; ++k) {
        for (int i = 0; i < saves; ++i)
            savers[k]->send(QStringLiteral("auto SV%1").arg(next++));
        savers[k]->finishInput();
    }
    for (int k = 0; k < programs; ++k) {
        for (int i = 0; i < saves; ++i)
            expectSaved(*savers[k], k);
    }
    return programs * saves / (double(t.nsecsElapsed()) / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments();
    const platform::db::Backend backend = bench::takeBackend(a, "bench_supplying_savers");
    int programs = 20;
    int saves = 25;
    for (int i = 1; i < a.size(); ++i) {
        if (a.at(i) == QLatin1String("--savers") && i + 1 < a.size())
            programs = qMax(1, a.at(++i).toInt());
        else if (a.at(i) == QLatin1String("--saves") && i + 1 < a.size())
            saves = qMax(1, a.at(++i).toInt());
        else {
            QTextStream(stderr) << "usage: bench_supplying_savers [--backend sqlite|postgresql] "
                                   "[--savers N] [--saves S]\n";
            return 2;
        }
    }

    fixtures::classBackend() = backend;
    try {
        fixture::BusinessDb db;
        addInvoices(db, (programs + 1) * (saves + 1));
        int next = 1;
        const double alone = run(db, 1, saves, next);
        const double together = run(db, programs, saves, next);
        const int stored = db.count(QStringLiteral("SupplyingHd"));
        if (stored != next - 1)
            fail(QStringLiteral("%1 documents stored, %2 saved").arg(stored).arg(next - 1));
        QTextStream out(stdout);
        out << QStringLiteral("%1: saves of a two-line document (%2 per program)\n")
                   .arg(platform::db::backendName(backend))
                   .arg(saves);
        out << QStringLiteral("  one program            %1 saves/s\n").arg(alone, 0, 'f', 1);
        out << QStringLiteral("  %1 programs at once   %2 saves/s\n")
                   .arg(programs, 2)
                   .arg(together, 0, 'f', 1);
        out << QStringLiteral("  ratio                  %1\n").arg(together / alone, 0, 'f', 2);
    } catch (const platform::Error &e) {
        fail(e.message());
    }
    return 0;
}
