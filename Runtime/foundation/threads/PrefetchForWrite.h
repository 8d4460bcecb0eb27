#pragma once

// Asks for the cache line at `address` in a state that can be written at once. Lines handed between threads
// (a job queue's records, a block released on another thread than its owner's) were last written on another
// core; a plain prefetch or load would fetch them shared, and the first store would then wait for the other
// copies to be dropped. x86-64 processors without the
// instruction treat it as a no-op.
inline void PrefetchForWrite(const void* address)
{
#if defined(__x86_64__)
    asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address, 1);
#endif
}

// The same for every line of an object of `size` bytes.
inline void PrefetchObjectForWrite(const void* address, unsigned size)
{
    const char* bytes = static_cast<const char*>(address);
    for (unsigned offset = 0; offset < size; offset += 64)
        PrefetchForWrite(bytes + offset);
}
