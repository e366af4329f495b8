// Generates N games at each level 0 to 4 (N on the command line, default 200)
// and prints for each level the median, 95th percentile and slowest newGame in
// milliseconds, how many generations failed, and the mean number of master
// attempts and fillings a game took, as the board reports them.
//
// Each game gets a fresh board, and the board of the game before lives on
// while the next one is timed: freed first, it would let the allocator hand
// the heap back to the system after every game, and the easy levels would
// time the page faults of taking it back rather than the engine.
#include "Board.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

char const* const kLevelNames[] = {"Completed", "Very Easy", "Easy", "Medium", "Hard"};

double percentile(std::vector<double> sorted, double fraction) {
    std::size_t index = static_cast<std::size_t>(fraction * (sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    int count = argc > 1 ? std::atoi(argv[1]) : 200;
    if (count <= 0) {
        count = 200;
    }
    std::printf("%d games per level\n", count);
    std::printf("%-10s %10s %10s %10s %7s %9s %9s\n", "level", "median ms", "p95 ms", "max ms",
                "failed", "attempts", "fillings");
    unsigned seed = 12345;
    for (int level = eng::Board::lvlCompleted; level <= eng::Board::lvlHard; ++level) {
        std::vector<double> times;
        int failed = 0;
        long attempts = 0;
        long fillings = 0;
        std::unique_ptr<eng::Board> previous;
        for (int i = 0; i < count; ++i, ++seed) {
            std::unique_ptr<eng::Board> board(new eng::Board(nullptr));
            srand(seed);
            auto const start = std::chrono::steady_clock::now();
            bool const generated = board->newGame(static_cast<eng::Board::GameLevel>(level));
            auto const end = std::chrono::steady_clock::now();
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            failed += generated ? 0 : 1;
            attempts += board->getMasterAttempts();
            fillings += board->getFillings();
            previous = std::move(board);
        }
        std::sort(times.begin(), times.end());
        std::printf("%-10s %10.2f %10.2f %10.2f %7d %9.2f %9.2f\n", kLevelNames[level],
                    percentile(times, 0.5), percentile(times, 0.95), times.back(), failed,
                    double(attempts) / count, double(fillings) / count);
    }
    return 0;
}
