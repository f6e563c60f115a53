#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources/KC_RESOURCE.h"
#include "engine/resources/KC_RESOURCE_GROUP.h"

namespace KEL {

class KC_TEXTURE;
class KC_SOUND;

// The one place the program gets its data files from. Records are mounted
// from the resources folder itself (the main map) and from resource lists
// (archives or folders below it), and are turned into documents, textures,
// sounds or raw bytes on first use. Users count their uses and give them back
// by the object they got (its key); a sweep frees what nobody uses.
//
// Names: "file" is searched in the main map, then in every group in mount
// order; "list file" searches only the group "list" when it is mounted.
//
// Every public operation takes one re-entrant lock: the loader thread fills
// the repository while the main thread draws.
class KC_REPOSITORY {
public:
    KC_REPOSITORY();
    // Frees the repository's own memory only: the renderer and the audio
    // system free their textures and sounds themselves.
    ~KC_REPOSITORY();
    KC_REPOSITORY(const KC_REPOSITORY&) = delete;
    KC_REPOSITORY& operator=(const KC_REPOSITORY&) = delete;

    // -1 for a null name; "" mounts the main repository, anything else a list.
    [[nodiscard]] int32_t fLoad(const char* name, const char* password = "");
    // 1 mounted; -1 the list is missing or lists nothing; -110 a group of that
    // name already holds as many records as the list has names.
    [[nodiscard]] int32_t fLoadList(const std::string& name, const std::string& password);
    // 1, or 0 when the resources folder holds no files.
    [[nodiscard]] int32_t fLoadMain();

    // Getters: convert on first use and count one use on success.
    pugi::xml_document* fGetXml(const std::string& name);
    // The default texture when the name is unknown or the image unreadable.
    // Decoded as this thread's KC_DECODE_MODE says.
    KC_TEXTURE* fGetTexture(const std::string& name);
    // streamed is handed to the audio system as its "whole" flag.
    KC_SOUND* fGetSound(const std::string& name, bool streamed, int32_t bufferCount);
    // The bytes (folder files end with an extra 0 byte, counted in size).
    uint8_t* fGetRaw(const std::string& name, uint32_t* size = nullptr);
    // The record, after one use through the texture path (none when its image
    // is unreadable); null when no record has the name.
    KC_RESOURCE* fGetResource(const std::string& name);

    // Releases by key: one use less. 1 done; 0 nothing to drop (the default
    // texture, or a record without uses); -1 no record of that kind holds it.
    // A key a getter handed out, given back once a use, always answers 1 or
    // 0: the answer tells the release slot and tests what happened, and a
    // caller giving back what it got may leave it.
    int32_t fReleaseXml(const pugi::xml_document* key);
    int32_t fReleaseTexture(const KC_TEXTURE* key);
    int32_t fReleaseSound(const KC_SOUND* key);
    int32_t fReleaseRaw(const void* key);

    KC_RESOURCE* fFindByName(const std::string& name);
    KC_RESOURCE* fFindByKey(const void* key);

    // The file a name reads, as a player finds it from the game's folder
    // ("Resources/data/share/font/body.xml"); an archive's entries are named
    // inside it ("Resources/data/share/main/other/scenes.xml"), or by the
    // archive alone when it could not be mounted (one cut short).
    std::string fPathOf(const std::string& name);
    // A file the caller needs and cannot use (missing, or wrong in a way
    // only the caller sees), told as the getters tell theirs.
    void fReportDamaged(const std::string& name);
    // From now on the documents and pictures asked for by name come from
    // standIn: a font that cannot be read is drawn with another wherever it
    // is named. Paths, telling and releases keep the name's own record.
    void fSetStandIn(const std::string& name, const std::string& standIn);
    // The files found missing or damaged since the last call, in the order
    // found; each file comes once in the repository's life. Pictures whose
    // pixels failed when first drawn, after a header that read, are found
    // here (they draw clear).
    std::vector<std::string> fTakeDamaged();

    // "" marks every record of the main map; a list name marks that group and
    // deletes it at once when none of its records is loaded. -1 when no such
    // group is mounted.
    [[nodiscard]] int32_t fUnloadGroup(const std::string& name);
    // The sweep: unloads every record nobody uses, in the groups and the main
    // map; answers how many it unloaded, counting those that held nothing.
    int32_t fCountLoaded();

    // Records whose last use was given back.
    uint32_t fGetFreedCount();
    // Freed pages go back to the system on a thread of the repository's
    // own, a moment after the last call (sweeps that free data call it):
    // a frame never waits for that walk over the whole heap.
    void fReturnMemoryLater();
    // Times freed pages were handed back to the system.
    uint32_t fGetMemoryReturns();
    // Bytes of the pictures the loaded texture records hold (four a pixel
    // once decoded, the file while waiting to be drawn), whether or not
    // anything uses them.
    size_t fGetTextureBytes();
    // Groups in mount order (names), for inspection.
    std::vector<std::string> fGetGroupNames();

private:
    using KT_RECORDS = KC_RESOURCE_GROUP::KT_RECORDS;

    KC_RESOURCE* fFindInMap(KT_RECORDS& map, const std::string& name);
    KC_RESOURCE* fFindPlain(const std::string& name);
    KC_RESOURCE_GROUP* fFindGroup(const std::string& name);
    // Puts a record into a map, retiring the one it replaces.
    void fStore(KT_RECORDS& map, std::unique_ptr<KC_RESOURCE> record);
    void fRetire(std::unique_ptr<KC_RESOURCE> record);
    // Forgets the record as the last hit before it is freed.
    void fForget(const KC_RESOURCE* record);
    // Loads the record's bytes; on failure the record stays empty and the
    // error text is set.
    bool fLoadBytes(KC_RESOURCE* record);
    [[nodiscard]] int32_t fReleaseKind(const void* key, uint32_t kind);
    // Unloads when unused; true when it did (whether or not it held data).
    bool fSweepRecord(KC_RESOURCE* record);
    void fReturnLoop();
    // The path of fPathOf; broken when it is an archive that is not mounted
    // (one cut short or not an archive at all).
    std::string fLocate(const std::string& name, bool& broken);
    // A getter could not give the named file: the error slot is raised with
    // the text first told for its path, so every name of one damaged
    // archive gives one text, and the path is logged once.
    void fTellDamaged(const std::string& name, const char* what);
    // Tells the pictures of this repository the renderer could not decode
    // when first drawn.
    void fTellUndecoded();

    std::recursive_mutex mLock;
    // The records and groups below are guarded by mLock.
    std::string mName;
    KT_RECORDS mMain;
    std::vector<std::unique_ptr<KC_RESOURCE_GROUP>> mGroups;
    // One of the records above, not owned; cleared before that record goes.
    KC_RESOURCE* mLastHit = nullptr;
    uint32_t mFreed = 0;
    // The sweep under way freed data a record held.
    bool mSweptData = false;
    // Replaced by a re-mount while in use: kept until a sweep frees them.
    std::vector<std::unique_ptr<KC_RESOURCE>> mOrphans;
    // Damaged files by path, with the text told for each; and those not yet taken.
    std::map<std::string, std::string> mDamaged;
    // Names read from others by fSetStandIn.
    std::map<std::string, std::string> mStandIns;
    std::vector<std::string> mDamagedNew;

    // The returning thread: asked, stopping and done count are guarded by
    // mReturnLock (never taken with mLock held by that thread).
    std::mutex mReturnLock;
    std::condition_variable mReturnWake;
    bool mReturnAsked = false;
    bool mReturnStop = false;
    uint32_t mReturns = 0;
    std::thread mReturner;
};

}  // namespace KEL
