#pragma once
#include "Runtime/serialization/downloadcache/DownloadCache.h"

#include <chrono>
#include <thread>

// Waits up to 10 s for the cache's index thread to end, so that its scan neither races a test's files nor
// outlives the file system; whether the index is ready.
inline bool WaitForDownloadCacheIndex(const DownloadCache& cache)
{
    for (int attempt = 0; attempt < 2000 && !cache.IsIndexReady(); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return cache.IsIndexReady();
}
