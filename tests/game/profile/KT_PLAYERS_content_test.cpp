// Saves checked against the content: what a damaged "players.save" may and
// may not do to a player's game.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "PlayerFixture.h"
#include "game/profile/GG_PLAYER.h"
#include "game/profile/KT_PLAYERS.h"
#include "support/FakeHost.h"
#include "support/TestEnvironment.h"

using game::GG_LEVEL_RECORD;
using game::GG_PACK_RECORD;
using game::GG_PLAYER;
using game::GG_SAVE_LAYOUT;
using KEL::KT_PLAYERS;

namespace {

constexpr GG_SAVE_LAYOUT kPLAIN{false, GG_SAVE_LAYOUT::kVERSION};
constexpr GG_SAVE_LAYOUT kINAPP{true, GG_SAVE_LAYOUT::kVERSION};

// The game's own player file for the layout's edition.
std::unique_ptr<GG_PLAYER> fContent(const GG_SAVE_LAYOUT& layout) {
    const std::string path = std::string(NONOGRAM_SOURCE_DIR) + "/content/data/share/main/other/" +
                             (layout.mInApp ? "player_inapp.xml" : "player.xml");
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    auto player = std::make_unique<GG_PLAYER>(layout);
    player->fLoadXml(document.document_element());
    return player;
}

// Two players who won the first five pictures of the first pack, spent a
// heart and scored, as the game saves them; the second is current.
std::string fPlayedSave(const GG_PLAYER& content, const GG_SAVE_LAYOUT& layout) {
    KT_PLAYERS list;
    list.fSetLayout(layout);
    for (int i = 0; i < 2; ++i) {
        auto player = std::make_unique<GG_PLAYER>(content);
        player->fSetName(i ? L"Bea" : L"Ann");
        player->fSetLayout(layout);
        GG_PACK_RECORD* pack = player->fFindPack(0);
        for (int32_t id = 1; id <= 5; ++id) {
            pack->fFindLevel(id)->fSetStars(1 + (id + i) % 3);
            pack->fFindLevel(id)->fSetBestTime(30.5f + float(id + i));
            pack->fFindLevel(id + 1)->fSetLock(0);
        }
        game::GG_STATISTIC& s = player->fGetStatistic();
        s.fAddScore(1234 + i);
        s.mWithoutHint = 1;
        s.mWithoutHintMax = 3;
        s.mBadLevel = 1;
        s.mBadLevelMax = 2;
        s.mMinLevelTime = 31.5f;
        player->fGetHealth().fUseHeart();
        EXPECT_TRUE(list.fAddPlayer(std::move(player)));
    }
    list.fSelect(L"Bea");
    return list.fSaveBytes();
}

// What no save may leave: a pack or picture the content has and the player
// lacks, a record that names another picture, stars or counts play cannot
// reach, a level locked that play has opened, hearts that never come back.
::testing::AssertionResult fPlayable(const GG_PLAYER& player, const GG_PLAYER& content) {
    const auto fail = [&](const std::string& what) {
        return ::testing::AssertionFailure()
               << "player \"" << std::string(player.fGetName().begin(), player.fGetName().end()) << "\": " << what;
    };
    if (player.fGetPacks().size() != content.fGetPacks().size()) return fail("pack count");
    for (size_t p = 0; p < content.fGetPacks().size(); ++p) {
        const GG_PACK_RECORD& want = *content.fGetPacks()[p];
        const GG_PACK_RECORD& pack = *player.fGetPacks()[p];
        if (pack.fGetId() != want.fGetId()) return fail("pack id at " + std::to_string(p));
        if (pack.fGetInAppKey() != want.fGetInAppKey()) return fail("in-app key of pack " + std::to_string(p));
        if (!want.fGetLock() && pack.fGetLock()) return fail("a free pack locked: " + std::to_string(p));
        if (pack.fGetLevels().size() != want.fGetLevels().size()) return fail("level count " + std::to_string(p));
        for (size_t l = 0; l < want.fGetLevels().size(); ++l) {
            const GG_LEVEL_RECORD& level = *pack.fGetLevels()[l];
            const GG_LEVEL_RECORD& wanted = *want.fGetLevels()[l];
            const std::string at = " of level " + std::to_string(l) + " in pack " + std::to_string(p);
            if (level.fGetIndex() != int32_t(l) || level.fGetId() != wanted.fGetId() ||
                level.fGetFile() != wanted.fGetFile())
                return fail("place, id or file" + at);
            if (level.fGetStars() < 0 || level.fGetStars() > GG_LEVEL_RECORD::kMAX_STARS) return fail("stars" + at);
            if (!std::isfinite(level.fGetBestTime()) || level.fGetBestTime() < 0.0f) return fail("time" + at);
            const bool opened = wanted.fIsOpen() || level.fGetStars() > 0 ||
                                (l > 0 && pack.fGetLevels()[l - 1]->fGetStars() > 0);
            if (opened && !level.fIsOpen()) return fail("lock" + at);
        }
    }
    const game::GG_STATISTIC& s = player.fGetStatistic();
    if (s.mScore < 0 || s.mMaxScore < s.mScore || s.mWithoutHint < 0 || s.mWithoutHintMax < s.mWithoutHint ||
        s.mWithoutError < 0 || s.mWithoutErrorMax < s.mWithoutError || s.mBadLevel < 0 ||
        s.mBadLevelMax < s.mBadLevel || s.mHintUse < 0 || s.mHealth < 0)
        return fail("statistics");
    const int32_t max = player.fGetItemCount(KEL::kITEM_HEALTH);
    const game::GG_HEALTH& hearts = player.fGetHealth();
    if (hearts.fGetCount() < 0 || hearts.fGetCount() > max ||
        hearts.fGetCount() + int64_t(hearts.fGetQueue().size()) < max)
        return fail("hearts");
    if (hearts.fGetTimeRefill() != content.fGetHealth().fGetTimeRefill()) return fail("refill time");
    for (const auto& [name, count] : content.fGetItems())
        if (!player.fGetItems().count(name)) return fail("item " + name);
    return ::testing::AssertionSuccess();
}

// Where each level record's fields lie in the save: a record is its index,
// lock, id, stars and best time (4, 1, 4, 4, 4 bytes), then its file.
struct KS_LEVEL_BYTES {
    size_t mIndex;
    size_t mLock;
    size_t mStars;
    size_t mFileEnd;
};

std::vector<KS_LEVEL_BYTES> fLevelBytes(const std::string& bytes) {
    std::vector<KS_LEVEL_BYTES> found;
    for (size_t at = bytes.find("level"); at != std::string::npos; at = bytes.find("level", at + 1)) {
        const size_t record = at - 4 - 4 - 4 - 4 - 1 - 4;
        found.push_back({record, record + 4, record + 9, at + std::string("level01.xml").size()});
    }
    return found;
}

// Which part of the save a byte belongs to, for what a flip there must do.
enum class KE_PART { kOTHER, kPLACE, kSTARS_HIGH, kFILE };

KE_PART fPart(const std::vector<KS_LEVEL_BYTES>& levels, size_t byte, int bit) {
    for (const KS_LEVEL_BYTES& l : levels) {
        if (byte >= l.mIndex && byte < l.mFileEnd) {
            if (byte == l.mLock) return KE_PART::kOTHER;
            if (byte >= l.mStars && byte < l.mStars + 4)
                return byte == l.mStars && bit < 2 ? KE_PART::kOTHER : KE_PART::kSTARS_HIGH;
            if (byte >= l.mStars + 4 && byte < l.mStars + 12) return KE_PART::kOTHER;  // the time, the length
            return byte < l.mStars + 12 ? KE_PART::kPLACE : KE_PART::kFILE;
        }
    }
    return KE_PART::kOTHER;
}

// The stars and best time of every level, pack by pack.
std::vector<std::pair<int32_t, float>> fProgress(const KT_PLAYERS& list) {
    std::vector<std::pair<int32_t, float>> progress;
    for (const auto& player : list.fGetPlayers())
        for (const auto& pack : player->fGetPacks())
            for (const auto& level : pack->fGetLevels())
                progress.emplace_back(level->fGetStars(), level->fGetBestTime());
    return progress;
}

}  // namespace

// Ten flips of a good save once all read as whole and were written back
// unchanged; one in a file name made its picture unplayable for ever, one
// in the stars showed 262,184 stars. Now, for flips at many places of
// saves of both editions, read whether the user's "game.xml" names the
// settings version or is missing: every picture stays playable and every
// value within reach; what reads as clean is exactly what was stored; a
// flip in a level's index, id, file or stars is told, and one in its
// index, id or file keeps every level's progress.
TEST(KT_PLAYERS_content, SingleBitFlipsOfAGoodSaveNeverMakeAPictureUnplayable) {
    testsupport::FakeClock clock;
    for (const GG_SAVE_LAYOUT& edition : {kPLAIN, kINAPP}) {
        const std::unique_ptr<GG_PLAYER> content = fContent(edition);
        const std::string good = fPlayedSave(*content, edition);
        const std::vector<KS_LEVEL_BYTES> levels = fLevelBytes(good);
        ASSERT_EQ(levels.size(), 2 * 4 * 12u);
        for (const uint32_t version : {GG_SAVE_LAYOUT::kVERSION, GG_SAVE_LAYOUT::kOLD_VERSION}) {
            SCOPED_TRACE(std::string(edition.mInApp ? "in-app" : "plain") +
                         (version == GG_SAVE_LAYOUT::kVERSION ? ", game.xml present" : ", game.xml missing"));
            KT_PLAYERS clean;
            clean.fSetLayout({edition.mInApp, version});
            clean.fSetContent(content.get());
            ASSERT_TRUE(clean.fLoadBytes(good)) << "the good save reads clean";
            const auto progress = fProgress(clean);
            // Every seventh bit: every byte of the save, each at another bit.
            for (size_t bit = 0; bit < good.size() * 8; bit += 7) {
                const size_t byte = bit / 8;
                std::string bytes = good;
                bytes[byte] = char(bytes[byte] ^ (1 << (bit % 8)));
                KT_PLAYERS list;
                list.fSetLayout({edition.mInApp, version});
                list.fSetContent(content.get());
                const bool whole = list.fLoadBytes(bytes);
                for (const auto& player : list.fGetPlayers())
                    ASSERT_TRUE(fPlayable(*player, *content)) << "bit " << bit;
                if (whole) {
                    ASSERT_EQ(list.fSaveBytes(), bytes) << "bit " << bit << " was mended untold";
                }
                const KE_PART part = fPart(levels, byte, int(bit % 8));
                if (part != KE_PART::kOTHER) {
                    EXPECT_FALSE(whole) << "bit " << bit << " was not told";
                }
                if (part == KE_PART::kPLACE || part == KE_PART::kFILE) {
                    EXPECT_EQ(fProgress(list), progress) << "bit " << bit << " lost progress";
                }
            }
        }
    }
}

// The two flips, through the file: "levul01.xml" and stars of
// 262,184 are mended, told once, and the original kept aside as it was.
TEST(KT_PLAYERS_content, AMendedSaveIsToldOnceAndKeptAsItWas) {
    testsupport::FakeClock clock;
    const std::unique_ptr<GG_PLAYER> content = fContent(kPLAIN);
    std::string bytes = fPlayedSave(*content, kPLAIN);
    const std::vector<KS_LEVEL_BYTES> levels = fLevelBytes(bytes);
    bytes[levels[0].mFileEnd - 8] = 'u';  // "levul01.xml"
    bytes[levels[1].mStars + 2] = 4;      // 262,144 stars more
    const std::string folder = testsupport::TestEnvironment::fMakeFolder("mended").string() + "/";
    playertest::fWriteBytes(folder + "players.save", bytes);

    KT_PLAYERS list;
    list.fSetContent(content.get());
    EXPECT_FALSE(list.fLoad(folder));
    EXPECT_TRUE(list.fWasDamaged());
    const std::string notice = list.fTakeNotice();
    EXPECT_NE(notice.find("damaged"), std::string::npos) << notice;
    EXPECT_NE(notice.find("players.save.1.bak"), std::string::npos) << notice;
    EXPECT_EQ(list.fTakeNotice(), "");
    EXPECT_EQ(playertest::fReadBytes(list.fGetKeptPath()), bytes);
    const GG_PLAYER* ann = list.fFind(L"Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->fFindLevel(0, 1)->fGetFile(), "level01.xml");
    EXPECT_EQ(ann->fFindLevel(0, 1)->fGetStars(), 2) << "the record is kept with its progress";
    EXPECT_EQ(ann->fFindLevel(0, 2)->fGetStars(), GG_LEVEL_RECORD::kMAX_STARS);

    // Saved back, the mended file reads clean and nothing more is told.
    ASSERT_TRUE(list.fSave(folder));
    KT_PLAYERS again;
    again.fSetContent(content.get());
    EXPECT_TRUE(again.fLoad(folder));
    EXPECT_EQ(again.fTakeNotice(), "");
}

// Records the content no longer has are dropped and told; a content that
// grew packs and pictures since the save is no damage: the player gets
// them as a new player would, and keeps the progress made.
TEST(KT_PLAYERS_content, WhatTheContentDroppedIsToldAndWhatItAddedIsGiven) {
    testsupport::FakeClock clock;
    const std::unique_ptr<GG_PLAYER> content = fContent(kPLAIN);
    pugi::xml_document document;
    document.load_string(
        "<player><playeritems><item name=\"health\" count=\"5\"/></playeritems><packs><pack id=\"0\">"
        "<level id=\"1\" lock=\"0\" file=\"level01.xml\"/><level id=\"2\" file=\"level02.xml\"/></pack>"
        "</packs><health count=\"5\" time_refill_heart=\"1800\"/></player>");
    GG_PLAYER smaller(kPLAIN);
    smaller.fLoadXml(document.document_element());

    KT_PLAYERS list;
    list.fSetContent(&smaller);
    EXPECT_FALSE(list.fLoadBytes(fPlayedSave(*content, kPLAIN))) << "three packs and ten pictures are gone";
    ASSERT_TRUE(fPlayable(*list.fFind(L"Ann"), smaller));
    EXPECT_EQ(list.fFind(L"Ann")->fFindLevel(0, 2)->fGetStars(), 3);

    KT_PLAYERS grown;
    grown.fSetContent(content.get());
    EXPECT_TRUE(grown.fLoadBytes(list.fSaveBytes()));
    const GG_PLAYER& ann = *grown.fFind(L"Ann");
    EXPECT_TRUE(fPlayable(ann, *content));
    EXPECT_EQ(ann.fFindLevel(0, 2)->fGetStars(), 3);
    EXPECT_TRUE(ann.fFindLevel(0, 3)->fIsOpen()) << "the level after a won one is open";
    EXPECT_FALSE(ann.fFindLevel(0, 4)->fIsOpen());
}
