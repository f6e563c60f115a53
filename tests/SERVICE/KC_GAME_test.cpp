/*
 * Tests KC_GAME's life cycle: fInit building every engine service and showing one cleared frame,
 * its failures, frame pacing under update and draw caps, still frames, the run loop and its close
 * paths, resolution changes, the config file and the release-resource slot. Each test runs on a
 * fixture that puts a fake clock, a fake 1920x1080 desktop window and a message-box catcher under
 * a fresh KC_GAME, whose device factory hands out a RecordingDevice. Plain slot functions record
 * what they saw into the global gSeen, which SetUp resets. Each test follows SetUp, then fInit or
 * fStart, then fFrame or fRun, then TearDown, which releases the engine and deletes every slot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "SERVICE/KC_GAME.h"
#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/audio/KC_AUDIO.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/platform/KC_INPUT.h"
#include "engine/platform/KC_RANDOM.h"
#include "engine/platform/KC_WINDOW.h"
#include "engine/platform/KF_SYSTEM.h"
#include "engine/render/KC_RENDER.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/resources/KC_RESOURCE.h"
#include "host/recording/RecordingDevice.h"
#include "support/FakeHost.h"
#include "support/TestEnvironment.h"

using KEL::KC_CALLBACK;
using KEL::KC_GAME;

namespace {

// What the slots saw, shared by the plain slot functions below.
struct Seen {
    // These count how many times each slot ran in the current test.
    int32_t mInits = 0, mUpdates = 0, mDraws = 0, mBefore = 0, mAfter = 0, mCloses = 0;
    // This is true only if every engine service and both engine callbacks existed when the init
    // slot ran.
    bool mAllServicesAtInit = false;
    // At the first-present slot: presents so far, and whether audio or the
    // init slot had already come.
    int32_t mPresentsAtFirst = -1;
    // This counts calls to the first-present slot; fInit is expected to make exactly one.
    int32_t mFirstPresents = 0;
    // The value stays -1 when the prepare slot never ran or the device is not a RecordingDevice.
    int32_t mPresentsAtPrepare = -1;
    bool mRepositoryAtPrepare = false;
    bool mLateFirstPresent = false;
    float mDrawnTime = 0.0f;
    bool mStopInUpdate = false;
    // fInitSlot returns this, and fInit passes it back, as 7 shows in the first test.
    int32_t mInitResult = 1;
    int32_t mSteps = 0;
    // When set, fStepSlot answers kSTILL so that the frame may be kept rather than drawn.
    bool mStill = false;
};
// This is global because the slots are plain functions taking only a void pointer.
Seen gSeen;

int32_t fInitSlot(void*) {
    ++gSeen.mInits;
    gSeen.mAllServicesAtInit = KEL::kcINPUT && KEL::kcWINDOW && KEL::kcRENDER && KEL::kcTIMER && KEL::kcRANDOM &&
                               KEL::kcAUDIO && KEL::kcREPOSITORY && KEL::kcbFRAME && KEL::kcbRELEASE_RESOURCE;
    return gSeen.mInitResult;
}
int32_t fPrepareSlot(void*) {
    // dynamic_cast gives null for any other device, which leaves -1.
    auto* device = dynamic_cast<host::RecordingDevice*>(KEL::kcRENDER ? KEL::kcRENDER->fGetDevice() : nullptr);
    gSeen.mPresentsAtPrepare = device ? device->mPresents : -1;
    gSeen.mRepositoryAtPrepare = KEL::kcREPOSITORY != nullptr;
    return 1;
}
int32_t fFirstPresentSlot(void*) {
    ++gSeen.mFirstPresents;
    auto* device = dynamic_cast<host::RecordingDevice*>(KEL::kcRENDER ? KEL::kcRENDER->fGetDevice() : nullptr);
    gSeen.mPresentsAtFirst = device ? device->mPresents : -1;
    // This is expected false: the first frame must come before audio opens and before the game's
    // init.
    gSeen.mLateFirstPresent = KEL::kcAUDIO != nullptr || gSeen.mInits > 0;
    return 1;
}
int32_t fUpdateSlot(void*) {
    ++gSeen.mUpdates;
    // Clearing mRunning here makes fFrame answer -109 and skip the draw.
    if (gSeen.mStopInUpdate) KEL::kcGAME->mRunning = 0;
    return 1;
}
int32_t fDrawSlot(void*) {
    ++gSeen.mDraws;
    // Summing each draw's delta lets a test compare drawn game time with clock time.
    gSeen.mDrawnTime += KEL::kfFRAME_DELTA;
    return 1;
}
int32_t fStepSlot(void*) {
    ++gSeen.mSteps;
    return gSeen.mStill ? KEL::KS_RESULT::kSTILL : KEL::KS_RESULT::kOK;
}
int32_t fBeforeSlot(void*) {
    ++gSeen.mBefore;
    return 1;
}
int32_t fAfterSlot(void*) {
    ++gSeen.mAfter;
    // Releasing from the after-loop slot is why the run test then finds kcWINDOW null.
    return KEL::kcGAME->fRelease();
}
int32_t fCloseSlot(void*) {
    ++gSeen.mCloses;
    // Stopping the loop from the close slot stands in for the game's own close handling.
    KEL::kcGAME->mRunning = 0;
    return 1;
}

// One engine object on fake window, clock and a recording device, with
// every slot this file watches filled; everything is undone afterwards.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gSeen = Seen{};
        mGame = std::make_unique<KC_GAME>();
        // Each device made is kept in mDevice for checks; the fixture never deletes it. With
        // mFailDevice set, 1000 failed attempts make every create fail.
        mGame->mDeviceFactory = [this] {
            mDevice = new host::RecordingDevice;
            mDevice->mFailCreateAttempts = mFailDevice ? 1000 : 0;
            return mDevice;
        };
        // The global must be set before fInit; InitFailures clears it to reach the -1 path.
        KEL::kcGAME = mGame.get();
        fSet(KEL::kcbINIT, &fInitSlot);
        fSet(KEL::kcbUPDATE, &fUpdateSlot);
        fSet(KEL::kcbDRAW, &fDrawSlot);
        fSet(KEL::kcbBEFORE_LOOP, &fBeforeSlot);
        fSet(KEL::kcbAFTER_LOOP, &fAfterSlot);
        fSet(KEL::kcbCLOSE, &fCloseSlot);
        fSet(KEL::kcbFIRST_PRESENT, &fFirstPresentSlot);
        fSet(KEL::kcbPREPARE, &fPrepareSlot);
    }
    void TearDown() override {
        // This runs even after a test has released, and also covers kcbSTEP, which only one test
        // fills.
        mGame->fRelease();
        for (KC_CALLBACK** slot : {&KEL::kcbINIT, &KEL::kcbUPDATE, &KEL::kcbSTEP, &KEL::kcbDRAW, &KEL::kcbBEFORE_LOOP,
                                   &KEL::kcbAFTER_LOOP, &KEL::kcbCLOSE, &KEL::kcbFIRST_PRESENT, &KEL::kcbPREPARE}) {
            delete *slot;
            *slot = nullptr;
        }
        KEL::kcGAME = nullptr;
        KEL::kfFRAME_DELTA = 0.0f;
    }
    static void fSet(KC_CALLBACK*& slot, KEL::KF_CALLBACK function) {
        // The old slot is deleted first, so filling a slot twice does not leak.
        delete slot;
        slot = KC_CALLBACK::fCreate(function, "", nullptr);
    }
    // fInit, then the pacing the game itself sets.
    void fStart(int32_t updateCap, int32_t drawCap) {
        // This is an assert because the pacing tests need the services it creates.
        ASSERT_EQ(mGame->fInit("Nonogram"), 1);
        mGame->fSetUpdateRate(updateCap);
        mGame->mDrawCap = drawCap;
        // The timer's largest step is capped at 1/30 s.
        KEL::kcTIMER->mMaxStep = 1.0f / 30.0f;
        mGame->mRunning = 1;
    }

    testsupport::FakeClock mClock;
    // The fake desktop is 1920x1080; the init test expects the same mDesktopSize.
    testsupport::FakeWindowScope mWindow{1920, 1080};
    testsupport::MessageBoxCatcher mBoxes;
    std::unique_ptr<KC_GAME> mGame;
    host::RecordingDevice* mDevice = nullptr;
    bool mFailDevice = false;
};

}  // namespace

TEST_F(GameFixture, InitCreatesEveryServiceBeforeTheInitSlotAndReleaseUndoesIt) {
    gSeen.mInitResult = 7;
    EXPECT_EQ(mGame->fInit("Title \xC3\xA9"), 7) << "fInit answers the init slot's result";
    EXPECT_TRUE(gSeen.mAllServicesAtInit);
    EXPECT_EQ(mGame->mGameName, "Title \xC3\xA9");
    EXPECT_EQ(mWindow->mTitle, "Title \xC3\xA9");
    EXPECT_EQ(mGame->mDesktopSize, KEL::KS_POINT(1920, 1080));
    // The window starts 1024 wide although the desktop is 1920.
    EXPECT_EQ(KEL::kcWINDOW->mWidth, 1024);
    EXPECT_EQ(KEL::kcRANDOM->mSeed, 0u);
    EXPECT_EQ(KEL::kcTIMER->mOutput, &KEL::kfFRAME_DELTA);
    // &gSeen is no repository key, so the slot answers 0 and touches nothing.
    EXPECT_EQ(KC_CALLBACK::fCall(KEL::kcbRELEASE_RESOURCE, &gSeen), 0) << "an unknown key is left alone";
    EXPECT_TRUE(mBoxes.mBoxes.empty()) << "the null sound device opens, so no warning";

    EXPECT_EQ(mGame->fRelease(), 1);
    EXPECT_EQ(KEL::kcINPUT, nullptr);
    EXPECT_EQ(KEL::kcWINDOW, nullptr);
    EXPECT_EQ(KEL::kcRENDER, nullptr);
    EXPECT_EQ(KEL::kcTIMER, nullptr);
    EXPECT_EQ(KEL::kcRANDOM, nullptr);
    EXPECT_EQ(KEL::kcAUDIO, nullptr);
    EXPECT_EQ(KEL::kcREPOSITORY, nullptr);
    EXPECT_EQ(KEL::kcbRELEASE_RESOURCE, nullptr);
    EXPECT_EQ(KEL::kcbFRAME, nullptr);
}

TEST_F(GameFixture, TheWindowShowsOneClearedFrameBeforeAudioAndTheGameStart) {
    ASSERT_EQ(mGame->fInit("Nonogram"), 1);
    EXPECT_EQ(gSeen.mFirstPresents, 1);
    EXPECT_EQ(gSeen.mPresentsAtFirst, 1) << "the slot comes after the frame is out";
    EXPECT_FALSE(gSeen.mLateFirstPresent);
    // The prepare slot ran with no present counted yet, while the first-present slot saw one.
    EXPECT_EQ(gSeen.mPresentsAtPrepare, 0) << "what the game prepares runs beside the first frame's present";
    EXPECT_TRUE(gSeen.mRepositoryAtPrepare);
    EXPECT_EQ(mDevice->mPresents, 1);
    EXPECT_EQ(mDevice->mLastClearColor, 0xFF444444u);
    EXPECT_EQ(gSeen.mDraws, 0) << "the draw slot is the game's and waits for the loop";

    mGame->fRelease();
    gSeen = Seen{};
    mFailDevice = true;
    // A device that never creates makes fInit answer -112, the same code as a missing window.
    EXPECT_EQ(mGame->fInit("Nonogram"), -112);
    EXPECT_EQ(gSeen.mFirstPresents, 0) << "no window to show without a renderer";
}

TEST_F(GameFixture, InitFailures) {
    // With no engine object, fInit answers -1 and reports through one message box.
    KEL::kcGAME = nullptr;
    EXPECT_EQ(mGame->fInit(""), -1);
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0].first, "SERVICE/KC_GAME_SERVICE_ONE");
    EXPECT_EQ(mBoxes.mBoxes[0].second, "KC_GAME not exist. Need do some kcGAME = KC_GAME::fGetGame();");
    EXPECT_EQ(KEL::kcINPUT, nullptr) << "nothing is created without the engine object";
    KEL::kcGAME = mGame.get();

    mWindow->mFailCreate = true;
    mWindow->mFailure = "No display: no desktop here.";
    // The window's failure text is shown to the player as is, under "Error".
    EXPECT_EQ(mGame->fInit(""), -112);
    EXPECT_EQ(gSeen.mInits, 0) << "a missing window never reaches the game's init";
    ASSERT_EQ(mBoxes.mBoxes.size(), 2u);
    EXPECT_EQ(mBoxes.mBoxes[1], std::make_pair(std::string("Error"), std::string("No display: no desktop here.")))
        << "the player learns why";
    mGame->fRelease();

    mWindow->mFailCreate = false;
    mFailDevice = true;
    EXPECT_EQ(mGame->fInit(""), -112);
    EXPECT_EQ(gSeen.mInits, 0) << "nor does a missing renderer";
    ASSERT_EQ(mBoxes.mBoxes.size(), 3u);
    EXPECT_NE(mBoxes.mBoxes[2].second.find("OpenGL"), std::string::npos) << mBoxes.mBoxes[2].second;
}

TEST_F(GameFixture, UncappedFramesRunBothStepsWithoutSleeping) {
    // With both caps at zero, each 3 ms frame runs one update and one draw, and nothing sleeps.
    fStart(0, 0);
    const int32_t presentsAtStart = mDevice->mPresents;
    for (int i = 0; i < 5; ++i) {
        mClock.mNow += 3;
        EXPECT_EQ(mGame->fFrame(), 1);
    }
    EXPECT_EQ(gSeen.mUpdates, 5);
    EXPECT_EQ(gSeen.mDraws, 5);
    EXPECT_TRUE(mClock.mSleeps.empty());
    EXPECT_TRUE(mClock.mMicroSleeps.empty());
    EXPECT_EQ(mDevice->mPresents - presentsAtStart, 5);
}

TEST_F(GameFixture, CappedLogicSleepsToItsSlotWithoutSpinningAndRunsAtTheTarget) {
    fStart(60, 0);
    // fTick and the zeroed accumulator make this frame's delta only the time added below.
    mGame->mTimer.fTick();
    mGame->mUpdateAccumulator = 0.0f;

    mClock.mNow += 5;      // 5 ms of 16.67
    mClock.mMicros = 400;  // and 0.4 ms the millisecond clock has not counted
    mGame->fFrame();
    ASSERT_EQ(mClock.mMicroSleeps.size(), 1u);
    EXPECT_EQ(mClock.mMicroSleeps[0], 11600u) << "to the millisecond that reaches the slot, less 0.4 ms gone";
    EXPECT_TRUE(mClock.mSleeps.empty());
    EXPECT_EQ(gSeen.mUpdates, 0);
    EXPECT_EQ(gSeen.mDraws, 0) << "a frame whose logic only slept draws nothing";

    mGame->fFrame();  // 17 ms: due after one sleep, no spin of short ones
    EXPECT_EQ(mClock.mMicroSleeps.size(), 1u);
    EXPECT_EQ(gSeen.mUpdates, 1);
    EXPECT_EQ(gSeen.mDraws, 1);

    // An accumulator exactly at the target runs the step.
    mGame->fSetUpdateRate(10);
    EXPECT_EQ(mGame->mUpdateAccumulator, 0.0f);
    mGame->mTimer.fTick();
    // Exactly 100 ms is one whole 1/10 s slot, so the step runs with no new sleep.
    mClock.mNow += 100;
    const size_t sleeps = mClock.mMicroSleeps.size();
    mGame->fFrame();
    EXPECT_EQ(gSeen.mUpdates, 2);
    EXPECT_EQ(mClock.mMicroSleeps.size(), sleeps);
}

TEST_F(GameFixture, AStillFrameIsNeitherBuiltNorPresentedUnlessThePictureShownMayBeGone) {
    fStart(0, 0);
    fSet(KEL::kcbSTEP, &fStepSlot);
    gSeen.mStill = true;
    const int32_t presents = mDevice->mPresents;
    const auto frame = [this, presents](int32_t draws, const char* why) {
        ASSERT_EQ(mGame->fFrame(), 1);
        EXPECT_EQ(gSeen.mDraws, draws) << why;
        EXPECT_EQ(mDevice->mPresents - presents, draws) << why;
        // The extra 1 is the scene begun for fInit's first cleared frame.
        EXPECT_EQ(mDevice->mBeginScenes - 1, draws) << why;
    };
    frame(1, "the first frame of a run draws, still or not");
    frame(1, "a still frame keeps the picture");
    frame(1, "and the next");
    EXPECT_EQ(gSeen.mSteps, 3) << "the step runs in every frame";
    EXPECT_EQ(gSeen.mUpdates, 3);
    // The two still frames after the first were kept rather than drawn.
    EXPECT_EQ(mGame->fGetFramesKept(), 2);

    // A device that lost what it showed forces one draw even when the frame is still.
    mDevice->mShownLost = true;
    frame(2, "the device lost what it showed");
    mDevice->mShownLost = false;
    mGame->fRedraw();
    frame(3, "a redraw was asked for");
    frame(3, "asked once");
    // The frames tell whether the mode took.
    (void)mGame->fSetResolution(800, 600, true, true);
    frame(4, "a new mode");
    gSeen.mStill = false;
    frame(5, "a changing frame draws");
    frame(6, "every one");
}

TEST_F(GameFixture, OneSimulatedSecondAtSixtyGivesSixtyStepsAndRealGameTime) {
    // Each frame costs 1 ms of work with both caps at 60, so one second gives about 60 updates and
    // as many draws.
    fStart(60, 60);
    mGame->mTimer.fTick();
    mGame->mUpdateAccumulator = 0.0f;
    const uint32_t start = mClock.mNow;
    // Every frame costs 1 ms of work besides the sleeps.
    while (mClock.mNow - start < 1000) {
        mClock.mNow += 1;
        ASSERT_EQ(mGame->fFrame(), 1);
    }
    EXPECT_NEAR(gSeen.mUpdates, 60, 1);
    EXPECT_EQ(gSeen.mDraws, gSeen.mUpdates) << "each logic delta is drawn once: none waits a second slot";
    EXPECT_NEAR(gSeen.mDrawnTime, 1.0f, 0.05f) << "draw-driven game time follows real time";
    // The loop runs up to 100 more 1 ms frames until the first whole second yields a measured
    // rate.
    for (int i = 0; i < 100 && mGame->mUpdateRate == 0; ++i) {
        mClock.mNow += 1;
        mGame->fFrame();
    }
    EXPECT_NEAR(mGame->mUpdateRate, 60, 1) << "the rate is measured once the second is full";
    EXPECT_NEAR(mGame->mDrawRate, 60, 3);
}

// A 60 Hz screen seen through a millisecond clock: steps of 16 and 17 ms.
// Each logic step's delta is drawn in its own frame; before, the first
// 16 ms step after each second's restart fell short of its slot and the
// screen kept a frame for two slots once a second.
TEST_F(GameFixture, DrawsAtTheCapKeepPaceWithLogicStepsOfAWholeMillisecondClock) {
    // Logic is uncapped and draws are capped at 60. slot * 1000 / 60 in integers gives 16, 33, 50,
    // 66, 83, so the steps alternate 16 and 17 ms.
    fStart(0, 60);
    mGame->mTimer.fTick();
    KEL::kcTIMER->fTick();
    int32_t frames = 0;
    for (int32_t slot = 1; slot <= 180; ++slot) {
        mClock.mNow = 5000 + uint32_t(slot * 1000 / 60);
        ASSERT_EQ(mGame->fFrame(), 1);
        ++frames;
        ASSERT_EQ(gSeen.mDraws, frames) << "slot " << slot << " was not drawn";
    }
    EXPECT_NEAR(mGame->mDrawRate, 60, 1) << "still no more than the cap";
}

TEST_F(GameFixture, ClearingRunningInTheUpdateSlotSkipsTheDraw) {
    fStart(0, 0);
    gSeen.mStopInUpdate = true;
    // After the update clears mRunning, a second frame runs no further update.
    EXPECT_EQ(mGame->fFrame(), -109);
    EXPECT_EQ(gSeen.mUpdates, 1);
    EXPECT_EQ(gSeen.mDraws, 0);
    EXPECT_EQ(mGame->fFrame(), -109);
    EXPECT_EQ(gSeen.mUpdates, 1);
}

TEST_F(GameFixture, RunLoopsUntilTheWindowAsksToCloseThenReleases) {
    ASSERT_EQ(mGame->fInit(""), 1);
    // Both messages are queued before fRun, so they arrive in the first pump and the update runs
    // once.
    mWindow->fPush(host::kMsgKeyDown, 'A');
    mWindow->fPush(host::kMsgClose);
    mGame->fRun();
    EXPECT_EQ(gSeen.mBefore, 1);
    EXPECT_EQ(gSeen.mCloses, 1);
    EXPECT_EQ(gSeen.mAfter, 1);
    EXPECT_EQ(gSeen.mUpdates, 1) << "the close came with the first pump";
    EXPECT_EQ(KEL::kcWINDOW, nullptr) << "the after-loop slot released the engine";
    EXPECT_EQ(mGame->mAudioThread, nullptr);

    // Without the services the loop does not start.
    gSeen = Seen{};
    // The after-loop slot released the services, so fRun returns before the before-loop slot.
    mGame->fRun();
    EXPECT_EQ(gSeen.mBefore, 0);
}

TEST_F(GameFixture, ARequestToEndWhileTheNoSoundWarningIsUpEndsTheLoopThroughTheCloseSlot) {
    // An audio open that fails brings the no-sound warning, and the catcher answers it with an end
    // request.
    mGame->mAudioOpen = [] { return KEL::KS_RESULT::kFAILED; };
    mBoxes.mAnswer = host::MessageBoxAnswer::kEndRequested;
    ASSERT_EQ(mGame->fInit(""), 1);
    EXPECT_TRUE(mBoxes.mBoxes.empty()) << "the warning waits for the loop, behind the first frame";
    mGame->fRun();
    ASSERT_EQ(mBoxes.mBoxes.size(), 1u);
    EXPECT_EQ(mBoxes.mBoxes[0],
              std::make_pair(std::string("Warning"), std::string("No sound device has been detected. The game will "
                                                                 "continue without audio.")));
    EXPECT_EQ(gSeen.mCloses, 1) << "the request reaches the game as its window's close would";
    EXPECT_EQ(gSeen.mAfter, 1) << "and the loop ends as after any close";
}

TEST_F(GameFixture, SetResolutionTouchesNothingWhenUnchanged) {
    ASSERT_EQ(mGame->fInit(""), 1);
    const int32_t modes = mWindow->mSetModeCalls;
    const int32_t resets = mDevice->mResets;
    // The same size in windowed mode answers 0, with no mode call and no device reset.
    EXPECT_EQ(mGame->fSetResolution(1024, 768, false, false), 0);
    EXPECT_EQ(mWindow->mSetModeCalls, modes);
    EXPECT_EQ(mDevice->mResets, resets);

    EXPECT_EQ(mGame->fSetResolution(1024, 768, true, true), 1);
    EXPECT_EQ(mWindow->mSetModeCalls, modes + 1);
    EXPECT_TRUE(mWindow->mFullscreen);
    // 1.40625 is 1080 / 768, the smaller of the two ratios; 1920 / 1024 is 1.875.
    EXPECT_FLOAT_EQ(KEL::kcWINDOW->mScale, 1.40625f);
    EXPECT_EQ(mGame->mFullscreen, 1);
}

TEST_F(GameFixture, ConfigIsWrittenWhenMissingAndReadBack) {
    mGame->fSetCompanyName("Studio");
    mGame->fSetGameName("Puzzles");
    mGame->mResolution = KEL::KS_POINT(800, 600);
    // A missing file is written from the current settings, and 1 is answered.
    EXPECT_EQ(mGame->fLoadConfig(), 1);
    const std::string path = mGame->fGetConfigFolder() + "/config.xml";
    EXPECT_NE(path.find("/Studio/Puzzles/"), std::string::npos) << "the folder is named by company and game";
    ASSERT_EQ(KEL::fFileExists(path), KEL::KE_PATH_KIND::kFILE);

    // The file is overwritten with a new resolution so the read-back can be seen.
    std::ofstream(path, std::ios::trunc)
        << "<vantrel_settings><game_name>Puzzles</game_name><company_name>Studio</company_name>"
           "<resolution>1280 720</resolution></vantrel_settings>";
    EXPECT_EQ(mGame->fLoadConfig(), 1);
    EXPECT_EQ(mGame->mResolution, KEL::KS_POINT(1280, 720));

    std::ofstream(path, std::ios::trunc) << "not xml <";
    // Text that does not parse answers -112 and leaves every setting as it was.
    EXPECT_EQ(mGame->fLoadConfig(), -112);
    EXPECT_EQ(mGame->mResolution, KEL::KS_POINT(1280, 720)) << "a broken file changes nothing";
}

TEST(KC_GAME_ENTRY, RegistersTheEntryAndTheDefaultCloseThatEndsTheProcess) {
    KC_CALLBACK* entry = KEL::kcbENTRY;
    KC_CALLBACK* close = KEL::kcbCLOSE;
    {
        KEL::KC_GAME_ENTRY registration(&fInitSlot, "a", "b");
        ASSERT_NE(KEL::kcbENTRY, nullptr);
        EXPECT_EQ(KEL::kcbENTRY->mFunction, &fInitSlot);
        EXPECT_EQ(registration.mFirst, "a");
        // EXPECT_EXIT runs the default close in a child process and expects exit code 1.
        EXPECT_EXIT(KC_CALLBACK::fCall(KEL::kcbCLOSE), ::testing::ExitedWithCode(1), "");
        // The slots made by the registration are deleted before the saved ones are put back.
        delete KEL::kcbENTRY;
        delete KEL::kcbCLOSE;
    }
    KEL::kcbENTRY = entry;
    KEL::kcbCLOSE = close;
    // fGetGame hands out the same object on each call.
    EXPECT_EQ(KC_GAME::fGetGame(), KC_GAME::fGetGame());
}

TEST_F(GameFixture, ReleaseResourceSlotGivesBackXmlAndRawByKey) {
    ASSERT_EQ(mGame->fInit(""), 1);
    testsupport::TestEnvironment::fWriteFile("Resources/engine_release/doc.xml", "<root/>");
    testsupport::TestEnvironment::fWriteFile("Resources/engine_release/bytes.bin", "1234");
    ASSERT_EQ(KEL::kcREPOSITORY->fLoad("engine_release"), 1);

    pugi::xml_document* document = KEL::kcREPOSITORY->fGetXml("engine_release doc.xml");
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(KEL::kcREPOSITORY->fGetXml("engine_release doc.xml"), document);
    uint8_t* bytes = KEL::kcREPOSITORY->fGetRaw("engine_release bytes.bin");
    ASSERT_NE(bytes, nullptr);

    EXPECT_EQ(KC_CALLBACK::fCall(KEL::kcbRELEASE_RESOURCE, document), 0);
    // The document was asked for twice and the bytes once, so one release each leaves 1 and 0
    // uses.
    EXPECT_EQ(KEL::kcREPOSITORY->fFindByKey(document)->mUses, 1);
    EXPECT_EQ(KC_CALLBACK::fCall(KEL::kcbRELEASE_RESOURCE, bytes), 0);
    EXPECT_EQ(KEL::kcREPOSITORY->fFindByKey(bytes)->mUses, 0);
    // A null key answers 0.
    EXPECT_EQ(KC_GAME::fOnReleaseResource(nullptr), 0);
}
