// The window manager: the window list, the open list's order, input routed
// front to back with modal windows, focus, the queue, and windows opened and
// closed from inside the manager's own passes.
#include <gtest/gtest.h>

#include <algorithm>

#include "WindowsFixture.h"
#include "engine/platform/KC_INPUT.h"
#include "engine/util/Closure.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "engine/windows/G_WINDOW_SIMPLE.h"

using KEL::Closure;
using KEL::G_WINDOW;
using KEL::G_WINDOW_MANAGER;
using KEL::KS_GUI_EVENT;
using windowstest::KC_LOG_WINDOW;
using windowstest::KC_PROBE;

namespace {

// The fixture gives each test one G_WINDOW_MANAGER on top of windowstest::WindowsTest. Its helpers
// add windows from attribute text, run frames, read the open list and filter the shared log.
class WindowManagerTest : public windowstest::WindowsTest {
protected:
    // Builds a window with the fixture's fMake and hands it to the manager. The cast assumes fMake
    // makes a KC_LOG_WINDOW, whose log and probes the tests read.
    KC_LOG_WINDOW* fAdd(const std::string& attributes) {
        return static_cast<KC_LOG_WINDOW*>(mManager.fAddWindow(fMake(attributes)));
    }
    void fFrames(int count) {
        // Sets the global frame step to kDT before the updates, so windows with _timeShow advance
        // by a fixed amount on each call.
        KEL::kfFRAME_DELTA = kDT;
        for (int i = 0; i < count; ++i) mManager.fUpdate();
    }
    // Names in the manager's open order, which the tests show is front first: the highest layer
    // first and, within a layer, the latest shown first.
    std::vector<std::string> fOpenNames() const {
        std::vector<std::string> names;
        for (const G_WINDOW* window : mManager.fGetOpenWindows()) names.push_back(window->fGetName());
        return names;
    }
    // Keeps only log lines containing the word. It reads through fTake, which the tests treat as
    // draining the log.
    std::vector<std::string> fOnly(const std::string& word) {
        std::vector<std::string> kept;
        for (const std::string& line : fTake())
            if (line.find(word) != std::string::npos) kept.push_back(line);
        return kept;
    }

    G_WINDOW_MANAGER mManager;
};

}  // namespace

TEST_F(WindowManagerTest, BuildsTheWindowListThroughRegisteredClasses) {
    fWrite("simple.xml", "<w _type='G_WINDOW_SIMPLE' _name='Plain' layer='2'/>");
    fWrite("logged.xml", "<w _type='LOGGED' _name='Logged'/>");
    fWrite("unknown.xml", "<w _type='GG_NOT_YET' _name='Later'/>");
    fWrite("nameless.xml", "<w _type='G_WINDOW_SIMPLE'/>");
    // Only two of the six entries give windows. One entry has no file attribute, one names an
    // unregistered type, one window has no name and one file is missing. The XML comment is
    // skipped.
    fWrite("scenes.xml", "<scenes><window file='data simple.xml'/><!-- note --><window/>"
                         "<window file='data unknown.xml'/><window file='data nameless.xml'/>"
                         "<window file='data absent.xml'/><window file='data logged.xml'/></scenes>");
    fMount();
    mManager.fRegisterClass("G_WINDOW_SIMPLE",
                            [](const pugi::xml_node& node) { return std::make_unique<KEL::G_WINDOW_SIMPLE>(node); });
    mManager.fRegisterClass("LOGGED",
                            [this](const pugi::xml_node& node) { return std::make_unique<KC_LOG_WINDOW>(node, mLog); });
    // A missing list file makes fLoadWindows return false.
    EXPECT_FALSE(mManager.fLoadWindows("data missing.xml"));
    ASSERT_TRUE(mManager.fLoadWindows("data scenes.xml"));
    ASSERT_EQ(mManager.fGetWindowCount(), 2);
    EXPECT_EQ(mManager.fGetWindow(0)->fGetName(), "Plain");
    EXPECT_EQ(mManager.fGetWindow(1)->fGetName(), "Logged");
    // Each loaded window points back to the manager and takes its layer from the attribute.
    EXPECT_EQ(mManager.fGetWindow(0)->fGetManager(), &mManager);
    EXPECT_EQ(mManager.fGetWindow(0)->fGetLayer(), 2);
    EXPECT_EQ(fUses("data scenes.xml"), 0) << "the list is given back";
    EXPECT_EQ(fUses("data simple.xml"), 0) << "so is every window file";

    EXPECT_EQ(mManager.fFindWindow("plain"), nullptr) << "names match exactly";
    EXPECT_EQ(mManager.fShowWindow("Absent"), nullptr);
    // fSendMessage returns the named window's own answer, 304 from the logging window for (3, 4).
    // It returns 0 when no window has that name.
    EXPECT_EQ(mManager.fSendMessage("Logged", 3, 4), 304);
    EXPECT_EQ(mManager.fSendMessage("Absent", 3, 4), 0);
}

TEST_F(WindowManagerTest, WindowsLoadAndUnloadByName) {
    KC_LOG_WINDOW* window = fAdd("_name='Side'");
    // A window can be loaded by name without being shown; an unknown name is ignored.
    mManager.fLoadWindow("Side");
    EXPECT_TRUE(window->fIsLoaded());
    mManager.fUnloadWindow("Side");
    EXPECT_FALSE(window->fIsLoaded());
    mManager.fUnloadWindow("Absent");
}

TEST_F(WindowManagerTest, LayersOrderTheOpenListAndEqualLayersKeepShowOrder) {
    fAdd("_name='Top' layer='5'");
    KC_LOG_WINDOW* first = fAdd("_name='First'");
    fAdd("_name='Second'");
    fAdd("_name='Back' layer='-1'");
    mManager.fShowWindow("Top", true);
    mManager.fShowWindow("First", true);
    mManager.fShowWindow("Back", true);
    mManager.fShowWindow("Second", true);
    // Top (layer 5) comes first and Back (layer -1) last. First and Second share layer 0, and
    // Second, shown later, stands in front.
    EXPECT_EQ(fOpenNames(), (std::vector<std::string>{"Top", "Second", "First", "Back"}));
    EXPECT_TRUE(first->fIsLoaded()) << "loaded on its first show";

    fFrames(1);
    fTake();
    // Showing an open window returns it unchanged, with no re-sort and no new log lines.
    EXPECT_EQ(mManager.fShowWindow("First"), first);
    EXPECT_EQ(fOpenNames(), (std::vector<std::string>{"Top", "Second", "First", "Back"})) << "no re-sort";
    EXPECT_TRUE(fTake().empty()) << "nor a new show";

    for (int i = 0; i < 20; ++i) fAdd("_name='Many" + std::to_string(i) + "' layer='1'");
    for (int i = 0; i < 20; ++i) mManager.fShowWindow("Many" + std::to_string(i), true);
    const std::vector<std::string> open = fOpenNames();
    ASSERT_EQ(open.size(), 24u);
    // The twenty layer-1 windows sit between Top and the layer-0 pair, last shown first: Many19 at
    // index 1 and Many0 at index 20.
    EXPECT_EQ(open[1], "Many19");
    EXPECT_EQ(open[20], "Many0") << "equal layers keep their order beyond sixteen windows";

    // Drawing runs back to front, the reverse of the open list, giving one draw line per open
    // window.
    mManager.fDrawAll();
    const std::vector<std::string> draws = fOnly("draw");
    ASSERT_EQ(draws.size(), 24u);
    EXPECT_EQ(draws.front(), "Back:draw");
    EXPECT_EQ(draws.back(), "Top:draw") << "the front window is drawn last";
}

TEST_F(WindowManagerTest, AModalWindowTakesInputAndFocusFromThoseBehind) {
    KC_LOG_WINDOW* back = fAdd("_name='Back'");
    KC_LOG_WINDOW* behind = fAdd("_name='Behind' layer='-1'");
    // The modal window stands in front at layer 3 and takes 0.25 seconds to show.
    fAdd("_name='Modal' _modal='1' layer='3' _timeShow='0.25'");
    KC_PROBE* button = back->fAddProbe(3);
    button->mUpCode = KS_GUI_EVENT::kCLICK;
    mManager.fShowWindow("Back", true);
    mManager.fShowWindow("Behind", true);
    fFrames(1);
    // Before the modal window opens, the click reaches Back's probe 3 and returns as its click
    // event.
    EXPECT_EQ(mManager.fOnMouseUp(KEL::KC_INPUT::kMOUSE_LEFT).mEvent, (KS_GUI_EVENT{3, KS_GUI_EVENT::kCLICK}));
    fTake();

    // Showing a modal window takes focus from every window behind it, including Behind at a lower
    // layer.
    mManager.fShowWindow("Modal");
    EXPECT_TRUE(mManager.fFindWindow("Modal")->fIsActive());
    EXPECT_FALSE(back->fIsActive());
    EXPECT_FALSE(behind->fIsActive());
    EXPECT_EQ(mManager.fOnMouseUp(KEL::KC_INPUT::kMOUSE_LEFT).mKind, KEL::KS_MOUSE_RESULT::KE_KIND::kANIMATING)
        << "a window that animates stops the pass";
    // Two more frames let the modal window finish showing, yet the click still stops at it.
    fFrames(2);
    EXPECT_FALSE(mManager.fOnMouseUp(KEL::KC_INPUT::kMOUSE_LEFT).fTaken())
        << "nothing behind a modal window hears the click";
    EXPECT_TRUE(fOnly("click").empty());

    // Once the modal window closes, both windows behind become active again and the click reaches
    // Back once more.
    mManager.fHideWindow("Modal", true);
    fFrames(1);
    EXPECT_FALSE(mManager.fIsOpen("Modal"));
    EXPECT_TRUE(back->fIsActive()) << "focus comes back when it leaves";
    EXPECT_TRUE(behind->fIsActive());
    EXPECT_TRUE(mManager.fOnMouseUp(KEL::KC_INPUT::kMOUSE_LEFT).fHasEvent());
}

TEST_F(WindowManagerTest, QueuedWindowsShowOneAfterAnother) {
    // Each queued window takes 0.25 seconds to show.
    for (const char* name : {"One", "Two", "Three"}) fAdd(std::string("_name='") + name + "' _timeShow='0.25'");
    EXPECT_EQ(mManager.fQueueWindow("Absent"), nullptr);
    mManager.fQueueWindow("One");
    mManager.fQueueWindow("Two");
    mManager.fQueueWindow("Three");
    // Only the queue head opens. The queue length counts the shown head as well as the two
    // waiting.
    EXPECT_EQ(fOpenNames(), std::vector<std::string>{"One"});
    EXPECT_EQ(mManager.fGetQueueLength(), 3);
    fFrames(3);
    // Hiding the head lets the next window open within the same update that removes the head.
    mManager.fHideWindow("One", true);
    fFrames(1);
    EXPECT_EQ(fOpenNames(), std::vector<std::string>{"Two"}) << "the next one in the update the first left";
    EXPECT_TRUE(mManager.fIsQueueHead(mManager.fFindWindow("Two")));
    mManager.fHideWindow("Two", true);
    fFrames(1);
    EXPECT_EQ(fOpenNames(), std::vector<std::string>{"Three"});
    // fHideAll closes the open window and leaves the queue empty.
    mManager.fHideAll();
    fFrames(4);
    EXPECT_TRUE(fOpenNames().empty());
    EXPECT_EQ(mManager.fGetQueueLength(), 0);
}

namespace {
// Opens and closes windows from inside the manager's passes.
struct KS_DIRECTOR {
    // Set at construction. The handlers use it to call back into the manager while the manager is
    // inside a pass.
    G_WINDOW_MANAGER* mManager = nullptr;
    // Bound as Menu's click handler; only id 3 opens the modal Confirm window.
    void fOnClick(int32_t id) {
        if (id == 3) mManager->fShowWindow("Confirm");
    }
    // Bound as the fade's shown callback. It swaps Old for NewA and NewB, hides the fade, then
    // clears this callback so the swap does not fire again.
    void fOnFaded() {
        mManager->fHideWindow("Old", true);
        mManager->fShowWindow("NewA", true);
        mManager->fShowWindow("NewB", true);
        mManager->fHideWindow("Fade", true);
        mManager->fFindWindow("Fade")->fSetCallback(G_WINDOW::kCB_SHOWN, {});
    }
};
}  // namespace

TEST_F(WindowManagerTest, HandlersOpenAndCloseWindowsDuringPasses) {
    KS_DIRECTOR director{&mManager};
    KC_LOG_WINDOW* menu = fAdd("_name='Menu'");
    KC_LOG_WINDOW* confirm = fAdd("_name='Confirm' _modal='1' layer='2'");
    menu->fAddProbe(3)->mUpCode = KS_GUI_EVENT::kCLICK;
    // Menu's click runs the director's fOnClick, which opens Confirm from inside the mouse pass.
    menu->fSetEventHandler(KS_GUI_EVENT::kCLICK, Closure<void()>::fBind<&KS_DIRECTOR::fOnClick>(&director));
    mManager.fShowWindow("Menu", true);
    fFrames(1);
    EXPECT_TRUE(mManager.fOnMouseUp(KEL::KC_INPUT::kMOUSE_LEFT).fHasEvent());
    EXPECT_EQ(fOpenNames(), (std::vector<std::string>{"Confirm", "Menu"})) << "opened by the click handler";
    EXPECT_TRUE(confirm->fIsActive());
    EXPECT_FALSE(menu->fIsActive());
    // Confirm is still showing, so the next click stops at it as animating.
    EXPECT_EQ(mManager.fOnMouseUp(KEL::KC_INPUT::kMOUSE_LEFT).mKind, KEL::KS_MOUSE_RESULT::KE_KIND::kANIMATING);
    mManager.fHideWindow("Confirm", true);
    fFrames(1);

    // A fade whose shown callback swaps the screens and hides the fade.
    KC_LOG_WINDOW* fade = fAdd("_name='Fade' _typeOpen='SH_FADE' _typeClose='SH_FADE' _timeShow='0.25' layer='9'");
    KC_LOG_WINDOW* old = fAdd("_name='Old'");
    KC_LOG_WINDOW* newA = fAdd("_name='NewA'");
    KC_LOG_WINDOW* newB = fAdd("_name='NewB'");
    mManager.fShowWindow("Old", true);
    fade->fSetCallback(G_WINDOW::kCB_SHOWN, Closure<void()>::fBind<&KS_DIRECTOR::fOnFaded>(&director));
    mManager.fShowWindow("Fade");
    // Counters are reset so that only the frames below count.
    for (KC_LOG_WINDOW* window : {fade, old, newA, newB, menu}) window->mUpdates = 0;
    fFrames(2);
    EXPECT_EQ(fade->mUpdates, 2);
    EXPECT_EQ(old->mUpdates, 2) << "updated once per frame although the list changed under the pass";
    EXPECT_EQ(newA->mUpdates, 0) << "windows opened in a pass wait for the next one";
    fFrames(1);
    EXPECT_EQ(newA->mUpdates, 0) << "the pass ends with the window that left";
    fFrames(1);
    // From the fourth frame on, the new windows update once per frame.
    EXPECT_EQ(newA->mUpdates, 1);
    EXPECT_EQ(newB->mUpdates, 1);
    fFrames(2);
    const std::vector<std::string> open = fOpenNames();
    // Fade and Old are gone. NewB, shown last, stands before NewA and the earlier Menu, and no
    // name appears twice.
    EXPECT_EQ(open, (std::vector<std::string>{"NewB", "NewA", "Menu"}));
    for (const std::string& name : open)
        EXPECT_EQ(std::count(open.begin(), open.end(), name), 1) << name << " is listed twice";
}

TEST_F(WindowManagerTest, AWindowShownAgainAsItLeavesStaysListedOnce) {
    KC_LOG_WINDOW* window = fAdd("_name='Again' _typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL'");
    struct KS_AGAIN {
        G_WINDOW_MANAGER* mManager;
        void fShow() { mManager->fShowWindow("Again"); }
    } again{&mManager};
    mManager.fShowWindow("Again");
    fFrames(1);
    // The hidden callback shows the window again from inside its own hide.
    window->fSetCallback(G_WINDOW::kCB_HIDDEN, Closure<void()>::fBind<&KS_AGAIN::fShow>(&again));
    mManager.fHideWindow("Again");
    fFrames(1);
    // The window is still listed exactly once and is open, neither dropped nor doubled.
    EXPECT_EQ(fOpenNames(), std::vector<std::string>{"Again"});
    EXPECT_TRUE(window->fIsOpen());
    window->fSetCallback(G_WINDOW::kCB_HIDDEN, {});
    // With the callback cleared, the next hide closes the window after one frame.
    mManager.fHideWindow("Again");
    fFrames(1);
    EXPECT_TRUE(fOpenNames().empty());

    mManager.fShowWindow("Again");
    // A second fUnloadAll(false) returns the same as the first while the window still animates.
    // The window is marked to unload when its hide ends.
    EXPECT_EQ(mManager.fUnloadAll(false), mManager.fUnloadAll(false));
    EXPECT_TRUE(window->fIsUnloadPending()) << "an animating window unloads at the end of its hide";
    // With true, the window is unloaded at once.
    mManager.fUnloadAll(true);
    EXPECT_FALSE(window->fIsLoaded());
}

TEST_F(WindowManagerTest, ALeaveInAFrontWindowStillLetsTheMoveReachTheWindowsBehind) {
    KC_LOG_WINDOW* front = fAdd("_name='Front' layer='2'");
    KC_LOG_WINDOW* back = fAdd("_name='Back'");
    // The modal window sits at layer 1, between Front at 2 and Back at 0, but opens only later.
    KC_LOG_WINDOW* modal = fAdd("_name='Modal' _modal='1' layer='1'");
    KC_PROBE* left = front->fAddProbe(3);
    KC_PROBE* entered = back->fAddProbe(4);
    mManager.fShowWindow("Front", true);
    mManager.fShowWindow("Back", true);
    fFrames(1);

    left->mMoveCode = KS_GUI_EVENT::kLEFT;
    entered->mMoveCode = KS_GUI_EVENT::kENTERED;
    // Front's probe reports a leave, yet the move goes on to Back, and Back's enter becomes the
    // result.
    EXPECT_EQ(mManager.fOnMouseMove().mEvent, (KS_GUI_EVENT{4, KS_GUI_EVENT::kENTERED}));
    entered->mMoveCode = 0;
    EXPECT_EQ(mManager.fOnMouseMove().mEvent, (KS_GUI_EVENT{3, KS_GUI_EVENT::kLEFT})) << "a leave alone is reported";

    // An enter still ends the pass.
    left->mMoveCode = KS_GUI_EVENT::kENTERED;
    // Back's move count is taken first, to show that the pass stops at Front's enter and never
    // reaches Back.
    const int moves = entered->mMoves;
    EXPECT_EQ(mManager.fOnMouseMove().mEvent, (KS_GUI_EVENT{3, KS_GUI_EVENT::kENTERED}));
    EXPECT_EQ(entered->mMoves, moves);

    // Nothing passes a modal window, a leave there included.
    KC_PROBE* inModal = modal->fAddProbe(5);
    // The order is now Front, Modal, Back, and Front's probe reports nothing.
    mManager.fShowWindow("Modal", true);
    fFrames(1);
    inModal->mMoveCode = KS_GUI_EVENT::kLEFT;
    left->mMoveCode = 0;
    entered->mMoveCode = KS_GUI_EVENT::kENTERED;
    // Back's enter would win here, as at the start of the test. Instead, the modal window's leave
    // is returned.
    EXPECT_EQ(mManager.fOnMouseMove().mEvent, (KS_GUI_EVENT{5, KS_GUI_EVENT::kLEFT}));
}
