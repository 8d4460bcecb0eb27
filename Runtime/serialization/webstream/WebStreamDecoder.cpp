/*
 * Carries downloaded bytes from the feeding caller through a queue to the decoder's own thread,
 * which parses the header, creates the file stream and passes it the body. Feed raises
 * m_DownloadComplete after the last bytes are queued; the thread then empties the queue, checks
 * the length and finishes the stream. A stored download that arrives whole skips the queue and
 * takes the same steps on the caller's thread. Update turns the stream's processed size into
 * complete levels, without which a decoder never becomes streamable. The list mutex covers changes
 * of the stream pointer, the queue mutex the queue, and atomics carry the state flags.
 */
#include "Runtime/serialization/webstream/WebStreamDecoder.h"

#include "Runtime/foundation/files/AssetBundleFileSystem.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/serialization/bundles/AssetBundle.h"
#include "Runtime/serialization/persistent/PersistentManager.h"
#include "Runtime/serialization/webstream/DownloadBufferPool.h"
#include "Runtime/serialization/webstream/LzmaDictionaryAllocator.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// The process-wide list of decoders; its mutex also guards reference counts and the streams' creation and
// destruction.
struct DecoderList
{
    Mutex mutex;
    std::vector<WebStreamDecoder*> decoders;
};

DecoderList& Decoders()
{
    static DecoderList list;
    return list;
}

void RemoveFromList(std::vector<WebStreamDecoder*>& decoders, WebStreamDecoder* decoder)
{
    decoders.erase(std::remove(decoders.begin(), decoders.end(), decoder), decoders.end());
}
} // namespace

WebStreamDecoder::WebStreamDecoder(const EngineString& cacheKeyURL, const Hash128& versionHash, uint32_t crc)
    : m_CacheKeyURL(cacheKeyURL), m_VersionHash(versionHash), m_CRC(crc)
{
    m_Thread.SetName("WebStreamDecompression");
    // Started in the body, when all members are initialised, because the thread uses the queue,
    // its mutex and the stream pointer.
    m_Thread.Run(&DecompressionThread, this);
    DecoderList& list = Decoders();
    ScopedMutexLock lock(list.mutex);
    list.decoders.push_back(this);
    m_InList = true;
}

WebStreamDecoder::~WebStreamDecoder()
{
    // The thread uses the stream and the queue, so it has to end before either is torn down.
    m_Thread.Join(true);
    DestroyStream();
    ScopedMutexLock lock(m_QueueMutex);
    for (QueuedBuffer& buffer : m_Queue)
        ReleaseBuffer(buffer.bytes);
    m_Queue.clear();
}

void WebStreamDecoder::Retain()
{
    ScopedMutexLock lock(Decoders().mutex);
    ++m_ReferenceCount;
}

void WebStreamDecoder::Release()
{
    DecoderList& list = Decoders();
    {
        ScopedMutexLock lock(list.mutex);
        if (--m_ReferenceCount > 0)
            return;
        RemoveFromList(list.decoders, this);
        m_InList = false;
    }
    // Deleted after the lock's scope: the destructor takes the list mutex again in DestroyStream
    // and joins a thread that may be waiting for it in CreateStream.
    OXLEN_DELETE(this, kMemFile);
}

void* WebStreamDecoder::DecompressionThread(void* decoder)
{
    static_cast<WebStreamDecoder*>(decoder)->RunDecompression();
    return nullptr;
}

void WebStreamDecoder::RunDecompression()
{
    while (!m_Thread.IsQuitRequested())
    {
        // Read before the queue is looked at. Feed queues its last bytes before it raises the
        // flag, so a true value together with an empty queue means that nothing more will come.
        const bool downloadComplete = m_DownloadComplete.load();
        QueuedBuffer buffer{nullptr, 0};
        {
            ScopedMutexLock lock(m_QueueMutex);
            // Before the download is complete only full buffers are taken: the feeder still fills the last.
            if (!m_Queue.empty() && (downloadComplete || m_Queue.front().fill == kDownloadBufferSize))
            {
                buffer = m_Queue.front();
                m_Queue.pop_front();
            }
        }
        if (buffer.bytes != nullptr)
        {
            bool processed = ProcessBuffer(buffer.bytes, buffer.fill);
            ReleaseBuffer(buffer.bytes);
            if (!processed)
                return;
            continue;
        }
        if (downloadComplete)
        {
            // Feed sets m_ProcessedByFeeder before m_DownloadComplete, so a thread that saw the
            // download complete also sees who does the end work.
            if (!m_ProcessedByFeeder.load())
                FinishDownload();
            return;
        }
        Thread::Sleep(kPollSeconds);
    }
    if (m_Stream != nullptr)
        m_Stream->Cancel();
}

void WebStreamDecoder::CreateStream()
{
    ScopedMutexLock lock(Decoders().mutex);
    m_Stream = CreateFileStream(m_Header, m_CacheKeyURL, m_VersionHash);
    m_Stream->SetProvidedCRC(m_CRC);
}

void WebStreamDecoder::DestroyStream()
{
    ScopedMutexLock lock(Decoders().mutex);
    OXLEN_DELETE(m_Stream, kMemFile);
    m_Stream = nullptr;
}

void WebStreamDecoder::Fail(const EngineString& error)
{
    // The text is written before the flag, so a reader that sees the failure finds the message in
    // place.
    m_Error = error;
    m_Failed = true;
}

bool WebStreamDecoder::ProcessBuffer(const uint8_t* bytes, size_t count)
{
    if (!m_HeaderParsed.load())
    {
        // The header must lie wholly within the first buffer: a result that asks for more bytes
        // fails here too. The parser has checked that headerSize is at most count, so the
        // subtraction below cannot wrap.
        if (ParseWebStreamHeader(m_Header, bytes, bytes + count) != kWebStreamHeaderParsed)
        {
            Fail("Invalid Oxlen Web File (Can't parse header).");
            m_Thread.RequestQuit();
            return false;
        }
        bytes += m_Header.headerSize;
        count -= m_Header.headerSize;
        m_HeaderParsed = true;
    }
    bool created = false;
    if (m_Stream == nullptr)
    {
        CreateStream();
        created = true;
    }
    m_Stream->Process(bytes, count);
    // Only the call that created the stream can start over, since it still holds the body from its
    // first byte; the buffers of earlier calls have been given back.
    if (m_Stream->HasError() && created && !m_CacheKeyURL.empty())
    {
        // The disk cache could not take the stream: keep it in memory instead.
        m_Stream->Cancel();
        DestroyStream();
        m_CacheKeyURL.clear();
        CreateStream();
        m_Stream->Process(bytes, count);
    }
    if (m_Stream->HasError())
    {
        Fail(m_Stream->GetError());
        m_Stream->Cancel();
        return false;
    }
    m_BytesHandedToStream += count;
    return true;
}

void WebStreamDecoder::FinishDownload()
{
    // The exchange lets the end work run once; without a stream the flag stays unset.
    if (m_Stream == nullptr || m_DownloadFinishStarted.exchange(true))
        return;
    if (m_Stream->GetProcessedSize() != m_Stream->GetTotalSize() && !m_Failed.load())
    {
        Fail("Bad file length.");
        m_Finished = true;
        m_Stream->Cancel();
        return;
    }
    m_Stream->Finish();
    if (m_Stream->HasError())
        Fail(m_Stream->GetError());
    // Set after Finish and a possible Fail, so whoever sees the decoder finished also sees the
    // final error state.
    m_Finished = true;
}

uint8_t* WebStreamDecoder::AcquireBuffer()
{
    // Counts first and takes the count back when over the limit. With 8 in flight the sum is 9 and
    // the buffer is granted; with 9 it is 10, so the feeder sleeps until the thread releases one.
    // A failure ends the wait with null, as the thread then stops draining the queue.
    while (m_BuffersInFlight.fetch_add(1) + 1 > kMaximumBuffersInFlight)
    {
        m_BuffersInFlight.fetch_sub(1);
        if (m_Failed.load())
            return nullptr;
        Thread::Sleep(kPollSeconds);
    }
    return AcquireDownloadBuffer();
}

void WebStreamDecoder::ReleaseBuffer(uint8_t* buffer)
{
    m_BuffersInFlight.fetch_sub(1);
    ReleaseDownloadBuffer(buffer);
}

void WebStreamDecoder::Feed(const uint8_t* bytes, size_t count, bool downloadComplete)
{
    const bool firstFeed = !m_AnythingFed;
    m_AnythingFed = true;
    if (downloadComplete && firstFeed)
    {
        // A whole stored download in one call is processed here at once, without queuing.
        WebStreamHeader header;
        if (ParseWebStreamHeader(header, bytes, bytes + count) == kWebStreamHeaderParsed &&
            !header.compressed)
        {
            m_ProcessedByFeeder = true;
            m_DownloadComplete = true;
            // Runs on the caller's thread. The decoder thread finds the queue empty and never
            // touches the stream's data in this case.
            if (ProcessBuffer(bytes, count))
                FinishDownload();
            return;
        }
    }

    while (count > 0)
    {
        QueuedBuffer buffer{nullptr, 0};
        {
            ScopedMutexLock lock(m_QueueMutex);
            // A partly filled last buffer is taken off the queue while bytes are copied into it
            // outside the lock. Pushing it back restores the order only as long as a single caller
            // feeds.
            if (!m_Queue.empty() && m_Queue.back().fill < kDownloadBufferSize)
            {
                buffer = m_Queue.back();
                m_Queue.pop_back();
            }
        }
        if (buffer.bytes == nullptr)
        {
            buffer.bytes = AcquireBuffer();
            if (buffer.bytes == nullptr)
                break;
        }
        // With 100 KB in a 128 KB buffer and 40 KB to add, 28 KB go in here and the next round
        // puts 12 KB into a new buffer.
        size_t piece = std::min(count, kDownloadBufferSize - buffer.fill);
        std::memcpy(buffer.bytes + buffer.fill, bytes, piece);
        buffer.fill += piece;
        bytes += piece;
        count -= piece;
        ScopedMutexLock lock(m_QueueMutex);
        m_Queue.push_back(buffer);
    }
    if (downloadComplete)
        m_DownloadComplete = true;
}

bool WebStreamDecoder::IsDone() const
{
    if (m_Failed.load())
        return true;
    // m_Streamable changes only in UpdateLocked, so even a finished decoder is not done before an
    // update has run.
    if (m_CRC == 0 || m_Finished.load())
        return m_Streamable.load();
    return false;
}

void WebStreamDecoder::Update()
{
    ScopedMutexLock lock(Decoders().mutex);
    UpdateLocked();
}

void WebStreamDecoder::UpdateLocked()
{
    if (m_Failed.load() || m_Stream == nullptr ||
        m_CompleteLevels >= static_cast<int32_t>(m_Header.levels.size()))
        return;
    int32_t count = m_CompleteLevels;
    const int64_t processed = m_Stream->GetProcessedSize();
    // With level ends at 1000, 5000 and 9000 and 6000 bytes processed, the count stops at 2.
    while (count < static_cast<int32_t>(m_Header.levels.size()) &&
           processed >= int64_t(m_Header.levels[count].second))
        ++count;
    if (count == m_CompleteLevels)
        return;
    FileStreamKind kind = m_Stream->GetKind();
    if (kind == kCompressedFileStreamMemory || kind == kUncompressedFileStreamMemory)
    {
        if (m_LoadIntoPersistentManager)
            RegisterFinishedFiles();
    }
    // Files written into the disk cache are only there once the download has finished.
    else if (!m_Finished.load())
        return;
    // Stored only past the return above, so a cached stream's levels are counted again on the next
    // update until the download has finished.
    m_CompleteLevels = count;
    if (count >= static_cast<int32_t>(m_Header.levelsBeforeStreaming))
        m_Streamable = true;
    // With all levels complete the frame update has no more to do for this decoder; its holders
    // keep their references.
    if (count == static_cast<int32_t>(m_Header.levels.size()) && m_InList)
    {
        RemoveFromList(Decoders().decoders, this);
        m_InList = false;
    }
}

void WebStreamDecoder::RegisterFinishedFiles()
{
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return;
    // The persistent manager's lock before the file table's.
    ScopedMutexLock managerLock(manager->GetManagerLock());
    ScopedMutexLock tableLock(m_Stream->GetFileTableMutex());
    for (const FileStreamEntry& entry : m_Stream->GetFileTable())
    {
        // Runs again over the whole table whenever more levels complete, so entries still without
        // a path get another turn and serialized files already attached are left alone.
        if (entry.path.empty())
            continue;
        if (IsSerializedFileName(entry.name.c_str()))
        {
            if (!manager->IsStreamOpen(entry.name.c_str()))
                manager->AttachStream(entry.name.c_str(), entry.path.c_str(), kTransferFileReaderMark, 0, -1);
        }
        else
            GetAssetBundleFileSystem().AddRedirect(entry.name.c_str(), entry.path.c_str());
    }
}

void WebStreamDecoder::WaitAndUpdate()
{
    // Waits without asking the thread to quit, so it returns only after the download has been
    // completed, has failed or was told to quit elsewhere.
    m_Thread.Join(false);
    Update();
}

void UpdateAllWebStreamDecoders()
{
    DecoderList& list = Decoders();
    ScopedMutexLock lock(list.mutex);
    // Iterates over a copy because UpdateLocked can remove the decoder from the list.
    std::vector<WebStreamDecoder*> decoders = list.decoders;
    for (WebStreamDecoder* decoder : decoders)
        decoder->UpdateLocked();
}

void ShutdownWebStreamDecoders()
{
    DecoderList& list = Decoders();
    std::vector<WebStreamDecoder*> decoders;
    {
        ScopedMutexLock lock(list.mutex);
        decoders.swap(list.decoders);
        for (WebStreamDecoder* decoder : decoders)
            decoder->m_InList = false;
    }
    // Joined outside the list mutex, which the threads take to make their streams.
    for (WebStreamDecoder* decoder : decoders)
        decoder->m_Thread.Join(true);
    // Comes after the joins, since a running thread still hands buffers back to the pool.
    ClearDownloadBufferPool();
    FreeSharedLzmaDictionary();
}

size_t GetListedWebStreamDecoderCount()
{
    DecoderList& list = Decoders();
    ScopedMutexLock lock(list.mutex);
    return list.decoders.size();
}
