#include "Board.h"

#include "BoardObserver.h"
#include "BoardSnapshot.h"

#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

namespace eng {

namespace {

// The 81 views of a position in linear order, as the reports carry them.
std::vector<CellInfo*> cellList(eng_priv::BoardSnapshot* snapshot) {
    std::vector<CellInfo*> cells;
    cells.reserve(81);
    for (eng_priv::Cell& cell : snapshot->m_cells) {
        cells.push_back(&cell);
    }
    return cells;
}

}  // namespace

Board::Board(BoardObserver* observer)
    : m_gameLevel(lvlCompleted), m_gamePhase(gpNone), m_games(0), m_observer(observer) {
    // Only the first board of the process seeds the generator, so boards
    // created in quick succession do not restart the same random sequence.
    static bool alreadySeeded = false;
    if (!alreadySeeded) {
        srand(time(NULL));
        alreadySeeded = true;
    }
}

Board::~Board() {
    cleanup();
    m_observer = nullptr;
}

// Drops the whole game; the observer and the rule list stay.
void Board::cleanup() {
    while (!m_redoSnapshots.empty()) {
        delete m_redoSnapshots.top();
        m_redoSnapshots.pop();
    }
    while (!m_snapshots.empty()) {
        delete m_snapshots.top();
        m_snapshots.pop();
    }
    m_masterSolution.cleanup();
    m_gameLevel = lvlCompleted;
    m_gamePhase = gpNone;
    m_games = 0;
}

// A fresh game with only the empty base board on the stack.
void Board::createWord() {
    cleanup();
    m_snapshots.push(new eng_priv::BoardSnapshot());
}

bool Board::newGame(GameLevel level) {
    if (level != lvlUsrEdit) {
        // Generated levels: built with the generator.
        return false;
    }
    createWord();
    m_masterSolution.forbidSolutionAccess();
    m_games = 0;
    m_gameLevel = lvlUsrEdit;
    m_gamePhase = gpUserFills;
    evtCellsChanged();
    return true;
}

bool Board::isCompleted() const {
    return !m_snapshots.empty() && m_snapshots.top()->isComplete();
}

void Board::setBoardObserver(BoardObserver* observer) {
    m_observer = observer;
}

std::string Board::statistics() const {
    // With no position on the board there are no moves (not "minus one").
    std::size_t const moves = m_snapshots.empty() ? 0 : m_snapshots.size() - 1;
    return " stat(Level=" + std::to_string(m_gameLevel) + " | Games=" + std::to_string(m_games) +
           m_masterSolution.statistics() + " | Moves = " + std::to_string(moves) + ")";
}

std::string Board::dump() const {
    if (m_snapshots.empty()) {
        return "board not created\n";
    }
    return m_snapshots.top()->dump() + statistics();
}

void Board::evtCellsChanged() const {
    if (m_observer == nullptr || m_gamePhase != gpUserFills || m_snapshots.empty()) {
        return;
    }
    std::vector<CellInfo*> const cells = cellList(m_snapshots.top());
    m_observer->onCellsChanged(&cells);
}

// A report that carries cells needs a position; without one (a board that
// holds no game) there is nothing to show and it stays silent.
void Board::evtNoMoreMoves() const {
    if (m_observer == nullptr || m_snapshots.empty()) {
        return;
    }
    std::vector<CellInfo*> const cells = cellList(m_snapshots.top());
    m_observer->onNoMoreMoves(&cells);
}

void Board::evtNoSolution(int liniarAddress) const {
    if (m_observer == nullptr || m_snapshots.empty()) {
        return;
    }
    std::vector<CellInfo*> const cells = cellList(m_snapshots.top());
    m_observer->onNoSolution(&cells, liniarAddress);
}

void Board::evtIncompatibleVersion(int expectedVersion, int actualVersion) const {
    if (m_observer != nullptr) {
        m_observer->onIncompatibleVersion(expectedVersion, actualVersion);
    }
}

void Board::evtWrongValue(int liniarAddress, int value) const {
    if (m_observer != nullptr) {
        m_observer->onWrongValue(liniarAddress, value);
    }
}

void Board::evtWrongPotentialToggle(int liniarAddress, int value) const {
    if (m_observer != nullptr) {
        m_observer->onWrongPotentialToggle(liniarAddress, value);
    }
}

// Built with the play code.
void Board::setCustomPencilmarksRules(std::list<eng::Rules> rules) {
    m_customRules = std::move(rules);
    applyOncePencilmarksCustomRules(m_customRules);
}

void Board::applyOncePencilmarkRule(eng::Rules rule) {
    applyOncePencilmarksCustomRules(std::list<eng::Rules>(1, rule));
}

void Board::applyOncePencilmarksCustomRules(std::list<eng::Rules>) {}

bool Board::setUserValue(int, int) {
    return false;
}

bool Board::togglePotential(int, int) {
    return false;
}

bool Board::stepForward() {
    return false;
}

bool Board::stepBack() {
    return false;
}

// Built with the game-file code.
bool Board::serialize(std::ostream&) {
    return false;
}

bool Board::serialize(std::istream&) {
    return false;
}

}  // namespace eng
