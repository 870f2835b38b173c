#include "Icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

namespace platform::ui {

namespace {

// Every icon is drawn on a 32 x 32 grid and scaled.
void draw(QPainter &p, IconKind kind)
{
    const QColor ink(40, 40, 40);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (kind) {
    case IconKind::New: { // a sheet with a folded corner and a star
        QPainterPath sheet;
        sheet.moveTo(7, 3);
        sheet.lineTo(19, 3);
        sheet.lineTo(25, 9);
        sheet.lineTo(25, 29);
        sheet.lineTo(7, 29);
        sheet.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        p.drawPolyline(QPolygonF({{19, 3}, {19, 9}, {25, 9}}));
        p.setPen(QPen(QColor(230, 170, 0), 2.5));
        p.drawLine(QPointF(16, 14), QPointF(16, 24));
        p.drawLine(QPointF(11, 19), QPointF(21, 19));
        break;
    }
    case IconKind::Delete: { // a red cross over a sheet
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 18, 26));
        p.setPen(QPen(QColor(200, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
        break;
    }
    case IconKind::Save: { // a diskette
        p.setBrush(QColor(40, 90, 170));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(8, 18, 16, 10));
        break;
    }
    case IconKind::Exit: { // an open door with an arrow
        p.setBrush(QColor(150, 100, 50));
        p.drawRect(QRectF(5, 4, 13, 24));
        p.setPen(QPen(QColor(0, 130, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(14, 16), QPointF(28, 16));
        p.drawPolyline(QPolygonF({{23, 11}, {28, 16}, {23, 21}}));
        break;
    }
    case IconKind::History: { // a clock
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.drawLine(QPointF(16, 16), QPointF(16, 8));
        p.drawLine(QPointF(16, 16), QPointF(22, 19));
        break;
    }
    case IconKind::Copy: { // two sheets
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(QRectF(4, 4, 16, 20));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12, 9, 16, 20));
        break;
    }
    case IconKind::Print: { // a printer
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 9));
        p.setBrush(QColor(120, 120, 120));
        p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 19, 14, 10));
        break;
    }
    case IconKind::ChangeCode: { // two opposite arrows
        p.setPen(QPen(QColor(0, 100, 180), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(5, 11), QPointF(26, 11));
        p.drawPolyline(QPolygonF({{21, 6}, {26, 11}, {21, 16}}));
        p.drawLine(QPointF(27, 21), QPointF(6, 21));
        p.drawPolyline(QPolygonF({{11, 16}, {6, 21}, {11, 26}}));
        break;
    }
    case IconKind::Search: { // a magnifier
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QRectF(4, 4, 16, 16));
        p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 19), QPointF(27, 27));
        break;
    }
    case IconKind::Ok: { // a green tick
        p.setPen(QPen(QColor(0, 150, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{5, 17}, {13, 25}, {27, 7}}));
        break;
    }
    case IconKind::Cancel: { // a red cross
        p.setPen(QPen(QColor(200, 30, 30), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
        break;
    }
    case IconKind::Calendar: { // a calendar page
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 6, 24, 22));
        p.setBrush(QColor(200, 30, 30));
        p.drawRect(QRectF(4, 6, 24, 6));
        p.setPen(QPen(ink, 2));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                p.drawPoint(QPointF(8 + c * 5.3, 16 + r * 4.5));
        break;
    }
    case IconKind::Calculator: { // a calculator
        p.setBrush(QColor(220, 220, 220));
        p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
        p.setBrush(QColor(180, 220, 180));
        p.drawRect(QRectF(9, 6, 14, 6));
        p.setBrush(ink);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(9.5 + c * 5, 15 + r * 4.5, 3, 2.5));
        break;
    }
    }
}

// An icon drawn at the size it is shown in, when it is first shown: a form creates dozens of
// icons (every date and number edit has one), most of which are shown at one size or never, so
// drawing each at every size up front would cost the form's start a few milliseconds. Drawn
// pixmaps are kept in the application's pixmap cache, one per kind, size and mode.
class DrawnIconEngine final : public QIconEngine
{
public:
    explicit DrawnIconEngine(IconKind kind)
        : m_kind(kind)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap pm = pixmap(rect.size(), mode, state);
        const QSize size = pm.size();
        painter->drawPixmap(rect.x() + (rect.width() - size.width()) / 2,
                            rect.y() + (rect.height() - size.height()) / 2, pm);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMax(0, qMin(size.width(), size.height()));
        return {side, side};
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        if (side <= 0)
            return {};
        const QString key = QStringLiteral("rpqlx-icon-%1-%2-%3").arg(int(m_kind)).arg(side).arg(int(mode));
        QPixmap pm;
        if (QPixmapCache::find(key, &pm))
            return pm;
        pm = iconPixmap(m_kind, side);
        if (mode != QIcon::Normal) {
            // Disabled (greyed) and the other modes as the style makes them for any icon.
            QStyleOption option;
            option.palette = QApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        QPixmapCache::insert(key, pm);
        return pm;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}};
    }

    QIconEngine *clone() const override { return new DrawnIconEngine(m_kind); }
    QString key() const override { return QStringLiteral("RpqlxDrawnIcon"); }

private:
    IconKind m_kind;
};

} // namespace

QPixmap iconPixmap(IconKind kind, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.scale(size / 32.0, size / 32.0);
    draw(p, kind);
    return pixmap;
}

QIcon icon(IconKind kind)
{
    return QIcon(new DrawnIconEngine(kind));
}

} // namespace platform::ui
