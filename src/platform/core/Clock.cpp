/*
 * Keeps one clock for the whole process behind a pointer that is never null, starting with the
 * system clock.
 */
#include "Clock.h"

namespace platform {

namespace {

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

SystemClock s_system;
Clock *s_clock = &s_system;

} // namespace

Clock &Clock::instance()
{
    return *s_clock;
}

void Clock::install(Clock *clock)
{
    s_clock = clock ? clock : &s_system;
}

} // namespace platform
