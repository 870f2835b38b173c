/*
 * Draws the items of one page in list order, so later items cover earlier ones. Positions and
 * sizes come from the layout in millimetres, are scaled to device pixels and shifted by the
 * origin; text is placed line by line and not wrapped again. The report's fonts are converted once
 * per call and items pick theirs by index. The painter's state is saved first and restored last,
 * so the caller gets its own pen, font and hints back.
 */
#include "PagePainter.h"

#include <QPaintDevice>

namespace platform::report {

namespace {

QFont qtFont(const FontSpec &f, double pixelsPerMm, const QPaintDevice *device)
{
    QFont font(f.family.isEmpty() ? defaultFontFamily() : f.family);
    // The em of the font is its point size in millimetres times the scale; Qt counts point
    // sizes by the device's own resolution.
    const double dpi = device ? device->logicalDpiY() : 96.0;
    // The 72 points of an inch cancel out. Size 10 at 4 pixels per mm and 96 dpi gives 10.58
    // points, which Qt draws 14.1 pixels high: 10 points are 3.53 mm, times 4.
    font.setPointSizeF(f.size * 25.4 * pixelsPerMm / dpi);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // Hinting would round glyph widths to pixels and pull the text away from the positions the
    // layout measured.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

void paintPage(QPainter &painter, const PreparedReport &report, int pageIndex, double pixelsPerMm,
               QPointF origin)
{
    if (pageIndex < 0 || pageIndex >= report.pages.size())
        return;
    const PreparedPage &page = report.pages.at(pageIndex);
    auto px = [&](double mm) { return mm * pixelsPerMm; };
    auto rect = [&](const QRectF &r) {
        return QRectF(origin.x() + px(r.left()), origin.y() + px(r.top()), px(r.width()),
                      px(r.height()));
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Kept in the order of report.fonts, so that an item's font index fits both lists.
    QVector<QFont> fonts;
    fonts.reserve(report.fonts.size());
    for (const FontSpec &f : report.fonts)
        fonts.append(qtFont(f, pixelsPerMm, painter.device()));

    for (const PreparedItem &it : page.items) {
        const QRectF r = rect(it.rect);
        switch (it.kind) {
        case PreparedItem::Kind::Text: {
            // Both tests are needed: an invalid QColor still reports full alpha.
            if (it.fill.isValid() && it.fill.alpha() > 0)
                painter.fillRect(r, it.fill);
            const QFont &font = fonts.at(it.font);
            painter.setFont(font);
            painter.setPen(report.fonts.at(it.font).color);
            if (it.clip) {
                painter.save();
                painter.setClipRect(r);
            }
            for (const TextLine &l : it.lines) {
                if (l.text.isEmpty())
                    continue;
                // drawText() takes the baseline as y, not the top of the line.
                painter.drawText(QPointF(r.left() + px(l.left), r.top() + px(l.top + l.baseline)),
                                 l.text);
            }
            // The clip ends before the frame is drawn, as it would cut off the outer half of the
            // frame's strokes.
            if (it.clip)
                painter.restore();
            if (it.frame.any()) {
                // Never thinner than a pixel: 0.1 mm at 4 pixels per mm would be 0.4 and fade
                // away.
                QPen pen(it.frame.color, qMax(1.0, px(it.frame.width)));
                // Square caps run half a pen width past the ends, which fills the corners where
                // two sides meet.
                pen.setCapStyle(Qt::SquareCap);
                painter.setPen(pen);
                if (it.frame.left)
                    painter.drawLine(r.topLeft(), r.bottomLeft());
                if (it.frame.top)
                    painter.drawLine(r.topLeft(), r.topRight());
                if (it.frame.right)
                    painter.drawLine(r.topRight(), r.bottomRight());
                if (it.frame.bottom)
                    painter.drawLine(r.bottomLeft(), r.bottomRight());
            }
            break;
        }
        case PreparedItem::Kind::Line:
            painter.setPen(QPen(it.lineColor, qMax(1.0, px(it.lineWidth))));
            // Runs from corner to corner, so a rectangle of negative height gives a line that
            // rises to the right.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case PreparedItem::Kind::Rectangle:
        case PreparedItem::Kind::RoundRectangle:
            painter.setPen(QPen(it.lineColor, qMax(1.0, px(it.lineWidth))));
            painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            if (it.kind == PreparedItem::Kind::RoundRectangle)
                painter.drawRoundedRect(r, px(it.radius), px(it.radius));
            else
                painter.drawRect(r);
            // The CheckBox case sets no brush, so one left here would fill the next box.
            painter.setBrush(Qt::NoBrush);
            break;
        case PreparedItem::Kind::CheckBox:
            painter.setPen(QPen(it.lineColor, qMax(1.0, px(it.lineWidth))));
            painter.drawRect(r);
            if (it.checked) {
                painter.setPen(QPen(it.lineColor, qMax(1.5, px(it.lineWidth * 2))));
                // The tick's points are fractions of the box, the same as in
                // PdfPainter::checkBox().
                const QPointF a(r.left() + r.width() * 0.2, r.top() + r.height() * 0.55);
                const QPointF b(r.left() + r.width() * 0.42, r.top() + r.height() * 0.78);
                const QPointF c(r.left() + r.width() * 0.82, r.top() + r.height() * 0.22);
                painter.drawLine(a, b);
                painter.drawLine(b, c);
            }
            break;
        case PreparedItem::Kind::Picture: {
            if (it.image.isNull())
                break;
            QRectF target = r;
            if (it.keepAspect) {
                // The picture is fitted and centred: 200 by 100 in a box of 50 by 50 becomes 50 by
                // 25, moved down 12.5.
                const QSizeF s = QSizeF(it.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.left() + (r.width() - s.width()) / 2,
                                r.top() + (r.height() - s.height()) / 2, s.width(), s.height());
            }
            painter.drawImage(target, it.image);
            break;
        }
        }
    }
    painter.restore();
}

} // namespace platform::report
