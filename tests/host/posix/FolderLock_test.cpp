// One process at a time in a folder: another process is refused, and one
// killed outright never holds the folder for the next.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "host/FolderLock.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// A child process that claims the folder, says so on a pipe and waits to
// be killed; its id, or -1 when it could not claim.
pid_t fHoldInChild(const fs::path& folder) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        host::FolderLock lock;
        const char answer = lock.fClaim(folder.string()) == host::KE_FOLDER_CLAIM::kHELD ? 'y' : 'n';
        if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = 'n';
    const bool told = child > 0 && ::read(ready[0], &answer, 1) == 1;
    ::close(ready[0]);
    if (told && answer == 'y') return child;
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return -1;
}

}  // namespace

TEST(FolderLock, AnotherProcessIsRefusedAndTheHolderKilledFreesTheFolder) {
    const fs::path folder = testsupport::TestEnvironment::fMakeFolder("lock") / "Company" / "Product";
    const pid_t holder = fHoldInChild(folder);
    ASSERT_GT(holder, 0) << "the first claim makes the folder and holds it";

    host::FolderLock second;
    EXPECT_EQ(second.fClaim(folder.string()), host::KE_FOLDER_CLAIM::kTAKEN);
    EXPECT_EQ(second.fGetHolder(), holder) << "the lock file names its holder";
    EXPECT_FALSE(second.fIsHeld());

    ASSERT_EQ(::kill(holder, SIGKILL), 0);
    ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
    EXPECT_EQ(second.fClaim(folder.string()), host::KE_FOLDER_CLAIM::kHELD) << "the system dropped the dead one's lock";
    EXPECT_TRUE(second.fIsHeld());

    // One open of the file is one claim: another in this process is refused
    // too, and a release lets it through.
    host::FolderLock third;
    EXPECT_EQ(third.fClaim(folder.string()), host::KE_FOLDER_CLAIM::kTAKEN);
    EXPECT_EQ(third.fGetHolder(), ::getpid());
    second.fRelease();
    EXPECT_EQ(third.fClaim(folder.string()), host::KE_FOLDER_CLAIM::kHELD);
}

TEST(FolderLock, AStaleOrOddLockFileIsNoObstacle) {
    const fs::path folder = testsupport::TestEnvironment::fMakeFolder("stale");
    std::ofstream(folder / host::FolderLock::kFILE) << "999999999\ngarbage that no process wrote";
    host::FolderLock lock;
    ASSERT_EQ(lock.fClaim(folder.string()), host::KE_FOLDER_CLAIM::kHELD);
    std::ifstream in(folder / host::FolderLock::kFILE);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, std::to_string(::getpid()) + "\n");
}

TEST(FolderLock, AFolderThatCannotBeMadeSaysWhyAndIsNoClaim) {
    const fs::path root = testsupport::TestEnvironment::fMakeFolder("unmakeable");
    std::ofstream(root / "file") << "in the way";
    fs::create_directory_symlink(root / "loop", root / "loop");
    struct Case {
        fs::path folder;
        std::string why;
    } cases[] = {
        {root / "file" / "Product", "\"" + (root / "file").string() + "\" is a file, not a folder"},
        {root / "loop" / "Product",
         "\"" + (root / "loop").string() + "\" cannot be reached (Too many levels of symbolic links)"},
        {root / std::string(300, 'n'),
         "\"" + (root / std::string(300, 'n')).string() + "\" cannot be reached (File name too long)"},
        // A file system that takes no folders, whoever asks.
        {"/proc/nonogram-no-folder/Product", "making \"/proc/nonogram-no-folder\" failed (No such file or directory)"},
    };
    for (const Case& c : cases) {
        host::FolderLock lock;
        EXPECT_EQ(lock.fClaim(c.folder.string()), host::KE_FOLDER_CLAIM::kUNAVAILABLE) << c.folder;
        EXPECT_TRUE(lock.fFolderMissing());
        EXPECT_EQ(lock.fGetFailure(), c.why);
        EXPECT_EQ(host::fMakeFolders(c.folder.string()), c.why);
    }
    EXPECT_EQ(host::fMakeFolders((root / "a" / "b" / "").string()), "");
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
}
