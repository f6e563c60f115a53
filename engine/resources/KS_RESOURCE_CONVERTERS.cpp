/*
 * Supplies the default conversion functions: thin wrappers that look up the renderer or audio
 * service on every call and forward to it, answering null or -1 while that service is absent. The
 * one shared instance starts with these wrappers and can be overwritten member by member.
 */
#include "engine/resources/KS_RESOURCE_CONVERTERS.h"

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/audio/KC_AUDIO.h"
#include "engine/render/KC_RENDER.h"
#include "engine/render/KC_TEXTURE.h"

namespace KEL {

namespace {

KC_SOUND* fAudioCreateSound(const uint8_t* bytes, uint32_t size, int32_t bufferCount, bool whole) {
    return kcAUDIO ? kcAUDIO->fCreateSound(bytes, size, bufferCount, whole) : nullptr;
}

int32_t fAudioRemoveSound(KC_SOUND* sound) { return kcAUDIO ? kcAUDIO->fRemoveSound(sound) : -1; }

KC_TEXTURE* fRenderLoadTexture(const uint8_t* bytes, uint32_t size) {
    return kcRENDER ? kcRENDER->fLoadTexture(bytes, size) : nullptr;
}

KC_TEXTURE* fRenderLoadTextureLater(const uint8_t* bytes, uint32_t size) {
    return kcRENDER ? kcRENDER->fLoadTextureLater(bytes, size) : nullptr;
}

void fRenderDecodeAhead(KC_TEXTURE* texture) {
    if (kcRENDER) kcRENDER->fDecodeAhead(texture);
}

// Without a renderer nothing decodes ahead: the texture is read straight.
size_t fRenderHeldBytes(const KC_TEXTURE* texture) {
    // The texture is read directly on this path, so it must not be null.
    return kcRENDER ? kcRENDER->fGetHeldBytes(texture) : texture->fGetHeldBytes();
}

std::vector<const KC_TEXTURE*> fRenderTakeUndecoded() {
    return kcRENDER ? kcRENDER->fTakeUndecoded() : std::vector<const KC_TEXTURE*>();
}

int32_t fRenderReleaseTexture(KC_TEXTURE* texture) { return kcRENDER ? kcRENDER->fReleaseTexture(texture) : -1; }

KC_TEXTURE* fRenderDefaultTexture() { return kcRENDER ? kcRENDER->fGetDefaultTexture() : nullptr; }

}  // namespace

// All nine pointers start on wrappers, so none is null by default, and a service created later is
// used without refilling.
KS_RESOURCE_CONVERTERS::KS_RESOURCE_CONVERTERS()
    : fLoadTexture(&fRenderLoadTexture),
      fLoadTextureLater(&fRenderLoadTextureLater),
      fDecodeAhead(&fRenderDecodeAhead),
      fHeldBytes(&fRenderHeldBytes),
      fTakeUndecoded(&fRenderTakeUndecoded),
      fReleaseTexture(&fRenderReleaseTexture),
      fDefaultTexture(&fRenderDefaultTexture),
      fCreateSound(&fAudioCreateSound),
      fRemoveSound(&fAudioRemoveSound) {}

// A function-local static, built on the first call; C++ runs that construction once even when
// several threads call at the same time.
KS_RESOURCE_CONVERTERS& KS_RESOURCE_CONVERTERS::fGet() {
    // Tests put their own functions here.
    static KS_RESOURCE_CONVERTERS converters;
    return converters;
}

}  // namespace KEL
