/*
 * Keeps a pass's property ids sorted and unique through binary search, so that membership tests
 * need no scan and a repeated id adds no bytes.
 */
#include "Runtime/shaders/runtime/PassPropertyUses.h"

#include <algorithm>

namespace Prismatica
{

void PassPropertyUses::RecordPropertyUse(int32_t nameId, int32_t valueSize)
{
    const auto position = std::lower_bound(m_Ids.begin(), m_Ids.end(), nameId);
    if (position != m_Ids.end() && *position == nameId)
        return;
    m_Ids.insert(position, nameId);
    m_ByteSize += valueSize;
}

bool PassPropertyUses::Contains(int32_t nameId) const
{
    return std::binary_search(m_Ids.begin(), m_Ids.end(), nameId);
}

} // namespace Prismatica
