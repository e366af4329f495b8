/*
 * Keeps one game position as 81 cells, element a at linear address a, plus the guess that led to
 * it, and answers whole-board queries over them. The two text pictures share one frame of band,
 * spacer and separator lines, and dump pairs their lines side by side. Writing and reading use the
 * same order: header, the 81 cell records, the guess, then the footer.
 */
#include "BoardSnapshot.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace eng_priv {

namespace {

char const* const kBandLine = "=========================================\n";
char const* const kSpacerLine = "||   |   |   ||   |   |   ||   |   |   ||\n";
char const* const kRowSeparator = "||-----------||-----------||-----------||\n";

// The wall left of column c: doubled at the squares' edges.
char const* wallBefore(int column) {
    // Columns 0, 3 and 6 get "||" and the others "|"; each row adds its own closing "||".
    return column % 3 == 0 ? "||" : "|";
}

}  // namespace

BoardSnapshot::BoardSnapshot() : m_guess(-1, 0) {
    for (int a = 0; a < 81; ++a) {
        // reset(a) gives each cell its own address, which reading a file later checks against the
        // element index.
        m_cells[a].reset(a);
    }
}

BoardSnapshot::~BoardSnapshot() = default;

// A flat copy of the whole position; only the guess starts afresh, since the
// copy has not been produced by any move yet.
BoardSnapshot* BoardSnapshot::cloneCells() const {
    BoardSnapshot* copy = new BoardSnapshot(*this);
    copy->m_guess.reset();
    return copy;
}

bool BoardSnapshot::isComplete() const {
    for (Cell const& cell : m_cells) {
        if (cell.m_value == 0) {
            return false;
        }
    }
    return true;
}

bool BoardSnapshot::isDeterministic() const {
    for (Cell const& cell : m_cells) {
        // Filled cells are not skipped, so any cell with more than one candidate makes the
        // position non-deterministic.
        if (cell.m_countOfPotentials > 1) {
            return false;
        }
    }
    return true;
}

bool BoardSnapshot::getEmptyCells(std::vector<Cell*>& out) {
    out.clear();
    // The returned pointers point into m_cells and stay valid only while this snapshot lives.
    out.reserve(81);
    for (Cell& cell : m_cells) {
        if (cell.m_value == 0) {
            out.push_back(&cell);
        }
    }
    return !out.empty();
}

bool BoardSnapshot::getPluriPotentialCells(std::vector<Cell*>& out) {
    out.clear();
    out.reserve(81);
    for (Cell& cell : m_cells) {
        // Unlike isDeterministic, filled cells are left out here.
        if (cell.m_value == 0 && cell.m_countOfPotentials > 1) {
            out.push_back(&cell);
        }
    }
    return !out.empty();
}

std::string BoardSnapshot::dumpValues() const {
    std::string text = "\n";
    for (int r = 0; r < 9; ++r) {
        if (r % 3 == 0) {
            text += kBandLine;
        }
        text += kSpacerLine;
        for (int c = 0; c < 9; ++c) {
            text += wallBefore(c);
            // Row r, column c is element r * 9 + c; for example, row 2, column 4 is element 22.
            int const value = m_cells[r * 9 + c].m_value;
            if (value == 0) {
                text += " - ";
            } else {
                text += " " + std::to_string(value) + " ";
            }
        }
        text += "||\n";
        text += kSpacerLine;
        // After rows 2, 5 and 8, the next band line or the final one closes the band instead of a
        // separator.
        if (r % 3 != 2) {
            text += kRowSeparator;
        }
    }
    text += kBandLine;
    return text;
}

std::string BoardSnapshot::dumpPotentials() const {
    std::string text = "\n";
    for (int r = 0; r < 9; ++r) {
        if (r % 3 == 0) {
            text += kBandLine;
        }
        // Each cell takes three lines of three characters: group 0 shows 1-3, group 1 shows 4-6
        // and group 2 shows 7-9, with '-' for a missing candidate.
        for (int group = 0; group < 3; ++group) {
            for (int c = 0; c < 9; ++c) {
                text += wallBefore(c);
                Cell const& cell = m_cells[r * 9 + c];
                for (int value = group * 3 + 1; value <= group * 3 + 3; ++value) {
                    text += cell.isPotentialValue(value) ? char('0' + value) : '-';
                }
            }
            text += "||\n";
        }
        if (r % 3 != 2) {
            text += kRowSeparator;
        }
    }
    text += kBandLine;
    return text;
}

std::string BoardSnapshot::dump() const {
    std::istringstream values(dumpValues());
    std::istringstream potentials(dumpPotentials());
    std::string text;
    std::string valueLine;
    std::string potentialLine;
    // Both pictures give three lines per row plus the same band and separator lines, so their
    // lines pair up one for one.
    while (std::getline(values, valueLine) && std::getline(potentials, potentialLine)) {
        text += valueLine + "\t\t" + potentialLine + "\n";
    }
    text += "\n";
    return text;
}

bool BoardSnapshot::serialize(std::ostream& out) {
    header(out, "BoardSnapshot", m_kFormatVersion);
    for (Cell& cell : m_cells) {
        cell.serialize(out);
    }
    m_guess.serialize(out);
    footer(out, "BoardSnapshot");
    return !out.fail();
}

// Stops at the first record that cannot be taken. Element a must hold the
// cell with address a: the units are built over the elements by index.
bool BoardSnapshot::serialize(std::istream& in) {
    if (!header(in, "BoardSnapshot", m_kFormatVersion)) {
        return false;
    }
    for (int a = 0; a < 81; ++a) {
        if (!m_cells[a].serialize(in) || m_cells[a].m_liniarAddress != a) {
            return false;
        }
    }
    if (!m_guess.serialize(in)) {
        return false;
    }
    // A bad footer fails the read even after all cells loaded, and the cells already read stay in
    // place.
    return footer(in, "BoardSnapshot");
}

}  // namespace eng_priv
