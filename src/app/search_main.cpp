// RPQLX-search: opens the customer searches on their own, against the business database of the
// working directory's settings (the demo folder made by scripts/demo.sh, for instance), so that
// they can be tried and shown without a form that embeds them.
//
//   RPQLX-search customer|customerpos [user id] [database]     (user 34 and QLX by default)
//
// "customer" opens the ordinary search for one use at a time, as the customer picker without
// the head-office link does; "customerpos" the kept head-office dialog on the business database,
// captioned as when the head office does not answer. Each choice is printed as "code<TAB>name";
// the program ends when the user cancels. Exit code 0, 1 for a start-up failure (its message is
// shown), 2 for a wrong command line.

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "errors/RpqlxApplication.h"
#include "forms/search/F_SearchCustomer.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Error.h"
#include "platform/ui/Language.h"
#include "platform/ui/WidgetDialogs.h"

#include <QLocale>
#include <QTextStream>

namespace {

// How the configuration module ends the run (a user without the right, for instance).
struct ExitRequest
{
    int code;
};

} // namespace

int main(int argc, char **argv)
{
    errors::RpqlxApplication application(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    const QString which = a.value(1);
    if (which != QLatin1String("customer") && which != QLatin1String("customerpos")) {
        QTextStream(stderr) << "usage: RPQLX-search customer|customerpos [user id] [database]\n";
        return 2;
    }
    bool numeric = true;
    const int userId = a.size() > 2 ? a.at(2).toInt(&numeric) : 34;
    if (!numeric) {
        QTextStream(stderr) << "the user id must be a number\n";
        return 2;
    }
    const QString database = a.value(3, QStringLiteral("QLX"));
    platform::ui::installThaiFonts();
    platform::ui::WidgetDialogs::install();
    QLocale::setDefault(QLocale(QLocale::Thai, QLocale::Thailand));

    TDMConfig config;
    TDM dm {config};
    errors::installErrorDialog(dm);
    // The delivery-loading menu entry of the demo; only the user's language and the company are
    // read from it.
    dm.Arguments = {.menuId = 12, .userId = userId, .database = database, .selector = 2};
    try {
        config.exitProcess = [](int code) { throw ExitRequest {code}; };
        config.CheckRight(12, userId);
        platform::ui::setThaiLanguage(config.ThaiLanguage);
        config.GetCompanyConfig(database);
        dm.DMdata.open();
    } catch (const ExitRequest &exit) {
        return exit.code;
    } catch (const platform::Error &e) {
        platform::Dialogs::instance().message(e.message());
        return 1;
    }

    QTextStream out(stdout);
    for (;;) {
        CustomerChoice choice;
        if (which == QLatin1String("customer")) {
            choice = SearchCustomerOnce(dm, config);
        } else {
            TF_SearchCustomerPos &dialog = CustomerSearchPos(dm, config);
            dialog.setWindowTitle(QStringLiteral("ค้าหา รายชื่อลูกค้า/สมาชิก (Offline)"));
            dialog.HeadOfficeOnline = false;
            dialog.useConnection(dm.DMdata);
            choice = RunCustomerSearch(dialog);
        }
        if (!choice.accepted)
            break;
        out << choice.code << '\t' << choice.name << Qt::endl;
    }
    delete F_SearchCustomerPos;
    return 0;
}
