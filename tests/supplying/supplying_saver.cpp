// One "program" saving delivery-loading documents for the many-user tests: it connects as the
// program does (settings from RPQLX.ini and the environment, Server.Dat in the working
// directory), reads one command per line on stdin and answers each with one line on stdout:
//   auto <invoice>            a new document under automatic numbering, loading picking list
//                             <invoice>, saved
//   manual <number> <invoice> the same under manual numbering, numbered <number>
//   prepare auto <invoice>, prepare manual <number> <invoice>
//                             the document made ready but not saved: answers "READY"
//   save                      saves the prepared document
//   quit
// Answers: "OK <number>" (committed), "REFUSED <message>" (the save refused it: the number or
// the invoice is taken), "FAILED <ms> <message>" (the save failed after <ms> milliseconds: its
// message) or "ERROR <message>" (the document could not be made: its message).

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Error.h"
#include "supplying/SupplyingDocument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Answers every question Yes and keeps the last message shown.
class YesDialogs final : public platform::Dialogs
{
public:
    void message(const QString &text) override { last = text; }
    void information(const QString &text) override { last = text; }
    bool confirm(const QString &, const QColor &) override { return true; }
    QString last;
};

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    YesDialogs dialogs;
    platform::Dialogs::install(&dialogs);
    TDMConfig config;
    config.MenuId = 15;
    config.UserId = 7;
    config.CanAccess = config.CanAdd = config.CanModify = config.CanDelete = true;
    config.ThaiLanguage = true;
    config.ConfirmSaveText = QStringLiteral("จัดเก็บข้อมูล ?");
    TDM dm {config};
    dm.Arguments = {.menuId = 15, .userId = 7, .database = QStringLiteral("QLX"), .selector = 2};
    QTextStream out(stdout);
    try {
        dm.DMdata.open();
    } catch (const platform::Error &e) {
        out << "ERROR " << oneLine(e.message()) << Qt::endl;
        return 1;
    }
    supplying::SupplyingDocument doc(dm, config);
    // Saves the document on screen and answers with its outcome; a failure tells how long the
    // save took, so a save that gave up waiting for the save lock can be told from one that
    // failed at once.
    const auto save = [&] {
        QElapsedTimer clock;
        clock.start();
        try {
            if (doc.save())
                out << "OK " << doc.QHd.asString(QStringLiteral("DVDNo")) << Qt::endl;
            else
                out << "REFUSED " << oneLine(dialogs.last) << Qt::endl;
        } catch (const platform::Error &e) {
            out << "FAILED " << clock.elapsed() << ' ' << oneLine(e.message()) << Qt::endl;
        }
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        QStringList words = QString::fromStdString(line).split(QLatin1Char(' '),
                                                                    Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (words.first() == QLatin1String("quit"))
            break;
        if (words.first() == QLatin1String("save")) {
            dialogs.last.clear();
            save();
            continue;
        }
        const bool prepareOnly = words.first() == QLatin1String("prepare");
        QStringList args = prepareOnly ? words.mid(1) : words;
        const bool manual = args.value(0) == QLatin1String("manual") && args.size() == 3;
        if (!manual && !(args.value(0) == QLatin1String("auto") && args.size() == 2)) {
            out << "ERROR unknown command " << QString::fromStdString(line) << Qt::endl;
            continue;
        }
        words = args;
        try {
            dialogs.last.clear();
            doc.startNew();
            doc.QHd.setValue(QStringLiteral("SupplyingDate"), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
            if (doc.openByNumber(manual ? words.at(1) : QString())
                != supplying::SupplyingDocument::Opened::New) {
                out << "ERROR not a new document: " << oneLine(dialogs.last) << Qt::endl;
                continue;
            }
            doc.QHd.setValue(QStringLiteral("TransportationCompany"), 1);
            doc.chooseTypeOfCar(1);
            doc.QHd.setValue(QStringLiteral("LicensePlate"), QStringLiteral("80-1234"));
            doc.setLoadKind(QLatin1Char('B'));
            if (!doc.LoadInvoiceLines(words.last())) {
                out << "ERROR not loaded: " << oneLine(dialogs.last) << Qt::endl;
                continue;
            }
            if (prepareOnly) {
                out << "READY" << Qt::endl;
                continue;
            }
        } catch (const platform::Error &e) {
            out << "ERROR " << oneLine(e.message()) << Qt::endl;
            continue;
        }
        save();
    }
    return 0;
}
