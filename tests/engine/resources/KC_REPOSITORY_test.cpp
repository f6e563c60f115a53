/*
 * Exercises KC_REPOSITORY, which mounts resource folders and zip archives as named groups and
 * turns their files on request into XML documents, raw bytes, textures or sounds. Each record
 * keeps a use count: getters raise it and releases lower it, and fCountLoaded acts as the sweep
 * that frees records left unused. The RepositoryTest fixture swaps the converters in
 * KS_RESOURCE_CONVERTERS for KS_FAKES, which log each call, and resets them afterwards. That lets
 * tests check the order of loads, releases and sound removals. Other tests cover name lookup by
 * "group file" names, remounting, damage reports that go through fErrorText and fTakeDamaged, and
 * two threads sharing one repository. RepositoryWithRenderer uses the default converters against a
 * real KC_RENDER, including deferred and ahead decoding controlled by KC_DECODE_MODE scopes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>
#include <thread>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/render/KC_RENDER.h"
#include "engine/resources/KC_DECODE_MODE.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/resources/KC_RESOURCE.h"
#include "engine/resources/KS_RESOURCE_CONVERTERS.h"
#include "engine/resources/TestArchives.h"
#include "host/Image.h"
#include "host/recording/RecordingDevice.h"
#include "support/SpoiledPicture.h"
#include "support/TestEnvironment.h"

using namespace KEL;
using testsupport::TestEnvironment;

namespace {

// Fake renderer and audio system that log what the repository asks of them.
struct KS_FAKES {
    // Every call to a fake converter appends one entry here, and tests compare the whole sequence.
    static inline std::vector<std::string> sLog;
    // The addresses of these eight bytes stand in as distinct texture handles, and handles are
    // reused after eight loads. sDefault's address is the shared default texture.
    static inline char sTextures[8];
    static inline char sDefault;
    static inline int sNextTexture = 0;
    static inline char sSounds[8];
    // Each sound slot remembers the bytes it was created from, so that fRemove can read them back
    // at removal time.
    static inline const uint8_t* sSoundBytes[8];
    static inline uint32_t sSoundSizes[8];
    static inline int sNextSound = 0;

    static KC_TEXTURE* fDefault() { return reinterpret_cast<KC_TEXTURE*>(&sDefault); }
    // Only buffers that start with "IMG" count as readable. Anything shorter or different is
    // logged as load-fail and answered with the default texture, never with null.
    static KC_TEXTURE* fLoad(const uint8_t* bytes, uint32_t size) {
        // "IMG" images are readable, anything else gives the default.
        if (size < 3 || std::memcmp(bytes, "IMG", 3) != 0) {
            sLog.push_back("load-fail");
            return fDefault();
        }
        sLog.push_back("load");
        return reinterpret_cast<KC_TEXTURE*>(&sTextures[sNextTexture++ % 8]);
    }
    static int32_t fRelease(KC_TEXTURE*) {
        sLog.push_back("release-texture");
        return 1;
    }
    // Buffers that do not start with "OggS" give null, and nothing is logged for them. The log
    // entry records the buffer count and whether the sound was asked for whole or streamed.
    static KC_SOUND* fCreate(const uint8_t* bytes, uint32_t size, int32_t buffers, bool whole) {
        if (size < 4 || std::memcmp(bytes, "OggS", 4) != 0) return nullptr;
        sLog.push_back("sound " + std::to_string(buffers) + (whole ? " whole" : " streamed"));
        const int slot = sNextSound++ % 8;
        sSoundBytes[slot] = bytes;
        sSoundSizes[slot] = size;
        return reinterpret_cast<KC_SOUND*>(&sSounds[slot]);
    }
    // The slot number is recovered from the handle's offset within sSounds. The first four bytes
    // of the sound's source are then read into the log, which only works if the repository has not
    // freed those bytes yet.
    static int32_t fRemove(KC_SOUND* sound) {
        // The sound may still read its bytes until it is gone.
        const int slot = static_cast<int>(reinterpret_cast<char*>(sound) - sSounds);
        sLog.push_back("remove " + std::string(reinterpret_cast<const char*>(sSoundBytes[slot]), 4));
        return 1;
    }
};

class RepositoryTest : public ::testing::Test {
protected:
    // The filesystem instance is obtained first, and the Resources folder is emptied so each test
    // mounts only the files it writes. The error text is cleared because tests compare it exactly.
    void SetUp() override {
        KC_FILESYSTEM::fGetInstance();
        TestEnvironment::fEmptyFolder("Resources");
        KS_RESOURCE_CONVERTERS& services = KS_RESOURCE_CONVERTERS::fGet();
        services.fLoadTexture = &KS_FAKES::fLoad;
        services.fReleaseTexture = &KS_FAKES::fRelease;
        services.fDefaultTexture = &KS_FAKES::fDefault;
        services.fCreateSound = &KS_FAKES::fCreate;
        services.fRemoveSound = &KS_FAKES::fRemove;
        KS_FAKES::sLog.clear();
        fErrorText().clear();
    }
    // Restores the default converters so no other test calls into KS_FAKES.
    void TearDown() override { KS_RESOURCE_CONVERTERS::fGet().fReset(); }

    // Paths are relative to Resources, the folder the repository mounts from.
    static void fWrite(const std::string& relative, const std::string& bytes) {
        TestEnvironment::fWriteFile("Resources/" + relative, bytes);
    }

    KC_REPOSITORY mRepository;
};

}  // namespace

TEST_F(RepositoryTest, XmlConvertsOnceAndCountsUses) {
    fWrite("data/doc.xml", "<root value=\"3\"/>");
    // A folder mount returns 1 on success.
    ASSERT_EQ(mRepository.fLoad("data"), 1);

    pugi::xml_document* first = mRepository.fGetXml("doc.xml");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->child("root").attribute("value").as_int(), 3);
    // The prefixed name "data doc.xml" reaches the same record, so the file is converted once and
    // both calls return the same pointer.
    EXPECT_EQ(mRepository.fGetXml("data doc.xml"), first) << "converted once";
    KC_RESOURCE* record = mRepository.fFindByKey(first);
    ASSERT_NE(record, nullptr);
    // Each successful getter adds one use, so two lookups give 2.
    EXPECT_EQ(record->mUses, 2);
    EXPECT_EQ(record->fGetKind(), KC_RESOURCE::kXml);

    // fCountLoaded does not sweep or count a record that is still in use.
    EXPECT_EQ(mRepository.fCountLoaded(), 0) << "still in use";
    EXPECT_EQ(mRepository.fReleaseXml(first), 1);
    EXPECT_EQ(mRepository.fGetFreedCount(), 0u);
    // The freed count rises to 1 only when this second release brings the uses to zero.
    EXPECT_EQ(mRepository.fReleaseXml(first), 1);
    EXPECT_EQ(mRepository.fGetFreedCount(), 1u);
    EXPECT_EQ(mRepository.fReleaseXml(first), 0) << "never below zero";
    EXPECT_EQ(record->mUses, 0);

    // This sweep counts the unused record and frees it. Afterwards the record still exists but has
    // no key and is no longer loaded.
    EXPECT_EQ(mRepository.fCountLoaded(), 1);
    EXPECT_FALSE(record->fIsLoaded());
    EXPECT_EQ(record->fGetKey(), nullptr);
    EXPECT_EQ(mRepository.fFindByKey(first), nullptr);
    // Once swept, the document pointer no longer matches any record, so releasing it gives -1
    // rather than 0.
    EXPECT_EQ(mRepository.fReleaseXml(first), -1) << "a freed key is unknown";
    EXPECT_NE(mRepository.fGetXml("doc.xml"), nullptr) << "loads again after a sweep";
}

TEST_F(RepositoryTest, FailedLoadsLeaveTheRecordEmptyAndRetry) {
    // Malformed XML is found and kept as a record, but the conversion fails and leaves it of kind
    // kNothing without a key.
    fWrite("data/bad.xml", "<root><open></root>");
    ASSERT_EQ(mRepository.fLoad("data"), 1);
    EXPECT_EQ(mRepository.fGetXml("bad.xml"), nullptr);
    KC_RESOURCE* record = mRepository.fFindByName("bad.xml");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fGetKind(), KC_RESOURCE::kNothing);
    EXPECT_EQ(record->fGetKey(), nullptr);
    EXPECT_FALSE(record->fIsLoaded());

    fWrite("data/bad.xml", "<root/>");
    // The record is not marked bad for good: once the file on disk is fixed, the next getter
    // converts it.
    EXPECT_NE(mRepository.fGetXml("bad.xml"), nullptr) << "a later getter retries";

    // The file vanished after mounting: the load error is reported.
    fWrite("data/gone.xml", "<x/>");
    ASSERT_EQ(mRepository.fLoad("data"), 1);
    std::filesystem::remove(TestEnvironment::fRoot() / "Resources/data/gone.xml");
    EXPECT_EQ(mRepository.fGetXml("gone.xml"), nullptr);
    // The error names the file under Resources/ where the repository expected it.
    EXPECT_EQ(fErrorText(), "File cannot be read: Resources/data/gone.xml");
    EXPECT_EQ(mRepository.fFindByName("gone.xml")->fGetKey(), nullptr);
}

TEST_F(RepositoryTest, GettersOfAnotherKindLeaveAConvertedRecordAlone) {
    fWrite("data/doc.xml", "<root/>");
    fWrite("data/raw.bin", "0123456789");
    ASSERT_EQ(mRepository.fLoad("data"), 1);
    pugi::xml_document* document = mRepository.fGetXml("doc.xml");
    ASSERT_NE(document, nullptr);
    // Asking for another kind returns null for raw and sound. The texture getter answers with the
    // default instead. None of the three adds a use to the XML record.
    EXPECT_EQ(mRepository.fGetRaw("doc.xml"), nullptr);
    EXPECT_EQ(mRepository.fGetSound("doc.xml", true, 2), nullptr);
    EXPECT_EQ(mRepository.fGetTexture("doc.xml"), KS_FAKES::fDefault());
    EXPECT_EQ(mRepository.fFindByKey(document)->mUses, 1);
    // A release of the wrong kind returns -1 and leaves the use count alone.
    EXPECT_EQ(mRepository.fReleaseRaw(document), -1) << "a release of another kind changes nothing";
    EXPECT_EQ(mRepository.fFindByKey(document)->mUses, 1);

    uint32_t size = 0;
    uint8_t* raw = mRepository.fGetRaw("raw.bin", &size);
    ASSERT_NE(raw, nullptr);
    // Files read from a folder carry one extra zero byte, so ten bytes on disk come back as 11.
    EXPECT_EQ(size, 11u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), size), std::string("0123456789\0", 11));
    EXPECT_EQ(mRepository.fGetXml("raw.bin"), nullptr);
    EXPECT_EQ(mRepository.fReleaseRaw(raw), 1);
}

TEST_F(RepositoryTest, TexturesFallBackToTheDefault) {
    fWrite("gfx/a.png", "IMG a");
    fWrite("gfx/broken.png", "not an image");
    ASSERT_EQ(mRepository.fLoad("gfx"), 1);

    // Each stand-in is told through the error slot, naming the picture's file.
    EXPECT_EQ(mRepository.fGetTexture("missing.png"), KS_FAKES::fDefault());
    EXPECT_EQ(fErrorText(), "Picture missing: Resources/missing.png");
    EXPECT_EQ(mRepository.fGetTexture("broken.png"), KS_FAKES::fDefault());
    EXPECT_EQ(fErrorText(), "Picture cannot be read: Resources/gfx/broken.png");
    KC_RESOURCE* broken = mRepository.fFindByName("broken.png");
    // The default texture is shared, so a record that received it does not count as loaded and
    // holds no key.
    EXPECT_FALSE(broken->fIsLoaded()) << "the shared default is not owned by the record";
    EXPECT_EQ(broken->fGetKey(), nullptr);
    EXPECT_EQ(mRepository.fReleaseTexture(KS_FAKES::fDefault()), 0) << "releasing the default changes nothing";

    KC_TEXTURE* texture = mRepository.fGetTexture("a.png");
    EXPECT_NE(texture, KS_FAKES::fDefault());
    // fGetResource returns the record behind a name, and the uses here are 2: one from fGetTexture
    // just above and one from fGetResource.
    KC_RESOURCE* record = mRepository.fGetResource("gfx a.png");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->fGetKey(), texture);
    EXPECT_EQ(record->mUses, 2);
    EXPECT_EQ(mRepository.fGetResource("broken.png"), broken) << "the record, though its image is unreadable";
    // broken.png's failed getter added no use.
    EXPECT_EQ(broken->mUses, 0);
    EXPECT_EQ(mRepository.fGetResource("missing.png"), nullptr);

    mRepository.fReleaseTexture(texture);
    mRepository.fReleaseTexture(texture);
    // The sweep counts a.png, now released twice, and also broken.png, which was never loaded.
    EXPECT_EQ(mRepository.fCountLoaded(), 2) << "every unused record counts, loaded or not";
    // The log reads: missing.png never reaches the converter; broken.png fails; a.png loads;
    // broken.png fails again when fGetResource retries it; and the sweep releases only a.png's
    // texture.
    EXPECT_EQ(KS_FAKES::sLog, (std::vector<std::string>{"load-fail", "load", "load-fail", "release-texture"}))
        << "a failed image is tried again by the next getter";

    // Without a renderer every texture is the default, and nothing is loaded.
    KS_RESOURCE_CONVERTERS::fGet().fLoadTexture = nullptr;
    EXPECT_EQ(mRepository.fGetTexture("a.png"), KS_FAKES::fDefault());
    EXPECT_FALSE(record->fIsLoaded());
}

TEST_F(RepositoryTest, SoundsAreRemovedBeforeTheirBytesAreFreed) {
    fWrite("sfx/click.ogg", "OggS click");
    fWrite("sfx/noise.ogg", "noise");
    ASSERT_EQ(mRepository.fLoad("sfx"), 1);

    // The bytes lack the OggS header, so fCreate returns null and the record is left without a
    // key.
    EXPECT_EQ(mRepository.fGetSound("noise.ogg", true, 2), nullptr);
    EXPECT_EQ(mRepository.fFindByName("noise.ogg")->fGetKey(), nullptr);

    // The second getter returns the same handle and creates nothing new, so the log shows a single
    // creation with 3 buffers, streamed.
    KC_SOUND* sound = mRepository.fGetSound("click.ogg", false, 3);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(mRepository.fGetSound("click.ogg", false, 3), sound);
    // "OggS click" is 10 bytes, and the folder adds its trailing zero to make 11.
    EXPECT_EQ(KS_FAKES::sSoundSizes[0], 11u) << "folder bytes carry their extra zero";
    mRepository.fReleaseSound(sound);
    // After the first release the sound is still held once, so the sweep counts only noise.ogg.
    EXPECT_EQ(mRepository.fCountLoaded(), 1) << "the unreadable sound, unused";
    mRepository.fReleaseSound(sound);
    EXPECT_EQ(mRepository.fCountLoaded(), 2);
    // The remove entry reading "OggS" shows the sound was removed while its source bytes were
    // still readable.
    EXPECT_EQ(KS_FAKES::sLog, (std::vector<std::string>{"sound 3 streamed", "remove OggS"}));
}

TEST_F(RepositoryTest, NamesResolveByTheirBlanks) {
    fWrite("same.xml", "<main/>");
    fWrite("data/same.xml", "<data/>");
    fWrite("data/only.xml", "<only/>");
    fWrite("other/only.xml", "<other/>");
    fWrite("with blank", "<blank/>");
    // An empty name mounts Resources itself as the main map. Named groups follow in the order they
    // are mounted.
    ASSERT_EQ(mRepository.fLoad(""), 1);
    ASSERT_EQ(mRepository.fLoad("data"), 1);
    ASSERT_EQ(mRepository.fLoad("other"), 1);

    auto root = [&](const std::string& name) {
        pugi::xml_document* document = mRepository.fGetXml(name);
        return document ? std::string(document->document_element().name()) : std::string("null");
    };
    // A name without a group searches the main map first and then each group in mount order, so
    // the main same.xml wins.
    EXPECT_EQ(root("same.xml"), "main") << "the main map comes first";
    EXPECT_EQ(root("data same.xml"), "data");
    EXPECT_EQ(root("only.xml"), "only") << "then groups in mount order";
    EXPECT_EQ(root("other only.xml"), "other");
    // A leading word that names a mounted group limits the search to that group, even if the main
    // map holds the file.
    EXPECT_EQ(root("other same.xml"), "null") << "a mounted group is searched alone";
    // "with" is not a mounted group, so the whole name including its blank is looked up.
    EXPECT_EQ(root("with blank"), "blank") << "an unmounted first word falls back to the whole name";
    // "data" is a group, but "a b" is not a file in it. Names with two blanks find nothing.
    EXPECT_EQ(root("data a b"), "null");
    EXPECT_EQ(mRepository.fFindByName("a b c"), nullptr);
    // The main map does not appear among the group names.
    EXPECT_EQ(mRepository.fGetGroupNames(), (std::vector<std::string>{"data", "other"}));
}

TEST_F(RepositoryTest, MountingListsAndMain) {
    // A null name fails. An empty Resources folder gives 0 and sets its own error text.
    EXPECT_EQ(mRepository.fLoad(nullptr), -1);
    EXPECT_EQ(mRepository.fLoad(""), 0) << "an empty resources folder";
    EXPECT_EQ(fErrorText(), "Main repository is empty");
    // Both a folder that does not exist and one that is empty fail to mount, and neither becomes a
    // group.
    EXPECT_EQ(mRepository.fLoad("missing"), -1);
    TestEnvironment::fMakeFolder("Resources/empty");
    EXPECT_EQ(mRepository.fLoad("empty"), -1);
    EXPECT_TRUE(mRepository.fGetGroupNames().empty());

    fWrite("list/a.xml", "<a/>");
    fWrite("list/b.xml", "<b/>");
    ASSERT_EQ(mRepository.fLoad("list"), 1);
    // Remounting a group whose entry count has not changed returns -110 and keeps the old records.
    EXPECT_EQ(mRepository.fLoad("list"), -110) << "same number of entries";
    KC_RESOURCE* before = mRepository.fFindByName("a.xml");
    pugi::xml_document* held = mRepository.fGetXml("b.xml");
    ASSERT_NE(held, nullptr);

    fWrite("list/c.xml", "<c/>");
    fWrite("list/b.xml", "<b2/>");
    // A changed entry count makes the mount take effect again. That replaces every record in the
    // group, so b.xml's new content is read the next time it is asked for.
    EXPECT_EQ(mRepository.fLoad("list"), 1) << "a new file mounts again";
    EXPECT_NE(mRepository.fFindByName("a.xml"), before) << "records replaced";
    EXPECT_NE(mRepository.fFindByName("c.xml"), nullptr);
    EXPECT_EQ(std::string(mRepository.fGetXml("b.xml")->document_element().name()), "b2");

    // The replaced document stays valid for its user until given back.
    EXPECT_EQ(std::string(held->document_element().name()), "b");
    // Releasing the document from a replaced record still works. The sweep then frees that
    // document without adding it to the count.
    EXPECT_EQ(mRepository.fReleaseXml(held), 1);
    EXPECT_EQ(mRepository.fCountLoaded(), 2) << "a.xml and c.xml; the replaced b.xml is freed uncounted";
    EXPECT_EQ(mRepository.fFindByKey(held), nullptr);
}

TEST_F(RepositoryTest, ArchiveListsWithPasswords) {
    TestEnvironment::fWriteFile("src/a.xml", "<secret/>");
    TestEnvironment::fWriteFile("src/b.txt", "plain");
    // Both files go into one archive, and only a.xml is encrypted with the password "pw".
    ASSERT_TRUE(testsupport::fZip("Resources/pack/locked", "src", "a.xml", "-P pw"));
    ASSERT_TRUE(testsupport::fZip("Resources/pack/locked", "src", "b.txt"));
    ASSERT_EQ(mRepository.fLoad("pack/locked", "pw"), 1);
    pugi::xml_document* document = mRepository.fGetXml("pack/locked a.xml");
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->document_element().name(), "secret");
    uint32_t size = 0;
    uint8_t* raw = mRepository.fGetRaw("b.txt", &size);
    ASSERT_NE(raw, nullptr);
    // Archive entries come back at their exact size, unlike folder files.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), size), "plain") << "no extra byte from archives";

    KC_REPOSITORY wrong;
    // A wrong password still mounts the archive. Only the encrypted entry fails, when it is read.
    ASSERT_EQ(wrong.fLoad("pack/locked", "nope"), 1);
    EXPECT_EQ(wrong.fGetXml("a.xml"), nullptr);
    EXPECT_EQ(fErrorText(), "File cannot be read: Resources/pack/locked/a.xml") << "named inside its archive";
}

TEST_F(RepositoryTest, DamagedFilesAreLoggedOnceByThePathAPlayerFinds) {
    fWrite("top.xml", "<top/>");
    fWrite("list/bad.xml", "<open>");
    fWrite("list/bad.png", "not an image");
    TestEnvironment::fWriteFile("src/a.png", "IMG a");
    TestEnvironment::fWriteFile("src/b.png", "IMG b");
    ASSERT_TRUE(testsupport::fZip("Resources/pack/cut", "src", "a.png b.png"));
    // Truncating the archive to 40 bytes makes it unreadable, so mounting it fails. Names under it
    // still resolve to the archive's path.
    std::filesystem::resize_file(TestEnvironment::fRoot() / "Resources/pack/cut", 40);
    TestEnvironment::fWriteFile("Resources/pack/notzip", "plain text");
    ASSERT_EQ(mRepository.fLoad(""), 1);
    ASSERT_EQ(mRepository.fLoad("list"), 1);
    EXPECT_EQ(mRepository.fLoad("pack/cut"), -1);

    // fPathOf only works out where a name would be read from. For an archive group the path is the
    // archive file itself, and files not in a group are placed under it by name.
    EXPECT_EQ(mRepository.fPathOf("top.xml"), "Resources/top.xml");
    EXPECT_EQ(mRepository.fPathOf("list bad.xml"), "Resources/list/bad.xml");
    EXPECT_EQ(mRepository.fPathOf("bad.png"), "Resources/list/bad.png");
    EXPECT_EQ(mRepository.fPathOf("list gone.xml"), "Resources/list/gone.xml");
    EXPECT_EQ(mRepository.fPathOf("pack/cut a.png"), "Resources/pack/cut");
    // Looking up paths records no damage.
    EXPECT_TRUE(mRepository.fTakeDamaged().empty()) << "asking where is no damage";

    EXPECT_EQ(mRepository.fGetXml("list bad.xml"), nullptr);
    EXPECT_EQ(mRepository.fGetTexture("bad.png"), KS_FAKES::fDefault());
    // The second failure repeats the same message, but the damaged list will name the file only
    // once.
    EXPECT_EQ(mRepository.fGetTexture("bad.png"), KS_FAKES::fDefault());
    EXPECT_EQ(fErrorText(), "Picture cannot be read: Resources/list/bad.png") << "told again, alike";
    EXPECT_EQ(mRepository.fGetXml("list gone.xml"), nullptr);
    // Every entry of an archive cut short is the archive's damage.
    EXPECT_EQ(mRepository.fGetTexture("pack/cut a.png"), KS_FAKES::fDefault());
    EXPECT_EQ(fErrorText(), "Archive cannot be read: Resources/pack/cut");
    EXPECT_EQ(mRepository.fGetRaw("pack/cut b.png"), nullptr);
    EXPECT_EQ(fErrorText(), "Archive cannot be read: Resources/pack/cut");
    // notzip was never mounted, yet a name with it as the group still reports "Archive cannot be
    // read" with its path.
    EXPECT_EQ(mRepository.fGetSound("pack/notzip x.ogg", true, 2), nullptr);
    EXPECT_EQ(fErrorText(), "Archive cannot be read: Resources/pack/notzip");
    mRepository.fReportDamaged("top.xml");
    EXPECT_EQ(fErrorText(), "File missing or damaged: Resources/top.xml");
    // An empty name gives the default texture, and it does not appear in the damaged list below.
    EXPECT_EQ(mRepository.fGetTexture(""), KS_FAKES::fDefault());

    // The list is in the order each path was first reported.
    const std::vector<std::string> expected = {"Resources/list/bad.xml",  "Resources/list/bad.png",
                                               "Resources/list/gone.xml", "Resources/pack/cut",
                                               "Resources/pack/notzip",   "Resources/top.xml"};
    // fTakeDamaged hands over the list. Later failures of the same files are not added again, as
    // the two calls after it show.
    EXPECT_EQ(mRepository.fTakeDamaged(), expected);
    EXPECT_EQ(mRepository.fGetXml("list bad.xml"), nullptr);
    mRepository.fReportDamaged("top.xml");
    EXPECT_TRUE(mRepository.fTakeDamaged().empty()) << "each file once";
}

TEST_F(RepositoryTest, UnloadingGroupsAndTheMainMap) {
    fWrite("top.xml", "<top/>");
    fWrite("idle/a.xml", "<a/>");
    fWrite("busy/b.xml", "<b/>");
    ASSERT_EQ(mRepository.fLoad(""), 1);
    ASSERT_EQ(mRepository.fLoad("idle"), 1);
    ASSERT_EQ(mRepository.fLoad("busy"), 1);
    pugi::xml_document* held = mRepository.fGetXml("busy b.xml");
    pugi::xml_document* top = mRepository.fGetXml("top.xml");

    // Unloading a group name that was never mounted gives -1.
    EXPECT_EQ(mRepository.fUnloadGroup("nothing"), -1);
    EXPECT_EQ(mRepository.fUnloadGroup("idle"), 1);
    // A group with nothing loaded is removed at once, records and all.
    EXPECT_EQ(mRepository.fGetGroupNames(), (std::vector<std::string>{"busy"})) << "nothing loaded: gone at once";
    EXPECT_EQ(mRepository.fFindByName("idle a.xml"), nullptr);

    // Unloading a group that still holds a document succeeds, but the group stays until its last
    // user releases and a sweep runs.
    EXPECT_EQ(mRepository.fUnloadGroup("busy"), 1);
    EXPECT_EQ(mRepository.fCountLoaded(), 0);
    EXPECT_EQ(mRepository.fGetGroupNames(), (std::vector<std::string>{"busy"})) << "kept while in use";
    EXPECT_STREQ(held->document_element().name(), "b");
    mRepository.fReleaseXml(held);
    EXPECT_EQ(mRepository.fCountLoaded(), 1);
    EXPECT_TRUE(mRepository.fGetGroupNames().empty());

    // Unloading the main map only marks its records. top.xml is still found until its release and
    // the following sweep remove it.
    EXPECT_EQ(mRepository.fUnloadGroup(""), 1);
    EXPECT_NE(mRepository.fFindByName("top.xml"), nullptr) << "marked records live until the sweep";
    mRepository.fReleaseXml(top);
    EXPECT_EQ(mRepository.fCountLoaded(), 1);
    EXPECT_EQ(mRepository.fFindByName("top.xml"), nullptr);
}

TEST_F(RepositoryTest, LoaderAndMainThreadShareTheRepository) {
    for (int i = 0; i < 20; ++i) fWrite("many/f" + std::to_string(i) + ".xml", "<n i=\"" + std::to_string(i) + "\"/>");
    ASSERT_EQ(mRepository.fLoad("many"), 1);
    // Each thread asks for and releases a document 200 times, stepping through the 20 files by 7
    // from its own seed. Every tenth round also sweeps, so sweeps overlap with the other thread's
    // getters.
    auto work = [&](int seed) {
        for (int round = 0; round < 200; ++round) {
            const std::string name = "f" + std::to_string((round * 7 + seed) % 20) + ".xml";
            pugi::xml_document* document = mRepository.fGetXml(name);
            ASSERT_NE(document, nullptr);
            EXPECT_EQ(document->child("n").attribute("i").as_int(), (round * 7 + seed) % 20);
            mRepository.fReleaseXml(document);
            if (round % 10 == 0) mRepository.fCountLoaded();
        }
    };
    std::thread loader(work, 3);
    work(11);
    loader.join();
    // A last sweep after both threads finish must leave all 20 records unloaded, which means every
    // get was matched by a release.
    mRepository.fCountLoaded();
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(mRepository.fFindByName("f" + std::to_string(i) + ".xml")->fIsLoaded());
}

namespace {
// Waits for the decoding thread's work to be done, with a generous limit.
template <class DONE>
bool fUntil(DONE done) {
    // Busy-waits with yield until the condition holds or 20 seconds pass. It checks once more at
    // the end, so a result that arrives at the limit still counts.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    return done();
}
}  // namespace

// The default converters, against the renderer on its recording device.
class RepositoryWithRenderer : public ::testing::Test {
protected:
    // Resets the converters to their defaults, so textures go through the real renderer running on
    // a recording device.
    void SetUp() override {
        KC_FILESYSTEM::fGetInstance();
        KS_RESOURCE_CONVERTERS::fGet().fReset();
        mRender.fSetDevice(new host::RecordingDevice);
        ASSERT_EQ(mRender.fInit(nullptr, 0.1f, 0.0f), 1);
        kcRENDER = &mRender;
    }
    void TearDown() override { kcRENDER = nullptr; }

    // A grey picture of that size at a path under the test's root.
    static bool fWritePicture(const std::string& path, int32_t width, int32_t height) {
        // Every byte is 0x80, giving a mid-grey, half-opaque picture. The size is computed in
        // size_t so width * height * 4 cannot overflow int.
        const std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0x80);
        return host::fWritePng((TestEnvironment::fRoot() / path).string(), rgba.data(), width, height);
    }

    KC_RENDER mRender;
};

TEST_F(RepositoryWithRenderer, TexturesComeFromTheRenderer) {
    TestEnvironment::fMakeFolder("Resources/gui");
    ASSERT_TRUE(fWritePicture("Resources/gui/button.png", 4, 3));
    TestEnvironment::fWriteFile("Resources/gui/broken.png", "not an image");
    const size_t before = mRender.fGetTextureCount();

    KC_REPOSITORY repository;
    ASSERT_EQ(repository.fLoad("gui"), 1);
    KC_TEXTURE* texture = repository.fGetTexture("gui button.png");
    ASSERT_NE(texture, mRender.fGetDefaultTexture());
    // The folder's trailing zero byte comes along with the PNG, and the decoder still reads the 4
    // x 3 size.
    EXPECT_EQ(texture->fGetSize(), KS_POINT(4, 3)) << "the folder's extra zero byte does not upset the decoder";
    EXPECT_EQ(repository.fGetTexture("broken.png"), mRender.fGetDefaultTexture());
    EXPECT_EQ(repository.fGetTexture("absent.png"), mRender.fGetDefaultTexture());
    EXPECT_EQ(repository.fReleaseTexture(mRender.fGetDefaultTexture()), 0);
    // The broken and missing pictures share the default, so only one new texture exists in the
    // renderer.
    EXPECT_EQ(mRender.fGetTextureCount(), before + 1);

    EXPECT_EQ(repository.fReleaseTexture(texture), 1);
    // The sweep counts the released button.png and the never-loaded broken.png, and it frees the
    // button's texture in the renderer.
    EXPECT_EQ(repository.fCountLoaded(), 2) << "both records, the unreadable one too";
    EXPECT_EQ(mRender.fGetTextureCount(), before) << "the sweep gives the texture back to the renderer";
}

// Screens loaded ahead of need keep their pictures' files until drawn; only
// the thread that asks for it defers, and only while it asks.
TEST_F(RepositoryWithRenderer, DeferredPicturesHoldTheirFileUntilDrawn) {
    // A folder of its own: the other tests of this process list theirs.
    TestEnvironment::fEmptyFolder("Resources");
    TestEnvironment::fMakeFolder("Resources/menus");
    for (const char* name : {"a.png", "b.png", "c.png"})
        ASSERT_TRUE(fWritePicture(std::string("Resources/menus/") + name, 64, 32));
    constexpr size_t kPixels = 64 * 32 * 4;

    KC_REPOSITORY repository;
    ASSERT_EQ(repository.fLoad("menus"), 1);
    KC_TEXTURE* waiting = nullptr;
    KC_TEXTURE* other = nullptr;
    {
        // Deferring lasts as long as this object exists and applies only to the thread that
        // created it. The thread started inside the scope is not affected.
        const KC_DECODE_MODE deferred(KC_DECODE_MODE::KE_MODE::kDEFERRED);
        waiting = repository.fGetTexture("menus a.png");
        std::thread([&] { other = repository.fGetTexture("menus b.png"); }).join();
    }
    KC_TEXTURE* now = repository.fGetTexture("menus c.png");

    ASSERT_TRUE(waiting && other && now);
    EXPECT_TRUE(waiting->fIsWaiting());
    EXPECT_EQ(waiting->fGetSize(), KS_POINT(64, 32)) << "laid out at its size before any pixel is decoded";
    EXPECT_FALSE(other->fIsWaiting()) << "another thread decodes at once";
    EXPECT_FALSE(now->fIsWaiting()) << "deferring ends with its scope";
    // kPixels is 64 * 32 * 4 = 8192 bytes. Two pictures are decoded, and the waiting one adds only
    // its file bytes, which stay under 1024.
    const size_t held = repository.fGetTextureBytes();
    EXPECT_LT(held, 2 * kPixels + 1024) << "the waiting picture holds only its file";
    EXPECT_GT(held, 2 * kPixels);

    // Locking the texture forces the waiting picture to decode. After that all three hold full
    // pixels.
    EXPECT_NE(mRender.fLockTexture(waiting), nullptr);
    mRender.fUnlockTexture(waiting);
    EXPECT_FALSE(waiting->fIsWaiting());
    EXPECT_EQ(repository.fGetTextureBytes(), 3 * kPixels);
    for (KC_TEXTURE* texture : {waiting, other, now}) repository.fReleaseTexture(texture);
    // The final sweep frees the three released textures.
    repository.fCountLoaded();
}

// Pictures asked for ahead decode off the asking thread, new ones and ones
// already waiting alike; the sweep that frees them hands the pages back to
// the system afterwards, on the repository's own thread.
TEST_F(RepositoryWithRenderer, PicturesAskedAheadDecodeOffTheThread) {
    TestEnvironment::fEmptyFolder("Resources");
    TestEnvironment::fMakeFolder("Resources/ahead");
    for (const char* name : {"a.png", "b.png"})
        ASSERT_TRUE(fWritePicture(std::string("Resources/ahead/") + name, 64, 32));
    KC_REPOSITORY repository;
    ASSERT_EQ(repository.fLoad("ahead"), 1);
    KC_TEXTURE* waiting = nullptr;
    KC_TEXTURE* fresh = nullptr;
    KC_TEXTURE* again = nullptr;
    {
        const KC_DECODE_MODE deferred(KC_DECODE_MODE::KE_MODE::kDEFERRED);
        waiting = repository.fGetTexture("ahead a.png");
        // The ahead scope is nested inside the deferred one. It applies to the next two getters,
        // including the request for a.png, which is already waiting.
        const KC_DECODE_MODE ahead(KC_DECODE_MODE::KE_MODE::kAHEAD);
        fresh = repository.fGetTexture("ahead b.png");
        again = repository.fGetTexture("ahead a.png");
    }
    ASSERT_TRUE(waiting && fresh);
    // Asking again for a waiting picture returns the same texture with one more use, and that is
    // why waiting is released twice below.
    EXPECT_EQ(again, waiting);
    // Ahead decoding happens on another thread, so the test waits for the renderer's queue to
    // empty before checking pixels.
    ASSERT_TRUE(fUntil([&] { return mRender.fGetDecodesAhead() == 0; }));
    for (KC_TEXTURE* texture : {waiting, fresh}) {
        EXPECT_FALSE(texture->fIsWaiting());
        EXPECT_NE(texture->mTexture, nullptr);
    }
    for (KC_TEXTURE* texture : {waiting, again, fresh}) repository.fReleaseTexture(texture);
    // The memory return runs later on the repository's own thread. The count is read before the
    // sweep, and the test then waits for it to go up.
    const uint32_t returns = repository.fGetMemoryReturns();
    EXPECT_EQ(repository.fCountLoaded(), 2);
    EXPECT_TRUE(fUntil([&] { return repository.fGetMemoryReturns() > returns; }));
}

// A picture whose header reads but whose pixels do not is found when first
// drawn, deferred or decoded ahead on the renderer's thread alike: it draws
// clear and is told once, by its path, as the pictures that fail at once are.
TEST_F(RepositoryWithRenderer, PicturesWhosePixelsFailWhenFirstDrawnAreToldOnce) {
    TestEnvironment::fEmptyFolder("Resources");
    TestEnvironment::fMakeFolder("Resources/late");
    for (const char* name : {"good.png", "drawn.png", "ahead.png"})
        ASSERT_TRUE(fWritePicture(std::string("Resources/late/") + name, 16, 8));
    // One more inside an archive, under the same name as a good picture.
    TestEnvironment::fMakeFolder("src");
    ASSERT_TRUE(fWritePicture("src/good.png", 16, 8));
    for (const char* path : {"Resources/late/drawn.png", "Resources/late/ahead.png", "src/good.png"})
        ASSERT_TRUE(testsupport::fSpoilPixels(TestEnvironment::fRoot() / path));
    ASSERT_TRUE(testsupport::fZip("Resources/packed", "src", "good.png"));
    KC_REPOSITORY repository;
    ASSERT_EQ(repository.fLoad("late"), 1);
    ASSERT_EQ(repository.fLoad("packed"), 1);
    // Mounting could have set error text. It is cleared so the check below sees only what decoding
    // reports.
    fErrorText().clear();
    KC_TEXTURE* good = nullptr;
    KC_TEXTURE* drawn = nullptr;
    KC_TEXTURE* ahead = nullptr;
    KC_TEXTURE* packed = nullptr;
    {
        const KC_DECODE_MODE deferred(KC_DECODE_MODE::KE_MODE::kDEFERRED);
        good = repository.fGetTexture("late good.png");
        drawn = repository.fGetTexture("late drawn.png");
        packed = repository.fGetTexture("packed good.png");
    }
    ASSERT_TRUE(good && drawn && packed);
    ASSERT_NE(drawn, mRender.fGetDefaultTexture()) << "its header reads";
    // Deferred pictures have only their headers read at this point, so nothing is reported yet.
    EXPECT_TRUE(repository.fTakeDamaged().empty()) << "nothing is known before the pixels are decoded";
    EXPECT_EQ(fErrorText(), "");
    {
        // Asked for last: the decoding thread may be done with it at once.
        const KC_DECODE_MODE early(KC_DECODE_MODE::KE_MODE::kAHEAD);
        ahead = repository.fGetTexture("late ahead.png");
    }
    ASSERT_NE(ahead, nullptr);

    // Locking decodes each deferred picture on this thread. The two with spoiled pixels are
    // reported then, and good.png is not.
    for (KC_TEXTURE* texture : {good, drawn, packed}) {
        EXPECT_NE(mRender.fLockTexture(texture), nullptr);
        mRender.fUnlockTexture(texture);
    }
    ASSERT_TRUE(fUntil([&] { return mRender.fGetDecodesAhead() == 0; }));
    // After its failed ahead decode, the spoiled picture's first byte reads as 0.
    const auto* clear = static_cast<const uint8_t*>(mRender.fLockTexture(ahead));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear[0], 0) << "drawn clear";
    mRender.fUnlockTexture(ahead);

    // Sorted because the ahead decode runs on another thread, so the order of reports is not
    // fixed.
    std::vector<std::string> told = repository.fTakeDamaged();
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<std::string>{"Resources/late/ahead.png", "Resources/late/drawn.png",
                                              "Resources/packed/good.png"}))
        << "named inside its archive, not as the good picture of the same name";
    // The error channel keeps the last told; which is last hangs on the decoding thread.
    EXPECT_EQ(fErrorText().rfind("Picture cannot be read: Resources/", 0), 0u) << fErrorText();
    // Locking a picture that already failed again reports nothing new.
    EXPECT_NE(mRender.fLockTexture(drawn), nullptr);
    mRender.fUnlockTexture(drawn);
    EXPECT_TRUE(repository.fTakeDamaged().empty()) << "each once";
    // Each of the four was got once, so each release returns 1, and the final sweep frees them.
    for (KC_TEXTURE* texture : {good, drawn, ahead, packed}) EXPECT_EQ(repository.fReleaseTexture(texture), 1);
    repository.fCountLoaded();
}
