#include "BoardSnapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::CellInfo;
using eng_priv::BoardSnapshot;
using eng_priv::Cell;
using eng_priv::Guess;

std::vector<std::string> linesOf(std::string const& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

void fill(Cell& cell, int value) {
    cell.setPotentialValue(value);
    cell.setValue(value, CellInfo::vtPivot);
}

// A new position: cell a at address a, all empty with nine candidates, empty guess.
TEST(BoardSnapshot, StartsEmpty) {
    BoardSnapshot position;
    Cell const& centre = position.m_cells[40];
    EXPECT_EQ(centre.m_liniarAddress, 40);
    EXPECT_EQ(centre.m_row, 4);
    EXPECT_EQ(centre.m_column, 4);
    EXPECT_EQ(centre.m_square, 4);
    EXPECT_EQ(position.m_cells[80].m_liniarAddress, 80);
    EXPECT_TRUE(position.m_guess == Guess(-1, 0));
    EXPECT_FALSE(position.isComplete());
    EXPECT_FALSE(position.isDeterministic());

    std::vector<Cell*> empty{nullptr};
    EXPECT_TRUE(position.getEmptyCells(empty));
    ASSERT_EQ(empty.size(), 81u);
    EXPECT_EQ(empty.front(), &position.m_cells[0]);
    EXPECT_EQ(empty.back(), &position.m_cells[80]);
}

// Complete means every cell has a value; deterministic means one candidate at most.
TEST(BoardSnapshot, CompleteAndDeterministic) {
    BoardSnapshot position;
    for (Cell& cell : position.m_cells) {
        cell.setPotentialValue(cell.m_liniarAddress % 9 + 1);
    }
    EXPECT_TRUE(position.isDeterministic());
    EXPECT_FALSE(position.isComplete());
    for (Cell& cell : position.m_cells) {
        fill(cell, cell.m_liniarAddress % 9 + 1);
    }
    EXPECT_TRUE(position.isComplete());
    std::vector<Cell*> empty{&position.m_cells[3]};
    EXPECT_FALSE(position.getEmptyCells(empty));
    EXPECT_TRUE(empty.empty());
}

// Pluri-potential cells are empty cells with more than one candidate.
TEST(BoardSnapshot, PluriPotentialCells) {
    BoardSnapshot position;
    fill(position.m_cells[0], 4);
    position.m_cells[0].addPotentialValue(5);  // filled, yet two candidates
    position.m_cells[1].setPotentialValue(2);  // empty, one candidate
    std::vector<Cell*> cells;
    EXPECT_TRUE(position.getPluriPotentialCells(cells));
    ASSERT_EQ(cells.size(), 79u);
    EXPECT_EQ(cells.front(), &position.m_cells[2]);
}

// cloneCells copies every cell deeply, changed flags included, and starts with the empty guess.
TEST(BoardSnapshot, CloneIsDeepWithEmptyGuess) {
    BoardSnapshot position;
    position.m_guess = Guess(12, 7);
    position.m_cells[5].removePotentialValue(3, true);
    fill(position.m_cells[6], 8);
    std::unique_ptr<BoardSnapshot> copy(position.cloneCells());
    EXPECT_TRUE(copy->m_guess == Guess(-1, 0));
    EXPECT_TRUE(copy->m_cells[5].m_changed);
    EXPECT_FALSE(copy->m_cells[5].isPotentialValue(3));
    EXPECT_EQ(copy->m_cells[5].m_countOfPotentials, 8);
    EXPECT_EQ(copy->m_cells[6].m_value, 8);
    EXPECT_EQ(copy->m_cells[6].m_valueType, CellInfo::vtPivot);
    EXPECT_EQ(copy->m_cells[40].m_square, 4);

    copy->m_cells[7].removePotentialValue(1, true);
    copy->m_cells[5].addPotentialValue(3);
    EXPECT_TRUE(position.m_cells[7].isPotentialValue(1));
    EXPECT_FALSE(position.m_cells[5].isPotentialValue(3));
    EXPECT_TRUE(position.m_guess == Guess(12, 7));
}

// A guess compares both fields; reset makes it empty.
TEST(Guess, EqualityAndReset) {
    EXPECT_TRUE(Guess(3, 4) == Guess(3, 4));
    EXPECT_FALSE(Guess(3, 4) == Guess(3, 5));
    EXPECT_FALSE(Guess(3, 4) == Guess(2, 4));
    Guess guess(3, 4);
    guess.reset();
    EXPECT_EQ(guess.getLiniarAddress(), -1);
    EXPECT_EQ(guess.getValue(), 0);
}

// The value picture: 38 lines with bands, spacers and separators in place.
TEST(BoardSnapshot, DumpValues) {
    BoardSnapshot position;
    fill(position.m_cells[0], 7);
    std::vector<std::string> const lines = linesOf(position.dumpValues());
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "=========================================");
    EXPECT_EQ(lines[2], "||   |   |   ||   |   |   ||   |   |   ||");
    EXPECT_EQ(lines[3], "|| 7 | - | - || - | - | - || - | - | - ||");
    EXPECT_EQ(lines[5], "||-----------||-----------||-----------||");
    EXPECT_EQ(lines[12], "||   |   |   ||   |   |   ||   |   |   ||");
    EXPECT_EQ(lines[13], "=========================================");
    EXPECT_EQ(lines[37], "=========================================");
}

// The candidate picture: three lines per row in the same places, "-" for a missing digit.
TEST(BoardSnapshot, DumpPotentials) {
    BoardSnapshot position;
    position.m_cells[10].removePotentialValue(5, true);
    std::vector<std::string> const lines = linesOf(position.dumpPotentials());
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_EQ(lines[2], "||123|123|123||123|123|123||123|123|123||");
    EXPECT_EQ(lines[4], "||789|789|789||789|789|789||789|789|789||");
    EXPECT_EQ(lines[5], "||-----------||-----------||-----------||");
    EXPECT_EQ(lines[7], "||456|4-6|456||456|456|456||456|456|456||");
    EXPECT_EQ(lines[13], "=========================================");
}

// dump puts both pictures side by side, tab-separated, and ends with an empty line.
TEST(BoardSnapshot, DumpSideBySide) {
    BoardSnapshot position;
    std::string const text = position.dump();
    std::vector<std::string> const lines = linesOf(text);
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines[0], "\t\t");
    EXPECT_EQ(lines[3], "|| - | - | - || - | - | - || - | - | - ||\t\t"
                        "||456|456|456||456|456|456||456|456|456||");
    EXPECT_EQ(lines[38], "");
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
}

}  // namespace
