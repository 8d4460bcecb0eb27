#pragma once
#include <cstddef>
#include <cstdint>

// The download buffers of the web stream decoders (128 KB each): the process-wide pool "CacheDownloadBuffer"
// keeps up to 4 spares under its own mutex; it is made on first use and emptied at shutdown.
constexpr size_t kDownloadBufferSize = 131072;
constexpr size_t kSpareDownloadBuffers = 4;

// A spare buffer, else a new one.
uint8_t* AcquireDownloadBuffer();
// Back to the pool while it holds fewer than 4, else freed.
void ReleaseDownloadBuffer(uint8_t* buffer);
// Frees the spares.
void ClearDownloadBufferPool();
size_t GetSpareDownloadBufferCount();
