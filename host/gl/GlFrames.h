#pragma once

// GL backend: the frames a device records, without GL.
// Provides: the frame being recorded and the one on screen; whether a
// present may keep the screen as it is; where the two frames differ, as
// rectangles of the window redrawn one pass each (none overlapping, few);
// the counts of presents that drew and of those that kept the screen.
// Does not provide: drawing (GlDevice replays the packets, copies and
// swaps), or anything of another thread (the drawing thread's only).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/gl/GlPacket.h"

namespace host {

class GlFrames {
public:
    // A rectangle of the window in pixels, y from the bottom.
    struct DamageRect {
        int32_t x, y, w, h;
    };
    static constexpr size_t kMAX_DAMAGE_RECTS = 6;

    // Drops an unfinished frame; the screen is then of unknown content.
    void fReset();
    void fRecord(GlPacket packet) { mPending.push_back(std::move(packet)); }
    bool fRecording() const { return !mPending.empty(); }
    const std::vector<GlPacket>& fPending() const { return mPending; }
    // The frame so far went elsewhere (read back): it is not a present.
    void fDropPending() { mPending.clear(); }
    // This frame reaches the screen whatever it holds (it draws into a
    // texture, or the screen was read mid-frame).
    void fMarkUnsure() { mUnsure = true; }
    bool fUnsure() const { return mUnsure; }
    // The window's pixels may no longer be the shown frame's.
    void fForget() { mShownKnown = false; }
    bool fShownKnown() const { return mShownKnown; }

    // At a present of a window of this size: true when the recorded frame
    // equals the one on screen, which then stays; the record is dropped.
    bool fKeep(int32_t width, int32_t height);
    // The rectangles the recorded frame is drawn into, when the target
    // still holds the shown frame (`targetHolds`) and the two differ in
    // few places; false (no rectangles) when it is to be drawn whole.
    bool fPlanRedraw(int32_t width, int32_t height, bool targetHolds, uint32_t maxAnisotropy);
    // The rectangles of the present under way; empty: the whole window.
    const std::vector<DamageRect>& fDamage() const { return mDamage; }
    // The recorded frame is on screen at this size (known there unless it
    // was unsure); the next frame is recorded afresh.
    void fShown(int32_t width, int32_t height);

    int32_t fShownWidth() const { return mShownWidth; }
    int32_t fShownHeight() const { return mShownHeight; }
    int64_t fFramesDrawn() const { return mFramesDrawn; }
    int64_t fFramesKept() const { return mFramesKept; }
    // Where the last drawn present redrew; empty when it drew it whole.
    const std::vector<DamageRect>& fLastDamage() const { return mLastDamage; }

    // Adds r to the rectangles, none overlapping: those that meet become
    // one where that adds few pixels, a crossing one is cut around another,
    // and past `most` the two whose union wastes the fewest pixels are
    // joined.
    static void fAddDamage(std::vector<DamageRect>& rects, DamageRect r, size_t most = kMAX_DAMAGE_RECTS);
    // Whether two rectangles overlap, or come within `gap` pixels of it.
    static bool fMeet(const DamageRect& a, const DamageRect& b, int32_t gap = 0);
    // A box in pixels from the top (left, top, right, bottom) as the
    // pixels it may reach, y from the bottom.
    static DamageRect fPixelRect(const float* box, int32_t width, int32_t height);

private:
    bool fFindDamage(int32_t width, int32_t height, uint32_t maxAnisotropy);
    bool fDamageDraws(const GlPacket& now, const GlPacket& was, int32_t width, int32_t height, uint32_t maxAnisotropy);
    bool fDamagePrimitives(const GlPacket& packet, int32_t width, int32_t height, size_t first, size_t end);
    static void fAddDamageCut(std::vector<DamageRect>& rects, DamageRect r, size_t most, int32_t depth);

    std::vector<GlPacket> mPending;  // this frame so far
    std::vector<GlPacket> mShown;    // the frame on screen
    bool mShownKnown = false;        // false: the screen may differ from mShown
    bool mUnsure = false;
    int32_t mShownWidth = 0, mShownHeight = 0;
    int64_t mFramesDrawn = 0, mFramesKept = 0;
    std::vector<DamageRect> mDamage;
    std::vector<DamageRect> mLastDamage;
};

}  // namespace host
