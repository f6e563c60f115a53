/*
 * Checks KC_SOUND_LIST, which reads groups of named entries from a <sound> element, loads and
 * unloads them by group through the repository, plays them by name at a group's volume and steps a
 * playlist through a group. Reading only records entries; fLoadGroup makes their sounds and
 * fUnloadGroup gives them back to the repository. The fixture mixes into memory at 44100 Hz with a
 * 10 ms frame delta and mounts three generated Oggs from Resources/sfx. Time passes only through
 * fRender and fUpdate for sounds and through fStep with a chosen frame delta for the playlist.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "OggMaker.h"
#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/audio/KC_AUDIO.h"
#include "engine/audio/KC_SOUND_LIST.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/resources/KC_RESOURCE.h"
#include "support/FrameDelta.h"
#include "support/TestEnvironment.h"

using namespace KEL;
using testsupport::TestEnvironment;

namespace {

// A real audio object and repository over sounds written to a mounted
// folder. The mixer runs only when a test renders, so sounds play for the
// samples mixed, never for the wall clock.
class SoundListTest : public ::testing::Test {
protected:
    void SetUp() override {
        KC_FILESYSTEM::fGetInstance();
        // 10 ms per step matches the 441 frames each render mixes at 44100 Hz.
        testsupport::fSetFrameDelta(0.01f);
        audio = std::make_unique<KC_AUDIO>();
        // Loopback returns 1 on success; the mix goes to memory, so no sound device is needed.
        ASSERT_EQ(audio->fInitLoopback(44100), 1);
        kcAUDIO = audio.get();
        // Stereo and mono at 0.15 s end within a few steps; the 2 s file keeps playing through any
        // check a test makes early.
        fWriteOgg("short.ogg", 0.15, 2);
        fWriteOgg("other.ogg", 0.15, 1);
        fWriteOgg("long.ogg", 2.0, 2);
        // The files have to be written before the folder is loaded.
        ASSERT_EQ(repository.fLoad("sfx"), 1);
        kcREPOSITORY = &repository;
    }
    void TearDown() override {
        // The list's entries go before the globals are cleared and the audio object is destroyed.
        list.fDeleteAll();
        kcREPOSITORY = nullptr;
        kcAUDIO = nullptr;
        audio.reset();
    }
    static void fWriteOgg(const std::string& name, double seconds, int channels) {
        const auto& bytes = testsupport::fMakeOgg(seconds, channels);
        ASSERT_FALSE(bytes.empty());
        TestEnvironment::fWriteFile("Resources/sfx/" + name, std::string(bytes.begin(), bytes.end()));
    }
    void fRead(const char* xml) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(xml));
        // fRead takes the <sound> element itself and returns 1 here even for duplicate groups and
        // names.
        EXPECT_EQ(list.fRead(document.child("sound")), 1);
    }
    KC_SOUND* fSound(const char* group, const char* name) {
        KS_SOUND_ENTRY* entry = list.fGetEntry(group, name);
        // Null for an unknown group or name, and for an entry whose group is not loaded.
        return entry ? entry->mSound : nullptr;
    }
    // What the audio thread does: 10 ms of mixing, then a step, until the
    // sound ends (at most 3 s of mixing).
    void fPlayOut(KC_SOUND* sound) {
        for (int i = 0; i < 300 && sound->fGetPlayingFlag(); ++i) {
            // 441 frames at 44100 Hz are exactly 10 ms of mixing.
            audio->fRender(441);
            audio->fUpdate();
        }
    }
    // One playlist look: frame steps adding up to the period.
    void fLook(float period) {
        // fStep runs once with the whole period as its frame delta; putting 0.01 back keeps later
        // fUpdate steps at 10 ms.
        testsupport::fSetFrameDelta(period);
        list.fStep();
        testsupport::fSetFrameDelta(0.01f);
    }

    std::unique_ptr<KC_AUDIO> audio;
    KC_REPOSITORY repository;
    KC_SOUND_LIST list;
};

}  // namespace

TEST_F(SoundListTest, ReadingReplacesByNameAndStreamedMeansWhole) {
    // An empty looped attribute still sets mLooped, cnt_buffers sets the buffer count, and a later
    // s of the same name in one group replaces the earlier entry.
    fRead(R"(<sound>
        <group name="sounds">
          <s name="click" path="short.ogg" streamed="true" cnt_buffers="3" looped=""/>
          <s name="tune" path="long.ogg"/>
          <s name="dup" path="short.ogg"/>
          <s name="dup" path="other.ogg" streamed="1"/>
        </group>
        <group name="music"><s name="old" path="long.ogg"/></group>
        <group name="music"><s name="01" path="long.ogg"/></group>
      </sound>)");
    ASSERT_NE(list.fGetGroup("music"), nullptr);
    EXPECT_EQ(list.fGetEntry("music", "old"), nullptr) << "the later group replaced the first";
    KS_SOUND_ENTRY* click = list.fGetEntry("sounds", "click");
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->mLooped);
    EXPECT_EQ(click->mBufferCount, 3);
    EXPECT_EQ(list.fGetEntry("sounds", "dup")->mPath, "other.ogg");
    EXPECT_EQ(click->mSound, nullptr) << "reading loads nothing";

    // 1 for a known group, 0 for an unknown one.
    EXPECT_EQ(list.fLoadGroup("sounds"), 1);
    EXPECT_EQ(list.fLoadGroup("nothing"), 0);
    ASSERT_NE(fSound("sounds", "click"), nullptr);
    EXPECT_TRUE(fSound("sounds", "click")->fIsWhole());
    EXPECT_EQ(fSound("sounds", "click")->fGetBufferCount(), 3);
    // Without a streamed attribute a sound is streamed, not whole; streamed="1" counts as true
    // like "true".
    EXPECT_FALSE(fSound("sounds", "tune")->fIsWhole());
    EXPECT_TRUE(fSound("sounds", "dup")->fIsWhole());
    // The length comes from the loaded sound: 0.0 for an unknown name and for an entry not yet
    // loaded.
    EXPECT_NEAR(list.fGetLength("sounds", "tune"), 2.0, 0.01);
    EXPECT_EQ(list.fGetLength("sounds", "missing"), 0.0);
    EXPECT_EQ(list.fGetLength("music", "01"), 0.0) << "not loaded";

    KC_SOUND* tune = fSound("sounds", "tune");
    // Unloading keeps the entry but drops its sound pointer.
    EXPECT_EQ(list.fUnloadGroup("sounds"), 1);
    EXPECT_EQ(fSound("sounds", "tune"), nullptr);
    EXPECT_NE(repository.fFindByKey(tune), nullptr) << "given back, kept until the sweep";
    // This sweep releases the unloaded sounds; the checks after it depend on that.
    EXPECT_GE(repository.fCountLoaded(), 3);
    EXPECT_EQ(repository.fFindByKey(tune), nullptr);
    EXPECT_EQ(audio->fGetSoundCount(), 0u) << "the sweep removed the sounds from the audio object";
    // Clearing removes the entries themselves, unlike unloading.
    EXPECT_EQ(list.fClearGroup("sounds"), 1);
    EXPECT_EQ(list.fGetEntry("sounds", "click"), nullptr);
    EXPECT_EQ(list.fUnloadGroup("nothing"), 0);
    EXPECT_EQ(list.fClearGroup("nothing"), 0);
}

TEST_F(SoundListTest, PlayingByNameWithGroupVolumes) {
    fRead(R"(<sound><group name="sounds">
        <s name="tone" path="long.ogg" streamed="true"/>
        <s name="gone" path="missing.ogg" streamed="true"/>
      </group></sound>)");
    // The missing file's entry just keeps no sound.
    EXPECT_EQ(list.fLoadGroup("sounds"), 1) << "a missing file leaves its sound out, not the group";
    EXPECT_EQ(list.fPlaySound("sounds", "gone"), -1) << "its file is missing";
    EXPECT_EQ(list.fPlaySound("sounds", "nope"), -1);
    EXPECT_EQ(list.fPlaySound("nope", "tone"), -1);
    EXPECT_EQ(list.fSetGroupVolume("nope", 50), -1);

    KC_SOUND* tone = fSound("sounds", "tone");
    ASSERT_NE(tone, nullptr);
    // Volume 0 makes the next play return 1 without taking a source.
    EXPECT_EQ(list.fSetGroupVolume("sounds", 0), 1);
    EXPECT_EQ(list.fPlaySound("sounds", "tone"), 1) << "muted: a silent success";
    EXPECT_FALSE(tone->fHoldsSource());
    EXPECT_EQ(list.fSetGroupVolume("sounds", 80), 1);
    EXPECT_FALSE(tone->fHoldsSource()) << "a volume change starts nothing";

    EXPECT_EQ(list.fPlaySound("sounds", "tone"), 1);
    EXPECT_TRUE(tone->fIsPlaying());
    // Restarting reuses its own source: the count stays at 1.
    EXPECT_EQ(list.fPlaySound("sounds", "tone"), 1) << "playing again restarts it";
    EXPECT_TRUE(tone->fIsPlaying());
    EXPECT_EQ(KC_SOUND::fGetSourceCount(), 1);

    // With every source taken the restart finds none; no gain reaches a
    // foreign source, so the other sounds keep playing.
    std::vector<KC_SOUND*> others;
    const auto& bytes = testsupport::fMakeOgg(2.0, 2);
    // Stopped, the tone gives back its source so the 16 sounds below take every source there is.
    tone->fStop();
    for (int i = 0; i < 16; ++i) {
        others.push_back(audio->fCreateSound(bytes.data(), static_cast<uint32_t>(bytes.size()), 2, true));
        others.back()->fPlay();
    }
    // 1 although no source was free: a full pool is not an error to the list.
    EXPECT_EQ(list.fPlaySound("sounds", "tone"), 1);
    EXPECT_FALSE(tone->fHoldsSource());
    for (KC_SOUND* other : others) EXPECT_TRUE(other->fIsPlaying());
}

TEST_F(SoundListTest, DelayedPlayStartsFromAStep) {
    fRead(R"(<sound><group name="sounds"><s name="tone" path="long.ogg" streamed="true"/></group></sound>)");
    ASSERT_EQ(list.fLoadGroup("sounds"), 1);
    KC_SOUND* tone = fSound("sounds", "tone");
    // 0.05 s at 10 ms per update: the start comes at the fifth fUpdate, 0.05 − 5 × 0.01 = 0.
    EXPECT_EQ(list.fPlaySoundAt("sounds", "tone", 0.05f), 1);
    EXPECT_FALSE(tone->fHoldsSource());
    for (int i = 0; i < 5; ++i) audio->fUpdate();
    EXPECT_TRUE(tone->fIsPlaying());
    // An unknown name is refused even with no delay.
    EXPECT_EQ(list.fPlaySoundAt("sounds", "nope", 0.0f), -1);
}

TEST_F(SoundListTest, PlaylistMovesThroughTracksInNameOrderAndWraps) {
    // Tracks are written 02_b, 01_a, 03_c but taken in name order, 01_a first.
    fRead(R"(<sound><group name="music">
        <t name="02_b" path="other.ogg"/>
        <t name="01_a" path="short.ogg"/>
        <t name="03_c" path="missing.ogg"/>
      </group><group name="empty"/></sound>)");
    ASSERT_EQ(list.fLoadGroup("music"), 1);
    EXPECT_EQ(list.fPlayGroup("empty", 3.0f), -1);
    EXPECT_TRUE(list.fIsPlaylistOn()) << "switched on even for an empty group";
    EXPECT_EQ(list.fGetPeriod(), 3.0f);
    EXPECT_EQ(list.fPlayGroup("nope", 2.5f), -1);

    // The first track in name order starts at once, without waiting a period.
    ASSERT_EQ(list.fPlayGroup("music", 2.5f), 1);
    KC_SOUND* a = fSound("music", "01_a");
    KC_SOUND* b = fSound("music", "02_b");
    EXPECT_TRUE(a->fIsPlaying());
    // Nothing was rendered, so the 0.15 s track has not advanced and still plays.
    fLook(2.5f);
    EXPECT_EQ(list.fGetGroup("music")->mCurrent, "01_a") << "still playing: stays";

    fPlayOut(a);
    // 1.0 s is below the 2.5 s period, so no look happens; with the next 1.5 s the total reaches
    // 2.5 and the list moves on.
    fLook(1.0f);
    EXPECT_EQ(list.fGetGroup("music")->mCurrent, "01_a") << "only looked at every period";
    fLook(1.5f);
    EXPECT_EQ(list.fGetGroup("music")->mCurrent, "02_b");
    EXPECT_TRUE(b->fIsPlaying());

    fPlayOut(b);
    // 03_c's file is missing, so it becomes current without playing anything.
    fLook(2.5f);
    EXPECT_EQ(list.fGetGroup("music")->mCurrent, "03_c") << "an unloaded track is passed over";
    // One more period after the missing track comes back to 01_a and plays it again.
    fLook(2.5f);
    EXPECT_EQ(list.fGetGroup("music")->mCurrent, "01_a") << "wraps to the first";
    EXPECT_TRUE(a->fIsPlaying());
}

TEST_F(SoundListTest, OneTrackPlaylistReplaysItsTrack) {
    fRead(R"(<sound><group name="music"><t name="only" path="short.ogg"/></group></sound>)");
    ASSERT_EQ(list.fLoadGroup("music"), 1);
    ASSERT_EQ(list.fPlayGroup("music", 2.5f), 1);
    KC_SOUND* only = fSound("music", "only");
    fPlayOut(only);
    EXPECT_FALSE(only->fGetPlayingFlag());
    // With one track the next look after its end plays that same track again.
    fLook(2.5f);
    EXPECT_TRUE(only->fIsPlaying());
}
