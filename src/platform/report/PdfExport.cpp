#include "BoundedCache.h"
#include "CairoPango.h"
#include "Export.h"
#include "PangoSupport.h"
#include "PdfText.h"
#include "Report.h"
#include "TextMeasurer.h"
#include "WritingThread.h"

#include "platform/core/Error.h"

#include <QFileInfo>
#include <QHash>
#include <QLineF>
#include <QSaveFile>

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace platform::report {

namespace {

double pt(double mm)
{
    return mm / mmPerPoint;
}

cairo_status_t writeToFile(void *closure, const unsigned char *data, unsigned int length)
{
    auto *file = static_cast<QSaveFile *>(closure);
    if (!file)
        return CAIRO_STATUS_SUCCESS; // a document given up: its rest goes nowhere
    if (file->write(reinterpret_cast<const char *>(data), length) != qint64(length))
        return CAIRO_STATUS_WRITE_ERROR;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t discard(void *, const unsigned char *, unsigned int)
{
    return CAIRO_STATUS_SUCCESS;
}

// A text in one of the report's fonts.
struct ShapedKey
{
    int font = 0;
    QString text;
    bool operator==(const ShapedKey &o) const { return font == o.font && text == o.text; }
};

size_t qHash(const ShapedKey &k, size_t seed = 0)
{
    return ::qHash(k.text, seed) ^ ::qHash(k.font, seed);
}

struct LayoutUnref
{
    void operator()(PangoLayout *layout) const { g_object_unref(layout); }
};

// What the texts of a page take to draw, in the order PdfPainter draws them: one line for each
// line with text of each text item.
struct ShapedPage
{
    std::vector<std::shared_ptr<const PdfText::Line>> lines;
    // The layouts of the lines drawn from their layout (not `reusable`), in the shaper's Pango
    // context: they go with the page and are used only where it is painted.
    std::vector<std::unique_ptr<PangoLayout, LayoutUnref>> layouts;
};

// Shapes the texts of pages for PdfPainter. Reports repeat their texts (dates, codes, names,
// captions): a line shaped once is drawn again from what it took the first time, without its
// layout. A shaper and the painter it shapes for may work on two threads (PdfStream): the
// lines handed over are not changed again, and the Pango objects stay with the shaper's thread
// but for the layouts of the lines that are drawn from them.
class PdfShaper
{
public:
    PdfShaper()
    {
        // The Pango context of a cairo_t on a PDF surface, as the painter draws on one: the
        // surface's font options (no hinting) are part of the fonts the glyphs come from.
        cairo_surface_t *surface = cairo_pdf_surface_create_for_stream(discard, nullptr, 1, 1);
        cairo_t *cr = cairo_create(surface);
        m_context = pango_cairo_create_context(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        pango_cairo_context_set_resolution(m_context, 72);
        setLinearFontOptions(m_context);
        pango_context_set_round_glyph_positions(m_context, FALSE);
    }
    ~PdfShaper()
    {
        for (PangoLayout *l : m_layouts) {
            if (l)
                g_object_unref(l);
        }
        g_object_unref(m_context);
    }
    PdfShaper(const PdfShaper &) = delete;
    PdfShaper &operator=(const PdfShaper &) = delete;

    // `fonts`: those the page's text items index.
    void shape(const PreparedPage &page, const QVector<FontSpec> &fonts, ShapedPage &out)
    {
        for (const PreparedItem &it : page.items) {
            if (it.kind != PreparedItem::Kind::Text)
                continue;
            for (const TextLine &l : it.lines) {
                if (!l.text.isEmpty())
                    out.lines.push_back(line(it.font, fonts, l.text, out));
            }
        }
    }

private:
    std::shared_ptr<const PdfText::Line> line(int font, const QVector<FontSpec> &fonts,
                                              const QString &text, ShapedPage &out)
    {
        const ShapedKey key {font, text};
        if (const auto *kept = m_shaped.find(key))
            return *kept;
        PangoLayout *layout = layoutOf(font, fonts);
        const QByteArray utf8 = text.toUtf8();
        pango_layout_set_text(layout, utf8.constData(), int(utf8.size()));
        auto line = std::make_shared<PdfText::Line>();
        m_text.prepare(layout, *line);
        if (line->reusable) {
            m_shaped.insert(key, line, text.size());
        } else {
            // Drawn from this layout: it goes with the page, the font gets a new one.
            out.layouts.emplace_back(layout);
            m_layouts[font] = nullptr;
        }
        return line;
    }

    // A font's layout is made when a page first uses the font: a report handed over page by
    // page learns its fonts as it goes.
    PangoLayout *layoutOf(int font, const QVector<FontSpec> &fonts)
    {
        if (font >= m_layouts.size())
            m_layouts.resize(font + 1, nullptr);
        PangoLayout *&layout = m_layouts[font];
        if (!layout) {
            const FontSpec &f = fonts.at(font);
            layout = pango_layout_new(m_context);
            PangoFontDescription *desc = pangoFont(f);
            pango_layout_set_font_description(layout, desc);
            pango_font_description_free(desc);
            if (f.underline) {
                PangoAttrList *attrs = pango_attr_list_new();
                pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
                pango_layout_set_attributes(layout, attrs);
                pango_attr_list_unref(attrs);
            }
        }
        return layout;
    }

    PdfText m_text {nullptr};
    PangoContext *m_context = nullptr;
    QVector<PangoLayout *> m_layouts;
    BoundedCache<ShapedKey, std::shared_ptr<const PdfText::Line>> m_shaped;
};

class PdfPainter
{
public:
    explicit PdfPainter(cairo_t *cr)
        : m_cr(cr)
        , m_text(cr)
    {
    }
    ~PdfPainter()
    {
        for (cairo_surface_t *s : std::as_const(m_images))
            cairo_surface_destroy(s);
    }

    // The size of the page about to be painted, in points.
    void setPageSize(double width, double height, bool roundedUp)
    {
        m_text.setPageSize(width, height, roundedUp);
    }

    // `fonts` are those the items index; `shaped` the page's lines from PdfShaper.
    void paintPage(const PreparedPage &page, const QVector<FontSpec> &fonts,
                   const ShapedPage &shaped)
    {
        m_fonts = &fonts;
        m_shapedLines = &shaped.lines;
        m_nextLine = 0;
        for (const PreparedItem &it : page.items)
            paint(it);
        flushStrokes();
        m_fonts = nullptr;
        m_shapedLines = nullptr;
    }

private:
    void paint(const PreparedItem &it)
    {
        switch (it.kind) {
        case PreparedItem::Kind::Text:
            text(it);
            break;
        case PreparedItem::Kind::Line:
            line(it);
            break;
        case PreparedItem::Kind::Rectangle:
        case PreparedItem::Kind::RoundRectangle:
            shape(it);
            break;
        case PreparedItem::Kind::CheckBox:
            checkBox(it);
            break;
        case PreparedItem::Kind::Picture:
            picture(it);
            break;
        }
    }

    // Most cells are drawn in the colour of the one before: the source is set only when it
    // changes (each new source is a pattern made and freed for nothing).
    void setColor(const QColor &c)
    {
        if (m_sourceKnown && c == m_source)
            return;
        cairo_set_source_rgba(m_cr, c.redF(), c.greenF(), c.blueF(), c.alphaF());
        m_source = c;
        m_sourceKnown = true;
    }

    void rectPath(const QRectF &r)
    {
        cairo_rectangle(m_cr, pt(r.left()), pt(r.top()), pt(r.width()), pt(r.height()));
    }

    void text(const PreparedItem &it)
    {
        if (it.fill.isValid() && it.fill.alpha() > 0) {
            flushStrokes();
            rectPath(it.rect);
            setColor(it.fill);
            cairo_fill(m_cr);
        }
        if (!it.lines.isEmpty()) {
            const FontSpec &font = m_fonts->at(it.font);
            // Lines waiting to be stroked may go under or over this text alike only when both
            // are the same opaque colour.
            if (!m_pending.segments.isEmpty()
                && (font.color != m_pending.color || font.color.alpha() != 255))
                flushStrokes();
            if (font.color != m_textColor)
                m_text.flush(); // glyphs waiting are drawn in the colour they were given
            m_textColor = font.color;
            setColor(font.color);
            if (it.clip) {
                // A text wider than its box stays inside it, as it does on screen.
                m_text.flush();
                cairo_save(m_cr);
                rectPath(it.rect);
                cairo_clip(m_cr);
            }
            for (const TextLine &l : it.lines) {
                if (!l.text.isEmpty())
                    m_text.draw(*m_shapedLines->at(m_nextLine++), pt(it.rect.left() + l.left),
                                pt(it.rect.top() + l.top));
            }
            if (it.clip) {
                m_text.flush();
                cairo_restore(m_cr);
                m_sourceKnown = false; // restored to what it was before
            }
        }
        frame(it.rect, it.frame);
    }

    void frame(const QRectF &r, const FrameLines &f)
    {
        if (!f.any())
            return;
        startStrokes(f.width, CAIRO_LINE_CAP_SQUARE, f.color);
        if (f.left)
            m_pending.segments.append(QLineF(r.left(), r.top(), r.left(), r.bottom()));
        if (f.top)
            m_pending.segments.append(QLineF(r.left(), r.top(), r.right(), r.top()));
        if (f.right)
            m_pending.segments.append(QLineF(r.right(), r.top(), r.right(), r.bottom()));
        if (f.bottom)
            m_pending.segments.append(QLineF(r.left(), r.bottom(), r.right(), r.bottom()));
        // One item's sides are one path, as they always were: a translucent frame is stroked
        // at once, so that its corners are not painted twice by a later stroke.
        if (f.color.alpha() != 255)
            flushStrokes();
    }

    void line(const PreparedItem &it)
    {
        startStrokes(it.lineWidth, CAIRO_LINE_CAP_BUTT, it.lineColor);
        m_pending.segments.append(QLineF(it.rect.topLeft(), it.rect.bottomRight()));
        if (it.lineColor.alpha() != 255)
            flushStrokes();
    }

    // Lines of one width, cap and opaque colour are gathered and stroked as one path: a page of
    // framed cells has hundreds of them, and a stroke of each costs Cairo a drawing operation
    // of its own (state, path, and the page's bookkeeping of what it drew), which makes that
    // page several times slower to write. Painting opaque lines of one colour together gives
    // the same picture as painting them one by one. They are stroked before anything is drawn
    // that could cover them or be covered differently (a fill, a shape, a picture, text of
    // another colour) and at the end of the page.
    void startStrokes(double widthMm, cairo_line_cap_t cap, const QColor &color)
    {
        if (!m_pending.segments.isEmpty()
            && (m_pending.widthMm != widthMm || m_pending.cap != cap || m_pending.color != color))
            flushStrokes();
        m_pending.widthMm = widthMm;
        m_pending.cap = cap;
        m_pending.color = color;
    }

    // Draws the glyphs waiting too: strokes and everything else drawn are drawn after them.
    void flushStrokes()
    {
        m_text.flush();
        if (m_pending.segments.isEmpty())
            return;
        cairo_set_line_width(m_cr, pt(m_pending.widthMm));
        cairo_set_line_cap(m_cr, m_pending.cap);
        setColor(m_pending.color);
        for (const QLineF &l : joinedSegments(m_pending.segments)) {
            cairo_move_to(m_cr, pt(l.x1()), pt(l.y1()));
            cairo_line_to(m_cr, pt(l.x2()), pt(l.y2()));
        }
        cairo_stroke(m_cr);
        m_pending.segments.clear();
    }

    // The same lines with the vertical ones on one x and the horizontal ones on one y that
    // touch or overlap joined into one: the column rules of a table's rows become one line
    // down the page. With butt or square caps the joined line covers exactly what its parts
    // did, so the page looks the same with a fraction of the path.
    static QVector<QLineF> joinedSegments(const QVector<QLineF> &segments)
    {
        struct Run
        {
            bool vertical;
            double at; // x of a vertical run, y of a horizontal one
            double from;
            double to;
        };
        QVector<Run> runs;
        QVector<QLineF> out;
        for (const QLineF &l : segments) {
            if (l.x1() == l.x2() && l.y1() != l.y2())
                runs.append({true, l.x1(), qMin(l.y1(), l.y2()), qMax(l.y1(), l.y2())});
            else if (l.y1() == l.y2() && l.x1() != l.x2())
                runs.append({false, l.y1(), qMin(l.x1(), l.x2()), qMax(l.x1(), l.x2())});
            else
                out.append(l); // slanted, or a dot that a square cap draws
        }
        std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) {
            if (a.vertical != b.vertical)
                return a.vertical;
            if (a.at != b.at)
                return a.at < b.at;
            return a.from < b.from;
        });
        for (qsizetype i = 0; i < runs.size();) {
            Run r = runs.at(i++);
            while (i < runs.size() && runs.at(i).vertical == r.vertical && runs.at(i).at == r.at
                   && runs.at(i).from <= r.to + 1e-6) { // a gap below a nanometre is none
                r.to = qMax(r.to, runs.at(i).to);
                ++i;
            }
            out.append(r.vertical ? QLineF(r.at, r.from, r.at, r.to)
                                  : QLineF(r.from, r.at, r.to, r.at));
        }
        return out;
    }

    void shape(const PreparedItem &it)
    {
        flushStrokes();
        const QRectF &r = it.rect;
        if (it.kind == PreparedItem::Kind::RoundRectangle) {
            const double rad = pt(qMin(it.radius, qMin(r.width(), r.height()) / 2));
            const double x = pt(r.left());
            const double y = pt(r.top());
            const double w = pt(r.width());
            const double h = pt(r.height());
            cairo_new_sub_path(m_cr);
            cairo_arc(m_cr, x + w - rad, y + rad, rad, -M_PI / 2, 0);
            cairo_arc(m_cr, x + w - rad, y + h - rad, rad, 0, M_PI / 2);
            cairo_arc(m_cr, x + rad, y + h - rad, rad, M_PI / 2, M_PI);
            cairo_arc(m_cr, x + rad, y + rad, rad, M_PI, 3 * M_PI / 2);
            cairo_close_path(m_cr);
        } else {
            rectPath(r);
        }
        if (it.fill.isValid() && it.fill.alpha() > 0) {
            setColor(it.fill);
            cairo_fill_preserve(m_cr);
        }
        cairo_set_line_width(m_cr, pt(it.lineWidth));
        setColor(it.lineColor);
        cairo_stroke(m_cr);
    }

    void checkBox(const PreparedItem &it)
    {
        flushStrokes();
        const QRectF &r = it.rect;
        cairo_set_line_width(m_cr, pt(it.lineWidth));
        setColor(it.lineColor);
        rectPath(r);
        cairo_stroke(m_cr);
        if (it.checked) {
            cairo_set_line_width(m_cr, pt(qMax(it.lineWidth * 2, 0.3)));
            cairo_move_to(m_cr, pt(r.left() + r.width() * 0.2), pt(r.top() + r.height() * 0.55));
            cairo_line_to(m_cr, pt(r.left() + r.width() * 0.42), pt(r.top() + r.height() * 0.78));
            cairo_line_to(m_cr, pt(r.left() + r.width() * 0.82), pt(r.top() + r.height() * 0.22));
            cairo_stroke(m_cr);
        }
    }

    void picture(const PreparedItem &it)
    {
        if (it.image.isNull())
            return;
        flushStrokes();
        cairo_surface_t *surface = m_images.value(it.image.cacheKey());
        if (!surface) {
            // One surface per picture, so a logo on every page is embedded once.
            const QImage img = it.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width(), img.height());
            cairo_surface_flush(surface);
            unsigned char *dst = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            for (int y = 0; y < img.height(); ++y)
                memcpy(dst + qsizetype(y) * stride, img.constScanLine(y), size_t(img.width()) * 4);
            cairo_surface_mark_dirty(surface);
            m_images.insert(it.image.cacheKey(), surface);
        }
        const QRectF &r = it.rect;
        double sx = r.width() / it.image.width();
        double sy = r.height() / it.image.height();
        double x = r.left();
        double y = r.top();
        if (it.keepAspect) {
            const double s = qMin(sx, sy);
            x += (r.width() - it.image.width() * s) / 2;
            y += (r.height() - it.image.height() * s) / 2;
            sx = sy = s;
        }
        cairo_save(m_cr);
        cairo_translate(m_cr, pt(x), pt(y));
        cairo_scale(m_cr, pt(sx), pt(sy));
        cairo_set_source_surface(m_cr, surface, 0, 0);
        cairo_paint(m_cr);
        cairo_restore(m_cr);
        m_sourceKnown = false;
    }

    struct PendingStrokes
    {
        double widthMm = 0;
        cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
        QColor color;
        QVector<QLineF> segments; // mm
    };
    PendingStrokes m_pending;

    QColor m_textColor; // of the glyphs waiting in m_text
    QColor m_source; // the source set on m_cr, when known
    bool m_sourceKnown = false;
    cairo_t *m_cr;
    PdfText m_text;
    const QVector<FontSpec> *m_fonts = nullptr;
    const std::vector<std::shared_ptr<const PdfText::Line>> *m_shapedLines = nullptr;
    std::size_t m_nextLine = 0;
    QHash<qint64, cairo_surface_t *> m_images;
};

// One PDF file being written: pages go to Cairo's surface as they come, the file replaces its
// path only when the document is complete.
class PdfDocument
{
public:
    explicit PdfDocument(const QString &path)
        : m_path(path)
        , m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            throw Error(QStringLiteral("Cannot write \"%1\": %2").arg(path, m_file.errorString()));
    }
    ~PdfDocument()
    {
        // Unfinished: Cairo writes the rest of the document as it is destroyed, to nowhere, and
        // the file is never committed.
        m_closure = nullptr;
        close();
    }
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    // `fonts`: those the page's items index; `shaped`: its texts, from PdfShaper.
    void page(const PreparedPage &p, const QString &title, const QVector<FontSpec> &fonts,
              const ShapedPage &shaped)
    {
        if (!m_surface)
            begin(title, p.sizeMm);
        // A page of the size before keeps the surface's size: setting it again would make Cairo
        // record the page cut at whole points (see PdfText).
        const bool sameSize = p.sizeMm == m_sizeMm;
        if (!sameSize) {
            cairo_pdf_surface_set_size(m_surface, pt(p.sizeMm.width()), pt(p.sizeMm.height()));
            m_sizeMm = p.sizeMm;
        }
        m_painter->setPageSize(pt(p.sizeMm.width()), pt(p.sizeMm.height()), sameSize);
        m_painter->paintPage(p, fonts, shaped);
        cairo_show_page(m_cr);
        // A write that failed shows now, not after the rest of the report.
        if (cairo_status(m_cr) != CAIRO_STATUS_SUCCESS)
            fail(cairo_status(m_cr));
    }

    // The title and page size are those of a document that got no page.
    void finish(const QString &title, const QSizeF &pageSizeMm)
    {
        if (!m_surface) {
            begin(title, pageSizeMm);
            cairo_show_page(m_cr);
        }
        m_painter.reset();
        const cairo_status_t drawn = cairo_status(m_cr);
        cairo_destroy(m_cr);
        m_cr = nullptr;
        cairo_surface_finish(m_surface);
        const cairo_status_t finished = cairo_surface_status(m_surface);
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        if (drawn != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS)
            fail(drawn != CAIRO_STATUS_SUCCESS ? drawn : finished);
        if (!m_file.commit())
            throw Error(
                QStringLiteral("Cannot write \"%1\": %2").arg(m_path, m_file.errorString()));
    }

private:
    void begin(const QString &title, const QSizeF &firstMm)
    {
        m_surface = cairo_pdf_surface_create_for_stream(writeTo, &m_closure, pt(firstMm.width()),
                                                        pt(firstMm.height()));
        m_sizeMm = firstMm;
        const QByteArray utf8 = title.toUtf8();
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_TITLE, utf8.constData());
        cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, "RPQLX");
        m_cr = cairo_create(m_surface);
        m_painter = std::make_unique<PdfPainter>(m_cr);
    }

    void close()
    {
        m_painter.reset();
        if (m_cr)
            cairo_destroy(m_cr);
        m_cr = nullptr;
        if (m_surface)
            cairo_surface_destroy(m_surface);
        m_surface = nullptr;
    }

    [[noreturn]] void fail(cairo_status_t s)
    {
        m_closure = nullptr;
        close();
        m_file.cancelWriting();
        throw Error(QStringLiteral("Cannot write \"%1\": %2")
                        .arg(m_path, QString::fromUtf8(cairo_status_to_string(s))));
    }

    static cairo_status_t writeTo(void *closure, const unsigned char *data, unsigned int length)
    {
        return writeToFile(*static_cast<QSaveFile **>(closure), data, length);
    }

    QString m_path;
    QSaveFile m_file;
    QSaveFile *m_closure = &m_file;
    cairo_surface_t *m_surface = nullptr;
    QSizeF m_sizeMm; // the surface's page size now
    cairo_t *m_cr = nullptr;
    std::unique_ptr<PdfPainter> m_painter;
};

} // namespace

void exportPdf(const PreparedReport &report, const QString &path)
{
    PdfDocument pdf(path);
    PdfShaper shaper;
    for (const PreparedPage &p : report.pages) {
        ShapedPage shaped;
        shaper.shape(p, report.fonts, shaped);
        pdf.page(p, report.title, report.fonts, shaped);
    }
    pdf.finish(report.title, report.page.pageSizeMm());
}

// The pages are shaped on the thread that hands them over and painted and written on a thread
// of the stream's, a few pages behind, so that Cairo's work on a page overlaps the layout and
// shaping of the next ones. A failure of the writing thread is thrown on the calling thread by
// the next call. A page with texts drawn from their layouts (right to left, or missing glyphs)
// is waited for: while its texts are drawn, the caller does not use Pango.
struct PdfStream::Private
{
    struct Job
    {
        PreparedPage page;
        QString title;
        QVector<FontSpec> fonts; // as they were at the page (the report's list grows)
        ShapedPage shaped;
    };
    static constexpr std::size_t maxWaiting = 4; // pages shaped and not yet written

    QString path;
    std::unique_ptr<PdfDocument> document;
    std::unique_ptr<PdfShaper> shaper;
    PreparedReport header; // title and page set-up of the run, for a run without pages

    WritingThread<std::unique_ptr<Job>> writer {maxWaiting,
                                                [this](std::unique_ptr<Job> &job) { write(*job); }};

    ~Private() { writer.stop(true); }

    // On the writing thread.
    void write(Job &job) { document->page(job.page, job.title, job.fonts, job.shaped); }

    [[noreturn]] void closed() const
    {
        throw Error(QStringLiteral("Cannot write \"%1\": the document is closed").arg(path));
    }
};

PdfStream::PdfStream(const QString &path)
    : d(std::make_unique<Private>())
{
    d->path = path;
    d->document = std::make_unique<PdfDocument>(path);
}

PdfStream::~PdfStream() = default;

void PdfStream::page(PreparedPage &&page, const PreparedReport &report)
{
    if (!d->document)
        d->closed();
    d->writer.throwFailure();
    d->header.title = report.title;
    d->header.page = report.page;
    auto job = std::make_unique<Private::Job>();
    job->page = std::move(page);
    job->title = report.title;
    job->fonts = report.fonts;
    if (!d->shaper)
        d->shaper = std::make_unique<PdfShaper>();
    d->shaper->shape(job->page, job->fonts, job->shaped);
    // A page waited for is let go, its layouts too, before hand() returns. On Windows every page
    // is: Pango's and Cairo's Windows font code select their fonts into one shared device context
    // without a lock, so the caller's shaping must not run while the writing thread draws.
#ifdef Q_OS_WIN
    const bool waitForIt = true;
#else
    const bool waitForIt = !job->shaped.layouts.empty();
#endif
    d->writer.hand(std::move(job), waitForIt);
    d->writer.throwFailure();
}

void PdfStream::restart()
{
    d->writer.stop(true);
    d->writer.throwFailure();
    d->document.reset();
    d->shaper.reset(); // the next run numbers its fonts afresh
    d->document = std::make_unique<PdfDocument>(d->path);
}

void PdfStream::finish()
{
    if (!d->document)
        d->closed();
    d->writer.stop(false);
    std::unique_ptr<PdfDocument> document = std::move(d->document);
    d->writer.throwFailure();
    document->finish(d->header.title, d->header.page.pageSizeMm());
}

ExportFormat exportFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (suffix == QLatin1String("csv"))
        return ExportFormat::Csv;
    if (suffix == QLatin1String("rtf"))
        return ExportFormat::Rtf;
    if (suffix == QLatin1String("xlsx"))
        return ExportFormat::Xlsx;
    throw Error(QStringLiteral("\"%1\": unknown export format (use .pdf, .csv, .rtf or .xlsx)")
                    .arg(QFileInfo(path).fileName()));
}

QString exportFormatName(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf:
        return QStringLiteral("PDF");
    case ExportFormat::Csv:
        return QStringLiteral("CSV");
    case ExportFormat::Rtf:
        return QStringLiteral("RTF");
    case ExportFormat::Xlsx:
        return QStringLiteral("XLSX");
    }
    return {};
}

void exportReport(const PreparedReport &report, ExportFormat format, const QString &path)
{
    switch (format) {
    case ExportFormat::Pdf:
        exportPdf(report, path);
        break;
    case ExportFormat::Csv:
        exportCsv(report, path);
        break;
    case ExportFormat::Rtf:
        exportRtf(report, path);
        break;
    case ExportFormat::Xlsx:
        exportXlsx(report, path);
        break;
    }
}

std::unique_ptr<ExportStream> openCsvStream(const QString &path, const Template &t);
std::unique_ptr<ExportStream> openXlsxStream(const QString &path, const Template &t);
std::unique_ptr<ExportStream> openRtfStream(const QString &path, const Template &t);

namespace {

class PdfExportStream final : public ExportStream
{
public:
    explicit PdfExportStream(const QString &path)
        : m_pdf(path)
    {
    }
    void page(PreparedPage &&page, const PreparedReport &report) override
    {
        m_pdf.page(std::move(page), report);
    }
    void restart() override { m_pdf.restart(); }
    void finish() override { m_pdf.finish(); }

private:
    PdfStream m_pdf;
};

} // namespace

std::unique_ptr<ExportStream> openExportStream(ExportFormat format, const QString &path,
                                               const Template &reportTemplate)
{
    switch (format) {
    case ExportFormat::Pdf:
        break;
    case ExportFormat::Csv:
        return openCsvStream(path, reportTemplate);
    case ExportFormat::Rtf:
        return openRtfStream(path, reportTemplate);
    case ExportFormat::Xlsx:
        return openXlsxStream(path, reportTemplate);
    }
    return std::make_unique<PdfExportStream>(path);
}

void exportReport(Report &report, ExportFormat format, const QString &path)
{
    const std::unique_ptr<ExportStream> out
        = openExportStream(format, path, report.reportTemplate());
    report.prepare(*out);
    out->finish();
}

} // namespace platform::report
