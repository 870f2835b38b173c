/*
 * Checks mail composition on the raw bytes of composeMail and sending through sendMail against a
 * local SmtpListener. The tests start from the message of sample() and change the fields they are
 * about. Composed or received mail goes through parse(), and encoded headers then through
 * decodeWords(), so comparisons are made on decoded text rather than on one particular encoding.
 * The sending tests block in sendMail while the listener answers from its own thread, and then
 * read what it recorded.
 */
#include "platform/core/Error.h"
#include "platform/net/SmtpMail.h"

#include "SmtpListener.h"

#include <QtTest>

using platform::net::MailMessage;

namespace {

MailMessage sample(quint16 port)
{
    MailMessage m;
    m.host = QStringLiteral("127.0.0.1");
    m.port = port;
    m.clientId = QStringLiteral("ws-07");
    m.from = QStringLiteral("rpqlx@factory.test");
    m.to = QStringList {QStringLiteral("support@factory.test")};
    m.subject = QStringLiteral("Error QLX ใบขนสินค้า");
    m.body = QStringLiteral("[User = ADMIN] \rLocal IP = 10.0.0.5\rไม่ได้ป้อนข้อมูลลูกค้า\r");
    return m;
}

// Headers of a mail as name -> value (continuation lines unfolded), and its body.
struct Parsed
{
    // Keys are lower-cased by parse(), so look them up that way; a header that occurs twice keeps
    // only its last value.
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

Parsed parse(const QByteArray &mail)
{
    Parsed p;
    const qsizetype split = mail.indexOf("\r\n\r\n");
    const QByteArray head = mail.left(split);
    p.body = mail.mid(split + 4);
    QByteArray last;
    for (const QByteArray &line : head.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        // A folded line is joined without its leading white space, so two encoded words end up as
        // "...?==?UTF-8?B?...", which decodeWords() takes one after the other.
        if ((l.startsWith(' ') || l.startsWith('\t')) && !last.isEmpty()) {
            p.headers[last] += l.trimmed();
            continue;
        }
        // Only the first colon separates name from value; the ones in a time such as 09:30:00 stay
        // in the value.
        const qsizetype colon = l.indexOf(':');
        last = l.left(colon).toLower();
        p.headers[last] = l.mid(colon + 1).trimmed();
    }
    return p;
}

// Decodes "=?UTF-8?B?...?=" words that follow one another.
QString decodeWords(const QByteArray &value)
{
    QString text;
    QByteArray rest = value;
    while (rest.startsWith("=?UTF-8?B?")) {
        // The search starts at 10, the length of "=?UTF-8?B?". Each word is decoded by itself, so
        // a Thai character split between two words would come out damaged and fail the comparison.
        const qsizetype end = rest.indexOf("?=", 10);
        text += QString::fromUtf8(QByteArray::fromBase64(rest.mid(10, end - 10)));
        rest = rest.mid(end + 2).trimmed();
    }
    return text + QString::fromUtf8(rest);
}

} // namespace

class TestSmtpMail : public QObject
{
    Q_OBJECT

private slots:
    void composeThai();
    void composeAsciiAndHeaderBreaks();
    void sendsToListener();
    void refusedRecipientFails();
    void closedPortFails();
    void badSettingsFail_data();
    void badSettingsFail();
};

void TestSmtpMail::composeThai()
{
    // The fixed date and time make the Date header predictable.
    const QByteArray mail
        = platform::net::composeMail(sample(25), QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    // Nothing beyond ASCII on the wire; every line ends in CR LF and stays short.
    for (const char c : mail)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
    for (const QByteArray &line : mail.split('\n')) {
        QVERIFY(line.size() <= 78);
        // Splitting at LF leaves an empty piece after the final line break; a blank line within
        // the mail is still "\r" here.
        QVERIFY(line.isEmpty() || line.endsWith('\r'));
    }
    const Parsed p = parse(mail);
    QCOMPARE(p.headers.value("content-type"), QByteArray("text/plain; charset=UTF-8"));
    QCOMPARE(p.headers.value("content-transfer-encoding"), QByteArray("base64"));
    QCOMPARE(decodeWords(p.headers.value("subject")), QString("Error QLX ใบขนสินค้า"));
    QCOMPARE(p.headers.value("from"), QByteArray("rpqlx@factory.test"));
    QCOMPARE(p.headers.value("to"), QByteArray("support@factory.test"));
    // The weekday is optional in a Date header, so both forms pass; the zone is left unchecked
    // because it depends on the machine.
    QVERIFY(p.headers.value("date").startsWith("04 Mar 2026 09:30:00")
            || p.headers.value("date").startsWith("Wed, 04 Mar 2026 09:30:00"));
    // Each CR of the text is one line break.
    QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(p.body)),
             QString("[User = ADMIN] \r\nLocal IP = 10.0.0.5\r\nไม่ได้ป้อนข้อมูลลูกค้า\r\n"));
}

void TestSmtpMail::composeAsciiAndHeaderBreaks()
{
    MailMessage m = sample(25);
    // Written out unchanged, this subject would start a Bcc header of its own; the break has to
    // become a single space.
    m.subject = QStringLiteral("Error QLX\r\nBcc: everyone@elsewhere.test");
    m.body = QStringLiteral("line one\rline two\nline three");
    const Parsed p = parse(platform::net::composeMail(m, QDateTime::currentDateTime()));
    QCOMPARE(p.headers.value("subject"), QByteArray("Error QLX Bcc: everyone@elsewhere.test"));
    QVERIFY(!p.headers.contains("bcc"));
    QCOMPARE(p.headers.value("content-transfer-encoding"), QByteArray("7bit"));
    QCOMPARE(p.body, QByteArray("line one\r\nline two\r\nline three\r\n"));
}

void TestSmtpMail::sendsToListener()
{
    SmtpListener listener;
    platform::net::sendMail(sample(listener.port()), 10);
    const SmtpListener::Session s = listener.session();
    QCOMPARE(s.helo, QByteArray("ws-07"));
    QCOMPARE(s.mailFrom, QByteArray("<rpqlx@factory.test>"));
    QCOMPARE(s.recipients, QList<QByteArray> {"<support@factory.test>"});
    QVERIFY(s.quit);
    const Parsed p = parse(s.data);
    QCOMPARE(decodeWords(p.headers.value("subject")), QString("Error QLX ใบขนสินค้า"));
    QVERIFY(QString::fromUtf8(QByteArray::fromBase64(p.body)).contains("ไม่ได้ป้อนข้อมูลลูกค้า"));
}

void TestSmtpMail::refusedRecipientFails()
{
    SmtpListener listener(true);
    QVERIFY_THROWS_EXCEPTION(platform::Error, platform::net::sendMail(sample(listener.port()), 10));
    // session() waits for the connection to end, so empty data shows that no mail text followed
    // the 550.
    QCOMPARE(listener.session().data, QByteArray());
}

void TestSmtpMail::closedPortFails()
{
    QElapsedTimer timer;
    timer.start();
    try {
        platform::net::sendMail(sample(closedLocalPort()), 10);
        QFAIL("no error for a closed port");
    } catch (const platform::Error &e) {
        QVERIFY2(e.message().startsWith("Mail not sent"), qPrintable(e.message()));
    }
    // A refused connection must be reported promptly, not after a long wait.
    QVERIFY(timer.elapsed() < 5000);
}

void TestSmtpMail::badSettingsFail_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("no host") << ""
                             << "a@b.test"
                             << "c@d.test";
    QTest::newRow("no sender") << "127.0.0.1"
                               << ""
                               << "c@d.test";
    QTest::newRow("no recipient") << "127.0.0.1"
                                  << "a@b.test"
                                  << "";
    // Put into RCPT TO as it stands, this value would add a second command naming another
    // recipient.
    QTest::newRow("line break in the recipient") << "127.0.0.1"
                                                 << "a@b.test"
                                                 << "c@d.test\r\nRCPT TO:<x@y.test>";
    QTest::newRow("angle bracket in the sender") << "127.0.0.1"
                                                 << "a@b.test>"
                                                 << "c@d.test";
}

void TestSmtpMail::badSettingsFail()
{
    QFETCH(QString, host);
    QFETCH(QString, from);
    QFETCH(QString, to);
    SmtpListener listener;
    MailMessage m = sample(listener.port());
    m.host = host;
    m.from = from;
    // In the "no recipient" row this is a list holding one empty string, not an empty list.
    m.to = QStringList {to};
    QVERIFY_THROWS_EXCEPTION(platform::Error, platform::net::sendMail(m, 5));
    // The settings must be rejected before a connection is made, not by a server's reply.
    QCOMPARE(listener.connections(), 0);
}

QTEST_GUILESS_MAIN(TestSmtpMail)
#include "tst_smtpmail.moc"
