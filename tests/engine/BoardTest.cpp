#include "Board.h"

#include "BoardObserver.h"
#include "CellInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using eng::Board;
using eng::CellInfo;

// One observer call as the test sees it, with a copy of what its records said.
struct Report {
    explicit Report(std::string reportKind) : kind(std::move(reportKind)) {}
    std::string kind;
    std::vector<int> addresses;
    std::vector<int> values;
    std::vector<int> valueTypes;
    std::vector<int> candidateCounts;
};

// Records every report the board sends.
class RecordingObserver : public eng::BoardObserver {
public:
    void onCellsChanged(std::vector<CellInfo*> const* cells) override {
        record("cellsChanged", cells);
    }
    void onNoMoreMoves(std::vector<CellInfo*> const* cells) override {
        record("noMoreMoves", cells);
    }
    void onNoSolution(std::vector<CellInfo*> const* cells, int) override {
        record("noSolution", cells);
    }
    void onIncompatibleVersion(int, int) override { reports.emplace_back("incompatibleVersion"); }
    void onWrongValue(int, int) override { reports.emplace_back("wrongValue"); }
    void onWrongPotentialToggle(int, int) override {
        reports.emplace_back("wrongPotentialToggle");
    }

    std::vector<Report> reports;

private:
    void record(char const* kind, std::vector<CellInfo*> const* cells) {
        Report report(kind);
        for (CellInfo* cell : *cells) {
            report.addresses.push_back(cell->m_liniarAddress);
            report.values.push_back(cell->m_value);
            report.valueTypes.push_back(cell->m_valueType);
            int count = 0;
            for (int v = 1; v <= 9; ++v) {
                count += cell->isPotentialValue(v) ? 1 : 0;
            }
            report.candidateCounts.push_back(count);
        }
        reports.push_back(report);
    }
};

// A board reporting to a recording observer.
class BoardLifecycle : public ::testing::Test {
protected:
    RecordingObserver observer;
    std::unique_ptr<Board> board = std::make_unique<Board>(&observer);
};

// A new board holds no game, answers the queries and reports nothing.
TEST_F(BoardLifecycle, NewBoardHasNoGame) {
    EXPECT_FALSE(board->isCompleted());
    EXPECT_FALSE(board->stepBack());
    EXPECT_EQ(board->dump(), "board not created\n");
    EXPECT_EQ(board->statistics(), " stat(Level=0 | Games=0 | Gues = 0 | Cells = 0 | Moves = 0)");
    EXPECT_TRUE(observer.reports.empty());
}

// A user-edit game starts with one report of 81 empty cells in linear order.
TEST_F(BoardLifecycle, UserEditGameReportsEmptyBoard) {
    EXPECT_TRUE(board->newGame(Board::lvlUsrEdit));
    ASSERT_EQ(observer.reports.size(), 1u);
    Report const& report = observer.reports[0];
    EXPECT_EQ(report.kind, "cellsChanged");
    ASSERT_EQ(report.addresses.size(), 81u);
    for (int a = 0; a < 81; ++a) {
        EXPECT_EQ(report.addresses[a], a);
        EXPECT_EQ(report.values[a], 0);
        EXPECT_EQ(report.valueTypes[a], CellInfo::vtNone);
        EXPECT_EQ(report.candidateCounts[a], 9);
    }
    EXPECT_FALSE(board->isCompleted());
    EXPECT_FALSE(board->stepBack());
    EXPECT_EQ(board->statistics(), " stat(Level=5 | Games=0 | Gues = 0 | Cells = 0 | Moves = 0)");
}

// dump shows the current position followed by the statistics.
TEST_F(BoardLifecycle, DumpOfAGame) {
    board->newGame(Board::lvlUsrEdit);
    std::string const text = board->dump();
    std::string const stats = board->statistics();
    ASSERT_GT(text.size(), stats.size());
    EXPECT_EQ(text.substr(0, 3), "\t\t\n");
    EXPECT_EQ(text.substr(text.size() - stats.size()), stats);
    EXPECT_NE(text.find("|| - | - | - ||"), std::string::npos);
}

// Starting again discards the previous game (freed once, as the sanitizers check).
TEST_F(BoardLifecycle, NewGameReplacesGame) {
    board->setCustomPencilmarksRules({eng::rlSingles});
    EXPECT_TRUE(board->newGame(Board::lvlUsrEdit));
    EXPECT_TRUE(board->newGame(Board::lvlUsrEdit));
    EXPECT_EQ(observer.reports.size(), 2u);
    EXPECT_EQ(board->statistics(), " stat(Level=5 | Games=0 | Gues = 0 | Cells = 0 | Moves = 0)");
    board.reset();
    EXPECT_EQ(observer.reports.size(), 2u);  // destruction is not reported
}

// A board without an observer still runs its operations.
TEST(Board, NullObserverIsSilent) {
    Board board(nullptr);
    EXPECT_TRUE(board.newGame(Board::lvlUsrEdit));
    EXPECT_EQ(board.statistics(), " stat(Level=5 | Games=0 | Gues = 0 | Cells = 0 | Moves = 0)");
}

// setBoardObserver redirects later reports and sends nothing itself.
TEST(Board, ObserverCanBeReplaced) {
    RecordingObserver first;
    RecordingObserver second;
    Board board(&first);
    board.setBoardObserver(&second);
    EXPECT_TRUE(second.reports.empty());
    board.newGame(Board::lvlUsrEdit);
    EXPECT_TRUE(first.reports.empty());
    EXPECT_EQ(second.reports.size(), 1u);
}

// Only the first board of the process seeds the random generator.
TEST(Board, SeedsOnlyOnce) {
    Board first(nullptr);
    srand(42);
    int const expected = rand();
    srand(42);
    Board second(nullptr);
    EXPECT_EQ(rand(), expected);
}

}  // namespace
