// Second reference for the start-up benchmark: the bare window of the same size with a single
// Thai caption in the forms' font, chosen as the program chooses it. It is the least that any
// window showing Thai text pays beyond the bare window: fontconfig read, the installed fonts
// listed, the Thai word-break dictionary and one line of Thai shaped and drawn. Ended after the
// label's first paint, the way the others end.
#include "platform/ui/Language.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::ui::installThaiFonts();
    QWidget window;
    window.resize(940, 600);
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("เลขที่ใบจัด (MB/CP)"));
    label->setFont(platform::ui::formFont(10));
    layout->addWidget(label);
    FirstPaint paint;
    label->installEventFilter(&paint);
    window.show();
    return QApplication::exec();
}
