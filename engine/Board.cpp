#include "Board.h"

#include "BoardObserver.h"
#include "BoardSnapshot.h"
#include "BoardSolver.h"
#include "ExCellConflict.h"
#include "ExTupleConflict.h"

#include <cassert>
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

// Replaces the player's rule list and applies it once. The list is stored
// even while no game is in play: the window hands it over before the game
// starts, and it then narrows every move and the next start position.
void Board::setCustomPencilmarksRules(std::list<eng::Rules> rules) {
    m_customRules = std::move(rules);
    applyOncePencilmarksCustomRules(m_customRules);
}

void Board::applyOncePencilmarkRule(eng::Rules rule) {
    applyOncePencilmarksCustomRules(std::list<eng::Rules>(1, rule));
}

// Runs a rule list to its fixed point on a copy of the current position and
// keeps the copy only when it narrowed something without a contradiction.
// The copy carries over the guess of the position it replaces, so that the
// move search takes it back together with the move beneath it.
void Board::applyOncePencilmarksCustomRules(std::list<eng::Rules> rules) {
    if (!isGameInPlay() || m_snapshots.size() <= 1) {
        return;
    }
    eng_priv::BoardSnapshot* copy = m_snapshots.top()->cloneCells();
    bool changed = false;
    try {
        eng_priv::BoardSolver solver(rules);
        changed = solver.resolveRecursively(*copy);
    } catch (ExCellConflict& e) {
        (void)e.what();
        changed = false;
    } catch (ExTupleConflict& e) {
        (void)e.what();
        changed = false;
    }
    if (!changed) {
        delete copy;
        return;
    }
    copy->m_guess = m_snapshots.top()->m_guess;
    m_snapshots.push(copy);
    evtCellsChanged();
}

// The player's value: a generated game takes only its solved grid's value,
// a user-edit game whatever the validator and the player's rules accept.
bool Board::setUserValue(int liniarAddress, int value) {
    if (!isGameInPlay()) {
        return false;
    }
    bool accepted = false;
    if (m_gameLevel == lvlUsrEdit) {
        accepted = tryPotentialValue(liniarAddress, value, mcUserMoveNoMaster);
    } else if (m_masterSolution.getValue(liniarAddress) == value) {
        accepted = makeMoveFromMaster(liniarAddress, mcUserMoveFromMaster);
    }
    if (accepted) {
        evtCellsChanged();
    } else {
        evtWrongValue(liniarAddress, value);
    }
    return accepted;
}

// Adds a pencil mark back, or crosses one out. Adding, and crossing out in a
// generated game, change the current position in place; a crossing-out in a
// user-edit game must survive the fixed validation rules and becomes a
// position of its own, so that the move search can take it back.
bool Board::togglePotential(int liniarAddress, int value) {
    if (!isGameInPlay()) {
        return false;
    }
    eng_priv::BoardSnapshot* current = m_snapshots.top();
    eng_priv::Cell& cell = current->m_cells[liniarAddress];
    if (!cell.isPotentialValue(value)) {
        cell.addPotentialValue(value);
        evtCellsChanged();
        return true;
    }
    if (m_gameLevel != lvlUsrEdit) {
        if (m_masterSolution.getValue(liniarAddress) == value) {
            evtWrongPotentialToggle(liniarAddress, value);
            return false;
        }
        // The solved grid's digit stays, so the cell never runs empty.
        cell.removePotentialValue(value, true);
        evtCellsChanged();
        return true;
    }
    if (m_snapshots.size() <= 1) {
        // Nothing has been entered yet: there is nothing to validate against.
        evtCellsChanged();
        return true;
    }
    eng_priv::BoardSnapshot* copy = current->cloneCells();
    try {
        copy->m_cells[liniarAddress].removePotentialValue(value, true);
        eng_priv::BoardSolver solver(eng_priv::BoardSolver::smrtOptimised);
        solver.resolveRecursively(*copy);
    } catch (ExCellConflict& e) {
        (void)e.what();
        delete copy;
        evtWrongPotentialToggle(liniarAddress, value);
        return false;
    } catch (ExTupleConflict& e) {
        (void)e.what();
        delete copy;
        evtWrongPotentialToggle(liniarAddress, value);
        return false;
    }
    copy->m_guess = current->m_guess;
    m_snapshots.push(copy);
    evtCellsChanged();
    return true;
}

// Puts the position taken back last on top again if there is one, whatever
// was played since; otherwise makes a move for the player.
bool Board::stepForward() {
    if (!isGameInPlay()) {
        return false;
    }
    if (!m_redoSnapshots.empty()) {
        m_snapshots.push(m_redoSnapshots.top());
        m_redoSnapshots.pop();
        evtCellsChanged();
        return true;
    }
    if (isCompleted(m_snapshots.top())) {
        evtNoMoreMoves();
        return false;
    }
    bool moved = false;
    if (m_masterSolution.existsSolutionSnapshot()) {
        assert(m_gameLevel != lvlUsrEdit);
        moved = pickGeneratedMove(mcStepForwardFromMaster);
    } else {
        assert(m_gameLevel == lvlUsrEdit);
        moved = generateMove(mcStepForwardGeneration);
    }
    if (moved) {
        evtCellsChanged();
    } else {
        evtNoMoreMoves();
    }
    return moved;
}

// Hands the current position to the redo stack; the base board stays.
bool Board::stepBack() {
    if (!isGameInPlay() || m_snapshots.size() <= 1) {
        return false;
    }
    m_redoSnapshots.push(m_snapshots.top());
    m_snapshots.pop();
    evtCellsChanged();
    return true;
}

bool Board::isCompleted() const {
    return isGameInPlay() && m_snapshots.top()->isComplete();
}

// The play operations refuse quietly on a board without a game in play: a
// failed generation, a refused or cancelled read, a board just constructed.
bool Board::isGameInPlay() const {
    return m_gamePhase == gpUserFills && !m_snapshots.empty();
}

// Built with the game-file code.
bool Board::serialize(std::ostream&) {
    return false;
}

bool Board::serialize(std::istream&) {
    return false;
}

}  // namespace eng
