#include "engine/resources/KC_REPOSITORY.h"

#include <algorithm>
#include <chrono>
#include <pugixml.hpp>
#include <utility>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/platform/KF_SYSTEM.h"
#include "engine/render/KC_TEXTURE.h"
#include "engine/resources/KC_DECODE_MODE.h"
#include "engine/resources/KS_RESOURCE_CONVERTERS.h"

namespace KEL {

namespace {

using KT_GUARD = std::lock_guard<std::recursive_mutex>;

// Null when no default-texture callback is registered; texture getters then return null on
// failure.
KC_TEXTURE* fDefaultTexture() {
    KS_RESOURCE_CONVERTERS& services = KS_RESOURCE_CONVERTERS::fGet();
    return services.fDefaultTexture ? services.fDefaultTexture() : nullptr;
}

}  // namespace

KC_REPOSITORY::KC_REPOSITORY() = default;

KC_REPOSITORY::~KC_REPOSITORY() {
    {
        std::lock_guard<std::mutex> guard(mReturnLock);
        mReturnStop = true;
    }
    mReturnWake.notify_all();
    if (mReturner.joinable()) mReturner.join();
}

int32_t KC_REPOSITORY::fLoad(const char* name, const char* password) {
    if (!name) return KS_RESULT::kFAILED;
    KT_GUARD guard(mLock);
    // An empty name mounts the main resources folder; a null password becomes empty.
    if (name[0] == '\0') return fLoadMain();
    return fLoadList(name, password ? password : "");
}

// Keeps the one-entry cache used by fFindByKey from pointing at a record about to be destroyed.
void KC_REPOSITORY::fForget(const KC_RESOURCE* record) {
    if (record == mLastHit) mLastHit = nullptr;
}

// A loaded record moves to mOrphans, so fFindByKey still matches its key for releases and
// fCountLoaded frees it once its uses reach 0. An unloaded one is destroyed at once.
void KC_REPOSITORY::fRetire(std::unique_ptr<KC_RESOURCE> record) {
    // Users may still hold what a loaded record handed out.
    if (record->fIsLoaded()) mOrphans.push_back(std::move(record));
    else fForget(record.get());
}

void KC_REPOSITORY::fStore(KT_RECORDS& map, std::unique_ptr<KC_RESOURCE> record) {
    std::unique_ptr<KC_RESOURCE>& slot = map[record->mName];
    if (slot) fRetire(std::move(slot));
    slot = std::move(record);
}

int32_t KC_REPOSITORY::fLoadList(const std::string& name, const std::string& password) {
    KT_GUARD guard(mLock);
    KC_FILESYSTEM& files = KC_FILESYSTEM::fGetInstance();
    const std::string path = files.fGetResourcesPath() + name;
    std::vector<std::string> names;
    const KE_PATH_KIND kind = fFileExists(path);
    // An archive is listed by the filesystem, and a folder non-recursively with "*". Neither, or
    // an empty listing, fails without creating a group.
    if (kind == KE_PATH_KIND::kFILE) files.fListArchive(path, names);
    else if (kind == KE_PATH_KIND::kFOLDER) fListFolder(path, names, false, "*");
    if (names.empty()) return KS_RESULT::kFAILED;

    KC_RESOURCE_GROUP* group = fFindGroup(name);
    // An existing group keeps the password it was first mounted with.
    if (!group) group = mGroups.emplace_back(std::make_unique<KC_RESOURCE_GROUP>(name, password)).get();
    // Mounting again means the list is wanted: a pending unload is cancelled.
    group->mMark = 0;
    // When the group already holds as many records as there are names, nothing is rebuilt and a
    // distinct result is returned. Otherwise every record is rebuilt and each replaced one is
    // retired.
    if (group->mResources.size() == names.size()) return KS_RESULT::kDEVICE_RESET;

    // Stored in reverse, so for a duplicate name the record kept is the first one listed.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        std::unique_ptr<KC_RESOURCE> record = KC_RESOURCE::fCreate(*it);
        record->mLocation = name;
        record->mPassword = group->mPassword;
        fStore(group->mResources, std::move(record));
    }
    return KS_RESULT::kOK;
}

int32_t KC_REPOSITORY::fLoadMain() {
    KT_GUARD guard(mLock);
    std::vector<std::string> names;
    fListFolder(KC_FILESYSTEM::fGetInstance().fGetResourcesPath(), names, false, "*");
    for (auto it = names.rbegin(); it != names.rend(); ++it) fStore(mMain, KC_RESOURCE::fCreate(*it));
    if (mMain.empty()) {
        fRaiseError("Main repository is empty");
        return KS_RESULT::kNOTHING;
    }
    return names.empty() ? KS_RESULT::kNOTHING : KS_RESULT::kOK;
}

KC_RESOURCE_GROUP* KC_REPOSITORY::fFindGroup(const std::string& name) {
    for (const auto& group : mGroups)
        if (group->mName == name) return group.get();
    return nullptr;
}

KC_RESOURCE* KC_REPOSITORY::fFindInMap(KT_RECORDS& map, const std::string& name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

KC_RESOURCE* KC_REPOSITORY::fFindPlain(const std::string& name) {
    if (KC_RESOURCE* record = fFindInMap(mMain, name)) return record;
    for (const auto& group : mGroups)
        if (KC_RESOURCE* record = fFindInMap(group->mResources, name)) return record;
    return nullptr;
}

// With no blank, the main folder is searched before the groups in mount order. "ui.zip a.png"
// looks only in group "ui.zip"; if no group has that name, the whole string is looked up plainly.
// Two or more blanks find nothing.
KC_RESOURCE* KC_REPOSITORY::fFindByName(const std::string& name) {
    KT_GUARD guard(mLock);
    const auto blanks = std::count(name.begin(), name.end(), ' ');
    KC_RESOURCE* found = nullptr;
    if (blanks == 0) {
        found = fFindPlain(name);
    } else if (blanks == 1) {
        const size_t at = name.find(' ');
        if (KC_RESOURCE_GROUP* group = fFindGroup(name.substr(0, at)))
            found = fFindInMap(group->mResources, name.substr(at + 1));
        else found = fFindPlain(name);
    }
    if (found) mLastHit = found;
    return found;
}

KC_RESOURCE* KC_REPOSITORY::fFindByKey(const void* key) {
    KT_GUARD guard(mLock);
    // An unloaded record has no key; null never matches.
    if (!key) return nullptr;
    // The last hit is checked first; after that the main folder, then the groups, then the orphans
    // are scanned in turn.
    if (mLastHit && mLastHit->fGetKey() == key) return mLastHit;
    KC_RESOURCE* found = nullptr;
    const auto search = [&found, key](const KT_RECORDS& map) {
        for (const auto& entry : map)
            if (entry.second->fGetKey() == key) {
                found = entry.second.get();
                return;
            }
    };
    search(mMain);
    for (size_t i = 0; !found && i < mGroups.size(); ++i) search(mGroups[i]->mResources);
    for (size_t i = 0; !found && i < mOrphans.size(); ++i)
        if (mOrphans[i]->fGetKey() == key) found = mOrphans[i].get();
    if (found) mLastHit = found;
    return found;
}

bool KC_REPOSITORY::fLoadBytes(KC_RESOURCE* record) {
    const int32_t result = KC_FILESYSTEM::fGetInstance().fLoad(record);
    if (result == KS_RESULT::kOK && record->fGetBytes()) return true;
    // A failed or empty load leaves no bytes, so the record stays unloaded.
    record->fDropBytes();
    return false;
}

std::string KC_REPOSITORY::fLocate(const std::string& name, bool& broken) {
    KT_GUARD guard(mLock);
    broken = false;
    std::string list;
    std::string entry = name;
    if (const KC_RESOURCE* record = fFindByName(name)) {
        list = record->mLocation;
        entry = record->mName;
    } else if (std::count(name.begin(), name.end(), ' ') == 1) {
        const size_t at = name.find(' ');
        list = name.substr(0, at);
        entry = name.substr(at + 1);
    }
    const KC_FILESYSTEM& files = KC_FILESYSTEM::fGetInstance();
    const std::string& root = files.fGetRootPath();
    const std::string& resources = files.fGetResourcesPath();
    const std::string prefix = resources.compare(0, root.size(), root) == 0 ? resources.substr(root.size())
                                                                            : std::string("Resources/");
    if (list.empty()) return prefix + entry;
    // An archive that could not be mounted is the damaged file, whichever
    // entry was asked for; a mounted one's entries are named inside it.
    if (fFileExists(resources + list) == KE_PATH_KIND::kFILE && !fFindGroup(list)) {
        broken = true;
        return prefix + list;
    }
    return prefix + list + "/" + entry;
}

std::string KC_REPOSITORY::fPathOf(const std::string& name) {
    bool broken = false;
    return fLocate(name, broken);
}

void KC_REPOSITORY::fTellDamaged(const std::string& name, const char* what) {
    if (name.empty()) return;
    KT_GUARD guard(mLock);
    bool broken = false;
    const std::string path = fLocate(name, broken);
    // Each path is kept once with its first message, and only a newly added path is queued. Every
    // call raises an error, always with the stored first text.
    const auto [told, added] = mDamaged.emplace(path, broken ? "Archive cannot be read: " + path
                                                             : std::string(what) + ": " + path);
    if (added) mDamagedNew.push_back(path);
    const std::string text = told->second;
    fRaiseError(text);
}

void KC_REPOSITORY::fReportDamaged(const std::string& name) { fTellDamaged(name, "File missing or damaged"); }

// The renderer's callback hands back the textures it could not decode. Each is traced to its
// record by key, and only texture records are reported.
void KC_REPOSITORY::fTellUndecoded() {
    const auto take = KS_RESOURCE_CONVERTERS::fGet().fTakeUndecoded;
    if (!take) return;
    // Taken under the lock: no texture of a record is released, nor one
    // made at a freed one's address, before its record is found.
    for (const KC_TEXTURE* texture : take()) {
        const KC_RESOURCE* record = fFindByKey(texture);
        if (!record || record->fGetKind() != KC_RESOURCE::kTexture) continue;
        // Named with its list: the same entry may be in more than one.
        fTellDamaged(record->mLocation.empty() ? record->mName : record->mLocation + " " + record->mName,
                     "Picture cannot be read");
    }
}

std::vector<std::string> KC_REPOSITORY::fTakeDamaged() {
    KT_GUARD guard(mLock);
    // Undecoded pictures are gathered first so they come out in this same batch. The queue is
    // emptied, so each path is returned only once.
    fTellUndecoded();
    return std::exchange(mDamagedNew, {});
}

void KC_REPOSITORY::fSetStandIn(const std::string& name, const std::string& standIn) {
    KT_GUARD guard(mLock);
    // Only one step is taken: getters replace a name once and follow no chain. A name mapped to
    // itself is ignored.
    if (name != standIn) mStandIns[name] = standIn;
}

pugi::xml_document* KC_REPOSITORY::fGetXml(const std::string& asked) {
    KT_GUARD guard(mLock);
    const auto standIn = mStandIns.find(asked);
    const std::string& name = standIn == mStandIns.end() ? asked : standIn->second;
    KC_RESOURCE* record = fFindByName(name);
    if (!record) {
        fTellDamaged(name, "File missing");
        return nullptr;
    }
    if (record->fIsLoaded()) {
        // Another kind already handed out stays as it is.
        auto* held = std::get_if<KC_RESOURCE::KT_XML>(&record->mData);
        if (!held) return nullptr;
        // A second request for a loaded document returns the same document with one more use.
        record->mUses += 1;
        return held->get();
    }
    if (!fLoadBytes(record)) {
        fTellDamaged(name, "File cannot be read");
        return nullptr;
    }
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result parsed = document->load_buffer(record->fGetBytes(), record->mSize, 116,
                                                                pugi::encoding_auto);
    record->fDropBytes();
    if (!parsed) {
        fTellDamaged(name, "File cannot be read");
        return nullptr;
    }
    pugi::xml_document* handed = document.get();
    record->mData = std::move(document);
    record->mUses = 1;
    return handed;
}

KC_TEXTURE* KC_REPOSITORY::fGetTexture(const std::string& asked) {
    KT_GUARD guard(mLock);
    const auto standIn = mStandIns.find(asked);
    const std::string& name = standIn == mStandIns.end() ? asked : standIn->second;
    KC_RESOURCE* record = fFindByName(name);
    // Every failure returns the default texture. It is never counted in a record, and
    // fReleaseTexture ignores it.
    KC_TEXTURE* fallback = fDefaultTexture();
    if (!record) {
        fTellDamaged(name, "Picture missing");
        return fallback;
    }
    KS_RESOURCE_CONVERTERS& services = KS_RESOURCE_CONVERTERS::fGet();
    const KC_DECODE_MODE::KE_MODE mode = KC_DECODE_MODE::fCurrent();
    // Without both callbacks, kAHEAD loads as kNOW.
    const bool ahead = mode == KC_DECODE_MODE::KE_MODE::kAHEAD && services.fLoadTextureLater && services.fDecodeAhead;
    if (record->fIsLoaded()) {
        auto* held = std::get_if<KC_RESOURCE::KS_TEXTURE>(&record->mData);
        if (!held) return fallback;
        record->mUses += 1;
        // A picture found already loaded is also sent ahead, as the kAHEAD mode promises.
        if (ahead) services.fDecodeAhead(held->mTexture);
        return held->mTexture;
    }
    if (!services.fLoadTexture) return fallback;
    if (!fLoadBytes(record)) {
        fTellDamaged(name, "Picture cannot be read");
        return fallback;
    }
    const uint8_t* bytes = record->fGetBytes();
    const bool later = ahead || mode == KC_DECODE_MODE::KE_MODE::kDEFERRED;
    // Deferred mode without a later-loading callback decodes at once.
    KC_TEXTURE* texture = later && services.fLoadTextureLater ? services.fLoadTextureLater(bytes, record->mSize)
                                                              : services.fLoadTexture(bytes, record->mSize);
    record->fDropBytes();
    // An unreadable image gives the shared default: nothing to own.
    if (!texture || texture == fallback) {
        fTellDamaged(name, "Picture cannot be read");
        return fallback;
    }
    if (ahead) services.fDecodeAhead(texture);
    record->mData = KC_RESOURCE::KS_TEXTURE{texture};
    record->mUses = 1;
    return texture;
}

KC_SOUND* KC_REPOSITORY::fGetSound(const std::string& name, bool streamed, int32_t bufferCount) {
    KT_GUARD guard(mLock);
    KC_RESOURCE* record = fFindByName(name);
    if (!record) {
        fTellDamaged(name, "Sound missing");
        return nullptr;
    }
    if (record->fIsLoaded()) {
        auto* held = std::get_if<KC_RESOURCE::KS_SOUND>(&record->mData);
        if (!held) return nullptr;
        record->mUses += 1;
        return held->mSound;
    }
    KS_RESOURCE_CONVERTERS& services = KS_RESOURCE_CONVERTERS::fGet();
    if (!services.fCreateSound) return nullptr;
    // Bytes that failed to become a sound are dropped so the record stays unloaded.
    KC_SOUND* sound = fLoadBytes(record)
                          ? services.fCreateSound(record->fGetBytes(), record->mSize, bufferCount, streamed)
                          : nullptr;
    if (!sound) {
        record->fDropBytes();
        fTellDamaged(name, "Sound cannot be read");
        return nullptr;
    }
    // The sound reads these bytes for as long as it lives.
    KC_RESOURCE::KS_SOUND held{sound, record->fTakeBytes()};
    record->mData = std::move(held);
    record->mUses = 1;
    return sound;
}

// A fresh load starts at 0 uses and the shared path below adds 1, so the first call leaves 1. On
// any failure the size is 0.
uint8_t* KC_REPOSITORY::fGetRaw(const std::string& name, uint32_t* size) {
    KT_GUARD guard(mLock);
    if (size) *size = 0;
    KC_RESOURCE* record = fFindByName(name);
    if (!record) {
        fTellDamaged(name, "File missing");
        return nullptr;
    }
    if (!record->fIsLoaded()) {
        if (!fLoadBytes(record)) {
            fTellDamaged(name, "Cant load res");
            return nullptr;
        }
        KC_RESOURCE::KS_RAW held{record->fTakeBytes()};
        record->mData = std::move(held);
        record->mUses = 0;
    }
    auto* held = std::get_if<KC_RESOURCE::KS_RAW>(&record->mData);
    // A record loaded as another kind returns null without counting a use.
    if (!held) return nullptr;
    record->mUses += 1;
    if (size) *size = record->mSize;
    return held->mBytes.get();
}

KC_RESOURCE* KC_REPOSITORY::fGetResource(const std::string& name) {
    KT_GUARD guard(mLock);
    KC_RESOURCE* record = fFindByName(name);
    if (!record) return nullptr;
    // The use goes through the texture path; the record is the answer even
    // when its image could not be read (it then holds nothing and no use).
    fGetTexture(name);
    return record;
}

int32_t KC_REPOSITORY::fReleaseKind(const void* key, uint32_t kind) {
    KT_GUARD guard(mLock);
    KC_RESOURCE* record = fFindByKey(key);
    if (!record || !record->fIsLoaded() || record->fGetKind() != kind) return KS_RESULT::kFAILED;
    // Never below zero: a later getter would then count from a debt and the
    // sweep would free what is still in use.
    if (record->mUses <= 0) return KS_RESULT::kNOTHING;
    // mFreed counts the releases the record reports as freeing its data.
    if (record->fRelease()) mFreed += 1;
    return KS_RESULT::kOK;
}

int32_t KC_REPOSITORY::fReleaseXml(const pugi::xml_document* key) { return fReleaseKind(key, KC_RESOURCE::kXml); }

int32_t KC_REPOSITORY::fReleaseTexture(const KC_TEXTURE* key) {
    KT_GUARD guard(mLock);
    // The default texture belongs to no record, so releasing it changes nothing.
    if (key && key == fDefaultTexture()) return KS_RESULT::kNOTHING;
    return fReleaseKind(key, KC_RESOURCE::kTexture);
}

int32_t KC_REPOSITORY::fReleaseSound(const KC_SOUND* key) { return fReleaseKind(key, KC_RESOURCE::kSound); }

int32_t KC_REPOSITORY::fReleaseRaw(const void* key) { return fReleaseKind(key, KC_RESOURCE::kRaw); }

int32_t KC_REPOSITORY::fUnloadGroup(const std::string& name) {
    KT_GUARD guard(mLock);
    // An empty name applies only to the main records; fCountLoaded erases those with mMarked set
    // once they are unused.
    if (name.empty()) {
        for (auto& entry : mMain) entry.second->fTouch();
        return KS_RESULT::kOK;
    }
    for (auto it = mGroups.begin(); it != mGroups.end(); ++it) {
        KC_RESOURCE_GROUP* group = it->get();
        if (group->mName != name) continue;
        // A marked group with nothing loaded goes at once. Otherwise fCountLoaded removes its
        // unused records and then the group; fLoadList clears the mark.
        group->mMark = 1;
        if (!group->fAnyLoaded()) {
            for (const auto& entry : group->mResources) fForget(entry.second.get());
            mGroups.erase(it);
        }
        return KS_RESULT::kOK;
    }
    return KS_RESULT::kFAILED;
}

bool KC_REPOSITORY::fSweepRecord(KC_RESOURCE* record) {
    // Noting swept data asks for a memory return; the result says whether this record counts
    // toward fCountLoaded's total.
    if (record->fIsLoaded() && record->mUses <= 0) mSweptData = true;
    return record->fUnload() == KS_RESULT::kOK;
}

int32_t KC_REPOSITORY::fCountLoaded() {
    KT_GUARD guard(mLock);
    int32_t total = 0;
    mSweptData = false;
    // Every group record is swept whatever its uses; main records are swept only when unused.
    for (size_t i = 0; i < mGroups.size();) {
        KC_RESOURCE_GROUP* group = mGroups[i].get();
        for (auto it = group->mResources.begin(); it != group->mResources.end();) {
            KC_RESOURCE* record = it->second.get();
            if (fSweepRecord(record)) total += 1;
            // A group being unloaded lets go of every record nobody uses.
            if (group->mMark && record->mUses <= 0) {
                fForget(record);
                it = group->mResources.erase(it);
            } else {
                ++it;
            }
        }
        // The index is not advanced after an erase, because the next group moves into place i.
        if (group->mMark && group->mResources.empty()) {
            mGroups.erase(mGroups.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (auto it = mMain.begin(); it != mMain.end();) {
        KC_RESOURCE* record = it->second.get();
        if (record->mUses <= 0) {
            if (fSweepRecord(record)) total += 1;
            if (record->mMarked) {
                fForget(record);
                it = mMain.erase(it);
                continue;
            }
        }
        ++it;
    }
    // Records a re-mount replaced are no longer the repository's: freed, not counted.
    for (auto it = mOrphans.begin(); it != mOrphans.end();) {
        if ((*it)->mUses <= 0) {
            if ((*it)->fIsLoaded()) mSweptData = true;
            (*it)->fUnload();
            fForget(it->get());
            it = mOrphans.erase(it);
        } else {
            ++it;
        }
    }
    // What the records held leaves free pages the allocator keeps, in the
    // heap of whichever thread made them: pictures let go with a screen are
    // megabytes. Hand them back to the system.
    if (mSweptData) fReturnMemoryLater();
    return total;
}

void KC_REPOSITORY::fReturnMemoryLater() {
    {
        std::lock_guard<std::mutex> guard(mReturnLock);
        if (mReturnStop) return;
        mReturnAsked = true;
        // The thread starts on the first request, and never once the destructor has set the stop
        // flag.
        if (!mReturner.joinable()) mReturner = std::thread(&KC_REPOSITORY::fReturnLoop, this);
    }
    mReturnWake.notify_all();
}

void KC_REPOSITORY::fReturnLoop() {
    // Sweeps come in bursts as a screen changes; one return after the last
    // of them does for all, once the change has drawn its frames.
    constexpr auto kSETTLE = std::chrono::milliseconds(150);
    std::unique_lock<std::mutex> lock(mReturnLock);
    for (;;) {
        // Waits for a request.
        mReturnWake.wait(lock, [this] { return mReturnStop || mReturnAsked; });
        if (mReturnStop) return;
        mReturnAsked = false;
        // Waits 150 ms for quiet; any new request restarts the wait. Sweeps at 0, 100 and 200 ms
        // give one return at about 350 ms.
        if (mReturnWake.wait_for(lock, kSETTLE, [this] { return mReturnStop || mReturnAsked; })) continue;
        // Unlocked while returning memory, so sweeps can ask again meanwhile.
        lock.unlock();
        fReturnFreeMemory();
        lock.lock();
        ++mReturns;
    }
}

// Counts finished returns.
uint32_t KC_REPOSITORY::fGetMemoryReturns() {
    std::lock_guard<std::mutex> guard(mReturnLock);
    return mReturns;
}

uint32_t KC_REPOSITORY::fGetFreedCount() {
    KT_GUARD guard(mLock);
    return mFreed;
}

size_t KC_REPOSITORY::fGetTextureBytes() {
    KT_GUARD guard(mLock);
    size_t bytes = 0;
    const auto held = KS_RESOURCE_CONVERTERS::fGet().fHeldBytes;
    const auto add = [&bytes, held](const KC_RESOURCE* record) {
        const auto* data = std::get_if<KC_RESOURCE::KS_TEXTURE>(&record->mData);
        if (!data || !data->mTexture) return;
        // Uses the renderer's count when a callback is set, else the texture's own; orphaned
        // records are summed too.
        bytes += held ? held(data->mTexture) : data->mTexture->fGetHeldBytes();
    };
    for (const auto& entry : mMain) add(entry.second.get());
    for (const auto& group : mGroups)
        for (const auto& entry : group->mResources) add(entry.second.get());
    for (const auto& record : mOrphans) add(record.get());
    return bytes;
}

std::vector<std::string> KC_REPOSITORY::fGetGroupNames() {
    KT_GUARD guard(mLock);
    std::vector<std::string> names;
    for (const auto& group : mGroups) names.push_back(group->mName);
    return names;
}

}  // namespace KEL
