// Fuzzes the players.save reader as a round trip in memory: the input is the
// file, read with each of the layouts an edition may run with; whatever was
// read is saved, must read back clean with the same players, and saved again
// must give the same bytes. A save always carries the best score and moves
// the settings to the version that reads it, so the file is read back with
// that version. Half the inputs are checked against a content (a template
// of two packs): what was mended must read back clean against it. No file
// is written.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "game/profile/KT_PLAYERS.h"

namespace {

// The template of a small content, for the layout's edition.
const game::GG_PLAYER& fContent(const game::GG_SAVE_LAYOUT& layout) {
    static std::unique_ptr<game::GG_PLAYER> made[2];
    std::unique_ptr<game::GG_PLAYER>& content = made[layout.mInApp ? 1 : 0];
    if (!content) {
        pugi::xml_document document;
        document.load_string(
            "<player name=\"player\"><playeritems><item name=\"errors\" count=\"3\"/>"
            "<item name=\"health\" count=\"5\"/><item name=\"start_hint\" count=\"3\"/></playeritems><packs>"
            "<pack id=\"0\" lock=\"0\" InAppKey=\"\"><level id=\"1\" lock=\"0\" file=\"level01.xml\"/>"
            "<level id=\"2\" file=\"level02.xml\"/><level id=\"3\" file=\"level03.xml\"/></pack>"
            "<pack id=\"1\" lock=\"1\" InAppKey=\"pack_1\"><level id=\"1\" file=\"level01.xml\"/>"
            "<level id=\"2\" file=\"level02.xml\"/></pack></packs>"
            "<health count=\"5\" time_refill_heart=\"1800\"/></player>");
        content = std::make_unique<game::GG_PLAYER>(layout);
        content->fLoadXml(document.document_element());
    }
    return *content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool inApp = size && (data[0] & 1);
    const game::GG_SAVE_LAYOUT layout{inApp, (size && (data[0] & 2)) ? game::GG_SAVE_LAYOUT::kOLD_VERSION
                                                                     : game::GG_SAVE_LAYOUT::kVERSION};
    const game::GG_PLAYER* content = (size && (data[0] & 4)) ? &fContent(layout) : nullptr;
    KEL::KT_PLAYERS list;
    list.fSetLayout(layout);
    list.fSetContent(content);
    list.fLoadBytes(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& player : list.fGetPlayers()) {
        player->fGetHealth().fUpdate();
        player->fGetTotalStars();
        player->fCountPerfectLevels();
    }
    const std::string saved = list.fSaveBytes();
    KEL::KT_PLAYERS back;
    back.fSetLayout({inApp, game::GG_SAVE_LAYOUT::kVERSION});
    back.fSetContent(content);
    // What was saved must read back clean and whole, and save as it was.
    if (!back.fLoadBytes(saved) || back.fGetNames() != list.fGetNames()) std::abort();
    if (back.fSaveBytes() != saved) std::abort();
    return 0;
}
