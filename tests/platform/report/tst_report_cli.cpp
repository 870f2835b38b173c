/*
 * Runs the report program as a child process and judges it from outside, by its exit code, its two
 * output streams and the files it leaves. The first step fills one temporary directory with a
 * small SQLite database and a template, and the tests share both. They reach the program through
 * one helper that starts it in that directory, so the relative template names resolve there.
 */
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The command line, run as a scheduled job would run it: in a working directory with the
// program's settings (here: the default SQLite backend and its "data" folder).
class TestReportCli : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the tests, which rely on the database and template it
    // makes.
    void initTestCase();
    void writesTheReport();
    void failuresLeaveNoFile_data();
    void failuresLeaveNoFile();
    void checksATemplateWithoutRunningIt();

private:
    // Returns the exit code, or -1 if the program did not start or was still running after 60
    // seconds. Either pointer may be null when that stream does not matter.
    int run(const QStringList &args, QString *errors = nullptr, QString *output = nullptr);
    QTemporaryDir m_dir;
};

void TestReportCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // SQLite creates a missing database file but not a missing folder, so the folder has to come
    // first.
    QDir(m_dir.path()).mkdir(QStringLiteral("data"));
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cli"));
        db.setDatabaseName(m_dir.filePath(QStringLiteral("data/QLX.sqlite")));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE TypeOfCar (Code TEXT, Name TEXT)")));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO TypeOfCar VALUES ('A1', 'หกล้อ'), "
                                      "('B2', 'สิบล้อ'), ('C3', 'กระบะ')")));
    }
    // Called after the inner block has ended, because the connection and its query must be
    // destroyed before the name can be removed cleanly.
    QSqlDatabase::removeDatabase(QStringLiteral("cli"));
    QFile t(m_dir.filePath(QStringLiteral("RP_Cars.frf")));
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write(R"(<report version="1" name="Cars">
  <dataSets><dataSet name="Q"><sql>SELECT Code, Name FROM TypeOfCar
    WHERE Code BETWEEN :BeginCode AND :EndCode ORDER BY Code</sql></dataSet></dataSets>
  <bands>
    <band type="reportTitle" name="T" height="6"><text name="C" x="0" y="0" width="100" height="6">[Heading]</text></band>
    <band type="masterData" name="MD" dataSet="Q" height="6">
      <text name="Code" x="0" y="0" width="20" height="6">[Q.Code]</text>
      <text name="Name" x="20" y="0" width="60" height="6">[Q.Name]</text>
    </band>
  </bands></report>)");
}

int TestReportCli::run(const QStringList &args, QString *errors, QString *output)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Values set on the machine running the tests would otherwise be inherited by the child.
    for (const char *v : {"RPQLX_BACKEND", "RPQLX_DATA_FOLDER", "RPQLX_DB_PASSWORD"})
        env.remove(QLatin1String(v));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_dir.path());
    p.start(QStringLiteral(RPQLX_BINARY_DIR "/src/app/RPQLX-report"), args);
    if (!p.waitForFinished(60000))
        return -1;
    // The program writes text: its lines end in CR LF on Windows.
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError())
                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput())
                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return p.exitCode();
}

void TestReportCli::writesTheReport()
{
    const QString out = m_dir.filePath(QStringLiteral("cars.csv"));
    QString errors;
    // The values are expressions, so strings carry their own quotes and '' inside one gives a
    // single apostrophe: the heading becomes "It's 2024". Code A1 sorts before 'B' and drops out,
    // leaving B2 and C3.
    QCOMPARE(run({"RP_Cars.frf", "--var", "BeginCode='B'", "--var", "EndCode='Z'", "--var",
                  "Heading='It''s ' + FormatDateTime('yyyy', #2024-03-05#)", "--csv", out},
                 &errors),
             0);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Compared byte for byte, so the UTF-8 byte order mark and the CR LF line ends count too.
    QCOMPARE(f.readAll(),
             QByteArray("\xEF\xBB\xBF") + "It's 2024\r\nB2," + QStringLiteral("สิบล้อ").toUtf8()
                 + "\r\nC3," + QStringLiteral("กระบะ").toUtf8() + "\r\n");
    const QString pdf = m_dir.filePath(QStringLiteral("cars.pdf"));
    QCOMPARE(run({"RP_Cars.frf", "--database", "qlx", "--var", "BeginCode=''", "--var",
                  "EndCode='Z'", "--var", "Heading=''", "--pdf", pdf}),
             0);
    // Only a rough check that a document was written; its content is not compared.
    QVERIFY(QFileInfo(pdf).size() > 1000);
}

void TestReportCli::failuresLeaveNoFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // OUT stands for the output path, filled in by the test. Exit code 1 goes with a run that
    // failed, 2 with a command line that was refused.
    QTest::newRow("variable missing")
        << QStringList {"RP_Cars.frf", "--var", "BeginCode=''", "--xlsx", "OUT"} << 1
        << "Template \"RP_Cars.frf\", data set \"Q\": parameter \":EndCode\" names no variable";
    QTest::newRow("missing template") << QStringList {"RP_None.frf", "--rtf", "OUT"} << 1
                                      << "Template \"RP_None.frf\": file not found";
    QTest::newRow("unknown database")
        << QStringList {"RP_Cars.frf", "--database", "NOPE",  "--var", "BeginCode=''",
                        "--var",       "EndCode=''", "--csv", "OUT"}
        << 1 << "NOPE";
    QTest::newRow("no output format")
        << QStringList {"RP_Cars.frf"} << 2 << "no output format given";
    QTest::newRow("bad variable") << QStringList {"RP_Cars.frf", "--var", "X", "--pdf", "OUT"} << 2
                                  << "--var needs NAME=VALUE";
}

void TestReportCli::failuresLeaveNoFile()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QString out = m_dir.filePath(QStringLiteral("failed.out"));
    // Replaces the text wherever it occurs within an argument, so no other argument may contain
    // OUT in capitals.
    args.replaceInStrings(QStringLiteral("OUT"), out);
    QString errors;
    QCOMPARE(run(args, &errors), exitCode);
    QVERIFY2(errors.contains(message), qPrintable(errors));
    // The rows share this path, so a file left by one would fail the following ones too.
    QVERIFY(!QFileInfo::exists(out));
}

void TestReportCli::checksATemplateWithoutRunningIt()
{
    // No database is asked: the check reads the file only.
    QString out;
    QCOMPARE(run({"--check", "RP_Cars.frf"}, nullptr, &out), 0);
    QVERIFY2(out.contains(QLatin1String("  Q, parameters :BeginCode, :EndCode")), qPrintable(out));
    QVERIFY2(out.contains(QLatin1String("Errors:\n  (none)")), qPrintable(out));
    QFile bad(m_dir.filePath(QStringLiteral("RP_Bad.frf")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(R"(<report version="1" name="Bad"><bands>
    <band type="reportTitle" name="T" height="6">
      <text name="A" x="0" y="0" width="100" height="6">[1 +]</text>
      <text name="B" x="0" y="0" width="100" height="6">[Copy(]</text>
    </band></bands></report>)");
    // Closing flushes the buffered text, which the child process must find on disk.
    bad.close();
    QCOMPARE(run({"--check", "RP_Bad.frf"}, nullptr, &out), 1);
    QVERIFY2(out.contains(QLatin1String("object \"A\", line 3: syntax error"))
                 && out.contains(QLatin1String("object \"B\", line 4: syntax error")),
             qPrintable(out));
    QString errors;
    // Combining the check with an output format is refused as a usage error, hence 2 and a message
    // on standard error, whereas template errors give 1 and are listed on standard output.
    QCOMPARE(run({"--check", "RP_Bad.frf", "--pdf", "x.pdf"}, &errors), 2);
    QVERIFY(errors.contains(QLatin1String("--check takes one template")));
}

QTEST_GUILESS_MAIN(TestReportCli)
#include "tst_report_cli.moc"
