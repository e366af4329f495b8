#include "Cell.h"

#include "ExCellConflict.h"

#include <cassert>

namespace eng_priv {

Cell::Cell() {
    Cell::reset(-1);
}

Cell::~Cell() = default;

bool Cell::isPotentialValue(int value) const {
    return m_potentials[value - 1];
}

void Cell::reset(int liniarAddress) {
    eng::CellInfo::reset(liniarAddress);
    for (bool& potential : m_potentials) {
        potential = true;
    }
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
    m_value = value;
    m_valueType = type;
}

// Narrows the cell to one candidate ahead of a move; the result tells the
// move whether the solver has anything new to work on.
bool Cell::setPotentialValue(int value) {
    if (!m_potentials[value - 1]) {
        throw eng::ExCellConflict(eng::ExCellConflict::ctCannotSetPotentialValue,
                                  m_liniarAddress, value);
    }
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
        return false;
    }
    m_potentials[value - 1] = false;
    --m_countOfPotentials;
    if (m_countOfPotentials == 0) {
        complainNoPotentials();
    }
    m_changed = true;
    return true;
}

bool Cell::removePotentialValues(bool const* mask) {
    bool removed = false;
    for (int i = 0; i < 9; ++i) {
        if (mask[i] && m_potentials[i]) {
            m_potentials[i] = false;
            --m_countOfPotentials;
            removed = true;
        }
    }
    if (m_countOfPotentials == 0) {
        complainNoPotentials();
    }
    if (removed) {
        m_changed = true;
    }
    return removed;
}

bool Cell::intersectPotentialValues(std::list<int> const& values) {
    bool keep[9] = {false, false, false, false, false, false, false, false, false};
    for (int value : values) {
        keep[value - 1] = true;
    }
    bool removed = false;
    for (int i = 0; i < 9; ++i) {
        if (!keep[i] && m_potentials[i]) {
            m_potentials[i] = false;
            --m_countOfPotentials;
            removed = true;
        }
    }
    if (m_countOfPotentials == 0) {
        complainNoPotentials();
    }
    if (removed) {
        m_changed = true;
    }
    return removed;
}

void Cell::addPotentialValue(int value) {
    if (m_potentials[value - 1]) {
        return;
    }
    m_potentials[value - 1] = true;
    ++m_countOfPotentials;
    m_changed = true;
}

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
            ++common;
        }
    }
    return common == 1;
}

// The caller has made sure there is a common candidate.
int Cell::getFirstCommonPotentialValue(Cell const& other) const {
    for (int i = 0; i < 9; ++i) {
        if (m_potentials[i] && other.m_potentials[i]) {
            return i + 1;
        }
    }
    assert(false && "no common potential values");
    return 0;
}

bool Cell::hasPotentialValuesIncludedIn(Cell const& other) const {
    return hasSameOrLessPotentials(other.m_potentials);
}

void Cell::complainNoPotentials() const {
    throw eng::ExCellConflict(eng::ExCellConflict::ctAllPotentialValuesRemoved,
                              m_liniarAddress, 0);
}

// Built with the game-file code.
bool Cell::serialize(std::ostream&) {
    return false;
}

bool Cell::serialize(std::istream&) {
    return false;
}

}  // namespace eng_priv
