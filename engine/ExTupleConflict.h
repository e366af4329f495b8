#ifndef ENG_EXTUPLECONFLICT_H
#define ENG_EXTUPLECONFLICT_H

#include <exception>
#include <list>
#include <string>

namespace eng {

// A contradiction met in one unit (row, column or square): more cells confined
// to a set of digits than the set has digits, or more digits confined to a set
// of cells than it has cells. Raised by the subset techniques and caught
// inside the engine like the cell conflict.
class ExTupleConflict : public std::exception {
public:
    enum ConflictType : int {
        ctTooManyValues = 0,
        ctTooManyCells = 1
    };

    // values are the digits concerned, cells their positions 0..8 in the
    // unit, both ascending; tupleId is the unit's number 0..8.
    ExTupleConflict(ConflictType type, std::string tupleName, int tupleId,
                    std::list<int> values, std::list<int> cells);
    ~ExTupleConflict() override;

    ConflictType getConflictType() const;

    // English ordinal ending of a number: 1st, 2nd, 3rd, 4th, 11th, ...
    static std::string suffix(int number);
    // The numbers in list order with the separator between neighbours.
    static std::string join(std::list<int> const& numbers, std::string separator,
                            bool withSuffix);

    // The description of this unit's conflict as if it were of the given type.
    std::string getConflictMessage(ConflictType type) const;

    // Builds "Conflict: " and the message, keeps it and returns it; valid
    // until the next call or the end of the object.
    using std::exception::what;
    char const* what();

private:
    std::string m_what;
    ConflictType m_conflictType;
    std::string m_tupleName;
    int m_tupleId;
    std::list<int> m_values;
    std::list<int> m_cellOffsets;
};

}  // namespace eng

#endif  // ENG_EXTUPLECONFLICT_H
