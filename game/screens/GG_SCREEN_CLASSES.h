#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <typeinfo>

#include <pugixml.hpp>

#include "engine/windows/KS_WIDGET_ID.h"

namespace KEL {
class G_WINDOW;
}

namespace game {

// One class a window file's "_type" may name, how a window of it is made
// from its element, the class made, and the class's widget table (its
// kWIDGETS; a content test checks every window file of the class holds the
// needed ones).
struct KS_WINDOW_CLASS {
    const char* mType;
    std::unique_ptr<KEL::G_WINDOW> (*mMake)(const pugi::xml_node&);
    const std::type_info* mClass;
    std::span<const KEL::KS_WIDGET_ID> mWidgets;
};

// The window factory's class table: every class a window file may name, the
// engine's own windows and the game's screens, one row each (a new screen is
// one row). Classes with no code of their own open as the engine's simple
// window. The level strip has no row: no window file makes it. The names of
// the windows the code opens are in GG_WINDOW_NAMES.h beside this.
std::span<const KS_WINDOW_CLASS> fWindowClasses();

// A window the code finds by name and answers widgets of, though its class
// has no code of its own (the credits, answered by the options).
struct KS_NAMED_WINDOW {
    const char* mName;
    std::span<const KEL::KS_WIDGET_ID> mWidgets;
};
std::span<const KS_NAMED_WINDOW> fNamedWindows();

}  // namespace game
