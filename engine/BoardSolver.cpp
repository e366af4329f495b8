#include "BoardSolver.h"

#include "BoardSnapshot.h"
#include "Cell.h"
#include "ExTupleConflict.h"
#include "Tuple.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace eng_priv {

namespace {

// A cell's candidates as bits 0..8 (bit v-1 for digit v). The scans compare
// and combine candidate sets this way instead of building containers. The
// first eight flags are read as one word: the multiplication gathers the low
// bit of each byte into the top byte without carries between them.
static_assert(sizeof(bool) == 1, "candidate flags are read as bytes");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "flag i is read as byte i of the word");

unsigned candidateMask(Cell const& cell) {
    std::uint64_t low;
    std::memcpy(&low, cell.m_potentials, sizeof low);
    unsigned const first8 = static_cast<unsigned>((low * 0x0102040810204080ull) >> 56);
    return first8 | (cell.m_potentials[8] ? 0x100u : 0u);
}

int bitCount(unsigned mask) {
    int count = 0;
    for (; mask != 0; mask &= mask - 1)
        ++count;
    return count;
}

std::list<int> digitsOf(unsigned mask) {
    std::list<int> digits;
    for (int v = 0; v < 9; ++v) {
        if (mask & (1u << v))
            digits.push_back(v + 1);
    }
    return digits;
}

int firstPotentialValue(Cell const& cell) {
    for (int v = 0; v < 9; ++v) {
        if (cell.m_potentials[v])
            return v + 1;
    }
    return 0;
}

bool hasOneBit(unsigned mask) {
    return mask != 0 && (mask & (mask - 1)) == 0;
}

bool sharesUnit(Cell const& a, Cell const& b) {
    return a.m_row == b.m_row || a.m_column == b.m_column || a.m_square == b.m_square;
}

bool sharesUnit(Cell const& a, Cell const& b, Cell const& c) {
    return (a.m_row == b.m_row && a.m_row == c.m_row) ||
           (a.m_column == b.m_column && a.m_column == c.m_column) ||
           (a.m_square == b.m_square && a.m_square == c.m_square);
}

bool isEmptyPair(Cell const& cell) {
    return cell.m_value == 0 && cell.m_countOfPotentials == 2;
}

// Hands row i, column i and square i, for i = 0..8 in this order, to one
// unit's step; true when any step changed something. Every unit is handled,
// even after an earlier one changed something.
template <typename Step>
bool eachUnit(Row* rows, Column* columns, Square* squares, Step step) {
    bool changed = false;
    for (int i = 0; i < 9; ++i) {
        changed |= step(rows[i]);
        changed |= step(columns[i]);
        changed |= step(squares[i]);
    }
    return changed;
}

}  // namespace

// What a hidden-subset walk needs to know of one unit, as bit sets: which
// cells hold each digit, which cells can never be part of a subset (filled,
// or down to one candidate), and which digits could still be confined to n
// cells. A digit held by such a blocked cell, or by more than n cells, is
// confined to no combination, so a leaf only looks at the open digits. The
// walk refreshes it after every change it makes, so each combination sees the
// changes of the ones before it.
struct BoardSolver::HiddenWalk {
    unsigned digitCells[9];  // bit k: the cell at offset k has digit v + 1 (open digits only)
    unsigned blocked;        // bit k: the cell at offset k is filled or single
    unsigned open;           // bit v: digit v + 1 may be confined to a combination

    void refresh(Tuple& unit, int n) {
        unsigned masks[9];
        unsigned blockedDigits = 0;
        // atLeast[i], bit v: digit v + 1 is held by more than i cells
        unsigned atLeast[5] = {0, 0, 0, 0, 0};
        blocked = 0;
        for (int k = 0; k < 9; ++k) {
            Cell const& cell = *unit[k];
            unsigned const mask = candidateMask(cell);
            masks[k] = mask;
            if (cell.m_value != 0 || cell.m_countOfPotentials == 1) {
                blocked |= 1u << k;
                blockedDigits |= mask;
            }
            for (int i = n; i > 0; --i)
                atLeast[i] |= atLeast[i - 1] & mask;
            atLeast[0] |= mask;
        }
        open = atLeast[0] & ~atLeast[n] & ~blockedDigits;
        if (bitCount(open) < n)
            return;  // no leaf can confine n digits: the cell sets are not needed
        for (int v = 0; v < 9; ++v)
            digitCells[v] = 0;
        for (int k = 0; k < 9; ++k) {
            for (unsigned mask = masks[k] & open; mask != 0; mask &= mask - 1)
                digitCells[__builtin_ctz(mask)] |= 1u << k;
        }
    }
};

BoardSolver::BoardSolver(Smartness smartness) : m_snapshot(nullptr) {
    switch (smartness) {
    case smrtVeryEasy: m_rules = {eng::rlSinglesRowColOnly}; break;
    case smrtEasy: m_rules = {eng::rlSingles}; break;
    case smrtMedium: m_rules = {eng::rlSingles, eng::rlDoubles}; break;
    case smrtHard:
        m_rules = {eng::rlSingles,           eng::rlHiddenSingles, eng::rlDoubles,
                   eng::rlHiddenDoubles,     eng::rlTriples,       eng::rlQuads,
                   eng::rlTransitiveDoubles, eng::rlLockedByRows,  eng::rlLockedByCols,
                   eng::rlLockedBySquares};
        break;
    case smrtOptimised:
        m_rules = {eng::rlSingles, eng::rlDoubles, eng::rlTransitiveDoubles, eng::rlTriples};
        break;
    default: assert(0 && "switch out of sync");
    }
}

BoardSolver::BoardSolver(std::list<eng::Rules> const& rules)
    : m_snapshot(nullptr), m_rules(rules) {}

BoardSolver::~BoardSolver() = default;

void BoardSolver::init(BoardSnapshot& snapshot) {
    m_snapshot = &snapshot;
    setHookPointers();
}

// Every unit is emptied before it is filled, so a solver bound to a second
// position never mixes cells of two positions.
void BoardSolver::setHookPointers() {
    for (int i = 0; i < 9; ++i) {
        m_rows[i].reset(i);
        m_columns[i].reset(i);
        m_squares[i].reset(i);
    }
    for (Cell& cell : m_snapshot->m_cells) {
        m_rows[cell.m_row].addCell(&cell);
        m_columns[cell.m_column].addCell(&cell);
        m_squares[cell.m_square].addCell(&cell);
    }
}

bool BoardSolver::resolve(eng::Rules rule) {
    switch (static_cast<int>(rule)) {
    case eng::rlSinglesRowOnly:
    case eng::rlSinglesColOnly:
    case eng::rlSinglesRowColOnly:
    case eng::rlSinglesSquareOnly:
    case eng::rlSingles: return resolveSingles(rule);
    case eng::rlDoubles: return resolveDoubles();
    case eng::rlTransitiveDoubles: return resolveTransitiveDoubles();
    case eng::rlTriples: return resolveTriples();
    case eng::rlQuads: return resolveQuads();
    case eng::rlLockedByRows: return resolveLockedByRows();
    case eng::rlLockedByCols: return resolveLockedByCols();
    case eng::rlLockedBySquares: return resolveLockedBySquares();
    case eng::rlHiddenSingles: return resolveHiddenSingles();
    case eng::rlHiddenDoubles: return resolveHiddenDoubles();
    case eng::rlHiddenTriples: return resolveHiddenTriples();
    case eng::rlHiddenQuads: return resolveHiddenQuads();
    default: assert(0 && "switch not is sync with enum"); return false;
    }
}

// The walk starts over from the first rule after every rule that removed
// something, so a rule runs only while every rule above it finds nothing: the
// list order is the techniques' priority. It ends because each restart
// follows at least one removed candidate.
bool BoardSolver::resolveRecursively2() {
    bool result = false;
    auto it = m_rules.begin();
    while (it != m_rules.end()) {
        if (resolve(*it)) {
            result = true;
            it = m_rules.begin();
        } else {
            ++it;
        }
    }
    return result;
}

// Only cell 0 loses its changed flag after a run that changed something; the
// flags of the other cells accumulate and keep the subset and locked
// techniques looking at their units.
bool BoardSolver::resolveRecursively(BoardSnapshot& snapshot) {
    init(snapshot);
    bool const result = resolveRecursively2();
    if (result)
        snapshot.m_cells[0].m_changed = false;
    return result;
}

// Candidates from the values alone: every filled cell keeps only its value,
// every empty cell gets all nine back. The peers of a filled cell keep its
// value; eliminating it is the rule list's job.
void BoardSolver::fullResetPotentials() {
    for (int i = 0; i < 81; ++i) {
        Cell& cell = m_snapshot->m_cells[i];
        int const value = cell.m_value;
        eng::CellInfo::ValueType const type = cell.m_valueType;
        cell.reset(i);
        if (value != 0) {
            cell.setPotentialValue(value);
            cell.setValue(value, type);
        }
    }
}

bool BoardSolver::fullResolvePotentials(BoardSnapshot& snapshot) {
    init(snapshot);
    fullResetPotentials();
    return resolveRecursively2();
}

// ---- Singles: a cell with one candidate takes it from its peers.

bool BoardSolver::resolveSingles(eng::Rules rule) {
    return resolveSingles_v2(rule);
}

bool BoardSolver::resolveSingles_v2(eng::Rules rule) {
    bool changed = false;
    for (Cell& cell : m_snapshot->m_cells) {
        if (cell.m_countOfPotentials == 1)
            changed |= resolveSingle_v2(cell, rule);
    }
    return changed;
}

bool BoardSolver::resolveSingle_v2(Cell& cell, eng::Rules rule) {
    int const value = firstPotentialValue(cell);
    bool changed = false;
    if (rule & eng::rlSinglesRowOnly)
        changed |= m_rows[cell.m_row].removePotentialValue(value, cell);
    if (rule & eng::rlSinglesColOnly)
        changed |= m_columns[cell.m_column].removePotentialValue(value, cell);
    if (rule & eng::rlSinglesSquareOnly)
        changed |= m_squares[cell.m_square].removePotentialValue(value, cell);
    return changed;
}

// ---- Doubles: two empty cells with the same two candidates in one unit.

bool BoardSolver::resolveDoubles() {
    return resolveDoubles_v2();
}

// A pair that shares no unit removes nothing, so only peers of A are
// compared; the candidate sets are compared as bit sets.
bool BoardSolver::resolveDoubles_v2() {
    Cell* const cells = m_snapshot->m_cells;
    bool changed = false;
    for (int a = 0; a < 81; ++a) {
        Cell& cellA = cells[a];
        if (!isEmptyPair(cellA))
            continue;
        unsigned const maskA = candidateMask(cellA);
        for (int b = a + 1; b < 81; ++b) {
            Cell& cellB = cells[b];
            if (isEmptyPair(cellB) && sharesUnit(cellA, cellB) && candidateMask(cellB) == maskA)
                changed |= resolveDouble_v2(cellA, cellB);
        }
    }
    return changed;
}

// Clears the pair's two digits from every unit the two cells share.
bool BoardSolver::resolveDouble_v2(Cell& a, Cell& b) {
    unsigned const mask = candidateMask(a);
    int const x = firstPotentialValue(a);
    int y = x + 1;
    while (!(mask & (1u << (y - 1))))
        ++y;

    bool changed = false;
    if (a.m_row == b.m_row) {
        changed |= m_rows[a.m_row].removePotentialValue(x, a, b);
        changed |= m_rows[a.m_row].removePotentialValue(y, a, b);
    } else if (a.m_column == b.m_column) {
        changed |= m_columns[a.m_column].removePotentialValue(x, a, b);
        changed |= m_columns[a.m_column].removePotentialValue(y, a, b);
    }
    if (a.m_square == b.m_square) {
        changed |= m_squares[a.m_square].removePotentialValue(x, a, b);
        changed |= m_squares[a.m_square].removePotentialValue(y, a, b);
    }
    return changed;
}

// ---- Transitive doubles: {x,y}, {y,z}, {x,z} in one unit hold x, y and z.

// Three cells remove something only when one unit holds all three, so B must
// be a peer of A and C a peer of both in that unit; the candidate tests
// compare bit sets.
bool BoardSolver::resolveTransitiveDoubles() {
    Cell* const cells = m_snapshot->m_cells;
    bool changed = false;
    for (int a = 0; a < 81; ++a) {
        Cell& cellA = cells[a];
        if (!isEmptyPair(cellA))
            continue;
        unsigned const maskA = candidateMask(cellA);
        for (int b = a + 1; b < 81; ++b) {
            Cell& cellB = cells[b];
            if (!isEmptyPair(cellB) || !sharesUnit(cellA, cellB))
                continue;
            unsigned const maskB = candidateMask(cellB);
            if (!hasOneBit(maskA & maskB))
                continue;
            for (int c = b + 1; c < 81; ++c) {
                Cell& cellC = cells[c];
                if (!isEmptyPair(cellC) || !sharesUnit(cellA, cellB, cellC))
                    continue;
                unsigned const maskC = candidateMask(cellC);
                if (hasOneBit(maskB & maskC) && maskB != maskC && hasOneBit(maskA & maskC))
                    changed |= resolveTriple_v2(cellA, cellB, cellC);
            }
        }
    }
    return changed;
}

bool BoardSolver::resolveTriple_v2(Cell& a, Cell& b, Cell& c) {
    int const ac = a.getFirstCommonPotentialValue(c);
    int const ab = a.getFirstCommonPotentialValue(b);
    int const bc = b.getFirstCommonPotentialValue(c);
    if (ac == ab || ac == bc || ab == bc)
        return false;

    bool changed = false;
    auto clear = [&](Tuple& unit) {
        changed |= unit.removePotentialValue(ac, a, b, c);
        changed |= unit.removePotentialValue(ab, a, b, c);
        changed |= unit.removePotentialValue(bc, a, b, c);
    };
    if (a.m_row == b.m_row && a.m_row == c.m_row)
        clear(m_rows[a.m_row]);
    else if (a.m_column == b.m_column && a.m_column == c.m_column)
        clear(m_columns[a.m_column]);
    if (a.m_square == b.m_square && a.m_square == c.m_square)
        clear(m_squares[a.m_square]);
    return changed;
}

// ---- Naked subsets: n cells of a unit whose candidates lie within n digits.

bool BoardSolver::resolveTriples() {
    return resolveXPotentials(3);
}

bool BoardSolver::resolveQuads() {
    return resolveXPotentials(4);
}

bool BoardSolver::resolveXPotentials(int n) {
    return eachUnit(m_rows, m_columns, m_squares,
                    [this, n](Tuple& unit) { return resolveXPotentials(n, unit); });
}

// Only a cell with exactly n candidates starts a subset; the cells whose
// candidates lie within its set form the group. More than n such cells cannot
// all be filled from n digits. The unit's candidate sets are read once as bit
// sets and read again only for the cells a removal touched.
bool BoardSolver::resolveXPotentials(int n, Tuple& unit) {
    if (!unit.isDirty())
        return false;

    unsigned masks[9];
    unitMasks(unit, masks);

    bool changed = false;
    for (int p = 0; p < 9; ++p) {
        if (unit[p]->m_countOfPotentials != n)
            continue;
        unsigned const pivot = masks[p];

        CellGroup inside;
        CellGroup outside;
        inside.count = outside.count = 0;
        for (int k = 0; k < 9; ++k) {
            if (masks[k] & ~pivot)
                outside.cells[outside.count++] = unit[k];
            else
                inside.cells[inside.count++] = unit[k];
        }

        if (inside.count < n)
            continue;
        if (inside.count > n) {
            std::list<int> offsets;
            for (int k = 0; k < inside.count; ++k)
                offsets.push_back(unit.getCellOffset(inside.cells[k]));
            throw eng::ExTupleConflict(eng::ExTupleConflict::ctTooManyCells, unit.name(), unit.id(),
                                       digitsOf(pivot), offsets);
        }

        dump_resolveXPotentials("before", unit, inside, outside);
        bool mask[9];
        for (int v = 0; v < 9; ++v)
            mask[v] = (pivot >> v) & 1u;
        bool removed = false;
        for (int k = 0; k < 9; ++k) {
            if (!(masks[k] & ~pivot) || !(masks[k] & pivot))
                continue;  // inside the group, or nothing of the pivot's digits to lose
            removed |= unit[k]->removePotentialValues(mask);
            masks[k] = candidateMask(*unit[k]);
        }
        if (removed) {
            dump_resolveXPotentials("after", unit, inside, outside);
            changed = true;
        }
    }
    return changed;
}

// ---- Hidden subsets: n digits that only n cells of a unit can take.

bool BoardSolver::resolveHiddenSingles() {
    return resolveHiddenXPotentials(1);
}

bool BoardSolver::resolveHiddenDoubles() {
    return resolveHiddenXPotentials(2);
}

bool BoardSolver::resolveHiddenTriples() {
    return resolveHiddenXPotentials(3);
}

bool BoardSolver::resolveHiddenQuads() {
    return resolveHiddenXPotentials(4);
}

bool BoardSolver::resolveHiddenXPotentials(int n) {
    return eachUnit(m_rows, m_columns, m_squares,
                    [this, n](Tuple& unit) { return resolveHiddenXPotentials(n, unit); });
}

bool BoardSolver::resolveHiddenXPotentials(int n, Tuple& unit) {
    if (!unit.isDirty())
        return false;
    HiddenWalk walk;
    walk.refresh(unit, n);
    if (bitCount(walk.open) < n)
        return false;  // no combination can confine n digits
    int positions[4];
    return resolveHiddenXPotentials(n, unit, positions, 0, walk);
}

// Walks the combinations of n positions in lexicographic order. A blocked
// cell drops every combination that holds it, and cells only lose
// candidates, so it is skipped where it would be chosen; the leaf checks again
// for cells narrowed by an earlier combination of the walk.
bool BoardSolver::resolveHiddenXPotentials(int n, Tuple& unit, int* positions, int depth,
                                           HiddenWalk& walk) {
    if (depth == n)
        return resolveHiddenCombination(n, unit, positions, walk);

    bool changed = false;
    int const first = depth == 0 ? 0 : positions[depth - 1] + 1;
    for (int p = first; p <= 9 - n + depth; ++p) {
        if (walk.blocked & (1u << p))
            continue;
        positions[depth] = p;
        changed |= resolveHiddenXPotentials(n, unit, positions, depth + 1, walk);
    }
    return changed;
}

bool BoardSolver::resolveHiddenCombination(int n, Tuple& unit, int const* positions,
                                           HiddenWalk& walk) {
    if (bitCount(walk.open) < n)
        return false;  // an earlier combination's change left too few open digits
    unsigned chosen = 0;
    for (int d = 0; d < n; ++d)
        chosen |= 1u << positions[d];
    if (chosen & walk.blocked)
        return false;

    unsigned only = 0;
    for (int v = 0; v < 9; ++v) {
        if ((walk.open & (1u << v)) && !(walk.digitCells[v] & ~chosen))
            only |= 1u << v;
    }
    int const count = bitCount(only);

    if (count < n)
        return false;
    if (count > n) {
        std::list<int> offsets;
        for (int d = 0; d < n; ++d)
            offsets.push_back(positions[d]);
        throw eng::ExTupleConflict(eng::ExTupleConflict::ctTooManyValues, unit.name(), unit.id(),
                                   digitsOf(only), offsets);
    }

    bool changed = false;
    for (int d = 0; d < n; ++d) {
        Cell& cell = *unit[positions[d]];
        // A cell with nothing outside the subset has nothing to drop; one
        // without any candidate (a damaged game file) still goes through and
        // raises its conflict.
        if (cell.m_countOfPotentials != 0 && !(candidateMask(cell) & ~only))
            continue;
        changed |= cell.intersectPotentialValues(digitsOf(only));
    }
    if (changed)
        walk.refresh(unit, n);
    return changed;
}

// ---- Locked candidates: a digit confined to one segment of three cells.

bool BoardSolver::resolveLockedByRows() {
    bool changed = false;
    for (int r = 0; r < 9; ++r)
        changed |= resolveLockedByRow(m_rows[r]);
    return changed;
}

bool BoardSolver::resolveLockedByCols() {
    bool changed = false;
    for (int c = 0; c < 9; ++c)
        changed |= resolveLockedByCol(m_columns[c]);
    return changed;
}

bool BoardSolver::resolveLockedBySquares() {
    bool changed = false;
    for (int s = 0; s < 9; ++s)
        changed |= resolveLockedBySquare(m_squares[s]);
    return changed;
}

bool BoardSolver::resolveLockedByRow(Row& row) {
    return resolveLockedByLine(row);
}

bool BoardSolver::resolveLockedByCol(Column& column) {
    return resolveLockedByLine(column);
}

// A digit that within a row (column) lies only in the cells of one square
// leaves the rest of that square.
bool BoardSolver::resolveLockedByLine(Tuple& line) {
    if (!line.isDirty())
        return false;
    unsigned masks[9];
    unitMasks(line, masks);
    bool changed = false;
    for (int i = 0; i < 3; ++i)
        changed |= resolveLockedSegment(line, masks, 3 * i, 1, m_squares[line[3 * i]->m_square]);
    return changed;
}

// A digit that within the square lies only in one of its rows (columns)
// leaves the rest of that row (column). Both halves always run.
bool BoardSolver::resolveLockedBySquare(Square& square) {
    if (!square.isDirty())
        return false;
    unsigned masks[9];
    unitMasks(square, masks);
    bool changed = false;
    for (int i = 0; i < 3; ++i)
        changed |= resolveLockedSegment(square, masks, 3 * i, 1, m_rows[square[3 * i]->m_row]);
    for (int j = 0; j < 3; ++j)
        changed |= resolveLockedSegment(square, masks, j, 3, m_columns[square[j]->m_column]);
    return changed;
}

// The segment of the unit at offsets first, first + step and first + 2 step,
// where the unit crosses the crossing unit. The digits that within the unit
// only these three cells hold, and at least two of them (a digit in one cell
// alone is the hidden single's case), leave the crossing unit except the
// three cells, in ascending order. Nothing unless one of the three changed.
// The removals of one unit's scan never touch the unit's cells outside the
// segment they spare, so the unit's candidate sets (masks) are read once per
// scan.
bool BoardSolver::resolveLockedSegment(Tuple& unit, unsigned const* masks, int first, int step,
                                       Tuple& crossing) {
    int const o1 = first;
    int const o2 = first + step;
    int const o3 = first + 2 * step;
    Cell& c1 = *unit[o1];
    Cell& c2 = *unit[o2];
    Cell& c3 = *unit[o3];
    if (!c1.m_changed && !c2.m_changed && !c3.m_changed)
        return false;
    unsigned outside = 0;
    for (int k = 0; k < 9; ++k) {
        if (k != o1 && k != o2 && k != o3)
            outside |= masks[k];
    }
    unsigned const a = masks[o1];
    unsigned const b = masks[o2];
    unsigned const c = masks[o3];
    unsigned digits = ((a & b) | (a & c) | (b & c)) & ~outside;
    bool changed = false;
    for (; digits != 0; digits &= digits - 1)
        changed |= crossing.removePotentialValue(__builtin_ctz(digits) + 1, c1, c2, c3);
    return changed;
}

void BoardSolver::unitMasks(Tuple& unit, unsigned* masks) {
    for (int k = 0; k < 9; ++k)
        masks[k] = candidateMask(*unit[k]);
}

void BoardSolver::dump_resolveXPotentials(char const*, Tuple&, CellGroup const&, CellGroup const&) {
}

void BoardSolver::dump_resolveHiddenDoubles(char const*, Tuple&, std::list<int> const&,
                                            std::list<int> const&) {}

}  // namespace eng_priv
