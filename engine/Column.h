#ifndef ENG_PRIV_COLUMN_H
#define ENG_PRIV_COLUMN_H

#include "Tuple.h"

#include <list>

namespace eng_priv {

// A column of the board, named "column": the cell at offset k stands in row k.
class Column : public Tuple {
public:
    using Tuple::reset;
    void reset(int id) override;

    // The unit's three cells inside its i-th square along it (offsets
    // 3i..3i+2), i = 0..2: the digits of the unit confined to them.
    void getSquareOnlyPotentials(int i, bool skipSingles, bool onlyIfChanged, Cell*& c1,
                                 Cell*& c2, Cell*& c3, std::list<int>& values) const;
};

}  // namespace eng_priv

#endif  // ENG_PRIV_COLUMN_H
