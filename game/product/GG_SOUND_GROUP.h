#pragma once

// The groups of the game's sound list ("other sound.xml"): the music, and
// every other sound. Volumes are set per group.
namespace game::GG_SOUND_GROUP {

inline constexpr const char* kMUSIC = "music";
inline constexpr const char* kSOUNDS = "sounds";

}  // namespace game::GG_SOUND_GROUP

// The sounds of the "sounds" group the code plays by name; a content test
// checks that the built sound list holds every one of kALL, so a misspelt
// name fails there rather than playing nothing. Window click sounds are
// named by the window files, not here.
namespace game::GG_SOUND {

// A cell revealed: filled, crossed, or wrongly marked.
inline constexpr const char* kCELL_FULL = "fulltileclick";
inline constexpr const char* kCELL_EMPTY = "emptytileclick";
inline constexpr const char* kCELL_ERROR = "errorclick";
// A level opening, won and lost.
inline constexpr const char* kLEVEL_SHOW = "levelshow";
inline constexpr const char* kLEVEL_WIN = "levelwin";
inline constexpr const char* kLEVEL_LOST = "levelloose";

inline constexpr const char* kALL[] = {kCELL_FULL, kCELL_EMPTY, kCELL_ERROR, kLEVEL_SHOW, kLEVEL_WIN, kLEVEL_LOST};

}  // namespace game::GG_SOUND
