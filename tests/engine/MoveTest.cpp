// The move core (which validator, solver and value type each move cause
// gets), the cell pickers and their shuffle, and the move search with its
// retractions, on positions built by hand.

#include "BoardSearchTestAccess.h"
#include "Cell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using eng::Board;
using eng::BoardSearchTestAccess;
using eng::CellInfo;
using Access = eng::BoardSearchTestAccess;

namespace {

// Sets a cell's candidates to the digits written, e.g. "12".
void setCandidates(eng_priv::Cell& cell, std::string const& digits) {
    cell.m_countOfPotentials = 0;
    for (int v = 1; v <= 9; ++v) {
        bool const has = digits.find(char('0' + v)) != std::string::npos;
        cell.m_potentials[v - 1] = has;
        cell.m_countOfPotentials += has ? 1 : 0;
    }
}

bool everyCellHasACandidate(eng_priv::BoardSnapshot const& position) {
    for (eng_priv::Cell const& cell : position.m_cells) {
        if (cell.m_countOfPotentials < 1) {
            return false;
        }
    }
    return true;
}

// Cells 0, 1 and 2 of row 0 share the two candidates 1 and 2: the position has
// no solution, and the solver sees it as soon as it looks at the row.
void makeRowZeroUnsolvable(eng_priv::BoardSnapshot& position) {
    for (int a = 0; a < 3; ++a) {
        setCandidates(position.m_cells[a], "12");
    }
}

// Every row, column and square of the values holds 1..9 once.
bool isValidCompleteGrid(eng_priv::BoardSnapshot const& position) {
    for (int unit = 0; unit < 9; ++unit) {
        bool inRow[10] = {}, inColumn[10] = {}, inSquare[10] = {};
        for (int i = 0; i < 9; ++i) {
            int const r = position.m_cells[unit * 9 + i].m_value;
            int const c = position.m_cells[i * 9 + unit].m_value;
            int const s = position.m_cells[(unit / 3 * 3 + i / 3) * 9 + unit % 3 * 3 + i % 3].m_value;
            if (r < 1 || r > 9 || c < 1 || c > 9 || s < 1 || s > 9 || inRow[r] || inColumn[c] ||
                inSquare[s]) {
                return false;
            }
            inRow[r] = inColumn[c] = inSquare[s] = true;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Move causes
// ---------------------------------------------------------------------------

struct CauseCase {
    char const* name;
    Board::MoveCause cause;
    CellInfo::ValueType valueType;
    bool validated;        // smrtOptimised must accept the move first
    bool levelTechniques;  // narrowed by a fixed list, not by the player's (empty) rules
};

std::ostream& operator<<(std::ostream& out, CauseCase const& c) {
    return out << c.name;
}

class MoveCauseTest : public ::testing::TestWithParam<CauseCase> {
protected:
    MoveCauseTest() : board(nullptr) {
        Access::createWord(board);
        Access::enter(board, Board::gpUserFills, Board::lvlMedium);
        Access::customRules(board).clear();
    }
    Board board;
};

// Each cause gets its validator, its value type and its solver: the fixed
// lists take the placed digit out of the row, an empty player's list leaves it.
TEST_P(MoveCauseTest, PicksValidatorSolverAndValueType) {
    CauseCase const& c = GetParam();
    std::unique_ptr<eng_priv::BoardSolver> validator;
    std::unique_ptr<eng_priv::BoardSolver> solver;
    CellInfo::ValueType valueType = CellInfo::vtNone;
    Access::getMoveRequirements(board, c.cause, validator, solver, valueType);
    EXPECT_EQ(c.validated, validator != nullptr);
    EXPECT_NE(nullptr, solver);
    EXPECT_EQ(c.valueType, valueType);

    ASSERT_TRUE(Access::tryPotentialValue(board, 0, 5, c.cause));
    ASSERT_EQ(2u, Access::snapshots(board).size());
    eng_priv::BoardSnapshot& top = Access::top(board);
    EXPECT_EQ(5, top.m_cells[0].m_value);
    EXPECT_EQ(c.valueType, top.m_cells[0].m_valueType);
    EXPECT_TRUE(top.m_guess == eng_priv::Guess(0, 5));
    EXPECT_EQ(!c.levelTechniques, top.m_cells[1].isPotentialValue(5));
}

// Regression: a user-edit value that already was its cell's only candidate
// skipped the validator, so two equal digits could enter one row. Values
// taken from a solved grid keep the shortcut.
TEST_P(MoveCauseTest, ValidatesEvenAValueThatIsTheOnlyCandidate) {
    CauseCase const& c = GetParam();
    eng_priv::BoardSnapshot& base = Access::top(board);
    setCandidates(base.m_cells[0], "5");
    setCandidates(base.m_cells[1], "5");

    EXPECT_EQ(!c.validated, Access::tryPotentialValue(board, 0, 5, c.cause));
    EXPECT_EQ(c.validated ? 1u : 2u, Access::snapshots(board).size());
}

// A digit that is no longer a candidate is refused and adds no position.
TEST_P(MoveCauseTest, RefusesADigitThatIsNotACandidate) {
    setCandidates(Access::top(board).m_cells[40], "1234");
    EXPECT_FALSE(Access::tryPotentialValue(board, 40, 5, GetParam().cause));
    EXPECT_EQ(1u, Access::snapshots(board).size());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, MoveCauseTest,
    ::testing::Values(
        CauseCase{"MasterGeneration", Board::mcMasterGeneration, CellInfo::vtPivot, false, true},
        CauseCase{"FillPivotsWithGameLevelRules", Board::mcFillPivotsWithGameLevelRules,
                  CellInfo::vtPivot, false, true},
        CauseCase{"FillPivotsWithUserRules", Board::mcFillPivotsWithUserRules, CellInfo::vtPivot,
                  false, false},
        CauseCase{"StepForwardFromMaster", Board::mcStepForwardFromMaster, CellInfo::vtEngineMove,
                  false, false},
        CauseCase{"UserMoveFromMaster", Board::mcUserMoveFromMaster, CellInfo::vtUserMove, false,
                  false},
        CauseCase{"UserMoveNoMaster", Board::mcUserMoveNoMaster, CellInfo::vtUserMove, true, false},
        CauseCase{"StepForwardGeneration", Board::mcStepForwardGeneration, CellInfo::vtEngineMove,
                  true, false}),
    [](::testing::TestParamInfo<CauseCase> const& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Cell pickers
// ---------------------------------------------------------------------------

struct PickCase {
    char const* name;
    bool hard;
    std::vector<std::pair<int, char const*>> cells;  // address and candidates, in list order
    int expected;                                      // address of the picked cell
};

std::ostream& operator<<(std::ostream& out, PickCase const& c) {
    return out << c.name;
}

class PickerTest : public ::testing::TestWithParam<PickCase> {};

// The picker chooses the expected cell of the list.
TEST_P(PickerTest, PicksTheExpectedCell) {
    PickCase const& c = GetParam();
    eng_priv::BoardSnapshot position;
    std::vector<eng_priv::Cell*> cells;
    for (auto const& entry : c.cells) {
        setCandidates(position.m_cells[entry.first], entry.second);
        cells.push_back(&position.m_cells[entry.first]);
    }
    eng_priv::Cell* picked =
        c.hard ? Access::pickHardToResolveCell(cells) : Access::pickEasyToResolveCell(cells);
    ASSERT_NE(nullptr, picked);
    EXPECT_EQ(c.expected, picked->m_liniarAddress);
}

INSTANTIATE_TEST_SUITE_P(
    Pickers, PickerTest,
    ::testing::Values(
        PickCase{"EasyOneAfterTwo", false, {{3, "12"}, {4, "123"}, {5, "7"}}, 5},
        PickCase{"EasyFirstThree", false, {{3, "1234"}, {4, "123"}, {5, "456"}}, 4},
        PickCase{"EasyOnlyFours", false, {{3, "1234"}, {4, "2345"}}, 3},
        PickCase{"HardFirstNine", true, {{3, "12345"}, {4, "123456789"}, {5, "123456789"}}, 4},
        PickCase{"HardLastOfTwoEights", true, {{3, "12345678"}, {4, "1234"}, {5, "23456789"}}, 5},
        PickCase{"HardEightBeforeSeven", true, {{3, "1234567"}, {4, "12345678"}}, 4},
        PickCase{"HardGreatestUnitTotal", true, {{20, "12"}, {80, "1234"}, {72, "1234"}, {0, "1234"}},
                 72},
        // Regression: read literally, the first cell always won the totals
        // step; the earliest cell with the greatest total must win.
        PickCase{"HardTieKeepsEarlier", true, {{20, "12"}, {80, "1234"}, {60, "1234"}}, 80},
        PickCase{"HardOnlySingles", true, {{7, "1"}, {8, "2"}}, 7}),
    [](::testing::TestParamInfo<PickCase> const& info) { return std::string(info.param.name); });

// The shuffle before picking draws n - 1 numbers and swaps element i with the
// element numbered by the i-th draw modulo i + 1.
TEST(ShuffleTest, DrawsOneNumberPerElementAfterTheFirst) {
    eng_priv::BoardSnapshot position;
    std::vector<eng_priv::Cell*> cells;
    for (eng_priv::Cell& cell : position.m_cells) {
        cells.push_back(&cell);
    }
    srand(2024);
    std::vector<eng_priv::Cell*> expected(cells);
    for (std::size_t i = 1; i < expected.size(); ++i) {
        std::swap(expected[i], expected[rand() % (i + 1)]);
    }
    int const nextDraw = rand();

    // With nine candidates everywhere the master search's picker takes the
    // first cell of the shuffled list.
    srand(2024);
    EXPECT_EQ(expected.front(), Access::pickCellForResolving(cells, Board::gpGenMaster));
    EXPECT_EQ(nextDraw, rand());
}

// ---------------------------------------------------------------------------
// Move search
// ---------------------------------------------------------------------------

class MoveSearchTest : public ::testing::Test {
protected:
    MoveSearchTest() : board(nullptr) {
        srand(99);
        board.newGame(Board::lvlUsrEdit);
    }
    bool stepForward() {
        return Access::generateMove(board, Board::mcStepForwardGeneration);
    }
    Board board;
};

// In a user-edit game the search fills a whole valid grid one engine move at a
// time, also after more than 100 probes in all: each step counts its own.
TEST_F(MoveSearchTest, FillsAValidGridInAUserEditGame) {
    for (int step = 0; step < 81; ++step) {
        ASSERT_TRUE(stepForward()) << "step " << step;
        eng_priv::Guess const& guess = Access::top(board).m_guess;
        EXPECT_EQ(CellInfo::vtEngineMove, Access::top(board).m_cells[guess.getLiniarAddress()].m_valueType);
    }
    EXPECT_TRUE(isValidCompleteGrid(Access::top(board)));
    for (int i = 0; i < 40; ++i) {
        delete Access::snapshots(board).top();
        Access::snapshots(board).pop();
    }
    for (int step = 0; step < 40; ++step) {
        ASSERT_TRUE(stepForward()) << "step " << step << " after more than 100 probes";
    }
    EXPECT_TRUE(isValidCompleteGrid(Access::top(board)));
}

// When the first position itself has no solution the search gives up: no
// move, nothing taken back, every cell keeps a candidate.
TEST_F(MoveSearchTest, GivesUpWhenTheFirstPositionHasNoSolution) {
    makeRowZeroUnsolvable(Access::top(board));
    EXPECT_FALSE(stepForward());
    ASSERT_EQ(1u, Access::snapshots(board).size());
    EXPECT_TRUE(everyCellHasACandidate(Access::top(board)));
}

// A pencil-mark position that fails at once is taken back with the entry
// beneath it; the entry's digit is crossed out below and the step succeeds.
TEST_F(MoveSearchTest, TakesBackEntriesThatAdmitNoSolution) {
    ASSERT_TRUE(Access::tryPotentialValue(board, 40, 5, Board::mcUserMoveNoMaster));
    std::unique_ptr<eng_priv::BoardSnapshot> marks(Access::top(board).cloneCells());
    marks->m_guess = Access::top(board).m_guess;
    makeRowZeroUnsolvable(*marks);
    Access::push(board, std::move(marks));

    EXPECT_TRUE(stepForward());
    ASSERT_EQ(2u, Access::snapshots(board).size());
    eng_priv::BoardSnapshot* top = Access::snapshots(board).top();
    Access::snapshots(board).pop();
    eng_priv::BoardSnapshot& base = Access::top(board);
    Access::snapshots(board).push(top);
    EXPECT_FALSE(base.m_cells[40].isPotentialValue(5));
    EXPECT_EQ(8, base.m_cells[40].m_countOfPotentials);
    EXPECT_EQ(CellInfo::vtEngineMove, top->m_cells[top->m_guess.getLiniarAddress()].m_valueType);
}

// Regression: crossing a refuted entry out of the first position could leave a
// cell there without any candidate; the candidate stays and the search ends.
TEST_F(MoveSearchTest, KeepsTheLastCandidateOfTheFirstPosition) {
    setCandidates(Access::top(board).m_cells[40], "5");
    ASSERT_TRUE(Access::tryPotentialValue(board, 40, 5, Board::mcUserMoveNoMaster));
    std::unique_ptr<eng_priv::BoardSnapshot> marks(Access::top(board).cloneCells());
    marks->m_guess = Access::top(board).m_guess;
    makeRowZeroUnsolvable(*marks);
    Access::push(board, std::move(marks));

    EXPECT_FALSE(stepForward());
    ASSERT_EQ(1u, Access::snapshots(board).size());
    EXPECT_TRUE(everyCellHasACandidate(Access::top(board)));
    EXPECT_TRUE(Access::top(board).m_cells[40].isPotentialValue(5));
}

// Regression: a position the search did not derive from the one below (put
// back by redo or read from a file) stopped the program when taken back; now
// the search ends as no move and leaves it in place.
TEST_F(MoveSearchTest, StopsAtAPositionNotDerivedFromTheOneBelow) {
    struct Case {
        char const* name;
        eng_priv::Guess guess;
    };
    for (Case const& c : {Case{"empty guess", eng_priv::Guess(-1, 0)},
                          Case{"address out of range", eng_priv::Guess(81, 3)},
                          Case{"value out of range", eng_priv::Guess(4, 10)},
                          Case{"value crossed out below", eng_priv::Guess(40, 5)}}) {
        SCOPED_TRACE(c.name);
        board.newGame(Board::lvlUsrEdit);
        Access::top(board).m_cells[40].removePotentialValue(5, true);
        std::unique_ptr<eng_priv::BoardSnapshot> odd(Access::top(board).cloneCells());
        odd->m_guess = c.guess;
        makeRowZeroUnsolvable(*odd);
        eng_priv::BoardSnapshot* const oddPosition = odd.get();
        Access::push(board, std::move(odd));

        EXPECT_FALSE(stepForward());
        ASSERT_EQ(2u, Access::snapshots(board).size());
        EXPECT_EQ(oddPosition, &Access::top(board));
        EXPECT_TRUE(everyCellHasACandidate(Access::top(board)));
    }
}

int probedCells(Board const& board) {
    std::string const stats = board.statistics();
    return std::stoi(stats.substr(stats.find("Cells = ") + 8));
}

// A master attempt ends as failed at its 101st probe, even when that probe
// placed a value, which stays on the stack.
TEST(MasterSearchTest, FailsAtTheHundredAndFirstProbe) {
    Board board(nullptr);  // the first board of the process seeds rand itself
    srand(5);
    Access::createWord(board);
    Access::enter(board, Board::gpGenMaster, Board::lvlEasy);
    ASSERT_TRUE(Access::generateMasterSolution(board));
    ASSERT_GE(probedCells(board), 81);
    ASSERT_LE(probedCells(board), 100);

    // Start over on the base board; the attempt's probe count runs on.
    Access::deleteAllButOneSnapshots(board);
    std::size_t before = 0;
    int probesBefore = 0;
    do {
        before = Access::snapshots(board).size();
        probesBefore = probedCells(board);
    } while (Access::generateMove(board, Board::mcMasterGeneration));
    EXPECT_EQ(101, probedCells(board));
    EXPECT_EQ(100, probesBefore) << "the failing search made a single probe";
    EXPECT_EQ(before + 1, Access::snapshots(board).size());
}

}  // namespace
