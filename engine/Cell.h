#ifndef ENG_PRIV_CELL_H
#define ENG_PRIV_CELL_H

#include "CellInfo.h"
#include "Serializable.h"

#include <iosfwd>
#include <list>
#include <vector>

namespace eng_priv {

// The engine's cell: the window's view plus the candidate set ("potential
// values", the player's pencil marks) and the changed flag the solver reads.
// Cells live by value in a position and are copied with it, so a cell is a
// small flat value. Every candidate change goes through the operations
// below; a cell that loses its last candidate raises a cell conflict, which
// is how the engine finds contradictions. Every value argument is a digit
// 1..9.
class Cell : public eng::CellInfo, public Serializable {
public:
    Cell();
    ~Cell() override;

    // View
    bool isPotentialValue(int value) const override;
    void reset(int liniarAddress) override;
    void setLiniarAddress(int liniarAddress) override;

    // Placing a value
    void setValue(int value, eng::CellInfo::ValueType type);
    bool setPotentialValue(int value);

    // Narrowing and widening the candidates
    bool removePotentialValue(int value, bool mustExist);
    bool removePotentialValues(bool const* mask);
    bool intersectPotentialValues(std::list<int> const& values);
    void addPotentialValue(int value);

    // Comparing candidate sets
    void getPotentialValues(std::vector<int>& out) const;
    bool hasSamePotentialValues(Cell const& other) const;
    bool hasSameOrLessPotentials(bool const* mask) const;
    bool hasExactlyOneCommonPotentialValue(Cell const& other) const;
    int getFirstCommonPotentialValue(Cell const& other) const;
    bool hasPotentialValuesIncludedIn(Cell const& other) const;

    // Raises the cell conflict of a cell left without candidates.
    [[noreturn]] void complainNoPotentials() const;

    // Game file
    bool serialize(std::ostream& out) override;
    bool serialize(std::istream& in) override;

    bool m_potentials[9];     // element v-1: v is still a candidate
    int m_countOfPotentials;  // number of true elements of m_potentials
    bool m_changed;           // the candidates changed since the last reset
};

}  // namespace eng_priv

#endif  // ENG_PRIV_CELL_H
