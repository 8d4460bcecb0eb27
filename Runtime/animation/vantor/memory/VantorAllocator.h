#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/foundation/memory/MemoryLabels.h"

namespace vantor::memory
{
// Forwards to the engine's labelled heap under one memory label; what it hands out must be given back
// through an allocator of the same label.
class VantorAllocator final : public Allocator
{
public:
    explicit VantorAllocator(MemoryLabel label) : m_Label(label) {}

    void* Allocate(size_t size, size_t align) override;
    void Deallocate(void* pointer) override;

    MemoryLabel GetLabel() const { return m_Label; }

private:
    MemoryLabel m_Label;
};
} // namespace vantor::memory
