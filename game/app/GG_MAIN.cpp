#include "game/app/GG_MAIN.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "SERVICE/KC_GAME.h"
#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/audio/KC_SOUND_LIST.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/platform/KC_INPUT.h"
#include "engine/platform/KC_THREAD.h"
#include "engine/platform/KC_TIMER.h"
#include "engine/platform/KC_WINDOW.h"
#include "engine/platform/KF_SYSTEM.h"
#include "engine/render/KC_RENDER.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/resources/KC_STRING_TABLE.h"
#include "engine/scene/KF_SCENE_CHANGES.h"
#include "engine/windows/G_WINDOW.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "game/app/GG_GAME_HOST.h"
#include "game/app/GG_MILESTONES.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/gGame.h"
#include "game/board/GG_GAMEPLAY.h"
#include "game/product/GG_ERROR.h"
#include "game/product/GG_SETTINGS.h"
#include "game/product/GG_SOUND_GROUP.h"
#include "game/profile/KT_PLAYERS.h"
#include "game/screens/GG_WINDOW_NAMES.h"
#include "host/FolderLock.h"
#include "host/ProcessWindow.h"

namespace game {

namespace {

using KEL::KS_RESULT::kOK;

KEL::KC_GAME_ENTRY gEntry(&fMain, "", "");

// The module's state. Main thread only; the loader thread reaches the
// loading screen through its argument and hands the board object over
// through the game object before it publishes progress 100.
struct KS_MODULE {
    int32_t mState = kSTATE_LOADING;
    // The game could not load what it needs; the run ends as a failure.
    bool mFailed = false;
    std::unique_ptr<G_LOADER_SCREEN> mLoader;
    // What the board asks of the game; outlives the board.
    std::unique_ptr<GG_GAME_HOST> mHost;
    std::unique_ptr<GG_GAMEPLAY> mGameplay;
    // Until the first screens take input: steps are clamped only at stalls.
    bool mStartingUp = true;
    // The title has come to rest once: the start-up's garbage is given back.
    bool mTitleReached = false;
    // fOnPrepare ran for the start-up fOnInit is to finish.
    bool mPrepared = false;
    // fOnStep ran this frame's logic; fOnFrame draws it.
    bool mStepped = false;
    // Frames still to draw after input: a press reaches polled widgets in
    // the update after the one it came in.
    int32_t mInputFrames = 0;
    // The last frame's scene was still, and the changes marked until then.
    bool mWasStill = false;
    uint64_t mChanges = 0;
};
// Never destroyed: fOnRelease empties it, and an exit() from inside a
// library mid-frame must not run its members' destructors after the engine
// statics they need are gone.
KS_MODULE& gModule = *new KS_MODULE();

constexpr float kMAX_STEP = 1.0f / 30.0f;
// While the start-up plays (splashes, the fade to the first screens) a step
// is clamped only where it is a real stall: drawing by software under load
// takes 40 to 80 ms a frame there, and clamping those at 1/30 s stretched
// the content's second of start-up by half. A stall still never jumps the
// fades by more than this; the usual clamp is back once the first screens
// take input.
constexpr float kSTART_UP_MAX_STEP = 0.1f;
constexpr int32_t kRATE = 60;
constexpr uint32_t kCLEAR_COLOR = 0xFF444444u;
constexpr const char* kMOUNTED[] = {"", "data", "data/share/main/other", "data/share/image/gui"};
constexpr const char* kUNMOUNT_ORDER[] = {"data/share/main/other", "data/share/image/gui", "data", ""};
constexpr const char* kICON = "data/share/image/gui icon.png";
// What the product settings read, in reading order.
constexpr const char* kPRODUCT_FILES[] = {"game.xml", "data/share/main/other editions.xml", "data data.xml"};

void fSetSlot(KEL::KC_CALLBACK*& slot, KEL::KF_CALLBACK function) {
    delete slot;
    slot = KEL::KC_CALLBACK::fCreate(function, "", nullptr);
}

// What the engine could not do (a picture or sound that cannot load and
// keeps its stand-in, a layout it refused), once each. Raised on any
// thread; written to standard error by the main thread once the game runs,
// since standard error is quiet while the sound device opens.
struct KS_ENGINE_ERRORS {
    std::mutex mLock;
    std::set<std::string> mSeen;        // guarded by mLock
    std::vector<std::string> mPending;  // guarded by mLock
};
KS_ENGINE_ERRORS& gEngineErrors = *new KS_ENGINE_ERRORS();

// Held from before the window opens until the game has saved for the last
// time: two copies on one user folder would each write their own players
// over the other's.
host::FolderLock& gUserFolderLock = *new host::FolderLock();

int32_t fOnEngineError(void* text) {
    if (!text) return kOK;
    const std::string& raised = *static_cast<const std::string*>(text);
    std::lock_guard<std::mutex> guard(gEngineErrors.mLock);
    if (gEngineErrors.mSeen.insert(raised).second) gEngineErrors.mPending.push_back(raised);
    return kOK;
}

void fWriteEngineErrors() {
    std::vector<std::string> pending;
    {
        std::lock_guard<std::mutex> guard(gEngineErrors.mLock);
        pending.swap(gEngineErrors.mPending);
    }
    if (pending.empty()) return;
    if (KEL::kcGAME) KEL::kcGAME->fAwaitAudio();
    for (const std::string& line : pending) std::fprintf(stderr, "%s\n", line.c_str());
}

void fFreeSlot(KEL::KC_CALLBACK*& slot) {
    delete slot;
    slot = nullptr;
}

}  // namespace

void fRegisterCallbacks() {
    fSetSlot(KEL::kcbUPDATE, &fOnUpdate);
    fSetSlot(KEL::kcbSTEP, &fOnStep);
    fSetSlot(KEL::kcbDRAW, &fOnFrame);
    fSetSlot(KEL::kcbFIRST_PRESENT, &fOnFirstPresent);
    fSetSlot(KEL::kcbPREPARE, &fOnPrepare);
    fSetSlot(KEL::kcbINIT, &fOnInit);
    fSetSlot(KEL::kcbKEY_DOWN, &fOnKeyDown);
    fSetSlot(KEL::kcbKEY_UP, &fOnKeyUp);
    fSetSlot(KEL::kcbMOUSE_MOVE, &fOnMouseMove);
    fSetSlot(KEL::kcbAFTER_LOOP, &fOnRelease);
    fSetSlot(KEL::kcbCLOSE, &fOnClose);
    fSetSlot(KEL::kcbFOCUS_LOST, &fOnDeactivate);
    fSetSlot(KEL::kcbFOCUS_GAINED, &fOnActivate);
    fSetSlot(KEL::kcbDISPLAY_LOST, &fOnDisplayLost);
    fSetSlot(KEL::kcbDESKTOP_CHANGED, &fOnDesktopChanged);
    fSetSlot(KEL::kcbERROR, &fOnEngineError);
}

namespace {

void fFreeSlots() {
    for (KEL::KC_CALLBACK** slot :
         {&KEL::kcbUPDATE, &KEL::kcbSTEP, &KEL::kcbDRAW, &KEL::kcbFIRST_PRESENT, &KEL::kcbPREPARE, &KEL::kcbINIT,
          &KEL::kcbKEY_DOWN, &KEL::kcbKEY_UP, &KEL::kcbMOUSE_MOVE, &KEL::kcbAFTER_LOOP, &KEL::kcbCLOSE,
          &KEL::kcbFOCUS_LOST, &KEL::kcbFOCUS_GAINED, &KEL::kcbDISPLAY_LOST, &KEL::kcbDESKTOP_CHANGED, &KEL::kcbERROR})
        fFreeSlot(*slot);
}

void fSetVolumes(float music, float sounds) {
    if (KEL::KC_SOUND_LIST* list = gGame::fGetSound()) {
        list->fSetGroupVolume(GG_SOUND_GROUP::kMUSIC, music);
        list->fSetGroupVolume(GG_SOUND_GROUP::kSOUNDS, sounds);
    }
}

// Tells the player why the game cannot go on, naming the file the game's
// error channel holds and any other the start found missing or damaged,
// each by its path; the run then ends as a failure.
int32_t fStartFailed() {
    const std::string resource = GG_ERROR::fFile();
    gModule.mFailed = true;
    std::vector<std::string> paths;
    if (KEL::kcREPOSITORY) {
        if (!resource.empty()) paths.push_back(KEL::kcREPOSITORY->fPathOf(resource));
        for (const std::string& path : KEL::kcREPOSITORY->fTakeDamaged())
            if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    } else if (!resource.empty()) {
        paths.push_back(resource);
    }
    // The audio device's warning, if any, comes first; and standard error
    // is quiet while the device opens.
    if (KEL::kcGAME) KEL::kcGAME->fAwaitAudio();
    std::string text = "The game cannot start: ";
    if (paths.empty()) text += "its data is missing or damaged.";
    else if (paths.size() == 1) text += "its file \"" + paths.front() + "\" is missing or damaged.";
    else text += "these files of the game are missing or damaged:";
    for (size_t i = 0; paths.size() > 1 && i < paths.size(); ++i) text += "\n\"" + paths[i] + "\"";
    if (KEL::kcWINDOW) KEL::kcWINDOW->fMessageBox("Error", text);
    return KEL::KS_RESULT::kSTART_FAILED;
}

// The first product file the repository cannot give; empty when all read.
std::string fUnreadableProductFile() {
    for (const char* name : kPRODUCT_FILES) {
        pugi::xml_document* document = KEL::kcREPOSITORY->fGetXml(name);
        if (!document) return name;
        KEL::kcREPOSITORY->fReleaseXml(document);
    }
    return std::string();
}

void fSetWindowIcon() {
    uint32_t size = 0;
    uint8_t* bytes = KEL::kcREPOSITORY->fGetRaw(kICON, &size);
    if (!bytes) return;
    if (KEL::kcWINDOW && !KEL::kcWINDOW->fSetIcon(bytes, size)) KEL::kcREPOSITORY->fReportDamaged(kICON);
    KEL::kcREPOSITORY->fReleaseRaw(bytes);
}

// The loading screen is gone and the game owns the frame from now on.
void fHandOver() {
    if (gModule.mLoader->fGetResult() < 0) {
        if (KEL::kcGAME) KEL::kcGAME->mRunning = 0;
        gGame* game = gGame::fGetGame();
        if (!game) GG_ERROR::fClear();
        fStartFailed();
    }
    fOnLoaded();
    gModule.mState = kSTATE_RUNNING;
    gModule.mLoader->fReleaseTextures();
    gModule.mLoader.reset();
    // Loading decoded large pictures; the heap keeps their freed pages.
    if (KEL::kcREPOSITORY) KEL::kcREPOSITORY->fReturnMemoryLater();
}

// Whether the running level's picture is still to be finished. Input
// refused is no end: it is refused while a hint flies, too. A level whose
// end is already being handled (won, or lost and asking) is left to that.
bool fLevelUnfinished(GG_GAMEPLAY& board) { return !board.fIsEndHandled() && board.fGetProcess().fGetProgress() < 1.0; }

}  // namespace

int32_t fGetState() { return gModule.mState; }
G_LOADER_SCREEN* fGetLoaderScreen() { return gModule.mLoader.get(); }
GG_GAMEPLAY* fGetGameplay() { return gModule.mGameplay.get(); }

namespace {

// The user folder the product file names; empty when it cannot be read
// (the start then fails on it and says so).
std::string fUserFolderOfProduct() {
    // Checked first: an empty resources folder would raise the engine's
    // error here, before the start that names what is missing.
    const std::string file = KEL::KC_FILESYSTEM::fGetInstance().fGetResourcesPath() + GG_SETTINGS::kPRODUCT_FILE;
    if (KEL::fFileExists(file) != KEL::KE_PATH_KIND::kFILE) return std::string();
    KEL::KC_REPOSITORY products;
    if (products.fLoad("") != KEL::KS_RESULT::kOK) return std::string();
    pugi::xml_document* document = products.fGetXml(GG_SETTINGS::kPRODUCT_FILE);
    if (!document) return std::string();
    GG_SETTINGS product;
    const bool read = product.fReadProduct(document->document_element());
    products.fReleaseXml(document);
    return read ? product.fGetUserFolder() : std::string();
}

}  // namespace

bool fClaimUserFolder() {
    const std::string folder = fUserFolderOfProduct();
    if (folder.empty()) return true;
    switch (gUserFolderLock.fClaim(folder)) {
        case host::KE_FOLDER_CLAIM::kHELD: return true;
        // The loader finds the folder missing again and tells why.
        case host::KE_FOLDER_CLAIM::kUNAVAILABLE:
            if (!gUserFolderLock.fFolderMissing())
                std::fprintf(stderr, "The game cannot tell whether another copy uses \"%s\": %s.\n", folder.c_str(),
                             gUserFolderLock.fGetFailure().c_str());
            return true;
        case host::KE_FOLDER_CLAIM::kTAKEN: break;
    }
    // Nothing of the user's is read or written: the running copy owns it.
    KEL::fShowMessageBox(nullptr, "Already running",
                         std::string("The game is already running with the players saved in\n\"") + folder +
                             "\".\nPlay on in its window: two copies would save over each other's progress.");
    host::fRaiseWindowOf(gUserFolderLock.fGetHolder());
    return false;
}

void fReleaseUserFolder() { gUserFolderLock.fRelease(); }

int32_t fMain(void*) {
    KEL::kcGAME = KEL::KC_GAME::fGetGame();
    fRegisterCallbacks();
    // A second copy ends as a normal run: the player is told, and the game
    // asked for is the one already running.
    if (!fClaimUserFolder()) {
        fFreeSlots();
        return KEL::KS_RESULT::kRUN_ENDED;
    }
    if (KEL::kcGAME->fInit(kSTART_TITLE) < 0) {
        // Whatever started is given back, so the devices close cleanly.
        fOnRelease(nullptr);
        fReleaseUserFolder();
        return KEL::KS_RESULT::kRUN_FAILED;
    }
    KEL::kcRENDER->fSetClearColor(kCLEAR_COLOR);
    KEL::kcGAME->fRun();
    fReleaseUserFolder();
    return gModule.mFailed ? KEL::KS_RESULT::kRUN_FAILED : KEL::KS_RESULT::kRUN_ENDED;
}

// The start of a frame's logic, the frame before it shown.
int32_t fOnUpdate(void*) {
    if (gModule.mState != kSTATE_RUNNING || gModule.mLoader) return kOK;
    if (gGame* game = gGame::fGetGame()) game->fSaveIfAsked();
    return kOK;
}

// Before the first frame is shown: the loading screen's pictures decode
// while that frame is presented and the game's settings are read, so that
// the splash shows as soon as it can and no part of its time comes after.
int32_t fOnPrepare(void*) {
    gModule = KS_MODULE();
    // A box over a window that shows nothing yet looks like a hang.
    if (KEL::kcGAME) KEL::kcGAME->mHoldAudioWarning = true;
    // A failed start names what this start-up could not read, nothing older.
    GG_ERROR::fClear();
    // A list that cannot be mounted leaves its files unfound: the step that
    // needs one fails naming that file. A list mounted already stays as it is.
    for (int32_t i = 0; i < 4; ++i)
        (void)KEL::kcREPOSITORY->fLoad(kMOUNTED[i], i < 2 ? "" : GG_SETTINGS::kARCHIVE_PASSWORD);
    gModule.mLoader = std::make_unique<G_LOADER_SCREEN>(&fLoadGame);
    gModule.mLoader->fAcquireTextures();
    gModule.mPrepared = true;
    return kOK;
}

int32_t fOnInit(void*) {
    // An engine that raised no prepare slot has the pictures started here.
    if (!gModule.mPrepared) fOnPrepare(nullptr);
    gModule.mPrepared = false;
    KEL::kcGAME->fSetUpdateRate(kRATE);
    KEL::kcGAME->mDrawCap = kRATE;
    if (KEL::kcTIMER) KEL::kcTIMER->mMaxStep = kSTART_UP_MAX_STEP;
    fSetWindowIcon();
    if (!gGame::fInit("game.xml")) {
        GG_ERROR::fFailFile(fUnreadableProductFile());
        return fStartFailed();
    }
    if (!gGame::fGetSettings().fMountResources(*KEL::kcREPOSITORY)) {
        GG_ERROR::fFailFile(GG_SETTINGS::kRESOURCE_LIST);
        return fStartFailed();
    }
    gModule.mHost = std::make_unique<GG_GAME_HOST>(*gGame::fGetGame());
    gGame::fGetGame()->fGetTutorial().fSetHost(gModule.mHost.get());
    gModule.mLoader->fStart();
    return kOK;
}

uint32_t fLoadGame(void* argument) {
    auto* loader = static_cast<G_LOADER_SCREEN*>(argument);
    gGame* game = gGame::fGetGame();
    auto fail = [loader] {
        loader->fFinish(KEL::KS_RESULT::kSTART_FAILED);
        return static_cast<uint32_t>(KEL::KS_RESULT::kSTART_FAILED);
    };
    if (!loader || !game) return fail();
    loader->fSetProgress(10);
    // A close request while loading stops the loader between its steps.
    if (KEL::KC_THREAD::fStopRequested() || !game->fLoadResources()) return fail();
    loader->fSetProgress(40);
    // The board reads its own files here and nothing the main thread uses.
    gModule.mGameplay = std::make_unique<GG_GAMEPLAY>(gModule.mHost.get());
    game->fSetGameplay(gModule.mGameplay.get());
    if (KEL::KC_THREAD::fStopRequested() || !game->fPreloadMenus()) return fail();
    loader->fSetProgress(70);
    // The windows are refreshed and the first screens opened by the main
    // thread once it has seen the end of loading.
    loader->fFinish(kOK);
    return kOK;
}

// The first screens take input once nothing covers them any more; the
// start-up is over then.
void fNoteTitle() {
    KEL::G_WINDOW_MANAGER* windows = gGame::fGetWindowManager();
    if (!windows || windows->fIsOpen(GG_WINDOW_NAME::kFADE)) return;
    if (gModule.mStartingUp) {
        gModule.mStartingUp = false;
        if (KEL::kcTIMER) KEL::kcTIMER->mMaxStep = kMAX_STEP;
    }
    KEL::G_WINDOW* title = windows->fFindOpenWindow(GG_WINDOW_NAME::kTITLE);
    if (!title || title->fIsAnimating()) return;
    GG_MILESTONES::fReach(GG_MILESTONES::kTITLE);
    if (!gModule.mTitleReached) {
        gModule.mTitleReached = true;
        // The splash, the fade and the title's slide-in freed what they used.
        if (KEL::kcREPOSITORY) KEL::kcREPOSITORY->fReturnMemoryLater();
    }
}

// A won picture's result window come in, for the benches that time it.
void fNoteResult() {
    if (!GG_MILESTONES::fWanted()) return;
    KEL::G_WINDOW_MANAGER* windows = gGame::fGetWindowManager();
    const KEL::G_WINDOW* result = windows ? windows->fFindOpenWindow(GG_WINDOW_NAME::kFINISH) : nullptr;
    if (result && !result->fIsAnimating()) GG_MILESTONES::fReach(GG_MILESTONES::kRESULT);
}

int32_t fOnFirstPresent(void*) {
    GG_MILESTONES::fReach(GG_MILESTONES::kFIRST_FRAME);
    return kOK;
}

namespace {

// The running game's logic of one frame.
void fRunLogic(gGame& game) {
    game.fUpdate();
    if (KEL::KC_SOUND_LIST* list = gGame::fGetSound()) list->fStep();
    // Written in the logic step, so that a still frame holds none back.
    fWriteEngineErrors();
}

// Whether this frame would draw the picture the last one drew: nothing
// moves, nothing was marked changed, no input came lately, and the last
// frame was still too (the frame in which things come to rest draws their
// last step).
bool fFrameStill(gGame& game) {
    bool still = game.fDrawsStill();
    const uint64_t changes = KEL::fSceneChanges();
    if (changes != gModule.mChanges) still = false;
    gModule.mChanges = changes;
    if (gModule.mInputFrames > 0) {
        --gModule.mInputFrames;
        still = false;
    }
    const bool kept = still && gModule.mWasStill;
    gModule.mWasStill = still;
    return kept;
}

// Input this frame: it and the next frames draw.
void fNoteInput() { gModule.mInputFrames = 3; }

}  // namespace

int32_t fOnStep(void*) {
    gModule.mStepped = false;
    // The loading screen animates all along; it does its work while drawing.
    if (gModule.mState != kSTATE_RUNNING || gModule.mLoader) return kOK;
    gGame* game = gGame::fGetGame();
    if (!game) return kOK;
    fRunLogic(*game);
    // Stays set when the frame is kept: the engine may still draw it (a
    // redraw was asked for), and its logic has run.
    gModule.mStepped = true;
    if (!fFrameStill(*game)) return kOK;
    fNoteTitle();
    return KEL::KS_RESULT::kSTILL;
}

int32_t fOnFrame(void*) {
    // Marked here only when the engine could not show its cleared frame.
    GG_MILESTONES::fReach(GG_MILESTONES::kFIRST_FRAME);
    if (gModule.mState == kSTATE_LOADING && gModule.mLoader) {
        gModule.mLoader->fUpdate();
        gModule.mLoader->fDraw();
        // Presented after this draw: the no-sound warning may come over it.
        if (gModule.mLoader->fIsShown() && KEL::kcGAME) KEL::kcGAME->mHoldAudioWarning = false;
        if (gModule.mLoader->fStartFade()) fHandOver();
    } else if (gGame* game = gGame::fGetGame()) {
        if (KEL::kcGAME) KEL::kcGAME->mHoldAudioWarning = false;
        if (!gModule.mStepped) fRunLogic(*game);
        game->fDraw();
        fNoteTitle();
        fNoteResult();
    }
    gModule.mStepped = false;
    if (gGame* game = gGame::fGetGame()) game->fDrawSideBars();
    return kOK;
}

int32_t fOnLoaded() {
    gGame* game = gGame::fGetGame();
    if (!game) return kOK;
    game->fSetCurrentPlayer(gGame::fGetPlayers() ? gGame::fGetPlayers()->fGetCurrent() : nullptr);
    game->fSetMusic();
    if (KEL::kcWINDOW && gGame::fGetStrings()) KEL::kcWINDOW->fSetTitle(gGame::fGetStrings()->fGet("window_title"));
    if (!gModule.mFailed) game->fBeginPlay();
    // What the loader found wrong with the game's files and the saved
    // players, told here on the main thread.
    game->fTellFileProblems();
    return kOK;
}

int32_t fOnKeyDown(void* key) {
    fNoteInput();
    if (gModule.mState == kSTATE_LOADING) {
        if (gModule.mLoader) gModule.mLoader->fNextSplash();
    } else if (gGame* game = gGame::fGetGame()) {
        game->fOnKeyDown(KEL::fKeyFromArgument(key));
    }
    return kOK;
}

int32_t fOnKeyUp(void* key) {
    fNoteInput();
    if (gModule.mState == kSTATE_RUNNING)
        if (gGame* game = gGame::fGetGame()) game->fOnKeyUp(KEL::fKeyFromArgument(key));
    return kOK;
}

int32_t fOnMouseMove(void*) {
    fNoteInput();
    if (gModule.mState == kSTATE_RUNNING)
        if (gGame* game = gGame::fGetGame()) game->fOnMouseMove();
    return kOK;
}

int32_t fOnClose(void*) {
    if (KEL::kcGAME) KEL::kcGAME->mRunning = 0;
    return kOK;
}

int32_t fOnDeactivate(void*) {
    gGame* game = gGame::fGetGame();
    if (!game) return KEL::KS_RESULT::kNOTHING;
    if (gModule.mState == kSTATE_LOADING) return kOK;
    // Focus moves change what the desktop shows over and around the window.
    if (KEL::kcGAME) KEL::kcGAME->fRedraw();
    fSetVolumes(0.0f, 0.0f);
    GG_GAMEPLAY* gameplay = game->fGetGameplay();
    if (gameplay && gameplay->fIsRunning() && !gameplay->fIsPaused() && fLevelUnfinished(*gameplay)) {
        game->fPauseLevel();
        if (KEL::G_WINDOW_MANAGER* windows = gGame::fGetWindowManager())
            windows->fShowWindow(GG_WINDOW_NAME::kGAME_MENU);
    }
    game->fSave();
    return KEL::KS_RESULT::kNOTHING;
}

// The window is gone and the process ends: what the player did since the
// last save is written now, while the loader is not writing players.
int32_t fOnDisplayLost(void*) {
    gGame* game = gGame::fGetGame();
    if (!game || gModule.mState == kSTATE_LOADING) return KEL::KS_RESULT::kNOTHING;
    game->fSave();
    return kOK;
}

int32_t fOnDesktopChanged(void*) {
    // While loading, the engine's own refit does: the hand-over decides the
    // mode again (the current player's screen), with the loader done.
    gGame* game = gGame::fGetGame();
    if (!game || gModule.mState == kSTATE_LOADING) return KEL::KS_RESULT::kNOTHING;
    game->fInitScreen();
    return kOK;
}

int32_t fOnActivate(void*) {
    gGame* game = gGame::fGetGame();
    if (!game) return KEL::KS_RESULT::kNOTHING;
    if (gModule.mState == kSTATE_LOADING) return kOK;
    if (KEL::kcGAME) KEL::kcGAME->fRedraw();
    if (GG_PLAYER* player = game->fGetCurrentPlayer()) {
        fSetVolumes(player->fGetMusicVolume(), player->fGetSoundVolume());
        player->fGetHealth().fUpdate();
    } else {
        fSetVolumes(kDEFAULT_VOLUME, kDEFAULT_VOLUME);
    }
    return KEL::KS_RESULT::kNOTHING;
}

int32_t fOnRelease(void*) {
    // The loader is stopped and joined before anything it fills goes away.
    gModule.mLoader.reset();
    fWriteEngineErrors();
    {
        std::lock_guard<std::mutex> guard(gEngineErrors.mLock);
        gEngineErrors.mSeen.clear();
    }
    if (gGame* game = gGame::fGetGame()) game->fSetGameplay(nullptr);
    gModule.mGameplay.reset();
    gGame::fRelease();
    gModule.mHost.reset();
    if (KEL::kcREPOSITORY) {
        KEL::KC_REPOSITORY& repository = *KEL::kcREPOSITORY;
        repository.fCountLoaded();
        gGame::fGetSettings().fUnmountResources(repository);
        repository.fCountLoaded();
        // A list that was never mounted has nothing to unload.
        for (const char* name : kUNMOUNT_ORDER) (void)repository.fUnloadGroup(name);
    }
    const bool failed = gModule.mFailed;
    gModule = KS_MODULE();
    gModule.mFailed = failed;
    fFreeSlots();
    if (KEL::kcGAME) KEL::kcGAME->fRelease();
    return kOK;
}

}  // namespace game
