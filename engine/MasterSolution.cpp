#include "MasterSolution.h"

#include "BoardSnapshot.h"

#include <cassert>

namespace eng_priv {

MasterSolution::MasterSolution()
    : m_countOfGuesses(0),
      m_countOfProbedCells(0),
      m_solutionAccessForbidden(false),
      m_solutionSnapshot(nullptr) {}

MasterSolution::~MasterSolution() {
    delete m_solutionSnapshot;
}

void MasterSolution::cleanup() {
    m_countOfGuesses = 0;
    m_countOfProbedCells = 0;
    m_solutionAccessForbidden = false;
    delete m_solutionSnapshot;
    m_solutionSnapshot = nullptr;
}

void MasterSolution::forbidSolutionAccess() {
    m_solutionAccessForbidden = true;
}

// Every user-edit operation is routed away from the solved grid before it
// could get here; reaching it anyway is a bug.
void MasterSolution::guardSolutionAccess() const {
    if (m_solutionAccessForbidden) {
        assert(false && "This is bug: Access to master solution is forbidden. Most likely this is a lvlUserEdit game.");
    }
}

// Copies before it frees the old grid: the caller may hand in the stored grid
// itself.
void MasterSolution::setSolution(BoardSnapshot* snapshot) {
    guardSolutionAccess();
    BoardSnapshot* copy = snapshot->cloneCells();
    delete m_solutionSnapshot;
    m_solutionSnapshot = copy;
}

bool MasterSolution::existsSolutionSnapshot() const {
    return m_solutionSnapshot != nullptr;
}

int MasterSolution::getValue(int liniarAddress) const {
    guardSolutionAccess();
    assert(m_solutionSnapshot != nullptr && "no master solution stored");
    assert(liniarAddress >= 0 && liniarAddress < 81);
    return m_solutionSnapshot->m_cells[liniarAddress].m_value;
}

int MasterSolution::incrementCountOfGuesses() {
    return ++m_countOfGuesses;
}

int MasterSolution::incrementCountOfProbedCells() {
    return ++m_countOfProbedCells;
}

std::string MasterSolution::statistics() const {
    return " | Gues = " + std::to_string(m_countOfGuesses) + " | Cells = " +
           std::to_string(m_countOfProbedCells);
}

// Built with the game-file code.
bool MasterSolution::serialize(std::ostream&) {
    return false;
}

bool MasterSolution::serialize(std::istream&) {
    return false;
}

}  // namespace eng_priv
