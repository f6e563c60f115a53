/*
 * Formats an integer point into a per-thread text buffer, parses "x y" text, and measures the
 * Euclidean distance between two points.
 */
#include "engine/util/KS_POINT.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/util/KF_TEXT.h"

namespace KEL {

namespace {
thread_local char gPointText[32];
}

float KS_POINT::fDistance(const KS_POINT& a, const KS_POINT& b) {
    // Differences are taken in float, so (0,0) to (3,4) gives 5.
    const float dx = float(a.x) - float(b.x);
    const float dy = float(a.y) - float(b.y);
    return std::sqrt(dx * dx + dy * dy);
}

const char* KS_POINT::fToString() const {
    // A precision of 3 pads each number to three digits: (5, 1234) gives "005 1234". The next call
    // on the same thread overwrites the text.
    std::snprintf(gPointText, sizeof gPointText, "%.*i %.*i", 3, int(x), 3, int(y));
    return gPointText;
}

void KS_POINT::fFromString(const std::string& text) {
    const auto pieces = fSplit(text, " ", true);
    if (pieces.size() < 2) return;
    x = fTextToInt(pieces[0]);
    y = fTextToInt(pieces[1]);
}

}  // namespace KEL
