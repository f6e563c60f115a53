/*
 * Builds the help window as a paged window over gPages_Help with its own arrows, and hides it on
 * its close button.
 */
#include "game/screens/GG_WINDOW_HELP.h"

#include <memory>

#include "engine/windows/G_WINDOW_MANAGER.h"
#include "game/screens/pages/gPages_Help.h"

namespace game {

GG_WINDOW_HELP::GG_WINDOW_HELP(const pugi::xml_node& node)
    : GG_WINDOW_PAGED(node, {.mPrevious = kPREVIOUS, .mNext = kNEXT, .mListTakesMouse = false}) {
    fBuild(node, std::make_unique<gPages_Help>());
}

void GG_WINDOW_HELP::fOnClick(int32_t widgetId) {
    if (widgetId == kCLOSE && mManager) mManager->fHideWindow(mName);
    // The base still gets every click, close included.
    GG_WINDOW_PAGED::fOnClick(widgetId);
}

}  // namespace game
