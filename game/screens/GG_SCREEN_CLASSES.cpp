/*
 * Builds at compile time the table that ties each window file's "_type" text to a window class:
 * the text, a function that constructs the class from the window's XML node, the class's typeid
 * and its widget table. A second table gives windows picked by name their own widget table. Both
 * are handed out as spans over static arrays.
 */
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
#include "game/screens/GG_WINDOW_NAMES.h"
#include "game/screens/GG_WINDOW_OPTIONS.h"
#include "game/screens/GG_WINDOW_PACK.h"
#include "game/screens/GG_WINDOW_PACK_MENU.h"
#include "game/screens/GG_WINDOW_PLAYERS.h"
#include "game/screens/GG_WINDOW_SHOP.h"
#include "game/screens/GG_WINDOW_SUNIME.h"
#include "game/screens/GG_WINDOW_TITLE.h"
#include "game/screens/GG_WINDOW_TITLE_TOP.h"
#include "game/screens/GG_WINDOW_TROPHY.h"
#include "game/screens/GG_WINDOW_TROPHY_GET.h"

namespace game {

namespace {

// One instantiation per class; each row stores its address, and it passes the XML node to the
// class's constructor.
template <class T>
std::unique_ptr<KEL::G_WINDOW> fMake(const pugi::xml_node& window) {
    return std::make_unique<T>(window);
}

// A row made from the class itself: the "_type" text that names it is the
// class's own name; its maker; its widget table, which a derived class
// inherits unless it names its own.
template <class T>
constexpr KS_WINDOW_CLASS fRow(const char* type) {
    // The requires-expression is checked at compile time, so a class without kWIDGETS still
    // compiles and gets an empty table.
    if constexpr (requires { T::kWIDGETS; }) return {type, &fMake<T>, &typeid(T), T::kWIDGETS};
    else return {type, &fMake<T>, &typeid(T), {}};
}
// #T turns the class name into the row's text, so GG_WINDOW_CLASS_ROW(GG_WINDOW_SHOP) matches the
// "_type" text GG_WINDOW_SHOP exactly.
#define GG_WINDOW_CLASS_ROW(T) fRow<T>(#T)

using KEL::G_WINDOW_CONFIRM;
using KEL::G_WINDOW_EDITBOX;
using KEL::G_WINDOW_SIMPLE;

// In the order a window file's "_type" is matched.
// clang-format off
constexpr KS_WINDOW_CLASS kCLASSES[] = {
    GG_WINDOW_CLASS_ROW(GG_WINDOW_TITLE_TOP),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_TITLE),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_OPTIONS),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_PACK),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_PACK_MENU),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_PLAYERS),
    GG_WINDOW_CLASS_ROW(G_WINDOW_CONFIRM),
    GG_WINDOW_CLASS_ROW(G_WINDOW_EDITBOX),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_LEVEL),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_GAME_MENU),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_CONFIRM_EX),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_HELP),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_TROPHY),
    GG_WINDOW_CLASS_ROW(G_WINDOW_SIMPLE),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_FINISH),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_TROPHY_GET),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_SUNIME),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_SHOP),
    GG_WINDOW_CLASS_ROW(GG_WINDOW_HEALTH),
};
// clang-format on
#undef GG_WINDOW_CLASS_ROW

// The credits window is found by its name and uses the options class's credits widget table.
constexpr KS_NAMED_WINDOW kNAMED[] = {
    {GG_WINDOW_NAME::kCREDITS, GG_WINDOW_OPTIONS::kCREDITS_WIDGETS},
};

}  // namespace

// The arrays have static storage, so both spans stay valid for the whole run.
std::span<const KS_WINDOW_CLASS> fWindowClasses() { return kCLASSES; }

std::span<const KS_NAMED_WINDOW> fNamedWindows() { return kNAMED; }

}  // namespace game
