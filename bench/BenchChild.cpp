/*
 * Starts, watches and stops the programs a bench measures from outside, through POSIX spawn,
 * signals and Linux /proc. fSpawn returns the pid that fStop and fResidentKb take. fWaitMilestone
 * polls the game's milestones file against a deadline on fNowMicros, the clock the milestones use.
 */
#include "bench/BenchChild.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

extern char** environ;

namespace bench {

long long BenchChild::fNowMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

pid_t BenchChild::fSpawn(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                         const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    // Pointers are taken only once env is complete, so no later growth can move the strings they
    // point into.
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

void BenchChild::fStop(pid_t pid) {
    // Never -1 or 0: those would signal every process or the whole group.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    // Waiting reaps the child, so fStop returns only after it has ended and leaves no zombie.
    waitpid(pid, &status, 0);
}

long long BenchChild::fResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    return -1;
}

bool BenchChild::fGameAndFloor(int argc, char** argv, const char* more, std::string& game, std::string& floor) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <game> <floor> %s\n", argv[0], more);
        return false;
    }
    game = std::filesystem::absolute(argv[1]).string();
    floor = std::filesystem::absolute(argv[2]).string();
    return true;
}

long long BenchChild::fMilestone(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file);
    std::string key;
    long long at = 0;
    // Entries are a name then a time; the first match wins, and a malformed pair ends the read.
    while (in >> key >> at)
        if (key == name) return at;
    return -1;
}

long long BenchChild::fWaitMilestone(const std::filesystem::path& file, const std::string& name, long long deadline) {
    while (fNowMicros() < deadline) {
        const long long at = fMilestone(file, name);
        if (at >= 0) return at;
        // The file is read again each half millisecond, since the game may still be writing it.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return -1;
}

}  // namespace bench
