/*
 * Runs the SQL fragments a Dialect builds, and the patterns the LIKE helpers build, against a real
 * database, and compares what comes back with fixed expectations. A test that needs a database
 * opens its own Workspace, fills the Word table through wordDb, and reads the answer with scalar
 * or words. The exact wording of limited selects, escaped patterns and cut strings is compared as
 * plain text, with no connection open.
 */
#include "fixtures/Workspace.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QTest>

using namespace platform;
using namespace platform::db;

namespace {

// A database of the workspace's backend with a table of words for the LIKE cases.
std::unique_ptr<Connection> wordDb(fixtures::Workspace &ws)
{
    auto c = ws.open("T", true);
    switch (c->backend()) {
    case Backend::PostgreSQL:
        c->execute("CREATE TABLE Word (Text VARCHAR(100), Amount NUMERIC(18,4), Day TIMESTAMP(3))");
        break;
    case Backend::SqlServer:
        // NVARCHAR keeps the Thai words intact; a VARCHAR column would store them in the code page
        // of its collation.
        c->execute("CREATE TABLE Word (Text NVARCHAR(100), Amount DECIMAL(18,4), Day DATETIME)");
        break;
    case Backend::SQLite:
        c->execute("CREATE TABLE Word (Text TEXT, Amount NUMERIC, Day TEXT)");
        break;
    }
    // Words with a special character have a near twin that an unescaped pattern would also find:
    // A_B beside AXB, 100% beside "100 บาท", a!b beside ab. Only Text is filled in, so Amount and
    // Day stay NULL, which the null cases read from the row 'x'.
    const QStringList words {"100%", "100 บาท", "A_B", "AXB",      "[x]",
                             "x",    "a!b",     "ab",  "สีแดง_เข้ม", "สีแดงเข้ม"};
    for (const QString &w : words)
        c->execute("INSERT INTO Word (Text) VALUES (:T)", {{"T", w}});
    return c;
}

// The SQL of a case needs the dialect of an open connection, which the data function does not
// have. A row therefore carries one of these tags as an int, and the switch in expressions() turns
// it into SQL.
enum class Piece {
    Decimal2,
    Decimal1,
    Negative,
    NullDecimal,
    Date,
    NullDate,
    Year,
    Concat,
    NumberText,
    Limit,
    LimitDistinct
};

// Returns the first column of the first row. An empty result gives a null QVariant, so a caller
// cannot tell "no row" from a NULL value.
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
    // The patterns mark literal wildcards with "!", which the database takes as an escape only if
    // the statement declares it, so likeEscape() has to follow the LIKE operand directly.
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
    // Each row is an expression of the backend's dialect, evaluated by the backend.
    void expressions_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<int>("piece");
        // A null QVariant here means the database must return NULL. Other values are compared as
        // text, so the integer type a driver returns does not matter, while the trailing zero of
        // 12.50 does.
        QTest::addColumn<QVariant>("expected");
        rows.newRow("two decimals") << int(Piece::Decimal2) << QVariant("12.50");
        rows.newRow("rounded") << int(Piece::Decimal1) << QVariant("2.1");
        rows.newRow("negative") << int(Piece::Negative) << QVariant("-3.00");
        rows.newRow("null stays null") << int(Piece::NullDecimal) << QVariant();
        rows.newRow("date as day/month/year") << int(Piece::Date) << QVariant("05/03/2026");
        rows.newRow("null date") << int(Piece::NullDate) << QVariant();
        rows.newRow("year") << int(Piece::Year) << QVariant(2026);
        rows.newRow("null part of a concatenation reads empty")
            << int(Piece::Concat) << QVariant("ก ข");
        rows.newRow("number as text") << int(Piece::NumberText) << QVariant("42");
        rows.newRow("first rows of a select") << int(Piece::Limit) << QVariant(3);
        rows.newRow("first rows of a distinct select") << int(Piece::LimitDistinct) << QVariant(1);
    }
    void expressions()
    {
        FIXTURE_BACKEND();
        QFETCH(int, piece);
        QFETCH(QVariant, expected);
        fixtures::Workspace ws;
        auto c = wordDb(ws);
        const Dialect &d = c->dialect();
        // A date-time column of the backend holds the day.
        c->execute("INSERT INTO Word (Text, Day) VALUES ('D', :D)",
                   {{"D", d.toDb(QDateTime(QDate(2026, 3, 5), QTime(8, 0)))}});
        // Subqueries put a stored column value, rather than a literal, into the dialect's
        // expression. The row 'x' has no Day and so supplies the NULL.
        const QString day = "(SELECT Day FROM Word WHERE Text = 'D')";
        const QString nullDay = "(SELECT Day FROM Word WHERE Text = 'x')";
        QString sql;
        switch (Piece(piece)) {
        case Piece::Decimal2:
            sql = "SELECT " + d.decimalToText("12.5", 2);
            break;
        case Piece::Decimal1:
            sql = "SELECT " + d.decimalToText("2.125", 1);
            break;
        case Piece::Negative:
            sql = "SELECT " + d.decimalToText("-3", 2);
            break;
        case Piece::NullDecimal:
            sql = "SELECT " + d.decimalToText("(SELECT Amount FROM Word WHERE Text = 'x')", 2);
            break;
        case Piece::Date:
            sql = "SELECT " + d.dateToText(day);
            break;
        case Piece::NullDate:
            sql = "SELECT " + d.dateToText(nullDay);
            break;
        case Piece::Year:
            sql = "SELECT " + d.yearOf(day);
            break;
        case Piece::Concat:
            // No row has the text 'none', so the second part is NULL. It must count as empty,
            // leaving "ก", a space and "ข", and not turn the whole result into NULL.
            sql = "SELECT "
                + d.concat({"'ก'", "(SELECT Text FROM Word WHERE Text = 'none')", "' '", "'ข'"});
            break;
        case Piece::NumberText:
            sql = "SELECT " + d.numberToText("42");
            break;
        case Piece::Limit:
            // The table holds eleven rows by now, so a count of 3 shows that the limit took
            // effect. SQL Server accepts ORDER BY inside a derived table only together with a
            // clause such as TOP, and wants the alias L.
            sql = "SELECT COUNT(*) FROM (" + d.limitSelect("SELECT Text FROM Word ORDER BY Text", 3)
                + ") L";
            break;
        case Piece::LimitDistinct:
            // DISTINCT reduces the constant to one row, so the count is 1; if the keyword were
            // lost, the limit of 5 would let five rows through. The lower-case spelling also
            // checks that the keywords are matched regardless of case.
            sql = "SELECT COUNT(*) FROM (" + d.limitSelect("select distinct 1 AS One FROM Word", 5)
                + ") L";
            break;
        }
        const QVariant got = scalar(*c, sql);
        // NULL is checked apart because a null QVariant converts to an empty string, and comparing
        // texts alone would accept '' in its place.
        if (expected.isNull())
            QVERIFY2(got.isNull(), qPrintable(got.toString()));
        else
            QCOMPARE(got.toString(), expected.toString());
    }

    void currentDateTimeAndBoundDates_data() { fixtures::addBackendRows(); }
    void currentDateTimeAndBoundDates()
    {
        FIXTURE_BACKEND();
        fixtures::Workspace ws;
        auto c = wordDb(ws);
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
        // TOP goes behind SELECT or SELECT DISTINCT, with the leading space, letter case and line
        // break of the statement kept; LIMIT goes at the end, after any ORDER BY.
        QTest::addColumn<int>("backend");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("limited");
        QTest::newRow("SQL Server") << int(Backend::SqlServer) << "Select UnitName From U"
                                    << "Select TOP 1 UnitName From U";
        QTest::newRow("SQL Server, distinct")
            << int(Backend::SqlServer) << " SELECT DISTINCT a FROM t"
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
        // The dialect is created without a connection, so the SQL Server rows need no server.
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
        // Each of %, _, [ and ! gets a "!" in front. The bracket is included because SQL Server
        // reads it as the start of a character set.
        QTest::newRow("wildcards and the escape character")
            << "1%_[!" << true << 20 << "%1!%!_![!!%";
        // "AB%%" is cut to "AB%", then escaped to "AB!%", then given its closing wildcard. Cutting
        // the escaped text instead would leave "AB!", whose "!" would make that closing % literal.
        QTest::newRow("cut before escaping") << "AB%%" << false << 3 << "AB!%%";
        QTest::newRow("no length: whole") << "ABCDEF" << false << 0 << "ABCDEF%";
    }
    void likePatterns()
    {
        QFETCH(QString, typed);
        QFETCH(bool, contains);
        QFETCH(int, maxLength);
        QFETCH(QString, pattern);
        QCOMPARE(
            likePattern(typed, contains ? LikeMatch::Contains : LikeMatch::StartsWith, maxLength),
            pattern);
    }

    void fitToColumnKeepsSurrogatePairs()
    {
        // Lengths count UTF-16 units: a Thai letter takes one, the emoji two. "ab" plus the emoji
        // is thus 4 long, and a limit of 3 drops the whole emoji rather than keep half a pair. A
        // limit of -1 cuts nothing.
        const QString thai(20000, QChar(0x0E01));
        QCOMPARE(fitToColumn(thai, 100), QString(100, QChar(0x0E01)));
        const QString withEmoji = QStringLiteral("ab") + QString::fromUcs4(U"\U0001F600");
        QCOMPARE(fitToColumn(withEmoji, 3), QString("ab"));
        QCOMPARE(fitToColumn(withEmoji, 4), withEmoji);
        QCOMPARE(fitToColumn("abc", -1), QString("abc"));
    }

    void typedWildcardsMatchLiterally_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        rows.newRow("percent") << "%" << QStringList {"100%"};
        rows.newRow("underscore") << "_" << QStringList {"A_B", "สีแดง_เข้ม"};
        rows.newRow("underscore between letters") << "A_B" << QStringList {"A_B"};
        rows.newRow("bracket") << "[x" << QStringList {"[x]"};
        rows.newRow("escape character") << "!" << QStringList {"a!b"};
        rows.newRow("Thai with underscore") << "แดง_" << QStringList {"สีแดง_เข้ม"};
        // likePattern cuts this to 100 letters before the two wildcards are added; the shortened
        // pattern must still run and find nothing.
        rows.newRow("20,000 Thai letters") << QString(20000, QChar(0x0E01)) << QStringList {};
    }
    void typedWildcardsMatchLiterally()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        fixtures::Workspace ws;
        auto c = wordDb(ws);
        QStringList got = words(*c, likePattern(typed, LikeMatch::Contains, 100));
        got.sort(); // the backends' collations order these texts differently
        // Both lists go through the same QStringList sort, so the comparison depends only on which
        // words were found.
        found.sort();
        QCOMPARE(got, found);
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestDialectLike)
#include "tst_dialect_like.moc"
