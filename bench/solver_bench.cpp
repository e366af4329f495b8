// The solver in puzzle generation's inner loop: a rule list run to its fixed
// point on a fresh copy of a position. Positions are givens taken from
// shuffled copies of one solved grid, so no run meets a contradiction.

#include "BoardSnapshot.h"
#include "BoardSolver.h"
#include "SolverTestSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

using eng_priv::BoardSnapshot;
using eng_priv::BoardSolver;
using solver_test::Grid;
using solver_test::randomGrid;

namespace {

struct Sample {
    std::unique_ptr<BoardSnapshot> position;  // givens only, candidates not yet narrowed
    Grid grid;
};

// Positions with the given number of givens at random cells.
std::vector<Sample> const& samples(int givens) {
    static std::vector<Sample> sets[82];
    std::vector<Sample>& set = sets[givens];
    if (set.empty()) {
        std::mt19937 rng(1234 + givens);
        for (int i = 0; i < 64; ++i) {
            Sample sample{std::make_unique<BoardSnapshot>(), randomGrid(rng, false)};
            std::array<int, 81> cells;
            std::iota(cells.begin(), cells.end(), 0);
            std::shuffle(cells.begin(), cells.end(), rng);
            for (int k = 0; k < givens; ++k) {
                eng_priv::Cell& cell = sample.position->m_cells[cells[k]];
                cell.setPotentialValue(sample.grid[cells[k]]);
                cell.setValue(sample.grid[cells[k]], eng::CellInfo::vtPivot);
            }
            set.push_back(std::move(sample));
        }
    }
    return set;
}

// A fresh copy, the candidates rebuilt from the values, the list to its
// fixed point: what grading a finished puzzle costs.
void fullResolve(benchmark::State& state, BoardSolver::Smartness smartness) {
    std::vector<Sample> const& set = samples(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        std::unique_ptr<BoardSnapshot> copy(set[next].position->cloneCells());
        BoardSolver solver(smartness);
        benchmark::DoNotOptimize(solver.fullResolvePotentials(*copy));
        next = (next + 1) % set.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// One more given placed on a copy of a solved-to-fixed-point position and the
// list run again: the cost of one try while the generator fills givens.
void placeAndResolve(benchmark::State& state, BoardSolver::Smartness smartness) {
    std::vector<Sample> const& set = samples(static_cast<int>(state.range(0)));
    std::vector<std::unique_ptr<BoardSnapshot>> narrowed;
    std::vector<int> targets;
    for (Sample const& sample : set) {
        narrowed.emplace_back(sample.position->cloneCells());
        BoardSolver(smartness).fullResolvePotentials(*narrowed.back());
        int target = 0;
        while (narrowed.back()->m_cells[target].m_value != 0) {
            ++target;
        }
        targets.push_back(target);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        std::unique_ptr<BoardSnapshot> copy(narrowed[next]->cloneCells());
        eng_priv::Cell& cell = copy->m_cells[targets[next]];
        int const value = set[next].grid[targets[next]];
        if (cell.setPotentialValue(value)) {
            cell.setValue(value, eng::CellInfo::vtPivot);
            BoardSolver solver(smartness);
            benchmark::DoNotOptimize(solver.resolveRecursively(*copy));
        }
        next = (next + 1) % set.size();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// With --benchmark_repetitions the fastest repetition is reported too: it is
// the figure least disturbed by other work on the machine.
double fastest(std::vector<double> const& times) {
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK_CAPTURE(fullResolve, Hard, BoardSolver::smrtHard)
    ->Arg(22)
    ->Arg(28)
    ->Arg(36)
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(fullResolve, Optimised, BoardSolver::smrtOptimised)
    ->Arg(22)
    ->Arg(28)
    ->Arg(36)
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(placeAndResolve, Hard, BoardSolver::smrtHard)
    ->Arg(22)
    ->Arg(28)
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(placeAndResolve, Optimised, BoardSolver::smrtOptimised)
    ->Arg(22)
    ->Arg(28)
    ->ComputeStatistics("min", fastest);

BENCHMARK_MAIN();
