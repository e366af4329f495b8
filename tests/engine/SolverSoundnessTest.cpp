// Soundness over many positions that a known solved grid fits: no technique
// and no rule list may ever take the grid's digit from a cell or find a
// contradiction there, whatever the candidates and changed flags.

#include "BoardSolver.h"
#include "ExCellConflict.h"
#include "ExTupleConflict.h"
#include "SolverTestSupport.h"

#include <gtest/gtest.h>

#include <list>
#include <random>
#include <string>

using eng_priv::BoardSnapshot;
using eng_priv::BoardSolver;
using eng_priv::Cell;
using namespace solver_test;

namespace {

std::list<eng::Rules> const kAllRules = {
    eng::rlSinglesRowOnly,    eng::rlSinglesColOnly, eng::rlSinglesSquareOnly,
    eng::rlSinglesRowColOnly, eng::rlSingles,        eng::rlDoubles,
    eng::rlTransitiveDoubles, eng::rlTriples,        eng::rlQuads,
    eng::rlLockedByRows,      eng::rlLockedByCols,   eng::rlLockedBySquares,
    eng::rlHiddenSingles,     eng::rlHiddenDoubles,  eng::rlHiddenTriples,
    eng::rlHiddenQuads};

BoardSolver::Smartness const kSmartness[] = {BoardSolver::smrtVeryEasy, BoardSolver::smrtEasy,
                                             BoardSolver::smrtMedium, BoardSolver::smrtHard,
                                             BoardSolver::smrtOptimised};

constexpr int kPositions = 300;

// Empty text when every cell still holds its value and the grid's digit.
std::string misfit(BoardSnapshot const& before, BoardSnapshot const& after, Grid const& grid) {
    for (int a = 0; a < 81; ++a) {
        Cell const& cell = after.m_cells[a];
        if (!cell.isPotentialValue(grid[a])) {
            return "cell " + std::to_string(a) + " lost the solution's digit " +
                   std::to_string(grid[a]);
        }
        if (cell.m_value != before.m_cells[a].m_value) {
            return "cell " + std::to_string(a) + " got a value";
        }
    }
    return "";
}

// Runs one solver call on a copy and reports a conflict or a lost digit.
template <typename Run>
std::string check(BoardSnapshot const& position, Grid const& grid, Run run) {
    std::unique_ptr<BoardSnapshot> copy(position.cloneCells());
    try {
        run(*copy);
    } catch (eng::ExCellConflict& e) {
        return e.what();
    } catch (eng::ExTupleConflict& e) {
        return e.what();
    }
    return misfit(position, *copy, grid);
}

// A single run of each of the sixteen rules.
TEST(SolverSoundnessTest, EveryRuleKeepsTheSolution) {
    std::mt19937 rng(20240611);
    for (int i = 0; i < kPositions; ++i) {
        Grid const grid = randomGrid(rng);
        ASSERT_TRUE(isValidGrid(grid));
        auto const position = randomPosition(grid, rng);
        for (eng::Rules rule : kAllRules) {
            std::string const fault = check(*position, grid, [rule](BoardSnapshot& s) {
                BoardSolver solver(std::list<eng::Rules>{rule});
                solver.init(s);
                solver.resolve(rule);
            });
            ASSERT_EQ("", fault) << "rule " << rule << ", position " << i << position->dump();
        }
    }
}

// Every level's list, and all sixteen rules together, run to their fixed
// point on the position as it is and after a full reset from its values.
TEST(SolverSoundnessTest, EveryRuleListKeepsTheSolution) {
    std::mt19937 rng(77);
    for (int i = 0; i < kPositions; ++i) {
        Grid const grid = randomGrid(rng);
        auto const position = randomPosition(grid, rng);
        for (BoardSolver::Smartness smartness : kSmartness) {
            std::string fault = check(*position, grid, [smartness](BoardSnapshot& s) {
                BoardSolver(smartness).resolveRecursively(s);
            });
            ASSERT_EQ("", fault) << "smartness " << smartness << ", position " << i
                                 << position->dump();
            fault = check(*position, grid, [smartness](BoardSnapshot& s) {
                BoardSolver(smartness).fullResolvePotentials(s);
            });
            ASSERT_EQ("", fault) << "smartness " << smartness << ", full, position " << i;
        }
        std::string const fault = check(*position, grid, [](BoardSnapshot& s) {
            BoardSolver(kAllRules).resolveRecursively(s);
        });
        ASSERT_EQ("", fault) << "all rules, position " << i << position->dump();
    }
}

// The candidates left when every single is taken from its peers in the
// chosen units until nothing changes, computed without the solver.
std::array<unsigned, 81> singlesClosure(BoardSnapshot const& position, int unitBits) {
    std::array<unsigned, 81> masks;
    for (int a = 0; a < 81; ++a) {
        Cell const& cell = position.m_cells[a];
        masks[a] = cell.m_value != 0 ? 1u << cell.m_value : 0x3FEu;
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (int a = 0; a < 81; ++a) {
            if (masks[a] & (masks[a] - 1)) {
                continue;  // more than one candidate
            }
            for (int b = 0; b < 81; ++b) {
                bool const sameRow = a / 9 == b / 9;
                bool const sameColumn = a % 9 == b % 9;
                bool const sameSquare = a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3;
                bool const peer =
                    b != a && (((unitBits & 1) && sameRow) || ((unitBits & 2) && sameColumn) ||
                               ((unitBits & 4) && sameSquare));
                if (peer && (masks[b] & masks[a])) {
                    masks[b] &= ~masks[a];
                    changed = true;
                }
            }
        }
    }
    return masks;
}

// The two singles levels, from the values alone, end where the plain
// elimination of singles ends: no peer missed, no unit of the wrong kind.
TEST(SolverSoundnessTest, SinglesLevelsMatchThePlainElimination) {
    std::mt19937 rng(5);
    for (int i = 0; i < 100; ++i) {
        Grid const grid = randomGrid(rng);
        auto const position = randomPosition(grid, rng);
        for (auto level : {std::make_pair(BoardSolver::smrtVeryEasy, 3),
                           std::make_pair(BoardSolver::smrtEasy, 7)}) {
            std::array<unsigned, 81> const expected = singlesClosure(*position, level.second);
            std::unique_ptr<BoardSnapshot> copy(position->cloneCells());
            BoardSolver(level.first).fullResolvePotentials(*copy);
            for (int a = 0; a < 81; ++a) {
                unsigned actual = 0;
                for (int v = 1; v <= 9; ++v) {
                    actual |= copy->m_cells[a].isPotentialValue(v) ? 1u << v : 0;
                }
                ASSERT_EQ(expected[a], actual) << "level " << level.first << ", cell " << a;
            }
        }
    }
}

}  // namespace
