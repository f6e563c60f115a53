#pragma once

#include <cstdint>

namespace game {

// What shapes the stored form of a player: whether the running edition has
// an in-app store (pack records then carry their purchase state) and the
// settings version of the user's "game.xml". The settings read and write
// these numbers; they are defined here only.
struct GG_SAVE_LAYOUT {
    // A user file that is absent or names no version: players without the best score.
    static constexpr uint32_t kOLD_VERSION = 0x10000;
    // What every save of the settings writes: players are always saved with the best score.
    static constexpr uint32_t kVERSION = 0x10100;

    bool mInApp = false;
    uint32_t mVersion = kVERSION;

    bool fHasMaxScore() const { return mVersion != kOLD_VERSION; }
    bool operator==(const GG_SAVE_LAYOUT&) const = default;
};

}  // namespace game
