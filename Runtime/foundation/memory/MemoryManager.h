#pragma once
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

// Allocation options: bit 0 lets a request fail silently (no out-of-memory report).
enum AllocateOptions : int32_t
{
    kAllocateOptionNone = 0,
    kAllocateOptionReturnNullIfOutOfMemory = 1,
};

// Every alignment is raised to a multiple of 16 (alignments below 16, 0 included, become 16).
constexpr uint32_t kDefaultMemoryAlignment = 16;
uint32_t RoundAlignment(uint32_t alignment);

// The labelled entry points used by all engine code. The source file text is empty throughout the
// engine; the line is the caller's.
void* AllocateLabelled(size_t size, uint32_t alignment, MemoryLabel label, int32_t options, const char* file, int32_t line);
void* ReallocateLabelled(void* pointer, size_t size, uint32_t alignment, MemoryLabel label, int32_t options, const char* file,
                         int32_t line);
void FreeLabelled(void* pointer, MemoryLabel label);
void* NewLabelled(uint64_t size, MemoryLabel label, bool unused, uint32_t alignment, const char* file, int32_t line);
void DeleteLabelled(void* pointer, MemoryLabel label, bool unused = false) noexcept;

// Constructs a T in labelled storage; DeleteObjectLabelled runs the destructor and frees it.
template <typename T, typename... Args>
T* NewObjectLabelled(MemoryLabel label, int32_t line, Args&&... args)
{
    void* storage = NewLabelled(sizeof(T), label, false, alignof(T), "", line);
    if (storage == nullptr)
        return nullptr;
    return new (storage) T(std::forward<Args>(args)...);
}

template <typename T>
void DeleteObjectLabelled(T* object, MemoryLabel label)
{
    if (object == nullptr)
        return;
    object->~T();
    DeleteLabelled(object, label);
}

#define OXLEN_MALLOC(label, size) AllocateLabelled((size), kDefaultMemoryAlignment, (label), 0, "", __LINE__)
#define OXLEN_MALLOC_ALIGNED(label, size, align) AllocateLabelled((size), (align), (label), 0, "", __LINE__)
#define OXLEN_REALLOC(label, pointer, size) ReallocateLabelled((pointer), (size), kDefaultMemoryAlignment, (label), 0, "", __LINE__)
#define OXLEN_FREE(label, pointer) FreeLabelled((pointer), (label))
#define OXLEN_NEW(T, label, ...) NewObjectLabelled<T>((label), __LINE__ __VA_OPT__(, ) __VA_ARGS__)
#define OXLEN_DELETE(pointer, label) DeleteObjectLabelled((pointer), (label))
