#pragma once
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/serialization/webstream/FileStream.h"
#include "Runtime/serialization/webstream/WebStreamHeader.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>

// Turns a downloading web bundle stream into files. The web request feeds the downloaded bytes in order
// (Feed); they queue in 128 KB buffers (at most 9 in flight) that the thread "WebStreamDecompression" hands
// to the stream of the header's kind; once per frame the main thread counts the levels of the stream that are
// complete (Update). The decoder is reference counted; the last release destroys it.
//
// Errors are kept as a text: "Invalid Oxlen Web File (Can't parse header).", "Bad file length." or the
// stream's own, with the failed flag.
class WebStreamDecoder
{
public:
    static constexpr int32_t kMaximumBuffersInFlight = 9;
    static constexpr double kPollSeconds = 0.05;

    // An empty cache key URL keeps the files in memory; a CRC of 0 checks nothing. Starts the thread and
    // joins the process-wide list with a reference count of 1.
    WebStreamDecoder(const EngineString& cacheKeyURL, const Hash128& versionHash, uint32_t crc);

    // Holders release it instead; the last release destroys it: raises the quit flag and joins the thread,
    // destroys the stream (which removes what it wrote unless it moved it into the cache) and releases the
    // queued buffers.
    ~WebStreamDecoder();

    WebStreamDecoder(const WebStreamDecoder&) = delete;
    WebStreamDecoder& operator=(const WebStreamDecoder&) = delete;

    // Made with OXLEN_NEW under the File label.
    void Retain();
    // The release that drops the count from 1 takes the decoder off the list and destroys it.
    void Release();

    // The next downloaded bytes, in order; downloadComplete with the last ones.
    void Feed(const uint8_t* bytes, size_t count, bool downloadComplete);
    // Failed, or (when no CRC is checked or the decoder has finished) streamable.
    bool IsDone() const;
    // Main thread, once per frame: counts the complete levels.
    void Update();
    // Waits for the thread to end, then updates once.
    void WaitAndUpdate();

    void SetThreadPriority(ThreadPriority priority) { m_Thread.SetPriority(priority); }
    // With it set, the frame update of an in-memory stream registers its finished files: serialized files are
    // attached to the persistent manager under their names, the others redirected from "archive:/" names.
    // Nothing in the engine sets it: bundles reach the files through the stream's file table.
    void SetLoadIntoPersistentManager(bool load) { m_LoadIntoPersistentManager = load; }

    bool IsFailed() const { return m_Failed.load(); }
    bool IsFinished() const { return m_Finished.load(); }
    bool IsStreamable() const { return m_Streamable.load(); }
    bool IsHeaderParsed() const { return m_HeaderParsed.load(); }
    // Read once the decoder has failed.
    const EngineString& GetError() const { return m_Error; }
    int32_t GetCompleteLevelCount() const { return m_CompleteLevels; }
    // Read once the header is parsed.
    const WebStreamHeader& GetHeader() const { return m_Header; }
    // None until the header has been parsed; its file table is read under its mutex.
    FileStream* GetStream() const { return m_Stream; }
    int32_t GetBuffersInFlight() const { return m_BuffersInFlight.load(); }
    size_t GetBytesHandedToStream() const { return m_BytesHandedToStream.load(); }

private:
    struct QueuedBuffer
    {
        uint8_t* bytes;
        size_t fill;
    };

    friend void UpdateAllWebStreamDecoders();
    friend void ShutdownWebStreamDecoders();

    static void* DecompressionThread(void* decoder);
    void RunDecompression();
    bool ProcessBuffer(const uint8_t* bytes, size_t count);
    void CreateStream();
    void DestroyStream();
    void Fail(const EngineString& error);
    // The length check and Finish, once, and only once a stream exists.
    void FinishDownload();
    uint8_t* AcquireBuffer();
    void ReleaseBuffer(uint8_t* buffer);
    void UpdateLocked();
    void RegisterFinishedFiles();

    int32_t m_ReferenceCount = 1;
    bool m_InList = false;
    EngineString m_CacheKeyURL;
    Hash128 m_VersionHash;
    uint32_t m_CRC;

    std::atomic<int32_t> m_BuffersInFlight{0};
    int32_t m_CompleteLevels = 0;
    std::atomic<size_t> m_BytesHandedToStream{0};
    std::atomic<bool> m_Streamable{false};
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_DownloadComplete{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Failed{false};
    // Set by the feeder that processes a whole stored download itself: the thread leaves it the end work.
    std::atomic<bool> m_ProcessedByFeeder{false};
    std::atomic<bool> m_DownloadFinishStarted{false};
    bool m_AnythingFed = false;
    bool m_LoadIntoPersistentManager = false;
    EngineString m_Error;
    WebStreamHeader m_Header;

    Thread m_Thread;
    FileStream* m_Stream = nullptr;
    std::deque<QueuedBuffer> m_Queue;
    Mutex m_QueueMutex;
};

// Updates every listed decoder (the player loop's web stream step).
void UpdateAllWebStreamDecoders();
// Shutdown: every listed decoder's thread is stopped and joined, the list emptied, the download buffer pool
// and the shared LZMA dictionary freed.
void ShutdownWebStreamDecoders();
// The decoders in the list, for tests.
size_t GetListedWebStreamDecoderCount();
