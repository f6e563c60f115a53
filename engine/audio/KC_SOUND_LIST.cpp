/*
 * Keeps named groups of sound entries read from XML, takes and gives back each entry's sound
 * through the repository, and plays them at the group's gain. fRead builds groups from child
 * elements without loading anything. fLoadGroup asks kcREPOSITORY for each entry's sound, and the
 * play calls restart a loaded sound and then set the group gain on it. fStep, run once per frame,
 * moves each playing group to its next entry in name order once the period has passed and the
 * current entry is not playing, wrapping from the last entry to the first.
 */
#include "engine/audio/KC_SOUND_LIST.h"

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/audio/KC_SOUND.h"
#include "engine/resources/KC_REPOSITORY.h"

namespace KEL {

KC_SOUND_LIST::~KC_SOUND_LIST() { fDeleteAll(); }

void KC_SOUND_LIST::fReleaseSound(KS_SOUND_ENTRY& entry) {
    // The pointer is cleared even without a repository, so a later fLoadGroup asks for the sound
    // again and a second release does nothing.
    if (entry.mSound && kcREPOSITORY) kcREPOSITORY->fReleaseSound(entry.mSound);
    entry.mSound = nullptr;
}

void KC_SOUND_LIST::fReadSound(const pugi::xml_node& node, KS_SOUND_ENTRY& entry) {
    entry.mName = node.attribute("name").as_string();
    entry.mPath = node.attribute("path").as_string();
    entry.mStreamed = node.attribute("streamed").as_bool();
    // Missing attributes read as defaults: an empty string for names, false for streamed and 0
    // buffers.
    entry.mBufferCount = node.attribute("cnt_buffers").as_int();
    // This follows whether the attribute is present, not its text: looped="false" also gives true.
    entry.mLooped = static_cast<bool>(node.attribute("looped"));
}

int32_t KC_SOUND_LIST::fRead(const pugi::xml_node& node) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        KS_SOUND_GROUP group;
        for (pugi::xml_node item : child.children()) {
            if (item.type() != pugi::node_element) continue;
            KS_SOUND_ENTRY entry;
            fReadSound(item, entry);
            group.mEntries[entry.mName] = entry;  // a later sound of the same name replaces it
        }
        // operator[] makes an empty group for a new name, so the release loop below then finds
        // nothing to give back.
        KS_SOUND_GROUP& slot = mGroups[child.attribute("name").as_string()];
        // The replaced group gives its loaded sounds back.
        for (auto& [name, entry] : slot.mEntries) fReleaseSound(entry);
        slot = std::move(group);
    }
    return KS_RESULT::kOK;
}

KS_SOUND_GROUP* KC_SOUND_LIST::fGetGroup(const std::string& name) {
    auto it = mGroups.find(name);
    return it == mGroups.end() ? nullptr : &it->second;
}

KS_SOUND_ENTRY* KC_SOUND_LIST::fGetEntry(const std::string& group, const std::string& sound) {
    KS_SOUND_GROUP* found = fGetGroup(group);
    if (!found) return nullptr;
    auto it = found->mEntries.find(sound);
    return it == found->mEntries.end() ? nullptr : &it->second;
}

int32_t KC_SOUND_LIST::fLoadGroup(const std::string& name) {
    KS_SOUND_GROUP* group = fGetGroup(name);
    if (!group) return KS_RESULT::kNOTHING;
    // Without a repository the call still succeeds, but the entries stay unloaded and their play
    // calls answer -1.
    if (!kcREPOSITORY) return KS_RESULT::kOK;
    // Entries that already hold a sound are skipped, so loading a group twice takes nothing more
    // from the repository.
    for (auto& [key, entry] : group->mEntries)
        if (!entry.mSound) entry.mSound = kcREPOSITORY->fGetSound(entry.mPath, entry.mStreamed, entry.mBufferCount);
    return KS_RESULT::kOK;
}

int32_t KC_SOUND_LIST::fUnloadGroup(const std::string& name) {
    KS_SOUND_GROUP* group = fGetGroup(name);
    if (!group) return KS_RESULT::kNOTHING;
    for (auto& [key, entry] : group->mEntries) fReleaseSound(entry);
    return KS_RESULT::kOK;
}

int32_t KC_SOUND_LIST::fClearGroup(const std::string& name) {
    KS_SOUND_GROUP* group = fGetGroup(name);
    if (!group) return KS_RESULT::kNOTHING;
    group->mEntries.clear();
    group->mCurrent.clear();
    return KS_RESULT::kOK;
}

void KC_SOUND_LIST::fDeleteAll() { mGroups.clear(); }

int32_t KC_SOUND_LIST::fPlayEntry(KS_SOUND_GROUP* group, KS_SOUND_ENTRY* entry) {
    if (!entry || !entry->mSound) return KS_RESULT::kFAILED;
    // A gain of zero or less means muted: for example, volume 0 gives gain 0, and the sound is not
    // restarted, yet the call reports success.
    if (group->mGain <= 0.0f) return KS_RESULT::kOK;
    entry->mSound->fRestart();
    // Only a sound that got a source takes the gain.
    entry->mSound->fSetGain(group->mGain);
    return KS_RESULT::kOK;
}

int32_t KC_SOUND_LIST::fPlayGroup(const std::string& name, float period) {
    // The playlist switches on and its timer resets before the group lookup, so a failed call
    // still leaves stepping on for the other groups.
    mPlaylist = true;
    mPeriod = period;
    mTimer = 0.0f;
    KS_SOUND_GROUP* group = fGetGroup(name);
    if (!group || group->mEntries.empty()) return KS_RESULT::kFAILED;
    // Entries are ordered by name, so the playlist starts at the lowest name.
    auto first = group->mEntries.begin();
    group->mCurrent = first->first;
    fPlayEntry(group, &first->second);
    group->mPlaying = true;
    return KS_RESULT::kOK;
}

int32_t KC_SOUND_LIST::fSetGroupVolume(const std::string& name, float percent) {
    KS_SOUND_GROUP* group = fGetGroup(name);
    if (!group) return KS_RESULT::kFAILED;
    // For example, 50 percent gives gain 0.5; the value is not clamped, so 150 gives 1.5.
    group->mGain = percent / 100.0f;
    for (auto& [key, entry] : group->mEntries)
        if (entry.mSound) entry.mSound->fSetGain(group->mGain);
    return KS_RESULT::kOK;
}

int32_t KC_SOUND_LIST::fPlaySound(const std::string& group, const std::string& sound) {
    KS_SOUND_ENTRY* entry = fGetEntry(group, sound);
    if (!entry || !entry->mSound) return KS_RESULT::kFAILED;
    // The group lookup cannot fail here, because fGetEntry has just found an entry inside that
    // group.
    return fPlayEntry(fGetGroup(group), entry);
}

int32_t KC_SOUND_LIST::fPlaySoundAt(const std::string& group, const std::string& sound, float delay) {
    KS_SOUND_ENTRY* entry = fGetEntry(group, sound);
    if (!entry || !entry->mSound) return KS_RESULT::kFAILED;
    KS_SOUND_GROUP* owner = fGetGroup(group);
    if (owner->mGain <= 0.0f) return KS_RESULT::kOK;
    entry->mSound->fPlayAfter(delay);
    entry->mSound->fSetGain(owner->mGain);
    return KS_RESULT::kOK;
}

double KC_SOUND_LIST::fGetLength(const std::string& group, const std::string& sound) {
    KS_SOUND_ENTRY* entry = fGetEntry(group, sound);
    if (!entry || !entry->mSound) return 0.0;
    return entry->mSound->fGetLength();
}

void KC_SOUND_LIST::fStep() {
    if (!mPlaylist) return;
    // Time builds up over frames: with a period of 2 and a frame step of 0.016, the groups are
    // checked once every 125 frames.
    mTimer += kfFRAME_DELTA;
    if (mTimer < mPeriod) return;
    mTimer = 0.0f;
    for (auto& [name, group] : mGroups) {
        if (!group.mPlaying || group.mEntries.empty()) continue;
        auto current = group.mEntries.find(group.mCurrent);
        // An entry whose sound never loaded counts as not playing.
        if (current != group.mEntries.end() && current->second.mSound && current->second.mSound->fIsPlaying()) continue;
        // When mCurrent no longer names an entry, for example after fRead replaced the group,
        // upper_bound picks the first name after it.
        auto next = current == group.mEntries.end() ? group.mEntries.upper_bound(group.mCurrent) : std::next(current);
        if (next == group.mEntries.end()) next = group.mEntries.begin();
        group.mCurrent = next->first;
        fPlayEntry(&group, &next->second);
    }
}

}  // namespace KEL
