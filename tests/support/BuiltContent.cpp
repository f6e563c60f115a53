/*
 * A test fixture that copies the build's default content into the test's folder and mounts it
 * through a repository published as the global kcREPOSITORY. fCheckBuilt first probes for two
 * marker files and the levels folder. The constructor copies the content, lets the file-system
 * singleton take the copy as its folder, publishes the repository and mounts the root. fMount and
 * fMountLocked then add plain folders or password-locked archives.
 */
#include "support/BuiltContent.h"

#include <filesystem>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "support/TestEnvironment.h"

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// Content the build wrote under its binary folder; NONOGRAM_BINARY_DIR is fixed when the tests are
// compiled.
fs::path fBuilt() { return fs::path(NONOGRAM_BINARY_DIR) / "Resources"; }

::testing::AssertionResult fMountAll(KEL::KC_REPOSITORY& repository, std::initializer_list<const char*> folders,
                                     const char* password) {
    for (const char* folder : folders)
        if (repository.fLoad(folder, password) != 1) return ::testing::AssertionFailure() << folder << " not mounted";
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult BuiltContent::fCheckBuilt() {
    for (const char* file : {"game.xml", "data/share/main/other"})
        if (!fs::is_regular_file(fBuilt() / file))
            return ::testing::AssertionFailure() << "the default content is not built: no " << (fBuilt() / file);
    if (!fs::is_directory(fBuilt() / "data/share/levels"))
        return ::testing::AssertionFailure()
               << "the default content is not built: no " << (fBuilt() / "data/share/levels");
    return ::testing::AssertionSuccess();
}

BuiltContent::BuiltContent() {
    // overwrite_existing lets a second fixture in the same test root refresh an earlier copy
    // instead of failing on files that already exist.
    fs::copy(fBuilt(), TestEnvironment::fRoot() / "Resources",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The file system makes the copy its current folder.
    KEL::KC_FILESYSTEM::fGetInstance();
    KEL::kcREPOSITORY = &mRepository;
    (void)mRepository.fLoad("");  // the root holds no files of its own
}

BuiltContent::~BuiltContent() {
    // Clears the global only if it still points here, so destroying an older fixture leaves a
    // newer fixture's repository published.
    if (KEL::kcREPOSITORY == &mRepository) KEL::kcREPOSITORY = nullptr;
}

::testing::AssertionResult BuiltContent::fMount(std::initializer_list<const char*> folders) {
    return fMountAll(mRepository, folders, "");
}

::testing::AssertionResult BuiltContent::fMountLocked(std::initializer_list<const char*> archives) {
    // Same walk as fMount, but every archive is opened with the class's locked-archive password.
    return fMountAll(mRepository, archives, kPASSWORD);
}

}  // namespace testsupport
