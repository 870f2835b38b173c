#pragma once

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

// A tiny SMTP server on 127.0.0.1 for tests: it answers one client in a thread of its own (the
// mail client blocks the test's thread), speaks just enough of the protocol and records what
// it was told. With `refuseRecipient` it answers RCPT with 550.
class SmtpListener
{
public:
    struct Session
    {
        QByteArray helo; // the name given in EHLO/HELO
        QByteArray mailFrom; // MAIL FROM argument
        QList<QByteArray> recipients; // RCPT TO arguments
        QByteArray data; // the DATA text, dot-unstuffed, without the final dot
        bool quit = false;
    };

    explicit SmtpListener(bool refuseRecipient = false)
        : m_refuse(refuseRecipient)
    {
        std::promise<quint16> port;
        std::future<quint16> ready = port.get_future();
        m_thread = std::thread([this, p = std::move(port)]() mutable { run(p); });
        m_port = ready.get();
    }
    ~SmtpListener()
    {
        m_stop = true;
        m_thread.join();
    }

    quint16 port() const { return m_port; }
    // Waits until the client quit or dropped the line (at most `ms`); then the session.
    Session session(int ms = 10000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!m_done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::lock_guard lock(m_mutex);
        return m_session;
    }
    int connections() const { return m_connections; }

private:
    void run(std::promise<quint16> &port)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port.set_value(server.serverPort());
        while (!m_stop) {
            if (!server.waitForNewConnection(50))
                continue;
            QTcpSocket *socket = server.nextPendingConnection();
            ++m_connections;
            serve(*socket);
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->waitForDisconnected(1000);
            delete socket;
            m_done = true;
        }
    }

    static QByteArray readLine(QTcpSocket &socket)
    {
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(5000))
                return {};
        }
        return socket.readLine();
    }

    static void reply(QTcpSocket &socket, const QByteArray &line)
    {
        socket.write(line + "\r\n");
        socket.waitForBytesWritten(1000);
    }

    void serve(QTcpSocket &socket)
    {
        reply(socket, "220 rpqlx-test ESMTP");
        for (;;) {
            const QByteArray line = readLine(socket);
            if (line.isEmpty())
                return;
            const QByteArray command = line.trimmed();
            const QByteArray verb = command.left(4).toUpper();
            std::lock_guard lock(m_mutex);
            if (verb == "EHLO" || verb == "HELO") {
                m_session.helo = command.mid(5).trimmed();
                reply(socket, "250 rpqlx-test");
            } else if (verb == "MAIL") {
                m_session.mailFrom = command.mid(command.indexOf(':') + 1).trimmed();
                reply(socket, "250 OK");
            } else if (verb == "RCPT") {
                m_session.recipients << command.mid(command.indexOf(':') + 1).trimmed();
                reply(socket, m_refuse ? "550 no such mailbox" : "250 OK");
            } else if (verb == "DATA") {
                reply(socket, "354 go ahead");
                QByteArray data;
                for (;;) {
                    QByteArray l = readLine(socket);
                    if (l.isEmpty() || l == ".\r\n")
                        break;
                    if (l.startsWith(".."))
                        l.remove(0, 1);
                    data += l;
                }
                m_session.data = data;
                reply(socket, "250 queued");
            } else if (verb == "QUIT") {
                m_session.quit = true;
                reply(socket, "221 bye");
                return;
            } else {
                reply(socket, "250 OK");
            }
        }
    }

    bool m_refuse;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_done {false};
    std::atomic<int> m_connections {0};
    std::mutex m_mutex;
    Session m_session;
};

// A port on 127.0.0.1 where nobody listens (taken and given back at once).
inline quint16 closedLocalPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}
