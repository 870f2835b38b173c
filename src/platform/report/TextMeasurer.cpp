#include "TextMeasurer.h"

#include "BoundedCache.h"
#include "CairoPango.h"
#include "PangoSupport.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace platform::report {

PangoFontDescription *pangoFont(const FontSpec &font)
{
    PangoFontDescription *d = pango_font_description_new();
    const QByteArray family = (font.family.isEmpty() ? defaultFontFamily() : font.family).toUtf8();
    pango_font_description_set_family(d, family.constData());
    pango_font_description_set_size(d, int(std::lround(font.size * PANGO_SCALE)));
    pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

void setLinearFontOptions(PangoContext *context)
{
    cairo_font_options_t *o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, o);
    cairo_font_options_destroy(o);
}

namespace {

struct FontKey
{
    FontSpec font;
    bool operator==(const FontKey &o) const { return font == o.font; }
};

size_t qHash(const FontKey &k, size_t seed = 0)
{
    return ::qHash(k.font.family, seed) ^ ::qHash(int(k.font.size * 100), seed)
        ^ (k.font.bold ? 0x9e37 : 0) ^ (k.font.italic ? 0x79b9 : 0);
}

// A text wrapped to a box of a width in Pango units (what the layout is given).
struct BreakKey
{
    QString text;
    int width = 0;
    bool operator==(const BreakKey &o) const { return width == o.width && text == o.text; }
};

size_t qHash(const BreakKey &k, size_t seed = 0)
{
    return ::qHash(k.text, seed) ^ ::qHash(k.width, seed);
}

struct FontData
{
    PangoFontDescription *desc = nullptr;
    double lineHeight = 0; // mm
    double ascent = 0; // mm
    // mm, for the quick single-line test: Latin, Thai and the rest of the first 4,096 code
    // points in a table (NaN until measured), others in a hash.
    QVector<double> commonAdvances = QVector<double>(4096, std::nan(""));
    QHash<char16_t, double> advances;
    QHash<quint32, double> pairKerning; // mm, the shaped width of a pair less its advances
    BoundedCache<QString, double> shapedWidths; // mm
    BoundedCache<BreakKey, QVector<TextLine>> brokenLines; // wrapped texts that needed shaping
};

// Texts longer than this are broken or measured afresh each time (they are rarely repeated).
constexpr qsizetype maxCachedText = 512;

// Digits, signs and the separators of numbers and dates: the text of most right-aligned cells.
const QString &plainCharacters()
{
    static const QString chars = QStringLiteral("0123456789.,-+()%/: ");
    return chars;
}

bool isPlain(const QString &text)
{
    for (const QChar c : text) {
        if (!plainCharacters().contains(c))
            return false;
    }
    return true;
}

} // namespace

struct PangoMeasurer::Private
{
    PangoFontMap *map = nullptr;
    PangoContext *context = nullptr;
    PangoLayout *layout = nullptr;
    QHash<FontKey, FontData> fonts;

    FontData &font(const FontSpec &wanted)
    {
        auto it = fonts.find(FontKey {wanted});
        if (it != fonts.end())
            return *it;
        FontData f;
        f.desc = pangoFont(wanted);
        pango_layout_set_font_description(layout, f.desc);
        pango_layout_set_width(layout, -1);
        pango_layout_set_text(layout, "Ag", -1);
        PangoLayoutIter *iter = pango_layout_get_iter(layout);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const int baseline = pango_layout_iter_get_baseline(iter);
        pango_layout_iter_free(iter);
        f.lineHeight = double(logical.height) / PANGO_SCALE * mmPerPoint;
        f.ascent = double(baseline - logical.y) / PANGO_SCALE * mmPerPoint;
        return *fonts.insert(FontKey {wanted}, f);
    }

    void setText(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        pango_layout_set_text(layout, utf8.constData(), int(utf8.size()));
    }

    double shapedWidth(FontData &f, const QString &text)
    {
        const bool cached = text.size() <= maxCachedText;
        if (cached) {
            if (const double *w = f.shapedWidths.find(text))
                return *w;
        }
        pango_layout_set_font_description(layout, f.desc);
        pango_layout_set_width(layout, -1);
        setText(text);
        int w = 0;
        pango_layout_get_size(layout, &w, nullptr);
        const double mm = double(w) / PANGO_SCALE * mmPerPoint;
        if (cached)
            f.shapedWidths.insert(text, mm, text.size());
        return mm;
    }

    double measureAlone(FontData &f, QChar c)
    {
        pango_layout_set_font_description(layout, f.desc);
        pango_layout_set_width(layout, -1);
        setText(QString(c));
        int pw = 0;
        pango_layout_get_size(layout, &pw, nullptr);
        return double(pw) / PANGO_SCALE * mmPerPoint;
    }

    // The sum of the single characters' advances: never less than the shaped width for the
    // scripts in use (marks alone measure at least as wide as on a base), so a text whose sum
    // fits surely fits.
    double estimate(FontData &f, const QString &text)
    {
        double w = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < f.commonAdvances.size()) {
                double &a = f.commonAdvances[u];
                if (std::isnan(a))
                    a = measureAlone(f, c);
                w += a;
                continue;
            }
            auto it = f.advances.constFind(u);
            if (it == f.advances.constEnd())
                it = f.advances.insert(u, measureAlone(f, c));
            w += *it;
        }
        return w;
    }
};

PangoMeasurer::PangoMeasurer()
    : d(std::make_unique<Private>())
{
    d->map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(d->map), 72);
    d->context = pango_font_map_create_context(d->map);
    setLinearFontOptions(d->context);
    pango_context_set_round_glyph_positions(d->context, FALSE);
    d->layout = pango_layout_new(d->context);
    pango_layout_set_wrap(d->layout, PANGO_WRAP_WORD_CHAR);
}

PangoMeasurer::~PangoMeasurer()
{
    for (FontData &f : d->fonts)
        pango_font_description_free(f.desc);
    g_object_unref(d->layout);
    g_object_unref(d->context);
    g_object_unref(d->map);
}

double PangoMeasurer::lineHeight(const FontSpec &font)
{
    return d->font(font).lineHeight;
}

double PangoMeasurer::ascent(const FontSpec &font)
{
    return d->font(font).ascent;
}

double PangoMeasurer::width(const QString &text, const FontSpec &font)
{
    FontData &f = d->font(font);
    // Numbers and dates are measured by their characters' advances and the kerning of each
    // pair of them, both learnt once per font: the layout places every right-aligned cell, and
    // shaping each one would cost more than the rest of the layout. (Pango units round per
    // shaped run, so this is within a thousandth of a millimetre of the shaped width.)
    if (isPlain(text)) {
        double w = d->estimate(f, text);
        for (int i = 1; i < text.size(); ++i) {
            const quint32 key = (quint32(text.at(i - 1).unicode()) << 16) | text.at(i).unicode();
            auto k = f.pairKerning.constFind(key);
            if (k == f.pairKerning.constEnd()) {
                const QString pair = text.mid(i - 1, 2);
                k = f.pairKerning.insert(key, d->shapedWidth(f, pair) - d->estimate(f, pair));
            }
            w += *k;
        }
        return w;
    }
    return d->shapedWidth(f, text);
}

bool PangoMeasurer::fits(const QString &text, const FontSpec &font, double widthMm)
{
    FontData &f = d->font(font);
    return d->estimate(f, text) <= widthMm || width(text, font) <= widthMm;
}

QVector<TextLine> PangoMeasurer::breakLines(const QString &text, const FontSpec &font,
                                            double widthMm, bool wrap)
{
    FontData &f = d->font(font);
    QVector<TextLine> out;
    const bool multiLine = text.contains(u'\n') || text.contains(u'\r');
    // Most cells are one short line: answer those without shaping.
    if (!multiLine && (!wrap || d->estimate(f, text) <= widthMm)) {
        out.append({text, 0, f.lineHeight, f.ascent});
        return out;
    }
    if (!wrap) {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        double top = 0;
        for (const QString &part : t.split(u'\n')) {
            out.append({part, top, f.lineHeight, f.ascent});
            top += f.lineHeight;
        }
        return out;
    }
    const int pangoWidth = int(std::floor(widthMm / mmPerPoint * PANGO_SCALE));
    const bool cached = text.size() <= maxCachedText;
    const BreakKey key {cached ? text : QString(), pangoWidth};
    if (cached) {
        if (const QVector<TextLine> *lines = f.brokenLines.find(key))
            return *lines;
    }
    pango_layout_set_font_description(d->layout, f.desc);
    pango_layout_set_width(d->layout, pangoWidth);
    // Pango breaks a paragraph with few break opportunities (a long code, a word of thousands
    // of letters) in time that grows with the square of its length. A long text is therefore
    // broken a window at a time: every line of a window but its last is kept, and the next
    // window starts where that last line started. A line's break depends only on the text from
    // its start to a little past its end, so the lines are those of the whole text at once.
    constexpr qsizetype window = 4096;
    double top = 0;
    qsizetype start = 0;
    qsizetype size = window;
    const qsizetype n = text.size();
    while (start < n || out.isEmpty()) {
        const bool toTheEnd = n - start <= size;
        const QString part = text.mid(start, toTheEnd ? n - start : size);
        const QByteArray utf8 = part.toUtf8();
        pango_layout_set_text(d->layout, utf8.constData(), int(utf8.size()));
        const int lines = pango_layout_get_line_count(d->layout);
        if (!toTheEnd && lines < 2) {
            size *= 2; // a box wide enough for more than a window on one line
            continue;
        }
        if (start == 0 && toTheEnd && lines == 1 && cached) {
            // The whole text on one line: its width is the natural width that the placing of
            // the line asks for next (the same text shaped the same way, only not wrapped).
            int w = 0;
            pango_layout_get_size(d->layout, &w, nullptr);
            f.shapedWidths.insert(text, double(w) / PANGO_SCALE * mmPerPoint, text.size());
        }
        PangoLayoutIter *iter = pango_layout_get_iter(d->layout);
        int index = 0;
        int byte = 0; // where `chars` counts up to
        qsizetype chars = 0;
        do {
            PangoLayoutLine *line = pango_layout_iter_get_line_readonly(iter);
            chars += QString::fromUtf8(utf8.constData() + byte, line->start_index - byte).size();
            byte = line->start_index;
            if (!toTheEnd && index == lines - 1) {
                start += chars; // the next window begins with this line
                break;
            }
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            const int baseline = pango_layout_iter_get_baseline(iter);
            QString lineText
                = QString::fromUtf8(utf8.constData() + line->start_index, line->length);
            while (lineText.endsWith(u'\n') || lineText.endsWith(u'\r'))
                lineText.chop(1);
            TextLine l;
            l.text = lineText;
            l.top = top;
            l.height = double(logical.height) / PANGO_SCALE * mmPerPoint;
            l.baseline = double(baseline - logical.y) / PANGO_SCALE * mmPerPoint;
            top += l.height;
            out.append(l);
            ++index;
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        if (toTheEnd)
            break;
        size = window;
    }
    if (cached)
        f.brokenLines.insert(key, out, 2 * text.size()); // the lines hold the text again
    return out;
}

} // namespace platform::report
