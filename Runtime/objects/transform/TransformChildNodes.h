#pragma once
#include <cstddef>
#include <cstdint>

struct TransformNode;

// The nodes of a transform's children in sibling order, one entry for each entry of its child list (null
// where the list holds a null link). It lies beside the node in the node pool, so a walk down the hierarchy
// goes from node to node without reading the transform objects. One child is held in place; more live in an
// array of their own.
class TransformChildNodes
{
public:
    size_t Count() const { return m_Count; }
    TransformNode* operator[](size_t index) const { return m_Capacity > 1 ? m_Many[index] : m_One; }

    // Room for the count of entries; false (nothing changed) when the memory cannot be had.
    bool Reserve(size_t count);
    // Inserting needs room reserved beforehand.
    void Insert(size_t index, TransformNode* node);
    void Erase(size_t index);
    void Set(size_t index, TransformNode* node);
    // Removes every entry and gives the array back.
    void Clear();

private:
    union
    {
        TransformNode* m_One;
        TransformNode** m_Many;
    };
    uint32_t m_Count;
    // 0 or 1 while the one entry is held in place.
    uint32_t m_Capacity;
};
static_assert(sizeof(TransformChildNodes) == 16, "four child lists share a cache line");
