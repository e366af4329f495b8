/*
 * Gives tests direct reach into a Board's private state and helpers through static forwarding
 * functions, plus an observer that counts reports instead of reacting to them. The accessors hand
 * back references, so a test can read or overwrite the snapshot stack, master solution and custom
 * rules in place. Most forwarders take the board and call its member of the same name. The
 * cell-picking, smartness and level helpers are static on Board and need no instance. The
 * observer's cellsChanged and others counters start at zero and only grow.
 */
#ifndef BOARD_SEARCH_TEST_ACCESS_H
#define BOARD_SEARCH_TEST_ACCESS_H

// Reaches the board's move core, move search and generator for the tests.

#include "Board.h"
#include "BoardObserver.h"
#include "BoardSnapshot.h"
#include "CellInfo.h"

#include <memory>
#include <stack>
#include <vector>

namespace eng {

struct BoardSearchTestAccess {
    static std::stack<eng_priv::BoardSnapshot*>& snapshots(Board& board) {
        return board.m_snapshots;
    }
    static eng_priv::BoardSnapshot& top(Board& board) {
        // Dereferences the top pointer, so the stack must hold at least one snapshot; calling
        // std::stack::top on an empty stack is undefined.
        return *board.m_snapshots.top();
    }
    static eng_priv::MasterSolution& master(Board& board) {
        return board.m_masterSolution;
    }
    static Board::GamePhase phase(Board const& board) {
        return board.m_gamePhase;
    }
    static Board::GameLevel level(Board const& board) {
        return board.m_gameLevel;
    }
    static int games(Board const& board) {
        return board.m_games;
    }
    static std::list<eng::Rules>& customRules(Board& board) {
        return board.m_customRules;
    }
    // Puts the board into a phase and level without running a game.
    static void enter(Board& board, Board::GamePhase phase, Board::GameLevel level) {
        board.m_gamePhase = phase;
        board.m_gameLevel = level;
    }
    static void createWord(Board& board) {
        board.createWord();
    }
    // Pushes a position the board did not derive itself (as redo or a file can).
    static void push(Board& board, std::unique_ptr<eng_priv::BoardSnapshot> snapshot) {
        // release hands the raw pointer to the stack, and from here the unique_ptr no longer
        // deletes the snapshot.
        board.m_snapshots.push(snapshot.release());
    }

    // The forwarder returns nothing itself; results come back only through the validator, solver
    // and valueType reference parameters.
    static void getMoveRequirements(Board& board, Board::MoveCause mc,
                                    std::unique_ptr<eng_priv::BoardSolver>& validator,
                                    std::unique_ptr<eng_priv::BoardSolver>& solver,
                                    CellInfo::ValueType& valueType) {
        board.getMoveRequirements(mc, validator, solver, valueType);
    }
    static bool tryPotentialValue(Board& board, int liniarAddress, int value, Board::MoveCause mc) {
        return board.tryPotentialValue(liniarAddress, value, mc);
    }
    static bool fullResolvePotentials(Board& board, eng_priv::BoardSolver* solver,
                                      eng_priv::BoardSnapshot* snapshot) {
        return board.fullResolvePotentials(solver, snapshot);
    }
    static eng_priv::BoardSolver::Smartness getSmartness(Board::GameLevel level) {
        return Board::getSmartness(level);
    }
    static Board::GameLevel getLowerGameLevel(Board::GameLevel level) {
        return Board::getLowerGameLevel(level);
    }
    // Needs no board: the phase is passed in rather than read from a running game.
    static eng_priv::Cell* pickCellForResolving(std::vector<eng_priv::Cell*> const& cells,
                                                Board::GamePhase phase) {
        return Board::pickCellForResolving(cells, phase);
    }
    static eng_priv::Cell* pickEasyToResolveCell(std::vector<eng_priv::Cell*> const& cells) {
        return Board::pickEasyToResolveCell(cells);
    }
    static eng_priv::Cell* pickHardToResolveCell(std::vector<eng_priv::Cell*> const& cells) {
        return Board::pickHardToResolveCell(cells);
    }
    static bool generateMasterSolution(Board& board) {
        return board.generateMasterSolution();
    }
    static bool generateMove(Board& board, Board::MoveCause mc) {
        return board.generateMove(mc);
    }
    static void deleteAllButOneSnapshots(Board& board) {
        board.deleteAllButOneSnapshots();
    }
};

// Records every report the board sends.
class RecordingObserver : public BoardObserver {
public:
    // cells is dereferenced, so every report must carry a non-null list; lastCellCount keeps only
    // the size of the latest report.
    void onCellsChanged(std::vector<CellInfo*> const* cells) override {
        ++cellsChanged;
        lastCellCount = cells->size();
    }
    // The five remaining callbacks share one counter, so a test sees how many of them arrived but
    // not which kinds.
    void onNoMoreMoves(std::vector<CellInfo*> const*) override { ++others; }
    void onNoSolution(std::vector<CellInfo*> const*, int) override { ++others; }
    void onIncompatibleVersion(int, int) override { ++others; }
    void onWrongValue(int, int) override { ++others; }
    void onWrongPotentialToggle(int, int) override { ++others; }

    int cellsChanged = 0;
    int others = 0;
    std::size_t lastCellCount = 0;
};

}  // namespace eng

#endif  // BOARD_SEARCH_TEST_ACCESS_H
