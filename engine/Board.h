#ifndef ENG_BOARD_H
#define ENG_BOARD_H

#include "BoardSolver.h"
#include "CellInfo.h"
#include "MasterSolution.h"
#include "Rules.h"
#include "Serializable.h"

#include <iosfwd>
#include <list>
#include <memory>
#include <stack>
#include <string>
#include <vector>

namespace eng_priv {
class BoardSnapshot;
class Cell;
}  // namespace eng_priv

namespace eng {

class BoardObserver;

// The engine's game object: one board carries one game, its history of
// positions, the solved grid it was generated from, its level and phase, the
// player's pencil-mark rule list and the observer it reports to. The window
// creates a board with itself as observer, starts a game (newGame) or reads
// one (serialize), then forwards the player's actions; the board answers with
// its results and, as the last step of an operation, at most one observer
// report. No exception leaves the board.
//
// The board owns every position on its two stacks; each lies on exactly one
// of them, once. The top of m_snapshots is the current position, its bottom
// the empty base board; m_redoSnapshots keeps the positions taken back.
class Board : private eng_priv::Serializable {
public:
    enum GameLevel : int {
        lvlCompleted = 0,
        lvlVeryEasy = 1,
        lvlEasy = 2,
        lvlMedium = 3,
        lvlHard = 4,
        lvlUsrEdit = 5
    };

    enum GamePhase : int {
        gpNone = 0,
        gpGenMaster = 1,
        gpFillToLevel = 2,
        gpUserFills = 3
    };

    // Why a value is placed; picks the validator, the solver and the value
    // type of the move.
    enum MoveCause : int {
        mcMasterGeneration = 0,
        mcFillPivotsWithGameLevelRules = 1,
        mcFillPivotsWithUserRules = 2,
        mcStepForwardFromMaster = 3,
        mcUserMoveFromMaster = 4,
        mcUserMoveNoMaster = 5,
        mcStepForwardGeneration = 6
    };

    // The observer is not owned and may be null.
    explicit Board(BoardObserver* observer);
    ~Board() override;
    Board(Board const&) = delete;
    Board& operator=(Board const&) = delete;

    // Starting a game
    bool newGame(GameLevel level);
    // What the last newGame spent, kept until the next one: the master
    // searches it started and the fillings of a master grid it tried (both 0
    // for a user-edit game).
    int getMasterAttempts() const;
    int getFillings() const;

    // The player's pencil-mark rules
    void setCustomPencilmarksRules(std::list<eng::Rules> rules);
    std::list<eng::Rules> const& getCustomPencilmarksRules() const;
    void applyOncePencilmarkRule(eng::Rules rule);

    // Play
    bool setUserValue(int liniarAddress, int value);
    bool togglePotential(int liniarAddress, int value);
    bool stepForward();
    bool stepBack();
    bool isCompleted() const;

    // Game file
    bool serialize(std::ostream& out) override;
    bool serialize(std::istream& in) override;

    // Observer and diagnostics
    void setBoardObserver(BoardObserver* observer);
    std::string statistics() const;
    std::string dump() const;

private:
    // Lifecycle
    void cleanup();
    void createWord();

    // One position stack in the game file: its count, then its positions
    // from the bottom up. The reader fills an empty stack.
    static bool serialize(std::ostream& out, std::stack<eng_priv::BoardSnapshot*> const& snapshots);
    static bool serialize(std::istream& in, std::stack<eng_priv::BoardSnapshot*>& snapshots);
    bool isPlayableGame() const;

    // Applies a rule list once to the current position.
    void applyOncePencilmarksCustomRules(std::list<eng::Rules> rules);
    // True while a game is shown to the player: the play operations refuse
    // quietly otherwise.
    bool isGameInPlay() const;

    // Move core: every value enters the board through tryPotentialValue.
    void getMoveRequirements(MoveCause mc, std::unique_ptr<eng_priv::BoardSolver>& validator,
                             std::unique_ptr<eng_priv::BoardSolver>& solver,
                             CellInfo::ValueType& valueType);
    bool tryPotentialValue(int liniarAddress, int value, MoveCause mc);
    bool tryPotentialValue2(eng_priv::BoardSnapshot* snapshot, eng_priv::BoardSolver* solver,
                            int liniarAddress, int value, CellInfo::ValueType valueType,
                            bool alwaysResolve = false) const;
    bool fullResolvePotentials(eng_priv::BoardSolver* solver,
                               eng_priv::BoardSnapshot* snapshot) const;
    static bool isDeterministic(eng_priv::BoardSnapshot* snapshot);
    static bool isCompleted(eng_priv::BoardSnapshot* snapshot);
    static eng_priv::BoardSolver::Smartness getSmartness(GameLevel level);
    bool makeMoveFromMaster(int liniarAddress, MoveCause mc);
    bool isValid(eng_priv::BoardSnapshot* snapshot) const;

    // Puzzle generation
    static GameLevel getLowerGameLevel(GameLevel level);
    void setGameMasterSolution();
    void deleteAllButOneSnapshots();
    void fillItUpToLevel();
    bool isGameTooEasy() const;
    void setFillSolution();

    // Move search with backtracking, and the cell pickers
    static eng_priv::Cell* pickCellForResolving(std::vector<eng_priv::Cell*> const& cells,
                                                GamePhase phase);
    static eng_priv::Cell* pickEasyToResolveCell(std::vector<eng_priv::Cell*> const& cells);
    static eng_priv::Cell* pickHardToResolveCell(std::vector<eng_priv::Cell*> const& cells);
    bool generateMasterSolution();
    bool generateMove(MoveCause mc);
    bool generateMove2(MoveCause mc);
    bool generateMoveOnLevel(MoveCause mc);
    bool generateCellValue(eng_priv::Cell* cell, MoveCause mc);
    bool retractMove();
    bool pickGeneratedMove(MoveCause mc);

    // Reports
    void evtCellsChanged() const;
    void evtNoMoreMoves() const;
    void evtNoSolution(int liniarAddress) const;
    void evtIncompatibleVersion(int expectedVersion, int actualVersion) const;
    void evtWrongValue(int liniarAddress, int value) const;
    void evtWrongPotentialToggle(int liniarAddress, int value) const;

    // Lets the move and generation tests reach the internals.
    friend struct BoardSearchTestAccess;

    eng_priv::MasterSolution m_masterSolution;
    std::stack<eng_priv::BoardSnapshot*> m_snapshots;
    std::stack<eng_priv::BoardSnapshot*> m_redoSnapshots;
    GameLevel m_gameLevel;
    GamePhase m_gamePhase;
    int m_games;
    int m_masterAttempts;
    int m_fillings;
    BoardObserver* m_observer;
    std::list<eng::Rules> m_customRules;
};

}  // namespace eng

#endif  // ENG_BOARD_H
