/*
 * Appends each named milestone once to the file the environment names, stamped with monotonic
 * microseconds; the path is read once and cached, and an empty value counts as unset.
 */
#include "game/app/GG_MILESTONES.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace game {

namespace {
const char* fPath() {
    static const char* const path = std::getenv(GG_MILESTONES::kVARIABLE);
    return path && *path ? path : nullptr;
}
}  // namespace

bool GG_MILESTONES::fWanted() { return fPath() != nullptr; }

void GG_MILESTONES::fReach(const char* name) {
    const char* const path = fPath();
    static std::set<std::string> reached;
    // Duplicates write nothing because the set remembers names across calls; with no path, nothing
    // is recorded either.
    if (!path || !reached.insert(name).second) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, tv_sec 3 and tv_nsec 250000000 give 3250000.
    const long long micros = static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000;
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s %lld\n", name, micros);
        std::fclose(file);
    }
}

}  // namespace game
