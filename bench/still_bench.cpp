// What a still screen costs, measured from outside as a player leaves it,
// run by hand under one X server (Xvfb; DISPLAY names it):
//   bench_still <game> <floor> [seconds per measure] [rounds]
// The floor (bench_startup_floor --still: the game-sized GL window kept up,
// its events polled 60 times a second, nothing drawn) and the game take
// turns in each round. The game is started in a fresh folder, found by its
// window's _NET_WM_PID, and driven through XTest to each still screen: the
// title, the pack list, a level list, a paused 5 x 5 picture and the
// options over it; at each the pointer rests away from every button for a
// moment, then the CPU time of the game's main thread, of the whole game
// and of the X server is read from /proc over the measure. Prints, per
// screen, the medians over the rounds in % of one core, beside the floor.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Last: its macros (None, Bool, Status) stay out of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

extern char** environ;
namespace fs = std::filesystem;

namespace {

constexpr int kGAME_WIDTH = 1024;
constexpr int kGAME_HEIGHT = 768;

long long fNowMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

void fSleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

pid_t fSpawn(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
             const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

void fStop(pid_t pid) {
    // Never -1 or 0: those would signal every process or the whole group.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// --- CPU time from /proc ------------------------------------------------------

// Nanoseconds a task ran: the first field of schedstat, else its ticks.
long long fTaskNanos(const std::string& task) {
    std::ifstream schedstat(task + "/schedstat");
    long long ran = -1;
    if (schedstat >> ran) return ran;
    std::ifstream stat(task + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long user = 0, system = 0;
    // From the state (field 3) on: utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::atoll(field.c_str());
        if (i == 15) system = std::atoll(field.c_str());
    }
    return (user + system) * (1000000000LL / sysconf(_SC_CLK_TCK));
}

struct KS_TIMES {
    long long main = 0, process = 0, server = 0;
};

// The process's threads, summed, including those that ended (the process's
// own stat counts them; schedstat per live task does not).
long long fProcessNanos(pid_t pid) {
    long long sum = 0;
    std::error_code error;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        const long long ran = fTaskNanos(task.path().string());
        if (ran > 0) sum += ran;
    }
    return sum;
}

KS_TIMES fTimes(pid_t pid, pid_t server) {
    KS_TIMES t;
    const std::string proc = "/proc/" + std::to_string(pid);
    t.main = fTaskNanos(proc + "/task/" + std::to_string(pid));
    t.process = fProcessNanos(pid);
    t.server = server > 0 ? fProcessNanos(server) : 0;
    return t;
}

struct KS_SHARE {
    double main = 0, process = 0, server = 0;
};

// Shares of one core over the next `seconds`.
KS_SHARE fMeasure(pid_t pid, pid_t server, double seconds) {
    const KS_TIMES before = fTimes(pid, server);
    const long long start = fNowMicros();
    fSleepMs(int(seconds * 1000));
    const KS_TIMES after = fTimes(pid, server);
    const double wall = double(fNowMicros() - start) * 1000.0;
    return {100.0 * double(after.main - before.main) / wall, 100.0 * double(after.process - before.process) / wall,
            100.0 * double(after.server - before.server) / wall};
}

// The X server of DISPLAY: the process named Xvfb or Xorg given ":n".
pid_t fFindServer() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return -1;
    std::string name(display);
    const size_t dot = name.find('.', name.find(':'));
    if (dot != std::string::npos) name.resize(dot);
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string id = entry.path().filename().string();
        if (id.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "cmdline");
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        for (size_t at = 0; at < all.size();) {
            const size_t end = all.find('\0', at);
            args.push_back(all.substr(at, end - at));
            if (end == std::string::npos) break;
            at = end + 1;
        }
        if (args.empty()) continue;
        const std::string program = fs::path(args[0]).filename().string();
        if (program != "Xvfb" && program != "Xorg") continue;
        if (std::find(args.begin(), args.end(), name) != args.end()) return pid_t(std::atoi(id.c_str()));
    }
    return -1;
}

// --- The game's window, through the X server ------------------------------------

int fIgnoreXErrors(Display*, XErrorEvent*) { return 0; }

long fWindowPid(Display* display, Window window, Atom pidAtom) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

Window fFindWindow(Display* display, Window parent, Atom pidAtom, pid_t pid, int depth = 0) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (fWindowPid(display, children[i], pidAtom) == long(pid)) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.width >= 64)
                found = children[i];
        }
        if (!found && depth < 3) found = fFindWindow(display, children[i], pidAtom, pid, depth + 1);
    }
    if (children) XFree(children);
    return found;
}

class KC_OUTSIDE {
public:
    KC_OUTSIDE() {
        mDisplay = XOpenDisplay(nullptr);
        if (!mDisplay) return;
        XSetErrorHandler(&fIgnoreXErrors);
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(mDisplay, &event, &error, &major, &minor)) {
            XCloseDisplay(mDisplay);
            mDisplay = nullptr;
            return;
        }
        mPidAtom = XInternAtom(mDisplay, "_NET_WM_PID", False);
    }
    ~KC_OUTSIDE() {
        if (mDisplay) XCloseDisplay(mDisplay);
    }
    bool fReady() const { return mDisplay != nullptr; }

    // Waits for the process's window; false when it never shows.
    bool fFind(pid_t pid, long long deadline) {
        while (fNowMicros() < deadline) {
            const Window window = fFindWindow(mDisplay, DefaultRootWindow(mDisplay), mPidAtom, pid);
            XWindowAttributes a{};
            Window child = 0;
            if (window && XGetWindowAttributes(mDisplay, window, &a) &&
                XTranslateCoordinates(mDisplay, window, a.root, 0, 0, &mRootX, &mRootY, &child)) {
                mScale = std::min(double(a.width) / kGAME_WIDTH, double(a.height) / kGAME_HEIGHT);
                mOffsetX = int((a.width - kGAME_WIDTH * mScale) / 2);
                mOffsetY = int((a.height - kGAME_HEIGHT * mScale) / 2);
                return true;
            }
            fSleepMs(20);
        }
        return false;
    }
    // The pointer to a point of the game's 1024 x 768 picture.
    void fPoint(int x, int y) {
        XTestFakeMotionEvent(mDisplay, -1, mRootX + mOffsetX + int(x * mScale + 0.5),
                             mRootY + mOffsetY + int(y * mScale + 0.5), 0);
        XFlush(mDisplay);
    }
    // A left click there, as a player's: the pointer comes, rests, presses.
    void fClick(int x, int y) {
        fPoint(x - 2, y);
        fSleepMs(80);
        fPoint(x, y);
        fSleepMs(80);
        XTestFakeButtonEvent(mDisplay, 1, True, 0);
        XFlush(mDisplay);
        fSleepMs(60);
        XTestFakeButtonEvent(mDisplay, 1, False, 0);
        XFlush(mDisplay);
    }

private:
    Display* mDisplay = nullptr;
    Atom mPidAtom = 0;
    int mRootX = 0, mRootY = 0, mOffsetX = 0, mOffsetY = 0;
    double mScale = 1.0;
};

bool fMilestone(const fs::path& file, const std::string& name, long long deadline) {
    while (fNowMicros() < deadline) {
        std::ifstream in(file);
        std::string key;
        long long at = 0;
        while (in >> key >> at)
            if (key == name) return true;
        fSleepMs(20);
    }
    return false;
}

// One still screen: how it is reached from the one before, in clicks on
// the game's picture, and how long its changes take to end.
struct KS_SCREEN {
    const char* name;
    std::vector<std::pair<int, int>> clicks;
    int settleMs;
};

// The default content's buttons, in the game's picture: Play; the first
// pack's card; the first level's card; then, the guide of a new player's
// first picture skipped (its button, yes), the pause control; the options
// from the pause menu.
const std::vector<KS_SCREEN> kSCREENS = {
    {"title", {}, 3000},
    {"pack list", {{512, 424}}, 2500},
    {"level list", {{358, 382}}, 2500},
    {"paused 5x5 picture", {{326, 258}, {896, 62}, {430, 444}, {974, 50}}, 2500},
    {"options, paused picture", {{328, 512}}, 2500},
};
// Where the pointer rests while a screen is measured: on no button.
constexpr int kREST_X = 1010, kREST_Y = 380;

using KS_SERIES = std::map<std::string, std::vector<KS_SHARE>>;

void fRunGame(KC_OUTSIDE& outside, const std::string& game, const fs::path& resources, pid_t server, double seconds,
              KS_SERIES& series) {
    const fs::path folder = fs::temp_directory_path() / "still_bench_game";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::create_directory_symlink(resources, folder / "Resources");
    const pid_t pid = fSpawn(game, {}, folder.string(),
                             {"NONOGRAM_MILESTONES=" + (folder / "milestones.txt").string(),
                              "XDG_DATA_HOME=" + (folder / "xdg").string()});
    const long long deadline = fNowMicros() + 60000000LL;
    if (pid > 0 && outside.fFind(pid, deadline) && fMilestone(folder / "milestones.txt", "title", deadline)) {
        for (const KS_SCREEN& screen : kSCREENS) {
            for (const auto& [x, y] : screen.clicks) {
                outside.fClick(x, y);
                fSleepMs(1500);
            }
            outside.fPoint(kREST_X, kREST_Y);
            fSleepMs(screen.settleMs);
            series[screen.name].push_back(fMeasure(pid, server, seconds));
        }
    } else {
        std::fprintf(stderr, "the game never reached its title\n");
    }
    fStop(pid);
    fs::remove_all(folder);
}

void fRunFloor(KC_OUTSIDE& outside, const std::string& floor, pid_t server, double seconds, KS_SERIES& series) {
    const fs::path folder = fs::temp_directory_path() / "still_bench_floor";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const pid_t pid = fSpawn(floor, {"--still"}, folder.string(), {});
    if (pid > 0 && outside.fFind(pid, fNowMicros() + 30000000LL)) {
        fSleepMs(1000);
        series["floor"].push_back(fMeasure(pid, server, seconds));
    }
    fStop(pid);
    fs::remove_all(folder);
}

double fMedian(std::vector<double> values) {
    if (values.empty()) return -1.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void fPrint(const char* what, const std::vector<KS_SHARE>& shares) {
    std::vector<double> main, process, server;
    for (const KS_SHARE& s : shares) {
        main.push_back(s.main);
        process.push_back(s.process);
        server.push_back(s.server);
    }
    const auto range = [](const std::vector<double>& v) {
        char text[48];
        std::snprintf(text, sizeof text, "%5.2f (%5.2f-%5.2f)", fMedian(v), *std::min_element(v.begin(), v.end()),
                      *std::max_element(v.begin(), v.end()));
        return std::string(text);
    };
    if (shares.empty()) {
        std::printf("%-24s not measured\n", what);
        return;
    }
    std::printf("%-24s main %s  process %s  X server %s\n", what, range(main).c_str(), range(process).c_str(),
                range(server).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <game> <floor> [seconds per measure] [rounds]\n", argv[0]);
        return 2;
    }
    const std::string game = fs::absolute(argv[1]).string();
    const std::string floor = fs::absolute(argv[2]).string();
    const double seconds = argc > 3 ? std::max(1.0, std::atof(argv[3])) : 5.0;
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    KC_OUTSIDE outside;
    if (!outside.fReady()) {
        std::fprintf(stderr, "no X server with XTest in DISPLAY\n");
        return 2;
    }
    const pid_t server = fFindServer();
    if (server <= 0) std::printf("the X server's process was not found: its share reads 0\n");
    KS_SERIES series;
    for (int round = 0; round < rounds; ++round) {
        fRunFloor(outside, floor, server, seconds, series);
        fRunGame(outside, game, fs::path(game).parent_path() / "Resources", server, seconds, series);
    }
    std::printf("%d rounds of %.0f s, %% of one core, median (min-max)\n", rounds, seconds);
    fPrint("floor: still GL window", series["floor"]);
    for (const KS_SCREEN& screen : kSCREENS) fPrint(screen.name, series[screen.name]);
    return 0;
}
