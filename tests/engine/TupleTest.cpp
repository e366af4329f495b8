#include "BoardSnapshot.h"
#include "Column.h"
#include "ExCellConflict.h"
#include "Row.h"
#include "Square.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <list>
#include <vector>

namespace {

using eng_priv::BoardSnapshot;
using eng_priv::Cell;
using eng_priv::Column;
using eng_priv::Row;
using eng_priv::Square;
using eng_priv::Tuple;

void setCandidates(Cell& cell, std::initializer_list<int> candidates) {
    for (bool& potential : cell.m_potentials) {
        potential = false;
    }
    for (int v : candidates) {
        cell.m_potentials[v - 1] = true;
    }
    cell.m_countOfPotentials = static_cast<int>(candidates.size());
}

std::vector<int> addressesOf(Tuple const& unit) {
    std::vector<int> addresses;
    for (int k = 0; k < 9; ++k) {
        addresses.push_back(unit[k]->m_liniarAddress);
    }
    return addresses;
}

// A position with its 27 units filled the way the solver fills them: every
// cell in linear order appended to its row, its column and its square.
class Units : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 9; ++i) {
            rows[i].reset(i);
            columns[i].reset(i);
            squares[i].reset(i);
        }
        for (Cell& cell : position.m_cells) {
            rows[cell.m_row].addCell(&cell);
            columns[cell.m_column].addCell(&cell);
            squares[cell.m_square].addCell(&cell);
        }
    }

    Cell& cell(int address) { return position.m_cells[address]; }

    BoardSnapshot position;
    Row rows[9];
    Column columns[9];
    Square squares[9];
};

// A unit starts unnamed and empty; reset names and numbers it by kind.
TEST(Tuple, ResetNamesByKind) {
    Row row;
    EXPECT_EQ(row.id(), -1);
    EXPECT_EQ(row.name(), "<unnamed>");
    EXPECT_EQ(row.getCellOffset(nullptr), -1);
    row.reset(4);
    EXPECT_EQ(row.id(), 4);
    EXPECT_EQ(row.name(), "row");
    Column column;
    column.reset(1);
    EXPECT_EQ(column.name(), "column");
    Square square;
    square.reset(8);
    EXPECT_EQ(square.name(), "square");
}

// Unit order: a row by column, a column by row, a square row-major inside the box.
TEST_F(Units, HoldCellsInUnitOrder) {
    EXPECT_EQ(addressesOf(rows[2]), (std::vector<int>{18, 19, 20, 21, 22, 23, 24, 25, 26}));
    EXPECT_EQ(addressesOf(columns[2]), (std::vector<int>{2, 11, 20, 29, 38, 47, 56, 65, 74}));
    EXPECT_EQ(addressesOf(squares[4]), (std::vector<int>{30, 31, 32, 39, 40, 41, 48, 49, 50}));
    EXPECT_EQ(squares[4].getCellOffset(&cell(41)), 5);
}

// getCellOffset compares objects: a cell of another unit or a copy is not found.
TEST_F(Units, CellOffsetByIdentity) {
    Cell copy = cell(20);
    EXPECT_EQ(rows[2].getCellOffset(&cell(20)), 2);
    EXPECT_EQ(rows[2].getCellOffset(&copy), -1);
    EXPECT_EQ(rows[2].getCellOffset(&cell(30)), -1);
}

// isDirty answers from the cells' changed flags.
TEST_F(Units, DirtyWhenACellChanged) {
    EXPECT_FALSE(rows[3].isDirty());
    cell(35).removePotentialValue(1, false);
    EXPECT_TRUE(rows[3].isDirty());
    EXPECT_TRUE(columns[8].isDirty());
    EXPECT_FALSE(columns[7].isDirty());
}

// Removal spares the given cells by address, even cells of another position.
TEST_F(Units, RemoveValueSparingCells) {
    for (int k = 0; k < 9; ++k) {
        setCandidates(cell(9 + k), {1, 2, 3});
    }
    for (int k : {0, 2, 7}) {
        setCandidates(cell(9 + k), {1, 2, 3, 5});
    }
    BoardSnapshot other;
    EXPECT_TRUE(rows[1].removePotentialValue(5, other.m_cells[11]));
    EXPECT_FALSE(cell(9).isPotentialValue(5));
    EXPECT_TRUE(cell(11).isPotentialValue(5));
    EXPECT_FALSE(cell(16).isPotentialValue(5));
    EXPECT_FALSE(rows[1].removePotentialValue(5, cell(11)));

    EXPECT_TRUE(rows[1].removePotentialValue(1, cell(9), cell(10)));
    EXPECT_TRUE(cell(9).isPotentialValue(1));
    EXPECT_TRUE(cell(10).isPotentialValue(1));
    EXPECT_FALSE(cell(12).isPotentialValue(1));
    EXPECT_TRUE(rows[1].removePotentialValue(2, cell(9), cell(10), cell(11)));
    EXPECT_TRUE(cell(11).isPotentialValue(2));
    EXPECT_FALSE(cell(13).isPotentialValue(2));
}

// A conflict stops the walk at the failing cell: earlier cells keep their
// removals, later ones are untouched.
TEST_F(Units, RemovalConflictStopsAtFailingCell) {
    setCandidates(cell(4), {5});
    try {
        rows[0].removePotentialValue(5, cell(8));
        FAIL() << "no conflict raised";
    } catch (eng::ExCellConflict& conflict) {
        EXPECT_STREQ(conflict.what(),
                     "Conflict at cell index=4value=0details: All potential values were "
                     "removed from this cell. There is no solution.");
    }
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(cell(k).isPotentialValue(5)) << k;
    }
    for (int k = 5; k < 9; ++k) {
        EXPECT_TRUE(cell(k).isPotentialValue(5)) << k;
    }
}

// The naked-subset split and removal: inside the mask or outside, filled cells by candidates.
TEST_F(Units, SplitAndRemoveByMask) {
    bool mask[9] = {true, true, false, false, false, false, false, false, false};
    for (int k = 0; k < 9; ++k) {
        setCandidates(cell(k), {1, 3});
    }
    setCandidates(cell(0), {1});
    setCandidates(cell(1), {1, 2});
    setCandidates(cell(2), {2});
    cell(2).setValue(2, eng::CellInfo::vtPivot);
    std::list<Cell*> inside{&cell(80)};
    std::list<Cell*> outside{&cell(80)};
    rows[0].getCellsBySameOrLessPotentials(mask, inside, outside);
    EXPECT_EQ(inside, (std::list<Cell*>{&cell(0), &cell(1), &cell(2)}));
    EXPECT_EQ(outside.size(), 6u);
    EXPECT_EQ(outside.front(), &cell(3));

    EXPECT_TRUE(rows[0].removePotentialValues(mask, outside));
    EXPECT_FALSE(cell(3).isPotentialValue(1));
    EXPECT_TRUE(cell(3).isPotentialValue(3));
    EXPECT_TRUE(cell(0).isPotentialValue(1));
    EXPECT_FALSE(rows[0].removePotentialValues(mask, outside));
}

// Values confined to chosen offsets, ascending whatever the offsets' order.
TEST_F(Units, OnlyPotentialsOfChosenCells) {
    for (int k = 0; k < 9; ++k) {
        setCandidates(cell(k), {9});
    }
    setCandidates(cell(0), {4, 7});
    setCandidates(cell(5), {7, 9});
    setCandidates(cell(1), {6, 2});
    int const offsets[] = {1, 0};
    std::list<int> values{8};
    rows[0].getOnlyPotentials(offsets, 2, values);
    EXPECT_EQ(values, (std::list<int>{2, 4, 6}));
}

// The three-cell form: pointers always set, skipSingles and onlyIfChanged filters.
TEST_F(Units, OnlyPotentialsOfThreeCells) {
    for (Cell* c : {&cell(30), &cell(31), &cell(32), &cell(39), &cell(40), &cell(41),
                    &cell(48), &cell(49), &cell(50)}) {
        setCandidates(*c, {9});
    }
    setCandidates(cell(30), {1, 2});
    setCandidates(cell(31), {2, 3});
    Cell* c1 = nullptr;
    Cell* c2 = nullptr;
    Cell* c3 = nullptr;
    std::list<int> values;

    squares[4].getRowOnlyPotentials(0, true, true, c1, c2, c3, values);
    EXPECT_EQ(c1, &cell(30));
    EXPECT_EQ(c3, &cell(32));
    EXPECT_TRUE(values.empty());

    cell(31).m_changed = true;
    squares[4].getRowOnlyPotentials(0, true, true, c1, c2, c3, values);
    EXPECT_EQ(values, std::list<int>{2});
    squares[4].getRowOnlyPotentials(0, false, true, c1, c2, c3, values);
    EXPECT_EQ(values, (std::list<int>{1, 2, 3}));

    squares[4].getColOnlyPotentials(1, false, false, c1, c2, c3, values);
    EXPECT_EQ(c1, &cell(31));
    EXPECT_EQ(c2, &cell(40));
    EXPECT_EQ(c3, &cell(49));
    EXPECT_EQ(values, std::list<int>{3});

    rows[3].getSquareOnlyPotentials(1, false, false, c1, c2, c3, values);
    EXPECT_EQ(c1, &cell(30));
    EXPECT_EQ(c3, &cell(32));
    EXPECT_TRUE(values.empty());  // the rest of row 3 still has every digit
    columns[4].getSquareOnlyPotentials(1, false, false, c1, c2, c3, values);
    EXPECT_EQ(c1, &cell(31));
    EXPECT_EQ(c3, &cell(49));
}

// dump names the unit, then shows the values in unit order.
TEST_F(Units, Dump) {
    cell(18).m_value = 5;
    cell(20).m_value = 3;
    EXPECT_EQ(rows[2].dump(), "tuple: row 2\n5 - 3 - - - - - - ");
}

}  // namespace
