#pragma once

#include <string>

#include "game/profile/GG_SAVE_LAYOUT.h"

namespace game {

// The players an end of the game could not save in the user folder, kept
// in the temporary folder ($TMPDIR, else /tmp) as
// "<product>-players.save.<n>.bak", <product> being the user folder's last
// name, with "<that>.folder" beside it naming the user folder they belong
// to; the next start on that folder takes the newest of them back.
//
// Only a regular file of this user's, named for this folder, newer than the
// players file and readable whole is taken, so another user's file, another
// folder's players or a damaged copy never replaces a player's progress.
// Loader thread or main thread; never both at once.
class GG_RESCUE {
public:
    // The rescue's name in the temporary folder before its number.
    static std::string fBaseName(const std::string& folder);
    // Writes the bytes (never over another file), and, when the next start
    // may take them back by itself (the session had read the folder's
    // players), the note of the folder; the rescue's path, or empty when
    // nothing could be written.
    static std::string fWrite(const std::string& folder, const std::string& bytes, bool takeBack);
    // Puts the newest waiting rescue of the folder in place of its
    // "players.save", the old file kept first beside it as
    // "players.save.<n>.bak", and removes the rescue. The words for the
    // player, or empty when nothing was taken.
    static std::string fTake(const std::string& folder, const GG_SAVE_LAYOUT& layout);
};

}  // namespace game
