// GL backend: a recorded frame's pieces; see GlPacket.h.
#include "host/gl/GlPacket.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace host {

// Heads are compared as bytes with only `count` zeroed on both copies. Two draws are alike when
// kind, states, texture, stamp, transforms and target all match, whatever their vertices, indices
// or counts.
bool GlPacket::fAlike(const GlPacket& o) const {
    Head a = head;
    Head b = o.head;
    a.count = b.count = 0;
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void GlPacket::fClipMatrix(float* clip) const {
    float wv[16];
    auto multiply = [](const float* a, const float* b, float* out) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += a[r * 4 + k] * b[k * 4 + c];
                out[r * 4 + c] = sum;
            }
    };
    // Positions are row vectors, so a point goes p × world × view × projection. The product is
    // formed in that order, and the rows of `out` are indexed as r * 4 + c.
    multiply(head.transforms[size_t(GTransform::WORLD)], head.transforms[size_t(GTransform::VIEW)], wv);
    multiply(wv, head.transforms[size_t(GTransform::PROJECTION)], clip);
}

bool GlPacket::fBox(int32_t width, int32_t height, float* box, size_t first, size_t end) const {
    const size_t stride = fStride();
    float m[16];
    fClipMatrix(m);
    // Points reach half their largest size around their centre.
    const float reach = head.type == uint32_t(GPrimitive::POINTLIST) ? 33.0f : 1.0f;
    // Only whole vertices count; trailing bytes shorter than a stride are ignored.
    const size_t count = vertices.size() / stride;
    // Every vertex, or the corners of the primitives asked for.
    const size_t per = fCorners();
    const bool indexed = fIndexed();
    const size_t primitives = fPrimitives();
    // When the range covers every primitive, each vertex in the buffer grows the box, even one
    // that no index reaches.
    const bool all = first == 0 && end >= primitives;
    const size_t from = all ? 0 : first * per;
    const size_t to = all ? count : std::min(end, primitives) * per;
    for (size_t k = from; k < to; ++k) {
        // Indexed draws look up the buffer through `indices`. An index past the last whole vertex
        // is skipped at the next line rather than read.
        const size_t i = all || !indexed ? k : indices[k];
        if (i >= count) continue;
        const auto p = layout::fFloatsAt<3>(vertices.data() + i * stride, layout::kPOSITION);
        const float x = p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12];
        const float y = p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13];
        const float w = p[0] * m[3] + p[1] * m[7] + p[2] * m[11] + m[15];
        // A w that is zero, negative or NaN fails this test, so a vertex at or behind the eye
        // makes the whole box unknown.
        if (!(w > 1e-6f)) return false;
        const float px = (x / w * 0.5f + 0.5f) * float(width);
        // Normalized coordinates map to pixels with y flipped, so the top is 0. For example, y / w
        // = 1 gives py = 0, and x / w = 0 on a 640-pixel view gives px = 320.
        const float py = (0.5f - y / w * 0.5f) * float(height);
        if (!std::isfinite(px) || !std::isfinite(py)) return false;
        box[0] = std::min(box[0], px - reach);
        box[1] = std::min(box[1], py - reach);
        box[2] = std::max(box[2], px + reach);
        box[3] = std::max(box[3], py + reach);
    }
    return true;
}


bool GlPacket::fTexelAligned(const uint8_t* vertices, uint32_t stride, uint32_t count, const uint16_t* indices,
                             uint32_t indexCount, const float* clip, int32_t viewWidth, int32_t viewHeight,
                             int32_t textureWidth, int32_t textureHeight) {
    // Empty or degenerate input is never reported as aligned.
    if (stride < layout::vertex::kBYTES || count == 0 || viewWidth <= 0 || viewHeight <= 0 || textureWidth <= 0 ||
        textureHeight <= 0)
        return false;
    // Each vertex: its pixel position and its texel position.
    std::vector<float> at(size_t(count) * 4);
    float firstW = 0.0f;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* vertex = vertices + size_t(i) * stride;
        const auto p = layout::fFloatsAt<3>(vertex, layout::kPOSITION);
        const auto uv = layout::fFloatsAt<2>(vertex, layout::vertex::kUV);
        const float x = p[0] * clip[0] + p[1] * clip[4] + p[2] * clip[8] + clip[12];
        const float y = p[0] * clip[1] + p[1] * clip[5] + p[2] * clip[9] + clip[13];
        const float w = p[0] * clip[3] + p[1] * clip[7] + p[2] * clip[11] + clip[15];
        if (!(std::abs(w) > 1e-6f)) return false;
        if (i == 0) firstW = w;
        else if (std::abs(w - firstW) > 1e-4f * std::abs(firstW)) return false;
        float* v = &at[size_t(i) * 4];
        v[0] = (x / w * 0.5f + 0.5f) * float(viewWidth);
        v[1] = (0.5f - y / w * 0.5f) * float(viewHeight);
        v[2] = uv[0] * float(textureWidth);
        v[3] = uv[1] * float(textureHeight);
    }
    // Along each edge of each triangle a texel spans one pixel (to within
    // a thousandth: the projection's own rounding), and each corner's pixel
    // lies within 0.4 of a texel corner, the same one for the triangle.
    auto fits = [&at](uint32_t a, uint32_t b) {
        const float* p = &at[size_t(a) * 4];
        const float* q = &at[size_t(b) * 4];
        for (int axis = 0; axis < 2; ++axis) {
            const float pixels = q[axis] - p[axis];
            const float texels = q[axis + 2] - p[axis + 2];
            // For example, an edge 100 pixels long must span 100 texels to within 0.01 + 0.1 =
            // 0.11.
            if (std::abs(pixels - texels) > 0.01f + 0.001f * std::abs(pixels)) return false;
            // `from` and `to` are each corner's pixel position minus its texel position. Both must
            // round to the same whole offset and lie within 0.4 of it. For example, 10.2 and 10.3
            // pass, but 10.2 and 10.6 fail, because 10.6 rounds to 11.
            const float from = p[axis] - p[axis + 2], to = q[axis] - q[axis + 2];
            if (std::round(from) != std::round(to) || std::abs(from - std::round(from)) > 0.4f ||
                std::abs(to - std::round(to)) > 0.4f)
                return false;
        }
        return true;
    };
    const uint32_t corners = indices ? indexCount : count;
    if (corners < 3) return false;
    // Triangles are consecutive triples of indices or vertices. Corners left over past a multiple
    // of three are not checked.
    for (uint32_t t = 0; t + 2 < corners; t += 3) {
        const uint32_t a = indices ? indices[t] : t;
        const uint32_t b = indices ? indices[t + 1] : t + 1;
        const uint32_t c = indices ? indices[t + 2] : t + 2;
        // Only the two edges leaving corner a are tested.
        if (a >= count || b >= count || c >= count || !fits(a, b) || !fits(a, c)) return false;
    }
    return true;
}

bool GlPacket::fDepthVaries(const uint8_t* vertices, uint32_t stride, uint32_t first, uint32_t count,
                            const float* clip) {
    // With a count of zero, both stay 0 and the result is false.
    float lowest = 0.0f, highest = 0.0f;
    for (uint32_t i = 0; i < count; ++i) {
        const auto p = layout::fFloatsAt<3>(vertices + size_t(first + i) * stride, layout::kPOSITION);
        // Row vectors: the fourth column gives w.
        const float w = p[0] * clip[3] + p[1] * clip[7] + p[2] * clip[11] + clip[15];
        if (i == 0) lowest = highest = w;
        lowest = std::min(lowest, w);
        highest = std::max(highest, w);
    }
    // The spread is relative to the larger magnitude. For example, w from 1.0 to 1.0002 spreads
    // 0.0002, which exceeds 0.0001, so depth varies.
    return highest - lowest > 1e-4f * std::max(std::fabs(lowest), std::fabs(highest));
}

// Filtering is chosen per draw: the same states may serve a flat sprite and
// a tilted mesh. Blending an opaque texture at full vertex alpha over
// anything gives the texture itself: the rasteriser need not read the
// target. Each choice is the whole draw's, so a change to one primitive
// may change how all the others look.
uint32_t GlPacket::fChoices(const float* clip, int32_t viewWidth, int32_t viewHeight, uint32_t maxAnisotropy) const {
    const auto& h = head;
    const GPrimitive type = GPrimitive(h.type);
    const uint32_t stride = uint32_t(fStride());
    const uint32_t vertexCount = uint32_t(vertices.size() / stride);
    // Depth variation is only looked for when anisotropic filtering is on offer, on textured
    // triangle lists.
    const bool depthVaries = type == GPrimitive::TRIANGLELIST && h.textured && maxAnisotropy > 1 &&
                             fDepthVaries(vertices.data(), stride, 0, vertexCount, clip);
    // Texel alignment is tested only for flat, textured, non-point triangle lists.
    const bool aligned = type == GPrimitive::TRIANGLELIST && h.textured && h.fvf != kFVF_POINT && !depthVaries &&
                         fTexelAligned(vertices.data(), stride, vertexCount, indices.empty() ? nullptr : indices.data(),
                                       uint32_t(indices.size()), clip, viewWidth, viewHeight, h.textureWidth,
                                       h.textureHeight);
    bool blend = h.renderStates[size_t(GRenderState::ALPHABLENDENABLE)] != 0;
    // With source alpha over inverse source alpha, an opaque texture and every vertex alpha at
    // 0xFF, the result is the source itself, so the blend is dropped.
    if (blend && h.textured && h.opaque && h.fvf != kFVF_POINT &&
        h.renderStates[size_t(GRenderState::SRCBLEND)] == kBLEND_SRCALPHA &&
        h.renderStates[size_t(GRenderState::DESTBLEND)] == kBLEND_INVSRCALPHA) {
        bool full = true;
        // The scan stops at the first vertex whose alpha byte is not 0xFF.
        for (uint32_t i = 0; full && i < vertexCount; ++i)
            full = vertices[size_t(i) * stride + layout::vertex::kCOLOUR + layout::kALPHA] == 0xFF;
        blend = !full;
    }
    // fDamageDraws compares these bits between the frames. A change in any bit makes every
    // primitive of both draws damage.
    return (depthVaries ? kDEPTH_VARIES : 0u) | (aligned ? kTEXEL_ALIGNED : 0u) | (blend ? kBLENDS : 0u);
}

}  // namespace host
