#pragma once

#include "Template.h"

#include <pango/pango.h>

namespace platform::report {

// A Pango description of `font` (caller frees it with pango_font_description_free).
PangoFontDescription *pangoFont(const FontSpec &font);

// Cairo font options for layout: no hinting of metrics or outlines, so that a text measures
// the same at every resolution.
void setLinearFontOptions(PangoContext *context);

} // namespace platform::report
