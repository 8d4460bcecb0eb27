/*
 * Copies the given bytes into zero-filled storage and counts live buffers in an atomic, so the
 * count holds across threads.
 */
#include "Platform/Metal/MTLBuffer.h"

#include <atomic>
#include <cstring>

namespace
{
std::atomic<int> s_LiveBuffers{0};
} // namespace

MTLBuffer::MTLBuffer(const void* bytes, size_t length) : m_Bytes(length, 0)
{
    ++s_LiveBuffers;
    if (bytes != nullptr && length != 0)
        std::memcpy(m_Bytes.data(), bytes, length);
}

MTLBuffer::~MTLBuffer()
{
    --s_LiveBuffers;
}

int MTLBuffer::LiveCount()
{
    return s_LiveBuffers.load();
}
