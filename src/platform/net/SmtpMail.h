#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform::net {

// One plain-text mail, sent over SMTP without authentication or encryption.
struct MailMessage
{
    QString host;
    quint16 port = 25;
    QString clientId; // the name the client gives the server in its greeting
    QString from;
    QStringList to; // each gets the mail; no copies, no blind copies, no attachments
    QString subject;
    // Lines separated by CR, LF or CR LF; each becomes one line of the mail.
    QString body;
};

// The mail as it goes over the wire after DATA: headers, a blank line and the body, every line
// ending in CR LF. Text is declared and sent as UTF-8; a subject or body with characters beyond
// ASCII is encoded (RFC 2047 words in the subject, base64 in the body) so that any server
// carries it unchanged. Line breaks in header values become blanks.
QByteArray composeMail(const MailMessage &message, const QDateTime &date);

// Sends `message`, waiting at most `timeoutSeconds` in all. Throws platform::Error with the
// client's own message when the server cannot be reached, refuses or drops the mail, or when
// an address is empty or holds line breaks or angle brackets.
void sendMail(const MailMessage &message, int timeoutSeconds = 30);

} // namespace platform::net
