#pragma once

#include "CodePickerFrame.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/FocusEvents.h"

#include <functional>

class TDMConfig;

// The customer picker: a code lookup on Customer (blocked customers are not found), the search
// button (also F5) and the customer's name. Hosts bind the lookup to a field of their own.
//
// A company whose settings row has UseCustomerLinkHead 'Y' keeps its customer list at a head
// office (MainDbName on MainServerIP). The search then probes the head office first: when it
// answers, the head-office list is searched on DBHead ("Online"), and the customer chosen is
// copied into the company's database (inserted, or updated when the company has it) before its
// code is taken; when it does not answer, the company's own list is searched ("Offline"). The
// code is always resolved in the company's database, so a host never receives a head-office id.
// Database errors leave the handlers for the program-wide handling; the code field keeps what it
// had then.
class TFaGetCustomer : public CodePickerFrame, public platform::ui::FocusHandler
{
    Q_OBJECT

public:
    // The frame reads the business database and its settings row through `dm` and the user's
    // language through `config`; both outlive it.
    TFaGetCustomer(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
    ~TFaGetCustomer() override;

    QLabel *Label21;
    platform::ui::TKIdLookup *Customer;
    platform::ui::SpeedButton *BtSearchCustomer;
    QLabel *CustomerName;

    // The head office's business database, its parameter list built before each connect.
    platform::db::Connection DBHead;
    platform::db::Query QCustomer; // the business database's customer of :GetCode
    // The answer of the last probe of the linked search.
    bool HeadOfficeOnline = false;

    // The reachability probe: the Ping of the program; tests may replace it.
    static std::function<int(const QString &host, quint16 timeoutMs)> &probe();

    void FrameEnter();
    void FrameExit();
    void CustomerKeyDown(int &key, Qt::KeyboardModifiers shift);
    void CustomerExit();
    void BtSearchCustomerClick();
    void DBHeadBeforeConnect();
    // Copies the head-office customer `code` into the business database when the link is on
    // and the head office answers; otherwise does nothing.
    void CopyHeadCustomer(const QString &code);

    static QString BlockedMessage() { return QStringLiteral("รหัสลูกค้าถูกระงับการใช้งาน !"); }
    static QString OnlineCaption()
    {
        return QStringLiteral("ค้าหา รายชื่อลูกค้า/สมาชิก (Online สำนักงานใหญ่)");
    }
    static QString OfflineCaption() { return QStringLiteral("ค้าหา รายชื่อลูกค้า/สมาชิก (Offline)"); }

    // The settings of the link, read from the open settings row and trimmed.
    bool linkOn() const;
    QString mainServer() const;
    QString mainDatabase() const;

protected:
    void focusEntered() override { FrameEnter(); }
    void focusExited() override { FrameExit(); }

private:
    // Up to `attempts` probes of the head office, 1000 ms each; true at the first answer.
    bool headOfficeAnswers(int attempts) const;

    TDMConfig &m_config;
};
