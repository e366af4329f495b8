// The game file: the token layer, the byte layout of every record, round
// trips through the board, and the refusal of damaged and hostile files.

#include "Board.h"
#include "BoardObserver.h"
#include "BoardSnapshot.h"
#include "CellInfo.h"
#include "MasterSolution.h"
#include "Serializable.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

using eng::Board;
using eng::CellInfo;
using eng_priv::BoardSnapshot;
using eng_priv::MasterSolution;
using eng_priv::R;
using eng_priv::W;

// Records what the board reports, with the current position's cells.
class RecordingObserver : public eng::BoardObserver {
public:
    void onCellsChanged(std::vector<CellInfo*> const* cells) override {
        ++cellsChanged;
        lastValues.clear();
        lastAddresses.clear();
        for (CellInfo* cell : *cells) {
            lastAddresses.push_back(cell->m_liniarAddress);
            lastValues.push_back(cell->m_value);
        }
    }
    void onNoMoreMoves(std::vector<CellInfo*> const*) override { ++others; }
    void onNoSolution(std::vector<CellInfo*> const*, int) override { ++others; }
    void onIncompatibleVersion(int expected, int actual) override {
        incompatible.emplace_back(expected, actual);
    }
    void onWrongValue(int, int) override { ++others; }
    void onWrongPotentialToggle(int, int) override { ++others; }

    int cellsChanged = 0;
    int others = 0;
    std::vector<std::pair<int, int>> incompatible;
    std::vector<int> lastValues;
    std::vector<int> lastAddresses;
};

std::string write(Board& board) {
    std::ostringstream out;
    EXPECT_TRUE(board.serialize(out));
    return out.str();
}

bool read(Board& board, std::string const& bytes) {
    std::istringstream in(bytes);
    return board.serialize(in);
}

int intAt(std::string const& bytes, std::size_t offset) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
        bits = (bits << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    }
    return static_cast<int>(bits);
}

void putInt(std::string& bytes, std::size_t offset, int value) {
    std::uint32_t const bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes.at(offset + i) = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

std::string intBytes(int value) {
    std::string bytes(4, '\0');
    putInt(bytes, 0, value);
    return bytes;
}

// The layout of a file with a stored solution (or without, S = 0).
std::size_t const kHeader = 16;
std::size_t const kCellSize = 22;
std::size_t const kSnapshotSize = 1790;
std::size_t const kSolutionSize = 1790;

std::size_t cellOffset(std::size_t snapshotOffset, int address) {
    return snapshotOffset + kCellSize * address;
}

// A solved grid: each row is the one above shifted by three (by one at a band).
int gridDigit(int address) {
    int const row = address / 9;
    int const column = address % 9;
    return (row * 3 + row / 3 + column) % 9 + 1;
}

BoardSnapshot solvedGrid() {
    BoardSnapshot grid;
    for (int a = 0; a < 81; ++a) {
        grid.m_cells[a].setPotentialValue(gridDigit(a));
        grid.m_cells[a].setValue(gridDigit(a), CellInfo::vtPivot);
    }
    return grid;
}

// Places the grid's digit at a as a move of the given type.
void place(BoardSnapshot& position, int a, CellInfo::ValueType type) {
    position.m_cells[a].setPotentialValue(gridDigit(a));
    position.m_cells[a].setValue(gridDigit(a), type);
}

// A whole game file composed from the engine's record writers, so a test can
// set up what the board's public operations cannot reach (a stored solution,
// a redo stack) and break single fields.
struct GameFile {
    int guesses = 0;
    int probedCells = 0;
    bool forbidden = false;
    bool withSolution = false;
    std::vector<BoardSnapshot> undo;
    std::vector<BoardSnapshot> redo;
    int level = Board::lvlUsrEdit;
    int phase = Board::gpUserFills;
    int games = 0;

    std::string bytes() {
        std::ostringstream out;
        out << W("version=") << W(2);
        MasterSolution master;
        if (withSolution) {
            BoardSnapshot grid = solvedGrid();
            master.setSolution(&grid);
        }
        if (forbidden) {
            master.forbidSolutionAccess();
        }
        for (int i = 0; i < guesses; ++i) {
            master.incrementCountOfGuesses();
        }
        for (int i = 0; i < probedCells; ++i) {
            master.incrementCountOfProbedCells();
        }
        EXPECT_TRUE(master.serialize(out));
        for (auto* stack : {&undo, &redo}) {
            out << W(static_cast<int>(stack->size()));
            for (BoardSnapshot& position : *stack) {
                EXPECT_TRUE(position.serialize(out));
            }
        }
        out << W(level) << W(phase) << W(games);
        return out.str();
    }
};

// A medium game in play: solution, base board and start position, two moves
// on the undo stack and two positions taken back onto the redo stack.
GameFile generatedGame() {
    GameFile game;
    game.guesses = 123;
    game.probedCells = 45;
    game.withSolution = true;
    game.level = Board::lvlMedium;
    game.phase = Board::gpUserFills;
    game.games = 7;

    BoardSnapshot base;
    BoardSnapshot start;
    for (int a = 0; a < 81; a += 3) {
        place(start, a, CellInfo::vtPivot);
    }
    start.m_cells[1].removePotentialValue(gridDigit(1) == 1 ? 2 : 1, false);
    start.m_cells[0].m_changed = false;
    BoardSnapshot first = start;
    place(first, 40, CellInfo::vtUserMove);
    first.m_guess = eng_priv::Guess(40, gridDigit(40));
    BoardSnapshot second = first;
    place(second, 41, CellInfo::vtEngineMove);
    second.m_guess = eng_priv::Guess(41, gridDigit(41));
    BoardSnapshot third = second;
    place(third, 43, CellInfo::vtUserMove);
    third.m_guess = eng_priv::Guess(43, gridDigit(43));
    BoardSnapshot fourth = third;
    place(fourth, 44, CellInfo::vtUserMove);
    fourth.m_guess = eng_priv::Guess(44, gridDigit(44));

    game.undo = {base, start, first, second};
    // The position stepped back last lies on top.
    game.redo = {fourth, third};
    return game;
}

// A user-edit game with two entries.
GameFile userEditGame() {
    GameFile game;
    game.forbidden = true;
    game.guesses = 9;
    BoardSnapshot base;
    BoardSnapshot entry = base;
    entry.m_cells[10].setPotentialValue(4);
    entry.m_cells[10].setValue(4, CellInfo::vtUserMove);
    entry.m_cells[11].removePotentialValue(4, false);
    entry.m_guess = eng_priv::Guess(10, 4);
    game.undo = {base, entry};
    return game;
}

std::string emptyBoardFile() {
    Board board(nullptr);
    return write(board);
}

// ---------------------------------------------------------------------------
// Token layer

// Ints are 4 little-endian bytes, bools one byte 0 or 1, strings a length and
// their raw bytes.
TEST(GameFileTokens, WritesTheThreeKindsOfToken) {
    std::ostringstream out;
    out << W(0x01020304) << W(-2) << W(true) << W(false) << W("ab") << W(std::string("xyz"));
    std::string const expected = std::string("\x04\x03\x02\x01", 4) + std::string("\xFE\xFF\xFF\xFF", 4) +
                                 std::string("\x01\x00", 2) + std::string("\x02\x00\x00\x00", 4) + "ab" +
                                 std::string("\x03\x00\x00\x00", 4) + "xyz";
    EXPECT_EQ(out.str(), expected);
}

// One R re-targeted field by field reads back what was written; a non-zero
// byte reads as true.
TEST(GameFileTokens, OneReaderServesAllFields) {
    std::istringstream in(intBytes(-123456) + std::string("\x07", 1) + intBytes(3) + "abc");
    int number = 0;
    bool flag = false;
    std::string text;
    R r;
    in >> r.wrap(number);
    in >> r.wrap(flag);
    in >> r.wrap(text);
    EXPECT_EQ(number, -123456);
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "abc");
    EXPECT_TRUE(in.good() || in.eof());
}

// A token that cannot be read in full leaves its target alone and fails the
// stream.
TEST(GameFileTokens, ShortTokenKeepsTarget) {
    std::istringstream in(std::string("\x01\x02", 2));
    int number = 77;
    R r(number);
    in >> r;
    EXPECT_EQ(number, 77);
    EXPECT_TRUE(in.fail());

    std::istringstream none("");
    bool flag = true;
    R b(flag);
    none >> b;
    EXPECT_TRUE(flag);
}

// Strings: a length outside 1..1000 reads nothing and gives the empty string;
// otherwise the bytes stop at the first zero byte.
TEST(GameFileTokens, StringLengthRules) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    std::vector<Case> const cases = {
        {intBytes(1001) + std::string(1001, 'x'), ""},
        {intBytes(-5) + "abc", ""},
        {intBytes(0) + "abc", ""},
        {intBytes(INT_MAX), ""},
        {intBytes(1000) + std::string(1000, 'y') + "zz", std::string(1000, 'y')},
        {intBytes(9) + std::string("version=\0", 9), "version="},
        {intBytes(5) + std::string("ab\0cd", 5), "ab"},
    };
    for (Case const& c : cases) {
        std::istringstream in(c.bytes);
        std::string text = "old";
        R r(text);
        in >> r;
        EXPECT_EQ(text, c.expected);
    }
}

// A reader of kind none reads nothing.
TEST(GameFileTokens, KindNoneReadsNothing) {
    std::istringstream in("abcd");
    R r;
    in >> r;
    EXPECT_EQ(in.tellg(), std::streampos(0));
}

// ---------------------------------------------------------------------------
// Layout

// A new user-edit game is 1836 bytes with every field at its offset.
TEST(GameFileLayout, NewUserEditGame) {
    Board board(nullptr);
    ASSERT_TRUE(board.newGame(Board::lvlUsrEdit));
    std::string const bytes = write(board);
    ASSERT_EQ(bytes.size(), 1836u);
    EXPECT_EQ(bytes.substr(0, 12), std::string("\x08\x00\x00\x00version=", 12));
    EXPECT_EQ(intAt(bytes, 12), 2);
    EXPECT_EQ(intAt(bytes, 16), 0);      // guesses
    EXPECT_EQ(intAt(bytes, 20), 0);      // probed cells
    EXPECT_EQ(bytes[24], '\x01');        // access forbidden
    EXPECT_EQ(bytes[25], '\x00');        // no solution
    EXPECT_EQ(intAt(bytes, 26), 1);      // one position on the undo stack
    for (int a = 0; a < 81; ++a) {
        std::size_t const cell = cellOffset(30, a);
        EXPECT_EQ(intAt(bytes, cell), a);
        EXPECT_EQ(intAt(bytes, cell + 4), 0);
        EXPECT_EQ(intAt(bytes, cell + 8), 0);
        EXPECT_EQ(bytes.substr(cell + 12, 10), std::string("\x01\x01\x01\x01\x01\x01\x01\x01\x01\x00", 10));
    }
    EXPECT_EQ(intAt(bytes, 30 + 1782), -1);  // empty guess
    EXPECT_EQ(intAt(bytes, 30 + 1786), 0);
    EXPECT_EQ(intAt(bytes, 1820), 0);    // empty redo stack
    EXPECT_EQ(intAt(bytes, 1824), Board::lvlUsrEdit);
    EXPECT_EQ(intAt(bytes, 1828), Board::gpUserFills);
    EXPECT_EQ(intAt(bytes, 1832), 0);
}

// A board as constructed is 46 bytes, and writing twice gives the same bytes.
TEST(GameFileLayout, BoardWithoutGame) {
    Board board(nullptr);
    std::string const bytes = write(board);
    ASSERT_EQ(bytes.size(), 46u);
    EXPECT_EQ(bytes[24], '\x00');
    EXPECT_EQ(bytes[25], '\x00');
    EXPECT_EQ(intAt(bytes, 26), 0);
    EXPECT_EQ(intAt(bytes, 30), 0);
    EXPECT_EQ(write(board), bytes);
}

// The master-solution record with a solution: counters, flags, then the grid.
TEST(GameFileLayout, MasterSolutionRecord) {
    MasterSolution master;
    BoardSnapshot grid = solvedGrid();
    grid.m_guess = eng_priv::Guess(3, 4);
    master.setSolution(&grid);
    master.incrementCountOfGuesses();
    master.incrementCountOfProbedCells();
    master.incrementCountOfProbedCells();
    std::ostringstream out;
    ASSERT_TRUE(master.serialize(out));
    std::string const bytes = out.str();
    ASSERT_EQ(bytes.size(), 1800u);
    EXPECT_EQ(intAt(bytes, 0), 1);
    EXPECT_EQ(intAt(bytes, 4), 2);
    EXPECT_EQ(bytes[8], '\x00');
    EXPECT_EQ(bytes[9], '\x01');
    EXPECT_EQ(intAt(bytes, cellOffset(10, 80)), 80);
    EXPECT_EQ(intAt(bytes, cellOffset(10, 80) + 4), gridDigit(80));
    EXPECT_EQ(intAt(bytes, cellOffset(10, 80) + 8), CellInfo::vtPivot);
    EXPECT_EQ(intAt(bytes, 10 + 1782), -1);  // the stored copy has no guess
}

// A generated game with positions on both stacks: size by the formula, and
// stacks written bottom first, cells and guesses at their offsets.
TEST(GameFileLayout, GeneratedGameWithBothStacks) {
    GameFile game = generatedGame();
    std::string const bytes = game.bytes();
    std::size_t const n = 4;
    std::size_t const m = 2;
    ASSERT_EQ(bytes.size(), 46 + kSolutionSize + kSnapshotSize * (n + m));

    Board board(nullptr);
    ASSERT_TRUE(read(board, bytes));
    std::string const written = write(board);
    ASSERT_EQ(written, bytes);

    EXPECT_EQ(intAt(written, 16), 123);
    EXPECT_EQ(intAt(written, 20), 45);
    EXPECT_EQ(written[24], '\x00');
    EXPECT_EQ(written[25], '\x01');
    EXPECT_EQ(intAt(written, cellOffset(26, 40) + 4), gridDigit(40));  // solution cell
    std::size_t const undoCount = 26 + kSolutionSize;
    EXPECT_EQ(intAt(written, undoCount), 4);
    std::size_t const undo0 = undoCount + 4;
    // Bottom: the empty base board.
    EXPECT_EQ(intAt(written, cellOffset(undo0, 0) + 4), 0);
    // Position 1, the start: a given at 3 with only its digit as candidate.
    std::size_t const start = undo0 + kSnapshotSize;
    std::size_t const given = cellOffset(start, 3);
    EXPECT_EQ(intAt(written, given), 3);
    EXPECT_EQ(intAt(written, given + 4), gridDigit(3));
    EXPECT_EQ(intAt(written, given + 8), CellInfo::vtPivot);
    for (int v = 1; v <= 9; ++v) {
        EXPECT_EQ(written[given + 11 + v], v == gridDigit(3) ? '\x01' : '\x00');
    }
    EXPECT_EQ(written[given + 21], '\x01');                  // changed
    EXPECT_EQ(written[cellOffset(start, 0) + 21], '\x00');   // changed cleared
    // Top of the undo stack: the engine's move at 41 and its guess.
    std::size_t const top = undo0 + 3 * kSnapshotSize;
    EXPECT_EQ(intAt(written, cellOffset(top, 41) + 8), CellInfo::vtEngineMove);
    EXPECT_EQ(intAt(written, top + 1782), 41);
    EXPECT_EQ(intAt(written, top + 1786), gridDigit(41));
    // Redo stack: bottom first, so the position to restore next comes last.
    std::size_t const redoCount = undo0 + n * kSnapshotSize;
    EXPECT_EQ(intAt(written, redoCount), 2);
    EXPECT_EQ(intAt(written, redoCount + 4 + 1782), 44);
    EXPECT_EQ(intAt(written, redoCount + 4 + kSnapshotSize + 1782), 43);
    std::size_t const tail = redoCount + 4 + m * kSnapshotSize;
    EXPECT_EQ(intAt(written, tail), Board::lvlMedium);
    EXPECT_EQ(intAt(written, tail + 4), Board::gpUserFills);
    EXPECT_EQ(intAt(written, tail + 8), 7);
    EXPECT_EQ(tail + 12, written.size());
}

// A stream that takes only so many bytes, then fails.
class LimitedBuffer : public std::streambuf {
public:
    explicit LimitedBuffer(std::size_t room) : m_room(room) {}

protected:
    int_type overflow(int_type ch) override {
        if (m_room == 0) {
            return traits_type::eof();
        }
        --m_room;
        return traits_type::not_eof(ch);
    }

private:
    std::size_t m_room;
};

// The writer reports a stream that failed, whether the stream throws or not.
TEST(GameFileWriter, FailedStreamIsReported) {
    Board board(nullptr);
    ASSERT_TRUE(board.newGame(Board::lvlUsrEdit));
    for (std::size_t room : {std::size_t(0), std::size_t(10), std::size_t(1835)}) {
        LimitedBuffer buffer(room);
        std::ostream out(&buffer);
        EXPECT_FALSE(board.serialize(out)) << room;

        LimitedBuffer throwingBuffer(room);
        std::ostream throwing(&throwingBuffer);
        throwing.exceptions(std::ios::badbit | std::ios::failbit);
        EXPECT_FALSE(board.serialize(throwing)) << room;
    }
    LimitedBuffer enough(1836);
    std::ostream out(&enough);
    EXPECT_TRUE(board.serialize(out));
}

// A file stream takes a whole game into its buffer; the device refuses the
// bytes only when they are flushed.
TEST(GameFileWriter, FullDeviceIsReported) {
    Board board(nullptr);
    ASSERT_TRUE(board.newGame(Board::lvlUsrEdit));
    std::ofstream full("/dev/full", std::ios::out | std::ios::binary);
    ASSERT_TRUE(full.is_open());
    EXPECT_FALSE(board.serialize(full));
}

// ---------------------------------------------------------------------------
// Round trips

class GameFileRoundTrip : public ::testing::Test {
protected:
    RecordingObserver observer;
    Board board{&observer};
};

// A game read back writes identical bytes and reports its current position.
TEST_F(GameFileRoundTrip, GeneratedGame) {
    std::string const bytes = generatedGame().bytes();
    ASSERT_TRUE(read(board, bytes));
    EXPECT_EQ(observer.cellsChanged, 1);
    EXPECT_TRUE(observer.incompatible.empty());
    ASSERT_EQ(observer.lastValues.size(), 81u);
    EXPECT_EQ(observer.lastValues[41], gridDigit(41));  // top of the undo stack
    EXPECT_EQ(observer.lastValues[43], 0);              // still on the redo stack
    EXPECT_EQ(observer.lastAddresses[80], 80);
    EXPECT_EQ(write(board), bytes);
}

// A game newly generated by the board is 5416 bytes (solution, base board and
// start position) and reads back into a fresh board to the same bytes.
TEST_F(GameFileRoundTrip, NewlyGeneratedGame) {
    Board source(nullptr);
    ASSERT_TRUE(source.newGame(Board::lvlMedium));
    std::string const bytes = write(source);
    ASSERT_EQ(bytes.size(), 5416u);
    EXPECT_EQ(intAt(bytes, 26 + kSolutionSize), 2);  // two positions on the undo stack
    ASSERT_TRUE(read(board, bytes));
    EXPECT_EQ(observer.cellsChanged, 1);
    EXPECT_EQ(write(board), bytes);
}

// A user-edit game written by the board reads into a fresh board and writes
// the same bytes again.
TEST_F(GameFileRoundTrip, UserEditGame) {
    Board source(nullptr);
    ASSERT_TRUE(source.newGame(Board::lvlUsrEdit));
    std::string const bytes = write(source);
    ASSERT_TRUE(read(board, bytes));
    EXPECT_EQ(observer.cellsChanged, 1);
    EXPECT_EQ(write(board), bytes);

    std::string const edited = userEditGame().bytes();
    ASSERT_TRUE(read(board, edited));
    EXPECT_EQ(observer.lastValues[10], 4);
    EXPECT_EQ(write(board), edited);
}

// A game not in play (no position, phase none) is taken without a report.
TEST_F(GameFileRoundTrip, BoardWithoutGame) {
    std::string const bytes = emptyBoardFile();
    ASSERT_TRUE(read(board, bytes));
    EXPECT_EQ(observer.cellsChanged, 0);
    EXPECT_TRUE(observer.incompatible.empty());
    EXPECT_EQ(write(board), bytes);
}

// Files this program can write though no game is in play, and a dead-end
// position, are taken.
TEST_F(GameFileRoundTrip, UnusualButSoundFilesAreTaken) {
    // A failed generation: master search left, no solution.
    GameFile failedMaster;
    failedMaster.level = Board::lvlHard;
    failedMaster.phase = Board::gpGenMaster;
    failedMaster.games = 14;
    failedMaster.undo = {BoardSnapshot()};
    // A failed search can leave a cell without candidates.
    GameFile deadEnd = userEditGame();
    for (int v = 1; v <= 9; ++v) {
        deadEnd.undo.back().m_cells[20].m_potentials[v - 1] = false;
    }
    deadEnd.undo.back().m_cells[20].m_countOfPotentials = 0;
    for (GameFile* game : {&failedMaster, &deadEnd}) {
        std::string const bytes = game->bytes();
        EXPECT_TRUE(read(board, bytes));
        EXPECT_EQ(write(board), bytes);
    }
    EXPECT_TRUE(observer.incompatible.empty());
}

// Regression: a user-edit game loaded with its guess counter at the largest
// stored value counted on past it at the engine's next move, and the game
// then saved a file that the reader refused.
TEST(LoadedGamePlay, CountersAtTheFileLimitStaySavable) {
    // The largest counter value a file may bring; the two counters open the
    // master solution's record, right after the header.
    int const maxStoredCount = 1000000000;

    Board fresh(nullptr);
    ASSERT_TRUE(fresh.newGame(Board::lvlUsrEdit));
    std::string bytes = write(fresh);
    putInt(bytes, kHeader, maxStoredCount);
    putInt(bytes, kHeader + 4, maxStoredCount);

    Board board(nullptr);
    ASSERT_TRUE(read(board, bytes));
    ASSERT_TRUE(board.stepForward());
    std::string const saved = write(board);
    Board again(nullptr);
    EXPECT_TRUE(read(again, saved));
    EXPECT_EQ(write(again), saved);
}

// A tag of length 9 ending in a zero byte is the tag; bytes after the last
// field are ignored; a non-zero bool byte reads as true.
TEST_F(GameFileRoundTrip, LenientButSafeBytes) {
    std::string const bytes = userEditGame().bytes();
    std::string padded = intBytes(9) + std::string("version=\0", 9) + bytes.substr(12);
    EXPECT_TRUE(read(board, padded));
    EXPECT_EQ(write(board), bytes);

    std::string trailing = bytes + "garbage";
    EXPECT_TRUE(read(board, trailing));
    EXPECT_EQ(write(board), bytes);

    std::string loudBool = bytes;
    loudBool[24] = '\x7F';  // access forbidden
    EXPECT_TRUE(read(board, loudBool));
    EXPECT_EQ(write(board), bytes);
}

// ---------------------------------------------------------------------------
// Hostile files

enum class Refusal { untouched, emptied };

struct HostileCase {
    std::string name;
    std::function<std::string()> bytes;
    int actualVersion;  // reported as onIncompatibleVersion(2, actualVersion)
};

std::ostream& operator<<(std::ostream& out, HostileCase const& c) {
    return out << c.name;
}

std::string patched(GameFile game, std::size_t offset, int value) {
    std::string bytes = game.bytes();
    putInt(bytes, offset, value);
    return bytes;
}

// Offsets in generatedGame(): solution at 26, undo positions from 1820.
std::size_t const kGenUndo0 = 26 + kSolutionSize + 4;
std::size_t const kGenRedoCount = kGenUndo0 + 4 * kSnapshotSize;
std::size_t const kGenTail = kGenRedoCount + 4 + 2 * kSnapshotSize;
std::size_t const kGenTop = kGenUndo0 + 3 * kSnapshotSize;
// Offsets in userEditGame(): no solution, two positions from 30.
std::size_t const kUsrTop = 30 + kSnapshotSize;

std::vector<HostileCase> hostileCases() {
    std::string const header = intBytes(8) + "version=";
    std::vector<HostileCase> cases = {
        // Tag and version: the board is left untouched.
        {"EmptyFile", [] { return std::string(); }, -1},
        {"NoTag", [] { return intBytes(5) + "hello" + intBytes(2); }, -1},
        {"WrongTag", [] { return intBytes(8) + "versiom=" + intBytes(2); }, -1},
        {"TagLength1001", [] { return intBytes(1001) + std::string(1001, 'v'); }, -1},
        {"TagLengthNegative", [] { return intBytes(-8) + "version="; }, -1},
        {"TagLength1000NonZero", [] { return intBytes(1000) + std::string(1000, 'v') + intBytes(2); }, -1},
        {"TagCutShort", [] { return intBytes(8) + "vers"; }, -1},
        {"Version1", [header] { return header + intBytes(1); }, 1},
        {"Version3", [] { return patched(userEditGame(), 12, 3); }, 3},
        {"VersionMissing", [header] { return header; }, 0},
        // Past the version: the old game is gone, no game is left.
        {"CutAfterVersion", [header] { return header + intBytes(2); }, 2},
        {"HugeUndoCount", [] { return patched(userEditGame(), 26, INT_MAX); }, 2},
        {"UndoCountBeyondData", [] { return patched(userEditGame(), 26, 3); }, 2},
        {"NegativeUndoCount", [] { return patched(userEditGame(), 26, -1); }, 2},
        {"HugeRedoCount", [] { return patched(userEditGame(), 30 + 2 * kSnapshotSize, 1 << 30); }, 2},
        {"NegativeRedoCount", [] { return patched(generatedGame(), kGenRedoCount, INT_MIN); }, 2},
        {"NegativeGuessCounter", [] { return patched(userEditGame(), 16, -1); }, 2},
        {"NegativeProbeCounter", [] { return patched(userEditGame(), 20, -7); }, 2},
        {"AbsurdGuessCounter", [] { return patched(userEditGame(), 16, INT_MAX); }, 2},
        {"CellAddressNotIndex", [] { return patched(userEditGame(), cellOffset(30, 5), 6); }, 2},
        {"CellAddressMinusOne", [] { return patched(userEditGame(), cellOffset(kUsrTop, 0), -1); }, 2},
        {"CellAddress81", [] { return patched(userEditGame(), cellOffset(kUsrTop, 80), 81); }, 2},
        {"CellValueMinusOne", [] { return patched(userEditGame(), cellOffset(kUsrTop, 3) + 4, -1); }, 2},
        {"CellValue10", [] { return patched(userEditGame(), cellOffset(kUsrTop, 3) + 4, 10); }, 2},
        {"ValueTypeMinusOne", [] { return patched(userEditGame(), cellOffset(kUsrTop, 3) + 8, -1); }, 2},
        {"ValueType4", [] { return patched(userEditGame(), cellOffset(kUsrTop, 3) + 8, 4); }, 2},
        {"SolutionCellValue10", [] { return patched(generatedGame(), cellOffset(26, 7) + 4, 10); }, 2},
        {"GuessNoCellWithValue", [] { return patched(userEditGame(), kUsrTop + 1782, -1); }, 2},
        {"GuessCellWithoutValue", [] { return patched(userEditGame(), kUsrTop + 1786, 0); }, 2},
        {"GuessAddress81", [] { return patched(userEditGame(), kUsrTop + 1782, 81); }, 2},
        {"GuessAddressMinus2", [] { return patched(userEditGame(), kUsrTop + 1782, -2); }, 2},
        {"GuessValue10", [] { return patched(userEditGame(), kUsrTop + 1786, 10); }, 2},
        {"LevelMinusOne", [] { return patched(generatedGame(), kGenTail, -1); }, 2},
        {"Level6", [] { return patched(generatedGame(), kGenTail, 6); }, 2},
        {"PhaseMinusOne", [] { return patched(generatedGame(), kGenTail + 4, -1); }, 2},
        {"Phase4", [] { return patched(generatedGame(), kGenTail + 4, 4); }, 2},
        {"GamesMinusOne", [] { return patched(generatedGame(), kGenTail + 8, -1); }, 2},
        {"Games15", [] { return patched(generatedGame(), kGenTail + 8, 15); }, 2},
        {"InPlayWithoutPosition",
         [] {
             GameFile game = userEditGame();
             game.undo.clear();
             return game.bytes();
         },
         2},
        {"GeneratedInPlayWithoutSolution",
         [] {
             GameFile game = generatedGame();
             game.withSolution = false;
             return game.bytes();
         },
         2},
        {"GeneratedFillingWithoutSolution",
         [] {
             GameFile game = generatedGame();
             game.withSolution = false;
             game.phase = Board::gpFillToLevel;
             return game.bytes();
         },
         2},
        {"GeneratedWithAccessForbidden",
         [] {
             GameFile game = generatedGame();
             game.forbidden = true;
             return game.bytes();
         },
         2},
        {"SolutionIncomplete", [] { return patched(generatedGame(), cellOffset(26, 30) + 4, 0); }, 2},
        {"SolutionInvalid",
         [] {
             // Two rows swapped within a column only: the rows still hold
             // every digit, the columns do not.
             std::string bytes = generatedGame().bytes();
             putInt(bytes, cellOffset(26, 0) + 4, gridDigit(9));
             putInt(bytes, cellOffset(26, 9) + 4, gridDigit(0));
             return bytes;
         },
         2},
        {"PositionValueDiffersFromSolution",
         [] { return patched(generatedGame(), cellOffset(kGenTop, 41) + 4, gridDigit(41) % 9 + 1); }, 2},
        {"PositionLacksSolutionDigit",
         [] {
             GameFile game = generatedGame();
             game.undo.back().m_cells[50].removePotentialValue(gridDigit(50), true);
             return game.bytes();
         },
         2},
        {"RedoPositionDiffersFromSolution",
         [] { return patched(generatedGame(), cellOffset(kGenRedoCount + 4, 44) + 4, gridDigit(44) % 9 + 1); },
         2},
        {"UserEditWithSolution",
         [] {
             GameFile game = userEditGame();
             game.withSolution = true;
             return game.bytes();
         },
         2},
        {"UserEditNotInPlay",
         [] {
             GameFile game = userEditGame();
             game.phase = Board::gpFillToLevel;
             return game.bytes();
         },
         2},
    };
    return cases;
}

class HostileGameFile : public ::testing::TestWithParam<HostileCase> {
protected:
    RecordingObserver observer;
    Board board{&observer};
};

// Every hostile file is refused with one onIncompatibleVersion naming what
// was read; a tag or version mismatch leaves the game as it was, anything
// later leaves no game at all.
TEST_P(HostileGameFile, IsRefusedCleanly) {
    ASSERT_TRUE(board.newGame(Board::lvlUsrEdit));
    std::string const before = write(board);
    observer.cellsChanged = 0;
    HostileCase const& c = GetParam();

    EXPECT_FALSE(read(board, c.bytes()));
    ASSERT_EQ(observer.incompatible.size(), 1u);
    EXPECT_EQ(observer.incompatible[0], std::make_pair(2, c.actualVersion));
    EXPECT_EQ(observer.cellsChanged, 0);
    EXPECT_EQ(write(board), c.actualVersion == 2 ? emptyBoardFile() : before);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileGameFile, ::testing::ValuesIn(hostileCases()),
                         [](::testing::TestParamInfo<HostileCase> const& info) { return info.param.name; });

// A file cut short is refused: a damaged file is never taken for a game.
// Cut inside the tag it has no tag, cut inside the version it has version 0,
// cut later it is refused as unreadable. Every cut of the small file; a cut
// every 13 bytes (landing at every place within the records) of the large one.
TEST(GameFileCut, CutFilesAreRefused) {
    std::vector<std::pair<std::string, std::size_t>> const files = {{userEditGame().bytes(), 1},
                                                                    {generatedGame().bytes(), 13}};
    for (auto const& file : files) {
        std::string const& bytes = file.first;
        for (std::size_t cut = 0; cut < bytes.size(); cut += file.second) {
            RecordingObserver observer;
            Board board(&observer);
            ASSERT_FALSE(read(board, bytes.substr(0, cut))) << cut;
            int const expected = cut < 12 ? -1 : cut < 16 ? 0 : 2;
            ASSERT_EQ(observer.incompatible, (std::vector<std::pair<int, int>>{{2, expected}})) << cut;
            ASSERT_EQ(observer.cellsChanged, 0);
        }
    }
}

// A stream that cannot seek, so the reader cannot tell how many bytes are
// left.
class OneWayBuffer : public std::streambuf {
public:
    explicit OneWayBuffer(std::string bytes) : m_bytes(std::move(bytes)) {
        char* begin = &m_bytes[0];
        setg(begin, begin, begin + m_bytes.size());
    }

private:
    std::string m_bytes;
};

// Without a known size a huge count still ends at the end of the data,
// having built no more than one position at a time.
TEST(GameFileStreams, HugeCountOnStreamThatCannotSeek) {
    RecordingObserver observer;
    Board board(&observer);
    OneWayBuffer buffer(patched(userEditGame(), 26, INT_MAX));
    std::istream in(&buffer);
    EXPECT_FALSE(board.serialize(in));
    EXPECT_EQ(observer.incompatible, (std::vector<std::pair<int, int>>{{2, 2}}));

    OneWayBuffer good(userEditGame().bytes());
    std::istream goodIn(&good);
    EXPECT_TRUE(board.serialize(goodIn));
}

// A stream set to throw on failure: the reader still only answers false.
TEST(GameFileStreams, ThrowingStreamDoesNotEscape) {
    std::string const bytes = userEditGame().bytes();
    for (std::size_t cut : {std::size_t(0), std::size_t(6), std::size_t(14), std::size_t(100)}) {
        RecordingObserver observer;
        Board board(&observer);
        std::istringstream in(bytes.substr(0, cut));
        in.exceptions(std::ios::failbit | std::ios::badbit | std::ios::eofbit);
        bool result = true;
        EXPECT_NO_THROW(result = board.serialize(in)) << cut;
        EXPECT_FALSE(result);
        EXPECT_EQ(observer.incompatible.size(), 1u);
    }
}

}  // namespace
