// OpenGL backend of host/IGraphicsDevice.h, its warm-up: a software
// rasteriser compiles code for each set of states a draw first uses
// (blending, filtering, wrapping, texture size, points, stencil), tens of
// milliseconds in a frame that enters a new screen. The device draws those
// sets itself over its first presents, while the first screen shows,
// without touching a pixel.
#include "host/gl/GlDevice.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <vector>

#include "host/gl/GlDeviceImpl.h"

namespace host {

namespace {

// The draws of one present: enough to be done within the first second,
// few enough that no present takes long.
constexpr size_t kWARM_DRAWS_A_PRESENT = 4;

// Vertices in window pixels from the top left: a triangle inside the first
// pixel that holds no pixel centre, or points far outside the window.
GlPacket fWarmDraw(GPrimitive type, const uint32_t* renderStates, uint32_t texture, GFormat layout,
                   int32_t textureWidth, int32_t textureHeight, uint32_t filter, uint32_t addressU, uint32_t addressV) {
    GlPacket draw(GlPacket::kDRAW);
    auto& h = draw.head;
    const bool points = type == GPrimitive::POINTLIST;
    h.type = uint32_t(type);
    h.count = 1;
    h.fvf = points ? kFVF_POINT : kFVF_VERTEX;
    h.stride = uint32_t(points ? layout::point::kBYTES : layout::vertex::kBYTES);
    std::memcpy(h.renderStates, renderStates, sizeof h.renderStates);
    h.renderStates[size_t(GRenderState::POINTSPRITEENABLE)] = points ? 1 : 0;
    h.samplerStates[size_t(GSamplerState::ADDRESSU)] = addressU;
    h.samplerStates[size_t(GSamplerState::ADDRESSV)] = addressV;
    // As the renderer sets it: wrapped when either side wraps.
    h.samplerStates[size_t(GSamplerState::ADDRESSW)] = addressU == kADDRESS_WRAP || addressV == kADDRESS_WRAP
                                                           ? kADDRESS_WRAP
                                                           : kADDRESS_CLAMP;
    h.samplerStates[size_t(GSamplerState::MAGFILTER)] = filter;
    h.samplerStates[size_t(GSamplerState::MINFILTER)] = filter;
    h.samplerStates[size_t(GSamplerState::MAXANISOTROPY)] = 1;
    h.textured = texture != 0;
    h.texture = texture;
    h.layout = uint32_t(layout);
    h.textureWidth = textureWidth;
    h.textureHeight = textureHeight;
    for (auto& m : h.transforms) m[0] = m[5] = m[10] = m[15] = 1.0f;
    // The projection is set at the draw, from the window's size.
    const size_t corners = points ? 1 : 3;
    draw.vertices.assign(corners * h.stride, 0);
    const float at[3][5] = {{0.1f, 0.1f, 0, 0, 0}, {0.4f, 0.1f, 0, 0.3f, 0}, {0.1f, 0.4f, 0, 0, 0.7f}};
    for (size_t i = 0; i < corners; ++i) {
        uint8_t* vertex = draw.vertices.data() + i * h.stride;
        const float position[3] = {points ? -100.0f : at[i][0], points ? -100.0f : at[i][1], 0.0f};
        std::memcpy(vertex + layout::kPOSITION, position, sizeof position);
        const uint32_t colour = 0x80FFFFFFu;
        if (points) {
            const float size = 8.0f;
            std::memcpy(vertex + layout::point::kSIZE, &size, 4);
            std::memcpy(vertex + layout::point::kCOLOUR, &colour, 4);
        } else {
            std::memcpy(vertex + layout::vertex::kCOLOUR, &colour, 4);
            std::memcpy(vertex + layout::vertex::kUV, &at[i][3], 8);
        }
    }
    return draw;
}

}  // namespace

// A rasteriser compiles a set for each texture layout (the byte order the
// pixels came in, and whether each side is a power of two), filtering and
// wrapping, blending and stencil. The sets are those the game's first
// screens and pictures draw with, in the order it first does: pictures
// read from files (bytes R, G, B, A) and made ones (B, G, R, A words).
namespace {

enum Blend : uint8_t { kOFF, kALPHA, kADD };
enum Mask : uint8_t { kNO_MASK, kMASK_WRITE, kMASK_TEST };
struct WarmSet {
    uint8_t texture;  // index into kWARM_TEXTURES, or kNONE
    bool linear;
    uint32_t addressU, addressV;
    Blend blend;
    bool points;
    Mask mask;
};
constexpr uint8_t kNONE = 0xFF;
// Sizes standing for each kind of side: 4 a power of two, 3 and 5 not.
struct WarmTexture {
    int32_t width, height;
    GFormat layout;
};
constexpr WarmTexture kWARM_TEXTURES[] = {
    {4, 4, GFormat::ARGB8}, {4, 3, GFormat::ABGR8}, {3, 5, GFormat::ABGR8},
    {3, 4, GFormat::ABGR8}, {4, 4, GFormat::ABGR8},
};
constexpr uint32_t kC = kADDRESS_CLAMP, kW = kADDRESS_WRAP;
constexpr WarmSet kWARM_SETS[] = {
    {0, true, kC, kC, kOFF, false, kNO_MASK},
    {1, false, kC, kC, kOFF, false, kNO_MASK},
    {2, false, kC, kC, kALPHA, false, kNO_MASK},
    {2, false, kW, kW, kALPHA, false, kNO_MASK},
    {2, true, kC, kC, kALPHA, false, kNO_MASK},
    {1, true, kC, kC, kALPHA, false, kNO_MASK},
    {3, true, kC, kC, kALPHA, false, kNO_MASK},
    {1, false, kC, kC, kALPHA, false, kNO_MASK},
    {3, false, kC, kC, kALPHA, false, kNO_MASK},
    {0, true, kC, kC, kALPHA, false, kNO_MASK},
    {4, false, kC, kC, kALPHA, false, kNO_MASK},
    {0, true, kW, kC, kALPHA, false, kNO_MASK},
    {0, true, kC, kW, kALPHA, false, kNO_MASK},
    {4, true, kC, kW, kALPHA, false, kNO_MASK},
    {4, false, kW, kW, kALPHA, false, kNO_MASK},
    // Pictures read from files, sides a power of two, smoothed, blended
    // or not, as the title draws them; a board's border, the edges of a
    // nine-piece frame repeated along; the flash of a filled cell and a
    // hint's flight, animations repeated both ways, of any size.
    {4, true, kC, kC, kALPHA, false, kNO_MASK},
    {4, true, kC, kC, kOFF, false, kNO_MASK},
    {4, true, kW, kC, kALPHA, false, kNO_MASK},
    {2, true, kW, kW, kALPHA, false, kNO_MASK},
    {kNONE, false, kC, kC, kALPHA, false, kNO_MASK},
    {0, true, kC, kC, kADD, false, kNO_MASK},
    {0, true, kC, kC, kALPHA, true, kNO_MASK},
    {0, true, kC, kC, kADD, true, kNO_MASK},
    {kNONE, false, kC, kC, kALPHA, false, kMASK_WRITE},
    {2, true, kC, kC, kALPHA, false, kMASK_WRITE},
    {kNONE, false, kC, kC, kALPHA, false, kMASK_TEST},
    {2, true, kC, kC, kALPHA, false, kMASK_TEST},
    // The shine over a won picture: its particles, nearest texels, added.
    {4, false, kC, kC, kADD, true, kNO_MASK},
};

}  // namespace

void GlDevice::fMakeWarmUp() {
    Impl& g = *mImpl;
    g.warmMade = true;
    constexpr size_t kTEXTURES = std::size(kWARM_TEXTURES);
    static_assert(kTEXTURES == std::extent_v<decltype(Impl::warmTextures)>);
    glGenTextures(GLsizei(kTEXTURES), g.warmTextures);
    for (size_t i = 0; i < kTEXTURES; ++i) {
        const WarmTexture& t = kWARM_TEXTURES[i];
        glBindTexture(GL_TEXTURE_2D, g.warmTextures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        const std::vector<uint8_t> clear(size_t(t.width) * size_t(t.height) * 4, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, t.layout == GFormat::ARGB8 ? GL_BGRA : GL_RGBA,
                     GL_UNSIGNED_BYTE, clear.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    uint32_t states[size_t(GRenderState::COUNT)];
    std::memcpy(states, mRenderStates, sizeof states);
    auto rs = [&states](GRenderState s, uint32_t v) { states[size_t(s)] = v; };
    rs(GRenderState::ZENABLE, 0);
    rs(GRenderState::LIGHTING, 0);
    rs(GRenderState::CULLMODE, kCULL_NONE);
    rs(GRenderState::SRCBLEND, kBLEND_SRCALPHA);
    rs(GRenderState::STENCILFUNC, kCMP_EQUAL);
    for (const WarmSet& set : kWARM_SETS) {
        rs(GRenderState::ALPHABLENDENABLE, set.blend == kOFF ? 0 : 1);
        rs(GRenderState::DESTBLEND, set.blend == kADD ? kBLEND_ONE : kBLEND_INVSRCALPHA);
        rs(GRenderState::STENCILENABLE, set.mask == kNO_MASK ? 0 : 1);
        rs(GRenderState::STENCILPASS, set.mask == kMASK_WRITE ? kSTENCILOP_DECR : kSTENCILOP_ZERO);
        rs(GRenderState::STENCILFAIL, set.mask == kMASK_WRITE ? kSTENCILOP_KEEP : kSTENCILOP_REPLACE);
        const bool textured = set.texture != kNONE;
        const WarmTexture size = textured ? kWARM_TEXTURES[set.texture] : WarmTexture{0, 0, GFormat::ARGB8};
        g.warmUp.push_back(fWarmDraw(set.points ? GPrimitive::POINTLIST : GPrimitive::TRIANGLELIST, states,
                                     textured ? g.warmTextures[set.texture] : 0, size.layout, size.width, size.height,
                                     set.linear ? kTEXF_LINEAR : kTEXF_POINT, set.addressU, set.addressV));
    }
    // Drawn from the back: the game's first sets first.
    std::reverse(g.warmUp.begin(), g.warmUp.end());
}

// A few of the warm-up draws into the window's picture (its canvas or back
// buffer), where frames draw, once the program is built. Nothing is drawn
// on the window's pixels, so what is shown stays known.
void GlDevice::fWarmUp() {
    Impl& g = *mImpl;
    if (!g.program || (g.warmMade && g.warmUp.empty())) return;
    const bool direct = g.copySubBuffer != nullptr;
    const int32_t width = g.frames.fShownWidth(), height = g.frames.fShownHeight();
    if ((!direct && !g.canvas) || width <= 0 || height <= 0) return;
    if (!g.warmMade) fMakeWarmUp();
    const size_t count = std::min(kWARM_DRAWS_A_PRESENT, g.warmUp.size());
    const auto first = g.warmUp.end() - std::ptrdiff_t(count);
    float projection[16] = {};
    projection[0] = 2.0f / float(width);
    projection[5] = -2.0f / float(height);
    projection[10] = projection[15] = 1.0f;
    projection[12] = -1.0f;
    projection[13] = 1.0f;
    size_t bytes = 0;
    for (auto at = first; at != g.warmUp.end(); ++at) {
        std::memcpy(at->head.transforms[size_t(GTransform::PROJECTION)], projection, sizeof projection);
        bytes += at->vertices.size();
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
    size_t vertexAt = 0;
    for (auto at = first; at != g.warmUp.end(); ++at) {
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(vertexAt), GLsizeiptr(at->vertices.size()), at->vertices.data());
        vertexAt += at->vertices.size();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : g.canvas);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    g.viewWidth = width;
    g.viewHeight = height;
    vertexAt = 0;
    for (auto at = first; at != g.warmUp.end(); ++at) {
        fReplayDraw(*at, vertexAt, 0);
        vertexAt += at->vertices.size();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    g.warmUp.erase(first, g.warmUp.end());
    if (g.warmUp.empty()) {
        std::vector<GlPacket>().swap(g.warmUp);
        glDeleteTextures(GLsizei(std::size(g.warmTextures)), g.warmTextures);
        std::fill(std::begin(g.warmTextures), std::end(g.warmTextures), 0u);
    }
}

}  // namespace host
