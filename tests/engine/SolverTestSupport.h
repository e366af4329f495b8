#ifndef SOLVER_TEST_SUPPORT_H
#define SOLVER_TEST_SUPPORT_H

// Small positions for the solver's tests: a background candidate set for
// every cell, a few cells set apart, and the removals a run made.

#include "BoardSnapshot.h"
#include "Cell.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace solver_test {

// One cell set apart from the background: "37" is an empty cell with the
// candidates 3 and 7, "=5" a cell filled with 5 (its only candidate); a
// trailing "*" sets the cell's changed flag.
struct CellSpec {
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

inline void applySpec(eng_priv::Cell& cell, std::string content) {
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
                                                             std::vector<CellSpec> const& cells) {
    auto position = std::make_unique<eng_priv::BoardSnapshot>();
    for (eng_priv::Cell& cell : position->m_cells) {
        setCandidates(cell, background);
    }
    for (CellSpec const& spec : cells) {
        applySpec(position->m_cells[spec.address], spec.content);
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

}  // namespace solver_test

#endif  // SOLVER_TEST_SUPPORT_H
