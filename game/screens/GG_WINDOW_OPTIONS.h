#pragma once

#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "engine/windows/G_WINDOW.h"
#include "engine/windows/KS_WIDGET_ID.h"

namespace game {

class GG_PLAYER;

// Buttons, the full-screen and cursor boxes, the volume sliders and the
// captions of the rows, which close up round a full-screen row not offered.
#define GG_WINDOW_OPTIONS_WIDGETS(X)   \
    X(kKEEP, 3, NEEDED)                \
    X(kCANCEL, 4, NEEDED)              \
    X(kHELP, 5, NEEDED)                \
    X(kCREDITS, 6, NEEDED)             \
    X(kFULLSCREEN, 7, NEEDED)          \
    X(kCURSOR, 8, NEEDED)              \
    X(kSOUND, 9, NEEDED)               \
    X(kMUSIC, 10, NEEDED)              \
    X(kFULLSCREEN_CAPTION, 11, NEEDED) \
    X(kSOUND_CAPTION, 12, NEEDED)      \
    X(kMUSIC_CAPTION, 13, NEEDED)      \
    X(kCURSOR_CAPTION, 14, NEEDED)

// The "Credits" window it opens is a simple window; this class answers its
// close button.
#define GG_WINDOW_OPTIONS_CREDITS_WIDGETS(X) X(kCREDITS_CLOSE, 1, NEEDED)

// "Options": the current player's sound and music volumes, the game's own
// cursor and full screen. Every change applies at once; "keep" saves, and
// "cancel" puts back what the player had when the window opened. Also
// leads to "Help" and "Credits".
//
// Where the desktop has no room for the game's window the game is full
// screen whatever the player chose: the full-screen row is not offered, the
// rows round it close up, and the player's own choice stays as it was.
class GG_WINDOW_OPTIONS : public KEL::G_WINDOW {
public:
    KEL_WIDGET_IDS(GG_WINDOW_OPTIONS_WIDGETS)
    KEL_WIDGET_TABLE(kCREDITS_WIDGETS, GG_WINDOW_OPTIONS_CREDITS_WIDGETS)
    // Volumes are percent; sliders run from 0 to 1.
    static constexpr float kVOLUME_SCALE = 100.0f;

    explicit GG_WINDOW_OPTIONS(const pugi::xml_node& node);
    ~GG_WINDOW_OPTIONS() override;

    void fOnClick(int32_t widgetId) override;
    void fOnShowStart() override;
    KEL::KS_MOUSE_RESULT fOnMouseDown(int32_t button) override;
    KEL::KS_MOUSE_RESULT fOnMouseUp(int32_t button) override;
    KEL::KS_MOUSE_RESULT fOnMouseMove() override;

    // The player's settings from the widgets, applied at once.
    void fApply();
    // The settings of the latest show, applied again.
    void fRestore();
    // The "Credits" window's click: its close button closes it.
    void fOnCreditsButton(int32_t widgetId);

private:
    void fFillWidgets();
    // Shows or leaves out the full-screen row (box and caption, only when
    // both exist); the other setting rows close up round a row left out,
    // those above by half a row down and those below by half a row up.
    void fOfferFullscreen(bool offered);

    GG_PLAYER* mPlayer = nullptr;  // not owned; taken at every show
    std::unique_ptr<GG_PLAYER> mBackup;
    bool mFullscreen = false;
    bool mFullscreenOffered = true;
    // How far the rows above the full-screen row were moved down (those
    // below moved up as far) to close it up; 0 while it shows.
    float mRowsClosedBy = 0.0f;
};

}  // namespace game
