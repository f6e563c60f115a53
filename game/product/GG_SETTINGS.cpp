/*
 * Reads the product settings and mounts the edition's resources. fLoad reads three repository XML
 * files in a fixed order through fReadResource, which hands each document's root to a member
 * reader, and then reads the user's own file from the user folder. When the user file is unusable,
 * its reading leaves a hold (bytes to copy, or a file to move); fKeepUserFile carries that out,
 * and fSaveSettings runs it before writing. fMountResources records each folder it loads in
 * mMounted, and fUnmountResources unloads those folders and the language folder again.
 */
#include "game/product/GG_SETTINGS.h"

#include <sstream>

#include "SERVICE/KS_RESULT.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/platform/KF_SYSTEM.h"
#include "engine/resources/KC_BIN_FILE.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/util/KF_XML.h"
#include "host/Files.h"

namespace game {

namespace {

constexpr const char* kEDITIONS_FILE = "data/share/main/other editions.xml";
constexpr const char* kDATA_FILE = "data data.xml";
// Used in place of a company or product name that could leave the folder.
constexpr const char* kFALLBACK_FOLDER = "nonogram";

// Any kind of path but none counts, so a plain file under the resources path passes as well as a
// folder.
bool fExistsUnderResources(const std::string& relative) {
    return KEL::fFileExists(KEL::KC_FILESYSTEM::fGetInstance().fGetResourcesPath() + relative) !=
           KEL::KE_PATH_KIND::kNONE;
}

}  // namespace

GG_SETTINGS::GG_SETTINGS() = default;
GG_SETTINGS::~GG_SETTINGS() = default;

GG_SETTINGS& GG_SETTINGS::fGetInstance() {
    // Never destroyed: its sprites need the engine, which an exit() from
    // inside a library may have torn down before static destructors run.
    static GG_SETTINGS& instance = *new GG_SETTINGS();
    return instance;
}

void GG_SETTINGS::fReset() {
    mCompany.clear();
    mProduct.clear();
    mEditionType.clear();
    mLanguage.clear();
    mCurrentLanguage.clear();
    mFullscreen = 0;
    mVersion = GG_SAVE_LAYOUT::kOLD_VERSION;
    mEdition = GG_EDITION();
    mMounted.clear();
    // The side-bar sprites are destroyed here, so fGetEarTile and fGetEarLine return null until
    // fReadData runs again.
    mEarTile.reset();
    mEarLine.reset();
    mUserHold = KS_USER_HOLD::kNONE;
    mUserOriginal.clear();
    mUserNotice.clear();
}

bool GG_SETTINGS::fIsMobilePlatform() const {
    const int32_t kind = KEL::fGetDeviceKind();
    // Kinds 0 and 1 count as not mobile; every other value, including one not listed anywhere,
    // counts as mobile.
    return kind != 0 && kind != 1;
}

bool GG_SETTINGS::fReadResource(KEL::KC_REPOSITORY& repository, const std::string& name,
                                bool (GG_SETTINGS::*reader)(const pugi::xml_node&)) {
    pugi::xml_document* document = repository.fGetXml(name);
    if (!document) return false;
    // The reader runs before the document is released, so its nodes are valid only during this
    // call. When the document is missing, the reader never runs.
    const bool read = (this->*reader)(document->document_element());
    repository.fReleaseXml(document);
    return read;
}

bool GG_SETTINGS::fLoad(KEL::KC_REPOSITORY& repository) {
    // Reset first, so a missing user file, or one without "version", leaves the old save layout.
    mVersion = GG_SAVE_LAYOUT::kOLD_VERSION;
    if (!fReadResource(repository, kPRODUCT_FILE, &GG_SETTINGS::fReadProduct)) return false;
    // This order matters: fReadEditions picks the edition by mEditionType, which fReadProduct
    // sets. The first file that fails stops the rest.
    if (!fReadResource(repository, kEDITIONS_FILE, &GG_SETTINGS::fReadEditions)) return false;
    if (!fReadResource(repository, kDATA_FILE, &GG_SETTINGS::fReadData)) return false;
    // The result is ignored, so a missing or unreadable user file still loads with defaults.
    fReadUserSettings();
    return true;
}

bool GG_SETTINGS::fReadProduct(const pugi::xml_node& root) {
    const pugi::xml_node company = root.child("company");
    const pugi::xml_node product = root.child("product");
    const pugi::xml_node edition = root.child("edition");
    const pugi::xml_node lang = root.child("lang");
    // All four keys are required. "fullscreen" is optional, and an absent one reads as false.
    if (!company || !product || !edition || !lang) return false;
    mCompany = company.attribute("value").as_string();
    mProduct = product.attribute("value").as_string();
    mEditionType = edition.attribute("value").as_string();
    mLanguage = lang.attribute("value").as_string();
    mCurrentLanguage = mLanguage;
    mFullscreen = root.child("fullscreen").attribute("value").as_bool() ? 1 : 0;
    const int32_t kind = KEL::fGetDeviceKind();
    // On kinds 1 and 2 the system locale becomes the current language. mLanguage keeps the file's
    // value, which fMountResources falls back to.
    if (kind == 1 || kind == 2) mCurrentLanguage = KEL::fGetLocale();
    return true;
}

bool GG_SETTINGS::fReadEditions(const pugi::xml_node& root) { return mEdition.fRead(root, mEditionType); }

bool GG_SETTINGS::fReadData(const pugi::xml_node& root) {
    const pugi::xml_node ear = root.child("ear");
    mEarTile = std::make_unique<KEL::G_SPRITE>(ear.child("ear_tile"));
    mEarLine = std::make_unique<KEL::G_SPRITE>(ear.child("ear_line"));
    // The bar pictures repeat: the tile both ways, the line only downwards.
    mEarTile->mState.wrapU = 1;
    mEarTile->mState.wrapV = 1;
    mEarLine->mState.wrapU = 0;
    mEarLine->mState.wrapV = 1;
    mEarTile->fReloadTexture();
    mEarLine->fReloadTexture();
    return true;
}

bool GG_SETTINGS::fReadUserSettings() {
    const std::string path = fGetUserFolder() + kUSER_FILE;
    // Cleared first, so a second read forgets an earlier unreadable file. mUserNotice is not
    // cleared here and waits for fTakeUserNotice.
    mUserHold = KS_USER_HOLD::kNONE;
    mUserOriginal.clear();
    std::string bytes;
    pugi::xml_document document;
    switch (host::fReadRegularFile(path, kMAX_USER_FILE_SIZE, bytes)) {
        // A missing file is normal: false with no notice, and the defaults stay.
        case host::FileRead::kMISSING: return false;
        case host::FileRead::kDANGLING_LINK:
            mUserNotice = path + " links to " + host::fFollowLinks(path) +
                          ", which is missing: the settings will be saved there";
            return false;
        // A folder gets no hold, because there is nothing the game could move aside or overwrite.
        case host::FileRead::kFOLDER:
            mUserNotice = path + " is a folder: the settings cannot be read or saved";
            return false;
        case host::FileRead::kREAD:
            if (document.load_buffer(bytes.data(), bytes.size())) break;
            mUserHold = KS_USER_HOLD::kKEEP_COPY;
            // The unparsable bytes are kept to copy aside. If keeping fails now, the hold stays
            // and each later save tries again.
            mUserOriginal.swap(bytes);
            fKeepUserFile();
            return false;
        default:
            // Any other read result moves the file itself aside instead of copying it.
            mUserHold = KS_USER_HOLD::kKEEP_MOVE;
            fKeepUserFile();
            return false;
    }
    const pugi::xml_node root = document.document_element();
    mFullscreen = root.child("fullscreen").attribute("value").as_bool() ? 1 : 0;
    // "version" is read only when the element is present. An element with no "value" attribute
    // gives 0.
    if (pugi::xml_node version = root.child("version")) mVersion = version.attribute("value").as_uint();
    return true;
}

bool GG_SETTINGS::fKeepUserFile() const {
    if (mUserHold == KS_USER_HOLD::kNONE) return true;
    const std::string path = fGetUserFolder() + kUSER_FILE;
    // Gone means nothing at the path, not even a dangling link.
    const bool gone = KEL::fFileExists(path) == KEL::KE_PATH_KIND::kNONE && !host::fIsLink(path);
    std::string kept;
    if (mUserHold == KS_USER_HOLD::kKEEP_COPY) kept = host::fKeepCopy(path, mUserOriginal);
    else if (!gone) kept = host::fKeepByMove(path);
    // Something is still there but could not be kept: the hold stays and the save is refused. When
    // the file is already gone and nothing was kept, the hold is dropped without a notice.
    if (kept.empty() && !gone) return false;
    if (!kept.empty())
        mUserNotice = path + " is not a settings file the game can read: kept as " + kept + ", the defaults are used";
    mUserHold = KS_USER_HOLD::kNONE;
    mUserOriginal.clear();
    return true;
}

bool GG_SETTINGS::fSaveSettings() const {
    const std::string folder = fGetUserFolder();
    // The unreadable file is set aside before anything can overwrite it.
    if (!fKeepUserFile()) return false;
    if (KEL::fFileExists(folder) != KEL::KE_PATH_KIND::kFOLDER && !KEL::fCreateDirectories(folder)) return false;
    pugi::xml_document document;
    pugi::xml_node game = document.append_child("game");
    game.append_child("fullscreen").append_attribute("value").set_value(mFullscreen != 0);
    game.append_child("version").append_attribute("value").set_value(GG_SAVE_LAYOUT::kVERSION);
    std::ostringstream text;
    // A tab indent and a byte-order mark are written, and they are part of the bytes compared
    // below.
    document.save(text, "\t", pugi::format_indent | pugi::format_write_bom);

    // A link stays a link: the file it names is the one replaced.
    const std::string target = host::fFollowLinks(folder + kUSER_FILE);
    // A file that already says this is not written again: every save syncs
    // what it writes to the disk, which on a busy disk holds the frame that
    // saves (a won picture's) for several milliseconds a file.
    std::string onDisk;
    // The comparison is byte for byte, so a file differing only in whitespace or the mark is still
    // rewritten.
    if (!target.empty() && host::fReadRegularFile(target, kMAX_USER_FILE_SIZE, onDisk) == host::FileRead::kREAD &&
        onDisk == text.str())
        return true;
    KEL::KC_BIN_FILE file;
    // An empty target from following links fails the save before any file is opened.
    if (target.empty() || !file.fOpenSave(target)) return false;
    for (char c : text.str()) file.fWrite1(static_cast<uint8_t>(c));
    return file.fCommit();
}

// An empty name, ".", or one containing "..", "/" or "\" falls back to kFALLBACK_FOLDER, so "../x"
// becomes that name and cannot leave the application-data folder.
std::string GG_SETTINGS::fSafeFolderName(const std::string& name) {
    const bool unsafe = name.empty() || name == "." || name.find("..") != std::string::npos ||
                        name.find('/') != std::string::npos || name.find('\\') != std::string::npos;
    return unsafe ? std::string(kFALLBACK_FOLDER) : name;
}

std::string GG_SETTINGS::fGetUserFolder() const {
    std::string base = KEL::fGetAppDataPath();
    // For example, base "/x" with company "C" and product "P" gives "/x/C/P/".
    if (base.empty() || base.back() != '/') base += '/';
    return base + fSafeFolderName(mCompany) + "/" + fSafeFolderName(mProduct) + "/";
}

bool GG_SETTINGS::fMountResources(KEL::KC_REPOSITORY& repository, const std::string& listName) {
    pugi::xml_document* list = repository.fGetXml(listName);
    if (!list) return false;
    // A second mount first unloads the earlier folders. On non-mobile platforms this also drops
    // the side-bar sprites.
    if (!mMounted.empty()) fUnmountResources(repository);
    for (pugi::xml_node child : list->document_element().children()) {
        const pugi::xml_attribute value = child.attribute("value");
        if (!KEL::fIsElement(child) || !value) continue;
        // Non-elements and children without "value" are skipped. Only folders that loaded are
        // recorded for unmounting.
        if (repository.fLoad(value.as_string(), kARCHIVE_PASSWORD) != -1) mMounted.push_back(value.as_string());
    }
    repository.fReleaseXml(list);

    std::string language = "data/" + mCurrentLanguage;
    if (!fExistsUnderResources(language)) {
        const int32_t kind = KEL::fGetDeviceKind();
        // Only kinds 1 and 2 fall back to the product file's language; on other kinds a missing
        // current-language folder fails the mount.
        if (kind != 1 && kind != 2) return false;
        language = "data/" + mLanguage;
        if (!fExistsUnderResources(language)) return false;
    }
    // The language folder is not added to mMounted; fUnmountResources unloads it by
    // mCurrentLanguage.
    return repository.fLoad(language.c_str(), kARCHIVE_PASSWORD) != KEL::KS_RESULT::kFAILED;
}

void GG_SETTINGS::fUnmountResources(KEL::KC_REPOSITORY& repository) {
    // The textures are unloaded before the sprites are destroyed. On mobile platforms the sprites
    // and their textures stay.
    if (!fIsMobilePlatform()) {
        if (mEarTile) mEarTile->fUnloadTexture();
        if (mEarLine) mEarLine->fUnloadTexture();
        repository.fCountLoaded();
        mEarTile.reset();
        mEarLine.reset();
    }
    // A folder already gone answers -1: nothing left to unload.
    for (const std::string& folder : mMounted) (void)repository.fUnloadGroup(folder);
    (void)repository.fUnloadGroup("data/" + mCurrentLanguage);
    mMounted.clear();
}

}  // namespace game
