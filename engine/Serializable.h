#ifndef ENG_PRIV_SERIALIZABLE_H
#define ENG_PRIV_SERIALIZABLE_H

#include <iosfwd>
#include <string>

namespace eng_priv {

// The base of every class saved in a game file. Each saved class writes and
// reads its own record; the records nest (board, master solution, positions,
// cells, guesses). The header and footer hooks get the record's name and
// version; the base hooks write and read nothing, so no record marker reaches
// the file, and no saved class overrides them.
class Serializable {
public:
    virtual ~Serializable();

    // Write or read this object's record at the stream's position.
    virtual bool serialize(std::ostream& out) = 0;
    virtual bool serialize(std::istream& in) = 0;

    virtual void header(std::ostream& out, std::string const& name, int version) const;
    virtual bool header(std::istream& in, std::string const& name, int version) const;
    virtual void footer(std::ostream& out, std::string const& name) const;
    virtual bool footer(std::istream& in, std::string const& name) const;
};

}  // namespace eng_priv

#endif  // ENG_PRIV_SERIALIZABLE_H
