// Fuzzes the rules the board reads from the content: the input is read as
// "data/share/main/GameProcess settings.xml" (the points per full cell and
// per bonus, the hints) and as the effects file (the hint flight with its
// sprite and particles, the flying bonus), then a small picture is played by
// them: every full cell but the last opened, bonuses among them, every
// empty one opened wrongly, so that every score sum runs; the flight's
// pictures are loaded, the frame stepped and everything let go.
#include <cstdint>
#include <vector>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/platform/KC_RANDOM.h"
#include "game/board/GG_BOARD_LAYOUT.h"
#include "game/board/GG_GAMEPLAY.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Six by four, four bonuses among the full cells.
constexpr const char* kLEVEL = R"(<level><settings elSize="28 28" grid="6 4" block="5 5" shiftBlock="-3 -3"
  position="500 400" bonuses="4"><block/><selection/><selection_yes/><selection_no/></settings><gElements>
  <c type="100"/><c type="100"/><c type="101"/><c type="100"/><c type="100"/><c type="101"/>
  <c type="100"/><c type="100"/><c type="100"/><c type="100"/><c type="100"/><c type="100"/>
  <c type="101"/><c type="100"/><c type="100"/><c type="100"/><c type="100"/><c type="101"/>
  <c type="100"/><c type="101"/><c type="100"/><c type="101"/><c type="100"/><c type="100"/>
</gElements></level>)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::fScene();
    static KEL::KC_RANDOM random(1);
    KEL::kcRANDOM = &random;
    pugi::xml_document document;
    if (!fuzzsupport::fParse(data, size, document)) return 0;
    const pugi::xml_node root = document.document_element();

    // Without a repository the constructor reads nothing of its own.
    game::GG_GAMEPLAY gameplay(nullptr);
    gameplay.fReadSettings(root);
    gameplay.fReadEffects(root);
    gameplay.fSetErrorLimit(INT32_MAX);

    pugi::xml_document level, numbers;
    level.load_string(kLEVEL);
    numbers.load_string(fuzzsupport::kCLUE_NUMBERS);
    game::GG_BOARD_LAYOUT layout;
    if (!layout.fLoad(level.child("level").child("settings"))) return 0;
    game::GG_PROCESS& board = gameplay.fGetProcess();
    board.fReadEffects(root, layout);
    if (!board.fLoad(level.child("level").child("gElements"), &layout, numbers.child("numbers"))) return 0;
    // The last full cell stays closed: a won picture needs a player.
    const std::vector<game::GG_ELEMENT*> full = board.fGetFullCells();
    for (size_t i = 0; i + 1 < full.size(); ++i)
        board.fOnClick(full[i]->fGetRow(), full[i]->fGetColumn(), full[i]->fGetRow(), full[i]->fGetColumn(), true);
    for (int32_t row = 0; row < layout.mGrid.y; ++row)
        for (int32_t column = 0; column < layout.mGrid.x; ++column)
            if (game::GG_ELEMENT* cell = board.fGetCell(row, column); cell && !cell->fIsFull())
                board.fOnClick(row, column, row, column, true);
    gameplay.fUseHint();

    gameplay.fLoadResources();
    KEL::kfFRAME_DELTA = 0.05f;
    fuzzsupport::fBeginFrame();
    for (int i = 0; i < 4; ++i) {
        gameplay.fUpdate();
        gameplay.fDraw();
    }
    fuzzsupport::fEndFrame();
    gameplay.fReleaseResources();
    return 0;
}
