/*
 * Reports an error in two independent ways: as a row in the configuration database, where a
 * failure reaches the caller, and as a mail, where it does not.
 */
#include "Dm_Config.h"

#include "Settings.h"

#include "platform/net/SmtpMail.h"
#include "util/U_Utility.h"

void TDMConfig::WriteErrorLog(const QString &errorText)
{
    SpErrorLog.close();
    SpErrorLog.setParam(QStringLiteral("@CompName"), LocalComputerName());
    SpErrorLog.setParam(QStringLiteral("@LogName"), LocalUserName());
    // Both ids come from the last CheckRight and are 0 until it has run.
    SpErrorLog.setParam(QStringLiteral("@UserId"), UserId);
    SpErrorLog.setParam(QStringLiteral("@MenuId"), MenuId);
    SpErrorLog.setParam(QStringLiteral("@ErrorMsg"), errorText);
    SpErrorLog.execProc();
}

void TDMConfig::SendErrorMail(const QString &subject, const QString &body)
{
    // Host, sender and recipient come from the settings, but the port from MailPort, so it can be
    // redirected separately.
    const data::Settings &settings = data::Settings::current();
    platform::net::MailMessage mail;
    mail.host = settings.mailHost;
    mail.port = MailPort;
    mail.clientId = settings.mailUserId;
    mail.from = settings.mailFrom;
    mail.to = QStringList {settings.mailTo};
    mail.subject = subject;
    mail.body = body;
    try {
        platform::net::sendMail(mail);
    } catch (const std::exception &) {
        // Unreachable, refused or dropped: the mail is a courtesy; the error is logged already.
    }
}
