/*
 * Writes web streams in memory, feeds them to decoders and checks the files, errors, folders and
 * console output that result. WebStreamWriter makes the bytes, the fixture's MakeDecoder and
 * FeedAll push them through a decoder in pieces, and ExpectDelivered reads every file back through
 * the paths in the stream's file table. Decoders made without a URL unpack to "mem:/" folders,
 * those with a URL go to the download cache if it has room. The fixture tests share the cache root
 * on disk and the engine's file system, so SetUp and TearDown empty the one and rebuild the other
 * around each test. The header and dictionary tests run without the fixture.
 */
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/serialization/downloadcache/CacheInfoFiles.h"
#include "Runtime/serialization/downloadcache/DownloadCache.h"
#include "Runtime/serialization/downloadcache/DownloadCacheFolders.h"
#include "Runtime/serialization/downloadcache/DownloadCacheManager.h"
#include "Runtime/serialization/webstream/DownloadBufferPool.h"
#include "Runtime/serialization/webstream/LzmaDictionaryAllocator.h"
#include "Runtime/serialization/webstream/WebStreamDecoder.h"
#include "Runtime/serialization/webstream/WebStreamFileTable.h"
#include "Runtime/serialization/webstream/WebStreamHeader.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "tools/webstream/WebStreamWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Bytes that compress poorly, so that compressed bodies span several download buffers.
std::vector<uint8_t> NoiseBytes(size_t size, uint32_t seed)
{
    // The generator is fully determined by the seed, so the same size and seed give the same bytes
    // on each call. The sum wraps at 32 bits, and the top byte is taken because the low bits of
    // such a generator repeat after short periods.
    std::vector<uint8_t> bytes(size);
    for (uint8_t& byte : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

// The entries cover a large file, a second one beside it, one without bytes and one two folders
// deep. The folder of the first entry also decides the name of the memory folder, "mem:/CAB-5a1".
std::vector<WebStreamFile> SampleFiles()
{
    return {{"CAB-5a1/CAB-5a1", NoiseBytes(300000, 1)},
            {"CAB-5a1/CAB-5a1.resS", NoiseBytes(70000, 2)},
            {"empty.txt", {}},
            {"sub/dir/notes.txt", Bytes("streamed notes")}};
}

std::string ToHex(uint32_t value)
{
    // Eight hex digits and the terminator are the most a 32-bit value needs. The text is lower
    // case without leading zeros, as the decoder's CRC error prints it.
    char text[16];
    std::snprintf(text, sizeof(text), "%x", value);
    return text;
}

// One checksum runs over the contents in list order. Names and table data don't enter it and an
// empty file leaves it unchanged, so stored and compressed streams of the same files share one
// value.
uint32_t FilesCRC(const std::vector<WebStreamFile>& files)
{
    uint32_t crc = CRC32Begin();
    for (const WebStreamFile& file : files)
        crc = CRC32Update(crc, file.bytes.data(), file.bytes.size());
    return CRC32Done(crc);
}

// Levels are left at the writer's defaults; a test that needs its own sets them on the returned
// options.
WebStreamWriteOptions Options(bool compressed, uint32_t version = 3)
{
    WebStreamWriteOptions options;
    options.compressed = compressed;
    options.version = version;
    // A small dictionary and a fast level keep the tests quick; the 8 MB dictionary has its own test.
    options.dictionarySize = 1u << 20;
    options.compressionLevel = 1;
    return options;
}

std::string FileText(const EngineString& path)
{
    EngineString text;
    // The marker keeps an unreadable file apart from an empty one: for "empty.txt" an empty answer
    // would count as a match.
    if (!ReadFileToString(text, path))
        return "<unreadable>";
    return std::string(text.begin(), text.end());
}

// Owns the decoders a test makes and the engine services they depend on. A decoder that a test
// doesn't release itself is released in TearDown.
class WebStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateFileSystem();
        m_Root = GetDownloadCacheRoot();
        // An empty root would turn later paths such as m_Root + "/Temp" into paths at the top of
        // the disk, so the test stops here.
        ASSERT_FALSE(m_Root.empty());
        std::error_code ignored;
        // The folder is emptied before the cache manager starts, so entries left by an aborted run
        // can't be picked up. The error code overload reports a failure there instead of throwing.
        fs::remove_all(m_Root, ignored);
        GetDownloadCacheManager().Initialize();
    }
    void TearDown() override
    {
        // Teardown runs against the order of setup: decoders go first because their streams still
        // hold files, then the decoders' shared state, then the caches, and the file system they
        // all work on last.
        for (WebStreamDecoder* decoder : m_Decoders)
            decoder->Release();
        ShutdownWebStreamDecoders();
        GetDownloadCacheManager().CloseCaches();
        DestroyFileSystem();
        std::error_code ignored;
        fs::remove_all(m_Root, ignored);
    }

    // An empty URL gives a memory stream and a CRC of 0 turns the check off. The version is fixed
    // with 7 in its first byte; tests that work out the entry's cache folder must build the same
    // version.
    WebStreamDecoder* MakeDecoder(const EngineString& url = "", uint32_t crc = 0)
    {
        Hash128 version{};
        version.bytes[0] = 7;
        m_Decoders.push_back(OXLEN_NEW(WebStreamDecoder, kMemFile, url, version, crc));
        return m_Decoders.back();
    }

    void Release(WebStreamDecoder* decoder)
    {
        // The pointer leaves the list before the release, otherwise TearDown would release it a
        // second time. The decoder must come from MakeDecoder and still be listed, since erasing
        // the end iterator is undefined.
        m_Decoders.erase(std::find(m_Decoders.begin(), m_Decoders.end(), decoder));
        decoder->Release();
    }

    // Feeds the stream in pieces of the size, the last with the download complete, and waits for the thread.
    static void FeedAll(WebStreamDecoder& decoder, const std::vector<uint8_t>& stream, size_t pieceSize)
    {
        // A stream of 2500 bytes in pieces of 997 goes in as 997, 997 and 506, and just the last
        // call reports the download complete. The piece size must not be zero, or the loop would
        // not advance; an empty stream makes no call at all.
        for (size_t start = 0; start < stream.size(); start += pieceSize)
        {
            size_t count = std::min(pieceSize, stream.size() - start);
            decoder.Feed(stream.data() + start, count, start + count == stream.size());
        }
        decoder.WaitAndUpdate();
    }

    // The file table's written paths by entry name.
    static std::map<std::string, EngineString> WrittenPaths(WebStreamDecoder& decoder)
    {
        std::map<std::string, EngineString> paths;
        // Without a stream the map stays empty, which ExpectDelivered then reports as a wrong
        // number of files.
        FileStream* stream = decoder.GetStream();
        if (stream == nullptr)
            return paths;
        // The decoder's thread may also use the table, so its mutex is held while names and paths
        // are gathered into the map.
        ScopedMutexLock lock(stream->GetFileTableMutex());
        for (const FileStreamEntry& entry : stream->GetFileTable())
            paths[std::string(entry.name.c_str())] = entry.path;
        return paths;
    }

    // A failed ASSERT leaves just this function and the calling test goes on. The label is what
    // tells the rounds of a loop apart in the output.
    static void ExpectDelivered(WebStreamDecoder& decoder, const std::vector<WebStreamFile>& files,
                                const std::string& label)
    {
        EXPECT_FALSE(decoder.IsFailed()) << label << ": " << decoder.GetError();
        EXPECT_TRUE(decoder.IsFinished()) << label;
        EXPECT_TRUE(decoder.IsDone()) << label;
        std::map<std::string, EngineString> paths = WrittenPaths(decoder);
        // Entries with equal names would fall together in the map and show up here as a smaller
        // count.
        ASSERT_EQ(paths.size(), files.size()) << label;
        for (const WebStreamFile& file : files)
        {
            // Indexing adds an empty path for a name that isn't in the table, and the next check
            // turns that into a failure naming the file.
            const EngineString& path = paths[file.name];
            ASSERT_FALSE(path.empty()) << label << " " << file.name;
            EXPECT_EQ(FileText(path), std::string(file.bytes.begin(), file.bytes.end()))
                << label << " " << path;
        }
    }

    std::string m_Root;
    std::vector<WebStreamDecoder*> m_Decoders;
};

TEST(WebStreamHeader, ParsesEveryVersionAndTellsMissingFromInvalidBytes)
{
    std::vector<WebStreamFile> files = {{"a", Bytes("abc")}};
    // Indexed by stream version, for the size comparisons after the loop.
    std::vector<size_t> headerSizes;
    for (uint32_t version = 0; version <= 3; ++version)
    {
        std::vector<uint8_t> stream = WriteWebStream(files, Options(false, version));
        WebStreamHeader header;
        ASSERT_EQ(ParseWebStreamHeader(header, stream.data(), stream.data() + stream.size()),
                  kWebStreamHeaderParsed)
            << version;
        EXPECT_FALSE(header.compressed);
        EXPECT_EQ(header.streamVersion, version);
        EXPECT_EQ(header.versionText1, "streamed");
        EXPECT_EQ(header.levels.size(), 1u);
        // The complete size is in the header from version 2 on; older versions leave the field at
        // 0.
        EXPECT_EQ(header.completeFileSize, version >= 2 ? stream.size() : 0u) << version;
        headerSizes.push_back(header.headerSize);
        // Every prefix shorter than the header asks for more bytes.
        for (size_t cut = 0; cut < header.headerSize; ++cut)
        {
            WebStreamHeader partial;
            EXPECT_EQ(ParseWebStreamHeader(partial, stream.data(), stream.data() + cut),
                      kWebStreamHeaderNeedsMoreBytes)
                << version << " cut at " << cut;
        }
    }
    // Versions 0 and 1 have headers of equal size, and versions 2 and 3 add four bytes each.
    EXPECT_EQ(headerSizes[1], headerSizes[0]);
    EXPECT_EQ(headerSizes[2], headerSizes[1] + 4);
    EXPECT_EQ(headerSizes[3], headerSizes[2] + 4);

    WebStreamHeader header;
    // These five bytes begin both "OxlenWeb" and "OxlenRaw", so more input could still make a
    // valid signature.
    const std::string oxlen = "Oxlen";
    EXPECT_EQ(ParseWebStreamHeader(header, reinterpret_cast<const uint8_t*>(oxlen.data()),
                                   reinterpret_cast<const uint8_t*>(oxlen.data()) + oxlen.size()),
              kWebStreamHeaderNeedsMoreBytes);
    std::vector<uint8_t> other = WriteWebStream(files, Options(false));
    // The replacement is eight characters long like the real signature, so the rest of the header
    // stays in place and the signature alone is wrong.
    std::copy_n("OxlenZip", 8, other.begin());
    EXPECT_EQ(ParseWebStreamHeader(header, other.data(), other.data() + other.size()),
              kWebStreamHeaderInvalid);

    WebStreamWriteOptions tooFewLevels = Options(false);
    // The stream holds one level, so a demand for two before streaming could never be met.
    tooFewLevels.levelsBeforeStreaming = 2;
    std::vector<uint8_t> stream = WriteWebStream(files, tooFewLevels);
    EXPECT_EQ(ParseWebStreamHeader(header, stream.data(), stream.data() + stream.size()),
              kWebStreamHeaderInvalid);
}

// Runs both kinds through the memory path with three piece sizes: 997 bytes, 128 KB and the whole
// stream in one call.
TEST_F(WebStreamTest, BothKindsDeliverEveryFileInMemoryWhateverThePieces)
{
    std::vector<WebStreamFile> files = SampleFiles();
    for (bool compressed : {false, true})
    {
        std::vector<uint8_t> stream = WriteWebStream(files, Options(compressed));
        ASSERT_FALSE(stream.empty());
        for (size_t pieceSize : {size_t(997), size_t(131072), stream.size()})
        {
            std::string label = std::string(compressed ? "OxlenWeb" : "OxlenRaw") + " in pieces of " +
                                std::to_string(pieceSize);
            // The right CRC is passed in, so the checksum is verified along with the contents.
            WebStreamDecoder* decoder = MakeDecoder("", FilesCRC(files));
            FeedAll(*decoder, stream, pieceSize);
            ExpectDelivered(*decoder, files, label);
            EXPECT_EQ(decoder->GetStream()->GetKind(),
                      compressed ? kCompressedFileStreamMemory : kUncompressedFileStreamMemory);
            EXPECT_EQ(decoder->GetCompleteLevelCount(), 1) << label;
            EXPECT_EQ(GetListedWebStreamDecoderCount(), 0u) << label;
            EXPECT_EQ(decoder->GetBuffersInFlight(), 0) << label;
            // The sum of the sample contents: 300000 + 70000 + 0 + 14.
            EXPECT_EQ(decoder->GetStream()->GetBytesWritten(), 370014u) << label;

            // The stream's files live as long as it does.
            EngineString folder = decoder->GetStream()->GetCacheFolder();
            // The folder's name is kept in a variable because the stream can't be asked for it
            // once the decoder is released.
            EXPECT_EQ(folder, "mem:/CAB-5a1") << label;
            Release(decoder);
            EXPECT_FALSE(FolderExists(folder)) << label;
        }
    }
    // With every decoder of the loop released, the shared dictionary has to be back and the spare
    // download buffers within their limit.
    EXPECT_FALSE(IsSharedLzmaDictionaryHeld());
    EXPECT_LE(GetSpareDownloadBufferCount(), kSpareDownloadBuffers);
}

TEST_F(WebStreamTest, AFileTableAcrossSeveralDecompressedPiecesReadsOnceComplete)
{
    // About 740 KB of table: it arrives in three 256 KB pieces of output.
    std::vector<WebStreamFile> files;
    // An entry takes 7 + 350 name characters, one to four digits, a terminator and 8 bytes for
    // start and size, about 370 bytes; 2000 of them give the 740 KB.
    for (int i = 0; i < 2000; ++i)
        files.push_back({"folder/" + std::string(350, 'n') + std::to_string(i), Bytes(std::to_string(i))});
    std::vector<uint8_t> stream = WriteWebStream(files, Options(true));
    // Capturing starts before the decoder exists, so a message about a table that is still
    // incomplete would be seen.
    ConsoleCapture console;
    WebStreamDecoder* decoder = MakeDecoder();
    FeedAll(*decoder, stream, 65536);
    ExpectDelivered(*decoder, files, "large table");
    EXPECT_TRUE(console.Texts().empty()) << console.All();
}

TEST_F(WebStreamTest, ACompleteStoredDownloadInOneCallIsProcessedOnTheCallingThread)
{
    std::vector<WebStreamFile> files = SampleFiles();
    std::vector<uint8_t> stream = WriteWebStream(files, Options(false));
    WebStreamDecoder* decoder = MakeDecoder();
    decoder->Feed(stream.data(), stream.size(), true);
    // Finished before the frame update and without waiting for the thread.
    EXPECT_TRUE(decoder->IsFinished());
    EXPECT_EQ(decoder->GetBuffersInFlight(), 0);
    // The header is consumed by the parser, so the stream receives the download's size less the
    // header.
    EXPECT_EQ(decoder->GetBytesHandedToStream(), stream.size() - decoder->GetHeader().headerSize);
    decoder->WaitAndUpdate();
    ExpectDelivered(*decoder, files, "one call");
}

// Each case breaks one thing and expects the text that belongs to it. The pieces of 50 bytes mean
// that feeding may go on after the decoder has failed.
TEST_F(WebStreamTest, StreamErrorsFailTheDecoderWithTheirTexts)
{
    std::vector<WebStreamFile> files = {{"a.txt", Bytes("alpha")}};
    std::vector<uint8_t> valid = WriteWebStream(files, Options(true));
    WebStreamHeader header;
    ASSERT_EQ(ParseWebStreamHeader(header, valid.data(), valid.data() + valid.size()),
              kWebStreamHeaderParsed);

    // A 5-byte "OxlenWeb" body: a stored stream relabelled.
    std::vector<uint8_t> shortBody = WriteWebStreamWithBody(Bytes("12345"), Options(false));
    // Both signatures are eight characters long, so the relabelled header still parses and the 5
    // body bytes are taken for the start of LZMA data, short of the 13 that its properties and
    // size need.
    std::copy_n("OxlenWeb", 8, shortBody.begin());
    // Properties beyond the LZMA limits (lc + lp + pb too large).
    std::vector<uint8_t> badProperties = valid;
    // The first LZMA byte packs its three settings as (pb * 5 + lp) * 9 + lc, which reaches 224 at
    // most. 0xE1 is 225, the first value out of range.
    badProperties[header.headerSize] = 0xE1;
    // Damaged compressed data.
    std::vector<uint8_t> damaged = valid;
    // The 13 bytes of LZMA header stay intact, so decoding gets as far as the data before it
    // fails.
    for (size_t i = header.headerSize + 13; i < damaged.size(); ++i)
        damaged[i] ^= 0x5A;
    // A stored download cut short.
    std::vector<uint8_t> truncated = WriteWebStream(files, Options(false));
    // One byte is missing while the header still states the full length.
    truncated.pop_back();
    std::vector<uint8_t> notAStream = Bytes(std::string(200, 'x'));

    struct Case
    {
        const char* label;
        std::vector<uint8_t> stream;
        // Zero skips the check, so the damaged streams fail for their own reasons. The last case
        // flips the lowest bit of the right value, which is certain to differ from it.
        uint32_t crc;
        // The expected beginning of the error.
        std::string error;
    } cases[] = {
        {"short LZMA header", shortBody, 0,
         "Invalid Oxlen Web File (LZMA header to short, got 5, needed 13)."},
        {"bad properties", badProperties, 0,
         "Invalid Oxlen Web File (Couldn't Decode LZMA Header, Error 4, props: e1"},
        {"damaged data", damaged, 0, "Invalid Oxlen Web File (Decompression Failure)."},
        {"truncated", truncated, 0, "Bad file length."},
        {"not a stream", notAStream, 0, "Invalid Oxlen Web File (Can't parse header)."},
        {"wrong CRC", valid, FilesCRC(files) ^ 1,
         "CRC Mismatch. Provided " + ToHex(FilesCRC(files) ^ 1) + ", calculated " + ToHex(FilesCRC(files)) +
             " from downloaded data. Will not load AssetBundle"},
    };
    for (const Case& c : cases)
    {
        WebStreamDecoder* decoder = MakeDecoder("", c.crc);
        FeedAll(*decoder, c.stream, 50);
        EXPECT_TRUE(decoder->IsFailed()) << c.label;
        EXPECT_TRUE(decoder->IsDone()) << c.label;
        // Both sides are cut to the expected length because some messages go on, as the one for
        // bad properties does after "props: e1".
        EXPECT_EQ(std::string(decoder->GetError().c_str()).substr(0, c.error.size()), c.error) << c.label;
        Release(decoder);
    }
    // Failed decoders have to give the dictionary back just as successful ones do.
    EXPECT_FALSE(IsSharedLzmaDictionaryHeld());
}

TEST_F(WebStreamTest, AProvidedCRCOfZeroChecksNothing)
{
    std::vector<WebStreamFile> files = {{"a.txt", Bytes("alpha")}};
    std::vector<uint8_t> stream = WriteWebStream(files, Options(true));
    WebStreamDecoder* decoder = MakeDecoder("", 0);
    // Pieces of 7 bytes split both the 8-byte signature and the 13-byte LZMA header, so each has
    // to be put together from several calls.
    FeedAll(*decoder, stream, 7);
    ExpectDelivered(*decoder, files, "no CRC");
}

TEST_F(WebStreamTest, LevelsBecomeStreamableOnceEnoughAreComplete)
{
    std::vector<WebStreamFile> files = {
        {"level0", NoiseBytes(300000, 3)}, {"level1", NoiseBytes(400000, 4)}, {"level2", Bytes("last")}};
    std::vector<uint32_t> ends = WebStreamFileEnds(files);
    WebStreamWriteOptions options = Options(false);
    // Each file ends a level, which makes three levels, of which two must be complete before
    // streaming.
    options.levelEnds = ends;
    options.levelsBeforeStreaming = 2;
    std::vector<uint8_t> stream = WriteWebStream(files, options);
    WebStreamHeader header;
    ASSERT_EQ(ParseWebStreamHeader(header, stream.data(), stream.data() + stream.size()),
              kWebStreamHeaderParsed);

    WebStreamDecoder* decoder = MakeDecoder();
    // Into the middle of the second level. Only full buffers are processed before the download completes,
    // and they cover the first level: wait for them.
    size_t firstPart = header.headerSize + ends[0] + 140000;
    decoder->Feed(stream.data(), firstPart, false);
    // The thread works on its own time, so the test polls. The limit of 1000 rounds turns a
    // stalled thread into failed checks below instead of a hang.
    for (int wait = 0; wait < 1000 && decoder->GetBytesHandedToStream() < ends[0]; ++wait)
        Thread::Sleep(0.01);
    // Level progress is read after an update, as a frame of the engine would do it.
    decoder->Update();
    EXPECT_EQ(decoder->GetCompleteLevelCount(), 1);
    // One level is complete and two are needed.
    EXPECT_FALSE(decoder->IsStreamable());
    EXPECT_FALSE(decoder->IsDone());
    // A decoder is listed while its download is under way and drops off the list when it is done,
    // as checked after the second part.
    EXPECT_EQ(GetListedWebStreamDecoderCount(), 1u);

    decoder->Feed(stream.data() + firstPart, stream.size() - firstPart, true);
    decoder->WaitAndUpdate();
    EXPECT_EQ(decoder->GetCompleteLevelCount(), 3);
    EXPECT_TRUE(decoder->IsStreamable());
    EXPECT_EQ(GetListedWebStreamDecoderCount(), 0u);
    ExpectDelivered(*decoder, files, "levels");
}

// The decoders stay alive side by side on purpose, since a folder name is taken as long as its
// stream lives.
TEST_F(WebStreamTest, MemoryFoldersAreNamedAfterTheFirstFileOrNumbered)
{
    std::vector<uint8_t> cab = WriteWebStream({{"CAB-77/CAB-77", Bytes("x")}}, Options(false));
    std::vector<uint8_t> plain = WriteWebStream({{"level0", Bytes("y")}}, Options(false));
    WebStreamDecoder* first = MakeDecoder();
    FeedAll(*first, cab, cab.size());
    WebStreamDecoder* second = MakeDecoder();
    FeedAll(*second, cab, cab.size());
    WebStreamDecoder* third = MakeDecoder();
    FeedAll(*third, plain, plain.size());
    EXPECT_EQ(first->GetStream()->GetCacheFolder(), "mem:/CAB-77");
    // The name "CAB-77" belongs to the first stream, so the second falls back to a number. The
    // third has a first file without a folder and gets the next one.
    EXPECT_EQ(second->GetStream()->GetCacheFolder(), "mem:/OxlenWebStream-1");
    EXPECT_EQ(third->GetStream()->GetCacheFolder(), "mem:/OxlenWebStream-2");
    // Releasing the second stream frees number 1, and the fourth takes it again instead of moving
    // on to 3.
    Release(second);
    WebStreamDecoder* fourth = MakeDecoder();
    FeedAll(*fourth, plain, plain.size());
    EXPECT_EQ(fourth->GetStream()->GetCacheFolder(), "mem:/OxlenWebStream-1");
    EXPECT_EQ(FileText("mem:/OxlenWebStream-1/level0"), "y");
}

TEST_F(WebStreamTest, HostileNamesAndTablesAreRefused)
{
    std::vector<uint8_t> five = Bytes("12345");
    // The writer wouldn't be asked for such tables, so the body is built by hand: the count, then
    // for each entry the name, a zero byte, the start and the size. Starts count from the
    // beginning of the body, table included.
    auto table = [&](const std::vector<std::pair<std::string, std::pair<uint32_t, uint32_t>>>& entries)
    {
        // A hand-made table: names with their start offsets and sizes, followed by 64 body bytes.
        std::vector<uint8_t> body;
        auto word = [&](uint32_t value)
        {
            // Numbers are stored with the highest byte first: 200 becomes 00 00 00 C8.
            for (int shift = 24; shift >= 0; shift -= 8)
                body.push_back(static_cast<uint8_t>(value >> shift));
        };
        word(static_cast<uint32_t>(entries.size()));
        for (const auto& [name, range] : entries)
        {
            body.insert(body.end(), name.begin(), name.end());
            body.push_back(0);
            word(range.first);
            word(range.second);
        }
        // A table with the single entry "a" takes 4 + 2 + 8 = 14 bytes, 78 with the filler. A
        // start of 2 thus lies inside the table, and 40 plus a size of 1000 runs past the body.
        body.resize(body.size() + 64, 'z');
        return body;
    };
    const uint32_t behind = 200;
    struct Case
    {
        const char* label;
        std::vector<uint8_t> body;
    } cases[] = {
        {"parent component", table({{"../escape", {behind, 4}}})},
        {"inner parent", table({{"a/../../escape", {behind, 4}}})},
        {"absolute", table({{"/tmp/escape", {behind, 4}}})},
        {"volume", table({{"mem:/escape", {behind, 4}}})},
        {"empty name", table({{"", {behind, 4}}})},
        {"empty component", table({{"a//b", {behind, 4}}})},
        {"overlapping", table({{"a", {40, 10}}, {"b", {45, 10}}})},
        {"unsorted", table({{"a", {50, 4}}, {"b", {40, 4}}})},
        {"past the body", table({{"a", {40, 1000}}})},
        {"inside the table", table({{"a", {2, 4}}})},
        {"count beyond the body",
         [&]
         {
             // The count reads as 0x10000000, over 268 million entries in a body of 64 bytes,
             // where even an empty name would need 9 bytes for its entry.
             std::vector<uint8_t> body = {0x10, 0, 0, 0};
             body.resize(64, 'z');
             return body;
         }()},
        {"the cache's entry info", table({{"a", {60, 1}}, {"__info", {61, 1}}})},
        {"the cache's lock", table({{"__lock", {40, 1}}})},
        {"reserved after normalising", table({{"./__info", {40, 1}}})},
        {"duplicate", table({{"a", {40, 1}}, {"a", {41, 1}}})},
        {"duplicate but for case", table({{"Data", {40, 1}}, {"dATA", {41, 1}}})},
        // A count beyond the limit: the entries of one byte each fit the body.
        {"too many files",
         [&]
         {
             std::vector<std::pair<std::string, std::pair<uint32_t, uint32_t>>> entries;
             const uint32_t count = kMaximumWebStreamFileCount + 1;
             // Six digits, a terminator and two 4-byte numbers make 15 bytes an entry, after 4
             // bytes for the count. This holds while the indices fit six digits.
             const uint32_t tableSize = 4 + count * (6 + 1 + 8);
             for (uint32_t index = 0; index < count; ++index)
             {
                 char name[8];
                 std::snprintf(name, sizeof(name), "%06u", index);
                 // The entries are sorted, distinct and one byte long, back to back behind the
                 // table, so the count is the one thing to refuse.
                 entries.push_back({name, {tableSize + index, 1}});
             }
             std::vector<uint8_t> body = table(entries);
             // The 64 filler bytes give way to exactly one byte for each entry.
             body.resize(tableSize + count, 'z');
             return body;
         }()},
    };
    for (const Case& c : cases)
    {
        // Both kinds must refuse the same body with the same error.
        for (bool compressed : {false, true})
        {
            std::vector<uint8_t> stream = WriteWebStreamWithBody(c.body, Options(compressed));
            WebStreamDecoder* decoder = MakeDecoder();
            FeedAll(*decoder, stream, stream.size());
            EXPECT_TRUE(decoder->IsFailed()) << c.label;
            EXPECT_EQ(decoder->GetError(), "Invalid Oxlen Web File (Can't read Directory).") << c.label;
            Release(decoder);
        }
    }
    // A refused name must not have left a file outside the stream's own folder either, in memory
    // or on the real disk.
    EXPECT_FALSE(FileExists("mem:/escape"));
    EXPECT_FALSE(fs::exists("/tmp/escape"));

    // Names that only hold the reserved ones, or lie in a folder, are files like any other; so is a table at
    // the limit.
    std::vector<WebStreamFile> files = {{"__info.txt", Bytes("i")}, {"sub/__lock", Bytes("l")}};
    // Two files are already in the list, so counting from 2 brings it to exactly the maximum.
    for (uint32_t index = 2; index < kMaximumWebStreamFileCount; ++index)
        files.push_back({"f" + std::to_string(index), Bytes("x")});
    std::vector<uint8_t> stream = WriteWebStream(files, Options(true));
    WebStreamDecoder* decoder = MakeDecoder();
    FeedAll(*decoder, stream, stream.size());
    ExpectDelivered(*decoder, files, "allowed names");
}

TEST_F(WebStreamTest, DiskCacheStreamsMoveIntoTheCacheAndReplaceAnEarlierCopy)
{
    std::vector<WebStreamFile> files = SampleFiles();
    DownloadCache* cache = GetDownloadCacheManager().GetCurrentCache();
    ASSERT_NE(cache, nullptr);
    const EngineString url = "http://example.com/bundles/hero.unity3d?token=secret";
    Hash128 version{};
    // The same version that MakeDecoder uses; with another one, finalFolder would be the folder of
    // a different entry.
    version.bytes[0] = 7;
    const EngineString finalFolder = cache->GetFolder(cache->GetEntryName(url, version), false);

    // In the second round the folder also still holds the first round's entry, so a complete
    // earlier copy is replaced as well.
    for (bool compressed : {false, true})
    {
        std::string label = compressed ? "OxlenWeb" : "OxlenRaw";
        // A stale copy of the entry: the download replaces it.
        fs::create_directories(std::string(finalFolder.c_str()));
        WriteFileBytes("old", 3, JoinPath(finalFolder, "stale"));

        std::vector<uint8_t> stream = WriteWebStream(files, Options(compressed));
        // Made anew in each round, so that a message from the first can't satisfy the second.
        ConsoleCapture console;
        WebStreamDecoder* decoder = MakeDecoder(url, FilesCRC(files));
        FeedAll(*decoder, stream, 40000);
        ExpectDelivered(*decoder, files, label);
        EXPECT_EQ(decoder->GetStream()->GetKind(),
                  compressed ? kCompressedFileStreamDiskCache : kUncompressedFileStreamDiskCache);
        EXPECT_FALSE(FileExists(JoinPath(finalFolder, "stale"))) << label;
        EXPECT_FALSE(FileExists(JoinPath(finalFolder, "__lock"))) << label;
        int64_t lastUse = 0;
        std::vector<EngineString> names;
        EXPECT_TRUE(ReadCacheEntryInfo(finalFolder, lastUse, &names)) << label;
        // The info lists the stream's files and leaves out the cache's own.
        EXPECT_EQ(names.size(), files.size()) << label;
        // The table must point to the final folder, where the files are after the move, and not to
        // where they were first written.
        EXPECT_EQ(WrittenPaths(*decoder)["empty.txt"], JoinPath(finalFolder, "empty.txt")) << label;
        // The printed URL leaves out the query.
        EXPECT_TRUE(console.Contains("http://example.com/bundles/hero.unity3d cached to ")) << console.All();
        EXPECT_FALSE(console.Contains("secret")) << label;

        // The cached entry outlives the stream; nothing is left in "Temp".
        Release(decoder);
        EXPECT_EQ(FileText(JoinPath(finalFolder, "sub/dir/notes.txt")), "streamed notes") << label;
        EXPECT_TRUE(fs::is_empty(m_Root + "/Temp")) << label;
    }
}

TEST_F(WebStreamTest, AFailedCRCLeavesNothingInTheCache)
{
    std::vector<WebStreamFile> files = SampleFiles();
    const EngineString url = "http://example.com/hero.unity3d";
    DownloadCache* cache = GetDownloadCacheManager().GetCurrentCache();
    Hash128 version{};
    version.bytes[0] = 7;
    const EngineString finalFolder = cache->GetFolder(cache->GetEntryName(url, version), false);
    for (bool compressed : {false, true})
    {
        std::vector<uint8_t> stream = WriteWebStream(files, Options(compressed));
        // The checksum is off by one, so the contents decode properly and the CRC is the sole
        // reason to fail.
        WebStreamDecoder* decoder = MakeDecoder(url, FilesCRC(files) + 1);
        FeedAll(*decoder, stream, 100000);
        EXPECT_TRUE(decoder->IsFailed());
        Release(decoder);
        // SetUp emptied the cache and no earlier copy is planted here, so a folder at this place
        // could come from the failed download alone.
        EXPECT_FALSE(FolderExists(finalFolder));
        EXPECT_TRUE(fs::is_empty(m_Root + "/Temp"));
    }
}

TEST_F(WebStreamTest, ACacheWithoutRoomFallsBackToMemory)
{
    // The small cache has to be current before a decoder is made. With a size of 1000 it can't
    // take the 370014 bytes of sample contents.
    GetDownloadCacheManager().SetCurrentCache("Small", 1000, 0);
    std::vector<WebStreamFile> files = SampleFiles();
    for (bool compressed : {false, true})
    {
        std::vector<uint8_t> stream = WriteWebStream(files, Options(compressed));
        WebStreamDecoder* decoder = MakeDecoder("http://example.com/hero.unity3d", FilesCRC(files));
        FeedAll(*decoder, stream, 131072);
        ExpectDelivered(*decoder, files, compressed ? "OxlenWeb" : "OxlenRaw");
        // A URL was given, yet the stream is of the memory kind, and the files and their CRC are
        // still right.
        EXPECT_EQ(decoder->GetStream()->GetKind(),
                  compressed ? kCompressedFileStreamMemory : kUncompressedFileStreamMemory);
        Release(decoder);
    }
}

TEST(LzmaDictionaryAllocator, TheSharedDictionaryGoesToOneDecoderAtATime)
{
    void* first = AllocateForLzma(kSharedLzmaDictionarySize);
    EXPECT_TRUE(IsSharedLzmaDictionaryHeld());
    // The shared block is taken at this point, so the second request must be served with other
    // memory.
    void* second = AllocateForLzma(kSharedLzmaDictionarySize);
    EXPECT_NE(first, second);
    FreeForLzma(second);
    FreeForLzma(first);
    EXPECT_FALSE(IsSharedLzmaDictionaryHeld());
    // Kept between uses.
    void* again = AllocateForLzma(kSharedLzmaDictionarySize);
    // An equal address shows that the block was handed out again and not allocated afresh.
    EXPECT_EQ(again, first);
    FreeForLzma(again);
    // The kept block outlives its last user, so it is given up explicitly, after the final
    // FreeForLzma.
    FreeSharedLzmaDictionary();
}
} // namespace
