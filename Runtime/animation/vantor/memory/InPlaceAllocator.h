#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"

#include <cstdint>

namespace vantor::memory
{
// A bump allocator over one buffer its caller owns; nothing is ever freed through it.
class InPlaceAllocator final : public Allocator
{
public:
    InPlaceAllocator(void* buffer, size_t size)
        : m_Current(static_cast<uint8_t*>(buffer)), m_Start(static_cast<uint8_t*>(buffer)), m_Size(size)
    {
    }

    // The position rounded up to align; null (the position kept) when the request does not fit.
    void* Allocate(size_t size, size_t align) override;
    void Deallocate(void*) override {}

    const uint8_t* GetCurrent() const { return m_Current; }

private:
    uint8_t* m_Current;
    uint8_t* m_Start;
    size_t m_Size;
};
} // namespace vantor::memory
