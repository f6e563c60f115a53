// A still screen keeps its picture: its frames are neither built nor
// presented. Anything that changes what the player sees (a hover, a window
// sliding in, the fade between screens) is drawn in every frame it moves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <utility>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/platform/KC_INPUT.h"
#include "engine/render/KC_RENDER.h"
#include "engine/windows/G_WINDOW.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "game/board/GG_ELEMENT.h"
#include "game/board/GG_GAMEPLAY.h"
#include "game/board/GG_PROCESS.h"
#include "game/product/GG_SETTINGS.h"
#include "game/profile/GG_PLAYER.h"
#include "game/screens/GG_WINDOW_NAMES.h"
#include "game/screens/GG_WINDOW_TITLE.h"
#include "host/recording/RecordingDevice.h"
#include "support/WholeGame.h"

namespace {

namespace NAME = game::GG_WINDOW_NAME;

class StillFrames : public testsupport::WholeGame {
protected:
    StillFrames() {
        mPictures = false;
        mPrefix = "still";
    }
    int32_t fPresents() { return dynamic_cast<host::RecordingDevice&>(*KEL::kcRENDER->fGetDevice()).mPresents; }
    // Steps of game time until the picture has kept still for a few; then
    // frames over that many more steps, and how many were drawn.
    int32_t fDrawnWhenSettled(int32_t steps) {
        EXPECT_TRUE(fSettle());
        for (int32_t i = 0; i < 4; ++i) fStep();
        const int32_t presents = fPresents();
        for (int32_t i = 0; i < steps; ++i) fStep();
        return fPresents() - presents;
    }
    // Steps while `moving` holds, none of whose frames may be kept.
    void fEveryFrameDrawnWhile(const std::function<bool()>& moving, const char* what) {
        const int64_t kept = fEngine().fGetFramesKept();
        int32_t steps = 0;
        while (moving() && steps < 600) {
            fStep();
            ++steps;
        }
        EXPECT_GT(steps, 2) << what;
        EXPECT_EQ(fEngine().fGetFramesKept(), kept) << what << ": a frame was kept while it moved";
    }
};

TEST_F(StillFrames, StillScreensKeepTheirPictureWhileEveryChangeIsDrawn) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    EXPECT_EQ(fDrawnWhenSettled(30), 0) << "the title at rest";

    // The pointer onto Play: the move's frame draws the button's hover
    // look, which is kept from then on.
    const int32_t presents = fPresents();
    fInput().fMove(fWhere(NAME::kTITLE, game::GG_WINDOW_TITLE::kPLAY));
    EXPECT_GT(fPresents(), presents) << "the hover";
    EXPECT_EQ(fDrawnWhenSettled(30), 0) << "the title under a resting pointer";

    // Options slides in over the title: a window's animators moving it.
    fClickWidget(NAME::kTITLE, game::GG_WINDOW_TITLE::kOPTIONS);
    fStep();
    KEL::G_WINDOW* options = fWindows().fFindOpenWindow(NAME::kOPTIONS);
    ASSERT_NE(options, nullptr);
    fEveryFrameDrawnWhile([options] { return !options->fIsAtRest(); }, "the options sliding in");
    EXPECT_EQ(fDrawnWhenSettled(30), 0) << "the options at rest";

    // Focus, a message box, a new mode: the picture is drawn again once.
    const int32_t before = fPresents();
    fEngine().fRedraw();
    fStep();
    fStep();
    EXPECT_EQ(fPresents(), before + 1) << "a redraw asked for draws one frame";
}

TEST_F(StillFrames, TheFadeBetweenScreensIsDrawnAndALevelListAndAPausedPictureAreStill) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    fClickWidget(NAME::kTITLE, game::GG_WINDOW_TITLE::kPLAY);
    ASSERT_TRUE(fRunUntil([this] { return fWindows().fIsOpen(NAME::kFADE); }));
    fEveryFrameDrawnWhile([this] { return fWindows().fIsOpen(NAME::kFADE); }, "the fade to the packs");
    ASSERT_TRUE(fRunUntil([this] { return fShown(NAME::kPACKS); }));
    EXPECT_EQ(fDrawnWhenSettled(30), 0) << "the pack list";
    ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
    EXPECT_EQ(fDrawnWhenSettled(30), 0) << "the level list";
    ASSERT_NO_FATAL_FAILURE(fPlayLevel(0));
    EXPECT_GT(fDrawnWhenSettled(30), 20) << "a picture in play: its clock runs";
    ASSERT_NO_FATAL_FAILURE(fPauseLevel());
    EXPECT_EQ(fDrawnWhenSettled(30), 0) << "the paused picture under its menu";
}

// The winning cell: the shine sweeps the picture, the result window comes
// up. The pointer moving all along, no frame from the winning press to the
// result at rest is kept, and each move is shown with the cursor where the
// pointer went.
TEST_F(StillFrames, FromTheWinningPressToTheResultEveryMoveIsDrawn) {
    ASSERT_NO_FATAL_FAILURE(fStart());
    ASSERT_NE(fPlayer(), nullptr);
    fPlayer()->fSetPassedTutorial(true);
    ASSERT_NO_FATAL_FAILURE(fOpenPack(0));
    ASSERT_NO_FATAL_FAILURE(fPlayLevel(0));
    game::GG_GAMEPLAY* board = fBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(fSettle());
    const std::vector<game::GG_ELEMENT*>& full = board->fGetProcess().fGetFullCells();
    ASSERT_GT(full.size(), 1u);
    for (size_t i = 0; i + 1 < full.size(); ++i) fClickAt(full[i]->fGetPosition());
    ASSERT_FALSE(board->fIsEndHandled());

    const KEL::KS_VEC2 last = full.back()->fGetPosition();
    fInput().fMove(last);
    const int64_t kept = fEngine().fGetFramesKept();
    fInput().fPress();
    // The win's save syncs the disk: it waits for the next frame, so that
    // the winning frame is not held on screen meanwhile.
    const std::string save = game::GG_SETTINGS::fGetInstance().fGetUserFolder() + "players.save";
    const auto written = [&save] {
        struct stat info {};
        return ::stat(save.c_str(), &info) == 0 ? std::make_pair(info.st_ino, info.st_mtim.tv_nsec)
                                                : std::make_pair(ino_t(0), long(0));
    };
    const auto before = written();
    fQueue().fPush(host::kMsgLButtonUp, 0, int32_t(last.x), int32_t(last.y));
    ASSERT_TRUE(fRunUntil([board] { return board->fIsEndHandled(); })) << "the last cell wins";
    EXPECT_EQ(written(), before) << "saved in the winning frame";
    fStep();
    EXPECT_NE(written(), before) << "not saved in the frame after";
    int32_t moves = 0;
    while (!fShown(NAME::kFINISH) && moves < 2000) {
        // A walk over 64 places a few pixels apart: no two frames alike.
        const KEL::KS_VEC2 to(last.x + float(moves % 8) * 3.0f - 12.0f, last.y + float(moves / 8 % 8) * 3.0f - 12.0f);
        const int32_t presents = fPresents();
        fInput().fMove(to);
        ++moves;
        // The move's logic step may come before the draw's slot is due.
        for (int32_t step = 0; step < 3 && fPresents() == presents; ++step) fStep();
        ASSERT_GT(fPresents(), presents) << "move " << moves << ": not shown";
        const KEL::KS_POINT& pointer = KEL::kcINPUT->fGetMousePosition();
        ASSERT_EQ(pointer.x, int32_t(to.x)) << "move " << moves;
        ASSERT_EQ(pointer.y, int32_t(to.y)) << "move " << moves;
    }
    EXPECT_TRUE(fShown(NAME::kFINISH)) << "the result window";
    EXPECT_EQ(fEngine().fGetFramesKept(), kept) << "a frame was kept while the pointer moved";
}

}  // namespace
