/*
 * Keeps one current allocator per thread; a scope saves the previous one and restores it on exit,
 * so scopes must end in reverse order.
 */
#include "Runtime/animation/vantor/memory/TransferAllocator.h"

namespace vantor::memory
{
namespace
{
thread_local Allocator* t_TransferAllocator = nullptr;
}

ScopedTransferAllocator::ScopedTransferAllocator(Allocator* allocator) : m_Previous(t_TransferAllocator)
{
    t_TransferAllocator = allocator;
}

ScopedTransferAllocator::~ScopedTransferAllocator()
{
    t_TransferAllocator = m_Previous;
}

Allocator* GetTransferAllocator()
{
    return t_TransferAllocator;
}
} // namespace vantor::memory
