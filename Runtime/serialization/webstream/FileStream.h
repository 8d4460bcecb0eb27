#pragma once
#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// One file of a web bundle stream's file table.
struct FileStreamEntry
{
    // The entry's path name, normalised.
    EngineString name;
    // The written file's full path in the cache folder; empty until the file is complete.
    EngineString path;
    // Offsets in body bytes: [start, end).
    uint64_t start = 0;
    uint64_t end = 0;
};

// The kinds of stream, as GetKind answers them.
enum FileStreamKind : int32_t
{
    kCompressedFileStreamMemory = 0,
    kCompressedFileStreamDiskCache = 1,
    kUncompressedFileStreamMemory = 2,
    kUncompressedFileStreamDiskCache = 3,
};

// The body of a web bundle stream turned into files: the kinds decode their body (LZMA or stored) and pass
// the body bytes, in order, to ProcessBody, which reads the file table from the first bytes, makes the cache
// folder, writes every contained file into it and runs the CRC over the files' bytes. The destinations (a
// "mem:/" folder, or a download-cache folder moved into place once complete) are the kinds'
// CreateCacheFolder, CreateCacheFile and FinishCaching.
//
// The body is processed on one thread (the decoder's); the file table is read by others under its mutex, and
// the processed size through an atomic. Errors are kept as a text (empty while all is well); once set,
// processing stops. Destruction removes what the stream wrote unless it moved its folder away.
class FileStream
{
public:
    virtual ~FileStream();

    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Hands the stream the next stored body bytes.
    virtual void Process(const uint8_t* bytes, size_t count) = 0;
    // The download is complete: checks the CRC and finishes caching.
    virtual void Finish() = 0;
    virtual void Cancel();
    virtual FileStreamKind GetKind() const = 0;
    // The body's expected size and the body bytes processed so far.
    virtual int64_t GetTotalSize() const = 0;
    int64_t GetProcessedSize() const { return m_ProcessedSize.load(); }

    // Appends an entry to the file table (the table's reader holds the file-table mutex).
    void AddFile(const EngineString& name, uint64_t start, uint64_t end);
    std::vector<FileStreamEntry>& GetFileTable() { return m_FileTable; }
    Mutex& GetFileTableMutex() { return m_FileTableMutex; }

    bool HasError() const { return !m_Error.empty(); }
    const EngineString& GetError() const { return m_Error; }
    void SetError(const EngineString& error) { m_Error = error; }
    void ClearError() { m_Error.clear(); }

    // The CRC-32 the files' bytes must have; 0 checks nothing.
    void SetProvidedCRC(uint32_t crc) { m_ProvidedCRC = crc; }
    bool IsCancelled() const { return m_Cancelled.load(); }
    const EngineString& GetCacheFolder() const { return m_CacheFolder; }
    // The bytes written into the cache folder (files and "__info").
    uint64_t GetBytesWritten() const { return m_BytesWritten; }

protected:
    FileStream() = default;

    // Body bytes [position, position + count): accumulated until the file table reads, then written into
    // every contained file they overlap.
    void ProcessBody(const uint8_t* bytes, size_t count, uint64_t position);
    // The CRC check of Finish: false (with the mismatch error) when a provided CRC differs.
    bool CheckCRC();

    virtual bool CreateCacheFolder() = 0;
    // Makes the file before it is opened for writing; the kinds that let the open make it answer true.
    virtual bool CreateCacheFile(const EngineString& path, uint64_t size);
    virtual bool FinishCaching() { return true; }

    // The destinations' parts the kinds share.
    bool CreateMemoryCacheFolder();
    bool CreateDiskCacheFolder(const EngineString& cacheKeyURL, const Hash128& versionHash);
    bool FinishDiskCaching(const EngineString& cacheKeyURL, const Hash128& versionHash);

    std::atomic<int64_t> m_ProcessedSize{0};

private:
    void StartContainedFiles();
    void WriteContainedFiles(const uint8_t* bytes, size_t count, uint64_t position);
    void RemoveCacheFolder();

    std::vector<FileStreamEntry> m_FileTable;
    Mutex m_FileTableMutex;
    EngineString m_Error;
    uint32_t m_ProvidedCRC = 0;
    uint32_t m_RunningCRC = 0;
    std::atomic<bool> m_Cancelled{false};

    EngineString m_CacheFolder;
    File m_DataFile;
    File m_LockFile;
    EngineString m_OpenFileName;
    uint64_t m_BytesWritten = 0;
    bool m_FileTableComplete = false;
    std::vector<uint8_t> m_FileTableBytes;
};

struct WebStreamHeader;

// The stream of a parsed header's kind, made under the File label: "OxlenWeb" compressed, "OxlenRaw" stored
// (expecting the complete size less the header's, or nothing for versions without a complete size), into the
// download cache when a cache key URL is given, else into memory.
FileStream* CreateFileStream(const WebStreamHeader& header, const EngineString& cacheKeyURL,
                             const Hash128& versionHash);
