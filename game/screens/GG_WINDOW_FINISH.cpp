/*
 * Shows the result of a won level and plays its stars in one at a time. fShowResult keeps the
 * result and fills the labels; fOnShown lays every star sprite out in a row under the window and
 * starts fRevealNext. Each reveal moves one sprite from mPending to mShown and adds a bot to
 * mBots, whose end calls back through mFinished into fRevealNext, so the chain runs until mPending
 * is empty. mBots is updated in fOnDraw, and every way out of the window deletes its bots first so
 * no callback comes afterwards.
 */
#include "game/screens/GG_WINDOW_FINISH.h"

#include <algorithm>

#include "engine/bots/KC_BOT_BLOB.h"
#include "engine/bots/KC_BOT_SLEEP.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/render/KC_TEXTURE.h"
#include "engine/util/KF_SMALL_HELPERS.h"
#include "engine/util/KF_WFORMAT.h"
#include "engine/windows/G_WINDOW_CONFIRM.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "game/profile/GG_PACK_RECORD.h"
#include "game/profile/GG_PLAYER.h"
#include "game/screens/GG_SCREENS_GAME.h"
#include "game/screens/GG_SCREEN_STEPS.h"
#include "game/screens/GG_WINDOW_NAMES.h"

namespace game {

using KEL::Closure;

GG_WINDOW_FINISH::GG_WINDOW_FINISH(const pugi::xml_node& node)
    : G_WINDOW(node), mFinished(&GG_WINDOW_FINISH::fOnEffectFinished, "finish_star", this) {
    fReadSettings(node.child("settings"));
}

// Deleted in the body so the bots go before any member: mBots is declared first and would
// otherwise outlive the star sprites whose transforms the blobs hold, and mFinished.
GG_WINDOW_FINISH::~GG_WINDOW_FINISH() { mBots.fDeleteAll(); }

// Without "star_sprite" no stars are made and mStarPrototype stays null, so loading, showing and
// revealing touch no stars; an attribute missing from a present "star_effect" reads as 0, not as
// the member's default.
void GG_WINDOW_FINISH::fReadSettings(const pugi::xml_node& settings) {
    if (const pugi::xml_node star = settings.child("star_sprite")) {
        mShift = fReadPair(star.attribute("shift"));
        mStarPrototype = std::make_unique<KEL::G_SPRITE>(star);
        // Each star is its own copy of the prototype, and all of them start in mPending in row
        // order.
        for (auto& copy : mStars) {
            copy = std::make_unique<KEL::G_SPRITE>(*mStarPrototype);
            mPending.push_back(copy.get());
        }
    }
    if (const pugi::xml_node effect = settings.child("star_effect")) {
        mEffectTime = effect.attribute("time").as_float(0.0f);
        mEffectAmplitude = effect.attribute("amplitude").as_float(0.0f);
        mEffectFrequency = effect.attribute("frequency").as_float(0.0f);
        mEffectDecay = effect.attribute("decay").as_float(0.0f);
    }
}

void GG_WINDOW_FINISH::fSetLabel(int32_t id, const std::wstring& text) {
    if (auto* label = fFindWidget<KEL::KC_GUI_WLABEL>(*this, id)) label->fSetText(text);
}

// Numbers show whole, however many digits they have.
void GG_WINDOW_FINISH::fShowResult(const GG_LEVEL_RESULT& result) {
    mResult = result;
    fSetLabel(kLABEL_TIME, KEL::fTimeToString(result.mLevelTime));
    fSetLabel(kLABEL_HINTS, std::to_wstring(result.mHintsUsed));
    fSetLabel(kLABEL_ERRORS, std::to_wstring(result.mErrors));
    fSetLabel(kLABEL_SCORE, std::to_wstring(result.mScore));
    GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet();
    if (!game) return;
    // Total and best time are written only with a current player; a level with no record leaves
    // the best-time label as it was.
    if (const GG_PLAYER* player = game->fGetCurrentPlayer()) {
        fSetLabel(kLABEL_TOTAL, player->fGetStatistic().fGetScoreText());
        if (const GG_LEVEL_RECORD* best = player->fFindLevel(result.mPackId, result.mLevelId))
            fSetLabel(kLABEL_BEST_TIME, KEL::fTimeToString(best->fGetBestTime()));
    }
    auto* number = fFindWidget<KEL::KC_GUI_WLABEL>(*this, kLABEL_LEVEL);
    if (!number) return;
    // The level's place in its pack, from the template that holds them all;
    // the result's own number when the template lacks the level.
    const GG_PLAYER* templ = game->fGetDefaultPlayer();
    const GG_LEVEL_RECORD* level = templ ? templ->fFindLevel(result.mPackId, result.mLevelId) : nullptr;
    // fGetIndex counts from 0, so a template index of 4 shows as level 5.
    const int32_t place = level ? level->fGetIndex() + 1 : result.mLevelNumber;
    // The label's text from the layout is the format, taken once: later calls would read back the
    // number written by the last one.
    if (!mLevelFormatTaken) {
        mLevelFormat = number->fGetText();
        mLevelFormatTaken = true;
    }
    wchar_t text[kLEVEL_CAPACITY];
    // Written into a buffer of kLEVEL_CAPACITY wide characters, with the place as the format's one
    // argument.
    KEL::fWFormatTyped(text, kLEVEL_CAPACITY, mLevelFormat.c_str(), place);
    number->fSetText(text);
}

void GG_WINDOW_FINISH::fOnLoad() {
    if (!mStarPrototype) return;
    mStarPrototype->fReloadTexture();
    KEL::KC_TEXTURE* texture = mStarPrototype->fGetTexture();
    // A frame is the texture's width over kSTAR_FRAMES in integer division, so a 129-wide texture
    // gives 64-wide frames; with no texture the sizes stay as they were.
    const float width = texture ? float(int32_t(texture->fGetWidth()) / kSTAR_FRAMES) : 0.0f;
    const float height = texture ? float(texture->fGetHeight()) : 0.0f;
    if (texture) mStarPrototype->fSetSize(width, height);
    for (auto& star : mStars) {
        star->fReloadTexture();
        if (texture) star->fSetSize(width, height);
    }
}

void GG_WINDOW_FINISH::fOnUnload() {
    // Only textures are dropped; the sprites stay for the next load.
    if (mStarPrototype) mStarPrototype->fUnloadTexture();
    for (auto& star : mStars)
        if (star) star->fUnloadTexture();
}

// The board gave the result its stars when the level was won; a count out
// of range shows as many as there are stars to show.
int32_t GG_WINDOW_FINISH::fEarnedStars() const { return std::clamp(mResult.mStars, 0, kSTARS); }

// Every showing plays the stars again from the start.
void GG_WINDOW_FINISH::fOnShown() {
    if (!mStarPrototype) return;
    // Bots from a showing before are deleted, so a reveal still running cannot call back into this
    // one.
    mBots.fDeleteAll();
    // Every star, shown or not, is back in mPending before the row is laid out.
    while (!mShown.empty()) {
        mPending.push_back(mShown.front());
        mShown.pop_front();
    }
    // The stars hang under the window, so they stay in place whenever the
    // window moves.
    float x = mShift.x;
    const int32_t earned = fEarnedStars();
    int32_t index = 0;
    // Stars go left to right from mShift, one prototype width apart; the first earned ones take
    // frame 1, the rest frame 0. Example: shift (10, 40), width 64, 2 earned: x 10, 74, 138 with
    // frames 1, 1, 0.
    for (KEL::G_SPRITE* star : mPending) {
        KEL::KS_TRANSFORM3* transform = star->fGetTransform();
        transform->mParent = &mTransform;
        transform->fSetPos(x, mShift.y, 0.0f);
        transform->fSetScale(1.0f, 1.0f, 1.0f);
        star->fSetFrame(kSTAR_FRAMES, 1, index < earned ? 1 : 0);
        x += mStarPrototype->fGetWidth();
        ++index;
    }
    // Only the first star starts here; each later one is started by the callback of the bot before
    // it.
    fRevealNext();
}

// While fewer stars are shown than were earned the next one gets a blob; at exactly that count it
// gets a kPAUSE sleep; past it a blob again. Example, 2 earned of 3: blob, blob, sleep with the
// third star drawn at once, then kNOTHING; 0 earned: sleep, blob, blob.
int32_t GG_WINDOW_FINISH::fRevealNext() {
    if (mPending.empty()) return KEL::KS_RESULT::kNOTHING;
    KEL::G_SPRITE* star = mPending.front();
    if (int32_t(mShown.size()) != fEarnedStars()) {
        std::unique_ptr<KEL::KC_BASE> blob = KEL::fCreateBotBlob(star->fGetTransform(), mEffectTime, mEffectFrequency,
                                                                 mEffectAmplitude, mEffectDecay, 0.0f, 1.0f, 0.0f,
                                                                 false);
        // The blob's callback is mFinished, so its end starts the next reveal.
        blob->fMessage(KEL::KC_BASE::kMSG_SET_CALLBACK, 0, 0, 0, &mFinished);
        mBots.fAdd(std::move(blob));
    } else {
        mBots.fAdd(KEL::fCreateBotSleep(nullptr, &mFinished, kPAUSE, 0.0f));
    }
    // The star is drawn from the moment it enters mShown, while its effect or pause runs.
    mPending.pop_front();
    mShown.push_back(star);
    return KEL::KS_RESULT::kOK;
}

int32_t GG_WINDOW_FINISH::fOnEffectFinished(void* window) {
    // The pointer is the this given to mFinished in the constructor; the result goes back to the
    // bot that ended, kNOTHING once every star is shown.
    return static_cast<GG_WINDOW_FINISH*>(window)->fRevealNext();
}

void GG_WINDOW_FINISH::fOnDraw() {
    mBots.fUpdate();
    // Stars still in mPending are not drawn.
    for (KEL::G_SPRITE* star : mShown) star->fDrawWith();
}

void GG_WINDOW_FINISH::fOnClick(int32_t widgetId) {
    if (!mManager) return;
    switch (widgetId) {
        case kNEXT: fNextLevel(); break;
        case kRESTART: {
            const auto answer = Closure<void()>::fBind<&GG_WINDOW_FINISH::fOnRestartAnswer>(this);
            // The finish window's own restart question is used when the layout has one, else the
            // general restart question, with the same answer handler.
            if (!mManager->fFindWindow(GG_WINDOW_NAME::kRESTART_IN_FINISH_QUESTION))
                fAsk(mManager, GG_WINDOW_NAME::kRESTART_QUESTION, answer);
            else fAsk(mManager, GG_WINDOW_NAME::kRESTART_IN_FINISH_QUESTION, answer);
            break;
        }
        case kBACK: fBack(); break;
        default: break;
    }
}

void GG_WINDOW_FINISH::fClose() {
    if (mManager) mManager->fHideWindow(fGetName());
}

// The last level of its pack leads back to the packs. A next level that
// is missing or cannot start leads back to the level list instead.
void GG_WINDOW_FINISH::fNextLevel() {
    // Bots stop before the level changes, so no reveal callback reaches a closing window.
    mBots.fDeleteAll();
    GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet();
    GG_PLAYER* player = game ? game->fGetCurrentPlayer() : nullptr;
    const GG_LEVEL_RECORD* current = game ? game->fGetCurrentLevel() : nullptr;
    const int32_t packId = game ? game->fGetCurrentPackId() : -1;
    const GG_PACK_RECORD* pack = player ? player->fFindPack(packId) : nullptr;
    // A missing game, pack or current level goes back to the level list.
    if (!game || !pack || !current) return fBack();
    // The last level leaves the level running until the fade shows, then goes to the packs.
    if (pack->fIsLastLevel(pack->fFindLevel(current->fGetId()))) {
        fFadeThen(mManager, Closure<void()>::fBind<&GG_WINDOW_FINISH::fOnLastLevelFaded>(this));
        return;
    }
    const GG_PLAYER* templ = game->fGetDefaultPlayer();
    // The next level is taken to be the current id plus one and must be in the default player's
    // record of that pack.
    const int32_t nextId = current->fGetId() + 1;
    if (!templ || !templ->fFindLevel(packId, nextId)) return fBack();
    // The level stops before the next one is shown; a failed show goes back to the list with the
    // level already stopped.
    game->fStopLevel();
    if (!game->fShowLevel(packId, nextId)) return fBack();
    fClose();
}

void GG_WINDOW_FINISH::fOnLastLevelFaded() {
    fClose();
    if (GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet()) {
        game->fStopLevel();
        game->fEndLevel();
        game->fOpenPacks(true);
    }
    // The fade lifts last, after the level has ended and the packs are open.
    fEndFade(mManager);
}

void GG_WINDOW_FINISH::fOnRestartAnswer(int32_t answer) {
    GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet();
    // Any answer but yes leaves the window and its reveal as they are.
    if (answer != KEL::G_WINDOW_CONFIRM::kANSWER_YES || !game) return;
    mBots.fDeleteAll();
    game->fRestartLevel();
    fClose();
}

void GG_WINDOW_FINISH::fBack() {
    mBots.fDeleteAll();
    // With no fade window fFadeThen runs nothing, and the window stays open with its stars
    // stopped.
    fFadeThen(mManager, Closure<void()>::fBind<&GG_WINDOW_FINISH::fOnBackFaded>(this));
}

void GG_WINDOW_FINISH::fOnBackFaded() {
    fClose();
    if (GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet()) {
        // Read before the level stops and ends; the result's pack stands in when the game has none
        // (below 0).
        const int32_t packId = game->fGetCurrentPackId() >= 0 ? game->fGetCurrentPackId() : mResult.mPackId;
        game->fStopLevel();
        game->fEndLevel();
        game->fOpenLevels(packId, true);
    }
    fEndFade(mManager);
}

}  // namespace game
