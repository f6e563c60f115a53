#include "game/screens/GG_SCREEN_CLASSES.h"

#include "engine/windows/G_WINDOW_CONFIRM.h"
#include "engine/windows/G_WINDOW_EDITBOX.h"
#include "engine/windows/G_WINDOW_SIMPLE.h"
#include "game/screens/GG_WINDOW_CONFIRM_EX.h"
#include "game/screens/GG_WINDOW_FINISH.h"
#include "game/screens/GG_WINDOW_GAME_MENU.h"
#include "game/screens/GG_WINDOW_HEALTH.h"
#include "game/screens/GG_WINDOW_HELP.h"
#include "game/screens/GG_WINDOW_LEVEL.h"
#include "game/screens/GG_WINDOW_OPTIONS.h"
#include "game/screens/GG_WINDOW_PACK.h"
#include "game/screens/GG_WINDOW_PACK_MENU.h"
#include "game/screens/GG_WINDOW_PAGED.h"
#include "game/screens/GG_WINDOW_PLAYERS.h"
#include "game/screens/GG_WINDOW_SHOP.h"
#include "game/screens/GG_WINDOW_SUNIME.h"
#include "game/screens/GG_WINDOW_TITLE.h"
#include "game/screens/GG_WINDOW_TITLE_TOP.h"
#include "game/screens/GG_WINDOW_TROPHY.h"
#include "game/screens/GG_WINDOW_TROPHY_GET.h"

namespace game {

namespace {

template <class T>
std::unique_ptr<KEL::G_WINDOW> fMake(const pugi::xml_node& window) {
    return std::make_unique<T>(window);
}

// The widgets each class needs from its window files. Left out: the title
// greeting's "change player" line (drawn by the window, no widget), the
// pack menu's training button (no training window), the players' spare
// button, the shop's store-provider button, and the stars and score labels
// of GG_WINDOW_SUNIME (each of its two windows shows one of them).
constexpr int32_t kTITLE_WIDGETS[] = {GG_WINDOW_TITLE::kPLAY, GG_WINDOW_TITLE::kOPTIONS, GG_WINDOW_TITLE::kEXIT};
constexpr int32_t kOPTIONS_WIDGETS[] = {
    GG_WINDOW_OPTIONS::kKEEP,    GG_WINDOW_OPTIONS::kCANCEL,     GG_WINDOW_OPTIONS::kHELP,
    GG_WINDOW_OPTIONS::kCREDITS, GG_WINDOW_OPTIONS::kFULLSCREEN, GG_WINDOW_OPTIONS::kCURSOR,
    GG_WINDOW_OPTIONS::kSOUND,   GG_WINDOW_OPTIONS::kMUSIC,      GG_WINDOW_OPTIONS::kFULLSCREEN_CAPTION};
constexpr int32_t kARROWS_WIDGETS[] = {GG_WINDOW_PAGED::kPREVIOUS, GG_WINDOW_PAGED::kNEXT};
constexpr int32_t kPACK_MENU_WIDGETS[] = {GG_WINDOW_PACK_MENU::kPACKS, GG_WINDOW_PACK_MENU::kTROPHIES,
                                          GG_WINDOW_PACK_MENU::kOPTIONS, GG_WINDOW_PACK_MENU::kBACK,
                                          GG_WINDOW_PACK_MENU::kSHOP};
constexpr int32_t kPLAYERS_WIDGETS[] = {GG_WINDOW_PLAYERS::kLIST, GG_WINDOW_PLAYERS::kNEW, GG_WINDOW_PLAYERS::kDELETE,
                                        GG_WINDOW_PLAYERS::kCHOOSE};
constexpr int32_t kCONFIRM_WIDGETS[] = {KEL::G_WINDOW_CONFIRM::kMESSAGE, KEL::G_WINDOW_CONFIRM::kYES};
constexpr int32_t kEDITBOX_WIDGETS[] = {KEL::G_WINDOW_EDITBOX::kLINEBOX, KEL::G_WINDOW_EDITBOX::kOK,
                                        KEL::G_WINDOW_EDITBOX::kCANCEL, KEL::G_WINDOW_EDITBOX::kERROR_MARK,
                                        KEL::G_WINDOW_EDITBOX::kERROR_TEXT};
constexpr int32_t kGAME_MENU_WIDGETS[] = {GG_WINDOW_GAME_MENU::kRESUME, GG_WINDOW_GAME_MENU::kRESTART,
                                          GG_WINDOW_GAME_MENU::kLEAVE, GG_WINDOW_GAME_MENU::kOPTIONS,
                                          GG_WINDOW_GAME_MENU::kSHOP};
constexpr int32_t kHELP_WIDGETS[] = {GG_WINDOW_HELP::kCLOSE, GG_WINDOW_HELP::kPREVIOUS, GG_WINDOW_HELP::kNEXT};
constexpr int32_t kFINISH_WIDGETS[] = {GG_WINDOW_FINISH::kNEXT,        GG_WINDOW_FINISH::kRESTART,
                                       GG_WINDOW_FINISH::kBACK,        GG_WINDOW_FINISH::kLABEL_TIME,
                                       GG_WINDOW_FINISH::kLABEL_HINTS, GG_WINDOW_FINISH::kLABEL_ERRORS,
                                       GG_WINDOW_FINISH::kLABEL_SCORE, GG_WINDOW_FINISH::kLABEL_BEST_TIME,
                                       GG_WINDOW_FINISH::kLABEL_LEVEL, GG_WINDOW_FINISH::kLABEL_TOTAL};
constexpr int32_t kTROPHY_GET_WIDGETS[] = {GG_WINDOW_TROPHY_GET::kCLOSE, GG_WINDOW_TROPHY_GET::kPICTURE,
                                           GG_WINDOW_TROPHY_GET::kBONUS};
constexpr int32_t kSHOP_WIDGETS[] = {GG_WINDOW_SHOP::kCLOSE, GG_WINDOW_SHOP::kSCORE};
constexpr int32_t kHEALTH_WIDGETS[] = {GG_WINDOW_HEALTH::kCOUNT, GG_WINDOW_HEALTH::kCOUNTDOWN};

constexpr KS_WINDOW_CLASS kCLASSES[] = {
    {"GG_WINDOW_TITLE_TOP", &fMake<GG_WINDOW_TITLE_TOP>, {}},
    {"GG_WINDOW_TITLE", &fMake<GG_WINDOW_TITLE>, kTITLE_WIDGETS},
    {"GG_WINDOW_OPTIONS", &fMake<GG_WINDOW_OPTIONS>, kOPTIONS_WIDGETS},
    {"GG_WINDOW_PACK", &fMake<GG_WINDOW_PACK>, kARROWS_WIDGETS},
    {"GG_WINDOW_PACK_MENU", &fMake<GG_WINDOW_PACK_MENU>, kPACK_MENU_WIDGETS},
    {"GG_WINDOW_PLAYERS", &fMake<GG_WINDOW_PLAYERS>, kPLAYERS_WIDGETS},
    {"G_WINDOW_CONFIRM", &fMake<KEL::G_WINDOW_CONFIRM>, kCONFIRM_WIDGETS},
    {"G_WINDOW_EDITBOX", &fMake<KEL::G_WINDOW_EDITBOX>, kEDITBOX_WIDGETS},
    {"GG_WINDOW_LEVEL", &fMake<GG_WINDOW_LEVEL>, kARROWS_WIDGETS},
    {"GG_WINDOW_GAME_MENU", &fMake<GG_WINDOW_GAME_MENU>, kGAME_MENU_WIDGETS},
    {"GG_WINDOW_CONFIRM_EX", &fMake<GG_WINDOW_CONFIRM_EX>, kCONFIRM_WIDGETS},
    {"GG_WINDOW_HELP", &fMake<GG_WINDOW_HELP>, kHELP_WIDGETS},
    {"GG_WINDOW_TROPHY", &fMake<GG_WINDOW_TROPHY>, kARROWS_WIDGETS},
    {"G_WINDOW_SIMPLE", &fMake<KEL::G_WINDOW_SIMPLE>, {}},
    {"GG_WINDOW_FINISH", &fMake<GG_WINDOW_FINISH>, kFINISH_WIDGETS},
    {"GG_WINDOW_TROPHY_GET", &fMake<GG_WINDOW_TROPHY_GET>, kTROPHY_GET_WIDGETS},
    {"GG_WINDOW_SUNIME", &fMake<GG_WINDOW_SUNIME>, {}},
    {"GG_WINDOW_SHOP", &fMake<GG_WINDOW_SHOP>, kSHOP_WIDGETS},
    {"GG_WINDOW_HEALTH", &fMake<GG_WINDOW_HEALTH>, kHEALTH_WIDGETS},
};

}  // namespace

std::span<const KS_WINDOW_CLASS> fWindowClasses() { return kCLASSES; }

}  // namespace game
