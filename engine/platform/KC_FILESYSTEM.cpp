/*
 * Finds the program's data under a Resources folder in the start-up directory and loads resource
 * records from it. The singleton's constructor creates Resources when it is missing and makes it
 * the current directory. fLoad then joins a record's location onto that path and reads either an
 * archive entry through the zip reader or a plain file inside a folder. The free functions wrap
 * host path queries after turning back slashes into forward ones, and changes of the current
 * directory are serialised by a mutex.
 */
#include "engine/platform/KC_FILESYSTEM.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <new>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/resources/KC_RESOURCE.h"
#include "host/Files.h"
#include "host/UserPaths.h"

namespace KEL {

namespace {

std::string fJoin(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (name.empty()) return folder;
    // Only one slash is placed between the parts: "a/" with "b" gives "a/b", and so does "a" with
    // "b".
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Reads a whole file into a buffer with a 0 byte after the content.
int32_t fReadFolderFile(const std::string& path, uint8_t*& data, uint32_t& size) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return KS_RESULT::kMISSING;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);
    if (std::fseek(file, 0, SEEK_END) != 0) return KS_RESULT::kSTOP;
    const long length = std::ftell(file);
    // Lengths of 0xFFFFFFFF or more are refused, so the length plus the terminating byte still
    // fits the 32-bit size.
    if (length < 0 || static_cast<unsigned long>(length) >= 0xFFFFFFFFul) return KS_RESULT::kSTOP;
    if (std::fseek(file, 0, SEEK_SET) != 0) return KS_RESULT::kSTOP;
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[static_cast<size_t>(length) + 1]);
    if (!buffer) return KS_RESULT::kSTOP;
    if (length > 0 && std::fread(buffer.get(), 1, static_cast<size_t>(length), file) != static_cast<size_t>(length))
        return KS_RESULT::kSTOP;
    buffer[length] = 0;
    data = buffer.release();
    // The reported size counts the added 0 byte: a 10-byte file gives 11.
    size = static_cast<uint32_t>(length) + 1;
    return KS_RESULT::kOK;
}

// These statics are never destroyed: the loader thread may still use them
// while exit() runs.
std::mutex& fCurrentDirLock() {
    static std::mutex& lock = *new std::mutex();
    return lock;
}

std::string& fLastCurrentDir() {
    static std::string& path = *new std::string();
    return path;
}

}  // namespace

std::string fNormalisePath(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

KC_FILESYSTEM& KC_FILESYSTEM::fGetInstance() {
    static KC_FILESYSTEM& instance = *new KC_FILESYSTEM();  // never destroyed, see above
    return instance;
}

KC_FILESYSTEM::KC_FILESYSTEM() {
    const std::string start = fNormalisePath(host::fCurrentFolder());
    // The base always ends in a slash, so "Resources/" can be appended directly.
    const std::string base = (!start.empty() && start.back() == '/') ? start : start + "/";
    mRootPath = base;
    mResourcesPath = base + "Resources/";
    if (fFileExists(mResourcesPath) != KE_PATH_KIND::kFOLDER && !fCreateDirectories(mResourcesPath)) {
        fRaiseError("Cant create \"Resources\"directory");
    }
    fSetCurrentDir(mResourcesPath);
    mCurrentDir = mResourcesPath;
}

int32_t KC_FILESYSTEM::fFileType(const std::string& path) { return KC_ZIP_READER::fFileType(path); }

void KC_FILESYSTEM::fListArchive(const std::string& path, std::vector<std::string>& names) {
    KC_ZIP_READER::fList(path, names);
}

int32_t KC_FILESYSTEM::fLoad(KC_RESOURCE* record) {
    // A converted object stays: its users hold it.
    if (!record || record->fIsLoaded()) return KS_RESULT::kFAILED;
    const std::string location = fJoin(mResourcesPath, fNormalisePath(record->mLocation));
    const KE_PATH_KIND kind = fFileExists(location);
    if (kind == KE_PATH_KIND::kNONE) return KS_RESULT::kFAILED;

    uint8_t* data = nullptr;
    uint32_t size = 0;
    int32_t result;
    if (kind == KE_PATH_KIND::kFILE) {
        // A record located in a file but naming no entry has nothing to read and reports success
        // without reading.
        if (record->mName.empty()) return KS_RESULT::kOK;
        result = mArchives.fRead(location, record->mName, record->mPassword, data, size);
    } else {
        // A folder location reads the file the record names inside it.
        result = fReadFolderFile(fJoin(location, record->mName), data, size);
    }
    if (result != KS_RESULT::kOK) return result;
    // The record takes ownership of the buffer allocated by the read.
    record->fSetBytes(std::unique_ptr<uint8_t[]>(data), size);
    return KS_RESULT::kOK;
}

void fListFolder(const std::string& path, std::vector<std::string>& names, bool folders, const std::string& pattern) {
    host::fListFolder(fNormalisePath(path), pattern, folders, names);
}

std::string fGetCurrentDir() { return fNormalisePath(host::fCurrentFolder()); }

bool fSetCurrentDir(const std::string& path) {
    std::lock_guard<std::mutex> guard(fCurrentDirLock());
    // The path is remembered only when the host accepted it.
    if (host::fSetCurrentFolder(fNormalisePath(path))) fLastCurrentDir() = fNormalisePath(path);
    return false;
}

const char* fGetAppDataPath() {
    static const std::string path = host::fUserDataPath();
    return path.c_str();
}

KE_PATH_KIND fFileExists(const std::string& path) { return host::fPathKind(fNormalisePath(path)); }

bool fCreateDirectories(const std::string& path) {
    const std::string full = fNormalisePath(path);
    if (full.empty()) return false;
    size_t start = 0;
    bool made = true;
    while (start <= full.size()) {
        size_t slash = full.find('/', start);
        if (slash == std::string::npos) slash = full.size();
        const std::string prefix = full.substr(0, slash);
        // An absolute path begins with an empty piece; "a//b" has one too.
        if (slash > start && !prefix.empty() && prefix != "." && fFileExists(prefix) != KE_PATH_KIND::kFOLDER) {
            made = host::fMakeFolder(prefix);
            if (!made) return false;
        }
        start = slash + 1;
    }
    // The final check confirms that the whole path is now a folder, even when nothing needed
    // making.
    return made && fFileExists(full) == KE_PATH_KIND::kFOLDER;
}

bool fDeleteTree(const std::string& path) {
    const std::string folder = fNormalisePath(path);
    // A link passed in is removed itself, never emptied through it.
    if (host::fIsLink(folder)) return host::fRemoveFile(folder);
    if (fFileExists(folder) != KE_PATH_KIND::kFOLDER) return false;
    std::vector<std::string> files, folders;
    host::fListFolder(folder, "*", false, files);
    host::fListFolder(folder, "*", true, folders);
    bool good = true;
    // The removal is called before the &&, so one failure does not stop the remaining deletions.
    for (const std::string& name : files) good = host::fRemoveFile(fJoin(folder, name)) && good;
    for (const std::string& name : folders) {
        // A link is removed, never followed into what it points at.
        const std::string sub = fJoin(folder, name);
        good = (host::fIsLink(sub) ? host::fRemoveFile(sub) : fDeleteTree(sub)) && good;
    }
    // The folder itself is removed last, and the result is false if any removal failed.
    return host::fRemoveFolder(folder) && good;
}

}  // namespace KEL
