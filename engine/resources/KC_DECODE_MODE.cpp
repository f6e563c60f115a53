#include "engine/resources/KC_DECODE_MODE.h"

namespace KEL {

namespace {
// This thread's only; written by its guards.
thread_local KC_DECODE_MODE::KE_MODE tMode = KC_DECODE_MODE::KE_MODE::kNOW;
}  // namespace

KC_DECODE_MODE::KC_DECODE_MODE(KE_MODE mode) : mPrevious(tMode) { tMode = mode; }

KC_DECODE_MODE::~KC_DECODE_MODE() { tMode = mPrevious; }

KC_DECODE_MODE::KE_MODE KC_DECODE_MODE::fCurrent() { return tMode; }

}  // namespace KEL
