#pragma once
#include <cstddef>

namespace vantor::memory
{
// The allocator every record of the animation runtime is obtained through. It holds no data and has exactly
// two virtual operations; there is no virtual destructor, so allocators are destroyed through their own type.
class Allocator
{
public:
    // Memory of the size aligned to align (a power of two), or null.
    virtual void* Allocate(size_t size, size_t align) = 0;
    virtual void Deallocate(void* pointer) = 0;

protected:
    Allocator() = default;
    ~Allocator() = default;
    Allocator(const Allocator&) = default;
    Allocator& operator=(const Allocator&) = default;
};

// Rounds a value up to a multiple of align (a power of two).
constexpr size_t AlignUp(size_t value, size_t align)
{
    return (value + align - 1) & ~(align - 1);
}
} // namespace vantor::memory
