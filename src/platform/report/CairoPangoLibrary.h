#pragma once

// The Cairo, Pango and GLib functions the report engine calls, as a table filled when the engine
// is first used (a text measured, a layout, a preview, an export) rather than linked: a program
// that shows a form starts without mapping Cairo, Pango and the GObject, GIO and font libraries
// they bring. Sources that call them include CairoPango.h, which routes each call through the
// table; this header is the table and its loader.

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <QString>
#include <QStringList>

#include <array>

// Every function (and GLib's one table of data, g_utf8_skip) the engine uses, by library. A name
// missing here is an undefined reference when the engine is linked (the libraries are not); a
// name here that the headers do not declare fails to compile.
#define RPQLX_CAIRO_FUNCTIONS(X)                                                                   \
    X(cairo_arc)                                                                                   \
    X(cairo_clip)                                                                                  \
    X(cairo_close_path)                                                                            \
    X(cairo_create)                                                                                \
    X(cairo_destroy)                                                                               \
    X(cairo_fill)                                                                                  \
    X(cairo_fill_preserve)                                                                         \
    X(cairo_font_options_create)                                                                   \
    X(cairo_font_options_destroy)                                                                  \
    X(cairo_font_options_set_hint_metrics)                                                         \
    X(cairo_font_options_set_hint_style)                                                           \
    X(cairo_get_target)                                                                            \
    X(cairo_identity_matrix)                                                                       \
    X(cairo_image_surface_create)                                                                  \
    X(cairo_image_surface_get_data)                                                                \
    X(cairo_image_surface_get_stride)                                                              \
    X(cairo_line_to)                                                                               \
    X(cairo_matrix_init_identity)                                                                  \
    X(cairo_matrix_init_scale)                                                                     \
    X(cairo_move_to)                                                                               \
    X(cairo_new_sub_path)                                                                          \
    X(cairo_paint)                                                                                 \
    X(cairo_pdf_surface_create_for_stream)                                                         \
    X(cairo_pdf_surface_set_metadata)                                                              \
    X(cairo_pdf_surface_set_size)                                                                  \
    X(cairo_rectangle)                                                                             \
    X(cairo_reset_clip)                                                                            \
    X(cairo_restore)                                                                               \
    X(cairo_save)                                                                                  \
    X(cairo_scale)                                                                                 \
    X(cairo_scaled_font_create)                                                                    \
    X(cairo_scaled_font_destroy)                                                                   \
    X(cairo_scaled_font_get_font_face)                                                             \
    X(cairo_scaled_font_get_font_options)                                                          \
    X(cairo_scaled_font_reference)                                                                 \
    X(cairo_scaled_font_status)                                                                    \
    X(cairo_set_line_cap)                                                                          \
    X(cairo_set_line_width)                                                                        \
    X(cairo_set_scaled_font)                                                                       \
    X(cairo_set_source_rgba)                                                                       \
    X(cairo_set_source_surface)                                                                    \
    X(cairo_show_page)                                                                             \
    X(cairo_show_text_glyphs)                                                                      \
    X(cairo_status)                                                                                \
    X(cairo_status_to_string)                                                                      \
    X(cairo_stroke)                                                                                \
    X(cairo_surface_destroy)                                                                       \
    X(cairo_surface_finish)                                                                        \
    X(cairo_surface_flush)                                                                         \
    X(cairo_surface_get_type)                                                                      \
    X(cairo_surface_mark_dirty)                                                                    \
    X(cairo_surface_status)                                                                        \
    X(cairo_translate)

#define RPQLX_PANGO_FUNCTIONS(X)                                                                   \
    X(pango_attr_list_insert)                                                                      \
    X(pango_attr_list_new)                                                                         \
    X(pango_attr_list_unref)                                                                       \
    X(pango_attr_underline_new)                                                                    \
    X(pango_context_set_round_glyph_positions)                                                     \
    X(pango_font_description_free)                                                                 \
    X(pango_font_description_new)                                                                  \
    X(pango_font_description_set_family)                                                           \
    X(pango_font_description_set_size)                                                             \
    X(pango_font_description_set_style)                                                            \
    X(pango_font_description_set_weight)                                                           \
    X(pango_font_get_hb_font)                                                                      \
    X(pango_font_get_metrics)                                                                      \
    X(pango_font_map_create_context)                                                               \
    X(pango_font_metrics_get_underline_position)                                                   \
    X(pango_font_metrics_get_underline_thickness)                                                  \
    X(pango_font_metrics_unref)                                                                    \
    X(pango_glyph_string_extents)                                                                  \
    X(pango_glyph_string_get_width)                                                                \
    X(pango_layout_get_iter)                                                                       \
    X(pango_layout_get_line_count)                                                                 \
    X(pango_layout_get_log_attrs_readonly)                                                         \
    X(pango_layout_get_size)                                                                       \
    X(pango_layout_get_text)                                                                       \
    X(pango_layout_iter_free)                                                                      \
    X(pango_layout_iter_get_baseline)                                                              \
    X(pango_layout_iter_get_line_extents)                                                          \
    X(pango_layout_iter_get_line_readonly)                                                         \
    X(pango_layout_iter_get_run_readonly)                                                          \
    X(pango_layout_iter_next_line)                                                                 \
    X(pango_layout_iter_next_run)                                                                  \
    X(pango_layout_new)                                                                            \
    X(pango_layout_set_attributes)                                                                 \
    X(pango_layout_set_font_description)                                                           \
    X(pango_layout_set_text)                                                                       \
    X(pango_layout_set_width)                                                                      \
    X(pango_layout_set_wrap)

#define RPQLX_PANGOCAIRO_FUNCTIONS(X)                                                              \
    X(pango_cairo_context_set_font_options)                                                        \
    X(pango_cairo_context_set_resolution)                                                          \
    X(pango_cairo_create_context)                                                                  \
    X(pango_cairo_font_get_scaled_font)                                                            \
    X(pango_cairo_font_get_type)                                                                   \
    X(pango_cairo_font_map_get_type)                                                               \
    X(pango_cairo_font_map_new)                                                                    \
    X(pango_cairo_font_map_set_resolution)                                                         \
    X(pango_cairo_show_glyph_item)

#define RPQLX_GOBJECT_FUNCTIONS(X)                                                                 \
    X(g_object_unref)                                                                              \
    X(g_type_check_instance_cast)                                                                  \
    X(g_type_check_instance_is_a)

#define RPQLX_GLIB_FUNCTIONS(X)                                                                    \
    X(g_unichar_combining_class)                                                                   \
    X(g_unichar_isspace)                                                                           \
    X(g_unichar_to_utf8)                                                                           \
    X(g_utf8_get_char)                                                                             \
    X(g_utf8_pointer_to_offset)                                                                    \
    X(g_utf8_skip)
#define RPQLX_CAIRO_PANGO_FUNCTIONS(X)                                                             \
    RPQLX_CAIRO_FUNCTIONS(X)                                                                       \
    RPQLX_PANGO_FUNCTIONS(X)                                                                       \
    RPQLX_PANGOCAIRO_FUNCTIONS(X)                                                                  \
    RPQLX_GOBJECT_FUNCTIONS(X)                                                                     \
    RPQLX_GLIB_FUNCTIONS(X)

namespace platform::report {

// The members are the libraries' functions of the same names.
struct CairoPangoLibrary
{
// The argument names a member here, where parentheses cannot go.
#define RPQLX_CAIRO_PANGO_MEMBER(name)                                                             \
    decltype(&::name) name = nullptr; // NOLINT(bugprone-macro-parentheses)
    RPQLX_CAIRO_PANGO_FUNCTIONS(RPQLX_CAIRO_PANGO_MEMBER)
#undef RPQLX_CAIRO_PANGO_MEMBER
};

// A library as the loader asks for it (see platform/core/RuntimeLibrary.h).
struct LibraryName
{
    QString unixName;
    QString version; // major version of the Unix file name
    QStringList windowsNames;
};

// The libraries in the order they are loaded: each one's functions are looked up in it alone.
struct CairoPangoNames
{
    LibraryName glib, gobject, cairo, pango, pangocairo;
};

// The installed libraries' names (on Windows, the DLLs of vcpkg's and of MinGW's builds).
CairoPangoNames cairoPangoNames();

// Loads the libraries `names` lists (they stay loaded for the rest of the run) and fills `api`
// with their functions. Returns an empty text, or the first problem: the library that did not
// load with the loader's reason, or the first function missing and the library it was sought in.
QString loadCairoPango(const CairoPangoNames &names, CairoPangoLibrary &api);

// The installed libraries' table, loaded once; throws platform::Error naming the library or the
// function when they cannot be used (and tries again at the next call).
const CairoPangoLibrary &loadedCairoPango();

// What every call of CairoPango.h goes through: after the first, one test of a guard.
inline const CairoPangoLibrary &cairoPango()
{
    static const CairoPangoLibrary &api = loadedCairoPango();
    return api;
}

} // namespace platform::report
