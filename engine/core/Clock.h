#pragma once

#include <cstdint>

namespace eng {

/// The source of wall time for every time query of the game and the engine.
/// The system clock is installed by default; tests and simulations install a
/// ManualClock and step it, so timed rules run in milliseconds and across days.
class Clock {
public:
    virtual ~Clock() = default;

    /// Microseconds since 1970-01-01 00:00:00 GMT.
    virtual int64_t nowMicros() const = 0;
    /// Seconds to add to GMT to get local time at the given GMT instant.
    virtual int32_t localOffsetSeconds(int64_t gmtSeconds) const = 0;

    int64_t nowMillis() const { return nowMicros() / 1000; }
    int64_t nowSeconds() const { return nowMicros() / 1000000; }

    /// The installed clock; never null.
    static Clock& shared();
    /// Installs `clock` (not owned; it must outlive its installation), or the
    /// system clock again when null. Returns the clock that was installed.
    static Clock* install(Clock* clock);
};

class SystemClock final : public Clock {
public:
    int64_t nowMicros() const override;
    int32_t localOffsetSeconds(int64_t gmtSeconds) const override;
};

/// A clock that moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t startMicros = 1767225600LL * 1000000) : m_now(startMicros) {}

    int64_t nowMicros() const override { return m_now; }
    int32_t localOffsetSeconds(int64_t) const override { return m_localOffset; }

    void setNowMicros(int64_t micros) { m_now = micros; }
    void setNowSeconds(int64_t seconds) { m_now = seconds * 1000000; }
    void advanceSeconds(double seconds) { m_now += static_cast<int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5)); }
    void setLocalOffsetSeconds(int32_t offset) { m_localOffset = offset; }

private:
    int64_t m_now;
    int32_t m_localOffset = 0;
};

/// Installs a clock for the lifetime of the guard and restores the previous one.
class ScopedClock final {
public:
    explicit ScopedClock(Clock& clock) : m_previous(Clock::install(&clock)) {}
    ~ScopedClock() { Clock::install(m_previous); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* m_previous;
};

} // namespace eng
