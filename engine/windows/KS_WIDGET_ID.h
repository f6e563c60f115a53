#pragma once

#include <cstdint>

namespace KEL {

// One widget a window class's code finds or answers by id: the id, the name
// of the class constant that holds it, and whether every window file of the
// class must have it (an optional one the code does without, or only some
// of the class's files show).
struct KS_WIDGET_ID {
    static constexpr bool kNEEDED = true;
    static constexpr bool kOPTIONAL = false;

    int32_t mId;
    const char* mName;
    bool mNeeded;
};

}  // namespace KEL

// A window class names its widgets once, in a list macro of rows
// X(constant, id, NEEDED or OPTIONAL), such as G_WINDOW_CONFIRM_WIDGETS,
// and KEL_WIDGET_IDS(that list) inside the class makes a static constexpr
// int32_t of each row and the table kWIDGETS of them all, which a content
// test checks against every window file of the class. A derived class
// inherits its base's table unless it names its own. KEL_WIDGET_TABLE
// names the table, for the widgets of another window a class answers.
#define KEL_WIDGET_CONSTANT(name, id, need) static constexpr int32_t name = id;
#define KEL_WIDGET_ROW(name, id, need) ::KEL::KS_WIDGET_ID{id, #name, ::KEL::KS_WIDGET_ID::k##need},
#define KEL_WIDGET_TABLE(table, LIST) \
    LIST(KEL_WIDGET_CONSTANT)         \
    static constexpr ::KEL::KS_WIDGET_ID table[] = {LIST(KEL_WIDGET_ROW)};
#define KEL_WIDGET_IDS(LIST) KEL_WIDGET_TABLE(kWIDGETS, LIST)
