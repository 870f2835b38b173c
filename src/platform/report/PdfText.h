#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <memory>
#include <set>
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

private:
    void showRun(PangoLayout *layout, PangoLayoutRun *run, double x, double y);
    void prime(cairo_scaled_font_t *font, unsigned long glyph, const char *utf8, int length);

    cairo_t *m_cr;
    bool m_haveSlot = false;
    double m_slotX = 0;
    double m_slotY = 0;
    std::vector<cairo_glyph_t> m_glyphs; // scratch of the run drawn
    std::vector<cairo_text_cluster_t> m_clusters;
    struct Scratch;
    std::unique_ptr<Scratch> m_scratch; // of the runs that need their glyphs matched
    // (font face, glyph) pairs whose ToUnicode entry is set.
    std::set<std::pair<const void *, unsigned long>> m_primed;
};

} // namespace platform::report
