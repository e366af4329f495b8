#ifndef ENG_PRIV_BOARDSNAPSHOT_H
#define ENG_PRIV_BOARDSNAPSHOT_H

#include "Cell.h"
#include "Guess.h"
#include "Serializable.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace eng_priv {

// One complete position of a game: the 81 cells by value, element a being
// the cell at linear address a, and the move that produced the position. A
// move is never tried on the current position: the engine copies it with
// cloneCells, works on the copy and then pushes or drops it. The board owns
// the positions on its stacks; rows, columns and squares built over a
// position point into m_cells and must not outlive it.
class BoardSnapshot : public Serializable {
public:
    BoardSnapshot();
    ~BoardSnapshot() override;

    // A new position with every cell of this one and the empty guess; the
    // caller owns it.
    BoardSnapshot* cloneCells() const;

    // Queries
    bool isComplete() const;
    bool isDeterministic() const;
    bool getEmptyCells(std::vector<Cell*>& out);
    bool getPluriPotentialCells(std::vector<Cell*>& out);

    // Debugging pictures
    std::string dumpValues() const;
    std::string dumpPotentials() const;
    std::string dump() const;

    // Game file
    bool serialize(std::ostream& out) override;
    bool serialize(std::istream& in) override;

    Cell m_cells[81];
    Guess m_guess;
};

}  // namespace eng_priv

#endif  // ENG_PRIV_BOARDSNAPSHOT_H
