#ifndef ENG_PRIV_RANGES_H
#define ENG_PRIV_RANGES_H

namespace eng_priv {

// The two ranges every cell index and every digit must lie in. The readers of
// the game file check what they take with them, and the move search checks a
// stored guess before it indexes a position with it.

// A linear address: one of the 81 cells, row by row, 0..80.
inline bool isLiniarAddress(int liniarAddress) {
    return liniarAddress >= 0 && liniarAddress < 81;
}

// A digit a cell can hold or keep as a candidate, 1..9 (0, the empty cell's
// value, is not one).
inline bool isCellValue(int value) {
    return value >= 1 && value <= 9;
}

}  // namespace eng_priv

#endif  // ENG_PRIV_RANGES_H
