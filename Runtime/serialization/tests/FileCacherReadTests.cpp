/*
 * Checks that a file read block by block through a FileCacherRead and a CacheCursorReader gives
 * the right bytes and asks the file for the right ranges. Except for one test on a local file, the
 * data comes from an in-memory handler mounted in the file system, which records each read that
 * reaches it. A test can so compare what the cursor received with what was loaded to serve it.
 * Failures are brought about by shrinking or removing the file behind a live cacher; the cursor
 * then gives zeros and the console gets a report.
 */
#include "Runtime/foundation/files/AsyncReadManager.h"
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/serialization/cache/CacheCursorReader.h"
#include "Runtime/serialization/cache/FileCacherRead.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/FakeFileHandler.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Where a test compares find() of this text with 0, the report has to begin with it and may go on
// after it.
const char* const kCorruptedFileText =
    "The file 'count:/data' is corrupted! Remove it and launch oxlen again!\n[Position out of bounds!]";

// Byte i holds i modulo 256. In the 100-byte file no two bytes are alike and none is 0xFF, the
// value that fills several buffers before a read, so a byte that was misplaced or not written
// shows up in the comparison.
std::string CountingText(size_t size)
{
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(i);
    return text;
}

// In-memory files under "count:" that the reader thread and the test may use at once; records every read
// (offset, length) and counts opens and closes.
class CountingFiles : public FakeFileHandler
{
public:
    CountingFiles() : FakeFileHandler("count:") {}

    // Replaces the whole file, also under a live cacher. ReadAt holds the same mutex for its whole
    // length, so a single read sees either the old or the new bytes, not a mix.
    void SetContents(const std::string& path, std::string bytes)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        files[path] = std::move(bytes);
    }
    void Remove(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        files.erase(path);
    }
    std::vector<std::pair<uint64_t, uint64_t>> Reads()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Reads;
    }
    int Opens()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Opens;
    }
    int Closes()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Closes;
    }

    // The mutex is not recursive: each override calls the base class by its qualified name while
    // holding it, and must not call one of this class's own locking methods from there.
    bool HandlesPath(const char* path) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return FakeFileHandler::HandlesPath(path);
    }
    bool Open(FilePathEntry& entry, FileOpenMode mode, uint32_t flags) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Counted before the base call, so an open that fails counts as well.
        ++m_Opens;
        return FakeFileHandler::Open(entry, mode, flags);
    }
    bool Close(FilePathEntry& entry) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Looked at before the base class handles the close. A close of an entry without an open
        // file is passed on but not counted.
        if (entry.OpenFile() != nullptr)
            ++m_Closes;
        return FakeFileHandler::Close(entry);
    }
    bool ReadAt(FilePathEntry& entry, uint64_t offset, uint64_t length, void* buffer,
                uint64_t& count) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Records the length asked for, not the count delivered, and lists a failing read too. A
        // recorded length that stops at the file's end therefore shows that the caller cut it.
        m_Reads.emplace_back(offset, length);
        return FakeFileHandler::ReadAt(entry, offset, length, buffer, count);
    }
    uint64_t Size(FilePathEntry& entry) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return FakeFileHandler::Size(entry);
    }

private:
    std::mutex m_Mutex;
    std::vector<std::pair<uint64_t, uint64_t>> m_Reads;
    int m_Opens = 0;
    int m_Closes = 0;
};

// Gives each test a fresh file system with "count:/data" in it and an async read manager. Cachers
// are locals of the test bodies, so they have ended before TearDown takes these away.
class FileCacherReadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetCurrentFolder();
        CreateFileSystem();
        GetFileSystem()->Mount(&m_Files);
        CreateAsyncReadManager();
        m_Files.SetContents("count:/data", m_Bytes);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the read manager goes while the handler is still
        // mounted, and the unmount needs the file system, which is destroyed after it.
        DestroyAsyncReadManager();
        GetFileSystem()->Unmount(&m_Files);
        DestroyFileSystem();
        ResetCurrentFolder();
    }

    // 100 bytes 0, 1, 2, ...: six blocks of 16 and a last one of 4.
    std::string m_Bytes = CountingText(100);
    CountingFiles m_Files;
};

TEST_F(FileCacherReadTest, ReadsAcrossBlockEdgesLoadEveryBlockOnceAndCloseTheFileAtTheEnd)
{
    ConsoleCapture console;
    {
        FileCacherRead cacher("count:/data", 16);
        EXPECT_EQ(cacher.GetFileLength(), 100u);
        EXPECT_EQ(cacher.GetCacheSize(), 16u);
        EXPECT_STREQ(cacher.GetPathName(), "count:/data");

        // One byte, then 4-byte values that each cross a block edge every fourth read.
        CacheCursorReader reader;
        reader.Init(&cacher, 0, 100);
        std::string read(100, '\xFF');
        reader.Read(read[0]);
        // Positions 1, 5, ... 93 give 24 values covering bytes 1 to 96. The value at 13 is the
        // first to cross an edge: three of its bytes are in block 0 and one is in block 1.
        for (size_t position = 1; position + 4 <= 97; position += 4)
        {
            uint32_t value;
            reader.Read(value);
            std::memcpy(&read[position], &value, 4);
        }
        reader.Read(&read[97], 3);
        EXPECT_EQ(reader.End(), 100u);
        EXPECT_EQ(read, m_Bytes);
        EXPECT_FALSE(reader.HasFailed());
    }
    EXPECT_TRUE(console.Texts().empty());

    // Every byte is loaded once, in windows that double while the read goes on: the first block, the next
    // window (loaded while the first is read), then the rest, cut at the file's end.
    const std::vector<std::pair<uint64_t, uint64_t>> windows = {{0, 16}, {16, 32}, {48, 52}};
    // After 16 and 32 the next window would be 64 bytes, but from 48 only 100 - 48 = 52 are left.
    EXPECT_EQ(m_Files.Reads(), windows);
    EXPECT_EQ(m_Files.Opens(), 1);
    EXPECT_EQ(m_Files.Closes(), 1) << "the cacher has the reader close its file";
}

TEST_F(FileCacherReadTest, AWholeFileIsReadInWindowsUpToTheLargestAndALockElsewhereStartsOver)
{
    constexpr size_t kBlock = 7168;
    // Rounded down to a multiple of the block size, because a window consists of whole blocks
    // unless the file's end cuts it.
    const size_t largest = FileCacherRead::kMaxWindowBytes / kBlock * kBlock;
    // The windows smaller than the largest add up to less than twice the largest, so the first
    // full-size one ends before 3 * largest. At least one more window must follow it, which is why
    // the last but one read checked below has exactly the largest size.
    const std::string bytes = CountingText(3 * largest + 1000);
    m_Files.SetContents("count:/large", bytes);
    {
        FileCacherRead cacher("count:/large", kBlock);
        CacheCursorReader reader;
        reader.Init(&cacher, 0, bytes.size());
        std::string read(bytes.size(), '\0');
        // A read of 1000 bytes cannot contain a whole block of 7168, so all of the data passes
        // through the cached windows and none is read directly. The steps also meet the block
        // edges at changing offsets.
        for (size_t position = 0; position < bytes.size(); position += 1000)
        {
            const size_t size = std::min<size_t>(1000, bytes.size() - position);
            reader.Read(&read[position], size);
        }
        EXPECT_EQ(reader.End(), bytes.size());
        EXPECT_FALSE(reader.HasFailed());
        // Compared inside EXPECT_TRUE so that a failure does not print both whole strings.
        EXPECT_TRUE(read == bytes);

        // The windows tile the file: each twice the last up to the largest, the last cut at the file's end.
        const std::vector<std::pair<uint64_t, uint64_t>> reads = m_Files.Reads();
        ASSERT_GE(reads.size(), 3u);
        uint64_t next = 0;
        uint64_t expectedSize = kBlock;
        for (size_t i = 0; i < reads.size(); ++i)
        {
            EXPECT_EQ(reads[i].first, next) << i;
            const uint64_t size = std::min<uint64_t>(expectedSize, bytes.size() - next);
            EXPECT_EQ(reads[i].second, size) << i;
            next += reads[i].second;
            expectedSize = std::min<uint64_t>(expectedSize * 2, largest);
        }
        EXPECT_EQ(next, bytes.size());
        EXPECT_EQ(reads[reads.size() - 2].second, largest);

        // A block away from the last window is loaded alone again.
        uint8_t* begin = nullptr;
        uint8_t* end = nullptr;
        cacher.LockCacheBlock(3, &begin, &end);
        ASSERT_EQ(end - begin, static_cast<ptrdiff_t>(kBlock));
        EXPECT_TRUE(std::string(begin, end) == bytes.substr(3 * kBlock, kBlock));
        cacher.UnlockCacheBlock(3);
        const std::vector<std::pair<uint64_t, uint64_t>> after = m_Files.Reads();
        // Further reads may already follow the one for the locked block, so only the first new
        // entry is compared.
        ASSERT_GE(after.size(), reads.size() + 1);
        // The offset tells which block was loaded. The contents cannot, since 7168 is 28 * 256 and
        // the counting text is the same in each whole block.
        EXPECT_EQ(after[reads.size()], std::make_pair(uint64_t(3 * kBlock), uint64_t(kBlock)));
    }
}

TEST_F(FileCacherReadTest, WholeBlocksOfALargeReadGoStraightToTheFile)
{
    FileCacherRead cacher("count:/data", 16);
    CacheCursorReader reader;
    reader.Init(&cacher, 0, 100);
    reader.Seek(4);
    std::string read(72, '\xFF'); // 4.5 blocks: a head of 12, three whole blocks, a tail of 12
    reader.Read(read.data(), read.size());
    EXPECT_EQ(read, m_Bytes.substr(4, 72));
    // The read covered bytes 4 to 75, so the cursor must now stand at 76, past the cached head,
    // the direct part and the cached tail.
    uint8_t next = 0;
    reader.Read(next);
    EXPECT_EQ(next, 76);
    reader.End();

    const std::vector<std::pair<uint64_t, uint64_t>> reads = m_Files.Reads();
    // The pair stands for the direct read of blocks 1 to 3. A window loaded ahead from 16 would be
    // 32 bytes long, as in the first test, and could not be taken for it.
    EXPECT_EQ(std::count(reads.begin(), reads.end(), std::make_pair(uint64_t(16), uint64_t(48))), 1);
}

TEST_F(FileCacherReadTest, AFileShorterThanAskedEndsItsLastBlockAtTheFileEnd)
{
    ConsoleCapture console;
    m_Files.SetContents("count:/data", m_Bytes.substr(0, 10));
    FileCacherRead cacher("count:/data", 16);
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    cacher.LockCacheBlock(0, &begin, &end);
    ASSERT_EQ(end - begin, 10);
    EXPECT_EQ(std::string(begin, end), m_Bytes.substr(0, 10));
    cacher.UnlockCacheBlock(0);
    cacher.LockCacheBlock(1, &begin, &end);
    EXPECT_EQ(begin, end) << "a block beyond the file has no bytes";
    EXPECT_TRUE(console.Texts().empty());

    // A cursor asked for 16 bytes reads the 10 there are, then zeros with one report.
    CacheCursorReader reader;
    reader.Init(&cacher, 0, 16);
    std::string read(10, '\0');
    reader.Read(read.data(), read.size());
    EXPECT_EQ(read, m_Bytes.substr(0, 10));
    // Set to ones so that the zeros checked below must have been written by the failed read.
    uint32_t beyond = 0xFFFFFFFF;
    reader.Read(beyond);
    EXPECT_EQ(beyond, 0u);
    reader.End();
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0].text.find(kCorruptedFileText), 0u);
    EXPECT_EQ(console.Texts()[0].level, kConsoleError);

    // A direct read that passes the file's end is reported, also from beyond the end, and answers false.
    console.Clear();
    std::string direct(16, '\0');
    // From 4 the file has 6 of the 16 bytes asked for. Position 20 lies past the end of 10, where
    // an unsigned 10 - 20 would wrap to a huge number, so it is a case of its own. The read of 8
    // from 2 further down ends exactly at 10 and succeeds.
    EXPECT_FALSE(cacher.DirectRead(direct.data(), 4, 16));
    EXPECT_FALSE(cacher.DirectRead(direct.data(), 20, 4));
    ASSERT_EQ(console.Texts().size(), 2u);
    for (const ConsoleCapture::Line& line : console.Texts())
        EXPECT_EQ(line.text.find("m_FileSize - position < size"), 0u);
    EXPECT_TRUE(cacher.DirectRead(direct.data(), 2, 8));
    EXPECT_EQ(direct.substr(0, 8), m_Bytes.substr(2, 8));
}

// The file shrinks after its size was taken: the blocks it still holds whole read, then the reader fails. A
// window cut short by the shrink (16..48, after the first block) still gives the whole block before the cut.
TEST_F(FileCacherReadTest, AFailedBlockReadIsReportedAsCorruptedAndReadAsZeros)
{
    for (size_t shrunk : {size_t(20), size_t(32)})
    {
        ConsoleCapture console;
        m_Files.SetContents("count:/data", m_Bytes);
        FileCacherRead cacher("count:/data", 16);
        // Must come after the cacher is made, which has then already taken the length as 100.
        m_Files.SetContents("count:/data", m_Bytes.substr(0, shrunk));

        // 16 for a file of 20 bytes and 32 for one of 32. In the first case bytes 16 to 19 are
        // still in the file, yet the value read there is zero because their block cannot be loaded
        // whole.
        const size_t whole = shrunk / 16 * 16;
        CacheCursorReader reader;
        reader.Init(&cacher, 0, 100);
        std::string read(whole, '\0');
        for (size_t position = 0; position < whole; position += 4)
            reader.Read(&read[position], 4);
        EXPECT_EQ(read, m_Bytes.substr(0, whole)) << shrunk;
        EXPECT_FALSE(reader.HasFailed()) << shrunk;
        uint32_t value = 0xFFFFFFFF;
        reader.Read(value);
        EXPECT_EQ(value, 0u);
        EXPECT_TRUE(reader.HasFailed());
        reader.End();
        ASSERT_EQ(console.Texts().size(), 1u) << shrunk;
        EXPECT_EQ(console.Texts()[0].text.find(kCorruptedFileText), 0u);

        // A later lock tries the block again: once the file is whole, it reads.
        m_Files.SetContents("count:/data", m_Bytes);
        const int32_t failed = static_cast<int32_t>(whole / 16);
        uint8_t* begin = nullptr;
        uint8_t* end = nullptr;
        cacher.LockCacheBlock(failed, &begin, &end);
        ASSERT_EQ(end - begin, 16);
        EXPECT_EQ(std::string(begin, end), m_Bytes.substr(whole, 16));
        cacher.UnlockCacheBlock(failed);
    }
}

TEST_F(FileCacherReadTest, AFailedDirectReadStopsTheReaderWithZeros)
{
    ConsoleCapture console;
    FileCacherRead cacher("count:/data", 16);
    CacheCursorReader reader;
    reader.Init(&cacher, 0, 100);
    reader.Seek(4);
    m_Files.SetContents("count:/data", m_Bytes.substr(0, 20));
    std::string read(56, '\xFF');
    reader.Read(read.data(), read.size());
    // The 56 bytes from 4 split into a head of 12, two whole blocks (16 to 47) and a tail of 12.
    // The head is still in the file; the direct read of the blocks fails at 20, so they and the
    // tail give 32 + 12 = 44 zeros.
    EXPECT_EQ(read, m_Bytes.substr(4, 12) + std::string(44, '\0'));
    EXPECT_TRUE(reader.HasFailed());
    reader.End();
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0].text.find(kCorruptedFileText), 0u);
}

TEST_F(FileCacherReadTest, AFileThatVanishedIsReportedAndNeverCrashes)
{
    ConsoleCapture console;
    {
        FileCacherRead cacher("count:/data", 16);
        // Removed only once the cacher exists, so the file is missing when its data is wanted, not
        // when the cacher is made.
        m_Files.Remove("count:/data");

        CacheCursorReader reader;
        reader.Init(&cacher, 0, 100);
        std::string read(40, '\xFF');
        reader.Read(read.data(), read.size());
        EXPECT_EQ(read, std::string(40, '\0'));
        reader.End();
    }
    // The cacher waits for its read-ahead when it ends, so every failed open has been reported by now.
    EXPECT_TRUE(console.Contains("Could not open file count:/data for read"));
    EXPECT_TRUE(console.Contains(kCorruptedFileText));
}

TEST_F(FileCacherReadTest, ALocalFileByRelativePathIsNamedByItsAbsolutePath)
{
    TemporaryFolder folder;
    const std::string bytes = CountingText(20000);
    WriteTextFile(folder.Join("level0"), bytes);
    // Has to be set before the cacher is made, as "level0" is looked up in the current folder.
    SetCurrentFolder(folder.Path());

    FileCacherRead cacher("level0", 7168);
    EXPECT_EQ(cacher.GetPathName(), folder.Join("level0"));
    EXPECT_EQ(cacher.GetFileLength(), bytes.size());

    CacheCursorReader reader;
    reader.Init(&cacher, 100, 19900);
    std::string read(19900, '\0');
    // Starts inside a block: 7068 bytes up to the first edge, one whole block, then 5664 bytes of
    // the last one.
    reader.Read(read.data(), read.size());
    // End answers the position in the file, 100 + 19900, not the number of bytes read.
    EXPECT_EQ(reader.End(), 20000u);
    EXPECT_EQ(read, bytes.substr(100));
}
} // namespace
