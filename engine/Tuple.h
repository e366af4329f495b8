#ifndef ENG_PRIV_TUPLE_H
#define ENG_PRIV_TUPLE_H

#include <list>
#include <string>

namespace eng_priv {

class Cell;

// A unit: one of the 27 groups of nine cells that hold each digit once. It
// owns no cells, only pointers into one position, in unit order (offsets
// 0..8). The solver resets and fills its units each time it binds a position
// and the techniques do all their unit-wise work through these operations.
// Every scan walks offsets 0..8 and so needs all nine cells in place. The
// removals let a cell conflict pass out at once: cells treated before the
// failing one keep their removals.
class Tuple {
public:
    Tuple();
    virtual ~Tuple();

    // Filling
    virtual void reset(int id) = 0;
    virtual void addCell(Cell* cell);

    // Identity and access
    int id() const;
    std::string name() const;
    // The techniques reach cells this way in their inner loops.
    Cell* operator[](int offset) const { return m_tupleCells[offset]; }
    int getCellOffset(Cell const* cell) const;
    bool isDirty() const;

    // Removing a value from every cell but the spared ones, matched by
    // linear address; true when some cell lost the value.
    virtual bool removePotentialValue(int value, Cell const& spare);
    virtual bool removePotentialValue(int value, Cell const& spare, Cell const& spare2);
    virtual bool removePotentialValue(int value, Cell const& spare, Cell const& spare2,
                                      Cell const& spare3);
    // Names and numbers the unit and drops its cells.
    virtual void reset(int id, std::string name);

    // Removes the masked values from the given cells, in list order.
    bool removePotentialValues(bool const* mask, std::list<Cell*> const& cells);

    // Splitting and confinement queries
    void getCellsBySameOrLessPotentials(bool const* mask, std::list<Cell*>& inside,
                                        std::list<Cell*>& outside) const;
    void getOnlyPotentials(int const* offsets, int count, std::list<int>& values) const;
    void getOnlyPotentials(int o1, int o2, int o3, bool skipSingles, bool onlyIfChanged,
                           Cell*& c1, Cell*& c2, Cell*& c3, std::list<int>& values) const;

    std::string dump() const;

private:
    // The one walk behind the three removal overloads: sparedCount
    // addresses in spared.
    bool removeSparing(int value, int const* spared, int sparedCount);

    int m_id;
    std::string m_name;
    Cell* m_tupleCells[9];  // not owned
    int m_countOfCells;
};

}  // namespace eng_priv

#endif  // ENG_PRIV_TUPLE_H
