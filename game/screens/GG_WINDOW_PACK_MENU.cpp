/*
 * Runs the menu bar over the pack, level, training and trophy screens: each tab closes the other
 * menu screens and opens its own, unless its screen is already open, while options and shop open
 * over them. Back steps from the levels to the packs, or off mobile fades and returns to the
 * title, closing every menu screen with skip set under the fade.
 */
#include "game/screens/GG_WINDOW_PACK_MENU.h"

#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "game/screens/GG_SCREENS_GAME.h"
#include "game/screens/GG_SCREEN_STEPS.h"
#include "game/screens/GG_WINDOW_NAMES.h"

namespace game {

namespace {
// The screens a tab replaces; the trophies are closed through the game instead.
constexpr const char* kMENU_SCREENS[] = {GG_WINDOW_NAME::kPACK_TITLE, GG_WINDOW_NAME::kPACKS,
                                         GG_WINDOW_NAME::kLEVEL_TITLE, GG_WINDOW_NAME::kLEVELS,
                                         GG_WINDOW_NAME::kTRAINING};
}  // namespace

// Off mobile the back button is left as the layout has it; on mobile it is hidden and disabled at
// each show.
void GG_WINDOW_PACK_MENU::fOnShowStart() {
    GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet();
    if (!game || !game->fIsMobilePlatform()) return;
    if (KEL::KC_GUI_OBJECT* back = mGui->fFindChild(kBACK)) {
        back->fSetEnabled(false);
        back->fSetVisible(false);
    }
}

void GG_WINDOW_PACK_MENU::fOnClick(int32_t widgetId) {
    GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet();
    if (!game || !mManager) return;
    switch (widgetId) {
        case kPACKS:
            // A tab whose screen is already open does nothing, so that screen is not closed and
            // reopened.
            if (mManager->fIsOpen(GG_WINDOW_NAME::kPACKS)) break;
            fCloseMenuScreens(false);
            fShow(GG_WINDOW_NAME::kPACKS);
            break;
        case kTROPHIES:
            // Without its page list the trophy screen was never made: the
            // screen shown stays rather than an empty one coming.
            if (mManager->fIsOpen(GG_WINDOW_NAME::kTROPHY) || !mManager->fFindWindow(GG_WINDOW_NAME::kTROPHY)) break;
            fCloseMenuScreens(false);
            game->fOpenTrophies();
            break;
        case kOPTIONS: fShow(GG_WINDOW_NAME::kOPTIONS); break;
        case kBACK: fBack(); break;
        case kSHOP: fShow(GG_WINDOW_NAME::kSHOP); break;
        case kTRAINING:
            if (mManager->fIsOpen(GG_WINDOW_NAME::kTRAINING)) break;
            fCloseMenuScreens(false);
            fShow(GG_WINDOW_NAME::kTRAINING);
            break;
        default: break;
    }
}

void GG_WINDOW_PACK_MENU::fShow(const char* name) {
    if (mManager) mManager->fShowWindow(name);
}

void GG_WINDOW_PACK_MENU::fCloseMenuScreens(bool skip) {
    // Uses mManager unchecked: fOnClick and fBackToTitle check it before calling.
    for (const char* name : kMENU_SCREENS) mManager->fHideWindow(name, skip);
    if (GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet()) game->fCloseTrophies(skip);
}

void GG_WINDOW_PACK_MENU::fBack() {
    GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet();
    // From the levels, back returns to the packs on every platform.
    if (mManager->fIsOpen(GG_WINDOW_NAME::kLEVELS)) {
        mManager->fHideWindow(GG_WINDOW_NAME::kLEVELS);
        fShow(GG_WINDOW_NAME::kPACKS);
        return;
    }
    // On mobile, away from the levels, back does nothing.
    if (game->fIsMobilePlatform()) return;
    // With no fade window nothing happens and the menu screens stay.
    fFadeThen(mManager, KEL::Closure<void()>::fBind<&GG_WINDOW_PACK_MENU::fBackToTitle>(this));
}

void GG_WINDOW_PACK_MENU::fBackToTitle() {
    GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet();
    // Every menu screen closes before the levels close and the title opens; the fade lifts last.
    if (mManager) fCloseMenuScreens(true);
    if (game) {
        game->fCloseLevels();
        game->fOpenTitle();
    }
    fEndFade(mManager);
}

}  // namespace game
