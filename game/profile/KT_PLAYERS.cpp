#include "game/profile/KT_PLAYERS.h"

#include <unordered_map>

#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/resources/KC_BIN_FILE.h"
#include "engine/util/KF_UTF8.h"
#include "host/Files.h"

namespace KEL {

namespace {

std::string fInFolder(const std::string& folder, const char* name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The other layouts a file may have been written with, the running one first.
std::vector<game::GG_SAVE_LAYOUT> fLayoutsToTry(const game::GG_SAVE_LAYOUT& running) {
    std::vector<game::GG_SAVE_LAYOUT> layouts{running};
    for (bool inApp : {running.mInApp, !running.mInApp})
        for (uint32_t version : {game::GG_SAVE_LAYOUT::kVERSION, game::GG_SAVE_LAYOUT::kOLD_VERSION}) {
            const game::GG_SAVE_LAYOUT layout{inApp, version};
            if (!(layout == running)) layouts.push_back(layout);
        }
    return layouts;
}

// The name itself when free, else the first of "name (2)", "name (3)"...
// that is: a player the list refuses keeps a name of its own, the name cut
// short where the number would make it too long. Next holds, per shortened
// name, the number to try first: the ones below it were taken already. Kept
// by the shortened name, not the whole one, as long names that share their
// start try the same candidates; so a file of many equal or alike names
// reads in linear time, not quadratic.
std::wstring fFreeName(const std::wstring& name, const std::unordered_map<std::wstring, game::GG_PLAYER*>& taken,
                       std::unordered_map<std::wstring, uint64_t>& next) {
    if (!taken.count(name)) return name;
    for (uint64_t n = 2;;) {
        const std::wstring number = L" (" + std::to_wstring(n) + L")";
        const size_t room = KT_PLAYERS::kMAX_NAME > number.size() ? KT_PLAYERS::kMAX_NAME - number.size() : 0;
        const std::wstring start = name.substr(0, room);
        uint64_t& first = next.try_emplace(start, 2).first->second;
        // The number grew past those known taken: its length, and so the
        // shortened name, may differ; look again.
        if (first > n) {
            n = first;
            continue;
        }
        std::wstring candidate = start + number;
        first = n + 1;
        if (!taken.count(candidate)) return candidate;
        ++n;
    }
}

std::string fPlayersRecovered(size_t count) {
    if (count == 0) return "no player was recovered";
    if (count == 1) return "1 player was recovered";
    return std::to_string(count) + " players were recovered";
}

// Players read whole, with their pack and level records: how much a reading recovers.
uint64_t fCountRecords(const std::vector<std::unique_ptr<game::GG_PLAYER>>& players) {
    uint64_t records = players.size();
    for (const auto& player : players)
        for (const auto& pack : player->fGetPacks()) records += 1 + pack->fGetLevels().size();
    return records;
}

constexpr const char* kRETRY = "The game tries again at every save.";

// Whether writing the player back in the layout it was read with gives the
// bytes it was read from: a reader that mended a value (a flag, a time, a
// count out of reach) changed what the file held.
bool fReadsAsStored(const game::GG_PLAYER& player, const std::string& bytes, uint64_t from, uint64_t to) {
    KC_BIN_FILE written;
    written.fOpenMemory();
    player.fSaveBinaryAsRead(written);
    const std::string& again = written.fGetMemory();
    return again.size() == to - from && bytes.compare(from, to - from, again) == 0;
}

}  // namespace

void KT_PLAYERS::fClear() {
    mCurrent = nullptr;
    mPlayers.clear();
    mByName.clear();
}

void KT_PLAYERS::fList(std::unique_ptr<game::GG_PLAYER> player) {
    mByName[player->fGetName()] = player.get();
    mPlayers.push_back(std::move(player));
    if (mPlayers.size() == 1) mCurrent = mPlayers.front().get();
}

bool KT_PLAYERS::fRead(KC_BIN_FILE& file, const game::GG_SAVE_LAYOUT& layout, bool nameFollows, uint32_t& mended) {
    fClear();
    mended = 0;
    file.fRewind();
    uint8_t hasCurrent = 0;
    std::string current;
    uint32_t count = 0;
    file.fRead1(hasCurrent);
    if (nameFollows) file.fReadString(current);
    file.fRead4b(count);
    std::unordered_map<std::wstring, uint64_t> next;
    for (uint32_t i = 0; i < count && i < kMAX_PLAYERS && !file.fFailed(); ++i) {
        auto player = std::make_unique<game::GG_PLAYER>(layout);
        const uint64_t from = file.fGetPosition();
        player->fLoadBinary(file);
        if (file.fFailed()) break;
        bool changed = !fReadsAsStored(*player, file.fGetMemory(), from, file.fGetPosition());
        player->fSetLayout(mLayout);
        // A name no player could type is mended; two stored names can be
        // equal, or mend to the same text: the later player is kept under a
        // free name rather than dropped.
        const std::wstring name = fFreeName(fMendName(player->fGetName()), mByName, next);
        if (name != player->fGetName()) {
            player->fSetName(name);
            changed = true;
        }
        if (changed) ++mended;
        // Free by construction: no walk of the list (that would make a
        // file of many players quadratic).
        fList(std::move(player));
    }
    // A current name that names nobody leaves the first player current.
    if (nameFollows && !fSelect(fMendName(fFromUtf8(current)))) ++mended;
    const bool whole = !file.fFailed() && hasCurrent <= 1 && nameFollows == (hasCurrent == 1) && count <= kMAX_PLAYERS;
    uint8_t extra = 0;
    file.fRead1(extra);
    return whole && file.fFailed();  // the last read must find the end
}

bool KT_PLAYERS::fLoad(const std::string& folder) {
    const std::string path = fInFolder(folder, kFILE);
    mLoadRan = true;
    mLoaded = false;
    mDamaged = false;
    mHold = KS_HOLD::kNONE;
    mKept.clear();
    mNotice.clear();
    std::string bytes;
    const host::FileRead found = host::fReadRegularFile(path, kMAX_FILE_SIZE, bytes);
    if (found != host::FileRead::kREAD) {
        fClear();
        fNoteUnread(found, folder);
        return false;
    }
    if (fLoadBytes(bytes)) {
        mLoaded = true;
        return true;
    }
    // Damaged, or a name had to change: the file is kept as it was before
    // a save can replace it.
    mOriginal.swap(bytes);
    mHold = KS_HOLD::kKEEP_COPY;
    fLiftHold(folder);
    mNotice = fDamageNotice(path, "was damaged");
    return false;
}

void KT_PLAYERS::fNoteUnread(host::FileRead found, const std::string& folder) {
    const std::string path = fInFolder(folder, kFILE);
    switch (found) {
        case host::FileRead::kMISSING: mLoaded = true; return;
        case host::FileRead::kDANGLING_LINK: {
            // Saves go through the link and make the file it names, where
            // its folder is there to make it in.
            const std::string target = host::fFollowLinks(path);
            const std::string targetFolder = target.substr(0, target.rfind('/'));
            if (!target.empty() &&
                (targetFolder.empty() || host::fPathKind(targetFolder) == host::KE_PATH_KIND::kFOLDER)) {
                mLoaded = true;
                mNotice = "The players file \"" + path + "\"\nlinks to \"" + target +
                          "\", which is missing.\nThe game starts without saved players and will save them there.";
                return;
            }
            // No save could ever write there: the link goes aside, once, and
            // the players are saved in its place, rather than every save
            // failing and saying so.
            mHold = KS_HOLD::kKEEP_MOVE;
            if (fLiftHold(folder)) {
                mNotice = "The players file \"" + path + "\"\nlinks to \"" + target +
                          "\", whose folder is missing.\nThe link is kept as \"" + mKept +
                          "\":\nthe game starts without saved players and saves them in its place.";
                return;
            }
            mNotice = fDamageNotice(path, "links to a folder that is missing");
            return;
        }
        case host::FileRead::kFOLDER:
            mHold = KS_HOLD::kFOLDER;
            mToldSaveFailed = true;
            mNotice = "The players file \"" + path +
                      "\" is a folder: no player was read,\nand nothing can be saved "
                      "until it is moved away.\n" +
                      std::string(kRETRY);
            return;
        default: break;
    }
    // Not read at all: what is there is moved aside, never opened.
    mDamaged = true;
    mHold = KS_HOLD::kKEEP_MOVE;
    fLiftHold(folder);
    const char* reason = found == host::FileRead::kNOT_REGULAR ? "is not a regular file"
                         : found == host::FileRead::kTOO_LARGE ? "is too large to be a save"
                                                               : "cannot be read";
    mNotice = fDamageNotice(path, reason);
}

std::string KT_PLAYERS::fDamageNotice(const std::string& path, const char* reason) {
    std::string text = std::string("The players file ") + reason + ": " + fPlayersRecovered(mPlayers.size()) + ".";
    if (mLoaded) return mKept.empty() ? text : text + "\nThe original is kept as \"" + mKept + "\".";
    // The save notice would say the same again.
    mToldSaveFailed = true;
    return text + "\nThe original \"" + path + "\" could not be kept aside,\nso nothing is saved until it can be. " +
           kRETRY;
}

bool KT_PLAYERS::fLiftHold(const std::string& folder) {
    const std::string path = fInFolder(folder, kFILE);
    const bool gone = host::fPathKind(path) == host::KE_PATH_KIND::kNONE && !host::fIsLink(path);
    switch (mHold) {
        case KS_HOLD::kNONE: break;
        case KS_HOLD::kKEEP_COPY: mKept = host::fKeepCopy(path, mOriginal); break;
        // Whatever is there is moved as it is; nothing there is nothing to keep.
        case KS_HOLD::kKEEP_MOVE:
            if (!gone) mKept = host::fKeepByMove(path);
            if (gone || !mKept.empty()) mHold = KS_HOLD::kNONE;
            break;
        // A save may write once the folder is gone.
        case KS_HOLD::kFOLDER:
            if (gone) mHold = KS_HOLD::kNONE;
            break;
    }
    if (mHold == KS_HOLD::kKEEP_COPY && !mKept.empty()) mHold = KS_HOLD::kNONE;
    if (mHold != KS_HOLD::kNONE) return false;
    mOriginal.clear();
    mOriginal.shrink_to_fit();
    mLoaded = true;
    return true;
}

bool KT_PLAYERS::fMaySave(const std::string& folder) {
    if (mLoaded) return true;
    if (!mLoadRan || !fLiftHold(folder)) return false;
    // Told at the start that nothing could be saved: now it can.
    if (!mKept.empty()) {
        if (!mNotice.empty()) mNotice += "\n";
        mNotice += "The damaged players file is now kept as \"" + mKept + "\".";
    }
    return true;
}

void KT_PLAYERS::fNoteSaveFailed(const std::string& folder) {
    if (!mLoadRan || mToldSaveFailed) return;
    mToldSaveFailed = true;
    if (!mNotice.empty()) mNotice += "\n";
    mNotice += "The game could not save your progress to \"" + fInFolder(folder, kFILE) +
               "\"\n(is the disk full, or the folder read-only?).\nIt goes on and tries again at every save.";
}

bool KT_PLAYERS::fLoadBytes(std::string bytes) {
    mDamaged = false;
    KC_BIN_FILE file;
    file.fOpenMemory(std::move(bytes));
    uint8_t first = 0;
    file.fRead1(first);
    // The first byte says whether a current name follows; when nothing reads
    // whole, the other meaning is tried too, as that byte may be the damage.
    const bool ownMeaning = first != 0;
    // The first reading that is whole wins, the running layout first. When
    // none is, the settings may name a layout the file was not written with
    // (a user file lost, malformed or copied apart from it), so the reading
    // that recovers the most players and their pack and level records is
    // kept, the earlier one when two recover as much.
    std::vector<std::unique_ptr<game::GG_PLAYER>> bestPlayers;
    game::GG_PLAYER* bestCurrent = nullptr;
    std::unordered_map<std::wstring, game::GG_PLAYER*> bestByName;
    uint64_t bestRecords = 0;
    bool any = false;
    bool whole = false;
    for (const bool nameFollows : {ownMeaning, !ownMeaning}) {
        for (const game::GG_SAVE_LAYOUT& layout : fLayoutsToTry(mLayout)) {
            uint32_t mended = 0;
            if (fRead(file, layout, nameFollows, mended)) {
                // Read whole, but a mend or a rename changed what was stored: damage too.
                mDamaged = mended != 0;
                whole = true;
                break;
            }
            const uint64_t records = fCountRecords(mPlayers);
            if (any && records <= bestRecords) continue;
            any = true;
            bestRecords = records;
            bestPlayers.swap(mPlayers);
            bestCurrent = mCurrent;
            bestByName.swap(mByName);
        }
        if (whole) break;
    }
    if (!whole) {
        mPlayers.swap(bestPlayers);
        mCurrent = bestCurrent;
        mByName.swap(bestByName);
        mDamaged = true;
    }
    // What the file holds is checked against the content last, once.
    for (const auto& player : mPlayers) mDamaged = player->fMendAgainst(mContent) || mDamaged;
    return !mDamaged;
}

bool KT_PLAYERS::fSave(const std::string& folder) {
    if (!fMaySave(folder)) return false;
    if (fFileExists(folder) != KEL::KE_PATH_KIND::kFOLDER && !fCreateDirectories(folder)) return false;
    // A link stays a link: the file it names is the one replaced.
    const std::string target = host::fFollowLinks(fInFolder(folder, kFILE));
    KC_BIN_FILE file;
    if (target.empty() || !file.fOpenSave(target)) return false;
    fWrite(file);
    return file.fCommit();
}

std::string KT_PLAYERS::fSaveBytes() const {
    KC_BIN_FILE file;
    file.fOpenMemory();
    fWrite(file);
    return file.fGetMemory();
}

void KT_PLAYERS::fWrite(KC_BIN_FILE& file) const {
    file.fWrite1(mCurrent ? 1 : 0);
    if (mCurrent) file.fWriteString(fToUtf8(mCurrent->fGetName()));
    file.fWrite4b(static_cast<uint32_t>(mPlayers.size()));
    for (const auto& player : mPlayers) {
        player->fSetLayout(mLayout);
        player->fSaveBinary(file);
    }
}

bool KT_PLAYERS::fAddPlayer(std::unique_ptr<game::GG_PLAYER> player) {
    if (!player || mPlayers.size() >= kMAX_PLAYERS || fFind(player->fGetName())) return false;
    fList(std::move(player));
    return true;
}

bool KT_PLAYERS::fRemovePlayer(const std::wstring& name) {
    for (auto it = mPlayers.begin(); it != mPlayers.end(); ++it) {
        if ((*it)->fGetName() != name) continue;
        if (mCurrent == it->get()) mCurrent = nullptr;
        mByName.erase(name);
        mPlayers.erase(it);
        return true;
    }
    return false;
}

game::GG_PLAYER* KT_PLAYERS::fFind(const std::wstring& name) const {
    const auto found = mByName.find(name);
    return found == mByName.end() ? nullptr : found->second;
}

bool KT_PLAYERS::fSelect(const std::wstring& name) {
    game::GG_PLAYER* player = fFind(name);
    if (!player) return false;
    mCurrent = player;
    return true;
}

bool KT_PLAYERS::fSetCurrent(const game::GG_PLAYER* player) {
    if (!player) {
        mCurrent = nullptr;
        return false;
    }
    return fSelect(player->fGetName());
}

std::wstring KT_PLAYERS::fMendName(const std::wstring& name) {
    std::wstring mended;
    for (const wchar_t c : name) {
        if (mended.size() == kMAX_NAME) break;
        const uint32_t code = static_cast<uint32_t>(c);
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        // What no decoder gives for typed text: a replaced byte, a
        // surrogate, a unit outside Unicode.
        const bool undecodable = code == 0xFFFD || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF;
        if (control || undecodable || c == L'/' || c == L'\\') continue;
        mended += c;
    }
    return mended.empty() ? std::wstring(L"player") : mended;
}

std::vector<std::wstring> KT_PLAYERS::fGetNames() const {
    std::vector<std::wstring> names;
    for (const auto& player : mPlayers) names.push_back(player->fGetName());
    return names;
}

}  // namespace KEL
