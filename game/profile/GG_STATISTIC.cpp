/*
 * Reads and writes a player's statistics in two forms: XML attributes driven by one table of named
 * integer fields plus the level time, and a fixed binary order whose final field, the best score,
 * exists only in the newer layout. Binary loading sends what play cannot produce (negative counts,
 * bests below their runs, a bad time) through fKeepReachable, and scoring saturates while the best
 * score follows it.
 */
#include "game/profile/GG_STATISTIC.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/KC_BIN_FILE.h"

namespace game {

namespace {

// Attribute name and field, in the order the XML form lists them.
struct KS_FIELD {
    const char* mName;
    int32_t GG_STATISTIC::*mField;
};

// An entry added here enters the XML form and the floor of 0 in fKeepReachable, but not the binary
// form, whose order is written by hand below.
constexpr KS_FIELD kINT_FIELDS[] = {
    {"health", &GG_STATISTIC::mHealth},
    {"score", &GG_STATISTIC::mScore},
    {"max_score", &GG_STATISTIC::mMaxScore},
    {"hint_use", &GG_STATISTIC::mHintUse},
    {"without_hint_max", &GG_STATISTIC::mWithoutHintMax},
    {"without_hint", &GG_STATISTIC::mWithoutHint},
    {"without_error_max", &GG_STATISTIC::mWithoutErrorMax},
    {"without_error", &GG_STATISTIC::mWithoutError},
    {"bad_level_max", &GG_STATISTIC::mBadLevelMax},
    {"bad_level", &GG_STATISTIC::mBadLevel},
};

}  // namespace

void GG_STATISTIC::fLoadXml(const pugi::xml_node& node) {
    for (const KS_FIELD& f : kINT_FIELDS) this->*f.mField = node.attribute(f.mName).as_int(this->*f.mField);
    mMinLevelTime = node.attribute("min_level_time").as_float(mMinLevelTime);
}

void GG_STATISTIC::fSaveXml(pugi::xml_node& node) const {
    for (const KS_FIELD& f : kINT_FIELDS) node.append_attribute(f.mName).set_value(this->*f.mField);
    node.append_attribute("min_level_time").set_value(mMinLevelTime);
}

void GG_STATISTIC::fLoadBinary(KEL::KC_BIN_FILE& file, const GG_SAVE_LAYOUT& layout) {
    file.fRead4a(mHealth);
    file.fRead4a(mScore);
    file.fRead4a(mHintUse);
    file.fRead4a(mWithoutHintMax);
    file.fRead4a(mWithoutHint);
    file.fRead4a(mWithoutErrorMax);
    file.fRead4a(mWithoutError);
    file.fRead4a(mBadLevelMax);
    file.fRead4a(mBadLevel);
    file.fRead4c(mMinLevelTime);
    // Unlike the XML order, the best score comes after the time; in the old layout the score
    // stands in, so a score of 120 gives a best of 120.
    if (layout.fHasMaxScore()) file.fRead4a(mMaxScore);
    else mMaxScore = mScore;
    // NaN fails the comparison with 0, so isfinite is tested first; either case resets the time to
    // 0.
    if (!std::isfinite(mMinLevelTime) || mMinLevelTime < 0.0f) mMinLevelTime = 0.0f;
    fKeepReachable();
}

// Play never makes a count negative (the score is spent only down to 0),
// and a best is never below the run it follows.
void GG_STATISTIC::fKeepReachable() {
    // Counts are floored before the bests are raised: a score of -5 with a best of -9 ends as 0
    // and 0.
    for (const KS_FIELD& f : kINT_FIELDS) this->*f.mField = std::max(this->*f.mField, 0);
    mMaxScore = std::max(mMaxScore, mScore);
    mWithoutHintMax = std::max(mWithoutHintMax, mWithoutHint);
    mWithoutErrorMax = std::max(mWithoutErrorMax, mWithoutError);
    mBadLevelMax = std::max(mBadLevelMax, mBadLevel);
}

void GG_STATISTIC::fSaveBinary(KEL::KC_BIN_FILE& file, bool withMaxScore) const {
    file.fWrite4a(mHealth);
    file.fWrite4a(mScore);
    file.fWrite4a(mHintUse);
    file.fWrite4a(mWithoutHintMax);
    file.fWrite4a(mWithoutHint);
    file.fWrite4a(mWithoutErrorMax);
    file.fWrite4a(mWithoutError);
    file.fWrite4a(mBadLevelMax);
    file.fWrite4a(mBadLevel);
    file.fWrite4c(mMinLevelTime);
    // Must match fLoadBinary field by field, or every later record is read out of step.
    if (withMaxScore) file.fWrite4a(mMaxScore);
}

void GG_STATISTIC::fAddScore(int32_t points) {
    // Summing in 64 bits keeps the sum exact: INT32_MAX plus 10 clamps to INT32_MAX instead of
    // wrapping negative.
    const int64_t sum = static_cast<int64_t>(mScore) + points;
    mScore = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    mMaxScore = std::max(mMaxScore, mScore);
}

std::wstring GG_STATISTIC::fGetScoreText() const { return std::to_wstring(mScore); }

}  // namespace game
