#pragma once
#include "Runtime/serialization/webstream/FileStream.h"

// The body of an "OxlenWeb" stream: one LZMA stream behind a 13-byte header (5 property bytes, then a
// little-endian size whose low 32 bits are the expected decompressed size). Decompressed in pieces of up to
// 256 KB, each passed on as body bytes; the decoder is told to finish exactly at the expected end.
class CompressedFileStream : public FileStream
{
public:
    static constexpr size_t kLzmaHeaderSize = 13;
    static constexpr size_t kOutputPieceSize = 256 * 1024;

    ~CompressedFileStream() override;

    void Process(const uint8_t* bytes, size_t count) override;
    void Finish() override;
    void Cancel() override;
    int64_t GetTotalSize() const override { return m_ExpectedSize; }

protected:
    CompressedFileStream();

private:
    struct Decoder;

    void ReleaseDecoder();

    Decoder* m_Decoder = nullptr;
    int64_t m_ExpectedSize = 0;
    uint8_t* m_Output = nullptr;
    bool m_Started = false;
};

// Writes the contained files into a "mem:/" folder that lives as long as the stream.
class CompressedFileStreamMemory : public CompressedFileStream
{
public:
    CompressedFileStreamMemory() = default;
    FileStreamKind GetKind() const override { return kCompressedFileStreamMemory; }

protected:
    bool CreateCacheFolder() override { return CreateMemoryCacheFolder(); }
};

// Writes the contained files into a temporary download-cache folder, moved into the entry's place of the
// cache key URL and version hash when the download is complete and its CRC passes.
class CompressedFileStreamDiskCache : public CompressedFileStreamMemory
{
public:
    CompressedFileStreamDiskCache(const EngineString& cacheKeyURL, const Hash128& versionHash)
        : m_CacheKeyURL(cacheKeyURL), m_VersionHash(versionHash)
    {
    }
    FileStreamKind GetKind() const override { return kCompressedFileStreamDiskCache; }

protected:
    bool CreateCacheFolder() override { return CreateDiskCacheFolder(m_CacheKeyURL, m_VersionHash); }
    bool FinishCaching() override { return FinishDiskCaching(m_CacheKeyURL, m_VersionHash); }

private:
    EngineString m_CacheKeyURL;
    Hash128 m_VersionHash;
};
