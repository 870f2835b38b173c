#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;
using namespace platform::db;

namespace {

// A fresh SQLite database with a table of words for the LIKE cases.
std::unique_ptr<Connection> sqlite(const QTemporaryDir &dir)
{
    QFile f(dir.filePath("T.sqlite"));
    f.open(QIODevice::WriteOnly);
    f.close();
    BackendOptions o;
    o.dataFolder = dir.path();
    auto c = std::make_unique<Connection>("T", o);
    c->params() = {"DATABASE NAME=T"};
    c->execute("CREATE TABLE Word (Text TEXT, Amount NUMERIC, Day TEXT)");
    const QStringList words {"100%", "100 บาท", "A_B", "AXB", "[x]", "x", "a!b", "ab", "สีแดง_เข้ม",
                             "สีแดงเข้ม"};
    for (const QString &w : words)
        c->execute("INSERT INTO Word (Text) VALUES (:T)", {{"T", w}});
    return c;
}

QVariant scalar(Connection &c, const QString &sql, const QVariantHash &params = {})
{
    Query q(c, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0, 0);
}

QStringList words(Connection &c, const QString &pattern)
{
    Query q(c, "SELECT Text FROM Word WHERE Text LIKE :P" + likeEscape() + " ORDER BY Text");
    q.setParam("P", pattern);
    q.open();
    QStringList out;
    for (int r = 0; r < q.rowCount(); ++r)
        out << q.value(r, "Text").toString();
    return out;
}

} // namespace

class TestDialectLike : public QObject
{
    Q_OBJECT

private slots:
    void expressionsOnSqlite_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("expected");
        auto d = Dialect::create(Backend::SQLite);
        QTest::newRow("two decimals") << "SELECT " + d->decimalToText("12.5", 2) << QVariant("12.50");
        QTest::newRow("rounded") << "SELECT " + d->decimalToText("2.125", 1) << QVariant("2.1");
        QTest::newRow("negative") << "SELECT " + d->decimalToText("-3", 2) << QVariant("-3.00");
        QTest::newRow("null stays null")
            << "SELECT " + d->decimalToText("NULL", 2) << QVariant();
        QTest::newRow("date as day/month/year")
            << "SELECT " + d->dateToText("'2026-03-05 08:00:00'") << QVariant("05/03/2026");
        QTest::newRow("null date") << "SELECT " + d->dateToText("NULL") << QVariant();
        QTest::newRow("year") << "SELECT " + d->yearOf("'2026-03-05 08:00:00'") << QVariant(2026);
        QTest::newRow("null part of a concatenation reads empty")
            << "SELECT " + d->concat({"'ก'", "NULL", "' '", "'ข'"}) << QVariant("ก ข");
        QTest::newRow("number as text") << "SELECT " + d->numberToText("42") << QVariant("42");
        QTest::newRow("first rows of a select")
            << "SELECT COUNT(*) FROM ("
                   + d->limitSelect("SELECT Text FROM Word ORDER BY Text", 3) + ")"
            << QVariant(3);
        QTest::newRow("first rows of a distinct select")
            << "SELECT COUNT(*) FROM (" + d->limitSelect("select distinct 1 FROM Word", 5) + ")"
            << QVariant(1);
    }
    void expressionsOnSqlite()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, expected);
        QTemporaryDir dir;
        auto c = sqlite(dir);
        const QVariant got = scalar(*c, sql);
        if (expected.isNull())
            QVERIFY2(got.isNull(), qPrintable(got.toString()));
        else
            QCOMPARE(got.toString(), expected.toString());
    }

    void currentDateTimeAndBoundDates()
    {
        QTemporaryDir dir;
        auto c = sqlite(dir);
        const Dialect &d = c->dialect();
        const int year = scalar(*c, "SELECT " + d.yearOf(d.currentDateTime())).toInt();
        QCOMPARE(year, QDate::currentDate().year());
        // A bound date goes through toDb and reads back as its day.
        const QVariant bound = d.toDb(QDateTime(QDate(2025, 12, 31), QTime(23, 59)));
        QCOMPARE(scalar(*c, "SELECT " + d.dateToText(":D"), {{"D", bound}}).toString(),
                 QString("31/12/2025"));
    }

    void limitSelectPerBackend_data()
    {
        QTest::addColumn<int>("backend");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("limited");
        QTest::newRow("SQL Server") << int(Backend::SqlServer) << "Select UnitName From U"
                                    << "Select TOP 1 UnitName From U";
        QTest::newRow("SQL Server, distinct") << int(Backend::SqlServer) << " SELECT DISTINCT a FROM t"
                                              << " SELECT DISTINCT TOP 1 a FROM t";
        QTest::newRow("SQL Server, line break after the keyword")
            << int(Backend::SqlServer) << "select\na from t"
            << "select\nTOP 1 a from t";
        QTest::newRow("PostgreSQL") << int(Backend::PostgreSQL) << "SELECT a FROM t ORDER BY a"
                                    << "SELECT a FROM t ORDER BY a LIMIT 1";
        QTest::newRow("SQLite") << int(Backend::SQLite) << "SELECT a FROM t"
                                << "SELECT a FROM t LIMIT 1";
    }
    void limitSelectPerBackend()
    {
        QFETCH(int, backend);
        QFETCH(QString, select);
        QFETCH(QString, limited);
        auto d = Dialect::create(Backend(backend));
        QCOMPARE(d->limitSelect(select, 1), limited);
        // A name that only begins with the keyword is no select.
        QVERIFY_THROWS_EXCEPTION(Error, d->limitSelect("SELECTED FROM t", 1));
        QVERIFY_THROWS_EXCEPTION(Error, d->limitSelect("UPDATE t SET a = 1", 1));
    }

    void likePatterns_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("plain text, begins with") << "SP69" << false << 20 << "SP69%";
        QTest::newRow("plain text, contains") << "แดง" << true << 20 << "%แดง%";
        QTest::newRow("empty") << "" << true << 20 << "%%";
        QTest::newRow("wildcards and the escape character")
            << "1%_[!" << true << 20 << "%1!%!_![!!%";
        QTest::newRow("cut before escaping") << "AB%%" << false << 3 << "AB!%%";
        QTest::newRow("no length: whole") << "ABCDEF" << false << 0 << "ABCDEF%";
    }
    void likePatterns()
    {
        QFETCH(QString, typed);
        QFETCH(bool, contains);
        QFETCH(int, maxLength);
        QFETCH(QString, pattern);
        QCOMPARE(likePattern(typed, contains ? LikeMatch::Contains : LikeMatch::StartsWith,
                             maxLength),
                 pattern);
    }

    void fitToColumnKeepsSurrogatePairs()
    {
        const QString thai(20000, QChar(0x0E01));
        QCOMPARE(fitToColumn(thai, 100), QString(100, QChar(0x0E01)));
        const QString withEmoji = QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600");
        QCOMPARE(fitToColumn(withEmoji, 3), QString("ab"));
        QCOMPARE(fitToColumn(withEmoji, 4), withEmoji);
        QCOMPARE(fitToColumn("abc", -1), QString("abc"));
    }

    void typedWildcardsMatchLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("percent") << "%" << QStringList {"100%"};
        QTest::newRow("underscore") << "_" << QStringList {"A_B", "สีแดง_เข้ม"};
        QTest::newRow("underscore between letters") << "A_B" << QStringList {"A_B"};
        QTest::newRow("bracket") << "[x" << QStringList {"[x]"};
        QTest::newRow("escape character") << "!" << QStringList {"a!b"};
        QTest::newRow("Thai with underscore") << "แดง_" << QStringList {"สีแดง_เข้ม"};
        QTest::newRow("20,000 Thai letters") << QString(20000, QChar(0x0E01)) << QStringList {};
    }
    void typedWildcardsMatchLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        QTemporaryDir dir;
        auto c = sqlite(dir);
        QCOMPARE(words(*c, likePattern(typed, LikeMatch::Contains, 100)), found);
    }
};

QTEST_GUILESS_MAIN(TestDialectLike)
#include "tst_dialect_like.moc"
