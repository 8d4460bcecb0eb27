#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <atomic>
#include <cstdint>

// The shared, reference-counted block behind the weak pointers to one target. The target holds the first
// reference and, when it is destroyed, clears its pointer and releases that reference; each weak pointer
// holds one more. The block is freed with its label when the last reference is released.
class WeakPtrSharedData
{
public:
    explicit WeakPtrSharedData(MemoryLabel label) : m_ReferenceCount(1), m_Label(label) {}
    virtual ~WeakPtrSharedData() = default;

    WeakPtrSharedData(const WeakPtrSharedData&) = delete;
    WeakPtrSharedData& operator=(const WeakPtrSharedData&) = delete;

    // The target type's operation: forget the target, which is being destroyed.
    virtual void ClearTarget() = 0;

    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst); }
    void Release();

    int32_t GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_seq_cst); }
    MemoryLabel GetLabel() const { return m_Label; }

private:
    std::atomic<int32_t> m_ReferenceCount;
    MemoryLabel m_Label;
};
