#ifndef ENG_RULES_H
#define ENG_RULES_H

namespace eng {

// The pencil-mark techniques. The singles rules combine the unit bits
// 1 (rows), 2 (columns) and 4 (squares); every other rule is a bit of its own.
// An ordered list of them is a rule list: its order is the techniques'
// priority, since the solver starts over from the first rule after every rule
// that removed a candidate.
enum Rules : int {
    rlSinglesRowOnly = 1,
    rlSinglesColOnly = 2,
    rlSinglesSquareOnly = 4,
    rlSinglesRowColOnly = 3,
    rlSingles = 7,
    rlDoubles = 8,
    rlTransitiveDoubles = 16,
    rlTriples = 32,
    rlQuads = 64,
    rlLockedByRows = 128,
    rlLockedByCols = 256,
    rlLockedBySquares = 512,
    rlHiddenSingles = 1024,
    rlHiddenDoubles = 2048,
    rlHiddenTriples = 4096,
    rlHiddenQuads = 8192
};

}  // namespace eng

#endif  // ENG_RULES_H
