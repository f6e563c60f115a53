#pragma once

#include <cstdio>
#include <cstdlib>

#include "SERVICE/KS_RESULT.h"
#include "engine/render/KC_RENDER.h"

namespace bench {

// Begins a frame; a renderer that cannot would have the bench time frames
// that draw nothing, so the bench ends there with a message.
inline void fBeginFrame(KEL::KC_RENDER& render) {
    if (render.fBeginFrame() == KEL::KS_RESULT::kOK) return;
    std::fprintf(stderr, "the renderer cannot begin a frame\n");
    std::exit(1);
}

}  // namespace bench
