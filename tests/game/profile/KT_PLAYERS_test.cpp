/*
 * Tests the players list and its save file in the plain and in-app layouts. It checks round trips,
 * keeping damaged or unreadable originals aside as numbered .bak files, and mending duplicate or
 * unusable names. It also checks bounded counts and that nothing is saved until the list was
 * loaded from a folder. SaveFolder gives each test a fresh user folder, a fake clock, and the save
 * and first-backup paths, and fSaveThree writes three full players through a real load and save.
 * fLayoutSave builds save bytes for either layout and version, and fVersionWithUserFile reads the
 * version a missing, malformed or present game.xml gives; the damage test crosses all of these
 * with the running edition. Further tests cover FIFOs, links and folders in the file's place,
 * paths too long for a backup, the list's own rules, player copies and XML templates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <tuple>

#include <sys/stat.h>

#include "PlayerFixture.h"
#include "engine/resources/KC_BIN_FILE.h"
#include "game/product/GG_SETTINGS.h"
#include "game/profile/KT_PLAYERS.h"
#include "support/FakeHost.h"
#include "support/FuzzFindings.h"
#include "support/TestEnvironment.h"

namespace fs = std::filesystem;
using game::GG_PLAYER;
using game::GG_SAVE_LAYOUT;
using KEL::KT_PLAYERS;
using namespace playertest;

namespace {

// The two layouts at the current version, which differ only in whether pack records carry
// purchases.
const GG_SAVE_LAYOUT kPLAIN{false, GG_SAVE_LAYOUT::kVERSION};
const GG_SAVE_LAYOUT kINAPP{true, GG_SAVE_LAYOUT::kVERSION};

std::string fNewFolder() {
    // The static counter names each folder user1, user2 and so on, so no two SaveFolders in one
    // run share a save.
    static int count = 0;
    return testsupport::TestEnvironment::fMakeFolder("user" + std::to_string(++count)).string() + "/";
}

struct SaveFolder {
    testsupport::FakeClock clock;
    std::string folder = fNewFolder();
    fs::path file = fs::path(folder) / "players.save";
    // The first backup name; later damage in the same folder takes .2.bak, .3.bak and so on, as
    // the FIFO test shows.
    fs::path kept = fs::path(folder) / "players.save.1.bak";

    // Three full players saved with the layout, the second one current.
    std::vector<std::string> fSaveThree(const GG_SAVE_LAYOUT& layout) {
        KT_PLAYERS list;
        list.fSetLayout(layout);
        // Loading the still empty folder marks the list as loaded. Without that load fSave refuses
        // to write, as SavesOnlyOnceLoaded shows.
        list.fLoad(folder);
        std::vector<std::string> dumps;
        for (int i = 0; i < 3; ++i) {
            // Player 1 gets a UTF-8 name with a non-ASCII letter, so names pass through the
            // wide-string conversion.
            auto player = fFullPlayer(i == 1 ? "J\xC3\xBCrgen" : "p" + std::to_string(i), i, layout);
            // The dump is taken before the player is moved into the list.
            dumps.push_back(fDump(*player));
            EXPECT_TRUE(list.fAddPlayer(std::move(player)));
        }
        // The wide name is the same name as the UTF-8 bytes above; fSelect finding it shows the
        // conversion agrees.
        EXPECT_TRUE(list.fSelect(L"J\u00FCrgen"));
        EXPECT_TRUE(list.fSave(folder));
        return dumps;
    }
    std::vector<std::string> fLoadDumps(KT_PLAYERS& list) const {
        std::vector<std::string> dumps;
        for (const auto& player : list.fGetPlayers()) dumps.push_back(fDump(*player));
        return dumps;
    }
};

}  // namespace

TEST(KT_PLAYERS, SeveralFullPlayersRoundTripInBothLayouts) {
    for (const GG_SAVE_LAYOUT& layout : {kPLAIN, kINAPP}) {
        SaveFolder f;
        const std::vector<std::string> saved = f.fSaveThree(layout);
        KT_PLAYERS back;
        back.fSetLayout(layout);
        ASSERT_TRUE(back.fLoad(f.folder));
        // The layout's own reader returns every player's dump unchanged.
        EXPECT_EQ(f.fLoadDumps(back), saved) << "in-app " << layout.mInApp;
        ASSERT_NE(back.fGetCurrent(), nullptr);
        EXPECT_EQ(back.fGetCurrent()->fGetName(), L"J\u00FCrgen");
        EXPECT_FALSE(back.fWasDamaged());
        // A clean load keeps no backup.
        EXPECT_FALSE(fs::exists(f.kept));
        // After loading, each player's hearts point back at the player that owns them.
        EXPECT_EQ(back.fGetCurrent()->fGetHealth().fGetOwner(), back.fGetCurrent());
    }
}

TEST(KT_PLAYERS, PackRecordsCarryPurchasesOnlyInTheInAppLayout) {
    SaveFolder f;
    KT_PLAYERS plain, inApp;
    plain.fSetLayout(kPLAIN);
    inApp.fSetLayout(kINAPP);
    plain.fLoad(f.folder);
    // Both lists are loaded from the folder so that each may save over the same file.
    inApp.fLoad(f.folder);
    plain.fAddPlayer(fFullPlayer("a", 0, kPLAIN));
    inApp.fAddPlayer(fFullPlayer("a", 0, kINAPP));
    ASSERT_TRUE(plain.fSave(f.folder));
    const size_t plainSize = fReadBytes(f.file).size();
    ASSERT_TRUE(inApp.fSave(f.folder));
    // pack 0: paid byte + empty key; packs 1 and 2: paid, lock and "pack_N".
    EXPECT_EQ(fReadBytes(f.file).size(), plainSize + (1 + 4) + 2 * (1 + 1 + 4 + 6));
    const GG_PLAYER* read = inApp.fFind(L"a");
    ASSERT_NE(read, nullptr);
    // fFindPacks looks packs up by their in-app key; exactly one has pack_1.
    EXPECT_EQ(read->fFindPacks("pack_1").size(), 1u);
    EXPECT_TRUE(read->fFindPack(1)->fIsPaid());
    EXPECT_EQ(read->fFindPack(1)->fGetLock(), 1);
    EXPECT_FALSE(read->fFindPack(0)->fIsPaid());
}

TEST(KT_PLAYERS, NoCurrentPlayerIsOneZeroByteAndAnEmptyListFiveBytes) {
    SaveFolder f;
    KT_PLAYERS list;
    // A missing file yields no players and false, yet the list counts as loaded, so a first save
    // is allowed.
    ASSERT_FALSE(list.fLoad(f.folder)) << "no file yet";
    ASSERT_TRUE(list.fIsLoaded());
    ASSERT_TRUE(list.fSave(f.folder));
    // The empty save is one zero byte for no current player and a four-byte player count of zero.
    EXPECT_EQ(fReadBytes(f.file), std::string("\0\0\0\0\0", 5));
}

TEST(KT_PLAYERS, OldSettingsVersionReadsWithoutTheBestScore) {
    SaveFolder f;
    {
        // One player with no items, no hearts queue and no packs, old layout.
        KEL::KC_BIN_FILE file;
        ASSERT_TRUE(file.fOpenSave(f.file.string()));
        // A zero byte for no current player, then a count of one player, as in the empty save
        // above.
        file.fWrite1(0);
        file.fWrite4b(1);
        file.fWriteString("old");
        file.fWrite4c(40.0f);
        file.fWrite4c(60.0f);
        file.fWrite1(1);
        file.fWrite1(1);
        file.fWrite4b(0);
        // No hearts, as no "health" item allows any; every best at least its run.
        file.fWrite1(0);
        file.fWrite4a(0);
        file.fWrite8(0.0);
        file.fWrite4a(600);
        file.fWrite4b(0);
        // These nine values include the score 750 that the checks below expect.
        for (int32_t v : {1, 750, 2, 4, 3, 6, 5, 8, 7}) file.fWrite4a(v);
        file.fWrite4c(33.0f);
        file.fWrite4b(0);
        ASSERT_TRUE(file.fCommit());
    }
    // Read under either running version, the file's missing best score comes back equal to the
    // score, 750.
    for (uint32_t running : {GG_SAVE_LAYOUT::kOLD_VERSION, GG_SAVE_LAYOUT::kVERSION}) {
        KT_PLAYERS list;
        list.fSetLayout({false, running});
        ASSERT_TRUE(list.fLoad(f.folder)) << running;
        const GG_PLAYER* p = list.fFind(L"old");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->fGetStatistic().mScore, 750);
        EXPECT_EQ(p->fGetStatistic().mMaxScore, 750);
        EXPECT_EQ(p->fGetStatistic().mMinLevelTime, 33.0f);
        // The file names no current player, so the first one read becomes current.
        EXPECT_EQ(list.fGetCurrent(), p) << "the first player added becomes current";
        EXPECT_FALSE(fs::exists(f.kept));
    }
}

TEST(KT_PLAYERS, AFileOfTheOtherEditionIsStillRead) {
    SaveFolder f;
    const std::vector<std::string> saved = f.fSaveThree(kINAPP);
    KT_PLAYERS plain;
    plain.fSetLayout(kPLAIN);
    ASSERT_TRUE(plain.fLoad(f.folder));
    // An in-app file read by the plain layout still yields all three players and is not counted as
    // damaged.
    ASSERT_EQ(plain.fGetCount(), 3u);
    EXPECT_FALSE(plain.fWasDamaged());
    ASSERT_TRUE(plain.fSave(f.folder)) << "and written back in the running layout";
    KT_PLAYERS again;
    again.fSetLayout(kPLAIN);
    EXPECT_TRUE(again.fLoad(f.folder));
    // Saved in the plain layout and read back, the players match what the plain list held.
    EXPECT_EQ(f.fLoadDumps(again), f.fLoadDumps(plain));
}

TEST(KT_PLAYERS, AFileCutAtAnyByteKeepsWholePlayersAndIsKeptAside) {
    SaveFolder f;
    const std::vector<std::string> saved = f.fSaveThree(kPLAIN);
    const std::string good = fReadBytes(f.file);
    // Every prefix of a good file is tried, from empty up to one byte short.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        fWriteBytes(f.file, good.substr(0, cut));
        // The backup is removed in each pass so that every cut is kept as .1.bak instead of a
        // higher number.
        fs::remove(f.kept);
        KT_PLAYERS list;
        EXPECT_FALSE(list.fLoad(f.folder)) << cut;
        EXPECT_TRUE(list.fWasDamaged());
        const std::vector<std::string> read = f.fLoadDumps(list);
        ASSERT_LE(read.size(), saved.size());
        // The players read back must be a leading run of those saved, each one whole.
        for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], saved[i]) << "cut " << cut;
        EXPECT_EQ(list.fGetKeptPath(), f.kept.string());
        // The backup holds the damaged bytes exactly as they were found.
        EXPECT_EQ(fReadBytes(f.kept), good.substr(0, cut)) << cut;
        // Whatever survived the cut saves to a file that reads back clean.
        ASSERT_TRUE(list.fSave(f.folder));
        KT_PLAYERS again;
        EXPECT_TRUE(again.fLoad(f.folder)) << "the new save reads clean, cut " << cut;
    }
}

namespace {

// The four bytes of a 32-bit value in host byte order; the hand-built saves here write their
// counts and lengths with it.
std::string fLittle32(uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// Three full players as a file of the layout would hold them, "J\u00FCrgen"
// current, and each player as that layout reads it back. The game writes
// only the new version; the old one is the same records without the best
// score (read back as the score).
struct KS_LAYOUT_SAVE {
    std::string bytes;
    // Offsets in bytes just past each player's record; a cut at or before an offset loses that
    // player.
    std::vector<size_t> ends;  // where each player's record ends
    std::vector<std::unique_ptr<GG_PLAYER>> players;
};

KS_LAYOUT_SAVE fLayoutSave(const GG_SAVE_LAYOUT& layout) {
    KS_LAYOUT_SAVE save;
    const std::string current = "J\xC3\xBCrgen";
    // The header: 1 for a current player, the name's length and its UTF-8 bytes, then a count of
    // three players.
    save.bytes = "\x01" + fLittle32(uint32_t(current.size())) + current + fLittle32(3);
    for (int i = 0; i < 3; ++i) {
        KT_PLAYERS one;
        one.fSetLayout(layout);
        one.fAddPlayer(fFullPlayer(i == 1 ? current : "p" + std::to_string(i), i, layout));
        GG_PLAYER& player = *one.fGetPlayers().front();
        // With no current player, the one-player save starts with a five-byte header, which
        // substr(5) drops to leave the bare record.
        one.fSetCurrent(nullptr);
        std::string record = one.fSaveBytes().substr(5);
        // Old-version records have no best score. It is found as the four bytes right after the
        // best time and erased. The expected player's best score then becomes its score, as the
        // old layout reads it back.
        if (!layout.fHasMaxScore()) {
            game::GG_STATISTIC& statistic = player.fGetStatistic();
            const float time = statistic.mMinLevelTime;
            const size_t at = record.find(std::string(reinterpret_cast<const char*>(&time), 4) +
                                          fLittle32(uint32_t(statistic.mMaxScore)));
            EXPECT_NE(at, std::string::npos);
            record.erase(at + 4, 4);
            statistic.mMaxScore = statistic.mScore;
        }
        save.bytes += record;
        save.ends.push_back(save.bytes.size());
        save.players.push_back(std::make_unique<GG_PLAYER>(player));
    }
    return save;
}

// The settings version the user's "game.xml" gives: "missing", "malformed" or "present".
uint32_t fVersionWithUserFile(const std::string& state) {
    pugi::xml_document product;
    product.load_string("<game><company value=\"Co\"/><product value=\"Pro\"/><edition value=\"pc\"/>"
                        "<lang value=\"en\"/></game>");
    game::GG_SETTINGS settings;
    EXPECT_TRUE(settings.fReadProduct(product.document_element()));
    const fs::path file = fs::path(settings.fGetUserFolder()) / "game.xml";
    fs::create_directories(file.parent_path());
    // The file is removed first, so each state starts from no user file.
    fs::remove(file);
    if (state == "present") {
        EXPECT_TRUE(settings.fSaveSettings());
    }
    // Malformed: the version element breaks off before its closing quote, so the XML does not
    // parse.
    if (state == "malformed") fWriteBytes(file, "<game><version value=\"" + std::to_string(GG_SAVE_LAYOUT::kVERSION));
    // Only the present file reads successfully, and each state's resulting version is returned.
    EXPECT_EQ(settings.fReadUserSettings(), state == "present") << state;
    return settings.fGetVersion();
}

}  // namespace

// Damage as a lost write, a copy cut short or a bad sector leaves it, in a
// file of any layout, read whether the user's "game.xml" is missing,
// malformed or present: every player the file held whole comes back with
// all its pack and level records, and what is saved then reads whole.
TEST(KT_PLAYERS, DamagedFilesOfEveryLayoutKeepEveryWholePlayerWhateverTheSettingsSay) {
    std::vector<std::pair<std::string, uint32_t>> settings;
    for (const char* state : {"missing", "malformed", "present"})
        settings.emplace_back(state, fVersionWithUserFile(state));
    // 300 bytes of one repeated value, used after two good players in the damage list below.
    const std::string garbage(300, '\xA7');
    for (const bool inApp : {false, true})
        for (const uint32_t version : {GG_SAVE_LAYOUT::kVERSION, GG_SAVE_LAYOUT::kOLD_VERSION}) {
            const KS_LAYOUT_SAVE save = fLayoutSave({inApp, version});
            const std::string& good = save.bytes;
            const size_t half = good.size() / 2;
            // The number of players whose records end at or before the halfway cut, which is how
            // many a half file holds whole.
            const size_t wholeInHalf = size_t(
                std::count_if(save.ends.begin(), save.ends.end(), [half](size_t end) { return end <= half; }));
            std::string huge = good, badFirst = good, zeroFirst = good;
            // Offset 1+4+7 skips the flag, the name length and the seven bytes of the current
            // name, landing on the player count, which becomes 0xFFFFFFFF. Reading still ends at
            // the file's end with all three players.
            std::memset(&huge[1 + 4 + 7], 0xFF, 4);
            // A first byte that is neither 0 nor 1, or one cleared to 0, damages only the
            // current-player header, so all three players are still expected.
            badFirst[0] = '\x07';
            zeroFirst[0] = '\0';
            // The damaged bytes, and how many players they hold whole.
            const std::vector<std::tuple<const char*, std::string, size_t>> damages{
                {"none", good, 3},
                {"last byte cut", good.substr(0, good.size() - 1), 2},
                {"cut in half", good.substr(0, half), wholeInHalf},
                {"huge player count", huge, 3},
                {"two good players then garbage", good.substr(0, save.ends[1]) + garbage, 2},
                {"stray bytes after", good + "\x01\x02\x03", 3},
                {"bad first byte", badFirst, 3},
                {"first byte cleared", zeroFirst, 3}};
            // Each file is read both by its own edition and by the other one.
            for (const bool runningInApp : {inApp, !inApp}) {
                // The whole file as the running edition reads it with the file's own version.
                KT_PLAYERS clean;
                clean.fSetLayout({runningInApp, version});
                // The undamaged file read with its own version gives the dumps every damaged read
                // is compared against.
                ASSERT_TRUE(clean.fLoadBytes(good));
                std::vector<std::string> expected;
                for (const auto& player : clean.fGetPlayers()) expected.push_back(fDump(*player));
                // When the running edition matches the file's, the clean read must equal the
                // players fLayoutSave built.
                if (runningInApp == inApp) {
                    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(expected[i], fDump(*save.players[i]));
                }
                for (const auto& [state, running] : settings)
                    for (const auto& [damage, bytes, whole] : damages) {
                        const std::string what = std::string(damage) + ", in-app " + std::to_string(inApp) +
                                                 " version " + std::to_string(version) + ", running in-app " +
                                                 std::to_string(runningInApp) + ", game.xml " + state;
                        KT_PLAYERS list;
                        list.fSetLayout({runningInApp, running});
                        // Only the undamaged file may read as whole; every other damage must
                        // report false.
                        EXPECT_EQ(list.fLoadBytes(bytes), whole == 3 && damage == std::string("none")) << what;
                        const auto& read = list.fGetPlayers();
                        // At least the players held whole must come back, and they must come first
                        // and unchanged.
                        ASSERT_GE(read.size(), whole) << what;
                        for (size_t i = 0; i < whole; ++i)
                            EXPECT_EQ(fDump(*read[i]), expected[i]) << what << ", player " << i;
                        KT_PLAYERS back;
                        // The saved bytes must read whole even under the old version, the version
                        // a missing game.xml gives.
                        back.fSetLayout({runningInApp, GG_SAVE_LAYOUT::kOLD_VERSION});
                        EXPECT_TRUE(back.fLoadBytes(list.fSaveBytes())) << "saved, read with no game.xml: " << what;
                        // The names survive that round trip in the same order.
                        EXPECT_EQ(back.fGetNames(), list.fGetNames()) << what;
                    }
            }
        }
}

TEST(KT_PLAYERS, BytesInMemoryReadAndSaveAsTheFileDoesAndTouchNoFile) {
    SaveFolder f;
    const std::vector<std::string> saved = f.fSaveThree(kINAPP);
    const std::string good = fReadBytes(f.file);

    KT_PLAYERS list;
    list.fSetLayout(kINAPP);
    ASSERT_TRUE(list.fLoadBytes(good));
    EXPECT_FALSE(list.fWasDamaged());
    EXPECT_EQ(f.fLoadDumps(list), saved);
    EXPECT_EQ(list.fGetCurrent(), list.fFind(L"J\u00FCrgen"));
    // Bytes read clean save back identical to the file they came from.
    EXPECT_EQ(list.fSaveBytes(), good);
    // A list read from bytes is not loaded from a folder, so the fSave that follows must refuse.
    EXPECT_FALSE(list.fIsLoaded()) << "bytes in hand give no leave to overwrite a file";
    EXPECT_FALSE(list.fSave(f.folder));

    // Damaged bytes keep whole players and leave the folder as it was.
    KT_PLAYERS cut;
    cut.fSetLayout(kINAPP);
    // Cutting the last byte leaves the third player incomplete, so two players remain.
    EXPECT_FALSE(cut.fLoadBytes(good.substr(0, good.size() - 1)));
    EXPECT_TRUE(cut.fWasDamaged());
    EXPECT_EQ(cut.fGetCount(), 2u);
    // Damaged bytes in memory keep no backup and leave the file as it was.
    EXPECT_FALSE(fs::exists(f.kept));
    EXPECT_EQ(fReadBytes(f.file), good);

    KT_PLAYERS renamed;
    EXPECT_FALSE(renamed.fLoadBytes(testsupport::fFinding("players-duplicate-names.save")));
    EXPECT_TRUE(renamed.fWasDamaged());
    KT_PLAYERS back;
    // A list renamed because of duplicates saves bytes that read back clean with the same names.
    EXPECT_TRUE(back.fLoadBytes(renamed.fSaveBytes()));
    EXPECT_EQ(back.fGetNames(), renamed.fGetNames());
}

TEST(KT_PLAYERS, HostileCountsAndLengthsEndAtTheFilesEnd) {
    SaveFolder f;
    f.fSaveThree(kPLAIN);
    const std::string good = fReadBytes(f.file);
    // Every 4-byte window in turn set to a huge count or length.
    for (size_t at = 0; at + 4 <= good.size(); at += 3) {
        // An all-ones value, one just below the signed maximum, and a mid-sized one.
        for (uint32_t hostile : {0xFFFFFFFFu, 0x7FFFFFF0u, 0x00100000u}) {
            std::string bad = good;
            std::memcpy(&bad[at], &hostile, 4);
            fWriteBytes(f.file, bad);
            KT_PLAYERS list;
            list.fLoad(f.folder);
            // No count read from the file may produce more than the three players it really holds.
            EXPECT_LE(list.fGetCount(), 3u);
            if (list.fWasDamaged()) {
                // Whenever damage is reported, the backup holds the patched bytes exactly.
                EXPECT_EQ(fReadBytes(list.fGetKeptPath()), bad);
            }
        }
    }
}

TEST(KT_PLAYERS, DuplicateAndUndecodableNamesLoseNobodyAcrossASave) {
    SaveFolder f;
    // Stored names: two equal, two invalid UTF-8 ones that decode alike, and
    // a name the first rename would take.
    const std::vector<std::string> written{"Dup_A", "Dup_B", "Bad_1", "Bad_2", "Dup_A (2)"};
    const std::vector<std::pair<std::string, std::string>> patches{{"Dup_B", "Dup_A"},
                                                                   {"Bad_1", "Bad_\xFF"},
                                                                   {"Bad_2", "Bad_\xFE"}};
    {
        KT_PLAYERS list;
        list.fLoad(f.folder);
        for (size_t i = 0; i < written.size(); ++i)
            ASSERT_TRUE(list.fAddPlayer(fFullPlayer(written[i], int(i), kPLAIN)));
        ASSERT_TRUE(list.fSave(f.folder));
    }
    std::string bytes = fReadBytes(f.file);
    // Each patch overwrites a stored name in place: Dup_B becomes a second Dup_A, and the two Bad
    // names get bytes that are not valid UTF-8.
    for (const auto& [from, to] : patches) bytes.replace(bytes.find(from), from.size(), to);
    fWriteBytes(f.file, bytes);

    // The second Dup_A becomes "Dup_A (2)", the bad names decode alike to "Bad_" and "Bad_ (2)",
    // and the stored "Dup_A (2)" now clashes, so it becomes "Dup_A (2) (2)".
    const std::vector<std::wstring> names{L"Dup_A", L"Dup_A (2)", L"Bad_", L"Bad_ (2)", L"Dup_A (2) (2)"};
    std::vector<std::string> expected;
    for (size_t i = 0; i < names.size(); ++i) {
        // Each expected dump is the same full player under its expected name.
        auto player = fFullPlayer("", int(i), kPLAIN);
        player->fSetName(names[i]);
        expected.push_back(fDump(*player));
    }
    KT_PLAYERS list;
    EXPECT_FALSE(list.fLoad(f.folder)) << "a rename is damage";
    EXPECT_TRUE(list.fWasDamaged());
    EXPECT_EQ(fReadBytes(f.kept), bytes) << "the file as written is kept";
    EXPECT_EQ(list.fGetNames(), names);
    EXPECT_EQ(f.fLoadDumps(list), expected);
    ASSERT_TRUE(list.fSave(f.folder));
    const std::string saved = fReadBytes(f.file);

    KT_PLAYERS again;
    // The mended names are unique, so a second load renames nobody and the next save writes the
    // same bytes.
    EXPECT_TRUE(again.fLoad(f.folder)) << "nobody is renamed twice";
    EXPECT_FALSE(again.fWasDamaged());
    EXPECT_EQ(f.fLoadDumps(again), expected);
    ASSERT_TRUE(again.fSave(f.folder));
    EXPECT_EQ(fReadBytes(f.file), saved);
}

TEST(KT_PLAYERS, AFileWithDuplicatesFromFuzzingKeepsEveryone) {
    SaveFolder f;
    const std::string bytes = testsupport::fFinding("players-duplicate-names.save");
    ASSERT_FALSE(bytes.empty());
    fWriteBytes(f.file, bytes);
    KT_PLAYERS list;
    EXPECT_FALSE(list.fLoad(f.folder));
    // Duplicates in the found file are numbered from (2), and the current player stays the first
    // Ann.
    EXPECT_EQ(list.fGetNames(), (std::vector<std::wstring>{L"Ann", L"Ann (2)", L"Bad", L"Bad (2)"}));
    EXPECT_EQ(list.fGetCurrent(), list.fFind(L"Ann"));
    EXPECT_EQ(fReadBytes(f.kept), bytes);
    ASSERT_TRUE(list.fSave(f.folder));
    KT_PLAYERS again;
    EXPECT_TRUE(again.fLoad(f.folder));
    EXPECT_EQ(again.fGetNames(), list.fGetNames());
}

TEST(KT_PLAYERS, AFileOfManyEqualNamesReadsInLinearTime) {
    // One stored player repeated: every copy after the first needs a new
    // name. Trying each suffix from 2 again for every copy, or walking the
    // list for every player added, made this a hang for large files.
    KT_PLAYERS one;
    auto a = std::make_unique<GG_PLAYER>(kPLAIN);
    a->fSetName(L"A");
    ASSERT_TRUE(one.fAddPlayer(std::move(a)));
    // Clearing the current player makes the save's header five bytes long, which substr(5) then
    // drops to leave the record.
    one.fSetCurrent(nullptr);
    const std::string single = one.fSaveBytes();
    const std::string record = single.substr(5);
    constexpr uint32_t kCOPIES = 5000;
    // A header of no current player and a count of 5000, followed by 5000 copies of the record.
    std::string bytes(1, '\0');
    bytes.append(reinterpret_cast<const char*>(&kCOPIES), 4);
    for (uint32_t i = 0; i < kCOPIES; ++i) bytes += record;

    KT_PLAYERS list;
    EXPECT_FALSE(list.fLoadBytes(bytes)) << "renames are damage";
    ASSERT_EQ(list.fGetCount(), kCOPIES);
    const std::vector<std::wstring> names = list.fGetNames();
    EXPECT_EQ(names[0], L"A");
    EXPECT_EQ(names[1], L"A (2)");
    // The copies are numbered from (2), so the last one is "A (5000)".
    EXPECT_EQ(names[kCOPIES - 1], L"A (" + std::to_wstring(kCOPIES) + L")");
    KT_PLAYERS back;
    // Saving the renamed list gives a file that reads back clean with the same names.
    EXPECT_TRUE(back.fLoadBytes(list.fSaveBytes()));
    EXPECT_EQ(back.fGetNames(), names);

    // The file fuzzing found: 3000 players named "A".
    KT_PLAYERS found;
    EXPECT_FALSE(found.fLoadBytes(testsupport::fFinding("players-many-equal-names.save")));
    ASSERT_EQ(found.fGetCount(), 3000u);
    EXPECT_EQ(found.fGetNames().back(), L"A (3000)");

    // Long names that share their first 11 characters, each stored twice:
    // every rename cuts its name to the same start and tries the same
    // numbers, which a counter kept per whole name tried from 2 each time.
    constexpr uint32_t kPAIRS = 5000;
    std::string alike = std::string(1, '\0') + fLittle32(2 * kPAIRS);
    // The record starts with the name's four-byte length and the single byte A; each copy replaces
    // these with a long name.
    const std::string plain = record.substr(0, 4 + 1);  // the name "A" and its length
    for (uint32_t i = 0; i < 2 * kPAIRS; ++i) {
        // Names abcdefghijk1000 twice, then abcdefghijk1001 twice and so on, 5000 pairs in all.
        std::string name = "abcdefghijk" + std::to_string(1000 + i / 2);
        std::string copy = record;
        copy.replace(0, plain.size(), fLittle32(uint32_t(name.size())) + name);
        alike += copy;
    }
    KT_PLAYERS pairs;
    EXPECT_FALSE(pairs.fLoadBytes(alike));
    ASSERT_EQ(pairs.fGetCount(), 2 * kPAIRS);
    const std::vector<std::wstring> kept = pairs.fGetNames();
    EXPECT_EQ(std::set<std::wstring>(kept.begin(), kept.end()).size(), kept.size())
        << "everyone has a name of their own";
    // The second player, a duplicate of abcdefghijk1000, is cut to the eleven shared letters and
    // numbered (2).
    EXPECT_EQ(kept[1], L"abcdefghijk (2)");
    // No mended name is longer than kMAX_NAME.
    for (const std::wstring& name : kept) EXPECT_LE(name.size(), KT_PLAYERS::kMAX_NAME);
}

// A file of more players than the list keeps (each would get a record of
// every pack and picture): the first ones are read, the player is told and
// the whole file is kept aside; no player is added past the bound.
TEST(KT_PLAYERS, MorePlayersThanTheListKeepsAreReadUpToItAndTheFileKeptWhole) {
    SaveFolder f;
    KT_PLAYERS one;
    auto a = std::make_unique<GG_PLAYER>(kPLAIN);
    a->fSetName(L"A");
    ASSERT_TRUE(one.fAddPlayer(std::move(a)));
    one.fSetCurrent(nullptr);
    const std::string record = one.fSaveBytes().substr(5);
    // The count is one more than the list's bound, and one record more is appended to match it.
    std::string bytes = std::string(1, '\0') + fLittle32(KT_PLAYERS::kMAX_PLAYERS + 1);
    for (uint32_t i = 0; i <= KT_PLAYERS::kMAX_PLAYERS; ++i) bytes += record;
    fWriteBytes(f.file, bytes);

    KT_PLAYERS list;
    EXPECT_FALSE(list.fLoad(f.folder));
    // Reading stops at the bound, the whole file is kept aside and a notice is set.
    EXPECT_EQ(list.fGetCount(), KT_PLAYERS::kMAX_PLAYERS);
    EXPECT_EQ(fReadBytes(f.kept), bytes);
    EXPECT_NE(list.fTakeNotice(), "");
    auto more = std::make_unique<GG_PLAYER>(kPLAIN);
    more->fSetName(L"one more");
    // A full list refuses another player until one is removed.
    EXPECT_FALSE(list.fAddPlayer(std::move(more)));
    EXPECT_TRUE(list.fRemovePlayer(L"A"));
    more = std::make_unique<GG_PLAYER>(kPLAIN);
    more->fSetName(L"one more");
    EXPECT_TRUE(list.fAddPlayer(std::move(more)));
}

TEST(KT_PLAYERS, SavesOnlyOnceLoadedAndAFailedWriteKeepsTheOldFile) {
    SaveFolder f;
    f.fSaveThree(kPLAIN);
    const std::string good = fReadBytes(f.file);
    KT_PLAYERS notLoaded;
    notLoaded.fAddPlayer(fFullPlayer("x", 1, kPLAIN));
    // A list that was never loaded from the folder refuses to save and leaves the file untouched.
    EXPECT_FALSE(notLoaded.fSave(f.folder));
    EXPECT_EQ(fReadBytes(f.file), good);

    KT_PLAYERS list;
    ASSERT_TRUE(list.fLoad(f.folder));
    list.fRemovePlayer(L"p0");
    // A folder at the .tmp path makes every write fail until it is removed.
    fs::create_directory(f.file.string() + ".tmp");
    for (int save = 0; save < 2; ++save) {
        EXPECT_FALSE(list.fSave(f.folder));
        list.fNoteSaveFailed(f.folder);
        // The failure is told on the first attempt only; the second fNoteSaveFailed leaves the
        // notice empty.
        EXPECT_EQ(list.fTakeNotice().empty(), save == 1) << "told once";
    }
    EXPECT_EQ(fReadBytes(f.file), good);
    fs::remove(f.file.string() + ".tmp");
    EXPECT_TRUE(list.fSave(f.folder));
    // With the block gone, the save writes the list without p0.
    EXPECT_NE(fReadBytes(f.file), good);
}

TEST(KT_PLAYERS, NamesNoPlayerCouldTypeAreMendedInPlayAndKeptAsTheyWere) {
    SaveFolder f;
    // A name of 1,048,576 characters.
    const std::wstring mega(1 << 20, L'x');
    // An empty name, two huge names, one with both separators and control characters, and one
    // whose bytes are later made invalid UTF-8.
    const std::vector<std::wstring> stored{L"", mega, mega + L"y",
                                           L"a/b\\c\x07"
                                           L"d\x85",
                                           L"Bad_1"};
    {
        KT_PLAYERS list;
        list.fLoad(f.folder);
        for (size_t i = 0; i < stored.size(); ++i) {
            auto player = fFullPlayer("p" + std::to_string(i), int(i), kPLAIN);
            player->fSetName(stored[i]);
            list.fAddPlayer(std::move(player));
        }
        list.fSelect(mega);
        ASSERT_TRUE(list.fSave(f.folder));
    }
    std::string bytes = fReadBytes(f.file);
    bytes.replace(bytes.find("Bad_1"), 5, "Bad_\xFF");
    fWriteBytes(f.file, bytes);

    KT_PLAYERS list;
    EXPECT_FALSE(list.fLoad(f.folder));
    const std::wstring x15(15, L'x');
    // The empty name becomes "player" and the huge one is cut to 15 characters. The second huge
    // name cuts to the same 15, so it is cut to 11 and numbered " (2)". Separators and control
    // characters are dropped to leave "abcd", and the invalid byte is dropped to leave "Bad_".
    EXPECT_EQ(list.fGetNames(),
              (std::vector<std::wstring>{L"player", x15, std::wstring(11, L'x') + L" (2)", L"abcd", L"Bad_"}));
    EXPECT_EQ(list.fGetCurrent(), list.fFind(x15)) << "the current player is found by the mended name";
    EXPECT_EQ(fReadBytes(f.kept), bytes) << "the original keeps its bytes";
    // The notice counts the five players recovered.
    EXPECT_NE(list.fTakeNotice().find("5 players were recovered"), std::string::npos);
    ASSERT_TRUE(list.fSave(f.folder));
    KT_PLAYERS again;
    EXPECT_TRUE(again.fLoad(f.folder)) << "mended names read clean";
    EXPECT_EQ(again.fGetNames(), list.fGetNames());
}

TEST(KT_PLAYERS, WhatIsNoRegularFileIsMovedAsideUnreadAndEveryDamagedOriginalIsKept) {
    SaveFolder f;
    f.fSaveThree(kPLAIN);
    const std::string good = fReadBytes(f.file);
    // A FIFO, and a link to a device that reads without end.
    for (int kind = 0; kind < 2; ++kind) {
        fs::remove(f.file);
        // Kind 0 puts a FIFO in the file's place, and kind 1 a link to a device that never ends.
        if (kind == 0) ASSERT_EQ(mkfifo(f.file.c_str(), 0644), 0);
        else fs::create_symlink("/dev/zero", f.file);
        KT_PLAYERS list;
        // Opened or read, either would never return: the test's bound ends it.
        EXPECT_FALSE(list.fLoad(f.folder));
        EXPECT_TRUE(list.fWasDamaged());
        const fs::path kept = list.fGetKeptPath();
        // Each kind is kept under the next free number, .1.bak and then .2.bak.
        EXPECT_EQ(kept, fs::path(f.folder) / ("players.save." + std::to_string(kind + 1) + ".bak"));
        EXPECT_TRUE(kind == 0 ? fs::is_fifo(kept) : fs::is_symlink(kept)) << "the node itself is kept";
        EXPECT_EQ(list.fTakeNotice(), "The players file is not a regular file: no player was recovered.\n"
                                      "The original is kept as \"" +
                                          kept.string() + "\".");
        EXPECT_TRUE(list.fSave(f.folder));
        // symlink_status looks at the path itself, so the save must leave a regular file there,
        // not a link.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.file)));
    }

    // Two damaged starts in a row keep both originals; the same damage
    // again keeps no second copy.
    for (const size_t cut : {good.size() - 1, good.size() - 2, good.size() - 2}) {
        // Two different cuts give .3.bak and .4.bak; repeating the second cut finds the same
        // damage already kept, so no .5.bak appears.
        fWriteBytes(f.file, good.substr(0, cut));
        KT_PLAYERS list;
        // Opened or read, either would never return: the test's bound ends it.
        EXPECT_FALSE(list.fLoad(f.folder));
    }
    EXPECT_EQ(fReadBytes(fs::path(f.folder) / "players.save.3.bak"), good.substr(0, good.size() - 1));
    EXPECT_EQ(fReadBytes(fs::path(f.folder) / "players.save.4.bak"), good.substr(0, good.size() - 2));
    EXPECT_FALSE(fs::exists(fs::path(f.folder) / "players.save.5.bak"));
}

TEST(KT_PLAYERS, ALinkStaysALinkAndAFolderInTheFilesPlaceHoldsSavesUntilItIsGone) {
    SaveFolder f;
    const fs::path target = fs::path(f.folder) / "elsewhere" / "mine.save";
    fs::create_directories(target.parent_path());
    // A relative link to a file that does not exist yet.
    fs::create_symlink("elsewhere/mine.save", f.file);
    KT_PLAYERS linked;
    EXPECT_FALSE(linked.fLoad(f.folder));
    EXPECT_NE(linked.fTakeNotice().find("which is missing"), std::string::npos);
    linked.fAddPlayer(fFullPlayer("Ann", 1, kPLAIN));
    ASSERT_TRUE(linked.fSave(f.folder));
    // The save writes through the link to its target, and the link itself stays.
    EXPECT_TRUE(fs::is_symlink(f.file)) << "not replaced";
    EXPECT_NE(fReadBytes(target).find("Ann"), std::string::npos);
    KT_PLAYERS through;
    EXPECT_TRUE(through.fLoad(f.folder));

    fs::remove(f.file);
    // A folder with contents in the file's place, which a save must not remove.
    fs::create_directories(f.file / "inside");
    KT_PLAYERS list;
    EXPECT_FALSE(list.fLoad(f.folder));
    EXPECT_NE(list.fTakeNotice().find("is a folder"), std::string::npos);
    list.fAddPlayer(fFullPlayer("Bob", 2, kPLAIN));
    // The save fails while the folder is there, and no further notice is given because the load
    // already said saves would wait.
    EXPECT_FALSE(list.fSave(f.folder));
    list.fNoteSaveFailed(f.folder);
    EXPECT_EQ(list.fTakeNotice(), "") << "the start said saves wait";
    EXPECT_TRUE(fs::exists(f.file / "inside"));
    fs::remove_all(f.file);
    // Once the folder is gone, the next save writes Bob.
    EXPECT_TRUE(list.fSave(f.folder));
    EXPECT_NE(fReadBytes(f.file).find("Bob"), std::string::npos);
}

TEST(KT_PLAYERS, AnOriginalThatCannotBeKeptHoldsSavesAndEachSaveTriesAgain) {
    SaveFolder f;
    f.fSaveThree(kPLAIN);
    // A folder whose path leaves room for "players.save.tmp" but not for
    // "players.save.1.bak": the copy fails even where permissions do not.
    std::string deep = f.folder;
    while (deep.size() + 200 < 4070) deep += std::string(190, 'd') + "/";
    deep += std::string(4079 - deep.size() - 1, 'e') + "/";
    ASSERT_EQ(deep.size(), 4079u);
    fs::create_directories(deep);
    // The first 40 bytes of a good save, so the file reads as damaged.
    const std::string cut = fReadBytes(f.file).substr(0, 40);
    fWriteBytes(deep + "players.save", cut);
    KT_PLAYERS list;
    EXPECT_FALSE(list.fLoad(deep));
    // The original could not be copied, so no kept path is given and saves are held back.
    EXPECT_EQ(list.fGetKeptPath(), "");
    EXPECT_NE(list.fTakeNotice().find("could not be kept aside,\nso nothing is saved until it can be"),
              std::string::npos);
    EXPECT_FALSE(list.fSave(deep));
    // The refused save leaves the cut file untouched.
    EXPECT_EQ(fReadBytes(deep + "players.save"), cut);
    // The same folder by a shorter path: now there is room.
    const fs::path near = fs::path(f.folder) / "near";
    // The link reaches the same deep folder by a short path, so the backup now fits.
    fs::create_directory_symlink(deep, near);
    list.fAddPlayer(fFullPlayer("Cy", 3, kPLAIN));
    ASSERT_TRUE(list.fSave(near.string() + "/"));
    // The first save through the short path keeps the original first, then writes the new players.
    EXPECT_EQ(fReadBytes(near / "players.save.1.bak"), cut);
    EXPECT_NE(list.fTakeNotice().find("now kept as"), std::string::npos);
    EXPECT_NE(fReadBytes(near / "players.save").find("Cy"), std::string::npos);
}

TEST(KT_PLAYERS, ListRules) {
    KT_PLAYERS list;
    ASSERT_TRUE(list.fAddPlayer(fFullPlayer("a", 0, kPLAIN)));
    EXPECT_EQ(list.fGetCurrent(), list.fFind(L"a")) << "the first player becomes current";
    EXPECT_FALSE(list.fAddPlayer(fFullPlayer("a", 1, kPLAIN))) << "names are unique";
    // Names differing only in case are distinct.
    EXPECT_TRUE(list.fAddPlayer(fFullPlayer("A", 1, kPLAIN))) << "and compared exactly";
    EXPECT_EQ(list.fGetNames(), (std::vector<std::wstring>{L"a", L"A"}));
    EXPECT_FALSE(list.fSelect(L"b"));
    EXPECT_TRUE(list.fSelect(L"A"));
    EXPECT_TRUE(list.fRemovePlayer(L"A"));
    // Removing the current player leaves none current, and removing it again fails.
    EXPECT_EQ(list.fGetCurrent(), nullptr) << "removing the current player leaves nobody current";
    EXPECT_FALSE(list.fRemovePlayer(L"A"));
    EXPECT_TRUE(list.fSetCurrent(list.fFind(L"a")));
    // Passing no player answers false yet still leaves nobody current.
    EXPECT_FALSE(list.fSetCurrent(nullptr));
    EXPECT_EQ(list.fGetCurrent(), nullptr);
}

TEST(GG_PLAYER, CopiesAreDeepAndTheirHeartsBelongToTheCopy) {
    testsupport::FakeClock clock;
    auto original = fFullPlayer("t", 0, kPLAIN);
    GG_PLAYER copy(*original);
    EXPECT_EQ(fDump(copy), fDump(*original));
    // A copy's hearts point at the copy, not at the original.
    EXPECT_EQ(copy.fGetHealth().fGetOwner(), &copy);
    copy.fFindLevel(0, 1)->fSetStars(3);
    // Changing the copy's level leaves the original's stars as they were.
    EXPECT_NE(original->fFindLevel(0, 1)->fGetStars(), 3);
    // The copy refills up to its own maximum.
    copy.fSetItemCount("health", 20);
    copy.fGetHealth().fClearQueue();
    while (copy.fGetHealth().fAddHeart()) {
    }
    EXPECT_EQ(copy.fGetHealth().fGetCount(), 20);
}

TEST(GG_PLAYER, XmlKeepsDefaultsForAbsentKeysAndDropsPacksWithoutLevelIds) {
    pugi::xml_document d;
    d.load_string(
        "<player name=\"n\"><packs><pack id=\"0\"><level id=\"1\"/><level id=\"2\" lock=\"0\"/></pack>"
        "<pack id=\"1\"><level stars=\"2\"/></pack><pack id=\"2\" lock=\"1\" InAppKey=\"k\"/></packs></player>");
    GG_PLAYER player(kINAPP);
    player.fLoadXml(d.document_element());
    EXPECT_EQ(player.fGetSoundVolume(), 50.0f);
    EXPECT_TRUE(player.fGetGameCursor());
    // Pack 1 is dropped because its only level has no id, which leaves packs 0 and 2.
    ASSERT_EQ(player.fGetPacks().size(), 2u);
    const game::GG_LEVEL_RECORD* first = player.fFindLevel(0, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->fIsOpen()) << "an absent lock keeps the level locked";
    EXPECT_TRUE(player.fFindLevel(0, 2)->fIsOpen());
    // A level's index is its position in the pack, so level id 2 is at index 1.
    EXPECT_EQ(player.fFindLevel(0, 2)->fGetIndex(), 1);
    EXPECT_EQ(player.fFindPack(1), nullptr);
    // In the in-app layout, pack 2 with its lock and InAppKey reads as paid, and pack 0 does not.
    EXPECT_TRUE(player.fFindPack(2)->fIsPaid());
    EXPECT_FALSE(player.fFindPack(0)->fIsPaid());
}

TEST(GG_PLAYER, DefaultTemplatesGiveEveryPackAndAnOpenFirstLevel) {
    for (const char* name : {"player.xml", "player_inapp.xml"}) {
        const std::string path = std::string(NONOGRAM_SOURCE_DIR) + "/content/data/share/main/other/" + name;
        pugi::xml_document d;
        ASSERT_TRUE(d.load_file(path.c_str())) << path;
        GG_PLAYER player(std::string(name) == "player.xml" ? kPLAIN : kINAPP);
        player.fLoadXml(d.document_element());
        // The templates name their player "player".
        EXPECT_EQ(player.fGetName(), L"player");
        ASSERT_EQ(player.fGetPacks().size(), 4u);
        for (const auto& pack : player.fGetPacks()) EXPECT_EQ(pack->fGetLevels().size(), 12u);
        EXPECT_TRUE(player.fFindLevel(0, 1)->fIsOpen());
        EXPECT_FALSE(player.fFindLevel(0, 2)->fIsOpen());
        EXPECT_GT(player.fGetItemCount("errors"), 0);
        EXPECT_GT(player.fGetHealth().fGetCount(), 0);
        // A template player starts with as many hearts as its health item allows.
        EXPECT_EQ(player.fGetHealth().fGetCount(), player.fGetItemCount("health"));
    }
}
