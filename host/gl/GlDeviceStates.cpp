// OpenGL backend of host/IGraphicsDevice.h, its states: render, sampler and
// stage states kept for the next draw, the sampling and blending a draw
// needs, and what GL is told of them.
#include "host/gl/GlDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/gl/GlDeviceImpl.h"

namespace host {

namespace {

// Maps a blend state value to its GL factor; any value not listed comes out as GL_ONE.
GLenum fBlendFactor(uint32_t value) {
    switch (value) {
        case kBLEND_ZERO: return GL_ZERO;
        case kBLEND_ONE: return GL_ONE;
        case kBLEND_SRCALPHA: return GL_SRC_ALPHA;
        case kBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case 3: return GL_SRC_COLOR;
        case 4: return GL_ONE_MINUS_SRC_COLOR;
        case 7: return GL_DST_ALPHA;
        case 8: return GL_ONE_MINUS_DST_ALPHA;
        case 9: return GL_DST_COLOR;
        case 10: return GL_ONE_MINUS_DST_COLOR;
        default: return GL_ONE;
    }
}

// Maps a stencil operation value to GL; any value not listed becomes GL_KEEP, which leaves the
// stencil byte as it was.
GLenum fStencilOp(uint32_t value) {
    switch (value) {
        case kSTENCILOP_ZERO: return GL_ZERO;
        case kSTENCILOP_REPLACE: return GL_REPLACE;
        case kSTENCILOP_DECR: return GL_DECR_WRAP;
        case 4: return GL_INCR;
        case 5: return GL_DECR;
        case 6: return GL_INVERT;
        case 7: return GL_INCR_WRAP;
        default: return GL_KEEP;
    }
}

// Indexes the table by value, so 4 gives GL_LEQUAL; 0, 8 and anything from 9 up all give
// GL_ALWAYS.
GLenum fCompare(uint32_t value) {
    static const GLenum kModes[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                    GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return value < 9 ? kModes[value] : GL_ALWAYS;
}

}  // namespace

// Out-of-range states are dropped. The dirty flag makes the next fApplyRenderStates send every
// render state to GL, even when the packet's copy matches what was applied.
void GlDevice::fSetRenderState(GRenderState state, uint32_t value) {
    if (state >= GRenderState::COUNT) return;
    mRenderStates[size_t(state)] = value;
    mStatesDirty = true;
}

// Only sampler 0 is kept; other samplers are ignored without error.
void GlDevice::fSetSamplerState(uint32_t sampler, GSamplerState state, uint32_t value) {
    if (sampler != 0 || state >= GSamplerState::COUNT) return;
    mSamplerStates[size_t(state)] = value;
    mSamplerDirty = true;
}

// Stage states are only stored: unlike the other setters, no dirty flag is raised.
void GlDevice::fSetTextureStageState(uint32_t stage, GStageState state, uint32_t value) {
    if (stage != 0 || state >= GStageState::COUNT) return;
    mStageStates[size_t(state)] = value;
}

// The caller must pass 16 floats; all 16 are copied.
void GlDevice::fSetTransform(GTransform which, const float* matrix) {
    std::copy(matrix, matrix + 16, mTransforms[size_t(which)]);
}

void GlDevice::fSetTexture(uint32_t stage, GTexture* texture) {
    if (stage == 0) mTexture = texture;
}

// Only stream 0 is kept, with its stride; the offset argument is not used here.
void GlDevice::fSetStreamSource(uint32_t stream, GBuffer* buffer, uint32_t, uint32_t stride) {
    if (stream != 0) return;
    mStream = buffer;
    mStride = stride;
}

// Without the anisotropy extension this reports 1, which fChooseSampling treats as no anisotropy.
uint32_t GlDevice::fMostAnisotropy() const { return mImpl->anisotropy ? mCaps.maxAnisotropy : 1; }

void GlDevice::fSetLight(uint32_t, const GLight&) {}
void GlDevice::fLightEnable(uint32_t, bool) {}

// Picks filters from the draw's sampler states and raises anisotropy only when asked, when the
// draw's depth varies and when the device allows more than 1. Example: MAXANISOTROPY 16 with a
// device limit of 8 gives 8; MAXANISOTROPY 0 becomes 1 through the max.
GlDevice::Sampling GlDevice::fChooseSampling(const uint32_t* samplerStates, bool depthVaries, uint32_t maxAnisotropy,
                                             bool texelAligned) {
    const uint32_t mag = samplerStates[size_t(GSamplerState::MAGFILTER)];
    const uint32_t min = samplerStates[size_t(GSamplerState::MINFILTER)];
    // Pixel centres on texel centres: a linear sample is the nearest texel.
    auto filter = [texelAligned](uint32_t f) {
        return int32_t(texelAligned || f == kTEXF_POINT || f == kTEXF_NONE ? GL_NEAREST : GL_LINEAR);
    };
    Sampling sampling{filter(mag), filter(min), 1.0f};
    const bool asked = mag == kTEXF_ANISOTROPIC || min == kTEXF_ANISOTROPIC;
    if (asked && depthVaries && maxAnisotropy > 1) {
        const uint32_t wanted = std::max(1u, samplerStates[size_t(GSamplerState::MAXANISOTROPY)]);
        sampling.anisotropy = float(std::min(wanted, maxAnisotropy));
    }
    return sampling;
}

// Packs into one key the states that decide which rasteriser code a draw needs, so draws sharing a
// key share that code. Untextured keys are 37 bits shifted left by 9, which leaves the nine
// texture fields at zero.
uint64_t GlDevice::fRasterSet(const GlPacket& packet, const Sampling& sampling, bool blend) {
    const auto& h = packet.head;
    auto rs = [&h](GRenderState s) { return uint64_t(h.renderStates[size_t(s)] & 0xFF); };
    auto ss = [&h](GSamplerState s) { return uint64_t(h.samplerStates[size_t(s)] == kADDRESS_WRAP ? 1 : 0); };
    // True for a positive power of two. For example, 4 & 3 is 0, so 4 gives 1, while 3 & 2 is 2,
    // so 3 gives 0.
    auto power = [](int32_t side) { return uint64_t(side > 0 && (side & (side - 1)) == 0 ? 1 : 0); };
    const bool points = GPrimitive(h.type) == GPrimitive::POINTLIST;
    uint64_t set = uint64_t(h.type & 0xF);
    set = set << 1 | uint64_t(points && rs(GRenderState::POINTSPRITEENABLE) ? 1 : 0);
    set = set << 1 | uint64_t(blend ? 1 : 0);
    // The blend factors enter the key only when blending is on, so draws that differ only in
    // unused factors share one key.
    set = set << 8 | (blend ? rs(GRenderState::SRCBLEND) : 0);
    set = set << 8 | (blend ? rs(GRenderState::DESTBLEND) : 0);
    set = set << 1 | rs(GRenderState::ZENABLE);
    const bool stencil = rs(GRenderState::STENCILENABLE) != 0;
    set = set << 1 | uint64_t(stencil ? 1 : 0);
    // Only the low four bits of each stencil field are kept.
    set = set << 4 | (stencil ? rs(GRenderState::STENCILFUNC) & 0xF : 0);
    set = set << 4 | (stencil ? rs(GRenderState::STENCILFAIL) & 0xF : 0);
    set = set << 4 | (stencil ? rs(GRenderState::STENCILPASS) & 0xF : 0);
    set = set << 1 | uint64_t(h.textured ? 1 : 0);
    if (!h.textured) return set << 9;
    set = set << 1 | uint64_t(h.layout & 1);
    set = set << 1 | power(h.textureWidth);
    set = set << 1 | power(h.textureHeight);
    set = set << 1 | uint64_t(sampling.magFilter == GL_LINEAR ? 1 : 0);
    set = set << 1 | uint64_t(sampling.minFilter == GL_LINEAR ? 1 : 0);
    set = set << 1 | uint64_t(sampling.anisotropy > 1.0f ? 1 : 0);
    set = set << 1 | ss(GSamplerState::ADDRESSU);
    set = set << 1 | ss(GSamplerState::ADDRESSV);
    return set << 1 | ss(GSamplerState::ADDRESSW);
}

// GL is told the render states only when they changed since the draw
// before (or a clear changed its masks).
void GlDevice::fApplyRenderStates(const GlPacket& packet) {
    const auto& h = packet.head;
    Impl& g = *mImpl;
    // Compares against the copy last sent, so consecutive draws with the same states make no GL
    // calls.
    if (mStatesDirty || std::memcmp(g.appliedRenderStates, h.renderStates, sizeof h.renderStates) != 0) {
        auto rs = [&h](GRenderState s) { return h.renderStates[size_t(s)]; };
        // Marks GL_BLEND as unknown, so the next fApplySampling sets it again whatever it chooses.
        g.appliedBlend = -1;
        glBlendFunc(fBlendFactor(rs(GRenderState::SRCBLEND)), fBlendFactor(rs(GRenderState::DESTBLEND)));
        glBlendEquation(GL_FUNC_ADD);
        if (rs(GRenderState::ZENABLE)) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(rs(GRenderState::ZWRITEENABLE) ? GL_TRUE : GL_FALSE);
        if (rs(GRenderState::CULLMODE) == kCULL_NONE) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace(rs(GRenderState::CULLMODE) == kCULL_CCW ? GL_CCW : GL_CW);
            // The culled face is the winding that CULLMODE names. For example, with kCULL_CCW the
            // front face is counter-clockwise and those triangles are dropped.
            glCullFace(GL_FRONT);
        }
        if (rs(GRenderState::STENCILENABLE)) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(fCompare(rs(GRenderState::STENCILFUNC)), GLint(rs(GRenderState::STENCILREF)), 0xFF);
            // A depth failure always keeps the stencil value; only the fail and pass operations
            // follow the states.
            glStencilOp(fStencilOp(rs(GRenderState::STENCILFAIL)), GL_KEEP, fStencilOp(rs(GRenderState::STENCILPASS)));
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        glEnable(GL_PROGRAM_POINT_SIZE);
        // The point-size limits are stored as float bits and read back with fBitsToFloat.
        glUniform2f(g.uPointRange, fBitsToFloat(rs(GRenderState::POINTSIZE_MIN)),
                    fBitsToFloat(rs(GRenderState::POINTSIZE_MAX)));
        std::memcpy(g.appliedRenderStates, h.renderStates, sizeof h.renderStates);
        mStatesDirty = false;
    }
}

// The sampler's wrapping follows the draw's sampler states; its filtering
// and the blending are what GlPacket::fChoices finds the draw needs.
void GlDevice::fApplySampling(const GlPacket& packet, const float* clip) {
    const auto& h = packet.head;
    Impl& g = *mImpl;
    if (mSamplerDirty || std::memcmp(g.appliedSamplerStates, h.samplerStates, sizeof h.samplerStates) != 0) {
        auto ss = [&h](GSamplerState s) { return h.samplerStates[size_t(s)]; };
        // Only wrap repeats; every other address mode clamps to the edge.
        auto address = [](uint32_t a) { return GLint(a == kADDRESS_WRAP ? GL_REPEAT : GL_CLAMP_TO_EDGE); };
        glSamplerParameteri(g.sampler, GL_TEXTURE_WRAP_S, address(ss(GSamplerState::ADDRESSU)));
        glSamplerParameteri(g.sampler, GL_TEXTURE_WRAP_T, address(ss(GSamplerState::ADDRESSV)));
        glSamplerParameteri(g.sampler, GL_TEXTURE_WRAP_R, address(ss(GSamplerState::ADDRESSW)));
        glBindSampler(0, g.sampler);
        std::memcpy(g.appliedSamplerStates, h.samplerStates, sizeof h.samplerStates);
        mSamplerDirty = false;
    }
    // Whether to blend and which filters to use come from fChoices for this very draw (its clip
    // and the view size), not from the stored render states.
    const uint32_t choices = packet.fChoices(clip, g.viewWidth, g.viewHeight, fMostAnisotropy());
    const Sampling sampling = fChooseSampling(h.samplerStates, choices & GlPacket::kDEPTH_VARIES, fMostAnisotropy(),
                                              choices & GlPacket::kTEXEL_ALIGNED);
    const bool blend = choices & GlPacket::kBLENDS;
    // Because appliedBlend is -1 after a render-state change, and -1 never equals 0 or 1, GL_BLEND
    // is always set once after it.
    if (int32_t(blend) != g.appliedBlend) {
        if (blend) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        g.appliedBlend = int32_t(blend);
    }
    // Filters and anisotropy go to GL only when they differ from mApplied, the sampling last sent.
    if (sampling.magFilter != mApplied.magFilter)
        glSamplerParameteri(g.sampler, GL_TEXTURE_MAG_FILTER, sampling.magFilter);
    if (sampling.minFilter != mApplied.minFilter)
        glSamplerParameteri(g.sampler, GL_TEXTURE_MIN_FILTER, sampling.minFilter);
    if (g.anisotropy && sampling.anisotropy != mApplied.anisotropy)
        glSamplerParameterf(g.sampler, GL_TEXTURE_MAX_ANISOTROPY, sampling.anisotropy);
    // Recorded after the calls so that the next draw compares against what GL now holds.
    mApplied = sampling;
}

}  // namespace host
