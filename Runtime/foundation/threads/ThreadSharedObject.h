#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"

#include <atomic>
#include <cstdint>

// An object shared between threads by reference counting. It starts with one reference; the last Release
// destroys it and frees it with the label it was made under (OXLEN_NEW with that label).
class ThreadSharedObject
{
public:
    explicit ThreadSharedObject(MemoryLabel label) : m_ReferenceCount(1), m_Label(label) {}
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

    void AddReference() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }

    void Release() { Release(m_Label); }
    // As Release, freeing under the label the caller names (the label its kind of data is made under).
    void Release(MemoryLabel label)
    {
        if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            DeleteObjectLabelled(this, label);
    }

    int32_t ReferenceCount() const { return m_ReferenceCount.load(std::memory_order_acquire); }
    MemoryLabel GetMemoryLabel() const { return m_Label; }

protected:
    virtual ~ThreadSharedObject() = default;

private:
    template <typename T> friend void DeleteObjectLabelled(T* object, MemoryLabel label);

    std::atomic<int32_t> m_ReferenceCount;
    MemoryLabel m_Label;
};
