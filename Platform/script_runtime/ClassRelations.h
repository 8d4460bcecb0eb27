#pragma once
#include <atomic>
#include <cstdint>

// Counts the changes of classes' parents and interfaces and the classes freed: what IsSubclassOf remembers
// holds only under the count it was found at.
inline std::atomic<uint32_t> g_ClassRelationsCount{0};

// To be called after a class's parent or interfaces changed and when a class is freed.
inline void NoteClassRelationsChanged()
{
    g_ClassRelationsCount.fetch_add(1, std::memory_order_relaxed);
}
