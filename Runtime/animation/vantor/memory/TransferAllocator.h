#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"

namespace vantor::memory
{
// The allocator a transfer takes blob targets and blob arrays from while it reads. The transfer kinds belong
// to serialization, which lies below this library and cannot hold the runtime's allocator, so the object
// being read attaches its allocator to the reads it runs on this thread for the life of a scope. Scopes nest;
// without one, blob reads have no allocator and leave their arrays empty.
class ScopedTransferAllocator
{
public:
    explicit ScopedTransferAllocator(Allocator* allocator);
    ~ScopedTransferAllocator();

    ScopedTransferAllocator(const ScopedTransferAllocator&) = delete;
    ScopedTransferAllocator& operator=(const ScopedTransferAllocator&) = delete;

private:
    Allocator* m_Previous;
};

// The allocator of the innermost scope on this thread, or null.
Allocator* GetTransferAllocator();
} // namespace vantor::memory
