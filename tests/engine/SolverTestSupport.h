#ifndef SOLVER_TEST_SUPPORT_H
#define SOLVER_TEST_SUPPORT_H

// Small positions for the solver's tests: a background candidate set for
// every cell, a few cells set apart, and the removals a run made.

#include "BoardSnapshot.h"
#include "Cell.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace solver_test {

// One cell set apart from the background: "37" is an empty cell with the
// candidates 3 and 7, "=5" a cell filled with 5 (its only candidate); a
// trailing "*" sets the cell's changed flag.
struct CellSetup {
    int address;
    std::string content;
};

// Candidates as written, without touching the changed flag.
inline void setCandidates(eng_priv::Cell& cell, std::string const& digits) {
    cell.m_countOfPotentials = 0;
    for (int v = 1; v <= 9; ++v) {
        bool const has = digits.find(char('0' + v)) != std::string::npos;
        cell.m_potentials[v - 1] = has;
        cell.m_countOfPotentials += has ? 1 : 0;
    }
}

inline void applySetup(eng_priv::Cell& cell, std::string content) {
    if (!content.empty() && content.back() == '*') {
        content.pop_back();
        cell.m_changed = true;
    }
    if (!content.empty() && content[0] == '=') {
        setCandidates(cell, content.substr(1));
        cell.m_value = content[1] - '0';
        cell.m_valueType = eng::CellInfo::vtPivot;
    } else {
        setCandidates(cell, content);
    }
}

inline std::unique_ptr<eng_priv::BoardSnapshot> makePosition(std::string const& background,
                                                             std::vector<CellSetup> const& cells) {
    auto position = std::make_unique<eng_priv::BoardSnapshot>();
    for (eng_priv::Cell& cell : position->m_cells) {
        setCandidates(cell, background);
    }
    for (CellSetup const& setup : cells) {
        applySetup(position->m_cells[setup.address], setup.content);
    }
    return position;
}

inline std::string candidates(eng_priv::Cell const& cell) {
    std::string digits;
    for (int v = 1; v <= 9; ++v) {
        if (cell.m_potentials[v - 1]) {
            digits += char('0' + v);
        }
    }
    return digits;
}

// The digits each cell lost between two positions, keyed by address.
inline std::map<int, std::string> removals(eng_priv::BoardSnapshot const& before,
                                           eng_priv::BoardSnapshot const& after) {
    std::map<int, std::string> lost;
    for (int a = 0; a < 81; ++a) {
        std::string digits;
        for (int v = 1; v <= 9; ++v) {
            if (before.m_cells[a].m_potentials[v - 1] && !after.m_cells[a].m_potentials[v - 1]) {
                digits += char('0' + v);
            }
        }
        if (!digits.empty()) {
            lost[a] = digits;
        }
    }
    return lost;
}

// Expected removals written as groups: these digits leave these cells.
struct Loss {
    std::string digits;
    std::vector<int> addresses;
};

inline std::map<int, std::string> expectedRemovals(std::vector<Loss> const& losses) {
    std::map<int, std::string> lost;
    for (Loss const& loss : losses) {
        for (int a : loss.addresses) {
            std::string merged;
            for (int v = 1; v <= 9; ++v) {
                char const digit = char('0' + v);
                if (lost[a].find(digit) != std::string::npos ||
                    loss.digits.find(digit) != std::string::npos) {
                    merged += digit;
                }
            }
            lost[a] = merged;
        }
    }
    return lost;
}

inline std::string describe(std::map<int, std::string> const& lost) {
    std::string text;
    for (auto const& entry : lost) {
        text += std::to_string(entry.first) + ":" + entry.second + " ";
    }
    return text.empty() ? "(nothing)" : text;
}

// ---- Positions that fit a known solved grid.

using Grid = std::array<int, 81>;

inline Grid baseGrid() {
    std::string const text =
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    Grid grid;
    for (int a = 0; a < 81; ++a) {
        grid[a] = text[a] - '0';
    }
    return grid;
}

inline bool isValidGrid(Grid const& grid) {
    for (int u = 0; u < 9; ++u) {
        unsigned row = 0, column = 0, square = 0;
        for (int k = 0; k < 9; ++k) {
            row |= 1u << grid[u * 9 + k];
            column |= 1u << grid[k * 9 + u];
            square |= 1u << grid[((u / 3) * 3 + k / 3) * 9 + (u % 3) * 3 + k % 3];
        }
        if (row != 0x3FE || column != 0x3FE || square != 0x3FE) {
            return false;
        }
    }
    return true;
}

// A permutation of 0..8 that keeps the three groups of three together:
// the groups shuffled, and the members within each group.
inline std::array<int, 9> bandPermutation(std::mt19937& rng) {
    std::array<int, 3> bands = {0, 1, 2};
    std::shuffle(bands.begin(), bands.end(), rng);
    std::array<int, 9> order;
    for (int b = 0; b < 3; ++b) {
        std::array<int, 3> inner = {0, 1, 2};
        std::shuffle(inner.begin(), inner.end(), rng);
        for (int i = 0; i < 3; ++i) {
            order[b * 3 + i] = bands[b] * 3 + inner[i];
        }
    }
    return order;
}

// Another valid grid from the same one: digits relabelled, bands, stacks,
// rows within bands and columns within stacks permuted, maybe transposed.
// Without `mayTranspose` no draw is spent on the transposition, so the
// solver benchmark keeps the samples its earlier figures were measured on.
inline Grid randomGrid(std::mt19937& rng, bool mayTranspose = true) {
    Grid const base = baseGrid();
    std::array<int, 10> label;
    std::iota(label.begin(), label.end(), 0);
    std::shuffle(label.begin() + 1, label.end(), rng);
    std::array<int, 9> const rows = bandPermutation(rng);
    std::array<int, 9> const columns = bandPermutation(rng);
    bool const transpose = mayTranspose && rng() % 2 == 1;
    Grid grid;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            int const source = transpose ? columns[c] * 9 + rows[r] : rows[r] * 9 + columns[c];
            grid[r * 9 + c] = label[base[source]];
        }
    }
    return grid;
}

// A position the grid solves: some cells filled with the grid's digit, the
// others keeping the grid's digit among randomly narrowed candidates, and
// random changed flags so that the gated techniques look at some units.
inline std::unique_ptr<eng_priv::BoardSnapshot> randomPosition(Grid const& grid,
                                                               std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double const blank = 0.3 + 0.6 * unit(rng);
    double const keep = 0.2 + 0.8 * unit(rng);
    double const changed = 0.6 * unit(rng);
    auto position = std::make_unique<eng_priv::BoardSnapshot>();
    for (int a = 0; a < 81; ++a) {
        eng_priv::Cell& cell = position->m_cells[a];
        std::string digits(1, char('0' + grid[a]));
        if (unit(rng) < blank) {
            for (int v = 1; v <= 9; ++v) {
                if (v != grid[a] && unit(rng) < keep) {
                    digits += char('0' + v);
                }
            }
            setCandidates(cell, digits);
        } else {
            setCandidates(cell, digits);
            cell.m_value = grid[a];
            cell.m_valueType = eng::CellInfo::vtPivot;
        }
        cell.m_changed = unit(rng) < changed;
    }
    return position;
}

}  // namespace solver_test

#endif  // SOLVER_TEST_SUPPORT_H
