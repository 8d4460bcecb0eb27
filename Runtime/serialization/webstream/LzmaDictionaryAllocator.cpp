/*
 * Serves the LZMA decoders' memory, lending one kept buffer to a single decoder at a time. The
 * buffer's address is what tells it apart on release, and one mutex guards both the pointer and
 * the held flag.
 */
#include "Runtime/serialization/webstream/LzmaDictionaryAllocator.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Mutex.h"

namespace
{
struct SharedDictionary
{
    Mutex mutex;
    void* buffer = nullptr;
    bool held = false;
};

SharedDictionary& Dictionary()
{
    static SharedDictionary dictionary;
    return dictionary;
}
} // namespace

void* AllocateForLzma(size_t size)
{
    if (size == kSharedLzmaDictionarySize)
    {
        SharedDictionary& dictionary = Dictionary();
        ScopedMutexLock lock(dictionary.mutex);
        if (!dictionary.held)
        {
            if (dictionary.buffer == nullptr)
                dictionary.buffer = OXLEN_MALLOC(kMemFile, size);
            // If the allocation failed, the flag stays false and the request falls through to the
            // ordinary allocation below.
            dictionary.held = dictionary.buffer != nullptr;
            if (dictionary.held)
                return dictionary.buffer;
        }
    }
    return OXLEN_MALLOC(kMemFile, size);
}

void FreeForLzma(void* address)
{
    if (address == nullptr)
        return;
    SharedDictionary& dictionary = Dictionary();
    {
        ScopedMutexLock lock(dictionary.mutex);
        if (address == dictionary.buffer)
        {
            // Only the flag changes: the buffer stays allocated for the next decoder.
            dictionary.held = false;
            return;
        }
    }
    OXLEN_FREE(kMemFile, address);
}

bool IsSharedLzmaDictionaryHeld()
{
    SharedDictionary& dictionary = Dictionary();
    ScopedMutexLock lock(dictionary.mutex);
    return dictionary.held;
}

void FreeSharedLzmaDictionary()
{
    SharedDictionary& dictionary = Dictionary();
    ScopedMutexLock lock(dictionary.mutex);
    // A held buffer is left alone, since a decoder is still using it; a later call can free it
    // once it is released.
    if (dictionary.held || dictionary.buffer == nullptr)
        return;
    OXLEN_FREE(kMemFile, dictionary.buffer);
    dictionary.buffer = nullptr;
}
