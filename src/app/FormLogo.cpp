#include "FormLogo.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

// The splash picture, drawn once: a deep blue field with the module's name and a loading
// truck outline, in the colours of the rest of the program.
QPixmap drawPicture(const QSize &size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0, 0, 160));
    g.setColorAt(1, QColor(0, 0, 255));
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(Qt::white, 2));
    // truck
    p.drawRect(QRect(24, 60, 90, 44));
    p.drawRect(QRect(114, 74, 34, 30));
    p.setBrush(Qt::white);
    p.drawEllipse(QPoint(46, 110), 8, 8);
    p.drawEllipse(QPoint(130, 110), 8, 8);
    p.setBrush(Qt::NoBrush);
    QFont f(QStringLiteral("Loma"));
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(160, 50, 130, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("RPQLX"));
    f.setPixelSize(13);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(160, 88, 135, 40), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("ระบบจัดส่งสินค้า"));
    p.drawLine(10, 140, size.width() - 10, 140);
    return pm;
}

} // namespace

TFormLogo::TFormLogo(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormLogo"));
    setFixedSize(301, 166);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::blue);
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
    m_picture = drawPicture(size());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->geometry();
        move(desk.center() - rect().center());
    }
}

void TFormLogo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(rect(), m_picture);
}
