// Each technique on small positions: which cells lose which digits, and where
// the technique must leave the position alone (gate closed, pattern
// incomplete, cells that share no unit). Unlisted cells hold the background
// candidates; "=5" is a cell filled with 5 and a trailing "*" sets the
// changed flag (see SolverTestSupport.h).

#include "BoardSolver.h"
#include "ExCellConflict.h"
#include "ExTupleConflict.h"
#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using eng_priv::BoardSolver;
using namespace solver_test;

namespace {

char const* const kAll = "123456789";
// With kNo5 as background, 5 appears only in the cells a case sets up, so every removal of 5 comes
// from the technique under test.
char const* const kNo5 = "12346789";

// One parameter set: a name that also names the gtest case, the rule to run once, the candidates
// every unlisted cell gets, the cells set apart, and the groups of digits expected to leave cells.
struct TechniqueCase {
    char const* name;
    eng::Rules rule;
    char const* background;
    std::vector<CellSetup> cells;
    std::vector<Loss> expected;  // empty: the rule removes nothing
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, TechniqueCase const& c) {
    return out << c.name;
}

class TechniqueTest : public ::testing::TestWithParam<TechniqueCase> {};

// One run of the rule removes exactly the expected candidates and reports
// whether it removed any.
TEST_P(TechniqueTest, RemovesExactlyTheExpectedCandidates) {
    TechniqueCase const& c = GetParam();
    auto position = makePosition(c.background, c.cells);
    std::unique_ptr<eng_priv::BoardSnapshot> before(position->cloneCells());

    BoardSolver solver(std::list<eng::Rules>{c.rule});
    solver.init(*position);
    bool const changed = solver.resolve(c.rule);

    auto const expected = expectedRemovals(c.expected);
    EXPECT_EQ(describe(expected), describe(removals(*before, *position)));
    EXPECT_EQ(!expected.empty(), changed);
    for (int a = 0; a < 81; ++a) {
        EXPECT_EQ(before->m_cells[a].m_value, position->m_cells[a].m_value)
            << "a technique placed a value";
    }
}

// The case names become test names, so each must be unique within its instantiation and use only
// letters, digits and underscores.
std::string caseName(::testing::TestParamInfo<TechniqueCase> const& info) {
    return info.param.name;
}

// Cell 40 holds 5; a row peer (36), a column peer (4), a square-only peer
// (30) and an unrelated cell (80) have the candidates 5 and 9.
std::vector<CellSetup> const kSinglePeers = {
    {40, "=5"}, {36, "59"}, {4, "59"}, {30, "59"}, {80, "59"}};

// Each singles level removes 5 only from the peers in its own units, so 80 never loses it. A lone
// candidate 5 in an empty cell 40 works like the value, and with no single present nothing
// changes.
INSTANTIATE_TEST_SUITE_P(
    Singles, TechniqueTest,
    ::testing::Values(
        TechniqueCase{"RowOnly", eng::rlSinglesRowOnly, kNo5, kSinglePeers, {{"5", {36}}}},
        TechniqueCase{"ColOnly", eng::rlSinglesColOnly, kNo5, kSinglePeers, {{"5", {4}}}},
        TechniqueCase{"SquareOnly", eng::rlSinglesSquareOnly, kNo5, kSinglePeers, {{"5", {30}}}},
        TechniqueCase{"RowColOnly", eng::rlSinglesRowColOnly, kNo5, kSinglePeers, {{"5", {36, 4}}}},
        TechniqueCase{"AllUnits", eng::rlSingles, kNo5, kSinglePeers, {{"5", {36, 4, 30}}}},
        TechniqueCase{"NakedSingleActsLikeAValue",
                      eng::rlSingles,
                      kNo5,
                      {{40, "5"}, {36, "59"}, {4, "59"}, {30, "59"}, {80, "59"}},
                      {{"5", {36, 4, 30}}}},
        TechniqueCase{"NoSingleNoChange", eng::rlSingles, kNo5, {{36, "59"}, {4, "59"}}, {}}),
    caseName);

// Two empty cells with the same pair clear both digits from every unit they share. Cells 0 and 2
// share row 0 and square 0, so 3 and 7 leave the row's other seven cells and the square's six
// cells outside that row. Cells 0 and 40 share nothing, {3,7} and {3,8} differ, and a cell filled
// with 3 is no partner even though it keeps 7.
INSTANTIATE_TEST_SUITE_P(
    Doubles, TechniqueTest,
    ::testing::Values(
        TechniqueCase{"RowOnly",
                      eng::rlDoubles,
                      kAll,
                      {{0, "37"}, {5, "37"}},
                      {{"37", {1, 2, 3, 4, 6, 7, 8}}}},
        TechniqueCase{"RowAndSquare",
                      eng::rlDoubles,
                      kAll,
                      {{0, "37"}, {2, "37"}},
                      {{"37", {1, 3, 4, 5, 6, 7, 8}}, {"37", {9, 10, 11, 18, 19, 20}}}},
        TechniqueCase{"SquareOnly",
                      eng::rlDoubles,
                      kAll,
                      {{0, "37"}, {10, "37"}},
                      {{"37", {1, 2, 9, 11, 18, 19, 20}}}},
        TechniqueCase{"ColumnAcrossSquares",
                      eng::rlDoubles,
                      kAll,
                      {{0, "37"}, {27, "37"}},
                      {{"37", {9, 18, 36, 45, 54, 63, 72}}}},
        TechniqueCase{"ColumnAndSquare",
                      eng::rlDoubles,
                      kAll,
                      {{0, "37"}, {9, "37"}},
                      {{"37", {18, 27, 36, 45, 54, 63, 72}}, {"37", {1, 2, 10, 11, 19, 20}}}},
        TechniqueCase{"NoSharedUnit", eng::rlDoubles, kAll, {{0, "37"}, {40, "37"}}, {}},
        TechniqueCase{"DifferentPairs", eng::rlDoubles, kAll, {{0, "37"}, {5, "38"}}, {}},
        TechniqueCase{"FilledCellIsNoPartner", eng::rlDoubles, kAll, {{0, "=37"}, {5, "37"}}, {}}),
    caseName);

// Three pairs {1,2}, {2,3}, {1,3} force 1, 2 and 3 into their cells, so those digits leave every
// unit holding all three: row 0 and square 0 for cells 0, 1, 2, only square 0 for 0, 10, 20, only
// column 0 for 0, 27, 54. A repeated shared digit, a cell outside the unit or a filled cell yields
// nothing.
INSTANTIATE_TEST_SUITE_P(TransitiveDoubles, TechniqueTest,
                         ::testing::Values(TechniqueCase{"RowAndSquare",
                                                         eng::rlTransitiveDoubles,
                                                         kAll,
                                                         {{0, "12"}, {1, "23"}, {2, "13"}},
                                                         {{"123", {3, 4, 5, 6, 7, 8}},
                                                          {"123", {9, 10, 11, 18, 19, 20}}}},
                                           TechniqueCase{"SquareOnly",
                                                         eng::rlTransitiveDoubles,
                                                         kAll,
                                                         {{0, "12"}, {10, "23"}, {20, "13"}},
                                                         {{"123", {1, 2, 9, 11, 18, 19}}}},
                                           TechniqueCase{"ColumnAcrossSquares",
                                                         eng::rlTransitiveDoubles,
                                                         kAll,
                                                         {{0, "12"}, {27, "23"}, {54, "13"}},
                                                         {{"123", {9, 18, 36, 45, 63, 72}}}},
                                           TechniqueCase{"AnyOrderInTheUnit",
                                                         eng::rlTransitiveDoubles,
                                                         kAll,
                                                         {{0, "13"}, {4, "12"}, {8, "23"}},
                                                         {{"123", {1, 2, 3, 5, 6, 7}}}},
                                           TechniqueCase{"OneSharedDigitIsNoChain",
                                                         eng::rlTransitiveDoubles,
                                                         kAll,
                                                         {{0, "12"}, {1, "13"}, {2, "14"}},
                                                         {}},
                                           TechniqueCase{"NoUnitSharedByAllThree",
                                                         eng::rlTransitiveDoubles,
                                                         kAll,
                                                         {{0, "12"}, {1, "23"}, {40, "13"}},
                                                         {}},
                                           TechniqueCase{"FilledCellBreaksTheChain",
                                                         eng::rlTransitiveDoubles,
                                                         kAll,
                                                         {{0, "12"}, {1, "=23"}, {2, "13"}},
                                                         {}}),
                         caseName);

// The changed flag on cell 0 opens row 0, column 0 and square 0. A flag on cell 5 alone opens row
// 0 but not square 0, so only the row loses the triple. A pivot needs exactly n candidates, so
// {1,2}, {2,3}, {1,3} is no naked triple. In Quad, square 0 holds only three of the four cells, so
// only the rest of row 0 loses 1 to 4.
INSTANTIATE_TEST_SUITE_P(
    NakedSubsets, TechniqueTest,
    ::testing::Values(
        TechniqueCase{"TripleInRowAndSquare",
                      eng::rlTriples,
                      kAll,
                      {{0, "123*"}, {1, "12"}, {2, "23"}},
                      {{"123", {3, 4, 5, 6, 7, 8}}, {"123", {9, 10, 11, 18, 19, 20}}}},
        TechniqueCase{"OnlyDirtyUnitsAreExamined",
                      eng::rlTriples,
                      kAll,
                      {{0, "123"}, {1, "12"}, {2, "23"}, {5, "123456789*"}},
                      {{"123", {3, 4, 5, 6, 7, 8}}}},
        TechniqueCase{"GateClosedWithoutChangedCell",
                      eng::rlTriples,
                      kAll,
                      {{0, "123"}, {1, "12"}, {2, "23"}},
                      {}},
        TechniqueCase{"TransitiveShapeIsNoNakedTriple",
                      eng::rlTriples,
                      kAll,
                      {{0, "12*"}, {1, "23"}, {2, "13"}},
                      {}},
        TechniqueCase{"FilledCellJoinsTheGroup",
                      eng::rlTriples,
                      kAll,
                      {{0, "123*"}, {1, "=1"}, {2, "23"}},
                      {{"123", {3, 4, 5, 6, 7, 8}}, {"123", {9, 10, 11, 18, 19, 20}}}},
        TechniqueCase{
            "QuadsIgnoreATriple", eng::rlQuads, kAll, {{0, "123*"}, {1, "12"}, {2, "23"}}, {}},
        TechniqueCase{"Quad",
                      eng::rlQuads,
                      kAll,
                      {{0, "1234*"}, {1, "12"}, {2, "34"}, {3, "14"}},
                      {{"1234", {4, 5, 6, 7, 8}}}},
        TechniqueCase{"QuadNeedsAFourCandidatePivot",
                      eng::rlQuads,
                      kAll,
                      {{0, "123*"}, {1, "24"}, {2, "14"}, {3, "34"}},
                      {}},
        TechniqueCase{"TriplesIgnoreAQuad",
                      eng::rlTriples,
                      kAll,
                      {{0, "1234*"}, {1, "12"}, {2, "34"}, {3, "14"}},
                      {}}),
    caseName);

// Column 3 holds 4 and 7 only in cells 21 and 57 (rows 2 and 6).
std::vector<CellSetup> hiddenPairColumn(char const* cell21, char const* cell57) {
    std::vector<CellSetup> cells = {{21, cell21}, {57, cell57}};
    // The remaining seven cells of column 3 lack 4 and 7, so only cells 21 and 57 can hold them.
    for (int a : {3, 12, 30, 39, 48, 66, 75}) {
        cells.push_back({a, "1235689"});
    }
    return cells;
}

// Row 0: cell 0 as given, the other eight cells as given.
std::vector<CellSetup> row0(char const* cell0, char const* others,
                           std::vector<CellSetup> extra = {}) {
    std::vector<CellSetup> cells = {{0, cell0}};
    for (int a = 1; a < 9; ++a) {
        cells.push_back({a, others});
    }
    // The extra setups come after the row's own, so applySetup runs them last and they replace the
    // content given to those cells.
    cells.insert(cells.end(), extra.begin(), extra.end());
    return cells;
}

// Only cell 0 holds 6 in row 0, so it drops 2 and 9 once its changed flag opens the gate. Cells 21
// {1,4,7} and 57 {4,5,7} are the only homes of 4 and 7, so they drop 1 and 5. Once 57 is down to
// the single 4, or filled, no combination containing it is tried. The triple and quad narrow the
// row's only holders of 1 to 3, or 1 to 4, to those digits.
INSTANTIATE_TEST_SUITE_P(
    HiddenSubsets, TechniqueTest,
    ::testing::Values(
        TechniqueCase{
            "HiddenSingle", eng::rlHiddenSingles, kAll, row0("269*", "12345789"), {{"29", {0}}}},
        TechniqueCase{
            "HiddenSingleGateClosed", eng::rlHiddenSingles, kAll, row0("269", "12345789"), {}},
        TechniqueCase{"HiddenDouble",
                      eng::rlHiddenDoubles,
                      kAll,
                      hiddenPairColumn("147*", "457"),
                      {{"1", {21}}, {"5", {57}}}},
        TechniqueCase{"SingleCandidateCellDropsTheCombination",
                      eng::rlHiddenDoubles,
                      kAll,
                      hiddenPairColumn("147*", "4"),
                      {}},
        TechniqueCase{"FilledCellDropsTheCombination",
                      eng::rlHiddenDoubles,
                      kAll,
                      hiddenPairColumn("147*", "=4"),
                      {}},
        TechniqueCase{"HiddenTriple",
                      eng::rlHiddenTriples,
                      kAll,
                      row0("125*", "456789", {{4, "236"}, {8, "137"}}),
                      {{"5", {0}}, {"6", {4}}, {"7", {8}}}},
        TechniqueCase{"HiddenQuad",
                      eng::rlHiddenQuads,
                      kAll,
                      row0("125*", "56789", {{2, "236"}, {4, "347"}, {6, "148"}}),
                      {{"5", {0}}, {"6", {2}}, {"7", {4}}, {"8", {6}}}}),
    caseName);

// Row 0 with digit 7 only in the cells at the given addresses; cell 1 changed.
std::vector<CellSetup> row0With7At(std::vector<int> const& holders) {
    // Cell 1 always carries the changed flag, which opens row 0, column 1 and square 0. The
    // holders keep all nine digits; every other row cell keeps all but 7.
    std::vector<CellSetup> cells;
    for (int a = 0; a < 9; ++a) {
        bool const holds = std::find(holders.begin(), holders.end(), a) != holders.end();
        std::string content = holds ? kAll : "12345689";
        cells.push_back({a, a == 1 ? content + "*" : content});
    }
    return cells;
}

// Square 4 with 2 only in its middle row (39, 41) and 8 only in its first
// column (30, 48); cell 39, in both, is changed.
std::vector<CellSetup> const kSquare4 = {{30, "13456789"},  {31, "1345679"}, {32, "1345679"},
                                        {39, "12345679*"}, {40, "1345679"}, {41, "12345679"},
                                        {48, "13456789"},  {49, "1345679"}, {50, "1345679"}};

// 7 confined to cells 0 and 2 lies in square 0 alone, so it leaves that square's six cells outside
// row 0. Nothing is expected with 7 only in cell 0, with 7 in cells 3 and 5 away from changed cell
// 1, or with no changed cell. ByCols does the same down column 0, where 7 stays only in cell 0 and
// the unlisted 18. In square 4, 2 and 8 leave the rest of row 4 and column 3.
INSTANTIATE_TEST_SUITE_P(
    LockedCandidates, TechniqueTest,
    ::testing::Values(
        TechniqueCase{"ByRows",
                      eng::rlLockedByRows,
                      kAll,
                      row0With7At({0, 2}),
                      {{"7", {9, 10, 11, 18, 19, 20}}}},
        TechniqueCase{"ByRowsLeavesAHiddenSingle", eng::rlLockedByRows, kAll, row0With7At({0}), {}},
        TechniqueCase{
            "ByRowsSegmentWithoutChangedCell", eng::rlLockedByRows, kAll, row0With7At({3, 5}), {}},
        TechniqueCase{"ByRowsGateClosed",
                      eng::rlLockedByRows,
                      kAll,
                      {{0, kAll},
                       {1, "12345689"},
                       {2, kAll},
                       {3, "12345689"},
                       {4, "12345689"},
                       {5, "12345689"},
                       {6, "12345689"},
                       {7, "12345689"},
                       {8, "12345689"}},
                      {}},
        TechniqueCase{"ByCols",
                      eng::rlLockedByCols,
                      kAll,
                      {{0, "123456789*"},
                       {9, "12345689"},
                       {27, "12345689"},
                       {36, "12345689"},
                       {45, "12345689"},
                       {54, "12345689"},
                       {63, "12345689"},
                       {72, "12345689"}},
                      {{"7", {1, 2, 10, 11, 19, 20}}}},
        TechniqueCase{"BySquaresRowsAndColumns",
                      eng::rlLockedBySquares,
                      kAll,
                      kSquare4,
                      {{"2", {36, 37, 38, 42, 43, 44}}, {"8", {3, 12, 21, 57, 66, 75}}}},
        TechniqueCase{"ByRowsIgnoresSquarePatterns", eng::rlLockedByRows, kAll, kSquare4, {}}),
    caseName);

// ---- Contradictions: the exact exception each technique raises.

// Two cells of row 0 that both have only the candidate 5: the first takes it
// from the second.
TEST(TechniqueConflictTest, TwinSinglesEmptyTheSecondCell) {
    // Cell 0's single 5 is taken from each row peer in turn until cell 5, which has nothing else,
    // is emptied. The cell conflict is then thrown with its address.
    auto position = makePosition(kAll, {{0, "5"}, {5, "5"}});
    BoardSolver solver(std::list<eng::Rules>{eng::rlSinglesRowOnly});
    solver.init(*position);
    try {
        solver.resolve(eng::rlSinglesRowOnly);
        FAIL() << "no conflict";
    } catch (eng::ExCellConflict& e) {
        EXPECT_EQ(eng::ExCellConflict::ctAllPotentialValuesRemoved, e.getConflictType());
        EXPECT_STREQ(
            "Conflict at cell index=5value=0details: All potential values were removed "
            "from this cell. There is no solution.",
            e.what());
    }
    // The removals made before the throw stay.
    EXPECT_FALSE(position->m_cells[1].isPotentialValue(5));
    EXPECT_EQ(0, position->m_cells[5].m_countOfPotentials);
    // Cell 6 comes after cell 5, so the throw stopped the sweep before it reached that cell.
    EXPECT_TRUE(position->m_cells[6].isPotentialValue(5));
}

// Three cells {3,7} in one row: the first pair empties the third cell.
TEST(TechniqueConflictTest, ThreeEqualPairsEmptyTheThird) {
    auto position = makePosition(kAll, {{0, "37"}, {4, "37"}, {8, "37"}});
    BoardSolver solver(std::list<eng::Rules>{eng::rlDoubles});
    solver.init(*position);
    try {
        solver.resolve(eng::rlDoubles);
        FAIL() << "no conflict";
    } catch (eng::ExCellConflict& e) {
        EXPECT_STREQ(
            "Conflict at cell index=8value=0details: All potential values were removed "
            "from this cell. There is no solution.",
            e.what());
    }
}

// Four cells of row 4 (positions 0, 3, 5, 8) confined to {2,5,8}.
TEST(TechniqueConflictTest, NakedTripleWithFourCells) {
    // Cell 36's changed flag opens row 4, and its three candidates make it the pivot. Four cells
    // fit {2,5,8}, so the tuple conflict lists them. The text counts rows and offsets from one,
    // hence row 5 and 1st, 4th, 6th, 9th for offsets 0, 3, 5 and 8.
    auto position = makePosition(kAll, {{36, "258*"}, {39, "25"}, {41, "58"}, {44, "28"}});
    BoardSolver solver(std::list<eng::Rules>{eng::rlTriples});
    solver.init(*position);
    try {
        solver.resolve(eng::rlTriples);
        FAIL() << "no conflict";
    } catch (eng::ExTupleConflict& e) {
        EXPECT_EQ(eng::ExTupleConflict::ctTooManyCells, e.getConflictType());
        EXPECT_STREQ(
            "Conflict: On row 5: cannot distribute values: 2, 5, 8 to cells: 1st, 4th, "
            "6th, 9th  (too many cells, to few values)",
            e.what());
    }
}

// Cell 18 (position 2 of column 0) is the only place for both 6 and 9.
TEST(TechniqueConflictTest, HiddenSingleCellForTwoDigits) {
    // In column 0, 6 and 9 appear only in cell 18, offset 2, so the hidden single search finds two
    // digits for one cell. The text reports column 1 and the 3rd cell, counting from one.
    std::vector<CellSetup> cells = {{18, "269*"}};
    for (int a : {0, 9, 27, 36, 45, 54, 63, 72}) {
        cells.push_back({a, "1234578"});
    }
    auto position = makePosition(kAll, cells);
    BoardSolver solver(std::list<eng::Rules>{eng::rlHiddenSingles});
    solver.init(*position);
    try {
        solver.resolve(eng::rlHiddenSingles);
        FAIL() << "no conflict";
    } catch (eng::ExTupleConflict& e) {
        EXPECT_EQ(eng::ExTupleConflict::ctTooManyValues, e.getConflictType());
        EXPECT_STREQ(
            "Conflict: On column 1: cannot distribute values: 6, 9 to cells: 3rd  (too "
            "many values, to few cells)",
            e.what());
    }
}

// Digits 4 and 7 of column 3 both lie in cell 21 alone: the pair search
// pairs it with the first cell and narrows that one to nothing.
TEST(TechniqueConflictTest, HiddenPairPartnerWithoutTheDigits) {
    // All eight other cells lack 4 and 7. Combining offset 0 (cell 3) with offset 2 (cell 21)
    // confines exactly 4 and 7 to that pair. Cell 3 is therefore narrowed to them and, holding
    // neither, loses everything.
    std::vector<CellSetup> cells = {{21, "47*"}};
    for (int a : {3, 12, 30, 39, 48, 57, 66, 75}) {
        cells.push_back({a, "1235689"});
    }
    auto position = makePosition(kAll, cells);
    BoardSolver solver(std::list<eng::Rules>{eng::rlHiddenDoubles});
    solver.init(*position);
    try {
        solver.resolve(eng::rlHiddenDoubles);
        FAIL() << "no conflict";
    } catch (eng::ExCellConflict& e) {
        EXPECT_EQ(eng::ExCellConflict::ctAllPotentialValuesRemoved, e.getConflictType());
        EXPECT_STREQ(
            "Conflict at cell index=3value=0details: All potential values were removed "
            "from this cell. There is no solution.",
            e.what());
    }
}

}  // namespace
