/*
 * Writes prepared pages as RTF: texts become frames and shapes drawing objects, both placed from
 * the page's corner. A page's body is built first and collects the colours it uses; the head, with
 * the font and colour tables that the body's numbers point into, can be written only after the
 * last page. exportRtf() holds the whole body in memory, while RtfStream collects it in a
 * temporary file and copies it behind the head in finish(). Both write through QSaveFile, so the
 * target is replaced only by a successful commit.
 */
#include "Export.h"

#include "platform/core/Error.h"

#include <QSaveFile>
#include <QTemporaryFile>

#include <memory>

#include <cmath>

namespace platform::report {

namespace {

int twips(double mm)
{
    // A twip is 1/1440 inch: 210 mm gives 11905.5, rounded to 11906.
    return int(std::lround(mm * 1440.0 / 25.4));
}

// Plain ASCII stays as it is; everything else, Thai included, goes as \uN? escapes.
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // These three are RTF syntax and need a backslash to show as text.
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == u'\r') {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

QByteArray colorTable(QVector<QColor> &colors)
{
    // The lone semicolon is entry 0, the automatic colour, so listed colours start at 1.
    QByteArray out("{\\colortbl;");
    for (const QColor &c : colors)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green())
            + "\\blue" + QByteArray::number(c.blue()) + ';';
    return out + '}';
}

int colorIndex(QVector<QColor> &colors, const QColor &c)
{
    // Rebuilt from its red, green and blue, so that alpha or another colour model doesn't give the
    // same colour two entries.
    const QColor rgb = QColor(c.red(), c.green(), c.blue());
    int i = int(colors.indexOf(rgb));
    if (i < 0) {
        colors.append(rgb);
        i = int(colors.size()) - 1;
    }
    return i + 1;
}

QByteArray shape(int type, const QRectF &r, double lineWidth, int color, bool flipped = false)
{
    // The bounds are twips from the page's corner, and the line width is in EMU, 36000 to the
    // millimetre: 0.2 mm gives 7200.
    QByteArray s = "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(twips(r.left())) + "\\shptop"
        + QByteArray::number(twips(r.top())) + "\\shpright" + QByteArray::number(twips(r.right()))
        + "\\shpbottom" + QByteArray::number(twips(r.bottom()))
        + "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt0\\shpz0"
          "{\\sp{\\sn shapeType}{\\sv "
        + QByteArray::number(type) + "}}{\\sp{\\sn lineWidth}{\\sv "
        + QByteArray::number(int(std::lround(lineWidth * 36000))) + "}}"
        + "{\\sp{\\sn fFilled}{\\sv 0}}";
    Q_UNUSED(color);
    if (flipped)
        s += "{\\sp{\\sn fFlipH}{\\sv 1}}";
    return s + "}}";
}

// The body of one page; the colours it uses join `colors`.
QByteArray pageBody(const PreparedPage &page, const QVector<FontSpec> &fonts,
                    QVector<QColor> &colors)
{
    QByteArray body;
    for (const PreparedItem &it : page.items) {
        const QRectF &r = it.rect;
        switch (it.kind) {
        case PreparedItem::Kind::Text: {
            const FontSpec &f = fonts.at(it.font);
            // The frame hangs on the page in both directions. The minus after \absh makes the
            // height exact, so a frame doesn't grow with its text: 5 mm gives \absh-283.
            QByteArray par = "{\\pard\\pvpg\\phpg\\posx" + QByteArray::number(twips(r.left()))
                + "\\posy" + QByteArray::number(twips(r.top())) + "\\absw"
                + QByteArray::number(twips(r.width())) + "\\absh-"
                + QByteArray::number(twips(r.height())) + "\\nowrap\\dxfrtext0\\dfrmtxtx"
                + QByteArray::number(twips(it.padding)) + "\\dfrmtxty0";
            if (it.alignment & Qt::AlignRight)
                par += "\\qr";
            else if (it.alignment & Qt::AlignHCenter)
                par += "\\qc";
            else
                par += "\\ql";
            const QByteArray w = QByteArray::number(twips(it.frame.width));
            const QByteArray cf = QByteArray::number(colorIndex(colors, it.frame.color));
            // Style, width and colour apply to the side named just before them, so each side
            // repeats them.
            if (it.frame.top)
                par += "\\brdrt\\brdrs\\brdrw" + w + "\\brdrcf" + cf;
            if (it.frame.left)
                par += "\\brdrl\\brdrs\\brdrw" + w + "\\brdrcf" + cf;
            if (it.frame.bottom)
                par += "\\brdrb\\brdrs\\brdrw" + w + "\\brdrcf" + cf;
            if (it.frame.right)
                par += "\\brdrr\\brdrs\\brdrw" + w + "\\brdrcf" + cf;
            if (it.fill.isValid())
                par += "\\cbpat" + QByteArray::number(colorIndex(colors, it.fill));
            // Font size goes in half points: 10.5 gives \fs21. The font number is the item's
            // index, which is also how documentHead() numbers the table.
            par += "\\f" + QByteArray::number(it.font) + "\\fs"
                + QByteArray::number(int(std::lround(f.size * 2))) + "\\cf"
                + QByteArray::number(colorIndex(colors, f.color));
            if (f.bold)
                par += "\\b";
            if (f.italic)
                par += "\\i";
            if (f.underline)
                par += "\\ul";
            // The laid-out lines are written rather than the whole text, so that breaks fall where
            // the layout put them; rtfText() turns each joining newline into \line.
            QStringList lines;
            for (const TextLine &l : it.lines)
                lines.append(l.text);
            // Without the space the first letters would run into the last control word.
            par += ' ' + rtfText(lines.join(u'\n')) + "\\par}\n";
            body += par;
            break;
        }
        case PreparedItem::Kind::Line: {
            const QRectF n = r.normalized();
            body += shape(20, n, it.lineWidth, colorIndex(colors, it.lineColor)) + '\n';
            break;
        }
        case PreparedItem::Kind::Rectangle:
        case PreparedItem::Kind::CheckBox:
            body += shape(1, r, it.lineWidth, colorIndex(colors, it.lineColor)) + '\n';
            if (it.kind == PreparedItem::Kind::CheckBox && it.checked) {
                // Two diagonals, the second flipped, make the cross.
                body += shape(20, r, it.lineWidth, 1) + '\n';
                body += shape(20, r, it.lineWidth, 1, true) + '\n';
            }
            break;
        case PreparedItem::Kind::RoundRectangle:
            body += shape(2, r, it.lineWidth, colorIndex(colors, it.lineColor)) + '\n';
            break;
        case PreparedItem::Kind::Picture:
            break; // pictures are left to the PDF and the printed report
        }
    }
    return body;
}

QByteArray documentHead(const QString &title, const QVector<FontSpec> &fonts,
                        QVector<QColor> &colors, const QSizeF &size)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg874\\uc1\\deff0\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        const QString family
            = fonts.at(i).family.isEmpty() ? defaultFontFamily() : fonts.at(i).family;
        out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset222 " + rtfText(family) + ";}";
    }
    // \deff0 names font 0, so the table needs that entry even without fonts.
    if (fonts.isEmpty())
        out += "{\\f0\\fnil\\fcharset222 " + rtfText(defaultFontFamily()) + ";}";
    out += "}\n" + colorTable(colors) + "\n";
    out += "{\\info{\\title " + rtfText(title) + "}}\n";
    out += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh"
        + QByteArray::number(twips(size.height())) + "\\margl0\\margr0\\margt0\\margb0"
        + (size.width() > size.height() ? "\\landscape" : "") + "\\sectd\\sbknone\n";
    return out;
}

[[noreturn]] void cannotWrite(const QString &path, const QFileDevice &file)
{
    throw Error(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
}

// The pages go to a temporary file as they come; the head, which needs every font and colour,
// is written before them once the report is complete.
class RtfStream final : public ExportStream
{
public:
    RtfStream(const QString &path, const Template &t)
        : m_path(path)
        , m_title(t.name)
        , m_size(t.page.pageSizeMm())
    {
        // Opening the temporary file here makes a failure show before the first page comes.
        start();
    }
    void page(PreparedPage &&page, const PreparedReport &report) override
    {
        if (m_pages == 0)
            m_size = page.sizeMm;
        QByteArray bytes = m_pages++ > 0 ? QByteArray("\\page\n") : QByteArray();
        bytes += pageBody(page, report.fonts, m_colors);
        // The font list grows during a run, so the copy from the last page is the complete one.
        m_fonts = report.fonts;
        if (m_body->write(bytes) != bytes.size())
            cannotWrite(m_path, *m_body);
    }
    void restart() override { start(); }
    void finish() override
    {
        QSaveFile file(m_path);
        if (!file.open(QIODevice::WriteOnly))
            cannotWrite(m_path, file);
        const QByteArray head = documentHead(m_title, m_fonts, m_colors, m_size);
        if (file.write(head) != head.size())
            cannotWrite(m_path, file);
        // The file stands at its end after the last write. It is copied in chunks of 64 KiB, so a
        // long report is never held whole.
        m_body->seek(0);
        while (!m_body->atEnd()) {
            const QByteArray chunk = m_body->read(1 << 16);
            if (file.write(chunk) != chunk.size())
                cannotWrite(m_path, file);
        }
        // The brace closes the group that the head opens.
        if (file.write("}\n") != 2 || !file.commit())
            cannotWrite(m_path, file);
    }

private:
    void start()
    {
        // Replacing the old temporary file deletes it, and with it the pages of a run that starts
        // over. Colours and fonts start empty again, as the void pages may have used others.
        m_body = std::make_unique<QTemporaryFile>();
        if (!m_body->open())
            cannotWrite(m_path, *m_body);
        m_pages = 0;
        m_colors.clear();
        m_fonts.clear();
    }

    QString m_path;
    QString m_title;
    QSizeF m_size;
    std::unique_ptr<QTemporaryFile> m_body;
    int m_pages = 0;
    QVector<QColor> m_colors;
    QVector<FontSpec> m_fonts;
};

} // namespace

void exportRtf(const PreparedReport &report, const QString &path)
{
    QVector<QColor> colors;
    QByteArray body;
    const QSizeF size
        = report.pages.isEmpty() ? report.page.pageSizeMm() : report.pages.first().sizeMm;
    for (int p = 0; p < report.pages.size(); ++p) {
        if (p > 0)
            body += "\\page\n";
        body += pageBody(report.pages.at(p), report.fonts, colors);
    }
    // `colors` is complete only now that every body is built.
    const QByteArray out = documentHead(report.title, report.fonts, colors, size) + body + "}\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        cannotWrite(path, file);
}

std::unique_ptr<ExportStream> openRtfStream(const QString &path, const Template &t)
{
    return std::make_unique<RtfStream>(path, t);
}

} // namespace platform::report
