/*
 * Stores a list of node pointers that holds a single entry in place and moves to a heap array for
 * more. Both forms share one union, and a capacity above 1 tells that the array is the live one.
 * Callers reserve before they insert.
 */
#include "Runtime/objects/transform/TransformChildNodes.h"

#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstring>

bool TransformChildNodes::Reserve(size_t count)
{
    if (count <= 1 || count <= m_Capacity)
        return true;
    // Doubling from 2 keeps appends cheap: capacity 2 asked for 5 goes to 4, then 8.
    size_t capacity = m_Capacity > 1 ? m_Capacity : 2;
    while (capacity < count)
        capacity *= 2;
    if (capacity > UINT32_MAX)
        return false;
    if (m_Capacity > 1)
    {
        void* block = OXLEN_REALLOC(kMemTransform, m_Many, capacity * sizeof(TransformNode*));
        if (block == nullptr)
            return false;
        m_Many = static_cast<TransformNode**>(block);
    }
    else
    {
        void* block = OXLEN_MALLOC(kMemTransform, capacity * sizeof(TransformNode*));
        if (block == nullptr)
            return false;
        TransformNode** many = static_cast<TransformNode**>(block);
        // The single entry is copied out first, since storing m_Many overwrites it in the union.
        if (m_Count == 1)
            many[0] = m_One;
        m_Many = many;
    }
    m_Capacity = static_cast<uint32_t>(capacity);
    return true;
}

void TransformChildNodes::Insert(size_t index, TransformNode* node)
{
    if (m_Capacity > 1)
    {
        std::memmove(m_Many + index + 1, m_Many + index, (m_Count - index) * sizeof(TransformNode*));
        m_Many[index] = node;
    }
    else
        m_One = node;
    ++m_Count;
}

void TransformChildNodes::Erase(size_t index)
{
    // Lowered first, so that m_Count - index counts the entries behind the gap: erasing slot 1 of
    // 4 moves 2.
    --m_Count;
    if (m_Capacity > 1)
        std::memmove(m_Many + index, m_Many + index + 1, (m_Count - index) * sizeof(TransformNode*));
    else
        m_One = nullptr;
}

void TransformChildNodes::Set(size_t index, TransformNode* node)
{
    if (m_Capacity > 1)
        m_Many[index] = node;
    else
        m_One = node;
}

void TransformChildNodes::Clear()
{
    if (m_Capacity > 1)
        OXLEN_FREE(kMemTransform, m_Many);
    m_One = nullptr;
    m_Count = 0;
    m_Capacity = 0;
}
