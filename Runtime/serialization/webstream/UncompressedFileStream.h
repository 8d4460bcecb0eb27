#pragma once
#include "Runtime/serialization/webstream/FileStream.h"

// The body of an "OxlenRaw" stream: stored as it is, of the expected size the header gives (the complete
// size less the header's). Passed on as body bytes in pieces of up to 256 KB; its contained files are
// written into a "mem:/" folder that lives as long as the stream, each made before it is opened.
class UncompressedFileStream : public FileStream
{
public:
    static constexpr size_t kPieceSize = 256 * 1024;

    explicit UncompressedFileStream(int64_t expectedBodySize) : m_ExpectedSize(expectedBodySize) {}

    void Process(const uint8_t* bytes, size_t count) override;
    void Finish() override;
    FileStreamKind GetKind() const override { return kUncompressedFileStreamMemory; }
    int64_t GetTotalSize() const override { return m_ExpectedSize; }

protected:
    bool CreateCacheFolder() override { return CreateMemoryCacheFolder(); }
    bool CreateCacheFile(const EngineString& path, uint64_t size) override;

private:
    int64_t m_ExpectedSize;
};

// Writes the contained files into a temporary download-cache folder, moved into the entry's place of the
// cache key URL and version hash when the download is complete and its CRC passes.
class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    UncompressedFileStreamDiskCache(int64_t expectedBodySize, const EngineString& cacheKeyURL,
                                    const Hash128& versionHash)
        : UncompressedFileStream(expectedBodySize), m_CacheKeyURL(cacheKeyURL), m_VersionHash(versionHash)
    {
    }
    FileStreamKind GetKind() const override { return kUncompressedFileStreamDiskCache; }

protected:
    bool CreateCacheFolder() override { return CreateDiskCacheFolder(m_CacheKeyURL, m_VersionHash); }
    bool CreateCacheFile(const EngineString&, uint64_t) override { return true; }
    bool FinishCaching() override { return FinishDiskCaching(m_CacheKeyURL, m_VersionHash); }

private:
    EngineString m_CacheKeyURL;
    Hash128 m_VersionHash;
};
