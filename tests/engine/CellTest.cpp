#include "Cell.h"

#include "ExCellConflict.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <list>
#include <vector>

namespace {

using eng::CellInfo;
using eng::ExCellConflict;
using eng_priv::Cell;

// A cell at address 40 holding exactly the given candidates, changed flag clear.
Cell cellWith(std::initializer_list<int> candidates) {
    Cell cell;
    cell.reset(40);
    for (int v = 1; v <= 9; ++v) {
        cell.m_potentials[v - 1] = false;
    }
    for (int v : candidates) {
        cell.m_potentials[v - 1] = true;
    }
    cell.m_countOfPotentials = static_cast<int>(candidates.size());
    return cell;
}

std::vector<int> candidatesOf(Cell const& cell) {
    std::vector<int> values;
    cell.getPotentialValues(values);
    return values;
}

// The nine-flag mask of a set of digits.
struct Mask {
    explicit Mask(std::initializer_list<int> values) {
        for (int v : values) {
            flags[v - 1] = true;
        }
    }
    bool flags[9] = {false, false, false, false, false, false, false, false, false};
};

// Whether the call raised the no-candidates conflict.
template <typename Call>
bool raisesNoCandidates(Call call) {
    try {
        call();
    } catch (ExCellConflict& conflict) {
        return conflict.getConflictType() == ExCellConflict::ctAllPotentialValuesRemoved;
    }
    return false;
}

// A new cell belongs to no address and has every digit as a candidate.
TEST(Cell, StartsEmptyWithAllCandidates) {
    Cell cell;
    EXPECT_EQ(cell.m_liniarAddress, -1);
    EXPECT_EQ(cell.m_row, -1);
    EXPECT_EQ(cell.m_value, 0);
    EXPECT_EQ(cell.m_valueType, CellInfo::vtNone);
    EXPECT_EQ(cell.m_countOfPotentials, 9);
    EXPECT_FALSE(cell.m_changed);
    EXPECT_EQ(candidatesOf(cell), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// reset through the view's slot empties a filled, narrowed cell and moves it.
TEST(Cell, ResetEmptiesAndMoves) {
    Cell cell = cellWith({4, 6});
    cell.setValue(4, CellInfo::vtUserMove);
    cell.m_changed = true;
    static_cast<CellInfo&>(cell).reset(30);
    EXPECT_EQ(cell.m_liniarAddress, 30);
    EXPECT_EQ(cell.m_square, 4);
    EXPECT_EQ(cell.m_value, 0);
    EXPECT_EQ(cell.m_valueType, CellInfo::vtNone);
    EXPECT_EQ(cell.m_countOfPotentials, 9);
    EXPECT_FALSE(cell.m_changed);
    EXPECT_TRUE(cell.isPotentialValue(6));
}

// Narrowing reports whether there was anything to narrow, and only then marks the cell.
TEST(Cell, SetPotentialValueNarrowsToOne) {
    Cell cell = cellWith({2, 5, 7});
    EXPECT_TRUE(cell.setPotentialValue(5));
    EXPECT_EQ(candidatesOf(cell), std::vector<int>{5});
    EXPECT_EQ(cell.m_countOfPotentials, 1);
    EXPECT_TRUE(cell.m_changed);

    Cell single = cellWith({5});
    EXPECT_FALSE(single.setPotentialValue(5));
    EXPECT_FALSE(single.m_changed);
}

// Narrowing to a digit that is not a candidate raises and leaves the cell as it was.
TEST(Cell, SetPotentialValueOfNonCandidateRaises) {
    Cell cell = cellWith({2, 5});
    try {
        cell.setPotentialValue(4);
        FAIL() << "no conflict raised";
    } catch (ExCellConflict& conflict) {
        EXPECT_EQ(conflict.getConflictType(), ExCellConflict::ctCannotSetPotentialValue);
        EXPECT_STREQ(conflict.what(),
                     "Conflict at cell index=40value=4details: Cannot set this potential value. "
                     "It's in conflict");
    }
    EXPECT_EQ(candidatesOf(cell), (std::vector<int>{2, 5}));
    EXPECT_FALSE(cell.m_changed);
}

// setValue stores value and type and leaves the candidates alone.
TEST(Cell, SetValueKeepsCandidates) {
    Cell cell = cellWith({2, 5, 7});
    cell.setPotentialValue(5);
    cell.setValue(5, CellInfo::vtUserMove);
    EXPECT_EQ(cell.m_value, 5);
    EXPECT_EQ(cell.m_valueType, CellInfo::vtUserMove);
    EXPECT_EQ(candidatesOf(cell), std::vector<int>{5});
}

// Removing an absent digit is a quiet no-op; removing a present one marks the cell.
TEST(Cell, RemovePotentialValue) {
    Cell cell = cellWith({1, 2});
    EXPECT_FALSE(cell.removePotentialValue(3, false));
    EXPECT_FALSE(cell.m_changed);
    EXPECT_TRUE(cell.removePotentialValue(2, true));
    EXPECT_EQ(candidatesOf(cell), std::vector<int>{1});
    EXPECT_EQ(cell.m_countOfPotentials, 1);
    EXPECT_TRUE(cell.m_changed);
}

// Removing the last candidate raises with the cell's address and value 0, even on a filled cell.
TEST(Cell, RemovingLastCandidateRaises) {
    Cell cell = cellWith({5});
    cell.setValue(5, CellInfo::vtPivot);
    try {
        cell.removePotentialValue(5, false);
        FAIL() << "no conflict raised";
    } catch (ExCellConflict& conflict) {
        EXPECT_STREQ(conflict.what(),
                     "Conflict at cell index=40value=0details: All potential values were "
                     "removed from this cell. There is no solution.");
    }
    EXPECT_EQ(cell.m_countOfPotentials, 0);
}

// A mask removes what it covers; covering nothing changes nothing, covering all raises.
TEST(Cell, RemovePotentialValuesByMask) {
    Cell cell = cellWith({1, 3, 9});
    EXPECT_FALSE(cell.removePotentialValues(Mask{2, 4}.flags));
    EXPECT_FALSE(cell.m_changed);
    EXPECT_TRUE(cell.removePotentialValues(Mask{3, 4}.flags));
    EXPECT_EQ(candidatesOf(cell), (std::vector<int>{1, 9}));
    EXPECT_TRUE(cell.m_changed);
    EXPECT_TRUE(raisesNoCandidates([&] { cell.removePotentialValues(Mask{1, 9}.flags); }));
}

// Intersection keeps the listed digits whatever their order and repetitions.
TEST(Cell, IntersectPotentialValues) {
    Cell cell = cellWith({1, 3, 9});
    EXPECT_TRUE(cell.intersectPotentialValues({7, 3, 3}));
    EXPECT_EQ(candidatesOf(cell), std::vector<int>{3});
    EXPECT_TRUE(cell.m_changed);

    Cell unchanged = cellWith({3, 7});
    EXPECT_FALSE(unchanged.intersectPotentialValues({7, 3, 3}));
    EXPECT_FALSE(unchanged.m_changed);

    Cell disjoint = cellWith({1, 2});
    EXPECT_TRUE(raisesNoCandidates([&] { disjoint.intersectPotentialValues({5}); }));
}

// Adding a present digit changes nothing; an absent one is added and marks the cell.
TEST(Cell, AddPotentialValue) {
    Cell cell = cellWith({6});
    cell.addPotentialValue(6);
    EXPECT_EQ(cell.m_countOfPotentials, 1);
    EXPECT_FALSE(cell.m_changed);
    cell.addPotentialValue(2);
    EXPECT_EQ(candidatesOf(cell), (std::vector<int>{2, 6}));
    EXPECT_EQ(cell.m_countOfPotentials, 2);
    EXPECT_TRUE(cell.m_changed);
}

// getPotentialValues lists ascending and discards what the vector held.
TEST(Cell, GetPotentialValuesReplacesContent) {
    Cell cell = cellWith({9, 1, 4});
    std::vector<int> values{7, 7, 7};
    cell.getPotentialValues(values);
    EXPECT_EQ(values, (std::vector<int>{1, 4, 9}));
}

// The set comparisons the techniques use.
TEST(Cell, CompareCandidateSets) {
    EXPECT_TRUE(cellWith({2, 4}).hasSameOrLessPotentials(Mask{2, 4, 6}.flags));
    EXPECT_FALSE(cellWith({2, 4}).hasSameOrLessPotentials(Mask{2, 6}.flags));
    Cell filled = cellWith({4});
    filled.setValue(4, CellInfo::vtPivot);
    EXPECT_TRUE(filled.hasSameOrLessPotentials(Mask{4}.flags));

    EXPECT_TRUE(cellWith({1, 2}).hasExactlyOneCommonPotentialValue(cellWith({2, 3})));
    EXPECT_FALSE(cellWith({1, 2}).hasExactlyOneCommonPotentialValue(cellWith({1, 2})));
    EXPECT_FALSE(cellWith({1, 2}).hasExactlyOneCommonPotentialValue(cellWith({3, 4})));
    EXPECT_EQ(cellWith({3, 5, 7}).getFirstCommonPotentialValue(cellWith({5, 7})), 5);

    EXPECT_TRUE(cellWith({2, 5}).hasSamePotentialValues(cellWith({5, 2})));
    EXPECT_FALSE(cellWith({2, 5}).hasSamePotentialValues(cellWith({2, 5, 6})));
    EXPECT_TRUE(cellWith({2, 5}).hasPotentialValuesIncludedIn(cellWith({2, 5, 6})));
    EXPECT_FALSE(cellWith({2, 5, 6}).hasPotentialValuesIncludedIn(cellWith({2, 5})));
}

// The cell's internal invariants stop the program with their texts.
TEST(CellDeathTest, BrokenInvariantsStop) {
    EXPECT_DEATH(cellWith({1, 2}).setValue(3, CellInfo::vtUserMove),
                 "Cannot set this value. It's in conflict");
    EXPECT_DEATH(cellWith({1, 2}).removePotentialValue(3, true),
                 "Can't remove an nonexistent potential value.");
    EXPECT_DEATH(cellWith({1, 2}).getFirstCommonPotentialValue(cellWith({3})),
                 "no common potential values");
}

}  // namespace
