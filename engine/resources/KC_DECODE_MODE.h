#pragma once

#include <cstdint>

namespace KEL {

// How the pictures this thread loads through the repository are decoded,
// for as long as the guard lives: the mode in force before comes back on
// every way out of the scope, so no caller leaves a mode behind for the next
// load. Per thread; decoding at once is the default.
class KC_DECODE_MODE {
public:
    enum class KE_MODE : uint8_t {
        // Decoded while loading.
        kNOW,
        // The file is kept and decoded when first drawn: windows loaded ahead
        // of need hold no pixels until they are shown.
        kDEFERRED,
        // Decoded on the renderer's decoding thread at once, also for
        // pictures found loaded and waiting; the caller waits for the
        // renderer's decodes before it shows them.
        kAHEAD,
    };

    explicit KC_DECODE_MODE(KE_MODE mode);
    ~KC_DECODE_MODE();
    KC_DECODE_MODE(const KC_DECODE_MODE&) = delete;
    KC_DECODE_MODE& operator=(const KC_DECODE_MODE&) = delete;

    // The mode in force on this thread.
    static KE_MODE fCurrent();

private:
    KE_MODE mPrevious;
};

}  // namespace KEL
