/*
 * Holds the type, cell address and digit of a cell conflict and turns them into text only when
 * asked.
 */
#include "ExCellConflict.h"

#include <sstream>

namespace eng {

ExCellConflict::ExCellConflict(ConflictType type, int index, int value)
    : m_conflictType(type), m_index(index), m_value(value) {}

ExCellConflict::~ExCellConflict() = default;

ExCellConflict::ConflictType ExCellConflict::getConflictType() const {
    return m_conflictType;
}

// Static, so it gives the text for any type. The fallback covers int values outside the
// enumeration.
std::string ExCellConflict::getConflictMessage(ConflictType type) {
    switch (type) {
    case ctCannotSetValue:
        return "Cannot set this value. It's in conflict";
    case ctCannotSetPotentialValue:
        return "Cannot set this potential value. It's in conflict";
    case ctCannotRemoveInexistentPotential:
        return "Cannot remove an inexistent potential value.";
    case ctAllPotentialValuesRemoved:
        return "All potential values were removed from this cell. There is no solution.";
    case ctTooManyGuesses:
        return "Too many guesses goes in conflicts. Aborting.";
    }
    return "Unknown conflict type. Please report this error.";
}

char const* ExCellConflict::what() {
    std::ostringstream text;
    text << "Conflict at cell index=" << m_index << "value=" << m_value << "details: "
         << getConflictMessage(m_conflictType);
    // Kept in a member so the returned pointer outlives the local stream.
    m_what = text.str();
    return m_what.c_str();
}

}  // namespace eng
