// System clock over POSIX.
// Provides: the default host::IClock (CLOCK_MONOTONIC in 32-bit ms, sleeps
// in milliseconds and in microseconds, time()), and the clock switch tests
// use.
// Does not provide: timer-resolution changes (Linux sleeps are fine-grained).
#include <cerrno>
#include <ctime>
#include <thread>

#include "host/IClock.h"

namespace host {

namespace {

class PosixClock final : public IClock {
public:
    uint32_t fTimeMs() override { return static_cast<uint32_t>(fTimeMicros() / 1000u); }
    uint64_t fTimeMicros() override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
    }
    void fSleep(uint32_t ms) override {
        if (ms == 0) {
            std::this_thread::yield();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    void fSleepMicros(uint32_t micros) override {
        if (micros == 0) return;
        timespec rest{static_cast<time_t>(micros / 1000000u), static_cast<long>(micros % 1000000u) * 1000L};
        // A signal handled meanwhile cuts the sleep short: sleep the rest.
        while (clock_nanosleep(CLOCK_MONOTONIC, 0, &rest, &rest) == EINTR) {
        }
    }
    int64_t fDateSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
};

PosixClock gSystemClock;
IClock* gClock = nullptr;

}  // namespace

IClock& fClock() { return gClock ? *gClock : gSystemClock; }

void fSetClock(IClock* clock) { gClock = clock; }

}  // namespace host
