/*
 * Tests the SQL spelling checker on small samples, then holds the program's own tree to the
 * schema's spelling. The SQL Server scripts under db/mssql give a base schema, against which the
 * sample statements and sample C++ sources are checked. One scan of the tree copies that schema,
 * collects the SQL of sources, templates and scripts, and adds the columns that the program's own
 * SQL creates; the look-up tests and the tests per file share its result. Both schema and scan are
 * built on first use and then kept, so a test can run alone or in any order.
 */
#include "SqlSpelling.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace sqlspelling;

namespace {

const QString sourceDir = QStringLiteral(RPQLX_SOURCE_DIR);

QString readText(const QString &relative)
{
    // The path is joined to the source root, so the working directory of the test run does not
    // matter.
    QFile f(sourceDir + u'/' + relative);
    // qFatal ends the whole run: an unreadable file must not pass as an empty text, which would
    // hold no finding.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(f.fileName()));
    return QString::fromUtf8(f.readAll());
}

// Returns paths relative to the source root, the form that readText expects and that findings and
// row names show. A folder without a match gives an empty list.
QStringList filesUnder(const QString &folder, const QStringList &patterns)
{
    QStringList out;
    QDirIterator it(sourceDir + u'/' + folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(sourceDir).relativeFilePath(it.next());
    // QDirIterator promises no order. Sorting makes the scripts be read, and the test rows appear,
    // in the same order on every machine.
    out.sort();
    return out;
}

// The schema as the SQL Server scripts spell it, with the engines' catalogue names.
Schema scriptSchema()
{
    Schema schema;
    for (const QString &file : filesUnder(QStringLiteral("db/mssql"), {QStringLiteral("*.sql")}))
        schema.readScript(readText(file));
    // The catalogue names belong to the base schema too, so that samples naming sysobjects or
    // sys.indexes can be resolved.
    schema.addCatalogue();
    return schema;
}

const Schema &baseSchema()
{
    static const Schema schema = scriptSchema();
    return schema;
}

// The SQL texts of one file stay together because check() resolves a fragment with the tables and
// aliases that the file's other SQL names.
struct TreeFile
{
    QString file;
    QVector<SqlText> texts;
};

// Every file of the tree that holds SQL which the program or its scripts send: the C++ sources,
// the report templates and the schema scripts of all three backends (the SQL Server ones check
// their own index lists and procedure bodies).
struct Tree
{
    // A copy: the columns added below reach this schema only, and the samples checked against
    // baseSchema() do not depend on what the program's sources contain.
    Schema schema = baseSchema();
    QVector<TreeFile> files;

    Tree()
    {
        const QStringList sources
            = filesUnder(QStringLiteral("src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
        for (const QString &file : sources)
            add(file, sqlOfCpp(file, readText(file), schema));
        // The columns that the program adds at start-up (Menu.Version) are spelt by its own
        // ALTER TABLE statements.
        for (const TreeFile &f : std::as_const(files)) {
            // This needs a pass of its own after all sources are collected, since a file early in
            // the list may use a column that a later one adds. Checking starts only once the scan
            // is complete, so each file is judged by the full schema.
            for (const SqlText &text : f.texts)
                schema.readProgramAdditions(text);
        }
        for (const QString &file :
             filesUnder(QStringLiteral("templates"), {QStringLiteral("*.frf")}))
            add(file, sqlOfTemplate(file, readText(file)));
        // The folder db includes db/mssql, so the scripts that define the schema are also checked
        // against it.
        for (const QString &file : filesUnder(QStringLiteral("db"), {QStringLiteral("*.sql")}))
            add(file, sqlOfScript(file, readText(file)));
    }

    void add(const QString &file, QVector<SqlText> texts)
    {
        // A file without SQL is dropped here and so gets no row in tree(); treeIsRead() names
        // files that must not vanish this way.
        if (!texts.isEmpty())
            files.append(TreeFile {file, std::move(texts)});
    }
};

const Tree &scannedTree()
{
    static const Tree t;
    return t;
}

QStringList described(const QVector<Finding> &findings)
{
    QStringList out;
    for (const Finding &f : findings)
        out << QStringLiteral("%1@%2").arg(f.word).arg(f.line);
    return out;
}

} // namespace

// Qt Test calls the private slots as tests, and runs each one once per row of the slot with the
// same name plus _data.
class TestSqlIdentifiers : public QObject
{
    Q_OBJECT

private slots:
    void schemaSpelling_data();
    void schemaSpelling();
    void statements_data();
    void statements();
    void cppSource_data();
    void cppSource();
    void treeIsRead();
    void tree_data();
    void tree();
};

void TestSqlIdentifiers::schemaSpelling_data()
{
    QTest::addColumn<QString>("owner"); // a table or procedure; empty for a table's own name
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spelling");

    QTest::newRow("table") << QString() << "ivhd"
                           << "IvHd";
    QTest::newRow("table of the configuration database") << QString() << "USERNAME"
                                                         << "username";
    QTest::newRow("column") << "SupplyingHd"
                            << "chauffeur"
                            << "ChaufFeur";
    QTest::newRow("column of a view") << "ProductView"
                                      << "PRODUCTGROUP"
                                      << "productgroup";
    // Customer and Salesman spell the same column differently, so this row and the next pass only
    // if the look-up keeps the spelling per table.
    QTest::newRow("one name, two spellings: Customer") << "Customer"
                                                       << "zipcode"
                                                       << "ZIPCode";
    QTest::newRow("one name, two spellings: Salesman") << "Salesman"
                                                       << "zipcode"
                                                       << "ZipCode";
    // This column comes from the program's ALTER TABLE statements, which is why schemaSpelling()
    // asks the scanned schema and not the base one.
    QTest::newRow("column the program adds") << "Menu"
                                             << "version"
                                             << "Version";
    QTest::newRow("parameter") << "MENUCAPTION"
                               << "menuid"
                               << "MENUID";
    QTest::newRow("parameter of another procedure") << "AddErrorLog"
                                                    << "MENUID"
                                                    << "MenuId";
    QTest::newRow("catalogue") << "sysobjects"
                               << "NAME"
                               << "name";
    // The dotted name is only the key of the look-up; the entry found carries the bare name
    // "indexes".
    QTest::newRow("catalogue with its schema") << QString() << "SYS.INDEXES"
                                               << "indexes";
}

void TestSqlIdentifiers::schemaSpelling()
{
    QFETCH(QString, owner);
    QFETCH(QString, name);
    QFETCH(QString, spelling);
    const Schema &schema = scannedTree().schema;
    if (owner.isEmpty()) {
        const Schema::Table *table = schema.table(name);
        QVERIFY2(table, qPrintable(name));
        QCOMPARE(table->name, spelling);
    } else if (const Schema::Procedure *p = schema.procedure(owner)) {
        // The maps are keyed in lower case, hence toLower(). A missing key gives an empty string,
        // so an unknown parameter or column fails the comparison and does not crash.
        QCOMPARE(p->params.value(name.toLower()), spelling);
    } else {
        const Schema::Table *table = schema.table(owner);
        QVERIFY2(table, qPrintable(owner));
        QCOMPARE(table->columns.value(name.toLower()), spelling);
    }
}

void TestSqlIdentifiers::statements_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("findings"); // word@line

    QTest::newRow("as the schema spells it")
        << "SELECT H.IvNo, D.Quantity FROM IvHd H\nINNER JOIN IvDt D ON D.IvHd = H.Id"
        << QStringList();
    QTest::newRow("table") << "SELECT Id\nFROM Ivhd" << QStringList {"Ivhd@2"};
    QTest::newRow("table qualifying a column")
        << "SELECT Ivhd.Id FROM IvHd" << QStringList {"Ivhd@1"};
    QTest::newRow("column of an aliased table")
        << "SELECT u.product FROM ProductUnits u" << QStringList {"product@1"};
    // Both spellings are right here, since each alias leads to a different table. A check by word
    // alone could not tell this from a fault.
    QTest::newRow("same word, spelt as its own table spells it")
        << "SELECT o.product, u.Product FROM productonhand o\n"
           "INNER JOIN ProductUnits u ON u.Id = o.productunits"
        << QStringList();
    QTest::newRow("unqualified column of the named table")
        << "SELECT ZipCode, ZIPCode FROM Customer" << QStringList {"ZipCode@1"};
    // No table is asked for a name after AS, but it must still match some spelling in the schema,
    // and "RcNO" matches none.
    QTest::newRow("alias of the result")
        << "SELECT (SELECT MIN(R.RcNo) FROM Rchd R) AS RcNO" << QStringList {"RcNO@1"};
    // "SubType" in quotes, "subtype" and "ivhd" in comments are not identifiers and must not be
    // reported.
    QTest::newRow("quoted texts and comments")
        << "SELECT Id FROM Misc WHERE GroupCode = 'SubType' -- subtype\n/* ivhd */"
        << QStringList();
    QTest::newRow("quoted identifier") << "SELECT \"ivno\" FROM IvHd" << QStringList {"ivno@1"};
    QTest::newRow("Thai text") << "SELECT Name AS ชื่อ FROM Customer" << QStringList();
    QTest::newRow("bound parameters are the program's names")
        << "SELECT Id FROM IvHd WHERE IvNo = :ivno" << QStringList();
    QTest::newRow("derived table")
        << "SELECT T.Qty FROM (SELECT SUM(quantity) Qty FROM IvDt) T" << QStringList {"quantity@1"};
    QTest::newRow("catalogue") << "SELECT COUNT(*) FROM SysObjects O WHERE O.NAME = 'X'"
                               << QStringList {"SysObjects@1", "NAME@1"};
    QTest::newRow("catalogue with its schema")
        << "IF NOT EXISTS (SELECT 1 FROM SYS.indexes WHERE name = N'IX' AND object_id = "
           "OBJECT_ID(N'IvHd')) CREATE INDEX IX ON IvHd (ivdate)"
        << QStringList {"SYS@1", "ivdate@1"};
    QTest::newRow("procedure and parameters") << "EXEC menucaption @MenuId = ?, @USERID = ?"
                                              << QStringList {"menucaption@1", "@MenuId@1"};
    // The variable is held to the spelling of its own DECLARE, so "@lastNo" is reported against
    // "@LastNo".
    QTest::newRow("declared variable")
        << "DECLARE @LastNo INT;\nSET @lastNo = 1" << QStringList {"@lastNo@2"};
    // The procedure's name serves as a qualifier for its parameters, so the two words "Caption"
    // have different owners and only one of them is reported.
    QTest::newRow("PostgreSQL function parameters")
        << "SELECT M.Caption INTO MENUCAPTION.Caption FROM Menu M WHERE M.Id = MENUCAPTION.MENUID"
        << QStringList {"Caption@1"};
    // OBJECT_ID before a parenthesis is a function call and is not held to the spelling of the
    // column object_id beside it.
    QTest::newRow("function named like a catalogue column")
        << "SELECT 1 FROM sys.indexes WHERE object_id = OBJECT_ID(N'IvHd')" << QStringList();
}

void TestSqlIdentifiers::statements()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, findings);
    // The comparison includes the order, so the rows list findings as check() returns them. No
    // sample has a line holding only "/", so each stays one text.
    QCOMPARE(described(check(baseSchema(), sqlOfScript(QStringLiteral("x.sql"), sql))), findings);
}

void TestSqlIdentifiers::cppSource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("findings"); // word@line

    QTest::newRow("statement over several literals")
        << "const char *sql = \"SELECT Id \"\n    \"FROM Ivhd\";" << QStringList {"Ivhd@2"};
    // The second literal names no table. Its alias H is known from the first one, which ties it to
    // IvHd.
    QTest::newRow("fragment resolved by the file's other SQL")
        << "q.sql() = {QStringLiteral(\"SELECT H.Id FROM IvHd H\"),\n"
           "           QStringLiteral(\"WHERE H.Delflag <> 'Y'\")};"
        << QStringList {"Delflag@2"};
    QTest::newRow("raw string") << "auto s = R\"(SELECT ivno\nFROM IvHd)\";"
                                << QStringList {"ivno@1"};
    // The expected list is in sorted order, not source order, because cppSource() sorts what it
    // found: "CODE@1", "ID@2", "MISC@1".
    QTest::newRow("argument of an SQL builder")
        << "lookup->setLookupTable(QStringLiteral(\"MISC\"), QStringLiteral(\"CODE\"),\n"
           "                       QStringLiteral(\"ID\"));"
        << QStringList {"CODE@1", "ID@2", "MISC@1"};
    QTest::newRow("constructor of an SQL builder")
        << "RowWriter rows(c, QStringLiteral(\"Customer\"), {QStringLiteral(\"zipcode\")});"
        << QStringList {"zipcode@1"};
    QTest::newRow("procedure parameter")
        << "StoredProc p(c, QStringLiteral(\"NewDocumentNo\"));\n"
           "p.addParam(QStringLiteral(\"@docyear\"), D::In, T::Integer);"
        << QStringList {"@docyear@2"};
    // Alone, "email" would pass for a field name; its neighbours in the list, which are SQL
    // fragments, make it a column.
    QTest::newRow("item of one name among SQL fragments")
        << "return {QStringLiteral(\"select Id,\"), QStringLiteral(\"email\"),\n"
           "        QStringLiteral(\"from Salesman\")};"
        << QStringList {"email@1"};
    QTest::newRow("qualified column without a clause word")
        << "addLike(q, QStringLiteral(\"C.FaxNO\"), fax);" << QStringList {"FaxNO@1"};
    QTest::newRow("procedure's arguments looked up by upper-cased name are no SQL")
        << "c.registerProcedure(QStringLiteral(\"NewDocumentNo\"), f);\n"
           "const int year = values.value(QStringLiteral(\"@DOCYEAR\")).toInt();\n"
           "p[QStringLiteral(\"@NEWNO\")] = number;"
        << QStringList();
    QTest::newRow("captions are prose")
        << "label->setText(tr(\"Delivery Totals and Efficiency\"));\n"
           "caption = QStringLiteral(\"Select All dvdno\") + QStringLiteral(\"From Code\");"
        << QStringList();
    QTest::newRow("messages are prose")
        << "throw Error(QStringLiteral(\"The number from %1 is not a customer on %2\"));\n"
           "usage = \"layout N (0 to 9, Config.SearchProductNo); the password is read from X\";\n"
           "p << QStringLiteral(\"PASSWORD=\") + password;"
        << QStringList();
    QTest::newRow("a field read from a result is no SQL")
        << "const QString phone = q.value(QStringLiteral(\"phoneno\")).toString();"
        << QStringList();
    // The quote inside the character literal must not open a string; otherwise the text after it
    // would be read as a literal.
    QTest::newRow("comments and character literals")
        << "// SELECT ivno FROM IvHd\nconst QChar q = u'\"'; /* \"FROM Ivhd\" */" << QStringList();
}

void TestSqlIdentifiers::cppSource()
{
    QFETCH(QString, source);
    QFETCH(QStringList, findings);
    const Schema &schema = baseSchema();
    // The schema is used twice: first to decide which literals are SQL, then to judge their
    // spelling.
    QStringList found = described(check(schema, sqlOfCpp(QStringLiteral("x.cpp"), source, schema)));
    found.sort();
    QCOMPARE(found, findings);
}

void TestSqlIdentifiers::treeIsRead()
{
    // The scan finds SQL where there is some; else an empty scan would pass.
    QStringList files;
    for (const TreeFile &f : scannedTree().files)
        files << f.file;
    // These samples cover sources, a template and the scripts of each backend. The first path
    // missing from the scan ends the test and is printed as its message.
    for (const char *known :
         {"src/supplying/SupplyingDocument.cpp", "src/forms/search/ProductSearchSql.cpp",
          "src/data/Dm_Config.cpp", "src/forms/frames/Fa_GetProvince.cpp",
          "templates/RP_Supplying.frf", "db/sqlite/business.sql", "db/postgresql/procedures.sql",
          "db/mssql/procedures.sql"})
        QVERIFY2(files.contains(QLatin1String(known)), known);
}

void TestSqlIdentifiers::tree_data()
{
    QTest::addColumn<int>("index");
    // The row carries an index into the shared scan, which does not change after it is built.
    // Being named after its file, a row can be run by itself.
    for (int i = 0; i < scannedTree().files.size(); ++i)
        QTest::newRow(qPrintable(scannedTree().files.at(i).file)) << i;
}

void TestSqlIdentifiers::tree()
{
    QFETCH(int, index);
    const QVector<Finding> findings
        = check(scannedTree().schema, scannedTree().files.at(index).texts);
    // All findings are printed before the check below, because a failing QVERIFY2 leaves the
    // function at once.
    for (const Finding &f : findings)
        qInfo().noquote() << f.toString();
    QVERIFY2(findings.isEmpty(),
             qPrintable(QStringLiteral("%1 names spelt otherwise than the schema spells them, "
                                       "listed above")
                            .arg(findings.size())));
}

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestSqlIdentifiers)
#include "tst_sql_identifiers.moc"
