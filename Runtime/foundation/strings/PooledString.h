#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <cstdint>

// A shared read-only text. It points either into the common string pool (never counted, never freed) or at
// a heap copy preceded by a 32-bit header: reference count in the low 16 bits, memory label in the high 16
// bits. Counts change atomically, so copies may be shared and released across threads; changing one value
// is not atomic as a whole. The empty value points at the pool's empty text.
class PooledString
{
public:
    PooledString() noexcept;
    PooledString(const PooledString& other) noexcept;
    PooledString& operator=(const PooledString& other) noexcept;
    ~PooledString() { Release(); }

    // Points at the pool's copy of the text when the pool holds it, else at a new heap copy under the label.
    // A null text sets the empty value.
    void Set(const char* text, MemoryLabel label);

    // Shares the other's text.
    void Assign(const PooledString& other) noexcept;

    // Drops this value's share; the text becomes null until set again.
    void Release() noexcept;

    // Releases, then points at the pool's empty text.
    void Clear() noexcept;

    const char* c_str() const noexcept { return m_Text; }

private:
    const char* m_Text;
};
