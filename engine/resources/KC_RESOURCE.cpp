/*
 * Keeps one named record's data in a variant whose alternative index is its kind, from nothing
 * through unconverted bytes to a converted object. Bytes arrive through fSetBytes and leave
 * through fTakeBytes or fDropBytes; fRelease counts uses down, and fUnload clears the data once
 * none remain, first handing textures and sounds back through the registered converter services.
 */
#include "engine/resources/KC_RESOURCE.h"

#include "SERVICE/KS_RESULT.h"
#include "engine/resources/KS_RESOURCE_CONVERTERS.h"

namespace KEL {

namespace {

// Maps each data alternative to the pointer users were given, so a sound's key is its KC_SOUND,
// not the bytes it reads; an empty record has no key.
struct KS_KEY_OF {
    const void* operator()(const std::monostate&) const { return nullptr; }
    const void* operator()(const KC_RESOURCE::KS_BYTES& data) const { return data.mBytes.get(); }
    const void* operator()(const KC_RESOURCE::KS_TEXTURE& data) const { return data.mTexture; }
    const void* operator()(const KC_RESOURCE::KS_SOUND& data) const { return data.mSound; }
    const void* operator()(const KC_RESOURCE::KT_XML& data) const { return data.get(); }
    const void* operator()(const KC_RESOURCE::KS_RAW& data) const { return data.mBytes.get(); }
};

}  // namespace

std::unique_ptr<KC_RESOURCE> KC_RESOURCE::fCreate(const std::string& name) {
    auto record = std::make_unique<KC_RESOURCE>();
    record->mName = name;
    return record;
}

const void* KC_RESOURCE::fGetKey() const { return std::visit(KS_KEY_OF{}, mData); }

void KC_RESOURCE::fSetBytes(std::unique_ptr<uint8_t[]> bytes, uint32_t size) {
    mData = KS_BYTES{std::move(bytes)};
    mSize = size;
}

const uint8_t* KC_RESOURCE::fGetBytes() const {
    const KS_BYTES* held = std::get_if<KS_BYTES>(&mData);
    return held ? held->mBytes.get() : nullptr;
}

std::unique_ptr<uint8_t[]> KC_RESOURCE::fTakeBytes() {
    KS_BYTES* held = std::get_if<KS_BYTES>(&mData);
    std::unique_ptr<uint8_t[]> bytes = held ? std::move(held->mBytes) : nullptr;
    mData = std::monostate{};
    return bytes;
}

void KC_RESOURCE::fDropBytes() {
    // Converted data and its size are never touched here.
    if (fIsLoaded()) return;
    mData = std::monostate{};
    mSize = 0;
}

int32_t KC_RESOURCE::fUnload() {
    if (mUses > 0) return KS_RESULT::kNOTHING;
    KS_RESOURCE_CONVERTERS& services = KS_RESOURCE_CONVERTERS::fGet();
    if (KS_TEXTURE* held = std::get_if<KS_TEXTURE>(&mData)) {
        if (services.fReleaseTexture) services.fReleaseTexture(held->mTexture);
    } else if (KS_SOUND* sound = std::get_if<KS_SOUND>(&mData)) {
        // The sound first: it still reads its bytes until removed; they go
        // with the data below.
        if (services.fRemoveSound) services.fRemoveSound(sound->mSound);
    }
    mData = std::monostate{};
    mSize = 0;
    mUses = 0;
    return KS_RESULT::kOK;
}

bool KC_RESOURCE::fTouch() {
    mMarked = 1;
    return !fIsLoaded();
}

bool KC_RESOURCE::fRelease() {
    // With one use left, 1 becomes 0 and it answers true.
    mUses -= 1;
    return mUses < 1;
}

}  // namespace KEL
