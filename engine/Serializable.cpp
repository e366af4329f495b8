#include "Serializable.h"

#include <istream>
#include <ostream>

namespace eng_priv {

Serializable::~Serializable() = default;

void Serializable::header(std::ostream&, std::string const&, int) const {}

bool Serializable::header(std::istream&, std::string const&, int) const {
    return true;
}

void Serializable::footer(std::ostream&, std::string const&) const {}

bool Serializable::footer(std::istream&, std::string const&) const {
    return true;
}

}  // namespace eng_priv
