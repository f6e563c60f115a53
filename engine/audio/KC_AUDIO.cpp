/*
 * Wraps one OpenAL device and context and owns the sounds created through it. A single
 * process-wide lock guards the device, the context and the sound list, so the game thread and the
 * pump thread can both call in. fInit opens the default output; fInitLoopback opens a device whose
 * mixed samples are pulled through fRender instead. fThreadPump calls fUpdate about every 10 ms
 * until its thread is asked to stop, and each update advances every held sound.
 */
#include "engine/audio/KC_AUDIO.h"

#include <AL/alext.h>
#include <AL/efx.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "SERVICE/KS_RESULT.h"
#include "engine/platform/KC_THREAD.h"

namespace KEL {

namespace {
// Set by each constructor and cleared by the destructor, so fGetInstance returns the most recently
// built live object.
std::atomic<KC_AUDIO*> gInstance{nullptr};
}

KC_LOCK& KC_AUDIO::fLock() {
    static KC_LOCK* lock = new KC_LOCK();  // never torn down: the pump may outlive statics
    return *lock;
}

KC_AUDIO* KC_AUDIO::fGetInstance() { return gInstance.load(); }

KC_AUDIO::KC_AUDIO() { gInstance.store(this); }

KC_AUDIO::~KC_AUDIO() {
    // The pump thread must be stopped before the audio object goes.
    KC_AUDIO* self = this;
    // The pointer is cleared only if it still names this object, so destroying an older instance
    // leaves a newer one published.
    gInstance.compare_exchange_strong(self, nullptr);
    {
        // Teardown happens under the lock, so a pump's fUpdate cannot run while sounds or the
        // context are being released.
        KC_LOCK::KS_SCOPE scope(fLock());
        mSounds.clear();
        mSounds.shrink_to_fit();
        if (mContext) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(mContext);
            mContext = nullptr;
        }
        if (mDevice) {
            alcCloseDevice(mDevice);
            mDevice = nullptr;
        }
    }
}

int32_t KC_AUDIO::fInit() {
    KC_LOCK::KS_SCOPE scope(fLock());
    // A second call after success is a no-op that reports success.
    if (mDevice) return KS_RESULT::kOK;
    mDevice = alcOpenDevice(nullptr);
    if (!mDevice) return KS_RESULT::kFAILED;
    fMakeContext(nullptr);
    return KS_RESULT::kOK;
}

int32_t KC_AUDIO::fInitLoopback(int32_t rate) {
    KC_LOCK::KS_SCOPE scope(fLock());
    // Unlike fInit, this refuses when any device is already open.
    if (mDevice) return KS_RESULT::kFAILED;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return KS_RESULT::kFAILED;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!open) return KS_RESULT::kFAILED;
    mDevice = open(nullptr);
    if (!mDevice) return KS_RESULT::kFAILED;
    mLoopback = true;
    // Stereo 16-bit samples at the given rate, as zero-terminated pairs for fMakeContext.
    const ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, rate, 0};
    fMakeContext(format);
    return mContext ? KS_RESULT::kOK : KS_RESULT::kFAILED;
}

void KC_AUDIO::fRender(int32_t frames, int16_t* out) {
    KC_LOCK::KS_SCOPE scope(fLock());
    if (!mLoopback || !mContext || frames <= 0) return;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(mDevice, "alcRenderSamplesSOFT"));
    if (!render) return;
    std::vector<int16_t> scratch;
    // With no buffer, the mix still advances but its samples are discarded; stereo needs two
    // values per frame, so 480 frames take 960 int16 values.
    if (!out) {
        scratch.resize(static_cast<size_t>(frames) * 2);
        out = scratch.data();
    }
    render(mDevice, out, frames);
}

void KC_AUDIO::fMakeContext(const ALCint* extra) {
    // No effect sends and no more sources than the game ever plays at once:
    // a library that sizes its voices by these keeps far less per voice.
    std::vector<ALCint> attributes = {ALC_MAX_AUXILIARY_SENDS, 0,
                                      ALC_MONO_SOURCES,        KC_SOUND::kMAX_SOURCES,
                                      ALC_STEREO_SOURCES,      KC_SOUND::kMAX_SOURCES};
    // The extra pairs are appended after the defaults, and a single 0 ends the list.
    for (; extra && *extra; ++extra) attributes.push_back(*extra);
    attributes.push_back(0);
    mContext = alcCreateContext(mDevice, attributes.data());
    // The retry without attributes applies only to the plain device, since a loopback context
    // needs its format attributes.
    if (!mContext && !extra) mContext = alcCreateContext(mDevice, nullptr);
    mContextError = alcGetError(mDevice);
    alcMakeContextCurrent(mContext);
    alListenerfv(AL_POSITION, mListenerPosition);
    alListenerfv(AL_VELOCITY, mListenerVelocity);
    const ALfloat orientation[6] = {mListenerAt[0], mListenerAt[1], mListenerAt[2],
                                    mListenerUp[0], mListenerUp[1], mListenerUp[2]};
    alListenerfv(AL_ORIENTATION, orientation);
    // This drops any AL error left by the listener calls; only the ALC error is kept.
    alGetError();
    mContextError = alcGetError(mDevice);
}

KC_SOUND* KC_AUDIO::fCreateSound(const uint8_t* data, uint32_t size, int32_t bufferCount, bool whole) {
    auto sound = std::make_unique<KC_SOUND>();
    // Opening happens outside the lock; the pointer stays valid until fRemoveSound or destruction.
    if (sound->fOpen(data, size, bufferCount, whole) != KS_RESULT::kOK) return nullptr;
    KC_SOUND* made = sound.get();
    KC_LOCK::KS_SCOPE scope(fLock());
    mSounds.push_back(std::move(sound));
    return made;
}

// Sounds are matched by address; a pointer not in the list returns kFAILED.
int32_t KC_AUDIO::fRemoveSound(KC_SOUND* sound) {
    KC_LOCK::KS_SCOPE scope(fLock());
    auto it = std::find_if(mSounds.begin(), mSounds.end(),
                           [sound](const std::unique_ptr<KC_SOUND>& held) { return held.get() == sound; });
    if (it == mSounds.end()) return KS_RESULT::kFAILED;
    mSounds.erase(it);
    return KS_RESULT::kOK;
}

void KC_AUDIO::fUpdate() {
    KC_LOCK::KS_SCOPE scope(fLock());
    if (!mDevice || mSounds.empty()) return;
    for (const std::unique_ptr<KC_SOUND>& sound : mSounds) sound->fUpdate();
}

void KC_AUDIO::fSetListenerPosition() {
    KC_LOCK::KS_SCOPE scope(fLock());
    if (mContext) alListenerfv(AL_POSITION, mListenerPosition);
}

int32_t KC_AUDIO::fGetError() { return mDevice ? alcGetError(mDevice) : ALC_INVALID_DEVICE; }

size_t KC_AUDIO::fGetSoundCount() {
    KC_LOCK::KS_SCOPE scope(fLock());
    return mSounds.size();
}

uint32_t KC_AUDIO::fThreadPump(void* audio) {
    while (!KC_THREAD::fStopRequested()) {
        // With a null argument, the instance is looked up again on every pass, so the pump follows
        // whichever object is current.
        KC_AUDIO* target = audio ? static_cast<KC_AUDIO*>(audio) : fGetInstance();
        if (target) target->fUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return static_cast<uint32_t>(KC_THREAD::kSTOPPED);
}

}  // namespace KEL
