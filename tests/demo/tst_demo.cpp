/*
 * Builds the demo databases from the SQL scripts in the source tree and checks their schema, their
 * contents, the volume generator and the command-line tool, mostly on SQLite. initTestCase makes
 * one configuration and one business database that the data-driven tests only query; tests that
 * add rows or run the tool work in a temporary folder of their own. The free functions serve those
 * checks: freshDatabase opens an empty file, scalar, count and rowsOf read results, and tablesOf
 * parses a script so that the three backends' schemas can be compared as text, without a server.
 */
#include "demo/DemoData.h"
#include "demo/DemoRules.h"
#include "fixtures/Workspace.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SqlScript.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashSeed>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <memory>

using platform::Error;
using platform::db::BackendOptions;
using platform::db::Connection;
using platform::db::Query;

namespace {

// The macro is a string literal joined to "/db" at compile time, so the tests need the source tree
// at the same place when they run.
const QString sourceDb = QStringLiteral(RPQLX_SOURCE_DIR "/db");
// Several expected values spell this year out: the prefix SP24, the period ending 2024-02-29 and
// the generator's date ranges. Changing it means changing them as well.
constexpr int runYear = 2024;

// An empty SQLite database `name` in `dir`.
std::unique_ptr<Connection> freshDatabase(const QTemporaryDir &dir, const QString &name)
{
    // A zero-length file is a valid empty SQLite database. WriteOnly also truncates, so a file
    // already there under this name is emptied.
    QFile f(dir.filePath(name + QStringLiteral(".sqlite")));
    // The QtTest check macros leave a function with a plain return, which a helper returning a
    // value cannot use, so a failure here ends the whole run.
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(f.fileName()));
    f.close();
    BackendOptions o;
    o.dataFolder = dir.path();
    auto c = std::make_unique<Connection>(name, o);
    // This parameter picks the file, not the connection's own name: toolCreatesKeepsAndRebuilds
    // opens QLX.sqlite through a connection called CHECK.
    c->params() = {QStringLiteral("DATABASE NAME=") + name};
    return c;
}

// Returns the first field of the first row. A result without rows gives an invalid QVariant, which
// reads as an empty text or as 0, so it fails against an expected text that is not empty.
QVariant scalar(Connection &c, const QString &sql)
{
    Query q(c, sql);
    q.open();
    return q.isEmpty() ? QVariant() : q.value(0, 0);
}

// For statements that yield one integer, COUNT(*) as well as MAX(Id). A value that does not
// convert to a number comes back as 0, not as an error.
int count(Connection &c, const QString &sql)
{
    return scalar(c, sql).toInt();
}

// Every row of a statement's result, each as its values joined by '|'.
QStringList rowsOf(Connection &c, const QString &sql)
{
    // A null value turns into an empty text, so NULL and '' look alike in the comparison.
    Query q(c, sql);
    q.open();
    QStringList rows;
    for (int r = 0; r < q.rowCount(); ++r) {
        QStringList values;
        for (int f = 0; f < q.fieldCount(); ++f)
            values << q.value(r, f).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// SQLite keeps its own objects, such as the automatic indexes behind primary keys, under names
// starting with sqlite; the filter leaves them out. The fixed order lets two lists be compared
// directly.
QStringList objectNames(Connection &c, const QString &type)
{
    Query q(c,
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = :T AND name NOT LIKE "
                           "'sqlite%' ORDER BY name"));
    q.setParam(QStringLiteral("T"), type);
    q.open();
    QStringList names;
    for (int r = 0; r < q.rowCount(); ++r)
        names << q.value(r, 0).toString();
    return names;
}

// Text mode turns CR LF into LF, so a script checked out with Windows line ends still splits at
// '\n' and still matches the patterns below.
QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(f.readAll());
}

// Splits a column list at the commas that are not inside parentheses (DECIMAL(18,2)).
QStringList topLevelItems(const QString &body)
{
    QStringList items;
    int depth = 0;
    QString current;
    for (const QChar ch : body) {
        if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')'))
            --depth;
        // For "Id INTEGER, Total DECIMAL(18,2)" the first comma is met at depth 0 and ends an
        // item; the one between 18 and 2 is met at depth 1 and is kept, giving two items.
        if (ch == QLatin1Char(',') && depth == 0) {
            items << current.trimmed();
            current.clear();
        } else {
            current += ch;
        }
    }
    // No comma follows the last item, so it is added here; a tail of white space alone is dropped.
    if (!current.trimmed().isEmpty())
        items << current.trimmed();
    return items;
}

// One column as tablesOf reads it, both parts in upper case so that the scripts may differ in
// letter case.
struct Column
{
    QString name;
    // Just the second word of the definition: "Total DECIMAL(18,2) NOT NULL" gives DECIMAL(18,2).
    // Nullability, defaults and keys are not compared.
    QString type;
};

// The tables (and views, with no columns) of a schema script: upper-cased name -> columns.
QMap<QString, QVector<Column>> tablesOf(const QString &scriptPath)
{
    // A QMap keeps its keys sorted, so keys() of two scripts can be compared whatever the order of
    // their statements.
    QMap<QString, QVector<Column>> tables;
    // A re-runnable script guards each CREATE TABLE with IF OBJECT_ID(...) IS NULL.
    static const QRegularExpression table(
        QStringLiteral("^(?:IF OBJECT_ID\\(N'\\w+', N'U'\\) IS NULL\\n)?CREATE TABLE (\\w+) \\((.*)\\)$"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression view(QStringLiteral("^CREATE (?:OR ALTER )?VIEW (\\w+)"));
    for (QString statement : platform::db::SqlScript::split(readFile(scriptPath))) {
        QStringList lines = statement.split(QLatin1Char('\n'));
        // Both patterns are anchored at the start of the statement, so a comment line in front of
        // CREATE would keep them from matching.
        lines.erase(
            std::remove_if(lines.begin(), lines.end(),
                           [](const QString &l) { return l.startsWith(QLatin1String("--")); }),
            lines.end());
        statement = lines.join(QLatin1Char('\n')).trimmed();
        // A view is entered with an empty column list, so backends are compared on its name alone
        // and datesUseTheStoredForm finds nothing to check in it.
        if (const auto v = view.match(statement); v.hasMatch()) {
            tables.insert(v.captured(1).toUpper(), {});
            continue;
        }
        // The greedy group runs to the last parenthesis, which must end the statement, so
        // parentheses inside the column list stay in the captured text.
        const auto t = table.match(statement);
        // Statements of other kinds, such as indexes and inserts, play no part in the comparison.
        if (!t.hasMatch())
            continue;
        QVector<Column> columns;
        for (const QString &item : topLevelItems(t.captured(2))) {
            const QStringList words = item.split(QRegularExpression(QStringLiteral("\\s+")));
            // A table-level PRIMARY KEY (A, B) arrives as one item because its comma is inside
            // parentheses. It is a constraint and must not count as a column.
            if (words.first().toUpper() == QLatin1String("PRIMARY"))
                continue;
            // value() gives an empty text past the end of the list, so a column declared without a
            // type is still recorded.
            columns.append({words.value(0).toUpper(), words.value(1).toUpper()});
        }
        tables.insert(t.captured(1).toUpper(), columns);
    }
    return tables;
}

} // namespace

// Qt Test runs initTestCase before the other slots wherever it is declared, and runs a test once
// per row of the slot with the same name and the suffix _data.
class TestDemo : public QObject
{
    Q_OBJECT

private slots:
    // Builds both schemas without demo data, so what is found here comes from the scripts alone.
    void schemasBuildOnFreshDatabases()
    {
        QTemporaryDir dir;
        auto cfg = freshDatabase(dir, QStringLiteral("XQV_CONFIG"));
        auto biz = freshDatabase(dir, QStringLiteral("QLX"));
        demo::createConfigSchema(*cfg, sourceDb);
        demo::createBusinessSchema(*biz, sourceDb);

        // The lookups below are case-sensitive: each name has to be spelled as in the CREATE
        // statement, for example "username" but "UserRight".
        const QStringList configTables = objectNames(*cfg, QStringLiteral("table"));
        for (const char *t : {"Menu", "username", "UserRight", "Company", "DatabaseList",
                              "CompanyConfig", "softwareconfig", "ErrorLog"})
            QVERIFY2(configTables.contains(QLatin1String(t)), t);
        // Tables and views are put in one list, so a name below may be either.
        const QStringList businessTables = objectNames(*biz, QStringLiteral("table"))
            + objectNames(*biz, QStringLiteral("view"));
        for (const char *t : {"Config",
                              "accountperiod",
                              "DocumentNo",
                              "DocNoConvert",
                              "UserLog",
                              "NullTable",
                              "SupplyingHd",
                              "SupplyingDt",
                              "TransportationCompany",
                              "TypeOfCar",
                              "IvHd",
                              "IvDt",
                              "IvShip",
                              "Customer",
                              "CustomerGroup",
                              "CustomerAttribute",
                              "CusAttrGroup",
                              "CusAttrCode",
                              "Salesman",
                              "Misc",
                              "Product",
                              "ProductView",
                              "ProductUnits",
                              "ProductAttribute",
                              "ProdAttrGroup",
                              "ProdAttrCode",
                              "productattr",
                              "LotNo",
                              "Tax",
                              "WorkOrderHd",
                              "SoHd",
                              "SoShip",
                              "SoDt",
                              "QuoHd",
                              "BillHd",
                              "Billdt",
                              "Rchd",
                              "Rcdt",
                              "ProductInFo",
                              "WorkId",
                              "productonhand",
                              "productprice",
                              "ProductonhandMFG",
                              "productgroup",
                              "PoDt",
                              "MrDt",
                              "Mrhd",
                              "BomHd",
                              "Model",
                              "Warehouse",
                              "MFGFinishDt"})
            QVERIFY2(businessTables.contains(QLatin1String(t)), t);

        // The program's start-up adds Menu.Version itself; the schema must leave it out.
        QCOMPARE(count(*cfg,
                       QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('Menu') "
                                      "WHERE UPPER(name) = 'VERSION'")),
                 0);
        // The schema script itself has to insert this row, as no demo data has been filled in
        // here.
        QCOMPARE(count(*biz, QStringLiteral("SELECT COUNT(*) FROM NullTable")), 1);
    }

    // Running a schema over itself must throw. The index list and the single NullTable row are the
    // witnesses that the failed run left nothing: a repeated insert would make the count 2.
    void schemaRunTwiceFailsAndChangesNothing()
    {
        QTemporaryDir dir;
        auto cfg = freshDatabase(dir, QStringLiteral("XQV_CONFIG"));
        auto biz = freshDatabase(dir, QStringLiteral("QLX"));
        demo::createConfigSchema(*cfg, sourceDb);
        demo::createBusinessSchema(*biz, sourceDb);
        const QStringList before = objectNames(*biz, QStringLiteral("index"));
        QVERIFY_THROWS_EXCEPTION(Error, demo::createConfigSchema(*cfg, sourceDb));
        QVERIFY_THROWS_EXCEPTION(Error, demo::createBusinessSchema(*biz, sourceDb));
        QCOMPARE(objectNames(*biz, QStringLiteral("index")), before);
        QCOMPARE(count(*biz, QStringLiteral("SELECT COUNT(*) FROM NullTable")), 1);
    }

    // Both backends' scripts define the same tables with the same columns, and every date of the
    // SQL Server schema is a text date-time in SQLite.
    void backendsDefineTheSameTables_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("configuration") << QStringLiteral("config.sql");
        QTest::newRow("business") << QStringLiteral("business.sql");
    }
    void backendsDefineTheSameTables()
    {
        QFETCH(QString, script);
        const auto sqlite = tablesOf(sourceDb + QStringLiteral("/sqlite/") + script);
        const auto mssql = tablesOf(sourceDb + QStringLiteral("/mssql/") + script);
        const auto pg = tablesOf(sourceDb + QStringLiteral("/postgresql/") + script);
        // Guards against an empty pass: if the patterns matched nothing, the maps would all be
        // empty and therefore equal.
        QVERIFY(sqlite.size() > 5);
        QCOMPARE(mssql.keys(), sqlite.keys());
        QCOMPARE(pg.keys(), sqlite.keys());
        for (auto it = sqlite.cbegin(); it != sqlite.cend(); ++it) {
            const QVector<Column> &s = it.value();
            // The keys were found equal above, so value() returns a real entry here and not a
            // default one.
            const QVector<Column> &m = mssql.value(it.key());
            const QVector<Column> &p = pg.value(it.key());
            // The sizes must agree before the loop, which uses one index for all three vectors.
            QCOMPARE(m.size(), s.size());
            QCOMPARE(p.size(), s.size());
            // Columns are compared by position, so the scripts must also list them in the same
            // order.
            for (int i = 0; i < s.size(); ++i) {
                QCOMPARE(m[i].name, s[i].name);
                QCOMPARE(p[i].name, s[i].name);
                // The server types agree: dates are date-times, text is text.
                if (m[i].type == QLatin1String("DATETIME"))
                    QVERIFY2(p[i].type.startsWith(QLatin1String("TIMESTAMP")),
                             qPrintable(it.key() + '.' + p[i].name));
                // PostgreSQL lengths are not compared: NVARCHAR(50) goes with any VARCHAR or with
                // TEXT. The SQLite check further down is stricter: mid(1) cuts the N off, so
                // NVARCHAR(50) allows only TEXT or VARCHAR(50).
                if (m[i].type.startsWith(QLatin1String("NVARCHAR")))
                    QVERIFY2(p[i].type.startsWith(QLatin1String("VARCHAR")) || p[i].type == QLatin1String("TEXT"),
                             qPrintable(it.key() + '.' + p[i].name));
                if (m[i].type == QLatin1String("DATETIME"))
                    QVERIFY2(s[i].type == QLatin1String("TEXT"),
                             qPrintable(it.key() + '.' + s[i].name));
                // SQLite keeps no text length; where it declares one (for the edits that read
                // it), it is the server's.
                if (m[i].type.startsWith(QLatin1String("NVARCHAR")))
                    QVERIFY2(s[i].type == QLatin1String("TEXT") || s[i].type == m[i].type.mid(1),
                             qPrintable(it.key() + '.' + s[i].name));
            }
        }
    }

    // An upgrade runs the SQL Server scripts again over what they made: every statement makes
    // only what is missing, or creates-or-alters, and none drops anything.
    void sqlServerScriptsCanRunAgain_data()
    {
        QTest::addColumn<QString>("script");
        // The procedures have a script for SQL Server only in this list, which is why this test
        // covers three scripts and the table comparison two.
        for (const char *name : {"config.sql", "business.sql", "procedures.sql"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void sqlServerScriptsCanRunAgain()
    {
        QFETCH(QString, script);
        const QStringList statements
            = platform::db::SqlScript::split(readFile(sourceDb + QStringLiteral("/mssql/") + script));
        // Without this, a script that split into nothing would pass the loop unchecked.
        QVERIFY(!statements.isEmpty());
        for (const QString &statement : statements) {
            QStringList lines = statement.split(QLatin1Char('\n'));
            // Comment lines go first, indented ones too, so that the statement begins with the
            // words the guard test looks for.
            lines.removeIf([](const QString &l) { return l.trimmed().startsWith(QLatin1String("--")); });
            const QString code = lines.join(QLatin1Char('\n')).trimmed();
            // One of these three openings is required, in exactly this spelling and upper case. A
            // bare CREATE TABLE or INSERT fails.
            const bool guarded = code.startsWith(QLatin1String("IF OBJECT_ID(N'"))
                || code.startsWith(QLatin1String("IF NOT EXISTS ("))
                || code.startsWith(QLatin1String("CREATE OR ALTER "));
            QVERIFY2(guarded, qPrintable(code.left(120)));
            // Searches the whole statement in any letter case, so the word followed by a space
            // also fails inside a procedure body or a text literal.
            QVERIFY2(!code.contains(QLatin1String("DROP "), Qt::CaseInsensitive), qPrintable(code.left(120)));
        }
    }

    // A business database made before the latest indexes gets them from the upgrade, which may
    // run again and leaves the indexes a fresh schema has.
    void upgradeAddsMissingIndexes_data() { fixtures::addBackendRows(); }
    // Imitates an older database by dropping indexes from a fresh one, then expects the upgrade to
    // bring back exactly the list the fresh schema had.
    void upgradeAddsMissingIndexes()
    {
        FIXTURE_BACKEND();
        fixtures::Workspace ws;
        ws.createBusiness();
        auto c = ws.open(QStringLiteral("QLX"));
        // Reads the index names in lower case and sorted, from each backend's own catalogue.
        // PostgreSQL is limited to the current schema, and SQL Server lists a table without a
        // clustered index as a row with a NULL name, which is left out.
        const auto indexes = [&] {
            QString sql;
            switch (c->backend()) {
            case fixtures::Backend::SQLite:
                sql = "SELECT LOWER(name) FROM sqlite_master WHERE type = 'index' "
                      "AND name NOT LIKE 'sqlite%' ORDER BY 1";
                break;
            case fixtures::Backend::PostgreSQL:
                sql = "SELECT LOWER(indexname) FROM pg_indexes "
                      "WHERE schemaname = current_schema() ORDER BY 1";
                break;
            case fixtures::Backend::SqlServer:
                sql = "SELECT LOWER(name) FROM sys.indexes WHERE name IS NOT NULL ORDER BY 1";
                break;
            }
            Query q(*c, sql);
            q.open();
            QStringList names;
            for (int r = 0; r < q.rowCount(); ++r)
                names << q.value(r, 0).toString();
            return names;
        };
        const QStringList fresh = indexes();
        QStringList added;
        // This index is expected on SQLite and PostgreSQL; on SQL Server the list may stay empty,
        // and the test then checks only that the upgrade changes no index.
        if (c->backend() != fixtures::Backend::SqlServer)
            added << "ix_supplyinghd_dvdnotrim";
        // The trigram indexes are optional. If the customer one is there, the product one must be
        // too, as the loop below verifies each name before dropping it.
        if (fresh.contains("ix_customer_nametrgm"))
            added << "ix_customer_nametrgm" << "ix_product_thainametrgm";
        for (const QString &name : std::as_const(added)) {
            QVERIFY2(fresh.contains(name), qPrintable(name));
            c->execute("DROP INDEX " + name);
        }
        // The first call restores what was dropped; the second has to find nothing to do and must
        // not throw.
        demo::upgradeBusinessSchema(*c, sourceDb);
        demo::upgradeBusinessSchema(*c, sourceDb);
        // The full lists are compared, so an index created under a different name or in addition
        // fails as well as a missing one.
        QCOMPARE(indexes(), fresh);
    }

    // Works on the script's text alone and needs no SQL Server: procedureStatements must hand each
    // database its own procedures, in the order given here.
    void proceduresGoToTheirDatabase()
    {
        const QString text = readFile(sourceDb + QStringLiteral("/mssql/procedures.sql"));
        // A statement that does not match contributes an empty name, so it shows up in the
        // comparison and is not silently dropped.
        auto names = [](const QStringList &statements) {
            QStringList n;
            static const QRegularExpression re(QStringLiteral("CREATE OR ALTER PROCEDURE (\\w+)"));
            for (const QString &s : statements)
                n << re.match(s).captured(1);
            return n;
        };
        QCOMPARE(names(demo::procedureStatements(text, demo::Database::Config)),
                 QStringList({"MENUCAPTION", "AddErrorLog"}));
        QCOMPARE(names(demo::procedureStatements(text, demo::Database::Business)),
                 QStringList({"NewDocumentNo", "UserAddLog", "ServerTime"}));
        // A statement that creates no procedure is a broken script, not something to skip.
        QVERIFY_THROWS_EXCEPTION(
            Error,
            demo::procedureStatements(text + QStringLiteral("\n/\nDROP TABLE Menu\n"),
                                      demo::Database::Business));
    }

    void configDemo_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("expected");
        // A subquery for the outer row U, counting the menu entries on which that user holds all
        // four rights. The demo has nine entries, so 9 means full rights everywhere.
        const QString everyRight = QStringLiteral(
            "(SELECT COUNT(*) FROM UserRight R WHERE R.UserId = U.Id AND R.Access_R = 'Y' AND "
            "R.Add_R = 'Y' AND R.Modify_R = 'Y' AND R.Delete_R = 'Y')");
        // Ends at the equals sign so that a row can append a quoted database name. The menu is
        // joined with LEFT OUTER JOIN, so a company still counts if its DefaultPosMenuId matches
        // no entry.
        const QString found = QStringLiteral(
            "SELECT COUNT(*) FROM CompanyConfig C INNER JOIN DatabaseList O ON O.Company = "
            "C.Company INNER JOIN Company P ON P.Id = O.Company LEFT OUTER JOIN Menu M ON M.Id = "
            "C.DefaultPosMenuId WHERE O.DatabaseName = ");
        // 9/9 means that each of the nine selectors has exactly one command entry. A second entry
        // for one of them would give 9/10, a missing one 8/8.
        QTest::newRow("one command entry per module selector")
            << "SELECT COUNT(DISTINCT Selector) || '/' || COUNT(*) FROM Menu WHERE Command IS NOT "
               "NULL AND Selector IN (1, 2, 100, 101, 102, 103, 104, 105, 106)"
            << QVariant("9/9");
        QTest::newRow("menu 12 opens the delivery-loading form")
            << "SELECT Selector FROM Menu WHERE Id = 12" << QVariant(2);
        QTest::newRow("Thai captions survive the round trip")
            << "SELECT Caption FROM Menu WHERE Id = 12"
            << QVariant(QString::fromUtf8("บันทึกการจัดส่งสินค้า (DVD)"));
        // Returns the number of entries for user 34 itself; if the user is missing or has another
        // language, there is no row and the empty text fails against 9.
        QTest::newRow("user 34 is Thai with every right on every entry") << "SELECT " + everyRight
                + " FROM username U WHERE U.Id = 34 AND U.LanguageNo = 1" << QVariant(9);
        QTest::newRow("an English user with every right")
            << "SELECT COUNT(*) FROM username U WHERE U.LanguageNo = 2 AND " + everyRight + " = 9"
            << QVariant(1);
        QTest::newRow("a user who may only look")
            << "SELECT COUNT(*) FROM username U WHERE (SELECT COUNT(*) FROM UserRight R WHERE "
               "R.UserId = U.Id AND R.Access_R = 'Y' AND R.Add_R = 'N' AND R.Modify_R = 'N' AND "
               "R.Delete_R = 'N') = 9"
            << QVariant(1);
        QTest::newRow("a user without access")
            << "SELECT COUNT(DISTINCT UserId) FROM UserRight WHERE Access_R = 'N'" << QVariant(1);
        QTest::newRow("a user whose access is a lower-case y")
            << "SELECT COUNT(DISTINCT UserId) FROM UserRight WHERE Access_R = 'y'" << QVariant(1);
        // NOT IN matches nothing once the subquery returns a NULL, so this row also relies on
        // UserRight.UserId being filled throughout.
        QTest::newRow("a user without any rights row")
            << "SELECT COUNT(*) FROM username WHERE Id NOT IN (SELECT UserId FROM UserRight)"
            << QVariant(1);
        QTest::newRow("a user without a language")
            << "SELECT COUNT(*) FROM username WHERE LanguageNo IS NULL" << QVariant(1);
        QTest::newRow("QLX is found") << found + "'QLX'" << QVariant(1);
        QTest::newRow("a second company database is found") << found + "'QLP'" << QVariant(1);
        QTest::newRow("QLX_A is listed but has no company configuration")
            << "SELECT COUNT(*) FROM DatabaseList WHERE DatabaseName = 'QLX_A' AND Company NOT IN "
               "(SELECT Company FROM CompanyConfig)"
            << QVariant(1);
        QTest::newRow("company QLX has a Thai name")
            << "SELECT NameThai FROM Company WHERE Code = 'QLX'"
            << QVariant(QString::fromUtf8("บริษัท คิวแอลเอ็กซ์ คัลเลอร์ แอนด์ คอมพาวด์ จำกัด"));
    }
    void configDemo()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, expected);
        // Both sides are compared as text, so the integer type the database layer returns need not
        // match the int in the data row.
        QCOMPARE(scalar(*m_config, sql).toString(), expected.toString());
    }

    // Each row is one statement and its single expected value. Many count the rows that break a
    // rule and expect 0; others join several counts with '/' so that one text checks them
    // together.
    void businessDemo_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("expected");
        // Joins the twelve monthly locks into one text of twelve letters. A NULL in any of them
        // would make the whole text NULL and fail the row.
        const QString locks = QStringLiteral(
            "Lock1 || Lock2 || Lock3 || Lock4 || Lock5 || Lock6 || Lock7 || Lock8 || Lock9 || "
            "Lock10 || Lock11 || Lock12");
        QTest::newRow("the run year") << "SELECT RunYear FROM Config" << QVariant(runYear);
        QTest::newRow("one settings row") << "SELECT COUNT(*) FROM Config" << QVariant(1);
        QTest::newRow("only the first period of the run year is locked")
            << QStringLiteral("SELECT %1 FROM accountperiod WHERE accountyear = %2")
                   .arg(locks)
                   .arg(runYear)
            << QVariant("YNNNNNNNNNNN");
        // Period ends are stored as midnight of the last day, and the second one shows that the
        // leap day is counted.
        QTest::newRow("the periods cover the run year")
            << QStringLiteral("SELECT Start1 || '|' || Stop2 || '|' || Stop12 FROM accountperiod "
                              "WHERE accountyear = %1")
                   .arg(runYear)
            << QVariant("2024-01-01 00:00:00|2024-02-29 00:00:00|2024-12-31 00:00:00");
        QTest::newRow("SP is numbered automatically in the run year")
            << QStringLiteral("SELECT Prefix || '|' || DocumentLength || '|' || AutoRun FROM "
                              "DocumentNo WHERE Code = 'SP' AND DocYear = %1")
                   .arg(runYear)
            << QVariant("SP24|9|Y");
        // SUBSTR(Code, 4) cuts "IV-" off, so IV-MB looks up the sub-type MB. The year here is that
        // of the clock, not runYear, so the demo must also number invoices for the year in which
        // it is built.
        QTest::newRow("invoice sub-types of this calendar year")
            << QStringLiteral("SELECT COUNT(*) FROM Misc WHERE GroupCode = 'SubType' AND Code IN "
                              "(SELECT SUBSTR(Code, 4) FROM DocumentNo WHERE Code LIKE 'IV%' "
                              "AND DocYear = %1)")
                   .arg(QDate::currentDate().year())
            << QVariant(3);
        // In SQLite a comparison yields 0 or 1, so SUM over it counts the rows for which it holds.
        // Other rows below use the same form.
        QTest::newRow("blocked and usable customers")
            << "SELECT SUM(Blocked = 'Y') || '/' || SUM(Blocked = 'N') FROM Customer"
            << QVariant("3/17");
        QTest::newRow("every customer but two has a province and an active or suspended salesman")
            << "SELECT COUNT(*) FROM Customer C INNER JOIN Misc P ON P.Id = C.Province AND "
               "P.GroupCode = 'CITY' INNER JOIN Salesman S ON S.Id = C.Salesman INNER JOIN Misc "
               "D ON D.Id = S.Department AND D.GroupCode = 'DEPARTMENT'"
            << QVariant(19);
        QTest::newRow("a suspended salesman")
            << "SELECT COUNT(*) FROM Salesman WHERE Status = 'N'" << QVariant(1);
        // The inner query removes duplicates and sorts the codes before GROUP_CONCAT joins them.
        QTest::newRow("products of types MB, CP and others")
            << "SELECT GROUP_CONCAT(Code) FROM (SELECT DISTINCT M.Code FROM Product P INNER JOIN "
               "Misc M ON M.Id = P.PType ORDER BY M.Code)"
            << QVariant("CP,MB,PM,RM,SV");
        QTest::newRow("every good counts in KG and packs in 25 kg bags")
            << "SELECT COUNT(*) FROM Product P WHERE P.ProductType IN ('F', 'R') AND (NOT EXISTS "
               "(SELECT 1 FROM ProductUnits U WHERE U.Product = P.Id AND U.UnitName = 'KG' AND "
               "U.Fraction = 1 AND U.SmallUnitFlag = 'Y') OR NOT EXISTS (SELECT 1 FROM "
               "ProductUnits U WHERE U.Product = P.Id AND U.UnitName = 'BAG' AND U.Fraction = 25 "
               "AND U.SmallUnitFlag = 'N'))"
            << QVariant(0);
        QTest::newRow("every product has exactly one small unit")
            << "SELECT COUNT(*) FROM Product P WHERE (SELECT COUNT(*) FROM ProductUnits U WHERE "
               "U.Product = P.Id AND U.SmallUnitFlag = 'Y') <> 1"
            << QVariant(0);
        QTest::newRow("live and cancelled picking lists")
            << "SELECT SUM(DelFlag = 'N') || '/' || SUM(DelFlag = 'Y') FROM IvHd WHERE IvType = "
               "'B'"
            << QVariant("12/2");
        QTest::newRow("live and cancelled bills")
            << "SELECT SUM(DelFlag = 'N') || '/' || SUM(DelFlag = 'Y') FROM IvHd WHERE IvType = "
               "'A'"
            << QVariant("5/1");
        QTest::newRow("an opening-balance invoice")
            << "SELECT COUNT(*) FROM IvHd WHERE BeginBalance = 'Y'" << QVariant(1);
        // An invoice without lines has a NULL sum, which becomes -1; with a total of 0 the
        // difference is 1 and the invoice is counted. The 0.005 leaves room for floating-point
        // sums.
        QTest::newRow("every invoice has lines, and its total is their sum")
            << "SELECT COUNT(*) FROM IvHd H WHERE ABS(H.Total - COALESCE((SELECT SUM(Amount) FROM "
               "IvDt D WHERE D.IvHd = H.Id), -1)) > 0.005"
            << QVariant(0);
        // The LEFT JOIN keeps lines whose lot does not exist, so that they are counted as
        // violations and do not vanish from the result.
        QTest::newRow("every line of a finished good has a lot of that product")
            << "SELECT COUNT(*) FROM IvDt D INNER JOIN Product P ON P.Id = D.Product LEFT JOIN "
               "LotNo L ON L.Id = D.LotNo WHERE P.ProductType = 'F' AND (L.Id IS NULL OR "
               "L.Product <> D.Product)"
            << QVariant(0);
        QTest::newRow("delivery documents, one cancelled")
            << "SELECT COUNT(*) || '/' || SUM(DelFlag = 'Y') FROM SupplyingHd" << QVariant("4/1");
        QTest::newRow("no invoice is on two delivery documents")
            << "SELECT COUNT(*) FROM (SELECT IvHd FROM SupplyingDt GROUP BY IvHd HAVING "
               "COUNT(DISTINCT SupplyingHd) > 1)"
            << QVariant(0);
        // The three numbers are matching pairs, loaded lines and lines of the loaded invoices. A
        // copy with a wrong weight would give 16/17/17, a line left out 16/16/17.
        QTest::newRow("loaded lines copy every line of live invoices")
            << "SELECT (SELECT COUNT(*) FROM SupplyingDt S INNER JOIN IvDt D ON D.IvHd = S.IvHd "
               "AND D.Product = S.Product AND D.LotNo = S.LotNo AND D.Quantity = S.Weight "
               "INNER JOIN IvHd H ON H.Id = D.IvHd AND H.DelFlag = 'N' AND H.Customer = "
               "S.Customer) || '/' || (SELECT COUNT(*) FROM SupplyingDt) || '/' || (SELECT "
               "COUNT(*) FROM IvDt WHERE IvHd IN (SELECT IvHd FROM SupplyingDt))"
            << QVariant("17/17/17");
        // Compares "count-min-max" with "n-1-n": three lines must give 3-1-3, while 1, 2, 4 gives
        // 3-1-4 and is counted.
        QTest::newRow("lines are numbered 1 to n per document")
            << "SELECT COUNT(*) FROM SupplyingHd H WHERE (SELECT COUNT(*) || '-' || MIN(RecNo) || "
               "'-' || MAX(RecNo) FROM SupplyingDt D WHERE D.SupplyingHd = H.Id) <> (SELECT "
               "COUNT(*) || '-1-' || COUNT(*) FROM SupplyingDt D WHERE D.SupplyingHd = H.Id)"
            << QVariant(0);
        // Comparing two truth values with <> finds both kinds of mismatch: marked but not loaded,
        // and loaded but not marked.
        QTest::newRow("exactly the loaded invoices are marked delivered")
            << "SELECT COUNT(*) FROM IvHd WHERE (Delivery = 'Y') <> (Id IN (SELECT IvHd FROM "
               "SupplyingDt))"
            << QVariant(0);
        // The factor 100.0 forces a division in floating point; two integers would be divided
        // without their fraction.
        QTest::newRow("the efficiency is full load over load")
            << "SELECT COUNT(*) FROM SupplyingHd WHERE ABS(Efficiency - NewLading * 100.0 / "
               "ActualLoad) > 0.0001"
            << QVariant(0);
        QTest::newRow("vehicle types carry staff and load figures")
            << "SELECT COUNT(*) FROM TypeOfCar WHERE EmployeesCar > 0 AND ActualLoad > 0 AND "
               "NewLading > 0"
            << QVariant(4);
        QTest::newRow("inspection records carry a grade and a result")
            << "SELECT COUNT(*) || '/' || SUM(ChkColor IN ('A', 'B', 'C', 'D') AND SumUp IN ('Y', "
               "'N', 'S')) FROM MFGFinishDt"
            << QVariant("5/5");
        QTest::newRow("a product with two material texts")
            << "SELECT GROUP_CONCAT(P.Code) FROM Product P WHERE (SELECT COUNT(*) FROM ProductInFo "
               "I WHERE I.Product = P.Id AND I.Misc = (SELECT Material FROM WorkId)) > 1"
            << QVariant("MBW1001");
        QTest::newRow("open work orders of a product in production")
            << "SELECT COUNT(*) FROM WorkOrderHd H INNER JOIN Product P ON P.Id = H.FinishedGoods "
               "WHERE P.Code = 'MBK2001' AND H.Clear <> 'Y' AND H.Delflag = 'N'"
            << QVariant(2);
        QTest::newRow("back orders and back-send orders are open lines")
            << "SELECT (SELECT COUNT(DISTINCT Product) FROM SoDt WHERE Clear <> 'Y') || '/' || "
               "(SELECT COUNT(DISTINCT Product) FROM PoDt WHERE Clear <> 'Y')"
            << QVariant("3/2");
        // The condition > '' leaves out products whose picture is NULL or empty, so eight have a
        // name and one of these is shorter than four characters.
        QTest::newRow("pictures: files, a missing file and a name too short")
            << "SELECT COUNT(*) || '/' || SUM(LENGTH(Picture1) < 4) FROM Product WHERE Picture1 "
               "> ''"
            << QVariant("8/1");
        QTest::newRow("special-order goods are not in the general group")
            << "SELECT GROUP_CONCAT(P.Code) FROM Product P INNER JOIN productgroup G ON G.Id = "
               "P.productgroup WHERE G.Code = '1'"
            << QVariant("CPABS103,PMG204");
        // Joins the group and the code by their ids and compares the stored text with the two
        // codes put together: group code X and attribute code 1 must be stored as X1.
        QTest::newRow("attribute codes are group code and attribute code")
            << "SELECT COUNT(*) FROM ProductAttribute A INNER JOIN ProdAttrGroup G ON G.Id = "
               "A.ProdAttrGroup INNER JOIN ProdAttrCode C ON C.Id = A.ProdAttrCode AND "
               "C.ProdAttrGroup = G.Id WHERE A.GroupCode <> G.Code || C.Code"
            << QVariant(0);
        QTest::newRow("customer attribute codes likewise")
            << "SELECT COUNT(*) FROM CustomerAttribute A INNER JOIN CusAttrGroup G ON G.Id = "
               "A.CusAttrGroup INNER JOIN CusAttrCode C ON C.Id = A.CusAttrCode AND "
               "C.CusAttrGroup = G.Id WHERE A.GroupCode <> G.Code || C.Code"
            << QVariant(0);
    }
    void businessDemo()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, expected);
        QCOMPARE(scalar(*m_business, sql).toString(), expected.toString());
    }

    // Each series' last number is in use and its next number is free, so the first document
    // saved in the demo gets a new number.
    void nextSeriesNumbersAreFree_data()
    {
        // The table and column say where the documents of the series are stored, since the test
        // has to look the built number up there.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("SP") << "SP"
                            << "SupplyingHd"
                            << "DVDNo";
        QTest::newRow("IV-MB") << "IV-MB"
                               << "IvHd"
                               << "IvNo";
        QTest::newRow("IV-CP") << "IV-CP"
                               << "IvHd"
                               << "IvNo";
        QTest::newRow("IV-PM") << "IV-PM"
                               << "IvHd"
                               << "IvNo";
        QTest::newRow("WO") << "WO"
                            << "WorkOrderHd"
                            << "WorkOrderNo";
    }
    void nextSeriesNumbersAreFree()
    {
        QFETCH(QString, code);
        QFETCH(QString, table);
        QFETCH(QString, column);
        Query series(*m_business,
                     QStringLiteral("SELECT Prefix, LastNo, DocumentLength FROM "
                                    "DocumentNo WHERE Code = :Code AND DocYear = :Y"));
        series.setParam(QStringLiteral("Code"), code);
        series.setParam(QStringLiteral("Y"), runYear);
        series.open();
        // One row per code and year is required before the fields are read.
        QCOMPARE(series.rowCount(), 1);
        const QString prefix = series.asString(QStringLiteral("Prefix"));
        const int last = series.asInteger(QStringLiteral("LastNo"));
        // DocumentLength covers the whole number including its prefix. For SP it is 9, the prefix
        // SP24 takes 4, and 5 digits are left, so number 7 is written SP2400007.
        const int width = series.asInteger(QStringLiteral("DocumentLength")) - int(prefix.size());
        // A series that had not been used yet would make the check of its last number meaningless.
        QVERIFY(last > 0);
        // Table and column names cannot be bound as parameters, so they are placed into the text;
        // they come from the rows above. The document number is bound.
        auto used = [&](int n) {
            Query q(*m_business,
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :No").arg(table, column));
            q.setParam(QStringLiteral("No"),
                       prefix + QString::number(n).rightJustified(width, QLatin1Char('0')));
            q.open();
            return q.value(0, 0).toInt();
        };
        QCOMPARE(used(last), 1);
        QCOMPARE(used(last + 1), 0);
    }

    // Every date column (DATETIME on SQL Server) holds 'yyyy-MM-dd HH:mm:ss' in SQLite, dates at
    // midnight, so that comparing texts compares times.
    void datesUseTheStoredForm()
    {
        // The key is the script's name and the value the database built from it, so one loop
        // handles both.
        const QMap<QString, Connection *> databases {{"config.sql", m_config.get()},
                                                     {"business.sql", m_business.get()}};
        int checked = 0;
        for (auto db = databases.cbegin(); db != databases.cend(); ++db) {
            // The SQL Server script tells which columns are dates, because SQLite declares them as
            // TEXT. Its upper-cased names work in the queries since SQLite ignores the case of
            // identifiers.
            const auto tables = tablesOf(sourceDb + QStringLiteral("/mssql/") + db.key());
            for (auto t = tables.cbegin(); t != tables.cend(); ++t) {
                for (const Column &c : t.value()) {
                    // Columns named LOGDATE are not held to the midnight pattern below.
                    if (c.type != QLatin1String("DATETIME") || c.name == QLatin1String("LOGDATE"))
                        continue;
                    // An empty date is allowed; only filled ones must have the form.
                    const QString where = QStringLiteral("%1 IS NOT NULL").arg(c.name);
                    const int filled = count(*db.value(),
                                             QStringLiteral("SELECT COUNT(*) FROM %1 "
                                                            "WHERE %2")
                                                 .arg(t.key(), where));
                    // GLOB has to match the whole text, so a missing time part, a fraction of a
                    // second or a trailing zone is not counted as well formed.
                    const int wellFormed = count(
                        *db.value(),
                        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 GLOB "
                                       "'[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] 00:00:00'")
                            .arg(t.key(), where, c.name));
                    QVERIFY2(filled == wellFormed, qPrintable(t.key() + '.' + c.name));
                    checked += filled;
                }
            }
        }
        // Shows that the loops really met dates; with empty tables every comparison above would be
        // 0 against 0.
        QVERIFY(checked > 100);
    }

    // Two runs write the same rows, whatever the process's hash seed: the ids of the order
    // lines and the invoice lines' links to them come out alike.
    void demoIsTheSameUnderAnyHashSeed()
    {
        // The first database is built with the fixed seed and the second with a random one, so any
        // row order taken from walking a QHash would be likely to differ. The random seed stays in
        // force for later tests.
        QHashSeed::setDeterministicGlobalSeed();
        QTemporaryDir first;
        auto a = demoBusiness(first);
        QHashSeed::resetRandomGlobalSeed();
        // A second folder is needed because both databases are stored as QLX.sqlite.
        QTemporaryDir second;
        auto b = demoBusiness(second);
        for (const char *table : {"SoDt", "IvDt", "SupplyingDt"}) {
            const QString sql
                = QStringLiteral("SELECT * FROM %1 ORDER BY Id").arg(QLatin1String(table));
            // Whole rows in id order are compared, so ids and links must agree as well as the
            // data.
            QCOMPARE(rowsOf(*a, sql), rowsOf(*b, sql));
        }
    }

    // A second fill of either shared database must throw and add no customers.
    void demoFillsOnce()
    {
        const int customers = count(*m_business, QStringLiteral("SELECT COUNT(*) FROM Customer"));
        QVERIFY_THROWS_EXCEPTION(Error, demo::fillBusinessDemo(*m_business, runYear));
        QVERIFY_THROWS_EXCEPTION(Error, demo::fillConfigDemo(*m_config));
        QCOMPARE(count(*m_business, QStringLiteral("SELECT COUNT(*) FROM Customer")), customers);
        // A failed fill must also end its transaction; one left open would hold its changes
        // pending on the connections the other tests share.
        QVERIFY(!m_business->inTransaction());
        QVERIFY(!m_config->inTransaction());
    }

    // The arguments are invoices, lines per invoice and delivery documents. The final check for
    // more than 3 cancelled invoices starts from the demo's own, two picking lists and one bill in
    // businessDemo_data.
    void volumeGeneratorProducesAskedCounts()
    {
        QTemporaryDir dir;
        auto c = demoBusiness(dir);
        auto total = [&](const char *table) {
            return count(*c, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table));
        };
        // The demo already has rows, so the counts are taken first and the results are checked as
        // differences.
        const int ivHd = total("IvHd"), ivDt = total("IvDt"), hd = total("SupplyingHd"),
                  dt = total("SupplyingDt");
        demo::generateVolume(*c, 250, 4, 60);
        demo::generateVolume(*c, 20, 2, 20); // a second run continues without clashes
        // 250 + 20 invoices make 270, and 250 x 4 + 20 x 2 lines make 1040.
        QCOMPARE(total("IvHd"), ivHd + 270);
        QCOMPARE(total("IvDt"), ivDt + 1040);
        QCOMPARE(total("SupplyingHd"), hd + 80);
        // 60 x 4 + 20 x 2 = 280, which is one invoice loaded per document.
        QCOMPARE(total("SupplyingDt"), dt + 280);
        // COUNT(DISTINCT) skips NULL, so an invoice without a number fails here just as a repeated
        // number does.
        QCOMPARE(count(*c, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT IvNo) FROM IvHd")), 0);
        QCOMPARE(count(*c,
                       QStringLiteral("SELECT COUNT(*) FROM (SELECT IvHd FROM SupplyingDt "
                                      "GROUP BY IvHd HAVING COUNT(DISTINCT SupplyingHd) > 1)")),
                 0);
        QCOMPARE(count(*c,
                       QStringLiteral("SELECT COUNT(*) FROM SupplyingDt S INNER JOIN IvHd H ON "
                                      "H.Id = S.IvHd WHERE H.DelFlag <> 'N'")),
                 0);
        // Some generated invoices are cancelled, and the dates span the three years.
        QVERIFY(count(*c, QStringLiteral("SELECT COUNT(*) FROM IvHd WHERE DelFlag = 'Y'")) > 3);
        // Covers the demo's own invoices too. When no number of years is given, the range ends
        // with the run year and starts two years before it.
        QCOMPARE(scalar(*c, QStringLiteral("SELECT MIN(IvDate) || '|' || MAX(IvDate) FROM IvHd")),
                 QVariant("2022-01-01 00:00:00|2024-12-31 00:00:00"));
    }

    // One year of documents: the generated invoices and the documents loading them all fall in
    // the run year (a document the day after its invoice, so the last one on New Year's Day).
    void volumeGeneratorSpreadsOverTheYearsAsked()
    {
        QTemporaryDir dir;
        auto c = demoBusiness(dir);
        // Generated rows get higher ids than those present, so "Id > base" separates them from the
        // demo's own.
        const int ivHdBase = count(*c, QStringLiteral("SELECT MAX(Id) FROM IvHd"));
        const int hdBase = count(*c, QStringLiteral("SELECT MAX(Id) FROM SupplyingHd"));
        // As many documents as invoices, so each invoice is loaded and both date ranges can be
        // checked from end to end.
        demo::generateVolume(*c, 120, 2, 120, 1);
        QCOMPARE(scalar(*c, QStringLiteral("SELECT MIN(IvDate) || '|' || MAX(IvDate) FROM IvHd "
                                           "WHERE Id > %1")
                                .arg(ivHdBase)),
                 QVariant("2024-01-01 00:00:00|2024-12-31 00:00:00"));
        QCOMPARE(scalar(*c, QStringLiteral("SELECT MIN(SupplyingDate) || '|' || "
                                           "MAX(SupplyingDate) FROM SupplyingHd WHERE Id > %1")
                                .arg(hdBase)),
                 QVariant("2024-01-02 00:00:00|2025-01-01 00:00:00"));
        // About a twelfth of them in each month.
        const int march = count(*c,
                                QStringLiteral("SELECT COUNT(*) FROM SupplyingHd WHERE Id > %1 AND "
                                               "SupplyingDate >= '2024-03-01' AND SupplyingDate "
                                               "< '2024-04-01'")
                                    .arg(hdBase));
        // 120 documents over 12 months make 10, with one either way for the lengths of the months.
        // The bounds work as text: '2024-03-01 00:00:00' sorts after '2024-03-01', so the first of
        // March is in and the first of April is out.
        QVERIFY2(march >= 9 && march <= 11, qPrintable(QString::number(march)));
    }

    void volumeGeneratorRefusesBadCounts_data()
    {
        QTest::addColumn<int>("invoices");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("docs");
        QTest::addColumn<int>("years");
        // Each row breaks one condition and keeps the other values acceptable, so a refusal can be
        // traced to that value.
        QTest::newRow("negative invoices") << -1 << 1 << 0 << 3;
        QTest::newRow("no lines") << 5 << 0 << 0 << 3;
        QTest::newRow("negative documents") << 5 << 1 << -1 << 3;
        // Four documents for three invoices cannot work, since an invoice may be on one document
        // only.
        QTest::newRow("more documents than invoices") << 3 << 1 << 4 << 3;
        QTest::newRow("no year") << 5 << 1 << 1 << 0;
    }
    void volumeGeneratorRefusesBadCounts()
    {
        QFETCH(int, invoices);
        QFETCH(int, lines);
        QFETCH(int, docs);
        QFETCH(int, years);
        // Runs on the shared database, so the refusal has to come before any invoice is kept;
        // otherwise later counts would shift.
        const int before = count(*m_business, QStringLiteral("SELECT COUNT(*) FROM IvHd"));
        QVERIFY_THROWS_EXCEPTION(Error,
                                 demo::generateVolume(*m_business, invoices, lines, docs, years));
        QCOMPARE(count(*m_business, QStringLiteral("SELECT COUNT(*) FROM IvHd")), before);
    }

    // The schema alone is not enough for the generator. It must throw on a database without demo
    // rows and leave it without invoices.
    void volumeGeneratorNeedsTheDemo()
    {
        QTemporaryDir dir;
        auto c = freshDatabase(dir, QStringLiteral("EMPTY"));
        demo::createBusinessSchema(*c, sourceDb);
        QVERIFY_THROWS_EXCEPTION(Error, demo::generateVolume(*c, 10, 2, 1));
        QCOMPARE(count(*c, QStringLiteral("SELECT COUNT(*) FROM IvHd")), 0);
    }

    // The text gives the whole bags and then, if something is left, the remainder with two
    // decimals. 137.5 in packs of 25 is 5 bags, or 125, with 12.50 over. The first part stays even
    // when it is "25 x 0".
    void bagTextOfLoadedLines_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("pack");
        QTest::addColumn<QString>("text");
        QTest::newRow("bags and a remainder") << 60.0 << 25.0 << "25 x 2 , 25 x 10.00";
        QTest::newRow("whole bags") << 50.0 << 25.0 << "25 x 2";
        QTest::newRow("less than a bag") << 10.0 << 25.0 << "25 x 0 , 25 x 10.00";
        QTest::newRow("half a kilogram over, pack of 1") << 60.5 << 1.0 << "1 x 60 , 1 x 0.50";
        QTest::newRow("half a bag over") << 137.5 << 25.0 << "25 x 5 , 25 x 12.50";
    }
    void bagTextOfLoadedLines()
    {
        QFETCH(double, quantity);
        QFETCH(double, pack);
        QFETCH(QString, text);
        QCOMPARE(demo::invoiceBagText(quantity, pack), text);
    }

    void toolCreatesKeepsAndRebuilds()
    {
        QTemporaryDir dir;
        QString outText, errText;
        // The streams write into strings, so the tool's messages stay out of the test log.
        QTextStream out(&outText), err(&errText);
        // This folder does not exist yet; the tool has to create it.
        const QString data = dir.filePath(QStringLiteral("data"));
        // The year differs from runYear, so finding 2025 in Config shows that the option took
        // effect.
        const QStringList args {"--data-folder", data, "--year", "2025", "--db-folder", sourceDb};

        QCOMPARE(demo::runDemoTool(args, out, err), 0);
        QVERIFY(QFile::exists(data + "/XQV_CONFIG.sqlite"));
        QVERIFY(QFile::exists(data + "/QLX.sqlite"));
        // Files with ".part" in their names must be gone once the tool has succeeded.
        QCOMPARE(QDir(data).entryList({"*.part*"}, QDir::Files), QStringList());
        {
            // The connection lives only in this block, so the file is closed before the tool is
            // run on it again.
            BackendOptions o;
            o.dataFolder = data;
            Connection c(QStringLiteral("CHECK"), o);
            c.params() = {QStringLiteral("DATABASE NAME=QLX")};
            QCOMPARE(scalar(c, QStringLiteral("SELECT RunYear FROM Config")).toInt(), 2025);
            // The marker row tells a kept database from a rebuilt one: it survives the runs
            // without --force and is gone after the one with it.
            c.execute(QStringLiteral("INSERT INTO UserLog (LogDate, Remark) VALUES "
                                     "('2025-01-01 00:00:00', 'marker')"));
        }
        // Opens a new connection for each call, because a run of the tool may have replaced the
        // file in between.
        auto markers = [&] {
            BackendOptions o;
            o.dataFolder = data;
            Connection c(QStringLiteral("CHECK"), o);
            c.params() = {QStringLiteral("DATABASE NAME=QLX")};
            return count(c, QStringLiteral("SELECT COUNT(*) FROM UserLog WHERE Remark = 'marker'"));
        };
        // The pictures the company's setting points at are written beside the databases.
        {
            BackendOptions o;
            o.dataFolder = data;
            Connection c(QStringLiteral("CHECK"), o);
            c.params() = {QStringLiteral("DATABASE NAME=QLX")};
            const QString folder = scalar(c, QStringLiteral("SELECT PicturePath FROM Config")).toString();
            const QString picture
                = scalar(c, QStringLiteral("SELECT Picture1 FROM Product WHERE Code = 'MBK2001'"))
                      .toString();
            QImage image(QDir(folder).filePath(picture));
            // The image is null if the file is missing or cannot be decoded, so this checks the
            // folder setting, the stored name and the content together.
            QVERIFY2(!image.isNull(), qPrintable(folder));
            // An absolute path keeps the pictures reachable whatever folder the program is started
            // from.
            QVERIFY(QFileInfo(folder).isAbsolute());
        }
        // The option is applied to databases that already exist, without --force; the marker count
        // further down shows that this run kept the data.
        QCOMPARE(demo::runDemoTool(args + QStringList {"--product-search", "6"}, out, err), 0);
        {
            BackendOptions o;
            o.dataFolder = data;
            Connection c(QStringLiteral("CHECK"), o);
            c.params() = {QStringLiteral("DATABASE NAME=QLX")};
            QCOMPARE(scalar(c, QStringLiteral("SELECT SearchProductNo FROM Config")).toInt(), 6);
        }
        QCOMPARE(demo::runDemoTool(args, out, err), 0); // existing databases are kept
        QCOMPARE(markers(), 1);
        QCOMPARE(demo::runDemoTool(args + QStringList {"--force"}, out, err), 0);
        QCOMPARE(markers(), 0);
    }

    // A database whose build fails is not left behind, neither under its name nor half-built.
    void toolLeavesNoHalfBuiltDatabase()
    {
        QTemporaryDir dir;
        // The scripts are copied so that the damage is done to the copy and not to the source
        // tree.
        const QString scripts = dir.filePath(QStringLiteral("db"));
        QDir().mkpath(scripts + "/sqlite");
        for (const char *f : {"config.sql", "business.sql"})
            QFile::copy(sourceDb + "/sqlite/" + f, scripts + "/sqlite/" + f);
        QFile broken(scripts + "/sqlite/business.sql");
        // QFile::copy takes over the permissions of the original, so a read-only source would give
        // a copy that cannot be opened for appending.
        QFile::setPermissions(broken.fileName(), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(broken.open(QIODevice::Append | QIODevice::Text));
        // The "/" line separates statements. Config has been created by then, so this second
        // CREATE TABLE fails at the very end, after the rest of the schema has been built.
        broken.write("\n/\nCREATE TABLE Config (Id INTEGER)\n");
        broken.close();
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        const QString data = dir.filePath(QStringLiteral("data"));
        // The tool returns 1 when a build fails, as against 2 for bad arguments and 0 for success.
        QCOMPARE(demo::runDemoTool({"--data-folder", data, "--db-folder", scripts}, out, err), 1);
        QVERIFY(errText.contains(QLatin1String("Config")));
        // The configuration database built without error and is kept; only the failed one must
        // leave nothing.
        QVERIFY(QFile::exists(data + "/XQV_CONFIG.sqlite"));
        // The pattern covers the final name and any temporary name that begins with QLX.
        QCOMPARE(QDir(data).entryList({"QLX*"}, QDir::Files), QStringList());
    }

    void toolRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no data folder") << QStringList {"--year", "2025"};
        QTest::newRow("a year that is not a number")
            << QStringList {"--data-folder", "x", "--year", "20x5"};
        QTest::newRow("an unknown option") << QStringList {"--data-folder", "x", "--fast"};
        QTest::newRow("an option without its value") << QStringList {"--data-folder"};
        // The layout 12 is refused, while toolCreatesKeepsAndRebuilds has 6 accepted.
        QTest::newRow("a product search layout out of range")
            << QStringList {"--data-folder", "x", "--product-search", "12"};
    }
    void toolRefusesBadArguments()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        const QString home = QDir::currentPath();
        // The rows name the relative folder "x", so the tool is run from an empty folder where
        // anything it created would show up.
        QDir::setCurrent(dir.path());
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        const int code = demo::runDemoTool(args, out, err);
        // Restored before the first check, since a failing check returns at once and would leave
        // later tests in a folder that is about to be deleted.
        QDir::setCurrent(home);
        QCOMPARE(code, 2);
        QVERIFY(errText.contains(QLatin1String("Usage")));
        // Arguments must be refused before anything is written: not even the data folder may
        // appear.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Builds the two shared databases once for all tests. If a check fails in here, Qt Test skips
    // the tests.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_config = freshDatabase(m_dir, QStringLiteral("XQV_CONFIG"));
        demo::createConfigSchema(*m_config, sourceDb);
        demo::fillConfigDemo(*m_config);
        m_business = demoBusiness(m_dir);
    }

private:
    // The folder must outlive the returned connection. Callers therefore declare the folder first,
    // and C++ destroys the later connection before it.
    std::unique_ptr<Connection> demoBusiness(const QTemporaryDir &dir)
    {
        auto c = freshDatabase(dir, QStringLiteral("QLX"));
        demo::createBusinessSchema(*c, sourceDb);
        demo::fillBusinessDemo(*c, runYear);
        return c;
    }

    // Declared before the connections on purpose of order: members are destroyed in reverse, so
    // both files are closed before the folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<Connection> m_config;
    std::unique_ptr<Connection> m_business;
};

// Runs with a QCoreApplication and no display; loading a QImage does not need a GUI application.
QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
