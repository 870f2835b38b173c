#include "LayoutFixture.h"

#include "platform/report/PageArchive.h"

using namespace reporttest;

namespace {

QString band(const QString &name, const QString &type, double height,
             const QString &attributes = QString(), const QString &objects = QString())
{
    return QStringLiteral("<band name=\"%1\" type=\"%2\" height=\"%3\" %4>%5</band>")
        .arg(name, type)
        .arg(height)
        .arg(attributes, objects);
}

QString text(const QString &name, const QString &content, double width = 60,
             const QString &attributes = QString())
{
    return QStringLiteral(
               "<text name=\"%1\" x=\"0\" y=\"0\" width=\"%2\" height=\"5\" %3>%4</text>")
        .arg(name)
        .arg(width)
        .arg(attributes, content.toHtmlEscaped());
}

const QString PH = band("PH", "pageHeader", 10);
const QString PF = band("PF", "pageFooter", 10);
const QString MD = band("MD", "masterData", 10, "dataSet=\"Q\"");

// Host functions that show exactly the argument values they were handed.
class ValuesHost final : public HostFunctions
{
public:
    std::optional<Value> call(const QString &name, const FunctionArguments &arguments) override
    {
        const QString upper = name.toUpper();
        if (upper == QLatin1String("PAIR")) {
            const QString first = arguments.value(0).toText();
            return Value(first + u' ' + arguments.value(1).toText());
        }
        if (upper == QLatin1String("TWICE"))
            return Value(arguments.value(0).toNumber() * 2);
        if (upper == QLatin1String("ANSWER"))
            return Value(42);
        if (upper == QLatin1String("AMOUNT"))
            return Value(QStringLiteral("host"));
        return std::nullopt;
    }
};

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void stretchedTextGrowsItsBand();
    void linesArePlacedOnce_data();
    void linesArePlacedOnce();
    void pagesPackWhole();
    void bandTallerThanAPageBreaksBetweenLines();
    void keepTogetherMovesMasterWithItsDetails();
    void pageNumberOfTotal();
    void sums_data();
    void sums();
    void headerTotalsComeFromTheFirstPass();
    void manyGroupsNeverOverrunTheFooter();
    void variablesReadTheCurrentRow();
    void errorsNameTheirPlace_data();
    void errorsNameTheirPlace();
};

void TestLayout::pages_data()
{
    QTest::addColumn<QString>("bands");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("expected");

    // Printable area 10..90; with a 10 mm page footer the body ends at 80.
    const QString GH = band("GH", "groupHeader", 10, "condition=\"[Q.G1]\"");
    const QString GHr
        = band("GH", "groupHeader", 10, "condition=\"[Q.G1]\" repeatOnNewPage=\"true\"");
    const QString GF = band("GF", "groupFooter", 10, "group=\"GH\"");

    // Page header 10..20, six rows 20..80; the other four on page 2.
    QTest::newRow("rows flow onto the next page") << PH + MD + PF << "A10"
                                                  << "PH MDx6 PF | PH MDx4 PF";
    QTest::newRow("column header and footer on every page")
        << PH + band("CH", "columnHeader", 5) + MD + band("CF", "columnFooter", 5) + PF
        << "A10"
        // The column footer's 5 mm are kept free: rows 25..75, footer 75..80.
        << "PH CH MDx5 CF PF | PH CH MDx5 CF PF";
    QTest::newRow("title once, summary after the last row")
        << PH + band("TI", "reportTitle", 20) + MD + band("SU", "reportSummary", 15) + PF
        << "A6"
        // Title 20..40, four rows to 80; two rows 20..40 and the summary 40..55 on page 2.
        << "PH TI MDx4 PF | PH MDx2 SU PF";
    QTest::newRow("a summary that does not fit goes to a new page")
        << PH + band("TI", "reportTitle", 20) + MD + band("SU", "reportSummary", 15) + PF << "A4"
        << "PH TI MDx4 PF | PH SU PF";
    QTest::newRow("group footer never starts a page apart from the last row")
        << PH + GH + MD + GF + PF
        << "A5 B2"
        // GH 20..30, rows A1-A4 30..70; A5 would fit (70..80) but its footer would not, so A5
        // moves to page 2 with the footer; B's header and rows then end at 70, its footer at 80.
        << "PH GH MDx4 PF | PH MD GF GH MDx2 GF PF";
    QTest::newRow("group header repeated on a new page")
        << PH + GHr + MD + GF + PF
        << "A5 B2"
        // As above, but page 2 starts with group A's header again; on page 2 the repeated
        // header takes 10 mm, so B1 ends at 80 and B2 goes on with its footer to page 3.
        << "PH GH MDx4 PF | PH GH* MD GF GH MD PF | PH GH* MD GF PF";
    QTest::newRow("group header not left alone at the foot of a page")
        << PH + GH + MD + PF
        << "A4 B1"
        // A's header and rows end at 70; B's header would fit at 70..80, its first row not.
        << "PH GH MDx4 PF | PH GH MD PF";
    QTest::newRow("a group of one row keeps header, row and footer together")
        << PH + GH + MD + GF + PF
        << "A3 B1"
        // A: 20..70 with its footer; B's header, row and footer need 30 mm, only 10 are left.
        << "PH GH MDx3 GF PF | PH GH MD GF PF";
    QTest::newRow("new page before every group") << PH
            + band("GH", "groupHeader", 10, "condition=\"[Q.G1]\" newPageBefore=\"true\"") + MD + PF
                                                 << "A2 B2"
                                                 << "PH GH MDx2 PF | PH GH MDx2 PF";
    QTest::newRow("new page after a row leaves no blank last page")
        << PH + band("MD", "masterData", 10, "dataSet=\"Q\" newPageAfter=\"true\"") + PF << "A2"
        << "PH MD PF | PH MD PF";
    QTest::newRow("no data: headers, title and summary only")
        << PH + band("TI", "reportTitle", 10) + MD + band("SU", "reportSummary", 10) + PF << ""
        << "PH TI SU PF";
    QTest::newRow("nested groups close inner first")
        << PH + band("G1", "groupHeader", 5, "condition=\"[Q.G1]\"")
            + band("G2", "groupHeader", 5, "condition=\"[Q.G2]\"")
            + band("MD", "masterData", 5, "dataSet=\"Q\"")
            + band("F2", "groupFooter", 5, "group=\"G2\"")
            + band("F1", "groupFooter", 5, "group=\"G1\"") + PF
        // G2 values x x y | x: both headers open A, a new inner group at the third row; the
        // inner footer comes before the outer one. B's headers, row and two footers (25 mm)
        // do not fit the 15 mm left at 65, so the whole group of one row starts page 2.
        << "A3 B1"
        << "PH G1 G2 MDx2 F2 G2 MD F2 F1 PF | PH G1 G2 MD F2 F1 PF";
}

void TestLayout::pages()
{
    QFETCH(QString, bands);
    QFETCH(QString, groups);
    QFETCH(QString, expected);
    QStringList g1 = groupsOf(groups);
    QStringList g2;
    if (QByteArray(QTest::currentDataTag()) == "nested groups close inner first")
        g2 = QStringList {"x", "x", "y", "x"};
    const PreparedReport r = run(templateOf(bands), rowsOf(g1, g2));
    QCOMPARE(describe(r), expected);
    checkInvariants(r);
}

void TestLayout::linesArePlacedOnce_data()
{
    // A 40 mm box (39 mm of content inside the 0.5 mm padding); characters are 2 mm wide.
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("left"); // of the line, from the box's left
    QTest::addColumn<bool>("clip");
    QTest::newRow("left") << "left" << "12345" << 0.5 << false;
    QTest::newRow("right") << "right" << "12345" << 29.5 << false;
    QTest::newRow("centre") << "center" << "12345" << 15.0 << false;
    QTest::newRow("exactly the width, right") << "right" << QString(19, u'9') << 1.5 << false;
    QTest::newRow("too wide, left") << "left" << QString(25, u'x') << 0.5 << true;
    QTest::newRow("too wide, centre starts at the left") << "center" << QString(25, u'x') << 0.5
                                                         << true;
    QTest::newRow("too wide, right keeps its end") << "right" << QString(25, u'x') << -10.5
                                                   << true;
}

void TestLayout::linesArePlacedOnce()
{
    QFETCH(QString, align);
    QFETCH(QString, text);
    QFETCH(double, left);
    QFETCH(bool, clip);
    const QString bands = QStringLiteral(
        "<band type=\"reportTitle\" name=\"T\" height=\"10\">"
        "<text name=\"C\" x=\"0\" y=\"0\" width=\"40\" height=\"6\" align=\"%1\" "
        "wordWrap=\"false\">%2</text></band>")
                              .arg(align, text);
    const PreparedReport r = run(templateOf(bands), rowsOf({}));
    const PreparedItem &it = r.pages.at(0).items.at(0);
    QCOMPARE(it.lines.size(), 1);
    QCOMPARE(it.lines.at(0).left, left);
    QCOMPARE(it.clip, clip);
}

void TestLayout::pagesPackWhole()
{
    // Every kind of object, typed values, frames, fills, broken bands and repeated headers:
    // a packed page unpacks to the page it was.
    const QString bands = QStringLiteral(
        "<band type=\"pageHeader\" name=\"PH\" height=\"10\">"
        "<text name=\"P\" x=\"0\" y=\"0\" width=\"40\" height=\"5\" align=\"right\" "
        "bold=\"true\" fill=\"#ffeecc\" frame=\"left bottom\">น้ำหนัก [PAGE#]</text></band>"
        "<band type=\"groupHeader\" name=\"GH\" height=\"8\" condition=\"[Q.G1]\" "
        "repeatOnNewPage=\"true\"><text name=\"G\" x=\"0\" y=\"0\" width=\"40\" "
        "height=\"5\">[Q.G1]</text></band>"
        "<band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"6\" stretch=\"true\">"
        "<text name=\"N\" x=\"0\" y=\"0\" width=\"20\" height=\"5\" format=\"#,##0.00\">"
        "[Q.Amount]</text>"
        "<text name=\"D\" x=\"20\" y=\"0\" width=\"20\" height=\"5\">[#2024-03-05# + Q.N]</text>"
        "<text name=\"L\" x=\"40\" y=\"0\" width=\"20\" height=\"5\" autoHeight=\"true\">"
        "[IF(Q.N = 3, 'w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w w', "
        "'x')]</text>"
        "<line name=\"Ln\" x=\"0\" y=\"5\" width=\"60\" height=\"0\"/>"
        "<roundRectangle name=\"RR\" x=\"62\" y=\"0\" width=\"8\" height=\"5\" radius=\"1\"/>"
        "<checkBox name=\"C\" x=\"72\" y=\"0\" width=\"5\" height=\"5\" "
        "checked=\"[Q.N mod 2 = 0]\"/></band>");
    const PreparedReport r = run(templateOf(bands), rowsOf(groupsOf("A12 B6")));
    QVERIFY(r.pages.size() > 2);
    auto dump = [](const PreparedPage &p) {
        QStringList out{QStringLiteral("%1x%2").arg(p.sizeMm.width()).arg(p.sizeMm.height())};
        for (const PreparedBand &b : p.bands)
            out << QStringLiteral("band %1 %2 %3 %4 %5 %6")
                       .arg(b.name)
                       .arg(int(b.kind))
                       .arg(b.top)
                       .arg(b.height)
                       .arg(b.repeated)
                       .arg(b.continuation);
        for (const PreparedItem &it : p.items) {
            QString line = QStringLiteral("%1 %2,%3,%4,%5 b%6 '%7' %8:%9 %10 f%11 a%12 c%13 "
                                          "fr%14%15%16%17 %18 fill%19 lw%20 %21 r%22 ch%23")
                               .arg(int(it.kind))
                               .arg(it.rect.x())
                               .arg(it.rect.y())
                               .arg(it.rect.width())
                               .arg(it.rect.height())
                               .arg(it.band)
                               .arg(it.text)
                               .arg(Value::typeName(it.value.type()), it.value.toText(), it.format)
                               .arg(it.font)
                               .arg(int(it.alignment))
                               .arg(it.clip)
                               .arg(it.frame.left)
                               .arg(it.frame.top)
                               .arg(it.frame.right)
                               .arg(it.frame.bottom)
                               .arg(it.frame.width)
                               .arg(it.fill.name(QColor::HexArgb))
                               .arg(it.lineWidth)
                               .arg(it.lineColor.name())
                               .arg(it.radius)
                               .arg(it.checked);
            for (const TextLine &l : it.lines)
                line += QStringLiteral(" [%1 %2 %3 %4 %5 %6]")
                            .arg(l.text)
                            .arg(l.top)
                            .arg(l.height)
                            .arg(l.baseline)
                            .arg(l.left)
                            .arg(l.width);
            out << line;
        }
        return out;
    };
    for (const PreparedPage &p : r.pages) {
        const QByteArray packed = packPage(p);
        QCOMPARE(dump(unpackPage(packed)), dump(p));
    }
}

void TestLayout::stretchedTextGrowsItsBand()
{
    // 30 mm wide box: 14 characters a line (2 mm each, 0.5 mm padding on both sides). The
    // text takes three lines ("aaaa bbbb cccc" is exactly 14), 15 mm, plus 1 mm padding: the band
    // grows from 10 to 16 mm, and the frame rectangle that follows the band with it.
    const QString bands
        = band("MD", "masterData", 10, "dataSet=\"Q\" stretch=\"true\"",
               text("T", "aaaa bbbb cccc dddd eeee ffff gggg", 30, "autoHeight=\"true\"")
                   + "<rectangle name=\"R\" x=\"0\" y=\"0\" width=\"80\" height=\"10\" "
                     "stretchToBand=\"true\"/>"
                   + text("Fixed", "x", 10));
    const PreparedReport r = run(templateOf(bands), rowsOf({"A", "A"}));
    const PreparedPage &p = r.pages.at(0);
    QCOMPARE(p.bands.size(), 2);
    QCOMPARE(p.bands.at(0).height, 16.0);
    QCOMPARE(p.bands.at(1).top, 26.0); // second row right under the grown first one
    const PreparedItem &t = p.items.at(0);
    QCOMPARE(t.lines.size(), 3);
    QCOMPARE(t.lines.at(0).text, QStringLiteral("aaaa bbbb cccc"));
    QCOMPARE(t.lines.at(2).text, QStringLiteral("gggg"));
    QCOMPARE(t.rect.height(), 16.0);
    QCOMPARE(p.items.at(1).rect.height(), 16.0); // the rectangle follows the band
    QCOMPARE(p.items.at(2).rect.height(), 5.0); // a fixed object keeps its size
}

void TestLayout::bandTallerThanAPageBreaksBetweenLines()
{
    // Twenty 5 mm lines (101 mm with padding) cannot fit the 60 mm body of any page: the band
    // breaks where a line would be cut (line 12 starts at 55.5 and would end at 60.5), and its
    // second part continues on the next page. No line is lost or cut.
    QStringList words;
    for (int i = 1; i <= 20; ++i)
        words.append(QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')));
    const QString bands = PH
        + band("MD", "masterData", 10, "dataSet=\"Q\" stretch=\"true\"",
               text("T", words.join(u' '), 8, "autoHeight=\"true\""))
        + PF;
    const PreparedReport r = run(templateOf(bands), rowsOf({"A"}));
    QCOMPARE(describe(r), QStringLiteral("PH MD PF | PH MD+ PF"));
    checkInvariants(r);
    QStringList seen;
    for (const PreparedPage &p : r.pages) {
        for (const PreparedItem &it : p.items) {
            for (const TextLine &l : it.lines) {
                seen.append(l.text);
                QVERIFY(it.rect.top() + l.top + l.height <= it.rect.bottom() + 1e-6);
            }
        }
    }
    QCOMPARE(seen, words);
    QCOMPARE(r.pages.at(0).bands.at(1).height, 55.5);
}

void TestLayout::keepTogetherMovesMasterWithItsDetails()
{
    // Orders with 1 and 4 lines; each order (10 mm) with its lines (10 mm each) keeps together.
    // Order 1 and its line take 20..40; order 2 with four lines needs 50 mm, only 40 are
    // left, so it starts page 2. Without keep-together it would start at 40.
    const QString dataSets = QStringLiteral(
        "<dataSet name=\"Q\"><sql>SELECT * FROM Orders</sql></dataSet>"
        "<dataSet name=\"L\" master=\"Q\"><sql>SELECT * FROM Lines WHERE OrderNo = :N</sql>"
        "</dataSet>");
    auto provider = std::make_shared<FunctionDataProvider>(
        [](const DataSetDef &d, const ParameterValue &param) {
            DataTable t;
            if (d.name == QLatin1String("Q")) {
                t.fields = {QStringLiteral("N")};
                t.rows = {{1}, {2}};
                return t;
            }
            t.fields = {QStringLiteral("Item")};
            const int order = param(QStringLiteral("N")).toInt();
            for (int i = 0; i < (order == 1 ? 1 : 4); ++i)
                t.rows.append({QStringLiteral("%1-%2").arg(order).arg(i + 1)});
            return t;
        });
    for (const bool keep : {true, false}) {
        const QString bands = PH
            + band("MD", "masterData", 10,
                   QStringLiteral("dataSet=\"Q\" keepTogether=\"%1\"").arg(keep ? "true" : "false"))
            + band("DD", "detailData", 10, "dataSet=\"L\"", text("I", "[L.Item]")) + PF;
        const PreparedReport r = run(templateOf(bands, dataSets), provider);
        checkInvariants(r);
        if (keep)
            QCOMPARE(describe(r), QStringLiteral("PH MD DD PF | PH MD DDx4 PF"));
        else
            QCOMPARE(describe(r), QStringLiteral("PH MD DD MD DDx3 PF | PH DD PF"));
        QCOMPARE(textsOf(r, "DD"), QStringList({"1-1", "2-1", "2-2", "2-3", "2-4"}));
    }
}

void TestLayout::pageNumberOfTotal()
{
    const QString bands
        = PH + MD + band("PF", "pageFooter", 10, {}, text("P", "Page [PAGE#] of [TOTALPAGES]"));
    const PreparedReport r = run(templateOf(bands), rowsOf(groupsOf("A13")));
    QCOMPARE(textsOf(r, "PF"), QStringList({"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}));
}

void TestLayout::sums_data()
{
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QStringList>("expected");

    // Rows A: amounts 1..7, B: 8..9, C: 10. Page 1 holds group A with its footer; B's header
    // and first row would not fit, so B and C are on page 2: page totals 28 and 27.
    QTest::newRow("group footer sums its group")
        << "GF"
        << "[SUM([Q.Amount])]" << QStringList {"28", "17", "10"};
    QTest::newRow("group footer counts its rows") << "GF"
                                                  << "[COUNT(MD)]" << QStringList {"7", "2", "1"};
    QTest::newRow("group footer average, min and max")
        << "GF"
        << "[AVG([Q.Amount])] [MIN([Q.Amount])] [MAX([Q.Amount])]"
        << QStringList {"4 1 7", "8.5 8 9", "10 10 10"};
    QTest::newRow("summary sums the whole report, not the last page")
        << "SU"
        << "[SUM([Q.Amount])]" << QStringList {"55"};
    QTest::newRow("page footer sums its page") << "PF"
                                               << "[SUM([Q.Amount])]" << QStringList {"28", "27"};
    QTest::newRow("running total in the data band")
        << "MD"
        << "[SUM([Q.Amount])]"
        << QStringList {"1", "3", "6", "10", "15", "21", "28", "36", "45", "55"};
    QTest::newRow("line number restarts per band run")
        << "MD"
        << "[LINE#]" << QStringList {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    QTest::newRow("group footer sees the last row of its group, not the next")
        << "GF"
        << "[Q.N]" << QStringList {"7", "9", "10"};
    // Arguments of functions are evaluated in the band, row and totals of the call.
    QTest::newRow("each host function argument reads its own field")
        << "MD"
        << "[Pair(Q.N, Q.G1)]"
        << QStringList {"1 A", "2 A", "3 A", "4 A", "5 A", "6 A", "7 A", "8 B", "9 B", "10 C"};
    QTest::newRow("group total as a host function argument")
        << "GF"
        << "[Twice(SUM([Q.Amount]))]" << QStringList {"56", "34", "20"};
    QTest::newRow("total shown ahead of its rows as a host function argument")
        << "GH"
        << "[Twice(SUM([Q.Amount]))]" << QStringList {"56", "34", "20"};
    QTest::newRow("report totals as host function arguments")
        << "SU"
        << "[Pair(SUM([Q.Amount], MD), COUNT(MD))]" << QStringList {"55 10"};
    QTest::newRow("host function argument inside a built-in argument")
        << "PF"
        << "[Round(Twice(SUM([Q.Amount])) / 3, 1)]" << QStringList {"18.7", "18"};
    QTest::newRow("group total as a built-in argument")
        << "GF"
        << "[FormatFloat('0.0', SUM([Q.Amount]) / 3)]" << QStringList {"9.3", "5.7", "3.3"};
    QTest::newRow("bare host function name; a field comes before a host name")
        << "MD"
        << "[Answer] [Amount]" << QStringList {"42 1", "42 2", "42 3", "42 4", "42 5",
                                               "42 6", "42 7", "42 8", "42 9", "42 10"};
}

void TestLayout::sums()
{
    QFETCH(QString, band);
    QFETCH(QString, expression);
    QFETCH(QStringList, expected);
    const auto obj
        = [&](const QString &name) { return name == band ? text("X", expression, 80) : QString(); };
    const QString bands = ::band("PH", "pageHeader", 10)
        + ::band("GH", "groupHeader", 5, "condition=\"[Q.G1]\"", obj("GH"))
        + ::band("MD", "masterData", 7, "dataSet=\"Q\"", obj("MD"))
        + ::band("GF", "groupFooter", 5, "group=\"GH\"", obj("GF"))
        + ::band("SU", "reportSummary", 5, {}, obj("SU"))
        + ::band("PF", "pageFooter", 10, {}, obj("PF"));
    ValuesHost host;
    const PreparedReport r = run(templateOf(bands), rowsOf(groupsOf("A7 B2 C1")), &host);
    checkInvariants(r);
    // Page 1: GH 20..25, six rows to 67, the seventh (67..74) plus its footer (5) would end
    // at 79 <= 80: all seven rows and the footer on page 1.
    QCOMPARE(textsOf(r, band), expected);
}

void TestLayout::headerTotalsComeFromTheFirstPass()
{
    // A total shown in the header, above the rows it adds up, and the report's row count in
    // the title: known only after the rows, so the engine lays the report out twice.
    const QString bands = band("TI", "reportTitle", 5, {}, text("C", "[COUNT(MD)] rows"))
        + band("GH", "groupHeader", 5, "condition=\"[Q.G1]\"",
               text("S", "[Q.G1]: [SUM([Q.Amount])]"))
        + MD;
    const PreparedReport r = run(templateOf(bands), rowsOf(groupsOf("A3 B2")));
    QCOMPARE(textsOf(r, "TI"), QStringList {"5 rows"});
    QCOMPARE(textsOf(r, "GH"), QStringList({"A: 6", "B: 9"}));
}

void TestLayout::manyGroupsNeverOverrunTheFooter()
{
    // Groups of 1 to 7 rows with headers, stretched rows and footers of odd heights: whatever
    // the breaks, no band reaches into the page footer, no footer starts a page, and every
    // row is laid out once.
    QStringList g1;
    QStringList expectedRows;
    for (int g = 0; g < 40; ++g) {
        for (int i = 0; i < 1 + (g * 5) % 7; ++i)
            g1.append(QStringLiteral("G%1").arg(g, 2, 10, QLatin1Char('0')));
    }
    for (int i = 1; i <= g1.size(); ++i)
        expectedRows.append(QString::number(i));
    const QString bands = PH + band("CH", "columnHeader", 4)
        + band("GH", "groupHeader", 7, "condition=\"[Q.G1]\" repeatOnNewPage=\"true\"")
        + band("MD", "masterData", 3, "dataSet=\"Q\" stretch=\"true\"",
               text("N", "[Q.N]", 60)
                   + text("W", "[IF([Q.N] mod 4 = 0, 'a b c', 'a')]", 2, "autoHeight=\"true\""))
        + band("GF", "groupFooter", 9, "group=\"GH\"") + band("CF", "columnFooter", 4) + PF;
    const PreparedReport r = run(templateOf(bands), rowsOf(g1));
    checkInvariants(r);
    QVERIFY(r.pages.size() > 5);
    QStringList rows;
    for (int i = 0; i < r.pages.size(); ++i) {
        const PreparedPage &p = r.pages.at(i);
        for (int b = 0; b < p.bands.size(); ++b) {
            // The first band after the page's headers is never a group footer.
            const Band::Kind k = p.bands.at(b).kind;
            if (k == Band::Kind::PageHeader || k == Band::Kind::ColumnHeader
                || p.bands.at(b).repeated)
                continue;
            QVERIFY2(k != Band::Kind::GroupFooter,
                     qPrintable(QStringLiteral("page %1 starts with a group footer").arg(i + 1)));
            break;
        }
    }
    for (const PreparedPage &p : r.pages) {
        for (const PreparedItem &it : p.items) {
            if (p.bands.at(it.band).name == QLatin1String("MD") && it.rect.width() == 60)
                rows.append(it.text);
        }
    }
    QCOMPARE(rows, expectedRows);
}

void TestLayout::variablesReadTheCurrentRow()
{
    // A variable holding an expression over a field is evaluated anew for every row, and is
    // not mistaken for the field it reads.
    const QString bands
        = band("MD", "masterData", 5, "dataSet=\"Q\"", text("T", "[Twice] [Q.Amount] [Amount]"));
    Report r;
    r.setTemplate(templateOf(bands));
    r.setTextMeasurer(std::make_unique<FixedMeasurer>());
    r.setDataProvider(rowsOf(groupsOf("A3")));
    r.setVariable(QStringLiteral("Twice"), QStringLiteral("[Q.Amount] * 2"));
    QCOMPARE(textsOf(r.prepare(), "MD"), QStringList({"2 1 1", "4 2 2", "6 3 3"}));
}

void TestLayout::errorsNameTheirPlace_data()
{
    QTest::addColumn<QString>("bands");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown field")
        << band("MD", "masterData", 5, "dataSet=\"Q\"", text("Cell", "[Q.Nope]"))
        << "Template \"RP_Test.frf\", band \"MD\", object \"Cell\": unknown field or variable "
           "\"Q.Nope\"";
    QTest::newRow("unknown variable")
        << band("TI", "reportTitle", 5, {}, text("Title", "[RPTITLE]"))
        << "band \"TI\", object \"Title\": unknown field or variable \"RPTITLE\"";
    QTest::newRow("expression that does not evaluate")
        << band("MD", "masterData", 5, "dataSet=\"Q\"", text("Cell", "[Q.G1 * 2]"))
        << "band \"MD\", object \"Cell\": 'A' is not a valid number";
    QTest::newRow("aggregate over a band that is no data band")
        << band("TI", "reportTitle", 5, {}, text("S", "[SUM(1, TI)]"))
            + band("MD", "masterData", 5, "dataSet=\"Q\"")
        << "band \"TI\": SUM(1, TI): \"TI\" is not a data band";
}

void TestLayout::errorsNameTheirPlace()
{
    QFETCH(QString, bands);
    QFETCH(QString, message);
    try {
        run(templateOf(bands), rowsOf({"A"}));
        QFAIL("no error");
    } catch (const platform::Error &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
