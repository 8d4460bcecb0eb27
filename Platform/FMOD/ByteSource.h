#pragma once
// Bytes a decoder reads: a window of a file, a window of another source, or memory. Reads never reach
// outside the source's size.
#include "Platform/FMOD/FmodNumbers.h"
#include "Platform/FMOD/Memory.h"

#include <cstddef>
#include <cstdint>

namespace FMOD
{
class ByteSource : public KitObject
{
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Reads min(size, Size() - offset) bytes at offset into buffer and reports how many it read. Answers
    // FMOD_ERR_FILE_READ when the bytes the source claims cannot all be read.
    virtual FMOD_RESULT ReadAt(uint64_t offset, void* buffer, size_t size, size_t& bytesRead) = 0;

    // ReadAt that must fill the buffer: a short read is FMOD_ERR_UNSUPPORTED_FORMAT (the data ends early).
    FMOD_RESULT ReadExactly(uint64_t offset, void* buffer, size_t size);
};

// A read position in a source that outlives it, for the decoding libraries that read through callbacks.
class SourceCursor
{
public:
    explicit SourceCursor(ByteSource& source) : m_Source(source) {}
    // Up to size bytes from the position on, which moves past them. False when the source fails; the
    // failure is kept until a read succeeds.
    bool Read(void* buffer, size_t size, size_t& bytesRead);
    // Moves to offset from the start (SEEK_SET), the position (SEEK_CUR) or the end (SEEK_END); false, and
    // the position kept, for a place outside the source.
    bool Seek(int64_t offset, int whence);
    uint64_t Position() const { return m_Position; }
    uint64_t Size() const { return m_Source.Size(); }
    ByteSource& Source() { return m_Source; }
    // A decoder's answer to data it cannot use: the source's failure (a failed read, a file not ready yet),
    // else damaged data.
    FMOD_RESULT Failure() const { return m_Failure != FMOD_OK ? m_Failure : FMOD_ERR_UNSUPPORTED_FORMAT; }

private:
    ByteSource& m_Source;
    uint64_t m_Position = 0;
    FMOD_RESULT m_Failure = FMOD_OK;
};

// Bytes of memory that outlives the source.
class MemorySource final : public ByteSource
{
public:
    MemorySource(const void* bytes, size_t size) : m_Bytes(static_cast<const uint8_t*>(bytes)), m_Size(size)
    {
    }
    uint64_t Size() const override { return m_Size; }
    FMOD_RESULT ReadAt(uint64_t offset, void* buffer, size_t size, size_t& bytesRead) override;

private:
    const uint8_t* m_Bytes;
    size_t m_Size;
};

// A range of another source that outlives it; the range lies within the source.
class WindowSource final : public ByteSource
{
public:
    WindowSource(ByteSource& inner, uint64_t offset, uint64_t size)
        : m_Inner(inner), m_Offset(offset), m_Size(size)
    {
    }
    uint64_t Size() const override { return m_Size; }
    FMOD_RESULT ReadAt(uint64_t offset, void* buffer, size_t size, size_t& bytesRead) override;

private:
    ByteSource& m_Inner;
    uint64_t m_Offset;
    uint64_t m_Size;
};

// Reads ahead of a source that outlives it, through one buffer of stream file memory: a stream's decoder
// asks for small pieces, the file is read in buffer-sized blocks.
class ReadAheadSource final : public ByteSource
{
public:
    ReadAheadSource(ByteSource& inner) : m_Inner(inner) {}
    // False when the buffer cannot be allocated.
    bool Allocate(size_t bufferSize);
    uint64_t Size() const override { return m_Inner.Size(); }
    FMOD_RESULT ReadAt(uint64_t offset, void* buffer, size_t size, size_t& bytesRead) override;

private:
    ByteSource& m_Inner;
    KitBuffer<uint8_t> m_Buffer{FMOD_MEMORY_STREAM_FILE};
    uint64_t m_BufferStart = 0;
};
} // namespace FMOD
