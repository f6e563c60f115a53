/*
 * Ties a particle system to a texture fetched by name. The system starts on the scene's default
 * texture, and a texture counts as owned whenever it is something else, so each acquire is matched
 * by one give-back in fUnloadTexture.
 */
#include "engine/scene/G_PARTICLES.h"

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/render/KC_RENDER.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/scene/KF_SCENE_TEXTURES.h"

namespace KEL {

namespace {
KC_TEXTURE* fDefaultTexture() { return fSceneDefaultTexture(); }
}  // namespace

G_PARTICLES::G_PARTICLES() : mSystem(std::make_unique<KC_PARTICLE_SYSTEM_EX>(fDefaultTexture())) {}

// The copy starts on the default texture and acquires its own texture by name only when the source
// holds one.
G_PARTICLES::G_PARTICLES(const G_PARTICLES& other)
    : mTextureName(other.mTextureName), mSystem(std::make_unique<KC_PARTICLE_SYSTEM_EX>(fDefaultTexture())) {
    mSystem->fCopyParameters(*other.mSystem);
    if (other.fHasOwnTexture()) fReloadTexture();
}

G_PARTICLES::~G_PARTICLES() { fUnloadTexture(); }

bool G_PARTICLES::fHasOwnTexture() const {
    return mSystem->fGetTexture() && mSystem->fGetTexture() != fDefaultTexture();
}

void G_PARTICLES::fUnloadTexture() {
    if (!fHasOwnTexture()) return;
    fGiveBackTexture(mSystem->fGetTexture());
    mSystem->fSetTexture(fDefaultTexture());
}

void G_PARTICLES::fReloadTexture() {
    if (fHasOwnTexture() || mTextureName.empty()) return;
    mSystem->fSetTexture(fAcquireTexture(mTextureName));
}

void G_PARTICLES::fRead(const pugi::xml_node& node) {
    // A node without a texture attribute changes nothing.
    if (!node.attribute("texture")) return;
    // A description read over an own texture would lose track of it.
    fUnloadTexture();
    mSystem->fRead(node);
    mTextureName = node.attribute("texture").value();
}

void G_PARTICLES::fLoad(const std::string& name) {
    if (!kcREPOSITORY) return;
    pugi::xml_document* document = kcREPOSITORY->fGetXml(name);
    if (!document) return;
    fRead(document->document_element());
    kcREPOSITORY->fReleaseXml(document);
}

void G_PARTICLES::fReload(const std::string& name) {
    // Only an effect that held a texture fetches the newly named one; otherwise it stays on the
    // default until fReloadTexture.
    if (fHasOwnTexture()) {
        fUnloadTexture();
        fLoad(name);
        fReloadTexture();
    } else {
        fLoad(name);
    }
}

}  // namespace KEL
