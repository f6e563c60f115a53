/*
 * Draws a vertex and index list with a texture and render state through the current renderer,
 * placed by a transform that the mesh either owns or borrows. mOwnedTransform holds an owned one
 * and mTransform points at whichever is in use, so changing one without the other would free or
 * leak a transform. The draw calls differ only in which matrix they set and whether the batch is
 * queued or drawn at once.
 */
#include "engine/scene/KC_MESH.h"

#include "SERVICE/KS_RESULT.h"
#include "engine/render/KC_RENDER.h"

namespace KEL {

KC_MESH::KC_MESH(KS_VERTEX* vertices, int32_t vertexCount, KC_TEXTURE* texture, KS_TRANSFORM3* transform,
                 const uint16_t* indices, int32_t indexCount)
    : mVertices(vertices),
      mVertexCount(vertexCount),
      mIndices(indices),
      mIndexCount(indexCount),
      mTexture(texture),
      mTransform(transform) {}

// Without vertices the call fails and changes nothing.
int32_t KC_MESH::fSetTexture(KC_TEXTURE* texture) {
    if (!mVertices) return KS_RESULT::kFAILED;
    mTexture = texture;
    mState.textured = texture ? 1 : 0;
    return KS_RESULT::kOK;
}

void KC_MESH::fSetPosition(float x, float y, float z) {
    if (mTransform) mTransform->fSetPos(x, y, z);
}

void KC_MESH::fSetX(float x) {
    if (mTransform) mTransform->mPosition.x = x;
}

void KC_MESH::fSetY(float y) {
    if (mTransform) mTransform->mPosition.y = y;
}

void KC_MESH::fSetAngle(float angle) {
    if (mTransform) mTransform->fSetAngle(angle);
}

void KC_MESH::fSetScaleX(float x) {
    if (mTransform) mTransform->mScale.x = x;
}

void KC_MESH::fSetScale(float x, float y, float z) {
    // A y of 0 means uniform: (2, 0) scales by 2 on both axes.
    if (mTransform) mTransform->fSetScale(x, y == 0.0f ? x : y, z);
}

void KC_MESH::fSetColor(uint32_t color) {
    for (int32_t i = 0; i < mVertexCount && mVertices; ++i) mVertices[i].color = color;
}

KS_TRANSFORM3* KC_MESH::fSwapTransform(KS_TRANSFORM3* t) {
    if (!t) return nullptr;
    KS_TRANSFORM3* previous = mTransform;
    (void)mOwnedTransform.release();  // the caller's now: previous
    mTransform = t;
    return previous;
}

void KC_MESH::fEnsureTransform() {
    if (!mTransform) fOwnNewTransform();
}

void KC_MESH::fOwnNewTransform(const KS_TRANSFORM3* from) {
    mOwnedTransform = from ? std::make_unique<KS_TRANSFORM3>(*from) : std::make_unique<KS_TRANSFORM3>();
    mTransform = mOwnedTransform.get();
}

// Frees an owned transform before pointing at t; a null t leaves the mesh without a transform.
void KC_MESH::fBorrowTransform(KS_TRANSFORM3* t) {
    mOwnedTransform.reset();
    mTransform = t;
}

void KC_MESH::fAllocateQuadStorage() {
    mStorage = std::make_unique<KS_VERTEX[]>(4);
    mVertices = mStorage.get();
    mVertexCount = 4;
}

// Queued in the renderer's batch; fDrawImmediate draws at once through fDrawMesh.
void KC_MESH::fDrawRaw() {
    if (KC_RENDER* render = KC_RENDER::fCurrent())
        render->fDrawBatch(mVertices, mTexture, &mState, mVertexCount, mIndices, mIndexCount);
}

void KC_MESH::fDrawWith() {
    KC_RENDER* render = KC_RENDER::fCurrent();
    if (!render) return;
    // Uses the transform's own matrix; fDraw uses the absolute one instead.
    if (mTransform) render->fSetWorldMatrix(mTransform->fGetWorldMatrix());
    fDrawRaw();
}

void KC_MESH::fDraw() {
    KC_RENDER* render = KC_RENDER::fCurrent();
    if (!render) return;
    if (mTransform) {
        KS_TRANSFORM3 absolute;
        render->fSetWorldMatrix(mTransform->fGetAbsolute(absolute).fGetWorldMatrix());
    }
    fDrawRaw();
}

void KC_MESH::fDrawImmediate() {
    KC_RENDER* render = KC_RENDER::fCurrent();
    if (!render) return;
    if (mTransform) render->fSetWorldMatrix(mTransform->fGetWorldMatrix());
    render->fDrawMesh(mVertices, mTexture, &mState, mVertexCount, mIndices, mIndexCount);
}

void KC_MESH::fDrawAt(float x, float y, float angle, float scaleX, float scaleY) {
    KC_RENDER* render = KC_RENDER::fCurrent();
    if (!render) return;
    KS_TRANSFORM3 placed;
    // Works on a copy, so drawing at a place leaves the mesh's transform unchanged while keeping
    // its other fields, such as the pivot.
    if (mTransform) placed = *mTransform;
    placed.fSetPos(x, y, 0.0f);
    placed.fSetRotation(0.0f, 0.0f, angle);
    placed.fSetScale(scaleX, scaleY == 0.0f ? scaleX : scaleY, 1.0f);
    render->fSetWorldMatrix(placed.fGetWorldMatrix());
    fDrawRaw();
}

}  // namespace KEL
