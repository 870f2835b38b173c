/*
 * Picks a customer from the company's own list or, when the link is on, from the head office's.
 * The button handler probes the head office, points the kept search dialog at the matching
 * connection, copies the chosen customer over and only then resolves the code locally. That dialog
 * outlives a single search and is shared, so its connection, title and online flag are set again
 * before each linked run. Leaving the lookup separately checks for a blocked customer.
 */
#include "Fa_GetCustomer.h"

#include "HeadCustomerCopy.h"

#include "data/ConfigFields.h"
#include "data/Dm_Config.h"
#include "data/Settings.h"
#include "data/U_DM.h"
#include "forms/search/F_SearchCustomer.h"
#include "platform/core/Dialogs.h"
#include "util/Ping.h"

namespace {

CodePickerLayout customerLayout()
{
    CodePickerLayout l;
    l.frameName = QStringLiteral("FaGetCustomer");
    l.captionName = QStringLiteral("Label21");
    l.caption = QStringLiteral("รหัสลูกค้า");
    l.lookupName = QStringLiteral("Customer");
    l.lookupWidth = 120;
    l.buttonName = QStringLiteral("BtSearchCustomer");
    l.buttonHint = QStringLiteral("ค้นหารหัสลูกค้า");
    l.nameLabelName = QStringLiteral("CustomerName");
    return l;
}

QString configText(TDM &dm, QLatin1StringView name)
{
    // Opened on first use and left open, so later calls read the same settings row. A field the
    // table lacks reads as empty, which for the link switch means off.
    if (!dm.QConfig.isActive())
        dm.QConfig.open();
    return dm.QConfig.hasField(name) ? dm.QConfig.asString(name).trimmed() : QString();
}

} // namespace

std::function<int(const QString &, quint16)> &TFaGetCustomer::probe()
{
    // One function object serves all the frames, so a replacement stays in force for each of them
    // until it is set back.
    static std::function<int(const QString &, quint16)> p
        = [](const QString &host, quint16 timeout) { return Ping(host, timeout); };
    return p;
}

bool TFaGetCustomer::linkOn() const
{
    return configText(dm(), data::config::UseCustomerLinkHead) == QLatin1String("Y");
}

QString TFaGetCustomer::mainServer() const
{
    return configText(dm(), data::config::MainServerIP);
}

QString TFaGetCustomer::mainDatabase() const
{
    return configText(dm(), data::config::MainDbName);
}

TFaGetCustomer::TFaGetCustomer(TDM &dm, TDMConfig &config, QWidget *parent)
    : CodePickerFrame(customerLayout(), dm, parent)
    , Label21(captionLabel())
    , Customer(lookupEdit())
    , BtSearchCustomer(searchButton())
    , CustomerName(nameLabel())
    , DBHead(QStringLiteral("DBHead"), data::Settings::current().database)
    , QCustomer(dm.DMdata)
    , m_config(config)
{
    // The inner joins mean that a customer without a matching salesman or tax row is not found
    // here, and so gives no blocked message in CustomerExit().
    QCustomer.setObjectName(QStringLiteral("QCustomer"));
    QCustomer.sql() = {QStringLiteral("SELECT C.Id, C.Code, C.Blocked FROM Customer C"),
                       QStringLiteral("INNER JOIN Salesman S ON C.Salesman = S.Id"),
                       QStringLiteral("INNER JOIN Tax T ON T.Id = C.TaxCode"),
                       QStringLiteral("WHERE C.Code = :GetCode")};
    Customer->setLookupTable(QStringLiteral("Customer"), QStringLiteral("Code"),
                             QStringLiteral("Id"));
    Customer->setDescriptionField(QStringLiteral("Name"));
    Customer->setFilter(QStringLiteral("Blocked='N'"));
    Customer->setAllowNull(false);
    Customer->onEnter = [this] { lookupEntered(); };
    Customer->onExit = [this] { CustomerExit(); };
    Customer->onKeyDown = [this](int &key, Qt::KeyboardModifiers m) { CustomerKeyDown(key, m); };
    BtSearchCustomer->onClick = [this] { BtSearchCustomerClick(); };
    // Needed before the first open: the handler fills in the server and database, which are not
    // known when the connection is made.
    DBHead.beforeConnect = [this](platform::db::Connection &) { DBHeadBeforeConnect(); };
}

TFaGetCustomer::~TFaGetCustomer()
{
    // The kept head-office search may still point at this frame's connection.
    if (F_SearchCustomerPos)
        F_SearchCustomerPos->useConnection(dm().DMdata);
}

void TFaGetCustomer::FrameEnter()
{
    // Chosen at each entry, not once in the constructor, so a changed language takes effect the
    // next time the frame gets the focus.
    Customer->setDescriptionField(!m_config.ThaiLanguage ? QStringLiteral("NameEng")
                                                         : QStringLiteral("Name"));
    BtSearchCustomer->setEnabled(true);
}

void TFaGetCustomer::FrameExit()
{
    BtSearchCustomer->setEnabled(false);
}

void TFaGetCustomer::CustomerKeyDown(int &key, Qt::KeyboardModifiers)
{
    lookupKeyDown(key);
}

void TFaGetCustomer::CustomerExit()
{
    lookupExited();
    const QString code = Customer->text().trimmed();
    if (code.isEmpty())
        return;
    QCustomer.close();
    QCustomer.setParam(QStringLiteral("GetCode"), code);
    QCustomer.open();
    // The message is only for a host that has emptied the lookup's filter. With the constructor's
    // Blocked='N' the method ends here, because the lookup itself does not find blocked customers.
    if (QCustomer.isEmpty() || !Customer->filter().trimmed().isEmpty()
        || QCustomer.asString(QStringLiteral("Blocked")) != QLatin1String("Y"))
        return;
    platform::Dialogs::instance().information(BlockedMessage());
    CustomerName->clear();
    Customer->setCode(QString());
    Customer->setFocus(Qt::OtherFocusReason);
    // lookupExited() disabled the button at the top of this method; the user is back in the lookup
    // and may want to search.
    BtSearchCustomer->setEnabled(true);
}

void TFaGetCustomer::DBHeadBeforeConnect()
{
    if (!linkOn())
        return; // the connection keeps its unusable list
    // The list is edited in place and rebuilt whole, so no entry is left from an earlier connect
    // and changed link settings reach the next one.
    QStringList &p = DBHead.params();
    p.clear();
    p << QStringLiteral("DATABASE NAME=") + mainDatabase()
      << QStringLiteral("SERVER NAME=") + mainServer() << QStringLiteral("USER NAME=XQV")
      << QStringLiteral("OPEN MODE=READ/WRITE") << QStringLiteral("SCHEMA CACHE SIZE=8")
      << QStringLiteral("BLOB EDIT LOGGING=") << QStringLiteral("LANGDRIVER=")
      << QStringLiteral("SQLQRYMODE=") << QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")
      << QStringLiteral("DATE MODE=0") << QStringLiteral("SCHEMA CACHE TIME=-1")
      << QStringLiteral("MAX QUERY TIME=300") << QStringLiteral("MAX ROWS=-1")
      << QStringLiteral("BATCH COUNT=200") << QStringLiteral("ENABLE SCHEMA CACHE=FALSE")
      << QStringLiteral("SCHEMA CACHE DIR=") << QStringLiteral("HOST NAME=")
      << QStringLiteral("APPLICATION NAME=") << QStringLiteral("NATIONAL LANG NAME=")
      << QStringLiteral("ENABLE BCD=FALSE") << QStringLiteral("TDS PACKET SIZE=4096")
      << QStringLiteral("BLOBS TO CACHE=64") << QStringLiteral("BLOB SIZE=32")
      << QStringLiteral("PASSWORD=") + data::Settings::current().password;
}

bool TFaGetCustomer::headOfficeAnswers(int attempts) const
{
    const QString host = mainServer();
    for (int i = 0; i < attempts; ++i) {
        // A negative result counts as no answer. Attempts follow one another without a pause, so 4
        // attempts at 1000 ms can hold up the caller for about 4 seconds.
        if (probe()(host, 1000) >= 0)
            return true;
    }
    return false;
}

void TFaGetCustomer::BtSearchCustomerClick()
{
    if (!linkOn()) {
        const CustomerChoice choice = SearchCustomerOnce(dm(), m_config);
        if (choice.accepted)
            takeCode(choice.code);
        return;
    }
    // The head office is probed before anything connects to it: one that does not answer gives
    // the company's own list at once instead of a connection error after the log-in time-out.
    HeadOfficeOnline = headOfficeAnswers(4);
    TF_SearchCustomerPos &dialog = CustomerSearchPos(dm(), m_config);
    if (HeadOfficeOnline) {
        // Closed first even when open, so that the reopening runs DBHeadBeforeConnect() and uses
        // the current settings.
        DBHead.close();
        DBHead.open();
        dialog.useConnection(DBHead);
        dialog.setWindowTitle(OnlineCaption());
    } else {
        dialog.useConnection(dm().DMdata);
        dialog.setWindowTitle(OfflineCaption());
    }
    dialog.HeadOfficeOnline = HeadOfficeOnline;
    const CustomerChoice choice = RunCustomerSearch(dialog);
    if (!choice.accepted)
        return;
    // This also runs after an offline search. The head office is probed again, since it may have
    // come back or gone while the dialog was open; if it answers now, the customer is copied even
    // though the local list was searched.
    CopyHeadCustomer(choice.code);
    // Resolved in the company's database: the copy has put the customer there.
    takeCode(headoffice::normalisedCode(choice.code));
}

void TFaGetCustomer::CopyHeadCustomer(const QString &code)
{
    if (!linkOn() || headoffice::normalisedCode(code).isEmpty())
        return;
    if (!headOfficeAnswers(3))
        return; // the local customer, if any, stays as it is
    // An online search leaves the connection open and it is used again; after an offline search,
    // or a direct call by a host, it is opened here.
    if (!DBHead.isOpen()) {
        DBHead.close();
        DBHead.open();
    }
    headoffice::copyHeadCustomer(DBHead, dm().DMdata, code);
}
