#ifndef ENG_BOARD_H
#define ENG_BOARD_H

#include "MasterSolution.h"
#include "Rules.h"
#include "Serializable.h"

#include <iosfwd>
#include <list>
#include <stack>
#include <string>

namespace eng_priv {
class BoardSnapshot;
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

    // The player's pencil-mark rules
    void setCustomPencilmarksRules(std::list<eng::Rules> rules);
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

    // Applies a rule list once to the current position.
    void applyOncePencilmarksCustomRules(std::list<eng::Rules> rules);

    // Reports
    void evtCellsChanged() const;
    void evtNoMoreMoves() const;
    void evtNoSolution(int liniarAddress) const;
    void evtIncompatibleVersion(int expectedVersion, int actualVersion) const;
    void evtWrongValue(int liniarAddress, int value) const;
    void evtWrongPotentialToggle(int liniarAddress, int value) const;

    eng_priv::MasterSolution m_masterSolution;
    std::stack<eng_priv::BoardSnapshot*> m_snapshots;
    std::stack<eng_priv::BoardSnapshot*> m_redoSnapshots;
    GameLevel m_gameLevel;
    GamePhase m_gamePhase;
    int m_games;
    BoardObserver* m_observer;
    std::list<eng::Rules> m_customRules;
};

}  // namespace eng

#endif  // ENG_BOARD_H
