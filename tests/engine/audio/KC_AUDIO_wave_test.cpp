#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "OggMaker.h"
#include "engine/audio/KC_AUDIO.h"
#include "support/FrameDelta.h"

using KEL::KC_AUDIO;
using KEL::KC_SOUND;

// A streamed sound mixed out by hand, 10 ms and one step at a time as the
// audio thread does: the whole tone comes out once, refills without gaps.
TEST(KC_AUDIO_Mix, StreamedOggComesOutWholeAndUnbroken) {
    constexpr double kSECONDS = 1.2;
    constexpr int kRATE = 44100;
    constexpr int kSTEP = kRATE / 100;
    testsupport::fSetFrameDelta(0.01f);
    const auto& ogg = testsupport::fMakeOgg(kSECONDS, 2);
    ASSERT_FALSE(ogg.empty());
    KC_AUDIO audio;
    ASSERT_EQ(audio.fInitLoopback(kRATE), 1);
    KC_SOUND* sound = audio.fCreateSound(ogg.data(), static_cast<uint32_t>(ogg.size()), 2, false);
    ASSERT_NE(sound, nullptr);
    sound->fPlay();
    std::vector<int16_t> samples;
    // Past its end by a few steps, at most 5 s of mixing.
    for (int step = 0, after = 0; step < 500 && after < 20; ++step) {
        samples.resize(samples.size() + 2 * kSTEP);
        audio.fRender(kSTEP, samples.data() + samples.size() - 2 * kSTEP);
        audio.fUpdate();
        if (!sound->fGetPlayingFlag()) ++after;
    }
    EXPECT_FALSE(sound->fGetPlayingFlag());

    size_t first = samples.size(), last = 0, loud = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > 2000) {
            first = std::min(first, i);
            last = i;
            ++loud;
        }
    }
    ASSERT_LT(first, last) << "the mix is silent";
    const double span = static_cast<double>(last - first) / (2 * kRATE);
    EXPECT_NEAR(span, kSECONDS, 0.05) << "the whole tone, no more, no less";
    EXPECT_GT(static_cast<double>(loud) / (last - first), 0.5) << "a sine wave, not clicks";
}
