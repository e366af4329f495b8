// Feeds arbitrary bytes to the board's game-file reader, the program's one
// door for outside input. Besides what the sanitizers catch (crashes, leaks,
// undefined behaviour, runaway memory or time) it checks the reader's
// promises: every read ends in exactly one of success or one refusal report;
// a refused read leaves no game behind; a taken game reports sound cells,
// writes a file of a valid size and reads back to the same bytes.

#include "Board.h"
#include "BoardObserver.h"
#include "CellInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CountingObserver : public eng::BoardObserver {
public:
    void onCellsChanged(std::vector<eng::CellInfo*> const* cells) override {
        ++cellsChanged;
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
    void onNoMoreMoves(std::vector<eng::CellInfo*> const*) override { ++others; }
    void onNoSolution(std::vector<eng::CellInfo*> const*, int) override { ++others; }
    void onIncompatibleVersion(int expected, int) override {
        ++incompatible;
        check(expected == 2, "the expected version is 2");
    }
    void onWrongValue(int, int) override { ++others; }
    void onWrongPotentialToggle(int, int) override { ++others; }

    static void check(bool condition, char const* what) {
        if (!condition) {
            std::fprintf(stderr, "game-file check failed: %s\n", what);
            std::abort();
        }
    }

    int cellsChanged = 0;
    int incompatible = 0;
    int others = 0;
};

std::string write(eng::Board& board) {
    std::ostringstream out;
    CountingObserver::check(board.serialize(out), "writing to memory succeeds");
    return out.str();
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
    CountingObserver::check(observer.others == 0, "reading sends no play reports");
    CountingObserver::check(observer.cellsChanged <= 1, "at most one cell report");
    if (!taken) {
        CountingObserver::check(observer.incompatible == 1, "a refusal is reported once");
        CountingObserver::check(observer.cellsChanged == 0, "a refusal reports no cells");
        CountingObserver::check(write(board) == noGame, "a refused read leaves no game");
        return 0;
    }
    CountingObserver::check(observer.incompatible == 0, "a taken game reports no refusal");

    board.isCompleted();
    board.dump();
    std::string const bytes = write(board);
    CountingObserver::check(bytes.size() >= 46 && (bytes.size() - 46) % 1790 == 0, "file size by the formula");

    CountingObserver again;
    eng::Board copy(&again);
    std::istringstream back(bytes);
    CountingObserver::check(copy.serialize(back), "a written game reads back");
    CountingObserver::check(again.cellsChanged == observer.cellsChanged, "the read back game reports alike");
    CountingObserver::check(write(copy) == bytes, "a written game reads back to the same bytes");
    return 0;
}
