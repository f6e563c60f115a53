/*
 * Draws a row of stars_max star sprites: the first earned are full and the rest empty, and each
 * full one gets a pop animator. fLoad reads the animation settings, the flags and the row
 * transform from XML, and must succeed before fBuild makes the sprites. The sprites sit side by
 * side under mRow, which hangs from mPosition, so moving the widget moves every star.
 */
#include "engine/windows/G_STARS.h"

#include "engine/bots/KC_BOT_BLOB.h"

namespace KEL {

G_STARS::G_STARS(const std::string& fullTexture, const std::string& emptyTexture)
    : mFull(fullTexture), mEmpty(emptyTexture) {
    mRow.mParent = &mPosition;
}

// The pops hold pointers to the star transforms, so they are deleted while the sprites still
// exist.
G_STARS::~G_STARS() { mPops.fDeleteAll(); }

bool G_STARS::fLoad(const pugi::xml_node& element) {
    struct KS_FLOAT_KEY {
        const char* mName;
        float* mTarget;
    };
    const KS_FLOAT_KEY floats[] = {
        {"time", &mSettings.mTime},   {"amplitude", &mSettings.mAmplitude},  {"frequency", &mSettings.mFrequency},
        {"decay", &mSettings.mDecay}, {"start_size", &mSettings.mStartSize}, {"end_size", &mSettings.mEndSize}};
    for (const KS_FLOAT_KEY& key : floats) {
        const pugi::xml_attribute attribute = element.attribute(key.mName);
        // A missing key fails the load, but the keys read before it keep their new values.
        if (!attribute) return false;
        *key.mTarget = attribute.as_float();
    }
    const pugi::xml_attribute drawEmpty = element.attribute("draw_empty");
    if (!drawEmpty) return false;
    mSettings.mDrawEmpty = drawEmpty.as_bool();
    const pugi::xml_attribute starsMax = element.attribute("stars_max");
    if (!starsMax) return false;
    mSettings.mStarsMax = starsMax.as_int();
    const pugi::xml_node transform = element.child("TRANSFORM");
    if (!transform) return false;
    mRow.fFromString(transform.child_value());
    // Linked again after the parse, so the row stays under mPosition whatever fFromString left in
    // mParent.
    mRow.mParent = &mPosition;
    return true;
}

void G_STARS::fBuild(int32_t earned) {
    // The pops go before mStars.clear() frees the sprites whose transforms they point at.
    mPops.fDeleteAll();
    mStars.clear();
    // Stars are spaced by the full texture's width: three stars of width 40 sit at x 0, 40 and 80,
    // and a width of 0 or less stacks them all at 0.
    const float width = mFull.fGetWidth() > 0.0f ? mFull.fGetWidth() : 0.0f;
    for (int32_t i = 0; i < mSettings.mStarsMax; ++i) {
        KS_STAR star;
        star.mFull = i < earned;
        star.mSprite = std::make_unique<G_SPRITE>(star.mFull ? mFull : mEmpty);
        KS_TRANSFORM3* transform = star.mSprite->fGetTransform();
        transform->fSetPos(static_cast<float>(i) * width, 0.0f, 0.0f);
        transform->mParent = &mRow;
        // The value passed grows by mTime per index, giving 0, 0.3 and 0.6 for a time of 0.3.
        if (star.mFull)
            mPops.fAdd(std::make_unique<KC_BOT_BLOB>(transform, mSettings.mTime, mSettings.mFrequency,
                                                     mSettings.mAmplitude, mSettings.mDecay, mSettings.mStartSize,
                                                     mSettings.mEndSize, static_cast<float>(i) * mSettings.mTime,
                                                     false));
        mStars.push_back(std::move(star));
    }
}

void G_STARS::fDraw() {
    for (const KS_STAR& star : mStars)
        if (star.mFull || mSettings.mDrawEmpty) star.mSprite->fDrawWith();
}

void G_STARS::fReloadResources() {
    mFull.fReloadTexture();
    mEmpty.fReloadTexture();
    for (const KS_STAR& star : mStars) star.mSprite->fReloadTexture();
}

void G_STARS::fReleaseResources() {
    mFull.fUnloadTexture();
    mEmpty.fUnloadTexture();
    for (const KS_STAR& star : mStars) star.mSprite->fUnloadTexture();
}

const KS_TRANSFORM3* G_STARS::fGetStarTransform(int32_t index) const {
    if (index < 0 || index >= fGetStarCount()) return nullptr;
    return mStars[static_cast<size_t>(index)].mSprite->fGetTransform();
}

}  // namespace KEL
