#pragma once
// The kit's memory. Until Memory_Initialize sets hooks, the kit allocates from the C library; once they are
// set, every allocation of the kit whose type is in the hooks' mask goes through them (type 0, the kit's
// objects and bookkeeping, always does). libvorbis and the threads' own bookkeeping allocate inside their
// libraries.
#include "Platform/FMOD/FmodNumbers.h"

#include <cstddef>
#include <limits>
#include <new>

using FMOD_MEMORY_ALLOCCALLBACK = void* (*)(unsigned int size, FMOD_MEMORY_TYPE type);
using FMOD_MEMORY_REALLOCCALLBACK = void* (*)(void* pointer, unsigned int size, FMOD_MEMORY_TYPE type);
using FMOD_MEMORY_FREECALLBACK = void (*)(void* pointer, FMOD_MEMORY_TYPE type);

namespace FMOD
{
// Sets the hooks (all three, or none to go back to the C library) and the mask of the types they receive.
// No fixed pool is offered: a pool answers FMOD_ERR_NOT_OFFERED. While any block of the kit is allocated the
// hooks stay as they are (FMOD_ERR_ALREADY_INITIALISED), so no block is ever freed by another allocator.
FMOD_RESULT Memory_Initialize(void* pool, int poolLength, FMOD_MEMORY_ALLOCCALLBACK allocate,
                              FMOD_MEMORY_REALLOCCALLBACK reallocate, FMOD_MEMORY_FREECALLBACK free,
                              FMOD_MEMORY_TYPE typeMask);

// Null when the memory is not there (or the size does not fit the hooks' 32 bits).
void* KitAllocate(size_t size, FMOD_MEMORY_TYPE type);
void* KitReallocate(void* pointer, size_t size, FMOD_MEMORY_TYPE type);
void KitFree(void* pointer, FMOD_MEMORY_TYPE type);

// Base of the kit's objects: made and freed as kit memory of type 0.
class KitObject
{
public:
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* pointer);
    static void operator delete(void* pointer, const std::nothrow_t&) noexcept;
};

// A standard allocator over kit memory of type 0, for the kit's containers.
template <class T> class KitAllocator
{
public:
    using value_type = T;
    KitAllocator() = default;
    template <class U> KitAllocator(const KitAllocator<U>&) {}
    T* allocate(size_t count)
    {
        if (count > std::numeric_limits<size_t>::max() / sizeof(T))
            throw std::bad_alloc();
        void* block = KitAllocate(count * sizeof(T), FMOD_MEMORY_OTHER);
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* pointer, size_t) { KitFree(pointer, FMOD_MEMORY_OTHER); }
    template <class U> bool operator==(const KitAllocator<U>&) const { return true; }
};

// A growable buffer of plain values in kit memory of one type. Growing fails softly (false), leaving the
// values in place.
template <class T> class KitBuffer
{
public:
    explicit KitBuffer(FMOD_MEMORY_TYPE type) : m_Type(type) {}
    KitBuffer(const KitBuffer&) = delete;
    KitBuffer& operator=(const KitBuffer&) = delete;
    ~KitBuffer() { KitFree(m_Values, m_Type); }

    bool Reserve(size_t count)
    {
        if (count <= m_Capacity)
            return true;
        if (count > std::numeric_limits<size_t>::max() / sizeof(T))
            return false;
        void* grown = KitReallocate(m_Values, count * sizeof(T), m_Type);
        if (!grown)
            return false;
        m_Values = static_cast<T*>(grown);
        m_Capacity = count;
        return true;
    }
    // Sets the count (within the capacity).
    void SetSize(size_t count) { m_Size = count <= m_Capacity ? count : m_Capacity; }
    T* Data() { return m_Values; }
    const T* Data() const { return m_Values; }
    size_t Size() const { return m_Size; }
    size_t Capacity() const { return m_Capacity; }

private:
    FMOD_MEMORY_TYPE m_Type;
    T* m_Values = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};
} // namespace FMOD
