/*
 * Runs a virtual X server (Xvfb), and optionally openbox, as child processes, then drives that
 * screen through one Xlib connection. It takes screenshots, sends fake pointer and key input
 * through XTEST, resizes the screen through RandR and finds windows by class or name. Process
 * wraps fork and exec, putting each child in its own process group so a kill reaches its
 * descendants. Desktop owns the server Process, the manager Process and the Display, and its
 * destructor closes the connection before killing the manager and then the server. fCompare judges
 * Pictures from fShot in 16-pixel blocks, and fSameScreen turns that result into a yes or no.
 */
#include "desktop/support/Desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/Image.h"
#include "support/TestEnvironment.h"

extern char** environ;

namespace desktop {

namespace fs = std::filesystem;

namespace {

void fPause(double seconds) { std::this_thread::sleep_for(Seconds(seconds)); }

// Returns the file's bytes unchanged, and is used to put the Xvfb and openbox logs into failure
// messages.
std::string fRead(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A window id read from the tree may be gone by the time it is asked about.
int fIgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// fWritePng is given four bytes per pixel, so each packed RGB triple is widened with an opaque
// alpha. For example, a 2x1 picture's 6 bytes become 8. The target folder is created first, so the
// path may point into a folder that does not exist yet.
bool Picture::fSave(const fs::path& png) const {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) {
        std::memcpy(&rgba[i * 4], &rgb[i * 3], 3);
        rgba[i * 4 + 3] = 255;
    }
    fs::create_directories(png.parent_path());
    return host::fWritePng(png.string(), rgba.data(), width, height);
}

// Splits both pictures into whole 16x16 blocks and ignores any partial strip at the right or
// bottom edge. For each block and channel, the channel's average over the block is compared. mean
// is the average per-channel difference over all blocks counted, and changedShare is the share of
// blocks where some channel differs by more than 24.
Difference fCompare(const Picture& a, const Picture& b, const std::vector<Rect>& leftOut) {
    constexpr int kBLOCK = 16;
    Difference d;
    // Pictures of different sizes, or smaller than one block (such as the empty Picture from a
    // failed fShot), get the largest possible result, so they never count as the same screen.
    if (a.width != b.width || a.height != b.height || a.width < kBLOCK || a.height < kBLOCK) {
        d.mean = 255.0;
        d.changedShare = 1.0;
        return d;
    }
    double sum = 0.0;
    int blocks = 0, changed = 0;
    for (int by = 0; by + kBLOCK <= a.height; by += kBLOCK) {
        for (int bx = 0; bx + kBLOCK <= a.width; bx += kBLOCK) {
            // A block is left out only when it lies wholly inside one rectangle; a block that a
            // rectangle only partly covers is still compared.
            const bool skipped = std::any_of(leftOut.begin(), leftOut.end(), [&](const Rect& r) {
                return bx >= r.x && by >= r.y && bx + kBLOCK <= r.x + r.w && by + kBLOCK <= r.y + r.h;
            });
            if (skipped) continue;
            double worst = 0.0;
            for (int c = 0; c < 3; ++c) {
                double ca = 0.0, cb = 0.0;
                for (int y = by; y < by + kBLOCK; ++y)
                    for (int x = bx; x < bx + kBLOCK; ++x) {
                        ca += a.fAt(x, y)[c];
                        cb += b.fAt(x, y)[c];
                    }
                // The channel sums are divided by the 256 pixels, giving the difference of
                // averages. For example, red 100 in a and 130 in b across the whole block gives
                // 30, which adds 10 to sum and marks the block changed.
                const double diff = std::fabs(ca - cb) / (kBLOCK * kBLOCK);
                sum += diff / 3.0;
                worst = std::max(worst, diff);
            }
            ++blocks;
            if (worst > 24.0) ++changed;
        }
    }
    // When every block is left out, both values are 0, which fSameScreen accepts.
    d.mean = blocks ? sum / blocks : 0.0;
    d.changedShare = blocks ? double(changed) / blocks : 0.0;
    return d;
}

// Both limits must hold. With 1000 blocks, 19 changed blocks pass but 20 (a share of 0.02) do not,
// whatever the mean.
bool fSameScreen(const Difference& d) { return d.mean < 4.0 && d.changedShare < 0.02; }

// Checks done before each deadline test, so done is called at least once even with a zero bound.
// It polls every 0.1 s and returns true the moment done holds.
bool fWaitFor(const std::function<bool()>& done, Seconds bound) {
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(bound);
    while (!done()) {
        if (Clock::now() > end) return false;
        fPause(0.1);
    }
    return true;
}

// ---------------------------------------------------------------- Process

Process::~Process() { fKill(); }

// Starts argv[0], searched on PATH, with stdout and stderr going to a fresh log and stdin reading
// /dev/null. The child's environment is this process's environment with the given entries laid
// over it, where an empty value removes the variable. A failed chdir or exec in the child shows up
// as exit status 127, not as a false return.
bool Process::fStart(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                     const fs::path& folder, const fs::path& log, int keepFd) {
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq) merged[std::string(*e, size_t(eq - *e))] = eq + 1;
    }
    for (const auto& [name, value] : environment) {
        if (value.empty()) merged.erase(name);
        else merged[name] = value;
    }
    std::vector<std::string> envText;
    for (const auto& [name, value] : merged) envText.push_back(name + "=" + value);
    std::vector<char*> envp, args;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    // execvpe needs mutable char pointers, so the argument strings are copied first.
    std::vector<std::string> argText = argv;
    for (auto& a : argText) args.push_back(a.data());
    args.push_back(nullptr);

    // O_CLOEXEC keeps this log from leaking into other children; the dup2 copies onto 1 and 2 in
    // the child do not carry the flag.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) return false;
    // Taken before fork so that the child can tell whether its parent died before the death signal
    // was set up.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(out);
        return false;
    }
    if (pid == 0) {
        // Each child leads its own group, so fKill and fGroupAlive can address it and everything
        // it starts as -pid.
        setpgid(0, 0);
        // Nothing outlives a test process that is itself killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent was already gone when prctl ran, no signal will ever come, so the child
        // quits on its own.
        if (getppid() != parent) _exit(127);
        dup2(out, 1);
        dup2(out, 2);
        const int null = open("/dev/null", O_RDONLY);
        if (null >= 0) dup2(null, 0);
        // Clears close-on-exec on this one descriptor so that it survives the exec; fStartServer
        // relies on this for Xvfb's -displayfd pipe.
        if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
        if (chdir(folder.c_str()) != 0) _exit(127);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    close(out);
    setpgid(pid, pid);  // also from here, so that the group exists before any signal
    mPid = pid;
    // Clears the exit status of any earlier run, so one Process can be started again.
    mStatus.reset();
    return true;
}

// Polls without blocking and stores the result once the child is reaped. A normal exit keeps its
// code, and a signal becomes 128 plus the signal number, so SIGKILL (9) gives 137. A waitpid error
// is stored as -1, and once any status is stored waitpid is never called again for this pid.
bool Process::fRunning() {
    if (mPid <= 0 || mStatus) return false;
    int status = 0;
    const pid_t done = waitpid(mPid, &status, WNOHANG);
    if (done == 0) return true;
    if (done == mPid) mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    else mStatus = -1;
    return false;
}

// Gives nullopt when nothing was started, or when the child is still running at the bound.
std::optional<int> Process::fWaitExit(Seconds bound) {
    if (mPid <= 0) return std::nullopt;
    fWaitFor([this] { return !fRunning(); }, bound);
    return mStatus;
}

// Sends the signal only while the child is unreaped, so the signal never goes to a pid that is
// already free.
void Process::fSignal(int signal) {
    if (mPid > 0 && fRunning()) kill(mPid, signal);
}

bool Process::fGroupAlive() const {
    if (mPid <= 0) return false;
    // Zombies of the group (the leader, reaped by this process only when it
    // waits) answer as well: the leader has been waited for by now.
    return kill(-mPid, 0) == 0 || errno != ESRCH;
}

bool Process::fWaitGroupGone(Seconds bound) const {
    return fWaitFor([this] { return !fGroupAlive(); }, bound);
}

// Kills the whole group, then blocks to reap the leader if that has not happened yet. Setting mPid
// to -1 makes later calls, such as the one in the destructor, do nothing.
void Process::fKill() {
    if (mPid <= 0) return;
    kill(-mPid, SIGKILL);
    if (!mStatus) {
        int status = 0;
        if (waitpid(mPid, &status, 0) == mPid)
            mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    mPid = -1;
}

// ---------------------------------------------------------------- Desktop

Desktop::Desktop(int width, int height, bool windowManager, int roomWidth, int roomHeight)
    : mWidth(width),
      mHeight(height),
      mRoomWidth(std::max(width, roomWidth)),
      mRoomHeight(std::max(height, roomHeight)),
      mWindowManager(windowManager) {
    // Numbers the desktops made in this process, so each gets its own folder for logs.
    static int made = 0;
    mFolder = testsupport::TestEnvironment::fMakeFolder("desktop-" + std::to_string(++made));
    if (!fStartServer()) return;
    // Xvfb's framebuffer is created at the room size, so fSetSize can later grow the screen up to
    // it. When the room is larger than the asked size, the screen is shrunk to that size at once.
    if ((mRoomWidth != width || mRoomHeight != height) && !fSetSize(width, height)) {
        mFailure = "the server's screen cannot be set to " + std::to_string(width) + "x" + std::to_string(height);
        XCloseDisplay(mDisplay);
        mDisplay = nullptr;
        return;
    }
    if (windowManager && !fStartWindowManager()) {
        XCloseDisplay(mDisplay);
        mDisplay = nullptr;
    }
}

Desktop::~Desktop() {
    if (mDisplay) XCloseDisplay(mDisplay);
    mManager.fKill();
    mServer.fKill();
}

// Xvfb picks a free display and writes its number to the -displayfd pipe. The write end is closed
// here after fStart, so that once Xvfb holds the only copy its exit ends the read with EOF.
// -noreset keeps the server up when its last client disconnects.
bool Desktop::fStartServer() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        mFailure = "no pipe for Xvfb";
        return false;
    }
    const std::string size = std::to_string(mRoomWidth) + "x" + std::to_string(mRoomHeight) + "x24";
    const bool started = mServer.fStart({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", size,
                                         "-nolisten", "tcp", "-noreset"},
                                        {}, mFolder, mFolder / "xvfb.log", pipeFds[1]);
    close(pipeFds[1]);
    if (!started) {
        close(pipeFds[0]);
        mFailure = "Xvfb cannot start";
        return false;
    }
    // Xvfb writes the number of the display it took once it listens.
    std::string number;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < end) {
        pollfd p{pipeFds[0], POLLIN, 0};
        // On each 200 ms timeout the loop checks whether Xvfb is still alive, so a crash ends the
        // wait well before 60 s.
        if (poll(&p, 1, 200) <= 0) {
            if (!mServer.fRunning()) break;
            continue;
        }
        char c = 0;
        if (read(pipeFds[0], &c, 1) != 1) break;
        if (c == '\n') break;
        // Digits arrive one byte at a time until the newline: "1\n" gives the name ":1".
        number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) {
        mFailure = "Xvfb gave no display: " + fRead(mFolder / "xvfb.log");
        return false;
    }
    mName = ":" + number;
    mDisplay = XOpenDisplay(mName.c_str());
    if (!mDisplay) {
        mFailure = "no connection to Xvfb at " + mName;
        return false;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    // fMove, fButton and fKey all depend on XTEST.
    if (!XTestQueryExtension(mDisplay, &event, &error, &major, &minor)) {
        mFailure = "Xvfb has no XTEST";
        return false;
    }
    // The handler is process-wide: from here on, a failing Xlib request returns its error result
    // instead of ending the test.
    XSetErrorHandler(&fIgnoreError);
    return true;
}

bool Desktop::fStartWindowManager() {
    if (!mManager.fStart({"openbox", "--sm-disable"}, {{"DISPLAY", mName}}, mFolder, mFolder / "openbox.log")) {
        mFailure = "openbox cannot start";
        return false;
    }
    // Running once its check window names itself.
    const Atom check = XInternAtom(mDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    // Gives 0 unless the property holds exactly one 32-bit window id.
    auto checkOf = [&](::Window w) -> ::Window {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        ::Window found = 0;
        if (XGetWindowProperty(mDisplay, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
                Success &&
            data && type == XA_WINDOW && format == 32 && count == 1)
            found = *reinterpret_cast<::Window*>(data);
        if (data) XFree(data);
        return found;
    };
    // Polled for up to 60 s.
    const bool running = fWaitFor(
        [&] {
            const ::Window child = checkOf(DefaultRootWindow(mDisplay));
            return child != 0 && checkOf(child) == child;
        },
        Seconds(60));
    if (!running) mFailure = "openbox did not start: " + fRead(mFolder / "openbox.log");
    return running;
}

std::string Desktop::fLogs() const {
    return "Xvfb: " + fRead(mFolder / "xvfb.log") +
           (mWindowManager ? "\nopenbox: " + fRead(mFolder / "openbox.log") : "");
}

// Reads the root window at the current screen size, not the room size. Each channel is masked and
// shifted down by its mask's trailing zero bits, so a red mask of 0xFF0000 shifts by 16. With the
// 24-bit screen set up in fStartServer, each mask holds eight bits.
Picture Desktop::fShot() const {
    Picture p;
    XImage* image = XGetImage(mDisplay, DefaultRootWindow(mDisplay), 0, 0, unsigned(mWidth), unsigned(mHeight),
                              AllPlanes, ZPixmap);
    if (!image) return p;
    p.width = mWidth;
    p.height = mHeight;
    p.rgb.resize(size_t(mWidth) * size_t(mHeight) * 3);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* o = &p.rgb[(size_t(y) * size_t(mWidth) + size_t(x)) * 3];
            o[0] = uint8_t((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
            o[1] = uint8_t((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
            o[2] = uint8_t((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
        }
    XDestroyImage(image);
    return p;
}

// Sizes beyond the room are refused because Xvfb's framebuffer cannot grow past it. Only the first
// output is used. An existing mode of the exact size is reused; otherwise one is created and added
// to that output. mWidth and mHeight change only after the root window is seen to have the new
// size.
bool Desktop::fSetSize(int width, int height) {
    if (!mDisplay || width > mRoomWidth || height > mRoomHeight) return false;
    const ::Window root = DefaultRootWindow(mDisplay);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(mDisplay, root);
    if (!resources || resources->noutput < 1) {
        if (resources) XRRFreeScreenResources(resources);
        return false;
    }
    const RROutput output = resources->outputs[0];
    RRMode mode = 0;
    for (int i = 0; i < resources->nmode && !mode; ++i)
        if (int(resources->modes[i].width) == width && int(resources->modes[i].height) == height)
            mode = resources->modes[i].id;
    if (!mode) {
        // A mode of that size, with timings a monitor could take at 60 Hz.
        const std::string name = std::to_string(width) + "x" + std::to_string(height);
        XRRModeInfo* info = XRRAllocModeInfo(name.c_str(), int(name.size()));
        info->width = unsigned(width);
        info->height = unsigned(height);
        // The blanking margins give 800x600 an hTotal of 960 and a vTotal of 630.
        info->hSyncStart = unsigned(width + 48);
        info->hSyncEnd = unsigned(width + 80);
        info->hTotal = unsigned(width + 160);
        info->vSyncStart = unsigned(height + 3);
        info->vSyncEnd = unsigned(height + 8);
        info->vTotal = unsigned(height + 30);
        // For 800x600 that is 960 * 630 * 60 = 36,288,000 Hz.
        info->dotClock = (unsigned long)info->hTotal * info->vTotal * 60;
        mode = XRRCreateMode(mDisplay, root, info);
        XRRFreeModeInfo(info);
        XRRAddOutputMode(mDisplay, output, mode);
    }
    XRROutputInfo* outputInfo = XRRGetOutputInfo(mDisplay, resources, output);
    const RRCrtc crtc = outputInfo ? outputInfo->crtc : 0;
    if (outputInfo) XRRFreeOutputInfo(outputInfo);
    // The screen holds its monitor at every moment: larger first when it
    // grows, the monitor first when it shrinks.
    const int mmWidth = int(std::lround(width * 25.4 / 96.0)), mmHeight = int(std::lround(height * 25.4 / 96.0));
    // Growing in either dimension enlarges the screen first, to the larger of old and new in each
    // dimension. For example, 800x600 to 1024x500 passes through 1024x600.
    const bool grows = width > mWidth || height > mHeight;
    if (grows) XRRSetScreenSize(mDisplay, root, std::max(width, mWidth), std::max(height, mHeight), mmWidth, mmHeight);
    const Status set = crtc ? XRRSetCrtcConfig(mDisplay, resources, crtc, CurrentTime, 0, 0, mode, RR_Rotate_0,
                                               const_cast<RROutput*>(&output), 1)
                            : Status(RRSetConfigFailed);
    // This sets the final size, which shrinks the screen once the monitor fits.
    XRRSetScreenSize(mDisplay, root, width, height, mmWidth, mmHeight);
    XRRFreeScreenResources(resources);
    // The sync makes the server apply the requests before the root window's size is read back.
    XSync(mDisplay, False);
    XWindowAttributes a{};
    if (set != RRSetConfigSuccess || !XGetWindowAttributes(mDisplay, root, &a) || a.width != width ||
        a.height != height)
        return false;
    mWidth = width;
    mHeight = height;
    return true;
}

void Desktop::fMove(int x, int y) const {
    // Screen -1 tells XTEST to use the screen the pointer is on. The sync here and in the other
    // input methods sends the event to the server before returning.
    XTestFakeMotionEvent(mDisplay, -1, x, y, CurrentTime);
    XSync(mDisplay, False);
}

void Desktop::fButton(bool down) const {
    // Button 1 is the primary pointer button.
    XTestFakeButtonEvent(mDisplay, 1, down ? True : False, CurrentTime);
    XSync(mDisplay, False);
}

void Desktop::fKey(const char* keysym, bool down) const {
    // The keysym name, such as "Return", is looked up through the server's current keyboard map.
    const KeyCode code = XKeysymToKeycode(mDisplay, XStringToKeysym(keysym));
    XTestFakeKeyEvent(mDisplay, code, down ? True : False, CurrentTime);
    XSync(mDisplay, False);
}

namespace {

// IsViewable holds only when the window and all its ancestors are mapped; the attributes are
// filled in for the caller either way.
bool fViewable(Display* display, ::Window w, XWindowAttributes& attributes) {
    return XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable;
}

// Every window below root, depth first: the clients of a window manager sit
// inside its frames.
void fWalk(Display* display, ::Window from, const std::function<void(::Window)>& visit) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // A window that has vanished fails the query, and the walk skips its subtree.
    if (!XQueryTree(display, from, &root, &parent, &children, &count)) return;
    // The children are copied before the Xlib list is freed, because the recursion runs after
    // that.
    std::vector<::Window> list(children, children + count);
    if (children) XFree(children);
    for (::Window w : list) {
        visit(w);
        fWalk(display, w, visit);
    }
}

}  // namespace

// Matches the given text against either the class or the instance name. Among viewable matches it
// keeps the largest, and on equal areas the first found in depth-first order. It returns 0 when
// nothing matches, and the sync makes earlier requests visible to the walk.
unsigned long Desktop::fFindByClass(const std::string& windowClass) const {
    XSync(mDisplay, False);
    ::Window best = 0;
    long bestArea = -1;
    fWalk(mDisplay, DefaultRootWindow(mDisplay), [&](::Window w) {
        XClassHint hint{};
        if (!XGetClassHint(mDisplay, w, &hint)) return;
        const bool named = (hint.res_class && windowClass == hint.res_class) ||
                           (hint.res_name && windowClass == hint.res_name);
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
        XWindowAttributes a{};
        if (!named || !fViewable(mDisplay, w, a)) return;
        const long area = long(a.width) * a.height;
        if (area > bestArea) {
            best = w;
            bestArea = area;
        }
    });
    return best;
}

// Prefers the UTF-8 _NET_WM_NAME, read up to 1024 32-bit units (4096 bytes), and falls back to
// WM_NAME through XFetchName. It returns an empty string when neither is set.
std::string Desktop::fNameOf(unsigned long window) const {
    std::string name;
    const Atom netName = XInternAtom(mDisplay, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(mDisplay, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(mDisplay, window, netName, 0, 1024, False, utf8, &type, &format, &count, &left, &data) ==
            Success &&
        data && type == utf8 && format == 8)
        name.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    if (!name.empty()) return name;
    char* plain = nullptr;
    if (XFetchName(mDisplay, window, &plain) && plain) {
        name = plain;
        XFree(plain);
    }
    return name;
}

unsigned long Desktop::fFindByName(const std::string& name) const {
    XSync(mDisplay, False);
    ::Window found = 0;
    fWalk(mDisplay, DefaultRootWindow(mDisplay), [&](::Window w) {
        XWindowAttributes a{};
        // Keeps the first viewable match in depth-first order; after that the walk goes on but no
        // more names are read.
        if (!found && fNameOf(w) == name && fViewable(mDisplay, w, a)) found = w;
    });
    return found;
}

// Gives the window's origin in root coordinates and its size without border. It returns an empty
// Rect for window 0, for a window that is not viewable, or when the translation fails.
Rect Desktop::fPlaceOf(unsigned long window) const {
    XWindowAttributes a{};
    if (!window || !fViewable(mDisplay, window, a)) return {};
    int x = 0, y = 0;
    ::Window child = 0;
    if (!XTranslateCoordinates(mDisplay, window, DefaultRootWindow(mDisplay), 0, 0, &x, &y, &child)) return {};
    return {x, y, a.width, a.height};
}

// Sent straight to the window with an empty event mask, so it goes to the client that created the
// window. That client decides whether the window really closes.
void Desktop::fSendClose(unsigned long window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(mDisplay, window, False, NoEventMask, &event);
    XSync(mDisplay, False);
}

void Desktop::fResize(unsigned long window, const Rect& place) const {
    // x and y are relative to the window's parent, which under a window manager is its frame.
    XMoveResizeWindow(mDisplay, window, place.x, place.y, unsigned(place.w), unsigned(place.h));
    XSync(mDisplay, False);
}

// Creates a window named "other" on this connection, maps it, waits up to 30 s for it to become
// viewable and then moves the focus to it. The window lasts until the connection closes in the
// destructor.
unsigned long Desktop::fFocusOwnWindow(const Rect& place) {
    const int screen = DefaultScreen(mDisplay);
    const ::Window w = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), place.x, place.y, unsigned(place.w),
                                           unsigned(place.h), 0, BlackPixel(mDisplay, screen),
                                           WhitePixel(mDisplay, screen));
    XStoreName(mDisplay, w, "other");
    XSelectInput(mDisplay, w, StructureNotifyMask);
    XMapRaised(mDisplay, w);
    XSync(mDisplay, False);
    XWindowAttributes a{};
    fWaitFor([&] { return fViewable(mDisplay, w, a); }, Seconds(30));
    // With a manager, ask it as a pager does; without, take the focus.
    if (mWindowManager) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = XInternAtom(mDisplay, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        // Source indication 2 marks the request as coming from a pager. The message goes to the
        // root with the substructure masks so that the window manager receives it.
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(mDisplay, DefaultRootWindow(mDisplay), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else {
        XSetInputFocus(mDisplay, w, RevertToParent, CurrentTime);
    }
    XSync(mDisplay, False);
    return w;
}

}  // namespace desktop
