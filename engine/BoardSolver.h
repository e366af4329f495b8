#ifndef ENG_PRIV_BOARDSOLVER_H
#define ENG_PRIV_BOARDSOLVER_H

#include "Column.h"
#include "Row.h"
#include "Rules.h"
#include "Square.h"

#include <list>

namespace eng_priv {

class BoardSnapshot;
class Cell;
class Tuple;

// Narrows the candidates of one board position by running an ordered list of
// solving techniques until none of them removes anything more. It never places
// a value. The game object makes one for a single operation: it constructs it
// with a fixed level (Smartness) or the player's rule list, binds it to a copy
// of a position (resolveRecursively, fullResolvePotentials or init) and drops
// it afterwards. A contradiction leaves as eng::ExCellConflict or
// eng::ExTupleConflict with the removals made so far still in the position,
// which is why callers always hand it a copy.
class BoardSolver {
public:
    // The fixed rule lists of the game levels, and the validator's list.
    enum Smartness : int {
        smrtVeryEasy = 0,
        smrtEasy = 1,
        smrtMedium = 2,
        smrtHard = 3,
        smrtOptimised = 4
    };

    // Construction: a level's fixed list, or any list (order, repetitions and
    // an empty list allowed).
    explicit BoardSolver(Smartness smartness);
    explicit BoardSolver(std::list<eng::Rules> const& rules);
    ~BoardSolver();

    BoardSolver(BoardSolver const&) = delete;
    BoardSolver& operator=(BoardSolver const&) = delete;

    // Binding a position; the position must outlive every call that uses it.
    void init(BoardSnapshot& snapshot);
    void setHookPointers();

    // Solving the bound position (true when any candidate was removed).
    bool resolve(eng::Rules rule);
    bool resolveRecursively2();
    bool resolveRecursively(BoardSnapshot& snapshot);
    void fullResetPotentials();
    bool fullResolvePotentials(BoardSnapshot& snapshot);

    // The techniques, each run once over the bound position.
    bool resolveSingles(eng::Rules rule);
    bool resolveDoubles();
    bool resolveTransitiveDoubles();
    bool resolveTriples();
    bool resolveQuads();
    bool resolveXPotentials(int n);
    bool resolveLockedByRows();
    bool resolveLockedByCols();
    bool resolveLockedBySquares();
    bool resolveHiddenSingles();
    bool resolveHiddenDoubles();
    bool resolveHiddenTriples();
    bool resolveHiddenQuads();
    bool resolveHiddenXPotentials(int n);

private:
    // Up to nine cells of one unit, in unit order.
    struct CellGroup {
        Cell* cells[9];
        int count;
    };
    struct HiddenWalk;

    bool resolveSingles_v2(eng::Rules rule);
    bool resolveSingle_v2(Cell& cell, eng::Rules rule);
    bool resolveDoubles_v2();
    bool resolveDouble_v2(Cell& a, Cell& b);
    bool resolveTriple_v2(Cell& a, Cell& b, Cell& c);
    bool resolveXPotentials(int n, Tuple& unit);
    bool resolveHiddenXPotentials(int n, Tuple& unit);
    bool resolveHiddenXPotentials(int n, Tuple& unit, int* positions, int depth, HiddenWalk& walk);
    bool resolveHiddenCombination(int n, Tuple& unit, int const* positions, HiddenWalk& walk);
    bool resolveLockedByRow(Row& row);
    bool resolveLockedByCol(Column& column);
    bool resolveLockedBySquare(Square& square);
    bool resolveLockedByLine(Tuple& line);
    static bool resolveLockedSegment(Tuple& unit, unsigned const* masks, int first, int step,
                                     Tuple& crossing);
    static void unitMasks(Tuple& unit, unsigned* masks);

    // Diagnostic hooks, empty on purpose: a place to look at a naked subset
    // before and after its removal, and at a hidden pair.
    void dump_resolveXPotentials(char const* label, Tuple& unit, CellGroup const& inside,
                                 CellGroup const& outside);
    void dump_resolveHiddenDoubles(char const* label, Tuple& unit, std::list<int> const& values,
                                   std::list<int> const& offsets);

    friend struct BoardSolverTestAccess;

    BoardSnapshot* m_snapshot;
    std::list<eng::Rules> m_rules;
    Row m_rows[9];
    Column m_columns[9];
    Square m_squares[9];
};

}  // namespace eng_priv

#endif  // ENG_PRIV_BOARDSOLVER_H
