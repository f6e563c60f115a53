// A press's cells opened through the board's one road: judged in path
// order, each given its reveal sound and a later reveal time, then the win
// checked; opening every full cell goes the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pugixml.hpp>

#include "BoardFixture.h"
#include "game/board/GG_PROCESS.h"
#include "game/product/GG_SOUND_GROUP.h"

using game::GG_ELEMENT;
using game::GG_PROCESS;

namespace {

// Records each judge hook as text, so one string compare checks a whole press. A right or wrong
// verdict logs "R" or "W", then the cell's row and column digits and a space. Each win check logs
// "| ". For example, row 0, column 4 judged right logs "R04 ".
struct Judge : GG_PROCESS::cJudge {
    void fOnCellRight(GG_ELEMENT& cell) override { mLog += "R" + fName(cell); }
    void fOnCellWrong(GG_ELEMENT& cell) override { mLog += "W" + fName(cell); }
    void fCheckWin() override { mLog += "| "; }
    static std::string fName(const GG_ELEMENT& cell) {
        return std::to_string(cell.fGetRow()) + std::to_string(cell.fGetColumn()) + " ";
    }
    std::string mLog;
};

// Builds a one-row-set level whose grid comes from the row strings: the first row's length gives
// the column count and the number of strings gives the row count. So {"#.#x#"} gives grid="5 1".
struct Board {
    explicit Board(const std::vector<std::string>& rows) {
        const std::string settings = R"(elSize="30 30" grid=")" + std::to_string(rows[0].size()) + " " +
                                     std::to_string(rows.size()) +
                                     R"(" block="5 5" shiftBlock="-4 -4" position="400 300" bonuses="0")";
        EXPECT_TRUE(doc.load_string(boardtest::fLevel(settings, rows).c_str()));
        EXPECT_TRUE(numbers.load_string(boardtest::kNUMBERS));
        // The layout is loaded first because the board is then loaded against its address.
        EXPECT_TRUE(layout.fLoad(doc.document_element().child("settings")));
        EXPECT_TRUE(board.fLoad(doc.document_element().child("gElements"), &layout, numbers.document_element()));
        // The judge is attached after loading, so every press below reports to it.
        board.mJudge = &judge;
    }
    pugi::xml_document doc;
    pugi::xml_document numbers;
    game::GG_BOARD_LAYOUT layout;
    GG_PROCESS board;
    Judge judge;
};

}  // namespace

TEST(GG_PROCESS_CLICK, APathIsJudgedInOrderThenTheWinIsChecked) {
    Board b({"#.#x#"});
    // Press at column 4, release at column 0, with the fill tool. The path runs 04, 03, 02, 01,
    // 00. Cell 03 is the 'x' cell and logs nothing. Cell 01 is empty and gets filled, so it is
    // judged wrong.
    b.board.fOnClick(0, 4, 0, 0, true);
    EXPECT_EQ(b.judge.mLog, "R04 R02 W01 R00 | ") << "from the press cell on; the fixed cell is skipped";
    EXPECT_EQ(b.board.fGetCell(0, 4)->mRevealSound, game::GG_SOUND::kCELL_FULL);
    EXPECT_EQ(b.board.fGetCell(0, 1)->mRevealSound, game::GG_SOUND::kCELL_ERROR);
    b.judge.mLog.clear();
    b.board.fOnClick(0, 0, 0, 4, false);
    EXPECT_EQ(b.judge.mLog, "| ") << "open cells are not judged again";
}

TEST(GG_PROCESS_CLICK, LaterCellsOfAPathWaitOneStepMoreEachAndSkippedCellsTakeNoStep) {
    Board b({"....", "#..."});
    b.board.mRevealStep = 0.1f;
    // Opens (0,1) first so the second path meets a cell that is already open. With a 0.1 step, the
    // path 00..03 gives delays of 0, then a skip, then 0.1 and 0.2.
    b.board.fOnClick(0, 1, 0, 1, false);
    b.board.fOnClick(0, 0, 0, 3, false);
    EXPECT_FLOAT_EQ(b.board.fGetCell(0, 0)->fGetRevealDelay(), 0.0f);
    EXPECT_FLOAT_EQ(b.board.fGetCell(0, 2)->fGetRevealDelay(), 0.1f) << "the open cell took no step";
    EXPECT_FLOAT_EQ(b.board.fGetCell(0, 3)->fGetRevealDelay(), 0.2f);
    EXPECT_EQ(b.board.fGetCell(0, 3)->mRevealSound, game::GG_SOUND::kCELL_EMPTY);
    EXPECT_TRUE(b.board.fGetCell(0, 3)->fIsRevealed()) << "revealed at once, shown later";
    EXPECT_TRUE(b.board.fGetCell(0, 3)->fIsWaiting());
}

TEST(GG_PROCESS_CLICK, OpeningEveryFullCellJudgesEachAsAFillPress) {
    Board b({"##.", ".#."});
    // One press comes first, then the log is cleared so only fRevealAllFull's entries remain.
    // Those are the two closed full cells, each judged and followed by its own win check.
    b.board.fOnClick(1, 1, 1, 1, true);
    b.judge.mLog.clear();
    b.board.fRevealAllFull();
    EXPECT_EQ(b.judge.mLog, "R00 | R01 | ");
    EXPECT_DOUBLE_EQ(b.board.fGetProgress(), 1.0);
    EXPECT_FALSE(b.board.fGetCell(0, 2)->fIsRevealed());
}
