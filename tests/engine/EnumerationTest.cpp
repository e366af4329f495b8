// The engine's enumerations: their numbers travel in game files (value types,
// levels, phases), in the window's rule lists and in casts from plain ints,
// so each keeps its numbers and an int as its fixed underlying type (a cast
// of any int is then well defined, even one that names no enumerator).

#include "Board.h"
#include "BoardSolver.h"
#include "CellInfo.h"
#include "ExCellConflict.h"
#include "ExTupleConflict.h"
#include "Rules.h"
#include "Serializable.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Constexpr so static_assert can call it: true only for an enumeration whose underlying type is
// exactly int.
template <typename E>
constexpr bool isIntEnum() {
    return std::is_enum<E>::value && std::is_same<typename std::underlying_type<E>::type, int>::value;
}

// Every enumeration is int-based and keeps its numbers (checked at compile time).
TEST(Enumerations, AreIntBasedWithFixedNumbers) {
    // These are compile-time checks, so a changed base or number stops the build rather than
    // failing a run.
    static_assert(isIntEnum<eng::Rules>(), "Rules");
    static_assert(isIntEnum<eng::CellInfo::ValueType>(), "ValueType");
    static_assert(isIntEnum<eng::Board::GameLevel>(), "GameLevel");
    static_assert(isIntEnum<eng::Board::GamePhase>(), "GamePhase");
    static_assert(isIntEnum<eng::Board::MoveCause>(), "MoveCause");
    static_assert(isIntEnum<eng_priv::BoardSolver::Smartness>(), "Smartness");
    static_assert(isIntEnum<eng::ExCellConflict::ConflictType>(), "cell ConflictType");
    static_assert(isIntEnum<eng::ExTupleConflict::ConflictType>(), "tuple ConflictType");
    // W and R are checked only for their int base; no enumerator numbers are pinned for them.
    static_assert(isIntEnum<eng_priv::W::Kind>(), "W::Kind");
    static_assert(isIntEnum<eng_priv::R::Kind>(), "R::Kind");

    // The rule numbers are bit flags: rlSingles 7 is 1 | 2 | 4 of the row, column and square
    // singles, rlSinglesRowColOnly 3 is 1 | 2, and every other rule has its own power of two up to
    // 8192, so rules can be or-ed into one int.
    static_assert(eng::rlSinglesRowOnly == 1 && eng::rlSinglesColOnly == 2 &&
                      eng::rlSinglesSquareOnly == 4 && eng::rlSinglesRowColOnly == 3 &&
                      eng::rlSingles == 7 && eng::rlDoubles == 8 && eng::rlTransitiveDoubles == 16 &&
                      eng::rlTriples == 32 && eng::rlQuads == 64 && eng::rlLockedByRows == 128 &&
                      eng::rlLockedByCols == 256 && eng::rlLockedBySquares == 512 &&
                      eng::rlHiddenSingles == 1024 && eng::rlHiddenDoubles == 2048 &&
                      eng::rlHiddenTriples == 4096 && eng::rlHiddenQuads == 8192,
                  "rule numbers");
    // vtNone is 0, the type a freshly reset cell carries.
    static_assert(eng::CellInfo::vtNone == 0 && eng::CellInfo::vtPivot == 1 &&
                      eng::CellInfo::vtUserMove == 2 && eng::CellInfo::vtEngineMove == 3,
                  "value types");
    // Levels run one apart from lvlCompleted 0 to lvlUsrEdit 5.
    static_assert(eng::Board::lvlCompleted == 0 && eng::Board::lvlVeryEasy == 1 &&
                      eng::Board::lvlEasy == 2 && eng::Board::lvlMedium == 3 &&
                      eng::Board::lvlHard == 4 && eng::Board::lvlUsrEdit == 5,
                  "levels");
    static_assert(eng::Board::gpNone == 0 && eng::Board::gpGenMaster == 1 &&
                      eng::Board::gpFillToLevel == 2 && eng::Board::gpUserFills == 3,
                  "phases");
    static_assert(eng::Board::mcMasterGeneration == 0 && eng::Board::mcFillPivotsWithGameLevelRules == 1 &&
                      eng::Board::mcFillPivotsWithUserRules == 2 && eng::Board::mcStepForwardFromMaster == 3 &&
                      eng::Board::mcUserMoveFromMaster == 4 && eng::Board::mcUserMoveNoMaster == 5 &&
                      eng::Board::mcStepForwardGeneration == 6,
                  "move causes");
    // Each smartness number is one below the matching level, smrtVeryEasy 0 for lvlVeryEasy 1 up
    // to smrtHard 3 for lvlHard 4, with smrtOptimised after them.
    static_assert(eng_priv::BoardSolver::smrtVeryEasy == 0 && eng_priv::BoardSolver::smrtEasy == 1 &&
                      eng_priv::BoardSolver::smrtMedium == 2 && eng_priv::BoardSolver::smrtHard == 3 &&
                      eng_priv::BoardSolver::smrtOptimised == 4,
                  "smartness");
    // These fix the casts used in the conflict text tests: 5 lies one past the last cell type and
    // 2 one past the last tuple type.
    static_assert(eng::ExCellConflict::ctCannotSetValue == 0 &&
                      eng::ExCellConflict::ctCannotSetPotentialValue == 1 &&
                      eng::ExCellConflict::ctCannotRemoveInexistentPotential == 2 &&
                      eng::ExCellConflict::ctAllPotentialValuesRemoved == 3 &&
                      eng::ExCellConflict::ctTooManyGuesses == 4,
                  "cell conflict types");
    static_assert(eng::ExTupleConflict::ctTooManyValues == 0 && eng::ExTupleConflict::ctTooManyCells == 1,
                  "tuple conflict types");
    // With only static_assert the body has no runtime check; SUCCEED records an explicit pass.
    SUCCEED();
}

}  // namespace
