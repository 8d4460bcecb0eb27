/*
 * Copies written blob bytes to an aligned address, keeping the caller's storage record in step
 * with what is allocated.
 */
#include "Runtime/animation/vantor/blob/BlobCopy.h"

#include <cstring>

namespace vantor
{
void* PlaceBlobBytes(const dynamic_array<uint8_t>& bytes, memory::Allocator& allocator,
                     BlobCopyStorage& storage)
{
    constexpr size_t kCopyAlignment = 16;
    size_t length = bytes.size();
    if (storage.start != nullptr)
    {
        uintptr_t start = reinterpret_cast<uintptr_t>(storage.start);
        uintptr_t aligned = memory::AlignUp(start, kCopyAlignment);
        // Testing the padding first keeps the unsigned subtraction from wrapping. A start 8 bytes
        // past a boundary with size 64 leaves room for 56.
        if (aligned - start <= storage.size && length <= storage.size - (aligned - start))
        {
            std::memcpy(reinterpret_cast<void*>(aligned), bytes.data(), length);
            return reinterpret_cast<void*>(aligned);
        }
        allocator.Deallocate(storage.start);
        // Cleared so that a refused allocation below leaves no dangling start.
        storage = {};
    }
    void* copy = allocator.Allocate(length, kCopyAlignment);
    if (copy == nullptr)
        return nullptr;
    std::memcpy(copy, bytes.data(), length);
    storage = {copy, length};
    return copy;
}
} // namespace vantor
