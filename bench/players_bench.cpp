// The save file under load and under crashes.
//
// 1. Saves and loads 8 players that hold every pack and level record of the
//    default game (4 packs of 12 levels, items, hearts with queued refills,
//    statistics) and prints the milliseconds of each, as the median of 50.
// 2. Reading hostile and large files: players.save files of 3.3 MB and of
//    64 MiB (the reader's bound; the list keeps the first 10,000 players) whose players come in pairs of one long
//    name, all names sharing their first 11 characters (every second player
//    must be renamed, and every rename tries the same shortened names), and
//    a file of 10,000 ordinary players with every record of the default
//    game; then 10,000 players added one by one as new profiles are. Prints
//    the milliseconds of each.
// 3. Crash safety: a child process saves in a loop, each save a new
//    generation of the same players; the parent kills it at a random moment,
//    1,000 times. After each kill the file must load cleanly and hold one
//    whole generation, never a mix. Prints the count of intact loads.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/profile/KT_PLAYERS.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string fPlayerXml(int seed) {
    std::string text =
        "<player name=\"player " + std::to_string(seed) +
        "\" sound_volume=\"50\" music_volume=\"60\" passed_tutorial=\"true\" game_cursor=\"true\">"
        "<playeritems><item name=\"errors\" count=\"3\"/><item name=\"health\" count=\"8\"/>"
        "<item name=\"refill_health\" count=\"0\"/><item name=\"refill_hint\" count=\"1\"/>"
        "<item name=\"second_chance\" count=\"1\"/><item name=\"start_hint\" count=\"3\"/></playeritems><packs>";
    for (int pack = 0; pack < 4; ++pack) {
        text += "<pack id=\"" + std::to_string(pack) + "\">";
        for (int level = 1; level <= 12; ++level)
            text += "<level id=\"" + std::to_string(level) + "\" stars=\"" + std::to_string((level + seed) % 4) +
                    "\" lock=\"0\" best_time=\"" + std::to_string(30 + level) + ".5\" file=\"level" +
                    (level < 10 ? "0" : "") + std::to_string(level) + ".xml\"/>";
        text += "</pack>";
    }
    return text + "</packs><health increment=\"0\" count=\"8\" countdown=\"0\" time_refill_heart=\"1800\"/>"
                  "<statisctic health=\"2\" score=\"1234\" max_score=\"5678\" hint_use=\"9\" without_hint_max=\"4\" "
                  "without_hint=\"1\" without_error_max=\"6\" without_error=\"2\" bad_level_max=\"3\" bad_level=\"0\" "
                  "min_level_time=\"41.5\"/></player>";
}

// Eight full players; the generation is written into every score.
void fFill(KEL::KT_PLAYERS& list, int32_t generation) {
    for (int i = 0; i < 8; ++i) {
        pugi::xml_document document;
        document.load_string(fPlayerXml(i).c_str());
        auto player = std::make_unique<game::GG_PLAYER>();
        player->fLoadXml(document.document_element());
        player->fGetHealth().fUseHeart();
        player->fGetHealth().fUseHeart();
        player->fGetStatistic().mScore = generation;
        list.fAddPlayer(std::move(player));
    }
}

double fMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void fTimeSaveAndLoad(const std::string& folder) {
    KEL::KT_PLAYERS list;
    list.fLoad(folder);
    fFill(list, 1);
    std::vector<double> saves, loads;
    for (int run = 0; run < 50; ++run) {
        const auto start = Clock::now();
        if (!list.fSave(folder)) std::printf("save failed\n");
        const auto saved = Clock::now();
        KEL::KT_PLAYERS back;
        if (!back.fLoad(folder) || back.fGetCount() != 8) std::printf("load failed\n");
        const auto loaded = Clock::now();
        saves.push_back(std::chrono::duration<double, std::milli>(saved - start).count());
        loads.push_back(std::chrono::duration<double, std::milli>(loaded - saved).count());
    }
    const auto size = std::filesystem::file_size(folder + "/players.save");
    std::printf("8 players, %zu bytes: save %.3f ms, load %.3f ms (median of 50)\n", size_t(size), fMedian(saves),
                fMedian(loads));
}

double fMillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A name of 15 characters: the same 11, then the number in base 36.
std::wstring fAlikeName(uint32_t number) {
    std::wstring name = L"abcdefghijk";
    for (int i = 0; i < 4; ++i, number /= 36) name += L"0123456789abcdefghijklmnopqrstuvwxyz"[number % 36];
    return name;
}

// Times a load of the bytes written as folder's players.save.
void fTimeLoad(const std::string& folder, const std::string& bytes, const char* what) {
    {
        std::FILE* file = std::fopen((folder + "/players.save").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    KEL::KT_PLAYERS list;
    const auto start = Clock::now();
    list.fLoad(folder);
    const double ms = fMillisSince(start);
    std::printf("%s: %.1f MB, read in %.0f ms, %u players kept\n", what, double(bytes.size()) / 1e6, ms,
                list.fGetCount());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

// Pairs of alike long names up to about the size in bytes.
std::string fHostileBytes(uint64_t size) {
    KEL::KT_PLAYERS one;
    auto player = std::make_unique<game::GG_PLAYER>();
    player->fSetName(fAlikeName(0));
    one.fAddPlayer(std::move(player));
    one.fSetCurrent(nullptr);
    const std::string record = one.fSaveBytes().substr(5);
    const uint32_t count = static_cast<uint32_t>(size / record.size()) & ~1u;
    std::string bytes(1, '\0');
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    const size_t nameAt = 4;  // the name follows its length
    for (uint32_t i = 0; i < count; ++i) {
        std::string copy = record;
        const std::wstring name = fAlikeName(i / 2);
        for (size_t c = 0; c < name.size(); ++c) copy[nameAt + c] = static_cast<char>(name[c]);
        bytes += copy;
    }
    return bytes;
}

void fTimeLargeFiles(const std::string& folder) {
    fTimeLoad(folder, fHostileBytes(3300000), "hostile alike names");
    fTimeLoad(folder, fHostileBytes(KEL::KT_PLAYERS::kMAX_FILE_SIZE - 64), "hostile alike names");
    KEL::KT_PLAYERS ordinary;
    pugi::xml_document document;
    document.load_string(fPlayerXml(0).c_str());
    game::GG_PLAYER model;
    model.fLoadXml(document.document_element());
    const auto start = Clock::now();
    for (int i = 0; i < 10000; ++i) {
        auto player = std::make_unique<game::GG_PLAYER>(model);
        player->fSetName(L"player " + std::to_wstring(i));
        ordinary.fAddPlayer(std::move(player));
    }
    std::printf("10,000 players added one by one in %.0f ms\n", fMillisSince(start));
    fTimeLoad(folder, ordinary.fSaveBytes(), "10,000 ordinary players");
}

[[noreturn]] void fSaveForever(const std::string& folder) {
    KEL::KT_PLAYERS list;
    list.fLoad(folder);
    fFill(list, 0);
    for (int32_t generation = 1;; ++generation) {
        for (const auto& player : list.fGetPlayers()) player->fGetStatistic().mScore = generation;
        list.fSave(folder);
    }
}

// The file loads cleanly and every player carries the same generation,
// which is written to generation; false otherwise.
bool fIntact(const std::string& folder, int32_t& generation) {
    KEL::KT_PLAYERS list;
    if (!list.fLoad(folder) || list.fGetCount() != 8) return false;
    generation = list.fGetPlayers().front()->fGetStatistic().mScore;
    for (const auto& player : list.fGetPlayers())
        if (player->fGetStatistic().mScore != generation || player->fGetPacks().size() != 4) return false;
    return true;
}

void fCrashLoop(const std::string& folder, int kills) {
    {
        KEL::KT_PLAYERS first;
        first.fLoad(folder);
        fFill(first, 0);
        first.fSave(folder);
    }
    std::mt19937 random(12345);
    // The child needs a few milliseconds to start; the kills then fall at
    // random points of its saves.
    std::uniform_int_distribution<int> wait(2000, 20000);
    int intact = 0, newer = 0;
    int32_t last = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = fork();
        if (child == 0) fSaveForever(folder);
        usleep(static_cast<useconds_t>(wait(random)));
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        int32_t generation = -1;
        if (fIntact(folder, generation)) ++intact;
        if (generation != last) ++newer;
        last = generation;
        std::filesystem::remove(folder + "/players.save.tmp");
    }
    std::printf("crash safety: %d of %d loads intact after a kill (%d found a newer save than the kill before)\n",
                intact, kills, newer);
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    char pattern[] = "/tmp/players_bench_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return 1;
    const std::string folder = made;
    fTimeSaveAndLoad(folder);
    fTimeLargeFiles(folder);
    fCrashLoop(folder, kills);
    std::filesystem::remove_all(folder);
    return 0;
}
