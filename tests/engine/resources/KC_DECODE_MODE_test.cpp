#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/resources/KC_DECODE_MODE.h"

using KEL::KC_DECODE_MODE;
using KE_MODE = KC_DECODE_MODE::KE_MODE;

namespace {

// Loads "ahead" and leaves early, as a window load that finds nothing does.
bool fLoadAheadAndLeaveEarly(bool leave) {
    const KC_DECODE_MODE ahead(KE_MODE::kAHEAD);
    if (leave) return false;
    throw std::runtime_error("load failed");
}

}  // namespace

// A mode lasts for its scope only, nested or left early, and only on the
// thread that set it.
TEST(KC_DECODE_MODE, EveryWayOutRestoresTheModeBefore) {
    EXPECT_EQ(KC_DECODE_MODE::fCurrent(), KE_MODE::kNOW);
    {
        const KC_DECODE_MODE deferred(KE_MODE::kDEFERRED);
        {
            const KC_DECODE_MODE ahead(KE_MODE::kAHEAD);
            EXPECT_EQ(KC_DECODE_MODE::fCurrent(), KE_MODE::kAHEAD);
            KE_MODE other = KE_MODE::kAHEAD;
            std::thread([&other] { other = KC_DECODE_MODE::fCurrent(); }).join();
            EXPECT_EQ(other, KE_MODE::kNOW) << "another thread decodes at once";
        }
        EXPECT_EQ(KC_DECODE_MODE::fCurrent(), KE_MODE::kDEFERRED) << "the outer scope's mode comes back";
        EXPECT_FALSE(fLoadAheadAndLeaveEarly(true));
        EXPECT_EQ(KC_DECODE_MODE::fCurrent(), KE_MODE::kDEFERRED) << "an early return leaves nothing set";
        EXPECT_THROW(fLoadAheadAndLeaveEarly(false), std::runtime_error);
        EXPECT_EQ(KC_DECODE_MODE::fCurrent(), KE_MODE::kDEFERRED) << "nor does an exception";
    }
    EXPECT_EQ(KC_DECODE_MODE::fCurrent(), KE_MODE::kNOW);
}
