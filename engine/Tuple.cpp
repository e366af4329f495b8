#include "Tuple.h"

#include "Cell.h"

#include <cassert>
#include <utility>

namespace eng_priv {

namespace {

// The digits that the chosen cells hold at least minInside times between
// them and no other cell of the unit holds, ascending.
void onlyPotentials(Cell* const* cells, bool const* chosen, int minInside,
                    std::list<int>& values) {
    int inside[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    int outside[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 9; ++k) {
        int* counts = chosen[k] ? inside : outside;
        bool const* potentials = cells[k]->m_potentials;
        for (int v = 0; v < 9; ++v) {
            counts[v] += potentials[v] ? 1 : 0;
        }
    }
    values.clear();
    for (int v = 0; v < 9; ++v) {
        if (inside[v] >= minInside && outside[v] == 0) {
            values.push_back(v + 1);
        }
    }
}

}  // namespace

Tuple::Tuple() : m_id(-1), m_tupleCells{}, m_countOfCells(0) {
    Tuple::reset(-1, "<unnamed>");
}

Tuple::~Tuple() = default;

void Tuple::reset(int id, std::string name) {
    m_id = id;
    m_name = std::move(name);
    m_countOfCells = 0;
}

void Tuple::addCell(Cell* cell) {
    assert(m_countOfCells < 9 && "a unit holds nine cells");
    m_tupleCells[m_countOfCells++] = cell;
}

int Tuple::id() const {
    return m_id;
}

std::string Tuple::name() const {
    return m_name;
}

int Tuple::getCellOffset(Cell const* cell) const {
    for (int k = 0; k < m_countOfCells; ++k) {
        if (m_tupleCells[k] == cell) {
            return k;
        }
    }
    return -1;
}

bool Tuple::isDirty() const {
    for (int k = 0; k < 9; ++k) {
        if (m_tupleCells[k]->m_changed) {
            return true;
        }
    }
    return false;
}

// Most cells of a unit no longer hold the value, so the candidate flag is
// read first and the spared addresses and the removal only for those that do.
bool Tuple::removeSparing(int value, int const* spared, int sparedCount) {
    bool removed = false;
    for (int k = 0; k < 9; ++k) {
        Cell* cell = m_tupleCells[k];
        if (!cell->m_potentials[value - 1]) {
            continue;
        }
        bool isSpared = false;
        for (int s = 0; s < sparedCount && !isSpared; ++s) {
            isSpared = cell->m_liniarAddress == spared[s];
        }
        if (!isSpared) {
            cell->removePotentialValue(value, false);
            removed = true;
        }
    }
    return removed;
}

bool Tuple::removePotentialValue(int value, Cell const& spare) {
    int const spared[] = {spare.m_liniarAddress};
    return removeSparing(value, spared, 1);
}

bool Tuple::removePotentialValue(int value, Cell const& spare, Cell const& spare2) {
    int const spared[] = {spare.m_liniarAddress, spare2.m_liniarAddress};
    return removeSparing(value, spared, 2);
}

bool Tuple::removePotentialValue(int value, Cell const& spare, Cell const& spare2,
                                 Cell const& spare3) {
    int const spared[] = {spare.m_liniarAddress, spare2.m_liniarAddress,
                          spare3.m_liniarAddress};
    return removeSparing(value, spared, 3);
}

bool Tuple::removePotentialValues(bool const* mask, std::list<Cell*> const& cells) {
    bool removed = false;
    for (Cell* cell : cells) {
        if (cell->removePotentialValues(mask)) {
            removed = true;
        }
    }
    return removed;
}

void Tuple::getCellsBySameOrLessPotentials(bool const* mask, std::list<Cell*>& inside,
                                           std::list<Cell*>& outside) const {
    inside.clear();
    outside.clear();
    for (int k = 0; k < 9; ++k) {
        Cell* cell = m_tupleCells[k];
        (cell->hasSameOrLessPotentials(mask) ? inside : outside).push_back(cell);
    }
}

// The digits that are candidates of some chosen cell and of no other cell of
// the unit, ascending.
void Tuple::getOnlyPotentials(int const* offsets, int count, std::list<int>& values) const {
    bool chosen[9] = {false, false, false, false, false, false, false, false, false};
    for (int i = 0; i < count; ++i) {
        chosen[offsets[i]] = true;
    }
    onlyPotentials(m_tupleCells, chosen, 1, values);
}

// As above for three cells, which are handed back first in any case. With
// skipSingles a digit held by only one of the three is left out; with
// onlyIfChanged nothing is looked for unless one of the three changed.
void Tuple::getOnlyPotentials(int o1, int o2, int o3, bool skipSingles, bool onlyIfChanged,
                              Cell*& c1, Cell*& c2, Cell*& c3,
                              std::list<int>& values) const {
    c1 = m_tupleCells[o1];
    c2 = m_tupleCells[o2];
    c3 = m_tupleCells[o3];
    values.clear();
    if (onlyIfChanged && !c1->m_changed && !c2->m_changed && !c3->m_changed) {
        return;
    }
    bool chosen[9] = {false, false, false, false, false, false, false, false, false};
    chosen[o1] = chosen[o2] = chosen[o3] = true;
    onlyPotentials(m_tupleCells, chosen, skipSingles ? 2 : 1, values);
}

std::string Tuple::dump() const {
    std::string text = "tuple: " + m_name + " " + std::to_string(m_id) + "\n";
    for (int k = 0; k < 9; ++k) {
        int const value = m_tupleCells[k]->m_value;
        text += value != 0 ? std::to_string(value) + " " : "- ";
    }
    return text;
}

}  // namespace eng_priv
