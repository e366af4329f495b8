/*
 * Keeps one cell's candidates as nine flags, with a count kept in step, and narrows, widens and
 * compares them for the solver. Each operation that changes a flag sets m_changed, and only reset
 * clears it. Removing the last candidate raises a cell conflict through complainNoPotentials.
 * Setting a value that is not a candidate only asserts. Reading a game file fills local copies
 * first and stores them only once the record is complete and in range.
 */
#include "Cell.h"

#include "ExCellConflict.h"
#include "Ranges.h"

#include <cassert>
#include <istream>
#include <ostream>

namespace eng_priv {

Cell::Cell() {
    // Gives the cell all nine candidates, no address (row, column and square -1) and value 0.
    Cell::reset(-1);
}

Cell::~Cell() = default;

bool Cell::isPotentialValue(int value) const {
    // Digit v is element v-1, so the value must be 1..9; nothing here checks it.
    return m_potentials[value - 1];
}

void Cell::reset(int liniarAddress) {
    eng::CellInfo::reset(liniarAddress);
    for (bool& potential : m_potentials) {
        potential = true;
    }
    // The count must match the true flags, because the other operations adjust it by one instead
    // of recounting.
    m_countOfPotentials = 9;
    m_changed = false;
}

void Cell::setLiniarAddress(int liniarAddress) {
    eng::CellInfo::setLiniarAddress(liniarAddress);
}

// The callers narrow the cell to the value first, so the value is always a
// candidate here.
void Cell::setValue(int value, eng::CellInfo::ValueType type) {
    if (!m_potentials[value - 1]) {
        assert(0 && "Cannot set this value. It's in conflict");
    }
    // Only the value and its type change; the candidates and m_changed stay as they are.
    m_value = value;
    m_valueType = type;
}

// Narrows the cell to one candidate ahead of a move; the result tells the
// move whether the solver has anything new to work on.
bool Cell::setPotentialValue(int value) {
    if (!m_potentials[value - 1]) {
        // Thrown before any flag is touched, so the cell is unchanged after the conflict.
        throw eng::ExCellConflict(eng::ExCellConflict::ctCannotSetPotentialValue,
                                  m_liniarAddress, value);
    }
    // Taken before the flags are cleared. Candidates {2,5,7} with value 5 give 3 > 1, so the
    // result is true. A cell whose only candidate is already 5 gives false and leaves m_changed
    // alone.
    bool const narrowed = m_countOfPotentials > 1;
    for (bool& potential : m_potentials) {
        potential = false;
    }
    m_potentials[value - 1] = true;
    m_countOfPotentials = 1;
    if (narrowed) {
        m_changed = true;
    }
    return narrowed;
}

bool Cell::removePotentialValue(int value, bool mustExist) {
    if (!m_potentials[value - 1]) {
        if (mustExist) {
            assert(0 && "Can't remove an nonexistent potential value.");
        }
        // An absent digit changes nothing and reports false; with mustExist an assert fires first.
        return false;
    }
    m_potentials[value - 1] = false;
    --m_countOfPotentials;
    if (m_countOfPotentials == 0) {
        // The flag and count are already updated when this throws, so the cell is left with zero
        // candidates and m_changed untouched.
        complainNoPotentials();
    }
    m_changed = true;
    return true;
}

// mask[i] true means remove digit i+1; only digits still present are counted. Candidates {1,4}
// with mask {4,6} remove 4, leave a count of 1 and return true.
bool Cell::removePotentialValues(bool const* mask) {
    bool removed = false;
    for (int i = 0; i < 9; ++i) {
        if (mask[i] && m_potentials[i]) {
            m_potentials[i] = false;
            --m_countOfPotentials;
            removed = true;
        }
    }
    // Checked after the loop, so every masked digit is gone before the conflict is raised.
    if (m_countOfPotentials == 0) {
        complainNoPotentials();
    }
    if (removed) {
        m_changed = true;
    }
    return removed;
}

// Removes every candidate the list does not name.
bool Cell::intersectPotentialValues(std::list<int> const& values) {
    // Starts by dropping all nine digits and keeps the listed ones. Candidates {2,3,8} with list
    // {3,9} drop 2 and 8 and leave {3}; repeated list entries do no harm.
    bool drop[9] = {true, true, true, true, true, true, true, true, true};
    for (int value : values) {
        drop[value - 1] = false;
    }
    return removePotentialValues(drop);
}

void Cell::addPotentialValue(int value) {
    // Already present means no change, so the count stays exact and m_changed is not set.
    if (m_potentials[value - 1]) {
        return;
    }
    m_potentials[value - 1] = true;
    ++m_countOfPotentials;
    m_changed = true;
}

// Fills out in ascending digit order after clearing it.
void Cell::getPotentialValues(std::vector<int>& out) const {
    out.clear();
    out.reserve(9);
    for (int i = 0; i < 9; ++i) {
        if (m_potentials[i]) {
            out.push_back(i + 1);
        }
    }
}

bool Cell::hasSamePotentialValues(Cell const& other) const {
    for (int i = 0; i < 9; ++i) {
        if (m_potentials[i] != other.m_potentials[i]) {
            return false;
        }
    }
    return true;
}

bool Cell::hasSameOrLessPotentials(bool const* mask) const {
    for (int i = 0; i < 9; ++i) {
        // True when every candidate is also set in mask; a cell with no candidates passes.
        if (m_potentials[i] && !mask[i]) {
            return false;
        }
    }
    return true;
}

bool Cell::hasExactlyOneCommonPotentialValue(Cell const& other) const {
    int common = 0;
    for (int i = 0; i < 9; ++i) {
        if (m_potentials[i] && other.m_potentials[i]) {
            // {1,5} against {5,9} gives one common digit, so the result is true. {1,5} against
            // itself gives two, so it is false.
            ++common;
        }
    }
    return common == 1;
}

// The caller has made sure there is a common candidate.
int Cell::getFirstCommonPotentialValue(Cell const& other) const {
    for (int i = 0; i < 9; ++i) {
        if (m_potentials[i] && other.m_potentials[i]) {
            // Returns the lowest digit both cells keep.
            return i + 1;
        }
    }
    assert(false && "no common potential values");
    // Reached only with asserts compiled out; the caller then gets 0.
    return 0;
}

bool Cell::hasPotentialValuesIncludedIn(Cell const& other) const {
    // The other cell's flags serve as the mask, so this is true when this cell's candidates are a
    // subset of the other's.
    return hasSameOrLessPotentials(other.m_potentials);
}

void Cell::complainNoPotentials() const {
    // Carries the cell's address and value 0.
    throw eng::ExCellConflict(eng::ExCellConflict::ctAllPotentialValuesRemoved,
                              m_liniarAddress, 0);
}

bool Cell::serialize(std::ostream& out) {
    header(out, "Cell", m_kFormatVersion);
    // The order is address, value, value type as an int, the nine flags, then changed; the reader
    // takes them in the same order. Only the final stream state is checked.
    out << W(m_liniarAddress) << W(m_value) << W(static_cast<int>(m_valueType));
    for (bool potential : m_potentials) {
        out << W(potential);
    }
    out << W(m_changed);
    footer(out, "Cell");
    return !out.fail();
}

// The fields are taken only when the whole record was there and every field
// lies in its range: the units and the window index by the address, and the
// value type is an enumeration. The row, column, square and candidate count
// are derived, not stored.
bool Cell::serialize(std::istream& in) {
    if (!header(in, "Cell", m_kFormatVersion)) {
        return false;
    }
    R r;
    int liniarAddress = 0;
    int value = 0;
    int valueType = 0;
    in >> r.wrap(liniarAddress);
    in >> r.wrap(value);
    in >> r.wrap(valueType);
    bool potentials[9];
    // A short read leaves potential as it was, but it also fails the stream, so the record is
    // refused below.
    bool potential = true;
    for (bool& flag : potentials) {
        in >> r.wrap(potential);
        flag = potential;
    }
    bool changed = m_changed;
    in >> r.wrap(changed);
    if (!in || !isLiniarAddress(liniarAddress) || (value != 0 && !isCellValue(value)) ||
        valueType < eng::CellInfo::vtNone || valueType > eng::CellInfo::vtEngineMove) {
        return false;
    }
    setLiniarAddress(liniarAddress);
    m_value = value;
    m_valueType = static_cast<eng::CellInfo::ValueType>(valueType);
    m_countOfPotentials = 0;
    for (int i = 0; i < 9; ++i) {
        m_potentials[i] = potentials[i];
        if (potentials[i]) {
            ++m_countOfPotentials;
        }
    }
    m_changed = changed;
    // The fields are already stored when the footer is checked.
    return footer(in, "Cell");
}

}  // namespace eng_priv
