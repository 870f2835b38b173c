// The rows of the data sets are read once per run into a spool (in memory up to a budget, then
// a temporary file) and both passes of a report showing page N of M and totals ahead read the
// same rows from it: the pages must not depend on where the rows were kept, nor on changes to
// the data between the passes, and the temporary file must go with the run.

#include "LayoutFixture.h"

#include "fixtures/Workspace.h"
#include "platform/report/Spool.h"

#include <QDir>
#include <QTemporaryDir>

using namespace reporttest;
using platform::db::Backend;
using platform::db::Connection;

namespace {

// Group G of each row, and its amount: groups of uneven length so that groups and pages cross
// the blocks of the spool.
struct Row
{
    QString group;
    int n;
    double amount;
};

QVector<Row> sampleRows()
{
    QVector<Row> rows;
    const QStringList groups = {QStringLiteral("กลาง"), QStringLiteral("North"),
                                QStringLiteral("ใต้"), QStringLiteral("West")};
    const int lengths[] = {300, 7, 450, 243};
    int n = 0;
    for (int g = 0; g < 4; ++g) {
        for (int i = 0; i < lengths[g]; ++i) {
            ++n;
            rows.append({groups.at(g), n, (n % 17) * 2.5});
        }
    }
    return rows;
}

std::unique_ptr<Connection> database(fixtures::Workspace &ws, const QVector<Row> &rows)
{
    auto c = ws.open(QStringLiteral("R"), true);
    switch (c->backend()) {
    case Backend::PostgreSQL:
        c->execute("CREATE TABLE T (G VARCHAR(20), N INTEGER, Amount NUMERIC(18,2))");
        break;
    case Backend::SqlServer:
        c->execute("CREATE TABLE T (G NVARCHAR(20), N INT, Amount DECIMAL(18,2))");
        break;
    case Backend::SQLite:
        c->execute("CREATE TABLE T (G TEXT, N INTEGER, Amount NUMERIC)");
        break;
    }
    c->execute("CREATE TABLE D (N INTEGER, Piece INTEGER)");
    c->database().transaction();
    for (const Row &r : rows) {
        c->execute("INSERT INTO T VALUES (:G, :N, :A)",
                   {{"G", r.group}, {"N", r.n}, {"A", r.amount}});
        if (r.n % 5 == 0) {
            for (int p = 1; p <= r.n % 3 + 1; ++p)
                c->execute("INSERT INTO D VALUES (:N, :P)", {{"N", r.n}, {"P", p}});
        }
    }
    c->database().commit();
    return c;
}

// Page N of M in the page header, group totals ahead in the group header and after the group
// in its footer, a report total in the summary; with `details` each row lists its pieces.
Template grouped(bool details)
{
    const QString dataSets = QStringLiteral(
        "<dataSet name=\"Q\"><sql>SELECT G, N, Amount FROM T ORDER BY N</sql></dataSet>"
        "<dataSet name=\"P\" master=\"Q\"><sql>SELECT Piece FROM D WHERE N = :N ORDER BY "
        "Piece</sql></dataSet>");
    QString bands = QStringLiteral(
        "<band type=\"pageHeader\" name=\"PH\" height=\"5\">"
        "<text name=\"P\" x=\"0\" y=\"0\" width=\"80\" height=\"5\">page [PAGE#] of "
        "[TOTALPAGES]</text></band>"
        "<band type=\"groupHeader\" name=\"GH\" height=\"5\" condition=\"[Q.G]\">"
        "<text name=\"H\" x=\"0\" y=\"0\" width=\"80\" height=\"5\">[Q.G] [SUM([Q.Amount])] "
        "[COUNT(MD)]</text></band>"
        "<band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"5\">"
        "<text name=\"R\" x=\"0\" y=\"0\" width=\"80\" height=\"5\">[Q.N] [Q.Amount]</text></band>");
    if (details)
        bands += QStringLiteral(
            "<band type=\"detailData\" name=\"DD\" dataSet=\"P\" height=\"5\">"
            "<text name=\"D\" x=\"0\" y=\"0\" width=\"80\" height=\"5\">piece [P.Piece]</text></band>");
    bands += QStringLiteral(
        "<band type=\"groupFooter\" name=\"GF\" height=\"5\" group=\"GH\">"
        "<text name=\"F\" x=\"0\" y=\"0\" width=\"80\" height=\"5\">end [Q.G] "
        "[SUM([Q.Amount])]</text></band>"
        "<band type=\"reportSummary\" name=\"SU\" height=\"5\">"
        "<text name=\"S\" x=\"0\" y=\"0\" width=\"80\" height=\"5\">all [SUM([Q.Amount])] "
        "[COUNT(MD)]</text></band>");
    return templateOf(bands, dataSets);
}

QStringList texts(const PreparedReport &r)
{
    QStringList out;
    for (const PreparedPage &p : r.pages) {
        for (const PreparedItem &it : p.items)
            out.append(it.text);
        out.append(QStringLiteral("--"));
    }
    return out;
}

QString number(double v)
{
    return Value(v).toText();
}

} // namespace

class TestSpool : public QObject
{
    Q_OBJECT

private slots:
    void rowsReadBackAsWritten();
    void passesAgreeWhereverTheRowsAreKept_data();
    void passesAgreeWhereverTheRowsAreKept();
    void temporaryFileGoesWithTheRun_data();
    void temporaryFileGoesWithTheRun();
    void twoDetailBandsKeepTheirOwnRows();
};

void TestSpool::rowsReadBackAsWritten()
{
    // Two tables filled one after the other into one spool that keeps nothing in memory, then
    // read out of order, so that blocks are read back from the file and the cache turns over.
    TempFolder tmp;
    const QVector<QVariant> kinds
        = {QVariant(QStringLiteral("น้ำหนัก")), QVariant(qlonglong(1) << 40), QVariant(2.675),
           QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 7))),
           QVariant(QByteArray("\0\1\2", 3)), QVariant(QMetaType(QMetaType::QString)),
           QVariant(QMetaType(QMetaType::Double)), QVariant(QString()), QVariant(),
           QVariant(QDate(1999, 12, 31)), QVariant(true), QVariant(-7),
           QVariant(QDateTime(QDate(2024, 3, 5), QTime(7, 0), Qt::UTC)),
           QVariant(QTime(1, 2, 3)), QVariant(QMetaType(QMetaType::QDateTime))};
    RowSpool spool(0);
    QVERIFY(spool.filePath().isEmpty()); // nothing made before there is something to keep
    SpooledTable a(spool);
    SpooledTable b(spool);
    a.setFields({QStringLiteral("K"), QStringLiteral("Row")});
    b.setFields({QStringLiteral("Only")});
    const int rows = 3 * RowSpool::rowsPerBlock + 5;
    for (int r = 0; r < rows; ++r)
        a.append({kinds.at(r % kinds.size()), r});
    a.finish();
    for (int r = 0; r < 10; ++r)
        b.append({QStringLiteral("b%1").arg(r)});
    b.finish();
    QVERIFY(QFileInfo::exists(spool.filePath()));
    QCOMPARE(QFileInfo(spool.filePath()).absolutePath(), QFileInfo(tmp.path()).absoluteFilePath());
    QCOMPARE(a.rowCount(), rows);
    QCOMPARE(a.fieldIndex(QStringLiteral("row")), 1);
    for (int step = 0; step < rows; ++step) {
        const int r = (step * 389) % rows; // every row once, in a scattered order
        const QVariant &want = kinds.at(r % kinds.size());
        const QVariant got = a.value(r, 0);
        QCOMPARE(got.metaType(), want.metaType());
        QCOMPARE(got.isNull(), want.isNull());
        QCOMPARE(got, want);
        if (want.typeId() == QMetaType::QDateTime && !want.isNull())
            QCOMPARE(got.toDateTime().timeSpec(), want.toDateTime().timeSpec());
        QCOMPARE(a.value(r, 1).toInt(), r);
        QCOMPARE(b.value(r % 10, 0).toString(), QStringLiteral("b%1").arg(r % 10));
    }
    QVERIFY(!a.value(rows, 0).isValid());
    QVERIFY(!a.value(0, 2).isValid());
    QVERIFY(!a.value(-1, 0).isValid());

    // A block spool within its budget keeps its blocks in memory, and moves all of them to a
    // file once the budget is passed.
    BlockSpool blocks(10);
    blocks.append(QByteArray("12345"));
    QVERIFY(blocks.filePath().isEmpty());
    QCOMPARE(blocks.memoryBytes(), 5);
    blocks.append(QByteArray("678901"));
    QVERIFY(!blocks.filePath().isEmpty());
    QCOMPARE(blocks.memoryBytes(), 0);
    QCOMPARE(blocks.at(0), QByteArray("12345"));
    QCOMPARE(blocks.at(1), QByteArray("678901"));
    // Written and read in turn, as the preview adds pages while one is shown.
    blocks.append(QByteArray("abc"));
    QCOMPARE(blocks.at(0), QByteArray("12345"));
    blocks.append(QByteArray("defg"));
    QCOMPARE(blocks.at(2), QByteArray("abc"));
    QCOMPARE(blocks.at(3), QByteArray("defg"));
    const QString file = blocks.filePath();
    blocks.clear();
    QVERIFY(!QFileInfo::exists(file));
    QCOMPARE(blocks.size(), 0);
}

void TestSpool::passesAgreeWhereverTheRowsAreKept_data()
{
    fixtures::BackendRows rows;
    QTest::addColumn<bool>("details");
    rows.newRow("grouped") << false;
    rows.newRow("grouped, with detail rows") << true;
}

void TestSpool::passesAgreeWhereverTheRowsAreKept()
{
    FIXTURE_BACKEND();
    QFETCH(bool, details);
    fixtures::Workspace ws;
    TempFolder tmp;
    const QVector<Row> data = sampleRows();
    auto db = database(ws, data);
    auto writer = ws.open(QStringLiteral("R"));

    // The totals and the page count the pages must show.
    QMap<QString, QPair<double, int>> groupTotals;
    double total = 0;
    for (const Row &r : data) {
        groupTotals[r.group].first += r.amount;
        groupTotals[r.group].second += 1;
        total += r.amount;
    }

    auto runWith = [&](qint64 budget, bool changeBetweenPasses) {
        Report r;
        r.setTemplate(grouped(details));
        r.setTextMeasurer(std::make_unique<FixedMeasurer>());
        r.setConnection(*db);
        r.setRowMemoryBudget(budget);
        bool changed = false;
        bool spooledToFile = false;
        r.setProgressHandler([&](const Progress &p) {
            if (p.pass == 2 && !filesIn(tmp.path()).isEmpty())
                spooledToFile = true;
            if (changeBetweenPasses && p.pass == 2 && !changed) {
                // Another user changes the data while the report is laid out.
                writer->execute("DELETE FROM T WHERE N < 100");
                writer->execute("UPDATE T SET Amount = Amount + 1000");
                writer->execute("INSERT INTO T VALUES ('North', 5000, 1)");
                writer->execute("DELETE FROM D");
                changed = true;
            }
            return true;
        });
        PreparedReport out = r.prepare();
        if (changeBetweenPasses)
            [&] { QVERIFY(changed); }();
        return std::make_pair(std::move(out), spooledToFile);
    };

    const auto [inMemory, memoryUsedFile] = runWith(qint64(1) << 30, false);
    QVERIFY(!memoryUsedFile);
    const QStringList expected = texts(inMemory);

    // What the pages show is what the rows say.
    const int pages = int(inMemory.pages.size());
    QVERIFY(pages > 20);
    for (int p = 0; p < pages; ++p)
        QCOMPARE(inMemory.pages.at(p).items.at(0).text,
                 QStringLiteral("page %1 of %2").arg(p + 1).arg(pages));
    for (auto it = groupTotals.cbegin(); it != groupTotals.cend(); ++it) {
        QVERIFY2(expected.contains(QStringLiteral("%1 %2 %3")
                                       .arg(it.key(), number(it->first))
                                       .arg(it->second)),
                 qPrintable(it.key()));
        QVERIFY(expected.contains(QStringLiteral("end %1 %2").arg(it.key(), number(it->first))));
    }
    QVERIFY(expected.contains(QStringLiteral("all %1 %2").arg(number(total)).arg(data.size())));
    QCOMPARE(expected.count(QStringLiteral("piece 1")), details ? data.size() / 5 : 0);

    // The same pages with every row kept in the temporary file, and when the data changes
    // after the first pass: each data set is read once, and both passes lay out those rows.
    const auto [onDisk, diskUsedFile] = runWith(0, false);
    QVERIFY(diskUsedFile);
    QCOMPARE(texts(onDisk), expected);
    QCOMPARE(describe(onDisk), describe(inMemory));
    const auto [changed, changedUsedFile] = runWith(0, true);
    QCOMPARE(texts(changed), expected);
    QVERIFY(filesIn(tmp.path()).isEmpty());
}

void TestSpool::temporaryFileGoesWithTheRun_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("completed") << QStringLiteral("completed");
    QTest::newRow("cancelled in the second pass") << QStringLiteral("cancelled");
    QTest::newRow("failed in the second pass") << QStringLiteral("failed");
    QTest::newRow("written page by page") << QStringLiteral("sink");
}

void TestSpool::temporaryFileGoesWithTheRun()
{
    QFETCH(QString, ending);
    TempFolder tmp;
    QStringList groups;
    for (int i = 0; i < 2000; ++i)
        groups.append(i < 1000 ? QStringLiteral("A") : QStringLiteral("B"));
    Report r;
    // The header fails to evaluate in the second pass when asked to: the page count it reads
    // is known only then.
    const QString failing = ending == QLatin1String("failed")
        ? QStringLiteral(" [IF([TOTALPAGES] > 0, NOSUCHFUNCTION(1), 0)]")
        : QString();
    r.setTemplate(templateOf(
        QStringLiteral("<band type=\"pageHeader\" name=\"PH\" height=\"5\"><text name=\"P\" "
                       "x=\"0\" y=\"0\" width=\"80\" height=\"5\">[PAGE#] / [TOTALPAGES]%1</text>"
                       "</band><band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"5\">"
                       "<text name=\"R\" x=\"0\" y=\"0\" width=\"80\" height=\"5\">[Q.N]</text>"
                       "</band>")
            .arg(failing)));
    r.setTextMeasurer(std::make_unique<FixedMeasurer>());
    r.setDataProvider(rowsOf(groups));
    r.setRowMemoryBudget(1024);
    QStringList seen;
    r.setProgressHandler([&](const Progress &p) {
        if (seen.isEmpty())
            seen = filesIn(tmp.path());
        return !(ending == QLatin1String("cancelled") && p.pass == 2 && p.rows > 500);
    });
    try {
        if (ending == QLatin1String("sink")) {
            class Count final : public PageSink
            {
            public:
                int pages = 0;
                void page(PreparedPage &&, const PreparedReport &) override { ++pages; }
                void restart() override { pages = 0; }
            } sink;
            QCOMPARE(r.prepare(sink), 134);
            QCOMPARE(sink.pages, 134);
        } else {
            QCOMPARE(r.prepare().pages.size(), 134);
        }
        QVERIFY(ending == QLatin1String("completed") || ending == QLatin1String("sink"));
    } catch (const Cancelled &) {
        QCOMPARE(ending, QStringLiteral("cancelled"));
    } catch (const platform::Error &e) {
        QCOMPARE(ending, QStringLiteral("failed"));
        QVERIFY2(e.message().contains(QLatin1String("\"PH\"")), qPrintable(e.message()));
    }
    QCOMPARE(seen.size(), 1); // the rows were kept in a file while the report ran
    QVERIFY2(filesIn(tmp.path()).isEmpty(), qPrintable(filesIn(tmp.path()).join(u' ')));
}

void TestSpool::twoDetailBandsKeepTheirOwnRows()
{
    // Each master row reads both of its detail data sets before it is laid out; the first
    // one's table must stay where it is while the second is kept beside it (and while the
    // tables of hundreds of rows before it are kept for the second pass).
    const QString dataSets = QStringLiteral(
        "<dataSet name=\"Q\"><sql>SELECT N FROM T</sql></dataSet>"
        "<dataSet name=\"A\" master=\"Q\"><sql>SELECT X FROM A WHERE N = :N</sql></dataSet>"
        "<dataSet name=\"B\" master=\"Q\"><sql>SELECT Y FROM B WHERE N = :N</sql></dataSet>");
    const int masters = 700;
    auto provider = std::make_shared<FunctionDataProvider>(
        [](const DataSetDef &d, const ParameterValue &param) {
            DataTable t;
            if (d.name == QLatin1String("Q")) {
                t.fields = {QStringLiteral("N")};
                for (int n = 1; n <= masters; ++n)
                    t.rows.append(QVector<QVariant> {n});
                return t;
            }
            const int n = param(QStringLiteral("N")).toInt();
            t.fields = {d.name == QLatin1String("A") ? QStringLiteral("X") : QStringLiteral("Y")};
            for (int i = 1; i <= (d.name == QLatin1String("A") ? 2 : 1); ++i)
                t.rows.append({QStringLiteral("%1%2.%3").arg(d.name).arg(n).arg(i)});
            return t;
        });
    auto band = [](const QString &name, const QString &kind, const QString &dataSet,
                   const QString &text) {
        return QStringLiteral("<band type=\"%1\" name=\"%2\" dataSet=\"%3\" height=\"5\">"
                              "<text name=\"T\" x=\"0\" y=\"0\" width=\"80\" "
                              "height=\"5\">%4</text></band>")
            .arg(kind, name, dataSet, text);
    };
    Report r;
    r.setTemplate(templateOf(
        QStringLiteral("<band type=\"pageHeader\" name=\"PH\" height=\"5\"><text name=\"P\" "
                       "x=\"0\" y=\"0\" width=\"80\" height=\"5\">[PAGE#]/[TOTALPAGES]</text>"
                       "</band>")
            + band("MD", "masterData", "Q", "[Q.N]") + band("DA", "detailData", "A", "[A.X]")
            + band("DB", "detailData", "B", "[B.Y]"),
        dataSets));
    r.setTextMeasurer(std::make_unique<FixedMeasurer>());
    r.setDataProvider(provider);
    QStringList want;
    for (int n = 1; n <= masters; ++n)
        want << QString::number(n) << QStringLiteral("A%1.1").arg(n)
             << QStringLiteral("A%1.2").arg(n) << QStringLiteral("B%1.1").arg(n);
    QStringList got;
    for (const QString &t : texts(r.prepare())) {
        if (t != QLatin1String("--") && !t.contains(u'/'))
            got.append(t);
    }
    QCOMPARE(got, want);
}

QTEST_GUILESS_MAIN(TestSpool)
#include "tst_spool.moc"
