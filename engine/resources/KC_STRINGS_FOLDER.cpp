/*
 * Mounts a language's folder as a repository list, trying the requested language, then two
 * fallbacks, and unmounts it again. fTryLoad checks that the folder exists under the resources
 * path before asking the repository to mount it; fUnload releases the strings document and sweeps
 * before unmounting.
 */
#include "engine/resources/KC_STRINGS_FOLDER.h"

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "SERVICE/KS_RESULT.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/resources/KC_REPOSITORY.h"

namespace KEL {

KC_STRINGS_FOLDER::KC_STRINGS_FOLDER(const std::string& baseFolder, const std::string& password,
                                     const std::string& firstFallback, const std::string& secondFallback,
                                     KC_REPOSITORY* repository)
    : mFirstFallback(firstFallback),
      mSecondFallback(secondFallback),
      mBaseFolder(baseFolder),
      mPassword(password),
      mRepository(repository) {}

// Looked up on each call, so a null repository follows whatever global repository exists at that
// moment.
KC_REPOSITORY* KC_STRINGS_FOLDER::fRepository() const { return mRepository ? mRepository : kcREPOSITORY; }

bool KC_STRINGS_FOLDER::fTryLoad(const std::string& language) {
    KC_REPOSITORY* repository = fRepository();
    if (!repository || language.empty()) return false;
    const std::string list = mBaseFolder + language;
    if (fFileExists(KC_FILESYSTEM::fGetInstance().fGetResourcesPath() + list) == KE_PATH_KIND::kNONE) return false;
    // A folder that lists nothing is no language: the next one is tried.
    if (repository->fLoad(list.c_str(), mPassword.c_str()) == KS_RESULT::kFAILED) return false;
    // Set only after a successful mount, so a failed try leaves the current language as it was.
    mCurrent = language;
    return true;
}

bool KC_STRINGS_FOLDER::fChoose(const std::string& language) {
    return fTryLoad(language) || fTryLoad(mFirstFallback) || fTryLoad(mSecondFallback);
}

void KC_STRINGS_FOLDER::fUnload() {
    if (mCurrent.empty()) return;
    if (KC_REPOSITORY* repository = fRepository()) {
        if (mDocument) repository->fReleaseXml(mDocument);
        // Sweeping first leaves the group's unused records unloaded, so fUnloadGroup can delete
        // the group at once instead of only marking it.
        repository->fCountLoaded();
        // -1 only when the group is gone already: nothing left to unload.
        (void)repository->fUnloadGroup(mBaseFolder + mCurrent);
    }
    mCurrent.clear();
    mDocument = nullptr;
}

}  // namespace KEL
