/*
 * Applies the progress rules on top of the settings, player list, trophy list, shop and optional
 * leaderboard list it is handed, none of which it owns. Pack descriptions and the player template
 * come in from XML. Trophies are worked out from a player's records and statistics, and a won
 * trophy adds its bonus, submits scores and may then unlock the all-trophies trophy.
 * fOnPurchaseStarted clears a success mark, fOnPurchaseSuccess sets it, and fOnPurchaseResult
 * shows the failure window while it is still clear. Every effect on the rest of the game goes
 * through the virtual hooks.
 */
#include "game/progress/GG_PROGRESS.h"

#include "engine/resources/KC_REPOSITORY.h"
#include "engine/util/KF_XML.h"
#include "game/product/GG_SETTINGS.h"
#include "game/profile/KT_PLAYERS.h"
#include "game/progress/GG_TROPHY_NAMES.h"
#include "game/progress/KC_SHOP_ITEMS.h"
#include "game/progress/KC_TROPHIES.h"
#include "game/screens/GG_WINDOW_NAMES.h"
#include "game/services/KC_LEADERBOARD.h"
#include "game/services/KC_LEADERBOARD_LIST.h"
#include "game/services/KS_STORE_PRODUCT.h"
#include "host/Files.h"

namespace game {

namespace {

// Repository path of the pack list that fLoadPacksDescription reads; each element child of its
// root becomes one pack.
constexpr const char* kPACKS_FILE = "data/share/main/other packs_description.xml";

// rfind starting at position 0 can only match at the start, so this is a prefix test: "pack_2"
// starts with "pack", "mypack" does not.
bool fStartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

using KEL::KS_TROPHY_VALUE;

// Holds references and one pointer only, so every object passed in must outlive this one;
// leaderboards may be null.
GG_PROGRESS::GG_PROGRESS(const GG_SETTINGS& settings, KEL::KT_PLAYERS& players, KEL::KC_TROPHIES& trophies,
                         KEL::KC_SHOP_ITEMS& shop, const KEL::KC_LEADERBOARD_LIST* leaderboards)
    : mSettings(settings), mPlayers(players), mTrophies(trophies), mShop(shop), mLeaderboards(leaderboards) {}

GG_PROGRESS::~GG_PROGRESS() = default;

GG_SAVE_LAYOUT GG_PROGRESS::fGetLayout() const {
    return GG_SAVE_LAYOUT{mSettings.fHasInApp(), mSettings.fGetVersion()};
}

GG_PLAYER* GG_PROGRESS::fGetCurrentPlayer() const { return mPlayers.fGetCurrent(); }

float GG_PROGRESS::fGetSoundVolume() const {
    // Falls back to the template while nobody is current, and to a default-made player before the
    // template is loaded, so a volume is always returned.
    const KEL::gPlayer* player = fGetCurrentPlayer() ? fGetCurrentPlayer() : mTemplate.get();
    return player ? player->fGetSoundVolume() : KEL::gPlayer().fGetSoundVolume();
}

float GG_PROGRESS::fGetMusicVolume() const {
    const KEL::gPlayer* player = fGetCurrentPlayer() ? fGetCurrentPlayer() : mTemplate.get();
    return player ? player->fGetMusicVolume() : KEL::gPlayer().fGetMusicVolume();
}

bool GG_PROGRESS::fUpdateHealth() {
    GG_PLAYER* player = fGetCurrentPlayer();
    // Three gates in order: the edition has hearts, someone is current, and fUseHeart reports a
    // heart spent; otherwise nothing is saved and the answer is false.
    if (!mSettings.fGetEdition().mHeart || !player || !player->fGetHealth().fUseHeart()) return false;
    fSave();
    return true;
}

bool GG_PROGRESS::fSaveFiles() const {
    const std::string folder = mSettings.fGetUserFolder();
    // Nothing before the list was loaded; the player list hears of a save
    // that wrote nothing, so the player is told.
    if (!mPlayers.fMaySave(folder)) {
        mPlayers.fNoteSaveFailed(folder);
        return false;
    }
    // The settings name the layout the players file is read with, so they go first.
    const bool settings = mSettings.fSaveSettings();
    // The players are written even when the settings failed, since they hold the progress.
    const bool players = mPlayers.fSave(folder);
    if (!players) mPlayers.fNoteSaveFailed(folder);
    // Only the settings failed: the progress is safe, and the player hears
    // that, once, rather than of lost progress.
    if (players && !settings && !mToldSettingsFailed) {
        // The flag is mutable and never reset, so the notice is composed at most once in this
        // object's life, however many saves fail.
        mToldSettingsFailed = true;
        const std::string path = folder + GG_SETTINGS::kUSER_FILE;
        // Links are followed first, so a link to a folder gets the folder wording.
        const bool isFolder = host::fPathKind(host::fFollowLinks(path)) == host::KE_PATH_KIND::kFOLDER;
        mSettingsNotice = "The game could not save its settings to \"" + path + "\"\n(" +
                          (isFolder ? "it is a folder" : "is the disk full, or the folder read-only?") +
                          ").\nYour progress is saved: only the settings (full screen) are not.";
    }
    // Only the players' result counts; a settings failure alone still answers true.
    return players;
}

void GG_PROGRESS::fLoadTemplate(const pugi::xml_node& player) {
    // A new object each time: loading again replaces the template but leaves players already
    // copied from it as they are.
    mTemplate = std::make_unique<GG_PLAYER>(fGetLayout());
    mTemplate->fLoadXml(player);
}

GG_PLAYER* GG_PROGRESS::fCreatePlayer(const std::wstring& name) {
    if (!mTemplate) return nullptr;
    auto player = std::make_unique<GG_PLAYER>(*mTemplate);
    player->fSetName(name);
    // The layout comes from the current settings, not from the copy, whose layout was fixed when
    // the template was loaded.
    player->fSetLayout(fGetLayout());
    // The raw pointer is taken before the move empties player; it is returned only when the list
    // accepts the player.
    GG_PLAYER* added = player.get();
    return mPlayers.fAddPlayer(std::move(player)) ? added : nullptr;
}

bool GG_PROGRESS::fLoadPacksDescription(KEL::KC_REPOSITORY& repository, const KEL::KC_STRING_TABLE* strings) {
    pugi::xml_document* document = repository.fGetXml(kPACKS_FILE);
    // A missing file answers false and leaves the current pack list untouched.
    if (!document) return false;
    fReadPacksDescription(KEL::fFindElement(*document), strings);
    repository.fReleaseXml(document);
    return true;
}

void GG_PROGRESS::fReadPacksDescription(const pugi::xml_node& packs, const KEL::KC_STRING_TABLE* strings) {
    // Clearing first makes a reload replace the packs rather than add to them; a pack's place in
    // mPacks is what names its trophy.
    mPacks.clear();
    for (pugi::xml_node child : packs.children()) {
        if (!KEL::fIsElement(child)) continue;
        auto pack = std::make_unique<GG_PACK_INFO>();
        if (pack->fRead(child, strings)) mPacks.push_back(std::move(pack));
    }
}

// Linear search by the pack's own id, not its place in the list.
const GG_PACK_INFO* GG_PROGRESS::fFindPack(int32_t id) const {
    for (const auto& pack : mPacks)
        if (pack->fGetId() == id) return pack.get();
    return nullptr;
}

std::wstring GG_PROGRESS::fGetPackName(int32_t id) const {
    const GG_PACK_INFO* pack = fFindPack(id);
    // An unknown id gives an empty name.
    return pack ? pack->fGetDisplayName() : std::wstring();
}

void GG_PROGRESS::fFeed(const std::string& name, const KS_TROPHY_VALUE& value) { mTrophies.fUpdateValue(name, value); }

void GG_PROGRESS::fFeedStatistics(const GG_PLAYER& player) {
    const GG_STATISTIC& s = player.fGetStatistic();
    using namespace GG_TROPHY;
    fFeed(kWITHOUT_HINT, KS_TROPHY_VALUE::fFromInt(kWITHOUT_HINT, s.mWithoutHintMax));
    fFeed(kWITHOUT_ERROR, KS_TROPHY_VALUE::fFromInt(kWITHOUT_ERROR, s.mWithoutErrorMax));
    // Both without-error trophies get the same statistic; the platform's set decides which one
    // counts towards the all-trophies trophy.
    fFeed(kWITHOUT_ERROR_MOBILE, KS_TROPHY_VALUE::fFromInt(kWITHOUT_ERROR_MOBILE, s.mWithoutErrorMax));
    fFeed(kHINT_USE, KS_TROPHY_VALUE::fFromInt(kHINT_USE, s.mHintUse));
    fFeed(kTIME, KS_TROPHY_VALUE::fFromFloat(kTIME, s.mMinLevelTime));
    fFeed(kLIFES, KS_TROPHY_VALUE::fFromInt(kLIFES, player.fGetItemCount(KEL::kITEM_HEALTH)));
    const int32_t perfect = player.fCountPerfectLevels();
    // Every star trophy gets the same count of perfect levels and every coin trophy the best
    // score, so each unlocks at its own target: 5 perfect levels against targets of, say, 3, 10
    // and 20 reach only the first.
    for (const char* name : kSTARS) fFeed(name, KS_TROPHY_VALUE::fFromInt(name, perfect));
    for (const char* name : kCOINS) fFeed(name, KS_TROPHY_VALUE::fFromInt(name, s.mMaxScore));
}

void GG_PROGRESS::fUpdateTrophies(const GG_PLAYER* player) {
    if (!player) return;
    // Locking everything first makes the result depend on this player alone; nothing is queued,
    // since fFeed never goes through fCheckAllTrophies.
    mTrophies.fLockAll();
    for (size_t i = 0; i < mPacks.size(); ++i) {
        // A player without a record of the pack has no progress to feed.
        const GG_PACK_RECORD* record = player->fFindPack(static_cast<int32_t>(i));
        if (record)
            fFeed(GG_TROPHY::fPack(i), KS_TROPHY_VALUE::fFromFloat(GG_TROPHY::fPack(i), record->fGetProgress()));
    }
    fFeedStatistics(*player);
    // Fed last, after every other trophy has its value, so the check sees this player's final
    // state.
    fFeed(GG_TROPHY::kALL_TROPHIES, KS_TROPHY_VALUE::fFromBool(GG_TROPHY::kALL_TROPHIES, fAllTrophiesUnlocked()));
}

bool GG_PROGRESS::fAllTrophiesUnlocked() const {
    // With no packs loaded only the platform's set is checked.
    for (size_t i = 0; i < mPacks.size(); ++i)
        if (!mTrophies.fIsUnlocked(GG_TROPHY::fPack(i))) return false;
    const auto& set = mSettings.fIsMobilePlatform() ? GG_TROPHY::kMOBILE_SET : GG_TROPHY::kPC_SET;
    for (const char* name : set)
        if (!mTrophies.fIsUnlocked(name)) return false;
    return true;
}

void GG_PROGRESS::fCheckAllTrophies(KEL::KC_TROPHY* trophy) {
    if (!trophy) return;
    // The bonus goes to the current player's score and is submitted before the trophy is queued;
    // with nobody current only the queue happens.
    if (GG_PLAYER* player = fGetCurrentPlayer()) {
        player->fGetStatistic().fAddScore(trophy->fGetBonus());
        fSubmitScore();
    }
    fQueueTrophy(trophy);
    KEL::KC_TROPHY* all = mTrophies.fFind(GG_TROPHY::kALL_TROPHIES);
    // Stops when the all-trophies trophy is missing or already won, which also ends the recursion
    // once the nested call has handled it.
    if (!all || all->fIsUnlocked()) return;
    // fUpdateValue answers true only on the call that unlocks it, so the all-trophies bonus and
    // queue happen once.
    if (all->fUpdateValue(KS_TROPHY_VALUE::fFromBool(GG_TROPHY::kALL_TROPHIES, fAllTrophiesUnlocked())))
        fCheckAllTrophies(all);
}

const KEL::KC_SHOP_ITEM* GG_PROGRESS::fStoreQuery(const std::string& key) const {
    const GG_PLAYER* player = fGetCurrentPlayer();
    // The player's current count of the item goes to the shop, so the offer can depend on how many
    // are owned; null while nobody is current.
    return player ? mShop.fFind(key, player->fGetItemCount(key)) : nullptr;
}

void GG_PROGRESS::fSubmitScore() const {
    const GG_PLAYER* player = fGetCurrentPlayer();
    if (!player) return;
    // Without a leaderboard list each id is an empty string.
    auto id = [&](const char* name) { return mLeaderboards ? mLeaderboards->fGetId(name) : std::string(); };
    KEL::KC_LEADERBOARD::fGetInstance().fSubmit(id("Score"), player->fGetStatistic().mScore, 0);
    KEL::KC_LEADERBOARD::fGetInstance().fSubmit(id("Stars"), player->fGetTotalStars(), 0);
}

void GG_PROGRESS::fOnProductsReady() { fRefreshWindow(GG_WINDOW_NAME::kSHOP); }

void GG_PROGRESS::fOnPurchaseStarted() {
    // Clears the mark that fOnPurchaseSuccess sets and fOnPurchaseResult reads.
    mOverlayUp = true;
    mPurchaseSucceeded = false;
}

void GG_PROGRESS::fOnPurchaseResult(const KEL::KS_STORE_PRODUCT* product, int32_t flag) {
    mOverlayUp = false;
    // Flag 0 with the second-chance product asks about the second chance; the failure window still
    // depends only on the success mark.
    if (product && flag == 0 && product->mName == KEL::kITEM_SECOND_CHANCE) fAskSecondChance();
    if (!mPurchaseSucceeded) fShowWindow(GG_WINDOW_NAME::kPURCHASE_FAIL);
}

void GG_PROGRESS::fRefillHearts(GG_PLAYER& player) {
    GG_HEALTH& hearts = player.fGetHealth();
    hearts.fClearQueue();
    const int32_t max = player.fGetItemCount(KEL::kITEM_HEALTH);
    // Raises the hearts to the number owned and never lowers them: 2 hearts with 5 owned become 5,
    // 6 stay 6.
    if (hearts.fGetCount() < max) hearts.fSetCount(max);
    hearts.fUpdate();
}

void GG_PROGRESS::fSetItemFromShop(GG_PLAYER& player, const char* item) {
    // The offer for the count owned now sets the new count: the player gets the offer's value, not
    // one more.
    const KEL::KC_SHOP_ITEM* offer = fStoreQuery(item);
    if (!offer) return;
    player.fSetItemCount(item, offer->fGetValue());
    // Buying hearts also fills them up to the new total.
    if (std::string(item) == KEL::kITEM_HEALTH) fRefillHearts(player);
    fTellLevel("buy", item);
}

void GG_PROGRESS::fOnPurchaseSuccess(const KEL::KS_STORE_PRODUCT& product) {
    GG_PLAYER* player = fGetCurrentPlayer();
    if (!player) return;
    const std::string& key = product.mName;
    // Keys are tested by prefix or equality, so one key can match several branches; every matching
    // branch runs, in this order.
    if (fStartsWith(key, "pack"))
        for (GG_PACK_RECORD* pack : player->fFindPacks(key)) pack->fUnlock();
    if (fStartsWith(key, KEL::kITEM_HEALTH)) {
        fSetItemFromShop(*player, KEL::kITEM_HEALTH);
        const int32_t hearts = player->fGetItemCount(KEL::kITEM_HEALTH);
        // Only when the new heart total unlocks the trophy do its bonus, queue and all-trophies
        // check follow.
        if (mTrophies.fUpdateValue(GG_TROPHY::kLIFES, KS_TROPHY_VALUE::fFromInt(GG_TROPHY::kLIFES, hearts)))
            fCheckAllTrophies(mTrophies.fFind(GG_TROPHY::kLIFES));
    }
    if (fStartsWith(key, KEL::kITEM_ERRORS)) fSetItemFromShop(*player, KEL::kITEM_ERRORS);
    if (key == KEL::kITEM_REFILL_HEALTH) fRefillHearts(*player);
    // A hint bought from the store is one more, as bought with the score.
    if (key == KEL::kITEM_START_HINT || key == KEL::kITEM_REFILL_HINT) {
        player->fSetItemCount(key, player->fGetItemCount(key) + 1);
        fTellLevel("buy", key);
    }
    if (key == KEL::kITEM_SECOND_CHANCE) fGrantSecondChance(*player);
    // Set before the windows and the save; fOnPurchaseResult reads it to skip the failure window.
    mPurchaseSucceeded = true;
    fShowWindow(GG_WINDOW_NAME::kPURCHASE_SUCCESS);
    fRefreshAllWindows();
    fSave();
}

// The picture goes on where it stopped, and the heart its loss took is back.
void GG_PROGRESS::fGrantSecondChance(GG_PLAYER& player) {
    fGiveSecondChance();
    player.fGetHealth().fAddHeart();
}

bool GG_PROGRESS::fBuySecondChanceWithScore() {
    GG_PLAYER* player = fGetCurrentPlayer();
    const KEL::KC_SHOP_ITEM* offer = fStoreQuery(KEL::kITEM_SECOND_CHANCE);
    // Refused while nobody is current, without an offer, or when the price exceeds the score;
    // equal is enough: price 300 with score 300 leaves 0.
    if (!player || !offer || offer->fGetPrice() > player->fGetStatistic().mScore) return false;
    // Paid by adding the negative price, the same call a trophy bonus uses.
    player->fGetStatistic().fAddScore(-offer->fGetPrice());
    fGrantSecondChance(*player);
    fRefreshAllWindows();
    fSave();
    return true;
}

}  // namespace game
