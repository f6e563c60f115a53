#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "engine/windows/G_WINDOW.h"
#include "engine/windows/KS_WIDGET_ID.h"

namespace game {

// No window file has the training button yet: there is no training window.
#define GG_WINDOW_PACK_MENU_WIDGETS(X) \
    X(kPACKS, 2, NEEDED)               \
    X(kTROPHIES, 3, NEEDED)            \
    X(kOPTIONS, 4, NEEDED)             \
    X(kBACK, 5, NEEDED)                \
    X(kSHOP, 6, NEEDED)                \
    X(kTRAINING, 8, OPTIONAL)

// The side menu beside the pack and level screens: packs, trophies,
// options, back (from the levels to the packs, from the packs through the
// fade to the title; hidden on mobile platforms), shop and training.
class GG_WINDOW_PACK_MENU : public KEL::G_WINDOW {
public:
    KEL_WIDGET_IDS(GG_WINDOW_PACK_MENU_WIDGETS)

    explicit GG_WINDOW_PACK_MENU(const pugi::xml_node& node) : G_WINDOW(node) {}

    void fOnClick(int32_t widgetId) override;
    void fOnShowStart() override;

    // The fade has covered the screen: back to the title.
    void fBackToTitle();

private:
    // Closes the pack, level, training and trophy screens.
    void fCloseMenuScreens(bool skip);
    void fBack();
    void fShow(const char* name);
};

}  // namespace game
