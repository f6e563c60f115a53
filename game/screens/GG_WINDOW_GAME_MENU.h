#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "engine/windows/G_WINDOW.h"
#include "engine/windows/KS_WIDGET_ID.h"

namespace game {

#define GG_WINDOW_GAME_MENU_WIDGETS(X) \
    X(kRESUME, 1, NEEDED)              \
    X(kRESTART, 2, NEEDED)             \
    X(kLEAVE, 3, NEEDED)               \
    X(kOPTIONS, 4, NEEDED)             \
    X(kSHOP, 5, NEEDED)

// The pause menu "GP_Menu" over a running level: resume, restart (after a
// question; greyed without hearts in an edition with hearts), leave for the
// level list (after a question), options, shop.
// Restarting and leaving cost a heart in an edition with hearts.
class GG_WINDOW_GAME_MENU : public KEL::G_WINDOW {
public:
    KEL_WIDGET_IDS(GG_WINDOW_GAME_MENU_WIDGETS)

    explicit GG_WINDOW_GAME_MENU(const pugi::xml_node& node) : G_WINDOW(node) {}

    void fOnClick(int32_t widgetId) override;
    void fOnShowStart() override;

    void fOnRestartAnswer(int32_t answer);
    void fOnLeaveAnswer(int32_t answer);
    // The fade has covered the screen: the level ends, the levels return.
    void fOnLeaveFaded();

private:
    void fClose();
};

}  // namespace game
