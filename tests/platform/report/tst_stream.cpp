// A report handed over page by page (Report::prepare(PageSink &)) is the report prepare()
// returns, and PdfStream writes the same document exportPdf() writes from it.

#include "LayoutFixture.h"

#include "platform/report/Export.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace reporttest;

namespace {

// Keeps what it is handed, as a report that would hold everything.
class CollectingSink final : public PageSink
{
public:
    // Takes the title, page setup and fonts anew with each page. Items refer to their font by an
    // index into the report's list, and dump() resolves that index after the run, so the list kept
    // here has to be the latest one.
    void page(PreparedPage &&page, const PreparedReport &report) override
    {
        m_report.title = report.title;
        m_report.page = report.page;
        m_report.fonts = report.fonts;
        m_report.pages.append(std::move(page));
        ++m_handed;
    }
    // The pages handed over so far belong to a pass that no longer counts. m_handed is left alone,
    // so it counts pages over all passes.
    void restart() override
    {
        m_report.pages.clear();
        ++m_restarts;
    }
    const PreparedReport &report() const { return m_report; }
    int restarts() const { return m_restarts; }
    int handed() const { return m_handed; }

private:
    PreparedReport m_report;
    int m_restarts = 0;
    int m_handed = 0;
};

// Everything a painter or an exporter reads from a page, one line per band and item.
QString dump(const PreparedReport &r)
{
    QStringList out;
    for (int p = 0; p < r.pages.size(); ++p) {
        const PreparedPage &page = r.pages.at(p);
        out.append(QStringLiteral("page %1 %2x%3")
                       .arg(p + 1)
                       .arg(page.sizeMm.width())
                       .arg(page.sizeMm.height()));
        for (const PreparedBand &b : page.bands)
            out.append(QStringLiteral(" band %1 %2 %3 %4%5")
                           .arg(b.name)
                           .arg(b.top)
                           .arg(b.height)
                           .arg(b.repeated ? "*" : "")
                           .arg(b.continuation ? "+" : ""));
        for (const PreparedItem &it : page.items) {
            QString line = QStringLiteral(" item %1 band %2 at %3,%4 %5x%6")
                               .arg(int(it.kind))
                               .arg(it.band)
                               .arg(it.rect.left())
                               .arg(it.rect.top())
                               .arg(it.rect.width())
                               .arg(it.rect.height());
            if (it.kind == PreparedItem::Kind::Text) {
                // Written out as family, size and bold and not as an index, so two font lists in a
                // different order still compare equal. Only text items look up a font; at()
                // requires an index within the list.
                const FontSpec &f = r.fonts.at(it.font);
                line += QStringLiteral(" font %1/%2/%3 \"%4\"")
                            .arg(f.family)
                            .arg(f.size)
                            .arg(f.bold)
                            .arg(it.text);
                // The broken lines and their tops are listed too, so the same text wrapped
                // differently counts as a difference.
                for (const TextLine &l : it.lines)
                    line += QStringLiteral(" [%1@%2]").arg(l.text).arg(l.top);
            }
            out.append(line);
        }
    }
    return out.join(u'\n');
}

// Returns the address of the report it was given, so that callers can go on with ->prepare() in
// one expression. The caller still owns the report.
Report *reportOf(Report &r, const Template &t, std::shared_ptr<DataProvider> data)
{
    r.setTemplate(t);
    r.setTextMeasurer(std::make_unique<FixedMeasurer>());
    r.setDataProvider(std::move(data));
    return &r;
}

const QString pageHeader = QStringLiteral(
    "<band type=\"pageHeader\" name=\"PH\" height=\"10\">"
    "<text name=\"T\" x=\"0\" y=\"0\" width=\"40\" height=\"5\" bold=\"true\">Shipments</text>"
    "</band>");
// The total stands on the first page already, when the later pages are not laid out yet, so a run
// that hands over page by page needs to know it ahead.
const QString pageOfTotal
    = QStringLiteral("<band type=\"pageFooter\" name=\"PF\" height=\"10\">"
                     "<text name=\"P\" x=\"0\" y=\"0\" width=\"60\" height=\"5\">Page [PAGE#] of "
                     "[TOTALPAGES]</text></band>");
// COUNT(MD) in the header is printed before the rows it counts, so it too is needed ahead: with
// three rows in group B it reads "Group B of 3". The frame, the line and the footer's own font
// size bring more kinds of content into the comparison.
const QString groupedRows = QStringLiteral(
    "<band type=\"groupHeader\" name=\"GH\" height=\"10\" condition=\"[Q.G1]\" "
    "repeatOnNewPage=\"true\">"
    "<text name=\"G\" x=\"0\" y=\"0\" width=\"40\" height=\"5\">Group [Q.G1] of "
    "[COUNT(MD)]</text></band>"
    "<band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"10\">"
    "<text name=\"N\" x=\"0\" y=\"0\" width=\"20\" height=\"5\" frame=\"all\">[Q.N]</text>"
    "<line name=\"L\" x=\"0\" y=\"9\" width=\"60\" height=\"0\"/></band>"
    "<band type=\"groupFooter\" name=\"GF\" height=\"10\" group=\"GH\">"
    "<text name=\"S\" x=\"40\" y=\"0\" width=\"20\" height=\"5\" size=\"12\">[SUM([Q.Amount])]"
    "</text></band>");
// A title whose height depends on the total pages: the first count is wrong, and the run
// has to start over once it knows the right one.
const QString titleOfTotal = QStringLiteral(
    "<band type=\"reportTitle\" name=\"RT\" height=\"5\" stretch=\"true\">"
    "<text name=\"W\" x=\"0\" y=\"0\" width=\"4\" height=\"5\" autoHeight=\"true\">"
    "[IF(TOTALPAGES > 0, 'a b c d e f g h i j k l m n o p', 'x')]</text></band>");
// Texts drawn from their Pango layouts: right to left, and a character no font has.
const QString drawnByPango = QStringLiteral(
    "<band type=\"pageHeader\" name=\"PH\" height=\"10\">"
    "<text name=\"H\" x=\"0\" y=\"0\" width=\"60\" height=\"5\">\u05e9\u05dc\u05d5\u05dd "
    "shalom \U000f0042</text></band>");
// In a column 4 wide the text breaks into many lines, and autoHeight with stretch lets the band
// grow with it until it has to be split between pages.
const QString tallBand = QStringLiteral(
    "<band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"10\" stretch=\"true\">"
    "<text name=\"Long\" x=\"0\" y=\"0\" width=\"4\" height=\"5\" autoHeight=\"true\">"
    "[Q.G1] 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18</text></band>");

// Gives an empty string when the program is not found, which callers test in order to skip.
QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished() is also false when the program could not be started. The failure comes
    // back as marked text and not as an empty string, so it can be seen in the message of a check
    // that fails on it.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A file the run would replace, holding "old".
bool writeOldFile(const QString &path)
{
    QFile old(path);
    return old.open(QIODevice::WriteOnly) && old.write("old") == 3;
}

} // namespace

// Tests that compare two results lay out one template twice, with a separate Report for each run,
// so nothing held by the first can help the second. Tests that break off a run on purpose first
// place a file at the target and then check that its bytes survive.
class TestStream : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void pagesHandedOverAreThePreparedPages_data();
    void pagesHandedOverAreThePreparedPages();
    void pdfStreamWritesTheExportedDocument_data();
    void pdfStreamWritesTheExportedDocument();
    void reportExportsLikeItsPreparedReport_data();
    void reportExportsLikeItsPreparedReport();
    void unfinishedStreamLeavesTheOldFile();
    void unwritablePathFailsAtOnce();
    void failedWriteEndsTheRun();
    void xlsxCellItCannotHoldEndsTheRun();

private:
    // Shared by several tests and removed with the object, so file names in it must not clash.
    // Tests that list a folder's files use a folder of their own.
    QTemporaryDir m_dir;
};

void TestStream::pagesHandedOverAreThePreparedPages_data()
{
    QTest::addColumn<QString>("bands");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("restarts");
    QTest::newRow("one pass") << pageHeader + groupedRows << "A3 B2" << 0;
    QTest::newRow("page of total, totals ahead, repeated headers")
        << pageHeader + groupedRows + pageOfTotal << "A9 B3 C1" << 0;
    // With a total of 0 the title is a single x; with a real total, sixteen letters wrap in a
    // column 4 wide and push what follows further down. The pages laid out before that are void,
    // hence the one restart.
    QTest::newRow("total pages change the layout: the run starts over")
        << titleOfTotal + pageHeader + groupedRows + pageOfTotal << "A3" << 1;
    QTest::newRow("band broken across pages") << pageHeader + tallBand + pageOfTotal << "A2" << 0;
}

void TestStream::pagesHandedOverAreThePreparedPages()
{
    QFETCH(QString, bands);
    QFETCH(QString, rows);
    QFETCH(int, restarts);
    const Template t = templateOf(bands);
    Report held;
    const PreparedReport prepared = reportOf(held, t, rowsOf(groupsOf(rows)))->prepare();
    // With a single page, handing over in parts could not be told from returning the whole.
    QVERIFY(prepared.pages.size() > 1);

    Report streamed;
    reportOf(streamed, t, rowsOf(groupsOf(rows)));
    CollectingSink sink;
    QCOMPARE(streamed.prepare(sink), int(prepared.pages.size()));
    QCOMPARE(sink.restarts(), restarts);
    // The return value checked above counts the final pass, handed() all passes. The abandoned
    // pass is expected to produce as many pages as the final one: with 1 restart, 2 pages would
    // count as 4. Bands or rows that change the page count between passes do not fit this check.
    QCOMPARE(sink.handed(), int(prepared.pages.size()) * (restarts + 1));
    QCOMPARE(sink.report().title, prepared.title);
    QCOMPARE(dump(sink.report()), dump(prepared));
}

void TestStream::pdfStreamWritesTheExportedDocument_data()
{
    QTest::addColumn<QString>("bands");
    QTest::newRow("page of total") << pageHeader + groupedRows + pageOfTotal;
    QTest::newRow("the run starts over") << titleOfTotal + pageHeader + groupedRows + pageOfTotal;
    QTest::newRow("texts drawn by Pango") << drawnByPango + groupedRows + pageOfTotal;
}

void TestStream::pdfStreamWritesTheExportedDocument()
{
    QFETCH(QString, bands);
    if (tool("pdftotext").isEmpty() || tool("pdfinfo").isEmpty())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
    const Template t = templateOf(bands);
    Report held;
    const PreparedReport prepared = reportOf(held, t, rowsOf(groupsOf("A9 B3")))->prepare();
    // The row's name goes into the file name, which keeps the rows apart in the shared folder.
    const QString exported
        = m_dir.filePath(QStringLiteral("exported %1.pdf").arg(QTest::currentDataTag()));
    exportPdf(prepared, exported);

    const QString streamed
        = m_dir.filePath(QStringLiteral("streamed %1.pdf").arg(QTest::currentDataTag()));
    Report r;
    reportOf(r, t, rowsOf(groupsOf("A9 B3")));
    PdfStream pdf(streamed);
    const int pages = r.prepare(pdf);
    QVERIFY(!QFileInfo::exists(streamed)); // not before the document is complete
    pdf.finish();

    const QString info = runTool(tool("pdfinfo"), {streamed});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
             qPrintable(info));
    QCOMPARE(pages, int(prepared.pages.size()));
    const QString text = runTool(tool("pdftotext"), {"-raw", "-enc", "UTF-8", streamed, "-"});
    // Both places take the same argument: for 3 pages this looks for "Page 3 of 3", the footer of
    // the last page.
    QVERIFY2(text.contains(QStringLiteral("Page %1 of %1").arg(pages)), qPrintable(text));
    QCOMPARE(text, runTool(tool("pdftotext"), {"-raw", "-enc", "UTF-8", exported, "-"}));
    // In the pdffonts table a font that is embedded, subset and mapped to Unicode reads "yes yes
    // yes". count() includes overlapping matches, so such a row gives 2, in both files alike.
    QCOMPARE(runTool(tool("pdffonts"), {streamed}).count(QLatin1String("yes yes")),
             runTool(tool("pdffonts"), {exported}).count(QLatin1String("yes yes")));
}

void TestStream::reportExportsLikeItsPreparedReport_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("pdf, written as laid out") << "pdf";
    QTest::newRow("csv, prepared first") << "csv";
}

void TestStream::reportExportsLikeItsPreparedReport()
{
    QFETCH(QString, suffix);
    const Template t = templateOf(pageHeader + groupedRows + pageOfTotal);
    Report held;
    const PreparedReport prepared = reportOf(held, t, rowsOf(groupsOf("A9 B3")))->prepare();
    const QString fromPrepared = m_dir.filePath(QStringLiteral("prepared.") + suffix);
    exportReport(prepared, exportFormatOf(fromPrepared), fromPrepared);
    Report r;
    reportOf(r, t, rowsOf(groupsOf("A9 B3")));
    const QString fromReport = m_dir.filePath(QStringLiteral("report.") + suffix);
    exportReport(r, exportFormatOf(fromReport), fromReport);
    if (suffix == QLatin1String("pdf")) {
        if (tool("pdftotext").isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString text = runTool(tool("pdftotext"), {"-raw", fromReport, "-"});
        // Fixed for this template: nine A rows and three B rows with their headers and footers
        // fill three pages, so a change to the bands or rows can move this number.
        QVERIFY2(text.contains(QLatin1String("Page 3 of 3")), qPrintable(text));
        QCOMPARE(text, runTool(tool("pdftotext"), {"-raw", fromPrepared, "-"}));
        return;
    }
    QFile a(fromPrepared);
    QFile b(fromReport);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray expected = a.readAll();
    // Makes sure there is real content to compare, since two empty files would also be equal.
    QVERIFY(expected.contains("Group B of 3"));
    QCOMPARE(b.readAll(), expected);
}

void TestStream::unfinishedStreamLeavesTheOldFile()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.pdf"));
    QVERIFY(writeOldFile(path));
    {
        Report r;
        reportOf(r, templateOf(pageHeader + groupedRows), rowsOf(groupsOf("A9")));
        PdfStream pdf(path);
        QVERIFY(r.prepare(pdf) > 1);
        // Destroyed without finish(): a run that failed half way.
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
    // Hidden files are listed as well, so a temporary file with a leading dot would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("old.pdf")}));
}

void TestStream::unwritablePathFailsAtOnce()
{
    const QString path = m_dir.filePath(QStringLiteral("missing/x.pdf"));
    try {
        // The constructor itself has to throw, before a page is laid out.
        PdfStream pdf(path);
        QFAIL("a stream to a folder that does not exist was opened");
    } catch (const platform::Error &e) {
        QVERIFY2(e.message().contains(path), qPrintable(e.message()));
    }
    QVERIFY(!QFileInfo::exists(path));
}

// The file may not grow beyond a few kilobytes: Cairo's writes fail part way through the
// document, on the stream's writing thread, and the caller hears of it.
void TestStream::failedWriteEndsTheRun()
{
#ifndef Q_OS_UNIX
    QSKIP("no per-process limit of a file's size here (RLIMIT_FSIZE) to make the writes fail");
#else
    const QString path = m_dir.filePath(QStringLiteral("limited.pdf"));
    QVERIFY(writeOldFile(path));
    Report r;
    reportOf(r, templateOf(pageHeader + groupedRows + pageOfTotal), rowsOf(groupsOf("A400")));
    rlimit before {};
    // The limit holds for the whole process, so the old value is kept to put it back for the tests
    // that follow.
    QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
    // SIGXFSZ ends the process by default; once ignored, it lets the write return an error
    // instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails
    rlimit limited = before;
    // Only the soft limit goes down. An unprivileged process may raise it again up to the hard
    // limit, but could not raise a lowered hard limit.
    limited.rlim_cur = 16 * 1024;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
    QString failure;
    bool finished = false;
    // No check stands inside the block: a failing QVERIFY returns at once and would leave the
    // limit and the signal handler changed. The outcome is noted here and judged after both are
    // restored. An error from the constructor, prepare() or finish() is accepted alike.
    try {
        PdfStream pdf(path);
        r.prepare(pdf);
        pdf.finish();
        finished = true;
    } catch (const platform::Error &e) {
        failure = e.message();
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY2(!finished, "a document that could not be written was finished");
    QVERIFY2(failure.contains(path), qPrintable(failure));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
#endif
}

// A text longer than a worksheet's cell holds: the stream's writing thread fails on it, a page
// or more after it was handed over, and the run ends with the old file in place and no
// temporary file left beside it.
void TestStream::xlsxCellItCannotHoldEndsTheRun()
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xlsx"));
    QVERIFY(writeOldFile(path));
    QStringList groups = groupsOf(QStringLiteral("B400"));
    // An Excel cell holds at most 32,767 characters, so the group header with these 40,000 goes
    // over. It comes first, and the 400 rows behind it give the run many more pages to hand over.
    groups.prepend(QString(40000, u'x'));
    Report r;
    reportOf(r, templateOf(pageHeader + groupedRows + pageOfTotal), rowsOf(groups));
    QString failure;
    bool finished = false;
    try {
        // Owned inside the block, so the stream is destroyed as the exception leaves it, before
        // the folder is listed below.
        const std::unique_ptr<ExportStream> xlsx
            = openExportStream(ExportFormat::Xlsx, path, r.reportTemplate());
        r.prepare(*xlsx);
        xlsx->finish();
        finished = true;
    } catch (const platform::Error &e) {
        failure = e.message();
    }
    QVERIFY2(!finished, "a sheet without one of its cells was finished");
    QVERIFY2(failure.contains(path), qPrintable(failure));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("long.xlsx")}));
}

QTEST_GUILESS_MAIN(TestStream)
#include "tst_stream.moc"
