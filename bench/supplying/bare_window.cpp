// Baseline: a bare Qt window of the same size, shown and ended after its first paint.
#include "common/FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(940, 600);
    bench::FirstPaint paint;
    window.installEventFilter(&paint);
    window.show();
    return QApplication::exec();
}
