// Loads and lays out a 20 x 20 level, draws it, then reveals every cell in
// random order with the clue crossing updated after each reveal. Prints the
// load time in milliseconds, the time per reveal in microseconds and the
// time to draw the opened board (cells, on the recording renderer).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "bench/BenchFrame.h"
#include "engine/platform/KC_RANDOM.h"
#include "engine/render/KC_RENDER.h"
#include "game/board/GG_BOARD_LAYOUT.h"
#include "game/board/GG_PROCESS.h"
#include "host/recording/RecordingDevice.h"

namespace {

using Clock = std::chrono::steady_clock;

// Builds a 20 x 20 level of 400 cells. Each cell is written as type 100 with probability 0.55 and
// as type 101 otherwise, so every run has a different board while the whole sequence is fixed by
// the engine's seed.
std::string fLevelText(std::mt19937& random) {
    std::string xml =
        "<level><settings elSize=\"28 28\" grid=\"20 20\" block=\"5 5\" shiftBlock=\"-3 -3\" position=\"600 450\" "
        "bonuses=\"3\"><block/><selection/><selection_yes/><selection_no/></settings><gElements>";
    std::bernoulli_distribution full(0.55);
    for (int i = 0; i < 400; ++i) xml += full(random) ? "<c type=\"100\"/>" : "<c type=\"101\"/>";
    return xml + "</gElements></level>";
}

// The clue settings are the same for every run, so main parses them once and passes their root to
// each board load.
const char* const kNUMBERS =
    "<numbers>"
    "<numbersLeft font=\"clues\" font_color=\"FF000000\" font_cross=\"FF808080\" interval=\"16\" shift_first=\"14 14\"/>"
    "<numbersUp font=\"clues\" font_color=\"FF000000\" font_cross=\"FF808080\" interval=\"16\" shift_first=\"14 14\"/>"
    "</numbers>";

}  // namespace

int main() {
    constexpr int kRUNS = 200;
    KEL::KC_RANDOM engineRandom(0);
    KEL::KC_RENDER render;
    render.fSetDevice(new host::RecordingDevice);
    if (render.fInit(nullptr, 0.1f, 0.0f) != 1) return 1;
    KEL::kcRENDER = &render;
    double drawSeconds = 0.0;
    // The level texts and the reveal orders all draw from this one engine, so seed 20 reproduces
    // every run.
    std::mt19937 random(20);
    double loadSeconds = 0.0;
    double revealSeconds = 0.0;
    long reveals = 0;
    pugi::xml_document numbers;
    numbers.load_string(kNUMBERS);
    for (int run = 0; run < kRUNS; ++run) {
        const std::string text = fLevelText(random);
        // The load time covers XML parsing as well as layout and board loading.
        const auto loadStart = Clock::now();
        pugi::xml_document doc;
        if (!doc.load_string(text.c_str())) return 1;
        game::GG_BOARD_LAYOUT layout;
        game::GG_PROCESS board;
        if (!layout.fLoad(doc.document_element().child("settings"))) return 1;
        if (!board.fLoad(doc.document_element().child("gElements"), &layout, numbers.document_element())) return 1;
        loadSeconds += std::chrono::duration<double>(Clock::now() - loadStart).count();

        std::vector<game::GG_ELEMENT*> order;
        for (const auto& cell : board.fGetCells()) order.push_back(cell.get());
        // Shuffling keeps the timing from depending on row-major order.
        std::shuffle(order.begin(), order.end(), random);
        const auto revealStart = Clock::now();
        // Each cell is revealed as its own fullness, so no move is a mistake. A progress other
        // than 1.0 afterwards makes the program exit with 1.
        for (game::GG_ELEMENT* cell : order) board.fRevealCell(*cell, cell->fIsFull(), 0.0f);
        revealSeconds += std::chrono::duration<double>(Clock::now() - revealStart).count();
        reveals += static_cast<long>(order.size());
        if (board.fGetProgress() != 1.0) return 1;

        // Resources are loaded before the draw timer starts and released after it stops, so the
        // draw figure counts only the submission.
        board.fLoadResources(nullptr);
        const auto drawStart = Clock::now();
        bench::fBeginFrame(render);
        board.fDraw();
        render.fEndFrame();
        drawSeconds += std::chrono::duration<double>(Clock::now() - drawStart).count();
        board.fReleaseResources();
    }
    // The global renderer pointer is cleared before render goes out of scope.
    KEL::kcRENDER = nullptr;
    std::printf("20 x 20 level: load and layout %.3f ms, reveal with crossing %.2f us per cell, "
                "draw of the opened board %.3f ms (%d runs)\n",
                loadSeconds * 1000.0 / kRUNS, revealSeconds * 1e6 / static_cast<double>(reveals),
                drawSeconds * 1000.0 / kRUNS, kRUNS);
    return 0;
}
