// Random play: games at every level driven by seeded random sequences of
// values, crossings-out, moves, retractions, rule applications and save/load
// round trips. After every step the board's invariants are checked from the
// outside, through its reports and its saved bytes; the program must never
// stop.

#include "Board.h"
#include "PlayTestSupport.h"
#include "Rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::Board;
using play_test::Cells;
using play_test::GameImage;
using play_test::Position;
using play_test::RecordingObserver;
using play_test::Report;

eng::Rules const allRules[] = {
    eng::rlSinglesRowOnly, eng::rlSinglesColOnly, eng::rlSinglesSquareOnly, eng::rlSinglesRowColOnly,
    eng::rlSingles,        eng::rlDoubles,        eng::rlTransitiveDoubles, eng::rlTriples,
    eng::rlQuads,          eng::rlLockedByRows,   eng::rlLockedByCols,      eng::rlLockedBySquares,
    eng::rlHiddenSingles,  eng::rlHiddenDoubles,  eng::rlHiddenTriples,     eng::rlHiddenQuads};

struct Scenario {
    char const* name;
    Board::GameLevel level;
    unsigned seed;
    int steps;
    int crowd;  // values entered before a user-edit game's random walk
};

void PrintTo(Scenario const& s, std::ostream* os) {
    *os << s.name;
}

bool samePosition(Position const& a, Position const& b) {
    return play_test::sameCells(a.cells, b.cells) && a.guessAddress == b.guessAddress &&
           a.guessValue == b.guessValue;
}

// Plays one game at random and checks the board after every step.
class RandomPlay : public ::testing::TestWithParam<Scenario> {
protected:
    enum Operation {
        opValue,
        opToggle,
        opStepForward,
        opStepBack,
        opRuleOnce,
        opSetRules,
        opRoundTrip,
        opCount
    };

    void SetUp() override {
        observer.reset(new RecordingObserver);
        board.reset(new Board(observer.get()));
        // After the first board, so the engine's draws follow the seed.
        std::srand(GetParam().seed);
        random.seed(GetParam().seed);
        rules = randomRules();
        board->setCustomPencilmarksRules(rules);
        ASSERT_TRUE(board->newGame(GetParam().level));
        ASSERT_EQ(observer->reports().size(), 1u);
        generated = GetParam().level != Board::lvlUsrEdit;
        refresh();
        checkInvariants("new game");
        if (!generated) {
            // A user-edit game starts with values entered at random; a
            // crowded start soon holds entries without a solution, on which
            // the search for a move backtracks.
            for (int tries = 0; tries < 400 && movesOf() < GetParam().crowd; ++tries) {
                int const address = pickAddress();
                if (board->setUserValue(address, pickValue(address))) {
                    refresh();
                }
            }
            checkInvariants("crowded start");
        }
    }

    int movesOf() const { return static_cast<int>(image.undo.size()) - 1; }

    // Saves the board and reads the bytes back as the test's view of it.
    void refresh() {
        bytes = play_test::saveBytes(*board);
        image = GameImage();
        ASSERT_TRUE(play_test::parseGame(bytes, image)) << "the saved game does not have the file's shape";
    }

    int draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    std::list<eng::Rules> randomRules() {
        std::list<eng::Rules> list;
        int const count = draw(4);
        for (int i = 0; i < count; ++i) {
            list.push_back(allRules[draw(16)]);
        }
        return list;
    }

    Cells const& current() const { return image.current().cells; }

    // An address, mostly of an empty cell so that play moves on.
    int pickAddress() {
        if (draw(4) != 0) {
            std::vector<int> empty;
            for (auto const& c : current()) {
                if (c.value == 0) {
                    empty.push_back(c.address);
                }
            }
            if (!empty.empty()) {
                return empty[draw(static_cast<int>(empty.size()))];
            }
        }
        return draw(81);
    }

    // A digit for a cell: often one the game will accept.
    int pickValue(int address) {
        if (generated && draw(2) == 0) {
            return image.solutionValue(address);
        }
        if (draw(3) != 0) {
            std::vector<int> candidates;
            for (int d = 1; d <= 9; ++d) {
                if (current()[address].isPotential(d)) {
                    candidates.push_back(d);
                }
            }
            if (!candidates.empty()) {
                return candidates[draw(static_cast<int>(candidates.size()))];
            }
        }
        return 1 + draw(9);
    }

    // What is wrong with a stored position, or nothing.
    std::string positionFault(Position const& p) const {
        for (int i = 0; i < 81; ++i) {
            play_test::CellCopy const& c = p.cells[i];
            std::string const where = "cell " + std::to_string(i) + ": ";
            if (c.address != i) {
                return where + "address " + std::to_string(c.address);
            }
            if (c.value < 0 || c.value > 9 || c.type < 0 || c.type > 3 || (c.value == 0) != (c.type == 0)) {
                return where + "value " + std::to_string(c.value) + " of type " + std::to_string(c.type);
            }
            // In a generated game only the solved grid's values enter, and
            // its digit is never lost.
            if (generated && c.value != 0 && c.value != image.solutionValue(i)) {
                return where + "value differs from the solved grid";
            }
            if (generated && !c.isPotential(image.solutionValue(i))) {
                return where + "lost the solved grid's digit";
            }
        }
        return "";
    }

    // Everything that must hold between any two operations.
    void checkInvariants(std::string const& step) {
        SCOPED_TRACE(step);
        ASSERT_GE(image.undo.size(), 1u);
        EXPECT_EQ(image.phase, Board::gpUserFills);
        EXPECT_EQ(image.level, GetParam().level);
        EXPECT_EQ(play_test::movesOf(*board), static_cast<int>(image.undo.size()) - 1);
        EXPECT_EQ(image.hasSolution, generated);
        EXPECT_EQ(image.solutionAccessForbidden, !generated);

        for (Position const& p : image.undo) {
            EXPECT_EQ(positionFault(p), "");
        }
        for (Position const& p : image.redo) {
            EXPECT_EQ(positionFault(p), "");
        }

        // The last cell list reported is the current position.
        EXPECT_TRUE(play_test::sameCells(observer->lastCells(), current()));
        bool full = true;
        for (auto const& c : current()) {
            full = full && c.value != 0;
        }
        EXPECT_EQ(board->isCompleted(), full);
        for (Report const& r : observer->reports()) {
            EXPECT_TRUE(r.listWellFormed);
        }
    }

    // The single report of a step, or none.
    Report const* onlyReport() {
        EXPECT_LE(observer->reports().size(), 1u);
        return observer->reports().size() == 1 ? &observer->reports()[0] : nullptr;
    }

    void expectReport(Report::Kind kind) {
        Report const* r = onlyReport();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->kind, kind);
    }

    void step(int index) {
        GameImage const before = image;
        std::string const beforeBytes = bytes;
        observer->clear();
        std::ostringstream what;
        what << "step " << index << ": ";
        bool result = false;
        bool unchanged = false;  // the operation must have left the board alone

        switch (static_cast<Operation>(draw(opCount))) {
        case opValue: {
            int const address = pickAddress();
            int const value = pickValue(address);
            what << "setUserValue(" << address << ", " << value << ")";
            result = board->setUserValue(address, value);
            if (generated) {
                EXPECT_EQ(result, value == before.solutionValue(address)) << what.str();
            }
            if (!result) {
                expectReport(Report::WrongValue);
                unchanged = true;
            } else {
                expectReport(Report::CellsChanged);
            }
            break;
        }
        case opToggle: {
            int const address = draw(81);
            int const value = 1 + draw(9);
            bool const wasCandidate = before.current().cells[address].isPotential(value);
            what << "togglePotential(" << address << ", " << value << ")";
            result = board->togglePotential(address, value);
            if (generated) {
                EXPECT_EQ(result, !wasCandidate || value != before.solutionValue(address)) << what.str();
            }
            if (!result) {
                EXPECT_TRUE(wasCandidate);
                expectReport(Report::WrongPotentialToggle);
                unchanged = true;
            } else {
                expectReport(Report::CellsChanged);
            }
            break;
        }
        case opStepForward:
            what << "stepForward";
            result = board->stepForward();
            expectReport(result ? Report::CellsChanged : Report::NoMoreMoves);
            if (!before.redo.empty() || generated) {
                // Redo, and a generated game's move, always succeed on a board
                // that is not full.
                bool full = true;
                for (auto const& c : before.current().cells) {
                    full = full && c.value != 0;
                }
                EXPECT_EQ(result, !before.redo.empty() || !full) << what.str();
                unchanged = !result;
            }
            break;
        case opStepBack:
            what << "stepBack";
            result = board->stepBack();
            EXPECT_EQ(result, before.undo.size() > 1) << what.str();
            if (result) {
                expectReport(Report::CellsChanged);
            } else {
                EXPECT_TRUE(observer->reports().empty());
                unchanged = true;
            }
            break;
        case opRuleOnce: {
            eng::Rules const rule = allRules[draw(16)];
            what << "applyOncePencilmarkRule(" << rule << ")";
            board->applyOncePencilmarkRule(rule);
            unchanged = observer->reports().empty();
            if (!unchanged) {
                expectReport(Report::CellsChanged);
            }
            break;
        }
        case opSetRules:
            rules = randomRules();
            what << "setCustomPencilmarksRules(" << rules.size() << " rules)";
            board->setCustomPencilmarksRules(rules);
            unchanged = observer->reports().empty();
            if (!unchanged) {
                expectReport(Report::CellsChanged);
            }
            break;
        case opRoundTrip:
            what << "save and load";
            unchanged = !roundTrip(beforeBytes);
            break;
        case opCount:
            break;
        }

        SCOPED_TRACE(what.str());
        refresh();
        if (unchanged) {
            EXPECT_TRUE(bytes == beforeBytes);
        } else {
            checkStacks(before, what.str(), result);
        }
        checkInvariants(what.str());
    }

    // How the operation that changed the board moved positions between the
    // two stacks: each position lies on one of them, and only undo and redo
    // move them across.
    void checkStacks(GameImage const& before, std::string const& what, bool result) {
        std::size_t const undo = before.undo.size();
        std::size_t const redo = before.redo.size();
        if (what.find("stepBack") != std::string::npos) {
            ASSERT_EQ(image.undo.size(), undo - 1);
            ASSERT_EQ(image.redo.size(), redo + 1);
            EXPECT_TRUE(samePosition(image.redo.back(), before.undo.back()));
        } else if (what.find("stepForward") != std::string::npos && redo > 0) {
            ASSERT_EQ(image.undo.size(), undo + 1);
            ASSERT_EQ(image.redo.size(), redo - 1);
            EXPECT_TRUE(samePosition(image.undo.back(), before.redo.back()));
        } else if (what.find("stepForward") != std::string::npos) {
            // A generated game's move adds one position; a user-edit search
            // may take positions back first, and adds at most one.
            EXPECT_EQ(image.redo.size(), redo);
            if (generated) {
                EXPECT_EQ(image.undo.size(), undo + 1);
            } else {
                EXPECT_LE(image.undo.size(), undo + (result ? 1 : 0));
            }
            if (result) {
                Position const& top = image.current();
                ASSERT_GE(top.guessAddress, 0);
                EXPECT_EQ(top.cells[top.guessAddress].value, top.guessValue);
                EXPECT_EQ(top.cells[top.guessAddress].type, eng::CellInfo::vtEngineMove);
            }
        } else if (what.find("togglePotential") != std::string::npos) {
            EXPECT_EQ(image.redo.size(), redo);
            // In place, or one position with the guess of the one below.
            ASSERT_TRUE(image.undo.size() == undo || image.undo.size() == undo + 1);
            if (image.undo.size() == undo + 1) {
                EXPECT_FALSE(generated);
                EXPECT_EQ(image.current().guessAddress, before.current().guessAddress);
                EXPECT_EQ(image.current().guessValue, before.current().guessValue);
            }
        } else if (what.find("setUserValue") != std::string::npos) {
            EXPECT_EQ(image.redo.size(), redo);
            ASSERT_EQ(image.undo.size(), undo + 1);
            EXPECT_EQ(image.current().cells[image.current().guessAddress].type, eng::CellInfo::vtUserMove);
        } else {
            // A rule application that narrowed something.
            EXPECT_EQ(image.redo.size(), redo);
            ASSERT_EQ(image.undo.size(), undo + 1);
            EXPECT_EQ(image.current().guessAddress, before.current().guessAddress);
            EXPECT_EQ(image.current().guessValue, before.current().guessValue);
        }
    }

    // Saves the game, reads it into a fresh board, which must report the same
    // position and save the same bytes, and plays on with the fresh board.
    // The rule list is no part of a game file, so it is handed over again;
    // true when applying it there narrowed the loaded position.
    bool roundTrip(std::string const& bytes) {
        std::unique_ptr<RecordingObserver> freshObserver(new RecordingObserver);
        std::unique_ptr<Board> fresh(new Board(freshObserver.get()));
        std::istringstream in(bytes);
        EXPECT_TRUE(fresh->serialize(in));
        EXPECT_EQ(freshObserver->reports().size(), 1u);
        EXPECT_TRUE(play_test::sameCells(freshObserver->lastCells(), current()));
        EXPECT_TRUE(play_test::saveBytes(*fresh) == bytes);
        freshObserver->clear();
        fresh->setCustomPencilmarksRules(rules);
        bool const applied = !freshObserver->reports().empty();
        board = std::move(fresh);
        observer = std::move(freshObserver);
        return applied;
    }

    std::unique_ptr<RecordingObserver> observer;
    std::unique_ptr<Board> board;
    std::mt19937 random;
    std::list<eng::Rules> rules;
    bool generated = false;
    GameImage image;    // the board as saved after the last step
    std::string bytes;  // its bytes
};

// Random sequences of every play operation keep the board consistent.
TEST_P(RandomPlay, KeepsTheBoardConsistent) {
    for (int i = 0; i < GetParam().steps && !HasFatalFailure(); ++i) {
        step(i);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, RandomPlay,
    ::testing::Values(Scenario{"Completed", Board::lvlCompleted, 11, 60, 0},
                      Scenario{"VeryEasy1", Board::lvlVeryEasy, 21, 100, 0},
                      Scenario{"VeryEasy2", Board::lvlVeryEasy, 22, 100, 0},
                      Scenario{"Easy1", Board::lvlEasy, 31, 100, 0},
                      Scenario{"Easy2", Board::lvlEasy, 32, 100, 0},
                      Scenario{"Medium1", Board::lvlMedium, 41, 100, 0},
                      Scenario{"Medium2", Board::lvlMedium, 42, 100, 0},
                      Scenario{"Hard1", Board::lvlHard, 51, 100, 0},
                      Scenario{"Hard2", Board::lvlHard, 52, 100, 0},
                      // A light and a middling start, then three crowded ones whose
                      // entries admit no solution, so that moves backtrack.
                      Scenario{"UserEdit1", Board::lvlUsrEdit, 61, 150, 10},
                      Scenario{"UserEdit2", Board::lvlUsrEdit, 62, 150, 25},
                      Scenario{"UserEdit3", Board::lvlUsrEdit, 63, 150, 55},
                      Scenario{"UserEdit4", Board::lvlUsrEdit, 65, 150, 55},
                      Scenario{"UserEdit5", Board::lvlUsrEdit, 66, 150, 60}),
    [](::testing::TestParamInfo<Scenario> const& info) { return std::string(info.param.name); });

}  // namespace
