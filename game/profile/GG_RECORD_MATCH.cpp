#include "game/profile/GG_RECORD_MATCH.h"

#include <algorithm>

namespace game {

void GG_RECORD_MATCH::fAdd(size_t stored, size_t content, int32_t agreement, int32_t rank) {
    if (stored >= mStored || content >= mContent) return;
    mPairs.push_back({stored, content, agreement, rank});
}

std::vector<size_t> GG_RECORD_MATCH::fAssign(int32_t least) {
    // Strongest first; among equals the lower rank, then the earlier stored
    // record, so the outcome does not depend on the sort.
    std::sort(mPairs.begin(), mPairs.end(), [](const KS_PAIR& a, const KS_PAIR& b) {
        if (a.mAgreement != b.mAgreement) return a.mAgreement > b.mAgreement;
        if (a.mRank != b.mRank) return a.mRank < b.mRank;
        if (a.mStored != b.mStored) return a.mStored < b.mStored;
        return a.mContent < b.mContent;
    });
    std::vector<size_t> found(mStored, kNONE);
    std::vector<bool> taken(mContent, false);
    for (const KS_PAIR& pair : mPairs) {
        if (pair.mAgreement < least) break;
        if (found[pair.mStored] != kNONE || taken[pair.mContent]) continue;
        found[pair.mStored] = pair.mContent;
        taken[pair.mContent] = true;
    }
    mPairs.clear();
    return found;
}

}  // namespace game
