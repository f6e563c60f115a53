#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/windows/G_WINDOW.h"
#include "engine/windows/KS_WIDGET_ID.h"

namespace KEL {
class KC_GUI_BUTTON5;
class KC_GUI_LISTBOX;
}  // namespace KEL

namespace game {

// The spare button is looked up and never used; no window file has it.
#define GG_WINDOW_PLAYERS_WIDGETS(X) \
    X(kLIST, 4, NEEDED)              \
    X(kNEW, 5, NEEDED)               \
    X(kDELETE, 6, NEEDED)            \
    X(kSPARE, 7, OPTIONAL)           \
    X(kCHOOSE, 8, NEEDED)

// The player list: the names in the list box, "new" makes a new player
// (while the list has room), "delete" deletes the selected one after the
// question "Players_Confirm_Del" names it, "choose" makes the selected one
// current and closes the list, which brings the title back.
class GG_WINDOW_PLAYERS : public KEL::G_WINDOW {
public:
    KEL_WIDGET_IDS(GG_WINDOW_PLAYERS_WIDGETS)
    static constexpr uint32_t kNO_LIMIT = 0xFFFFFFFFu;

    explicit GG_WINDOW_PLAYERS(const pugi::xml_node& node);

    void fOnClick(int32_t widgetId) override;
    void fOnShowStart() override { fFill(); }
    void fOnHidden() override;

    // The answer of the name entry (1 OK, 0 cancel).
    void fOnNameAnswer(const std::wstring& name, int32_t answer);
    // The answer of the delete question (1 yes).
    void fOnDeleteAnswer(int32_t answer);

    KEL::KC_GUI_LISTBOX* fGetList() const { return mList; }

private:
    // Every name, the current player (or the first) selected, buttons set.
    void fFill();
    void fUpdateButtons();
    void fNew();
    void fDelete();
    void fChoose();
    const std::wstring* fSelected() const;
    static uint32_t fReadMaxRows(const pugi::xml_node& node);

    KEL::KC_GUI_LISTBOX* mList = nullptr;  // in the widget tree; may be null
    KEL::KC_GUI_BUTTON5* mNew = nullptr;
    KEL::KC_GUI_BUTTON5* mDelete = nullptr;
    KEL::KC_GUI_BUTTON5* mSpare = nullptr;
    uint32_t mMaxRows = kNO_LIMIT;
};

}  // namespace game
