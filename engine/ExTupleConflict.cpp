/*
 * Holds a unit conflict's unit name, unit number, digits and cell offsets, and turns them into
 * text on request. The message numbers units and cells from 1 and gives cells ordinal endings.
 */
#include "ExTupleConflict.h"

#include <utility>

namespace eng {

ExTupleConflict::ExTupleConflict(ConflictType type, std::string tupleName, int tupleId,
                                 std::list<int> values, std::list<int> cells)
    : m_conflictType(type),
      m_tupleName(std::move(tupleName)),
      m_tupleId(tupleId),
      m_values(std::move(values)),
      m_cellOffsets(std::move(cells)) {}

ExTupleConflict::~ExTupleConflict() = default;

ExTupleConflict::ConflictType ExTupleConflict::getConflictType() const {
    return m_conflictType;
}

std::string ExTupleConflict::suffix(int number) {
    // The ending is chosen by the whole number: 1, 2 and 3 take st, nd and rd, and all others take
    // th.
    switch (number) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

std::string ExTupleConflict::join(std::list<int> const& numbers, std::string separator,
                                  bool withSuffix) {
    std::string text;
    bool first = true;
    for (int number : numbers) {
        // The separator goes before every element but the first, so an empty list gives an empty
        // string.
        if (!first) {
            text += separator;
        }
        first = false;
        text += std::to_string(number);
        if (withSuffix) {
            text += suffix(number);
        }
    }
    return text;
}

std::string ExTupleConflict::getConflictMessage(ConflictType type) const {
    std::string closing;
    // Types other than the two return the fallback before any text is built.
    switch (type) {
    case ctTooManyValues:
        closing = "  (too many values, to few cells)";
        break;
    case ctTooManyCells:
        closing = "  (too many cells, to few values)";
        break;
    default:
        return "Unknown conflict type on tuple. Please report this error.";
    }
    // Units and cells are counted from 1 in the text.
    std::list<int> cellNumbers;
    for (int offset : m_cellOffsets) {
        cellNumbers.push_back(offset + 1);
    }
    // Row 2 (tupleId 2), digits {3,7}, offsets {0,4} give "On row 3: cannot distribute values: 3,
    // 7 to cells: 1st, 5th" followed by the closing.
    return "On " + m_tupleName + " " + std::to_string(m_tupleId + 1) + ": " +
           "cannot distribute values: " + join(m_values, ", ", false) + " to cells: " +
           join(cellNumbers, ", ", true) + closing;
}

char const* ExTupleConflict::what() {
    // Rebuilt on every call.
    m_what = "Conflict: " + getConflictMessage(m_conflictType);
    return m_what.c_str();
}

}  // namespace eng
