#include "FormLogo.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

// The picture is kept with the program (images/splash.png: a deep blue field with the module's
// name and a loading truck outline, in the colours of the rest of the program). Reading it costs
// a fraction of a millisecond; drawing its two texts at start-up cost two more fonts loaded and
// shaped before the first window could be shown.
static void initPictureResource()
{
    Q_INIT_RESOURCE(FormLogo);
}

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
    initPictureResource();
    m_picture = QPixmap(QStringLiteral(":/app/images/splash.png"));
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
