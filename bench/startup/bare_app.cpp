// Baseline: a bare QApplication started and ended the way RPQLX starts (no window).
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return 0;
}
