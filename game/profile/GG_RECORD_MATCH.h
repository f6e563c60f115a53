#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

// Matches the records a save holds back to the records the content
// describes (packs of the player template, levels of a pack), from what
// each stored record says about itself: its id, its place, its file. Each
// stored record names a few candidates and how many of its fields agree
// with each; the strongest pairs are taken first and every record is used
// once, so one damaged field never moves a record onto another's place.
class GG_RECORD_MATCH {
public:
    static constexpr size_t kNONE = static_cast<size_t>(-1);

    GG_RECORD_MATCH(size_t storedCount, size_t contentCount) : mStored(storedCount), mContent(contentCount) {}

    // Stored record s could be content record c, with agreeing fields in
    // agreement; rank breaks ties (lower first). Out-of-range pairs are ignored.
    void fAdd(size_t stored, size_t content, int32_t agreement, int32_t rank);
    // The content record of each stored record, kNONE for one left without:
    // pairs agreeing in fewer than least fields are never taken.
    std::vector<size_t> fAssign(int32_t least);

private:
    struct KS_PAIR {
        size_t mStored;
        size_t mContent;
        int32_t mAgreement;
        int32_t mRank;
    };
    size_t mStored;
    size_t mContent;
    std::vector<KS_PAIR> mPairs;
};

}  // namespace game
