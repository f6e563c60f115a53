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

#include "bench/BenchChild.h"
#include "bench/BenchOutside.h"

namespace fs = std::filesystem;

namespace {

using bench::BenchChild;
using bench::BenchOutside;

void fSleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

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
    const long long start = BenchChild::fNowMicros();
    fSleepMs(int(seconds * 1000));
    const KS_TIMES after = fTimes(pid, server);
    const double wall = double(BenchChild::fNowMicros() - start) * 1000.0;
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

// The game's window and the pointer over it.
class KC_PLAYER {
public:
    explicit KC_PLAYER(BenchOutside& outside) : mOutside(outside) {}

    // Waits for the process's window; false when it never shows.
    bool fFind(pid_t pid, long long deadline) { return mOutside.fWaitFor(pid, mPlace, deadline, 20); }
    // The pointer to a point of the game's 1024 x 768 picture.
    void fPoint(int x, int y) { mOutside.fPoint(mPlace, x, y); }
    // A left click there, as a player's: the pointer comes, rests, presses.
    void fClick(int x, int y) {
        fPoint(x - 2, y);
        fSleepMs(80);
        fPoint(x, y);
        fSleepMs(80);
        mOutside.fButton(true);
        fSleepMs(60);
        mOutside.fButton(false);
    }

private:
    BenchOutside& mOutside;
    BenchOutside::Place mPlace;
};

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

void fRunGame(KC_PLAYER& outside, const std::string& game, const fs::path& resources, pid_t server, double seconds,
              KS_SERIES& series) {
    const fs::path folder = fs::temp_directory_path() / "still_bench_game";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::create_directory_symlink(resources, folder / "Resources");
    const pid_t pid = BenchChild::fSpawn(game, {}, folder.string(),
                                         {"NONOGRAM_MILESTONES=" + (folder / "milestones.txt").string(),
                                          "XDG_DATA_HOME=" + (folder / "xdg").string()});
    const long long deadline = BenchChild::fNowMicros() + 60000000LL;
    if (pid > 0 && outside.fFind(pid, deadline) &&
        BenchChild::fWaitMilestone(folder / "milestones.txt", "title", deadline) >= 0) {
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
    BenchChild::fStop(pid);
    fs::remove_all(folder);
}

void fRunFloor(KC_PLAYER& outside, const std::string& floor, pid_t server, double seconds, KS_SERIES& series) {
    const fs::path folder = fs::temp_directory_path() / "still_bench_floor";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const pid_t pid = BenchChild::fSpawn(floor, {"--still"}, folder.string(), {});
    if (pid > 0 && outside.fFind(pid, BenchChild::fNowMicros() + 30000000LL)) {
        fSleepMs(1000);
        series["floor"].push_back(fMeasure(pid, server, seconds));
    }
    BenchChild::fStop(pid);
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
    std::string game, floor;
    if (!BenchChild::fGameAndFloor(argc, argv, "[seconds per measure] [rounds]", game, floor)) return 2;
    const double seconds = argc > 3 ? std::max(1.0, std::atof(argv[3])) : 5.0;
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 3;
    BenchOutside display;
    KC_PLAYER outside(display);
    if (!display.fReady()) {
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
