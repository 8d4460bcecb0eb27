#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

// A double-ended queue of elements in fixed blocks of BlockCapacity elements each: appending and removing at
// either end never moves a stored element, and a removal inside shifts the elements of the shorter side by
// one. Blocks are allocated under the queue's memory label as they are needed and freed once empty.
template <typename T, size_t BlockCapacity> class BlockDeque
{
public:
    explicit BlockDeque(MemoryLabel label) : m_Label(label), m_Blocks(label) {}
    BlockDeque(const BlockDeque&) = delete;
    BlockDeque& operator=(const BlockDeque&) = delete;
    ~BlockDeque() { clear(); }

    size_t size() const { return m_Count; }
    bool empty() const { return m_Count == 0; }

    // Index 0 is the front; the index must be below the size.
    T& operator[](size_t index) { return *Slot(m_Head + index); }
    const T& operator[](size_t index) const { return *Slot(m_Head + index); }

    // Appends a copy; false (and nothing appended) when no block could be had.
    bool push_back(const T& value)
    {
        const size_t position = m_Head + m_Count;
        if (position == m_Blocks.size() * BlockCapacity && !AppendBlock())
            return false;
        new (Slot(position)) T(value);
        ++m_Count;
        return true;
    }

    // The queue must not be empty.
    void pop_front()
    {
        std::destroy_at(Slot(m_Head));
        ++m_Head;
        --m_Count;
        if (m_Head == BlockCapacity)
        {
            FreeBlock(m_Blocks[0]);
            m_Blocks.erase(m_Blocks.begin());
            m_Head = 0;
        }
    }

    // The queue must not be empty.
    void pop_back()
    {
        --m_Count;
        const size_t position = m_Head + m_Count;
        std::destroy_at(Slot(position));
        if (position == (m_Blocks.size() - 1) * BlockCapacity)
        {
            FreeBlock(m_Blocks.back());
            m_Blocks.pop_back();
        }
    }

    // Removes the element at the index (below the size); the later elements move up by one.
    void erase(size_t index)
    {
        if (index < m_Count - 1 - index)
        {
            for (size_t position = index; position > 0; --position)
                (*this)[position] = std::move((*this)[position - 1]);
            pop_front();
        }
        else
        {
            for (size_t position = index; position + 1 < m_Count; ++position)
                (*this)[position] = std::move((*this)[position + 1]);
            pop_back();
        }
    }

    void clear()
    {
        for (size_t index = 0; index < m_Count; ++index)
            std::destroy_at(&(*this)[index]);
        for (T* block : m_Blocks)
            FreeBlock(block);
        m_Blocks.clear();
        m_Head = 0;
        m_Count = 0;
    }

private:
    T* Slot(size_t position) const { return m_Blocks[position / BlockCapacity] + position % BlockCapacity; }

    bool AppendBlock()
    {
        void* storage = OXLEN_MALLOC_ALIGNED(m_Label, sizeof(T) * BlockCapacity, alignof(T));
        if (storage == nullptr)
            return false;
        const size_t blockCount = m_Blocks.size();
        m_Blocks.push_back(static_cast<T*>(storage));
        if (m_Blocks.size() == blockCount)
        {
            OXLEN_FREE(m_Label, storage);
            return false;
        }
        return true;
    }

    void FreeBlock(T* block) { OXLEN_FREE(m_Label, block); }

    MemoryLabel m_Label;
    // Each block holds BlockCapacity slots; the front element is slot m_Head of the first block.
    dynamic_array<T*> m_Blocks;
    size_t m_Head = 0;
    size_t m_Count = 0;
};
