// Second reference for the start-up benchmark: the bare window of the same size with a single
// Thai caption in the forms' font, chosen as the program chooses it. It is the least that any
// window showing Thai text pays beyond the bare window: fontconfig read, the installed fonts
// listed, the Thai word-break dictionary (read on a worker, as the program reads it) and one
// line of Thai shaped and drawn. Ended after the label's first paint, the way the others end.
#include "common/FirstPaint.h"

#include "platform/ui/Language.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <thread>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::thread thai(platform::ui::loadThaiWordBreaks);
    platform::ui::installThaiFonts();
    QWidget window;
    window.resize(940, 600);
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("เลขที่ใบจัด (MB/CP)"));
    label->setFont(platform::ui::formFont(10));
    layout->addWidget(label);
    bench::FirstPaint paint;
    label->installEventFilter(&paint);
    window.show();
    const int code = QApplication::exec();
    thai.join();
    return code;
}
