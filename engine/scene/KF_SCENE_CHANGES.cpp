#include "engine/scene/KF_SCENE_CHANGES.h"

#include <atomic>

namespace KEL {

namespace {
// Windows are built on the loader thread too, and their set-up marks.
std::atomic<uint64_t> gChanges{0};
}  // namespace

void fMarkSceneChanged() { gChanges.fetch_add(1, std::memory_order_relaxed); }

uint64_t fSceneChanges() { return gChanges.load(std::memory_order_relaxed); }

}  // namespace KEL
