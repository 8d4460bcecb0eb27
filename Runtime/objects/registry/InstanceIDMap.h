#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"

#include <sparsehash/dense_hash_map>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <utility>

class Object;

// Robert Jenkins' 32-bit integer hash of the instance ID, taken as an unsigned value.
struct InstanceIDHash
{
    size_t operator()(int32_t instanceID) const
    {
        uint32_t h = static_cast<uint32_t>(instanceID);
        h = (h + 0x7ED55D16u) + (h << 12);
        h = (h ^ 0xC761C23Cu) ^ (h >> 19);
        h = (h + 0x165667B1u) + (h << 5);
        h = (h + 0xD3A2646Cu) ^ (h << 9);
        h = (h + 0xFD7046C5u) + (h << 3);
        h = (h ^ 0xB55A4F09u) ^ (h >> 16);
        return h;
    }
};

// The map's bucket storage: label STL, alignment 16. The hash table cannot continue without its
// buckets, so a failed request (already reported by the memory manager) throws.
template <typename T> struct InstanceIDMapAllocator
{
    using value_type = T;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = size_t;
    using difference_type = ptrdiff_t;

    template <typename U> struct rebind
    {
        using other = InstanceIDMapAllocator<U>;
    };

    InstanceIDMapAllocator() noexcept = default;
    template <typename U> InstanceIDMapAllocator(const InstanceIDMapAllocator<U>&) noexcept {}

    T* allocate(size_t count)
    {
        void* block = OXLEN_MALLOC_ALIGNED(kMemSTL, count * sizeof(T), 16);
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* pointer, size_t) noexcept { FreeLabelled(pointer, kMemSTL); }
    size_t max_size() const noexcept { return std::numeric_limits<size_t>::max() / sizeof(T); }

    template <typename U> bool operator==(const InstanceIDMapAllocator<U>&) const noexcept { return true; }
};

// The one map from instance ID to live object. Neither the empty key -1 nor the deleted key -2 is ever
// a valid instance ID (run-time IDs are even and below -10).
using InstanceIDMap = google::dense_hash_map<int32_t, Object*, InstanceIDHash, std::equal_to<int32_t>,
                                             InstanceIDMapAllocator<std::pair<const int32_t, Object*>>>;

constexpr int32_t kInstanceIDMapEmptyKey = -1;
constexpr int32_t kInstanceIDMapDeletedKey = -2;
constexpr size_t kInstanceIDMapExpectedEntries = 0x20000;
