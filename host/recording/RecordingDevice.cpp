// Recording backend of host/IGraphicsDevice.h: see RecordingDevice.h for
// what it provides (counts, logs, injected failures) and what it does not
// (pixels).
#include "host/recording/RecordingDevice.h"

#include <algorithm>
#include <cstring>

namespace host {

namespace {

// Owns a zeroed byte array of the size asked for and registers itself with its device when built
// and unregisters when destroyed, so fLiveBuffers counts exactly the buffers still alive. Only one
// lock may be open at a time; a second fLock before fUnlock returns null.
class RecBuffer : public GBuffer {
public:
    RecBuffer(RecordingDevice* device, uint32_t bytes) : mDevice(device), mBytes(bytes, 0) {
        mDevice->fRemember(this, true);
    }
    ~RecBuffer() override { mDevice->fForget(this); }
    void* fLock(uint32_t offset, uint32_t size, uint32_t flags) override {
        // The sum is taken in 64 bits so it cannot wrap: offset 0xFFFFFFF0 with size 0x20 would
        // give 0x10 in 32 bits and pass, but here gives 0x100000010 and is refused.
        if (mLocked || uint64_t(offset) + size > mBytes.size()) return nullptr;
        if (mDevice->mKeepDraws) mDevice->mLocks.push_back({this, offset, size, flags});
        mLocked = true;
        return mBytes.data() + offset;
    }
    // Answers whether a lock was open, so a second unlock in a row returns false.
    bool fUnlock() override {
        const bool was = mLocked;
        mLocked = false;
        return was;
    }
    uint32_t fSize() const override { return uint32_t(mBytes.size()); }
    // Not part of GBuffer: fRecordDraw and fDrawIndexedPrimitive reach it through dynamic_cast to
    // copy the bytes a draw used.
    const uint8_t* fData() const { return mBytes.data(); }

private:
    RecordingDevice* mDevice;
    std::vector<uint8_t> mBytes;
    bool mLocked = false;
};

// Carries nothing; fGetSurface and fGetRenderTarget make a new one on each call and the device
// keeps no record of it.
class RecSurface : public GSurface {};

// Pixels take four bytes each whatever the format, so a 3 by 2 texture holds 24 bytes with a pitch
// of 12. Like RecBuffer, it registers with the device for its lifetime.
class RecTexture : public GTexture {
public:
    RecTexture(RecordingDevice* device, int32_t w, int32_t h, uint32_t usage, GFormat format)
        : mDevice(device), mWidth(w), mHeight(h), mUsage(usage), mFormat(format), mPixels(size_t(w) * h * 4, 0) {
        mDevice->fRemember(this, false);
    }
    ~RecTexture() override { mDevice->fForget(this); }
    void* fLock(int32_t* pitch) override {
        if (mLocked) return nullptr;
        mLocked = true;
        if (pitch) *pitch = mWidth * 4;
        return mPixels.data();
    }
    bool fUnlock() override {
        const bool was = mLocked;
        mLocked = false;
        return was;
    }
    int32_t fWidth() const override { return mWidth; }
    int32_t fHeight() const override { return mHeight; }
    GFormat fFormat() const override { return mFormat; }
    // Only a texture made with the render-target usage bit gives a surface.
    GSurface* fGetSurface() override { return (mUsage & kUSAGE_RENDERTARGET) ? new RecSurface : nullptr; }

private:
    RecordingDevice* mDevice;
    int32_t mWidth, mHeight;
    uint32_t mUsage;
    GFormat mFormat;
    std::vector<uint8_t> mPixels;
    bool mLocked = false;
};

}  // namespace

RecordingDevice::RecordingDevice() { fDefaults(); }
RecordingDevice::~RecordingDevice() = default;

// Emptying the state maps makes the getters fall back to their built-in defaults. Elements 0, 5,
// 10 and 15 are the diagonal of a 4 by 4 matrix, so every transform becomes the identity. The
// bound texture is cleared under the lock because fForget can clear it from another thread. Logs,
// counters and the stride are left as they are.
void RecordingDevice::fDefaults() {
    mRenderStates.clear();
    mSamplerStates.clear();
    mStageStates.clear();
    for (auto& t : mTransforms) {
        t.fill(0.0f);
        t[0] = t[5] = t[10] = t[15] = 1.0f;
    }
    {
        std::lock_guard<std::mutex> guard(mObjectsLock);
        mTexture = nullptr;
    }
    mStream = nullptr;
    mIndices = nullptr;
    mFVF = 0;
}

// A value set through fSetRenderState wins; otherwise a default is given, and the default for
// ZENABLE follows autoDepthStencil in the parameters of the last successful create or reset.
uint32_t RecordingDevice::fRenderState(GRenderState state) const {
    if (auto it = mRenderStates.find(state); it != mRenderStates.end()) return it->second;
    switch (state) {
        case GRenderState::ZENABLE: return mParams.autoDepthStencil ? 1 : 0;
        case GRenderState::ZWRITEENABLE: return 1;
        case GRenderState::LIGHTING: return 1;
        case GRenderState::SRCBLEND: return kBLEND_ONE;
        case GRenderState::DESTBLEND: return kBLEND_ZERO;
        case GRenderState::CULLMODE: return kCULL_CCW;
        case GRenderState::POINTSCALE_A: return 0x3F800000;  // 1.0f
        case GRenderState::POINTSIZE: return 0x3F800000;
        case GRenderState::POINTSIZE_MIN: return 0x3F800000;
        case GRenderState::POINTSIZE_MAX: return 0x42800000;  // 64.0f
        case GRenderState::STENCILPASS: return kSTENCILOP_KEEP;
        case GRenderState::STENCILFAIL: return kSTENCILOP_KEEP;
        case GRenderState::STENCILFUNC: return kCMP_ALWAYS;
        default: return 0;
    }
}

// Holds only what was set for sampler 0, since fSetSamplerState drops the other samplers' values.
uint32_t RecordingDevice::fSamplerState(GSamplerState state) const {
    if (auto it = mSamplerStates.find(state); it != mSamplerStates.end()) return it->second;
    switch (state) {
        case GSamplerState::ADDRESSU:
        case GSamplerState::ADDRESSV:
        case GSamplerState::ADDRESSW: return kADDRESS_WRAP;
        case GSamplerState::MAGFILTER:
        case GSamplerState::MINFILTER: return kTEXF_POINT;
        case GSamplerState::MIPFILTER: return kTEXF_NONE;
        case GSamplerState::MAXANISOTROPY: return 1;
        default: return 0;
    }
}

// Any state not listed, with nothing stored for stage 0, reads as kTA_DIFFUSE.
uint32_t RecordingDevice::fStageState(GStageState state) const {
    if (auto it = mStageStates.find(state); it != mStageStates.end()) return it->second;
    switch (state) {
        case GStageState::COLOROP: return kTOP_MODULATE;
        case GStageState::ALPHAOP: return kTOP_SELECTARG1;
        case GStageState::COLORARG1:
        case GStageState::ALPHAARG1: return kTA_TEXTURE;
        default: return kTA_DIFFUSE;
    }
}

// Textures are tracked in a separate set and are not counted here.
int32_t RecordingDevice::fLiveBuffers() const {
    std::lock_guard<std::mutex> guard(mObjectsLock);
    return int32_t(mBuffers.size());
}

void RecordingDevice::fRemember(const void* object, bool isBuffer) {
    std::lock_guard<std::mutex> guard(mObjectsLock);
    (isBuffer ? mBuffers : mTextures).insert(object);
}

// Both sets are erased because the caller does not say which kind it is. A texture that is
// destroyed while bound is unbound, so fBoundTexture does not report it afterwards.
void RecordingDevice::fForget(const void* object) {
    std::lock_guard<std::mutex> guard(mObjectsLock);
    mBuffers.erase(object);
    mTextures.erase(object);
    if (mTexture == object) mTexture = nullptr;
}

GTexture* RecordingDevice::fBoundTexture() const {
    std::lock_guard<std::mutex> guard(mObjectsLock);
    return mTexture;
}

// mCreateAttempts, the last clear flags and colour, the states, transforms and parameters all
// survive.
void RecordingDevice::fClearLog() {
    mAttempts.clear();
    mResets = mBeginScenes = mEndScenes = mPresents = mClears = 0;
    mDrawCalls = mPrimitives = mStateChanges = mTextureBinds = 0;
    mDraws.clear();
    mLocks.clear();
    mRenderStateLog.clear();
}

// The attempt is logged before the injected failure, so failed attempts appear in mAttempts. With
// mFailCreateAttempts at 2, the first two calls return false and the third succeeds. Until one
// succeeds, mCreated stays false and fCreateTexture gives null.
bool RecordingDevice::fCreate(void* window, GDeviceType type, uint32_t behaviour, const GPresentParams& params) {
    ++mCreateAttempts;
    mAttempts.emplace_back(type, behaviour);
    if (mCreateAttempts <= mFailCreateAttempts) return false;
    mParams = params;
    mCreated = true;
    fDefaults();
    return true;
}

// A reset is counted even when it fails. A successful one puts the states back to their defaults
// and the cooperative level back to OK.
bool RecordingDevice::fReset(const GPresentParams& params) {
    ++mResets;
    if (mFailReset) return false;
    mParams = params;
    fDefaults();
    mCooperativeLevel = kDEVICE_OK;
    return true;
}

bool RecordingDevice::fBeginScene() {
    ++mBeginScenes;
    return !mFailBeginScene;
}

bool RecordingDevice::fEndScene() {
    ++mEndScenes;
    return true;
}

bool RecordingDevice::fPresent() {
    ++mPresents;
    return true;
}

// Depth and stencil values are ignored; the colour is kept for fReadBackBuffer.
bool RecordingDevice::fClear(uint32_t flags, uint32_t color, float, uint32_t) {
    ++mClears;
    mLastClearFlags = flags;
    mLastClearColor = color;
    return !mFailClear;
}

void RecordingDevice::fSetRenderState(GRenderState state, uint32_t value) {
    ++mStateChanges;
    mRenderStates[state] = value;
    if (mKeepDraws) mRenderStateLog.emplace_back(state, value);
}

// A change to a sampler other than 0 is counted but not stored.
void RecordingDevice::fSetSamplerState(uint32_t sampler, GSamplerState state, uint32_t value) {
    ++mStateChanges;
    if (sampler == 0) mSamplerStates[state] = value;
}

void RecordingDevice::fSetTextureStageState(uint32_t stage, GStageState state, uint32_t value) {
    ++mStateChanges;
    if (stage == 0) mStageStates[state] = value;
}

// Expects 16 floats at matrix.
void RecordingDevice::fSetTransform(GTransform which, const float* matrix) {
    std::copy(matrix, matrix + 16, mTransforms[size_t(which)].begin());
}

void RecordingDevice::fSetTexture(uint32_t stage, GTexture* texture) {
    ++mTextureBinds;
    std::lock_guard<std::mutex> guard(mObjectsLock);
    if (stage == 0) mTexture = texture;
}

// The offset is ignored; the stride turns vertex numbers into byte ranges in fRecordDraw.
void RecordingDevice::fSetStreamSource(uint32_t, GBuffer* buffer, uint32_t, uint32_t stride) {
    mStream = buffer;
    mStride = stride;
}

// The counters always move, but the draw is kept only with mKeepDraws. Bytes run from firstVertex
// times stride for vertexCount vertices, cut at the buffer's end: with stride 24, first vertex 2
// and 3 vertices that is 48 to 120, cut to 100 in a 100-byte buffer. A stream that is not a
// RecBuffer leaves vertices empty.
void RecordingDevice::fRecordDraw(Draw draw, uint32_t firstVertex, uint32_t vertexCount) {
    ++mDrawCalls;
    mPrimitives += draw.count;
    if (!mKeepDraws) return;
    draw.fvf = mFVF;
    draw.texture = fBoundTexture();
    draw.world = mTransforms[size_t(GTransform::WORLD)];
    if (auto* stream = dynamic_cast<RecBuffer*>(mStream)) {
        const uint64_t from = uint64_t(firstVertex) * mStride;
        const uint64_t to = std::min<uint64_t>(from + uint64_t(vertexCount) * mStride, stream->fSize());
        if (from < to) draw.vertices.assign(stream->fData() + from, stream->fData() + to);
    }
    mDraws.push_back(std::move(draw));
}

// A list of 4 triangles copies 12 vertices starting at startVertex; strips, fans and points are
// taken as one vertex per primitive.
bool RecordingDevice::fDrawPrimitive(GPrimitive type, uint32_t startVertex, uint32_t count) {
    Draw draw;
    draw.type = type;
    draw.count = count;
    draw.start = startVertex;
    const uint32_t per = type == GPrimitive::TRIANGLELIST ? 3 : type == GPrimitive::LINELIST ? 2 : 1;
    fRecordDraw(std::move(draw), startVertex, count * per);
    return true;
}

// minIndex is ignored. Indices are read as 16-bit, count times per from startIndex, stopping at
// the end of the index buffer. The vertex bytes copied start at baseVertex and span numVertices.
bool RecordingDevice::fDrawIndexedPrimitive(GPrimitive type, int32_t baseVertex, uint32_t, uint32_t numVertices,
                                            uint32_t startIndex, uint32_t count) {
    Draw draw;
    draw.type = type;
    draw.count = count;
    draw.indexed = true;
    draw.numVertices = numVertices;
    const uint32_t per = type == GPrimitive::TRIANGLELIST ? 3 : type == GPrimitive::LINELIST ? 2 : 1;
    if (mKeepDraws)
        if (auto* indices = dynamic_cast<RecBuffer*>(mIndices)) {
            const auto* data = reinterpret_cast<const uint16_t*>(indices->fData());
            const uint32_t available = indices->fSize() / 2;
            for (uint32_t i = startIndex; i < startIndex + count * per && i < available; ++i)
                draw.indices.push_back(data[i]);
        }
    fRecordDraw(std::move(draw), uint32_t(baseVertex), numVertices);
    return true;
}

// Usage and fvf are ignored; every buffer is zeroed and registered.
GBuffer* RecordingDevice::fCreateVertexBuffer(uint32_t bytes, uint32_t, uint32_t) { return new RecBuffer(this, bytes); }

GBuffer* RecordingDevice::fCreateIndexBuffer(uint32_t bytes, uint32_t) { return new RecBuffer(this, bytes); }

// Textures can be made only after a successful fCreate and with both sides positive.
GTexture* RecordingDevice::fCreateTexture(int32_t width, int32_t height, uint32_t usage, GFormat format) {
    if (!mCreated || mFailTextureCreate || width <= 0 || height <= 0) return nullptr;
    return new RecTexture(this, width, height, usage, format);
}

GSurface* RecordingDevice::fGetRenderTarget(uint32_t index) { return index == 0 ? new RecSurface : nullptr; }

// Only the pointer is kept; any index other than 0, or a null surface, is refused.
bool RecordingDevice::fSetRenderTarget(uint32_t index, GSurface* surface) {
    if (index != 0 || !surface) return false;
    mRenderTarget = surface;
    return true;
}

// Width and height are written even when false is returned. The last clear colour is read as
// 0xAARRGGBB, so 0x00336699 gives the pixels 0x33, 0x66, 0x99 with alpha always 255.
bool RecordingDevice::fReadBackBuffer(std::vector<uint8_t>& rgba, int32_t& width, int32_t& height) {
    width = mParams.backBufferWidth;
    height = mParams.backBufferHeight;
    if (width <= 0 || height <= 0) return false;
    rgba.assign(size_t(width) * height * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = uint8_t(mLastClearColor >> 16);
        rgba[i + 1] = uint8_t(mLastClearColor >> 8);
        rgba[i + 2] = uint8_t(mLastClearColor);
        rgba[i + 3] = 255;
    }
    return true;
}

}  // namespace host
