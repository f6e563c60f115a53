/*
 * Runs the whole game inside a test. SetUp installs a fake window whose queue the InputDriver
 * fills, and refreshes the working folder with the built content. fBoot creates the game with a
 * recording device, or, when NONOGRAM_WHOLE_GAME_PICTURES is 1, with a GL device on a real
 * offscreen window and a wrapped draw callback that can save shots. Every wait goes through
 * fRunUntil, which runs frames until a condition holds or a two-minute bound passes. The helpers
 * built on it click widgets once they keep still, time screen changes from the press onward, and
 * keep worst frame times.
 */
#include "support/WholeGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/platform/KC_TIMER.h"
#include "engine/render/KC_RENDER.h"
#include "engine/windows/G_WINDOW.h"
#include "engine/windows/G_WINDOW_CONFIRM.h"
#include "engine/windows/G_WINDOW_EDITBOX.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "game/app/GG_MAIN.h"
#include "game/app/gGame.h"
#include "game/board/GG_CONTROLS.h"
#include "game/board/GG_GAMEPLAY.h"
#include "game/board/GG_PAUSE.h"
#include "game/board/GG_TUTORIAL.h"
#include "game/product/GG_SETTINGS.h"
#include "game/screens/GG_SCREEN_STEPS.h"
#include "game/screens/GG_WINDOW_GAME_MENU.h"
#include "game/screens/GG_WINDOW_LEVEL.h"
#include "game/screens/GG_WINDOW_NAMES.h"
#include "game/screens/GG_WINDOW_PACK.h"
#include "game/screens/GG_WINDOW_PLAYERS.h"
#include "game/screens/GG_WINDOW_SHOP.h"
#include "game/screens/GG_WINDOW_TITLE.h"
#include "game/screens/pages/gLevel_Item.h"
#include "game/screens/pages/gPackItem.h"
#include "game/screens/pages/gPagesShop.h"
#include "game/screens/pages/gPages_Level.h"
#include "game/screens/pages/gPages_Pack.h"
#include "game/screens/pages/gPages_Shop_Item.h"
#include "host/gl/GlDevice.h"
#include "host/recording/RecordingDevice.h"
#include "support/BuiltContent.h"
#include "support/GlScreen.h"

namespace fs = std::filesystem;

namespace testsupport {

namespace GG_WINDOW_NAME = game::GG_WINDOW_NAME;

namespace {

const fs::path kBUILT = fs::path(NONOGRAM_BINARY_DIR) / "Resources";
// A wait longer than this counts as a hang: fRunUntil gives up and returns false.
constexpr std::chrono::seconds kHANG_BOUND{120};
// Logic steps a click's target must keep still.
constexpr int kSTILL_STEPS = 5;
// Windows leaving behind one that came to rest still take the pointer.
constexpr float kLEAVING_SECONDS = 0.6f;
// The windows the helpers wait for, by the game's own names.
constexpr const char* kFADE = game::GG_WINDOW_NAME::kFADE;
constexpr const char* kPACKS = game::GG_WINDOW_NAME::kPACKS;
constexpr const char* kGAME_MENU = game::GG_WINDOW_NAME::kGAME_MENU;
constexpr const char* kSHOP = game::GG_WINDOW_NAME::kSHOP;

// The game's renderer on a real offscreen window: the game's own window is
// the fake one whose queue the test fills, so the device draws elsewhere.
class KC_OFFSCREEN_DEVICE : public host::GlDevice {
public:
    // Keeps the offscreen window's native handle. fCreate ignores the window the game passes and
    // gives GlDevice this one instead.
    explicit KC_OFFSCREEN_DEVICE(void* window) : mWindow(window) {}
    bool fCreate(void*, host::GDeviceType type, uint32_t behaviour, const host::GPresentParams& params) override {
        return GlDevice::fCreate(mWindow, type, behaviour, params);
    }

private:
    void* mWindow;
};

// The picture the next frame draws, saved once the game has drawn it.
std::string gShot;
// The game's own draw callback, saved while fDrawThenShoot stands in for it in kcbDRAW; fEnd puts
// it back.
KEL::KC_CALLBACK* gGameDraw = nullptr;
// Runs the game's draw first. Then, if a shot is pending and a renderer exists, it flushes and
// saves the frame as <screens>/<gShot>.png and clears gShot, which ends fShoot's wait.
int32_t fDrawThenShoot(void* argument) {
    const int32_t result = KEL::KC_CALLBACK::fCall(gGameDraw, argument);
    if (!gShot.empty() && KEL::kcRENDER) {
        KEL::kcRENDER->fFlush();
        const fs::path png = GlScreen::fScreensFolder() / (gShot + ".png");
        fs::create_directories(png.parent_path());
        KEL::kcRENDER->fSaveFrame(png.string());
        gShot.clear();
    }
    return result;
}

// "a -> b c" as a file name: "a-to-b_c".
std::string fFileName(std::string name) {
    // Example: "menu -> leave question" becomes "menu-to-leave question" in the first pass, then
    // "menu-to-leave_question" in the second. Each search resumes after the text just inserted.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{" -> ", "-to-"}, {" ", "_"}})
        for (size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size()))
            name.replace(at, from.size(), to);
    return name;
}

}  // namespace

void WholeGame::SetUp() {
    ASSERT_TRUE(BuiltContent::fCheckBuilt());
    // The screen-change benchmark times every scenario on the GL device.
    if (const char* all = std::getenv("NONOGRAM_WHOLE_GAME_PICTURES"); all && std::string(all) == "1") mPictures = true;
    if (mPictures) {
        mScreen = host::fMakeWindow();
        // The real window only backs the GL device; the game itself sees the fake window installed
        // next.
        ASSERT_TRUE(mScreen->fCreate("whole game", 1024, 768, false));
    }
    mWindow = std::make_unique<FakeWindowScope>(1024, 768);
    // After each input the driver queues, this checks for a timed press while the message is still
    // queued, runs frames until the game has polled the whole queue, then runs one more frame.
    mInput = std::make_unique<InputDriver>(**mWindow, [this] {
        fNotePress();
        fRunUntil([this] { return fQueue().mQueue.empty(); });
        fFrames(1);
    });
    // The process stands in its own "Resources" folder. Whatever an earlier
    // test changed there (an archive unpacked into a folder of its name, a
    // file removed) goes before the fresh copy.
    KEL::KC_FILESYSTEM::fGetInstance();
    // Removes, each as a whole, the top-level names the build has. Names that exist only in the
    // working folder are left.
    for (const fs::directory_entry& entry : fs::directory_iterator(kBUILT))
        fs::remove_all(fs::current_path() / entry.path().filename());
    fs::copy(kBUILT, fs::current_path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void WholeGame::TearDown() {
    // Ends the game only if it is still the published one; fQuit has already ended it and cleared
    // mGame.
    if (mGame && KEL::kcGAME == mGame.get()) fEnd();
    // Settings go back to their defaults so the next test does not inherit them.
    game::GG_SETTINGS::fGetInstance().fReset();
}

// Rewrites the value of the first edition attribute in the working copy of game.xml, keeping the
// rest of the file. It fails the test if the file names no edition.
void WholeGame::fUseEdition(const std::string& edition) {
    const fs::path file = fs::current_path() / "game.xml";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string xml = text.str();
    const std::string key = "<edition value=\"";
    const size_t at = xml.find(key);
    ASSERT_NE(at, std::string::npos) << "game.xml names no edition";
    const size_t end = xml.find('"', at + key.size());
    // The replaced length runs from just after the opening quote up to the closing quote found
    // above, so a value of any length is swapped whole.
    xml.replace(at + key.size(), end - at - key.size(), edition);
    std::ofstream(file) << xml;
}

// The device factory and kcGAME are set before fInit. The draw wrapper is installed after
// fRegisterCallbacks, so gGameDraw captures the callback the game registered.
int32_t WholeGame::fBoot() {
    mGame = std::make_unique<KEL::KC_GAME>();
    if (mPictures) {
        void* screen = mScreen->fNativeHandle();
        mGame->mDeviceFactory = [screen] { return new KC_OFFSCREEN_DEVICE(screen); };
    } else {
        mGame->mDeviceFactory = [] { return new host::RecordingDevice; };
    }
    mGame->mAudioOpen = mAudioOpen;
    KEL::kcGAME = mGame.get();
    game::fRegisterCallbacks();
    if (mPictures) {
        gGameDraw = KEL::kcbDRAW;
        KEL::kcbDRAW = KEL::KC_CALLBACK::fCreate(&fDrawThenShoot, "whole_game_draw", nullptr);
    }
    const int32_t result = mGame->fInit(game::kSTART_TITLE);
    // mRunning follows the result, so the frame loops stop at once after a failed init; the result
    // is still returned for tests that expect a failure.
    mGame->mRunning = result == KEL::KS_RESULT::kOK ? 1 : 0;
    return result;
}

void WholeGame::fStart() {
    ASSERT_EQ(fBoot(), KEL::KS_RESULT::kOK);
    // Booted is not enough: the wait continues until the game reports its running state and the
    // title window is shown and at rest.
    ASSERT_TRUE(
        fRunUntil([this] { return game::fGetState() == game::kSTATE_RUNNING && fShown(GG_WINDOW_NAME::kTITLE); }));
}

void WholeGame::fQuit() {
    fQueue().fPush(host::kMsgClose);
    // The close message is queued; frames run until the game clears mRunning, and only then is the
    // game torn down.
    ASSERT_TRUE(fRunUntil([this] { return !mGame->mRunning; }, true));
    fEnd();
}

void WholeGame::fRestart() {
    ASSERT_NO_FATAL_FAILURE(fQuit());
    ASSERT_NO_FATAL_FAILURE(fStart());
}

void WholeGame::fEnd() {
    if (mPictures) {
        // kcbDRAW holds the wrapper created in fBoot here; it is freed and the game's own callback
        // put back.
        delete KEL::kcbDRAW;
        KEL::kcbDRAW = gGameDraw;
        gGameDraw = nullptr;
    }
    // The after-loop callback runs while kcGAME still points at the game; only afterwards is the
    // global cleared and the game destroyed.
    KEL::KC_CALLBACK::fCall(KEL::kcbAFTER_LOOP);
    KEL::kcGAME = nullptr;
    mGame.reset();
    game::GG_SETTINGS::fGetInstance().fReset();
}

void WholeGame::fFrame() {
    const bool shooting = !gShot.empty();
    const Clock::time_point start = Clock::now();
    mGame->fFrame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The frame that saved a shot is the test's cost, not the game's.
    if (shooting && gShot.empty()) return;
    // mWorstFrame covers the whole run; mChangeWorst covers only the change being timed and is
    // reset at its press.
    mWorstFrame = std::max(mWorstFrame, ms);
    mChangeWorst = std::max(mChangeWorst, ms);
}

void WholeGame::fFrames(int count) {
    // Stops early once the game stops running, so asking for more frames than remain is harmless.
    for (int i = 0; i < count && mGame->mRunning; ++i) fFrame();
}

void WholeGame::fStep() {
    // Runs frames until the timer's total game time moves, meaning at least one logic step
    // advanced. With no timer, the condition is true at once.
    const float before = KEL::kcTIMER ? KEL::kcTIMER->mTotal : 0.0f;
    fRunUntil([&] { return !KEL::kcTIMER || KEL::kcTIMER->mTotal != before; });
}

// done is checked before each frame, so a condition that already holds costs no frame. A stopped
// game ends the wait with false unless evenStopped is set, and passing kHANG_BOUND also returns
// false.
bool WholeGame::fRunUntil(const std::function<bool()>& done, bool evenStopped) {
    const Clock::time_point end = Clock::now() + kHANG_BOUND;
    while (Clock::now() < end) {
        if (done()) return true;
        if (!mGame->mRunning && !evenStopped) return false;
        fFrame();
        std::this_thread::yield();
    }
    return false;
}

namespace {

bool fAnyMoving(KEL::G_WINDOW_MANAGER& windows) {
    for (const KEL::G_WINDOW* window : windows.fGetOpenWindows())
        if (window->fIsAnimating()) return true;
    return false;
}

}  // namespace

bool WholeGame::fSettle() {
    // Settled means no fade window is open and no open window is animating.
    return fRunUntil([this] { return !fWindows().fIsOpen(kFADE) && !fAnyMoving(fWindows()); });
}

// Counts game time, not wall time: each observed change of mUpdateCount adds one kfFRAME_DELTA,
// however many steps it spanned. With a 0.25 s delta, waiting 0.6 s takes three observed changes
// (0.75 ≥ 0.6).
void WholeGame::fWait(float seconds) {
    float passed = 0.0f;
    int32_t steps = mGame->mUpdateCount;
    fRunUntil([&] {
        if (mGame->mUpdateCount != steps) {
            passed += KEL::kfFRAME_DELTA;
            steps = mGame->mUpdateCount;
        }
        return passed >= seconds;
    });
}

// The driver moves the pointer to the point as mApproach says, then presses and releases there.
void WholeGame::fClickAt(KEL::KS_VEC2 at) { mInput->fClick(at, mApproach); }

// First waits for every open window to stop animating. Then the target's position is sampled each
// time game time moves, and the click goes to the last sample once it has stayed equal for
// kSTILL_STEPS samples in a row.
void WholeGame::fClickSteady(const std::function<KEL::KS_VEC2()>& place) {
    fRunUntil([this] { return !fAnyMoving(fWindows()); });
    // Still over logic steps that moved game time, not frames: a frame
    // whose step is not due yet moves nothing, nor does a step the loop runs
    // back to back with the last while it catches up after a stall; and a
    // window's slide lands a step after the window says it is at rest.
    KEL::KS_VEC2 last = place();
    float time = KEL::kcTIMER ? KEL::kcTIMER->mTotal : 0.0f;
    int still = 0;
    fRunUntil([&] {
        const float total = KEL::kcTIMER ? KEL::kcTIMER->mTotal : 0.0f;
        if (total != time) {
            time = total;
            const KEL::KS_VEC2 now = place();
            // Any change resets the count to 0, so a card that shifts once needs five more
            // unchanged samples after the shift.
            still = now == last ? still + 1 : 0;
            last = now;
        }
        return still >= kSTILL_STEPS;
    });
    fClickAt(last);
}

namespace {

// Uses EXPECT rather than ASSERT, so the caller gets null and skips its click while the failure is
// still recorded. The widget check reports only when the window itself was found.
KEL::KC_GUI_OBJECT* fFindWidget(KEL::G_WINDOW_MANAGER& windows, const std::string& window, int32_t id) {
    KEL::G_WINDOW* found = windows.fFindOpenWindow(window);
    EXPECT_NE(found, nullptr) << window << " is not open";
    KEL::KC_GUI_OBJECT* widget = found && found->fGetGui() ? found->fGetGui()->fFindChild(id) : nullptr;
    EXPECT_TRUE(!found || widget) << window << " has no widget " << id;
    return widget;
}

// The widget's absolute transform position, reduced to two dimensions; this is the point the
// clicks aim at.
KEL::KS_VEC2 fPlace(const KEL::KC_GUI_OBJECT& widget) { return widget.fGetTransform().fGetAbsolute().fGetPos2(); }

}  // namespace

KEL::KS_VEC2 WholeGame::fWhere(const std::string& window, int32_t id) {
    KEL::KC_GUI_OBJECT* widget = fFindWidget(fWindows(), window, id);
    // A missing window or widget gives the origin, after fFindWidget has recorded the failure.
    return widget ? fPlace(*widget) : KEL::KS_VEC2{0.0f, 0.0f};
}

void WholeGame::fClickWidget(const std::string& window, int32_t id) {
    if (KEL::KC_GUI_OBJECT* widget = fFindWidget(fWindows(), window, id)) fClickWidget(*widget);
}

void WholeGame::fClickWidget(const KEL::KC_GUI_OBJECT& widget) {
    fClickSteady([&widget] { return fPlace(widget); });
}

// Shown means the window is open, no longer animating, and no fade window covers the screen.
bool WholeGame::fShown(const std::string& name) {
    KEL::G_WINDOW* window = fWindows().fFindOpenWindow(name);
    return window && !window->fIsAnimating() && !fWindows().fIsOpen(kFADE);
}

std::vector<std::string> WholeGame::fOpenModals() {
    std::vector<std::string> names;
    for (const KEL::G_WINDOW* window : fWindows().fGetOpenWindows())
        if (window->fIsModal()) names.push_back(window->fGetName());
    return names;
}

// After the window arrives, kLEAVING_SECONDS of game time pass, so the windows still leaving
// cannot catch the next click.
void WholeGame::fOpenBy(const std::function<void()>& click, const std::string& window) {
    click();
    ASSERT_TRUE(fRunUntil([&] { return fShown(window); })) << window << " never came";
    fWait(kLEAVING_SECONDS);
}

// Same as the untimed overload, but the change is timed, logged and shot through fTimed.
void WholeGame::fOpenBy(const std::string& change, const std::function<void()>& click, const std::string& window) {
    ASSERT_NO_FATAL_FAILURE(fTimed(change, window, click));
    fWait(kLEAVING_SECONDS);
}

void WholeGame::fCloseBy(const std::function<void()>& click, const std::string& window) {
    click();
    ASSERT_TRUE(fRunUntil([&] { return !fWindows().fIsOpen(window); })) << window << " never left";
    fWait(kLEAVING_SECONDS);
}

void WholeGame::fCloseBy(const std::string& change, const std::function<void()>& click, const std::string& window) {
    ASSERT_NO_FATAL_FAILURE(fTimedClose(change, window, click));
    fWait(kLEAVING_SECONDS);
}

void WholeGame::fTimed(const std::string& change, const std::string& screen, const std::function<void()>& click) {
    const std::function<bool()> shown = [this, screen] { return fShown(screen); };
    fTimed(change, shown, click);
}

void WholeGame::fTimedClose(const std::string& change, const std::string& leaving, const std::function<void()>& click) {
    const std::function<bool()> gone = [this, leaving] { return !fWindows().fIsOpen(leaving); };
    fTimed(change, gone, click);
}

// With mTiming set, fNotePress moves mPressed and clears mChangeWorst when the press itself is
// queued. The recorded time therefore runs from the press until done holds, and a shot named after
// the change follows.
void WholeGame::fTimed(const std::string& change, const std::function<bool()>& done,
                       const std::function<void()>& click) {
    // A click's approach and the wait for its target to keep still come
    // before its press, which restarts the clock.
    mPressed = Clock::now();
    mChangeWorst = 0.0;
    mTiming = true;
    click();
    mTiming = false;
    ASSERT_TRUE(fRunUntil(done)) << change << " never ended";
    fKeepTime(change, std::chrono::duration<double, std::milli>(Clock::now() - mPressed).count(), mChangeWorst);
    fShoot(fFileName(change));
}

void WholeGame::fNotePress() {
    // Reads the newest queued message, so it has to run before the frames that drain the queue;
    // the input callback set in SetUp calls it first.
    if (!mTiming || fQueue().mQueue.empty()) return;
    const uint32_t message = fQueue().mQueue.back().mMessage;
    // Only presses restart the clock; a pointer move or a button release leaves the earlier start
    // in place.
    if (message == host::kMsgLButtonDown || message == host::kMsgRButtonDown || message == host::kMsgMButtonDown ||
        message == host::kMsgKeyDown) {
        mPressed = Clock::now();
        mChangeWorst = 0.0;
    }
}

void WholeGame::fKeepTime(const std::string& change, double ms, double worstFrame) {
    mTimings.push_back({change, ms, worstFrame});
    // Prints one aligned line per change: the prefix, the change name padded to 32 columns, its
    // time, and its worst frame.
    std::printf("[ %s ] %-32s %7.1f ms  worst frame %6.1f ms\n", mPrefix.c_str(), change.c_str(), ms, worstFrame);
}

void WholeGame::fPrintWorstFrame() {
    std::printf("[ %s ] %-32s %7.1f ms\n", mPrefix.c_str(), "worst frame", mWorstFrame);
}

// Does nothing without pictures. fRedraw forces a draw even on a still screen, so fDrawThenShoot
// gets a frame to save, and the wait ends when that callback clears gShot.
void WholeGame::fShoot(const std::string& name) {
    if (!mPictures) return;
    gShot = mPrefix + "-" + name;
    // A still screen keeps its picture without drawing it again.
    mGame->fRedraw();
    fRunUntil([] { return gShot.empty(); });
}

// Names a new player through the title's change-player line, the players window and the name-entry
// box, timing each step. The line has no widget id here, so it is clicked at a fixed offset below
// the title strip's absolute position.
void WholeGame::fNamePlayer(const std::string& name) {
    namespace NAME = game::GG_WINDOW_NAME;
    const auto changeLine = [this] {
        const KEL::KS_TRANSFORM3 strip = fWindows().fFindWindow(NAME::kTITLE_TOP)->fGetTransform().fGetAbsolute();
        return KEL::KS_VEC2{strip.mPosition.x, strip.mPosition.y + 110.0f};
    };
    fTimed("title -> players", NAME::kPLAYERS, [&] { fClickSteady(changeLine); });
    fTimed("players -> name entry", NAME::kPLAYER_NAME,
           [&] { fClickWidget(NAME::kPLAYERS, game::GG_WINDOW_PLAYERS::kNEW); });
    // The name is typed into the entry box before its OK button is clicked.
    fInput().fType(name);
    fTimedClose("name entry -> players", NAME::kPLAYER_NAME,
                [&] { fClickWidget(NAME::kPLAYER_NAME, KEL::G_WINDOW_EDITBOX::kOK); });
}

// Opens the pack list from the title only if it is not already shown, then clicks the pack card by
// index and waits until the level list is shown.
void WholeGame::fOpenPack(int32_t packIndex) {
    if (!fShown(kPACKS)) {
        ASSERT_NO_FATAL_FAILURE(fTimed("title -> packs", kPACKS,
                                       [&] { fClickWidget(GG_WINDOW_NAME::kTITLE, game::GG_WINDOW_TITLE::kPLAY); }));
    }
    auto* packs = dynamic_cast<game::GG_WINDOW_PACK*>(fWindows().fFindWindow(kPACKS));
    ASSERT_NE(packs, nullptr);
    game::gPackItem* card = packs->fGetPackPages()->fGetPackItem(packIndex);
    ASSERT_NE(card, nullptr) << "pack card " << packIndex;
    const auto place = [card] { return fPlace(card->fGetGui()->fGetRootWidget()); };
    ASSERT_NO_FATAL_FAILURE(fTimed("packs -> levels", GG_WINDOW_NAME::kLEVELS, [&] { fClickSteady(place); }));
    // The pack list takes the pointer while it eases out.
    ASSERT_TRUE(fRunUntil([&] { return !fWindows().fIsOpen(kPACKS); }));
}

void WholeGame::fPlayLevel(int32_t levelIndex) {
    auto* levels = dynamic_cast<game::GG_WINDOW_LEVEL*>(fWindows().fFindWindow(GG_WINDOW_NAME::kLEVELS));
    ASSERT_NE(levels, nullptr);
    game::gLevel_Item* card = levels->fGetLevelPages()->fGetLevelItem(levelIndex);
    ASSERT_NE(card, nullptr) << "level card " << levelIndex;
    // A locked card fails the test instead of being clicked.
    ASSERT_NE(card->fGetState(), game::GG_PAGE_ITEM::kLOCKED) << "level card " << levelIndex;
    const auto place = [card] { return card->fGetBackground()->fGetTransform()->fGetAbsolute().fGetPos2(); };
    ASSERT_NO_FATAL_FAILURE(fTimed(
        "levels -> picture",
        [&] {
            // Counts as arrived only when the board exists and runs, with no fade open and the
            // level list gone.
            return fBoard() && fBoard()->fIsRunning() && !fWindows().fIsOpen(kFADE) &&
                   !fWindows().fIsOpen(GG_WINDOW_NAME::kLEVELS);
        },
        [&] { fClickSteady(place); }));
}

// Pauses through the board's pause control, picks leave in the game menu, confirms the question
// with yes, and ends once the level list is shown and the menu has closed.
void WholeGame::fLeaveLevel() {
    ASSERT_NE(fBoard(), nullptr);
    const auto pause = [this] { fClickSteady([this] { return fPausePlace(); }); };
    ASSERT_NO_FATAL_FAILURE(fTimed("picture -> menu", kGAME_MENU, pause));
    const std::string question = game::GG_WINDOW_NAME::kLEAVE_QUESTION;
    ASSERT_NO_FATAL_FAILURE(fTimed("menu -> leave question", question,
                                   [&] { fClickWidget(kGAME_MENU, game::GG_WINDOW_GAME_MENU::kLEAVE); }));
    // The menu still takes the pointer while it eases out.
    ASSERT_NO_FATAL_FAILURE(fTimed(
        "leave question -> levels", [&] { return fShown(GG_WINDOW_NAME::kLEVELS) && !fWindows().fIsOpen(kGAME_MENU); },
        [&] { fClickWidget(question, KEL::G_WINDOW_CONFIRM::kYES); }));
}

// Opens a level directly through the game object, with no clicks, and waits until the board runs
// with no fade. It returns null after any recorded failure, so callers can stop without a crash.
game::GG_GAMEPLAY* WholeGame::fShowLevel(int32_t pack, int32_t level) {
    EXPECT_TRUE(fGameObject().fShowLevel(pack, level)) << "pack " << pack << " level " << level;
    game::GG_GAMEPLAY* board = fBoard();
    EXPECT_NE(board, nullptr);
    const bool running = board && fRunUntil([&] { return board->fIsRunning() && !fWindows().fIsOpen(kFADE); });
    EXPECT_TRUE(running) << "the picture never ran";
    return running ? board : nullptr;
}

void WholeGame::fPauseLevel() {
    game::GG_GAMEPLAY* board = fBoard();
    ASSERT_NE(board, nullptr);
    game::GG_TUTORIAL& tutorial = fGameObject().fGetTutorial();
    if (tutorial.fIsRunning()) tutorial.fStop();
    const auto pause = [this] { fClickSteady([this] { return fPausePlace(); }); };
    ASSERT_NO_FATAL_FAILURE(fOpenBy("picture -> menu", pause, kGAME_MENU));
    // The menu being shown is not enough; the board itself must report that it is paused.
    ASSERT_TRUE(board->fIsPaused());
}

KEL::KS_VEC2 WholeGame::fPausePlace() {
    // Callers assert that a board exists before asking for this place.
    return fBoard()->fGetControls().fGetPause().fGetTransform().fGetAbsolute().fGetPos2();
}

// Searches the shop's pages in order for the first card whose offer name matches. It returns null
// when no shop window is found or no card matches.
game::gPages_Shop_Item* WholeGame::fShopCard(const std::string& offer) {
    auto* shop = dynamic_cast<game::GG_WINDOW_SHOP*>(fWindows().fFindWindow(kSHOP));
    if (!shop) return nullptr;
    for (int32_t i = 0; i < shop->fGetPages()->fGetItemCount(); ++i) {
        auto* card = dynamic_cast<game::gPages_Shop_Item*>(shop->fGetPages()->fGetItem(i));
        if (card && card->fGetOfferName() == offer) return card;
    }
    return nullptr;
}

// These accessors reach the live game through gGame's static getters, so they are only valid while
// the game is booted.
KEL::G_WINDOW_MANAGER& WholeGame::fWindows() { return *game::gGame::fGetWindowManager(); }
game::gGame& WholeGame::fGameObject() { return *game::gGame::fGetGame(); }
game::GG_GAMEPLAY* WholeGame::fBoard() { return fGameObject().fGetGameplay(); }
game::GG_PLAYER* WholeGame::fPlayer() { return fGameObject().fGetCurrentPlayer(); }

}  // namespace testsupport
