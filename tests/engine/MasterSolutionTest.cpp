/*
 * Checks the MasterSolution that holds a game's solved grid: its guess and probed-cell counters
 * with their statistics text, the copy it keeps of a snapshot, and the ban set by
 * forbidSolutionAccess. cleanup zeroes the counters, drops the stored grid and lifts the ban, and
 * each test checks state after it.
 */
#include "MasterSolution.h"

#include "BoardSnapshot.h"

#include <gtest/gtest.h>

namespace {

using eng_priv::BoardSnapshot;
using eng_priv::Guess;
using eng_priv::MasterSolution;

void fill(BoardSnapshot& position, int address, int value) {
    // The cell is narrowed to the value before the value is stored, so its only candidate agrees
    // with its value.
    position.m_cells[address].setPotentialValue(value);
    position.m_cells[address].setValue(value, eng::CellInfo::vtPivot);
}

// The counters start at 0, count up independently and show in the statistics.
TEST(MasterSolution, Counters) {
    MasterSolution master;
    EXPECT_EQ(master.statistics(), " | Gues = 0 | Cells = 0");
    // Each increment returns the new count, so the first call gives 1.
    EXPECT_EQ(master.incrementCountOfProbedCells(), 1);
    EXPECT_EQ(master.incrementCountOfProbedCells(), 2);
    EXPECT_EQ(master.incrementCountOfProbedCells(), 3);
    // Guesses count separately from probed cells: one guess after three probes shows as 1 and 3.
    EXPECT_EQ(master.incrementCountOfGuesses(), 1);
    EXPECT_EQ(master.statistics(), " | Gues = 1 | Cells = 3");
    master.cleanup();
    EXPECT_EQ(master.statistics(), " | Gues = 0 | Cells = 0");
}

// The stored grid is a private copy of the last snapshot given.
TEST(MasterSolution, KeepsACopyOfTheLastSolution) {
    MasterSolution master;
    EXPECT_FALSE(master.existsSolutionSnapshot());
    BoardSnapshot first;
    fill(first, 0, 1);
    BoardSnapshot second;
    second.m_guess = Guess(10, 2);
    fill(second, 0, 9);
    master.setSolution(&first);
    // The second call replaces the first grid, so 9 rather than 1 is read back.
    master.setSolution(&second);
    EXPECT_TRUE(master.existsSolutionSnapshot());
    EXPECT_EQ(master.getValue(0), 9);
    second.m_cells[0].m_value = 4;
    EXPECT_EQ(master.getValue(0), 9);
    master.cleanup();
    EXPECT_FALSE(master.existsSolutionSnapshot());
}

// A user-edit game forbids the solved grid until cleanup lifts the ban.
TEST(MasterSolutionDeathTest, ForbiddenAccessStops) {
    MasterSolution master;
    BoardSnapshot grid;
    fill(grid, 0, 3);
    master.forbidSolutionAccess();
    // Once the ban is set, existsSolutionSnapshot reports false, and both reading and storing stop
    // the process.
    EXPECT_FALSE(master.existsSolutionSnapshot());
    EXPECT_DEATH(master.getValue(0),
                 "This is bug: Access to master solution is forbidden. Most likely this is a "
                 "lvlUserEdit game.");
    // EXPECT_DEATH matches a regular expression against the dying output, so part of the message
    // is enough.
    EXPECT_DEATH(master.setSolution(&grid), "Access to master solution is forbidden");
    master.cleanup();
    master.setSolution(&grid);
    EXPECT_EQ(master.getValue(0), 3);
}

}  // namespace
