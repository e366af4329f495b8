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
//
// A record writer returns false when the stream failed. A record reader
// returns false when the stream ran dry inside the record or a field holds a
// value the engine could not play with; the board then refuses the file.
class Serializable {
public:
    // The game-file format version, stored after the "version=" tag.
    static constexpr int m_kFormatVersion = 2;
    // The longest string token a reader accepts.
    static constexpr int m_kMaxStringLength = 1000;

    virtual ~Serializable();

    // Write or read this object's record at the stream's position.
    virtual bool serialize(std::ostream& out) = 0;
    virtual bool serialize(std::istream& in) = 0;

    virtual void header(std::ostream& out, std::string const& name, int version) const;
    virtual bool header(std::istream& in, std::string const& name, int version) const;
    virtual void footer(std::ostream& out, std::string const& name) const;
    virtual bool footer(std::istream& in, std::string const& name) const;

protected:
    // The bytes between the stream's position and its end, or -1 when the
    // stream cannot tell (it cannot seek). Lets a reader check a stored count
    // against the data before it builds anything.
    static long long bytesLeft(std::istream& in);
};

// One token to be written: an int (4 bytes, little-endian), a bool (1 byte,
// 0 or 1) or a string (its length as an int token, then its bytes).
class W {
public:
    enum Kind : int { kdInt, kdBool, kdString };

    W(int value);
    W(bool value);
    W(std::string value);
    W(char const* text);

    Kind m_kind;
    int m_int;
    bool m_bool;
    std::string m_string;
};

// One read target: the caller's variable and its kind. One R serves all the
// fields of a record: wrap() re-targets it before each field is read. A token
// that cannot be read in full leaves the target as it was (and the stream
// failed, which the record readers test).
class R {
public:
    enum Kind : int { kdNone, kdInt, kdBool, kdString };

    R();
    explicit R(int& target);
    explicit R(bool& target);
    explicit R(std::string& target);

    R& wrap(int& target);
    R& wrap(bool& target);
    R& wrap(std::string& target);

    Kind m_kind;
    int* m_intTarget;
    bool* m_boolTarget;
    std::string* m_stringTarget;
    // The bytes land here first, so a short read leaves the target alone.
    int m_scratchInt;
    char m_scratchByte;
};

// Writes one token; returns the stream, so writes chain.
std::ostream& operator<<(std::ostream& out, W w);

// Reads one token into the R's target. A string length outside 1..1000 reads
// no further byte and yields the empty string; a longer string is never
// allocated.
std::istream& operator>>(std::istream& in, R& r);

}  // namespace eng_priv

#endif  // ENG_PRIV_SERIALIZABLE_H
