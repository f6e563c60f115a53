/*
 * Checks KC_SOUND and KC_AUDIO: the in-memory read callbacks, opening generated Oggs whole or
 * streamed, the pool of sources, delays counted in frame time, refills, looping, shutdown, running
 * without a device, the pump thread and streams from fuzz findings. Sounds come from fMakeOgg and
 * are made by the audio object, which owns them. The fixture mixes into memory at 44100 Hz; fStep
 * is 441 frames of mixing and then one fUpdate, so a sound's time is counted in steps of 10 ms.
 * TearDown checks that destroying the audio object gave every source back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OggMaker.h"
#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/audio/KC_AUDIO.h"
#include "engine/audio/KC_SOUND.h"
#include "engine/platform/KC_THREAD.h"
#include "support/FrameDelta.h"
#include "support/FuzzFindings.h"

using KEL::KC_AUDIO;
using KEL::KC_SOUND;
using KEL::KC_THREAD;
using testsupport::fMakeOgg;

namespace {

// The mixer runs only when a test renders: a sound's time is the samples
// mixed, never the wall clock, so a busy machine changes nothing.
class AudioTest : public ::testing::Test {
protected:
    // kRATE / 100 = 441 frames, one 10 ms step.
    static constexpr int32_t kRATE = 44100;

    void SetUp() override {
        testsupport::fSetFrameDelta(0.01f);
        audio = std::make_unique<KC_AUDIO>();
        ASSERT_EQ(audio->fInitLoopback(kRATE), 1);
    }
    void TearDown() override {
        audio.reset();
        // Runs after every test, so each one also checks that no source outlives the audio object.
        EXPECT_EQ(KC_SOUND::fGetSourceCount(), 0);
    }
    KC_SOUND* fMake(double seconds, int channels, bool whole) {
        const auto& bytes = fMakeOgg(seconds, channels);
        EXPECT_FALSE(bytes.empty()) << "sox must be installed";
        // Buffer count 2 for every sound; whole selects one buffer decoded at once over a streamed
        // refill.
        return audio->fCreateSound(bytes.data(), static_cast<uint32_t>(bytes.size()), 2, whole);
    }
    // What the audio thread does in 10 ms: that much mixing, then a step.
    void fStep(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            audio->fRender(kRATE / 100);
            audio->fUpdate();
        }
    }
    // Steps until the sound stops playing, at most the limit; seconds mixed.
    double fRunToEnd(KC_SOUND* sound, double limit) {
        int steps = 0;
        // At most limit × 100 steps; steps / 100 turns them into seconds, e.g. 15 steps give 0.15.
        for (; sound->fGetPlayingFlag() && steps < limit * 100; ++steps) fStep();
        return steps / 100.0;
    }

    std::unique_ptr<KC_AUDIO> audio;
};

}  // namespace

TEST(KC_SOUND_Memory, CallbacksStayInsideTheBytes) {
    const uint8_t bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    KC_SOUND::KS_MEMORY_FILE file;
    file.mData = bytes;
    file.mSize = 10;
    // Seeks return 0 when taken and -1 when refused.
    EXPECT_EQ(KC_SOUND::fMemSeek(&file, 0, SEEK_END), 0);
    EXPECT_EQ(KC_SOUND::fMemTell(&file), 10) << "whence 2 with offset 0 is the end";
    uint8_t out[16] = {};
    EXPECT_EQ(KC_SOUND::fMemRead(out, 1, 4, &file), 0u) << "nothing left at the end";

    // Refused: past the 10 bytes, before the start, 10 + 20 = 30 from the current end, and an
    // unknown whence of 7.
    EXPECT_EQ(KC_SOUND::fMemSeek(&file, 11, SEEK_SET), -1);
    EXPECT_EQ(KC_SOUND::fMemSeek(&file, -1, SEEK_SET), -1);
    EXPECT_EQ(KC_SOUND::fMemSeek(&file, 20, SEEK_CUR), -1);
    EXPECT_EQ(KC_SOUND::fMemSeek(&file, 0, 7), -1);
    EXPECT_EQ(KC_SOUND::fMemTell(&file), 10) << "refused seeks leave the position";

    ASSERT_EQ(KC_SOUND::fMemSeek(&file, 6, SEEK_SET), 0);
    // Sixteen one-byte items asked for at position 6; only the 4 bytes 6 to 9 remain, so 4 come
    // back.
    EXPECT_EQ(KC_SOUND::fMemRead(out, 1, 16, &file), 4u);
    EXPECT_EQ(out[0], 6);
    EXPECT_EQ(out[3], 9);
    ASSERT_EQ(KC_SOUND::fMemSeek(&file, 2, SEEK_SET), 0);
    // 2 − 1 = 1, a relative seek backwards.
    EXPECT_EQ(KC_SOUND::fMemSeek(&file, -1, SEEK_CUR), 0);
    EXPECT_EQ(KC_SOUND::fMemTell(&file), 1);
    // Three items of 2 bytes from position 1; 9 bytes remain, so all 6 bytes fit.
    EXPECT_EQ(KC_SOUND::fMemRead(out, 2, 3, &file), 6u);
}

TEST_F(AudioTest, CreatingAndRemovingSounds) {
    // 4000 copies of one byte are no Ogg stream.
    std::vector<uint8_t> garbage(4000, 0x5A);
    EXPECT_EQ(audio->fCreateSound(garbage.data(), 4000, 2, true), nullptr);
    // A null pointer with size 0 is refused too.
    EXPECT_EQ(audio->fCreateSound(nullptr, 0, 2, true), nullptr);
    const auto& ogg = fMakeOgg(0.3, 2);
    // Cut short inside the headers: refused, no read past the bytes.
    EXPECT_EQ(audio->fCreateSound(ogg.data(), 60, 2, false), nullptr);

    KC_SOUND* sound = fMake(0.3, 2, false);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(audio->fGetSoundCount(), 1u);
    EXPECT_NEAR(sound->fGetLength(), 0.3, 0.01);
    EXPECT_EQ(sound->fGetFormat(), AL_FORMAT_STEREO16);
    // 48000 bytes is the buffer size of this streamed stereo sound with 2 buffers.
    EXPECT_EQ(sound->fGetBufferSize(), 48000u);
    EXPECT_EQ(audio->fRemoveSound(sound), 1);
    // Removing the same sound again returns -1.
    EXPECT_EQ(audio->fRemoveSound(sound), -1);
    EXPECT_EQ(audio->fGetSoundCount(), 0u);
}

TEST_F(AudioTest, OnlyMonoAndStereoAreAccepted) {
    // Three channels are refused whether whole or streamed.
    const auto& three = fMakeOgg(0.2, 3);
    ASSERT_FALSE(three.empty());
    EXPECT_EQ(audio->fCreateSound(three.data(), static_cast<uint32_t>(three.size()), 2, true), nullptr);
    EXPECT_EQ(audio->fCreateSound(three.data(), static_cast<uint32_t>(three.size()), 2, false), nullptr);
}

TEST_F(AudioTest, MonoWholeSoundReservesFourBytesPerFrameAndUploadsTwo) {
    KC_SOUND* sound = fMake(0.25, 1, true);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->fGetFormat(), AL_FORMAT_MONO16);
    // Mono reserves 4 bytes per frame, so size / 4 gives frames: 0.25 × 44100 = 11025, within 64.
    const uint32_t frames = sound->fGetBufferSize() / 4;
    EXPECT_NEAR(frames, 0.25 * 44100, 64);
    // The upload is 2 bytes per frame, 16-bit mono.
    EXPECT_EQ(sound->fGetLastFill(), frames * 2);
    EXPECT_FALSE(sound->fHoldsPcm()) << "a whole sound lives in OpenAL's buffer only";
    EXPECT_FALSE(sound->fHoldsDecoder()) << "nor keeps its decoder's tables";
    EXPECT_FALSE(sound->fHoldsBuffers()) << "and not even that before its first play";
    EXPECT_NEAR(sound->fGetLength(), 0.25, 0.01);
    // It plays from that buffer, and again after a stop, a restart or a seek.
    for (int round = 0; round < 2; ++round) {
        // fPlay returns 0 when it starts a sound; the buffer is first made here.
        EXPECT_EQ(sound->fPlay(), 0);
        EXPECT_TRUE(sound->fIsPlaying());
        EXPECT_TRUE(sound->fHoldsBuffers());
        EXPECT_FALSE(sound->fHoldsPcm());
        EXPECT_FALSE(sound->fHoldsDecoder());
        EXPECT_EQ(sound->fGetLastFill(), frames * 2) << "the whole sound in one buffer";
        // A restart and a seek to 100 leave it playing from the same buffer.
        sound->fRestart();
        sound->fSeek(100);
        EXPECT_TRUE(sound->fIsPlaying());
        sound->fStop();
    }
    // A stream holds its decoder and refill buffer only while it plays, and
    // plays from its start again after a stop.
    KC_SOUND* streamed = fMake(0.25, 1, false);
    ASSERT_NE(streamed, nullptr);
    EXPECT_NEAR(streamed->fGetLength(), 0.25, 0.01);
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(streamed->fHoldsPcm());
        EXPECT_FALSE(streamed->fHoldsDecoder());
        EXPECT_EQ(streamed->fPlay(), 0);
        EXPECT_TRUE(streamed->fIsPlaying());
        EXPECT_TRUE(streamed->fHoldsPcm()) << "a stream refills from its own buffer";
        EXPECT_TRUE(streamed->fHoldsDecoder());
        streamed->fStop();
    }
    EXPECT_FALSE(streamed->fHoldsPcm());
    EXPECT_FALSE(streamed->fHoldsDecoder());
}

TEST_F(AudioTest, PlayingTwiceChangesNothingAndStopFreesTheSource) {
    KC_SOUND* sound = fMake(1.0, 2, true);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->fPlay(), 0);
    EXPECT_TRUE(sound->fIsPlaying());
    EXPECT_EQ(KC_SOUND::fGetSourceCount(), 1);
    // A second play of a playing sound returns non-zero and takes no second source.
    EXPECT_NE(sound->fPlay(), 0);
    EXPECT_EQ(KC_SOUND::fGetSourceCount(), 1);
    sound->fRestart();
    EXPECT_TRUE(sound->fIsPlaying());
    EXPECT_EQ(KC_SOUND::fGetSourceCount(), 1);
    sound->fStop();
    EXPECT_FALSE(sound->fIsPlaying());
    EXPECT_FALSE(sound->fHoldsSource());
    EXPECT_EQ(KC_SOUND::fGetSourceCount(), 0);
    // fSetGain returns false while the sound holds no source.
    EXPECT_FALSE(sound->fSetGain(0.5f)) << "no gain without a source";
    EXPECT_EQ(sound->fPlay(), 0);
    EXPECT_TRUE(sound->fSetGain(0.5f));
}

TEST_F(AudioTest, SeventeenthSoundWaitsForAFreeSource) {
    std::vector<KC_SOUND*> sounds;
    for (int i = 0; i < 17; ++i) {
        // Even indices whole, odd ones streamed, so both kinds share the pool.
        sounds.push_back(fMake(2.0, 1, i % 2 == 0));
        ASSERT_NE(sounds.back(), nullptr);
    }
    for (int i = 0; i < 16; ++i) sounds[i]->fPlay();
    EXPECT_EQ(KC_SOUND::fGetSourceCount(), 16);
    // With 16 sources taken, fPlay still returns 0 but the sound does not start.
    EXPECT_EQ(sounds[16]->fPlay(), 0);
    EXPECT_FALSE(sounds[16]->fGetPlayingFlag());
    EXPECT_FALSE(sounds[16]->fHoldsSource());
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(sounds[i]->fIsPlaying()) << "the refused start stops no other sound";

    // A destroyed playing sound gives its source back.
    EXPECT_EQ(audio->fRemoveSound(sounds[3]), 1);
    EXPECT_EQ(KC_SOUND::fGetSourceCount(), 15);
    sounds[16]->fPlay();
    EXPECT_TRUE(sounds[16]->fIsPlaying());
    EXPECT_EQ(KC_SOUND::fGetSourceCount(), 16);
}

TEST_F(AudioTest, DelayCountsFrameTimePerStep) {
    // At 1/60 s per step a 0.5 s delay runs out after 0.5 × 60 = 30 steps.
    testsupport::fSetFrameDelta(1.0f / 60.0f);
    KC_SOUND* sound = fMake(0.5, 2, true);
    ASSERT_NE(sound, nullptr);
    sound->fPlayAfter(0.5f);
    EXPECT_FALSE(sound->fHoldsSource());
    for (int step = 1; step < 30; ++step) {
        audio->fUpdate();
        ASSERT_FALSE(sound->fHoldsSource()) << "started early at step " << step;
    }
    audio->fUpdate();
    EXPECT_TRUE(sound->fIsPlaying()) << "starts at the 30th step";
    // After starting, the delay reads 0.
    EXPECT_EQ(sound->fGetDelay(), 0.0f);
}

TEST_F(AudioTest, WholeSoundStopsAtItsEndUnlessLooping) {
    KC_SOUND* once = fMake(0.15, 2, true);
    KC_SOUND* looped = fMake(0.15, 2, true);
    ASSERT_TRUE(once && looped);
    looped->fSetLooping(true);
    once->fPlay();
    looped->fPlay();
    // 0.15 s of sound ends after about 15 steps of 10 ms.
    EXPECT_NEAR(fRunToEnd(once, 3.0), 0.15, 0.03);
    EXPECT_FALSE(once->fHoldsSource());
    // 30 steps are 0.3 s, twice the looped sound's length.
    fStep(30);
    EXPECT_TRUE(looped->fGetPlayingFlag()) << "a looping sound restarts at its end";
    EXPECT_TRUE(looped->fIsPlaying());
}

TEST_F(AudioTest, StreamedSoundRefillsAndPlaysOutItsLastBuffers) {
    // 1.2 s of stereo is about 211 kB: several 48000-byte refills.
    KC_SOUND* sound = fMake(1.2, 2, false);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->fPlay(), 0);
    ASSERT_TRUE(sound->fIsPlaying()) << "both buffers are filled before the first play";
    // 60 steps are 0.6 s, added below to the seconds fRunToEnd counts.
    fStep(60);
    EXPECT_TRUE(sound->fIsPlaying()) << "still playing past the first buffers";
    // Stopping when the decoder runs out would cut a quarter second.
    EXPECT_NEAR(0.6 + fRunToEnd(sound, 4.0), 1.2, 0.05);
    // At its end a stream gives its source back.
    EXPECT_FALSE(sound->fHoldsSource());
    EXPECT_EQ(KC_SOUND::fGetSourceCount(), 0);

    // It plays again from the start.
    EXPECT_EQ(sound->fPlay(), 0);
    // A finished stream starts again from its beginning.
    EXPECT_TRUE(sound->fIsPlaying());
}

TEST_F(AudioTest, ShortStreamShorterThanOneBufferPlaysAndEnds) {
    KC_SOUND* sound = fMake(0.1, 1, false);
    ASSERT_NE(sound, nullptr);
    sound->fPlay();
    EXPECT_TRUE(sound->fIsPlaying());
    // 0.1 s ends after about 10 steps.
    EXPECT_NEAR(fRunToEnd(sound, 2.0), 0.1, 0.03);
    EXPECT_EQ(KC_SOUND::fGetSourceCount(), 0);
}

TEST_F(AudioTest, ShutdownStopsAndFreesLiveSounds) {
    KC_SOUND* a = fMake(1.0, 2, false);
    KC_SOUND* b = fMake(1.0, 2, true);
    ASSERT_TRUE(a && b);
    a->fPlay();
    b->fPlay();
    EXPECT_EQ(KC_SOUND::fGetSourceCount(), 2);
    audio.reset();  // frees both while the context exists (checked by the sanitizer)
    EXPECT_EQ(KC_SOUND::fGetSourceCount(), 0);
}

TEST_F(AudioTest, ListenerPositionAndDeviceErrorsReachOpenAl) {
    audio->mListenerPosition[0] = 4;
    audio->mListenerPosition[1] = 5;
    audio->mListenerPosition[2] = 6;
    // Pushes mListenerPosition to OpenAL; it is read back straight from the listener.
    audio->fSetListenerPosition();
    float at[3] = {};
    alGetListenerfv(AL_POSITION, at);
    EXPECT_EQ(at[0], 4.0f);
    EXPECT_EQ(at[2], 6.0f);
    EXPECT_EQ(audio->fGetError(), ALC_NO_ERROR);
}

TEST(KC_SOUND_NoDevice, SoundsOpenButStaySilent) {
    // No audio object: no current context, as after a missing device.
    const auto& ogg = fMakeOgg(0.2, 2);
    for (bool whole : {true, false}) {
        KC_SOUND sound;
        // Without a current context fOpen still returns 1 but leaves the sound unopened.
        EXPECT_EQ(sound.fOpen(ogg.data(), static_cast<uint32_t>(ogg.size()), 2, whole), 1);
        EXPECT_FALSE(sound.fIsOpened());
        EXPECT_EQ(sound.fPlay(), 0);
        EXPECT_FALSE(sound.fIsPlaying());
        // fUpdate and fStop on an unopened sound return without effect on any source.
        sound.fUpdate();
        sound.fStop();
    }
    KC_AUDIO idle;  // never initialised: steps nothing
    idle.fUpdate();
    EXPECT_FALSE(idle.fHasDevice());
    // An audio object never initialised has no device and reports ALC_INVALID_DEVICE.
    EXPECT_EQ(idle.fGetError(), ALC_INVALID_DEVICE);
    idle.fSetListenerPosition();
}

TEST_F(AudioTest, PlayingStreamKeepsBeingFedWhileADelayedStartWaits) {
    KC_SOUND* sound = fMake(1.2, 2, false);
    ASSERT_NE(sound, nullptr);
    sound->fPlay();
    // A delayed start asked for while the sound already plays.
    sound->fPlayAfter(5.0f);
    // Two buffers hold about 0.54 s; past that only refills keep it going.
    fStep(80);
    // 80 steps are 0.8 s, past the 0.54 s the two buffers hold, so refills happened.
    EXPECT_TRUE(sound->fIsPlaying());
    // 5 s of delay against 0.8 s stepped: it is still waiting.
    EXPECT_GT(sound->fGetDelay(), 0.0f);
}

// The audio thread steps the sounds on its own: a delayed start begins.
TEST_F(AudioTest, ThePumpStepsTheSounds) {
    KC_SOUND* sound = fMake(0.3, 2, true);
    ASSERT_NE(sound, nullptr);
    sound->fPlayAfter(0.05f);
    // fThreadPump runs on its own thread with the audio object as its argument and steps the
    // sounds without the test calling fUpdate.
    KC_THREAD* pump = KC_THREAD::fCreate(&KC_AUDIO::fThreadPump, audio.get());
    // Polls every 10 ms for at most 6000 × 10 ms = 60 s of wall clock.
    for (int i = 0; i < 6000 && !sound->fHoldsSource(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The thread is ended before the check so nothing steps the sound while it is read.
    KC_THREAD::fTerminate(pump);
    EXPECT_TRUE(sound->fHoldsSource());
}

// Streams whose codebooks cannot be set up: libvorbis divided by zero on the
// first decode after a stop or seek. They are refused when opened, whole or
// streamed; a stream that fails to open part-way leaks nothing of ours.
TEST_F(AudioTest, StreamsWhoseDecoderCannotBeSetUpAreRefusedAtOpen) {
    for (const char* name : {"ogg-fpe", "ogg-fpe-res2", "ogg-leak"}) {
        SCOPED_TRACE(name);
        // Each finding is read by its name; the test needs its bytes to be there.
        const std::string bytes = testsupport::fFinding(name);
        ASSERT_FALSE(bytes.empty());
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        for (bool whole : {true, false}) {
            KC_SOUND* sound = audio->fCreateSound(data, static_cast<uint32_t>(bytes.size()), 2, whole);
            EXPECT_EQ(sound, nullptr);
            // Only a finding that was accepted goes on to the play, stop and seek below.
            if (!sound) continue;
            // Had it been taken, playing, stopping and playing again must not fault.
            sound->fPlay();
            sound->fStop();
            sound->fPlay();
            sound->fSeek(0);
            EXPECT_EQ(audio->fRemoveSound(sound), 1);
        }
    }
    // A stream from the encoder still opens after the refusals and survives play, stop, play and a
    // seek.
    KC_SOUND* good = fMake(0.3, 2, false);
    ASSERT_NE(good, nullptr) << "a sound made by the encoder still opens";
    good->fPlay();
    good->fStop();
    good->fPlay();
    good->fSeek(100);
}
