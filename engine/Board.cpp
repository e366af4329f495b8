#include "Board.h"

#include "BoardObserver.h"
#include "BoardSnapshot.h"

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

// A position record: 81 cell records of 22 bytes and a guess of 8.
long long const kSnapshotRecordSize = 81 * 22 + 8;

// Master-solution attempts in one generation pass; m_games numbers them.
int const kMasterAttemptsPerPass = 15;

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

// Writes the whole game; the board is left as it was. False when the stream
// failed, so a caller never takes a cut-short file for a saved game.
bool Board::serialize(std::ostream& out) {
    try {
        out << W("version=") << W(m_kFormatVersion);
        header(out, "Board", m_kFormatVersion);
        bool written = m_masterSolution.serialize(out);
        written = serialize(out, m_snapshots) && written;
        written = serialize(out, m_redoSnapshots) && written;
        out << W(static_cast<int>(m_gameLevel)) << W(static_cast<int>(m_gamePhase)) << W(m_games);
        footer(out, "Board");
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
                    phase <= gpUserFills && games >= 0 && games < kMasterAttemptsPerPass;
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
