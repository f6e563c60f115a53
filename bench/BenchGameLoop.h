#pragma once

// The real game run in the bench's own process, frame by frame through the
// engine's loop, for the benches that measure it from inside: started up to
// its title at rest, and a picture entered as the level list enters it.

#include <chrono>

#include "SERVICE/KC_GAME.h"
#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/windows/G_WINDOW.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "game/app/GG_MAIN.h"
#include "game/app/gGame.h"

namespace bench {

// Frames until done answers true (true then) or `seconds` have gone (true
// only without a done to wait for).
inline bool fRunUntil(KEL::KC_GAME& engine, bool (*done)(), double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end && engine.mRunning) {
        if (done && done()) return true;
        engine.fFrame();
    }
    return !done;
}

// The title shown and at rest, the fade gone.
inline bool fAtTitle() {
    KEL::G_WINDOW_MANAGER* windows = game::gGame::fGetWindowManager();
    KEL::G_WINDOW* title = windows ? windows->fFindOpenWindow("Title") : nullptr;
    return game::fGetState() == game::kSTATE_RUNNING && title && !title->fIsAnimating() &&
           !windows->fIsOpen("Fade_Transition");
}

// The engine made the global one and started as the program starts it,
// then run to the title at rest; false when it did not get there.
inline bool fStartToTitle(KEL::KC_GAME& engine) {
    KEL::kcGAME = &engine;
    game::fRegisterCallbacks();
    if (engine.fInit("") != 1) return false;
    engine.mRunning = 1;
    return fRunUntil(engine, &fAtTitle, 60.0);
}

// As the level list does: the title's screens go, then the level starts
// and the windows it does not use are given back. False when it did not.
inline bool fEnterLevel(KEL::KC_GAME& engine, int32_t pack, int32_t level) {
    KEL::G_WINDOW_MANAGER* windows = game::gGame::fGetWindowManager();
    if (windows) windows->fHideAll();
    fRunUntil(engine, nullptr, 1.5);
    const bool shown = game::gGame::fGetGame()->fShowLevel(pack, level);
    if (windows) windows->fUnloadAll(false);
    return shown;
}

}  // namespace bench
