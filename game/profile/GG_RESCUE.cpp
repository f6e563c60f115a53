/*
 * Writes a copy of the players file's bytes to the temporary folder, and on a later call puts the
 * newest such copy back into the save folder. fWrite stores the copy and, when asked, a note file
 * naming the folder. fTake looks for a copy whose note matches and that is newer than the players
 * file, then checks that it loads as players and keeps the file it replaces. It writes the bytes,
 * removes the copy and its note, and returns a message for the player.
 */
#include "game/profile/GG_RESCUE.h"

#include <cstdint>
#include <vector>

#include "engine/resources/KC_BIN_FILE.h"
#include "game/profile/KT_PLAYERS.h"
#include "host/Files.h"

namespace game {

namespace {

constexpr const char* kNOTE = ".folder";

std::string fTrimmed(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string fPlayersFile(const std::string& folder) { return fTrimmed(folder) + "/" + KEL::KT_PLAYERS::kFILE; }

bool fWriteFile(const std::string& path, const std::string& bytes) {
    KEL::KC_BIN_FILE file;
    if (path.empty() || !file.fOpenSave(path)) return false;
    for (char c : bytes) file.fWrite1(static_cast<uint8_t>(c));
    return file.fCommit();
}

// The newest rescue of the folder newer than its players file; empty for none.
std::string fFindRescue(const std::string& folder) {
    const std::string temporary = host::fTempFolder();
    const std::string base = GG_RESCUE::fBaseName(folder);
    std::vector<std::string> names;
    if (!host::fListFolder(temporary, base + ".*.bak", false, names)) return std::string();
    uint64_t size = 0;
    int64_t newest = INT64_MIN;
    // Starting one past the players file's stamp means a rescue must be newer than it; without a
    // players file, any rescue qualifies. Each accepted rescue raises the bar, so the newest wins
    // and ties go to the later listed name.
    if (host::fFileStamp(fPlayersFile(folder), size, newest)) ++newest;
    std::string found;
    for (const std::string& name : names) {
        const std::string path = temporary + "/" + name;
        int64_t modified = 0;
        if (!host::fIsOwnRegularFile(path) || !host::fFileStamp(path, size, modified) || modified < newest) continue;
        std::string note;
        if (host::fReadRegularFile(path + kNOTE, 4096, note) != host::FileRead::kREAD) continue;
        // Only the note's first line is compared, both sides trimmed, so a rescue of another
        // folder with the same base name is not taken.
        if (fTrimmed(note.substr(0, note.find('\n'))) != fTrimmed(folder)) continue;
        newest = modified;
        found = path;
    }
    return found;
}

}  // namespace

std::string GG_RESCUE::fBaseName(const std::string& folder) {
    const std::string trimmed = fTrimmed(folder);
    // Example: "saves/slot1/" gives "slot1-" plus the players file name; with no slash, rfind
    // gives npos, npos + 1 wraps to 0, and the whole name is used.
    return trimmed.substr(trimmed.rfind('/') + 1) + "-" + KEL::KT_PLAYERS::kFILE;
}

std::string GG_RESCUE::fWrite(const std::string& folder, const std::string& bytes, bool takeBack) {
    const std::string rescue = host::fKeepCopy(host::fTempFolder() + "/" + fBaseName(folder), bytes);
    // Without its note the rescue is still there for the player to move by hand.
    if (!rescue.empty() && takeBack) fWriteFile(rescue + kNOTE, fTrimmed(folder) + "\n");
    return rescue;
}

std::string GG_RESCUE::fTake(const std::string& folder, const GG_SAVE_LAYOUT& layout) {
    const std::string rescue = fFindRescue(folder);
    if (rescue.empty()) return std::string();
    std::string bytes;
    if (host::fReadRegularFile(rescue, KEL::KT_PLAYERS::kMAX_FILE_SIZE, bytes) != host::FileRead::kREAD)
        return std::string();
    KEL::KT_PLAYERS check;
    check.fSetLayout(layout);
    // The rescue must load as a players file under the given layout before it replaces anything.
    if (!check.fLoadBytes(bytes)) return std::string();
    // The players file it replaces is kept first; a link stays a link.
    const std::string path = fPlayersFile(folder);
    // Writing to the resolved target keeps a link in place and changes the file it points to.
    const std::string target = host::fFollowLinks(path);
    std::string old;
    std::string kept;
    switch (host::fReadRegularFile(target, KEL::KT_PLAYERS::kMAX_FILE_SIZE, old)) {
        case host::FileRead::kREAD:
            kept = host::fKeepCopy(path, old);
            // If the old file cannot be kept, nothing is replaced.
            if (kept.empty()) return std::string();
            break;
        case host::FileRead::kMISSING:
        case host::FileRead::kDANGLING_LINK: break;
        // Anything else there is the players file's reading to tell.
        default: return std::string();
    }
    if (!fWriteFile(target, bytes)) return std::string();
    // The rescue and its note are removed only after the write succeeded, so a failed write leaves
    // them for the next call.
    host::fRemoveFile(rescue);
    host::fRemoveFile(rescue + kNOTE);
    std::string text = "The progress the game could not save when it last ended\nwas waiting in \"" + rescue +
                       "\":\nthe game plays on from it.";
    if (!kept.empty()) text += "\nThe players file it replaces is kept as \"" + kept + "\".";
    return text;
}

}  // namespace game
