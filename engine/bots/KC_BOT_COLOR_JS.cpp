/*
 * Reuses the colour fade on a plain colour word. The base gets no mesh, and every read and write
 * goes through mWord.
 */
#include "engine/bots/KC_BOT_COLOR_JS.h"

namespace KEL {

KC_BOT_COLOR_JS::KC_BOT_COLOR_JS(uint32_t* target, float duration, uint32_t endColor, float delay)
    : KC_BOT_COLOR(nullptr, duration, endColor, delay), mWord(target) {}

void KC_BOT_COLOR_JS::fApplyEnd() {
    KC_BOT_COLOR::fApplyEnd();
    mWord = nullptr;
}

std::unique_ptr<KC_BOT_COLOR_JS> fCreateBotColorJs(uint32_t* target, float duration, uint32_t endColor, float delay) {
    auto bot = std::make_unique<KC_BOT_COLOR_JS>(target, duration, endColor, delay);
    // fStart runs after construction, so its capture reaches the fRead override that reads the
    // word.
    bot->fStart();
    return bot;
}

}  // namespace KEL
