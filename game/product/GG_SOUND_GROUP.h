#pragma once

// The groups of the game's sound list ("other sound.xml"): the music, and
// every other sound. Volumes are set per group.
namespace game::GG_SOUND_GROUP {

inline constexpr const char* kMUSIC = "music";
inline constexpr const char* kSOUNDS = "sounds";

}  // namespace game::GG_SOUND_GROUP

// The sounds of the "sounds" group the code plays by name, each named once
// here as X(constant, name): a constant of each, and kALL, the list a
// content test checks the built sound list against, so a misspelt name
// fails there rather than playing nothing. Window click sounds are named by
// the window files, not here.
#define GG_SOUND_NAMES(X)                                      \
    /* A cell revealed: filled, crossed, or wrongly marked. */ \
    X(kCELL_FULL, "fulltileclick")                             \
    X(kCELL_EMPTY, "emptytileclick")                           \
    X(kCELL_ERROR, "errorclick")                               \
    /* A level opening, won and lost. */                       \
    X(kLEVEL_SHOW, "levelshow")                                \
    X(kLEVEL_WIN, "levelwin")                                  \
    X(kLEVEL_LOST, "levelloose")

namespace game::GG_SOUND {

#define GG_SOUND_CONSTANT(constant, name) inline constexpr const char* constant = name;
#define GG_SOUND_NAME(constant, name) name,
GG_SOUND_NAMES(GG_SOUND_CONSTANT)
inline constexpr const char* kALL[] = {GG_SOUND_NAMES(GG_SOUND_NAME)};
#undef GG_SOUND_CONSTANT
#undef GG_SOUND_NAME

}  // namespace game::GG_SOUND
