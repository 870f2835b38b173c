#pragma once

#include "PreparedReport.h"

#include <QPainter>
#include <QPointF>

namespace platform::report {

// Paints one prepared page with QPainter (screen and paper) from the same layout as the PDF:
// the line breaks are the layout's, only the glyphs are Qt's. `pixelsPerMm` is the scale of
// the device; `origin` the page's top left on it.
void paintPage(QPainter &painter, const PreparedReport &report, int page, double pixelsPerMm,
               QPointF origin = {});

} // namespace platform::report
