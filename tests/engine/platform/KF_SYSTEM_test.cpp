// The small operating-system functions: the clock's milliseconds and web
// addresses handed to the desktop's opener (a stand-in on PATH here).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/KF_SYSTEM.h"
#include "support/FakeHost.h"
#include "support/TestEnvironment.h"

using testsupport::TestEnvironment;

// FakeClock sets the engine clock while it lives; fGetTimeMs reads that value, 4321, and agrees
// with fGetTime.
TEST(KF_SYSTEM, TimeMsReadsTheEngineClock) {
    testsupport::FakeClock clock;
    clock.mNow = 4321;
    EXPECT_EQ(KEL::fGetTimeMs(), 4321u);
    EXPECT_EQ(KEL::fGetTimeMs(), KEL::fGetTime());
}

TEST(KF_SYSTEM, AnAddressGoesToTheDesktopsOpenerWhichMustSucceed) {
    const std::string opened = (TestEnvironment::fRoot() / "opened.txt").string();
    // The script writes its first argument to opened.txt and exits with the status of its last
    // test, which fails only when the argument is the word fail.
    const std::string opener = TestEnvironment::fWriteFile("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" +
                                                                               opened + "'\n[ \"$1\" != fail ]\n");
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    const std::string kept = path ? path : "";
    // PATH holds only the test's bin directory, so the script is the xdg-open that is found; the
    // old value is kept and put back at the end.
    setenv("PATH", (TestEnvironment::fRoot() / "bin").c_str(), 1);

    EXPECT_TRUE(KEL::fOpenUrl("https://example.org/a b"));
    std::stringstream text;
    text << std::ifstream(opened).rdbuf();
    EXPECT_EQ(text.str(), "https://example.org/a b") << "one argument, as given";
    EXPECT_FALSE(KEL::fOpenUrl("fail")) << "an opener that fails";
    // For an empty argument the script would exit with success, so this false comes from fOpenUrl
    // before any opener runs.
    EXPECT_FALSE(KEL::fOpenUrl(""));
    // A PATH naming a directory with no opener in it leaves nothing to run.
    setenv("PATH", (TestEnvironment::fRoot() / "nowhere").c_str(), 1);
    EXPECT_FALSE(KEL::fOpenUrl("https://example.org")) << "no opener at all";
    setenv("PATH", kept.c_str(), 1);
}
