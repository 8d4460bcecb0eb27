/*
 * Checks the asynchronous read manager: the status and bytes of reads, its cache of open files,
 * and a shutdown with requests still waiting. A test hands a request to Request, a reader on
 * another thread serves it, and WaitForRequest returns once the status is final. Paths beginning
 * with count: go to CountingHandler, which serves them from strings in memory; its counts of opens
 * and closes show what the cache keeps. The handler is used by the reader and the test at once, so
 * a mutex guards the counts. The manager is held through references, which can outlast its
 * shutdown.
 */
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/FakeFileHandler.h"
#include "support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Counts opens and closes per path, and can hold a read of one path until the test lets it go.
class CountingHandler : public FakeFileHandler
{
public:
    CountingHandler() : FakeFileHandler("count:") {}

    bool Open(FilePathEntry& entry, FileOpenMode mode, uint32_t flags) override
    {
        {
            // Counted before the outcome is known, so failed opens count too. The inner scope
            // gives the mutex back before the base class opens the file.
            std::lock_guard<std::mutex> lock(m_Mutex);
            ++m_Opens[entry.Path()];
        }
        return FakeFileHandler::Open(entry, mode, flags);
    }
    bool Close(FilePathEntry& entry) override
    {
        // Closing an entry that has no open file is not counted, so the count stands for files
        // really given up.
        if (entry.OpenFile() != nullptr)
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            ++m_Closes[entry.Path()];
        }
        return FakeFileHandler::Close(entry);
    }
    bool Read(FilePathEntry& entry, uint64_t length, void* buffer, uint64_t& count) override
    {
        // Announces the held read, then sleeps until it is released. The wait gives up the mutex,
        // so the test can still ask for counts and call ReleaseRead. The release is not taken
        // back: later reads of this path pass straight through.
        if (entry.Path() == m_HeldPath)
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_ReadHeld = true;
            m_Changed.notify_all();
            m_Changed.wait(lock, [this] { return m_ReadReleased; });
        }
        return FakeFileHandler::Read(entry, length, buffer, count);
    }

    int Opens(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A path never opened gets an entry of 0 here, so the answer needs no special case.
        return m_Opens[path];
    }
    int Closes(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Closes[path];
    }

    // Call it before requesting any read, since Read compares the path without taking the mutex.
    void HoldReadsOf(const std::string& path) { m_HeldPath = path; }
    void WaitUntilReadIsHeld()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // Testing the flag under the mutex means a read that was held before this call is not
        // missed.
        m_Changed.wait(lock, [this] { return m_ReadHeld; });
    }
    void ReleaseRead()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_ReadReleased = true;
        m_Changed.notify_all();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::map<std::string, int> m_Opens;
    std::map<std::string, int> m_Closes;
    std::string m_HeldPath;
    bool m_ReadHeld = false;
    bool m_ReadReleased = false;
};

class AsyncReads : public FileSystemFixture
{
protected:
    void SetUp() override
    {
        FileSystemFixture::SetUp();
        Files().Mount(&m_Handler);
        // The digit stands at offset 5 of each text, so reading one byte there tells which file
        // was served.
        for (int i = 0; i < 6; ++i)
            m_Handler.files[Name(i)] = "file " + std::to_string(i) + " contents";
        CreateAsyncReadManager();
        m_Reader = GetAsyncReadManager();
    }
    void TearDown() override
    {
        // The manager may still have files of m_Handler open in its cache, so it is destroyed
        // before the handler is unmounted. A test may have destroyed the manager itself, in which
        // case this is the second call.
        m_Reader = AsyncReadManagerReference();
        DestroyAsyncReadManager();
        Files().Unmount(&m_Handler);
        FileSystemFixture::TearDown();
    }

    static std::string Name(int i) { return "count:/f" + std::to_string(i); }
    AsyncReadManager& Reader() { return *m_Reader; }

    // Reads the bytes and answers the final status.
    AsyncReadStatus ReadNow(const std::string& path, uint64_t offset, uint64_t size,
                            std::string* bytes = nullptr)
    {
        // Zero bytes to begin with, so a read that delivers nothing shows as zeros. The reader
        // writes into this local buffer, so the wait below has to finish before the function
        // returns.
        std::string buffer(size, '\0');
        AsyncReadRequest request;
        request.path = path.c_str();
        request.buffer = buffer.data();
        request.size = size;
        request.offset = offset;
        Reader().Request(request);
        Reader().WaitForRequest(request);
        if (bytes != nullptr)
            *bytes = buffer;
        return request.Status();
    }

    CountingHandler m_Handler;
    AsyncReadManagerReference m_Reader;
};
} // namespace

TEST_F(AsyncReads, ReadsCompleteWithTheRequestedBytes)
{
    std::string bytes;
    EXPECT_EQ(ReadNow(Name(3), 5, 1, &bytes), kAsyncReadDone);
    EXPECT_EQ(bytes, "3");
    EXPECT_EQ(ReadNow(Name(3), 0, 4, &bytes), kAsyncReadDone);
    EXPECT_EQ(bytes, "file");
    EXPECT_EQ(m_Handler.Opens(Name(3)), 1) << "the second read uses the cached file";

    // Fewer bytes than asked for is a failure, without a message.
    ConsoleCapture console;
    // The text has 15 bytes, which leaves 5 from offset 10.
    EXPECT_EQ(ReadNow(Name(3), 10, 100), kAsyncReadFailed);
    EXPECT_EQ(console.All(), "");
}

TEST_F(AsyncReads, AMissingFileIsReportedAndTriedAgainNextTime)
{
    ConsoleCapture console;
    EXPECT_EQ(ReadNow("count:/missing", 0, 1), kAsyncReadFailed);
    EXPECT_TRUE(console.Contains("Could not open file count:/missing for read"));
    EXPECT_EQ(console.Texts()[0].level, kConsoleError);
    // A failed open is not remembered: the second read tries the handler again and reports again,
    // and a file that appears later is found without clearing anything.
    EXPECT_EQ(ReadNow("count:/missing", 0, 1), kAsyncReadFailed);
    EXPECT_EQ(m_Handler.Opens("count:/missing"), 2);
    ASSERT_EQ(console.Texts().size(), 2u) << "each failed open is reported";
    EXPECT_NE(console.Texts()[1].text.find("Could not open file count:/missing for read"), std::string::npos);

    m_Handler.files["count:/missing"] = "here now";
    EXPECT_EQ(ReadNow("count:/missing", 0, 4), kAsyncReadDone);
}

TEST_F(AsyncReads, TheCacheEvictsTheLeastRecentlyUsedFile)
{
    // The cache has room for five files, so the sixth read must push one out.
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(ReadNow(Name(i), 0, 4), kAsyncReadDone);
    // f5 took f0's place.
    EXPECT_EQ(m_Handler.Closes(Name(0)), 1);

    // Also makes f1 the most recently used, which decides the next eviction.
    ASSERT_EQ(ReadNow(Name(1), 0, 4), kAsyncReadDone);
    EXPECT_EQ(m_Handler.Opens(Name(1)), 1) << "a cached file is not opened again";

    // f1 was just used, so f0 comes back in place of f2, the oldest now.
    ASSERT_EQ(ReadNow(Name(0), 0, 4), kAsyncReadDone);
    EXPECT_EQ(m_Handler.Opens(Name(0)), 2);
    EXPECT_EQ(m_Handler.Closes(Name(2)), 1);
    EXPECT_EQ(m_Handler.Closes(Name(1)), 0);

    // These five are the files in the cache now, so no read here opens one. f0 is left out of the
    // check below because it has been opened twice.
    for (int i : {0, 1, 3, 4, 5})
        ASSERT_EQ(ReadNow(Name(i), 0, 4), kAsyncReadDone);
    for (int i : {1, 3, 4, 5})
        EXPECT_EQ(m_Handler.Opens(Name(i)), 1) << i;
}

TEST_F(AsyncReads, AReadAtAnOffsetNoFileCanHoldFails)
{
    WriteTextFile(Path("local"), "local bytes");
    std::string bytes;
    EXPECT_EQ(ReadNow(Path("local"), 0, 5, &bytes), kAsyncReadDone);
    EXPECT_EQ(bytes, "local");
    // 2^63 is one more than a signed 64-bit offset can hold. The cast comes before the shift,
    // which would not fit an int, and the zeros show that the buffer was not written.
    EXPECT_EQ(ReadNow(Path("local"), uint64_t(1) << 63, 5, &bytes), kAsyncReadFailed);
    EXPECT_EQ(bytes, std::string(5, '\0'));
}

TEST_F(AsyncReads, ClosingCachedFiles)
{
    ASSERT_EQ(ReadNow(Name(0), 0, 4), kAsyncReadDone);
    ASSERT_EQ(ReadNow(Name(1), 0, 4), kAsyncReadDone);
    // The file is closed by the time the call returns, so the count is checked without waiting.
    Reader().CloseCachedFile(Name(0).c_str());
    EXPECT_EQ(m_Handler.Closes(Name(0)), 1);
    EXPECT_EQ(m_Handler.Closes(Name(1)), 0);
    Reader().CloseCachedFile("count:/not-cached");

    // Closing everything travels as a request like a read does, but needs no path or buffer.
    AsyncReadRequest closeAll;
    closeAll.kind = kAsyncReadCloseAllCachedFiles;
    Reader().Request(closeAll);
    Reader().WaitForRequest(closeAll);
    EXPECT_EQ(closeAll.Status(), kAsyncReadDone);
    EXPECT_EQ(m_Handler.Closes(Name(1)), 1);

    ASSERT_EQ(ReadNow(Name(0), 0, 4), kAsyncReadDone);
    EXPECT_EQ(m_Handler.Opens(Name(0)), 2);

    AsyncReadRequest unknown;
    // No kind the manager serves. The request must still be completed, as failed, or the wait
    // would not end.
    unknown.kind = static_cast<AsyncReadKind>(7);
    Reader().Request(unknown);
    Reader().WaitForRequest(unknown);
    EXPECT_EQ(unknown.Status(), kAsyncReadFailed);
}

TEST_F(AsyncReads, WaitingReturnsAtOnceUnlessQueued)
{
    // Nothing would wake a waiter on a request that was not queued, so the wait has to look at the
    // status first and leave it as it is.
    AsyncReadRequest request;
    EXPECT_EQ(request.Status(), kAsyncReadNotQueued);
    Reader().WaitForRequest(request);
    EXPECT_EQ(request.Status(), kAsyncReadNotQueued);

    ASSERT_EQ(ReadNow(Name(0), 0, 1), kAsyncReadDone);
}

TEST_F(AsyncReads, ManyThreadsRequestAndWaitAtOnce)
{
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [this, t, &failures]
            {
                for (int round = 0; round < 100; ++round)
                {
                    // Each thread starts at another file and goes round all six: thread 3 reads f1
                    // in round 4, since 7 % 6 = 1. Six files are one more than the cache holds, so
                    // files are evicted and opened again while others are read.
                    const int file = (t + round) % 6;
                    std::string bytes;
                    if (ReadNow(Name(file), 5, 1, &bytes) != kAsyncReadDone || bytes != std::to_string(file))
                        ++failures;
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST_F(AsyncReads, RequestsLeftAtShutdownFailAndWakeTheirWaiters)
{
    // With the reader stuck in f0's read, whatever is requested after it stays in the queue.
    m_Handler.HoldReadsOf(Name(0));
    char held[4], queued[4];
    AsyncReadRequest first;
    first.path = Name(0).c_str();
    first.buffer = held;
    first.size = 4;
    Reader().Request(first);
    // Without this wait the reader could take second in the same batch as first and finish it,
    // where the test needs it left over.
    m_Handler.WaitUntilReadIsHeld();

    AsyncReadRequest second;
    second.path = Name(1).c_str();
    second.buffer = queued;
    second.size = 4;
    Reader().Request(second);
    // The waiter holds its own reference: the manager it waits on stays alive, whoever destroys it.
    std::thread waiter([reader = GetAsyncReadManager(), &second] { reader->WaitForRequest(second); });
    // Shutdown may begin once the waiter is really waiting; if it came later it would find the
    // request failed already and the waking would go untested.
    while (!second.IsWaitedOn())
        std::this_thread::yield();

    // Keeps the manager usable for the probes and the late request after the fixture's own
    // reference is dropped and the manager destroyed.
    AsyncReadManagerReference reader = GetAsyncReadManager();
    m_Reader = AsyncReadManagerReference();
    // On its own thread, because shutdown may have to wait for the held read, which this thread
    // releases further down.
    std::thread destroyer([] { DestroyAsyncReadManager(); });
    // A refused request shows that shutdown has begun, after which the reader takes no further batch.
    std::vector<std::unique_ptr<AsyncReadRequest>> probes;
    do
    {
        // A probe sent before shutdown begins is queued, so it must stay alive and in place until
        // it is failed; separate allocations keep it where it is while the vector grows.
        probes.push_back(std::make_unique<AsyncReadRequest>());
        probes.back()->path = Name(2).c_str();
        reader->Request(*probes.back());
    } while (probes.back()->Status() != kAsyncReadFailed);

    // Released any earlier, the reader could go on to another batch and serve second.
    m_Handler.ReleaseRead();
    destroyer.join();
    waiter.join();
    EXPECT_FALSE(GetAsyncReadManager());
    EXPECT_EQ(first.Status(), kAsyncReadDone) << "the batch taken is finished";
    EXPECT_EQ(second.Status(), kAsyncReadFailed);
    // Covers both kinds of probe: those queued before shutdown and the one refused after it.
    for (const auto& probe : probes)
        EXPECT_EQ(probe->Status(), kAsyncReadFailed);

    // The stopped manager still answers those who hold it: at once, and serving nothing.
    AsyncReadRequest late;
    late.path = Name(3).c_str();
    reader->Request(late);
    reader->WaitForRequest(late);
    EXPECT_EQ(late.Status(), kAsyncReadFailed);
    reader->CloseCachedFile(Name(3).c_str());
    // Not even an open reached the handler, so the late request was turned away before any file
    // work.
    EXPECT_EQ(m_Handler.Opens(Name(3)), 0);
}
