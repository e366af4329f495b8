#include "Guess.h"

#include "Ranges.h"

#include <istream>
#include <ostream>

namespace eng_priv {

Guess::Guess(int liniarAddress, int value) : m_liniarAddress(liniarAddress), m_value(value) {}

Guess::~Guess() = default;

int Guess::getLiniarAddress() const {
    return m_liniarAddress;
}

int Guess::getValue() const {
    return m_value;
}

void Guess::reset() {
    m_liniarAddress = -1;
    m_value = 0;
}

bool Guess::operator==(Guess const& other) const {
    return m_liniarAddress == other.m_liniarAddress && m_value == other.m_value;
}

bool Guess::serialize(std::ostream& out) {
    header(out, "Guess", m_kFormatVersion);
    out << W(m_liniarAddress) << W(m_value);
    footer(out, "Guess");
    return !out.fail();
}

// A stored guess is either the empty one or a digit at a cell: the move
// search takes a position back by crossing its guess out one level down.
bool Guess::serialize(std::istream& in) {
    if (!header(in, "Guess", m_kFormatVersion)) {
        return false;
    }
    R r;
    in >> r.wrap(m_liniarAddress);
    in >> r.wrap(m_value);
    if (!in) {
        return false;
    }
    bool const empty = m_liniarAddress == -1 && m_value == 0;
    bool const move = isLiniarAddress(m_liniarAddress) && isCellValue(m_value);
    if (!empty && !move) {
        return false;
    }
    return footer(in, "Guess");
}

}  // namespace eng_priv
