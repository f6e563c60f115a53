// Held frames of the game's screen changes, seen from outside as a player
// meets them, run by hand from a Release build folder under one X server
// (Xvfb started with -noreset; DISPLAY names it):
//   bench_screens [runs] [game, default ../nonogram] [--cold]
// Each run starts the real game (`nonogram` beside this folder's `bench/`)
// with a player made beforehand who has passed the tutorial and may open
// every level (this same program with --prepare, in its own process), finds
// its window by _NET_WM_PID and plays through XTest: the title after the
// splash, the shop and the trophies from the pack menu, the first 20 x 20
// picture of pack 3 entered, dragged across, solved by drags but for its
// last cell, which is clicked, the next picture entered from the result
// window and lost (the questions). The filling is timed from the first
// drag to the press on the last cell (each filled cell flashes), the win
// from that press: the longest held frame to the screen at rest, and the
// time to the result window come in (the game's "result" milestone).
// A thread of its own moves the pointer by a pixel every 8 ms and reads
// the screen round it every millisecond: the game draws its own cursor, so
// every frame it shows differs from the one before, and the time between
// two differing pictures is the time a frame was held on screen. For each
// change it prints the longest such interval from the press to the screen
// at rest (the median over runs, with min and max), and for the drags the
// intervals' p50, p99, max and the count over two 60 Hz slots. The floor
// takes its turn after each run: bench_startup_floor --follow, a bare SDL
// and GL window drawing its own cursor every 16.7 ms, watched as the win
// is. --cold gives each start an empty shader cache, as a first start after
// installing meets it (a software rasteriser compiles code for each new set
// of states in the frame that first draws with it).
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <pugixml.hpp>
#include <string>
#include <thread>
#include <vector>

#include "SERVICE/KC_GAME.h"
#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "bench/BenchChild.h"
#include "bench/BenchGameLoop.h"
#include "bench/BenchOutside.h"
#include "engine/resources/KC_ZIP_READER.h"
#include "engine/windows/G_WINDOW_MANAGER.h"
#include "game/app/GG_MAIN.h"
#include "game/app/gGame.h"
#include "game/product/GG_SETTINGS.h"
#include "game/profile/GG_LEVEL_RECORD.h"
#include "game/profile/GG_PACK_RECORD.h"
#include "game/profile/GG_PLAYER.h"

namespace fs = std::filesystem;

namespace {

using bench::BenchChild;
using bench::BenchOutside;
using KS_PLACE = BenchOutside::Place;
constexpr int kGAME_WIDTH = BenchOutside::kGAME_WIDTH;
constexpr int kGAME_HEIGHT = BenchOutside::kGAME_HEIGHT;

// Milliseconds of the monotonic clock, the milestones' clock.
double fNowMs() { return double(BenchChild::fNowMicros()) / 1000.0; }
void fSleepMs(double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }

// --- The player made beforehand, in-process ---------------------------------

// A player who passed the tutorial and may open every level, saved to the
// user folder XDG_DATA_HOME names.
int fPrepare() {
    KEL::KC_GAME engine;
    if (!bench::fStartToTitle(engine)) return 1;
    game::gGame& game = *game::gGame::fGetGame();
    game::GG_PLAYER* player = game.fGetCurrentPlayer();
    if (!player) {
        player = game.fCreatePlayer(L"bench");
        if (player) game.fSetCurrentPlayer(player);
    }
    if (!player) return 1;
    player->fSetPassedTutorial(true);
    for (const auto& pack : player->fGetPacks()) {
        pack->fOpenFirstLevel();
        for (const auto& level : pack->fGetLevels()) level->fSetLock(0);
    }
    game.fSave();
    KEL::KC_CALLBACK::fCall(KEL::kcbAFTER_LOOP);
    return 0;
}

// --- Seen from outside ------------------------------------------------------

constexpr double kTWO_SLOTS_MS = 34.0;
constexpr double kMOVE_MS = 8.0;

// The pointer's target in game space, trembled round it and read round by
// the watching thread, which notes when the picture there changes. The
// tremble walks 64 places a few pixels apart, one a step: a frame shows the
// place of the last move before it, and two frames a slot apart (a dozen
// steps) never show the same place, where a back-and-forth between two
// places made every other frame look like the one before. While an area is
// set the picture is read there instead: the drag moves the target, and a
// reading window that moved with it would see a change on every read.
class KC_WATCHER {
public:
    explicit KC_WATCHER(const KS_PLACE& place) : mPlace(place) { mThread = std::thread(&KC_WATCHER::fLoop, this); }
    ~KC_WATCHER() {
        mStop = true;
        mThread.join();
    }
    void fAim(double x, double y) {
        mX = x;
        mY = y;
    }
    // An area of game space read instead of the target's surroundings; an
    // empty one goes back to them.
    void fWatchArea(double left, double top, double right, double bottom) {
        std::lock_guard<std::mutex> guard(mLock);
        mArea[0] = left;
        mArea[1] = top;
        mArea[2] = right;
        mArea[3] = bottom;
    }
    void fWatchAim() { fWatchArea(0, 0, 0, 0); }
    // The window as it stands now: a window manager may move or grow it
    // after it first shows.
    void fSetPlace(const KS_PLACE& place) {
        std::lock_guard<std::mutex> guard(mLock);
        mPlace = place;
    }
    // Times (ms) the picture changed between from and to.
    std::vector<double> fChanges(double from, double to) {
        std::lock_guard<std::mutex> guard(mLock);
        std::vector<double> out;
        for (double t : mChanges)
            if (t >= from && t <= to) out.push_back(t);
        return out;
    }
    bool fReady() const { return mReady; }

private:
    void fLoop() {
        BenchOutside outside;
        if (!outside.fReady()) return;
        mReady = true;
        std::vector<char> last, now;
        int lastLeft = -1, lastTop = -1, lastWidth = -1, lastHeight = -1;
        int step = 0;
        double moved = 0;
        while (!mStop) {
            KS_PLACE place;
            {
                std::lock_guard<std::mutex> guard(mLock);
                place = mPlace;
            }
            // A move every kMOVE_MS, as a hand's mouse reports; the picture
            // is read every millisecond between.
            if (fNowMs() - moved >= kMOVE_MS) {
                moved = fNowMs();
                step = (step + 1) % 64;
                outside.fPoint(place, mX.load(), mY.load(), step % 8 - 4, step / 8 - 4);
            }
            fSleepMs(1.0);
            const int x = place.fX(mX.load()), y = place.fY(mY.load());
            // The cursor is drawn right of and below the pointer's tip.
            int left = std::clamp(x - 12, 0, place.width - 48), top = std::clamp(y - 12, 0, place.height - 48);
            int width = 48, height = 48;
            {
                std::lock_guard<std::mutex> guard(mLock);
                if (mArea[2] > mArea[0]) {
                    left = std::clamp(place.fX(mArea[0]), 0, place.width - 1);
                    top = std::clamp(place.fY(mArea[1]), 0, place.height - 1);
                    width = std::clamp(place.fX(mArea[2]) - left, 1, place.width - left);
                    height = std::clamp(place.fY(mArea[3]) - top, 1, place.height - top);
                }
            }
            if (!outside.fReadBytes(place, left, top, width, height, now)) continue;
            // A picture read elsewhere is no change of the screen.
            const bool moved = left != lastLeft || top != lastTop || width != lastWidth || height != lastHeight;
            if (!moved && now != last) {
                std::lock_guard<std::mutex> guard(mLock);
                mChanges.push_back(fNowMs());
            }
            last.swap(now);
            lastLeft = left;
            lastTop = top;
            lastWidth = width;
            lastHeight = height;
        }
    }

    KS_PLACE mPlace;  // guarded by mLock
    std::atomic<double> mX{kGAME_WIDTH / 2.0}, mY{kGAME_HEIGHT - 10.0};
    std::atomic<bool> mStop{false}, mReady{false};
    std::mutex mLock;
    std::vector<double> mChanges;    // guarded by mLock
    double mArea[4] = {0, 0, 0, 0};  // guarded by mLock
    std::thread mThread;
};

// The longest time one of the pictures stayed; where it began goes to
// standard error, in ms of the monotonic clock (for `perf record -k
// CLOCK_MONOTONIC` to find what the game did meanwhile).
double fLongestHeld(const std::string& name, const std::vector<double>& changes) {
    double longest = 0, from = 0;
    for (size_t i = 1; i < changes.size(); ++i)
        if (changes[i] - changes[i - 1] > longest) {
            longest = changes[i] - changes[i - 1];
            from = changes[i - 1];
        }
    std::fprintf(stderr, "%s: longest held %.1f ms from %.1f\n", name.c_str(), longest, from);
    return longest;
}

struct KS_LEVEL {
    int columns = 0, rows = 0;
    double cellW = 0, cellH = 0, baseX = 0, baseY = 0;
    int blockX = 0, blockY = 0, shiftX = 0, shiftY = 0;
    std::vector<int> types;  // 100 full, 101 empty, 103 shown from the start
    double fX(int column) const { return baseX + cellW * (column + 0.5) - (blockX > 0 ? column / blockX : 0) * shiftX; }
    double fY(int row) const { return baseY + cellH * (row + 0.5) - (blockY > 0 ? row / blockY : 0) * shiftY; }
};

bool fReadLevel(const fs::path& file, KS_LEVEL& level) {
    pugi::xml_document document;
    if (!document.load_file(file.c_str())) return false;
    const pugi::xml_node settings = document.child("level").child("settings");
    double px = 0, py = 0;
    if (std::sscanf(settings.attribute("elSize").value(), "%lf %lf", &level.cellW, &level.cellH) != 2 ||
        std::sscanf(settings.attribute("grid").value(), "%d %d", &level.columns, &level.rows) != 2 ||
        std::sscanf(settings.attribute("block").value(), "%d %d", &level.blockX, &level.blockY) != 2 ||
        std::sscanf(settings.attribute("shiftBlock").value(), "%d %d", &level.shiftX, &level.shiftY) != 2 ||
        std::sscanf(settings.attribute("position").value(), "%lf %lf", &px, &py) != 2)
        return false;
    const auto axis = [](int grid, int block, double cell, int shift) {
        const int per = block > 0 ? block : grid;
        const int blocks = block > 0 ? grid / block + (grid % block ? 1 : 0) : 1;
        return int(per * cell * blocks - (blocks + 1.0) * shift);
    };
    const int width = axis(level.columns, level.blockX, level.cellW, level.shiftX);
    const int height = axis(level.rows, level.blockY, level.cellH, level.shiftY);
    level.baseX = px - width * 0.5 - level.shiftX;
    level.baseY = py - height * 0.5 - level.shiftY;
    for (const pugi::xml_node cell : document.child("level").child("gElements").children("c"))
        level.types.push_back(cell.attribute("type").as_int());
    return int(level.types.size()) == level.columns * level.rows;
}

class KC_PLAYER {
public:
    KC_PLAYER(BenchOutside& outside, KC_WATCHER& watcher) : mOutside(outside), mWatcher(watcher) {}
    void fMove(double x, double y, double settleMs = 40) {
        mWatcher.fAim(x, y);
        fSleepMs(settleMs);
    }
    void fButton(bool down, int button = 1) { mOutside.fButton(down, button); }
    // A click at a point of game space; the time of the press.
    double fClick(double x, double y, int button = 1) {
        fMove(x, y);
        const double at = fNowMs();
        fButton(true, button);
        fSleepMs(30);
        fButton(false, button);
        return at;
    }
    // A drag from one point to another over `ms`.
    void fDrag(double x0, double y0, double x1, double y1, double ms) {
        fMove(x0, y0);
        fButton(true);
        const double start = fNowMs();
        for (double t = 0; t < 1.0; t = (fNowMs() - start) / ms) {
            mWatcher.fAim(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
            fSleepMs(4);
        }
        fMove(x1, y1, 30);
        fButton(false);
    }

private:
    BenchOutside& mOutside;
    KC_WATCHER& mWatcher;
};

// Solved as a player who knows it: each row's runs of full cells, one drag
// each, but the last cell, which is clicked; the time of that press.
double fSolve(KC_PLAYER& player, const KS_LEVEL& level) {
    int lastRow = -1, lastColumn = -1;
    for (int i = level.rows * level.columns - 1; i >= 0 && lastRow < 0; --i)
        if (level.types[size_t(i)] == 100) {
            lastRow = i / level.columns;
            lastColumn = i % level.columns;
        }
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.columns;) {
            if (level.types[size_t(r * level.columns + c)] != 100 || (r == lastRow && c == lastColumn)) {
                ++c;
                continue;
            }
            int end = c;
            while (end + 1 < level.columns && level.types[size_t(r * level.columns + end + 1)] == 100 &&
                   !(r == lastRow && end + 1 == lastColumn))
                ++end;
            player.fDrag(level.fX(c), level.fY(r), level.fX(end), level.fY(r), 60.0 + 12.0 * (end - c));
            c = end + 1;
        }
    return player.fClick(level.fX(lastColumn), level.fY(lastRow));
}

// The game's coordinates of what is pressed (game space, 1024 x 768).
struct KS_SPOT {
    double x, y;
};
constexpr KS_SPOT kPLAY{512, 424};
constexpr KS_SPOT kSHOP{59, 416};
constexpr KS_SPOT kSHOP_CLOSE{801, 172};
constexpr KS_SPOT kTROPHIES{59, 340};
constexpr KS_SPOT kBACK{59, 68};
constexpr KS_SPOT kNEXT_PACKS{873, 414};
constexpr KS_SPOT kPACK1{358, 384};
constexpr KS_SPOT kPACK3{666, 384};
constexpr KS_SPOT kLEVEL1{326, 259};
constexpr KS_SPOT kREST{kGAME_WIDTH / 2.0, kGAME_HEIGHT - 10.0};
// From the press on the picture's last cell to its result window at rest:
// the shine sweeps it, then the window slides in.
constexpr const char* kWON = "result window (won)";
constexpr const char* kWON_FIRST = "result window (first 5x5 won)";
constexpr double kFINISH_MS = 5000.0;

// The result window's "next level" button, read from the build's content
// (the window's place plus the button's), so that builds whose window
// stands elsewhere compare.
KS_SPOT fFinishNextSpot(const fs::path& resources) {
    KS_SPOT spot{238, 654};
    KEL::KC_ZIP_READER archive;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (archive.fRead((resources / "data/share/main/other").string(), "window_gp_finish.xml",
                      game::GG_SETTINGS::kARCHIVE_PASSWORD, data, size) != 1)
        return spot;
    const std::unique_ptr<uint8_t[]> owned(data);
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return spot;
    const pugi::xml_node window = document.child("window");
    double wx = 0, wy = 0, bx = 0, by = 0;
    const pugi::xml_node button = window.child("GUI").find_child_by_attribute("BUTTON5", "ID", "1");
    if (std::sscanf(window.attribute("_position").value(), "%lf %lf", &wx, &wy) == 2 &&
        std::sscanf(button.child_value("POSITION"), "%lf %lf", &bx, &by) == 2)
        spot = {wx + bx, wy + by};
    return spot;
}

// Each change's figures, in the order a run meets them.
struct KT_FIGURES {
    std::vector<std::pair<std::string, std::vector<double>>> changes;
    std::vector<double>& operator[](const std::string& name) {
        for (auto& [known, values] : changes)
            if (known == name) return values;
        changes.emplace_back(name, std::vector<double>());
        return changes.back().second;
    }
};

// One start of the game, played through; the figures of this run are
// appended. False when the game or its window never showed.
// With firstWin only the first picture is played, and won, after the title.
bool fRun(const std::string& game, const fs::path& resources, const fs::path& prepared, int run, bool cold,
          bool firstWin, KT_FIGURES& held, KT_FIGURES& resident, std::vector<double>& drag, KT_FIGURES& toResult) {
    const fs::path folder = fs::temp_directory_path() / ("screens_bench_" + std::to_string(run));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::create_directory_symlink(resources, folder / "Resources");
    fs::copy(prepared, folder / "xdg", fs::copy_options::recursive);
    const fs::path marks = folder / "milestones.txt";
    const double spawned = fNowMs();
    std::vector<std::string> environment{"NONOGRAM_MILESTONES=" + marks.string(),
                                         "XDG_DATA_HOME=" + (folder / "xdg").string()};
    // Without a sound device the game asks the player to confirm it goes
    // on silent, which would stop the run: the null device stands in.
    if (!std::getenv("ALSOFT_DRIVERS")) environment.push_back("ALSOFT_DRIVERS=null");
    // The code a software rasteriser compiles for each set of states is
    // kept on disk between starts; an empty cache is a first start.
    if (cold) environment.push_back("MESA_SHADER_CACHE_DIR=" + (folder / "shader_cache").string());
    const pid_t pid = BenchChild::fSpawn(game, {}, folder.string(), environment);
    BenchOutside outside;
    KS_PLACE place;
    const bool found = pid > 0 && outside.fWaitFor(pid, place, BenchChild::fNowMicros() + 60000000LL, 2);
    bool ok = found;
    if (found) {
        KC_WATCHER watcher(place);
        KC_PLAYER player(outside, watcher);
        // The title after the splash: the fade from the loading screen and
        // the title's slide-in, to a moment after it takes input (the
        // loading screen itself passes no moves on, so its cursor stays).
        long long title = -1;
        while ((title = BenchChild::fMilestone(marks, "title")) < 0 && fNowMs() - spawned < 60000) fSleepMs(20);
        fSleepMs(400);
        // A window manager may have moved or grown the window since it showed.
        if (outside.fFind(pid, place)) watcher.fSetPlace(place);
        // The milestones count microseconds of the same monotonic clock.
        const double titleMs = double(title) / 1000.0;
        if (!firstWin)
            held["title after the splash"].push_back(
                fLongestHeld("title after the splash", watcher.fChanges(titleMs - 500, fNowMs())));
        const auto change = [&](const std::string& name, KS_SPOT spot, double ms) {
            const double at = player.fClick(spot.x, spot.y);
            player.fMove(kREST.x, kREST.y, ms);
            held[name].push_back(fLongestHeld(name, watcher.fChanges(at - 20, fNowMs())));
        };
        // From the press on a picture's last cell the pointer keeps
        // trembling where it is, so every frame the game shows until its
        // result window is up shows the cursor somewhere new.
        const auto timeWin = [&](const char* name, double won) {
            fSleepMs(kFINISH_MS);
            // The press starts the first frame counted: one the game kept
            // on screen across it counts from there.
            std::vector<double> shown = watcher.fChanges(won, fNowMs());
            shown.insert(shown.begin(), won);
            held[name].push_back(fLongestHeld(name, shown));
            const long long result = BenchChild::fMilestone(marks, "result");
            if (result >= 0) toResult[name].push_back(double(result) / 1000.0 - won);
        };
        // A picture's cells filled by drags, each with its flash, up to the
        // press on its last cell; then its win. The screen is read over the
        // whole board meanwhile, where the cursor stays: a reading window
        // that followed the pointer counts no change at each of its moves,
        // and a drag moves it every few milliseconds, so the frames shown
        // then went unseen and showed as one frame held for up to 100 ms.
        const auto solve = [&](const char* filling, const char* name, const KS_LEVEL& level) {
            watcher.fWatchArea(level.fX(0) - 40, level.fY(0) - 30, level.fX(level.columns - 1) + 48,
                               level.fY(level.rows - 1) + 40);
            const double from = fNowMs();
            const double won = fSolve(player, level);
            watcher.fWatchAim();
            held[filling].push_back(fLongestHeld(filling, watcher.fChanges(from, won)));
            timeWin(name, won);
        };
        if (firstWin) {
            // The first picture of the first pack won straight after the
            // start, before any other screen drew what its win draws.
            KS_LEVEL first;
            player.fClick(kPLAY.x, kPLAY.y);
            player.fMove(kREST.x, kREST.y, 1500);
            player.fClick(kPACK1.x, kPACK1.y);
            player.fMove(kREST.x, kREST.y, 1500);
            player.fClick(kLEVEL1.x, kLEVEL1.y);
            player.fMove(kREST.x, kREST.y, 2500);
            if (fReadLevel(resources / "data/share/levels/pack0/level01.xml", first))
                solve("cells filled (first 5x5)", kWON_FIRST, first);
            else ok = false;
            BenchChild::fStop(pid);
            fs::remove_all(folder);
            return ok;
        }
        resident["at the title"].push_back(double(BenchChild::fResidentKb(pid)) / 1024.0);
        change("pack menu", kPLAY, 1500);
        change("shop", kSHOP, 1200);
        change("shop closed", kSHOP_CLOSE, 1200);
        change("trophies", kTROPHIES, 1200);
        change("trophies closed", kBACK, 1200);
        // Back at the title: the pack menu again, its second page.
        change("pack menu (again)", kPLAY, 1500);
        change("pack menu, next page", kNEXT_PACKS, 1200);
        change("level list", kPACK3, 1500);
        change("picture entered (first)", kLEVEL1, 2500);
        resident["in the 20x20 picture"].push_back(double(BenchChild::fResidentKb(pid)) / 1024.0);
        KS_LEVEL level;
        if (fReadLevel(resources / "data/share/levels/pack3/level01.xml", level)) {
            // Dragging back and forth across the board without a press
            // changes nothing but the highlight and the cursor.
            const double from = fNowMs();
            for (int pass = 0; pass < 4; ++pass) {
                const int row = 3 + pass * 4;
                watcher.fWatchArea(level.fX(0) - 40, level.fY(row) - 30, level.fX(level.columns - 1) + 40,
                                   level.fY(row) + 30);
                const double start = fNowMs();
                for (double t = 0; t < 1.0; t = (fNowMs() - start) / 1500.0) {
                    watcher.fAim(level.fX(0) + (level.fX(level.columns - 1) - level.fX(0)) * (pass % 2 ? 1 - t : t),
                                 level.fY(row));
                    fSleepMs(4);
                }
            }
            const std::vector<double> changes = watcher.fChanges(from, fNowMs());
            watcher.fWatchAim();
            for (size_t i = 1; i < changes.size(); ++i) drag.push_back(changes[i] - changes[i - 1]);
            solve("cells filled (20x20)", kWON, level);
            player.fMove(kREST.x, kREST.y, 500);
            change("picture entered (next)", fFinishNextSpot(resources), 2500);
            // The next picture lost: empty cells filled until the errors
            // reach the limit, then the questions.
            KS_LEVEL next;
            if (fReadLevel(resources / "data/share/levels/pack3/level02.xml", next)) {
                double lost = 0;
                int wrong = 0;
                for (int i = 0; i < next.rows * next.columns && wrong < 12; ++i)
                    if (next.types[size_t(i)] == 101) {
                        lost = player.fClick(next.fX(i % next.columns), next.fY(i / next.columns));
                        ++wrong;
                        fSleepMs(120);
                    }
                player.fMove(kREST.x, kREST.y, 2000);
                held["questions (lost)"].push_back(
                    fLongestHeld("questions (lost)", watcher.fChanges(lost - 200, fNowMs())));
            }
        } else {
            ok = false;
        }
    }
    BenchChild::fStop(pid);
    fs::remove_all(folder);
    return ok;
}

// The floor's round: a bare SDL and GL program drawing its own cursor at
// the pointer every 60th of a second, watched as the win is, for as long.
// Its longest held frame; -1 when its window never showed.
double fFloorRun(const std::string& floor, int run) {
    const fs::path folder = fs::temp_directory_path() / ("screens_bench_floor_" + std::to_string(run));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const pid_t pid = BenchChild::fSpawn(floor, {"--follow"}, folder.string(), {});
    BenchOutside outside;
    KS_PLACE place;
    double longest = -1;
    if (pid > 0 && outside.fWaitFor(pid, place, BenchChild::fNowMicros() + 20000000LL, 2)) {
        KC_WATCHER watcher(place);
        fSleepMs(500);
        // A window manager may have moved or grown it since it showed.
        if (outside.fFind(pid, place)) watcher.fSetPlace(place);
        watcher.fAim(kGAME_WIDTH / 2.0, kGAME_HEIGHT / 2.0);
        fSleepMs(300);
        const double from = fNowMs();
        fSleepMs(kFINISH_MS);
        std::vector<double> shown = watcher.fChanges(from, fNowMs());
        shown.insert(shown.begin(), from);
        longest = fLongestHeld("floor", shown);
    }
    BenchChild::fStop(pid);
    fs::remove_all(folder);
    return longest;
}

double fAt(std::vector<double> values, double share) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * share))];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--prepare") return fPrepare();
    bool cold = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--cold") cold = true;
        else args.emplace_back(argv[i]);
    }
    const int runs = !args.empty() ? std::max(1, std::atoi(args[0].c_str())) : 3;
    const fs::path here = fs::absolute(fs::path(argv[0])).parent_path();
    // Another build's game may be named, to compare; its Resources beside it.
    const std::string game = args.size() > 1 ? fs::absolute(args[1]).string()
                                             : (here.parent_path() / "nonogram").string();
    const fs::path resources = fs::path(game).parent_path() / "Resources";
    const std::string floor = (here / "bench_startup_floor").string();
    if (!fs::exists(game) || !fs::exists(resources) || !fs::exists(floor)) {
        std::fprintf(stderr, "missing %s, %s or %s: build the game and the benches first\n", game.c_str(),
                     resources.c_str(), floor.c_str());
        return 2;
    }
    if (!BenchOutside().fReady()) {
        std::fprintf(stderr, "no X server with XTest in DISPLAY\n");
        return 2;
    }
    // The player, made once in a process of its own drawing offscreen.
    const fs::path prepared = fs::temp_directory_path() / "screens_bench_player";
    fs::remove_all(prepared);
    fs::create_directories(prepared);
    const fs::path work = fs::temp_directory_path() / "screens_bench_prepare";
    fs::remove_all(work);
    fs::create_directories(work);
    fs::create_directory_symlink(resources, work / "Resources");
    const pid_t maker = BenchChild::fSpawn(fs::absolute(argv[0]).string(), {"--prepare"}, work.string(),
                                           {"XDG_DATA_HOME=" + prepared.string(), "SDL_VIDEODRIVER=offscreen"});
    int status = 0;
    if (maker <= 0 || waitpid(maker, &status, 0) != maker || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the player could not be made\n");
        return 1;
    }
    fs::remove_all(work);
    KT_FIGURES held, resident, toResult;
    std::vector<double> drag, floorHeld;
    // The game and the floor take turns, so that both meet the same load.
    for (int run = 0; run < runs; ++run) {
        if (!fRun(game, resources, prepared, run, cold, true, held, resident, drag, toResult))
            std::fprintf(stderr, "run %d (first win) did not finish\n", run + 1);
        if (!fRun(game, resources, prepared, run, cold, false, held, resident, drag, toResult))
            std::fprintf(stderr, "run %d did not finish\n", run + 1);
        const double floorLongest = fFloorRun(floor, run);
        if (floorLongest >= 0) floorHeld.push_back(floorLongest);
        else std::fprintf(stderr, "floor round %d did not show its window\n", run + 1);
    }
    fs::remove_all(prepared);
    std::printf("longest held frame of each screen change, seen from outside (ms; median, min-max of %d runs)%s\n",
                runs, cold ? ", each start with an empty shader cache" : "");
    std::printf("aim: none over 50; the pointer moves every %.0f ms all along\n", kMOVE_MS);
    std::printf("floor (bare SDL+GL window drawing its own cursor, in turn with the game): %.1f  (%.1f-%.1f)\n",
                fAt(floorHeld, 0.5), fAt(floorHeld, 0.0), fAt(floorHeld, 1.0));
    std::printf("(result windows: from the press on the picture's last cell to the screen at rest)\n");
    for (const auto& [name, values] : toResult.changes)
        std::printf("time from that press to the %s come in: %.1f ms  (%.1f-%.1f)\n", name.c_str(), fAt(values, 0.5),
                    fAt(values, 0.0), fAt(values, 1.0));
    for (const auto& [name, values] : held.changes)
        std::printf("  %-28s %7.1f  (%.1f-%.1f)\n", name.c_str(), fAt(values, 0.5), fAt(values, 0.0), fAt(values, 1.0));
    for (const auto& [name, values] : resident.changes)
        std::printf("resident %-22s %6.1f MB (median; %.1f-%.1f)\n", name.c_str(), fAt(values, 0.5), fAt(values, 0.0),
                    fAt(values, 1.0));
    const long over = std::count_if(drag.begin(), drag.end(), [](double v) { return v > kTWO_SLOTS_MS; });
    std::printf("dragging across the 20x20 picture, intervals between shown frames: p50 %.1f p99 %.1f max %.1f ms, "
                "over %.0f ms: %ld of %zu\n",
                fAt(drag, 0.5), fAt(drag, 0.99), fAt(drag, 1.0), kTWO_SLOTS_MS, over, drag.size());
    return 0;
}
