#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform::report {

// Draws Pango layouts into a Cairo PDF surface so that the PDF's text layer gives the words
// back as they were written, in extractors that read marked-content spans (ActualText) and in
// those that read each glyph's ToUnicode entry in the order the glyphs are drawn:
// - every glyph of a line is matched to the character it shows (the font's own character map
//   first, then the grapheme it belongs to), because the shaper's clusters can name a below
//   vowel for a tone mark drawn before it;
// - a word with marks or glyphs that are not one character each is one span whose text is the
//   whole word, so that its characters sit evenly over the word and no reader sees a gap after
//   a zero-width mark;
// - inside a word, glyphs are drawn in the order of their characters;
// - a glyph the font's character map does not name (a tone mark moved down or left for a tall
//   consonant) gets its character in the ToUnicode map before its first use inside a span, by
//   drawing it once at a size of a hundredth of a point outside the page (readers and viewers
//   skip what lies outside the page).
// The glyphs are placed exactly where pango_cairo_show_layout places them.
class PdfText
{
public:
    // What drawing a layout takes, relative to its top left corner: the glyphs of each run with
    // their clusters and text, the underlines, and the glyphs whose ToUnicode entries are set
    // before their first use. A line kept can be drawn again anywhere without its layout, as
    // long as it is `reusable`.
    struct Line
    {
        struct Glyph
        {
            unsigned long index;
            double dx; // from the run's start, points
            double dy; // below the baseline, points (0 on the baseline)
        };
        struct Prime
        {
            unsigned long glyph;
            std::string text;
        };
        struct Op
        {
            enum Kind { Glyphs, Underline, PangoRun } kind = Glyphs;
            cairo_scaled_font_t *font = nullptr; // Glyphs: referenced by the line
            double runX = 0; // the run's start and baseline from the top left, points
            double baseline = 0;
            std::size_t glyph0 = 0, glyphs = 0, cluster0 = 0, clusters = 0;
            std::size_t utf80 = 0, utf8Length = 0, prime0 = 0, primes = 0;
            int x = 0, y = 0, width = 0, height = 0; // Underline: Pango units
            PangoLayoutRun *run = nullptr; // PangoRun: valid while the layout is unchanged
        };
        Line() = default;
        ~Line() { clear(); }
        Line(const Line &) = delete;
        Line &operator=(const Line &) = delete;
        void clear();

        std::vector<Op> ops;
        std::vector<Glyph> glyphs;
        std::vector<cairo_text_cluster_t> clusters;
        std::string utf8;
        std::vector<Prime> primes;
        // False when a run is left to Pango (right to left, or missing glyphs): such a line is
        // drawn only from its layout, at once.
        bool reusable = true;
        const char *layoutText = nullptr; // for PangoRun ops
    };

    // Without `cr` it only prepares lines (another PdfText may draw them, on another thread:
    // a prepared line is not changed by drawing).
    explicit PdfText(cairo_t *cr);
    ~PdfText();
    PdfText(const PdfText &) = delete;
    PdfText &operator=(const PdfText &) = delete;

    // The page now drawn, in points. `roundedUp`: Cairo records the page's drawing within its
    // size rounded up to whole points (true for the surface's first size and every page after
    // a page shown; false on a page whose size was just changed, where it cuts at whole
    // points below the size, so that nothing beyond the page can be drawn).
    void setPageSize(double width, double height, bool roundedUp);

    // Draws `layout` with its top left corner at (x, y) in user space.
    void show(PangoLayout *layout, double x, double y);

    // Reads what drawing `layout` takes into `line`.
    void prepare(PangoLayout *layout, Line &line);
    // Draws a prepared line with its top left corner at (x, y).
    void draw(const Line &line, double x, double y);

    // On a PDF surface the glyphs of consecutive runs, lines and texts in one font are drawn by
    // one Cairo call (each call costs the PDF surface a drawing operation of its own: a record,
    // an analysis step, its bookkeeping); the caller flushes them before it changes the
    // source, the clip or the matrix, draws anything else, or shows the page. Other surfaces
    // get one call per run: an image surface composites a call's glyphs as one mask, which
    // would change the pixels where glyphs of neighbouring runs touch.
    void flush();

private:
    void prepareRun(PangoLayout *layout, PangoLayoutRun *run, double runX, double baseline,
                    Line &out);
    void prime(cairo_scaled_font_t *font, unsigned long glyph, const char *utf8, int length);

    cairo_t *m_cr;
    bool m_batch = false; // across runs: the target is a PDF surface
    bool m_haveSlot = false;
    double m_slotX = 0;
    double m_slotY = 0;
    Line m_line; // scratch of show()
    // The glyphs waiting to be drawn, in one font.
    cairo_scaled_font_t *m_font = nullptr;
    std::vector<cairo_glyph_t> m_glyphs;
    std::vector<cairo_text_cluster_t> m_clusters;
    std::string m_utf8;
    struct Scratch;
    std::unique_ptr<Scratch> m_scratch; // of the runs that need their glyphs matched
    // (font face, glyph) pairs whose ToUnicode entry is set.
    std::set<std::pair<const void *, unsigned long>> m_primed;
};

} // namespace platform::report
