/*
 * Builds a plain-text mail and hands it to an SMTP server through libcurl, which is loaded at run
 * time. sendMail() checks the addresses and the host before it touches the library, composes the
 * whole mail in memory and lets libcurl pull it piece by piece through readPayload(). The loaded
 * functions are shared by all calls, while the curl handle, the recipient list and the upload
 * belong to one call. Failures surface as Error.
 */
#include "SmtpMail.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/RuntimeLibrary.h"

#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <cstring>

namespace platform::net {

namespace {

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) > 0x7f)
            return false;
    }
    return true;
}

// A run of breaks becomes one blank (a, CR LF, CR LF, b gives "a b"), so a header value cannot
// start a header line of its own.
QString oneLine(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return QString(text).replace(breaks, QStringLiteral(" "));
}

// "=?UTF-8?B?...?=" words of at most 75 characters, folded onto continuation lines. A word
// never splits a character.
QByteArray encodedWords(const QString &text)
{
    QByteArray result;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        // CR LF and a blank continue the header; a reader drops the blank between two encoded
        // words, so the text joins up again.
        if (!result.isEmpty())
            result += "\r\n ";
        result += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character, since half of it has no UTF-8 form.
        int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        i += length - 1;
        // 45 bytes give 60 base64 characters, and the 12 around them make 72; a 46th byte would
        // give 64 and 76, over the limit of 75.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
    }
    flush();
    return result;
}

QByteArray headerText(const QString &value)
{
    const QString line = oneLine(value);
    const QByteArray utf8 = line.toUtf8();
    return isAscii(utf8) ? utf8 : encodedWords(line);
}

void checkAddress(const QString &address, const char *role)
{
    // Angle brackets are refused because sendMail() puts the address in its own pair; the form
    // with a display name and a bracketed address therefore fails here.
    static const QRegularExpression forbidden(QStringLiteral("[\\r\\n<>]"));
    if (address.trimmed().isEmpty())
        throw Error(QStringLiteral("Mail %1 address is not set").arg(QLatin1String(role)));
    if (address.contains(forbidden))
        throw Error(QStringLiteral("Mail %1 address is not valid: %2")
                        .arg(QLatin1String(role), oneLine(address)));
}

struct Upload
{
    QByteArray data;
    qsizetype position = 0;
};

// Called by libcurl whenever it wants more data; returning 0 ends the mail. With room for 400
// bytes, a mail of 1000 goes out as 400, 400, 200 and then 0.
size_t readPayload(char *buffer, size_t size, size_t count, void *user)
{
    auto *upload = static_cast<Upload *>(user);
    const size_t room = size * count;
    const size_t left = size_t(upload->data.size() - upload->position);
    const size_t n = qMin(room, left);
    memcpy(buffer, upload->data.constData() + upload->position, n);
    upload->position += qsizetype(n);
    return n;
}

// libcurl, loaded when the first mail goes out: the program starts without it and without the
// TLS, Kerberos and directory libraries it brings, which only the error mail needs.
struct CurlApi
{
    CURL *(*easyInit)() = nullptr;
    // Variadic, so the compiler checks no argument: number options must be passed as long, hence
    // 1L and long(...) in sendMail().
    CURLcode (*easySetopt)(CURL *, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL *) = nullptr;
    void (*easyCleanup)(CURL *) = nullptr;
    const char *(*easyStrerror)(CURLcode) = nullptr;
    curl_slist *(*slistAppend)(curl_slist *, const char *) = nullptr;
    void (*slistFreeAll)(curl_slist *) = nullptr;
    QString problem; // empty when every function was found
};

CurlApi loadCurl()
{
    CurlApi api;
    static QLibrary library; // stays loaded for the rest of the run
    const QString failed = loadRuntimeLibrary(library, QStringLiteral("curl"), QStringLiteral("4"),
                                              {QStringLiteral("libcurl"),
                                               QStringLiteral("libcurl-x64"),
                                               QStringLiteral("libcurl-4")});
    if (!failed.isEmpty()) {
        api.problem = failed;
        return api;
    }
    CURLcode (*globalInit)(long) = nullptr;
    resolveSymbol(library, "curl_global_init", globalInit, api.problem);
    resolveSymbol(library, "curl_easy_init", api.easyInit, api.problem);
    resolveSymbol(library, "curl_easy_setopt", api.easySetopt, api.problem);
    resolveSymbol(library, "curl_easy_perform", api.easyPerform, api.problem);
    resolveSymbol(library, "curl_easy_cleanup", api.easyCleanup, api.problem);
    resolveSymbol(library, "curl_easy_strerror", api.easyStrerror, api.problem);
    resolveSymbol(library, "curl_slist_append", api.slistAppend, api.problem);
    resolveSymbol(library, "curl_slist_free_all", api.slistFreeAll, api.problem);
    // The test of the problem comes first: with a function missing, globalInit may still be null.
    if (api.problem.isEmpty() && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        api.problem = QStringLiteral("libcurl did not start");
    return api;
}

// The loaded library; throws when it cannot be used.
const CurlApi &curlLibrary()
{
    // A failed load is kept as well, so each later mail throws the same problem without trying
    // again.
    static const CurlApi api = loadCurl(); // thread-safe, once
    if (!api.problem.isEmpty())
        throw Error(QStringLiteral("The mail client could not start: %1").arg(api.problem));
    return api;
}

} // namespace

QByteArray composeMail(const MailMessage &message, const QDateTime &date)
{
    QByteArray mail;
    mail += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    mail += "From: " + headerText(message.from) + "\r\n";
    mail += "To: " + headerText(message.to.join(QStringLiteral(", "))) + "\r\n";
    mail += "Subject: " + headerText(message.subject) + "\r\n";
    mail += "MIME-Version: 1.0\r\n";
    mail += "Content-Type: text/plain; charset=UTF-8\r\n";

    // CR LF stands first in the pattern so that it counts as one break, not as two with an empty
    // line between.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    const QStringList lines = message.body.split(lineBreak);
    const QByteArray body = lines.join(QStringLiteral("\r\n")).toUtf8();
    if (isAscii(body)) {
        mail += "Content-Transfer-Encoding: 7bit\r\n\r\n";
        mail += body;
    } else {
        mail += "Content-Transfer-Encoding: base64\r\n\r\n";
        const QByteArray encoded = body.toBase64();
        // Base64 lines hold at most 76 characters, the MIME limit: a body of 100 bytes gives 136
        // characters, on lines of 76 and 60.
        for (qsizetype i = 0; i < encoded.size(); i += 76) {
            if (i > 0)
                mail += "\r\n";
            mail += encoded.mid(i, 76);
        }
    }
    // Adds the break the last line still lacks; with an empty body the mail already ends with the
    // blank line after the headers.
    if (!mail.endsWith("\r\n"))
        mail += "\r\n";
    return mail;
}

void sendMail(const MailMessage &message, int timeoutSeconds)
{
    checkAddress(message.from, "sender");
    if (message.to.isEmpty())
        throw Error(QStringLiteral("Mail recipient address is not set"));
    for (const QString &to : message.to)
        checkAddress(to, "recipient");

    QUrl url;
    url.setScheme(QStringLiteral("smtp"));
    url.setHost(message.host.trimmed(), QUrl::StrictMode);
    url.setPort(message.port);
    // libcurl greets the server with the path of the address.
    url.setPath(QLatin1Char('/') + message.clientId.trimmed());
    if (message.host.trimmed().isEmpty() || !url.isValid())
        throw Error(QStringLiteral("Mail host is not valid: %1").arg(oneLine(message.host)));

    const CurlApi &api = curlLibrary();
    CURL *curl = api.easyInit();
    if (!curl)
        throw Error(QStringLiteral("The mail client could not start"));

    // libcurl keeps only pointers to upload, recipients and errorText, so all three must outlive
    // easyPerform().
    Upload upload {composeMail(message, Clock::instance().now()), 0};
    const QByteArray urlText = url.toEncoded();
    const QByteArray from = "<" + message.from.trimmed().toUtf8() + ">";
    curl_slist *recipients = nullptr;
    for (const QString &to : message.to)
        recipients = api.slistAppend(recipients, ("<" + to.trimmed().toUtf8() + ">").constData());

    char errorText[CURL_ERROR_SIZE] = {};
    api.easySetopt(curl, CURLOPT_URL, urlText.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
#endif
    // The mail goes straight to the configured server, never through a proxy of the session.
    api.easySetopt(curl, CURLOPT_PROXY, "");
    api.easySetopt(curl, CURLOPT_MAIL_FROM, from.constData());
    api.easySetopt(curl, CURLOPT_MAIL_RCPT, recipients);
    api.easySetopt(curl, CURLOPT_READFUNCTION, readPayload);
    api.easySetopt(curl, CURLOPT_READDATA, &upload);
    api.easySetopt(curl, CURLOPT_UPLOAD, 1L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Connecting gets at most 10 seconds of the whole: a timeout of 30 gives 10 and 30, one of 5
    // gives 5 and 5.
    api.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, long(qMin(timeoutSeconds, 10)));
    api.easySetopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
    api.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode rc = api.easyPerform(curl);
    // Freed before the result is judged, so the throw below leaks neither; errorText is a local
    // array and stays readable.
    api.slistFreeAll(recipients);
    api.easyCleanup(curl);
    if (rc != CURLE_OK) {
        const QString detail = errorText[0] ? QString::fromUtf8(errorText)
                                            : QString::fromUtf8(api.easyStrerror(rc));
        throw Error(QStringLiteral("Mail not sent: %1").arg(detail));
    }
}

} // namespace platform::net
