/*
 * Lets the sound kit read a web download as if it were a file. Open estimates the full size and
 * allocates a handle with a read position; Read and Seek move that position within the bytes that
 * have arrived, and Close frees the handle but not the stream. Open, Read and Seek hold the
 * stream's lock for as long as they use its partial data.
 */
#include "Runtime/Audio/clips/WebStreamFile.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/serialization/web/WWW.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
// What an open web-stream file reads from.
struct WebStreamFileHandle
{
    WWW* stream;
    unsigned int position;
    // Estimated once at open and not revised as the download grows; Seek uses it as a second upper
    // bound.
    unsigned int expectedSize;
};

class WebStreamLock
{
public:
    explicit WebStreamLock(WWW& stream) : m_Stream(stream) { m_Stream.LockPartialData(); }
    ~WebStreamLock() { m_Stream.UnlockPartialData(); }
    WebStreamLock(const WebStreamLock&) = delete;
    WebStreamLock& operator=(const WebStreamLock&) = delete;

private:
    WWW& m_Stream;
};

// Call with the stream's lock held. A negative size counts as zero, so it cannot turn into a huge
// unsigned count.
unsigned int DownloadedBytes(WWW& stream)
{
    const int32_t size = stream.GetPartialSize();
    return size > 0 ? static_cast<unsigned int>(size) : 0u;
}
} // namespace

FMOD_RESULT WebStreamFileOpen(const char* name, int, unsigned int* fileSize, void** handle, void** userData)
{
    // The name the sound was created with is the stream itself.
    auto* stream = reinterpret_cast<WWW*>(const_cast<char*>(name));
    if (stream == nullptr || fileSize == nullptr || handle == nullptr)
        return FMOD_ERR_INVALID_PARAMETER;
    const WebStreamLock lock(*stream);
    const unsigned int downloaded = DownloadedBytes(*stream);
    if (downloaded == 0)
        return FMOD_ERR_NOT_READY;
    // The expected size is the downloaded bytes over the progress; without a progress (or a size beyond 32
    // bits) it cannot be known yet.
    const double progress = stream->GetProgress();
    // Written as a negated comparison so that a NaN progress is turned away along with zero and
    // negative values.
    if (!(progress > 0.0))
        return FMOD_ERR_NOT_READY;
    // For example, 1000 bytes at a progress of 0.25 give an expected size of 4000.
    const double expected = static_cast<double>(downloaded) / progress;
    if (expected > static_cast<double>(std::numeric_limits<unsigned int>::max()))
        return FMOD_ERR_NOT_READY;
    const auto expectedSize = static_cast<unsigned int>(expected);
    *fileSize = expectedSize;
    *handle = OXLEN_NEW(WebStreamFileHandle, kMemAudio, WebStreamFileHandle{stream, 0, expectedSize});
    if (userData != nullptr)
        *userData = stream;
    return FMOD_OK;
}

FMOD_RESULT WebStreamFileClose(void* handle, void*)
{
    auto* file = static_cast<WebStreamFileHandle*>(handle);
    if (file == nullptr || file->stream == nullptr)
        return FMOD_ERR_INVALID_PARAMETER;
    OXLEN_DELETE(file, kMemAudio);
    return FMOD_OK;
}

FMOD_RESULT WebStreamFileRead(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void*)
{
    auto* file = static_cast<WebStreamFileHandle*>(handle);
    if (file == nullptr || file->stream == nullptr)
        return FMOD_ERR_INVALID_PARAMETER;
    const WebStreamLock lock(*file->stream);
    const unsigned int downloaded = DownloadedBytes(*file->stream);
    // Keeps the unsigned subtraction below from wrapping round.
    if (downloaded < file->position)
        return FMOD_ERR_NOT_READY;
    const unsigned int count = std::min(size, downloaded - file->position);
    if (count > 0)
        std::memcpy(buffer, file->stream->GetPartialData() + file->position, count);
    file->position += count;
    if (bytesRead != nullptr)
        *bytesRead = count;
    // A short read still delivers its bytes: with 1000 downloaded, position 900 and size 200, it
    // copies 100, moves to 1000 and reports the end of the file.
    return count < size ? FMOD_ERR_FILE_END : FMOD_OK;
}

FMOD_RESULT WebStreamFileSeek(void* handle, unsigned int position, void*)
{
    auto* file = static_cast<WebStreamFileHandle*>(handle);
    if (file == nullptr || file->stream == nullptr)
        return FMOD_ERR_INVALID_PARAMETER;
    const WebStreamLock lock(*file->stream);
    // Seeking exactly to the end of the downloaded bytes is allowed; a read there yields nothing
    // until more arrive.
    if (position > DownloadedBytes(*file->stream) || position > file->expectedSize)
        return FMOD_ERR_FILE_SEEK;
    file->position = position;
    return FMOD_OK;
}
