/*
 * Tests how a report template is read from XML and how a template file is checked. parseTemplate
 * takes the XML bytes and a file name, and gives back a Template or throws platform::Error.
 * checkTemplate takes a path and gathers its errors in a list, so its tests first write their XML
 * to a temporary folder. Slots ending in _data fill tables of input and expected text, and the
 * slot of the same name without that ending runs once for each row. No slot depends on what
 * another left behind.
 */
#include "platform/report/TemplateCheck.h"
#include "platform/report/TemplateReader.h"

#include "platform/core/Error.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace platform::report;

// QtTest finds the tests through the meta-object, so a new test must be declared among the private
// slots to be run. A slot ending in _data is not a test itself but fills the table of its partner.
// As this Q_OBJECT class lives in a .cpp file, its moc output has to be included at the end.
class TestTemplate : public QObject
{
    Q_OBJECT

private slots:
    void readsACompleteTemplate();
    void refusesMalformed_data();
    void refusesMalformed();
    void missingAndUnreadableFiles();
    void documentedExampleLoads();
    void checkListsWhatATemplateNeeds_data();
    void checkListsWhatATemplateNeeds();
    void boundsWhatATemplateHolds_data();
    void boundsWhatATemplateHolds();
};

// Reads one template that uses the page, font, variable, data set and band elements together. The
// indices below follow the order in the XML: bands 0 to 3 are GH, MD, DD and GF, and the objects
// of MD are No, Ck and RR. Putting an element in between shifts them.
void TestTemplate::readsACompleteTemplate()
{
    // The raw string starts directly with the XML declaration, because XML allows nothing before
    // it, not even a line break.
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<report format="rpqlx-report" version="1" name="Shipping">
  <page paper="A4" orientation="landscape" marginLeft="5" marginTop="6" marginRight="7" marginBottom="8"/>
  <font family="Noto Sans Thai" size="9"/>
  <variables><variable name="BeginDate">#2024-01-01#</variable></variables>
  <dataSets>
    <dataSet name="Hd"><sql>SELECT * FROM SupplyingHd WHERE DocDate >= :BeginDate</sql></dataSet>
    <dataSet name="Dt" master="Hd"><sql>SELECT * FROM SupplyingDt WHERE HdId = :Id</sql></dataSet>
  </dataSets>
  <bands>
    <band type="groupHeader" name="GH" condition="[Hd.CarCode]" repeatOnNewPage="true" keepTogether="true"/>
    <band type="masterData" name="MD" dataSet="Hd" height="6" stretch="true">
      <text name="No" x="1" y="0.5" width="30" height="5" bold="true" align="right" valign="middle"
            format="#,##0.00" frame="left bottom" autoHeight="true">[Hd.DocNo]</text>
      <checkBox name="Ck" x="40" y="0" width="4" height="4" checked="[Hd.DelFlag] = 'Y'"/>
      <roundRectangle name="RR" x="50" y="0" width="10" height="5" radius="1.5"/>
    </band>
    <band type="detailData" name="DD" dataSet="Dt" height="5"/>
    <band type="groupFooter" name="GF" group="GH" height="5"/>
  </bands>
</report>)";
    // The second argument is the file name for messages. The template's own name comes from the
    // name attribute, hence "Shipping" below and not "RP_Ship".
    const Template t = parseTemplate(xml, QStringLiteral("RP_Ship.frf"));
    QCOMPARE(t.name, QStringLiteral("Shipping"));
    QCOMPARE(t.page.orientation, QPageLayout::Landscape);
    // A4 is 210 x 297 mm upright; landscape swaps the two sides.
    QCOMPARE(t.page.pageSizeMm(), QSizeF(297, 210));
    // The margins come off both sides: 297 - (5 + 7) = 285 mm wide and 210 - (6 + 8) = 196 mm
    // high, starting at the left and top margins (5, 6).
    QCOMPARE(t.page.printableRectMm(), QRectF(5, 6, 297 - 12, 210 - 14));
    QCOMPARE(t.defaultFont.family, QStringLiteral("Noto Sans Thai"));
    QCOMPARE(t.variables.size(), 1);
    QCOMPARE(t.variables.at(0).expression, QStringLiteral("#2024-01-01#"));
    QCOMPARE(t.dataSets.at(1).master, QStringLiteral("Hd"));
    QCOMPARE(t.bands.size(), 4);
    const Band &md = t.bands.at(1);
    QVERIFY(md.stretch);
    QCOMPARE(md.objects.size(), 3);
    const ReportObject &no = md.objects.at(0);
    QCOMPARE(no.font.family, QStringLiteral("Noto Sans Thai")); // inherited
    // The text element sets only bold, so its size also comes from the template's font element.
    QCOMPARE(no.font.size, 9.0);
    QVERIFY(no.font.bold);
    QCOMPARE(no.alignment, Qt::AlignRight | Qt::AlignVCenter);
    // The frame attribute lists sides by name. The sides it does not list must stay off, so all
    // four are looked at.
    QVERIFY(no.frame.left && no.frame.bottom && !no.frame.top && !no.frame.right);
    QVERIFY(no.autoHeight);
    QCOMPARE(no.format, QStringLiteral("#,##0.00"));
    // The text is one bracketed expression with nothing around it; a text such as "No. [Hd.DocNo]"
    // would mix plain text with an expression.
    QVERIFY(no.text.isSingleExpression());
    QCOMPARE(md.objects.at(2).radius, 1.5);
    QVERIFY(t.bands.at(0).repeatOnNewPage);
    QCOMPARE(t.bands.at(3).group, QStringLiteral("GH"));
}

// Each row is a template with a fault and a part of the message it must give. The rows keep the
// rest of the template valid where they can, so that the named fault is the one met.
void TestTemplate::refusesMalformed_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message");

    const QByteArray head
        = R"(<report version="1"><dataSets><dataSet name="Q"><sql>SELECT 1</sql></dataSet></dataSets><bands>)";
    const QByteArray tail = "</bands></report>";
    // The elements are never closed. Only the word "line" is expected, as the rest of the wording
    // may come from the XML reader.
    QTest::newRow("not XML") << QByteArray("<report version=\"1\"><bands>") << "line";
    QTest::newRow("empty file") << QByteArray() << "the file is empty";
    QTest::newRow("other root") << QByteArray("<html/>") << "the root element is <html>";
    QTest::newRow("no version") << QByteArray("<report/>") << "<report> has no version";
    QTest::newRow("newer version")
        << QByteArray("<report version=\"2\"/>")
        << "written for version 2 of the format; this program reads up to version 1";
    QTest::newRow("unknown band type")
        << head + R"(<band type="footer"/>)" + tail << "unknown band type \"footer\"";
    // The message leads from the band to the object and the line, so that the place can be found
    // in a large template.
    QTest::newRow("unknown attribute names the object") << head
            + R"(<band type="masterData" name="MD" dataSet="Q"><text name="T1" colour="red">x</text></band>)"
            + tail << "band \"MD\", object \"T1\", line 1: <text> has no attribute \"colour\"";
    // The expression is quoted without its brackets, as the brackets belong to the text around it.
    QTest::newRow("expression that does not parse") << head
            + R"(<band type="masterData" name="MD" dataSet="Q"><text name="T1">[1 +]</text></band>)"
            + tail << "band \"MD\", object \"T1\", line 1: syntax error in expression \"1 +\"";
    QTest::newRow("unclosed bracket") << head
            + R"(<band type="masterData" name="MD" dataSet="Q"><text name="T1">[Q.A</text></band>)"
            + tail << "unclosed \"[\"";
    QTest::newRow("unknown data set") << head + R"(<band type="masterData" name="MD" dataSet="X"/>)"
            + tail << "band \"MD\": unknown data set \"X\"";
    // The master band is valid and comes first, which leaves the unknown group G as the only
    // fault.
    QTest::newRow("footer of an unknown group") << head
            + R"(<band type="masterData" name="MD" dataSet="Q"/><band type="groupFooter" name="F" group="G"/>)"
            + tail << "band \"F\": unknown group \"G\"";
    // No band follows the group header at all, so there is no master data band for it to group.
    QTest::newRow("group header without a master band")
        << head + R"(<band type="groupHeader" name="G" condition="1"/>)" + tail
        << "a group header must come before a master data band";
    // The second band is the one blamed: A is accepted, and B repeats its type.
    QTest::newRow("two page headers")
        << head + R"(<band type="pageHeader" name="A"/><band type="pageHeader" name="B"/>)" + tail
        << "band \"B\": a template has only one pageHeader band";
    QTest::newRow("bad number") << head + R"(<band type="pageHeader" name="A" height="ten"/>)"
            + tail << "band \"A\", line 1: attribute \"height\" is not a number: \"ten\"";
    // Data set D has R as its master, but the band before DD shows Q. All three data sets exist,
    // so the fault lies only in how the bands follow each other.
    QTest::newRow("detail of the wrong master") << QByteArray(
        R"(<report version="1"><dataSets><dataSet name="Q"><sql>SELECT 1</sql></dataSet><dataSet name="R"><sql>SELECT 1</sql></dataSet><dataSet name="D" master="R"><sql>SELECT 1</sql></dataSet></dataSets><bands><band type="masterData" name="MD" dataSet="Q"/><band type="detailData" name="DD" dataSet="D"/></bands></report>)")
                                                << "band \"DD\": a detail band must follow the "
                                                   "master band of its data set's master";
    // A data set only reads: refused at load, so that a check refuses what a run refuses.
    QTest::newRow("data set that writes")
        << QByteArray(R"(<report version="1"><dataSets><dataSet name="Q"><sql>UPDATE T SET A = 1</sql></dataSet></dataSets></report>)")
        << "data set \"Q\": only a query (SELECT) may read data, not UPDATE";
    // The text begins with SELECT, so looking at the first word alone would let it pass. It is
    // refused for the second statement behind the semicolon.
    QTest::newRow("write behind a query")
        << QByteArray(R"(<report version="1"><dataSets><dataSet name="Q"><sql>SELECT 1; DROP TABLE T</sql></dataSet></dataSets></report>)")
        << "data set \"Q\": only one statement may be given";
    // A5 is 148 mm wide upright, and the margins take 100 + 100 = 200 mm.
    QTest::newRow("margins leave no room") << QByteArray(
        R"(<report version="1"><page paper="A5" marginLeft="100" marginRight="100"/></report>)")
                                           << "the margins leave no room on the page";
}

void TestTemplate::refusesMalformed()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    // QFAIL ends the slot when parseTemplate returns normally. Only platform::Error is caught, so
    // an exception of another type also fails the test.
    try {
        parseTemplate(xml, QStringLiteral("RP_Bad.frf"));
        QFAIL("no error");
    } catch (const platform::Error &e) {
        // The message must begin with the file name given to parseTemplate, although no file was
        // opened here.
        QVERIFY2(e.message().startsWith(QLatin1String("Template \"RP_Bad.frf\"")),
                 qPrintable(e.message()));
        // The rows hold only a part of the message, so its full wording may change around that
        // part.
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

// The two ways loadTemplate can fail before there is any XML to parse: no file at that path, and a
// path that cannot be read as a file.
void TestTemplate::missingAndUnreadableFiles()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("RP_Missing.frf"));
    try {
        loadTemplate(missing);
        QFAIL("no error");
    } catch (const platform::Error &e) {
        // The message names the file alone, without its folder, though loadTemplate was given the
        // full path.
        QVERIFY2(
            e.message().startsWith(QLatin1String("Template \"RP_Missing.frf\": file not found")),
            qPrintable(e.message()));
    }
    // A folder in place of the file cannot be read.
    QDir(dir.path()).mkdir(QStringLiteral("RP_Folder.frf"));
    QVERIFY_THROWS_EXCEPTION(platform::Error,
                             loadTemplate(dir.filePath(QStringLiteral("RP_Folder.frf"))));
}

// Ties the documentation to the parser: a change of the format that breaks the printed example
// fails here. RPQLX_SOURCE_DIR has to be defined by the build as a string literal, because it is
// joined to the path.
void TestTemplate::documentedExampleLoads()
{
    // The complete example of the format's documentation is a template that loads.
    QFile doc(QStringLiteral(RPQLX_SOURCE_DIR "/docs/report-templates.md"));
    QVERIFY(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(doc.readAll());
    // The opening fence with its line break is 7 characters long, so the example starts at start +
    // 7. The search for the closing fence starts there too, or it would find the opening one
    // again.
    const int start = int(text.indexOf(QLatin1String("```xml\n")));
    QVERIFY(start >= 0);
    const int end = int(text.indexOf(QLatin1String("```"), start + 7));
    const QByteArray xml = text.mid(start + 7, end - start - 7).toUtf8();
    const Template t = parseTemplate(xml, QStringLiteral("RP_Example.frf"));
    // A lower bound, so the example may gain bands without a change here.
    QVERIFY(t.bands.size() >= 8);
}

// What a template may hold is bounded with a message naming the bound, and the check refuses
// the variable chains a run refuses (a variable read inside another at most 128 deep, none
// reading itself), so what passes --check runs.
void TestTemplate::boundsWhatATemplateHolds_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("message"); // empty: the check finds nothing
    // Builds variables V1 to Vn, each reading the next. The last one is the constant 1, or reads
    // V1 when closed: chain(3, true) gives V1 = V2, V2 = V3, V3 = V1.
    const auto chain = [](int length, bool closed) {
        QByteArray v = "<variables>";
        for (int i = 1; i <= length; ++i) {
            const QByteArray next = i < length ? "V" + QByteArray::number(i + 1)
                                               : (closed ? QByteArray("V1") : QByteArray("1"));
            v += "<variable name=\"V" + QByteArray::number(i) + "\">" + next + "</variable>";
        }
        return R"(<report version="1">)" + v + "</variables></report>";
    };
    // This row and the next stand on both sides of the limit: 128 variables pass, and one more is
    // refused.
    QTest::newRow("chain of 128 variables") << chain(128, false) << QString();
    QTest::newRow("chain of 129 variables") << chain(129, false)
                                            << "variable \"V1\": expression nested too deeply";
    // Far beyond the limit, the chain must still end in a message and not in an exhausted stack.
    QTest::newRow("chain of 10,000 variables")
        << chain(10000, false) << "expression nested too deeply";
    QTest::newRow("circle of variables") << chain(3, true) << "refers to itself";
    QByteArray bands = R"(<report version="1"><bands>)";
    // The loop includes both ends, so i from 0 to 10000 makes 10,001 bands, one more than allowed.
    for (int i = 0; i <= 10000; ++i)
        bands += "<band type=\"reportTitle\" name=\"B" + QByteArray::number(i) + "\"/>";
    QTest::newRow("10,001 bands") << bands + "</bands></report>"
                                  << "a template may hold at most 10000 bands";
    // The spaces alone are 8 x 1024 x 1024 = 8388608 bytes, exactly the bound; the tags around
    // them take the file over it.
    QTest::newRow("more than 8 MB")
        << R"(<report version="1">)" + QByteArray(8 * 1024 * 1024, ' ') + "</report>"
        << "a template may hold at most 8388608 bytes";
}

// Writes the row's XML to a file and checks that file. The file is closed before the check, so
// that buffered bytes are on disk when it is read.
void TestTemplate::boundsWhatATemplateHolds()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RP_Big.frf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(xml);
    f.close();
    const TemplateCheck c = checkTemplate(path);
    // Without an expected message the check must succeed; the errors it did find are printed if it
    // does not.
    if (message.isEmpty()) {
        QVERIFY2(c.ok(), qPrintable(c.errors.join('\n')));
        return;
    }
    QVERIFY2(c.errors.join('\n').contains(message), qPrintable(c.errors.join('\n')));
}

// Makes a QCoreApplication only, so these tests run without a display.
QTEST_GUILESS_MAIN(TestTemplate)
void TestTemplate::checkListsWhatATemplateNeeds_data()
{
    QTest::addColumn<QString>("bands");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("expected"); // lines the check's text must hold
    // Two text objects that call functions. The listing is expected to show OnHandQuantity in
    // capitals, whatever its spelling in the template.
    const QString good = QStringLiteral(
        "<band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"5\">"
        "<text name=\"A\" x=\"0\" y=\"0\" width=\"20\" height=\"5\">[TELL_REAL_THAI(Q.N, 2)]"
        "</text>\n<text name=\"B\" x=\"20\" y=\"0\" width=\"20\" height=\"5\">"
        "[Copy(Q.Name, 1, 3)] [OnHandQuantity(Q.N, 1)]</text></band>");
    QTest::newRow("a template that loads")
        << good << true
        << QStringList{"Template \"RP_Check.frf\", format version 1", "  Q, parameters :Begin",
                       "  Begin = 'A'", "  ONHANDQUANTITY", "  TELL_REAL_THAI", "  (none)"};
    QTest::newRow("every bad expression, each with its place")
        << QStringLiteral(
               "<band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"5\">\n"
               "<text name=\"A\" x=\"0\" y=\"0\" width=\"20\" height=\"5\">[1 +]</text>\n"
               "<text name=\"B\" x=\"20\" y=\"0\" width=\"20\" height=\"5\">ok</text>\n"
               "<text name=\"C\" x=\"40\" y=\"0\" width=\"20\" height=\"5\">[(2</text>\n"
               "</band>")
        << false
        << QStringList{"band \"MD\", object \"A\", line 5: syntax error",
                       "band \"MD\", object \"C\", line 7: unclosed \"[\""};
    // The expression parses, but its second argument names no band. Syntax alone would not show
    // this fault.
    QTest::newRow("a fault the run would find") << QStringLiteral(
        "<band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"5\">"
        "<text name=\"A\" x=\"0\" y=\"0\" width=\"20\" height=\"5\">[SUM(Q.N, Nowhere)]"
        "</text></band>") << false
                                                << QStringList{"\"Nowhere\" is not a data band"};
}

void TestTemplate::checkListsWhatATemplateNeeds()
{
    QFETCH(QString, bands);
    QFETCH(bool, ok);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RP_Check.frf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<report version=\"1\" name=\"Check\">\n"
                           "<variables><variable name=\"Begin\">'A'</variable></variables>\n"
                           "<dataSets><dataSet name=\"Q\"><sql>SELECT * FROM T WHERE C = :Begin"
                           "</sql></dataSet></dataSets>\n<bands>%1</bands></report>")
                .arg(bands)
                .toUtf8());
    f.close();
    const TemplateCheck check = checkTemplate(path);
    const QString text = check.text();
    QCOMPARE(check.ok(), ok);
    // Each line is looked for anywhere in the text, so neither the order of the listing nor
    // further lines matter.
    for (const QString &line : expected)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" in:\n") + text));
}

#include "tst_template.moc"
