#pragma once

#include <QDateTime>

namespace platform {

// The local clock of the workstation. Everything that waits on time or asks for "today" reads
// it here, so a test can set the time and move it on by hand.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    static Clock &instance();
    // Installs a clock (nullptr returns to the system clock). The caller keeps ownership.
    static void install(Clock *clock);
};

// A clock that stands still until a test moves it.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(8, 0)))
        : m_now(std::move(start))
    {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &t) { m_now = t; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }

private:
    QDateTime m_now;
};

} // namespace platform
