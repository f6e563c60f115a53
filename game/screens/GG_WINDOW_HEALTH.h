#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/windows/G_WINDOW.h"
#include "engine/windows/KS_WIDGET_ID.h"

namespace KEL {
class KC_GUI_WLABEL;
}

namespace game {

#define GG_WINDOW_HEALTH_WIDGETS(X) \
    X(kCOUNT, 1, NEEDED)            \
    X(kCOUNTDOWN, 2, NEEDED)

// The hearts counter: one label shows the hearts, the countdown the time to
// the next heart, or while none is coming the text of the key the countdown
// holds in the layout. It refreshes every second. Any click shows
// "FeedBack_Heart", which goes as soon as it is shown.
class GG_WINDOW_HEALTH : public KEL::G_WINDOW {
public:
    KEL_WIDGET_IDS(GG_WINDOW_HEALTH_WIDGETS)
    static constexpr float kREFRESH = 1.0f;

    // Before the tree is translated: the countdown still holds its key.
    explicit GG_WINDOW_HEALTH(const pugi::xml_node& node);

    void fOnClick(int32_t widgetId) override;
    void fOnShowStart() override { fUpdateCounter(); }
    void fOnFrame() override;

    void fUpdateCounter();
    void fOnFeedbackShown();

private:
    float mAccumulator = 0.0f;
    std::wstring mIdleText;
    KEL::KC_GUI_WLABEL* mCountdown = nullptr;  // in the widget tree; may be null
    KEL::KC_GUI_WLABEL* mCount = nullptr;
};

}  // namespace game
