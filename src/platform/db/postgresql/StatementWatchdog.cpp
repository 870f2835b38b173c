#include "StatementWatchdog.h"

#include <QLibrary>
#include <QSqlDriver>
#include <QVariant>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace platform::db {

namespace {

using Clock = std::chrono::steady_clock;

// libpq's PQsocket, from the library Qt's PostgreSQL driver loaded (resolved at run time, so
// that the program links no libpq of its own and runs where the driver is missing).
using SocketOf = int (*)(const void *conn);

SocketOf socketFunction()
{
    static const SocketOf f = [] {
#ifdef Q_OS_WIN
        QLibrary lib(QStringLiteral("libpq"));
#else
        QLibrary lib(QStringLiteral("pq"), 5);
#endif
        return reinterpret_cast<SocketOf>(lib.resolve("PQsocket"));
    }();
    return f;
}

class Watchdog
{
public:
    static Watchdog &instance()
    {
        static Watchdog w;
        return w;
    }

    std::uint64_t add(Clock::time_point deadline, std::intptr_t socket)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        const std::uint64_t id = ++m_next;
        m_watches.emplace(id, Watch {deadline, socket});
        m_wake.notify_one();
        return id;
    }
    // After this returns the socket is never touched for `id` again: the statement's session
    // may close it.
    void remove(std::uint64_t id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_watches.erase(id);
    }

    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    struct Watch
    {
        Clock::time_point deadline;
        std::intptr_t socket;
    };

    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            Clock::time_point next = Clock::time_point::max();
            const Clock::time_point now = Clock::now();
            for (auto it = m_watches.begin(); it != m_watches.end();) {
                if (it->second.deadline <= now) {
                    // The waiting call sees its socket closed and returns; the session is
                    // lost to the program from here on.
#ifdef Q_OS_WIN
                    ::shutdown(SOCKET(it->second.socket), SD_BOTH);
#else
                    ::shutdown(int(it->second.socket), SHUT_RDWR);
#endif
                    it = m_watches.erase(it);
                    continue;
                }
                next = std::min(next, it->second.deadline);
                ++it;
            }
            if (next == Clock::time_point::max())
                m_wake.wait(lock);
            else
                m_wake.wait_until(lock, next);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<std::uint64_t, Watch> m_watches;
    std::uint64_t m_next = 0;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace

std::shared_ptr<void> watchStatement(const QSqlDriver *driver, int seconds)
{
    if (seconds <= 0 || !driver || !driver->isOpen())
        return {};
    const QVariant handle = driver->handle();
    // Qt's driver hands libpq's connection out under its struct's name.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return {};
    const void *conn = *static_cast<void *const *>(handle.constData());
    const SocketOf socketOf = socketFunction();
    if (!conn || !socketOf)
        return {};
    const int socket = socketOf(conn);
    if (socket < 0)
        return {};
    Watchdog &w = Watchdog::instance();
    const std::uint64_t id = w.add(Clock::now() + std::chrono::seconds(seconds), socket);
    return std::shared_ptr<void>(nullptr, [id](void *) { Watchdog::instance().remove(id); });
}

} // namespace platform::db
