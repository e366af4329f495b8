#ifndef ENG_EXCELLCONFLICT_H
#define ENG_EXCELLCONFLICT_H

#include <exception>
#include <string>

namespace eng {

// A contradiction met at one cell: a cell asked to keep a value it no longer
// has, a cell that lost its last candidate, or the move search giving up
// (no cell then). Raised deep inside the cell operations, the techniques and
// the search, and always caught inside the engine, which turns it into a
// refused move or a failed step; its text reaches nobody.
class ExCellConflict : public std::exception {
public:
    enum ConflictType : int {
        ctCannotSetValue = 0,
        ctCannotSetPotentialValue = 1,
        ctCannotRemoveInexistentPotential = 2,
        ctAllPotentialValuesRemoved = 3,
        ctTooManyGuesses = 4
    };

    // index is the cell's linear address (-1 for none), value 0 for none.
    ExCellConflict(ConflictType type, int index, int value);
    ~ExCellConflict() override;

    ConflictType getConflictType() const;
    static std::string getConflictMessage(ConflictType type);

    // Builds the full text, keeps it and returns it; the pointer stays valid
    // until the next call or the end of the object. The base's const what()
    // stays reachable beside it.
    using std::exception::what;
    char const* what();

private:
    ConflictType m_conflictType;
    int m_index;
    int m_value;
    std::string m_what;
};

}  // namespace eng

#endif  // ENG_EXCELLCONFLICT_H
