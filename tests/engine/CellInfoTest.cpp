/*
 * Checks that reset moves a CellInfo to a linear address, derives its row, column and square from
 * it, and clears any value and value type set before. A minimal subclass makes the base
 * constructible, and one parameterised test runs every address case through it, -1 included.
 */
#include "CellInfo.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A concrete view for testing the base's address bookkeeping alone.
class PlainView : public eng::CellInfo {
public:
    // Answers no for every digit; none of the address checks ask it.
    bool isPotentialValue(int) const override { return false; }
};

// One input address with the row, column and square that reset must derive from it; name labels
// the case in the test's name.
struct AddressCase {
    char const* name;
    int address;
    int row;
    int column;
    int square;
};

// Prints only the name in failure output instead of the struct's raw bytes.
void PrintTo(AddressCase const& c, std::ostream* out) {
    *out << c.name;
}

class CellInfoAddress : public ::testing::TestWithParam<AddressCase> {};

// Row, column and square follow from the linear address, and -1 means no cell.
TEST_P(CellInfoAddress, DerivesRowColumnAndSquare) {
    const AddressCase& c = GetParam();
    PlainView view;
    // A value and a type are set before reset so the checks below can see reset clear them back to
    // 0 and vtNone.
    view.m_value = 5;
    view.m_valueType = eng::CellInfo::vtPivot;
    // For address 30: row 30 / 9 = 3, column 30 % 9 = 3, square band 1 * 3 + 1 = 4, as the
    // MiddleSquareCorner case expects.
    view.reset(c.address);
    EXPECT_EQ(view.m_liniarAddress, c.address);
    EXPECT_EQ(view.m_row, c.row);
    EXPECT_EQ(view.m_column, c.column);
    EXPECT_EQ(view.m_square, c.square);
    EXPECT_EQ(view.m_value, 0);
    EXPECT_EQ(view.m_valueType, eng::CellInfo::vtNone);
}

// Each case's name becomes the test's name suffix, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Addresses, CellInfoAddress,
    ::testing::Values(AddressCase{"FirstCell", 0, 0, 0, 0},
                      AddressCase{"EndOfTopBand", 26, 2, 8, 2},
                      AddressCase{"StartOfMiddleBand", 27, 3, 0, 3},
                      AddressCase{"MiddleSquareCorner", 30, 3, 3, 4},
                      AddressCase{"LastCell", 80, 8, 8, 8},
                      AddressCase{"NoCell", -1, -1, -1, -1}),
    [](::testing::TestParamInfo<AddressCase> const& info) { return info.param.name; });

}  // namespace
