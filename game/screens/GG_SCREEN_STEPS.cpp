/*
 * Small steps the screens share: asking a confirm question with its answer handler, running a step
 * once the fade window shows and lifting the fade afterwards, greying page arrows, drawing a line
 * of text, and reading two numbers from one attribute. fFadeThen and fEndFade go together: the
 * steps the finish window and the pack menu hand to fFadeThen end by calling fEndFade, which
 * clears the step from the fade so it does not run again on a later showing.
 */
#include "game/screens/GG_SCREEN_STEPS.h"

#include <cstdlib>

#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/resources/KC_FONT.h"
#include "engine/resources/KC_FONT_DESC.h"
#include "engine/windows/G_WINDOW_CONFIRM.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "engine/windows/gPages.h"
#include "game/screens/GG_SCREENS_GAME.h"
#include "game/screens/GG_WINDOW_NAMES.h"

namespace game {

// Null when there is no manager or the window of that name is not a confirm window; the answer
// handler is set only on a confirm window.
KEL::G_WINDOW_CONFIRM* fAsk(KEL::G_WINDOW_MANAGER* manager, const std::string& name,
                            const KEL::Closure<void()>& answer) {
    if (!manager) return nullptr;
    auto* confirm = dynamic_cast<KEL::G_WINDOW_CONFIRM*>(manager->fShowWindow(name));
    if (confirm) confirm->fSetAnswerHandler(answer);
    return confirm;
}

// False, with nothing shown, when there is no manager or no fade window; the step given then never
// runs, and the caller's window stays as it was.
bool fFadeThen(KEL::G_WINDOW_MANAGER* manager, const KEL::Closure<void()>& shown) {
    KEL::G_WINDOW* fade = manager ? manager->fFindWindow(GG_WINDOW_NAME::kFADE) : nullptr;
    if (!fade) return false;
    // Set before showing: a fade with no time is shown at its first frame.
    fade->fSetCallback(KEL::G_WINDOW::kCB_SHOWN, shown);
    manager->fShowWindow(GG_WINDOW_NAME::kFADE);
    return true;
}

void fEndFade(KEL::G_WINDOW_MANAGER* manager) {
    if (!manager) return;
    // The shown callback is cleared first, so the step just run is not run again the next time the
    // fade shows.
    if (KEL::G_WINDOW* fade = manager->fFindWindow(GG_WINDOW_NAME::kFADE))
        fade->fSetCallback(KEL::G_WINDOW::kCB_SHOWN, KEL::Closure<void()>());
    // When the game answers true here the fade is left showing.
    if (GG_SCREENS_GAME* game = GG_SCREENS_GAME::fGet(); game && game->fLiftFadeWhenLevelReady()) return;
    manager->fHideWindow(GG_WINDOW_NAME::kFADE);
}

void fEnableButton(KEL::KC_GUI_BUTTON5* button, bool enabled) {
    // A null button is skipped, so a layout without that arrow simply has none.
    if (!button) return;
    if (enabled) button->fSetNormal();
    else button->fSetDisabled();
    button->fOnMouseMove();
}

void fUpdatePageArrows(KEL::G_WINDOW& window, const KEL::gPages* pages, int32_t previousId, int32_t nextId) {
    // No page list greys both arrows; each arrow is checked on its own, so a single page greys
    // both.
    fEnableButton(fFindWidget<KEL::KC_GUI_BUTTON5>(window, nextId), pages && pages->fHasNextPage());
    fEnableButton(fFindWidget<KEL::KC_GUI_BUTTON5>(window, previousId), pages && pages->fHasPrevPage());
}

void fDrawText(KEL::KC_FONT* font, float x, float y, uint32_t color, int32_t anchor, const std::wstring& text) {
    // Nothing is drawn without a font or with empty text; colour and anchor are set on the font
    // itself before each draw.
    if (!font || text.empty()) return;
    font->fSetColor(color);
    font->fSetAnchor(anchor);
    font->fDrawW(x, y, text.c_str());
}

void fDrawText(const KEL::KC_FONT_DESC& font, float x, float y, const std::wstring& text) {
    fDrawText(font.mFont, x, y, font.mColor.fGetARGB(), font.mAnchor, text);
}

// Reads "x y" with strtof, the second number starting where the first stopped; a missing first or
// second number gives (0, 0), never half a pair. Example: "12 -4.5" gives (12, -4.5), "12" gives
// (0, 0), and a missing attribute reads as "" and gives (0, 0).
KEL::KS_VEC2 fReadPair(const pugi::xml_attribute& attribute) {
    const char* text = attribute.as_string("");
    char* end = nullptr;
    const float x = std::strtof(text, &end);
    if (end == text) return {0.0f, 0.0f};
    const char* second = end;
    const float y = std::strtof(second, &end);
    if (end == second) return {0.0f, 0.0f};
    return {x, y};
}

}  // namespace game
