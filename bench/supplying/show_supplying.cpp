// One run of RPQLX with the delivery-loading form that ends as soon as the form has been painted
// for the first time: the start-up of the real program (rights, company, both connections, the
// form with its lists and a fresh document) without anybody at the keyboard. main() takes the
// steps of app::main in the same order (application, warm-up, SQL driver, fonts, dialogs,
// start-up).
//   usage: bench_show_supplying <menu> <user> <database> <unused> <selector>
#include "common/FirstPaint.h"

#include "app/Launch.h"
#include "app/WarmUp.h"

#include "errors/RpqlxApplication.h"

#include "platform/ui/Language.h"
#include "platform/ui/WidgetDialogs.h"

#include <QWidget>

int main(int argc, char **argv)
{
    errors::RpqlxApplication application(argc, argv);
    app::WarmUp warmUp(application);
    warmUp.loadDatabaseDriver();
    platform::ui::installThaiFonts();
    platform::ui::WidgetDialogs::install();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    app::Startup startup;
    const int early = startup.prepare(arguments);
    if (early >= 0)
        return early;
    QWidget *form = startup.mainForm();
    if (!form)
        return 3;
    bench::FirstPaint paint;
    form->installEventFilter(&paint);
    form->show();
    return QApplication::exec();
}
