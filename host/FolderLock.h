#pragma once

#include <cstdint>
#include <string>

// One process at a time in a folder: the first to claim it holds it until
// it releases it or ends, however it ends (the system drops the lock with
// the process, so a killed holder never blocks the next claim). The lock
// file stays in the folder between runs; a file left there by an ended
// process is no obstacle.
namespace host {

enum class KE_FOLDER_CLAIM : int32_t {
    kHELD,         // this lock holds the folder now
    kTAKEN,        // another process holds it
    kUNAVAILABLE,  // the folder cannot be made or locked (fGetFailure says why)
};

class FolderLock {
public:
    // The file in the folder that the lock is taken on.
    static constexpr const char* kFILE = "running.lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Makes the folder with its parents where missing, then takes the lock
    // without waiting and writes this process's id into the file.
    KE_FOLDER_CLAIM fClaim(const std::string& folder);
    void fRelease();
    bool fIsHeld() const { return mDescriptor >= 0; }
    // After kTAKEN: the holder's process id as its lock file says; 0 when
    // it does not say yet.
    int64_t fGetHolder() const { return mHolder; }
    // After kUNAVAILABLE: why, in words ("\"/a/b\" is a file, not a folder").
    const std::string& fGetFailure() const { return mFailure; }
    // After kUNAVAILABLE: whether the folder itself is missing, rather than
    // there but refusing a lock.
    bool fFolderMissing() const { return mFolderMissing; }

private:
    int mDescriptor = -1;
    int64_t mHolder = 0;
    std::string mFailure;
    bool mFolderMissing = false;
};

// Makes the folder and every missing folder above it (an existing folder
// is success). Empty on success, else why not, in words: a file where a
// folder must be, or the system's reason with the part it refused.
std::string fMakeFolders(const std::string& path);

}  // namespace host
