// The customer search over a large customer list: the time from the search key (Enter in the
// Thai-name box) until the grid has painted its first screen, beside the same SQL run directly
// with its first 50 rows read, in the same process on the same connection. Prints min/median of
// each and the ratio of the medians, for a Thai name part that many customers share and for one
// that few have (a name part is looked for anywhere in the name, so every search reads the
// whole table; the grid must not read every match before it shows anything).
//
// usage: bench_search_customer [customers] [runs]      (defaults 100000 and 25)
#include "common/SearchTiming.h"
#include "fixtures/Workspace.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "forms/search/F_SearchCustomer.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTextStream>

namespace {

using bench::fail;

void exec(QSqlQuery &q)
{
    if (!q.exec())
        fail(q);
}

// Provinces, salesmen and `count` customers with Thai names built from a few dozen words: one
// customer in about eight carries "พลาสติก", one in about 2,000 "เซรามิก".
void generate(platform::db::Connection &c, int count)
{
    QSqlDatabase db = c.database();
    db.transaction();
    QSqlQuery q(db);
    const QStringList provinces {"กรุงเทพมหานคร", "สมุทรปราการ", "นนทบุรี", "ปทุมธานี", "ชลบุรี",
                                 "ระยอง", "เชียงใหม่", "ขอนแก่น", "นครราชสีมา", "สงขลา"};
    q.prepare("INSERT INTO Misc (Id, GroupCode, Code, Description) VALUES (?, 'CITY', ?, ?)");
    for (int i = 0; i < provinces.size(); ++i) {
        q.addBindValue(i + 1);
        q.addBindValue(QStringLiteral("%1").arg(10 + i));
        q.addBindValue(provinces.at(i));
        exec(q);
    }
    const QStringList names {"สมชาย", "สมหญิง", "วิชัย", "ธนากร", "ปิยะพงษ์", "อนุชา", "วิไลวรรณ",
                             "กมล"};
    q.prepare("INSERT INTO Salesman (Id, Code, Name, Surname, Status) VALUES (?, ?, ?, ?, 'Y')");
    for (int i = 0; i < names.size(); ++i) {
        q.addBindValue(i + 1);
        q.addBindValue(QStringLiteral("S%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        q.addBindValue(names.at(i));
        q.addBindValue(QStringLiteral("ใจดี"));
        exec(q);
    }
    const QStringList first {"ไทย", "สยาม", "รุ่งเรือง", "เจริญ", "มั่นคง", "ศรี", "บางนา", "ชล",
                             "โชค", "ทอง", "อุดม", "ประเสริฐ", "วัฒนา", "สุข", "นคร", "เอเชีย"};
    const QStringList trade {"ฟิล์ม", "บรรจุภัณฑ์", "ท่อ", "เม็ดสี", "คอมพาวด์", "ยานยนต์", "การพิมพ์",
                             "อุตสาหกรรม"};
    const QStringList streets {"ถนนสุขุมวิท", "ถนนพระราม 2", "ถนนบางนา-ตราด", "ถนนมิตรภาพ"};
    q.prepare("INSERT INTO Customer (Id, Code, Name, NameEng, Address1, Address2, Address3, "
              "Province, Salesman, PhoneNo, FaxNo, Blocked) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QRandomGenerator rng(42);
    for (int i = 0; i < count; ++i) {
        QString word = trade.at(rng.bounded(trade.size()));
        if (rng.bounded(8) == 0)
            word = QStringLiteral("พลาสติก");
        else if (rng.bounded(2000) == 0)
            word = QStringLiteral("เซรามิก");
        const QString name = (rng.bounded(5) == 0 ? QStringLiteral("ห้างหุ้นส่วนจำกัด ")
                                                  : QStringLiteral("บริษัท "))
                             + first.at(rng.bounded(first.size()))
                             + first.at(rng.bounded(first.size())) + word
                             + QStringLiteral(" จำกัด");
        q.addBindValue(i + 1);
        q.addBindValue(QStringLiteral("C%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        q.addBindValue(name);
        q.addBindValue(QStringLiteral("Customer %1 Co., Ltd.").arg(i + 1));
        q.addBindValue(QStringLiteral("%1/%2 %3").arg(rng.bounded(999)).arg(rng.bounded(99))
                           .arg(streets.at(rng.bounded(streets.size()))));
        q.addBindValue(rng.bounded(10) == 0 ? QVariant() : QVariant(QStringLiteral("ตำบลในเมือง")));
        q.addBindValue(QStringLiteral("อำเภอเมือง"));
        q.addBindValue(1 + rng.bounded(provinces.size()));
        q.addBindValue(1 + rng.bounded(names.size()));
        q.addBindValue(QStringLiteral("0%1-%2").arg(2 + rng.bounded(8)).arg(rng.bounded(10000000)));
        q.addBindValue(QString());
        q.addBindValue(rng.bounded(50) == 0 ? "Y" : "N");
        exec(q);
    }
    db.commit();
}

// The dialog: Enter in the Thai-name box runs the search; the grid paints synchronously.
double timeDialog(TF_SearchCustomer &search, const QString &typed)
{
    search.CustomerName->setText(typed);
    const double ms = bench::pressEnterAndPaint(search.CustomerName, search.grid());
    if (!search.QSearch.isActive() || search.QSearch.isEmpty())
        fail(QStringLiteral("the search did not run or found nothing"));
    return ms;
}

// The same statement run directly, its first 50 rows read.
double timeDirect(platform::db::Connection &c, const codesearch::SearchQuery &query)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    platform::db::prepareAndBind(c, q, query.sql.join('\n'), [&](const QString &name) {
        for (auto it = query.params.begin(); it != query.params.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    });
    bench::execAndReadFirst(q, 7);
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const int customers = a.size() > 1 ? a.at(1).toInt() : 100000;
    const int runs = a.size() > 2 ? a.at(2).toInt() : 25;

    fixtures::Workspace ws;
    ws.createBusiness();
    {
        auto c = ws.open(QStringLiteral("QLX"));
        QElapsedTimer t;
        t.start();
        generate(*c, customers);
        QTextStream(stdout) << QString("generated %1 customers in %2 s\n")
                                   .arg(customers)
                                   .arg(t.elapsed() / 1000.0, 0, 'f', 1);
    }
    QDir::setCurrent(ws.path());
    TDMConfig config;
    config.ThaiLanguage = true;
    TDM dm {config};
    dm.Arguments = {.menuId = 12, .userId = 34, .database = "QLX", .selector = 2};
    dm.DMdata.open();

    TF_SearchCustomer search(dm, config);
    bench::showActive(search);
    for (const QString &typed : {QStringLiteral("พลาสติก"), QStringLiteral("เซรามิก")}) {
        search.CustomerName->setText(typed);
        const codesearch::SearchQuery direct
            = customersearch::customerSearch(search.filter(), dm.DMdata.dialect());
        bench::compareSearch(
            QString("Thai name part \"%1\" (%2 customers stored)").arg(typed).arg(customers), runs,
            [&] { return timeDialog(search, typed); },
            [&] { return timeDirect(dm.DMdata, direct); },
            [&] { return search.QSearch.rowCount(); });
    }
    return 0;
}
