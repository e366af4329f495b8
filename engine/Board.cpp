#include "Board.h"

#include "BoardObserver.h"
#include "BoardSnapshot.h"
#include "BoardSolver.h"
#include "Cell.h"
#include "ExCellConflict.h"
#include "ExTupleConflict.h"
#include "Guess.h"
#include "Ranges.h"

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <istream>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace eng {

namespace {

using eng_priv::R;
using eng_priv::W;

// The 81 views of a position in linear order, as the reports carry them.
std::vector<CellInfo*> cellList(eng_priv::BoardSnapshot* snapshot) {
    std::vector<CellInfo*> cells;
    cells.reserve(81);
    for (eng_priv::Cell& cell : snapshot->m_cells) {
        cells.push_back(&cell);
    }
    return cells;
}

// Runs a step on a position (a placement, a removal, a solver run) and tells
// whether it went through without a contradiction. The conflict's text is
// built and dropped: it reaches nobody.
template <typename Step>
bool withoutConflict(Step step) {
    try {
        step();
    } catch (ExCellConflict& conflict) {
        conflict.what();
        return false;
    } catch (ExTupleConflict& conflict) {
        conflict.what();
        return false;
    }
    return true;
}

// The random source of every shuffle.
int myrandom(int n) {
    return rand() % n;
}

// The engine's one shuffle: for i = 1 .. n - 1 in this order, swap element i
// with element myrandom(i + 1). n elements draw exactly n - 1 numbers, so a
// seeded generator replays the same game.
template <typename T>
void shuffle(std::vector<T>& items) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        std::size_t const j = static_cast<std::size_t>(myrandom(static_cast<int>(i + 1)));
        std::swap(items[i], items[j]);
    }
}

// Generation limits: passes of master attempts, attempts per pass (m_games
// numbers them), fillings of one master grid.
int const kPasses = 4;
int const kAttemptsPerPass = 15;
int const kFillingsPerMaster = 30;

// Move search limits: probes of one search for one value, each failed one
// followed by a take-back; cells probed in one whole search (a master grid,
// or one user-edit step forward), as the master solution counts them.
int const kAttemptsPerMove = 81;
int const kProbedCellsPerSearch = 100;

// A position record: 81 cell records of 22 bytes and a guess of 8.
long long const kSnapshotRecordSize = 81 * 22 + 8;

// True when every position of the stack holds only the grid's digits and
// keeps the grid's digit as a candidate of every cell.
bool agreesWithSolution(std::stack<eng_priv::BoardSnapshot*> snapshots, eng_priv::MasterSolution const& solution) {
    for (; !snapshots.empty(); snapshots.pop()) {
        for (eng_priv::Cell const& cell : snapshots.top()->m_cells) {
            int const digit = solution.getValue(cell.m_liniarAddress);
            if ((cell.m_value != 0 && cell.m_value != digit) || !cell.isPotentialValue(digit)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

Board::Board(BoardObserver* observer)
    : m_gameLevel(lvlCompleted),
      m_gamePhase(gpNone),
      m_games(0),
      m_masterAttempts(0),
      m_fillings(0),
      m_observer(observer) {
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

// Levels 0 to 4: a random complete grid by search, then givens copied from
// it until the level's techniques decide the puzzle, rejected while the next
// lower level's techniques decide it too. A pass gives up after 15 failed
// master searches or 30 fillings of one grid that were all too easy.
bool Board::newGame(GameLevel level) {
    m_masterAttempts = 0;
    m_fillings = 0;
    if (level != lvlUsrEdit) {
        for (int pass = 0; pass < kPasses; ++pass) {
            for (int attempt = 0; attempt < kAttemptsPerPass; ++attempt) {
                ++m_masterAttempts;
                createWord();
                m_games = attempt;
                m_gamePhase = gpGenMaster;
                m_gameLevel = level;
                if (!generateMasterSolution()) {
                    continue;
                }
                setGameMasterSolution();
                for (int filling = 0; filling < kFillingsPerMaster; ++filling) {
                    ++m_fillings;
                    deleteAllButOneSnapshots();
                    m_gamePhase = gpFillToLevel;
                    fillItUpToLevel();
                    if (!isGameTooEasy()) {
                        setFillSolution();
                        m_gamePhase = gpUserFills;
                        evtCellsChanged();
                        return true;
                    }
                }
                break;
            }
        }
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

int Board::getMasterAttempts() const {
    return m_masterAttempts;
}

int Board::getFillings() const {
    return m_fillings;
}

// ---------------------------------------------------------------------------
// Move core
// ---------------------------------------------------------------------------

// Why a value is placed decides how the cell is marked, which solver must
// accept the move first (only a user-edit game, which has no solved grid to
// check against) and which solver narrows the position that survives.
void Board::getMoveRequirements(MoveCause mc, std::unique_ptr<eng_priv::BoardSolver>& validator,
                                std::unique_ptr<eng_priv::BoardSolver>& solver,
                                CellInfo::ValueType& valueType) {
    using eng_priv::BoardSolver;
    switch (mc) {
    case mcMasterGeneration:
        valueType = CellInfo::vtPivot;
        validator.reset();
        solver.reset(new BoardSolver(BoardSolver::smrtOptimised));
        break;
    case mcFillPivotsWithGameLevelRules:
        valueType = CellInfo::vtPivot;
        validator.reset();
        solver.reset(new BoardSolver(getSmartness(m_gameLevel)));
        break;
    case mcFillPivotsWithUserRules:
        valueType = CellInfo::vtPivot;
        validator.reset();
        solver.reset(new BoardSolver(m_customRules));
        break;
    case mcStepForwardFromMaster:
        valueType = CellInfo::vtEngineMove;
        validator.reset();
        solver.reset(new BoardSolver(m_customRules));
        break;
    case mcUserMoveFromMaster:
        valueType = CellInfo::vtUserMove;
        validator.reset();
        solver.reset(new BoardSolver(m_customRules));
        break;
    case mcUserMoveNoMaster:
        valueType = CellInfo::vtUserMove;
        validator.reset(new BoardSolver(BoardSolver::smrtOptimised));
        solver.reset(new BoardSolver(m_customRules));
        break;
    case mcStepForwardGeneration:
        valueType = CellInfo::vtEngineMove;
        validator.reset(new BoardSolver(BoardSolver::smrtOptimised));
        solver.reset(new BoardSolver(m_customRules));
        break;
    default:
        assert(0 && "switch out of sync");
    }
}

// The only way a value enters the board. The value is tried on a copy of the
// current position; the copy becomes the new current position only when no
// contradiction shows, so a refused move leaves the board exactly as it was.
bool Board::tryPotentialValue(int liniarAddress, int value, MoveCause mc) {
    assert((m_gamePhase == gpGenMaster) || (m_gamePhase == gpFillToLevel) ||
           (m_gamePhase == gpUserFills));
    std::unique_ptr<eng_priv::BoardSolver> validator;
    std::unique_ptr<eng_priv::BoardSolver> solver;
    CellInfo::ValueType valueType = CellInfo::vtNone;
    getMoveRequirements(mc, validator, solver, valueType);

    eng_priv::BoardSnapshot* const current = m_snapshots.top();
    if (validator) {
        // A user-edit value has no solved grid behind it: the validator runs
        // to its fixed point even when the cell already had the value as its
        // only candidate, since the player's rules may have left the same
        // single digit in two cells of one unit.
        std::unique_ptr<eng_priv::BoardSnapshot> scratch(current->cloneCells());
        if (!tryPotentialValue2(scratch.get(), validator.get(), liniarAddress, value, valueType,
                                true)) {
            return false;
        }
    }
    std::unique_ptr<eng_priv::BoardSnapshot> next(current->cloneCells());
    if (!tryPotentialValue2(next.get(), solver.get(), liniarAddress, value, valueType)) {
        return false;
    }
    next->m_guess = eng_priv::Guess(liniarAddress, value);
    m_snapshots.push(next.get());
    next.release();
    return true;
}

// Places the value in the given position in place and lets the solver narrow
// it; false on any contradiction. The position is changed either way, so
// callers pass a copy. The solver runs only when placing the value removed a
// candidate, unless alwaysResolve asks for a full check.
bool Board::tryPotentialValue2(eng_priv::BoardSnapshot* snapshot, eng_priv::BoardSolver* solver,
                               int liniarAddress, int value, CellInfo::ValueType valueType,
                               bool alwaysResolve) const {
    return withoutConflict([&] {
        eng_priv::Cell& cell = snapshot->m_cells[liniarAddress];
        bool const narrowed = cell.setPotentialValue(value);
        cell.setValue(value, valueType);
        if (narrowed || alwaysResolve) {
            solver->resolveRecursively(*snapshot);
        }
    });
}

// Recomputes every candidate of the position from its values and runs the
// solver to its fixed point; false on a contradiction.
bool Board::fullResolvePotentials(eng_priv::BoardSolver* solver,
                                  eng_priv::BoardSnapshot* snapshot) const {
    return withoutConflict([&] { solver->fullResolvePotentials(*snapshot); });
}

bool Board::isDeterministic(eng_priv::BoardSnapshot* snapshot) {
    return snapshot->isDeterministic();
}

bool Board::isCompleted(eng_priv::BoardSnapshot* snapshot) {
    return snapshot->isComplete();
}

// The techniques of a level: they place its givens and, one level down, judge
// whether a puzzle is too easy.
eng_priv::BoardSolver::Smartness Board::getSmartness(GameLevel level) {
    using eng_priv::BoardSolver;
    switch (level) {
    case lvlCompleted:
    case lvlVeryEasy:
        return BoardSolver::smrtVeryEasy;
    case lvlEasy:
        return BoardSolver::smrtEasy;
    case lvlMedium:
        return BoardSolver::smrtMedium;
    case lvlHard:
    case lvlUsrEdit:
        return BoardSolver::smrtHard;
    }
    assert(false && "unexpected value. enum out of sync");
    return BoardSolver::smrtHard;
}

// Places the solved grid's value of a cell. The solved grid never contradicts
// a position of its own game, so a refusal is a bug.
bool Board::makeMoveFromMaster(int liniarAddress, MoveCause mc) {
    assert((mc == mcFillPivotsWithGameLevelRules) || (mc == mcFillPivotsWithUserRules) ||
           (mc == mcStepForwardFromMaster) || (mc == mcUserMoveFromMaster));
    bool const succeeded =
        tryPotentialValue(liniarAddress, m_masterSolution.getValue(liniarAddress), mc);
    assert(succeeded && "values from master should match");
    (void)succeeded;
    return true;
}

bool Board::isValid(eng_priv::BoardSnapshot* snapshot) const {
    std::unique_ptr<eng_priv::BoardSnapshot> copy(snapshot->cloneCells());
    eng_priv::BoardSolver solver(eng_priv::BoardSolver::smrtOptimised);
    return withoutConflict([&] { solver.resolveRecursively(*copy); });
}

// ---------------------------------------------------------------------------
// Puzzle generation
// ---------------------------------------------------------------------------

// A level's puzzle must not be decided by the techniques of this level.
Board::GameLevel Board::getLowerGameLevel(GameLevel level) {
    switch (level) {
    case lvlCompleted:
    case lvlVeryEasy:
        return lvlCompleted;
    case lvlEasy:
        return lvlVeryEasy;
    case lvlMedium:
        return lvlEasy;
    case lvlHard:
        return lvlMedium;
    case lvlUsrEdit:
        return lvlHard;
    }
    assert(false && "unexpected value. review GameLevel enum values");
    return lvlCompleted;
}

void Board::setGameMasterSolution() {
    m_masterSolution.setSolution(m_snapshots.top());
}

// Back to the base board, which every filling starts from.
void Board::deleteAllButOneSnapshots() {
    if (m_snapshots.empty()) {
        m_snapshots.push(new eng_priv::BoardSnapshot());
        return;
    }
    while (m_snapshots.size() > 1) {
        delete m_snapshots.top();
        m_snapshots.pop();
    }
}

// Copies givens from the solved grid into the hardest cells until the level's
// own techniques decide every cell (a completed grid: until every cell is
// given).
void Board::fillItUpToLevel() {
    assert(m_gamePhase == gpFillToLevel);
    for (;;) {
        eng_priv::BoardSnapshot* const current = m_snapshots.top();
        bool const done =
            m_gameLevel == lvlCompleted ? isCompleted(current) : isDeterministic(current);
        if (done) {
            return;
        }
        bool const succeeded = pickGeneratedMove(mcFillPivotsWithGameLevelRules);
        assert(succeeded);
        (void)succeeded;
    }
}

// A filling is too easy when the next lower level's techniques, starting from
// the givens alone, already decide every cell.
bool Board::isGameTooEasy() const {
    eng_priv::BoardSnapshot* const current = m_snapshots.top();
    if (m_gameLevel == lvlCompleted) {
        return false;
    }
    if (m_gameLevel == lvlVeryEasy) {
        return isCompleted(current);
    }
    std::unique_ptr<eng_priv::BoardSnapshot> copy(current->cloneCells());
    eng_priv::BoardSolver solver(getSmartness(getLowerGameLevel(m_gameLevel)));
    bool const consistent = fullResolvePotentials(&solver, copy.get());
    assert(consistent && "this is a bug");
    (void)consistent;
    return isDeterministic(copy.get());
}

// The accepted filling becomes the start position: its givens with the
// pencil marks that the player's own rules leave from the givens alone.
void Board::setFillSolution() {
    std::unique_ptr<eng_priv::BoardSnapshot> start(m_snapshots.top()->cloneCells());
    eng_priv::BoardSolver solver(m_customRules);
    bool const consistent = fullResolvePotentials(&solver, start.get());
    assert(consistent && "values from master should match");
    (void)consistent;
    deleteAllButOneSnapshots();
    m_snapshots.push(start.get());
    start.release();
}

// ---------------------------------------------------------------------------
// Move search with backtracking, and the cell pickers
// ---------------------------------------------------------------------------

// Shuffles a copy of the empty cells, so that equally good cells are picked
// at random, and asks the master search's picker or the hard picker.
eng_priv::Cell* Board::pickCellForResolving(std::vector<eng_priv::Cell*> const& cells,
                                            GamePhase phase) {
    if (cells.empty()) {
        return nullptr;
    }
    std::vector<eng_priv::Cell*> shuffled(cells);
    shuffle(shuffled);
    return phase == gpGenMaster ? pickEasyToResolveCell(shuffled)
                                : pickHardToResolveCell(shuffled);
}

// The master search fills the cells it can decide first: one candidate, else
// the fewest of two or three.
eng_priv::Cell* Board::pickEasyToResolveCell(std::vector<eng_priv::Cell*> const& cells) {
    eng_priv::Cell* firstWithTwo = nullptr;
    eng_priv::Cell* firstWithThree = nullptr;
    for (eng_priv::Cell* cell : cells) {
        int const count = cell->m_countOfPotentials;
        if (count == 1) {
            return cell;
        }
        if (count == 2 && firstWithTwo == nullptr) {
            firstWithTwo = cell;
        } else if (count == 3 && firstWithThree == nullptr) {
            firstWithThree = cell;
        }
    }
    if (firstWithTwo != nullptr) {
        return firstWithTwo;
    }
    if (firstWithThree != nullptr) {
        return firstWithThree;
    }
    return cells.front();
}

// Givens go where the solver knows least: a cell with many candidates, else
// the cell whose row, column and square hold the most open candidates. That
// keeps the number of givens small.
eng_priv::Cell* Board::pickHardToResolveCell(std::vector<eng_priv::Cell*> const& cells) {
    eng_priv::Cell* lastWithCount[9] = {};
    for (eng_priv::Cell* cell : cells) {
        int const count = cell->m_countOfPotentials;
        if (count == 9) {
            return cell;
        }
        lastWithCount[count] = cell;
    }
    for (int count = 8; count >= 5; --count) {
        if (lastWithCount[count] != nullptr) {
            return lastWithCount[count];
        }
    }

    int rowSums[9] = {};
    int columnSums[9] = {};
    int squareSums[9] = {};
    for (eng_priv::Cell const* cell : cells) {
        rowSums[cell->m_row] += cell->m_countOfPotentials;
        columnSums[cell->m_column] += cell->m_countOfPotentials;
        squareSums[cell->m_square] += cell->m_countOfPotentials;
    }
    // The earliest cell with the greatest total wins; a tie keeps it.
    eng_priv::Cell* best = nullptr;
    int bestTotal = -1;
    for (eng_priv::Cell* cell : cells) {
        if (cell->m_countOfPotentials <= 1) {
            continue;
        }
        int const total = rowSums[cell->m_row] + columnSums[cell->m_column] +
                          squareSums[cell->m_square];
        if (total > bestTotal) {
            best = cell;
            bestTotal = total;
        }
    }
    return best != nullptr ? best : cells.front();
}

// Completes a random grid from the current position by search.
bool Board::generateMasterSolution() {
    assert(m_gamePhase == gpGenMaster);
    while (!isCompleted(m_snapshots.top())) {
        if (!generateMove(mcMasterGeneration)) {
            return false;
        }
    }
    return true;
}

// One search for one new value: true when a value was placed. Giving up
// after too many probes, or running out of positions to take back, is a
// failed search, never an error that leaves the board.
bool Board::generateMove(MoveCause mc) {
    assert((mc == Board::mcMasterGeneration) || (mc == mcStepForwardGeneration));
    assert((m_gamePhase == gpGenMaster) || (m_gameLevel == lvlUsrEdit));
    if (mc == mcStepForwardGeneration) {
        m_masterSolution.m_countOfProbedCells = 0;
    }
    try {
        return generateMove2(mc);
    } catch (ExCellConflict& conflict) {
        if (conflict.getConflictType() != ExCellConflict::ctTooManyGuesses) {
            throw;
        }
        conflict.what();
        return false;
    }
}

// Probes until one succeeds; after each failed probe the current position has
// no solution and is taken back.
bool Board::generateMove2(MoveCause mc) {
    assert((m_gamePhase == gpGenMaster) || (m_gameLevel == lvlUsrEdit));
    for (int attempt = 0; attempt < kAttemptsPerMove; ++attempt) {
        if (generateMoveOnLevel(mc)) {
            return true;
        }
        if (!retractMove()) {
            return false;
        }
    }
    return false;
}

// One probe: pick an empty cell and try its candidates. Every probe counts
// against the search's limit, whether it placed a value or not.
bool Board::generateMoveOnLevel(MoveCause mc) {
    assert((m_gamePhase == gpGenMaster) || (m_gameLevel == lvlUsrEdit));
    std::vector<eng_priv::Cell*> emptyCells;
    if (!m_snapshots.top()->getEmptyCells(emptyCells)) {
        return false;
    }
    eng_priv::Cell* const cell = pickCellForResolving(emptyCells, m_gamePhase);
    bool const ok = generateCellValue(cell, mc);
    if (m_masterSolution.incrementCountOfProbedCells() > kProbedCellsPerSearch) {
        throw ExCellConflict(ExCellConflict::ctTooManyGuesses, -1, 0);
    }
    return ok;
}

// Tries the cell's candidates in random order and keeps the first that the
// move core accepts.
bool Board::generateCellValue(eng_priv::Cell* cell, MoveCause mc) {
    assert((mc == Board::mcMasterGeneration) || (mc == mcStepForwardGeneration));
    assert((m_gamePhase == gpGenMaster) ||
           ((m_gamePhase == gpUserFills) && (m_gameLevel == lvlUsrEdit)));
    int const liniarAddress = cell->m_liniarAddress;
    std::vector<int> values;
    cell->getPotentialValues(values);
    shuffle(values);
    for (int value : values) {
        m_masterSolution.incrementCountOfGuesses();
        if (tryPotentialValue(liniarAddress, value, mc)) {
            return true;
        }
    }
    return false;
}

// Takes back the current position, which has no solution, and crosses its
// guess out of the position below. When that would leave the cell below
// without a candidate, the position below has no solution either and is
// taken back too. False when nothing more can be taken back: only the base
// board is left, or the position's guess was not derived from the position
// below (one put back by redo, or read from a file). Giving up leaves every
// kept position with at least one candidate in each cell.
bool Board::retractMove() {
    assert((m_gamePhase == gpGenMaster) || (m_gameLevel == lvlUsrEdit));
    for (;;) {
        if (m_snapshots.size() < 2) {
            return false;
        }
        std::unique_ptr<eng_priv::BoardSnapshot> bad(m_snapshots.top());
        m_snapshots.pop();
        eng_priv::Guess const badGuess = bad->m_guess;
        int const liniarAddress = badGuess.getLiniarAddress();
        int const value = badGuess.getValue();
        eng_priv::BoardSnapshot* const below = m_snapshots.top();
        bool const derived = eng_priv::isLiniarAddress(liniarAddress) &&
                             eng_priv::isCellValue(value) &&
                             below->m_cells[liniarAddress].isPotentialValue(value);
        if (!derived) {
            m_snapshots.push(bad.get());
            bad.release();
            return false;
        }
        eng_priv::Cell& cell = below->m_cells[liniarAddress];
        if (cell.m_countOfPotentials > 1) {
            cell.removePotentialValue(value, true);
            return true;
        }
        // The guess was the cell's last candidate: retract the position below.
    }
}

// Places the solved grid's value in the empty cell that the hard picker
// chooses: a given while filling, an engine move when the player asks.
bool Board::pickGeneratedMove(MoveCause mc) {
    assert((mc == mcFillPivotsWithGameLevelRules) || (mc == mcStepForwardFromMaster));
    assert(m_gameLevel != lvlUsrEdit);
    assert((m_gamePhase == gpFillToLevel) || (m_gamePhase == gpUserFills));
    std::vector<eng_priv::Cell*> emptyCells;
    if (!m_snapshots.top()->getEmptyCells(emptyCells)) {
        return false;
    }
    eng_priv::Cell* const cell = pickCellForResolving(emptyCells, m_gamePhase);
    return makeMoveFromMaster(cell->m_liniarAddress, mc);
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

std::list<eng::Rules> const& Board::getCustomPencilmarksRules() const {
    return m_customRules;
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
    std::unique_ptr<eng_priv::BoardSnapshot> copy(m_snapshots.top()->cloneCells());
    eng_priv::BoardSolver solver(rules);
    bool changed = false;
    if (!withoutConflict([&] { changed = solver.resolveRecursively(*copy); }) || !changed) {
        return;
    }
    copy->m_guess = m_snapshots.top()->m_guess;
    m_snapshots.push(copy.get());
    copy.release();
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
    std::unique_ptr<eng_priv::BoardSnapshot> copy(current->cloneCells());
    eng_priv::BoardSolver solver(eng_priv::BoardSolver::smrtOptimised);
    bool const accepted = withoutConflict([&] {
        copy->m_cells[liniarAddress].removePotentialValue(value, true);
        solver.resolveRecursively(*copy);
    });
    if (!accepted) {
        evtWrongPotentialToggle(liniarAddress, value);
        return false;
    }
    copy->m_guess = current->m_guess;
    m_snapshots.push(copy.get());
    copy.release();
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

// Writes the whole game; the board is left as it was. False when the stream
// failed, so a caller never takes a cut-short file for a saved game. A file
// stream holds the last bytes in its buffer: only the flush tells whether
// they reached the file.
bool Board::serialize(std::ostream& out) {
    try {
        out << W("version=") << W(m_kFormatVersion);
        header(out, "Board", m_kFormatVersion);
        bool written = m_masterSolution.serialize(out);
        written = serialize(out, m_snapshots) && written;
        written = serialize(out, m_redoSnapshots) && written;
        out << W(static_cast<int>(m_gameLevel)) << W(static_cast<int>(m_gamePhase)) << W(m_games);
        footer(out, "Board");
        out.flush();
        return written && !out.fail();
    } catch (...) {
        // A stream set to throw on failure.
        return false;
    }
}

// The program's one door for outside input: any bytes may arrive here. A
// file with the wrong tag or version leaves the board untouched. Past the
// version the old game is dropped, and a file that ends early or holds a
// game the engine could not play safely is refused as a whole: the board
// is left with no game rather than half a game. Nothing thrown gets out.
bool Board::serialize(std::istream& in) {
    std::string tag;
    int version = 0;
    try {
        R r;
        in >> r.wrap(tag);
        in >> r.wrap(version);
    } catch (...) {
        // A stream set to throw: what could not be read keeps its start value.
    }
    if (tag != "version=") {
        version = -1;
    }
    if (version != m_kFormatVersion) {
        evtIncompatibleVersion(m_kFormatVersion, version);
        return false;
    }

    cleanup();
    bool taken = false;
    try {
        taken = header(in, "Board", m_kFormatVersion) && m_masterSolution.serialize(in) &&
                serialize(in, m_snapshots) && serialize(in, m_redoSnapshots);
        if (taken) {
            R r;
            int level = 0;
            int phase = 0;
            int games = 0;
            in >> r.wrap(level);
            in >> r.wrap(phase);
            in >> r.wrap(games);
            taken = in && level >= lvlCompleted && level <= lvlUsrEdit && phase >= gpNone &&
                    phase <= gpUserFills && games >= 0 && games < kAttemptsPerPass;
            if (taken) {
                m_gameLevel = static_cast<GameLevel>(level);
                m_gamePhase = static_cast<GamePhase>(phase);
                m_games = games;
                taken = footer(in, "Board") && isPlayableGame();
            }
        }
    } catch (...) {
        // std::bad_alloc or a stream set to throw.
        taken = false;
    }
    if (!taken) {
        cleanup();
        evtIncompatibleVersion(m_kFormatVersion, m_kFormatVersion);
        return false;
    }
    evtCellsChanged();
    return true;
}

// Writes copies of the stack's pointers, so the stack itself stays as it is.
bool Board::serialize(std::ostream& out, std::stack<eng_priv::BoardSnapshot*> const& snapshots) {
    std::stack<eng_priv::BoardSnapshot*> rest = snapshots;
    std::vector<eng_priv::BoardSnapshot*> bottomUp;
    bottomUp.reserve(rest.size());
    while (!rest.empty()) {
        bottomUp.push_back(rest.top());
        rest.pop();
    }
    out << W(static_cast<int>(bottomUp.size()));
    bool written = true;
    for (auto it = bottomUp.rbegin(); it != bottomUp.rend(); ++it) {
        written = (*it)->serialize(out) && written;
    }
    return written && !out.fail();
}

// The count is checked against the bytes left before any position is built,
// and the positions are read one by one, so neither memory nor time grows
// with a count the data does not back.
bool Board::serialize(std::istream& in, std::stack<eng_priv::BoardSnapshot*>& snapshots) {
    int count = 0;
    R r(count);
    in >> r;
    if (!in || count < 0) {
        return false;
    }
    long long const left = bytesLeft(in);
    if (left >= 0 && static_cast<long long>(count) * kSnapshotRecordSize > left) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<eng_priv::BoardSnapshot> snapshot(new eng_priv::BoardSnapshot());
        if (!snapshot->serialize(in)) {
            return false;
        }
        snapshots.push(snapshot.get());
        snapshot.release();
    }
    return true;
}

// What the operations rely on once a game is read. A game that can be played
// on or stepped forward has a current position; a generated one has a solved
// grid it may read, and every position on either stack agrees with that grid
// (its values are the grid's, and no cell has lost the grid's digit), since
// play only ever places and keeps the grid's digits. A user-edit game is
// always in play and never has a grid.
bool Board::isPlayableGame() const {
    if (m_gameLevel == lvlUsrEdit) {
        return m_gamePhase == gpUserFills && !m_masterSolution.existsSolutionSnapshot() && !m_snapshots.empty();
    }
    if (m_gamePhase != gpUserFills && m_gamePhase != gpFillToLevel) {
        return true;
    }
    if (m_snapshots.empty() || !m_masterSolution.existsSolutionSnapshot() ||
        m_masterSolution.isSolutionAccessForbidden()) {
        return false;
    }
    return agreesWithSolution(m_snapshots, m_masterSolution) &&
           agreesWithSolution(m_redoSnapshots, m_masterSolution);
}

}  // namespace eng
