#include "LayoutFixture.h"

#include "platform/report/CairoPangoLibrary.h"
#include "platform/report/Export.h"
#include "platform/report/PangoSupport.h"
#include "platform/report/PdfText.h"

#include <pango/pangocairo.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace reporttest;

namespace {

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

QString runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The first page of `pdf` as poppler renders it at 127 dots per inch (a pixel is 0.2 mm),
// written beside it as `<prefix>.png`; a null image when pdftoppm wrote none.
QImage rasterised(const QString &pdf, const QString &prefix)
{
    runTool(tool("pdftoppm"), {"-r", "127", "-png", "-singlefile", pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// The Thai words whose marks other PDF writers lose from the text layer.
const QStringList thaiWords = {QStringLiteral("วันที่"), QStringLiteral("ชื่อ"), QStringLiteral("น้ำหนัก"),
                               QStringLiteral("ลูกค้า"), QStringLiteral("ขนส่ง")};

QString thaiTemplateXml(const QString &family)
{
    QString objects;
    for (int i = 0; i < thaiWords.size(); ++i)
        objects += QStringLiteral("<text name=\"W%1\" x=\"0\" y=\"%2\" width=\"80\" height=\"8\" "
                                  "family=\"%3\" size=\"12\" %4>%5</text>")
                       .arg(i)
                       .arg(i * 9)
                       .arg(family,
                            i == 2       ? QStringLiteral("bold=\"true\"")
                                : i == 3 ? QStringLiteral("italic=\"true\"")
                                         : QString(),
                            thaiWords.at(i));
    return QStringLiteral("<report version=\"1\" name=\"ทดสอบ\"><bands>"
                          "<band type=\"reportTitle\" name=\"T\" height=\"50\">%1</band>"
                          "</bands></report>")
        .arg(objects);
}

// The hard cases of Thai text, one object each (the texts read back word for word): stacked
// marks, sara am, tone marks lowered under tall and descending consonants, leading vowels, Thai
// mixed with Latin letters and digits, right-aligned cells, and cells whose text is wider than
// the cell. The PDF keeps the whole line of such a cell, only its drawing is cut to the cell,
// so a reader gets every word of it whole (as long as the line stays on the page: readers drop
// what lies beyond the page's edge).
struct ThaiCase
{
    const char *text;
    const char *attributes;
    double x;
    double width;
};
const ThaiCase thaiCases[] = {
    {"น้ำหนัก วันที่ ชื่อ ที่", "", 0, 80},
    {"จำนวน น้ำ ทำ ค่ำ", "bold=\"true\"", 0, 80},
    {"ปู่ ญี่ ฐ้ ป่ ญ้ ฐ่ แม่", "", 0, 80},
    {"เกเร แก้ว โต๊ะ ใจ ไป", "italic=\"true\"", 0, 80},
    {"ลูกค้า ABC-12 จำนวน 1,234.50 กก.", "", 0, 80},
    {"น้ำหนักรวม", "align=\"right\"", 40, 40},
    {"1,234.50", "align=\"right\"", 40, 40},
    {"พนักงานทั้งหมดข้าวเหนียว", "wordWrap=\"false\"", 0, 15},
    {"ทั้งหมดน้ำหนักสินค้า", "wordWrap=\"false\" align=\"right\"", 65, 15},
};

QString thaiCasesXml(const QString &family)
{
    QString objects;
    int i = 0;
    for (const ThaiCase &c : thaiCases) {
        objects += QStringLiteral("<text name=\"C%1\" x=\"%2\" y=\"%3\" width=\"%4\" "
                                  "height=\"7\" family=\"%5\" size=\"11\" %6>%7</text>")
                       .arg(i)
                       .arg(c.x)
                       .arg(i * 8)
                       .arg(c.width)
                       .arg(family, QString::fromUtf8(c.attributes), QString::fromUtf8(c.text));
        ++i;
    }
    return QStringLiteral("<report version=\"1\" name=\"ทดสอบ\">%1<bands>"
                          "<band type=\"reportTitle\" name=\"T\" height=\"75\">%2</band>"
                          "</bands></report>")
        .arg(page100(), objects);
}

// Words as compared: compatibility decomposition (one reader writes sara am as nikhahit and
// sara aa), split at white space.
QStringList wordsOf(const QString &text)
{
    return text.normalized(QString::NormalizationForm_KD)
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

PreparedReport prepareReal(const Template &t, std::shared_ptr<DataProvider> data = {})
{
    Report r;
    r.setTemplate(t);
    if (data)
        r.setDataProvider(std::move(data));
    return r.prepare();
}

// A small report over two pages with a page header, groups and totals, laid out with the
// fixed measurer so that its rows and columns are known exactly.
PreparedReport groupedReport()
{
    const QString bands = QStringLiteral(
        "<band type=\"pageHeader\" name=\"PH\" height=\"10\">"
        "  <text name=\"Title\" x=\"0\" y=\"0\" width=\"40\" height=\"5\">Shipments</text>"
        "  <text name=\"Page\" x=\"60\" y=\"0\" width=\"20\" height=\"5\">p. [PAGE#]</text></band>"
        "<band type=\"groupHeader\" name=\"GH\" height=\"10\" condition=\"[Q.G1]\" "
        "repeatOnNewPage=\"true\">"
        "  <text name=\"G\" x=\"0\" y=\"0\" width=\"40\" height=\"5\">Group [Q.G1]</text></band>"
        "<band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"10\">"
        "  <text name=\"No\" x=\"0\" y=\"0\" width=\"20\" height=\"5\" frame=\"all\">[Q.N]</text>"
        "  <text name=\"Name\" x=\"20\" y=\"0\" width=\"40\" height=\"5\">Item, "
        "&quot;[Q.N]&quot;</text>"
        "  <text name=\"Amt\" x=\"60\" y=\"0\" width=\"20\" height=\"5\" align=\"right\" "
        "bold=\"true\">[Q.Amount * 1.5]</text>"
        "</band>"
        "<band type=\"groupFooter\" name=\"GF\" height=\"10\" group=\"GH\">"
        "  <text name=\"S\" x=\"60\" y=\"0\" width=\"20\" "
        "height=\"5\">[SUM([Q.Amount])]</text></band>"
        "<band type=\"pageFooter\" name=\"PF\" height=\"10\">"
        "  <text name=\"End\" x=\"0\" y=\"0\" width=\"40\" height=\"5\">ท้ายหน้า</text></band>");
    return run(templateOf(bands), rowsOf(groupsOf("A5 B1")));
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void pdfTextLayerGivesThaiBack_data();
    void pdfTextLayerGivesThaiBack();
    void pdfTextDrawsWherePangoDraws_data();
    void pdfTextDrawsWherePangoDraws();
    void pdfWordsReadBackInEveryReader_data();
    void pdfWordsReadBackInEveryReader();
    void pdfEmbedsSubsetsAndKeepsStyles();
    void thaiWrapsBetweenWordsNeverInsideAcluster();
    void longTextsBreakAsPangoBreaksThemWhole_data();
    void longTextsBreakAsPangoBreaksThemWhole();
    void measurerGivesRepeatedTextsTheirFirstAnswers();
    void csvByteForByte();
    void totalsLandInTheColumnOfTheirValues();
    void pdfDrawsTextWhereTheLayoutPlacedIt();
    void pdfPaintsFramesLinesAndFillsInTheirOrder();
    void pdfTextsKeepTheirColourClipAndOrder();
    void rtfOpens();
    void xlsxHasTypedCells();
    void failedExportLeavesNothing();
    void streamedExportsMatchTheHeldOnes_data();
    void streamedExportsMatchTheHeldOnes();
    void formatFromSuffix();
    void unusableEngineLibraryIsNamed_data();
    void unusableEngineLibraryIsNamed();

private:
    QTemporaryDir m_dir;
};

void TestExport::pdfTextLayerGivesThaiBack_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("Loma") << "Loma";
    QTest::newRow("Noto Sans Thai") << "Noto Sans Thai";
}

void TestExport::pdfTextLayerGivesThaiBack()
{
    QFETCH(QString, family);
    if (tool("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const PreparedReport r = prepareReal(
        parseTemplate(thaiTemplateXml(family).toUtf8(), QStringLiteral("RP_Thai.frf")));
    const QString pdf = m_dir.filePath(family + QStringLiteral(".pdf"));
    exportPdf(r, pdf);
    const QString text = runTool(tool("pdftotext"), {"-raw", "-enc", "UTF-8", pdf, "-"});
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    QStringList found;
    for (const QString &l : lines) {
        if (!l.trimmed().isEmpty() && l.trimmed() != QLatin1String("\f"))
            found.append(l.trimmed().remove(u'\f'));
    }
    found.removeAll(QString());
    // Every mark, stacked or lowered, and sara am come back exactly as written.
    QCOMPARE(found, thaiWords);
}

void TestExport::pdfTextDrawsWherePangoDraws_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("underline");
    QTest::newRow("Loma") << "Loma" << false;
    QTest::newRow("Loma underlined") << "Loma" << true;
    QTest::newRow("Noto Sans Thai") << "Noto Sans Thai" << false;
    QTest::newRow("Noto Sans Thai underlined") << "Noto Sans Thai" << true;
}

void TestExport::pdfTextDrawsWherePangoDraws()
{
    QFETCH(QString, family);
    QFETCH(bool, underline);
    // The PDF writer's own drawing of a line's glyphs paints the same pixels as Pango's, for
    // the hard cases and for the glyphs it reorders (and the underline over several runs).
    const int width = 1400;
    const int height = 60 * int(std::size(thaiCases));
    auto render = [&](bool own) {
        cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t *cr = cairo_create(surface);
        cairo_scale(cr, 4, 4);
        PangoContext *context = pango_cairo_create_context(cr);
        pango_cairo_context_set_resolution(context, 72);
        setLinearFontOptions(context);
        pango_context_set_round_glyph_positions(context, FALSE);
        PangoLayout *layout = pango_layout_new(context);
        FontSpec f;
        f.family = family;
        f.size = 11;
        PangoFontDescription *desc = pangoFont(f);
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        if (underline) {
            PangoAttrList *attrs = pango_attr_list_new();
            pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            pango_layout_set_attributes(layout, attrs);
            pango_attr_list_unref(attrs);
        }
        PdfText text(cr);
        text.setPageSize(width / 4.0, height / 4.0, true);
        double y = 2.25;
        for (const ThaiCase &c : thaiCases) {
            pango_layout_set_text(layout, c.text, -1);
            if (own) {
                text.show(layout, 3.5, y);
            } else {
                cairo_move_to(cr, 3.5, y);
                pango_cairo_show_layout(cr, layout);
            }
            y += 15;
        }
        g_object_unref(layout);
        g_object_unref(context);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        const QByteArray pixels(
            reinterpret_cast<const char *>(cairo_image_surface_get_data(surface)),
            cairo_image_surface_get_stride(surface) * height);
        cairo_surface_destroy(surface);
        return pixels;
    };
    const QByteArray pango = render(false);
    QVERIFY(pango.count('\0') < pango.size()); // something was drawn
    QVERIFY(render(true) == pango);
}

void TestExport::pdfWordsReadBackInEveryReader_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    for (const char *family : {"Loma", "Noto Sans Thai"}) {
        const QString f = QString::fromLatin1(family);
        QTest::newRow(qPrintable(f + QStringLiteral(" pdftotext")))
            << f << "pdftotext" << QStringList{"-enc", "UTF-8"};
        QTest::newRow(qPrintable(f + QStringLiteral(" pdftotext -raw")))
            << f << "pdftotext" << QStringList{"-raw", "-enc", "UTF-8"};
        QTest::newRow(qPrintable(f + QStringLiteral(" pdftotext -layout")))
            << f << "pdftotext" << QStringList{"-layout", "-enc", "UTF-8"};
        QTest::newRow(qPrintable(f + QStringLiteral(" mutool")))
            << f << "mutool" << QStringList{"draw", "-F", "txt"};
    }
}

void TestExport::pdfWordsReadBackInEveryReader()
{
    QFETCH(QString, family);
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    if (tool(program).isEmpty())
        QSKIP(qPrintable(program + QStringLiteral(" is not installed")));
    const PreparedReport r = prepareReal(
        parseTemplate(thaiCasesXml(family).toUtf8(), QStringLiteral("RP_ThaiCases.frf")));
    QVERIFY(r.pages.at(0).items.at(7).clip && r.pages.at(0).items.at(8).clip);
    const QString pdf = m_dir.filePath(QStringLiteral("cases.pdf"));
    exportPdf(r, pdf);
    // poppler writes "-" for standard output; mupdf writes there when given no -o.
    if (program == QLatin1String("pdftotext"))
        args << pdf << QStringLiteral("-");
    else
        args << pdf;
    QStringList expected;
    for (const ThaiCase &c : thaiCases)
        expected += wordsOf(QString::fromUtf8(c.text));
    QCOMPARE(wordsOf(runTool(tool(program), args)), expected);
}

void TestExport::pdfEmbedsSubsetsAndKeepsStyles()
{
    if (tool("pdffonts").isEmpty())
        QSKIP("pdffonts (poppler-utils) is not installed");
    const PreparedReport r = prepareReal(
        parseTemplate(thaiTemplateXml("Loma").toUtf8(), QStringLiteral("RP_Thai.frf")));
    const QString pdf = m_dir.filePath(QStringLiteral("fonts.pdf"));
    exportPdf(r, pdf);
    const QString fonts = runTool(tool("pdffonts"), {pdf});
    // Regular, bold and oblique faces, each embedded as a subset (XXXXXX+Name).
    for (const char *face : {"+Loma ", "+Loma-Bold ", "+Loma-Oblique "}) {
        QVERIFY2(fonts.contains(QLatin1String(face)), qPrintable(fonts));
    }
    const QStringList rows = fonts.split(u'\n').mid(2);
    for (const QString &row : rows) {
        if (row.trimmed().isEmpty())
            continue;
        const QStringList cols = row.split(u' ', Qt::SkipEmptyParts);
        // name type encoding emb sub uni object ID
        QVERIFY2(cols.size() >= 7 && cols.at(cols.size() - 5) == QLatin1String("yes")
                     && cols.at(cols.size() - 4) == QLatin1String("yes"),
                 qPrintable(row));
    }
    QVERIFY(QFileInfo(pdf).size() < 100 * 1024);
}

void TestExport::thaiWrapsBetweenWordsNeverInsideAcluster()
{
    PangoMeasurer m;
    FontSpec f;
    f.family = QStringLiteral("Loma");
    f.size = 12;
    const QString sentence = QStringLiteral("บริษัทขนส่งสินค้าน้ำหนักรวมทั้งสิ้นของลูกค้าวันที่ห้ามีนาคม");
    const QVector<TextLine> lines = m.breakLines(sentence, f, 30, true);
    QVERIFY(lines.size() >= 3);
    QString joined;
    for (const TextLine &l : lines) {
        QVERIFY2(!l.text.isEmpty() && !l.text.at(0).isMark(), qPrintable(l.text));
        QVERIFY2(m.width(l.text, f) <= 30.01, qPrintable(l.text));
        joined += l.text;
    }
    QCOMPARE(joined, sentence);
    // The break falls between dictionary words: "บริษัท" is never cut.
    QVERIFY(lines.first().text.startsWith(QStringLiteral("บริษัท")));
    QVERIFY(lines.at(1).top >= lines.at(0).top + lines.at(0).height - 0.01);
    // Without wrapping the sentence stays one line however wide.
    QCOMPARE(m.breakLines(sentence, f, 30, false).size(), 1);
}

void TestExport::longTextsBreakAsPangoBreaksThemWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    const QString thai = QStringLiteral("บริษัทขนส่งสินค้าน้ำหนักรวมทั้งสิ้นของลูกค้า วันที่ห้ามีนาคม ");
    QTest::newRow("Thai words, many windows") << thai.repeated(400) << 80.0;
    QTest::newRow("a word of 9,000 letters") << QString(9000, u'x') << 60.0;
    QTest::newRow("lines and paragraphs")
        << (QStringLiteral("Line one\n\n") + thai.repeated(3) + u'\n').repeated(200) << 120.0;
    QTest::newRow("a box wider than a window of text") << QString(10000, u'i') << 20000.0;
}

void TestExport::longTextsBreakAsPangoBreaksThemWhole()
{
    // Long texts are broken a window at a time; the lines must be those of the whole text
    // laid out at once.
    QFETCH(QString, text);
    QFETCH(double, width);
    FontSpec f;
    f.family = QStringLiteral("Loma");
    f.size = 10;
    PangoMeasurer m;
    const QVector<TextLine> lines = m.breakLines(text, f, width, true);

    PangoFontMap *map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72);
    PangoContext *context = pango_font_map_create_context(map);
    setLinearFontOptions(context);
    pango_context_set_round_glyph_positions(context, FALSE);
    PangoLayout *layout = pango_layout_new(context);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    PangoFontDescription *desc = pangoFont(f);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_width(layout, int(std::floor(width / mmPerPoint * PANGO_SCALE)));
    const QByteArray utf8 = text.toUtf8();
    pango_layout_set_text(layout, utf8.constData(), int(utf8.size()));
    QStringList whole;
    for (GSList *l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        const auto *line = static_cast<PangoLayoutLine *>(l->data);
        QString t = QString::fromUtf8(utf8.constData() + line->start_index, line->length);
        while (t.endsWith(u'\n'))
            t.chop(1);
        whole.append(t);
    }
    int wholeHeight = 0;
    pango_layout_get_size(layout, nullptr, &wholeHeight);
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(map);

    QStringList broken;
    for (const TextLine &l : lines)
        broken.append(l.text);
    QCOMPARE(broken.size(), whole.size());
    for (int i = 0; i < whole.size(); ++i)
        QVERIFY2(broken.at(i) == whole.at(i), qPrintable(QStringLiteral("line %1").arg(i)));
    const TextLine &last = lines.last();
    QVERIFY(std::abs(last.top + last.height - double(wholeHeight) / PANGO_SCALE * mmPerPoint)
            < 0.01);
}

void TestExport::measurerGivesRepeatedTextsTheirFirstAnswers()
{
    // One measurer asked about the same texts again, in other widths and fonts and in between
    // others, answers as a fresh measurer does each time.
    FontSpec regular;
    regular.family = QStringLiteral("Loma");
    regular.size = 9;
    FontSpec bold = regular;
    bold.bold = true;
    const QString name = QStringLiteral("บริษัท ไทยฟิล์มแพ็ค จำกัด (สำนักงานใหญ่)");
    const QString bags = QStringLiteral("25 x 33 , 25 x 12.50");
    const QString header = QStringLiteral("ใบจัดส่ง SP2600243   บริษัทขนส่ง : รถบริษัท (ขนส่งเอง)");
    const struct
    {
        QString text;
        const FontSpec *font;
        double width;
    } asks[] = {
        {name, &regular, 62},    {name, &regular, 30},  {name, &bold, 30},
        {bags, &regular, 18},    {bags, &regular, 60},  {header, &bold, 273},
        {header, &bold, 40},     {name, &regular, 62},  {header, &regular, 273},
        {bags, &regular, 18},    {name, &regular, 30.0001},
    };
    PangoMeasurer reused;
    for (int round = 0; round < 2; ++round) {
        for (const auto &a : asks) {
            PangoMeasurer fresh;
            const QVector<TextLine> got = reused.breakLines(a.text, *a.font, a.width, true);
            const QVector<TextLine> want = fresh.breakLines(a.text, *a.font, a.width, true);
            const QString what = QStringLiteral("%1 in %2 mm").arg(a.text).arg(a.width);
            QCOMPARE(got.size(), want.size());
            for (int i = 0; i < want.size(); ++i) {
                QVERIFY2(got.at(i).text == want.at(i).text, qPrintable(what));
                QCOMPARE(got.at(i).top, want.at(i).top);
                QCOMPARE(got.at(i).height, want.at(i).height);
                PangoMeasurer another;
                QCOMPARE(reused.width(got.at(i).text, *a.font),
                         another.width(want.at(i).text, *a.font));
            }
            PangoMeasurer another;
            QCOMPARE(reused.width(a.text, *a.font), another.width(a.text, *a.font));
        }
    }
}

void TestExport::csvByteForByte()
{
    const PreparedReport r = groupedReport();
    QCOMPARE(r.pages.size(), 2);
    const QString csv = m_dir.filePath(QStringLiteral("report.csv"));
    exportCsv(r, csv);
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Page 1: group A's header and four rows; the fifth row goes to page 2 with the footer,
    // under A's repeated header. Columns at 0, 20 and 60 mm (shared by every band). Page
    // header once, as on page 1; the
    // repeated group header of page 2 left out; the page footer once; quotes doubled and
    // fields with a comma quoted; UTF-8 with a byte-order mark and CRLF.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF")
        + "Shipments,,p. 1\r\n"
          "Group A\r\n"
          "1,\"Item, \"\"1\"\"\",1.5\r\n"
          "2,\"Item, \"\"2\"\"\",3\r\n"
          "3,\"Item, \"\"3\"\"\",4.5\r\n"
          "4,\"Item, \"\"4\"\"\",6\r\n"
          "5,\"Item, \"\"5\"\"\",7.5\r\n"
          ",,15\r\n"
          "Group B\r\n"
          "6,\"Item, \"\"6\"\"\",9\r\n"
          ",,6\r\n"
        + QStringLiteral("ท้ายหน้า").toUtf8() + "\r\n";
    QCOMPARE(f.readAll(), expected);
}

void TestExport::totalsLandInTheColumnOfTheirValues()
{
    // Totals drawn in boxes a little wider than the values above them, right-aligned like
    // them: a label ending where the bags begin, the bags total starting 2 mm left of the
    // bags, the weight total 1 mm narrower. A title left of everything and a page number
    // right-aligned to the last column.
    const QString bands = QStringLiteral(
        "<band type=\"pageHeader\" name=\"PH\" height=\"5\">"
        "  <text name=\"Title\" x=\"0\" y=\"0\" width=\"50\" height=\"5\">Plan</text>"
        "  <text name=\"Page\" x=\"50\" y=\"0\" width=\"30\" height=\"5\" "
        "align=\"right\">p. [PAGE#]</text></band>"
        "<band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"5\">"
        "  <text name=\"No\" x=\"0\" y=\"0\" width=\"30\" height=\"5\">[Q.N]</text>"
        "  <text name=\"Bags\" x=\"30\" y=\"0\" width=\"20\" height=\"5\" "
        "align=\"right\">[Q.N * 10]</text>"
        "  <text name=\"Kg\" x=\"50\" y=\"0\" width=\"30\" height=\"5\" "
        "align=\"right\">[Q.Amount * 2]</text></band>"
        "<band type=\"reportSummary\" name=\"RS\" height=\"5\">"
        "  <text name=\"Label\" x=\"4\" y=\"0\" width=\"24\" height=\"5\" "
        "align=\"right\">Total</text>"
        "  <text name=\"TBags\" x=\"28\" y=\"0\" width=\"22\" height=\"5\" "
        "align=\"right\">[SUM(Q.N * 10)]</text>"
        "  <text name=\"TKg\" x=\"50\" y=\"0\" width=\"29\" height=\"5\" "
        "align=\"right\">[SUM(Q.Amount * 2)]</text></band>");
    const PreparedReport r = run(templateOf(bands), rowsOf(groupsOf("A2")));
    const QString csv = m_dir.filePath(QStringLiteral("totals.csv"));
    exportCsv(r, csv);
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("\xEF\xBB\xBF"
                                     "Plan,,p. 1\r\n"
                                     "1,10,2\r\n"
                                     "2,20,4\r\n"
                                     "Total,30,6\r\n"));
    if (tool("unzip").isEmpty())
        QSKIP("unzip is not installed: the XLSX was not checked");
    const QString xlsx = m_dir.filePath(QStringLiteral("totals.xlsx"));
    exportXlsx(r, xlsx);
    const QString sheet = runTool(tool("unzip"), {"-p", xlsx, "xl/worksheets/sheet1.xml"});
    // The totals in row 4 under the values of rows 2 and 3: B and C.
    for (const char *cell : {R"(<c r="B2"( s="\d+")?><v>10</v>)", R"(<c r="B4"( s="\d+")?><v>30</v>)",
                             R"(<c r="C3"( s="\d+")?><v>4</v>)", R"(<c r="C4"( s="\d+")?><v>6</v>)"})
        QVERIFY2(sheet.contains(QRegularExpression(QLatin1String(cell))), cell);
}

void TestExport::pdfDrawsTextWhereTheLayoutPlacedIt()
{
    if (tool("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    // Right-aligned and centred numbers in 40 mm boxes on the 100 mm test page (10 mm
    // margins): the PDF's words end and sit where the layout says.
    const QString bands = QStringLiteral(
        "<band type=\"reportTitle\" name=\"T\" height=\"20\">"
        "<text name=\"R\" x=\"0\" y=\"0\" width=\"40\" height=\"6\" "
        "align=\"right\">1,234.50</text>"
        "<text name=\"C\" x=\"0\" y=\"8\" width=\"40\" height=\"6\" "
        "align=\"center\">9876</text></band>");
    const PreparedReport r = prepareReal(templateOf(bands));
    const PreparedItem &right = r.pages.at(0).items.at(0);
    const PreparedItem &centre = r.pages.at(0).items.at(1);
    QVERIFY(right.lines.at(0).width > 0 && centre.lines.at(0).width > 0);
    const double pt = 72.0 / 25.4;
    // Ends at the content box's right edge.
    QVERIFY(std::abs(right.rect.left() + right.lines.at(0).left + right.lines.at(0).width
                     - (10 + 40 - 0.5))
            < 0.01);
    const QString pdf = m_dir.filePath(QStringLiteral("placed.pdf"));
    exportPdf(r, pdf);
    const QString html = runTool(tool("pdftotext"), {"-bbox", pdf, "-"});
    auto word = [&](const QString &w) { // (xMin, xMax) of the word
        const QRegularExpression re(QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" )re"
                                                   R"re(xMax="([\d.]+)"[^>]*>%1</word>)re")
                                        .arg(QRegularExpression::escape(w)));
        const QRegularExpressionMatch m = re.match(html);
        return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble())
                            : QPointF(-1, -1);
    };
    const QPointF r1 = word(QStringLiteral("1,234.50"));
    const QPointF c1 = word(QStringLiteral("9876"));
    QVERIFY2(r1.x() >= 0 && c1.x() >= 0, qPrintable(html));
    const double rightStart = (right.rect.left() + right.lines.at(0).left) * pt;
    const double centreStart = (centre.rect.left() + centre.lines.at(0).left) * pt;
    QVERIFY2(std::abs(r1.x() - rightStart) < 0.5,
             qPrintable(QStringLiteral("%1 vs %2").arg(r1.x()).arg(rightStart)));
    QVERIFY2(std::abs(c1.x() - centreStart) < 0.5,
             qPrintable(QStringLiteral("%1 vs %2").arg(c1.x()).arg(centreStart)));
    QVERIFY2(std::abs(r1.y() - 49.5 * pt) < 0.5, qPrintable(QString::number(r1.y())));
}

void TestExport::pdfPaintsFramesLinesAndFillsInTheirOrder()
{
    if (tool("pdftoppm").isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    // In item order: a framed cell, a red fill over part of its right side, a blue rule, a
    // second framed cell and a framed cell in green text. What comes later covers what came
    // before, whichever way the writer groups its strokes.
    const QString bands = QStringLiteral(
        "<band type=\"reportTitle\" name=\"T\" height=\"60\">"
        "<text name=\"A\" x=\"0\" y=\"0\" width=\"40\" height=\"20\" frame=\"all\" "
        "frameWidth=\"1\">A</text>"
        "<text name=\"Over\" x=\"30\" y=\"5\" width=\"20\" height=\"10\" fill=\"#ff0000\"></text>"
        "<line name=\"Rule\" x=\"0\" y=\"30\" width=\"40\" height=\"0\" lineWidth=\"1\" "
        "color=\"#0000ff\"/>"
        "<text name=\"B\" x=\"55\" y=\"0\" width=\"20\" height=\"20\" frame=\"all\" "
        "frameWidth=\"1\">B</text>"
        "<text name=\"C\" x=\"55\" y=\"35\" width=\"20\" height=\"20\" frame=\"all\" "
        "frameWidth=\"1\" color=\"#00a000\">C</text>"
        "<text name=\"D\" x=\"0\" y=\"35\" width=\"20\" height=\"5\" frame=\"left\" "
        "frameWidth=\"1\"></text>"
        "<text name=\"E\" x=\"0\" y=\"45\" width=\"20\" height=\"5\" frame=\"left\" "
        "frameWidth=\"1\"></text>"
        "<text name=\"F\" x=\"0\" y=\"50\" width=\"20\" height=\"5\" frame=\"left\" "
        "frameWidth=\"1\"></text>"
        "</band>");
    const QString pdf = m_dir.filePath(QStringLiteral("order.pdf"));
    exportPdf(prepareReal(templateOf(bands)), pdf);
    // A pixel is 0.2 mm.
    const QImage image = rasterised(pdf, m_dir.filePath(QStringLiteral("order")));
    QVERIFY2(!image.isNull(), "pdftoppm wrote no picture");
    auto at = [&](double xMm, double yMm) { // page millimetres, margins included
        return QColor(image.pixel(int(xMm / 0.2), int(yMm / 0.2)));
    };
    auto is = [](const QColor &c, int r, int g, int b) {
        return std::abs(c.red() - r) < 60 && std::abs(c.green() - g) < 60
            && std::abs(c.blue() - b) < 60;
    };
    const struct
    {
        const char *what;
        double x, y;
        int r, g, b;
    } points[] = {
        {"A's left side", 10, 20, 0, 0, 0},
        {"A's right side below the fill", 50, 28, 0, 0, 0},
        {"A's right side under the fill", 50, 20, 255, 0, 0},
        {"the fill inside A", 45, 20, 255, 0, 0},
        {"the blue rule", 30, 40, 0, 0, 255},
        {"B's left side", 65, 20, 0, 0, 0},
        {"B's top", 75, 10, 0, 0, 0},
        {"C's bottom", 75, 65, 0, 0, 0},
        {"inside B", 80, 25, 255, 255, 255},
        // Rules of cells one above the other, with a gap between D and E and none between E
        // and F.
        {"D's left side", 10, 47, 0, 0, 0},
        {"between D and E", 10, 52.5, 255, 255, 255},
        {"E's left side", 10, 57, 0, 0, 0},
        {"F's left side", 10, 62, 0, 0, 0},
    };
    for (const auto &p : points) {
        const QColor c = at(p.x, p.y);
        QVERIFY2(is(c, p.r, p.g, p.b), qPrintable(QStringLiteral("%1 at (%2, %3) is %4")
                                                      .arg(QLatin1String(p.what))
                                                      .arg(p.x)
                                                      .arg(p.y)
                                                      .arg(c.name())));
    }
}

void TestExport::pdfTextsKeepTheirColourClipAndOrder()
{
    if (tool("pdftoppm").isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    // Texts in one font are drawn together; each still gets its own colour, only the clipped
    // one is clipped, and a fill that comes after a text covers it. In item order: a black
    // text under a red rule and a red text under a black one (no rule is stroked between the
    // texts), a text beyond where the overflow of the next, clipped to a 10 mm box, would
    // reach, and a text half covered by a white fill.
    const QString big = QStringLiteral("size=\"24\" wordWrap=\"false\"");
    const QString bands = QStringLiteral(
        "<band type=\"reportTitle\" name=\"T\" height=\"60\">"
        "<text name=\"K\" x=\"0\" y=\"0\" width=\"38\" height=\"12\" frame=\"top\" "
        "frameColor=\"#ff0000\" %1>MMMM</text>"
        "<text name=\"R\" x=\"40\" y=\"0\" width=\"38\" height=\"12\" color=\"#ff0000\" "
        "frame=\"top\" %1>MMMM</text>"
        "<text name=\"Before\" x=\"50\" y=\"20\" width=\"30\" height=\"12\" %1>MMM</text>"
        "<text name=\"Clipped\" x=\"0\" y=\"20\" width=\"10\" height=\"12\" "
        "%1>MMMMMMMM</text>"
        "<text name=\"Under\" x=\"0\" y=\"40\" width=\"38\" height=\"12\" %1>MMMM</text>"
        "<text name=\"Cover\" x=\"0\" y=\"40\" width=\"20\" height=\"12\" "
        "fill=\"#ffffff\"></text>"
        "</band>")
                              .arg(big);
    const QString pdf = m_dir.filePath(QStringLiteral("colours.pdf"));
    exportPdf(prepareReal(templateOf(bands)), pdf);
    const QImage image = rasterised(pdf, m_dir.filePath(QStringLiteral("colours")));
    QVERIFY2(!image.isNull(), "pdftoppm wrote no picture");
    struct Count
    {
        int black = 0;
        int red = 0;
    };
    auto count = [&](double x0, double y0, double x1, double y1) { // page millimetres
        Count c;
        for (int y = int(y0 / 0.2); y < int(y1 / 0.2); ++y) {
            for (int x = int(x0 / 0.2); x < int(x1 / 0.2); ++x) {
                const QColor p(image.pixel(x, y));
                if (p.red() < 100 && p.green() < 100 && p.blue() < 100)
                    ++c.black;
                else if (p.red() > 180 && p.green() < 100 && p.blue() < 100)
                    ++c.red;
            }
        }
        return c;
    };
    const Count k = count(10, 11, 48, 22); // below K's frame
    const Count r = count(50, 11, 88, 22);
    QVERIFY2(k.black > 100 && k.red == 0, qPrintable(QStringLiteral("K: %1 black, %2 red")
                                                         .arg(k.black)
                                                         .arg(k.red)));
    QVERIFY2(r.red > 100 && r.black == 0, qPrintable(QStringLiteral("R: %1 black, %2 red")
                                                         .arg(r.black)
                                                         .arg(r.red)));
    QVERIFY(count(10, 30, 20, 42).black > 20); // the clipped text inside its box
    QCOMPARE(count(20.5, 30, 59, 42).black, 0); // nothing of it beyond
    QVERIFY(count(60, 30, 90, 42).black > 100); // the text before it, unclipped
    QCOMPARE(count(10, 50, 29.5, 62).black, 0); // covered by the fill
    QVERIFY(count(31, 50, 48, 62).black > 20); // the rest of it
}

void TestExport::rtfOpens()
{
    const PreparedReport r = groupedReport();
    const QString rtf = m_dir.filePath(QStringLiteral("report.rtf"));
    exportRtf(r, rtf);
    QFile f(rtf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    QVERIFY(data.startsWith("{\\rtf1"));
    // Groups balance (escaped braces aside), and there is one page break per page after the
    // first.
    int depth = 0;
    for (int i = 0; i < data.size(); ++i) {
        if (data.at(i) == '\\') {
            ++i;
            continue;
        }
        if (data.at(i) == '{')
            ++depth;
        else if (data.at(i) == '}')
            QVERIFY(--depth >= 0);
    }
    QCOMPARE(depth, 0);
    QCOMPARE(data.count("\\page\n"), 1);
    // Thai goes as Unicode escapes: ท้ายหน้า.
    QByteArray thai;
    for (const QChar c : QStringLiteral("ท้ายหน้า"))
        thai += "\\u" + QByteArray::number(c.unicode()) + '?';
    QVERIFY(data.contains(thai));
    QVERIFY(data.contains("Item, \"1\""));
    const QString office = tool("soffice").isEmpty() ? tool("libreoffice") : tool("soffice");
    if (office.isEmpty())
        QSKIP("LibreOffice is not installed: the RTF was checked for structure only");
    // The text sits in positioned frames, which a plain-text conversion leaves out: let the
    // office suite lay the document out as a PDF and read that back.
    QProcess p;
    p.start(office, {"--headless", "--convert-to", "pdf", "--outdir", m_dir.path(), rtf});
    QVERIFY(p.waitForFinished(120000));
    const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY2(QFile::exists(pdf), "LibreOffice did not open the RTF");
    QProcess t;
    t.start(QStringLiteral("pdftotext"), {"-raw", pdf, "-"});
    QVERIFY(t.waitForFinished(60000));
    const QString text = QString::fromUtf8(t.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("ท้ายหน้า")) && text.contains(QLatin1String("Shipments")),
             qPrintable(text));
}

void TestExport::xlsxHasTypedCells()
{
    if (tool("unzip").isEmpty())
        QSKIP("unzip is not installed");
    const PreparedReport r = groupedReport();
    const QString xlsx = m_dir.filePath(QStringLiteral("report.xlsx"));
    exportXlsx(r, xlsx);
    const QString sheet = runTool(tool("unzip"), {"-p", xlsx, "xl/worksheets/sheet1.xml"});
    const QString strings = runTool(tool("unzip"), {"-p", xlsx, "xl/sharedStrings.xml"});
    const QString styles = runTool(tool("unzip"), {"-p", xlsx, "xl/styles.xml"});
    // Row 3 is the first data row: A3 the number 1, C3 the number 1.5, B3 a shared string.
    QVERIFY2(sheet.contains(QRegularExpression(R"(<c r="A3"( s="\d+")?><v>1</v></c>)")),
             qPrintable(sheet));
    QVERIFY2(sheet.contains(QRegularExpression(R"(<c r="C3" s="\d+"><v>1.5</v></c>)")),
             qPrintable(sheet));
    QVERIFY(sheet.contains(QRegularExpression(R"(<c r="B3"( s="\d+")? t="s">)")));
    QVERIFY(strings.contains(QStringLiteral("ท้ายหน้า")));
    QVERIFY2(strings.contains(QLatin1String("Item, &quot;1&quot;"))
                 || strings.contains(QLatin1String("Item, \"1\"")),
             qPrintable(strings));
    QVERIFY2(styles.contains(QLatin1String("<b/>")), qPrintable(styles)); // bold kept
    const QString office = tool("soffice").isEmpty() ? tool("libreoffice") : tool("soffice");
    if (office.isEmpty())
        QSKIP("LibreOffice is not installed: the XLSX was checked by its parts only");
    QProcess p;
    p.start(office, {"--headless", "--convert-to", "csv", "--outdir", m_dir.path(), xlsx});
    QVERIFY(p.waitForFinished(120000));
    QFile csv(m_dir.filePath(QStringLiteral("report.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QVERIFY(csv.readAll().contains("Group A"));
}

void TestExport::streamedExportsMatchTheHeldOnes_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("startsOver");
    QTest::newRow("CSV") << int(ExportFormat::Csv) << false;
    QTest::newRow("RTF") << int(ExportFormat::Rtf) << false;
    QTest::newRow("XLSX") << int(ExportFormat::Xlsx) << false;
    // The title grows once the total pages are known: the stream starts its workbook again.
    QTest::newRow("XLSX, the run starts over") << int(ExportFormat::Xlsx) << true;
}

void TestExport::streamedExportsMatchTheHeldOnes()
{
    // Page headers and footers on every page, repeated group headers, a total, and a row whose
    // text breaks across a page: written as the report runs, the file says what the file
    // written from the held report says.
    QFETCH(int, format);
    QFETCH(bool, startsOver);
    const QString title = QStringLiteral(
        "<band type=\"reportTitle\" name=\"RT\" height=\"5\" stretch=\"true\">"
        "  <text name=\"W\" x=\"0\" y=\"0\" width=\"4\" height=\"5\" autoHeight=\"true\">"
        "[IF(TOTALPAGES > 0, 'a b c d e f g h i j k l m n o p', 'x')]</text></band>");
    const QString bands = QStringLiteral(
        "<band type=\"pageHeader\" name=\"PH\" height=\"10\">"
        "  <text name=\"Title\" x=\"0\" y=\"0\" width=\"40\" height=\"5\">Shipments</text>"
        "  <text name=\"Page\" x=\"60\" y=\"0\" width=\"20\" height=\"5\">p. [PAGE#]</text></band>"
        "<band type=\"groupHeader\" name=\"GH\" height=\"10\" condition=\"[Q.G1]\" "
        "repeatOnNewPage=\"true\">"
        "  <text name=\"G\" x=\"0\" y=\"0\" width=\"40\" height=\"5\">Group [Q.G1]</text></band>"
        "<band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"5\" stretch=\"true\">"
        "  <text name=\"No\" x=\"0\" y=\"0\" width=\"20\" height=\"5\">[Q.N]</text>"
        "  <text name=\"Name\" x=\"20\" y=\"0\" width=\"20\" height=\"5\" autoHeight=\"true\">"
        "[IF(Q.N = 6, '%1', 'Item')]</text>"
        "  <text name=\"Amt\" x=\"60\" y=\"0\" width=\"20\" height=\"5\" align=\"right\">"
        "[Q.Amount * 1.5]</text></band>"
        "<band type=\"groupFooter\" name=\"GF\" height=\"5\" group=\"GH\">"
        "  <text name=\"S\" x=\"58\" y=\"0\" width=\"22\" height=\"5\" "
        "align=\"right\">[SUM([Q.Amount])]</text></band>"
        "<band type=\"pageFooter\" name=\"PF\" height=\"10\">"
        "  <text name=\"End\" x=\"0\" y=\"0\" width=\"40\" height=\"5\">ท้ายหน้า [PAGE#]</text></band>")
                              .arg(QStringLiteral("word ").repeated(60).trimmed());
    Report r;
    r.setTemplate(templateOf(startsOver ? title + bands : bands));
    r.setTextMeasurer(std::make_unique<FixedMeasurer>());
    r.setDataProvider(rowsOf(groupsOf("A7 B3")));
    const PreparedReport held = r.prepare();
    QVERIFY(held.pages.size() >= 3);
    bool broken = false;
    for (const PreparedPage &p : held.pages)
        for (const PreparedBand &b : p.bands)
            broken = broken || b.continuation;
    QVERIFY(broken);
    const ExportFormat f = ExportFormat(format);
    const QString suffix = exportFormatName(f).toLower();
    const QString heldPath = m_dir.filePath(QStringLiteral("held.") + suffix);
    const QString streamedPath = m_dir.filePath(QStringLiteral("streamed.") + suffix);
    exportReport(held, f, heldPath);
    exportReport(r, f, streamedPath);
    auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    if (f != ExportFormat::Xlsx) {
        QCOMPARE(read(streamedPath), read(heldPath));
        return;
    }
    if (tool("unzip").isEmpty())
        QSKIP("unzip is not installed");
    // The held workbook shares its texts, the streamed one writes them inline: compare the
    // cells' places and their numbers and texts.
    auto cells = [&](const QString &path) {
        const QString sheet = runTool(tool("unzip"), {"-p", path, "xl/worksheets/sheet1.xml"});
        const QString shared = runTool(tool("unzip"), {"-p", path, "xl/sharedStrings.xml"});
        QStringList strings;
        const QRegularExpression si(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>"));
        for (auto m = si.globalMatch(shared); m.hasNext();)
            strings.append(m.next().captured(1));
        QStringList out;
        const QRegularExpression c(QStringLiteral(
            R"re(<c r="([A-Z]+\d+)"[^>]*?(?: t="(\w+)")?>(?:<v>([^<]*)</v>|<is><t[^>]*>([^<]*)</t></is>))re"));
        for (auto m = c.globalMatch(sheet); m.hasNext();) {
            const QRegularExpressionMatch x = m.next();
            const QString value = x.captured(2) == QLatin1String("s")
                ? strings.value(x.captured(3).toInt())
                : x.captured(2) == QLatin1String("inlineStr") ? x.captured(4) : x.captured(3);
            out.append(x.captured(1) + u'=' + value);
        }
        return out;
    };
    const QStringList expected = cells(heldPath);
    QVERIFY(expected.size() > 20);
    QCOMPARE(cells(streamedPath), expected);
}

void TestExport::failedExportLeavesNothing()
{
    const PreparedReport r = groupedReport();
    const QString folder = m_dir.filePath(QStringLiteral("missing"));
    for (const char *name : {"x.pdf", "x.csv", "x.rtf", "x.xlsx"}) {
        const QString path = folder + u'/' + QLatin1String(name);
        QVERIFY_THROWS_EXCEPTION(platform::Error, exportReport(r, exportFormatOf(path), path));
        QVERIFY(!QFileInfo::exists(path));
    }
    // A complete export replaces the old file and leaves no temporary file beside it.
    const QString target = m_dir.filePath(QStringLiteral("again.xlsx"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    exportXlsx(r, target);
    QVERIFY(QFileInfo(target).size() > 100);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Hidden | QDir::Files).filter(".part").size(), 0);
}

void TestExport::formatFromSuffix()
{
    QCOMPARE(exportFormatOf(QStringLiteral("a/B.PDF")), ExportFormat::Pdf);
    QCOMPARE(exportFormatOf(QStringLiteral("b.xlsx")), ExportFormat::Xlsx);
    QVERIFY_THROWS_EXCEPTION(platform::Error, exportFormatOf(QStringLiteral("c.doc")));
}

void TestExport::unusableEngineLibraryIsNamed_data()
{
    using platform::report::CairoPangoNames;
    QTest::addColumn<CairoPangoNames>("names");
    QTest::addColumn<QString>("expected"); // a pattern of the problem
    const CairoPangoNames installed = platform::report::cairoPangoNames();
    CairoPangoNames missing = installed;
    missing.pango = {QStringLiteral("rpqlx-no-such-library"),
                     QStringLiteral("0"),
                     {QStringLiteral("rpqlx-no-such-library")}};
    QTest::newRow("library not installed") << missing << "rpqlx-no-such-library";
    CairoPangoNames incomplete = installed;
    incomplete.pango = installed.cairo; // has none of Pango's functions
    QTest::newRow("function missing") << incomplete << "^pango_\\w+ is missing in .*cairo";
}

void TestExport::unusableEngineLibraryIsNamed()
{
    QFETCH(platform::report::CairoPangoNames, names);
    QFETCH(QString, expected);
    platform::report::CairoPangoLibrary api;
    const QString problem = platform::report::loadCairoPango(names, api);
    QVERIFY2(problem.contains(QRegularExpression(expected)), qPrintable(problem));
    QVERIFY(platform::report::loadCairoPango(platform::report::cairoPangoNames(), api).isEmpty());
    QVERIFY(api.pango_cairo_show_glyph_item && api.g_utf8_skip);
}

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
