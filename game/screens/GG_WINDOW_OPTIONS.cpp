/*
 * Edits the current player's volumes, cursor and full screen, applying each change as it is made.
 * At each show fOnShowStart copies the player into mBackup and keeps the game's full-screen state,
 * then fFillWidgets sets the widgets from them. Clicks and slider drags call fApply, which writes
 * the widgets to the player and the game; cancel calls fRestore, which writes the kept values back
 * instead; keep saves. On mobile the cursor and full-screen rows are neither filled nor applied.
 */
#include "game/screens/GG_WINDOW_OPTIONS.h"

#include <cmath>
#include <vector>

#include "engine/gui/KC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/KC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "game/profile/GG_PLAYER.h"
#include "game/screens/GG_SCREENS_GAME.h"
#include "game/screens/GG_SCREEN_STEPS.h"
#include "game/screens/GG_WINDOW_NAMES.h"

namespace game {

GG_WINDOW_OPTIONS::GG_WINDOW_OPTIONS(const pugi::xml_node& node) : G_WINDOW(node) {}

GG_WINDOW_OPTIONS::~GG_WINDOW_OPTIONS() = default;

// A fresh copy of the player at every show is the one undo there is.
void GG_WINDOW_OPTIONS::fOnShowStart() {
    GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet();
    // With no current player nothing is filled and mPlayer stays null, so fApply and fRestore do
    // nothing until a later show finds one.
    mPlayer = game ? game->fGetCurrentPlayer() : nullptr;
    if (!mPlayer) return;
    mBackup = std::make_unique<GG_PLAYER>(*mPlayer);
    // The game's full-screen state, not the player's, is what cancel returns to.
    mFullscreen = game->fIsFullscreen();
    fFillWidgets();
}

void GG_WINDOW_OPTIONS::fFillWidgets() {
    GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet();
    if (auto* music = fFindWidget<KEL::KC_GUI_SIMPLE_SLIDER>(*this, kMUSIC))
        music->fSetValue(mPlayer->fGetMusicVolume() / kVOLUME_SCALE);
    if (auto* sound = fFindWidget<KEL::KC_GUI_SIMPLE_SLIDER>(*this, kSOUND))
        sound->fSetValue(mPlayer->fGetSoundVolume() / kVOLUME_SCALE);
    // On mobile the cursor and full-screen rows keep what the layout gives them.
    if (game->fIsMobilePlatform()) return;
    if (auto* cursor = fFindWidget<KEL::KC_GUI_CHECKBOX_INTERFACE>(*this, kCURSOR))
        cursor->fSetChecked(mPlayer->fGetGameCursor(), true);
    // A forced full screen leaves the row out before the box is filled, and a row left out is not
    // checked.
    fOfferFullscreen(!game->fIsFullscreenForced());
    auto* fullscreen = fFindWidget<KEL::KC_GUI_CHECKBOX_INTERFACE>(*this, kFULLSCREEN);
    if (fullscreen && mFullscreenOffered) fullscreen->fSetChecked(mFullscreen, true);
}

void GG_WINDOW_OPTIONS::fOfferFullscreen(bool offered) {
    mFullscreenOffered = offered;
    auto* box = fFindWidget<KEL::KC_GUI_OBJECT>(*this, kFULLSCREEN);
    auto* caption = fFindWidget<KEL::KC_GUI_WLABEL>(*this, kFULLSCREEN_CAPTION);
    // Without both widgets nothing moves and only mFullscreenOffered changes, which still decides
    // whether fApply sets the full screen.
    if (!box || !caption) return;
    box->fSetEnabled(offered);
    box->fSetVisible(offered);
    caption->fSetVisible(offered);
    // Half the distance from the full-screen row to the nearest other, as
    // the layout places them (rows closed up are that much nearer now).
    const float rowY = box->fGetTransform().fGetPos3().y;
    std::vector<KEL::KC_GUI_OBJECT*> rows;
    float pitch = 0.0f;
    for (int32_t id : {kSOUND, kSOUND_CAPTION, kMUSIC, kMUSIC_CAPTION, kCURSOR, kCURSOR_CAPTION}) {
        KEL::KC_GUI_OBJECT* row = fFindWidget<KEL::KC_GUI_OBJECT>(*this, id);
        if (!row) continue;
        // The nearest non-zero distance from the full-screen row, as the layout first placed the
        // rows: adding mRowsClosedBy undoes an earlier close-up. Example: rows at 100 and 140
        // round a full-screen row at 120 give a pitch of 20 whether or not they are closed up.
        const float distance = std::fabs(row->fGetTransform().fGetPos3().y - rowY) + mRowsClosedBy;
        if (distance > 0.0f && (pitch == 0.0f || distance < pitch)) pitch = distance;
        rows.push_back(row);
    }
    const float closeBy = offered ? 0.0f : pitch / 2.0f;
    // Calling again with the same choice moves nothing.
    if (closeBy == mRowsClosedBy) return;
    for (KEL::KC_GUI_OBJECT* row : rows) {
        const KEL::KS_VEC3 at = row->fGetTransform().fGetPos3();
        const float toward = at.y < rowY ? 1.0f : -1.0f;
        // Each row moves by the change from its present close-up, toward the full-screen row.
        // Example: closing by 10 moves 100 to 110 and 140 to 130; offering the row again moves
        // them back by 10.
        row->fSetPosition(at.x, at.y + toward * (closeBy - mRowsClosedBy), at.z);
    }
    mRowsClosedBy = closeBy;
}

void GG_WINDOW_OPTIONS::fApply() {
    GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet();
    if (!mPlayer || !game) return;
    if (!game->fIsMobilePlatform()) {
        auto* cursor = fFindWidget<KEL::KC_GUI_CHECKBOX_INTERFACE>(*this, kCURSOR);
        auto* fullscreen = fFindWidget<KEL::KC_GUI_CHECKBOX_INTERFACE>(*this, kFULLSCREEN);
        // A missing cursor box turns the game cursor off.
        mPlayer->fSetGameCursor(cursor && cursor->fIsChecked());
        // A row not offered leaves the player's own choice as it was.
        if (mFullscreenOffered) game->fSetFullscreen(fullscreen && fullscreen->fIsChecked());
    }
    auto* music = fFindWidget<KEL::KC_GUI_SIMPLE_SLIDER>(*this, kMUSIC);
    auto* sound = fFindWidget<KEL::KC_GUI_SIMPLE_SLIDER>(*this, kSOUND);
    // A missing slider sets its volume to 0.
    mPlayer->fSetMusicVolume(music ? kVOLUME_SCALE * music->fGetValue() : 0.0f);
    mPlayer->fSetSoundVolume(sound ? kVOLUME_SCALE * sound->fGetValue() : 0.0f);
    // The same player is handed back once its settings are written.
    game->fSetCurrentPlayer(mPlayer);
}

void GG_WINDOW_OPTIONS::fRestore() {
    GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet();
    if (!mPlayer || !mBackup || !game) return;
    if (!game->fIsMobilePlatform()) {
        mPlayer->fSetGameCursor(mBackup->fGetGameCursor());
        // The full screen returns to its state at show time even when the row was not offered.
        game->fSetFullscreen(mFullscreen);
    }
    mPlayer->fSetMusicVolume(mBackup->fGetMusicVolume());
    mPlayer->fSetSoundVolume(mBackup->fGetSoundVolume());
    game->fSetCurrentPlayer(mPlayer);
}

void GG_WINDOW_OPTIONS::fOnClick(int32_t widgetId) {
    switch (widgetId) {
        case kKEEP:
            // Keep saves the settings each change has already applied; it does not apply them
            // again.
            if (GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet()) game->fSave();
            if (mManager) mManager->fHideWindow(mName);
            break;
        case kCANCEL:
            // Restored before hiding, so the game and player go back while the window is still
            // open.
            fRestore();
            if (mManager) mManager->fHideWindow(mName);
            break;
        case kHELP:
            if (mManager) mManager->fShowWindow(GG_WINDOW_NAME::kHELP);
            break;
        case kCREDITS:
            // The credits window's click handler is set anew at each opening, bound to this
            // window.
            if (KEL::G_WINDOW* credits = mManager ? mManager->fShowWindow(GG_WINDOW_NAME::kCREDITS) : nullptr)
                credits->fSetEventHandler(KEL::KS_GUI_EVENT::kCLICK,
                                          KEL::Closure<void()>::fBind<&GG_WINDOW_OPTIONS::fOnCreditsButton>(this));
            break;
        case kFULLSCREEN:
        case kCURSOR:
        case kSOUND:
        case kMUSIC: fApply(); break;
        default: break;
    }
}

void GG_WINDOW_OPTIONS::fOnCreditsButton(int32_t widgetId) {
    if (widgetId == kCREDITS_CLOSE && mManager) mManager->fHideWindow(GG_WINDOW_NAME::kCREDITS);
}

// The window stays out of the way of windows behind it; "Options" is made
// modal by its file.
KEL::KS_MOUSE_RESULT GG_WINDOW_OPTIONS::fOnMouseDown(int32_t button) {
    // The base still gets the press so its widgets react; only its result is dropped.
    G_WINDOW::fOnMouseDown(button);
    return KEL::KS_MOUSE_RESULT::fNotTaken();
}

KEL::KS_MOUSE_RESULT GG_WINDOW_OPTIONS::fOnMouseUp(int32_t button) {
    G_WINDOW::fOnMouseUp(button);
    return KEL::KS_MOUSE_RESULT::fNotTaken();
}

// A slider being dragged changes the volume while it moves.
KEL::KS_MOUSE_RESULT GG_WINDOW_OPTIONS::fOnMouseMove() {
    const KEL::KS_MOUSE_RESULT result = G_WINDOW::fOnMouseMove();
    const int32_t id = result.mEvent.mId;
    // A move over another widget, or one whose event is kNONE, applies nothing.
    if (result.fHasEvent() && (id == kSOUND || id == kMUSIC) && result.mEvent.mCode != KEL::KS_GUI_EVENT::kNONE)
        fApply();
    return KEL::KS_MOUSE_RESULT::fNotTaken();
}

}  // namespace game
