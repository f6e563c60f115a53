/*
 * Extends the engine player with pack records, statistics and hearts, reads and writes them as XML
 * and binary, and mends a player read from a save against a content template. With content,
 * mending covers the items, the hearts' refill time and the packs; without content, it covers only
 * the level indexes. In both cases the heart count is mended last, since its maximum is the health
 * item, which item mending may add. GG_RECORD_MATCH pairs stored packs with content packs here, as
 * it pairs levels inside each pack.
 */
#include "game/profile/GG_PLAYER.h"

#include <algorithm>
#include <cstdint>

#include "engine/resources/KC_BIN_FILE.h"
#include "game/profile/GG_LEVEL_RECORD.h"
#include "game/profile/GG_RECORD_MATCH.h"

namespace game {

// mHealth takes this player as owner, from whose items it reads its maximum.
GG_PLAYER::GG_PLAYER(const GG_SAVE_LAYOUT& layout) : mLayout(layout), mHealth(this) {}

GG_PLAYER::GG_PLAYER(const GG_PLAYER& other)
    : KEL::gPlayer(other), mLayout(other.mLayout), mStatistic(other.mStatistic), mHealth(this) {
    // mHealth is built with this copy as owner and only then assigned, because GG_HEALTH's
    // assignment copies the hearts but keeps its owner.
    mHealth = other.mHealth;
    for (const auto& pack : other.mPacks) mPacks.push_back(std::make_unique<GG_PACK_RECORD>(*pack));
}

GG_PLAYER::~GG_PLAYER() = default;

bool GG_PLAYER::fLoadXml(const pugi::xml_node& node) {
    KEL::gPlayer::fLoadXml(node);
    mPacks.clear();
    for (pugi::xml_node child : node.child("packs").children("pack")) {
        auto pack = std::make_unique<GG_PACK_RECORD>();
        // A pack that fails to load is left out instead of failing the player, and this method
        // answers true in every case.
        if (pack->fLoadXml(child, mLayout)) mPacks.push_back(std::move(pack));
    }
    mHealth.fLoadXml(node.child("health"));
    // The element name must match fSaveXml's spelling exactly, or the saved statistics are not
    // found.
    mStatistic.fLoadXml(node.child("statisctic"));
    return true;
}

void GG_PLAYER::fSaveXml(pugi::xml_node& node) const {
    KEL::gPlayer::fSaveXml(node);
    pugi::xml_node packs = node.append_child("packs");
    for (const auto& pack : mPacks) {
        pugi::xml_node child = packs.append_child("pack");
        pack->fSaveXml(child, mLayout);
    }
    pugi::xml_node statistic = node.append_child("statisctic");
    mStatistic.fSaveXml(statistic);
    pugi::xml_node health = node.append_child("health");
    mHealth.fSaveXml(health);
}

void GG_PLAYER::fLoadBinary(KEL::KC_BIN_FILE& file) {
    KEL::gPlayer::fLoadBinary(file);
    // The binary order is base, health, statistics, pack count, packs; fWrite must keep the same
    // order.
    mHealth.fLoadBinary(file);
    mStatistic.fLoadBinary(file, mLayout);
    uint32_t count = 0;
    file.fRead4b(count);
    mPacks.clear();
    // A damaged count ends at the first failed read, and a half-read pack is discarded.
    for (uint32_t i = 0; i < count && !file.fFailed(); ++i) {
        auto pack = std::make_unique<GG_PACK_RECORD>();
        pack->fLoadBinary(file, mLayout);
        if (!file.fFailed()) mPacks.push_back(std::move(pack));
    }
}

void GG_PLAYER::fSaveBinary(KEL::KC_BIN_FILE& file) const { fWrite(file, true); }

// Writes the best score only when the layout has one, so the layout reads these bytes back as
// written.
void GG_PLAYER::fSaveBinaryAsRead(KEL::KC_BIN_FILE& file) const { fWrite(file, mLayout.fHasMaxScore()); }

void GG_PLAYER::fWrite(KEL::KC_BIN_FILE& file, bool withMaxScore) const {
    KEL::gPlayer::fSaveBinary(file);
    mHealth.fSaveBinary(file);
    mStatistic.fSaveBinary(file, withMaxScore);
    file.fWrite4b(static_cast<uint32_t>(mPacks.size()));
    for (const auto& pack : mPacks) pack->fSaveBinary(file, mLayout);
}

bool GG_PLAYER::fMendAgainst(const GG_PLAYER* content) {
    bool mended = false;
    if (content) {
        mended = fMendItems(*content);
        // The refill time always follows the content's, whatever the save held.
        if (mHealth.fGetTimeRefill() != content->mHealth.fGetTimeRefill()) {
            mHealth.fSetTimeRefill(content->mHealth.fGetTimeRefill());
            mended = true;
        }
        mended = fMendPacks(*content) || mended;
    } else {
        for (const auto& pack : mPacks) mended = pack->fMendAgainst(nullptr, mLayout.mInApp) || mended;
    }
    return fMendHearts() || mended;
}

bool GG_PLAYER::fMendItems(const GG_PLAYER& content) {
    bool mended = false;
    const auto& known = content.mItems;
    for (auto it = mItems.begin(); it != mItems.end();) {
        // An item stays if the template has it or it is one of the six engine items, even when the
        // template lacks those.
        bool used = known.count(it->first) != 0;
        for (const char* name : {KEL::kITEM_START_HINT, KEL::kITEM_REFILL_HINT, KEL::kITEM_HEALTH,
                                 KEL::kITEM_REFILL_HEALTH, KEL::kITEM_ERRORS, KEL::kITEM_SECOND_CHANCE})
            used = used || it->first == name;
        if (used) {
            ++it;
            continue;
        }
        it = mItems.erase(it);
        mended = true;
    }
    // A template that grew an item is no damage.
    for (const auto& [name, count] : known) mItems.try_emplace(name, count);
    return mended;
}

bool GG_PLAYER::fMendPacks(const GG_PLAYER& content) {
    const auto& wanted = content.mPacks;
    GG_RECORD_MATCH match(mPacks.size(), wanted.size());
    // Stored packs past this bound offer no pairs and are dropped unmatched.
    const size_t bound = 2 * wanted.size() + 16;
    for (size_t s = 0; s < mPacks.size() && s < bound; ++s) {
        for (size_t c = 0; c < wanted.size(); ++c) {
            // Agreement is 1 or 2, and fAssign(1) below accepts a pack that matches by id alone or
            // by place alone.
            const int32_t agreement = (mPacks[s]->fGetId() == wanted[c]->fGetId()) + (s == c);
            // The id first, then the place.
            if (agreement > 0) match.fAdd(s, c, agreement, s == c ? 1 : 0);
        }
    }
    const std::vector<size_t> found = match.fAssign(1);
    bool mended = false;
    std::vector<std::unique_ptr<GG_PACK_RECORD>> packs(wanted.size());
    for (size_t s = 0; s < mPacks.size(); ++s) {
        const size_t c = found[s];
        if (c == GG_RECORD_MATCH::kNONE) {
            mended = true;
            continue;
        }
        if (s != c || mPacks[s]->fGetId() != wanted[c]->fGetId()) mended = true;
        // The pack takes the content's id, which differs only when it matched by place.
        mPacks[s]->fSetId(wanted[c]->fGetId());
        // Each matched pack is then mended level by level against its content pack.
        mended = mPacks[s]->fMendAgainst(wanted[c].get(), mLayout.mInApp) || mended;
        packs[c] = std::move(mPacks[s]);
    }
    // A pack the content added since the save is no damage.
    for (size_t c = 0; c < wanted.size(); ++c)
        if (!packs[c]) packs[c] = std::make_unique<GG_PACK_RECORD>(*wanted[c]);
    mPacks = std::move(packs);
    return mended;
}

bool GG_PLAYER::fMendHearts() {
    // Example: a maximum of 5, 3 hearts and 1 refill queued give max - queue = 4, so the count
    // becomes 4. With 6 hearts it clamps to 5, and a negative count rises to max - queue, at least
    // 0.
    const int64_t max = std::max(fGetItemCount(KEL::kITEM_HEALTH), 0);
    const int64_t count = mHealth.fGetCount();
    // Every heart short of the maximum waits for its refill in the queue.
    const int64_t refilling = static_cast<int64_t>(mHealth.fGetQueue().size());
    const int64_t mended = std::clamp(std::max(count, max - refilling), int64_t{0}, max);
    if (mended == count) return false;
    mHealth.fSetCount(static_cast<int32_t>(mended));
    return true;
}

GG_PACK_RECORD* GG_PLAYER::fFindPack(int32_t id) const {
    for (const auto& pack : mPacks)
        if (pack->fGetId() == id) return pack.get();
    return nullptr;
}

GG_LEVEL_RECORD* GG_PLAYER::fFindLevel(int32_t packId, int32_t levelId) const {
    const GG_PACK_RECORD* pack = fFindPack(packId);
    return pack ? pack->fFindLevel(levelId) : nullptr;
}

int32_t GG_PLAYER::fGetTotalStars() const {
    int64_t sum = 0;
    for (const auto& pack : mPacks) sum += pack->fGetStars();
    // Summed in 64 bits and capped at INT32_MAX.
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

bool GG_PLAYER::fPackHasOpenLevel(int32_t packId) const {
    const GG_PACK_RECORD* pack = fFindPack(packId);
    return pack && pack->fHasOpenLevel();
}

int32_t GG_PLAYER::fCountPerfectLevels() const {
    int32_t count = 0;
    for (const auto& pack : mPacks)
        for (const auto& level : pack->fGetLevels())
            if (level->fGetStars() == GG_LEVEL_RECORD::kMAX_STARS) ++count;
    return count;
}

std::vector<GG_PACK_RECORD*> GG_PLAYER::fFindPacks(const std::string& inAppKey) const {
    std::vector<GG_PACK_RECORD*> found;
    for (const auto& pack : mPacks)
        if (pack->fGetInAppKey() == inAppKey) found.push_back(pack.get());
    return found;
}

}  // namespace game
