/*
 * Pins the exact text of every conflict message: each cell conflict type's message, the full
 * what() of cell and tuple conflicts, and the ordinal suffix and join helpers that tuple texts are
 * built from. Each text case carries a function that builds its string, so a single parameterised
 * test compares built text with expected text. Separate tests check that what() gives the same
 * text on repeated calls and that the helpers handle empty, single and unordered lists.
 */
#include "ExCellConflict.h"
#include "ExTupleConflict.h"

#include <gtest/gtest.h>

#include <list>
#include <ostream>
#include <string>

namespace {

using eng::ExCellConflict;
using eng::ExTupleConflict;

struct TextCase {
    char const* name;
    // A captureless lambda converts to this plain function pointer, which lets cases with
    // different constructor arguments share one value type.
    std::string (*build)();
    char const* expected;
};

std::string cellWhat(ExCellConflict::ConflictType type, int index, int value) {
    // Copying what() into a std::string before the temporary conflict is destroyed at the end of
    // the statement keeps the text valid.
    return ExCellConflict(type, index, value).what();
}

// Takes the lists by value so brace lists such as {2, 5, 8} can be passed straight from the cases.
std::string tupleWhat(ExTupleConflict::ConflictType type, char const* unit, int id,
                      std::list<int> values, std::list<int> cells) {
    return ExTupleConflict(type, unit, id, values, cells).what();
}

// Case names only in test output, not the function pointer's bytes.
void PrintTo(TextCase const& c, std::ostream* out) {
    *out << c.name;
}

class ConflictText : public ::testing::TestWithParam<TextCase> {};

// Every conflict text, exactly as the engine builds it (spellings and double blanks kept).
TEST_P(ConflictText, IsExact) {
    EXPECT_EQ(GetParam().build(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConflictText,
    ::testing::Values(
        TextCase{"CannotSetValue",
                 [] { return ExCellConflict::getConflictMessage(ExCellConflict::ctCannotSetValue); },
                 "Cannot set this value. It's in conflict"},
        TextCase{"CannotSetPotentialValue",
                 [] {
                     return ExCellConflict::getConflictMessage(
                         ExCellConflict::ctCannotSetPotentialValue);
                 },
                 "Cannot set this potential value. It's in conflict"},
        TextCase{"CannotRemoveInexistentPotential",
                 [] {
                     return ExCellConflict::getConflictMessage(
                         ExCellConflict::ctCannotRemoveInexistentPotential);
                 },
                 "Cannot remove an inexistent potential value."},
        TextCase{"AllPotentialValuesRemoved",
                 [] {
                     return ExCellConflict::getConflictMessage(
                         ExCellConflict::ctAllPotentialValuesRemoved);
                 },
                 "All potential values were removed from this cell. There is no solution."},
        TextCase{"TooManyGuesses",
                 [] { return ExCellConflict::getConflictMessage(ExCellConflict::ctTooManyGuesses); },
                 "Too many guesses goes in conflicts. Aborting."},
        TextCase{"UnknownCellType",
                 [] {
                     // 5 is one past ctTooManyGuesses (4), so this reaches the fallback text for a
                     // number that names no type; the int base makes the cast defined.
                     return ExCellConflict::getConflictMessage(
                         static_cast<ExCellConflict::ConflictType>(5));
                 },
                 "Unknown conflict type. Please report this error."},
        TextCase{"CellWhat",
                 [] { return cellWhat(ExCellConflict::ctCannotSetPotentialValue, 7, 3); },
                 "Conflict at cell index=7value=3details: Cannot set this potential value. "
                 "It's in conflict"},
        TextCase{"SearchGiveUpWhat",
                 [] { return cellWhat(ExCellConflict::ctTooManyGuesses, -1, 0); },
                 "Conflict at cell index=-1value=0details: Too many guesses goes in conflicts. "
                 "Aborting."},
        TextCase{"NakedSubsetInRow",
                 [] {
                     // Row id 4 prints as row 5 and cells 0, 3, 5, 8 as 1st, 4th, 6th, 9th: unit
                     // id and cell indices are shown one-based, while the values 2, 5, 8 are
                     // printed as given.
                     return tupleWhat(ExTupleConflict::ctTooManyCells, "row", 4, {2, 5, 8},
                                      {0, 3, 5, 8});
                 },
                 "Conflict: On row 5: cannot distribute values: 2, 5, 8 to cells: 1st, 4th, "
                 "6th, 9th  (too many cells, to few values)"},
        TextCase{"HiddenSingleInColumn",
                 [] {
                     // Column id 0 prints as column 1 and cell 2 as 3rd; two values for one cell
                     // is the too-many-values case.
                     return tupleWhat(ExTupleConflict::ctTooManyValues, "column", 0, {6, 9},
                                      {2});
                 },
                 "Conflict: On column 1: cannot distribute values: 6, 9 to cells: 3rd  (too "
                 "many values, to few cells)"},
        TextCase{"UnknownTupleType",
                 [] {
                     // 2 is one past ctTooManyCells, so the fallback text carries no unit, id,
                     // values or cells.
                     return tupleWhat(static_cast<ExTupleConflict::ConflictType>(2), "square",
                                      3, {1}, {1});
                 },
                 "Conflict: Unknown conflict type on tuple. Please report this error."}),
    [](::testing::TestParamInfo<TextCase> const& info) { return info.param.name; });

// what() rebuilds the same text on every call and keeps it.
TEST(ExCellConflict, WhatIsStable) {
    // Index 40 and value 0 match what a cell at address 40 raises when its last candidate is
    // removed.
    ExCellConflict conflict(ExCellConflict::ctAllPotentialValuesRemoved, 40, 0);
    // Keeping a copy of the first result lets it be compared by content with the text of the
    // second call.
    std::string const first = conflict.what();
    EXPECT_EQ(first, conflict.what());
    EXPECT_EQ(conflict.getConflictType(), ExCellConflict::ctAllPotentialValuesRemoved);
}

// Ordinal endings: st, nd, rd for 1 to 3 only.
TEST(ExTupleConflict, Suffix) {
    // Zero takes th; the loop below also covers 11 to 13, which take th as well.
    EXPECT_EQ(ExTupleConflict::suffix(0), "th");
    EXPECT_EQ(ExTupleConflict::suffix(1), "st");
    EXPECT_EQ(ExTupleConflict::suffix(2), "nd");
    EXPECT_EQ(ExTupleConflict::suffix(3), "rd");
    for (int n = 4; n <= 13; ++n) {
        EXPECT_EQ(ExTupleConflict::suffix(n), "th") << n;
    }
}

// join puts the separator between neighbours only.
TEST(ExTupleConflict, Join) {
    // An empty list gives an empty string, with no separator.
    EXPECT_EQ(ExTupleConflict::join({}, ", ", true), "");
    // The flag adds ordinal suffixes to the numbers as given: 7 becomes 7th without any one-based
    // shift, which the tuple text applies before joining.
    EXPECT_EQ(ExTupleConflict::join({7}, ", ", true), "7th");
    EXPECT_EQ(ExTupleConflict::join({1, 2, 3}, ", ", true), "1st, 2nd, 3rd");
    // Without the flag the numbers are joined bare, and their order is kept, 4 before 1.
    EXPECT_EQ(ExTupleConflict::join({4, 1}, "-", false), "4-1");
}

}  // namespace
