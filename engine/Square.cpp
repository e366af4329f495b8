/*
 * Turns a box-local row or column index into its three cell offsets and passes them to the unit's
 * three-cell confinement query; reset names the unit "square".
 */
#include "Square.h"

namespace eng_priv {

void Square::reset(int id) {
    Tuple::reset(id, "square");
}

void Square::getRowOnlyPotentials(int i, bool skipSingles, bool onlyIfChanged, Cell*& c1,
                                  Cell*& c2, Cell*& c3, std::list<int>& values) const {
    getOnlyPotentials(3 * i, 3 * i + 1, 3 * i + 2, skipSingles, onlyIfChanged, c1, c2, c3,
                      values);
}

void Square::getColOnlyPotentials(int i, bool skipSingles, bool onlyIfChanged, Cell*& c1,
                                  Cell*& c2, Cell*& c3, std::list<int>& values) const {
    // For i = 1 the column is offsets 1, 4 and 7.
    getOnlyPotentials(i, i + 3, i + 6, skipSingles, onlyIfChanged, c1, c2, c3, values);
}

}  // namespace eng_priv
