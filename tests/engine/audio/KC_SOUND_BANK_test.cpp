/*
 * Checks KC_SOUND_BANK, which reads a document of named sound entries through the repository and
 * hands the sounds out by name. The fixture writes two identical generated Oggs into
 * Resources/bank, and fMount adds bank.xml and loads that folder. The global kcAUDIO and
 * kcREPOSITORY pointers are set for the code under test and cleared before their objects go.
 * Whether something is still held is read only after a call to fCountLoaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OggMaker.h"
#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/audio/KC_AUDIO.h"
#include "engine/audio/KC_SOUND.h"
#include "engine/audio/KC_SOUND_BANK.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/resources/KC_RESOURCE.h"
#include "support/TestEnvironment.h"

using namespace KEL;
using testsupport::TestEnvironment;

namespace {

// A real audio object and repository over a mounted folder of sounds.
class SoundBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The result is unused: the call is made so the file-system instance exists before any
        // file is written or a folder is loaded.
        KC_FILESYSTEM::fGetInstance();
        audio = std::make_unique<KC_AUDIO>();
        ASSERT_EQ(audio->fInit(), 1);
        kcAUDIO = audio.get();
        // Both files get the same bytes, so which file a name ended up with shows only through its
        // resource's name.
        const auto& bytes = testsupport::fMakeOgg(0.1, 1);
        ASSERT_FALSE(bytes.empty());
        for (const char* name : {"a.ogg", "b.ogg"})
            TestEnvironment::fWriteFile(std::string("Resources/bank/") + name, std::string(bytes.begin(), bytes.end()));
    }
    void TearDown() override {
        // The repository goes first, while kcAUDIO still points at the live audio object its
        // sounds were made by.
        repository.reset();
        kcREPOSITORY = nullptr;
        kcAUDIO = nullptr;
        audio.reset();
    }
    void fMount(const std::string& xml) {
        // The document has to be on disk before fLoad reads the folder.
        TestEnvironment::fWriteFile("Resources/bank/bank.xml", xml);
        repository = std::make_unique<KC_REPOSITORY>();
        ASSERT_EQ(repository->fLoad("bank"), 1);
        kcREPOSITORY = repository.get();
    }
    // Assumes the repository knows the name: the lookup's result is used without a check.
    bool fLoaded(const std::string& name) { return repository->fFindByName(name)->fIsLoaded(); }

    std::unique_ptr<KC_AUDIO> audio;
    std::unique_ptr<KC_REPOSITORY> repository;
};

}  // namespace

TEST_F(SoundBankTest, StoresCompleteEntriesAndTheFirstOfEachName) {
    fMount(R"(<sounds>
        <s name="click" path="a.ogg" buffcount="3" streamed="true"/>
        <s name="click" path="b.ogg" buffcount="2" streamed="false"/>
        <s name="tune" path="b.ogg" buffcount="2" streamed="false"/>
        <s name="partial" path="a.ogg" buffcount="2"/>
        <s name="absent" path="none.ogg" buffcount="2" streamed="false"/>
      </sounds>)");
    KC_SOUND_BANK bank;
    // True although three of the five entries are left out: the second click, partial and absent.
    EXPECT_TRUE(bank.fRead("bank.xml"));

    KC_SOUND* click = bank.fFind("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(repository->fFindByKey(click)->mName, "a.ogg") << "a name already present keeps its sound";
    EXPECT_TRUE(click->fIsWhole()) << "streamed true decodes whole";
    KC_SOUND* tune = bank.fFind("tune");
    ASSERT_NE(tune, nullptr);
    EXPECT_FALSE(tune->fIsWhole());
    EXPECT_EQ(tune->fGetBufferCount(), 2);
    EXPECT_EQ(bank.fFind("partial"), nullptr) << "all four attributes are needed";
    EXPECT_EQ(bank.fFind("absent"), nullptr);
    EXPECT_EQ(bank.fFind("nothing"), nullptr);
}

TEST_F(SoundBankTest, RefusesDocumentsWithoutSoundsAndGivesThemBack) {
    fMount("<other/>");
    KC_SOUND_BANK bank;
    EXPECT_FALSE(bank.fRead("bank.xml"));
    EXPECT_FALSE(bank.fRead("missing.xml"));
    // The sweep runs first so that fLoaded reports only what is still in use after both refusals.
    repository->fCountLoaded();
    EXPECT_FALSE(fLoaded("bank.xml")) << "the refused document holds no use";
}

TEST_F(SoundBankTest, GivesItsDocumentAndSoundsBackWhenDestroyed) {
    fMount(R"(<sounds><s name="click" path="a.ogg" buffcount="2" streamed="false"/></sounds>)");
    {
        KC_SOUND_BANK bank;
        ASSERT_TRUE(bank.fRead("bank.xml"));
        ASSERT_TRUE(bank.fRead("bank.xml")) << "reading again adds nothing new";
        repository->fCountLoaded();
        EXPECT_TRUE(fLoaded("bank.xml")) << "kept while the bank lives";
        EXPECT_TRUE(fLoaded("a.ogg"));
    }
    // The bank is gone here; the sweep releases what it held before the checks look.
    repository->fCountLoaded();
    EXPECT_FALSE(fLoaded("bank.xml"));
    EXPECT_FALSE(fLoaded("a.ogg"));
    // A count of zero shows the sound left the audio object as well as the repository.
    EXPECT_EQ(audio->fGetSoundCount(), 0u);
}
