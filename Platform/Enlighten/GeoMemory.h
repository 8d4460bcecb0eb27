#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <cstddef>

namespace Geo
{
// The kit's allocator: every kit object and block goes through the installed one. The bookkeeping text names
// what a block is for; it is part of the call's shape and is not kept.
class IGeoMemoryAllocator
{
public:
    virtual ~IGeoMemoryAllocator() = default;
    // Null when the memory is not there.
    virtual void* AllocateAligned(size_t size, size_t alignment, const char* text) = 0;
    virtual void FreeAligned(void* block, const char* text) = 0;
};

// The engine's allocator for the kit: blocks under one memory label, null when a request cannot be met.
class AnsiAllocator final : public IGeoMemoryAllocator
{
public:
    explicit AnsiAllocator(MemoryLabel label) : m_Label(label) {}
    void* AllocateAligned(size_t size, size_t alignment, const char* text) override;
    void FreeAligned(void* block, const char* text) override;

private:
    MemoryLabel m_Label;
};

// Installs the kit's allocator (null uninstalls it).
void SetMemoryAllocator(IGeoMemoryAllocator* allocator);
IGeoMemoryAllocator* GetMemoryAllocator();

// Through the installed allocator: null without one or when the memory is not there; freeing null or without
// an allocator does nothing.
void* AlignedMalloc(size_t size, size_t alignment, const char* text);
void AlignedFree(void* block, const char* text);
} // namespace Geo
