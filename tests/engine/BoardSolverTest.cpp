// The solver around the techniques: its rule lists, binding a position,
// dispatch, the fixed-point walk, the full reset and the changed flag.

#include "BoardSolver.h"
#include "ExCellConflict.h"
#include "ExTupleConflict.h"
#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <list>
#include <random>
#include <vector>

using eng_priv::BoardSnapshot;
using eng_priv::BoardSolver;
using namespace solver_test;

namespace eng_priv {

// Reaches the solver's rule list and units for these tests.
struct BoardSolverTestAccess {
    static std::list<eng::Rules> const& rules(BoardSolver const& solver) { return solver.m_rules; }
    static Row& row(BoardSolver& solver, int i) { return solver.m_rows[i]; }
    static Column& column(BoardSolver& solver, int i) { return solver.m_columns[i]; }
    static Square& square(BoardSolver& solver, int i) { return solver.m_squares[i]; }
};

}  // namespace eng_priv

using eng_priv::BoardSolverTestAccess;

namespace {

char const* const kAll = "123456789";

struct SmartnessCase {
    char const* name;
    BoardSolver::Smartness smartness;
    std::list<eng::Rules> rules;
};

class SmartnessTest : public ::testing::TestWithParam<SmartnessCase> {};

// Each level installs its fixed list, in order.
TEST_P(SmartnessTest, InstallsItsRuleList) {
    BoardSolver solver(GetParam().smartness);
    EXPECT_EQ(GetParam().rules, BoardSolverTestAccess::rules(solver));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SmartnessTest,
    ::testing::Values(
        SmartnessCase{"VeryEasy", BoardSolver::smrtVeryEasy, {eng::rlSinglesRowColOnly}},
        SmartnessCase{"Easy", BoardSolver::smrtEasy, {eng::rlSingles}},
        SmartnessCase{"Medium", BoardSolver::smrtMedium, {eng::rlSingles, eng::rlDoubles}},
        SmartnessCase{"Hard",
                      BoardSolver::smrtHard,
                      {eng::rlSingles, eng::rlHiddenSingles, eng::rlDoubles, eng::rlHiddenDoubles,
                       eng::rlTriples, eng::rlQuads, eng::rlTransitiveDoubles, eng::rlLockedByRows,
                       eng::rlLockedByCols, eng::rlLockedBySquares}},
        SmartnessCase{"Optimised",
                      BoardSolver::smrtOptimised,
                      {eng::rlSingles, eng::rlDoubles, eng::rlTransitiveDoubles, eng::rlTriples}}),
    [](::testing::TestParamInfo<SmartnessCase> const& info) { return info.param.name; });

// A given list is kept as it is: order, repetitions and all.
TEST(BoardSolverTest, KeepsAGivenListUnchanged) {
    std::list<eng::Rules> const rules = {eng::rlQuads, eng::rlSingles, eng::rlQuads};
    BoardSolver solver(rules);
    EXPECT_EQ(rules, BoardSolverTestAccess::rules(solver));
}

// Binding fills each unit in unit order: a row by column, a column by row,
// a square in linear order.
TEST(BoardSolverTest, BindingFillsTheUnitsInUnitOrder) {
    BoardSnapshot position;
    BoardSolver solver(BoardSolver::smrtEasy);
    solver.init(position);
    int const square4[9] = {30, 31, 32, 39, 40, 41, 48, 49, 50};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(18 + k, BoardSolverTestAccess::row(solver, 2)[k]->m_liniarAddress);
        EXPECT_EQ(k * 9 + 2, BoardSolverTestAccess::column(solver, 2)[k]->m_liniarAddress);
        EXPECT_EQ(square4[k], BoardSolverTestAccess::square(solver, 4)[k]->m_liniarAddress);
    }
    EXPECT_EQ("square", BoardSolverTestAccess::square(solver, 4).name());
    EXPECT_EQ(4, BoardSolverTestAccess::square(solver, 4).id());
}

// Regression: a solver bound to a second position kept the first one's cells
// in its units (and overfilled them). One solver serving two positions in turn
// must work on the second alone.
TEST(BoardSolverTest, RebindingWorksOnTheNewPositionOnly) {
    auto first = makePosition(kAll, {{0, "=5"}});
    auto second = makePosition(kAll, {{80, "=3"}});
    std::unique_ptr<BoardSnapshot> firstBefore(first->cloneCells());
    BoardSolver solver(BoardSolver::smrtEasy);
    ASSERT_TRUE(solver.resolveRecursively(*first));
    std::unique_ptr<BoardSnapshot> firstAfter(first->cloneCells());

    EXPECT_TRUE(solver.resolveRecursively(*second));
    EXPECT_EQ(describe(removals(*firstAfter, *first)), describe({}))
        << "the first position was touched";
    EXPECT_EQ(20u, removals(*firstBefore, *first).size());
    auto const lost = removals(*makePosition(kAll, {{80, "=3"}}), *second);
    EXPECT_EQ(20u, lost.size());
    EXPECT_EQ("3", lost.at(8));
    EXPECT_EQ("3", lost.at(60));
    EXPECT_EQ(&second->m_cells[80], BoardSolverTestAccess::square(solver, 8)[8]);
}

// A rule value outside the sixteen stops the program.
TEST(BoardSolverDeathTest, UnknownRuleStops) {
    BoardSnapshot position;
    BoardSolver solver(std::list<eng::Rules>{});
    solver.init(position);
    EXPECT_DEATH(solver.resolve(static_cast<eng::Rules>(5)), "switch not is sync with enum");
    EXPECT_DEATH(solver.resolve(static_cast<eng::Rules>(6)), "switch not is sync with enum");
    EXPECT_DEATH(solver.resolve(static_cast<eng::Rules>(16384)), "switch not is sync with enum");
}

// A Smartness outside the five levels stops the program.
TEST(BoardSolverDeathTest, UnknownSmartnessStops) {
    EXPECT_DEATH(BoardSolver(static_cast<BoardSolver::Smartness>(5)), "switch out of sync");
}

// An empty list changes nothing, cell 0's changed flag included.
TEST(BoardSolverTest, EmptyListChangesNothing) {
    auto position = makePosition(kAll, {{0, "123*"}, {1, "=4"}, {2, "4"}});
    std::unique_ptr<BoardSnapshot> before(position->cloneCells());
    BoardSolver solver(std::list<eng::Rules>{});
    EXPECT_FALSE(solver.resolveRecursively(*position));
    EXPECT_EQ("(nothing)", describe(removals(*before, *position)));
    EXPECT_TRUE(position->m_cells[0].m_changed);
}

// The full reset rebuilds the candidates from the values alone: a filled cell
// keeps its value, type and only its value as candidate (and is flagged), an
// empty cell gets all nine back unflagged, and no peer is narrowed.
TEST(BoardSolverTest, FullResetRebuildsCandidatesFromValues) {
    auto position = makePosition("12", {{0, "=37"}, {1, "=5"}, {2, "4*"}});
    position->m_cells[0].m_valueType = eng::CellInfo::vtUserMove;
    BoardSolver solver(std::list<eng::Rules>{});
    EXPECT_FALSE(solver.fullResolvePotentials(*position));

    eng_priv::Cell const& filled = position->m_cells[0];
    EXPECT_EQ(3, filled.m_value);
    EXPECT_EQ(eng::CellInfo::vtUserMove, filled.m_valueType);
    EXPECT_EQ("3", candidates(filled));
    EXPECT_EQ(1, filled.m_countOfPotentials);
    EXPECT_TRUE(filled.m_changed);
    EXPECT_EQ("5", candidates(position->m_cells[1]));
    for (int a = 2; a < 81; ++a) {
        EXPECT_EQ(kAll, candidates(position->m_cells[a])) << a;
        EXPECT_EQ(9, position->m_cells[a].m_countOfPotentials) << a;
        EXPECT_FALSE(position->m_cells[a].m_changed) << a;
        EXPECT_EQ(a, position->m_cells[a].m_liniarAddress);
    }
}

// A run that changed something clears cell 0's flag only, even when cell 0
// itself lost a candidate; a run that changed nothing leaves it set.
TEST(BoardSolverTest, ChangedRunClearsTheFlagOfCellZeroOnly) {
    auto position = makePosition(kAll, {{5, "=9"}, {40, "56*"}});
    BoardSolver solver(BoardSolver::smrtEasy);
    EXPECT_TRUE(solver.resolveRecursively(*position));
    EXPECT_FALSE(position->m_cells[0].isPotentialValue(9));
    EXPECT_FALSE(position->m_cells[0].m_changed);
    EXPECT_TRUE(position->m_cells[1].m_changed);
    EXPECT_TRUE(position->m_cells[40].m_changed);

    position->m_cells[0].m_changed = true;
    EXPECT_FALSE(solver.resolveRecursively(*position));
    EXPECT_TRUE(position->m_cells[0].m_changed);
}

// The walk starts over after every change, so a removal made by the last
// rule still lets the first rule act on it: here the column rule leaves
// cell 9 with 6 alone, and the row rule must then take 6 from row 1.
TEST(BoardSolverTest, WalkStartsOverAfterEachChange) {
    auto position = makePosition(kAll, {{0, "=5"}, {9, "56"}});
    BoardSolver solver(std::list<eng::Rules>{eng::rlSinglesRowOnly, eng::rlSinglesColOnly});
    EXPECT_TRUE(solver.resolveRecursively(*position));
    EXPECT_EQ("6", candidates(position->m_cells[9]));
    for (int a = 10; a < 18; ++a) {
        EXPECT_FALSE(position->m_cells[a].isPotentialValue(6)) << a;
    }
    EXPECT_TRUE(position->m_cells[19].isPotentialValue(6)) << "square peers are not a rule here";
}

// A rule listed twice behaves like the list with it once at its first place.
TEST(BoardSolverTest, RepeatedRuleActsLikeItsFirstPlace) {
    std::mt19937 rng(11);
    for (int i = 0; i < 50; ++i) {
        auto const position = randomPosition(randomGrid(rng), rng);
        std::unique_ptr<BoardSnapshot> once(position->cloneCells());
        std::unique_ptr<BoardSnapshot> twice(position->cloneCells());
        bool const r1 =
            BoardSolver(std::list<eng::Rules>{eng::rlDoubles, eng::rlSingles, eng::rlHiddenSingles})
                .resolveRecursively(*once);
        bool const r2 =
            BoardSolver(std::list<eng::Rules>{eng::rlDoubles, eng::rlSingles, eng::rlDoubles,
                                              eng::rlHiddenSingles, eng::rlSingles})
                .resolveRecursively(*twice);
        EXPECT_EQ(r1, r2);
        EXPECT_EQ(once->dump(), twice->dump());
    }
}

// A position holding two contradictions: twin singles 5 in row 0 and four
// cells of row 4 confined to {2,5,8}. The first rule of the list decides which
// conflict is raised.
std::unique_ptr<BoardSnapshot> twoContradictions() {
    return makePosition(kAll,
                        {{0, "5"}, {1, "5"}, {36, "258*"}, {39, "25"}, {41, "58"}, {44, "28"}});
}

TEST(BoardSolverTest, RuleOrderDecidesTheConflict) {
    auto position = twoContradictions();
    EXPECT_THROW(BoardSolver(std::list<eng::Rules>{eng::rlSingles, eng::rlTriples})
                     .resolveRecursively(*position),
                 eng::ExCellConflict);
    position = twoContradictions();
    EXPECT_THROW(BoardSolver(std::list<eng::Rules>{eng::rlTriples, eng::rlSingles})
                     .resolveRecursively(*position),
                 eng::ExTupleConflict);
    position = twoContradictions();
    EXPECT_THROW(BoardSolver(BoardSolver::smrtOptimised).resolveRecursively(*position),
                 eng::ExCellConflict);
}

// The singles conflict names the second twin, which the first one emptied.
TEST(BoardSolverTest, SinglesConflictNamesTheEmptiedCell) {
    auto position = twoContradictions();
    try {
        BoardSolver(BoardSolver::smrtHard).resolveRecursively(*position);
        FAIL() << "no conflict";
    } catch (eng::ExCellConflict& e) {
        EXPECT_STREQ(
            "Conflict at cell index=1value=0details: All potential values were removed "
            "from this cell. There is no solution.",
            e.what());
    }
}

// An easy puzzle: from its givens alone the Easy list narrows every cell to
// the solution's digit, and Very Easy, without squares, narrows less.
TEST(BoardSolverTest, EasyListSolvesAnEasyPuzzle) {
    Grid const grid = baseGrid();
    std::string const puzzle =
        "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
    BoardSnapshot position;
    for (int a = 0; a < 81; ++a) {
        if (puzzle[a] != '0') {
            position.m_cells[a].m_value = puzzle[a] - '0';
        }
    }
    std::unique_ptr<BoardSnapshot> veryEasy(position.cloneCells());
    EXPECT_TRUE(BoardSolver(BoardSolver::smrtEasy).fullResolvePotentials(position));
    for (int a = 0; a < 81; ++a) {
        EXPECT_EQ(std::string(1, char('0' + grid[a])), candidates(position.m_cells[a])) << a;
    }
    EXPECT_TRUE(BoardSolver(BoardSolver::smrtVeryEasy).fullResolvePotentials(*veryEasy));
    EXPECT_FALSE(veryEasy->isDeterministic());
}

}  // namespace
