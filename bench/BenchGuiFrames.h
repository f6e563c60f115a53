#pragma once

// The frames of a widget tree on the recording renderer, timed a pass at a
// time, for the widget benches: the pointer moved, the move pass, the poll,
// the draw pass between the renderer's begin and end, the input aged.

#include "bench/BenchFrame.h"
#include "bench/BenchScratch.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/platform/KC_INPUT.h"
#include "engine/render/KC_RENDER.h"

namespace bench {

// Microseconds summed over the frames, a pass each.
struct GuiFrameTimes {
    double move = 0, poll = 0, draw = 0;
};

// `frames` frames with the pointer where pointerAt(frame, x, y) puts it.
template <class PointerAt>
GuiFrameTimes fTimeGuiFrames(KEL::KC_GUI_ROOT& root, KEL::KC_RENDER& render, KEL::KC_INPUT& input, int frames,
                             PointerAt pointerAt) {
    GuiFrameTimes times;
    for (int frame = 0; frame < frames; ++frame) {
        int32_t x = 0, y = 0;
        pointerAt(frame, x, y);
        input.fOnMouseMove(x, y);
        const auto t0 = Clock::now();
        root.fMouseMove();
        const auto t1 = Clock::now();
        root.fPollEvent();
        const auto t2 = Clock::now();
        fBeginFrame(render);
        root.fDraw();
        render.fEndFrame();
        const auto t3 = Clock::now();
        input.fUpdate();
        times.move += fMicros(t0, t1);
        times.poll += fMicros(t1, t2);
        times.draw += fMicros(t2, t3);
    }
    return times;
}

}  // namespace bench
