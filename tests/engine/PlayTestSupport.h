#ifndef TESTS_ENGINE_PLAYTESTSUPPORT_H
#define TESTS_ENGINE_PLAYTESTSUPPORT_H

// Helpers shared by the play tests: an observer that records every report
// with copies of the cells it carried, and a reader of the saved-game bytes
// that lets a test look at both position stacks and the solved grid from
// outside the board.

#include "Board.h"
#include "BoardObserver.h"
#include "CellInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace play_test {

// One cell as a report showed it (or as a saved game holds it).
struct CellCopy {
    int address = -1;
    int row = -1;
    int column = -1;
    int square = -1;
    int value = 0;
    int type = 0;
    std::array<bool, 9> potentials{};
    bool changed = false;

    bool isPotential(int digit) const { return potentials[digit - 1]; }
    int countOfPotentials() const {
        int count = 0;
        for (bool p : potentials) {
            count += p ? 1 : 0;
        }
        return count;
    }
    // Changed flags are not visible through a report, so they are left out.
    bool sameAs(CellCopy const& other) const {
        return address == other.address && value == other.value && type == other.type &&
               potentials == other.potentials;
    }
};

using Cells = std::vector<CellCopy>;

inline bool sameCells(Cells const& a, Cells const& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].sameAs(b[i])) {
            return false;
        }
    }
    return true;
}

struct Report {
    enum Kind { CellsChanged, NoMoreMoves, NoSolution, IncompatibleVersion, WrongValue, WrongPotentialToggle };
    Kind kind;
    Cells cells;  // for the three reports that carry the cell list
    int first = 0;   // address, or expected version
    int second = 0;  // value, or actual version
    bool listWellFormed = true;  // 81 records, record i at address i
};

// Records every report; the cells are copied because the records die with
// the call.
class RecordingObserver : public eng::BoardObserver {
public:
    void onCellsChanged(std::vector<eng::CellInfo*> const* cells) override {
        m_reports.push_back(withCells(Report::CellsChanged, cells));
    }
    void onNoMoreMoves(std::vector<eng::CellInfo*> const* cells) override {
        m_reports.push_back(withCells(Report::NoMoreMoves, cells));
    }
    void onNoSolution(std::vector<eng::CellInfo*> const* cells, int liniarAddress) override {
        Report r = withCells(Report::NoSolution, cells);
        r.first = liniarAddress;
        m_reports.push_back(r);
    }
    void onIncompatibleVersion(int expectedVersion, int actualVersion) override {
        m_reports.push_back(Report{Report::IncompatibleVersion, {}, expectedVersion, actualVersion, true});
    }
    void onWrongValue(int liniarAddress, int value) override {
        m_reports.push_back(Report{Report::WrongValue, {}, liniarAddress, value, true});
    }
    void onWrongPotentialToggle(int liniarAddress, int value) override {
        m_reports.push_back(Report{Report::WrongPotentialToggle, {}, liniarAddress, value, true});
    }

    std::vector<Report> const& reports() const { return m_reports; }
    void clear() { m_reports.clear(); }
    // The cells of the latest report that carried them.
    Cells const& lastCells() const { return m_lastCells; }

private:
    Report withCells(Report::Kind kind, std::vector<eng::CellInfo*> const* cells) {
        Report r{kind, {}, 0, 0, true};
        r.listWellFormed = cells != nullptr && cells->size() == 81;
        if (cells != nullptr) {
            for (std::size_t i = 0; i < cells->size(); ++i) {
                eng::CellInfo const* info = (*cells)[i];
                CellCopy c;
                c.address = info->m_liniarAddress;
                c.row = info->m_row;
                c.column = info->m_column;
                c.square = info->m_square;
                c.value = info->m_value;
                c.type = info->m_valueType;
                for (int d = 1; d <= 9; ++d) {
                    c.potentials[d - 1] = info->isPotentialValue(d);
                }
                if (c.address != static_cast<int>(i) || c.row != c.address / 9 || c.column != c.address % 9 ||
                    c.square != (c.address / 27) * 3 + (c.address % 9) / 3) {
                    r.listWellFormed = false;
                }
                r.cells.push_back(c);
            }
        }
        m_lastCells = r.cells;
        return r;
    }

    std::vector<Report> m_reports;
    Cells m_lastCells;
};

// A position as the game file stores it.
struct Position {
    Cells cells;
    int guessAddress = -1;
    int guessValue = 0;
};

// A whole saved game, read back from its bytes: the test's window onto the
// board's stacks and solved grid.
struct GameImage {
    int countOfGuesses = 0;
    int countOfProbedCells = 0;
    bool solutionAccessForbidden = false;
    bool hasSolution = false;
    Position solution;
    std::vector<Position> undo;  // bottom first, the current position last
    std::vector<Position> redo;  // bottom first, the next to restore last
    int level = 0;
    int phase = 0;
    int games = 0;

    // The current position; an empty board's when the image holds none, so
    // that a failed expectation does not take the test program down with it.
    Position const& current() const {
        static Position const none{Cells(81), -1, 0};
        return undo.empty() ? none : undo.back();
    }
    int solutionValue(int address) const {
        return solution.cells.size() == 81 ? solution.cells[address].value : 0;
    }
};

class ByteReader {
public:
    explicit ByteReader(std::string const& bytes) : m_bytes(bytes) {}
    bool readInt(int& out) {
        if (m_bytes.size() - m_at < 4) {
            return false;
        }
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) {
            v = (v << 8) | static_cast<unsigned char>(m_bytes[m_at + i]);
        }
        m_at += 4;
        std::int32_t s;
        std::memcpy(&s, &v, 4);
        out = s;
        return true;
    }
    bool readBool(bool& out) {
        if (m_at >= m_bytes.size()) {
            return false;
        }
        out = m_bytes[m_at++] != 0;
        return true;
    }
    bool readBytes(std::size_t n, std::string& out) {
        if (m_bytes.size() - m_at < n) {
            return false;
        }
        out = m_bytes.substr(m_at, n);
        m_at += n;
        return true;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    std::string const& m_bytes;
    std::size_t m_at = 0;
};

inline bool readPosition(ByteReader& in, Position& p) {
    p.cells.assign(81, CellCopy());
    for (CellCopy& c : p.cells) {
        if (!in.readInt(c.address) || !in.readInt(c.value) || !in.readInt(c.type)) {
            return false;
        }
        for (bool& flag : c.potentials) {
            if (!in.readBool(flag)) {
                return false;
            }
        }
        if (!in.readBool(c.changed)) {
            return false;
        }
        if (c.address >= 0) {
            c.row = c.address / 9;
            c.column = c.address % 9;
            c.square = (c.row / 3) * 3 + c.column / 3;
        }
    }
    return in.readInt(p.guessAddress) && in.readInt(p.guessValue);
}

inline bool readStack(ByteReader& in, std::vector<Position>& stack) {
    int count = 0;
    if (!in.readInt(count) || count < 0 || count > 100000) {
        return false;
    }
    stack.resize(count);
    for (Position& p : stack) {
        if (!readPosition(in, p)) {
            return false;
        }
    }
    return true;
}

// Reads the whole byte image of a saved game; false when it does not have
// the shape of one (every byte accounted for).
inline bool parseGame(std::string const& bytes, GameImage& game) {
    ByteReader in(bytes);
    int tagLength = 0;
    std::string tag;
    int version = 0;
    if (!in.readInt(tagLength) || tagLength != 8 || !in.readBytes(8, tag) || tag != "version=" ||
        !in.readInt(version) || version != 2) {
        return false;
    }
    if (!in.readInt(game.countOfGuesses) || !in.readInt(game.countOfProbedCells) ||
        !in.readBool(game.solutionAccessForbidden) || !in.readBool(game.hasSolution)) {
        return false;
    }
    if (game.hasSolution && !readPosition(in, game.solution)) {
        return false;
    }
    return readStack(in, game.undo) && readStack(in, game.redo) && in.readInt(game.level) &&
           in.readInt(game.phase) && in.readInt(game.games) && in.atEnd();
}

inline std::string saveBytes(eng::Board& board) {
    std::ostringstream out;
    board.serialize(out);
    return out.str();
}

inline GameImage imageOf(eng::Board& board) {
    GameImage game;
    EXPECT_TRUE(parseGame(saveBytes(board), game)) << "the saved game does not have the file's shape";
    return game;
}

// The number of moves on the board, as its statistics text tells it.
inline int movesOf(eng::Board const& board) {
    std::string const text = board.statistics();
    std::string const key = "Moves = ";
    std::size_t const at = text.find(key);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + key.size()));
}

}  // namespace play_test

#endif  // TESTS_ENGINE_PLAYTESTSUPPORT_H
