#pragma once
#include "Platform/Enlighten/GeoStream.h"

#include <cstddef>
#include <cstdint>

class FileAccessor;

// The kit's stream over an open file (not owned), for one reader. Small reads are served from one 4096-byte
// block aligned to 4096 in the file; a read that does not fit one block goes straight to its destination and
// leaves the buffer as it was. A short read clears the good flag, answers the whole elements it got and
// leaves the position where it was. Writes gather in the same buffer and go out when a later write does not
// fit it, before a read refills the buffer, or when the stream is destroyed.
class OxlenGeoStream final : public Geo::IGeoStream
{
public:
    static constexpr uint64_t kBlockSize = 4096;

    explicit OxlenGeoStream(FileAccessor& file) : m_File(file) {}
    ~OxlenGeoStream() override;
    OxlenGeoStream(const OxlenGeoStream&) = delete;
    OxlenGeoStream& operator=(const OxlenGeoStream&) = delete;

    size_t Write(const void* source, size_t elementSize, size_t count) override;
    size_t Read(void* destination, size_t elementSize, size_t count) override;
    uint64_t GetPosition() const override { return m_Position; }
    // Never checked against the file's size.
    bool SetPosition(uint64_t position) override;
    bool IsEof() const override { return m_Eof; }
    bool IsOk() const override { return m_Good; }
    uint64_t GetSize() override;

    uint64_t BufferStart() const { return m_BufferStart; }
    uint64_t BufferFill() const { return m_BufferFill; }

private:
    bool InsideBuffer(uint64_t start, uint64_t length) const;
    bool FlushBuffer();

    FileAccessor& m_File;
    bool m_Good = true;
    bool m_Eof = false;
    uint64_t m_Position = 0;
    uint64_t m_BufferStart = 0;
    uint64_t m_BufferFill = 0;
    // Set while the buffer holds bytes written to it and not yet to the file: a read that refills the buffer
    // writes them out first, and a buffer of read bytes is dropped without writing.
    bool m_BufferHoldsWrites = false;
    uint8_t m_Buffer[kBlockSize];
};
