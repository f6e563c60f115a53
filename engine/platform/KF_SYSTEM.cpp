/*
 * Wraps small system services. Desktop size, clock and key text go to the host layer. Web
 * addresses are handed to xdg-open through posix_spawnp, and spare heap goes back through glibc's
 * malloc_trim.
 */
#include "engine/platform/KF_SYSTEM.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include "SERVICE/KS_RESULT.h"
#include "host/IClock.h"
#include "host/IKeyboard.h"
#include "host/IWindow.h"

extern char** environ;

namespace KEL {

void fGetDesktopSize(KS_POINT& size) { host::fGetDesktopSize(size.x, size.y); }

KS_POINT fGetDesktopSize() {
    KS_POINT size;
    fGetDesktopSize(size);
    return size;
}

void fGetDesktopSize(int32_t& width, int32_t& height) { host::fGetDesktopSize(width, height); }

uint32_t fGetTime() { return host::fClock().fTimeMs(); }
// Both read the same millisecond clock; the two functions do not differ.
uint32_t fGetTimeMs() { return host::fClock().fTimeMs(); }
int64_t fGetDate() { return host::fClock().fDateSeconds(); }
// Always the same fixed text; no locale is read.
const char* fGetLocale() { return "no locale"; }

int32_t fKeyToUnicode(int32_t key, const uint8_t states[256], wchar_t* out, int32_t size) {
    // The key indexes a 256-entry state table, so anything outside 0..255 fails before reaching
    // the host.
    if (key < 0 || key > 255) return KS_RESULT::kFAILED;
    return host::fKeyToText(static_cast<uint32_t>(key), states, out, size) > 0 ? KS_RESULT::kOK : KS_RESULT::kFAILED;
}

bool fOpenUrl(const std::string& url) {
    if (url.empty()) return false;
    pid_t pid = 0;
    char program[] = "xdg-open";
    // argv needs writable strings, so the address is copied and the program name is a local array.
    std::string copy = url;
    char* argv[] = {program, copy.data(), nullptr};
    // posix_spawnp searches PATH. If the spawn fails, the answer is false and nothing is waited
    // for.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open hands the address over and ends quickly; reap it.
    int status = 0;
    waitpid(pid, &status, 0);
    // True only when xdg-open exited normally with status 0; a signal or a non-zero exit counts as
    // failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Fixed answers: 0 and false.
int32_t fGetDeviceKind() { return 0; }
bool fGetPlatformFlag() { return false; }
void fSleep(uint32_t ms) { host::fClock().fSleep(ms); }

void fReturnFreeMemory() {
#ifdef __GLIBC__
    // Without glibc nothing is given back.
    malloc_trim(0);
#endif
}

}  // namespace KEL
