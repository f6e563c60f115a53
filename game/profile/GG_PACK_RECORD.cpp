/*
 * Holds one pack's saved record and its level records, reads and writes them as XML and binary,
 * and mends a record read from a save against the content's record of the same pack. Mending runs
 * in three steps. fMatchLevels pairs stored levels with content levels through GG_RECORD_MATCH.
 * fMendAgainst rebuilds the level list in content order from those pairs and adds copies of
 * missing levels. fMendLocks then opens what play would have opened. The list owns its levels
 * through unique_ptr, so the copy constructor clones each level.
 */
#include "game/profile/GG_PACK_RECORD.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/resources/KC_BIN_FILE.h"
#include "engine/util/KF_XML.h"
#include "game/product/GG_PACK_INFO.h"
#include "game/profile/GG_RECORD_MATCH.h"

namespace game {

namespace {

// A save's pack never held more levels than its content has; what lies
// beyond this many is dropped unmatched, so a hostile count costs no more
// than reading it.
size_t fMatchBound(size_t contentCount) { return 2 * contentCount + 16; }

}  // namespace

// Deep copy: each level is cloned so copy and original never share a record; mStars is copied as
// last cached by fGetStars.
GG_PACK_RECORD::GG_PACK_RECORD(const GG_PACK_RECORD& other)
    : mId(other.mId), mLock(other.mLock), mPaid(other.mPaid), mInAppKey(other.mInAppKey), mStars(other.mStars) {
    for (const auto& level : other.mLevels) mLevels.push_back(std::make_unique<GG_LEVEL_RECORD>(*level));
}

bool GG_PACK_RECORD::fLoadXml(const pugi::xml_node& node, const GG_SAVE_LAYOUT& layout) {
    mId = node.attribute("id").as_int(mId);
    // A present "lock" marks the pack as paid; its absence leaves both mPaid and mLock as they
    // were.
    if (const pugi::xml_attribute lock = node.attribute("lock")) {
        mPaid = 1;
        mLock = lock.as_int() ? 1 : 0;
    }
    if (layout.mInApp) mInAppKey = node.attribute("InAppKey").as_string(mInAppKey.c_str());
    mLevels.clear();
    for (pugi::xml_node child : node.children("level")) {
        // Each level's index is its place among the children, because the level's own fLoadXml
        // reads no index.
        auto level = std::make_unique<GG_LEVEL_RECORD>(static_cast<int32_t>(mLevels.size()));
        // One level without an id fails the whole pack, and levels read before it stay in mLevels.
        if (!level->fLoadXml(child)) return false;
        mLevels.push_back(std::move(level));
    }
    return true;
}

void GG_PACK_RECORD::fSaveXml(pugi::xml_node& node, const GG_SAVE_LAYOUT& layout) const {
    node.append_attribute("id").set_value(mId);
    // The purchase fields are written only for a paid pack under an in-app layout, which matches
    // fLoadXml treating a present lock as paid.
    if (layout.mInApp && mPaid) {
        node.append_attribute("lock").set_value(int(mLock));
        node.append_attribute("InAppKey").set_value(mInAppKey.c_str());
    }
    for (const auto& level : mLevels) {
        pugi::xml_node child = node.append_child("level");
        level->fSaveXml(child);
    }
}

void GG_PACK_RECORD::fLoadBinary(KEL::KC_BIN_FILE& file, const GG_SAVE_LAYOUT& layout) {
    file.fRead4a(mId);
    if (layout.mInApp) {
        // The lock byte exists only for a paid pack, so fSaveBinary must guard its write with the
        // same condition; otherwise mLock keeps its prior value.
        file.fRead1(mPaid);
        if (mPaid) file.fRead1(mLock);
        file.fReadString(mInAppKey);
        mPaid = mPaid ? 1 : 0;
        mLock = mLock ? 1 : 0;
    }
    uint32_t count = 0;
    file.fRead4b(count);
    mLevels.clear();
    // Every record takes bytes, so a damaged count ends at the file's end.
    for (uint32_t i = 0; i < count && !file.fFailed(); ++i) {
        auto level = std::make_unique<GG_LEVEL_RECORD>(static_cast<int32_t>(i));
        level->fLoadBinary(file);
        // A level whose read failed partway is discarded, not kept half filled.
        if (!file.fFailed()) mLevels.push_back(std::move(level));
    }
}

void GG_PACK_RECORD::fSaveBinary(KEL::KC_BIN_FILE& file, const GG_SAVE_LAYOUT& layout) const {
    file.fWrite4a(mId);
    if (layout.mInApp) {
        file.fWrite1(mPaid);
        if (mPaid) file.fWrite1(mLock);
        file.fWriteString(mInAppKey);
    }
    file.fWrite4b(static_cast<uint32_t>(mLevels.size()));
    for (const auto& level : mLevels) level->fSaveBinary(file);
}

int32_t GG_PACK_RECORD::fGetStars() {
    int64_t sum = 0;
    for (const auto& level : mLevels) sum += level->fGetStars();
    // Summed in 64 bits and clamped so many levels cannot overflow; the sum is also cached in
    // mStars.
    mStars = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    return mStars;
}

bool GG_PACK_RECORD::fHasOpenLevel() const {
    for (const auto& level : mLevels)
        if (level->fIsOpen()) return true;
    return false;
}

double GG_PACK_RECORD::fGetProgress() const {
    if (mLevels.empty()) return 0.0;
    size_t withStars = 0;
    for (const auto& level : mLevels)
        if (level->fGetStars() > 0) ++withStars;
    // Example: 4 levels, 3 of them with stars, gives 0.75.
    return static_cast<double>(withStars) / static_cast<double>(mLevels.size());
}

GG_LEVEL_RECORD* GG_PACK_RECORD::fFindLevel(int32_t id) const {
    for (const auto& level : mLevels)
        if (level->fGetId() == id) return level.get();
    return nullptr;
}

GG_LEVEL_RECORD* GG_PACK_RECORD::fGetLevel(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= mLevels.size()) return nullptr;
    return mLevels[static_cast<size_t>(index)].get();
}

void GG_PACK_RECORD::fOpenFirstLevel() {
    if (!mLevels.empty()) mLevels.front()->fSetLock(0);
}

void GG_PACK_RECORD::fUpdateLock(int32_t totalStars, const GG_PACK_INFO* info, bool unlockPack) {
    // Example: with a price of 30 stars the first level opens at 30 total stars; at 29, or with no
    // pack info, nothing changes.
    if (!info || totalStars < info->fGetStars2Pass()) return;
    fOpenFirstLevel();
    if (unlockPack) fUnlock();
}

bool GG_PACK_RECORD::fMendAgainst(const GG_PACK_RECORD* content, bool inApp) {
    bool mended = false;
    if (!content) {
        // Without content, each level's index is set to its place in the list and its id and file
        // are kept.
        for (size_t i = 0; i < mLevels.size(); ++i) {
            GG_LEVEL_RECORD& level = *mLevels[i];
            if (level.fGetIndex() == static_cast<int32_t>(i)) continue;
            level.fSetPlace(static_cast<int32_t>(i), level.fGetId(), level.fGetFile());
            mended = true;
        }
        return mended;
    }
    if (inApp && mInAppKey != content->mInAppKey) {
        mInAppKey = content->mInAppKey;
        mended = true;
    }
    // A pack open from the start is never locked by play.
    if (!content->mLock && mLock) {
        mLock = 0;
        mended = true;
    }
    const auto& wanted = content->mLevels;
    // found holds one entry per stored level, the content index or kNONE, including levels beyond
    // the match bound.
    const std::vector<size_t> found = fMatchLevels(wanted);
    std::vector<std::unique_ptr<GG_LEVEL_RECORD>> levels(wanted.size());
    // stored marks the content places filled from the save, so that fMendLocks counts only changes
    // to saved records as mending, not changes to added copies.
    std::vector<bool> stored(wanted.size(), false);
    for (size_t s = 0; s < mLevels.size(); ++s) {
        const size_t c = found[s];
        if (c == GG_RECORD_MATCH::kNONE) {
            mended = true;
            continue;
        }
        GG_LEVEL_RECORD& level = *mLevels[s];
        const GG_LEVEL_RECORD& want = *wanted[c];
        // Any difference in place, stored index, id or file counts as mending, yet the record's
        // stars, lock and time are kept.
        if (s != c || level.fGetIndex() != static_cast<int32_t>(c) || level.fGetId() != want.fGetId() ||
            level.fGetFile() != want.fGetFile())
            mended = true;
        level.fSetPlace(static_cast<int32_t>(c), want.fGetId(), want.fGetFile());
        levels[c] = std::move(mLevels[s]);
        stored[c] = true;
    }
    for (size_t c = 0; c < wanted.size(); ++c) {
        if (levels[c]) continue;
        // A missing level is copied from the content with its lock, stars and time, then takes its
        // place.
        levels[c] = std::make_unique<GG_LEVEL_RECORD>(*wanted[c]);
        levels[c]->fSetPlace(static_cast<int32_t>(c), wanted[c]->fGetId(), wanted[c]->fGetFile());
    }
    mLevels = std::move(levels);
    // fMendLocks is called first so it always runs; it indexes content.mLevels by c, which works
    // because mLevels now has exactly the content's size.
    return fMendLocks(*content, stored) || mended;
}

std::vector<size_t> GG_PACK_RECORD::fMatchLevels(const std::vector<std::unique_ptr<GG_LEVEL_RECORD>>& wanted) const {
    std::unordered_map<int32_t, size_t> byId;
    std::unordered_map<std::string, size_t> byFile;
    // Walking backward lets the earliest content level win when two share an id or file. Example:
    // equal ids at 5 and 2 write 5 first, then 2 overwrites it.
    for (size_t c = wanted.size(); c-- > 0;) {
        byId[wanted[c]->fGetId()] = c;
        byFile[wanted[c]->fGetFile()] = c;
    }
    // Only the first count stored levels offer candidates; the rest come back from fAssign as
    // kNONE.
    const size_t count = std::min(mLevels.size(), fMatchBound(wanted.size()));
    GG_RECORD_MATCH match(mLevels.size(), wanted.size());
    for (size_t s = 0; s < count; ++s) {
        const GG_LEVEL_RECORD& level = *mLevels[s];
        const auto id = byId.find(level.fGetId());
        const auto file = byFile.find(level.fGetFile());
        // In the order ties are broken: the index, the id, the file, the place.
        const size_t candidates[] = {
            level.fGetIndex() >= 0 ? static_cast<size_t>(level.fGetIndex()) : GG_RECORD_MATCH::kNONE,
            id == byId.end() ? GG_RECORD_MATCH::kNONE : id->second,
            file == byFile.end() ? GG_RECORD_MATCH::kNONE : file->second,
            s,
        };
        // The find skips a candidate already offered at a lower rank, so each pair enters once
        // with its best rank. Example: s=3 with index 2, the id of content 2 and the file of
        // content 4 gives (2, agreement 2) and (4, agreement 1), so fAssign(2) keeps only content
        // 2.
        for (int32_t rank = 0; rank < 4; ++rank) {
            const size_t c = candidates[rank];
            if (c >= wanted.size() || std::find(candidates, candidates + rank, c) != candidates + rank) continue;
            // Each comparison adds 0 or 1, so agreement runs from 0 to 4.
            const int32_t agreement = (level.fGetIndex() == static_cast<int32_t>(c)) +
                                      (level.fGetId() == wanted[c]->fGetId()) +
                                      (level.fGetFile() == wanted[c]->fGetFile()) + (s == c);
            match.fAdd(s, c, agreement, rank);
        }
    }
    // Two agreeing fields at least: one alone may be the damage itself.
    return match.fAssign(2);
}

// Lock mending only opens levels and never locks one.
bool GG_PACK_RECORD::fMendLocks(const GG_PACK_RECORD& content, const std::vector<bool>& stored) {
    bool mended = false;
    auto open = [&](size_t c) {
        GG_LEVEL_RECORD& level = *mLevels[c];
        if (level.fIsOpen()) return;
        level.fSetLock(0);
        // Opening a level copied from the content is not counted, since the save never held it.
        if (stored[c]) mended = true;
    };
    for (size_t c = 0; c < mLevels.size(); ++c) {
        const GG_LEVEL_RECORD& level = *mLevels[c];
        if (content.mLevels[c]->fIsOpen() || level.fGetStars() > 0) open(c);
        // Winning a level opens the next one.
        if (level.fGetStars() <= 0) continue;
        // The next level is found by id plus one, not by place; the sum is done in 64 bits so the
        // largest id cannot overflow.
        for (size_t n = 0; n < mLevels.size(); ++n)
            if (int64_t{mLevels[n]->fGetId()} == int64_t{level.fGetId()} + 1) open(n);
    }
    return mended;
}

bool GG_PACK_RECORD::fIsLastLevel(const GG_LEVEL_RECORD* record) const {
    // Compares pointers, so only a record owned by this pack can match.
    return record && !mLevels.empty() && mLevels.back().get() == record;
}

}  // namespace game
