#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "engine/windows/G_WINDOW.h"
#include "engine/windows/KS_WIDGET_ID.h"

namespace KEL {
class KC_GUI_WLABEL;
}

namespace game {

// Each window file of the class shows one of the two.
#define GG_WINDOW_SUNIME_WIDGETS(X) \
    X(kSTARS, 1, OPTIONAL)          \
    X(kSCORE, 2, OPTIONAL)

// The stars and points counter: the player's stars over all packs (set
// when it opens), or the points, refreshed every second.
class GG_WINDOW_SUNIME : public KEL::G_WINDOW {
public:
    KEL_WIDGET_IDS(GG_WINDOW_SUNIME_WIDGETS)
    static constexpr float kREFRESH = 1.0f;

    explicit GG_WINDOW_SUNIME(const pugi::xml_node& node) : G_WINDOW(node) {}

    void fOnClick(int32_t) override {}
    void fOnShowStart() override;
    void fOnFrame() override;
    void fUpdateScore();

private:
    float mAccumulator = 0.0f;
    KEL::KC_GUI_WLABEL* mScore = nullptr;  // in the widget tree; may be null
};

}  // namespace game
