// The options apply every change at once; cancel puts back the settings
// of the latest show, keep saves them.
#include <gtest/gtest.h>

#include "engine/gui/KC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/KC_GUI_SIMPLE_SLIDER.h"
#include "engine/windows/G_WINDOW_SIMPLE.h"
#include "game/screens/GG_WINDOW_OPTIONS.h"
#include "tests/game/screens/WindowsFromTextFixture.h"

using game::GG_WINDOW_OPTIONS;

namespace {

// One pixel of the track as a share of it.
constexpr float kPIXEL = 1.0f / 284.0f;

// The rows as the game's layout places them.
constexpr float kSOUND_Y = -130.0f, kMUSIC_Y = -60.0f, kFULLSCREEN_Y = 10.0f, kCURSOR_Y = 70.0f;

// Builds the POSITION tag at x 0 with y cut to a whole number: fAt(-130.0f) gives "<POSITION>0
// -130</POSITION>".
std::string fAt(float y) { return "<POSITION>0 " + std::to_string(int(y)) + "</POSITION>"; }

// A slider with the given ID at row y, drawn with the bar and knob pictures that fMake writes.
std::string fSlider(int id, float y) {
    return "<SIMPLESLIDER ID='" + std::to_string(id) + "' PROGRESS='data bar.png' RUNNER='data knob.png'>" + fAt(y) +
           "</SIMPLESLIDER>";
}

class OptionsTest : public windowsfromtexttest::WindowsFromTextTest {
protected:
    // Builds the options window from text and keeps it in mOptions, which every helper below
    // reads, so each test calls this first. Without sound, slider 9 is left out entirely. The
    // fullscreen box and label 11 share one row.
    GG_WINDOW_OPTIONS& fMake(bool withSound = true) {
        // A track of 284 pixels: volumes land on whole pixels.
        fWrite("bar.png", "640 24");
        fWrite("knob.png", "36 36");
        fMount();
        const std::string gui = (withSound ? fSlider(9, kSOUND_Y) : std::string()) + fSlider(10, kMUSIC_Y) +
                                "<CHECKBOX ID='7' TEXTURE='box.png'>" + fAt(kFULLSCREEN_Y) +
                                "</CHECKBOX><CHECKBOX ID='8' TEXTURE='box.png'>" + fAt(kCURSOR_Y) +
                                "</CHECKBOX><WLABEL ID='11' FONT='f.xml' FONT_TEXTURE='f.png' TEXT='fullscreen'>" +
                                fAt(kFULLSCREEN_Y) +
                                "</WLABEL><BUTTON5 ID='3' TEXTURE='b.png'/><BUTTON5 ID='4' TEXTURE='b.png'/>";
        // The window opens and closes momentally, which is why the tests wait a single frame after
        // a show or a close.
        mOptions = static_cast<GG_WINDOW_OPTIONS*>(mManager.fAddWindow(std::make_unique<GG_WINDOW_OPTIONS>(
            fNode("<window _type='GG_WINDOW_OPTIONS' _name='Options' _typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL' "
                  "_modal='1'><GUI>" +
                  gui + "</GUI></window>"))));
        return *mOptions;
    }
    KEL::KC_GUI_SIMPLE_SLIDER* fSliderOf(int32_t id) {
        return dynamic_cast<KEL::KC_GUI_SIMPLE_SLIDER*>(mOptions->fGetGui()->fFindChild(id));
    }
    float fRowY(int32_t id) { return mOptions->fGetGui()->fFindChild(id)->fGetTransform().fGetPos3().y; }
    KEL::KC_GUI_CHECKBOX_INTERFACE* fBox(int32_t id) {
        return dynamic_cast<KEL::KC_GUI_CHECKBOX_INTERFACE*>(mOptions->fGetGui()->fFindChild(id));
    }
    // The widgets take the player's settings when the window is shown, so the tests read them only
    // after this frame.
    void fShow() {
        mManager.fShowWindow("Options");
        fFrames(1);
    }
    // A slider moved and let go where the player left it.
    void fMove(int32_t id, float value) {
        // The click with the slider's own ID is what the window reacts to. The player's volume
        // follows as the share times 100, so 0.1 comes out near 10.
        fSliderOf(id)->fSetValue(value);
        mOptions->fOnClick(id);
    }

    GG_WINDOW_OPTIONS* mOptions = nullptr;
};

}  // namespace

TEST_F(OptionsTest, TheWidgetsShowThePlayersSettings) {
    fMake();
    mGame.mFullscreen = true;
    fShow();
    // The fixture's player starts at sound 40 and music 60, shown as shares 0.4 and 0.6 within one
    // pixel of the track.
    EXPECT_NEAR(fSliderOf(9)->fGetValue(), 0.4, kPIXEL);
    EXPECT_NEAR(fSliderOf(10)->fGetValue(), 0.6, kPIXEL);
    EXPECT_TRUE(fBox(7)->fIsChecked());
    EXPECT_TRUE(fBox(8)->fIsChecked());
}

TEST_F(OptionsTest, CancelUndoesBothSlidersTheBoxesAndTheScreenMode) {
    fMake();
    fShow();
    fMove(9, 0.1f);
    fMove(10, 1.0f);
    fBox(7)->fSetChecked(true, true);
    fBox(8)->fSetChecked(false, true);
    mOptions->fOnClick(GG_WINDOW_OPTIONS::kFULLSCREEN);
    // Volumes run from 0 to 100, so one pixel of the track is 100 * kPIXEL, about 0.35.
    EXPECT_NEAR(mPlayer.fGetSoundVolume(), 10.0, 100 * kPIXEL);
    EXPECT_NEAR(mPlayer.fGetMusicVolume(), 100.0, 100 * kPIXEL);
    EXPECT_TRUE(mGame.mFullscreen);
    EXPECT_FALSE(mPlayer.fGetGameCursor());
    const int applied = mGame.mApplied;
    EXPECT_EQ(applied, 3) << "every change applies at once";

    mOptions->fOnClick(GG_WINDOW_OPTIONS::kCANCEL);
    fFrames(1);
    EXPECT_NEAR(mPlayer.fGetSoundVolume(), 40.0, 100 * kPIXEL);
    EXPECT_NEAR(mPlayer.fGetMusicVolume(), 60.0, 100 * kPIXEL);
    EXPECT_FALSE(mGame.mFullscreen);
    EXPECT_TRUE(mPlayer.fGetGameCursor());
    // Undoing counts as one further apply.
    EXPECT_EQ(mGame.mApplied, applied + 1);
    EXPECT_EQ(mGame.mSaves, 0) << "cancel does not save";
    EXPECT_FALSE(mManager.fIsOpen("Options"));
}

TEST_F(OptionsTest, KeepSavesAndTheNextShowIsTheNewUndo) {
    fMake();
    fShow();
    fMove(10, 1.0f);
    mOptions->fOnClick(GG_WINDOW_OPTIONS::kKEEP);
    fFrames(1);
    EXPECT_EQ(mGame.mSaves, 1);
    EXPECT_NEAR(mPlayer.fGetMusicVolume(), 100.0, 100 * kPIXEL);

    // This second show takes music 100 as the point to undo to, so cancelling the move to 0.25
    // leaves 100, not the fixture's 60.
    fShow();
    fMove(10, 0.25f);
    mOptions->fOnClick(GG_WINDOW_OPTIONS::kCANCEL);
    EXPECT_NEAR(mPlayer.fGetMusicVolume(), 100.0, 100 * kPIXEL);
}

TEST_F(OptionsTest, AMissingSliderSilencesItsVolumeAndCancelStillRestoresIt) {
    fMake(false);
    fShow();
    fMove(10, 0.5f);
    // With slider 9 missing, the music slider's release sets sound to 0, yet cancel still brings
    // back 40.
    EXPECT_NEAR(mPlayer.fGetSoundVolume(), 0.0, 100 * kPIXEL);
    EXPECT_NEAR(mPlayer.fGetMusicVolume(), 50.0, 100 * kPIXEL);
    mOptions->fOnClick(GG_WINDOW_OPTIONS::kCANCEL);
    EXPECT_NEAR(mPlayer.fGetSoundVolume(), 40.0, 100 * kPIXEL);
    EXPECT_NEAR(mPlayer.fGetMusicVolume(), 60.0, 100 * kPIXEL);
}

// Where the desktop forces full screen the row is left out, the rows round
// it close up, and the player's own choice is neither shown nor changed.
TEST_F(OptionsTest, AForcedFullScreenLeavesOutItsRowAndKeepsThePlayersChoice) {
    fMake();
    mGame.mFullscreenForced = true;
    mGame.mFullscreen = true;
    // Two shows in a row, so the closing-up of the rows must not be applied a second time.
    for (int show = 0; show < 2; ++show) {
        fShow();
        EXPECT_FALSE(fBox(7)->fIsVisible());
        EXPECT_FALSE(fBox(7)->fIsEnabled());
        EXPECT_FALSE(mOptions->fGetGui()->fFindChild(GG_WINDOW_OPTIONS::kFULLSCREEN_CAPTION)->fIsVisible());
        // Half the gap the hidden row leaves: (70 - 10) / 2 = 30. Sound moves from -130 to -100,
        // music from -60 to -30, and the cursor row from 70 to 40.
        const float half = (kCURSOR_Y - kFULLSCREEN_Y) / 2.0f;
        EXPECT_FLOAT_EQ(fRowY(9), kSOUND_Y + half) << "show " << show;
        EXPECT_FLOAT_EQ(fRowY(10), kMUSIC_Y + half);
        EXPECT_FLOAT_EQ(fRowY(8), kCURSOR_Y - half);
        fMove(9, 0.2f);
        fBox(8)->fSetChecked(false, true);
        mOptions->fOnClick(GG_WINDOW_OPTIONS::kCURSOR);
        EXPECT_TRUE(mGame.mFullscreen) << "the hidden box chose nothing";
        mOptions->fOnClick(GG_WINDOW_OPTIONS::kKEEP);
        fFrames(1);
    }
    // The desktop has room again: the row is back where the layout puts it.
    mGame.mFullscreenForced = false;
    // With the force gone, the next show puts the rows back at -130 and 70, and the box shows the
    // player's fullscreen choice again.
    fShow();
    EXPECT_TRUE(fBox(7)->fIsVisible() && fBox(7)->fIsEnabled() && fBox(7)->fIsChecked());
    EXPECT_FLOAT_EQ(fRowY(9), kSOUND_Y);
    EXPECT_FLOAT_EQ(fRowY(8), kCURSOR_Y);
}

TEST_F(OptionsTest, OnAMobilePlatformTheBoxesAreLeftAlone) {
    fMake();
    mGame.mMobile = true;
    mGame.mFullscreen = true;
    fShow();
    // On mobile the fullscreen box stays unchecked although fullscreen is on. A slider release
    // leaves fullscreen and the cursor as they were.
    EXPECT_FALSE(fBox(7)->fIsChecked());
    fMove(9, 0.5f);
    EXPECT_TRUE(mGame.mFullscreen);
    EXPECT_TRUE(mPlayer.fGetGameCursor());
}

TEST_F(OptionsTest, WithoutAPlayerNothingChanges) {
    fMake();
    // With no current player, neither a slider release nor cancel applies anything, and the
    // fixture's player keeps 40.
    mGame.mPlayer = nullptr;
    fShow();
    fMove(9, 0.9f);
    mOptions->fOnClick(GG_WINDOW_OPTIONS::kCANCEL);
    EXPECT_EQ(mGame.mApplied, 0);
    EXPECT_NEAR(mPlayer.fGetSoundVolume(), 40.0, 100 * kPIXEL);
}

TEST_F(OptionsTest, CreditsCloseOnTheirOwnButton) {
    fMake();
    mManager.fAddWindow(std::make_unique<KEL::G_WINDOW_SIMPLE>(
        fNode("<window _type='G_WINDOW_SIMPLE' _name='Credits' _typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL'/>")));
    fShow();
    mOptions->fOnClick(GG_WINDOW_OPTIONS::kCREDITS);
    fFrames(1);
    ASSERT_TRUE(mManager.fIsOpen("Credits"));
    // A button ID other than kCREDITS_CLOSE leaves the credits open.
    mOptions->fOnCreditsButton(2);
    EXPECT_TRUE(mManager.fIsOpen("Credits"));
    mOptions->fOnCreditsButton(GG_WINDOW_OPTIONS::kCREDITS_CLOSE);
    fFrames(1);
    EXPECT_FALSE(mManager.fIsOpen("Credits"));
}
