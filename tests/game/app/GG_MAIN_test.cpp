/*
 * Tests the built game as a program and as an in-process loop. The process tests prepare a folder
 * holding a copy of the built content, start the game in it with a changed environment, and watch
 * its milestone file, its standard error, its exit status and the user files it leaves. The
 * milestone file is the only sign that the game reached a stage; a close request is a SIGTERM. The
 * GameLoop tests run the engine's slots and the program's entry in this process instead, over an
 * offscreen SDL window and a recording device. They copy the content into the working folder and
 * restore the engine globals they replace.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SERVICE/KC_GAME.h"
#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/platform/KC_WINDOW.h"
#include "game/app/GG_MAIN.h"
#include "game/profile/GG_SAVE_LAYOUT.h"
#include "host/IGraphicsDevice.h"
#include "host/recording/RecordingDevice.h"
#include "support/BuiltContent.h"
#include "support/FakeHost.h"
#include "support/TestEnvironment.h"

// The inherited environment, which fSpawnGame copies and edits for the child.
extern char** environ;

namespace {

// Starts the built game with its standard error going to errorFile; each
// "NAME=value" replaces an inherited entry of that name, a bare "NAME"
// removes it. -1 on failure.
pid_t fSpawnGame(const std::vector<std::string>& changes, const std::string& errorFile,
                 const std::string& folder = std::string()) {
    const std::string program = std::string(NONOGRAM_BINARY_DIR) + "/nonogram";
    std::vector<std::string> env;
    // An inherited entry is dropped when any change names it. The test is a prefix of the name
    // plus "=", so a bare "DISPLAY" removes "DISPLAY=:0" but not "DISPLAYS=x"; for a bare name,
    // find returns npos and substr keeps the whole string.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool changed = false;
        for (const std::string& change : changes) {
            const std::string name = change.substr(0, change.find('='));
            changed |= entry.compare(0, name.size() + 1, name + "=") == 0;
        }
        if (!changed) env.push_back(entry);
    }
    // Only changes with a value are added, so a bare name only removes.
    for (const std::string& change : changes)
        if (change.find('=') != std::string::npos) env.push_back(change);
    std::vector<char*> envp;
    // envp points into the strings of env, which must stay unchanged until posix_spawn has copied
    // them; both live until this function returns.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // posix_spawn wants non-const char* arguments, so the path is copied into a string it can
    // point into.
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard error is truncated on every spawn, so the file holds only this run's output, and
    // the tests compare it whole.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child starts in the folder, so that the "Resources/..." paths in the game's messages
    // resolve inside the test's own copy of the content.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    // posix_spawn answers an error number, not -1, and pid is meaningful only when it answers 0.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

std::string fReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The wait status, or -1 when the process has not ended within the time.
int fWaitFor(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // Polls every 50 ms without blocking; a pid that ends early is reaped here and its status
    // answered.
    while (std::chrono::steady_clock::now() < end) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // On timeout the child is killed and reaped, so no stray game outlives the test, and -1 marks
    // the timeout.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

}  // namespace

namespace {

namespace fs = std::filesystem;

const fs::path kBUILT = fs::path(NONOGRAM_BINARY_DIR) / "Resources";

// A folder to start the game in: a copy of the built content as its
// "Resources", its own user folder and milestone file.
struct KS_GAME_FOLDER {
    fs::path mRoot;
    fs::path fResources() const { return mRoot / "Resources"; }
    // The user folder sits under the XDG_DATA_HOME that fEnvironment sets, so the saves land
    // inside mRoot; fUser("") is that folder itself.
    fs::path fUser(const std::string& name) const { return mRoot / "xdg" / "Oakhurst" / "PictureLogic" / name; }
    fs::path fMilestones() const { return mRoot / "milestones.txt"; }
    fs::path fErrors() const { return mRoot / "stderr.txt"; }
    std::vector<std::string> fEnvironment() const {
        // The offscreen driver lets the game open its window with no desktop; NONOGRAM_MILESTONES
        // is where it marks its stages.
        return {"SDL_VIDEODRIVER=offscreen", "XDG_DATA_HOME=" + (mRoot / "xdg").string(),
                "NONOGRAM_MILESTONES=" + fMilestones().string()};
    }
};

KS_GAME_FOLDER fMakeGameFolder(const std::string& name) {
    // Each test gets its own copy of the content, so a test that damages an archive leaves the
    // built one untouched.
    KS_GAME_FOLDER folder{testsupport::TestEnvironment::fMakeFolder(name)};
    fs::copy(kBUILT, folder.fResources(), fs::copy_options::recursive);
    return folder;
}

// Waits until the game marks the milestone; false when it ended first.
bool fWaitForMilestone(pid_t pid, const fs::path& file, const std::string& name) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < end) {
        // The whole file is read again on every pass. A line must begin with the name and a space,
        // so "title" matches "title 12" but not "titles".
        std::istringstream lines(fReadAll(file.string()));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(name + " ", 0) == 0) return true;
        int status = 0;
        // A game that ended before the milestone is reaped here, and the wait stops early instead
        // of running out the 120 seconds.
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Starts the game in the folder, waits for the title, asks it to close;
// the exit status and what it wrote to standard error.
void fRunToTitleAndClose(const KS_GAME_FOLDER& folder, const std::vector<std::string>& more, int& exitStatus,
                         std::string& errors) {
    // A throwaway device tells whether any graphics backend is built. GTEST_SKIP returns only from
    // this helper, so every caller checks IsSkipped().
    std::unique_ptr<host::IGraphicsDevice> device(host::fCreateGraphicsDevice());
    if (!device) GTEST_SKIP() << "no graphics device backend is built yet";
    device.reset();

    std::vector<std::string> changes = folder.fEnvironment();
    changes.insert(changes.end(), more.begin(), more.end());
    const pid_t pid = fSpawnGame(changes, folder.fErrors().string(), folder.mRoot.string());
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(fWaitForMilestone(pid, folder.fMilestones(), "title")) << fReadAll(folder.fErrors().string());
    // SIGTERM is the close request; GameLoop.TerminationSignalEndsTheLoopThroughTheCloseSlot
    // checks that it reaches the close slot.
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    const int status = fWaitFor(pid, std::chrono::seconds(60));
    ASSERT_NE(status, -1) << "the game did not end after the close request";
    // An exit by signal, such as a crash during the close, fails here instead of passing as an
    // exit status.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    exitStatus = WEXITSTATUS(status);
    errors = fReadAll(folder.fErrors().string());
}

}  // namespace

TEST(GameExecutable, ReachesTheTitleAndACloseRequestEndsWithStatusZeroAndTheSaves) {
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    const KS_GAME_FOLDER folder = fMakeGameFolder("fresh");
    int status = -1;
    std::string errors;
    fRunToTitleAndClose(folder, {}, status, errors);
    if (IsSkipped()) return;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, "") << "a start with a display and sound says nothing";
    EXPECT_NE(fReadAll(folder.fUser("players.save").string()).find("player"), std::string::npos);
    EXPECT_NE(fReadAll(folder.fUser("game.xml").string())
                  .find("<version value=\"" + std::to_string(game::GG_SAVE_LAYOUT::kVERSION) + "\" />"),
              std::string::npos);
    const std::string milestones = fReadAll(folder.fMilestones().string());
    // Title is known to be present, so each check proves the one before it: a missing "fade" would
    // find npos, the largest value, and npos < title fails. Together the checks show frame,
    // splash, fade and title in that order.
    EXPECT_LT(milestones.find("frame "), milestones.find("splash ")) << milestones;
    EXPECT_LT(milestones.find("splash "), milestones.find("fade ")) << milestones;
    EXPECT_LT(milestones.find("fade "), milestones.find("title ")) << milestones;
}

TEST(GameExecutable, AFifoOrADeviceAsTheSaveNeitherHoldsTheStartNorTheExit) {
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    for (const char* kind : {"fifo", "device"}) {
        const KS_GAME_FOLDER folder = fMakeGameFolder(std::string("save-") + kind);
        const fs::path save = folder.fUser("players.save");
        fs::create_directories(save.parent_path());
        // A fifo with no writer blocks a reader, and /dev/zero never ends, so either save would
        // hold a reader that expects an ordinary file.
        if (kind[0] == 'f') ASSERT_EQ(mkfifo(save.c_str(), 0644), 0);
        else fs::create_symlink("/dev/zero", save);
        int status = -1;
        std::string errors;
        // A start or an exit held by the save fails the bounded waits inside.
        fRunToTitleAndClose(folder, {}, status, errors);
        if (IsSkipped()) return;
        EXPECT_EQ(status, 0) << kind;
        // The game moves the odd file aside as ".1.bak". The checks show it was moved as it was,
        // not copied: still a fifo or a link. At the exit a regular file is saved in its place;
        // symlink_status keeps a leftover link from being followed.
        const std::string kept = folder.fUser("players.save.1.bak").string();
        EXPECT_EQ(errors, "Warning: The players file is not a regular file: no player was recovered.\n"
                          "The original is kept as \"" +
                              kept + "\".\n")
            << kind;
        EXPECT_TRUE(kind[0] == 'f' ? fs::is_fifo(kept) : fs::is_symlink(kept)) << kind;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save))) << "the exit saved in its place";
    }
}

TEST(GameExecutable, WithoutASoundDeviceSaysSoInOneLineAndPlays) {
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    const KS_GAME_FOLDER folder = fMakeGameFolder("silent");
    int status = -1;
    std::string errors;
    // An OpenAL driver name that does not exist leaves the game without a sound device.
    fRunToTitleAndClose(folder, {"ALSOFT_DRIVERS=no-such-driver"}, status, errors);
    if (IsSkipped()) return;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, "Warning: No sound device has been detected. The game will continue without audio.\n");
}

TEST(GameExecutable, ADamagedArchiveIsNamedAndEndsWithStatusOne) {
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    const KS_GAME_FOLDER folder = fMakeGameFolder("damaged");
    {
        // A zip local header followed by junk replaces the copied archive "other", so the start
        // fails while reading it.
        std::ofstream archive(folder.fResources() / "data" / "share" / "main" / "other",
                              std::ios::binary | std::ios::trunc);
        archive << "PK\x03\x04 this archive was cut short";
    }
    const pid_t pid = fSpawnGame(folder.fEnvironment(), folder.fErrors().string(), folder.mRoot.string());
    ASSERT_GT(pid, 0);
    const int status = fWaitFor(pid, std::chrono::seconds(60));
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The box (here on standard error, with no desktop) and the one line
    // for the damaged file both name the archive, as a player finds it.
    EXPECT_EQ(fReadAll(folder.fErrors().string()),
              "Error: The game cannot start: its file \"Resources/data/share/main/other\" is missing or damaged.\n"
              "Archive cannot be read: Resources/data/share/main/other\n");
    // The failed start ends before anything of the user's is written.
    EXPECT_FALSE(fs::exists(folder.fUser("players.save"))) << "a failed start saves nothing";
}

TEST(GameExecutable, FailedStartEndsWithStatusOne) {
    // This test uses the environment root, not a game folder: the start fails before any content
    // is read.
    const std::string errorFile = (testsupport::TestEnvironment::fRoot() / "stderr.txt").string();
    // Without a desktop, so that the reason goes to standard error, not to a
    // box nobody answers.
    const pid_t pid = fSpawnGame({"SDL_VIDEODRIVER=no-such-driver", "DISPLAY", "WAYLAND_DISPLAY"}, errorFile);
    ASSERT_GT(pid, 0);
    const int status = fWaitFor(pid, std::chrono::seconds(60));
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(fReadAll(errorFile).find("no-such-driver"), std::string::npos) << fReadAll(errorFile);
}

TEST(GameExecutable, WithoutADisplaySaysSoAndEndsWithStatusOne) {
    // A graphics card this process may open is a display of its own (the
    // console); the game would rightly run on it.
    for (const char* card : {"/dev/dri/card0", "/dev/dri/card1"}) {
        if (access(card, R_OK | W_OK) == 0) GTEST_SKIP() << card << " is a display";
    }
    const std::string errorFile = (testsupport::TestEnvironment::fRoot() / "stderr.txt").string();
    // SDL_VIDEODRIVER is removed too, so nothing forces the offscreen driver, and with no display
    // variables the game must refuse by itself.
    const pid_t pid = fSpawnGame({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, errorFile);
    ASSERT_GT(pid, 0);
    const int status = fWaitFor(pid, std::chrono::seconds(60));
    ASSERT_NE(status, -1) << "the game ran on without a display";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(fReadAll(errorFile), "Error: No display: the game needs a desktop to open its window on "
                                   "(DISPLAY and WAYLAND_DISPLAY are not set).\n");
}

namespace {

// The user folder's files and their bytes, the lock file left out.
std::map<std::string, std::string> fUserFiles(const KS_GAME_FOLDER& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder.fUser("")))
        if (entry.path().filename() != "running.lock") files[entry.path().filename()] = fReadAll(entry.path());
    return files;
}

// Starts the game in the folder and waits for its title; -1 on failure.
pid_t fStartToTitle(const KS_GAME_FOLDER& folder) {
    const pid_t pid = fSpawnGame(folder.fEnvironment(), folder.fErrors().string(), folder.mRoot.string());
    // A game that never reached the title is killed and reaped, so the caller gets -1 and no
    // running copy.
    if (pid > 0 && !fWaitForMilestone(pid, folder.fMilestones(), "title")) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

}  // namespace

TEST(GameExecutable, ASecondCopyOnTheSameUserFolderIsToldAndEndsTouchingNothing) {
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    const KS_GAME_FOLDER folder = fMakeGameFolder("two-copies");
    const pid_t first = fStartToTitle(folder);
    ASSERT_GT(first, 0) << fReadAll(folder.fErrors().string());
    // The first copy has saved once it lost no focus: it saves at the end.
    const std::map<std::string, std::string> before = fUserFiles(folder);

    const std::string secondErrors = (folder.mRoot / "second-stderr.txt").string();
    std::vector<std::string> environment = folder.fEnvironment();
    // Only the milestone file changes, so the second copy shares the user folder with the first;
    // its missing milestone file proves it opened no window.
    for (std::string& entry : environment)
        if (entry.rfind("NONOGRAM_MILESTONES=", 0) == 0)
            entry = "NONOGRAM_MILESTONES=" + (folder.mRoot / "second-milestones.txt").string();
    const pid_t second = fSpawnGame(environment, secondErrors, folder.mRoot.string());
    ASSERT_GT(second, 0);
    const int status = fWaitFor(second, std::chrono::seconds(60));
    ASSERT_NE(status, -1) << "the second copy did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a second copy is a normal end, told";
    EXPECT_EQ(fReadAll(secondErrors), "Already running: The game is already running with the players saved in\n\"" +
                                          folder.fUser("").string() +
                                          "\".\nPlay on in its window: two copies would save over each other's "
                                          "progress.\n");
    EXPECT_FALSE(fs::exists(folder.mRoot / "second-milestones.txt")) << "no window was opened";
    // Every user file is byte for byte what it was before the second copy started.
    EXPECT_EQ(fUserFiles(folder), before) << "nothing of the user's was written";

    ASSERT_EQ(kill(first, SIGTERM), 0);
    const int firstStatus = fWaitFor(first, std::chrono::seconds(60));
    ASSERT_TRUE(firstStatus != -1 && WIFEXITED(firstStatus));
    EXPECT_EQ(WEXITSTATUS(firstStatus), 0);
    // The first copy's standard error stays empty: the second one's refusal never reached it.
    EXPECT_EQ(fReadAll(folder.fErrors().string()), "") << "the first copy heard nothing of it";
}

TEST(GameExecutable, ACopyKilledOutrightDoesNotHoldTheNextStart) {
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    const KS_GAME_FOLDER folder = fMakeGameFolder("killed-copy");
    const pid_t killed = fStartToTitle(folder);
    ASSERT_GT(killed, 0) << fReadAll(folder.fErrors().string());
    // SIGKILL gives the game no chance to remove its lock, so the next start must tell a stale
    // lock from a running copy.
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    ASSERT_EQ(waitpid(killed, nullptr, 0), killed);
    ASSERT_TRUE(fs::exists(folder.fUser("running.lock"))) << "the killed copy's lock file stays behind";
    // The killed copy's "title" line would otherwise satisfy the next wait at once.
    fs::remove(folder.fMilestones());
    int status = -1;
    std::string errors;
    fRunToTitleAndClose(folder, {}, status, errors);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, "");
}

namespace {
// Counts calls of the update slot; the third call raises SIGTERM in this process, and every call
// answers 1.
int32_t gFrames = 0;
int32_t fUpdateThenTerminate(void*) {
    if (++gFrames == 3) raise(SIGTERM);
    return 1;
}
}  // namespace

// The start-up module's slots over a real (offscreen) SDL window: a
// termination signal arrives as a close request and ends the loop cleanly.
TEST(GameLoop, TerminationSignalEndsTheLoopThroughTheCloseSlot) {
    // gFrames outlives each test, so it starts again from zero.
    gFrames = 0;
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    // The process stands in its own "Resources" folder.
    KEL::KC_FILESYSTEM::fGetInstance();
    // overwrite_existing lets the content be copied into the working folder again, as each
    // GameLoop test does.
    fs::copy(kBUILT, fs::current_path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Kept for the whole run, so a box the start shows is caught instead of shown.
    testsupport::MessageBoxCatcher boxes;
    KEL::KC_GAME game;
    // Draws go to the recording device, so no graphics card is needed beyond the offscreen window.
    game.mDeviceFactory = [] { return new host::RecordingDevice; };
    KEL::kcGAME = &game;
    KEL::kcbINIT = KEL::KC_CALLBACK::fCreate(&game::fOnInit, "", nullptr);
    // The registered close slot is kept aside and put back at the end, since this test replaces it
    // with the game's own.
    KEL::KC_CALLBACK* registeredClose = KEL::kcbCLOSE;
    KEL::kcbCLOSE = KEL::KC_CALLBACK::fCreate(&game::fOnClose, "", nullptr);
    KEL::kcbAFTER_LOOP = KEL::KC_CALLBACK::fCreate(&game::fOnRelease, "", nullptr);
    KEL::kcbUPDATE = KEL::KC_CALLBACK::fCreate(&fUpdateThenTerminate, "", nullptr);

    ASSERT_EQ(game.fInit(""), 1);
    EXPECT_EQ(game.mUpdateCap, 60);
    EXPECT_EQ(game.mDrawCap, 60);
    ASSERT_NE(KEL::kcWINDOW->fGetHandle(), nullptr);
    game.fRun();

    // The loop stopped during the third step, after the signal was raised.
    EXPECT_EQ(gFrames, 3) << "the close request came with the pump of the third step";
    EXPECT_EQ(game.mRunning, 0);
    // The after-loop slot cleared the window and the init and after-loop slots; the update slot is
    // not among them, so the test frees it.
    EXPECT_EQ(KEL::kcWINDOW, nullptr) << "the after-loop slot released the engine";
    EXPECT_EQ(KEL::kcbINIT, nullptr);
    EXPECT_EQ(KEL::kcbAFTER_LOOP, nullptr);
    delete KEL::kcbUPDATE;
    KEL::kcbUPDATE = nullptr;
    KEL::kcbCLOSE = registeredClose;
    KEL::kcGAME = nullptr;
}

namespace {
// The program's entry itself, in this process, over a real (offscreen) SDL
// window, with no sound device and every box answered by a request to end.
int32_t fRunEntryAskedToEnd(testsupport::MessageBoxCatcher& boxes) {
    KEL::KC_GAME& game = *KEL::KC_GAME::fGetGame();
    game.mDeviceFactory = [] { return new host::RecordingDevice; };
    // A failing audio start makes the game show its sound warning, the one box each run is
    // expected to meet.
    game.mAudioOpen = [] { return KEL::KS_RESULT::kFAILED; };
    boxes.mAnswer = host::MessageBoxAnswer::kEndRequested;
    const int32_t result = game::fMain(nullptr);
    // The hooks and kcGAME are reset, so a later test starts from the engine's defaults.
    game.mDeviceFactory = nullptr;
    game.mAudioOpen = nullptr;
    KEL::kcGAME = nullptr;
    return result;
}
}  // namespace

TEST(GameLoop, ARequestToEndDuringAMessageBoxEndsTheRunAsAfterTheStartItFollows) {
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    KEL::KC_FILESYSTEM::fGetInstance();
    fs::copy(kBUILT, fs::current_path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    {
        testsupport::MessageBoxCatcher boxes;
        // With intact content the only box is the sound warning, and answering it with a request
        // to end gives an ended run, not a failure.
        EXPECT_EQ(fRunEntryAskedToEnd(boxes), KEL::KS_RESULT::kRUN_ENDED) << "the start was fine: a normal end";
        ASSERT_EQ(boxes.mBoxes.size(), 1u);
        EXPECT_EQ(boxes.mBoxes[0].first, "Warning");
    }
    {
        // An unterminated "<game" makes game.xml unreadable, so this start fails; its reason is
        // captured from standard error, and still only the warning box appears.
        std::ofstream(fs::current_path() / "game.xml", std::ios::trunc) << "<game";
        testsupport::MessageBoxCatcher boxes;
        testing::internal::CaptureStderr();
        EXPECT_EQ(fRunEntryAskedToEnd(boxes), KEL::KS_RESULT::kRUN_FAILED) << "a failed start stays a failure";
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_EQ(boxes.mBoxes.size(), 1u) << "the game is ending: no box follows the warning";
        EXPECT_EQ(boxes.mBoxes[0].first, "Warning");
        EXPECT_EQ(errors, "Error: The game cannot start: its file \"Resources/game.xml\" is missing or damaged.\n"
                          "File cannot be read: Resources/game.xml\n");
    }
    // Restores game.xml so the working folder holds intact content for any later test.
    fs::copy_file(kBUILT / "game.xml", fs::current_path() / "game.xml", fs::copy_options::overwrite_existing);
}
