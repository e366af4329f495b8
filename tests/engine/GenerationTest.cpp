// Generated games at every level: the start position, the solved grid, the
// difficulty of the puzzle and what the board holds and reports afterwards.

#include "BoardSearchTestAccess.h"
#include "BoardSolver.h"
#include "Cell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using eng::Board;
using eng::CellInfo;
using Access = eng::BoardSearchTestAccess;

namespace {

struct LevelCase {
    char const* name;
    Board::GameLevel level;
};

std::ostream& operator<<(std::ostream& out, LevelCase const& c) {
    return out << c.name;
}

// Every row, column and square of the solved grid holds 1..9 once.
bool isValidSolvedGrid(eng_priv::MasterSolution& master) {
    for (int unit = 0; unit < 9; ++unit) {
        bool inRow[10] = {}, inColumn[10] = {}, inSquare[10] = {};
        for (int i = 0; i < 9; ++i) {
            int const r = master.getValue(unit * 9 + i);
            int const c = master.getValue(i * 9 + unit);
            int const s = master.getValue((unit / 3 * 3 + i / 3) * 9 + unit % 3 * 3 + i % 3);
            if (r < 1 || r > 9 || c < 1 || c > 9 || s < 1 || s > 9 || inRow[r] || inColumn[c] ||
                inSquare[s]) {
                return false;
            }
            inRow[r] = inColumn[c] = inSquare[s] = true;
        }
    }
    return true;
}

// Runs a level's techniques on the givens alone: true when they leave no cell
// with more than one candidate.
bool decides(Board& board, eng_priv::BoardSnapshot const& start, Board::GameLevel level) {
    std::unique_ptr<eng_priv::BoardSnapshot> copy(start.cloneCells());
    eng_priv::BoardSolver solver(Access::getSmartness(level));
    EXPECT_TRUE(Access::fullResolvePotentials(board, &solver, copy.get()));
    return copy->isDeterministic();
}

class GenerationTest : public ::testing::TestWithParam<LevelCase> {};

// A few seeded games per level: one report, two positions, givens from a
// valid solved grid, and a puzzle that the level's techniques decide and the
// next lower level's do not.
TEST_P(GenerationTest, GeneratesAPuzzleOfTheLevel) {
    Board::GameLevel const level = GetParam().level;
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        eng::RecordingObserver observer;
        Board board(&observer);  // the first board of the process seeds rand itself
        srand(seed);
        ASSERT_TRUE(board.newGame(level));

        EXPECT_EQ(1, observer.cellsChanged);
        EXPECT_EQ(81u, observer.lastCellCount);
        EXPECT_EQ(0, observer.others);
        EXPECT_EQ(Board::gpUserFills, Access::phase(board));
        EXPECT_EQ(level, Access::level(board));
        EXPECT_GE(Access::games(board), 0);
        EXPECT_LE(Access::games(board), 14);

        ASSERT_EQ(2u, Access::snapshots(board).size());
        eng_priv::BoardSnapshot* const start = Access::snapshots(board).top();
        Access::snapshots(board).pop();
        eng_priv::BoardSnapshot const& base = Access::top(board);
        Access::snapshots(board).push(start);
        for (eng_priv::Cell const& cell : base.m_cells) {
            EXPECT_EQ(0, cell.m_value);
            EXPECT_EQ(9, cell.m_countOfPotentials);
        }

        eng_priv::MasterSolution& master = Access::master(board);
        ASSERT_TRUE(master.existsSolutionSnapshot());
        EXPECT_TRUE(isValidSolvedGrid(master));
        int givens = 0;
        for (eng_priv::Cell const& cell : start->m_cells) {
            if (cell.m_value != 0) {
                ++givens;
                EXPECT_EQ(master.getValue(cell.m_liniarAddress), cell.m_value);
                EXPECT_EQ(CellInfo::vtPivot, cell.m_valueType);
            } else {
                // The player's rule list is empty: every digit stays a candidate.
                EXPECT_EQ(9, cell.m_countOfPotentials);
            }
        }
        EXPECT_TRUE(start->m_guess == eng_priv::Guess(-1, 0));

        if (level == Board::lvlCompleted) {
            EXPECT_EQ(81, givens);
        } else {
            EXPECT_LT(givens, 81);
            EXPECT_TRUE(decides(board, *start, level));
            if (level != Board::lvlVeryEasy) {
                EXPECT_FALSE(decides(board, *start, Access::getLowerGameLevel(level)));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GenerationTest,
                         ::testing::Values(LevelCase{"Completed", Board::lvlCompleted},
                                           LevelCase{"VeryEasy", Board::lvlVeryEasy},
                                           LevelCase{"Easy", Board::lvlEasy},
                                           LevelCase{"Medium", Board::lvlMedium},
                                           LevelCase{"Hard", Board::lvlHard}),
                         [](::testing::TestParamInfo<LevelCase> const& info) {
                             return std::string(info.param.name);
                         });

// The start position's pencil marks come from the player's rules applied to
// the givens alone.
TEST(GenerationRulesTest, StartPositionUsesThePlayersRules) {
    Board board(nullptr);
    srand(11);
    Access::customRules(board) = {eng::rlSingles};
    ASSERT_TRUE(board.newGame(Board::lvlMedium));
    eng_priv::BoardSnapshot& start = Access::top(board);
    std::unique_ptr<eng_priv::BoardSnapshot> expected(start.cloneCells());
    eng_priv::BoardSolver singles(std::list<eng::Rules>{eng::rlSingles});
    ASSERT_TRUE(Access::fullResolvePotentials(board, &singles, expected.get()));
    for (int a = 0; a < 81; ++a) {
        for (int v = 1; v <= 9; ++v) {
            EXPECT_EQ(expected->m_cells[a].isPotentialValue(v), start.m_cells[a].isPotentialValue(v))
                << "cell " << a << " digit " << v;
        }
    }
}

// The effort counts describe the last newGame alone: a board that generated
// a game before reports what a fresh board reports for the same seed, at
// least one master attempt and one filling; a user-edit game spends nothing.
TEST(GenerationEffortTest, CountsTheLastGameOnly) {
    Board fresh(nullptr);
    srand(5);
    ASSERT_TRUE(fresh.newGame(Board::lvlHard));
    Board reused(nullptr);
    srand(6);
    ASSERT_TRUE(reused.newGame(Board::lvlHard));
    srand(5);
    ASSERT_TRUE(reused.newGame(Board::lvlHard));

    EXPECT_GE(fresh.getMasterAttempts(), Access::games(fresh) + 1);
    EXPECT_GE(fresh.getFillings(), 1);
    EXPECT_EQ(fresh.getMasterAttempts(), reused.getMasterAttempts());
    EXPECT_EQ(fresh.getFillings(), reused.getFillings());

    ASSERT_TRUE(reused.newGame(Board::lvlUsrEdit));
    EXPECT_EQ(0, reused.getMasterAttempts());
    EXPECT_EQ(0, reused.getFillings());
}

}  // namespace
