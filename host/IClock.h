#pragma once

#include <cstdint>

// Time for the engine: a millisecond counter that wraps like a 32-bit
// multimedia timer, a sleep, and the calendar date. Tests install their own.
namespace host {

class IClock {
public:
    virtual ~IClock() = default;
    // Monotonic milliseconds; only differences mean anything.
    virtual uint32_t fTimeMs() = 0;
    // The same clock in microseconds, where fTimeMs() is its whole
    // milliseconds; clocks without finer time answer those.
    virtual uint64_t fTimeMicros() { return uint64_t{fTimeMs()} * 1000u; }
    virtual void fSleep(uint32_t ms) = 0;
    // A sleep finer than a millisecond, so that a loop waiting for its next
    // slot never spins. Clocks without one sleep whole milliseconds,
    // rounded up.
    virtual void fSleepMicros(uint32_t micros) { fSleep((micros + 999u) / 1000u); }
    // Seconds since 1970.
    virtual int64_t fDateSeconds() = 0;
};

// The clock in use (the system clock unless a test installed another).
IClock& fClock();
// Installs a clock; null restores the system clock. The caller keeps ownership.
void fSetClock(IClock* clock);

}  // namespace host
