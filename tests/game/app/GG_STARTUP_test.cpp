// The game's start-up inside this process, over the built content: the
// loading screen hands over to the title, the player and the window title
// are set, focus and close requests at every stage keep the saves, and
// damaged data stops the start with a message naming what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "SERVICE/KC_GAME.h"
#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/audio/KC_SOUND_LIST.h"
#include "engine/audio/KS_SOUND_GROUP.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/platform/KC_INPUT.h"
#include "engine/render/KC_RENDER.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/resources/KC_STRING_TABLE.h"
#include "engine/resources/TestArchives.h"
#include "engine/windows/G_WINDOW.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "game/app/GG_MAIN.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/gGame.h"
#include "game/board/GG_GAMEPLAY.h"
#include "game/product/GG_SETTINGS.h"
#include "game/profile/GG_PLAYER.h"
#include "game/profile/KT_PLAYERS.h"
#include "game/progress/KC_TROPHIES.h"
#include "game/progress/KC_TROPHY.h"
#include "game/screens/GG_WINDOW_LEVEL.h"
#include "game/screens/GG_WINDOW_NAMES.h"
#include "game/screens/GG_WINDOW_PACK.h"
#include "game/screens/GG_WINDOW_PAGED.h"
#include "game/screens/GG_WINDOW_TITLE.h"
#include "game/screens/GG_WINDOW_TROPHY_GET.h"
#include "game/screens/pages/gLevel_Item.h"
#include "game/screens/pages/gPackItem.h"
#include "game/screens/pages/gPages_Level.h"
#include "game/screens/pages/gPages_Pack.h"
#include "host/IClock.h"
#include "host/IGraphicsDevice.h"
#include "host/IMessageBox.h"
#include "host/sdl/X11ErrorWatch.h"
#include "support/FakeHost.h"
#include "support/SpoiledPicture.h"
#include "support/TestEnvironment.h"
#include "support/WholeGame.h"

namespace fs = std::filesystem;
using game::gGame;

namespace GG_WINDOW_NAME = game::GG_WINDOW_NAME;

namespace {

// Folder below the build tree that the packed "other" data was built from; fUnpackOther and the
// password test copy it whole.
const fs::path kSTAGED = fs::path(NONOGRAM_BINARY_DIR) / "content" / "archives" / "data" / "share" / "main" / "other";
// The same folder as a relative path. It is used under the working folder and, after "Resources/",
// in the paths the game reports.
constexpr const char* kOTHER = "data/share/main/other";

// Reads a whole file as raw bytes. A file that cannot be opened reads as an empty string, which
// the checks below rely on when they search a save that may not exist.
std::string fRead(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates any missing parent folders first, then replaces the file's content with bytes,
// truncating what was there.
void fWrite(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A board with no host that runs until paused, reads no level file and
// records what the game asked of it.
class KC_FAKE_LEVEL : public game::GG_GAMEPLAY {
public:
    // Starts with mRunning set, so the board counts as running as soon as it is set on the game,
    // with no load step in between.
    KC_FAKE_LEVEL() : GG_GAMEPLAY(nullptr) { mRunning = 1; }
    // Keeps the path the game asked for and reports success without reading it;
    // LevelsAreShownOnlyWithABoardAPackAndALevelRecord checks that path.
    bool fLoad(const std::string& file) override {
        mFile = file;
        return true;
    }
    bool fStop() override { return true; }
    int32_t fUpdate() override { return 0; }
    void fDraw() override {}
    KEL::KS_MOUSE_RESULT fOnMouseUp(int32_t) override { return KEL::KS_MOUSE_RESULT::fNotTaken(); }
    // Counts each press that reaches the board, so a test can tell whether the game sent input
    // past a modal window or a running purchase.
    KEL::KS_MOUSE_RESULT fOnMouseDown(int32_t) override {
        ++mDowns;
        return KEL::KS_MOUSE_RESULT::fNotTaken();
    }
    void fOnMouseMove() override {}
    // fPause and fResume only flip mPaused, which the tests read back through fIsPaused to see
    // what paused the level and what resumed it.
    void fPause() override { mPaused = 1; }
    void fResume() override { mPaused = 0; }
    void fRestart() override {}
    void fLoadResources() override {}
    void fReleaseResources() override {}

    // Last path passed to fLoad; empty until the game loads a level.
    std::string mFile;
    int mDowns = 0;
};


// True once the loader has handed over: the game is running, the title window is open and the fade
// over the hand-over has closed. A window manager that does not exist yet gives false rather than
// a null dereference.
bool fAtTitle() {
    KEL::G_WINDOW_MANAGER* windows = gGame::fGetWindowManager();
    return game::fGetState() == game::kSTATE_RUNNING && windows && windows->fIsOpen(GG_WINDOW_NAME::kTITLE) &&
           !windows->fIsOpen(GG_WINDOW_NAME::kFADE);
}

// Each test boots the whole game with fBoot or fStart, runs frames, and ends it with fEnd, while
// mBoxes collects every message box the game shows.
class StartupTest : public testsupport::WholeGame {
protected:
    StartupTest() { mPictures = false; }

    // The packed folder as a plain folder the test may change (the game
    // reads a folder of that name as it reads the archive).
    static fs::path fUnpackOther() {
        // Removes any earlier copy before copying, so each call starts again from the built
        // content and drops edits a previous call made, including one made through fEditOther.
        const fs::path folder = fs::current_path() / kOTHER;
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(kSTAGED, folder, fs::copy_options::recursive);
        return folder;
    }
    // One file of the packed folder changed by edit, the folder unpacked.
    static void fEditOther(const std::string& file, const std::function<void(std::string&)>& edit) {
        // Because it unpacks again first, only the last fEditOther of a test survives; a test that
        // changes a second file edits it directly under current_path()/kOTHER.
        const fs::path path = fUnpackOther() / file;
        std::string text = fRead(path);
        edit(text);
        fWrite(path, text);
    }
    // Path of a file in the game's user folder below XDG_DATA_HOME. The variable must be set,
    // since it is read on every call. With an empty name the result ends in a separator, which the
    // folder tests use to reach the folder itself.
    static fs::path fUserFile(const std::string& name) {
        return fs::path(std::getenv("XDG_DATA_HOME")) / "Oakhurst" / "PictureLogic" / name;
    }
    // Gain a sound group holds now. -1 means no sound system or no such group, which keeps it
    // apart from the 0 a lost focus sets.
    static float fGain(const char* group) {
        KEL::KS_SOUND_GROUP* found = gGame::fGetSound() ? gGame::fGetSound()->fGetGroup(group) : nullptr;
        return found ? found->mGain : -1.0f;
    }
};

}  // namespace

TEST_F(StartupTest, AFreshStartReachesTheTitleWithThePlayerAndSavesOnClose) {
    // fBoot returns once the game has started, before any frame, so the loading state, the splash
    // and the first window title can be checked here.
    ASSERT_EQ(fBoot(), KEL::KS_RESULT::kOK);
    EXPECT_EQ(fQueue().mTitle, game::kSTART_TITLE) << "the window has its title before anything is loaded";
    EXPECT_EQ(game::fGetState(), game::kSTATE_LOADING);
    ASSERT_NE(game::fGetLoaderScreen(), nullptr);
    EXPECT_EQ(game::fGetLoaderScreen()->fGetSplashCount(), 1u) << "the studio card exists as a file";
    // Key code 32 goes in as a key-down while the splash shows; the index moving from 0 to 1 shows
    // the single splash was skipped.
    EXPECT_EQ(game::fOnKeyDown(KEL::fKeyArgument(32)), KEL::KS_RESULT::kOK);
    EXPECT_EQ(game::fGetLoaderScreen()->fGetSplashIndex(), 1) << "a key skips the splash";
    // fRunUntil runs frames until the predicate holds and returns false if the run stops first.
    ASSERT_TRUE(fRunUntil(fAtTitle));
    EXPECT_EQ(game::fGetLoaderScreen(), nullptr);
    EXPECT_TRUE(gGame::fGetWindowManager()->fIsOpen(GG_WINDOW_NAME::kTITLE_TOP));
    EXPECT_EQ(fQueue().mTitle, game::kSTART_TITLE) << "the string table's title is the one the window opened with";
    ASSERT_EQ(gGame::fGetPlayers()->fGetCount(), 1u);
    ASSERT_NE(gGame::fGetPlayers()->fGetCurrent(), nullptr);
    EXPECT_EQ(gGame::fGetPlayers()->fGetCurrent()->fGetName(), L"player");
    EXPECT_NE(gGame::fGetShopItems(), nullptr);
    EXPECT_NE(gGame::fGetLeaderboards(), nullptr);
    // The first save comes only at a focus loss or at the end, so at the title the user folder
    // holds no players file yet.
    EXPECT_FALSE(fs::exists(fUserFile("players.save"))) << "nothing is saved before it must be";

    // A close request with no argument clears the engine's running flag. fEnd then tears the game
    // down, which destroys the window and writes both the players file and the settings file.
    game::fOnClose(nullptr);
    EXPECT_EQ(fEngine().mRunning, 0);
    fEnd();
    EXPECT_EQ(KEL::kcWINDOW, nullptr);
    EXPECT_NE(fRead(fUserFile("players.save")).find("player"), std::string::npos);
    // The settings file carries the save layout's version number as text.
    EXPECT_NE(fRead(fUserFile("game.xml")).find(std::to_string(game::GG_SAVE_LAYOUT::kVERSION)), std::string::npos);
    // On failure the output shows the first box's text, so the cause can be read without a
    // debugger.
    EXPECT_TRUE(mBoxes.mBoxes.empty()) << (mBoxes.mBoxes.empty() ? "" : mBoxes.mBoxes[0].second);
}

TEST_F(StartupTest, AGoodSaveComesBackUnchanged) {
    // fStart boots and runs to the title. The first fEnd writes the players file this test
    // compares against.
    ASSERT_NO_FATAL_FAILURE(fStart());
    fEnd();
    const std::string first = fRead(fUserFile("players.save"));
    ASSERT_FALSE(first.empty());

    ASSERT_NO_FATAL_FAILURE(fStart());
    EXPECT_EQ(gGame::fGetPlayers()->fGetCount(), 1u) << "the saved player, not a second one";
    fEnd();
    // A second start that loads the file and ends again must write back the very same bytes.
    EXPECT_EQ(fRead(fUserFile("players.save")), first);
}

TEST_F(StartupTest, ADamagedSaveIsKeptAsideAndTheGameStartsWithTheTemplate) {
    // The length 13 is given so that every escaped byte and the word after them are kept; the
    // result is not a players file the game can read.
    const std::string damaged = std::string("\x01\xff\xff\xff\x7f garbage", 13);
    fWrite(fUserFile("players.save"), damaged);
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_NE(gGame::fGetPlayers()->fGetCurrent(), nullptr);
    EXPECT_EQ(gGame::fGetPlayers()->fGetCurrent()->fGetName(), L"player");
    fEnd();
    // The damaged original is moved aside as copy 1, and the session's end writes a new file from
    // the template player.
    EXPECT_EQ(fRead(fUserFile("players.save.1.bak")), damaged);
    EXPECT_NE(fRead(fUserFile("players.save")), damaged);
}

TEST_F(StartupTest, TwoDamagedStartsInARowAreToldInWordsAndKeepBothOriginals) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    // The file now holds three players: the template "player", Ann and Bob.
    ASSERT_TRUE(fGameObject().fCreatePlayer(L"Ann"));
    ASSERT_TRUE(fGameObject().fCreatePlayer(L"Bob"));
    fEnd();
    std::vector<std::string> originals;
    // Each round cuts the last byte off the file the previous session wrote. From three players
    // the first cut gives two back; round two cuts the two-player file saved at the end of round
    // one, which gives one back.
    for (const char* told : {"2 players were recovered", "1 player was recovered"}) {
        std::string bytes = fRead(fUserFile("players.save"));
        bytes.pop_back();
        originals.push_back(bytes);
        fWrite(fUserFile("players.save"), bytes);
        mBoxes.mBoxes.clear();
        ASSERT_NO_FATAL_FAILURE(fStart());
        // originals.size() is 1 in the first round and 2 in the second, so the kept copies are
        // numbered in the order the damaged files were found.
        const std::string kept = fUserFile("players.save." + std::to_string(originals.size()) + ".bak").string();
        ASSERT_EQ(mBoxes.mBoxes.size(), 1u) << "told once";
        EXPECT_EQ(mBoxes.mBoxes[0].second, std::string("The players file was damaged: ") + told +
                                               ".\nThe original is kept as \"" + kept + "\".");
        fEnd();
    }
    EXPECT_EQ(fRead(fUserFile("players.save.1.bak")), originals[0]);
    EXPECT_EQ(fRead(fUserFile("players.save.2.bak")), originals[1]);
}

TEST_F(StartupTest, SavesThatCannotBeWrittenAreToldOnceAndTheFirstThatCanWritesEverything) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    fEnd();
    // The folder takes no new file: the save's temporary name is a folder.
    const fs::path blocker = fUserFile("players.save.tmp");
    // The entry inside keeps the folder from being empty.
    fs::create_directories(blocker / "inside");
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_TRUE(fGameObject().fCreatePlayer(L"Zed"));
    // Three save points in one session: this focus loss, the explicit fSave below, and the focus
    // loss after the folder is cleared.
    game::fOnDeactivate(nullptr);
    game::fOnActivate(nullptr);
    fGameObject().fSave();
    // The two failing saves together give one box.
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u) << "told once a session";
    EXPECT_EQ(mBoxes.mBoxes[0].second, "The game could not save your progress to \"" +
                                           fUserFile("players.save").string() +
                                           "\"\n(is the disk full, or the folder read-only?).\nIt goes on and tries "
                                           "again at every save.");
    // Nothing of Zed reached the players file while the temporary name was blocked; the file still
    // holds the first session's players.
    EXPECT_EQ(fRead(fUserFile("players.save")).find("Zed"), std::string::npos);
    fs::remove_all(blocker);
    game::fOnDeactivate(nullptr);
    // With the blocker gone, the next focus loss writes the whole current state, Zed included,
    // with no further box.
    EXPECT_NE(fRead(fUserFile("players.save")).find("Zed"), std::string::npos);
    fEnd();
    // The save at the end succeeds and adds no box.
    EXPECT_EQ(mBoxes.mBoxes.size(), 1u);
}

TEST_F(StartupTest, AMalformedUserSettingsFileIsKeptAsideBeforeTheDefaultsAreWritten) {
    // The tag is left unclosed, so the file cannot be parsed.
    const std::string malformed = "<game><fullscreen value=\"true\"";
    fWrite(fUserFile("game.xml"), malformed);
    ASSERT_NO_FATAL_FAILURE(fStart());
    fEnd();
    // The unparsable file is moved aside before the defaults are written, and the defaults carry a
    // version element.
    EXPECT_EQ(fRead(fUserFile("game.xml.1.bak")), malformed);
    EXPECT_NE(fRead(fUserFile("game.xml"))
                  .find("<version value=\"" + std::to_string(game::GG_SAVE_LAYOUT::kVERSION) + "\" />"),
              std::string::npos);
}

TEST_F(StartupTest, CloseRequestsWhileLoadingAndDuringTheFadeKeepThePreviousSaves) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    fEnd();
    const std::string before = fRead(fUserFile("players.save"));
    ASSERT_FALSE(before.empty());
    // Stage 0 sends the close right after boot, while loading. Stage 1 first runs frames until the
    // loader has seen the load finish and the fade is up, just before the hand-over to the title.
    for (int stage = 0; stage < 2; ++stage) {
        ASSERT_EQ(fBoot(), KEL::KS_RESULT::kOK);
        if (stage == 1) {
            ASSERT_TRUE(fRunUntil([] {
                KEL::G_WINDOW_MANAGER* windows = gGame::fGetWindowManager();
                return game::fGetState() == game::kSTATE_LOADING && game::fGetLoaderScreen()->fHasSeenLoaded() &&
                       windows->fIsOpen(GG_WINDOW_NAME::kFADE);
            })) << "the fade shows before the hand-over";
        }
        game::fOnClose(nullptr);
        // After the close request, the next frame reports a stop.
        EXPECT_EQ(fEngine().fFrame(), KEL::KS_RESULT::kSTOP);
        fEnd();
        // Neither stage may rewrite the players file: what the first session saved stays byte for
        // byte.
        EXPECT_EQ(fRead(fUserFile("players.save")), before) << "stage " << stage;
        EXPECT_TRUE(mBoxes.mBoxes.empty()) << (mBoxes.mBoxes.empty() ? "" : mBoxes.mBoxes[0].second);
    }
}

TEST_F(StartupTest, ACloseRequestWhileALevelRunsEndsItAndKeepsThePlayer) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    gGame& game = *gGame::fGetGame();
    // fStart runs past the loader, which is where the board object is made.
    ASSERT_NE(game.fGetGameplay(), nullptr) << "the loader built the board";
    // Pack 0, level 1 of the built content.
    ASSERT_TRUE(game.fShowLevel(0, 1));
    ASSERT_TRUE(fRunUntil([&] { return game.fGetGameplay()->fIsRunning(); }));
    // A few frames with the level running before the close request.
    fFrames(10);
    game::fOnClose(nullptr);
    fEnd();
    const std::string save = fRead(fUserFile("players.save"));
    EXPECT_NE(save.find("player"), std::string::npos);
    // Besides the player, the save keeps the record of the level that was running.
    EXPECT_NE(save.find("level01.xml"), std::string::npos) << "the player's records are all there";
}

TEST_F(StartupTest, FocusChangesNothingWhileLoadingAndPausesARunningLevelAfterwards) {
    ASSERT_EQ(fBoot(), KEL::KS_RESULT::kOK);
    // Focus events while loading still return kOK. They save nothing, as the file check below
    // shows.
    EXPECT_EQ(game::fOnDeactivate(nullptr), KEL::KS_RESULT::kOK);
    EXPECT_EQ(game::fOnActivate(nullptr), KEL::KS_RESULT::kOK);
    EXPECT_FALSE(fs::exists(fUserFile("players.save"))) << "loading ignores focus";
    ASSERT_TRUE(fRunUntil(fAtTitle));
    // The player's music volume, on a 0 to 100 scale; the music gain is checked against it after
    // focus returns.
    const float music = gGame::fGetPlayers()->fGetCurrent()->fGetMusicVolume();

    // The fake board lives on this test's stack, and it is taken out of the game before the test
    // returns.
    KC_FAKE_LEVEL level;
    gGame::fGetGame()->fSetGameplay(&level);
    // Host messages go into the queue and are handled by the frames fRunUntil runs. The queue is
    // empty once both messages have been handled.
    fQueue().fPush(host::kMsgActivate, 0);
    fQueue().fPush(host::kMsgKillFocus);
    ASSERT_TRUE(fRunUntil([this] { return fQueue().mQueue.empty(); }));
    // Losing focus pauses the board, silences both sound groups and saves.
    EXPECT_TRUE(level.fIsPaused());
    EXPECT_EQ(fGain("music"), 0.0f);
    EXPECT_EQ(fGain("sounds"), 0.0f);
    EXPECT_TRUE(fs::exists(fUserFile("players.save"))) << "losing focus saves";

    fQueue().fPush(host::kMsgActivate, 1);
    fQueue().fPush(host::kMsgSetFocus);
    ASSERT_TRUE(fRunUntil([this] { return fQueue().mQueue.empty(); }));
    // The music gain comes back as the volume divided by 100: a volume of 80 gives 0.8.
    EXPECT_FLOAT_EQ(fGain("music"), music / 100.0f);
    // Focus coming back restores the sound but leaves the board paused.
    EXPECT_TRUE(level.fIsPaused()) << "the player resumes from the menu";

    // Without a player the volumes are 80 of 100.
    gGame::fGetGame()->fSetGameplay(nullptr);
    // With neither a board nor a player, an activation sets the gains from the default of 80,
    // which gives 0.8.
    gGame::fGetGame()->fSetCurrentPlayer(nullptr);
    game::fOnActivate(nullptr);
    EXPECT_FLOAT_EQ(fGain("sounds"), 0.8f);
}

namespace {
// Spends hearts as if it had been done that long ago.
void fSpendHeartsAgo(game::GG_PLAYER& player, int count, int64_t secondsAgo) {
    // mDate is now less secondsAgo, and the hearts are spent while clock exists, so each spend is
    // dated that far back.
    testsupport::FakeClock clock;
    clock.mDate = static_cast<int64_t>(std::time(nullptr)) - secondsAgo;
    // An ASSERT inside a void helper ends only the helper. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that the test stops too.
    for (int i = 0; i < count; ++i) ASSERT_TRUE(player.fGetHealth().fUseHeart());
}
}  // namespace

TEST_F(StartupTest, HeartsThatCameBackWhileTheGameWasClosedCountAtLoadAndAtTheTitle) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    gGame& game = *gGame::fGetGame();
    game::GG_PLAYER* first = gGame::fGetPlayers()->fGetCurrent();
    ASSERT_NE(first, nullptr);
    game::GG_PLAYER* other = game.fCreatePlayer(L"other");
    ASSERT_NE(other, nullptr);
    // full is a fresh player's heart count. refill is the refill time the health reports; the
    // spends below are dated from it.
    const int32_t full = first->fGetHealth().fGetCount();
    const int32_t refill = first->fGetHealth().fGetTimeRefill();
    ASSERT_GT(refill, 0);
    // Both refills are due by now; the stored countdowns say otherwise.
    for (game::GG_PLAYER* player : {first, other}) {
        // int64_t keeps 3 * refill from overflowing a 32-bit product. Spends dated three refills
        // back make both hearts due by now.
        ASSERT_NO_FATAL_FAILURE(fSpendHeartsAgo(*player, 2, 3 * int64_t(refill)));
        ASSERT_EQ(player->fGetHealth().fGetCount(), full - 2);
        // The health still has a refill running after the spends, because nothing has checked the
        // date since.
        ASSERT_TRUE(player->fGetHealth().fGetIncrement());
    }
    fEnd();

    ASSERT_NO_FATAL_FAILURE(fStart());
    game::GG_PLAYER* back = gGame::fGetPlayers()->fFind(L"other");
    ASSERT_NE(back, nullptr);
    // "other" is loaded but not chosen, so the recount at load covers every player, not only the
    // current one.
    ASSERT_NE(back, gGame::fGetPlayers()->fGetCurrent());
    EXPECT_EQ(back->fGetHealth().fGetCount(), full) << "a player not even chosen has its hearts back";
    EXPECT_FALSE(back->fGetHealth().fGetIncrement());
    // An empty queue and no increment mean no refill is left pending.
    EXPECT_TRUE(back->fGetHealth().fGetQueue().empty());
    EXPECT_EQ(gGame::fGetPlayers()->fGetCurrent()->fGetHealth().fGetCount(), full);

    // A stay in the menus: the title counts what came due meanwhile, not
    // only the countdown the frames ran down.
    game::GG_PLAYER* current = gGame::fGetPlayers()->fGetCurrent();
    // A spend dated now leaves one heart short, with its refill just started.
    ASSERT_NO_FATAL_FAILURE(fSpendHeartsAgo(*current, 1, 0));
    ASSERT_EQ(current->fGetHealth().fGetCount(), full - 1);
    {
        testsupport::FakeClock later;
        // The date moves one whole refill later. Closing and opening the title counts against that
        // date, so the heart is back even though few frames ran.
        later.mDate = static_cast<int64_t>(std::time(nullptr)) + refill;
        gGame::fGetGame()->fCloseTitle();
        gGame::fGetGame()->fOpenTitle();
        EXPECT_EQ(current->fGetHealth().fGetCount(), full);
        EXPECT_FALSE(current->fGetHealth().fGetIncrement());
    }
}

TEST_F(StartupTest, PackAndLevelListsOpenAtTheirFirstPageAlsoForAnotherPlayer) {
    // Level cards one row a page, so that a pack's levels take pages.
    fEditOther("pages_levels.xml",
               [](std::string& cards) { cards.replace(cards.find("rows=\"3\""), 8, "rows=\"1\""); });
    // The edit above needs rows="3" in the file, because a failed find passes npos and replace
    // throws. The 8 characters replaced are exactly rows="3".
    ASSERT_NO_FATAL_FAILURE(fStart());
    gGame& game = *gGame::fGetGame();
    KEL::G_WINDOW_MANAGER& windows = *gGame::fGetWindowManager();
    // dynamic_cast gives null for a window of another type, and the asserts below catch that.
    auto* packs = dynamic_cast<game::GG_WINDOW_PAGED*>(windows.fFindWindow(GG_WINDOW_NAME::kPACKS));
    auto* levels = dynamic_cast<game::GG_WINDOW_PAGED*>(windows.fFindWindow(GG_WINDOW_NAME::kLEVELS));
    ASSERT_NE(packs, nullptr);
    ASSERT_NE(levels, nullptr);
    // Clicks next, then waits until both the page list and its dots are on page 1.
    const auto turnNext = [&](game::GG_WINDOW_PAGED& list) {
        list.fOnClick(game::GG_WINDOW_PAGED::kNEXT);
        ASSERT_TRUE(fRunUntil([&] { return list.fGetPages()->fGetCurrentPage() == 1; }));
        ASSERT_EQ(list.fGetDots()->fGetCurrent(), 1u);
    };
    // The first page is page 0 in both the page list and its dots.
    const auto atFirstPage = [](game::GG_WINDOW_PAGED& list) {
        return list.fGetPages()->fGetCurrentPage() == 0 && list.fGetDots()->fGetCurrent() == 0u;
    };

    // The level list comes back at its first page, for the same pack too.
    game.fCloseTitle();
    // Opens pack 0's level list; every call here passes true as the second argument.
    game.fOpenLevels(0, true);
    // The wait lasts until the opening animation ends, so the page turn starts from a window at
    // rest.
    ASSERT_TRUE(fRunUntil([&] { return windows.fIsOpen(GG_WINDOW_NAME::kLEVELS) && !levels->fIsAnimating(); }));
    // The one-row edit above is what gives pack 0 more than one page of levels.
    ASSERT_GT(levels->fGetPages()->fGetPageCount(), 1);
    ASSERT_NO_FATAL_FAILURE(turnNext(*levels));
    game.fCloseLevels();
    ASSERT_TRUE(fRunUntil([&] { return !windows.fIsOpen(GG_WINDOW_NAME::kLEVELS); }));
    game.fOpenLevels(0, true);
    // Reopened for the same pack, the list is back at page 0.
    EXPECT_TRUE(atFirstPage(*levels));
    ASSERT_NO_FATAL_FAILURE(turnNext(*levels));

    // The pack list keeps its page for the same player (options applied
    // again, say) and starts at the first for another one.
    game.fCloseLevels();
    game.fOpenPacks(true);
    ASSERT_TRUE(fRunUntil([&] { return windows.fIsOpen(GG_WINDOW_NAME::kPACKS) && !packs->fIsAnimating(); }));
    ASSERT_GT(packs->fGetPages()->fGetPageCount(), 1);
    ASSERT_NO_FATAL_FAILURE(turnNext(*packs));
    game::GG_PLAYER* first = gGame::fGetPlayers()->fGetCurrent();
    // Setting the same player again, as applying options does, keeps the pack list on page 1.
    game.fSetCurrentPlayer(first);
    EXPECT_EQ(packs->fGetPages()->fGetCurrentPage(), 1);
    game::GG_PLAYER* other = game.fCreatePlayer(L"other");
    ASSERT_NE(other, nullptr);
    game.fSetCurrentPlayer(other);
    // Choosing another player resets both lists to page 0.
    EXPECT_TRUE(atFirstPage(*packs));
    EXPECT_TRUE(atFirstPage(*levels));

    // The first player of an emptied list is made current by the list
    // itself before the game hears of it; it starts at the first page too.
    ASSERT_NO_FATAL_FAILURE(turnNext(*packs));
    // With no current player, the pack list still turns.
    game.fSetCurrentPlayer(nullptr);
    ASSERT_NO_FATAL_FAILURE(turnNext(*packs));
    // Removing both players empties the list. Creating "fresh" then makes it current inside the
    // players list, before fSetCurrentPlayer below tells the game.
    ASSERT_TRUE(gGame::fGetPlayers()->fRemovePlayer(L"other"));
    ASSERT_TRUE(gGame::fGetPlayers()->fRemovePlayer(L"player"));
    game::GG_PLAYER* fresh = game.fCreatePlayer(L"fresh");
    ASSERT_EQ(gGame::fGetPlayers()->fGetCurrent(), fresh);
    game.fSetCurrentPlayer(fresh);
    EXPECT_TRUE(atFirstPage(*packs));
}

TEST_F(StartupTest, DamagedWindowFilesAreToldOnceAndTheirWindowsDoNotOpen) {
    fEditOther("scenes.xml", [](std::string& scenes) {
        // Inserts, before the first window entry, one whose file attribute names a folder and a
        // file joined by a space, the same form the board receives in mFile. That file does not
        // exist.
        scenes.replace(scenes.find("<window "), 0, "<window file=\"data/share/main/other no_such_window.xml\"/>\n  ");
    });
    // The edits from here on go straight to the unpacked folder, since a second fEditOther would
    // unpack again and lose the scenes change.
    const fs::path other = fs::current_path() / kOTHER;
    const std::string exit = fRead(other / "window_confirm_exit.xml");
    // Only the first half of the confirm-exit window's file is kept, which cuts its XML short.
    fWrite(other / "window_confirm_exit.xml", exit.substr(0, exit.size() / 2));
    fs::remove(other / "pages_help.xml");
    // A sound keeps its silence, told on standard error once.
    fs::remove(fs::current_path() / "data/share/sound/01_meadow.ogg");
    ::testing::internal::CaptureStderr();
    // Four problems go in. The box below lists all four in one message, the sound first.
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_TRUE(fRunUntil(fAtTitle));
    fFrames(3);
    const std::string told = ::testing::internal::GetCapturedStderr();
    // The sound is reported by its path from the game's folder, with a "Resources/" prefix.
    const std::string line = "Sound missing: Resources/data/share/sound/01_meadow.ogg\n";
    EXPECT_NE(told.find(line), std::string::npos) << told;
    // find and rfind agree only when the line occurs exactly once.
    EXPECT_EQ(told.find(line), told.rfind(line)) << told;
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].second,
              "These files of the game are missing or damaged:\n\"Resources/data/share/sound/01_meadow.ogg\"\n"
              "\"Resources/data/share/main/other/no_such_window.xml\" (its screen will not open)\n"
              "\"Resources/data/share/main/other/window_confirm_exit.xml\" (its screen will not open)\n"
              "\"Resources/data/share/main/other/pages_help.xml\" (its screen will not open)\n"
              "The game goes on without them.");
    KEL::G_WINDOW_MANAGER& windows = *gGame::fGetWindowManager();
    // A window whose file failed is never made, so fFindWindow gives null.
    EXPECT_EQ(windows.fFindWindow(GG_WINDOW_NAME::kEXIT_QUESTION), nullptr);
    EXPECT_EQ(windows.fFindWindow(GG_WINDOW_NAME::kHELP), nullptr) << "no help without its pages";
    // Exit asks nothing now, and the title stays.
    fClickWidget(GG_WINDOW_NAME::kTITLE, game::GG_WINDOW_TITLE::kEXIT);
    // With no confirm window, the exit click asks nothing and the title stays shown.
    fFrames(5);
    EXPECT_TRUE(fShown(GG_WINDOW_NAME::kTITLE));
    // A focus loss is a save point, and it must not show the box again.
    game::fOnDeactivate(nullptr);
    EXPECT_EQ(mBoxes.mBoxes.size(), 1u) << "told once";
}

// Damaged copies of the built content: every file the screens need and
// cannot have is named once, by its path from the game's folder, in one box
// at the title, with one line each on standard error.
TEST_F(StartupTest, DamagedFontsPicturesAndTheInterfaceArchiveAreToldOnceAndTheGameGoesOn) {
    const fs::path here = fs::current_path();
    // Six damaged files: two font files removed, the gui archive halved, and three pictures
    // overwritten with text.
    fs::remove(here / "data/share/font/body.xml");
    fs::remove(here / "data/share/font/medium.png");
    const fs::path gui = here / "data/share/image/gui";
    fs::resize_file(gui, fs::file_size(gui) / 2);
    for (const char* png :
         {"data/share/font/clue.png", "data/share/font/title.png", "data/share/image/loading/studio.png"})
        fWrite(here / png, "garbage, not a picture");
    const std::vector<std::string> damaged = {
        "Resources/data/share/font/body.xml",  "Resources/data/share/font/medium.png",
        "Resources/data/share/image/gui",      "Resources/data/share/font/clue.png",
        "Resources/data/share/font/title.png", "Resources/data/share/image/loading/studio.png"};
    ::testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_TRUE(fRunUntil(fAtTitle));
    fFrames(5);
    game::fOnDeactivate(nullptr);
    fFrames(5);
    const std::string told = ::testing::internal::GetCapturedStderr();
    // Every damaged file, including ones met after the title, shares one box.
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u) << "one box for all";
    const std::string& box = mBoxes.mBoxes[0].second;
    const std::string head = "These files of the game are missing or damaged:\n";
    const std::string tail = "The game goes on without them.";
    EXPECT_EQ(box.substr(0, head.size()), head) << box;
    // std::min keeps substr in range if the box is shorter than the tail.
    EXPECT_EQ(box.substr(box.size() - std::min(box.size(), tail.size())), tail) << box;
    // The head line and each of the six path lines end in a newline, and the tail does not: 1 + 6
    // = 7.
    EXPECT_EQ(std::count(box.begin(), box.end(), '\n'), std::ptrdiff_t(damaged.size() + 1)) << box;
    std::istringstream lines(told);
    std::vector<std::string> errors;
    for (std::string line; std::getline(lines, line);) errors.push_back(line);
    // Each captured error line must name one of the six files, so the line count equals the file
    // count.
    EXPECT_EQ(errors.size(), damaged.size()) << "one line a file:\n" << told;
    for (const std::string& path : damaged) {
        EXPECT_NE(box.find("\"" + path + "\"\n"), std::string::npos) << path << " in\n" << box;
        // A line names path when it ends in ": " followed by the path.
        const auto names = [&path](const std::string& line) {
            return line.size() > path.size() &&
                   line.compare(line.size() - path.size() - 2, std::string::npos, ": " + path) == 0;
        };
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(), names), 1) << path << " in\n" << told;
    }
    // The halved archive has its own wording on standard error.
    EXPECT_NE(told.find("Archive cannot be read: Resources/data/share/image/gui\n"), std::string::npos) << told;
    // The game goes on over its stand-ins: the packs open from the title.
    fClickWidget(GG_WINDOW_NAME::kTITLE, game::GG_WINDOW_TITLE::kPLAY);
    // Play still opens the packs while these files are missing.
    EXPECT_TRUE(fRunUntil([this] { return fShown(GG_WINDOW_NAME::kPACKS); }));
    EXPECT_EQ(mBoxes.mBoxes.size(), 1u) << "told once";
}

// A font description lost: it is told, and the labels naming it draw their
// text with a stand-in rather than nothing.
TEST_F(StartupTest, ALostFontIsToldAndItsLabelsDrawWithAStandIn) {
    fs::remove(fs::current_path() / "data/share/font/medium.xml");
    ::testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_TRUE(fRunUntil(fAtTitle));
    fFrames(3);
    // The captured error output is exactly this one line.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "File missing: Resources/data/share/font/medium.xml\n");
    // The lost font description is also told in a box.
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    KEL::G_WINDOW* title = fWindows().fFindOpenWindow(GG_WINDOW_NAME::kTITLE);
    ASSERT_TRUE(title && title->fGetGui());
    // Play, Options and Exit.
    for (int32_t id : {11, 12, 13}) {
        // A width above zero shows the label measured its text with some font.
        const auto* label = dynamic_cast<KEL::KC_GUI_WLABEL*>(title->fGetGui()->fFindChild(id));
        ASSERT_NE(label, nullptr) << id;
        EXPECT_GT(label->fGetWidth(), 0.0f) << id;
    }
}

TEST_F(StartupTest, APictureFirstWantedWhilePlayingIsToldWhenFoundAndOnce) {
    // The pack's back picture is first wanted when a level of pack 0 is shown, not at the title.
    fWrite(fs::current_path() / "data/share/image/back/pack0.png", "garbage, not a picture");
    ::testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(fStart());
    EXPECT_TRUE(mBoxes.mBoxes.empty()) << "nothing at the title wants it";
    ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
    // Two rounds: the picture is wanted twice but told once, on standard error and in a box.
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(fPlayLevel(0));
        ASSERT_NO_FATAL_FAILURE(fLeaveLevel());
    }
    const std::string told = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].second, "The game's file\n\"Resources/data/share/image/back/pack0.png\"\nis missing or "
                                       "damaged: the game goes on without it.");
    EXPECT_EQ(told, "Picture cannot be read: Resources/data/share/image/back/pack0.png\n");
}

// Its size reads, its pixels do not: found when the board first draws it.
TEST_F(StartupTest, APictureWhosePixelsFailWhenFirstDrawnIsToldOnceAndTheGameGoesOn) {
    // Asserting true stops the test if the picture could not be spoiled.
    ASSERT_TRUE(testsupport::fSpoilPixels(fs::current_path() / "data/share/image/back/pack0.png"));
    ::testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(fPlayLevel(0));
        // Frames with the board up, so the picture gets drawn.
        fFrames(3);
        ASSERT_NO_FATAL_FAILURE(fLeaveLevel());
    }
    const std::string told = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].second, "The game's file\n\"Resources/data/share/image/back/pack0.png\"\nis missing or "
                                       "damaged: the game goes on without it.");
    EXPECT_EQ(told, "Picture cannot be read: Resources/data/share/image/back/pack0.png\n");
}

TEST_F(StartupTest, ALevelListThatCannotBeReadKeepsItsScreenClosedAsTheBoxSays) {
    // Only the first half of the file is kept, so the level list cannot be read.
    fEditOther("pages_levels.xml", [](std::string& pages) { pages.resize(pages.size() / 2); });
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_TRUE(fRunUntil(fAtTitle));
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].second, "The game's file\n\"Resources/data/share/main/other/pages_levels.xml\"\nis "
                                       "missing or damaged: the screen it holds will not open.");
    // The level window is never built.
    EXPECT_EQ(fWindows().fFindWindow(GG_WINDOW_NAME::kLEVELS), nullptr);
    // fTimed clicks Play and waits for the packs window; the label names the step.
    ASSERT_NO_FATAL_FAILURE(fTimed("title -> packs", GG_WINDOW_NAME::kPACKS,
                                   [&] { fClickWidget(GG_WINDOW_NAME::kTITLE, game::GG_WINDOW_TITLE::kPLAY); }));
    auto* packs = dynamic_cast<game::GG_WINDOW_PACK*>(fWindows().fFindWindow(GG_WINDOW_NAME::kPACKS));
    ASSERT_NE(packs, nullptr);
    game::gPackItem* card = packs->fGetPackPages()->fGetPackItem(0);
    ASSERT_NE(card, nullptr);
    // Clicking the first pack card would open its levels. With no level window, the packs stay.
    fClickWidget(card->fGetGui()->fGetRootWidget());
    // One second of frames gives any hand-over time to happen before the checks.
    fWait(1.0f);
    EXPECT_TRUE(fShown(GG_WINDOW_NAME::kPACKS)) << "the packs stay";
    EXPECT_FALSE(fWindows().fIsOpen(GG_WINDOW_NAME::kLEVEL_TITLE)) << "no empty level screen";
    EXPECT_EQ(mBoxes.mBoxes.size(), 1u);
}

TEST_F(StartupTest, APageListWhoseSettingsAreRefusedKeepsItsScreenClosedToo) {
    // Replaces the 7 characters ` cols="` with ` cols="-3`, so a value such as cols="4" becomes
    // cols="-34". The file still parses, but the value is refused.
    fEditOther("pages_trophy.xml", [](std::string& pages) { pages.replace(pages.find(" cols=\""), 7, " cols=\"-3"); });
    ::testing::internal::CaptureStderr();
    ASSERT_NO_FATAL_FAILURE(fStart());
    const std::string told = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].second, "The game's file\n\"Resources/data/share/main/other/pages_trophy.xml\"\nis "
                                       "missing or damaged: the screen it holds will not open.");
    EXPECT_EQ(told, "File missing or damaged: Resources/data/share/main/other/pages_trophy.xml\n");
    EXPECT_EQ(fWindows().fFindWindow(GG_WINDOW_NAME::kTROPHY), nullptr);
}

TEST_F(StartupTest, APackListThatCannotBeReadIsAFailedStartNamingItsPath) {
    // The pack list's file is deleted from the unpacked folder.
    fs::remove(fUnpackOther() / "pages_packs.xml");
    ::testing::internal::CaptureStderr();
    // The boot itself still succeeds; the failure comes while loading, in the frames.
    ASSERT_EQ(fBoot(), KEL::KS_RESULT::kOK);
    // A predicate that never holds makes fRunUntil return only once the game stops the run.
    EXPECT_FALSE(fRunUntil([] { return false; })) << "the run ends by itself";
    fEnd();
    const std::string told = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].second, "The game cannot start: its file "
                                       "\"Resources/data/share/main/other/pages_packs.xml\" is missing or damaged.");
    EXPECT_EQ(told, "File missing: Resources/data/share/main/other/pages_packs.xml\n");
}

TEST_F(StartupTest, ATitleThatCannotBeBuiltStopsTheStartNamingItsFile) {
    // Only the first third of the title's file is kept.
    fEditOther("window_title.xml", [](std::string& title) { title.resize(title.size() / 3); });
    ASSERT_EQ(fBoot(), KEL::KS_RESULT::kOK);
    EXPECT_FALSE(fRunUntil([] { return false; })) << "the run ends by itself";
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].second,
              "The game cannot start: its file \"Resources/data/share/main/other/window_title.xml\" is missing or "
              "damaged.");
}

TEST_F(StartupTest, APictureFileThatCannotLoadIsToldOnceAndTheLevelListComesBack) {
    // The level file is cut to its first 200 bytes, so the picture cannot be loaded.
    const fs::path level = fs::current_path() / "data/share/levels/pack0/level01.xml";
    fWrite(level, fRead(level).substr(0, 200));
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
    auto* levels = dynamic_cast<game::GG_WINDOW_LEVEL*>(fWindows().fFindWindow(GG_WINDOW_NAME::kLEVELS));
    ASSERT_NE(levels, nullptr);
    game::gLevel_Item* card = levels->fGetLevelPages()->fGetLevelItem(0);
    ASSERT_NE(card, nullptr);
    // Where the first level card sits on screen. It is computed again at each click, since the
    // card may have moved.
    const auto place = [card] { return card->fGetBackground()->fGetTransform()->fGetAbsolute().fGetPos2(); };
    // The list is back when every level-screen window except the heart window is shown and no fade
    // is open.
    const auto listBack = [this] {
        for (const char* name : GG_WINDOW_NAME::kLEVEL_SCREEN)
            if (name != std::string(GG_WINDOW_NAME::kHEART) && !fShown(name)) return false;
        return !fWindows().fIsOpen(GG_WINDOW_NAME::kFADE);
    };
    // Two rounds on the same card. Each fails and returns to the list, but only the first brings a
    // box.
    for (int round = 0; round < 2; ++round) {
        fClickSteady(place);
        ASSERT_TRUE(fRunUntil([&] { return !mBoxes.mBoxes.empty() && listBack(); })) << "round " << round;
        EXPECT_FALSE(fBoard()->fIsRunning());
        EXPECT_EQ(fGameObject().fGetCurrentLevel(), nullptr);
    }
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u) << "told once a file";
    EXPECT_EQ(mBoxes.mBoxes[0].second,
              "The picture file\n\"Resources/data/share/levels/pack0/level01.xml\"\nis missing "
              "or damaged, so this picture cannot be played.");
}

TEST_F(StartupTest, AnEndOfGameSaveThatFailsIsToldAndWrittenToTheTemporaryFolder) {
    // TMPDIR points at a fresh folder, so the end's copy lands where the test can find it.
    const fs::path temporary = testsupport::TestEnvironment::fRoot() / "temporary-end";
    fs::remove_all(temporary);
    fs::create_directories(temporary);
    ASSERT_EQ(setenv("TMPDIR", temporary.c_str(), 1), 0);
    ASSERT_NO_FATAL_FAILURE(fStart());
    // The save's temporary name is blocked after the start, so loading worked but saves fail.
    fs::create_directories(fUserFile("players.save.tmp") / "inside");
    ASSERT_TRUE(fGameObject().fCreatePlayer(L"Zed"));
    game::fOnDeactivate(nullptr);
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u) << "the save during play is told";
    // The end save fails as well. It writes the players into the temporary folder and tells where.
    fEnd();
    // TMPDIR is restored and the block cleared before the checks.
    unsetenv("TMPDIR");
    fs::remove_all(fUserFile("players.save.tmp"));
    // The copy's name is built from the game's name, the file's name and copy number 1.
    const fs::path rescued = temporary / "PictureLogic-players.save.1.bak";
    ASSERT_EQ(mBoxes.mBoxes.size(), 2u) << "and the one at the end too";
    EXPECT_EQ(mBoxes.mBoxes[1].second,
              "The game could not save your progress in\n\"" + fUserFile("").string() +
                  "\"\n(is the disk full, or the folder read-only?).\nIt is saved instead in\n\"" + rescued.string() +
                  "\":\nthe next start plays on from it.");
    KEL::KT_PLAYERS players;
    // A fresh players object loads the copied bytes, and Zed is among them.
    ASSERT_TRUE(players.fLoadBytes(fRead(rescued)));
    EXPECT_NE(players.fFind(L"Zed"), nullptr);
}

TEST_F(StartupTest, AUserFolderThatCannotBeMadeIsToldAsSuchAndTheEndSavesElsewhere) {
    const fs::path temporary = testsupport::TestEnvironment::fRoot() / "temporary-folder";
    fs::remove_all(temporary);
    fs::create_directories(temporary);
    ASSERT_EQ(setenv("TMPDIR", temporary.c_str(), 1), 0);
    // fUserFile("") ends in a separator, so the first parent_path drops only that empty name and
    // the second gives the folder above the game's own. That folder is replaced by a file below.
    const fs::path company = fUserFile("").parent_path().parent_path();
    fs::remove_all(company);
    // A file at that path makes creating the user folder under it fail.
    fWrite(company, "a file");
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_TRUE(fRunUntil(fAtTitle));
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].second,
              "The folder for saved players \"" + fUserFile("").string() + "\"\ncannot be made: \"" + company.string() +
                  "\" is a file, not a folder.\nNo saved player was read, and nothing is saved "
                  "there this session:\nmove that file away before the next start.");
    // With no user folder, saves during play are skipped without a new box.
    game::fOnDeactivate(nullptr);
    EXPECT_EQ(mBoxes.mBoxes.size(), 1u) << "a save during play adds nothing";
    fEnd();
    unsetenv("TMPDIR");
    fs::remove(company);
    // The end save adds a second box that repeats why the folder could not be made.
    ASSERT_EQ(mBoxes.mBoxes.size(), 2u);
    EXPECT_NE(mBoxes.mBoxes[1].second.find("\"" + company.string() + "\" is a file, not a folder."), std::string::npos)
        << mBoxes.mBoxes[1].second;
    // The end's copy still reaches the temporary folder.
    EXPECT_TRUE(fs::exists(temporary / "PictureLogic-players.save.1.bak"));
}

TEST_F(StartupTest, SettingsThatCannotBeWrittenAreToldAsSuchOnceAndTheProgressIsSaved) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    fEnd();
    // The settings file is replaced with a folder that holds an entry, so it cannot be written.
    fs::remove(fUserFile("game.xml"));
    fs::create_directories(fUserFile("game.xml") / "inside");
    // Only the boxes from this test's second start count.
    mBoxes.mBoxes.clear();
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_TRUE(fGameObject().fCreatePlayer(L"Zed"));
    // Two focus losses, each of which saves both players and settings.
    for (int save = 0; save < 2; ++save) {
        game::fOnDeactivate(nullptr);
        game::fOnActivate(nullptr);
    }
    fEnd();
    // The settings failure is told once. The players file is written each time, so no lost
    // progress is reported at the end.
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u) << "told once, and no word of lost progress at the end";
    EXPECT_EQ(mBoxes.mBoxes[0].second, "The game could not save its settings to \"" + fUserFile("game.xml").string() +
                                           "\"\n(it is a folder).\nYour progress is saved: only the settings "
                                           "(full screen) are not.");
    EXPECT_NE(fRead(fUserFile("players.save")).find("Zed"), std::string::npos);
    // Clears the folder left at the settings file's name.
    fs::remove_all(fUserFile("game.xml"));
}

TEST_F(StartupTest, AUserFolderThatCannotBeReachedIsToldAtTheStartWithItsPathAndWhy) {
    const fs::path temporary = testsupport::TestEnvironment::fRoot() / "temporary-loop";
    fs::remove_all(temporary);
    fs::create_directories(temporary);
    ASSERT_EQ(setenv("TMPDIR", temporary.c_str(), 1), 0);
    // Not a file in the way: a link that leads only to itself.
    const fs::path company = fUserFile("").parent_path().parent_path();
    fs::remove_all(company);
    // A link whose target is itself. Reaching through it fails with the system's "Too many levels
    // of symbolic links" error, which the message quotes.
    fs::create_directory_symlink(company, company);
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    const std::string why = "\"" + company.string() + "\" cannot be reached (Too many levels of symbolic links)";
    EXPECT_EQ(mBoxes.mBoxes[0].second, "The folder for saved players \"" + fUserFile("").string() +
                                           "\"\ncannot be made: " + why +
                                           ".\nNo saved player was read, and nothing is saved there this session.");
    game::fOnDeactivate(nullptr);
    EXPECT_EQ(mBoxes.mBoxes.size(), 1u) << "a save during play adds nothing";
    fEnd();
    unsetenv("TMPDIR");
    // fs::remove deletes the link itself, not what it names.
    fs::remove(company);
    ASSERT_EQ(mBoxes.mBoxes.size(), 2u);
    // At the end, the same reason is given again before the message says where the players went.
    EXPECT_NE(mBoxes.mBoxes[1].second.find(":\n" + why + ".\nIt is saved instead in"), std::string::npos)
        << mBoxes.mBoxes[1].second;
    EXPECT_TRUE(fs::exists(temporary / "PictureLogic-players.save.1.bak"));
    // A ".folder" file beside a copy names the user folder the copy belongs to. None is written
    // here, because this session read no players.
    EXPECT_FALSE(fs::exists(temporary / "PictureLogic-players.save.1.bak.folder"))
        << "a session that read no players leaves its copy to the player's hands";
}

TEST_F(StartupTest, AnEndSaveThatFoundTheDiskFullIsTakenBackOnceByTheNextStart) {
    const fs::path temporary = testsupport::TestEnvironment::fRoot() / "temporary-rescue";
    fs::remove_all(temporary);
    fs::create_directories(temporary);
    ASSERT_EQ(setenv("TMPDIR", temporary.c_str(), 1), 0);
    ASSERT_NO_FATAL_FAILURE(fStart());
    fEnd();
    // The file the first session saved, which is expected to be kept aside later.
    const std::string older = fRead(fUserFile("players.save"));
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_TRUE(fGameObject().fCreatePlayer(L"Zed"));
    // The disk is full when the game ends: no new file can be made.
    fs::create_directories(fUserFile("players.save.tmp") / "inside");
    fEnd();
    const fs::path rescued = temporary / "PictureLogic-players.save.1.bak";
    // The end save could not write the players file, so it went to the temporary folder and the
    // file in the user folder is unchanged.
    ASSERT_TRUE(fs::exists(rescued));
    EXPECT_EQ(fRead(fUserFile("players.save")), older);
    // Room again; and a rescue of another folder waits beside it.
    fs::remove_all(fUserFile("players.save.tmp"));
    // A copy with number 7, and a ".folder" file naming some other user folder. The next start
    // must leave both alone.
    const fs::path foreign = temporary / "PictureLogic-players.save.7.bak";
    fs::copy_file(rescued, foreign);
    fWrite(fs::path(foreign.string() + ".folder"), "/another/user/folder\n");
    mBoxes.mBoxes.clear();
    // This start finds its own copy and plays on from it, keeping the players file it replaces as
    // copy 1.
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    const fs::path kept = fUserFile("players.save.1.bak");
    EXPECT_EQ(mBoxes.mBoxes[0].second,
              "The progress the game could not save when it last ended\nwas waiting in \"" + rescued.string() +
                  "\":\nthe game plays on from it.\nThe players file it replaces is kept as \"" + kept.string() +
                  "\".");
    EXPECT_NE(gGame::fGetPlayers()->fFind(L"Zed"), nullptr);
    EXPECT_EQ(fRead(kept), older);
    // The copy that was taken back is gone, so the next start does not offer it again.
    EXPECT_FALSE(fs::exists(rescued));
    EXPECT_TRUE(fs::exists(foreign)) << "another folder's players stay where they are";
    fEnd();
    mBoxes.mBoxes.clear();
    ASSERT_NO_FATAL_FAILURE(fStart());
    // The third start finds nothing waiting and says nothing.
    EXPECT_TRUE(mBoxes.mBoxes.empty()) << "said once";
    EXPECT_NE(gGame::fGetPlayers()->fFind(L"Zed"), nullptr);
    fEnd();
    unsetenv("TMPDIR");
}

TEST_F(StartupTest, APlayersFileLinkedIntoAMissingFolderIsToldOnceAndSavedInItsPlace) {
    const fs::path save = fUserFile("players.save");
    fs::create_directories(save.parent_path());
    // The link's target lies in a folder that does not exist.
    const fs::path target = testsupport::TestEnvironment::fRoot() / "gone" / "players.save";
    fs::create_symlink(target, save);
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_TRUE(fGameObject().fCreatePlayer(L"Zed"));
    // Two saves during play and one at the end, all written in the link's place after the link is
    // moved aside.
    game::fOnDeactivate(nullptr);
    game::fOnActivate(nullptr);
    fEnd();
    const fs::path kept = fUserFile("players.save.1.bak");
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u) << "one box, not one per save";
    EXPECT_EQ(mBoxes.mBoxes[0].second, "The players file \"" + save.string() + "\"\nlinks to \"" + target.string() +
                                           "\", whose folder is missing.\nThe link is kept as \"" + kept.string() +
                                           "\":\nthe game starts without saved players and saves them in its place.");
    // The kept copy is the link itself, not a copy of its target.
    EXPECT_TRUE(fs::is_symlink(kept));
    // The players file is now a real file that holds Zed.
    EXPECT_NE(fRead(save).find("Zed"), std::string::npos);
    mBoxes.mBoxes.clear();
    ASSERT_NO_FATAL_FAILURE(fStart());
    EXPECT_TRUE(mBoxes.mBoxes.empty()) << "told once";
    fEnd();
}

TEST_F(StartupTest, AFileTheLoaderNeedsMissingEndsTheRunWithAMessage) {
    // The loader needs trophies.xml, so with it deleted the run stops with a message.
    fs::remove(fUnpackOther() / "trophies.xml");
    ASSERT_EQ(fBoot(), KEL::KS_RESULT::kOK);
    EXPECT_FALSE(fRunUntil([] { return false; })) << "the run ends by itself";
    EXPECT_EQ(fEngine().mRunning, 0);
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(
        mBoxes.mBoxes[0].second,
        "The game cannot start: its file \"Resources/data/share/main/other/trophies.xml\" is missing or damaged.");
}

TEST_F(StartupTest, ASoundFileWithoutItsMusicEndsTheRunWithAMessage) {
    fEditOther("sound.xml", [](std::string& text) {
        const size_t at = text.find("<group name=\"music\"");
        ASSERT_NE(at, std::string::npos);
        // The 19 characters replaced are exactly <group name="music", so only the group's name
        // changes.
        text.replace(at, 19, "<group name=\"tunes\"");
    });
    ASSERT_EQ(fBoot(), KEL::KS_RESULT::kOK);
    EXPECT_FALSE(fRunUntil([] { return false; })) << "the run ends by itself";
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].second,
              "The game cannot start: its file \"Resources/data/share/main/other/sound.xml\" is missing or damaged.");
}

TEST_F(StartupTest, AnArchiveWithAnotherPasswordStopsTheStartWithAMessage) {
    // Removes any unpacked copy, so the game reads the archive built below.
    fs::remove(fs::current_path() / kOTHER);
    const fs::path staged = testsupport::TestEnvironment::fRoot() / "staged";
    fs::remove_all(staged);
    fs::copy(kSTAGED, staged, fs::copy_options::recursive);
    // Packs the staged copy into the archive under Resources, with another password.
    ASSERT_TRUE(testsupport::fZip("Resources/" + std::string(kOTHER), "staged", "*", "-P NotThePassword"));
    // Here the failure comes from fBoot itself, before any frame.
    EXPECT_EQ(fBoot(), KEL::KS_RESULT::kSTART_FAILED);
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    // Every entry fails alike: the one that stops the start comes first.
    EXPECT_EQ(
        mBoxes.mBoxes[0].second,
        "The game cannot start: these files of the game are missing or damaged:\n"
        "\"Resources/data/share/main/other/editions.xml\"\n\"Resources/data/share/main/other/screen_loading.xml\"");
    fEnd();
}

TEST_F(StartupTest, LevelsAreShownOnlyWithABoardAPackAndALevelRecord) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    gGame& game = *gGame::fGetGame();
    // With no board object, fShowLevel refuses.
    game.fSetGameplay(nullptr);
    EXPECT_FALSE(game.fShowLevel(0, 1)) << "no board object";
    KC_FAKE_LEVEL level;
    game.fSetGameplay(&level);
    // Pack 99 and level 999 are not in the content. Both fail, and no current level is set.
    EXPECT_FALSE(game.fShowLevel(99, 1));
    EXPECT_FALSE(game.fShowLevel(0, 999));
    EXPECT_EQ(game.fGetCurrentLevel(), nullptr);
    ASSERT_TRUE(game.fShowLevel(0, 1));
    // The board is given the pack's folder and the level's file, joined by a space.
    EXPECT_EQ(level.mFile, "data/share/levels/pack0 level01.xml");
    ASSERT_NE(game.fGetCurrentLevel(), nullptr);
    EXPECT_EQ(game.fGetCurrentLevel()->fGetId(), 1);
    EXPECT_EQ(game.fGetCurrentPack()->fGetId(), 0);
    // Pack 0 shows 36 stars to win and none won; an unknown pack gives an empty text.
    EXPECT_EQ(game.fGetPackStarsText(0), L"0/36");
    EXPECT_EQ(game.fGetPackStarsText(42), L"");

    // While a purchase runs, presses reach neither the board nor the windows.
    game.fOnPurchaseStarted();
    // Key code 1, the same code that below reaches the board's fOnMouseDown once nothing blocks
    // it.
    game.fOnKeyDown(1);
    EXPECT_EQ(level.mDowns, 0);
    // The result passed here opens the purchase failure notice, as the next assert requires.
    game.fOnPurchaseResult(nullptr, 1);
    // Nor through the failure's notice, modal over the board.
    KEL::G_WINDOW_MANAGER& windows = *gGame::fGetWindowManager();
    ASSERT_TRUE(windows.fIsOpen(GG_WINDOW_NAME::kPURCHASE_FAIL));
    game.fOnKeyDown(1);
    EXPECT_EQ(level.mDowns, 0);
    // Once the notice has closed, the same press reaches the board.
    windows.fHideWindow(GG_WINDOW_NAME::kPURCHASE_FAIL, true);
    ASSERT_TRUE(fRunUntil([&] { return !windows.fIsOpen(GG_WINDOW_NAME::kPURCHASE_FAIL); }));
    game.fOnKeyDown(1);
    EXPECT_EQ(level.mDowns, 1);
    // The fake board is on the stack, so it is taken out of the game before it goes out of scope.
    game.fSetGameplay(nullptr);
}

namespace {
// Titles of the trophies the pop-up announced, in order.
struct KS_ANNOUNCED {
    // The window whose title is read at each shown callback.
    game::GG_WINDOW_TROPHY_GET* mWindow = nullptr;
    std::vector<std::wstring> mTitles;
    // Runs each time the window is shown, so mTitles records the announcements in order.
    void fOnShown() { mTitles.push_back(mWindow->fGetTitle()); }
};
}  // namespace

TEST_F(StartupTest, WonTrophiesShowOneAtATimeLatestFirstAfterTheHold) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    gGame& game = *gGame::fGetGame();
    KEL::G_WINDOW_MANAGER& windows = *gGame::fGetWindowManager();
    KS_ANNOUNCED announced;
    // The trophy pop-up exists from start-up and is found even while closed.
    announced.mWindow = dynamic_cast<game::GG_WINDOW_TROPHY_GET*>(windows.fFindWindow(GG_WINDOW_NAME::kTROPHY_GET));
    ASSERT_NE(announced.mWindow, nullptr);
    announced.mWindow->fSetCallback(KEL::G_WINDOW::kCB_SHOWN,
                                    KEL::Closure<void()>::fBind<&KS_ANNOUNCED::fOnShown>(&announced));
    KEL::KC_TROPHIES& trophies = *gGame::fGetTrophies();
    ASSERT_GE(trophies.fGetCount(), 2u);
    KEL::KC_TROPHY* first = trophies.fGetTrophy(0);
    KEL::KC_TROPHY* second = trophies.fGetTrophy(1);
    // Titles come from the string table by trophy name. They must differ for the order checks to
    // mean anything.
    const std::wstring firstTitle = gGame::fGetStrings()->fGetString(first->fGetName());
    const std::wstring secondTitle = gGame::fGetStrings()->fGetString(second->fGetName());
    ASSERT_NE(firstTitle, secondTitle);
    KC_FAKE_LEVEL level;
    game.fSetGameplay(&level);

    // Holding delays the pop-up, and both checks queue trophies meanwhile.
    game.fHoldTrophies(0.5f);
    game.fCheckAllTrophies(first);
    game.fCheckAllTrophies(second);
    // At least the two checked trophies are queued; the checks may queue more.
    const size_t queued = game.fGetQueuedTrophies();
    ASSERT_GE(queued, 2u);
    // One update while held: nothing opens yet.
    game.fUpdate();
    EXPECT_FALSE(windows.fIsOpen(GG_WINDOW_NAME::kTROPHY_GET)) << "held while the level's end shows";
    ASSERT_TRUE(fRunUntil([&] { return !announced.mTitles.empty(); }));
    // The trophy checked last shows first.
    EXPECT_EQ(announced.mTitles[0], secondTitle) << "the latest first";
    EXPECT_EQ(game.fGetQueuedTrophies(), queued - 1) << "one at a time";
    EXPECT_TRUE(level.fIsPaused()) << "the pop-up pauses the running level";

    // Hides the pop-up, then runs frames until it is closed or the next queued trophy is shown.
    auto close = [&] {
        const size_t before = announced.mTitles.size();
        windows.fHideWindow(GG_WINDOW_NAME::kTROPHY_GET, true);
        return fRunUntil(
            [&] { return !windows.fIsOpen(GG_WINDOW_NAME::kTROPHY_GET) || announced.mTitles.size() > before; });
    };
    while (windows.fIsOpen(GG_WINDOW_NAME::kTROPHY_GET)) ASSERT_TRUE(close());
    ASSERT_GE(announced.mTitles.size(), 2u);
    // The trophy checked first comes second.
    EXPECT_EQ(announced.mTitles[1], firstTitle);
    // Once the queue is empty and the pop-up hidden, the level the pop-up paused runs again.
    EXPECT_FALSE(level.fIsPaused()) << "hiding resumes what the pop-up paused";

    // Over a level the player paused, the pop-up leaves the level paused.
    level.fPause();
    game.fCheckAllTrophies(first);
    const size_t shown = announced.mTitles.size();
    ASSERT_TRUE(fRunUntil([&] { return announced.mTitles.size() > shown; }));
    while (windows.fIsOpen(GG_WINDOW_NAME::kTROPHY_GET)) ASSERT_TRUE(close());
    // The level stays paused, as the player left it.
    EXPECT_TRUE(level.fIsPaused());
    game.fSetGameplay(nullptr);
}

// A box over a window that shows nothing yet looks like a hang: the
// no-sound warning comes over the splash.
TEST_F(StartupTest, TheNoSoundWarningWaitsForTheSplash) {
    // Makes opening the audio fail, which the game tells in a warning box.
    mAudioOpen = [] { return KEL::KS_RESULT::kFAILED; };
    int32_t boxes = 0;
    bool splashUnder = false;
    // The hook replaces the box: it counts calls, notes whether a "Warning" came while the loading
    // screen was shown, and answers it.
    host::fSetMessageBoxHook([&](const std::string& caption, const std::string&) {
        ++boxes;
        splashUnder = caption == "Warning" && game::fGetLoaderScreen() && game::fGetLoaderScreen()->fIsShown();
        return host::MessageBoxAnswer::kAnswered;
    });
    ASSERT_NO_FATAL_FAILURE(fStart());
    // Exactly one box comes.
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(splashUnder);
}

TEST_F(StartupTest, TheDesktopsShapeChoosesTheBarsAndASmallOneForcesFullScreenLeavingTheChoice) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    gGame& game = *gGame::fGetGame();
    // The desktop size is set on the engine directly; fInitScreen then decides the screen again.
    fEngine().mDesktopSize = KEL::KS_POINT(1280, 1024);
    game.fInitScreen();
    // 1280x1024 is taller in shape than 4:3, so the bars go above and below.
    EXPECT_TRUE(game.fHasTopBottomBars());
    EXPECT_FALSE(game.fHasSideBars());
    EXPECT_FALSE(gGame::fGetSettings().fIsFullscreen());
    fEngine().mDesktopSize = KEL::KS_POINT(1024, 768);
    game.fInitScreen();
    // 1024x768 is the game's own shape: top and bottom bars, 0 high.
    EXPECT_TRUE(game.fHasTopBottomBars()) << "bars of height 0";
    EXPECT_FALSE(gGame::fGetSettings().fIsFullscreen());
    // The bars fill what the letterbox leaves, in game pixels; a desktop
    // smaller than the game but of its shape leaves nothing to fill.
    EXPECT_EQ(gGame::fTopBottomBarHeight(KEL::KS_POINT(1280, 1024)), 26) << "25.6, up to the screen's edge";
    // Worked the same way, 768x1366 scales by 0.75: 576 rows of game, 790 left, 395 a bar, 526.67
    // game pixels, 527. 1024x900 leaves 132 rows, 66 a bar.
    EXPECT_EQ(gGame::fTopBottomBarHeight(KEL::KS_POINT(768, 1366)), 527);
    EXPECT_EQ(gGame::fTopBottomBarHeight(KEL::KS_POINT(1024, 900)), 66);
    EXPECT_EQ(gGame::fTopBottomBarHeight(KEL::KS_POINT(1024, 768)), 0);
    EXPECT_EQ(gGame::fTopBottomBarHeight(KEL::KS_POINT(800, 600)), 0);
    EXPECT_EQ(gGame::fTopBottomBarHeight(KEL::KS_POINT(640, 480)), 0);
    // 1920x1080 is wider in shape than the game, so it gets side bars only.
    fEngine().mDesktopSize = KEL::KS_POINT(1920, 1080);
    game.fInitScreen();
    EXPECT_TRUE(game.fHasSideBars());
    EXPECT_FALSE(game.fHasTopBottomBars());
    fEngine().mDesktopSize = KEL::KS_POINT(800, 600);
    game.fInitScreen();
    // 800x600 cannot hold the 1024x768 window, so full screen is forced while the saved setting
    // stays off.
    EXPECT_TRUE(game.fIsFullscreenForced());
    EXPECT_TRUE(fQueue().mFullscreen);
    EXPECT_FALSE(gGame::fGetSettings().fIsFullscreen()) << "a forced full screen is no choice of the player's";
    // Side bars are drawn in the forced state too; the call is only run here.
    game.fDrawSideBars();
    // A desktop large enough whose work area, less the window's frame, is
    // not: a laptop's 1366x768 under a title bar and a panel.
    fEngine().mDesktopSize = KEL::KS_POINT(1366, 768);
    // Room is the work area the queue reports. 1364x747 is less than the desktop, which forces
    // full screen.
    fQueue().mRoomW = 1364;
    fQueue().mRoomH = 747;
    game.fInitScreen();
    EXPECT_TRUE(game.fIsFullscreenForced());
    EXPECT_TRUE(fQueue().mFullscreen);
    EXPECT_FALSE(gGame::fGetSettings().fIsFullscreen());
    // With room equal to the desktop, the window fits and full screen is no longer forced.
    fQueue().mRoomW = 1366;
    fQueue().mRoomH = 768;
    game.fInitScreen();
    EXPECT_FALSE(game.fIsFullscreenForced());
    EXPECT_FALSE(fQueue().mFullscreen) << "a window that fits is windowed again";
    // A zero desktop size goes through fInitScreen and fDrawSideBars; the test only runs them.
    fEngine().mDesktopSize = KEL::KS_POINT(0, 0);
    game.fInitScreen();
    game.fDrawSideBars();
}

// The desktop changes under the running game: it decides again as at
// start-up, through the window's message, and the player's own choice
// stays as saved.
TEST_F(StartupTest, ADesktopThatChangesSizeIsDecidedAgain) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    gGame& game = *gGame::fGetGame();
    game::GG_SETTINGS& settings = gGame::fGetSettings();
    // Overrides the desktop size the host reports, sends a display-change message and runs frames
    // until the message is handled.
    auto change = [&](int32_t width, int32_t height) {
        host::fSetDesktopSizeOverride(width, height);
        fQueue().fPush(host::kMsgDisplayChange);
        ASSERT_TRUE(fRunUntil([&] { return fQueue().mQueue.empty(); }));
    };
    ASSERT_FALSE(fQueue().mFullscreen);

    change(800, 600);
    // The engine takes its new desktop size from the message.
    EXPECT_EQ(fEngine().mDesktopSize, KEL::KS_POINT(800, 600));
    EXPECT_TRUE(game.fIsFullscreenForced());
    EXPECT_TRUE(fQueue().mFullscreen) << "a window larger than the desktop";
    EXPECT_FALSE(settings.fIsFullscreen());

    change(1920, 1080);
    EXPECT_FALSE(game.fIsFullscreenForced());
    EXPECT_FALSE(fQueue().mFullscreen) << "the window fits again";
    // Windowed again, so nothing is clipped.
    EXPECT_FALSE(fQueue().mClipped);
    EXPECT_TRUE(game.fHasSideBars());

    // The player's own full screen follows the desktop's new shape.
    settings.fSetFullscreen(true);
    // The player's choice is applied before the desktop changes.
    game.fInitScreen();
    change(1280, 1024);
    EXPECT_TRUE(fQueue().mFullscreen);
    EXPECT_TRUE(game.fHasTopBottomBars());
    ASSERT_TRUE(fQueue().mClipped);
    // At 1280x1024 in full screen the clip leaves out the bars: 32 rows at the top and 32 at the
    // bottom, so rows 32 to 992 of 1024.
    EXPECT_EQ(fQueue().mClip.mTop, 32);
    EXPECT_EQ(fQueue().mClip.mBottom, 992);
    EXPECT_TRUE(settings.fIsFullscreen());

    // A work area that no longer holds the framed window forces full screen;
    // once it does again, the window comes back.
    settings.fSetFullscreen(false);
    // A work area 740 rows high, under the desktop's 768.
    fQueue().mRoomW = 1366;
    fQueue().mRoomH = 740;
    change(1366, 768);
    EXPECT_TRUE(fQueue().mFullscreen);
    fQueue().mRoomW = 1920;
    fQueue().mRoomH = 1040;
    change(1920, 1080);
    EXPECT_FALSE(fQueue().mFullscreen);
    // The test makes five change() calls, and each fits the window to the desktop at least once.
    EXPECT_GE(fQueue().mFitDesktopCalls, 5);
}

// The title as a player first sees it, drawn through the real renderer on an
// offscreen window and kept as <build>/screens/Title.png.
class StartupPicture : public testsupport::WholeGame {};

TEST_F(StartupPicture, TheTitleIsDrawnOverItsPicture) {
    // Unlike StartupTest, this fixture leaves mPictures as WholeGame sets it.
    ASSERT_NO_FATAL_FAILURE(fStart());

    KEL::KC_RENDER* render = KEL::kcRENDER;
    // One frame by hand: begin, the game's frame, flush, read the back buffer, save the picture,
    // end.
    ASSERT_EQ(render->fBeginFrame(), 1);
    game::fOnFrame(nullptr);
    render->fFlush();
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(render->fGetDevice()->fReadBackBuffer(pixels, width, height));
    const fs::path png = fs::path(NONOGRAM_BINARY_DIR) / "screens" / "Title.png";
    fs::create_directories(png.parent_path());
    EXPECT_TRUE(render->fSaveFrame(png.string()));
    render->fEndFrame();
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 768);
    // Top left shows the title picture's sky, not the clear colour.
    const size_t corner = (size_t(height - 5) * width + 5) * 4;
    EXPECT_FALSE(pixels[corner] == 0x44 && pixels[corner + 1] == 0x44 && pixels[corner + 2] == 0x44);
}

namespace {

// What a child process wrote to standard error and how it ended.
struct KS_CHILD_END {
    // Stays -1 when the pipe cannot be made, because the default is returned.
    int mStatus = -1;
    std::string mErrors;
};

// Runs body in a forked child whose standard error comes back; the child
// must end itself (a body that returns ends with status 77).
KS_CHILD_END fRunInChild(const std::function<void()>& body) {
    // Flushing both streams before fork keeps text buffered in the parent from being written a
    // second time by the child.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // The child's standard error goes into the pipe; its standard output is left as it was.
        dup2(pipeEnds[1], STDERR_FILENO);
        body();
        // _exit ends the child without running exit handlers or static destructors. Status 77
        // marks a body that returned.
        _exit(77);
    }
    // The parent closes its write end, so read sees end of file once the child has ended.
    close(pipeEnds[1]);
    KS_CHILD_END end;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) end.mErrors.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A normal exit gives its code, and a signal gives 128 plus its number: SIGSEGV gives 139.
    end.mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return end;
}

// The frame callback the game registered, and when to leave from inside it.
KEL::KC_CALLBACK* gGameFrame = nullptr;
// Set in the child before the run: the condition for leaving, and the action that leaves.
std::function<bool()> gLeaveWhen;
std::function<void()> gLeave;

// Runs the game's own frame callback first and only then checks the condition. The leave therefore
// happens inside the frame callback, after that frame's work.
int32_t fFrameThenMaybeLeave(void* argument) {
    const int32_t result = KEL::KC_CALLBACK::fCall(gGameFrame, argument);
    if (gLeaveWhen()) gLeave();
    return result;
}

}  // namespace

// Xlib ends a program whose display went away by calling exit(1) from
// wherever it stands; the sanitizers see every destructor that then runs.
TEST_F(StartupTest, AnExitFromInsideTheFrameTouchesNoFreedMemory) {
    struct Case {
        const char* mWhen;
        std::function<bool()> mLeaveWhen;
        std::function<void()> mLeave;
        const char* mSays;
    };
    int frames = 0;
    // The window id that the third case watches and then reports as refused.
    constexpr unsigned long kGAME_WINDOW = 0x200006;
    // The first case calls exit directly while loading. The other two call the X11 error watch's
    // handlers once the title is reached.
    const Case cases[] = {
        {"on the first loading frame", [&] { return ++frames >= 1; }, [] { std::exit(1); }, ""},
        {"at the title", fAtTitle, [] { host::X11ErrorWatch::fOnIoError(nullptr); }, "lost its connection"},
        {"with the window destroyed from outside", fAtTitle,
         [] {
             host::X11ErrorWatch::fWatchWindow(kGAME_WINDOW);
             XErrorEvent refused{};
             refused.resourceid = kGAME_WINDOW;
             refused.error_code = BadWindow;
             host::X11ErrorWatch::fOnError(nullptr, &refused);
         },
         "destroyed from outside"},
    };
    for (const Case& c : cases) {
        // The save is removed before each case, so the check below sees whether that child saved.
        fs::remove(fUserFile("players.save"));
        const KS_CHILD_END end = fRunInChild([&] {
            fBoot();
            // Keeps the game's draw callback in gGameFrame and puts fFrameThenMaybeLeave in its
            // place.
            gGameFrame = KEL::kcbDRAW;
            KEL::kcbDRAW = KEL::KC_CALLBACK::fCreate(&fFrameThenMaybeLeave, "", nullptr);
            gLeaveWhen = c.mLeaveWhen;
            gLeave = c.mLeave;
            // A predicate that never holds, so the child runs until its case ends it.
            fRunUntil([] { return false; });
        });
        // Every case must end with exit status 1.
        EXPECT_EQ(end.mStatus, 1) << c.mWhen << "\n" << end.mErrors;
        EXPECT_NE(end.mErrors.find(c.mSays), std::string::npos) << c.mWhen << "\n" << end.mErrors;
        // The first case's text is empty, which find always locates at 0. Only cases that name a
        // text also check that the players were saved.
        if (*c.mSays) {
            EXPECT_TRUE(fs::exists(fUserFile("players.save"))) << c.mWhen << ": the players are saved first";
        }
        for (const char* report : {"Sanitizer", "runtime error"})
            EXPECT_EQ(end.mErrors.find(report), std::string::npos) << c.mWhen << "\n" << end.mErrors;
    }
}

namespace {

// Frames of software drawing under load: every reading of this clock is a
// later moment, so a frame (the loop's pacing and the frame timer each read
// it once) lasts two readings.
class KC_SLOW_FRAMES_CLOCK final : public host::IClock {
public:
    // Milliseconds each reading moves the clock on.
    static constexpr uint32_t kREADING_MS = 30;

    // Installs itself as the host clock for its lifetime and removes itself on destruction.
    explicit KC_SLOW_FRAMES_CLOCK(uint32_t now) : mNow(now) { host::fSetClock(this); }
    ~KC_SLOW_FRAMES_CLOCK() override { host::fSetClock(nullptr); }

    // Moves the clock on 30 ms and returns the new time: from 1000, a reading gives 1030 and the
    // next gives 1060.
    uint32_t fTimeMs() override { return mNow.fetch_add(kREADING_MS) + kREADING_MS; }
    // Sleeping only moves the clock on, without waiting.
    void fSleep(uint32_t ms) override { mNow.fetch_add(ms); }
    // Dates stay real.
    int64_t fDateSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
    float fSeconds() const { return static_cast<float>(mNow.load()) / 1000.0f; }

private:
    // fetch_add keeps every reading's advance even when two threads read at once.
    std::atomic<uint32_t> mNow;
};

}  // namespace

TEST_F(StartupTest, SlowFramesKeepTheStartUpToItsOwnTimeAndTheUsualClampComesBackAtTheTitle) {
    ASSERT_EQ(fBoot(), KEL::KS_RESULT::kOK);
    game::G_LOADER_SCREEN* loader = game::fGetLoaderScreen();
    ASSERT_NE(loader, nullptr);
    // Loading is not what is timed here: it ends first, in real time.
    const Clock::time_point end = Clock::now() + std::chrono::seconds(120);
    while (loader->fGetProgress() < 100 && Clock::now() < end) std::this_thread::yield();
    // Loading must reach 100 within 120 real seconds.
    ASSERT_EQ(loader->fGetProgress(), 100);
    // The expected length of the start-up as it shows: each splash for its time, plus twice the
    // fade window's show time.
    const float content = loader->fGetTimePerSplash() * static_cast<float>(loader->fGetSplashCount()) +
                          2.0f * gGame::fGetWindowManager()->fFindWindow(GG_WINDOW_NAME::kFADE)->fGetShowTime();

    // Starts from the host clock's current reading, so time goes on from there.
    KC_SLOW_FRAMES_CLOCK clock(host::fClock().fTimeMs());
    // Timing starts once the loading screen is shown.
    ASSERT_TRUE(fRunUntil([loader] { return loader->fIsShown(); }));
    const float shown = clock.fSeconds();
    ASSERT_TRUE(fRunUntil([] {
        return fAtTitle() && !gGame::fGetWindowManager()->fFindOpenWindow(GG_WINDOW_NAME::kTITLE)->fIsAnimating();
    }));
    // Each frame reads the clock twice: 2 * 30 ms = 0.06 s.
    const float slowFrame = 2.0f * KC_SLOW_FRAMES_CLOCK::kREADING_MS / 1000.0f;
    // The start-up must last between content less one slow frame and content plus four, that is
    // plus 0.24 s, because while it plays each slow frame counts in full.
    EXPECT_LE(clock.fSeconds() - shown, content + 4.0f * slowFrame)
        << "frames of " << slowFrame << " s count whole while the start-up plays";
    EXPECT_GE(clock.fSeconds() - shown, content - slowFrame);

    // Playing, a slow frame is clamped again.
    fStep();
    // At the title, the step of a 0.06 s frame is clamped to at most 1/30 s.
    EXPECT_LT(KEL::kcTIMER->mStep, 1.0f / 30.0f + 1e-6f);
}
