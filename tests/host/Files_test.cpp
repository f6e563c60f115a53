/*
 * Tests the host file helpers against files each test writes under the TestEnvironment root. They
 * cover listing with patterns, path kinds, folder making, finding the file that blocks a folder,
 * and the current folder. They also cover whole-file mapping, bounded reads of regular files only,
 * link following, and numbered .bak copies that never overwrite an existing one.
 */
#include <gtest/gtest.h>

#include "host/Files.h"
#include "support/TestEnvironment.h"

#include <unistd.h>

using testsupport::TestEnvironment;

TEST(Files, ListsFilesOrFoldersSortedAndFiltered) {
    const std::string root = TestEnvironment::fMakeFolder("list").string();
    TestEnvironment::fWriteFile("list/b.xml", "b");
    TestEnvironment::fWriteFile("list/a.png", "a");
    TestEnvironment::fWriteFile("list/c.xml", "c");
    TestEnvironment::fMakeFolder("list/sub");
    TestEnvironment::fMakeFolder("list/another");

    // Pre-seeded with "kept" to show that listing appends after existing entries rather than
    // clearing them.
    std::vector<std::string> names{"kept"};
    ASSERT_TRUE(host::fListFolder(root, "*", false, names));
    // Files only, sorted by name; the folders sub and another are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "a.png", "b.xml", "c.xml"}));

    names.clear();
    // A trailing slash on the folder is accepted; with true, only folders are listed, also sorted.
    ASSERT_TRUE(host::fListFolder(root + "/", "*", true, names));
    EXPECT_EQ(names, (std::vector<std::string>{"another", "sub"}));

    names.clear();
    ASSERT_TRUE(host::fListFolder(root, "*.xml", false, names));
    EXPECT_EQ(names, (std::vector<std::string>{"b.xml", "c.xml"}));

    // A missing folder is a failure, not an empty listing.
    EXPECT_FALSE(host::fListFolder(root + "/missing", "*", false, names));
}

TEST(Files, KindsFoldersAndCurrentFolder) {
    const std::string root = TestEnvironment::fRoot().string();
    TestEnvironment::fWriteFile("kind/file", "x");
    EXPECT_EQ(host::fPathKind(root + "/kind/file"), host::KE_PATH_KIND::kFILE);
    EXPECT_EQ(host::fPathKind(root + "/kind"), host::KE_PATH_KIND::kFOLDER);
    EXPECT_EQ(host::fPathKind(root + "/kind/none"), host::KE_PATH_KIND::kNONE);
    // An empty path is nothing, not the current folder.
    EXPECT_EQ(host::fPathKind(""), host::KE_PATH_KIND::kNONE);

    EXPECT_TRUE(host::fMakeFolder(root + "/made"));
    EXPECT_TRUE(host::fMakeFolder(root + "/made")) << "an existing folder is fine";
    EXPECT_FALSE(host::fMakeFolder(root + "/kind/file")) << "a file in the way is not";
    // A folder that cannot be made names the file in its way, wherever it is.
    EXPECT_EQ(host::fFileInTheWay(root + "/kind/file/deeper/"), root + "/kind/file");
    EXPECT_EQ(host::fFileInTheWay(root + "/kind/file"), root + "/kind/file");
    // A missing part of the path blocks nothing, so the answer is empty.
    EXPECT_EQ(host::fFileInTheWay(root + "/kind/none/deeper/"), "");
    EXPECT_EQ(host::fFileInTheWay(root + "/kind/"), "");

    ASSERT_TRUE(host::fSetCurrentFolder(root + "/made"));
    EXPECT_EQ(host::fCurrentFolder(), root + "/made");
    // Switched back to the root after the check.
    ASSERT_TRUE(host::fSetCurrentFolder(root));
    EXPECT_FALSE(host::fSetCurrentFolder(""));
}

TEST(Files, MapsWholeFilesReadOnly) {
    const std::string path = TestEnvironment::fWriteFile("mapped.bin", "mapped bytes").string();
    uint64_t size = 0;
    // The size out-parameter gets the file's length, 12 bytes here.
    const uint8_t* view = host::fMapFile(path, size);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view), size), "mapped bytes");
    // Unmapped with the same size that fMapFile reported.
    host::fUnmapFile(view, size);

    TestEnvironment::fWriteFile("empty.bin", "");
    // An empty file maps to nothing, and the size is set to 0.
    EXPECT_EQ(host::fMapFile(TestEnvironment::fRoot().string() + "/empty.bin", size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(host::fMapFile(TestEnvironment::fRoot().string() + "/none.bin", size), nullptr);
    EXPECT_EQ(host::fMapFile(TestEnvironment::fRoot().string(), size), nullptr) << "a folder";
}

TEST(Files, OnlyRegularFilesWithinTheLimitAreReadAndKeptCopiesNeverOverwrite) {
    const std::string root = TestEnvironment::fMakeFolder("regular").string() + "/";
    TestEnvironment::fWriteFile("regular/small", "abc");
    // Seeded with leftover bytes to show that a read replaces them rather than appending.
    std::string bytes = "left over";
    EXPECT_EQ(host::fReadRegularFile(root + "small", 3, bytes), host::FileRead::kREAD);
    EXPECT_EQ(bytes, "abc");
    // A 3-byte file with a limit of 2 is too large, and the buffer is emptied rather than holding
    // a partial read.
    EXPECT_EQ(host::fReadRegularFile(root + "small", 2, bytes), host::FileRead::kTOO_LARGE);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(host::fReadRegularFile(root + "none", 9, bytes), host::FileRead::kMISSING);
    EXPECT_EQ(host::fReadRegularFile(root + "small/inside", 9, bytes), host::FileRead::kMISSING)
        << "under a file is nothing, not something unreadable";
    EXPECT_EQ(host::fReadRegularFile(root, 9, bytes), host::FileRead::kFOLDER);
    // A device file exists but is not regular, so it is not read.
    EXPECT_EQ(host::fReadRegularFile("/dev/null", 9, bytes), host::FileRead::kNOT_REGULAR);
    ASSERT_EQ(symlink("gone/away", (root + "dangling").c_str()), 0);
    EXPECT_EQ(host::fReadRegularFile(root + "dangling", 9, bytes), host::FileRead::kDANGLING_LINK);
    // The relative link target is resolved against the link's own folder, even though the target
    // does not exist.
    EXPECT_EQ(host::fFollowLinks(root + "dangling"), root + "gone/away");
    EXPECT_EQ(host::fFollowLinks(root + "small"), root + "small");

    // An existing small.1.bak stands for a copy kept before, and its number is skipped.
    TestEnvironment::fWriteFile("regular/small.1.bak", "someone's");
    EXPECT_EQ(host::fKeepCopy(root + "small", "abc"), root + "small.2.bak");
    // Identical bytes already kept as small.2.bak return that name instead of making small.3.bak.
    EXPECT_EQ(host::fKeepCopy(root + "small", "abc"), root + "small.2.bak") << "the same bytes are kept once";
    EXPECT_EQ(host::fKeepCopy(root + "small", "abd"), root + "small.3.bak");
    // The earlier small.1.bak still holds its own bytes: keeping never overwrites it.
    EXPECT_EQ(host::fReadRegularFile(root + "small.1.bak", 99, bytes), host::FileRead::kREAD);
    EXPECT_EQ(bytes, "someone's");
    // The link itself is moved to the first free number, and it stays a link rather than being
    // resolved.
    EXPECT_EQ(host::fKeepByMove(root + "dangling"), root + "dangling.1.bak");
    EXPECT_TRUE(host::fIsLink(root + "dangling.1.bak"));
    // A 250-character name plus ".1.bak" is 256 characters, past the usual 255-byte name limit, so
    // no copy name fits and the result is empty.
    EXPECT_EQ(host::fKeepCopy(root + std::string(250, 'n'), "x"), "") << "no name fits";
}
