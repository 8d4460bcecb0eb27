/*
 * Streams one file's bytes into another through a single heap block: the reader fills it, the
 * writer empties it, until the size taken at the start is reached. Failures leave by early return,
 * and the block's owner frees it on the way out.
 */
#include "Runtime/foundation/files/FileContentsCopy.h"

#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr uint64_t kCopyBlockSize = 65536;

struct CopyBuffer
{
    explicit CopyBuffer(uint64_t size) : bytes(OXLEN_MALLOC(kMemFile, size)) {}
    ~CopyBuffer() { OXLEN_FREE(kMemFile, bytes); }
    // Two owners of one block would free it twice.
    CopyBuffer(const CopyBuffer&) = delete;
    CopyBuffer& operator=(const CopyBuffer&) = delete;

    void* bytes;
};
} // namespace

bool CopyFileContents(const FilePathEntry& source, const FilePathEntry& destination)
{
    FileAccessor reader;
    FileAccessor writer;
    if (!reader.Open(source, kFileOpenRead) || !writer.Open(destination, kFileOpenWrite))
        return false;

    const uint64_t size = reader.Size();
    if (size == 0)
        return true;

    // A 200000-byte file gets a 65536-byte block: when reads fill it, three full rounds and one of
    // 3392 bytes.
    const uint64_t blockSize = std::min(size, kCopyBlockSize);
    CopyBuffer buffer(blockSize);
    if (buffer.bytes == nullptr)
        return false;

    uint64_t copied = 0;
    while (copied < size)
    {
        uint64_t read = 0;
        // A successful read of nothing also ends the copy, since the loop would make no progress
        // if the source had become shorter.
        if (!reader.Read(blockSize, buffer.bytes, read) || read == 0)
            return false;
        uint64_t written = 0;
        if (!writer.Write(read, buffer.bytes, written))
            return false;
        copied += written;
    }
    return writer.Close();
}
