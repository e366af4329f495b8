#include "CellInfo.h"

namespace eng {

// Not reset(-1): a virtual call from a constructor would not reach the
// derived cell's reset, and the derived cell resets itself anyway.
CellInfo::CellInfo()
    : m_liniarAddress(-1),
      m_row(-1),
      m_column(-1),
      m_square(-1),
      m_value(0),
      m_valueType(vtNone) {}

CellInfo::~CellInfo() = default;

void CellInfo::reset(int liniarAddress) {
    setLiniarAddress(liniarAddress);
    m_value = 0;
    m_valueType = vtNone;
}

void CellInfo::setLiniarAddress(int liniarAddress) {
    m_liniarAddress = liniarAddress;
    if (liniarAddress == -1) {
        m_row = -1;
        m_column = -1;
        m_square = -1;
        return;
    }
    m_row = liniarAddress / 9;
    m_column = liniarAddress % 9;
    m_square = (m_row / 3) * 3 + m_column / 3;
}

}  // namespace eng
