#ifndef ENG_BOARDOBSERVER_H
#define ENG_BOARDOBSERVER_H

#include <vector>

namespace eng {

class CellInfo;

// What the board tells its owner. The board calls these as the last step of
// an operation, never while it generates or searches. A cell list holds the
// 81 views of the current position in linear order; the list and the views
// are valid only during the call.
class BoardObserver {
public:
    virtual ~BoardObserver() {}

    // The current position changed, or a game was started or read.
    virtual void onCellsChanged(std::vector<CellInfo*> const* cells) = 0;
    // A step forward found no move to make.
    virtual void onNoMoreMoves(std::vector<CellInfo*> const* cells) = 0;
    // A cell has no solution; nothing sends it.
    virtual void onNoSolution(std::vector<CellInfo*> const* cells, int liniarAddress) = 0;
    // A game stream was refused; actualVersion is -1 when it has no version tag.
    virtual void onIncompatibleVersion(int expectedVersion, int actualVersion) = 0;
    // The player's value was refused.
    virtual void onWrongValue(int liniarAddress, int value) = 0;
    // Crossing out the player's pencil mark was refused.
    virtual void onWrongPotentialToggle(int liniarAddress, int value) = 0;
};

}  // namespace eng

#endif  // ENG_BOARDOBSERVER_H
