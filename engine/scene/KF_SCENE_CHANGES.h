#pragma once

#include <cstdint>

namespace KEL {

// Changes to what the scene draws that nothing moving stands for: a text a
// timer sets, a widget shown or hidden. The frame loop draws the frame after
// one even when every window and the board are at rest. Any thread (the
// loader builds windows); the frame loop reads it on the main thread.
void fMarkSceneChanged();
// How many changes were marked so far; only differences mean anything.
uint64_t fSceneChanges();

}  // namespace KEL
