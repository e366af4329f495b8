/*
 * Names the unit "row" and maps its i-th square to offsets 3i..3i+2, where i = 1 gives 3, 4, 5.
 */
#include "Row.h"

namespace eng_priv {

void Row::reset(int id) {
    Tuple::reset(id, "row");
}

void Row::getSquareOnlyPotentials(int i, bool skipSingles, bool onlyIfChanged, Cell*& c1,
                                 Cell*& c2, Cell*& c3, std::list<int>& values) const {
    getOnlyPotentials(3 * i, 3 * i + 1, 3 * i + 2, skipSingles, onlyIfChanged, c1, c2, c3,
                      values);
}

}  // namespace eng_priv
