#include "Guess.h"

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

// Built with the game-file code.
bool Guess::serialize(std::ostream&) {
    return false;
}

bool Guess::serialize(std::istream&) {
    return false;
}

}  // namespace eng_priv
