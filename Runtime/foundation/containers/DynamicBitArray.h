#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

// A growable array of bits kept in 32-bit words under a memory label. Bits past the count in the last word
// are always clear, so whole words compare and search as the bits themselves.
class DynamicBitArray
{
public:
    explicit DynamicBitArray(MemoryLabel label = kMemDynamicArray) : m_Words(label) {}

    size_t size() const { return m_BitCount; }
    size_t word_count() const { return m_Words.size(); }
    bool empty() const { return m_BitCount == 0; }
    const uint32_t* words() const { return m_Words.data(); }

    bool test(size_t index) const { return (m_Words[index / 32] >> (index % 32) & 1u) != 0; }
    void set(size_t index, bool value = true)
    {
        const uint32_t mask = 1u << (index % 32);
        if (value)
            m_Words[index / 32] |= mask;
        else
            m_Words[index / 32] &= ~mask;
    }
    void reset(size_t index) { set(index, false); }

    void push_back(bool value)
    {
        resize(m_BitCount + 1, false);
        set(m_BitCount - 1, value);
    }

    // Grows with the new bits set or clear, or shrinks, dropping the bits past the new count.
    void resize(size_t count, bool newBits)
    {
        const size_t oldCount = m_BitCount;
        m_Words.resize((count + 31) / 32, 0u);
        m_BitCount = count;
        for (size_t index = oldCount; index < count; ++index)
            set(index, newBits);
        ClearUnusedBits();
    }

    void clear()
    {
        m_Words.clear();
        m_BitCount = 0;
    }

    // The lowest clear bit, or size() when every bit is set.
    size_t find_first_clear() const
    {
        for (size_t word = 0; word < m_Words.size(); ++word)
        {
            if (m_Words[word] == ~0u)
                continue;
            const size_t index = word * 32 + static_cast<size_t>(__builtin_ctz(~m_Words[word]));
            return index < m_BitCount ? index : m_BitCount;
        }
        return m_BitCount;
    }

private:
    void ClearUnusedBits()
    {
        if (m_BitCount % 32 != 0)
            m_Words[m_BitCount / 32] &= (1u << (m_BitCount % 32)) - 1u;
    }

    dynamic_array<uint32_t> m_Words;
    size_t m_BitCount = 0;
};
