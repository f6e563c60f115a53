/*
 * Owns a list of objects and runs update and draw passes over them. It routes messages by name,
 * last name and id, and hands objects out or deletes them. Passes nest through mPassDepth: while
 * any pass runs, an object that leaves has its slot set to null instead of erased, so the indexes
 * held by running loops stay valid, and a disposed object waits in mGraveyard. The outermost
 * fEndPass compacts the list and destroys the graveyard, and update re-sorts afterward when it saw
 * an object out of order.
 */
#include "engine/bots/KC_BOT_MANAGER.h"

#include <algorithm>
#include <utility>

#include "SERVICE/KS_RESULT.h"

namespace KEL {

// Swaps with the moved-from manager, which then holds whatever this one held.
KC_BOT_MANAGER::KC_BOT_MANAGER(KC_BOT_MANAGER&& other) noexcept { *this = std::move(other); }

KC_BOT_MANAGER& KC_BOT_MANAGER::operator=(KC_BOT_MANAGER&& other) noexcept {
    if (this == &other) return *this;
    std::swap(mObjects, other.mObjects);
    std::swap(mGraveyard, other.mGraveyard);
    std::swap(mCurrent, other.mCurrent);
    std::swap(mPrevious, other.mPrevious);
    std::swap(mPassDepth, other.mPassDepth);
    std::swap(mNeedsSort, other.mNeedsSort);
    std::swap(mUpdateFilter, other.mUpdateFilter);
    std::swap(mFilterMode, other.mFilterMode);
    std::swap(mDrawFilter, other.mDrawFilter);
    std::swap(mInDraw, other.mInDraw);
    return *this;
}

KC_BOT_MANAGER::~KC_BOT_MANAGER() {
    // Objects that finished in a pass that never got to its end are ours too.
    // Destructors may touch this manager: take the lists first.
    std::deque<std::unique_ptr<KC_BASE>> all;
    all.swap(mObjects);
    std::vector<std::unique_ptr<KC_BASE>> dead;
    dead.swap(mGraveyard);
}

// Skips an object by comparing its byte to the filter. With mode 2 and filter 1, values 0 and 1
// run and 2 is skipped. Any other mode skips nothing.
bool KC_BOT_MANAGER::fSkips(int32_t mode, uint8_t value, uint8_t filter) {
    switch (mode) {
        case 2: return value > filter;
        case 3: return value != filter;
        case 5: return value < filter;
        case 6: return value == filter;
        default: return false;
    }
}

void KC_BOT_MANAGER::fAdd(std::unique_ptr<KC_BASE> object) {
    if (object) mObjects.push_back(std::move(object));
}

// Takes the object out of its slot and clears it from current and previous. Outside a pass the
// slot is erased at once; inside one it stays null so running loops keep their indexes.
std::unique_ptr<KC_BASE> KC_BOT_MANAGER::fUnlink(size_t index) {
    std::unique_ptr<KC_BASE> object = std::move(mObjects[index]);
    if (!object) return nullptr;
    if (mCurrent == object.get()) mCurrent = nullptr;
    if (mPrevious == object.get()) mPrevious = nullptr;
    if (mPassDepth == 0) mObjects.erase(mObjects.begin() + static_cast<std::ptrdiff_t>(index));
    return object;
}

// Outside a pass, the unlinked object is destroyed when this returns. Inside a pass it waits in
// the graveyard until the outermost pass ends.
void KC_BOT_MANAGER::fDispose(size_t index) {
    std::unique_ptr<KC_BASE> object = fUnlink(index);
    if (object && mPassDepth > 0) mGraveyard.push_back(std::move(object));
}

void KC_BOT_MANAGER::fEndPass() {
    if (--mPassDepth > 0) return;
    // Only the outermost pass gets here and removes the null slots left by unlinking.
    mObjects.erase(std::remove(mObjects.begin(), mObjects.end(), nullptr), mObjects.end());
    // Deleting may run destructors that touch this manager; take the list first.
    std::vector<std::unique_ptr<KC_BASE>> dead;
    dead.swap(mGraveyard);
}

void KC_BOT_MANAGER::fUpdate() {
    mInDraw = 0;
    if (mObjects.empty()) return;
    ++mPassDepth;
    mCurrent = nullptr;
    mPrevious = nullptr;
    for (size_t i = 0; i < mObjects.size(); ++i) {
        KC_BASE* object = mObjects[i].get();
        if (!object) continue;
        // mPrevious is the last object seen. The first object, and the one after a disposed
        // object, are compared with themselves.
        mPrevious = mCurrent ? mCurrent : object;
        mCurrent = object;
        // A single object with a smaller sort key than the one before it marks the list for
        // sorting after the pass.
        if (mCurrent->mSortKey < mPrevious->mSortKey) mNeedsSort = 1;
        if (fSkips(mFilterMode, object->mActive, mUpdateFilter)) continue;
        const int32_t answer = object->fMessage(KC_BASE::kMSG_UPDATE, 0, 0, 0, nullptr);
        // A callback may have unlinked this object already.
        if (i >= mObjects.size() || mObjects[i].get() != object) continue;
        if (answer == KC_BASE::kANSWER_FINISHED) {
            fDispose(i);
            mCurrent = nullptr;
        } else if (answer == KS_RESULT::kSTOP) {
            // kSTOP ends the pass early, and any pending sort is left for a later update.
            fEndPass();
            return;
        }
    }
    fEndPass();
    // Only the outermost update sorts; a nested one leaves mNeedsSort set.
    if (mPassDepth == 0) {
        if (mNeedsSort) {
            mNeedsSort = 0;
            fSort();
        }
        mNeedsSort = 0;
    }
}

void KC_BOT_MANAGER::fDraw() {
    mInDraw = 1;
    ++mPassDepth;
    // Walks from the last object in list order to the first.
    for (size_t i = mObjects.size(); i-- > 0;) {
        if (i >= mObjects.size()) continue;
        KC_BASE* object = mObjects[i].get();
        if (!object || fSkips(mFilterMode, object->mDrawable, mDrawFilter)) continue;
        if (object->fMessage(KC_BASE::kMSG_DRAW, 0, 0, 0, nullptr) == KS_RESULT::kSTOP) break;
    }
    fEndPass();
}

namespace {
bool fMatches(const KC_BASE* object, const char* name, const char* lastName, uintptr_t tag) {
    if (name && object->mName != name) return false;
    if (lastName && object->mLastName != lastName) return false;
    if (tag != 0 && object->mId != tag) return false;
    return true;
}
}  // namespace

int32_t KC_BOT_MANAGER::fSendMessage(int32_t message, float a, float b, float c, void* data, const char* name,
                                     const char* lastName, uintptr_t tag, int32_t filterA, int32_t filterB) {
    // Any nonzero filter argument means nothing is sent.
    if (filterA != 0 || filterB != 0) return KS_RESULT::kNOTHING;
    // The returned answer is the last matching object's answer, or kNOTHING when nothing matches.
    int32_t answer = KS_RESULT::kNOTHING;
    ++mPassDepth;
    for (size_t i = 0; i < mObjects.size(); ++i) {
        KC_BASE* object = mObjects[i].get();
        if (!object || !fMatches(object, name, lastName, tag)) continue;
        answer = object->fMessage(message, a, b, c, data);
    }
    fEndPass();
    return answer;
}

int32_t KC_BOT_MANAGER::fSendMessageAndReap(int32_t message, float a, float b, float c, void* data, const char* name,
                                            const char* lastName, uintptr_t tag, int32_t filterA, int32_t filterB) {
    if (filterA != 0 || filterB != 0) return KS_RESULT::kNOTHING;
    int32_t answer = KS_RESULT::kNOTHING;
    ++mPassDepth;
    for (size_t i = 0; i < mObjects.size(); ++i) {
        KC_BASE* object = mObjects[i].get();
        if (!object || !fMatches(object, name, lastName, tag)) continue;
        answer = object->fMessage(message, a, b, c, data);
        if (i >= mObjects.size() || mObjects[i].get() != object) continue;
        // Unlike fSendMessage, a finished answer disposes the object and kSTOP ends the loop.
        if (answer == KC_BASE::kANSWER_FINISHED) fDispose(i);
        else if (answer == KS_RESULT::kSTOP) break;
    }
    fEndPass();
    return answer;
}

KC_BASE* KC_BOT_MANAGER::fFindByTarget(uintptr_t tag) const {
    for (const std::unique_ptr<KC_BASE>& object : mObjects)
        if (object && object->mId == tag) return object.get();
    return nullptr;
}

// The name must match exactly, while an empty last name or a tag of 0 matches anything. The first
// hit is unlinked and its ownership handed to the caller.
std::unique_ptr<KC_BASE> KC_BOT_MANAGER::fFind(const std::string& name, const std::string& lastName, uintptr_t tag) {
    for (size_t i = 0; i < mObjects.size(); ++i) {
        const KC_BASE* object = mObjects[i].get();
        if (!object || object->mName != name) continue;
        if (!lastName.empty() && object->mLastName != lastName) continue;
        if (tag != 0 && object->mId != tag) continue;
        return fUnlink(i);
    }
    return nullptr;
}

void KC_BOT_MANAGER::fRemove(const std::string& name, uintptr_t tag) {
    for (size_t i = 0; i < mObjects.size(); ++i) {
        const KC_BASE* object = mObjects[i].get();
        // Here the tag must match exactly, 0 included, and only the first match is removed.
        if (object && object->mName == name && object->mId == tag) {
            fDispose(i);
            return;
        }
    }
}

void KC_BOT_MANAGER::fDeleteAll() {
    // Inside a pass, every object goes to the graveyard and its slot turns null, to be freed by
    // the outermost fEndPass.
    if (mPassDepth > 0) {
        for (size_t i = 0; i < mObjects.size(); ++i) fDispose(i);
        return;
    }
    // Destructors may touch this manager: take the list first.
    std::deque<std::unique_ptr<KC_BASE>> all;
    all.swap(mObjects);
    mCurrent = mPrevious = nullptr;
}

void KC_BOT_MANAGER::fSort() {
    if (mPassDepth > 0) {
        // Reordering under a running pass would skip or repeat objects.
        mNeedsSort = 1;
        return;
    }
    // Stable, so objects with equal keys keep their relative order.
    std::stable_sort(mObjects.begin(), mObjects.end(),
                     [](const std::unique_ptr<KC_BASE>& a, const std::unique_ptr<KC_BASE>& b) {
                         return a && b && a->mSortKey < b->mSortKey;
                     });
}

void KC_BOT_MANAGER::fResetFilters() {
    mUpdateFilter = 1;
    mDrawFilter = 1;
}

int32_t KC_BOT_MANAGER::fCount() const {
    int32_t count = 0;
    for (const std::unique_ptr<KC_BASE>& object : mObjects)
        if (object) ++count;
    return count;
}

// Counts only filled slots, as fCount does, so index 0 is the first live object.
KC_BASE* KC_BOT_MANAGER::fAt(int32_t index) const {
    for (const std::unique_ptr<KC_BASE>& object : mObjects) {
        if (!object) continue;
        if (index-- == 0) return object.get();
    }
    return nullptr;
}

}  // namespace KEL
