#include "MasterSolution.h"

#include "BoardSnapshot.h"
#include "Ranges.h"

#include <cassert>
#include <istream>
#include <ostream>

namespace eng_priv {

namespace {

// The largest search counter a game file may bring: far above what any
// search counts, and far enough below the int limit that counting on after
// a load cannot overflow.
int const kMaxStoredCount = 1000000000;

// True when every cell holds a digit and every row, column and square holds
// each digit once.
bool isSolvedGrid(BoardSnapshot const& grid) {
    for (int unit = 0; unit < 9; ++unit) {
        bool seenInRow[10] = {};
        bool seenInColumn[10] = {};
        bool seenInSquare[10] = {};
        for (int i = 0; i < 9; ++i) {
            int const inRow = grid.m_cells[unit * 9 + i].m_value;
            int const inColumn = grid.m_cells[i * 9 + unit].m_value;
            int const inSquare = grid.m_cells[(unit / 3 * 3 + i / 3) * 9 + unit % 3 * 3 + i % 3].m_value;
            if (!isCellValue(inRow) || !isCellValue(inColumn) || !isCellValue(inSquare) ||
                seenInRow[inRow] || seenInColumn[inColumn] || seenInSquare[inSquare]) {
                return false;
            }
            seenInRow[inRow] = true;
            seenInColumn[inColumn] = true;
            seenInSquare[inSquare] = true;
        }
    }
    return true;
}

}  // namespace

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

bool MasterSolution::isSolutionAccessForbidden() const {
    return m_solutionAccessForbidden;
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

// The counters stop at the largest count a game file may bring, so a game
// loaded with a high count and played on still saves a file that loads.
int MasterSolution::incrementCountOfGuesses() {
    if (m_countOfGuesses < kMaxStoredCount) {
        ++m_countOfGuesses;
    }
    return m_countOfGuesses;
}

int MasterSolution::incrementCountOfProbedCells() {
    if (m_countOfProbedCells < kMaxStoredCount) {
        ++m_countOfProbedCells;
    }
    return m_countOfProbedCells;
}

std::string MasterSolution::statistics() const {
    return " | Gues = " + std::to_string(m_countOfGuesses) + " | Cells = " +
           std::to_string(m_countOfProbedCells);
}

bool MasterSolution::serialize(std::ostream& out) {
    header(out, "MasterSolution", m_kFormatVersion);
    bool const hasSolution = m_solutionSnapshot != nullptr;
    out << W(m_countOfGuesses) << W(m_countOfProbedCells) << W(m_solutionAccessForbidden) << W(hasSolution);
    if (hasSolution) {
        m_solutionSnapshot->serialize(out);
    }
    footer(out, "MasterSolution");
    return !out.fail();
}

// Starts from an empty master solution. Counters must be ones a search could
// have reached, and a stored grid must be a solved one: play compares the
// player's values with it and copies values from it.
bool MasterSolution::serialize(std::istream& in) {
    cleanup();
    if (!header(in, "MasterSolution", m_kFormatVersion)) {
        return false;
    }
    R r;
    in >> r.wrap(m_countOfGuesses);
    in >> r.wrap(m_countOfProbedCells);
    in >> r.wrap(m_solutionAccessForbidden);
    bool hasSolution = true;
    in >> r.wrap(hasSolution);
    if (!in || m_countOfGuesses < 0 || m_countOfGuesses > kMaxStoredCount || m_countOfProbedCells < 0 ||
        m_countOfProbedCells > kMaxStoredCount) {
        return false;
    }
    if (hasSolution) {
        m_solutionSnapshot = new BoardSnapshot();
        if (!m_solutionSnapshot->serialize(in) || !isSolvedGrid(*m_solutionSnapshot)) {
            return false;
        }
    }
    return footer(in, "MasterSolution");
}

}  // namespace eng_priv
