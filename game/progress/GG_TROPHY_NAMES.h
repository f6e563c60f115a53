#pragma once

#include <cstddef>
#include <string>

// The values the game feeds the trophy list, which are the names of the
// trophies they unlock, each named once here as X(constant, name): a
// constant of each, and kALL, the list a content test checks every
// edition's trophy file against (a trophy named nowhere here can never be
// won; a misspelt name here feeds nothing).
#define GG_TROPHY_NAMES(X)                                     \
    /* After a won level and when a player becomes current. */ \
    X(kWITHOUT_HINT, "pc_tr_without_hint")                     \
    X(kWITHOUT_ERROR, "tr_without_error")                      \
    X(kWITHOUT_ERROR_MOBILE, "m_tr_without_error")             \
    X(kHINT_USE, "pc_tr_hint_use")                             \
    X(kTIME, "m_tr_time")                                      \
    X(kLIFES, "m_tr_lifes")                                    \
    X(kSTARS_1, "tr_stars_1")                                  \
    X(kSTARS_2, "tr_stars_2")                                  \
    X(kSTARS_3, "tr_stars_3")                                  \
    X(kBRONZE_COIN, "tr_bronze_coin")                          \
    X(kSILVER_COIN, "tr_silver_coin")                          \
    X(kGOLD_COIN, "tr_gold_coin")                              \
    /* Every trophy of the platform's set and every pack's. */ \
    X(kALL_TROPHIES, "tr_all_trophy")

namespace game::GG_TROPHY {

#define GG_TROPHY_CONSTANT(constant, name) inline constexpr const char* constant = name;
#define GG_TROPHY_NAME(constant, name) name,
GG_TROPHY_NAMES(GG_TROPHY_CONSTANT)
inline constexpr const char* kALL[] = {GG_TROPHY_NAMES(GG_TROPHY_NAME)};
#undef GG_TROPHY_CONSTANT
#undef GG_TROPHY_NAME

// The stars and the score each feed three trophies, one per target.
inline constexpr const char* kSTARS[] = {kSTARS_1, kSTARS_2, kSTARS_3};
inline constexpr const char* kCOINS[] = {kBRONZE_COIN, kSILVER_COIN, kGOLD_COIN};

// Besides the packs', the trophies "tr_all_trophy" waits for.
inline constexpr const char* kPC_SET[] = {kWITHOUT_HINT, kWITHOUT_ERROR, kHINT_USE, kSTARS_1, kSTARS_2, kSTARS_3};
inline constexpr const char* kMOBILE_SET[] = {kWITHOUT_ERROR_MOBILE, kLIFES, kTIME, kSTARS_1, kSTARS_2, kSTARS_3};

// A pack's trophy: its prefix and the pack's place among the packs from 1.
inline constexpr const char* kPACK_PREFIX = "tr_pack_";
inline std::string fPack(size_t ordinal) { return kPACK_PREFIX + std::to_string(ordinal + 1); }

}  // namespace game::GG_TROPHY
