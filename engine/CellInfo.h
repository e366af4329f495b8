#ifndef ENG_CELLINFO_H
#define ENG_CELLINFO_H

namespace eng {

// The read-only view of one cell that the engine hands to the window in its
// observer reports. The window reads the address, the digit, how the digit got
// there and the candidates through this view alone; the records of a report
// are valid only during the call.
class CellInfo {
public:
    // How a cell got its value.
    enum ValueType : int {
        vtNone = 0,        // no value
        vtPivot = 1,       // given by the puzzle
        vtUserMove = 2,    // entered by the player
        vtEngineMove = 3   // placed by the engine when the player asked for a move
    };

    CellInfo();
    virtual ~CellInfo();

    // True while digit value (1..9) is a candidate of the cell.
    virtual bool isPotentialValue(int value) const = 0;

    // Moves the view to address liniarAddress and empties it.
    virtual void reset(int liniarAddress);
    // Sets the address and derives row, column and square from it (-1 for -1).
    virtual void setLiniarAddress(int liniarAddress);

    int m_liniarAddress;
    int m_row;
    int m_column;
    int m_square;
    int m_value;
    ValueType m_valueType;
};

}  // namespace eng

#endif  // ENG_CELLINFO_H
