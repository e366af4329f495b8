// Play on games read from a file: whatever the reader takes must stay
// playable and savable, since the game file is outside input.

#include "Board.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace {

using eng::Board;

std::string write(Board& board) {
    std::ostringstream out;
    EXPECT_TRUE(board.serialize(out));
    return out.str();
}

bool read(Board& board, std::string const& bytes) {
    std::istringstream in(bytes);
    return board.serialize(in);
}

void putInt(std::string& bytes, std::size_t offset, int value) {
    std::uint32_t const bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes.at(offset + i) = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

// Offsets of the master solution's two counters in every game file.
std::size_t const kGuessesOffset = 16;
std::size_t const kProbedCellsOffset = 20;
// The largest counter value a file may bring.
int const kMaxStoredCount = 1000000000;

// Regression: a user-edit game loaded with its guess counter at the largest
// stored value counted on past it at the engine's next move, and the game
// then saved a file that the reader refused.
TEST(LoadedGamePlay, CountersAtTheFileLimitStaySavable) {
    Board fresh(nullptr);
    ASSERT_TRUE(fresh.newGame(Board::lvlUsrEdit));
    std::string bytes = write(fresh);
    putInt(bytes, kGuessesOffset, kMaxStoredCount);
    putInt(bytes, kProbedCellsOffset, kMaxStoredCount);

    Board board(nullptr);
    ASSERT_TRUE(read(board, bytes));
    ASSERT_TRUE(board.stepForward());
    std::string const saved = write(board);
    Board again(nullptr);
    EXPECT_TRUE(read(again, saved));
    EXPECT_EQ(write(again), saved);
}

}  // namespace
