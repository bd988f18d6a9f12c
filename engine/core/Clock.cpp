/*
 * Holds the replaceable process-wide clock and the system clock it falls back on.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {

namespace {
SystemClock g_systemClock;
Clock* g_clock = &g_systemClock;
} // namespace

Clock& Clock::shared() { return *g_clock; }

Clock* Clock::install(Clock* clock) {
    Clock* previous = g_clock;
    g_clock = clock ? clock : &g_systemClock;
    // Null stands for the system clock, so the result can be handed back to install() as it is.
    return previous == &g_systemClock ? nullptr : previous;
}

int64_t SystemClock::nowMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t SystemClock::localOffsetSeconds(int64_t gmtSeconds) const {
    const time_t t = static_cast<time_t>(gmtSeconds);
    struct tm local {};
    localtime_r(&t, &local);
    // The offset belongs to the given instant, so it follows daylight saving.
    return static_cast<int32_t>(local.tm_gmtoff);
}

} // namespace eng
