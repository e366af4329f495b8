// The solver's scans read candidate sets as bit sets and skip cells that
// cannot matter. This file holds plain versions of the pair, subset and
// locked-candidate techniques written step by step with the cells' and units'
// own queries, and checks on many random positions, sound or
// contradictory, that both end alike: same candidates and flags, same result,
// same conflict text.

#include "BoardSolver.h"
#include "Column.h"
#include "ExCellConflict.h"
#include "ExTupleConflict.h"
#include "Row.h"
#include "SolverTestSupport.h"
#include "Square.h"

#include <gtest/gtest.h>

#include <list>
#include <random>
#include <string>
#include <vector>

using eng_priv::BoardSnapshot;
using eng_priv::BoardSolver;
using eng_priv::Cell;
using eng_priv::Tuple;

namespace {

// The techniques as plain unit-query steps.
class Reference {
public:
    // Builds its own row, column and square objects over the position's cells, filed by the row,
    // column and square index each cell carries. Cells join in address order, so a unit's offsets
    // run from its lowest address upward. The units point into the position, so every removal
    // below edits it in place, and the position must outlive this object.
    explicit Reference(BoardSnapshot& position) : m_position(position) {
        for (int i = 0; i < 9; ++i) {
            m_rows[i].reset(i);
            m_columns[i].reset(i);
            m_squares[i].reset(i);
        }
        for (Cell& cell : position.m_cells) {
            m_rows[cell.m_row].addCell(&cell);
            m_columns[cell.m_column].addCell(&cell);
            m_squares[cell.m_square].addCell(&cell);
        }
    }

    // Runs one pass of the plain version of a rule and returns whether any candidate went. Rules
    // without a plain version here, such as the singles, fall to the default and report no change.
    bool run(eng::Rules rule) {
        switch (rule) {
        case eng::rlDoubles: return doubles();
        case eng::rlTransitiveDoubles: return transitiveDoubles();
        case eng::rlTriples: return eachUnit([this](Tuple& u) { return naked(3, u); });
        case eng::rlQuads: return eachUnit([this](Tuple& u) { return naked(4, u); });
        case eng::rlHiddenSingles: return eachUnit([this](Tuple& u) { return hidden(1, u); });
        case eng::rlHiddenDoubles: return eachUnit([this](Tuple& u) { return hidden(2, u); });
        case eng::rlHiddenTriples: return eachUnit([this](Tuple& u) { return hidden(3, u); });
        case eng::rlHiddenQuads: return eachUnit([this](Tuple& u) { return hidden(4, u); });
        case eng::rlLockedByRows: return lockedByLines(m_rows);
        case eng::rlLockedByCols: return lockedByLines(m_columns);
        case eng::rlLockedBySquares: return lockedBySquares();
        default: return false;
        }
    }

private:
    // Applies f to row i, column i and square i for each i, in that order, without stopping at a
    // change. Later units see the removals of earlier ones, and the first conflict ends the pass,
    // so this order is part of what the comparison with the solver checks.
    template <typename F>
    bool eachUnit(F f) {
        bool changed = false;
        for (int i = 0; i < 9; ++i) {
            changed |= f(m_rows[i]);
            changed |= f(m_columns[i]);
            changed |= f(m_squares[i]);
        }
        return changed;
    }

    static bool emptyPair(Cell const& cell) {
        return cell.m_value == 0 && cell.m_countOfPotentials == 2;
    }

    // Looks at each unordered pair of cells once, with the higher address second. Two empty cells
    // with the same two candidates take both digits from every other cell of each unit they share.
    // For example, cells 0 and 5, both {3,7}, share only row 0 because they lie in squares 0 and
    // 1.
    bool doubles() {
        bool changed = false;
        for (Cell& a : m_position.m_cells) {
            for (Cell& b : m_position.m_cells) {
                if (b.m_liniarAddress <= a.m_liniarAddress || !emptyPair(a) || !emptyPair(b) ||
                    !a.hasSamePotentialValues(b)) {
                    continue;
                }
                std::vector<int> xy;
                a.getPotentialValues(xy);
                // Passing b twice makes sharedUnits test only the two cells.
                for (Tuple* unit : sharedUnits(a, b, b)) {
                    changed |= unit->removePotentialValue(xy[0], a, b);
                    changed |= unit->removePotentialValue(xy[1], a, b);
                }
            }
        }
        return changed;
    }

    // Walks every triple of addresses a < b < c. The three two-candidate cells must share exactly
    // one digit pairwise, and the three shared digits must differ, as in {1,2}, {2,3}, {1,3},
    // which between them can hold only 1, 2 and 3.
    bool transitiveDoubles() {
        bool changed = false;
        Cell* cells = m_position.m_cells;
        for (int a = 0; a < 81; ++a) {
            for (int b = a + 1; b < 81; ++b) {
                for (int c = b + 1; c < 81; ++c) {
                    Cell &A = cells[a], &B = cells[b], &C = cells[c];
                    if (!emptyPair(A) || !emptyPair(B) || !emptyPair(C) ||
                        !A.hasExactlyOneCommonPotentialValue(B) ||
                        !B.hasExactlyOneCommonPotentialValue(C) || B.hasSamePotentialValues(C) ||
                        !A.hasExactlyOneCommonPotentialValue(C)) {
                        continue;
                    }
                    int const ac = A.getFirstCommonPotentialValue(C);
                    int const ab = A.getFirstCommonPotentialValue(B);
                    int const bc = B.getFirstCommonPotentialValue(C);
                    // {1,2}, {1,3}, {1,4} pass the pairwise test but give 1 three times, so they
                    // form no chain and are skipped.
                    if (ac == ab || ac == bc || ab == bc) {
                        continue;
                    }
                    for (Tuple* unit : sharedUnits(A, B, C)) {
                        for (int v : {ac, ab, bc}) {
                            changed |= unit->removePotentialValue(v, A, B, C);
                        }
                    }
                }
            }
        }
        return changed;
    }

    // Every unit that holds all three cells (pass a cell twice for a pair):
    // the row or the column, then the square.
    std::vector<Tuple*> sharedUnits(Cell const& a, Cell const& b, Cell const& c) {
        // Two distinct cells cannot share both a row and a column, so the result holds zero, one
        // or two units.
        std::vector<Tuple*> units;
        if (a.m_row == b.m_row && a.m_row == c.m_row) {
            units.push_back(&m_rows[a.m_row]);
        } else if (a.m_column == b.m_column && a.m_column == c.m_column) {
            units.push_back(&m_columns[a.m_column]);
        }
        if (a.m_square == b.m_square && a.m_square == c.m_square) {
            units.push_back(&m_squares[a.m_square]);
        }
        return units;
    }

    // Scans only units whose gate is open. Each cell with exactly n candidates acts as a pivot,
    // and its candidates form the mask. More than n cells fitting the mask is a contradiction;
    // exactly n lets the mask's digits leave the other cells. A filled cell whose candidates fit
    // counts like any other. Example: pivot 0 {1,2,3} with {1,2} and {2,3} in row 0 gives three
    // fitting cells.
    bool naked(int n, Tuple& unit) {
        if (!unit.isDirty()) {
            return false;
        }
        bool changed = false;
        for (int p = 0; p < 9; ++p) {
            if (unit[p]->m_countOfPotentials != n) {
                continue;
            }
            bool mask[9];
            std::list<int> values;
            for (int v = 0; v < 9; ++v) {
                mask[v] = unit[p]->m_potentials[v];
                if (mask[v]) {
                    values.push_back(v + 1);
                }
            }
            std::list<Cell*> inside, outside;
            unit.getCellsBySameOrLessPotentials(mask, inside, outside);
            if (static_cast<int>(inside.size()) > n) {
                std::list<int> offsets;
                for (Cell* cell : inside) {
                    offsets.push_back(unit.getCellOffset(cell));
                }
                throw eng::ExTupleConflict(eng::ExTupleConflict::ctTooManyCells, unit.name(),
                                           unit.id(), values, offsets);
            }
            if (static_cast<int>(inside.size()) == n) {
                changed |= unit.removePotentialValues(mask, outside);
            }
        }
        return changed;
    }

    // Tries every set of n positions in the unit while the gate is open; n can be at most 4 to fit
    // the positions array.
    bool hidden(int n, Tuple& unit) {
        if (!unit.isDirty()) {
            return false;
        }
        int positions[4];
        return hiddenWalk(n, unit, positions, 0);
    }

    // Fills positions in increasing order up to depth n. The bound 9 - n + depth leaves room for
    // the remaining picks: for n = 2 the first pick runs 0..7 and the second from the first plus
    // one to 8, so each of the 36 pairs is tried once. At a full set, more than n confined digits
    // throws; exactly n narrows the chosen cells to them.
    bool hiddenWalk(int n, Tuple& unit, int* positions, int depth) {
        if (depth < n) {
            bool changed = false;
            for (int p = depth == 0 ? 0 : positions[depth - 1] + 1; p <= 9 - n + depth; ++p) {
                positions[depth] = p;
                changed |= hiddenWalk(n, unit, positions, depth + 1);
            }
            return changed;
        }
        for (int d = 0; d < n; ++d) {
            Cell const& cell = *unit[positions[d]];
            // A chosen cell that is filled or already down to one candidate drops the whole
            // combination.
            if (cell.m_value != 0 || cell.m_countOfPotentials == 1) {
                return false;
            }
        }
        std::list<int> values;
        unit.getOnlyPotentials(positions, n, values);
        if (static_cast<int>(values.size()) > n) {
            throw eng::ExTupleConflict(eng::ExTupleConflict::ctTooManyValues, unit.name(),
                                       unit.id(), values, std::list<int>(positions, positions + n));
        }
        bool changed = false;
        if (static_cast<int>(values.size()) == n) {
            for (int d = 0; d < n; ++d) {
                changed |= unit[positions[d]]->intersectPotentialValues(values);
            }
        }
        return changed;
    }

    template <typename Line>
    bool lockedByLines(Line (&lines)[9]) {
        bool changed = false;
        // For each dirty line, each of its three segments is asked for the digits the line holds
        // only there. Each such digit leaves the rest of the square holding that segment, and the
        // segment's three cells are passed as the ones kept.
        for (Line& line : lines) {
            if (!line.isDirty()) {
                continue;
            }
            for (int i = 0; i < 3; ++i) {
                Cell *c1, *c2, *c3;
                std::list<int> values;
                line.getSquareOnlyPotentials(i, true, true, c1, c2, c3, values);
                for (int v : values) {
                    changed |= m_squares[c1->m_square].removePotentialValue(v, *c1, *c2, *c3);
                }
            }
        }
        return changed;
    }

    // The reverse of lockedByLines: for each dirty square, digits confined to one of its rows
    // leave the rest of that row, then digits confined to one of its columns leave the rest of
    // that column.
    bool lockedBySquares() {
        bool changed = false;
        for (eng_priv::Square& square : m_squares) {
            if (!square.isDirty()) {
                continue;
            }
            for (int i = 0; i < 3; ++i) {
                Cell *c1, *c2, *c3;
                std::list<int> values;
                square.getRowOnlyPotentials(i, true, true, c1, c2, c3, values);
                for (int v : values) {
                    changed |= m_rows[c1->m_row].removePotentialValue(v, *c1, *c2, *c3);
                }
            }
            for (int j = 0; j < 3; ++j) {
                Cell *c1, *c2, *c3;
                std::list<int> values;
                square.getColOnlyPotentials(j, true, true, c1, c2, c3, values);
                for (int v : values) {
                    changed |= m_columns[c1->m_column].removePotentialValue(v, *c1, *c2, *c3);
                }
            }
        }
        return changed;
    }

    BoardSnapshot& m_position;
    eng_priv::Row m_rows[9];
    eng_priv::Column m_columns[9];
    eng_priv::Square m_squares[9];
};

// The result, or the conflict text, and the whole position afterwards.
template <typename Run>
std::string outcome(BoardSnapshot& position, Run run) {
    // Both conflict types are caught, and the dump plus one mark per cell ('*' changed, '.' not)
    // is appended. So the removals made before a throw and the changed flags are compared too, not
    // just the result.
    std::string text;
    try {
        text = run() ? "changed" : "unchanged";
    } catch (eng::ExCellConflict& e) {
        text = e.what();
    } catch (eng::ExTupleConflict& e) {
        text = e.what();
    }
    text += position.dump();
    for (Cell const& cell : position.m_cells) {
        text += cell.m_changed ? '*' : '.';
    }
    return text;
}

// Random candidates, often too few to be consistent, a few filled cells (some
// with a candidate besides their value), random changed flags and, in some positions, a cell without any candidate
// (a game file can bring one).
std::unique_ptr<BoardSnapshot> randomCandidates(std::mt19937& rng) {
    // keep, the chance for each other digit to stay, falls between 0.15 and 0.85 per position, and
    // the chance of a changed flag between 0 and 1. This way sparse and dense positions, gated and
    // open, all occur.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double const keep = 0.15 + 0.7 * unit(rng);
    double const changed = unit(rng);
    auto position = std::make_unique<BoardSnapshot>();
    for (Cell& cell : position->m_cells) {
        std::string digits;
        int const own = 1 + static_cast<int>(rng() % 9);
        // About one cell in five is filled with its own digit. A fifth of those get a second
        // random digit, which may repeat the value and then adds nothing.
        if (unit(rng) < 0.2) {
            digits = std::string(1, char('0' + own));
            cell.m_value = own;
            if (unit(rng) < 0.2) {
                digits += char('0' + 1 + static_cast<int>(rng() % 9));  // a pencil mark put back
            }
        } else {
            for (int v = 1; v <= 9; ++v) {
                if (v == own || unit(rng) < keep) {
                    digits += char('0' + v);
                }
            }
        }
        solver_test::setCandidates(cell, digits);
        cell.m_changed = unit(rng) < changed;
    }
    // In a quarter of the positions one random cell, filled or not, loses all its candidates; no
    // other step can leave a cell empty.
    if (unit(rng) < 0.25) {
        solver_test::setCandidates(position->m_cells[rng() % 81], "");
    }
    return position;
}

class TechniqueReferenceTest : public ::testing::TestWithParam<eng::Rules> {};

// The fast scans end exactly where the plain steps end, conflicts included.
TEST_P(TechniqueReferenceTest, MatchesThePlainSteps) {
    eng::Rules const rule = GetParam();
    // Each rule gets its own fixed seed, so a failing position number can be replayed.
    std::mt19937 rng(1000 + rule);
    int conflicts = 0;
    int changes = 0;
    for (int i = 0; i < 400; ++i) {
        auto const position = randomCandidates(rng);
        std::unique_ptr<BoardSnapshot> fast(position->cloneCells());
        // The solver and the reference each work on their own copy of the same position, so their
        // outcomes can be compared cell by cell.
        std::unique_ptr<BoardSnapshot> plain(position->cloneCells());
        BoardSolver solver(std::list<eng::Rules>{rule});
        solver.init(*fast);
        Reference reference(*plain);
        std::string const expected = outcome(*plain, [&] { return reference.run(rule); });
        ASSERT_EQ(expected, outcome(*fast, [&] { return solver.resolve(rule); }))
            << "position " << i << position->dump();
        // Conflict texts begin with "Conflict", and "unchanged" does not begin with "changed", so
        // these prefixes count the two kinds of outcome apart. The checks below make sure the
        // sample reaches both.
        conflicts += expected.compare(0, 8, "Conflict") == 0 ? 1 : 0;
        changes += expected.compare(0, 7, "changed") == 0 ? 1 : 0;
    }
    EXPECT_GT(conflicts, 0) << "the positions should include contradictions";
    EXPECT_GT(changes, 0) << "the positions should include removals";
}

// The singles rules are left out because the reference has no plain version of them; each test is
// named by the rule's numeric value.
INSTANTIATE_TEST_SUITE_P(Techniques, TechniqueReferenceTest,
                         ::testing::Values(eng::rlDoubles, eng::rlTransitiveDoubles, eng::rlTriples,
                                           eng::rlQuads, eng::rlHiddenSingles, eng::rlHiddenDoubles,
                                           eng::rlHiddenTriples, eng::rlHiddenQuads,
                                           eng::rlLockedByRows, eng::rlLockedByCols,
                                           eng::rlLockedBySquares),
                         [](::testing::TestParamInfo<eng::Rules> const& info) {
                             return "Rule" + std::to_string(info.param);
                         });

}  // namespace
