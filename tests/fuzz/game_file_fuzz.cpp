// Feeds arbitrary bytes to the board's game-file reader, the program's one
// door for outside input, and then plays on whatever game it took. Besides
// what the sanitizers catch (crashes, leaks, undefined behaviour, runaway
// memory or time) and the engine's own assertions, it checks the reader's
// promises: every read ends in exactly one of success or one refusal report;
// a refused read leaves no game behind; a taken game reports sound cells,
// writes a file of a valid size and reads back to the same bytes. And the
// promise that a taken game stays playable: no operation of the window on it
// stops the program, each ends with at most one report, and after each the
// board still writes a file that reads back to the same bytes.
//
// Input layout: a game file, then play bytes. The reader ignores bytes after
// the last field it needs, so a plain game file is a valid input that plays
// nothing, and the seed corpus stays meaningful as it is. The play bytes are
// taken three at a time, [kind, a, b], for at most kMaxOperations
// operations; a short tail is ignored:
//   kind % 6 == 0  setUserValue(a % 81, b % 9 + 1)
//              1  togglePotential(a % 81, b % 9 + 1)
//              2  stepForward()
//              3  stepBack()
//              4  applyOncePencilmarkRule(rule a % 16)
//              5  setCustomPencilmarksRules(the rules whose bit is set in
//                 a | b << 8, in the order of kRules)

#include "Board.h"
#include "BoardObserver.h"
#include "CellInfo.h"
#include "Rules.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Enough for the operations to meet each other's states (a value, a step
// back, a rule, a step forward from the redo stack). Every operation costs a
// save and a load of the whole game, so more would slow the fuzz run several
// times over; longer sequences are still reached from a file that already
// holds the positions they would have built.
int const kMaxOperations = 4;

// Every rule the window can hand over, singles in each unit combination.
eng::Rules const kRules[16] = {
    eng::rlSinglesRowOnly,  eng::rlSinglesColOnly,    eng::rlSinglesSquareOnly, eng::rlSinglesRowColOnly,
    eng::rlSingles,         eng::rlDoubles,           eng::rlTransitiveDoubles, eng::rlTriples,
    eng::rlQuads,           eng::rlLockedByRows,      eng::rlLockedByCols,      eng::rlLockedBySquares,
    eng::rlHiddenSingles,   eng::rlHiddenDoubles,     eng::rlHiddenTriples,     eng::rlHiddenQuads};

void check(bool condition, char const* what) {
    if (!condition) {
        std::fprintf(stderr, "game-file check failed: %s\n", what);
        std::abort();
    }
}

class CountingObserver : public eng::BoardObserver {
public:
    void onCellsChanged(std::vector<eng::CellInfo*> const* cells) override {
        ++cellsChanged;
        checkCells(cells);
    }
    void onNoMoreMoves(std::vector<eng::CellInfo*> const* cells) override {
        ++others;
        checkCells(cells);
    }
    void onNoSolution(std::vector<eng::CellInfo*> const* cells, int) override {
        ++others;
        checkCells(cells);
    }
    void onIncompatibleVersion(int expected, int) override {
        ++incompatible;
        check(expected == 2, "the expected version is 2");
    }
    void onWrongValue(int, int) override { ++others; }
    void onWrongPotentialToggle(int, int) override { ++others; }

    int reports() const { return cellsChanged + incompatible + others; }

    int cellsChanged = 0;
    int incompatible = 0;
    int others = 0;

private:
    // What the window relies on to fill its 81 tiles.
    static void checkCells(std::vector<eng::CellInfo*> const* cells) {
        check(cells->size() == 81, "a report carries 81 cells");
        for (std::size_t i = 0; i < cells->size(); ++i) {
            eng::CellInfo const* cell = (*cells)[i];
            check(cell->m_liniarAddress == static_cast<int>(i), "cell i has address i");
            check(cell->m_value >= 0 && cell->m_value <= 9, "values are 0..9");
            check(cell->m_valueType >= eng::CellInfo::vtNone && cell->m_valueType <= eng::CellInfo::vtEngineMove,
                  "value types are 0..3");
            for (int v = 1; v <= 9; ++v) {
                cell->isPotentialValue(v);
            }
        }
    }
};

std::string write(eng::Board& board) {
    std::ostringstream out;
    check(board.serialize(out), "writing to memory succeeds");
    return out.str();
}

// A written game reads back, reporting as the original did, and writes the
// same bytes again. Bytes already proved this way need no second reading:
// most refused operations leave the board as it was.
void checkRoundTrip(eng::Board& board, int cellsChangedOnRead, std::string& proved) {
    board.isCompleted();
    board.dump();
    std::string const bytes = write(board);
    if (bytes == proved) {
        return;
    }
    check(bytes.size() >= 46 && (bytes.size() - 46) % 1790 == 0, "file size by the formula");

    CountingObserver again;
    eng::Board copy(&again);
    std::istringstream back(bytes);
    check(copy.serialize(back), "a written game reads back");
    check(again.cellsChanged == cellsChangedOnRead, "the read back game reports alike");
    check(write(copy) == bytes, "a written game reads back to the same bytes");
    proved = bytes;
}

std::list<eng::Rules> ruleList(unsigned mask) {
    std::list<eng::Rules> rules;
    for (int i = 0; i < 16; ++i) {
        if ((mask >> i) & 1u) {
            rules.push_back(kRules[i]);
        }
    }
    return rules;
}

// Runs one operation; false for a refusal (or a step that found nothing).
bool play(eng::Board& board, std::uint8_t kind, std::uint8_t a, std::uint8_t b) {
    switch (kind % 6) {
    case 0: return board.setUserValue(a % 81, b % 9 + 1);
    case 1: return board.togglePotential(a % 81, b % 9 + 1);
    case 2: return board.stepForward();
    case 3: return board.stepBack();
    case 4: board.applyOncePencilmarkRule(kRules[a % 16]); return false;
    default: board.setCustomPencilmarksRules(ruleList(a | static_cast<unsigned>(b) << 8)); return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static std::string const noGame = [] {
        eng::Board empty(nullptr);
        return write(empty);
    }();

    CountingObserver observer;
    eng::Board board(&observer);
    std::istringstream in(std::string(reinterpret_cast<char const*>(data), size));
    bool const taken = board.serialize(in);
    check(observer.others == 0, "reading sends no play reports");
    check(observer.cellsChanged <= 1, "at most one cell report");
    if (!taken) {
        check(observer.incompatible == 1, "a refusal is reported once");
        check(observer.cellsChanged == 0, "a refusal reports no cells");
        check(write(board) == noGame, "a refused read leaves no game");
        return 0;
    }
    check(observer.incompatible == 0, "a taken game reports no refusal");
    int const cellsChangedOnRead = observer.cellsChanged;
    std::string proved;
    checkRoundTrip(board, cellsChangedOnRead, proved);

    // Play on what was taken, with the bytes the reader left.
    std::streamoff const used = in.tellg();
    if (used < 0) {
        return 0;
    }
    std::size_t offset = static_cast<std::size_t>(used);
    for (int op = 0; op < kMaxOperations && offset + 3 <= size; ++op, offset += 3) {
        int const before = observer.reports();
        int const changedBefore = observer.cellsChanged;
        bool const done = play(board, data[offset], data[offset + 1], data[offset + 2]);
        check(observer.reports() - before <= 1, "an operation ends with at most one report");
        check(!done || observer.cellsChanged == changedBefore + 1, "a taken operation reports the cells");
        check(observer.incompatible == 0, "play reports no refusal");
        checkRoundTrip(board, cellsChangedOnRead, proved);
    }
    return 0;
}
