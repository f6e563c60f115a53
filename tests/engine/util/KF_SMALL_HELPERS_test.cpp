/*
 * Checks small helpers: time texts, hot-spot names, float bits and clamped conversions. It also
 * checks KC_PTR_LIST, which owns objects given as unique pointers and deletes them on erase or
 * when it is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/util/KC_PTR_LIST.h"
#include "engine/util/KF_SMALL_HELPERS.h"

using namespace KEL;

TEST(KF_SMALL_HELPERS, TimeTexts) {
    EXPECT_EQ(fTimeToString(0), L"00:00");
    // Seconds are cut, not rounded, so 59.9 shows 00:59. Hours appear only from 3600 and may run
    // past two digits.
    EXPECT_EQ(fTimeToString(59.9), L"00:59");
    EXPECT_EQ(fTimeToString(61), L"01:01");
    EXPECT_EQ(fTimeToString(3599.99), L"59:59");
    EXPECT_EQ(fTimeToString(3600), L"01:00:00");
    EXPECT_EQ(fTimeToString(3725), L"01:02:05");
    EXPECT_EQ(fTimeToString(36000), L"10:00:00");
    EXPECT_EQ(fTimeToString(360000), L"100:00:00");
    // Damaged values never give negative or undefined texts.
    EXPECT_EQ(fTimeToString(-5), L"00:00");
    EXPECT_EQ(fTimeToString(std::nan("")), L"00:00");
    // A huge value gives 596523:14:07, which is 2147483647 seconds split into 596523 hours, 14
    // minutes and 7 seconds.
    EXPECT_EQ(fTimeToString(1e300), L"596523:14:07");
}

TEST(KF_SMALL_HELPERS, HotSpotsAndFloatBits) {
    EXPECT_EQ(fHotSpotFromString("HS_UL"), 0);
    EXPECT_EQ(fHotSpotFromString("HS_MU"), 1);
    EXPECT_EQ(fHotSpotFromString("HS_MD"), 7);
    EXPECT_EQ(fHotSpotFromString("HS_DR"), 8);
    // Names match exactly and by case. Lower case, a trailing space or an empty text all fall back
    // to 4.
    EXPECT_EQ(fHotSpotFromString("hs_mid"), 4);
    EXPECT_EQ(fHotSpotFromString("HS_UL "), 4);
    EXPECT_EQ(fHotSpotFromString(""), 4);
    // fFloatToDword returns the float's bit pattern, with the sign bit set for -2.
    EXPECT_EQ(fFloatToDword(1.0f), 0x3F800000u);
    EXPECT_EQ(fFloatToDword(-2.0f), 0xC0000000u);
}

namespace {
// Counts live objects in a static shared by both structs. The virtual destructor lets the list
// delete a KS_DERIVED through a KS_COUNTED pointer and still run ~KS_DERIVED.
struct KS_COUNTED {
    static inline int sAlive = 0;
    KS_COUNTED() { ++sAlive; }
    virtual ~KS_COUNTED() { --sAlive; }
};
struct KS_DERIVED : KS_COUNTED {
    static inline int sGone = 0;
    ~KS_DERIVED() override { ++sGone; }
};
}  // namespace

TEST(KC_PTR_LIST, OwnsAndDeletesThroughTheVirtualDestructor) {
    // Reset so the count covers this test alone; sAlive is expected to start at 0.
    KS_DERIVED::sGone = 0;
    {
        KC_PTR_LIST<KS_COUNTED> list;
        auto owned = std::make_unique<KS_DERIVED>();
        const KS_DERIVED* first = owned.get();
        list.fAdd(std::move(owned));
        list.fAdd(std::make_unique<KS_COUNTED>());
        list.fAdd(std::make_unique<KS_DERIVED>());
        EXPECT_EQ(KS_COUNTED::sAlive, 3);
        // Erasing by raw pointer destroys the object at once, so sGone becomes 1. A second erase
        // of the same pointer finds nothing.
        EXPECT_TRUE(list.fErase(first));
        EXPECT_EQ(KS_DERIVED::sGone, 1);
        EXPECT_FALSE(list.fErase(first)) << "already gone";
        EXPECT_EQ(list.fSize(), 2u);
    }
    // Leaving the scope destroys the list and the two objects it still owns, one of them a
    // KS_DERIVED.
    EXPECT_EQ(KS_COUNTED::sAlive, 0);
    EXPECT_EQ(KS_DERIVED::sGone, 2);
}

TEST(KF_SMALL_HELPERS, ClampedConversionsNeverLeaveTheirRange) {
    // fClampToInt truncates toward zero, saturates at the int32 limits and maps NaN to 0.
    // fClampFloat keeps a value within plus or minus the limit and also maps NaN to 0.
    EXPECT_EQ(fClampToInt(12.9), 12);
    EXPECT_EQ(fClampToInt(-12.9), -12);
    EXPECT_EQ(fClampToInt(1e12), INT32_MAX);
    EXPECT_EQ(fClampToInt(-std::numeric_limits<double>::infinity()), INT32_MIN);
    EXPECT_EQ(fClampToInt(std::nan("")), 0);
    EXPECT_EQ(fClampFloat(5.0f, 2.0f), 2.0f);
    EXPECT_EQ(fClampFloat(-5.0f, 2.0f), -2.0f);
    EXPECT_EQ(fClampFloat(std::nanf(""), 2.0f), 0.0f);
}
