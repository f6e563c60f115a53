/*
 * Builds a screen window from its XML node by reading its attributes, placement, widget layout,
 * background and click sounds, then works out the start, shown and hide placements that show and
 * hide move between. fShow and fHide queue animators through fAddAnimator. Their last animator
 * calls back through mShowFinished or mHideFinished, which ends the transition, raises the hooks
 * and callbacks and, after a hide, runs any deferred unload. fUpdate runs the animators once per
 * frame and holds back animators made during that pass; mouse presses are refused while mAnimating
 * is set.
 */
#include "engine/windows/G_WINDOW.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/bots/KC_BOT_COLOR.h"
#include "engine/bots/KC_BOT_MOVE.h"
#include "engine/bots/KC_BOT_SLEEP.h"
#include "engine/bots/KT_BOT_SLEEP.h"
#include "engine/gui/KF_GUI_READER.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/KE_ANCHOR.h"
#include "engine/util/KF_XML.h"

namespace KEL {

namespace {
constexpr float kSECOND = 1.0f;
constexpr float kCENTRE = 0.5f;

// Two blank-separated numbers; false when fewer than two are given.
bool fReadPair(const char* text, float& x, float& y) {
    // strtof skips leading blanks: "3 4" gives 3 and 4, while "3" or "3,4" fails and leaves x and
    // y untouched.
    char* end = nullptr;
    const float a = std::strtof(text, &end);
    if (end == text) return false;
    const char* second = end;
    const float b = std::strtof(second, &end);
    if (end == second) return false;
    x = a;
    y = b;
    return true;
}
}  // namespace

G_WINDOW::G_WINDOW(const pugi::xml_node& node)
    : mGui(std::make_unique<KC_GUI_ROOT>()),
      mShowFinished(&G_WINDOW::fOnShowFinished, "window_shown", this),
      mHideFinished(&G_WINDOW::fOnHideFinished, "window_hidden", this) {
    // The root widget hangs from mTransform, so moving the window moves its whole widget tree.
    mGui->fGetRootWidget().fGetTransform().mParent = &mTransform;
    fReadAttributes(node);
    fReadPosition(node);
    if (const pugi::xml_node gui = node.child("GUI")) fReadGuiLayout(*mGui, gui);
    if (const pugi::xml_node background = node.child("background")) fReadBackground(background);
    if (const pugi::xml_node sounds = node.child("sounds")) fReadSounds(sounds);
    // Last, because it needs mShown and the show types read above.
    fComputePlacements();
}

G_WINDOW::~G_WINDOW() { mAnimators.fDeleteAll(); }

namespace {
struct KS_SHOW_NAME {
    const char* mName;
    G_WINDOW::KE_SHOW_TYPE mType;
};

constexpr KS_SHOW_NAME kSHOW_NAMES[] = {
    {"SH_MOMENTAL", G_WINDOW::kSH_MOMENTAL},   {"SH_FADE", G_WINDOW::kSH_FADE},
    {"SH_MOVE_UP", G_WINDOW::kSH_MOVE_UP},     {"SH_MOVE_DOWN", G_WINDOW::kSH_MOVE_DOWN},
    {"SH_MOVE_LEFT", G_WINDOW::kSH_MOVE_LEFT}, {"SH_MOVE_RIGHT", G_WINDOW::kSH_MOVE_RIGHT},
};

// Row i names type i, so a type added before kSH_OTHER needs its row here.
constexpr bool fEveryTypeNamedInOrder() {
    for (size_t i = 0; i < std::size(kSHOW_NAMES); ++i)
        if (kSHOW_NAMES[i].mType != static_cast<int32_t>(i)) return false;
    return std::size(kSHOW_NAMES) == size_t(G_WINDOW::kSH_OTHER);
}
// A reordered, missing or extra row fails the build rather than mapping a name to the wrong type.
static_assert(fEveryTypeNamedInOrder(), "every show type before kSH_OTHER has one name, in order");
}  // namespace

int32_t G_WINDOW::fShowTypeFromName(const char* name) {
    // Names are matched case-sensitively. Null and unknown names both give kSH_OTHER, which gets
    // no start or hide offset in fComputePlacements.
    if (!name) return kSH_OTHER;
    for (const KS_SHOW_NAME& entry : kSHOW_NAMES)
        if (std::strcmp(name, entry.mName) == 0) return entry.mType;
    return kSH_OTHER;
}

int32_t G_WINDOW::fPositionTypeFromName(const char* name) {
    if (name && std::strcmp(name, "POS_MIDDLE_SCREEN") == 0) return kPOS_MIDDLE_SCREEN;
    if (name && std::strcmp(name, "POS_IN_PIX") == 0) return kPOS_IN_PIX;
    return kPOS_FRACTIONS;
}

// Reading: the attributes in their own order, since the times depend on
// the types read before them.
void G_WINDOW::fReadAttributes(const pugi::xml_node& node) {
    if (const pugi::xml_attribute name = node.attribute("_name")) mName = name.value();
    if (const pugi::xml_attribute open = node.attribute("_typeOpen")) mOpenType = fShowTypeFromName(open.value());
    if (const pugi::xml_attribute close = node.attribute("_typeClose")) mCloseType = fShowTypeFromName(close.value());
    if (const pugi::xml_attribute pos = node.attribute("_typePos")) mPositionType = fPositionTypeFromName(pos.value());
    // _timeShow counts only for an animated opening and also sets the hide time, which a later
    // _timeHide can override. SH_FADE with _timeShow 0.8 and no _timeHide gives 0.8 for both; text
    // that does not parse keeps the current value.
    if (const pugi::xml_attribute show = node.attribute("_timeShow"); show && mOpenType != kSH_MOMENTAL) {
        mShowTime = show.as_float(mShowTime);
        mHideTime = mShowTime;
    }
    if (const pugi::xml_attribute hide = node.attribute("_timeHide"); hide && mCloseType != kSH_MOMENTAL)
        mHideTime = hide.as_float(mHideTime);
    mHideDelay = node.attribute("_delayHide").as_float(mHideDelay);
    mShowDelay = node.attribute("_delayShow").as_float(mShowDelay);
    mModal = node.attribute("_modal").as_bool(false) ? 1 : 0;
    mLayer = node.attribute("layer").as_int(mLayer);
}

// The shown placement, as fractions of the screen. A placement in pixels
// gets its fractions too, so that slides start and end off screen around
// it rather than around the upper-left corner.
void G_WINDOW::fReadPosition(const pugi::xml_node& node) {
    // A centred window ignores _position.
    if (mPositionType == kPOS_MIDDLE_SCREEN) {
        mShown.fSetAuto(kCENTRE, kCENTRE);
        return;
    }
    float x = 0.0f, y = 0.0f;
    const pugi::xml_attribute position = node.attribute("_position");
    // Without a readable _position, mShown is left untouched.
    if (!position || !fReadPair(position.value(), x, y)) return;
    if (mPositionType == kPOS_IN_PIX) {
        const float width = float(KS_TRANSFORM3_AUTO::fScreenWidth());
        const float height = float(KS_TRANSFORM3_AUTO::fScreenHeight());
        // Pixels become fractions of the screen: 960, 540 on a 1920 by 1080 screen gives 0.5, 0.5,
        // and a zero screen size gives 0.
        mShown.fSetAuto(width > 0 ? x / width : 0.0f, height > 0 ? y / height : 0.0f);
        mShown.fSetPos(x, y, 0.0f);
    } else {
        mShown.fSetAuto(x, y);
    }
}

void G_WINDOW::fReadBackground(const pugi::xml_node& node) {
    mBackground = std::make_unique<G_SPRITE>(std::string(node.child_value()));
    if (const pugi::xml_attribute start = node.attribute("START_COLOR")) mStartColor.fFromString(start.value());
    if (const pugi::xml_attribute end = node.attribute("END_COLOR")) mEndColor.fFromString(end.value());
    float width = 0.0f, height = 0.0f;
    if (const pugi::xml_attribute size = node.attribute("SIZE"); size && fReadPair(size.value(), width, height))
        mBackground->fSetSize(width, height);
    // The background starts in the start colour; the transitions fade it between the two colours.
    mBackground->fSetColor(mStartColor.fGetARGB());
    // A centred hot spot at half the screen size keeps the background centred whatever its SIZE.
    mBackground->fSetHotSpot(kANCHOR_CENTRE);
    mBackground->fGetTransform()->fSetPos(float(KS_TRANSFORM3_AUTO::fScreenWidth()) / 2.0f,
                                          float(KS_TRANSFORM3_AUTO::fScreenHeight()) / 2.0f, 0.0f);
}

void G_WINDOW::fReadSounds(const pugi::xml_node& node) {
    for (const pugi::xml_node item : node.children("item")) {
        // The first item of an id wins.
        mSounds.emplace(item.attribute("id").as_int(0), item.attribute("sound").as_string(""));
    }
}

// Start and hide placements lie one screen span beyond the shown one in the
// direction of the slide; other kinds start and end where the window rests.
void G_WINDOW::fComputePlacements() {
    // Offsets are worked out from mShown's fractions. With x 0.5 and y 0.25, SH_MOVE_UP starts at
    // y 0.75 and SH_MOVE_LEFT at x 1.5; a fraction of 0 stays 0 either way.
    const float x = mShown.mAutoX;
    const float y = mShown.mAutoY;
    mStart = mShown;
    switch (mOpenType) {
        case kSH_MOVE_UP: mStart.fSetAuto(x, 3.0f * y); break;
        case kSH_MOVE_DOWN: mStart.fSetAuto(x, -y); break;
        case kSH_MOVE_LEFT: mStart.fSetAuto(3.0f * x, y); break;
        case kSH_MOVE_RIGHT: mStart.fSetAuto(-x, y); break;
        default: break;
    }
    // The hide placement mirrors the start: from y 0.25, SH_MOVE_UP ends at -0.25 and SH_MOVE_DOWN
    // at 0.75.
    mHidePlacement = mShown;
    switch (mCloseType) {
        case kSH_MOVE_UP: mHidePlacement.fSetAuto(x, -y); break;
        case kSH_MOVE_DOWN: mHidePlacement.fSetAuto(x, 3.0f * y); break;
        case kSH_MOVE_LEFT: mHidePlacement.fSetAuto(-x, y); break;
        case kSH_MOVE_RIGHT: mHidePlacement.fSetAuto(3.0f * x, y); break;
        default: break;
    }
    // The window begins at its start placement, ready for the first show.
    mTransform = mStart;
}

void G_WINDOW::fSetCallback(int32_t index, const Closure<void()>& callback) {
    if (index >= 0 && index < kCALLBACK_COUNT) mCallbacks[size_t(index)] = callback;
}

Closure<void()> G_WINDOW::fGetCallback(int32_t index) const {
    if (index >= 0 && index < kCALLBACK_COUNT) return mCallbacks[size_t(index)];
    return {};
}

void G_WINDOW::fSetEventHandler(int32_t code, const Closure<void()>& handler) {
    if (code == KS_GUI_EVENT::kCLICK) mClickHandler = handler;
}

// Only the delays change; the animation times stay as they were read.
void G_WINDOW::fSetTime(bool showSide, float seconds) { (showSide ? mShowDelay : mHideDelay) = seconds; }

const std::string& G_WINDOW::fGetSound(int32_t widgetId) const {
    // The empty answer is a function-local static, so the returned reference stays valid.
    static const std::string kNONE;
    const auto found = mSounds.find(widgetId);
    return found == mSounds.end() ? kNONE : found->second;
}

void G_WINDOW::fRaise(int32_t index) {
    const Closure<void()> callback = mCallbacks[size_t(index)];
    callback();
}

void G_WINDOW::fAddAnimator(std::unique_ptr<KC_BASE> animator) {
    // While a pass runs, mAnimators is being walked, so the new animator waits in
    // mPendingAnimators.
    if (mAnimatorPass > 0) mPendingAnimators.push_back(std::move(animator));
    else mAnimators.fAdd(std::move(animator));
}

void G_WINDOW::fUpdateAnimators() {
    // A counter rather than a flag, so when passes nest, only the outermost one moves the held
    // animators in.
    ++mAnimatorPass;
    mAnimators.fUpdate();
    --mAnimatorPass;
    if (mAnimatorPass > 0) return;
    std::vector<std::unique_ptr<KC_BASE>> made;
    // Swapped out, so mPendingAnimators is empty again for the next pass.
    made.swap(mPendingAnimators);
    for (auto& animator : made) mAnimators.fAdd(std::move(animator));
}

// Show and hide share their animators: the placement (set after the delay
// when skipped or without animation, else a slide unless the kind is a
// fade), the sleep that ends the transition, and the background's fade.
void G_WINDOW::fStartTransition(const KS_TRANSFORM3_AUTO& target, int32_t type, float time, float delay, bool skip,
                                bool park, const KC_CALLBACK& finish, KS_COLOR from, KS_COLOR to) {
    // A zero time places at once as well: a slide of no time has no speed.
    const bool instant = skip || type == kSH_MOMENTAL || !(time > 0.0f);
    if (instant) {
        // An opening window waits off screen for its delay to pass.
        if (park) mTransform.fSetPos(kPARKED, kPARKED, 0.0f);
        // The sleep animator sets mTransform to the target once the delay has passed, with no
        // motion.
        fAddAnimator(std::make_unique<KT_BOT_SLEEP<KS_TRANSFORM3_AUTO>>(&mTransform, target, delay));
    } else if (type != kSH_FADE) {
        const KS_VEC3 end = target.mPosition;
        // Slides toward the target's position over the given time, starting after the delay; only
        // the position is animated.
        fAddAnimator(fCreateBotMove(&mTransform, time, 0.0f, end.x, end.y, end.z, delay));
    }
    // Instant transitions change the colour in no time as well, and the finish comes after the
    // delay alone: time 0.5 with delay 0.2 finishes at 0.7, or at 0.2 when skipped.
    const float length = instant ? 0.0f : time;
    // Equal colours need no fade animator.
    if (mBackground && from != to) {
        mBackground->fSetColor(from.fGetARGB());
        fAddAnimator(fCreateBotColor(mBackground.get(), length, to.fGetARGB(), delay));
    }
    // Last, so that the finish sees the frame's placement and colour.
    fAddAnimator(fCreateBotSleep(nullptr, &finish, length + delay, 0.0f));
}

void G_WINDOW::fShow(bool skip) {
    // Showing an open window does nothing. mOpen stays set until the hide has finished, so a show
    // during a hide is refused too.
    if (mOpen) return;
    // Inside this window's own pass the manager only unlinks them; they are
    // deleted when the pass ends.
    mAnimators.fDeleteAll();
    // Animators held back from a running pass are dropped as well, so nothing from an earlier
    // transition survives.
    mPendingAnimators.clear();
    fOnShowStart();
    fRaise(kCB_SHOW_START);
    mHidden = 0;
    mOpen = 1;
    // The flags are set before the transition starts, so mouse presses are refused from the first
    // frame.
    mAnimating = 1;
    // An opening parks off screen when instant, and fades the background from the start colour to
    // the end colour.
    fStartTransition(mShown, mOpenType, mShowTime, mShowDelay, skip, true, mShowFinished, mStartColor, mEndColor);
    fOnShow();
    fRaise(kCB_SHOW_STARTED);
}

void G_WINDOW::fHide(bool skip) {
    if (!mOpen) return;
    fOnHideStart();
    fRaise(kCB_HIDE_START);
    mAnimating = 1;
    // A hide fades the background back from the end colour to the start colour and never parks.
    fStartTransition(mHidePlacement, mCloseType, mHideTime, mHideDelay, skip, false, mHideFinished, mEndColor,
                     mStartColor);
    fOnHide();
    fRaise(kCB_HIDE_STARTED);
}

void G_WINDOW::fShowFinished() {
    mAnimating = 0;
    fOnShown();
    fRaise(kCB_SHOWN);
}

void G_WINDOW::fHideFinished() {
    mHidden = 1;
    mAnimating = 0;
    mOpen = 0;
    // Back to the start placement, so the next show starts from there again.
    mTransform = mStart;
    fOnHidden();
    fRaise(kCB_HIDDEN);
    // An unload requested during the animation runs now, after the hooks and callbacks.
    if (mUnloadPending) fUnload(false);
}

int32_t G_WINDOW::fOnShowFinished(void* window) {
    // window is the this that the constructor gave to the KC_CALLBACK.
    static_cast<G_WINDOW*>(window)->fShowFinished();
    return KS_RESULT::kOK;
}

int32_t G_WINDOW::fOnHideFinished(void* window) {
    static_cast<G_WINDOW*>(window)->fHideFinished();
    return KS_RESULT::kOK;
}

int32_t G_WINDOW::fUpdate() {
    // A hidden window neither animates nor polls its widgets.
    if (mHidden) return kUPDATE_HIDDEN;
    fUpdateAnimators();
    mGui->fPollEvent();
    // Checked again because the hide can finish inside the animators or the poll; this keeps the
    // frame hooks from running for a window that has just been hidden.
    if (mHidden) return kUPDATE_HIDDEN;
    fOnFrame();
    mSecondTimer += kfFRAME_DELTA;
    if (mSecondTimer >= kSECOND) {
        fOnSecond();
        // Reset to 0 rather than reduced by a second, so any time past the second is dropped. At a
        // delta of 1/60, fOnSecond comes about every 60 updates.
        mSecondTimer = 0.0f;
    }
    return kUPDATE_GOING;
}

void G_WINDOW::fDraw() {
    // The background is drawn first, so the widgets draw over it.
    if (mBackground) mBackground->fDrawWith();
    mGui->fDraw();
    fOnDraw();
}

KS_MOUSE_RESULT G_WINDOW::fOnMouseDown(int32_t) {
    // Refused before the tree sees the press, so mLastEvent keeps the result of the previous pass.
    if (mAnimating) return KS_MOUSE_RESULT::fAnimating();
    mLastEvent = mGui->fMouseDown();
    const KS_MOUSE_RESULT result = mLastEvent;
    // A click on the way down reaches fOnClick too, but without the sound or the click handler,
    // which only fOnMouseUp gives.
    if (result.fHasEvent() && result.mEvent.mCode == KS_GUI_EVENT::kCLICK) fOnClick(result.mEvent.mId);
    return result;
}

// A click plays the widget's sound, reaches fOnClick, then the handler.
KS_MOUSE_RESULT G_WINDOW::fOnMouseUp(int32_t) {
    if (mAnimating) return KS_MOUSE_RESULT::fAnimating();
    mLastEvent = mGui->fMouseUp();
    const KS_MOUSE_RESULT result = mLastEvent;
    if (!result.fHasEvent() || result.mEvent.mCode != KS_GUI_EVENT::kCLICK) return result;
    const int32_t id = result.mEvent.mId;
    // No sound plays when there is no handler or when the widget has no entry.
    if (mSoundHandler) {
        const std::string& sound = fGetSound(id);
        if (!sound.empty()) mSoundHandler(sound);
    }
    fOnClick(id);
    // A copy, so the handler may replace or clear mClickHandler while it runs.
    const Closure<void()> handler = mClickHandler;
    handler(id);
    return result;
}

KS_MOUSE_RESULT G_WINDOW::fOnMouseMove() {
    // Moves reach the widget tree even while the window animates.
    mLastEvent = mGui->fMouseMove();
    return mLastEvent;
}

void G_WINDOW::fLoad() {
    if (mLoaded) return;
    mLoaded = 1;
    mGui->fReloadResources();
    if (mBackground) mBackground->fReloadTexture();
    fOnLoad();
}

void G_WINDOW::fUnload(bool force) {
    if (!mLoaded) return;
    // While animating, and unless forced, this only marks the unload; fHideFinished carries it
    // out. A window unloaded during its show therefore waits until a later hide ends.
    if (mAnimating && !force) {
        mUnloadPending = 1;
        return;
    }
    mUnloadPending = 0;
    mLoaded = 0;
    mGui->fReleaseResources();
    if (mBackground) mBackground->fUnloadTexture();
    fOnUnload();
    if (kcREPOSITORY) kcREPOSITORY->fCountLoaded();
}

void G_WINDOW::fActivate() {
    mActive = 1;
    // A move pass at activation brings the widget tree into line with a pointer that has not
    // moved.
    fOnMouseMove();
    fOnActivated();
    fRaise(kCB_ACTIVATED);
}

void G_WINDOW::fDeactivate() {
    mActive = 0;
    fOnDeactivated();
    fRaise(kCB_DEACTIVATED);
}

}  // namespace KEL
