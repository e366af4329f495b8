// The player's operations on a board: values, pencil marks, undo and redo,
// moves made for the player and pencil-mark rules, in generated and in
// user-edit games, and their refusal on a board without a game in play.

#include "Board.h"
#include "BoardSearchTestAccess.h"
#include "BoardSnapshot.h"
#include "PlayTestSupport.h"
#include "Rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <list>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::Board;
using eng::CellInfo;
using play_test::Cells;
using play_test::GameImage;
using play_test::Report;

int addressOf(int row, int column) {
    return row * 9 + column;
}

class PlayTest : public ::testing::Test {
protected:
    PlayTest() : board(&observer) {
        // Only the first board seeds the generator; seed it again so the
        // generated games do not depend on the clock.
        std::srand(20240611);
    }

    // Starts a game and forgets the report that announced it.
    void start(Board::GameLevel level) {
        ASSERT_TRUE(board.newGame(level));
        observer.clear();
    }

    // Places the values {address, value} of a user-edit game, each of which
    // must be accepted, and forgets the reports.
    void enter(std::vector<std::pair<int, int>> const& values) {
        for (auto const& v : values) {
            ASSERT_TRUE(board.setUserValue(v.first, v.second)) << "at " << v.first << " value " << v.second;
        }
        observer.clear();
    }

    // An empty cell of the current position.
    int firstEmptyCell() {
        Cells const cells = play_test::imageOf(board).current().cells;
        for (auto const& c : cells) {
            if (c.value == 0) {
                return c.address;
            }
        }
        return -1;
    }

    // A report list of one onCellsChanged; its cells.
    Cells const& onlyCellsChanged() {
        static Cells const none;
        EXPECT_EQ(observer.reports().size(), 1u);
        if (observer.reports().size() != 1 || observer.reports()[0].kind != Report::CellsChanged) {
            ADD_FAILURE() << "expected exactly one onCellsChanged";
            return none;
        }
        EXPECT_TRUE(observer.reports()[0].listWellFormed);
        return observer.reports()[0].cells;
    }

    void expectOnly(Report::Kind kind, int first, int second) {
        ASSERT_EQ(observer.reports().size(), 1u);
        EXPECT_EQ(observer.reports()[0].kind, kind);
        EXPECT_EQ(observer.reports()[0].first, first);
        EXPECT_EQ(observer.reports()[0].second, second);
    }

    play_test::RecordingObserver observer;
    Board board;
};

// ---------------------------------------------------------------------------
// No game in play

struct IdleCase {
    char const* name;
    std::function<void(Board&)> prepare;
};

// Test names say which case failed; the bytes of the case say nothing.
void PrintTo(IdleCase const& c, std::ostream* os) {
    *os << c.name;
}

struct IdleOperation {
    char const* name;
    std::function<bool(Board&)> call;
};

std::vector<IdleOperation> const idleOperations = {
    {"setUserValue", [](Board& b) { return b.setUserValue(40, 5); }},
    {"togglePotential", [](Board& b) { return b.togglePotential(40, 5); }},
    {"stepForward", [](Board& b) { return b.stepForward(); }},
    {"stepBack", [](Board& b) { return b.stepBack(); }},
    {"isCompleted", [](Board& b) { return b.isCompleted(); }},
    {"applyOncePencilmarkRule",
     [](Board& b) {
         b.applyOncePencilmarkRule(eng::rlSingles);
         return false;
     }},
    {"setCustomPencilmarksRules",
     [](Board& b) {
         b.setCustomPencilmarksRules({eng::rlSingles, eng::rlHiddenSingles});
         return false;
     }},
};

class PlayWithoutGame : public ::testing::TestWithParam<IdleCase> {};

// Regression: a play operation on a board that holds no game in play used
// to stop the program; it must refuse with false, report nothing and leave
// the board as it was.
TEST_P(PlayWithoutGame, EveryOperationRefusesQuietly) {
    for (IdleOperation const& op : idleOperations) {
        play_test::RecordingObserver observer;
        Board board(&observer);
        GetParam().prepare(board);
        observer.clear();
        std::string const before = play_test::saveBytes(board);
        EXPECT_FALSE(op.call(board)) << op.name;
        EXPECT_TRUE(observer.reports().empty()) << op.name;
        EXPECT_TRUE(play_test::saveBytes(board) == before) << op.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, PlayWithoutGame,
    ::testing::Values(IdleCase{"JustConstructed", [](Board&) {}},
                      IdleCase{"RefusedRead",
                               [](Board& b) {
                                   std::istringstream in(std::string("not a game"));
                                   b.serialize(in);
                               }},
                      // What a generation that gave up leaves: positions, but
                      // the phase of the master search or of the filling.
                      IdleCase{"FailedMasterSearch",
                               [](Board& b) {
                                   eng::BoardSearchTestAccess::createWord(b);
                                   eng::BoardSearchTestAccess::push(
                                       b, std::unique_ptr<eng_priv::BoardSnapshot>(new eng_priv::BoardSnapshot));
                                   eng::BoardSearchTestAccess::enter(b, Board::gpGenMaster, Board::lvlHard);
                               }},
                      IdleCase{"FailedFilling",
                               [](Board& b) {
                                   eng::BoardSearchTestAccess::createWord(b);
                                   eng::BoardSearchTestAccess::push(
                                       b, std::unique_ptr<eng_priv::BoardSnapshot>(new eng_priv::BoardSnapshot));
                                   eng::BoardSearchTestAccess::enter(b, Board::gpFillToLevel, Board::lvlMedium);
                               }},
                      IdleCase{"ReadGameWithoutPositions",
                               [](Board& b) {
                                   // Tag, version and nothing else: a stored board with no game.
                                   std::string bytes("\x08\x00\x00\x00version=\x02\x00\x00\x00", 16);
                                   std::istringstream in(bytes);
                                   b.serialize(in);
                               }}),
    [](::testing::TestParamInfo<IdleCase> const& info) { return std::string(info.param.name); });

// The rule list handed over before the game starts is stored without a
// report and narrows the moves of the game that follows.
TEST_F(PlayTest, RulesSetBeforeTheGameAreStoredAndUsedLater) {
    board.setCustomPencilmarksRules({eng::rlSingles});
    EXPECT_TRUE(observer.reports().empty());
    start(Board::lvlUsrEdit);
    board.setCustomPencilmarksRules({eng::rlSingles});  // only the base board: nothing to apply
    EXPECT_TRUE(observer.reports().empty());
    ASSERT_TRUE(board.setUserValue(addressOf(0, 0), 5));
    Cells const& cells = onlyCellsChanged();
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_FALSE(cells[addressOf(0, 8)].isPotential(5));
    EXPECT_FALSE(cells[addressOf(8, 0)].isPotential(5));
    EXPECT_FALSE(cells[addressOf(2, 2)].isPotential(5));
    EXPECT_TRUE(cells[addressOf(4, 4)].isPotential(5));
}

// ---------------------------------------------------------------------------
// Generated games

class GeneratedPlayTest : public PlayTest {
protected:
    void SetUp() override {
        start(Board::lvlEasy);
        game = play_test::imageOf(board);
        ASSERT_TRUE(game.hasSolution);
        ASSERT_EQ(game.undo.size(), 2u);
        cell = firstEmptyCell();
        ASSERT_GE(cell, 0);
        solution = game.solutionValue(cell);
        wrong = solution % 9 + 1;
    }

    GameImage game;  // as generated
    int cell = -1;   // an empty cell of the start position
    int solution = 0;
    int wrong = 0;
};

// A value other than the solved grid's is refused and changes nothing.
TEST_F(GeneratedPlayTest, WrongValueIsRefused) {
    std::string const before = play_test::saveBytes(board);
    EXPECT_FALSE(board.setUserValue(cell, wrong));
    expectOnly(Report::WrongValue, cell, wrong);
    EXPECT_TRUE(play_test::saveBytes(board) == before);
}

// The solved grid's value is entered as the player's, in a new position.
TEST_F(GeneratedPlayTest, SolutionValueIsAccepted) {
    EXPECT_TRUE(board.setUserValue(cell, solution));
    Cells const& cells = onlyCellsChanged();
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_EQ(cells[cell].value, solution);
    EXPECT_EQ(cells[cell].type, CellInfo::vtUserMove);
    GameImage const after = play_test::imageOf(board);
    ASSERT_EQ(after.undo.size(), 3u);
    EXPECT_EQ(after.current().guessAddress, cell);
    EXPECT_EQ(after.current().guessValue, solution);
    EXPECT_TRUE(play_test::sameCells(after.current().cells, cells));
}

// The solved grid's digit cannot be crossed out; another one can, in place.
TEST_F(GeneratedPlayTest, CrossingOutKeepsTheSolutionDigit) {
    EXPECT_FALSE(board.togglePotential(cell, solution));
    expectOnly(Report::WrongPotentialToggle, cell, solution);
    EXPECT_TRUE(play_test::imageOf(board).current().cells[cell].isPotential(solution));

    observer.clear();
    EXPECT_TRUE(board.togglePotential(cell, wrong));
    Cells const& cells = onlyCellsChanged();
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_FALSE(cells[cell].isPotential(wrong));
    GameImage const after = play_test::imageOf(board);
    EXPECT_EQ(after.undo.size(), 2u);
    EXPECT_FALSE(after.current().cells[cell].isPotential(wrong));
}

// A crossed-out candidate comes back in place, and goes and returns with
// the position it was made in.
TEST_F(GeneratedPlayTest, PencilMarksBelongToTheirPosition) {
    ASSERT_TRUE(board.togglePotential(cell, wrong));
    ASSERT_TRUE(board.stepBack());
    ASSERT_TRUE(board.stepForward());
    EXPECT_FALSE(observer.lastCells()[cell].isPotential(wrong));

    observer.clear();
    EXPECT_TRUE(board.togglePotential(cell, wrong));
    EXPECT_TRUE(onlyCellsChanged()[cell].isPotential(wrong));
    EXPECT_EQ(play_test::imageOf(board).undo.size(), 2u);
}

// Right after generation one step back shows the empty base board, the next
// refuses, and a step forward puts the start position back.
TEST_F(GeneratedPlayTest, StepBackToTheBaseBoardAndForwardAgain) {
    Cells const start = game.current().cells;
    EXPECT_TRUE(board.stepBack());
    Cells const base = onlyCellsChanged();
    ASSERT_EQ(base.size(), 81u);
    for (auto const& c : base) {
        EXPECT_EQ(c.value, 0);
        EXPECT_EQ(c.countOfPotentials(), 9);
    }
    observer.clear();
    EXPECT_FALSE(board.stepBack());
    EXPECT_TRUE(observer.reports().empty());

    EXPECT_TRUE(board.stepForward());
    EXPECT_TRUE(play_test::sameCells(onlyCellsChanged(), start));
}

// A position taken back returns on top of whatever was entered since.
TEST_F(GeneratedPlayTest, RedoPutsTheTakenBackPositionOnTop) {
    ASSERT_TRUE(board.stepForward());  // an engine move
    Cells const moved = observer.lastCells();
    ASSERT_TRUE(board.stepBack());
    ASSERT_TRUE(board.setUserValue(cell, solution));
    observer.clear();

    EXPECT_TRUE(board.stepForward());
    EXPECT_TRUE(play_test::sameCells(onlyCellsChanged(), moved));
    GameImage const after = play_test::imageOf(board);
    EXPECT_EQ(after.undo.size(), 4u);
    EXPECT_TRUE(after.redo.empty());
    EXPECT_EQ(after.undo[2].guessAddress, cell);
}

// A move made for the player places the solved grid's value as an engine move.
TEST_F(GeneratedPlayTest, StepForwardPlacesASolutionValue) {
    EXPECT_TRUE(board.stepForward());
    GameImage const after = play_test::imageOf(board);
    ASSERT_EQ(after.undo.size(), 3u);
    int const placed = after.current().guessAddress;
    ASSERT_GE(placed, 0);
    EXPECT_EQ(game.current().cells[placed].value, 0);
    EXPECT_EQ(after.current().guessValue, game.solutionValue(placed));
    Cells const& cells = onlyCellsChanged();
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_EQ(cells[placed].value, game.solutionValue(placed));
    EXPECT_EQ(cells[placed].type, CellInfo::vtEngineMove);
}

// Moves made for the player fill the board; then there is none left.
TEST_F(GeneratedPlayTest, FilledBoardIsCompletedAndHasNoMoreMoves) {
    EXPECT_FALSE(board.isCompleted());
    int steps = 0;
    while (!board.isCompleted() && steps < 81) {
        ASSERT_TRUE(board.stepForward());
        ++steps;
    }
    ASSERT_TRUE(board.isCompleted());
    for (auto const& c : observer.lastCells()) {
        EXPECT_EQ(c.value, game.solutionValue(c.address));
    }
    observer.clear();
    EXPECT_FALSE(board.stepForward());
    ASSERT_EQ(observer.reports().size(), 1u);
    EXPECT_EQ(observer.reports()[0].kind, Report::NoMoreMoves);
    EXPECT_TRUE(observer.reports()[0].listWellFormed);
}

// A completed-grid game is complete from the start.
TEST_F(PlayTest, CompletedLevelHasNoMoreMoves) {
    start(Board::lvlCompleted);
    EXPECT_TRUE(board.isCompleted());
    EXPECT_FALSE(board.stepForward());
    ASSERT_EQ(observer.reports().size(), 1u);
    EXPECT_EQ(observer.reports()[0].kind, Report::NoMoreMoves);
}

// ---------------------------------------------------------------------------
// User-edit games

// Values 1 and 2 kept out of row 0 but for (0,0) and (0,5): setting 3 at
// (0,5) then leaves both digits to (0,0) alone, which only hidden singles
// see; the fixed validation rules find nothing wrong.
std::vector<std::pair<int, int>> const hiddenClash = {
    {addressOf(1, 7), 1}, {addressOf(3, 3), 1}, {addressOf(6, 4), 1}, {addressOf(4, 1), 1},
    {addressOf(7, 2), 1}, {addressOf(2, 8), 2}, {addressOf(4, 3), 2}, {addressOf(7, 4), 2},
    {addressOf(5, 1), 2}, {addressOf(6, 2), 2}};

struct UserValueCase {
    char const* name;
    std::list<eng::Rules> rules;           // the player's rules while entering
    std::vector<std::pair<int, int>> before;  // accepted values first
    std::vector<std::pair<int, int>> crossOut;  // then these pencil marks crossed out
    int address;
    int value;
    bool accepted;
};

void PrintTo(UserValueCase const& c, std::ostream* os) {
    *os << c.name;
}

class UserEditValue : public PlayTest, public ::testing::WithParamInterface<UserValueCase> {};

// A user-edit value is accepted unless the cell lost it, the fixed
// validation rules or the player's own rules refute it.
TEST_P(UserEditValue, AcceptsWhatNothingRefutes) {
    UserValueCase const& c = GetParam();
    start(Board::lvlUsrEdit);
    enter(c.before);
    for (auto const& x : c.crossOut) {
        ASSERT_TRUE(board.togglePotential(x.first, x.second));
    }
    board.setCustomPencilmarksRules(c.rules);
    observer.clear();
    int const moves = play_test::movesOf(board);

    EXPECT_EQ(board.setUserValue(c.address, c.value), c.accepted);
    if (c.accepted) {
        Cells const& cells = onlyCellsChanged();
        ASSERT_EQ(cells.size(), 81u);
        EXPECT_EQ(cells[c.address].value, c.value);
        EXPECT_EQ(cells[c.address].type, CellInfo::vtUserMove);
        EXPECT_EQ(play_test::movesOf(board), moves + 1);
        GameImage const after = play_test::imageOf(board);
        EXPECT_EQ(after.current().guessAddress, c.address);
        EXPECT_EQ(after.current().guessValue, c.value);
    } else {
        expectOnly(Report::WrongValue, c.address, c.value);
        EXPECT_EQ(play_test::movesOf(board), moves);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserEditValue,
    ::testing::Values(
        UserValueCase{"FirstValue", {}, {}, {}, 40, 7, true},
        UserValueCase{"CrossedOutDigit", {}, {{0, 5}}, {{1, 6}}, 1, 6, false},
        UserValueCase{"DigitOfAPeer", {}, {{0, 5}}, {}, 1, 5, false},
        UserValueCase{"DigitOfAPeerInTheSquare", {}, {{0, 5}}, {}, addressOf(2, 2), 5, false},
        UserValueCase{"OtherDigitBesideAValue", {}, {{0, 5}}, {}, 1, 6, true},
        UserValueCase{"OtherDigitInAFilledCell", {}, {{0, 5}}, {}, 0, 6, false},
        UserValueCase{"HiddenClashWithoutPlayerRules", {}, hiddenClash, {}, addressOf(0, 5), 3, true},
        UserValueCase{"HiddenClashRefutedByPlayerRules",
                      {eng::rlSingles, eng::rlHiddenSingles},
                      hiddenClash,
                      {},
                      addressOf(0, 5),
                      3,
                      false}),
    [](::testing::TestParamInfo<UserValueCase> const& info) { return std::string(info.param.name); });

// On a fresh user-edit board a crossing-out changes nothing, yet answers.
TEST_F(PlayTest, UserEditCrossingOutOnTheBaseBoardChangesNothing) {
    start(Board::lvlUsrEdit);
    std::string const before = play_test::saveBytes(board);
    EXPECT_TRUE(board.togglePotential(40, 3));
    Cells const& cells = onlyCellsChanged();
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_TRUE(cells[40].isPotential(3));
    EXPECT_TRUE(play_test::saveBytes(board) == before);
}

struct CrossOutCase {
    char const* name;
    std::vector<std::pair<int, int>> values;  // entered first
    std::vector<std::pair<int, int>> readd;   // candidates added back
    int address;
    int value;
    bool accepted;
};

void PrintTo(CrossOutCase const& c, std::ostream* os) {
    *os << c.name;
}

class UserEditCrossOut : public PlayTest, public ::testing::WithParamInterface<CrossOutCase> {};

// A user-edit crossing-out is refused when it empties the cell or the fixed
// validation rules then meet a contradiction; accepted, it is a position of
// its own carrying the guess of the position below it.
TEST_P(UserEditCrossOut, ValidatedAsAPositionOfItsOwn) {
    CrossOutCase const& c = GetParam();
    start(Board::lvlUsrEdit);
    enter(c.values);
    for (auto const& r : c.readd) {
        ASSERT_TRUE(board.togglePotential(r.first, r.second));  // added back in place
    }
    observer.clear();
    GameImage const before = play_test::imageOf(board);
    std::string const beforeBytes = play_test::saveBytes(board);

    EXPECT_EQ(board.togglePotential(c.address, c.value), c.accepted);
    if (c.accepted) {
        Cells const& cells = onlyCellsChanged();
        ASSERT_EQ(cells.size(), 81u);
        EXPECT_FALSE(cells[c.address].isPotential(c.value));
        GameImage const after = play_test::imageOf(board);
        ASSERT_EQ(after.undo.size(), before.undo.size() + 1);
        EXPECT_EQ(after.current().guessAddress, before.current().guessAddress);
        EXPECT_EQ(after.current().guessValue, before.current().guessValue);
    } else {
        expectOnly(Report::WrongPotentialToggle, c.address, c.value);
        EXPECT_TRUE(play_test::saveBytes(board) == beforeBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserEditCrossOut,
    ::testing::Values(CrossOutCase{"CandidateOfAnEmptyCell", {{0, 5}}, {}, 40, 3, true},
                      CrossOutCase{"LastCandidateOfAFilledCell", {{0, 5}}, {}, 0, 5, false},
                      // (0,0) back to {5,6} and crossed down to {6}: it clashes with (0,1).
                      CrossOutCase{"ClashFoundByTheValidator", {{0, 5}, {1, 6}}, {{0, 6}}, 0, 5, false},
                      CrossOutCase{"AddedBackDigitOfAFilledCell", {{0, 5}, {1, 6}}, {{0, 6}}, 0, 6, true}),
    [](::testing::TestParamInfo<CrossOutCase> const& info) { return std::string(info.param.name); });

// Adding a crossed-out candidate back changes the current position in place.
TEST_F(PlayTest, UserEditAddingBackAddsNoPosition) {
    start(Board::lvlUsrEdit);
    enter({{0, 5}});
    ASSERT_TRUE(board.togglePotential(40, 3));
    observer.clear();
    int const moves = play_test::movesOf(board);
    EXPECT_TRUE(board.togglePotential(40, 3));
    EXPECT_TRUE(onlyCellsChanged()[40].isPotential(3));
    EXPECT_EQ(play_test::movesOf(board), moves);
}

// Undo takes positions back newest first; redo restores them oldest first.
TEST_F(PlayTest, UndoAndRedoOrder) {
    start(Board::lvlUsrEdit);
    EXPECT_FALSE(board.stepBack());
    EXPECT_TRUE(observer.reports().empty());
    enter({{10, 1}, {20, 2}, {30, 3}});

    auto filled = [this](int address) { return observer.lastCells()[address].value != 0; };
    ASSERT_TRUE(board.stepBack());
    EXPECT_TRUE(filled(10) && filled(20) && !filled(30));
    ASSERT_TRUE(board.stepBack());
    EXPECT_TRUE(filled(10) && !filled(20) && !filled(30));
    ASSERT_TRUE(board.stepForward());
    EXPECT_TRUE(filled(10) && filled(20) && !filled(30));
    ASSERT_TRUE(board.stepForward());
    EXPECT_TRUE(filled(10) && filled(20) && filled(30));
    EXPECT_EQ(observer.reports().size(), 4u);
    EXPECT_TRUE(play_test::imageOf(board).redo.empty());
}

// A move made for the player in user edit is an engine move the rules allow,
// and moves fill the board until there is none left.
TEST_F(PlayTest, UserEditStepForwardFillsTheBoard) {
    start(Board::lvlUsrEdit);
    ASSERT_TRUE(board.stepForward());
    Cells const first = onlyCellsChanged();
    GameImage const image = play_test::imageOf(board);
    ASSERT_EQ(image.undo.size(), 2u);
    int const placed = image.current().guessAddress;
    ASSERT_GE(placed, 0);
    EXPECT_EQ(first[placed].value, image.current().guessValue);
    EXPECT_EQ(first[placed].type, CellInfo::vtEngineMove);

    int steps = 1;
    while (!board.isCompleted() && steps < 200) {
        ASSERT_TRUE(board.stepForward());
        ++steps;
    }
    ASSERT_TRUE(board.isCompleted());
    observer.clear();
    EXPECT_FALSE(board.stepForward());
    ASSERT_EQ(observer.reports().size(), 1u);
    EXPECT_EQ(observer.reports()[0].kind, Report::NoMoreMoves);
}

// ---------------------------------------------------------------------------
// Pencil-mark rules

// A rule applied once that narrows something is a new position carrying the
// guess below it; the player's own list stays as it was.
TEST_F(PlayTest, RuleAppliedOnceAddsAPosition) {
    start(Board::lvlUsrEdit);
    enter({{0, 5}});
    ASSERT_TRUE(play_test::imageOf(board).current().cells[8].isPotential(5));

    board.applyOncePencilmarkRule(eng::rlSinglesRowOnly);
    Cells const& cells = onlyCellsChanged();
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_FALSE(cells[8].isPotential(5));
    EXPECT_TRUE(cells[addressOf(8, 0)].isPotential(5));  // the column was not asked for
    GameImage const after = play_test::imageOf(board);
    ASSERT_EQ(after.undo.size(), 3u);
    EXPECT_EQ(after.current().guessAddress, 0);
    EXPECT_EQ(after.current().guessValue, 5);

    // The empty list still rules the player's moves: nothing narrows peers.
    observer.clear();
    ASSERT_TRUE(board.setUserValue(40, 3));
    EXPECT_TRUE(onlyCellsChanged()[41].isPotential(3));
}

struct RuleNoChangeCase {
    char const* name;
    std::vector<std::pair<int, int>> values;
    eng::Rules rule;
};

void PrintTo(RuleNoChangeCase const& c, std::ostream* os) {
    *os << c.name;
}

class RuleWithoutEffect : public PlayTest, public ::testing::WithParamInterface<RuleNoChangeCase> {};

// A rule that narrows nothing, or that meets a contradiction, is dropped
// without a report.
TEST_P(RuleWithoutEffect, ChangesNothingAndReportsNothing) {
    start(Board::lvlUsrEdit);
    enter(GetParam().values);
    board.applyOncePencilmarkRule(eng::rlSingles);  // whatever singles find is taken first
    observer.clear();
    std::string const before = play_test::saveBytes(board);
    board.applyOncePencilmarkRule(GetParam().rule);
    EXPECT_TRUE(observer.reports().empty());
    EXPECT_TRUE(play_test::saveBytes(board) == before);
}

std::vector<std::pair<int, int>> withHiddenClash() {
    std::vector<std::pair<int, int>> values = hiddenClash;
    values.push_back({addressOf(0, 5), 3});  // accepted without the player's rules
    return values;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleWithoutEffect,
    ::testing::Values(RuleNoChangeCase{"OnlyTheBaseBoard", {}, eng::rlSingles},
                      RuleNoChangeCase{"NothingLeftToNarrow", {{0, 5}}, eng::rlSingles},
                      RuleNoChangeCase{"Contradiction", withHiddenClash(), eng::rlHiddenSingles}),
    [](::testing::TestParamInfo<RuleNoChangeCase> const& info) { return std::string(info.param.name); });

// Setting the list on a game in play applies it at once.
TEST_F(PlayTest, SettingTheRulesAppliesThem) {
    start(Board::lvlUsrEdit);
    enter({{0, 5}});
    board.setCustomPencilmarksRules({eng::rlSingles});
    Cells const& cells = onlyCellsChanged();
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_FALSE(cells[addressOf(8, 0)].isPotential(5));
    EXPECT_EQ(play_test::movesOf(board), 2);
}

// In a generated game the player's rules narrow the peers of a value the
// player enters.
TEST_F(GeneratedPlayTest, PlayerRulesNarrowAfterAnAcceptedValue) {
    board.setCustomPencilmarksRules({eng::rlSingles});
    observer.clear();
    ASSERT_TRUE(board.setUserValue(cell, solution));
    Cells const& cells = onlyCellsChanged();
    ASSERT_EQ(cells.size(), 81u);
    int const row = cell / 9;
    for (int column = 0; column < 9; ++column) {
        int const peer = addressOf(row, column);
        if (peer != cell) {
            EXPECT_FALSE(cells[peer].value == 0 && cells[peer].isPotential(solution)) << peer;
        }
    }
}

}  // namespace
