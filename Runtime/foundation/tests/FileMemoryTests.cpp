/*
 * Tests the storage behind in-memory files and the handler that serves them under "mem:" paths.
 * The first group drives the multi-block and single-block data classes directly: holes, shrinking,
 * views, and who owns the bytes. The second goes through the same file, accessor and copy
 * functions that disk files use, after the fixture has asked for the memory handler. Files are
 * kept by key, so folders are entries of their own and a file can exist without its parent. The
 * handler leaves the mount list once its last file is deleted, so a test that continues after that
 * has to ask for it again.
 */
#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/files/FileCopyMove.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/LocalFileSystemHandler.h"
#include "Runtime/foundation/files/MemoryFileSystem.h"
#include "Runtime/foundation/files/MultiBlocksMemoryFileData.h"
#include "Runtime/foundation/files/SingleBlockMemoryFileData.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Produces bytes from 1 to 251 and never 0, so a hole read as zeros cannot be mistaken for
// content. The sequence repeats every 251 bytes, so data shifted by a block whose size is not a
// multiple of that shows up as a mismatch. With seed 1 the first byte is 2.
std::string Pattern(size_t length, unsigned seed)
{
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((i * 31 + seed) % 251 + 1);
    return bytes;
}

template <typename Data> std::string ReadAllData(Data& data)
{
    // Starts from Size, so the result covers the whole content, and the read must deliver exactly
    // that many bytes.
    std::string bytes(data.Size(), '\0');
    EXPECT_EQ(data.Read(0, bytes.size(), bytes.data()), bytes.size());
    return bytes;
}

class MemoryFiles : public FileSystemFixture
{
protected:
    void SetUp() override
    {
        FileSystemFixture::SetUp();
        // Asking for the memory file system also mounts it, which is what makes "mem:" paths
        // resolve in the tests. The pointer is borrowed, not owned.
        m_Memory = &Files().GetMemoryFileSystem();
    }

    bool WriteFile(const std::string& path, const std::string& bytes)
    {
        return WriteFileBytes(bytes.data(), bytes.size(), EngineString(path.c_str()));
    }
    std::string ReadFile(const std::string& path)
    {
        EngineString text;
        EXPECT_TRUE(ReadFileToString(text, EngineString(path.c_str()))) << path;
        // The length is passed explicitly, so zero bytes inside the content do not cut the text
        // short.
        return std::string(text.c_str(), text.size());
    }
    std::vector<std::string> Listed(const char* path, bool recursive, uint32_t filter = 0)
    {
        dynamic_array<FileEntryInfo> entries;
        EXPECT_TRUE(Files().Enumerate(path, entries, recursive, filter));
        std::vector<std::string> paths;
        // Folders get a slash at the end so that the expected lists can tell them from files. The
        // paths are not sorted here, so the order of the listing is checked as well.
        for (const FileEntryInfo& entry : entries)
            paths.push_back(std::string(entry.path) + (entry.isFolder ? "/" : ""));
        return paths;
    }

    MemoryFileSystem* m_Memory = nullptr;
};
} // namespace

TEST(MemoryFileData, BlocksAreMadeOnlyWhereWrittenAndHolesReadAsZeros)
{
    MultiBlocksMemoryFileData data(kMemFile);
    const std::string first = Pattern(20000, 1);
    EXPECT_EQ(data.Write(0, first.size(), first.data()), 20000u);
    // Three blocks hold 20000 bytes, so a block has between 6667 and 9999 bytes.
    EXPECT_EQ(data.AllocatedBlockCount(), 3u);

    const char one = 'x';
    // The byte lands far past the end. It adds one block, and the 80000 bytes in between take no
    // storage yet count towards the size.
    EXPECT_EQ(data.Write(100000, 1, &one), 1u);
    EXPECT_EQ(data.AllocatedBlockCount(), 4u);
    EXPECT_EQ(data.Size(), 100001u);

    const std::string all = ReadAllData(data);
    EXPECT_EQ(all.substr(0, 20000), first);
    EXPECT_EQ(all.substr(20000, 80000), std::string(80000, '\0'));
    EXPECT_EQ(all.back(), 'x');

    // Reads are cut at the end of the content.
    char tail[16];
    // The content ends at 100001, so a 16-byte read at 99995 gets 6 bytes, and one that starts at
    // the end gets none.
    EXPECT_EQ(data.Read(99995, sizeof(tail), tail), 6u);
    EXPECT_EQ(data.Read(100001, sizeof(tail), tail), 0u);
}

TEST(MemoryFileData, AFarWriteCostsOneBlockNotATableUpToIt)
{
    const BaseAllocator& heap = *GetMemoryManager().FallbackHeap();
    MultiBlocksMemoryFileData data(kMemFile);
    const std::string hundred = Pattern(100, 4);
    // This is 512 GiB. A flat table with one 8-byte pointer for each block up to here would need
    // more than 400 MB, far above the 1 MiB allowed below.
    const uint64_t far = uint64_t(1) << 39;
    // Measured after the data object and the pattern exist, so their own memory stays out of the
    // difference.
    const size_t usedBefore = heap.UsedBytes();
    EXPECT_EQ(data.Write(far, hundred.size(), hundred.data()), 100u);
    EXPECT_LT(heap.UsedBytes() - usedBefore, size_t(1) << 20);
    EXPECT_EQ(data.AllocatedBlockCount(), 1u);
    EXPECT_EQ(data.Size(), far + 100);

    std::string bytes(300, 'x');
    // The read starts in the hole and ends in the written block: 200 zeros, then the 100 bytes.
    EXPECT_EQ(data.Read(far - 200, bytes.size(), bytes.data()), 300u);
    EXPECT_EQ(bytes, std::string(200, '\0') + hundred);
    // Cutting at the offset of the write leaves nothing but a hole, so the last block has to go
    // while the size stays large.
    EXPECT_TRUE(data.SetSize(far));
    EXPECT_EQ(data.AllocatedBlockCount(), 0u);
}

TEST(MemoryFileData, ShrinkingAndGrowingAgainShowsZerosNotOldBytes)
{
    MultiBlocksMemoryFileData data(kMemFile);
    const std::string bytes = Pattern(20000, 2);
    data.Write(0, bytes.size(), bytes.data());

    // One block survives because bytes 0 to 9 are still content. The rest of that block holds old
    // bytes, which must read as zeros once the size grows over them again.
    data.SetSize(10);
    EXPECT_EQ(data.AllocatedBlockCount(), 1u);
    data.SetSize(30000);
    const std::string all = ReadAllData(data);
    ASSERT_EQ(all.size(), 30000u);
    EXPECT_EQ(all.substr(0, 10), bytes.substr(0, 10));
    EXPECT_EQ(all.substr(10), std::string(29990, '\0'));
}

TEST(MemoryFileData, LockGivesTheWholeContentInOneView)
{
    MultiBlocksMemoryFileData data(kMemFile);
    // Starts as a non-null pointer, so the check proves that Lock itself sets the view to null.
    void* view = &data;
    ASSERT_TRUE(data.Lock(view));
    EXPECT_EQ(view, nullptr) << "an empty content has no view";
    data.Unlock(view);

    // One block: viewed in place; a hole at the start included.
    data.SetSize(100);
    ASSERT_TRUE(data.Lock(view));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(view), 100), std::string(100, '\0'));
    data.Unlock(view);

    const std::string bytes = Pattern(20000, 3);
    data.Write(0, bytes.size(), bytes.data());
    // The content now spans several blocks, which are not one piece of memory, yet the view has to
    // be contiguous. Each Lock is paired with an Unlock on the same view.
    ASSERT_TRUE(data.Lock(view));
    EXPECT_EQ(std::string(static_cast<char*>(view), 20000), bytes);
    data.Unlock(view);
}

TEST(MemoryFileData, SingleBlockKeepsWritesWithinBorrowedBytes)
{
    std::string borrowed(100, 'b');
    // The last argument says that the bytes stay the caller's, so the data must not free them and
    // borrowed has to outlive it.
    SingleBlockMemoryFileData data(kMemFile, borrowed.data(), borrowed.size(), false);
    const std::string fifty(50, 'w');
    // The write would end at 130. Borrowed bytes cannot grow on a write, so it is cut at 100 and
    // reports 20.
    EXPECT_EQ(data.Write(80, 50, fifty.data()), 20u);
    EXPECT_EQ(borrowed.substr(80), std::string(20, 'w')) << "the write lands in the caller's bytes";
    EXPECT_EQ(data.Write(100, 1, fifty.data()), 0u);
    EXPECT_EQ(data.Size(), 100u);

    // Growing copies into a buffer of its own; the caller's bytes are left alone from then on.
    data.SetSize(200);
    EXPECT_EQ(data.Write(150, 10, fifty.data()), 10u);
    // Bytes 80 to 99 came over from the borrowed memory, and 100 to 149 lie between the old end
    // and the new write, so they must be zero.
    const std::string all = ReadAllData(data);
    EXPECT_EQ(all.substr(80, 20), std::string(20, 'w'));
    EXPECT_EQ(all.substr(100, 50), std::string(50, '\0'));
    EXPECT_EQ(borrowed.size(), 100u);

    // Owned buffers grow by doubling and fill gaps with zeros.
    SingleBlockMemoryFileData owned(kMemFile, 0);
    EXPECT_EQ(owned.Write(4, 2, "ab"), 2u);
    // The length is given because the literal starts with zero bytes, which would otherwise end
    // the string at once.
    EXPECT_EQ(ReadAllData(owned), std::string("\0\0\0\0ab", 6));
}

TEST(MemoryFileData, TakenBytesAreFreedWithTheData)
{
    // The sanitizer build reports a leak or a double free if ownership goes wrong.
    for (uint64_t newSize : {uint64_t(8), uint64_t(64)})
    {
        // The bytes are handed over for the data to free, so they come from the engine's allocator
        // under the same label the data is given.
        void* bytes = OXLEN_MALLOC(kMemFile, 16);
        std::memset(bytes, 'q', 16);
        SingleBlockMemoryFileData* data =
            OXLEN_NEW(SingleBlockMemoryFileData, kMemFile, kMemFile, bytes, 16, true);
        data->SetSize(newSize);
        EXPECT_EQ(data->Size(), newSize);
        data->Release();
    }
}

TEST_F(MemoryFiles, WritesAndReadsAcrossBlocksThroughTheFileLayer)
{
    const std::string bytes = Pattern(20000, 4);
    ASSERT_TRUE(WriteFile("mem:/data/big.bin", bytes));
    EXPECT_EQ(ReadFile("mem:/data/big.bin"), bytes);
    EXPECT_EQ(GetFileSize("mem:/data/big.bin"), 20000u);
    EXPECT_TRUE(FileExists("mem:/data/big.bin"));
    EXPECT_FALSE(FileExists("mem:/data/other.bin"));

    File file;
    ASSERT_TRUE(file.Open("mem:/data/big.bin", kFileOpenRead));
    char piece[10];
    // Reads ten bytes from the middle and compares them with the same range of the pattern. A read
    // that starts exactly at the end gives 0.
    EXPECT_EQ(file.ReadAt(8190, piece, sizeof(piece)), 10u);
    EXPECT_EQ(std::string(piece, 10), bytes.substr(8190, 10));
    EXPECT_EQ(file.ReadAt(20000, piece, sizeof(piece)), 0u);
    EXPECT_TRUE(file.Close());
}

TEST_F(MemoryFiles, KeysIgnoreLetterCaseAndOnlyPrefixedPathsAreMemoryPaths)
{
    ASSERT_TRUE(WriteFile("mem:/Data/A.bin", "abc"));
    EXPECT_EQ(ReadFile("mem:/data/a.bin"), "abc");
    // A second slash after the prefix and one at the end are dropped, so this spelling leads to
    // the same key.
    EXPECT_EQ(ReadFile("mem://DATA/a.BIN/"), "abc");

    // A path that merely contains the prefix is a local path.
    FilePathEntry inside((Root() + "/mem:/data/a.bin").c_str());
    // The same name exists in memory at this point, so a search for the prefix anywhere in the
    // path would find the wrong file.
    EXPECT_EQ(inside.Handler(), &Files().DefaultHandler());
    EXPECT_FALSE(inside.Exists());

    EXPECT_EQ(Files().ToAbsolute("mem:/a"), "mem:/a");
    // The memory handler puts its own prefix in front of a relative path; the current folder plays
    // no part.
    EXPECT_EQ(m_Memory->ToAbsolute("a/b"), "mem:/a/b");
    EXPECT_STREQ(m_Memory->Name(), "Memory");
    EXPECT_FALSE(m_Memory->ReservedCapability());
}

TEST_F(MemoryFiles, WriterExcludesWritersAndReadersUntilItCloses)
{
    FileAccessor writer;
    ASSERT_TRUE(writer.Open("mem:/f", kFileOpenWrite));
    EXPECT_TRUE(IsPathLocked("mem:/f"));

    FileAccessor second, reader;
    // Both opens fail while the writer is active, and the same two accessors are used again below,
    // so a failed open must leave an accessor reusable.
    EXPECT_FALSE(second.Open("mem:/f", kFileOpenReadWrite));
    EXPECT_FALSE(reader.Open("mem:/f", kFileOpenRead));

    EXPECT_TRUE(writer.Close());
    EXPECT_FALSE(IsPathLocked("mem:/f"));
    EXPECT_TRUE(reader.Open("mem:/f", kFileOpenRead));
    // Readers do not keep writers out, and any number of them may read.
    FileAccessor secondReader;
    EXPECT_TRUE(secondReader.Open("mem:/f", kFileOpenRead));
    // The append opens while two readers are active. Exclusion works one way: a writer keeps
    // readers out, but readers do not keep a writer out.
    EXPECT_TRUE(second.Open("mem:/f", kFileOpenAppend));
    EXPECT_TRUE(IsPathLocked("mem:/f"));
    second.Close();
    // Still locked: the readers hold the contents, so the file does not count as closed yet.
    EXPECT_TRUE(IsPathLocked("mem:/f"));
    reader.Close();
    secondReader.Close();
    EXPECT_FALSE(IsPathLocked("mem:/f"));
}

TEST_F(MemoryFiles, OpenModesAndSeeking)
{
    ASSERT_TRUE(WriteFile("mem:/f", "0123456789"));

    FileAccessor append;
    // The position starts at 10, the length of the file, so "ab" lands at offsets 10 and 11.
    ASSERT_TRUE(append.Open("mem:/f", kFileOpenAppend));
    uint64_t count = 0;
    ASSERT_TRUE(append.Write(2, "ab", count));
    append.Close();
    EXPECT_EQ(ReadFile("mem:/f"), "0123456789ab");

    FileAccessor reader;
    ASSERT_TRUE(reader.Open("mem:/f", kFileOpenRead));
    EXPECT_FALSE(reader.Write(1, "x", count)) << "a reader cannot write";
    EXPECT_TRUE(reader.Seek(0, kFileSeekEnd));
    char c = 0;
    // At the end Read succeeds with a count of 0, whereas the local handler returns false there.
    // Code meant for both has to check the count as well.
    ASSERT_TRUE(reader.Read(1, &c, count));
    EXPECT_EQ(count, 0u);
    // In this handler an offset from the end counts backwards: 12 bytes less 2 is offset 10, the
    // "a". The local handler takes -2 for the same place.
    EXPECT_TRUE(reader.Seek(2, kFileSeekEnd));
    ASSERT_TRUE(reader.Read(1, &c, count));
    EXPECT_EQ(c, 'a');
    // The file has 12 bytes, so 13 lies past the end, and going back 20 from 11 would fall before
    // the start. Both are refused and the position stays at 11.
    EXPECT_FALSE(reader.Seek(13, kFileSeekBegin));
    EXPECT_FALSE(reader.Seek(-20, kFileSeekCurrent));
    ASSERT_TRUE(reader.Read(1, &c, count));
    EXPECT_EQ(c, 'b') << "a failed seek keeps the position";
    reader.Close();

    // Mode 1 empties the file.
    FileAccessor writer;
    ASSERT_TRUE(writer.Open("mem:/f", kFileOpenWrite));
    EXPECT_EQ(writer.Size(), 0u);
    writer.Close();
    EXPECT_EQ(GetFileSize("mem:/f"), 0u);

    FileAccessor missing;
    EXPECT_FALSE(missing.Open("mem:/nothing", kFileOpenRead));
    EXPECT_FALSE(missing.Open("mem:/", kFileOpenWrite)) << "the root is a folder";
}

TEST_F(MemoryFiles, AMemoryFileCannotGrowPastItsBound)
{
    ConsoleCapture console;
    FilePathEntry entry("mem:/big");
    ASSERT_TRUE(m_Memory->Open(entry, kFileOpenReadWrite, 0));
    uint64_t count = 0;
    // These four bytes end exactly at the bound, which is still allowed. Storage is made only for
    // the blocks written, so the huge size costs little memory.
    ASSERT_TRUE(m_Memory->WriteAt(entry, kMaxMemoryFileSize - 4, 4, "abcd", count));
    EXPECT_EQ(count, 4u);

    // The first range ends one byte past the bound. The last wraps round to an end of 0, so
    // comparing just the sum with the bound would accept it.
    const uint64_t refused[][2] = {
        {kMaxMemoryFileSize - 3, 4},
        {uint64_t(1) << 50, 100},
        {~uint64_t(0) - 3, 4},
    };
    for (const auto& [offset, length] : refused)
    {
        const std::string bytes(length, 'z');
        // Set to a value other than 0, so the check shows that the refused write resets it.
        count = 7;
        EXPECT_FALSE(m_Memory->WriteAt(entry, offset, length, bytes.data(), count)) << offset;
        EXPECT_EQ(count, 0u) << offset;
        EXPECT_EQ(entry.LastError(), kFileSystemUnknownError) << offset;
    }
    EXPECT_FALSE(m_Memory->SetSize(entry, kMaxMemoryFileSize + 1));
    EXPECT_EQ(m_Memory->Size(entry), kMaxMemoryFileSize);
    // The position stands where the accepted write ended. The refused ones have not moved it.
    EXPECT_EQ(m_Memory->Position(entry), kMaxMemoryFileSize);

    // The refused data stays out of the file; the last bytes are where they were written.
    char tail[4] = {};
    ASSERT_TRUE(m_Memory->ReadAt(entry, kMaxMemoryFileSize - 4, 4, tail, count));
    EXPECT_EQ(std::string(tail, 4), "abcd");
    EXPECT_TRUE(m_Memory->SetSize(entry, 0));
    EXPECT_TRUE(m_Memory->Close(entry));
    EXPECT_EQ(console.All(), "");
}

TEST_F(MemoryFiles, FailedOpenIsClosedWithoutReport)
{
    ConsoleCapture console;
    File file;
    // A missing file is an ordinary answer to an open, so nothing may be printed to the console.
    EXPECT_FALSE(file.Open("mem:/missing", kFileOpenRead));
    EXPECT_EQ(console.All(), "");
}

TEST_F(MemoryFiles, ListingsFollowTheKeys)
{
    // "mem:/a.txt" and "mem:/ab" begin with the text of the folder "mem:/a" without being inside
    // it. In byte order "." comes before "/", so "mem:/a.txt" even sorts ahead of the folder's
    // children.
    for (const char* path : {"mem:/a/x", "mem:/a/y/z", "mem:/a.txt", "mem:/ab", "mem:/a/.hidden"})
        ASSERT_TRUE(WriteFile(path, "1"));
    // Writing "mem:/a/x" does not make an entry for "mem:/a". The folders are created so that they
    // can be listed as such.
    ASSERT_TRUE(MakeFolder("mem:/a"));
    ASSERT_TRUE(MakeFolder("mem:/a/y"));

    using Paths = std::vector<std::string>;
    EXPECT_EQ(Listed("mem:/a", false), (Paths{"mem:/a/.hidden", "mem:/a/x", "mem:/a/y/"}));
    EXPECT_EQ(Listed("mem:/a/", true), (Paths{"mem:/a/.hidden", "mem:/a/x", "mem:/a/y/", "mem:/a/y/z"}));
    // The skipped folder "mem:/a/y" is left out, but the file below it is still listed. The local
    // handler does not enter a folder it skips.
    EXPECT_EQ(Listed("mem:/a", true, kSkipOtherFolders | kSkipDotNames), (Paths{"mem:/a/x", "mem:/a/y/z"}));
    EXPECT_EQ(Listed("mem:/a", true, kSkipOtherFiles), (Paths{"mem:/a/y/"}));
    // The root lists every top-level key but never itself.
    EXPECT_EQ(Listed("mem:/", false), (Paths{"mem:/a/", "mem:/a.txt", "mem:/ab"}));

    dynamic_array<FileEntryInfo> entries;
    EXPECT_FALSE(Files().Enumerate("mem:/missing", entries, false, 0));

    std::set<EngineString> children;
    ListFolder("mem:/a/y", children);
    EXPECT_EQ(children, (std::set<EngineString>{"mem:/a/y/z"}));
}

TEST_F(MemoryFiles, FoldersAreDeletedWithTheirKeysOnlyWhenRecursive)
{
    for (const char* path : {"mem:/a/x", "mem:/a/y/z", "mem:/a.txt", "mem:/ab"})
        ASSERT_TRUE(WriteFile(path, "1"));
    ASSERT_TRUE(MakeFolder("mem:/a"));

    FilePathEntry folder("mem:/a");
    // A folder with keys below it is refused without the recursive flag, and its files must still
    // be there afterwards.
    EXPECT_FALSE(folder.Delete(false));
    EXPECT_TRUE(FileExists("mem:/a/x"));
    EXPECT_TRUE(folder.Delete(true));
    EXPECT_FALSE(FileExists("mem:/a/x"));
    EXPECT_FALSE(FileExists("mem:/a/y/z"));
    EXPECT_FALSE(FolderExists("mem:/a"));
    // Keys that share the folder's text but not its slash have to survive the recursive delete.
    EXPECT_TRUE(FileExists("mem:/a.txt"));
    EXPECT_TRUE(FileExists("mem:/ab"));

    FilePathEntry root("mem:/");
    // The root cannot be deleted, not even recursively.
    EXPECT_FALSE(root.Delete(true));
    EXPECT_FALSE(FilePathEntry("mem:/gone").Delete(false));
}

TEST_F(MemoryFiles, AnOpenFileKeepsItsContentsAfterDeletion)
{
    ASSERT_TRUE(WriteFile("mem:/f", "kept"));
    FileAccessor reader;
    ASSERT_TRUE(reader.Open("mem:/f", kFileOpenRead));
    // Deleting removes the key while the open reader still holds the contents, so the read below
    // must go on working.
    ASSERT_TRUE(DeletePath("mem:/f"));
    char bytes[4];
    uint64_t count = 0;
    ASSERT_TRUE(reader.ReadAt(0, 4, bytes, count));
    EXPECT_EQ(std::string(bytes, count), "kept");
}

TEST_F(MemoryFiles, DeletingTheLastFileUnmountsTheHandlerUntilAskedForAgain)
{
    ASSERT_TRUE(WriteFile("mem:/only", "1"));
    EXPECT_EQ(Files().FindHandler("mem:/only"), m_Memory);
    EXPECT_TRUE(DeletePath("mem:/only"));
    EXPECT_TRUE(m_Memory->IsEmpty());
    // With the handler unmounted, the path falls through to the default handler like any other.
    EXPECT_EQ(Files().FindHandler("mem:/only"), &Files().DefaultHandler());

    EXPECT_EQ(&Files().GetMemoryFileSystem(), m_Memory);
    // Asked for twice on purpose: if the second call mounted the handler again, the single Unmount
    // below would leave one mount behind.
    EXPECT_EQ(&Files().GetMemoryFileSystem(), m_Memory);
    EXPECT_EQ(Files().FindHandler("mem:/only"), m_Memory);
    Files().Unmount(m_Memory);
    EXPECT_EQ(Files().FindHandler("mem:/only"), &Files().DefaultHandler()) << "mounted once only";
}

TEST_F(MemoryFiles, MovesTransferContentsBetweenKeys)
{
    ASSERT_TRUE(WriteFile("mem:/from", "payload"));
    ASSERT_TRUE(WriteFile("mem:/old", "old"));
    ASSERT_TRUE(MakeFolder("mem:/folder"));

    // Calls the handler's own Move, so a refusal is seen as it is and no copy between handlers can
    // step in.
    auto move = [](const char* source, const char* destination)
    {
        FilePathEntry from(source);
        FilePathEntry to(destination);
        return from.Handler()->Move(from, to);
    };
    // The keys differ in letter case only, so source and destination are one file.
    EXPECT_FALSE(move("mem:/from", "mem:/FROM")) << "the same file";
    EXPECT_FALSE(move("mem:/from", "mem:/folder"));
    EXPECT_FALSE(move("mem:/folder", "mem:/elsewhere")) << "folders are not moved";
    EXPECT_FALSE(move("mem:/missing", "mem:/x"));

    FileAccessor writer;
    ASSERT_TRUE(writer.Open("mem:/old", kFileOpenReadWrite));
    EXPECT_FALSE(move("mem:/from", "mem:/old")) << "the destination is open for writing";
    writer.Close();

    EXPECT_TRUE(move("mem:/from", "mem:/old"));
    EXPECT_FALSE(FileExists("mem:/from"));
    EXPECT_EQ(ReadFile("mem:/old"), "payload");
    // The parent "mem:/new" was never made, and the move does not need it.
    EXPECT_TRUE(move("mem:/old", "mem:/new/place"));
    EXPECT_EQ(ReadFile("mem:/new/place"), "payload");
}

TEST_F(MemoryFiles, MovesToAndFromLocalFilesCopyAcrossHandlers)
{
    ASSERT_TRUE(WriteFile("mem:/cache/a.res", "bundle bytes"));
    const EngineString local(Path("a.res").c_str());
    // This was the only file in memory, so once its source is deleted the handler has nothing left
    // to serve.
    ASSERT_TRUE(MoveReplaceFile("mem:/cache/a.res", local));
    EXPECT_FALSE(FileExists("mem:/cache/a.res"));
    EXPECT_EQ(ReadFile(local.c_str()), "bundle bytes");

    // Moving the last file out unmounted the memory handler; users ask for it before making files.
    Files().GetMemoryFileSystem();
    ASSERT_TRUE(MoveReplaceFile(local, "mem:/back"));
    EXPECT_EQ(ReadFile("mem:/back"), "bundle bytes");
    EXPECT_FALSE(FileExists(local));
}

TEST_F(MemoryFiles, TheRootFolderCopiesWithoutEnteringItself)
{
    ASSERT_TRUE(WriteFile("mem:/one", "1"));
    ASSERT_TRUE(WriteFile("mem:/sub/two", "2"));
    // The walk finds subfolders through their own entries, so "mem:/sub" must exist as a folder
    // for the copy to have one to enter.
    ASSERT_TRUE(MakeFolder("mem:/sub"));
    FilePathEntry source("mem:/");
    FilePathEntry destination(Path("copy").c_str());
    ASSERT_TRUE(CopyFileOrFolder(source, destination, 0));
    EXPECT_EQ(ReadFile(Path("copy/one")), "1");
    EXPECT_EQ(ReadFile(Path("copy/sub/two")), "2");
}

TEST_F(MemoryFiles, CreationAndQueries)
{
    FilePathEntry file("mem:/made");
    EXPECT_TRUE(m_Memory->CreateAsFile(file));
    EXPECT_FALSE(m_Memory->CreateAsFile(file));
    // A key holds either a file or a folder, so a folder cannot be made where a file exists.
    EXPECT_FALSE(file.CreateAsFolder());
    EXPECT_FALSE(file.IsFolder());
    EXPECT_EQ(file.Size(), 0u);

    FilePathEntry folder("mem:/dir/sub");
    // Succeeds although "mem:/dir" does not exist. The local handler refuses the same situation.
    EXPECT_TRUE(folder.CreateAsFolder());
    EXPECT_TRUE(folder.FolderExists());
    EXPECT_FALSE(m_Memory->IsLocked(folder));

    EngineString parent;
    // The return value says whether the parent exists, but the text is filled in either way, so
    // false does not mean there is no parent text.
    EXPECT_FALSE(m_Memory->GetParent("mem:/dir/sub", parent)) << "parents need not exist";
    EXPECT_EQ(parent, "mem:/dir");
    EXPECT_TRUE(m_Memory->GetParent("mem:/dir/sub/x", parent));
    EXPECT_STREQ(m_Memory->LastComponent("mem:/dir/sub"), "sub");
    EXPECT_FALSE(m_Memory->LastModified(folder).IsKnown());
    // This handler refuses DeleteRecursive and keeps the folder. Recursive deletion goes through
    // Delete with its flag set.
    EXPECT_FALSE(m_Memory->DeleteRecursive(folder));
    EXPECT_TRUE(folder.Exists());
}

TEST_F(MemoryFiles, FileDataOverTheCallersBytes)
{
    // Static, so that the bytes outlive the test body. The file reads from them without owning
    // them.
    static char bytes[] = "borrowed";
    ASSERT_TRUE(m_Memory->SetFileData("mem:/given", bytes, 8, false));
    EXPECT_EQ(ReadFile("mem:/given"), "borrowed");

    // Ownership passes to the file with the last argument, so this buffer comes from the engine's
    // allocator. It also replaces the borrowed content set under the same key.
    void* owned = OXLEN_MALLOC(kMemFile, 4);
    std::memcpy(owned, "mine", 4);
    ASSERT_TRUE(m_Memory->SetFileData("mem:/given", owned, 4, true));
    EXPECT_EQ(ReadFile("mem:/given"), "mine");
    EXPECT_FALSE(FolderExists("mem:/given"));
}

TEST_F(MemoryFiles, ThreadsWorkOnTheirOwnFilesAtOnce)
{
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed. The totals are read after the
    // joins.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [this, t, &failures]
            {
                for (int round = 0; round < 50; ++round)
                {
                    // Every thread has its own folder and goes through five names, so each file is
                    // rewritten ten times in 50 rounds.
                    const std::string path = "mem:/t" + std::to_string(t) + "/f" + std::to_string(round % 5);
                    // The length grows by one each round, so a leftover length from an earlier
                    // write of the same file would fail the comparison.
                    const std::string bytes = Pattern(9000 + round, t);
                    if (!WriteFileBytes(bytes.data(), bytes.size(), EngineString(path.c_str())))
                        ++failures[t];
                    EngineString text;
                    if (!ReadFileToString(text, EngineString(path.c_str())) ||
                        std::string(text.c_str(), text.size()) != bytes)
                        ++failures[t];
                    dynamic_array<FileEntryInfo> entries;
                    // Walks all keys while other threads add theirs. What it finds depends on
                    // timing, so the result is not checked; the call is there to run alongside the
                    // writes.
                    Files().Enumerate("mem:/", entries, true, 0);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}
