#include "BoardSolver.h"

#include "BoardSnapshot.h"
#include "Cell.h"
#include "ExTupleConflict.h"
#include "Tuple.h"

#include <cassert>

namespace eng_priv {

namespace {

// A cell's candidates as bits 0..8 (bit v-1 for digit v). The scans compare
// and combine candidate sets this way instead of building containers.
unsigned candidateMask(Cell const& cell)
{
    unsigned mask = 0;
    for (int v = 0; v < 9; ++v) {
        if (cell.m_potentials[v])
            mask |= 1u << v;
    }
    return mask;
}

int bitCount(unsigned mask)
{
    int count = 0;
    for (; mask != 0; mask &= mask - 1)
        ++count;
    return count;
}

std::list<int> digitsOf(unsigned mask)
{
    std::list<int> digits;
    for (int v = 0; v < 9; ++v) {
        if (mask & (1u << v))
            digits.push_back(v + 1);
    }
    return digits;
}

int firstPotentialValue(Cell const& cell)
{
    for (int v = 0; v < 9; ++v) {
        if (cell.m_potentials[v])
            return v + 1;
    }
    return 0;
}

bool isEmptyPair(Cell const& cell)
{
    return cell.m_value == 0 && cell.m_countOfPotentials == 2;
}

}  // namespace

// The candidate sets of one unit's cells, kept in step with the cells while a
// hidden-subset walk narrows them, so that each combination costs one pass
// over nine small integers.
struct BoardSolver::HiddenWalk {
    unsigned mask[9];
    bool blocked[9];  // filled, or down to one candidate: never part of a subset

    void refresh(Tuple& unit, int position)
    {
        Cell const& cell = *unit[position];
        mask[position] = candidateMask(cell);
        blocked[position] = cell.m_value != 0 || cell.m_countOfPotentials == 1;
    }
};

BoardSolver::BoardSolver(Smartness smartness)
    : m_snapshot(nullptr)
{
    switch (smartness) {
    case smrtVeryEasy:
        m_rules = {eng::rlSinglesRowColOnly};
        break;
    case smrtEasy:
        m_rules = {eng::rlSingles};
        break;
    case smrtMedium:
        m_rules = {eng::rlSingles, eng::rlDoubles};
        break;
    case smrtHard:
        m_rules = {eng::rlSingles, eng::rlHiddenSingles, eng::rlDoubles, eng::rlHiddenDoubles,
                   eng::rlTriples, eng::rlQuads, eng::rlTransitiveDoubles, eng::rlLockedByRows,
                   eng::rlLockedByCols, eng::rlLockedBySquares};
        break;
    case smrtOptimised:
        m_rules = {eng::rlSingles, eng::rlDoubles, eng::rlTransitiveDoubles, eng::rlTriples};
        break;
    default:
        assert(0 && "switch out of sync");
    }
}

BoardSolver::BoardSolver(std::list<eng::Rules> const& rules)
    : m_snapshot(nullptr), m_rules(rules)
{
}

BoardSolver::~BoardSolver() = default;

void BoardSolver::init(BoardSnapshot& snapshot)
{
    m_snapshot = &snapshot;
    setHookPointers();
}

// Every unit is emptied before it is filled, so a solver bound to a second
// position never mixes cells of two positions.
void BoardSolver::setHookPointers()
{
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

bool BoardSolver::resolve(eng::Rules rule)
{
    switch (static_cast<int>(rule)) {
    case eng::rlSinglesRowOnly:
    case eng::rlSinglesColOnly:
    case eng::rlSinglesRowColOnly:
    case eng::rlSinglesSquareOnly:
    case eng::rlSingles:
        return resolveSingles(rule);
    case eng::rlDoubles:
        return resolveDoubles();
    case eng::rlTransitiveDoubles:
        return resolveTransitiveDoubles();
    case eng::rlTriples:
        return resolveTriples();
    case eng::rlQuads:
        return resolveQuads();
    case eng::rlLockedByRows:
        return resolveLockedByRows();
    case eng::rlLockedByCols:
        return resolveLockedByCols();
    case eng::rlLockedBySquares:
        return resolveLockedBySquares();
    case eng::rlHiddenSingles:
        return resolveHiddenSingles();
    case eng::rlHiddenDoubles:
        return resolveHiddenDoubles();
    case eng::rlHiddenTriples:
        return resolveHiddenTriples();
    case eng::rlHiddenQuads:
        return resolveHiddenQuads();
    default:
        assert(0 && "switch not is sync with enum");
        return false;
    }
}

// The walk starts over from the first rule after every rule that removed
// something, so a rule runs only while every rule above it finds nothing: the
// list order is the techniques' priority. It ends because each restart
// follows at least one removed candidate.
bool BoardSolver::resolveRecursively2()
{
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
bool BoardSolver::resolveRecursively(BoardSnapshot& snapshot)
{
    init(snapshot);
    bool const result = resolveRecursively2();
    if (result)
        snapshot.m_cells[0].m_changed = false;
    return result;
}

// Candidates from the values alone: every filled cell keeps only its value,
// every empty cell gets all nine back. The peers of a filled cell keep its
// value; eliminating it is the rule list's job.
void BoardSolver::fullResetPotentials()
{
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

bool BoardSolver::fullResolvePotentials(BoardSnapshot& snapshot)
{
    init(snapshot);
    fullResetPotentials();
    return resolveRecursively2();
}

// ---- Singles: a cell with one candidate takes it from its peers.

bool BoardSolver::resolveSingles(eng::Rules rule)
{
    return resolveSingles_v2(rule);
}

bool BoardSolver::resolveSingles_v2(eng::Rules rule)
{
    bool changed = false;
    for (Cell& cell : m_snapshot->m_cells) {
        if (cell.m_countOfPotentials == 1)
            changed |= resolveSingle_v2(cell, rule);
    }
    return changed;
}

bool BoardSolver::resolveSingle_v2(Cell& cell, eng::Rules rule)
{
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

bool BoardSolver::resolveDoubles()
{
    return resolveDoubles_v2();
}

bool BoardSolver::resolveDoubles_v2()
{
    Cell* const cells = m_snapshot->m_cells;
    bool changed = false;
    for (int a = 0; a < 81; ++a) {
        if (!isEmptyPair(cells[a]))
            continue;
        for (int b = a + 1; b < 81; ++b) {
            if (isEmptyPair(cells[b]) && cells[a].hasSamePotentialValues(cells[b]))
                changed |= resolveDouble_v2(cells[a], cells[b]);
        }
    }
    return changed;
}

// Clears the pair's two digits from every unit the two cells share.
bool BoardSolver::resolveDouble_v2(Cell& a, Cell& b)
{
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

bool BoardSolver::resolveTransitiveDoubles()
{
    Cell* const cells = m_snapshot->m_cells;
    bool changed = false;
    for (int a = 0; a < 81; ++a) {
        Cell& cellA = cells[a];
        if (!isEmptyPair(cellA))
            continue;
        for (int b = a + 1; b < 81; ++b) {
            Cell& cellB = cells[b];
            if (!isEmptyPair(cellB) || !cellA.hasExactlyOneCommonPotentialValue(cellB))
                continue;
            for (int c = b + 1; c < 81; ++c) {
                Cell& cellC = cells[c];
                if (isEmptyPair(cellC) && cellB.hasExactlyOneCommonPotentialValue(cellC)
                    && !cellB.hasSamePotentialValues(cellC)
                    && cellA.hasExactlyOneCommonPotentialValue(cellC))
                    changed |= resolveTriple_v2(cellA, cellB, cellC);
            }
        }
    }
    return changed;
}

bool BoardSolver::resolveTriple_v2(Cell& a, Cell& b, Cell& c)
{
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

bool BoardSolver::resolveTriples()
{
    return resolveXPotentials(3);
}

bool BoardSolver::resolveQuads()
{
    return resolveXPotentials(4);
}

bool BoardSolver::resolveXPotentials(int n)
{
    bool changed = false;
    for (int i = 0; i < 9; ++i) {
        changed |= resolveXPotentials(n, m_rows[i]);
        changed |= resolveXPotentials(n, m_columns[i]);
        changed |= resolveXPotentials(n, m_squares[i]);
    }
    return changed;
}

// Only a cell with exactly n candidates starts a subset; the cells whose
// candidates lie within its set form the group. More than n such cells cannot
// all be filled from n digits.
bool BoardSolver::resolveXPotentials(int n, Tuple& unit)
{
    if (!unit.isDirty())
        return false;

    bool changed = false;
    for (int p = 0; p < 9; ++p) {
        Cell const& pivot = *unit[p];
        if (pivot.m_countOfPotentials != n)
            continue;
        bool mask[9];
        for (int v = 0; v < 9; ++v)
            mask[v] = pivot.m_potentials[v];

        CellGroup inside;
        CellGroup outside;
        inside.count = outside.count = 0;
        for (int k = 0; k < 9; ++k) {
            Cell* cell = unit[k];
            if (cell->hasSameOrLessPotentials(mask))
                inside.cells[inside.count++] = cell;
            else
                outside.cells[outside.count++] = cell;
        }

        if (inside.count < n)
            continue;
        if (inside.count > n) {
            std::list<int> values;
            for (int v = 0; v < 9; ++v) {
                if (mask[v])
                    values.push_back(v + 1);
            }
            std::list<int> offsets;
            for (int k = 0; k < inside.count; ++k)
                offsets.push_back(unit.getCellOffset(inside.cells[k]));
            throw eng::ExTupleConflict(eng::ExTupleConflict::ctTooManyCells, unit.name(), unit.id(),
                                       values, offsets);
        }

        dump_resolveXPotentials("before", unit, inside, outside);
        bool removed = false;
        for (int k = 0; k < outside.count; ++k)
            removed |= outside.cells[k]->removePotentialValues(mask);
        if (removed) {
            dump_resolveXPotentials("after", unit, inside, outside);
            changed = true;
        }
    }
    return changed;
}

// ---- Hidden subsets: n digits that only n cells of a unit can take.

bool BoardSolver::resolveHiddenSingles()
{
    return resolveHiddenXPotentials(1);
}

bool BoardSolver::resolveHiddenDoubles()
{
    return resolveHiddenXPotentials(2);
}

bool BoardSolver::resolveHiddenTriples()
{
    return resolveHiddenXPotentials(3);
}

bool BoardSolver::resolveHiddenQuads()
{
    return resolveHiddenXPotentials(4);
}

bool BoardSolver::resolveHiddenXPotentials(int n)
{
    bool changed = false;
    for (int i = 0; i < 9; ++i) {
        changed |= resolveHiddenXPotentials(n, m_rows[i]);
        changed |= resolveHiddenXPotentials(n, m_columns[i]);
        changed |= resolveHiddenXPotentials(n, m_squares[i]);
    }
    return changed;
}

bool BoardSolver::resolveHiddenXPotentials(int n, Tuple& unit)
{
    if (!unit.isDirty())
        return false;
    HiddenWalk walk;
    for (int k = 0; k < 9; ++k)
        walk.refresh(unit, k);
    int positions[4];
    return resolveHiddenXPotentials(n, unit, positions, 0, walk);
}

// Walks the combinations of n positions in lexicographic order. A filled or
// single-candidate cell drops every combination that holds it, and cells only
// lose candidates, so such a cell is skipped where it is chosen; the leaf
// checks again for cells narrowed by an earlier combination of the walk.
bool BoardSolver::resolveHiddenXPotentials(int n, Tuple& unit, int* positions, int depth,
                                           HiddenWalk& walk)
{
    if (depth == n)
        return resolveHiddenCombination(n, unit, positions, walk);

    bool changed = false;
    int const first = depth == 0 ? 0 : positions[depth - 1] + 1;
    for (int p = first; p <= 9 - n + depth; ++p) {
        if (walk.blocked[p])
            continue;
        positions[depth] = p;
        changed |= resolveHiddenXPotentials(n, unit, positions, depth + 1, walk);
    }
    return changed;
}

bool BoardSolver::resolveHiddenCombination(int n, Tuple& unit, int const* positions,
                                           HiddenWalk& walk)
{
    unsigned chosen = 0;
    for (int d = 0; d < n; ++d) {
        if (walk.blocked[positions[d]])
            return false;
        chosen |= 1u << positions[d];
    }

    unsigned inside = 0;
    unsigned outside = 0;
    for (int k = 0; k < 9; ++k) {
        if (chosen & (1u << k))
            inside |= walk.mask[k];
        else
            outside |= walk.mask[k];
    }
    unsigned const only = inside & ~outside;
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
        int const p = positions[d];
        if (!(walk.mask[p] & ~only))
            continue;  // nothing outside the subset to drop
        changed |= unit[p]->intersectPotentialValues(digitsOf(only));
        walk.refresh(unit, p);
    }
    return changed;
}

// ---- Locked candidates: a digit confined to one segment of three cells.

bool BoardSolver::resolveLockedByRows()
{
    bool changed = false;
    for (int r = 0; r < 9; ++r)
        changed |= resolveLockedByRow(m_rows[r]);
    return changed;
}

bool BoardSolver::resolveLockedByCols()
{
    bool changed = false;
    for (int c = 0; c < 9; ++c)
        changed |= resolveLockedByCol(m_columns[c]);
    return changed;
}

bool BoardSolver::resolveLockedBySquares()
{
    bool changed = false;
    for (int s = 0; s < 9; ++s)
        changed |= resolveLockedBySquare(m_squares[s]);
    return changed;
}

// A digit that within the row lies only in the cells of one square leaves the
// rest of that square.
bool BoardSolver::resolveLockedByRow(Row& row)
{
    if (!row.isDirty())
        return false;
    bool changed = false;
    std::list<int> values;
    Cell* c1;
    Cell* c2;
    Cell* c3;
    for (int i = 0; i < 3; ++i) {
        row.getSquareOnlyPotentials(i, true, true, c1, c2, c3, values);
        for (int value : values)
            changed |= m_squares[c1->m_square].removePotentialValue(value, *c1, *c2, *c3);
    }
    return changed;
}

bool BoardSolver::resolveLockedByCol(Column& column)
{
    if (!column.isDirty())
        return false;
    bool changed = false;
    std::list<int> values;
    Cell* c1;
    Cell* c2;
    Cell* c3;
    for (int i = 0; i < 3; ++i) {
        column.getSquareOnlyPotentials(i, true, true, c1, c2, c3, values);
        for (int value : values)
            changed |= m_squares[c1->m_square].removePotentialValue(value, *c1, *c2, *c3);
    }
    return changed;
}

// A digit that within the square lies only in one of its rows (columns)
// leaves the rest of that row (column).
bool BoardSolver::resolveLockedBySquare(Square& square)
{
    if (!square.isDirty())
        return false;
    bool changed = false;
    std::list<int> values;
    Cell* c1;
    Cell* c2;
    Cell* c3;
    for (int i = 0; i < 3; ++i) {
        square.getRowOnlyPotentials(i, true, true, c1, c2, c3, values);
        for (int value : values)
            changed |= m_rows[c1->m_row].removePotentialValue(value, *c1, *c2, *c3);
    }
    for (int j = 0; j < 3; ++j) {
        square.getColOnlyPotentials(j, true, true, c1, c2, c3, values);
        for (int value : values)
            changed |= m_columns[c1->m_column].removePotentialValue(value, *c1, *c2, *c3);
    }
    return changed;
}

void BoardSolver::dump_resolveXPotentials(char const*, Tuple&, CellGroup const&, CellGroup const&)
{
}

void BoardSolver::dump_resolveHiddenDoubles(char const*, Tuple&, std::list<int> const&,
                                            std::list<int> const&)
{
}

}  // namespace eng_priv
