#pragma once
#include <cstddef>
#include <cstdint>

// The common base of every allocator the memory manager routes to, with its statistics.
class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name) : m_Name(name) {}
    virtual ~BaseAllocator() = default;
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, int alignment) = 0;
    virtual void* Reallocate(void* block, size_t size, int alignment) = 0;
    virtual void Deallocate(void* block) = 0;
    // True when the block was this allocator's and is now released.
    virtual bool TryDeallocate(void* block);
    virtual bool Owns(const void* block) const = 0;
    // The usable size recorded for the block.
    virtual size_t BlockSize(const void* block) const = 0;
    virtual bool IsUsableOnThisThread() const { return true; }
    virtual bool CheckIntegrity() { return true; }

    virtual size_t UsedBytes() const { return m_UsedBytes; }
    virtual size_t ReservedBytes() const { return m_ReservedBytes; }
    virtual size_t PeakUsedBytes() const { return m_PeakUsedBytes; }
    virtual size_t BookkeepingBytes() const { return m_BookkeepingBytes; }
    virtual int32_t AllocationCount() const { return m_AllocationCount; }

    virtual void AttachThread(BaseAllocator*) {}
    virtual void DetachThread() {}
    virtual void PerFrameUpdate() {}

    const char* GetName() const { return m_Name; }

protected:
    void UpdatePeak()
    {
        if (m_UsedBytes > m_PeakUsedBytes)
            m_PeakUsedBytes = m_UsedBytes;
    }

    const char* m_Name;
    int32_t m_AllocationCount = 0;
    size_t m_UsedBytes = 0;
    size_t m_ReservedBytes = 0;
    size_t m_PeakUsedBytes = 0;
    size_t m_BookkeepingBytes = 0;
};
