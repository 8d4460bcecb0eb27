#pragma once
#include <atomic>
#include <cstdint>

namespace vantor
{
// The self-relative pointer of the runtime's data blobs: a signed 64-bit offset from the field's own address
// to the target (0 for null), then a cached absolute pointer that every set and every resolve leaves equal to
// the target and nothing reads to reach it. A blob copied byte for byte to another address therefore keeps
// every target. Copying one field by value would break that, so a blob moves only as a whole (CopyBlob, the
// blob writer). A resolve stores the cached pointer only when it differs: the shared read-only blobs
// (controller, clip and avatar constants) are resolved by the jobs of many Animators at once, and storing the
// same word on every resolve made each of their lines travel between the cores on every read. Two jobs can
// still resolve one field of a freshly copied blob at once, so the word is loaded and stored as a relaxed
// atomic: race-free, and on x86-64 the same plain moves.
template <typename T> class OffsetPtr
{
public:
    using element_type = T;

    OffsetPtr() = default;
    OffsetPtr(const OffsetPtr&) = delete;
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    T* Get() const
    {
        T* target =
            m_Offset == 0
                ? nullptr
                : reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(this) + static_cast<uintptr_t>(m_Offset));
        std::atomic_ref<T*> cached(m_Cached);
        if (cached.load(std::memory_order_relaxed) != target)
            cached.store(target, std::memory_order_relaxed);
        return target;
    }

    void Set(T* target)
    {
        m_Offset = target == nullptr ? 0
                                     : static_cast<int64_t>(reinterpret_cast<uintptr_t>(target) -
                                                            reinterpret_cast<uintptr_t>(this));
        std::atomic_ref<T*>(m_Cached).store(target, std::memory_order_relaxed);
    }

    bool IsNull() const { return m_Offset == 0; }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](size_t index) const { return Get()[index]; }

private:
    int64_t m_Offset = 0;
    alignas(std::atomic_ref<T*>::required_alignment) mutable T* m_Cached = nullptr;
};
static_assert(sizeof(OffsetPtr<int>) == 16);
} // namespace vantor
