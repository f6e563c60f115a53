#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/profile/GG_HEALTH.h"
#include "game/profile/GG_PACK_RECORD.h"
#include "game/profile/GG_SAVE_LAYOUT.h"
#include "game/profile/GG_STATISTIC.h"
#include "game/profile/gPlayer.h"

namespace game {

// The game's player profile: the engine profile plus one record per pack,
// the statistics and the hearts. Copies are deep and their hearts belong to
// the copy. The stored forms follow the layout the player was given.
class GG_PLAYER : public KEL::gPlayer {
public:
    explicit GG_PLAYER(const GG_SAVE_LAYOUT& layout = GG_SAVE_LAYOUT());
    GG_PLAYER(const GG_PLAYER& other);
    GG_PLAYER& operator=(const GG_PLAYER&) = delete;
    ~GG_PLAYER() override;

    // The player element: base keys and items, "packs", "health", then
    // "statisctic". A pack with a level lacking its id is left out.
    bool fLoadXml(const pugi::xml_node& node) override;
    void fSaveXml(pugi::xml_node& node) const override;
    void fLoadBinary(KEL::KC_BIN_FILE& file) override;
    void fSaveBinary(KEL::KC_BIN_FILE& file) const override;
    // The bytes the player's layout reads back as this player: those of
    // fSaveBinary, without the best score in the old layout.
    void fSaveBinaryAsRead(KEL::KC_BIN_FILE& file) const;

    // Checks a player read from a save against the player the content
    // describes (the template) and mends it; true when it changed what the
    // save held. Pack records are matched back to the content's packs by id
    // and place and each is checked as GG_PACK_RECORD::fMendAgainst says; a
    // pack that names none is dropped, packs the save lacks are added as
    // the content has them. Items the game does not know are dropped and
    // the template's missing ones added; the hearts refill at the content's
    // pace. Without content only what needs none is mended: the level
    // indexes and the hearts. Hearts are kept within 0 and the maximum, and
    // those spent and not refilling are given back, so a save never leaves
    // the player waiting for hearts that never come.
    bool fMendAgainst(const GG_PLAYER* content);

    void fSetLayout(const GG_SAVE_LAYOUT& layout) { mLayout = layout; }
    const GG_SAVE_LAYOUT& fGetLayout() const { return mLayout; }

    GG_HEALTH& fGetHealth() { return mHealth; }
    const GG_HEALTH& fGetHealth() const { return mHealth; }
    GG_STATISTIC& fGetStatistic() { return mStatistic; }
    const GG_STATISTIC& fGetStatistic() const { return mStatistic; }
    const std::vector<std::unique_ptr<GG_PACK_RECORD>>& fGetPacks() const { return mPacks; }

    GG_PACK_RECORD* fFindPack(int32_t id) const;
    GG_LEVEL_RECORD* fFindLevel(int32_t packId, int32_t levelId) const;
    int32_t fGetTotalStars() const;
    // False when the player has no record of the pack.
    bool fPackHasOpenLevel(int32_t packId) const;
    // Levels with three stars over all packs.
    int32_t fCountPerfectLevels() const;
    // Pack records bought with this in-app key.
    std::vector<GG_PACK_RECORD*> fFindPacks(const std::string& inAppKey) const;

private:
    void fWrite(KEL::KC_BIN_FILE& file, bool withMaxScore) const;
    bool fMendPacks(const GG_PLAYER& content);
    bool fMendItems(const GG_PLAYER& content);
    bool fMendHearts();

    GG_SAVE_LAYOUT mLayout;
    std::vector<std::unique_ptr<GG_PACK_RECORD>> mPacks;
    GG_STATISTIC mStatistic;
    GG_HEALTH mHealth;
};

}  // namespace game
