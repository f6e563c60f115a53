#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "game/screens/GG_WINDOW_PAGED.h"

namespace game {

#define GG_WINDOW_HELP_WIDGETS(X) \
    X(kCLOSE, 2, NEEDED)          \
    X(kPREVIOUS, 3, NEEDED)       \
    X(kNEXT, 4, NEEDED)

// "Help": the rules as pages of pictures and texts with dots, turned back
// and on by its own arrows. The pages take no input.
class GG_WINDOW_HELP : public GG_WINDOW_PAGED {
public:
    KEL_WIDGET_IDS(GG_WINDOW_HELP_WIDGETS)

    explicit GG_WINDOW_HELP(const pugi::xml_node& node);

    void fOnClick(int32_t widgetId) override;
};

}  // namespace game
