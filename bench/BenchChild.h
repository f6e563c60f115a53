#pragma once

// The programs a bench starts and watches from outside: the game, the floor
// programs and their neighbours, each in a folder of its own.
// Provides: a start with the bench's environment plus some variables, in a
// folder, standard error quieted; its end asked for and waited; its
// resident size; the game's milestones file read (NONOGRAM_MILESTONES, in
// microseconds of the monotonic clock) and that clock. Does not provide:
// anything of the X server (BenchOutside does that).

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

class BenchChild {
public:
    // Microseconds of the monotonic clock, the clock of the milestones.
    static long long fNowMicros();

    // The program started in `folder` with these arguments and the
    // environment plus `extra` ("NAME=value"); -1 when it could not start.
    static pid_t fSpawn(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                        const std::vector<std::string>& extra);
    // Asked to end and waited for; nothing for a pid that is not one.
    static void fStop(pid_t pid);
    // Resident size in kB; -1 where it cannot be read.
    static long long fResidentKb(pid_t pid);

    // The game and the floor program its bench compares with, from the
    // first two arguments, made absolute (each starts in a folder of its
    // own); false, the usage told with `more` arguments after them, when
    // they are not given.
    static bool fGameAndFloor(int argc, char** argv, const char* more, std::string& game, std::string& floor);

    // The milestone's time as written so far; -1 when not (yet) there.
    static long long fMilestone(const std::filesystem::path& file, const std::string& name);
    // The same, waited for until `deadline` (fNowMicros).
    static long long fWaitMilestone(const std::filesystem::path& file, const std::string& name, long long deadline);
};

}  // namespace bench
