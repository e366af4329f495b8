#ifndef ENG_PRIV_SQUARE_H
#define ENG_PRIV_SQUARE_H

#include "Tuple.h"

#include <list>

namespace eng_priv {

// A square (3x3 box) of the board, named "square": its cells stand in linear
// order, the box's first row at offsets 0..2, its second at 3..5, its third at
// 6..8.
class Square : public Tuple {
public:
    using Tuple::reset;
    void reset(int id) override;

    // The box's i-th row (offsets 3i..3i+2) and i-th column (offsets i,
    // i+3, i+6), i = 0..2: the digits of the square confined to them.
    void getRowOnlyPotentials(int i, bool skipSingles, bool onlyIfChanged, Cell*& c1,
                              Cell*& c2, Cell*& c3, std::list<int>& values) const;
    void getColOnlyPotentials(int i, bool skipSingles, bool onlyIfChanged, Cell*& c1,
                              Cell*& c2, Cell*& c3, std::list<int>& values) const;
};

}  // namespace eng_priv

#endif  // ENG_PRIV_SQUARE_H
