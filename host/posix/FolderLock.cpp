// POSIX backend of host/FolderLock.h: mkdir along the path, and flock on a
// file in the folder (the lock belongs to the open file, so the system
// drops it when the holder ends; the descriptor is not inherited by
// programs the holder starts). The holder's id is written into the file
// for whoever finds it taken.
// Does not provide: waiting for the lock, locks across machines where the
// file system does not pass flock on (the claim then fails as unavailable,
// and the caller decides), removal of the lock file.
#include "host/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

std::string fReason() { return std::strerror(errno); }

int fOpenLockFile(const std::string& path) {
    // No link is followed: the lock file is made here or not at all. Not
    // blocking, so that a FIFO in its place cannot hold the start.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int descriptor = -1;
    do descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    while (descriptor < 0 && errno == EINTR);
    // A folder or file the user may read but not write still takes a lock.
    if (descriptor < 0 && (errno == EACCES || errno == EROFS)) {
        do descriptor = ::open(path.c_str(), O_RDONLY | flags);
        while (descriptor < 0 && errno == EINTR);
    }
    return descriptor;
}

int64_t fReadHolder(int descriptor) {
    char text[32] = {};
    const ssize_t count = ::pread(descriptor, text, sizeof text - 1, 0);
    int64_t holder = 0;
    for (ssize_t i = 0; i < count && text[i] >= '0' && text[i] <= '9' && holder < (int64_t(1) << 40); ++i)
        holder = holder * 10 + (text[i] - '0');
    return holder;
}

}  // namespace

std::string fMakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        const bool last = slash == std::string::npos || slash + 1 >= path.size();
        struct stat info {};
        if (::stat(part.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) return "\"" + part + "\" is a file, not a folder";
        } else if (errno != ENOENT) {
            return "\"" + part + "\" cannot be reached (" + fReason() + ")";
        } else if (::mkdir(part.c_str(), 0755) != 0 &&
                   !(errno == EEXIST && ::stat(part.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
            return "making \"" + part + "\" failed (" + fReason() + ")";
        }
        if (last) return std::string();
    }
}

FolderLock::~FolderLock() { fRelease(); }

void FolderLock::fRelease() {
    if (mDescriptor >= 0) ::close(mDescriptor);
    mDescriptor = -1;
}

KE_FOLDER_CLAIM FolderLock::fClaim(const std::string& folder) {
    fRelease();
    mHolder = 0;
    mFailure.clear();
    mFolderMissing = false;
    mFailure = fMakeFolders(folder);
    if (!mFailure.empty()) {
        mFolderMissing = true;
        return KE_FOLDER_CLAIM::kUNAVAILABLE;
    }
    const std::string path = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + kFILE;
    const int descriptor = fOpenLockFile(path);
    struct stat info {};
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        mFailure = "\"" + path + "\" cannot be opened as a file (" + (descriptor < 0 ? fReason() : "not a file") + ")";
        if (descriptor >= 0) ::close(descriptor);
        return KE_FOLDER_CLAIM::kUNAVAILABLE;
    }
    int locked = -1;
    do locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool taken = errno == EWOULDBLOCK;
        if (!taken) mFailure = "\"" + path + "\" cannot be locked (" + fReason() + ")";
        if (taken) mHolder = fReadHolder(descriptor);
        ::close(descriptor);
        return taken ? KE_FOLDER_CLAIM::kTAKEN : KE_FOLDER_CLAIM::kUNAVAILABLE;
    }
    mDescriptor = descriptor;
    // Only a hint for whoever finds the folder taken: a file that cannot
    // be written leaves the lock as good.
    const std::string id = std::to_string(static_cast<long long>(::getpid())) + "\n";
    if (::ftruncate(descriptor, 0) == 0) {
        const ssize_t written = ::pwrite(descriptor, id.data(), id.size(), 0);
        static_cast<void>(written);
    }
    return KE_FOLDER_CLAIM::kHELD;
}

}  // namespace host
