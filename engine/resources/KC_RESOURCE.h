#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <variant>

namespace KEL {

class KC_TEXTURE;
class KC_SOUND;

// One named resource: its bytes once loaded, or the object made from them.
// The object handed out is the key users give back when they release it.
// The record owns what it holds through its data's type; the textures and
// sounds themselves are the renderer's and the audio system's, given back to
// them when the record unloads (never at destruction: at shutdown they may
// already be gone).
class KC_RESOURCE {
public:
    // Loaded bytes not yet converted.
    struct KS_BYTES {
        std::unique_ptr<uint8_t[]> mBytes;
    };
    struct KS_TEXTURE {
        KC_TEXTURE* mTexture = nullptr;
    };
    // The sound reads its bytes for as long as it lives.
    struct KS_SOUND {
        KC_SOUND* mSound = nullptr;
        std::unique_ptr<uint8_t[]> mBytes;
    };
    using KT_XML = std::unique_ptr<pugi::xml_document>;
    // Bytes handed out as they are.
    struct KS_RAW {
        std::unique_ptr<uint8_t[]> mBytes;
    };
    // The alternative's index is the record's kind.
    using KT_DATA = std::variant<std::monostate, KS_BYTES, KS_TEXTURE, KS_SOUND, KT_XML, KS_RAW>;
    enum : uint32_t { kNothing = 0, kBytes = 1, kTexture = 2, kSound = 3, kXml = 4, kRaw = 5 };

    KC_RESOURCE() = default;
    KC_RESOURCE(const KC_RESOURCE&) = delete;
    KC_RESOURCE& operator=(const KC_RESOURCE&) = delete;

    static std::unique_ptr<KC_RESOURCE> fCreate(const std::string& name);

    uint32_t fGetKind() const { return static_cast<uint32_t>(mData.index()); }
    // The data holds a converted object.
    bool fIsLoaded() const { return fGetKind() >= kTexture; }
    // What users got and give back; null when nothing is held.
    const void* fGetKey() const;

    // Holds freshly loaded bytes (whatever unconverted bytes it held go).
    void fSetBytes(std::unique_ptr<uint8_t[]> bytes, uint32_t size);
    // The unconverted bytes, or null.
    const uint8_t* fGetBytes() const;
    // Hands the unconverted bytes on, leaving the record empty (size kept).
    std::unique_ptr<uint8_t[]> fTakeBytes();
    // Frees unconverted bytes and clears the size; converted data stays.
    void fDropBytes();

    // Frees the data (nothing while uses remain); answers 1 when the record
    // is unloaded afterwards, 0 when it is still in use.
    int32_t fUnload();
    // Marks the record for unloading; true when it holds nothing converted.
    bool fTouch();
    // One use less; true when none is left.
    bool fRelease();

    std::string mName;
    std::string mLocation;
    std::string mPassword;
    uint32_t mSize = 0;
    KT_DATA mData;
    int32_t mUses = 0;
    uint8_t mMarked = 0;
};

static_assert(
    std::is_same_v<std::variant_alternative_t<KC_RESOURCE::kBytes, KC_RESOURCE::KT_DATA>, KC_RESOURCE::KS_BYTES>);
static_assert(
    std::is_same_v<std::variant_alternative_t<KC_RESOURCE::kTexture, KC_RESOURCE::KT_DATA>, KC_RESOURCE::KS_TEXTURE>);
static_assert(
    std::is_same_v<std::variant_alternative_t<KC_RESOURCE::kSound, KC_RESOURCE::KT_DATA>, KC_RESOURCE::KS_SOUND>);
static_assert(std::is_same_v<std::variant_alternative_t<KC_RESOURCE::kXml, KC_RESOURCE::KT_DATA>, KC_RESOURCE::KT_XML>);
static_assert(std::is_same_v<std::variant_alternative_t<KC_RESOURCE::kRaw, KC_RESOURCE::KT_DATA>, KC_RESOURCE::KS_RAW>);

}  // namespace KEL
