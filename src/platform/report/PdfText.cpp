#include "PdfText.h"

#include "CairoPango.h"

#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace platform::report {

namespace {

// Size of the glyphs drawn outside the page to set their ToUnicode entries.
constexpr double primeSize = 0.01;

struct Char
{
    gunichar cp = 0;
    int start = 0; // byte offset in the run
    int length = 0;
    // Sara am and its Lao sibling are drawn as two glyphs (nikhahit and sara aa).
    gunichar parts[2] = {0, 0};
    unsigned long glyph = 0; // the glyph the font's character map gives it
    unsigned long partGlyph[2] = {0, 0};
    bool partUsed[2] = {false, false};
    bool used = false;
};

struct Glyph
{
    unsigned long index = 0;
    double x = 0;
    double y = 0;
    int width = 0; // advance in Pango units
    int cluster = 0; // byte offset of its cluster in the run
    bool drawn = true;
    int group = 0;
    std::string piece; // the text it shows, for its ToUnicode entry
    bool exact = false; // piece is one character whose glyph in the character map is this one
    int order = 0; // its character's index in the run
    int sub = 0;
    bool assigned = false;
};

bool hasParts(gunichar c, gunichar parts[2])
{
    if (c == 0x0E33) {
        parts[0] = 0x0E4D;
        parts[1] = 0x0E32;
        return true;
    }
    if (c == 0x0EB3) {
        parts[0] = 0x0ECD;
        parts[1] = 0x0EB2;
        return true;
    }
    return false;
}

std::string utf8Of(gunichar c)
{
    char buf[8];
    const int n = g_unichar_to_utf8(c, buf);
    return std::string(buf, std::size_t(n));
}

unsigned long nominalGlyph(hb_font_t *font, gunichar c)
{
    hb_codepoint_t g = 0;
    if (!font || !hb_font_get_nominal_glyph(font, c, &g))
        return ~0UL;
    return g;
}

bool isUnderlined(const PangoItem *item)
{
    for (GSList *l = item->analysis.extra_attrs; l; l = l->next) {
        const auto *attr = static_cast<const PangoAttribute *>(l->data);
        if (attr->klass->type == PANGO_ATTR_UNDERLINE)
            return reinterpret_cast<const PangoAttrInt *>(attr)->value != PANGO_UNDERLINE_NONE;
    }
    return false;
}

} // namespace

struct PdfText::Scratch
{
    std::vector<Char> chars;
    std::vector<char> graphemeStart;
    std::vector<char> clusterStart;
    std::vector<int> groupOfChar;
    std::vector<int> groupStart; // index of each group's first character
    std::vector<Glyph> glyphs;
    std::vector<int> members; // glyph indices, group by group
    std::vector<int> memberStart; // where each group's glyphs start in members
    std::vector<int> fill;
};

void PdfText::Line::clear()
{
    for (const Op &op : ops) {
        if (op.font)
            cairo_scaled_font_destroy(op.font);
    }
    ops.clear();
    glyphs.clear();
    clusters.clear();
    utf8.clear();
    primes.clear();
    reusable = true;
    layoutText = nullptr;
}

PdfText::PdfText(cairo_t *cr)
    : m_cr(cr)
    , m_batch(cr && cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_PDF)
    , m_scratch(std::make_unique<Scratch>())
{
}

PdfText::~PdfText()
{
    if (m_font)
        cairo_scaled_font_destroy(m_font);
}

void PdfText::flush()
{
    if (!m_font)
        return;
    if (!m_glyphs.empty()) {
        cairo_set_scaled_font(m_cr, m_font);
        cairo_show_text_glyphs(m_cr, m_utf8.data(), int(m_utf8.size()), m_glyphs.data(),
                               int(m_glyphs.size()), m_clusters.data(), int(m_clusters.size()),
                               cairo_text_cluster_flags_t(0));
    }
    cairo_scaled_font_destroy(m_font);
    m_font = nullptr;
    m_glyphs.clear();
    m_clusters.clear();
    m_utf8.clear();
}

void PdfText::setPageSize(double width, double height, bool roundedUp)
{
    // Readers drop a glyph whose origin lies outside the page, and Cairo drops one whose ink,
    // rounded out to whole points, misses the page's box rounded up: a tiny glyph between the
    // page's edge and the next whole point is written, shown by nobody and read by nobody.
    const double spareX = std::ceil(width) - width;
    const double spareY = std::ceil(height) - height;
    m_haveSlot = roundedUp;
    if (!roundedUp)
        return;
    if (spareX >= 0.05) {
        m_slotX = width + spareX / 2;
        m_slotY = height / 2;
    } else if (spareY >= 0.05) {
        m_slotX = width / 2;
        m_slotY = height + spareY / 2;
    } else {
        m_haveSlot = false;
    }
}

void PdfText::show(PangoLayout *layout, double x, double y)
{
    prepare(layout, m_line);
    draw(m_line, x, y);
    m_line.clear();
}

void PdfText::prepare(PangoLayout *layout, Line &out)
{
    out.clear();
    out.layoutText = pango_layout_get_text(layout);
    // Underlines as Pango draws them: after the glyphs, one rectangle over the runs of a line
    // that follow each other at the same height (Pango units, from the layout's top left).
    struct Rect
    {
        int x, y, width, height;
    } underline = {0, 0, 0, 0};
    bool pending = false;
    auto flush = [&] {
        if (!pending)
            return;
        Line::Op op;
        op.kind = Line::Op::Underline;
        op.x = underline.x;
        op.y = underline.y;
        op.width = underline.width;
        op.height = underline.height;
        out.ops.push_back(op);
        pending = false;
    };
    PangoLayoutIter *iter = pango_layout_get_iter(layout);
    PangoLayoutLine *line = nullptr;
    int runX = 0; // where the run starts, as Pango's iterator counts it (its extents cost more)
    do {
        PangoLayoutLine *l = pango_layout_iter_get_line_readonly(iter);
        if (l != line) {
            flush();
            line = l;
            PangoRectangle lineLogical;
            pango_layout_iter_get_line_extents(iter, nullptr, &lineLogical);
            runX = lineLogical.x;
        }
        PangoLayoutRun *run = pango_layout_iter_get_run_readonly(iter);
        if (!run)
            continue; // the end of a line
        const int baseline = pango_layout_iter_get_baseline(iter);
        prepareRun(layout, run, double(runX) / PANGO_SCALE, double(baseline) / PANGO_SCALE, out);
        const int start = runX;
        runX += pango_glyph_string_get_width(run->glyphs);
        if (!isUnderlined(run->item)) {
            flush();
            continue;
        }
        PangoRectangle ink, glyphsLogical;
        pango_glyph_string_extents(run->glyphs, run->item->analysis.font, &ink, &glyphsLogical);
        PangoFontMetrics *metrics
            = pango_font_get_metrics(run->item->analysis.font, run->item->analysis.language);
        const Rect r = {start + std::min(ink.x, glyphsLogical.x),
                        baseline - pango_font_metrics_get_underline_position(metrics),
                        std::max(ink.width, glyphsLogical.width),
                        pango_font_metrics_get_underline_thickness(metrics)};
        pango_font_metrics_unref(metrics);
        if (pending && r.y == underline.y && r.height == underline.height) {
            underline.width = r.x + r.width - underline.x;
        } else {
            flush();
            underline = r;
            pending = true;
        }
    } while (pango_layout_iter_next_run(iter));
    flush();
    pango_layout_iter_free(iter);
}

void PdfText::prepareRun(PangoLayout *layout, PangoLayoutRun *run, double runX, double baseline,
                         Line &line)
{
    PangoItem *item = run->item;
    PangoGlyphString *gs = run->glyphs;
    const char *layoutText = pango_layout_get_text(layout);
    const char *text = layoutText + item->offset;
    const int length = item->length;
    PangoFont *font = item->analysis.font;

    bool plain = (item->analysis.level % 2) == 0 && PANGO_IS_CAIRO_FONT(font);
    for (int i = 0; plain && i < gs->num_glyphs; ++i)
        plain = !(gs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG);
    if (!plain) {
        // Right-to-left runs and missing glyphs (drawn as boxes) are left to Pango.
        Line::Op op;
        op.kind = Line::Op::PangoRun;
        op.runX = runX;
        op.baseline = baseline;
        op.run = run;
        line.ops.push_back(op);
        line.reusable = false;
        return;
    }
    cairo_scaled_font_t *scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS)
        return;
    hb_font_t *hb = pango_font_get_hb_font(font);
    auto newOp = [&] {
        Line::Op op;
        op.font = cairo_scaled_font_reference(scaled);
        op.runX = runX;
        op.baseline = baseline;
        op.glyph0 = line.glyphs.size();
        op.cluster0 = line.clusters.size();
        op.utf80 = line.utf8.size();
        op.prime0 = line.primes.size();
        return op;
    };
    auto endOp = [&](Line::Op &op) {
        op.glyphs = line.glyphs.size() - op.glyph0;
        op.clusters = line.clusters.size() - op.cluster0;
        op.utf8Length = line.utf8.size() - op.utf80;
        op.primes = line.primes.size() - op.prime0;
        line.ops.push_back(op);
    };

    // Most runs (numbers, dates, codes, Latin text, Thai without marks) are one glyph with an
    // advance per character, in order: the shaper's clusters are right, and each glyph is drawn
    // with its own character, without a span.
    {
        bool simple = true;
        int i = 0;
        const char *p = text;
        for (; simple && i < gs->num_glyphs && p < text + length; ++i, p = g_utf8_next_char(p)) {
            const PangoGlyphInfo &info = gs->glyphs[i];
            simple = info.geometry.width > 0 && info.glyph != PANGO_GLYPH_EMPTY
                && gs->log_clusters[i] == int(p - text);
        }
        if (simple && i == gs->num_glyphs && p == text + length && i > 0) {
            Line::Op op = newOp();
            int xPosition = 0;
            p = text;
            for (i = 0; i < gs->num_glyphs; ++i) {
                const PangoGlyphInfo &info = gs->glyphs[i];
                const char *next = g_utf8_next_char(p);
                line.glyphs.push_back({info.glyph,
                                       double(xPosition + info.geometry.x_offset) / PANGO_SCALE,
                                       double(info.geometry.y_offset) / PANGO_SCALE});
                line.clusters.push_back({int(next - p), 1});
                xPosition += info.geometry.width;
                p = next;
            }
            line.utf8.append(text, std::size_t(length));
            endOp(op);
            return;
        }
    }

    // The characters of the run, and where its graphemes start.
    std::vector<Char> &chars = m_scratch->chars;
    std::vector<char> &graphemeStart = m_scratch->graphemeStart;
    chars.clear();
    graphemeStart.clear();
    {
        int nAttrs = 0;
        const PangoLogAttr *attrs = pango_layout_get_log_attrs_readonly(layout, &nAttrs);
        const long first = g_utf8_pointer_to_offset(layoutText, text);
        for (const char *p = text; p < text + length; p = g_utf8_next_char(p)) {
            Char c;
            c.cp = g_utf8_get_char(p);
            c.start = int(p - text);
            c.length = int(g_utf8_next_char(p) - p);
            c.glyph = nominalGlyph(hb, c.cp);
            if (hasParts(c.cp, c.parts)) {
                c.partGlyph[0] = nominalGlyph(hb, c.parts[0]);
                c.partGlyph[1] = nominalGlyph(hb, c.parts[1]);
            }
            const long at = first + long(chars.size());
            graphemeStart.push_back(at < nAttrs ? char(attrs[at].is_cursor_position) : char(1));
            chars.push_back(c);
        }
    }
    if (chars.empty())
        return;

    // Groups: the shortest pieces of the run that are whole graphemes and whole glyph clusters.
    std::vector<char> &clusterStart = m_scratch->clusterStart;
    clusterStart.assign(std::size_t(length) + 1, 0);
    for (int i = 0; i < gs->num_glyphs; ++i)
        clusterStart[std::size_t(gs->log_clusters[i])] = 1;
    std::vector<int> &groupOfChar = m_scratch->groupOfChar;
    std::vector<int> &groupStart = m_scratch->groupStart;
    groupOfChar.resize(chars.size());
    groupStart.clear();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (i == 0 || (graphemeStart[i] && clusterStart[std::size_t(chars[i].start)]))
            groupStart.push_back(int(i));
        groupOfChar[i] = int(groupStart.size()) - 1;
    }
    auto charAt = [&](int byte) {
        auto it = std::upper_bound(chars.begin(), chars.end(), byte,
                                   [](int b, const Char &c) { return b < c.start; });
        return int(it - chars.begin()) - 1;
    };

    std::vector<Glyph> &glyphs = m_scratch->glyphs;
    glyphs.assign(std::size_t(gs->num_glyphs), Glyph());
    int xPosition = 0;
    for (int i = 0; i < gs->num_glyphs; ++i) {
        const PangoGlyphInfo &info = gs->glyphs[i];
        Glyph &g = glyphs[std::size_t(i)];
        g.index = info.glyph;
        g.drawn = info.glyph != PANGO_GLYPH_EMPTY;
        g.x = double(xPosition + info.geometry.x_offset) / PANGO_SCALE;
        g.y = double(info.geometry.y_offset) / PANGO_SCALE;
        g.width = info.geometry.width;
        g.cluster = gs->log_clusters[i];
        g.group = groupOfChar[std::size_t(std::max(0, charAt(g.cluster)))];
        xPosition += info.geometry.width;
    }

    // Each glyph's characters, group by group: the glyph the character map gives a character
    // (or a part of it) first, then the rest in order.
    const int groups = int(groupStart.size());
    std::vector<int> &members = m_scratch->members;
    std::vector<int> &memberStart = m_scratch->memberStart;
    memberStart.assign(std::size_t(groups) + 1, 0);
    for (const Glyph &g : glyphs)
        ++memberStart[std::size_t(g.group) + 1];
    for (int gr = 0; gr < groups; ++gr)
        memberStart[std::size_t(gr) + 1] += memberStart[std::size_t(gr)];
    members.resize(glyphs.size());
    {
        std::vector<int> &fill = m_scratch->fill;
        fill.assign(memberStart.begin(), memberStart.end() - 1);
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            members[std::size_t(fill[std::size_t(glyphs[i].group)]++)] = int(i);
    }
    auto glyphsOfGroup = [&](int group) {
        return std::span<int>(members.data() + memberStart[std::size_t(group)],
                              members.data() + memberStart[std::size_t(group) + 1]);
    };
    auto groupEnd = [&](int group) {
        return group + 1 < groups ? groupStart[std::size_t(group) + 1] : int(chars.size());
    };
    for (int gr = 0; gr < groups; ++gr) {
        const int c0 = groupStart[std::size_t(gr)];
        const int c1 = groupEnd(gr);
        const std::span<int> group = glyphsOfGroup(gr);
        for (int gi : group) {
            Glyph &g = glyphs[std::size_t(gi)];
            for (int ci = c0; ci < c1 && !g.assigned; ++ci) {
                Char &c = chars[std::size_t(ci)];
                if (!c.used && !c.partUsed[0] && !c.partUsed[1] && c.glyph == g.index) {
                    c.used = true;
                    g.piece = utf8Of(c.cp);
                    g.exact = true;
                    g.order = ci;
                    g.assigned = true;
                    break;
                }
                for (int k = 0; k < 2 && c.parts[0] && !c.used; ++k) {
                    if (!c.partUsed[k] && c.partGlyph[k] == g.index) {
                        c.partUsed[k] = true;
                        g.piece = utf8Of(c.parts[k]);
                        g.exact = true;
                        g.order = ci;
                        g.sub = k;
                        g.assigned = true;
                        break;
                    }
                }
            }
        }
        auto taken = [&](const Char &c) { return c.used || c.partUsed[0] || c.partUsed[1]; };
        int next = c0;
        for (int gi : group) {
            Glyph &g = glyphs[std::size_t(gi)];
            if (g.assigned)
                continue;
            while (next < c1 && taken(chars[std::size_t(next)]))
                ++next;
            if (next == c1)
                break;
            Char &c = chars[std::size_t(next)];
            c.used = true;
            g.piece = utf8Of(c.cp);
            g.order = next;
            g.assigned = true;
        }
        // Glyphs left over show no character of their own; characters left over are read
        // with the glyph before them.
        int last = group.empty() ? -1 : group.front();
        for (int gi : group) {
            Glyph &g = glyphs[std::size_t(gi)];
            if (!g.assigned) {
                g.order = last >= 0 ? glyphs[std::size_t(last)].order : c0;
                g.sub = 9;
                g.assigned = true;
            }
            last = gi;
        }
        for (int ci = c0; ci < c1; ++ci) {
            Char &c = chars[std::size_t(ci)];
            if (taken(c) || group.empty())
                continue;
            int best = group.front();
            for (int gi : group) {
                if (glyphs[std::size_t(gi)].order <= ci && !glyphs[std::size_t(gi)].piece.empty())
                    best = gi;
            }
            glyphs[std::size_t(best)].piece += utf8Of(c.cp);
            glyphs[std::size_t(best)].exact = false;
            c.used = true;
        }
        // In the order of the characters; a below vowel and a tone mark, which read the same
        // in either order, so that the one further right comes last (a reader that places
        // glyphs by their pen positions sees no gap before the next letter).
        auto before = [&](int a, int b) {
            const Glyph &ga = glyphs[std::size_t(a)];
            const Glyph &gb = glyphs[std::size_t(b)];
            return ga.order != gb.order ? ga.order < gb.order : ga.sub < gb.sub;
        };
        for (std::size_t i = 1; i < group.size(); ++i) { // a few glyphs: insertion sort
            for (std::size_t j = i; j > 0 && before(group[j], group[j - 1]); --j)
                std::swap(group[j], group[j - 1]);
        }
        for (std::size_t i = 1; i < group.size(); ++i) {
            Glyph &a = glyphs[std::size_t(group[i - 1])];
            Glyph &b = glyphs[std::size_t(group[i])];
            auto cccOf = [](const std::string &s) {
                return s.empty() ? 0 : g_unichar_combining_class(g_utf8_get_char(s.c_str()));
            };
            const int ca = cccOf(a.piece);
            const int cb = cccOf(b.piece);
            if (ca && cb && ca != cb && (ca == 103 || ca == 107) && (cb == 103 || cb == 107)
                && a.x > b.x)
                std::swap(group[i - 1], group[i]);
        }
    }

    // Words (runs of groups between white space) that need a span of their own. A group that
    // draws nothing (a zero-width space) separates words too, and is left out as Pango leaves
    // it out.
    auto separates = [&](int group) {
        bool space = true;
        for (int ci = groupStart[std::size_t(group)]; ci < groupEnd(group) && space; ++ci)
            space = g_unichar_isspace(chars[std::size_t(ci)].cp);
        if (space)
            return true;
        for (int gi : glyphsOfGroup(group)) {
            if (glyphs[std::size_t(gi)].drawn)
                return false;
        }
        return true;
    };
    Line::Op op = newOp();
    std::string &utf8 = line.utf8;
    std::vector<Line::Glyph> &out = line.glyphs;
    std::vector<cairo_text_cluster_t> &clusters = line.clusters;
    int gr = 0;
    while (gr < groups) {
        const int c0 = groupStart[std::size_t(gr)];
        const bool space = separates(gr);
        int end = gr + 1;
        while (!space && end < groups && !separates(end))
            ++end;
        bool span = false;
        for (int w = gr; w < end && !space && !span; ++w) {
            for (int gi : glyphsOfGroup(w)) {
                const Glyph &g = glyphs[std::size_t(gi)];
                if (!g.drawn || g.width == 0 || !g.exact) {
                    span = true;
                    break;
                }
            }
        }
        if (span) {
            const int b0 = chars[std::size_t(c0)].start;
            const int b1
                = end < groups ? chars[std::size_t(groupStart[std::size_t(end)])].start : length;
            int n = 0;
            for (int w = gr; w < end; ++w) {
                for (int gi : glyphsOfGroup(w)) {
                    const Glyph &g = glyphs[std::size_t(gi)];
                    if (!g.drawn)
                        continue;
                    out.push_back({g.index, g.x, g.y});
                    ++n;
                    // One character, which the font's character map does not give this glyph.
                    if (!g.exact && !g.piece.empty()
                        && std::size_t(g_utf8_next_char(g.piece.c_str()) - g.piece.c_str())
                            == g.piece.size())
                        line.primes.push_back({g.index, g.piece});
                }
            }
            if (n > 0) {
                utf8.append(text + b0, std::size_t(b1 - b0));
                clusters.push_back({b1 - b0, n});
            }
        } else {
            for (int w = gr; w < end; ++w) {
                for (int gi : glyphsOfGroup(w)) {
                    const Glyph &g = glyphs[std::size_t(gi)];
                    if (!g.drawn || g.piece.empty())
                        continue;
                    out.push_back({g.index, g.x, g.y});
                    utf8 += g.piece;
                    clusters.push_back({int(g.piece.size()), 1});
                }
            }
        }
        gr = end;
    }
    if (out.size() == op.glyph0) {
        cairo_scaled_font_destroy(op.font);
        return;
    }
    endOp(op);
}

void PdfText::draw(const Line &line, double x, double y)
{
    for (const Line::Op &op : line.ops) {
        switch (op.kind) {
        case Line::Op::Glyphs: {
            for (std::size_t i = op.prime0; i < op.prime0 + op.primes; ++i) {
                const Line::Prime &p = line.primes[i];
                prime(op.font, p.glyph, p.text.data(), int(p.text.size()));
            }
            if (m_font != op.font) {
                flush();
                m_font = cairo_scaled_font_reference(op.font);
            }
            // The same sums as Pango's: the run's start, then the glyph's offset from it.
            const double baseX = x + op.runX;
            const double baseY = y + op.baseline;
            for (std::size_t i = op.glyph0; i < op.glyph0 + op.glyphs; ++i) {
                const Line::Glyph &g = line.glyphs[i];
                m_glyphs.push_back({g.index, baseX + g.dx, g.dy != 0 ? baseY + g.dy : baseY});
            }
            m_clusters.insert(m_clusters.end(),
                              line.clusters.begin() + std::ptrdiff_t(op.cluster0),
                              line.clusters.begin() + std::ptrdiff_t(op.cluster0 + op.clusters));
            m_utf8.append(line.utf8, op.utf80, op.utf8Length);
            if (!m_batch)
                flush();
            break;
        }
        case Line::Op::Underline:
            flush();
            cairo_rectangle(m_cr, x + double(op.x) / PANGO_SCALE, y + double(op.y) / PANGO_SCALE,
                            double(op.width) / PANGO_SCALE, double(op.height) / PANGO_SCALE);
            cairo_fill(m_cr);
            break;
        case Line::Op::PangoRun:
            flush();
            cairo_move_to(m_cr, x + op.runX, y + op.baseline);
            pango_cairo_show_glyph_item(m_cr, line.layoutText,
                                        reinterpret_cast<PangoGlyphItem *>(op.run));
            break;
        }
    }
}

void PdfText::prime(cairo_scaled_font_t *font, unsigned long glyph, const char *utf8, int length)
{
    if (!m_haveSlot)
        return;
    cairo_font_face_t *face = cairo_scaled_font_get_font_face(font);
    if (!m_primed.insert({face, glyph}).second)
        return;
    // After the glyphs before it, as if each run were drawn at once: where Cairo places the
    // glyphs that follow (a new text matrix, or offsets from the glyphs before) stays the same.
    flush();
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, primeSize, primeSize);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_scaled_font_get_font_options(font, options);
    cairo_scaled_font_t *tiny = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    cairo_save(m_cr);
    cairo_identity_matrix(m_cr);
    cairo_reset_clip(m_cr);
    cairo_set_scaled_font(m_cr, tiny);
    const cairo_glyph_t g = {glyph, m_slotX, m_slotY};
    const cairo_text_cluster_t cluster = {length, 1};
    cairo_show_text_glyphs(m_cr, utf8, length, &g, 1, &cluster, 1, cairo_text_cluster_flags_t(0));
    cairo_restore(m_cr);
    cairo_scaled_font_destroy(tiny);
}

} // namespace platform::report
