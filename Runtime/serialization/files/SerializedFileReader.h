#pragma once
#include "Runtime/foundation/hash/GUID.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/serialization/ByteSwap.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads a metadata block held in memory, front to back. Swapped reads the other byte order: every value of
// 2, 4 or 8 bytes is swapped as a whole, hashes and GUIDs as four 32-bit words. Every read stays inside the
// block: a read that does not fit answers false and leaves the cursor where it was.
template <bool Swapped> class SerializedFileReader
{
public:
    SerializedFileReader(const uint8_t* begin, const uint8_t* end)
        : m_Begin(begin), m_Cursor(begin), m_End(end)
    {
    }

    template <typename T> bool Read(T& value)
    {
        if (Remaining() < sizeof(T))
            return false;
        std::memcpy(&value, m_Cursor, sizeof(T));
        m_Cursor += sizeof(T);
        if constexpr (Swapped)
            SwapEndianBytes(value);
        return true;
    }

    template <typename T> bool Skip()
    {
        T ignored;
        return Read(ignored);
    }

    bool ReadWords(uint32_t (&words)[4])
    {
        if (Remaining() < sizeof(words))
            return false;
        for (uint32_t& word : words)
            Read(word);
        return true;
    }

    bool Read(Hash128& hash)
    {
        uint32_t words[4];
        if (!ReadWords(words))
            return false;
        std::memcpy(hash.bytes, words, sizeof(words));
        return true;
    }

    bool Read(GUID& guid) { return ReadWords(guid.data); }

    // A text ended by NUL, or by the end of the block when no NUL comes first; the cursor steps past the NUL.
    void Read(EngineString& text)
    {
        if (Remaining() == 0)
        {
            text.clear();
            return;
        }
        const void* nul = std::memchr(m_Cursor, 0, Remaining());
        const uint8_t* stop = nul != nullptr ? static_cast<const uint8_t*>(nul) : m_End;
        text.assign(reinterpret_cast<const char*>(m_Cursor), static_cast<size_t>(stop - m_Cursor));
        m_Cursor = nul != nullptr ? stop + 1 : m_End;
    }

    void SkipString()
    {
        EngineString ignored;
        Read(ignored);
    }

    // Moves forward to the next multiple of 4 counted from the block's start; false when that lies past the
    // block's end.
    bool AlignFromStart()
    {
        size_t padding = (4 - static_cast<size_t>(m_Cursor - m_Begin) % 4) % 4;
        if (Remaining() < padding)
            return false;
        m_Cursor += padding;
        return true;
    }

    size_t Remaining() const { return static_cast<size_t>(m_End - m_Cursor); }
    // Whether count entries of at least the given size can still follow.
    bool CanHold(int32_t count, size_t minimumEntrySize) const
    {
        return count >= 0 && static_cast<uint64_t>(count) * minimumEntrySize <= Remaining();
    }

    // For readers of embedded structures (type trees) that advance the cursor themselves.
    const uint8_t*& Cursor() { return m_Cursor; }
    const uint8_t* End() const { return m_End; }

private:
    const uint8_t* m_Begin;
    const uint8_t* m_Cursor;
    const uint8_t* m_End;
};
