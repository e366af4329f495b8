#ifndef ENG_PRIV_MASTERSOLUTION_H
#define ENG_PRIV_MASTERSOLUTION_H

#include "Serializable.h"

#include <iosfwd>
#include <string>

namespace eng {
class Board;
}  // namespace eng

namespace eng_priv {

class BoardSnapshot;

// The solved grid of a generated game, a private copy owned here, with the
// generator's search counters. The board holds one by value: the generator
// stores the grid once it is complete, play compares the player's values
// with it. A user-edit game has no solved grid: the board forbids access, and
// any later attempt to store or read one is a bug that stops the program.
class MasterSolution : public Serializable {
public:
    MasterSolution();
    ~MasterSolution() override;
    MasterSolution(MasterSolution const&) = delete;
    MasterSolution& operator=(MasterSolution const&) = delete;

    // Lifecycle
    void cleanup();
    void forbidSolutionAccess();
    void guardSolutionAccess() const;
    bool isSolutionAccessForbidden() const;

    // The solved grid
    void setSolution(BoardSnapshot* snapshot);
    bool existsSolutionSnapshot() const;
    int getValue(int liniarAddress) const;

    // Search counters
    int incrementCountOfGuesses();
    int incrementCountOfProbedCells();
    std::string statistics() const;

    // Game file
    bool serialize(std::ostream& out) override;
    bool serialize(std::istream& in) override;

private:
    // A user-edit step forward restarts the probe count of its search.
    friend class eng::Board;

    int m_countOfGuesses;
    int m_countOfProbedCells;
    bool m_solutionAccessForbidden;
    BoardSnapshot* m_solutionSnapshot;  // owned; null while no grid is stored
};

}  // namespace eng_priv

#endif  // ENG_PRIV_MASTERSOLUTION_H
