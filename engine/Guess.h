#ifndef ENG_PRIV_GUESS_H
#define ENG_PRIV_GUESS_H

#include "Serializable.h"

#include <iosfwd>

namespace eng_priv {

// The move that produced a position: the linear address that received a
// value and the value. (-1, 0) is the empty guess. Copied by value wherever
// it moves; the move search reads it to take a refuted move back.
class Guess : public Serializable {
public:
    Guess(int liniarAddress, int value);
    ~Guess() override;

    int getLiniarAddress() const;
    int getValue() const;
    void reset();
    bool operator==(Guess const& other) const;

    // Game file
    bool serialize(std::ostream& out) override;
    bool serialize(std::istream& in) override;

private:
    int m_liniarAddress;
    int m_value;
};

}  // namespace eng_priv

#endif  // ENG_PRIV_GUESS_H
