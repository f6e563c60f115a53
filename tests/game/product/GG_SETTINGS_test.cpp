/*
 * Tests the product settings and the edition reader, from parsing one edition entry up to loading
 * the built PC content. fEdition builds edition XML with every required child, or with one left
 * out, and fParse turns text into a pugixml root element. The Settings helper reads a fixed
 * product file, so each test gets a user folder under the application data path. The tests cover
 * edition fields and platform codes, the four product keys, the user folder, reading and saving
 * game.xml, skipping unchanged saves, and keeping unreadable user files aside. The last tests
 * mount resource lists and check the built content and the bars' edge image.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <pugixml.hpp>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/util/KF_XML.h"
#include "game/product/GG_SETTINGS.h"
#include "game/profile/KT_PLAYERS.h"
#include "game/progress/GG_PROGRESS.h"
#include "game/progress/KC_SHOP_ITEMS.h"
#include "game/progress/KC_TROPHIES.h"
#include "game/services/KC_LEADERBOARD_LIST.h"
#include "host/Image.h"
#include "support/BuiltContent.h"
#include "support/TestEnvironment.h"

namespace fs = std::filesystem;
using game::GG_EDITION;
using game::GG_SETTINGS;

namespace {

// The children an edition must have. fEdition writes each of them, and the refusal test drops each
// one in turn to show that any single missing child makes fRead fail.
const char* const kREQUIRED[] = {"scenes", "store",    "tutorial",      "trophies",         "inapp",
                                 "ad",     "platform", "heart",         "pack_logic_stars", "store_button",
                                 "player", "free",     "default_player"};

// An edition entry with every required child, minus the one named.
std::string fEdition(const std::string& type, const std::string& without = "", const std::string& extra = "") {
    // For example, fEdition("pc", "tutorial") writes an edition of type pc with all twelve other
    // children and no tutorial.
    std::string text = "<edition type=\"" + type + "\">";
    for (const char* name : kREQUIRED) {
        // The default empty without matches no required name, so by default every child is
        // written.
        if (without == name) continue;
        const std::string n = name;
        // platform takes a type attribute, the five flags take param "true", and each remaining
        // child takes a file attribute. For example, scenes in a mobile entry becomes file "other
        // scenes_mobile.xml".
        if (n == "platform") text += "<platform type=\"PC\"/>";
        else if (n == "heart" || n == "pack_logic_stars" || n == "store_button" || n == "free" || n == "default_player")
            text += "<" + n + " param=\"true\"/>";
        else text += "<" + n + " file=\"other " + n + "_" + type + ".xml\"/>";
    }
    return text + extra + "</edition>";
}

pugi::xml_node fParse(pugi::xml_document& document, const std::string& text) {
    // A parse failure is recorded but does not stop the test; the returned element is then an
    // empty node.
    EXPECT_TRUE(document.load_string(text.c_str()));
    return document.document_element();
}

std::string fReadFile(const fs::path& path) {
    // Opened in binary mode so the bytes compare exactly, including any prefix bytes the save
    // writes before the XML.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The exact element a saved user file must contain: kVERSION as decimal text, with the space
// before the slash that pugixml's default output writes.
std::string fVersionElement() { return "<version value=\"" + std::to_string(game::GG_SAVE_LAYOUT::kVERSION) + "\" />"; }

// Product settings with a user folder inside the test's own folder.
struct Settings : GG_SETTINGS {
    // Company Co and product Pro make the user folder "<app data>/Co/Pro/", as the folder test
    // checks.
    Settings() {
        pugi::xml_document d;
        EXPECT_TRUE(fReadProduct(fParse(d, "<game><company value=\"Co\"/><product value=\"Pro\"/>"
                                           "<edition value=\"pc\"/><lang value=\"en\"/></game>")));
    }
};

}  // namespace

TEST(GG_EDITION, ReadsTheFirstEntryOfItsTypeWithEveryField) {
    pugi::xml_document d;
    // An entry of another type comes first, and a pc entry with unusual values comes before a
    // second full pc entry. The values read back therefore show that fRead takes the first entry
    // of the requested type.
    const pugi::xml_node root = fParse(
        d,
        "<editions>" + fEdition("mobile") +
            "<edition type=\"pc\"><platform type=\"android\"/><scenes file=\"s\"/><store file=\"st\"/>"
            "<tutorial file=\"tu\"/><trophies file=\"tr\"/><inapp file=\"\"/><ad file=\"a\"/><player file=\"p\"/>"
            "<leaderboard file=\"l\"/><heart param=\"yes\"/><pack_logic_stars param=\"0\"/><store_button param=\"T\"/>"
            "<free param=\"false\"/><default_player param=\"1\"/><unlock_pack_immediately param=\"true\"/></edition>" +
            fEdition("pc") + "</editions>");
    GG_EDITION e;
    ASSERT_TRUE(e.fRead(root, "pc"));
    // The platform type android reads as code 3; fPlatformCode below maps OSX to 1, ios to 2, and
    // PC or an empty type to 0.
    EXPECT_EQ(e.mPlatform, 3);
    // Concatenating the file attributes checks them all at once in order: s, st, tu, tr, the empty
    // inapp, a, p and l.
    EXPECT_EQ(e.mScenes + e.mStore + e.mTutorial + e.mTrophies + e.mInApp + e.mAd + e.mPlayer + e.mLeaderboard,
              "ssttutrapl");
    // The flags read "yes", "T" and "1" as 1, and "0" and "false" as 0.
    EXPECT_EQ(e.mHeart, 1);
    EXPECT_EQ(e.mPackLogicStars, 0);
    EXPECT_EQ(e.mStoreButton, 1);
    EXPECT_EQ(e.mFree, 0);
    EXPECT_EQ(e.mDefaultPlayer, 1);
    EXPECT_EQ(e.mUnlockPackImmediately, 1);
    EXPECT_FALSE(e.fRead(root, "PC")) << "types compare exactly";
}

TEST(GG_EDITION, RefusesAMatchThatIsNoEditionOrLacksARequiredChild) {
    // Every other child is present in each pass, so the failure can only come from the one that
    // was dropped.
    for (const char* missing : kREQUIRED) {
        pugi::xml_document d;
        GG_EDITION e;
        EXPECT_FALSE(e.fRead(fParse(d, "<editions>" + fEdition("pc", missing) + "</editions>"), "pc")) << missing;
    }
    pugi::xml_document d;
    GG_EDITION e;
    // The first element carrying type pc is not an edition element. fRead refuses here instead of
    // moving on to the valid edition that follows it.
    EXPECT_FALSE(e.fRead(fParse(d, "<editions><other type=\"pc\"/>" + fEdition("pc") + "</editions>"), "pc"));
    // The same document is reused; load_string replaces whatever it held before.
    EXPECT_TRUE(e.fRead(fParse(d, "<editions>" + fEdition("pc") + "</editions>"), "pc"));
    EXPECT_TRUE(e.mLeaderboard.empty()) << "the leaderboard is optional";
    // unlock_pack_immediately is not part of fEdition's output, so it reads as 0.
    EXPECT_EQ(e.mUnlockPackImmediately, 0);
    EXPECT_EQ(GG_EDITION::fPlatformCode("OSX"), 1);
    EXPECT_EQ(GG_EDITION::fPlatformCode("ios"), 2);
    EXPECT_EQ(GG_EDITION::fPlatformCode(""), 0);
    EXPECT_EQ(GG_EDITION::fPlatformCode("PC"), 0);
}

TEST(GG_SETTINGS, ProductFileNeedsItsFourKeysAndIgnoresOthers) {
    const char* const keys[] = {"company", "product", "edition", "lang"};
    // Each pass writes three of the four keys, and fReadProduct must fail because of the one left
    // out.
    for (const char* missing : keys) {
        std::string text = "<game>";
        for (const char* key : keys)
            if (std::string(key) != missing) text += "<" + std::string(key) + " value=\"x\"/>";
        pugi::xml_document d;
        GG_SETTINGS s;
        EXPECT_FALSE(s.fReadProduct(fParse(d, text + "</game>"))) << missing;
    }
    pugi::xml_document d;
    GG_SETTINGS s;
    // The root's name is not checked and unknown keys are skipped, but fullscreen is read from the
    // product file as well.
    ASSERT_TRUE(s.fReadProduct(
        fParse(d, "<whatever><company value=\"C\"/><product value=\"P\"/><edition value=\"pc\"/>"
                  "<lang value=\"de\"/><fullscreen value=\"yes\"/><resolution value=\"1 2\"/></whatever>")));
    EXPECT_EQ(s.fGetCompany(), "C");
    EXPECT_EQ(s.fGetProduct(), "P");
    EXPECT_EQ(s.fGetEditionType(), "pc");
    EXPECT_EQ(s.fGetCurrentLanguage(), "de");
    EXPECT_TRUE(s.fIsFullscreen());
    // With no version element the settings keep the old save layout.
    EXPECT_EQ(s.fGetVersion(), game::GG_SAVE_LAYOUT::kOLD_VERSION);
}

TEST(GG_SETTINGS, UserFolderFollowsTheDataHomeAndNeverLeavesIt) {
    Settings s;
    const std::string home = KEL::fGetAppDataPath();
    EXPECT_EQ(s.fGetUserFolder(), home + "/Co/Pro/");
    // Each name would lead outside the folder or name no folder: a parent step, a separator of
    // either kind, or nothing at all. The folder nonogram then takes the company's place.
    for (const char* bad : {"../up", "a/b", "..", "", "x\\y"}) {
        pugi::xml_document d;
        const std::string text = std::string("<game><company value=\"") + bad +
                                 "\"/><product value=\"P\"/><edition value=\"e\"/><lang value=\"l\"/></game>";
        GG_SETTINGS t;
        ASSERT_TRUE(t.fReadProduct(fParse(d, text)));
        EXPECT_EQ(t.fGetUserFolder(), home + "/nonogram/P/") << bad;
    }
}

TEST(GG_SETTINGS, UserFileRoundTripsAndSetsTheSaveVersion) {
    Settings s;
    // A fresh Settings finds no user file, reports false and keeps the old layout.
    EXPECT_FALSE(s.fReadUserSettings()) << "first run: no file";
    EXPECT_EQ(s.fGetVersion(), game::GG_SAVE_LAYOUT::kOLD_VERSION);

    // A hand-written game.xml in the user folder shows what fReadUserSettings takes from it.
    const fs::path file = fs::path(s.fGetUserFolder()) / "game.xml";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "<game><fullscreen value=\"true\"/></game>";
    EXPECT_TRUE(s.fReadUserSettings());
    EXPECT_TRUE(s.fIsFullscreen());
    EXPECT_EQ(s.fGetVersion(), game::GG_SAVE_LAYOUT::kOLD_VERSION) << "no version element keeps the old layout";

    // Removing the company folder shows that the save creates any missing folders itself.
    fs::remove_all(fs::path(s.fGetUserFolder()).parent_path());
    s.fSetFullscreen(false);
    ASSERT_TRUE(s.fSaveSettings()) << "creates the folder";
    const std::string written = fReadFile(file);
    // The written file must begin with these three fixed bytes, ahead of the XML.
    EXPECT_EQ(written.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(written.find("<fullscreen value=\"false\" />"), std::string::npos) << written;
    EXPECT_NE(written.find(fVersionElement()), std::string::npos) << written;
    // The save goes through a .tmp file beside the target, and none may be left behind after a
    // success.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

    // A new Settings reads the saved file, which now names the current version, so that version
    // becomes the save layout.
    Settings back;
    ASSERT_TRUE(back.fReadUserSettings());
    EXPECT_FALSE(back.fIsFullscreen());
    EXPECT_EQ(back.fGetVersion(), game::GG_SAVE_LAYOUT::kVERSION);
}

TEST(GG_SETTINGS, AFailedSaveAnswersFalseAndKeepsTheOldFile) {
    Settings s;
    ASSERT_TRUE(s.fSaveSettings());
    const fs::path file = fs::path(s.fGetUserFolder()) / "game.xml";
    const std::string before = fReadFile(file);
    // A folder at the .tmp path makes the write aside fail, and the old game.xml must survive
    // unchanged.
    fs::create_directory(file.string() + ".tmp");  // the write aside cannot be opened
    s.fSetFullscreen(true);
    EXPECT_FALSE(s.fSaveSettings());
    EXPECT_EQ(fReadFile(file), before);

    fs::remove_all(fs::path(s.fGetUserFolder()).parent_path());
    // A regular file where the company folder belongs means the user folder cannot be created, so
    // the save answers false.
    std::ofstream(fs::path(s.fGetUserFolder()).parent_path()) << "a file where the folder goes";
    EXPECT_FALSE(s.fSaveSettings());
}

// A save syncs the disk; settings that did not change (a won picture saves
// the players) are not written again, and a changed one still is.
TEST(GG_SETTINGS, AFileThatAlreadySaysItIsNotWrittenAgain) {
    Settings s;
    ASSERT_TRUE(s.fSaveSettings());
    const fs::path file = fs::path(s.fGetUserFolder()) / "game.xml";
    // Replacing the file by renaming a new one over it gives a new inode, so an unchanged inode
    // shows the save did not rewrite the file.
    const auto inode = [&file] {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t first = inode();
    ASSERT_NE(first, ino_t(0));
    EXPECT_TRUE(s.fSaveSettings());
    EXPECT_EQ(inode(), first) << "not replaced";

    s.fSetFullscreen(!s.fIsFullscreen());
    EXPECT_TRUE(s.fSaveSettings());
    EXPECT_NE(inode(), first) << "a change is written";
    // Overwritten in place with XML that lacks the version, the file no longer matches the
    // settings, so the next save must write it again.
    std::ofstream(file) << "<game/>";
    EXPECT_TRUE(s.fSaveSettings());
    EXPECT_NE(fReadFile(file).find(fVersionElement()), std::string::npos) << "a file that says otherwise is mended";
}

TEST(GG_SETTINGS, AUserFileThatIsNotReadIsKeptAsideBeforeTheDefaultsAreWritten) {
    Settings s;
    const fs::path file = fs::path(s.fGetUserFolder()) / "game.xml";
    fs::create_directories(file.parent_path());
    const std::string malformed = "<game><fullscreen value=\"true\"";
    // Three kinds of user file that cannot be read: broken XML, a FIFO whose open would block, and
    // a symlink to a missing target.
    for (const char* kind : {"malformed", "fifo", "dangling"}) {
        fs::remove(file);
        if (kind[0] == 'm') std::ofstream(file) << malformed;
        else if (kind[0] == 'f') ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        else fs::create_symlink("elsewhere.xml", file);
        // Each kind must fail the read without hanging.
        EXPECT_FALSE(s.fReadUserSettings()) << kind << ": and nothing blocks";
        // The notice is handed out once; a second take returns empty.
        EXPECT_NE(s.fTakeUserNotice(), "") << kind;
        EXPECT_EQ(s.fTakeUserNotice(), "") << "once";
        ASSERT_TRUE(s.fSaveSettings()) << kind;
    }
    // The malformed file is kept as .1.bak and the FIFO as .2.bak. The dangling link is not moved;
    // its target is created and written through it.
    EXPECT_EQ(fReadFile(file.string() + ".1.bak"), malformed);
    EXPECT_TRUE(fs::is_fifo(file.string() + ".2.bak"));
    EXPECT_TRUE(fs::is_symlink(file)) << "a link stays, its file is written";
    EXPECT_NE(fReadFile(file.parent_path() / "elsewhere.xml").find(fVersionElement()), std::string::npos);
}

TEST(GG_SETTINGS, MountsTheListedFoldersAndTheLanguageFolder) {
    using testsupport::TestEnvironment;
    // Entry a names folder one and d names two. b names a folder that does not exist and c has no
    // value, and the expected mounted list shows both are skipped.
    TestEnvironment::fWriteFile("Resources/lists/resource_list.xml",
                                "<r><a value=\"one\"/><b value=\"missing\"/><c/><d value=\"two\"/></r>");
    TestEnvironment::fWriteFile("Resources/one/x.xml", "<x/>");
    TestEnvironment::fWriteFile("Resources/two/y.xml", "<y/>");
    TestEnvironment::fWriteFile("Resources/data/en/strings.xml", "<s/>");
    // The filesystem singleton is fetched so that it exists before the repository loads.
    KEL::KC_FILESYSTEM::fGetInstance();
    KEL::KC_REPOSITORY repository;
    ASSERT_EQ(repository.fLoad("lists"), 1);

    Settings s;
    // A list file the repository does not hold makes mounting fail.
    EXPECT_FALSE(s.fMountResources(repository, "lists nothing.xml"));
    ASSERT_TRUE(s.fMountResources(repository, "lists resource_list.xml"));
    EXPECT_EQ(s.fGetMountedFolders(), (std::vector<std::string>{"one", "two"}));
    // Repository names are a folder and a file separated by a space. The language folder data/en
    // is mounted alongside the listed folders.
    EXPECT_NE(repository.fFindByName("data/en strings.xml"), nullptr);
    EXPECT_NE(repository.fFindByName("two y.xml"), nullptr);
    // Mounting twice replaces the first set, so two folders remain rather than four.
    ASSERT_TRUE(s.fMountResources(repository, "lists resource_list.xml")) << "mounting again replaces";
    EXPECT_EQ(s.fGetMountedFolders().size(), 2u);

    s.fUnmountResources(repository);
    EXPECT_TRUE(s.fGetMountedFolders().empty());
    // After unmounting, files from the listed folders are no longer found.
    EXPECT_EQ(repository.fFindByName("two y.xml"), nullptr);

    fs::remove_all(TestEnvironment::fRoot() / "Resources/data/en");
    // Mounting fails without the language folder for the language en, and also when that folder is
    // empty.
    EXPECT_FALSE(s.fMountResources(repository, "lists resource_list.xml")) << "no language folder on the PC";
    fs::create_directories(TestEnvironment::fRoot() / "Resources/data/en");
    EXPECT_FALSE(s.fMountResources(repository, "lists resource_list.xml")) << "a language folder that holds nothing";
}

TEST(GG_SETTINGS, DefaultContentConfiguresThePcEdition) {
    const fs::path built = fs::path(NONOGRAM_BINARY_DIR) / "Resources";
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    // The built content is copied into the test's root, where the filesystem looks for Resources.
    fs::copy(built, testsupport::TestEnvironment::fRoot() / "Resources", fs::copy_options::recursive);
    KEL::KC_FILESYSTEM::fGetInstance();
    KEL::KC_REPOSITORY repository;
    // The global repository is set for this test and cleared at its end.
    KEL::kcREPOSITORY = &repository;
    // The root and "data" may list nothing of this content; the settings
    // read what the archives hold.
    (void)repository.fLoad("");
    (void)repository.fLoad("data");
    // Both archives open with the settings' archive password, and each load is expected to report
    // one.
    ASSERT_EQ(repository.fLoad("data/share/main/other", GG_SETTINGS::kARCHIVE_PASSWORD), 1);
    ASSERT_EQ(repository.fLoad("data/share/image/gui", GG_SETTINGS::kARCHIVE_PASSWORD), 1);

    GG_SETTINGS s;
    ASSERT_TRUE(s.fLoad(repository));
    const GG_EDITION& e = s.fGetEdition();
    EXPECT_EQ(s.fGetEditionType(), "pc");
    EXPECT_EQ(e.mPlatform, 0);
    // The PC edition's platform code is 0 and its heart, pack-star and default-player flags are
    // set, with no in-app purchases.
    EXPECT_TRUE(e.mHeart && e.mPackLogicStars && e.mDefaultPlayer);
    EXPECT_FALSE(s.fHasInApp());
    ASSERT_NE(s.fGetEarTile(), nullptr);
    // The ear tile wraps both ways; the ear line wraps only vertically, as the next test relies
    // on.
    EXPECT_TRUE(s.fGetEarTile()->mState.wrapU && s.fGetEarTile()->mState.wrapV);
    EXPECT_TRUE(!s.fGetEarLine()->mState.wrapU && s.fGetEarLine()->mState.wrapV);
    ASSERT_TRUE(s.fMountResources(repository));
    // After mounting, every file the edition names is found in the repository.
    for (const std::string& name : {e.mStore, e.mTrophies, e.mPlayer, e.mLeaderboard})
        EXPECT_NE(repository.fFindByName(name), nullptr) << name;
    KEL::KC_TROPHIES trophies;
    EXPECT_TRUE(trophies.fLoad(repository, e.mTrophies));
    KEL::KC_SHOP_ITEMS shop;
    EXPECT_TRUE(shop.fLoad(repository, e.mStore));
    EXPECT_FALSE(shop.fGetItems().empty());
    KEL::KC_LEADERBOARD_LIST leaderboards;
    ASSERT_TRUE(leaderboards.fLoad(repository, e.mLeaderboard));
    EXPECT_FALSE(leaderboards.fGetId("Score").empty());
    KEL::KT_PLAYERS players;
    // The progress is built from the settings, the players, trophies, shop and leaderboards loaded
    // above.
    game::GG_PROGRESS progress(s, players, trophies, shop, &leaderboards);
    ASSERT_TRUE(progress.fLoadPacksDescription(repository, nullptr));
    EXPECT_EQ(progress.fGetPacks().size(), 4u);
    pugi::xml_document* player = repository.fGetXml(e.mPlayer);
    ASSERT_NE(player, nullptr);
    // The player template is read from the root element of the edition's player file, and the
    // document is released afterwards.
    progress.fLoadTemplate(KEL::fFindElement(*player));
    repository.fReleaseXml(player);
    ASSERT_NE(progress.fCreatePlayer(L"player"), nullptr);
    // A newly created player has a record for each of the four packs in the description.
    for (const auto& pack : progress.fGetPacks()) EXPECT_NE(players.fGetCurrent()->fFindPack(pack->fGetId()), nullptr);
    s.fUnmountResources(repository);
    KEL::kcREPOSITORY = nullptr;
}

// The bars' edge line is repeated down a side bar and drawn out along a top
// or bottom bar (its last column stretched, as its sprite's wrap says), so
// only a picture of one colour reads the same both ways: a stripe down it
// shows as a tick at one end of a top bar, one across it as dashes down the
// sides (5:4, portrait and 1024x900 desktops have top and bottom bars).
TEST(GG_SETTINGS, TheBarsEdgeLineReadsTheSameAlongATopBarAndDownASide) {
    const fs::path built = fs::path(NONOGRAM_BINARY_DIR) / "Resources";
    ASSERT_TRUE(testsupport::BuiltContent::fCheckBuilt());
    // The copy goes with the test: a whole run of the suite shares one folder.
    const fs::path copy = testsupport::TestEnvironment::fRoot() / "Resources";
    // Gone removes the copied folder on every exit from the test, including a failed ASSERT's
    // early return.
    struct Gone {
        fs::path path;
        ~Gone() { fs::remove_all(path); }
    } gone{copy};
    // skip_existing leaves in place any files the root already holds.
    fs::copy(built, copy, fs::copy_options::recursive | fs::copy_options::skip_existing);
    KEL::KC_FILESYSTEM::fGetInstance();
    KEL::KC_REPOSITORY repository;
    KEL::kcREPOSITORY = &repository;
    ASSERT_EQ(repository.fLoad("data/share/image/gui", GG_SETTINGS::kARCHIVE_PASSWORD), 1);
    uint32_t size = 0;
    const uint8_t* png = repository.fGetRaw("data/share/image/gui ear_line.png", &size);
    ASSERT_NE(png, nullptr);
    host::GImage line;
    ASSERT_TRUE(host::fDecodeImage(png, size, line));
    repository.fReleaseRaw(png);
    KEL::kcREPOSITORY = nullptr;
    ASSERT_GT(line.width * line.height, 0);
    // Equal width and height make the line as thick along a top bar as down a side bar.
    EXPECT_EQ(line.width, line.height) << "as thick along a top bar as down a side";
    // Starting at byte 4, each channel of every later pixel is compared with the same channel of
    // the first pixel, so any second colour or alpha fails.
    for (size_t i = 4; i < line.rgba.size(); ++i)
        ASSERT_EQ(line.rgba[i], line.rgba[i % 4]) << "the line is not one flat colour at pixel " << i / 4;
}
