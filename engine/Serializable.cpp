/*
 * Writes and reads the game file's binary fields. W holds an int, bool or string to write; R
 * points at a variable to fill; the stream operators do the byte work. An int is four bytes, a
 * bool one byte, and a string a four-byte length followed by its bytes. An int or bool target is
 * written only once its bytes arrive, so a short read leaves it as it was and leaves the stream
 * failed for the caller to check.
 */
#include "Serializable.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>
#include <utility>

namespace eng_priv {

namespace {

// Ints travel as little-endian two's complement, whatever the host's order.
void writeInt(std::ostream& out, int value) {
    // The unsigned copy keeps the bit pattern: -2 becomes 0xFFFFFFFE and is written as FE FF FF
    // FF.
    std::uint32_t const bits = static_cast<std::uint32_t>(value);
    char const bytes[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                           static_cast<char>((bits >> 16) & 0xFF), static_cast<char>((bits >> 24) & 0xFF)};
    out.write(bytes, 4);
}

// True when all four bytes were there; value is then the int they hold.
bool readInt(std::istream& in, int& value) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    in.read(reinterpret_cast<char*>(bytes), 4);
    // Checks the count actually read, so a stream ending mid-int is reported rather than half
    // assembled.
    if (in.gcount() != 4) {
        return false;
    }
    std::uint32_t const bits = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                               (static_cast<std::uint32_t>(bytes[2]) << 16) |
                               (static_cast<std::uint32_t>(bytes[3]) << 24);
    value = static_cast<int>(bits);
    return true;
}

}  // namespace

Serializable::~Serializable() = default;

// The base header and footer write nothing and accept any input.
void Serializable::header(std::ostream&, std::string const&, int) const {}

bool Serializable::header(std::istream&, std::string const&, int) const {
    return true;
}

void Serializable::footer(std::ostream&, std::string const&) const {}

bool Serializable::footer(std::istream&, std::string const&) const {
    return true;
}

// Counts the bytes from the read position to the end by seeking, then puts the position back.
// Returns -1 when there is no buffer, the stream has failed or the buffer cannot seek.
long long Serializable::bytesLeft(std::istream& in) {
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in) {
        return -1;
    }
    std::streampos const here = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (here == std::streampos(-1)) {
        return -1;
    }
    std::streampos const end = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    // Restored before the end is tested, so the read position is back even when the result is -1.
    buffer->pubseekpos(here, std::ios_base::in);
    if (end == std::streampos(-1) || end < here) {
        return -1;
    }
    return static_cast<long long>(end - here);
}

W::W(int value) : m_kind(kdInt), m_int(value), m_bool(false) {}

W::W(bool value) : m_kind(kdBool), m_int(0), m_bool(value) {}

W::W(std::string value) : m_kind(kdString), m_int(0), m_bool(false), m_string(std::move(value)) {}

W::W(char const* text) : m_kind(kdString), m_int(0), m_bool(false), m_string(text) {}

R::R()
    : m_kind(kdNone),
      m_intTarget(nullptr),
      m_boolTarget(nullptr),
      m_stringTarget(nullptr),
      m_scratchInt(0),
      m_scratchByte(0) {}

R::R(int& target) : R() {
    // Delegates to the empty reader, then points it at the target.
    wrap(target);
}

R::R(bool& target) : R() {
    wrap(target);
}

R::R(std::string& target) : R() {
    wrap(target);
}

R& R::wrap(int& target) {
    // One target at a time: rewrapping the same reader, as the cell reader does, replaces the
    // previous target.
    m_kind = kdInt;
    m_intTarget = &target;
    m_boolTarget = nullptr;
    m_stringTarget = nullptr;
    return *this;
}

R& R::wrap(bool& target) {
    m_kind = kdBool;
    m_intTarget = nullptr;
    m_boolTarget = &target;
    m_stringTarget = nullptr;
    return *this;
}

R& R::wrap(std::string& target) {
    m_kind = kdString;
    m_intTarget = nullptr;
    m_boolTarget = nullptr;
    m_stringTarget = &target;
    return *this;
}

std::ostream& operator<<(std::ostream& out, W w) {
    switch (w.m_kind) {
    case W::kdInt:
        writeInt(out, w.m_int);
        break;
    case W::kdBool: {
        // A bool is written as byte 0 or 1.
        char const byte = w.m_bool ? 1 : 0;
        out.write(&byte, 1);
        break;
    }
    case W::kdString:
        writeInt(out, static_cast<int>(w.m_string.size()));
        out.write(w.m_string.data(), static_cast<std::streamsize>(w.m_string.size()));
        break;
    }
    return out;
}

std::istream& operator>>(std::istream& in, R& r) {
    switch (r.m_kind) {
    case R::kdNone:
        break;
    case R::kdInt:
        // Read into scratch first, so the target keeps its value on a short read.
        if (readInt(in, r.m_scratchInt)) {
            *r.m_intTarget = r.m_scratchInt;
        }
        break;
    case R::kdBool:
        in.read(&r.m_scratchByte, 1);
        if (in.gcount() == 1) {
            *r.m_boolTarget = r.m_scratchByte != 0;
        }
        break;
    case R::kdString: {
        // The length decides nothing about memory: at most the fixed buffer
        // is read, and a length out of range reads nothing at all.
        int length = 0;
        // A failed length read leaves 0, which clears the target like an empty string.
        readInt(in, length);
        if (length <= 0 || length > Serializable::m_kMaxStringLength) {
            r.m_stringTarget->clear();
            break;
        }
        char buffer[Serializable::m_kMaxStringLength] = {};
        in.read(buffer, length);
        std::string::size_type size = 0;
        // Stops at the first zero byte or at the bytes actually read: a length of 5 with only 3
        // bytes left gives a 3-character string.
        while (size < static_cast<std::string::size_type>(in.gcount()) && buffer[size] != 0) {
            ++size;
        }
        r.m_stringTarget->assign(buffer, size);
        break;
    }
    }
    return in;
}

}  // namespace eng_priv
