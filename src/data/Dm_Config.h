#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The configuration data module: the connection to the system-wide configuration database
// "XQV_CONFIG", the signed-in user's rights on the running menu entry and the company's
// settings. One instance per run (DMConfig), created by the entry code before TDM.
class TDMConfig : public QObject
{
    Q_OBJECT

public:
    explicit TDMConfig(QObject *parent = nullptr);
    ~TDMConfig() override;

    platform::db::Connection DmCfg;
    platform::db::StoredProc SpMenuCaption;
    platform::db::Query QUser;
    platform::db::Query QCompanyConfig;
    platform::db::Query QCompany;
    platform::db::Query QSoftware;
    platform::db::StoredProc SpErrorLog;

    // --- user rights record (filled by CheckRight) -------------------------------------------
    int MenuId = 0;
    int UserId = 0;
    QString MenuCaption;
    QString UserCode;
    bool CanAccess = false;
    bool CanAdd = false;
    bool CanModify = false;
    bool CanDelete = false;
    bool ThaiLanguage = false;
    QString ConfirmSaveText;

    // --- company settings record (filled by GetCompanyConfig) --------------------------------
    QString CompanyCode;
    QString NameThai;

    // First line of Server.Dat in the working directory, untrimmed; empty when it cannot be
    // opened. Throws platform::Error when reading fails after a successful open.
    QString ReadServerName() const;
    void DmCfgBeforeConnect();
    void DmCfgAfterConnect();
    void CheckRight(int menuId, int userId);
    // Fills the company settings record, or shows "Not Found Database : <NAME>" and ends the
    // process with exit code 0 (through exitProcess).
    void GetCompanyConfig(const QString &databaseName);
    // Blue confirmation box; true only on Yes.
    bool AskConfirm(const QString &question);

    // --- error log and error mail --------------------------------------------------------------
    // One entry of the configuration database's error log through "AddErrorLog": this
    // workstation's name, the login name, the user and menu ids and `errorText` exactly as it
    // was raised. Throws platform::Error when the procedure cannot run.
    void WriteErrorLog(const QString &errorText);
    // Mails `body` (parts separated by CR) with `subject` to the support mailbox of the mail
    // settings, over SMTP on MailPort. Every failure of the mail is swallowed: the user asked
    // for a courtesy, not for a second error.
    void SendErrorMail(const QString &subject, const QString &body);
    // The port of the mail server (25; tests point it at their own listener).
    quint16 MailPort = 25;

    // Ends the process; replaced by tests. Default: std::exit.
    std::function<void(int code)> exitProcess;
    // The working directory that holds Server.Dat (default: the process's current directory).
    QString workingDirectory;
};

extern TDMConfig *DMConfig;
