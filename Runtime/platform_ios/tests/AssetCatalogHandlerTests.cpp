/*
 * Exercises the asset catalog's file system handler against a real temporary folder, both directly
 * and through the engine's file classes. The fixture writes the items, points the catalog at them
 * and mounts the handler under "res:", so paths with that prefix resolve to it. The tests then
 * cover naming, reading, seeking, refusals and the console message for an absent catalog.
 */
#include "Platform/AssetCatalog/AssetCatalogFolder.h"
#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/platform_ios/AssetCatalogFileSystemHandler.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// A small store: a catalog folder with a 100-byte item and a nested one, and a file outside the catalog.
class AssetCatalogHandler : public ::testing::Test
{
protected:
    // The catalog folder is set and the file system created before the handler is mounted. The
    // data item repeats the alphabet, so the byte at offset i is the letter 'A' + i % 26, which
    // lets a read prove where it started.
    void SetUp() override
    {
        ASSERT_FALSE(m_Folder.Path().empty());
        m_Bundle = m_Folder.Path();
        fs::create_directories(m_Bundle / "AssetCatalog" / "sounds");
        std::string hundred;
        for (int i = 0; i < 100; ++i)
            hundred += static_cast<char>('A' + i % 26);
        std::ofstream(m_Bundle / "AssetCatalog" / "data", std::ios::binary) << hundred;
        std::ofstream(m_Bundle / "AssetCatalog" / "sounds" / "click", std::ios::binary) << "click";
        std::ofstream(m_Bundle / "secret", std::ios::binary) << "secret";
        SetAssetCatalogFolder((m_Bundle / "AssetCatalog").string());

        CreateFileSystem();
        GetFileSystem()->Mount(&m_Handler);
    }
    // The handler is a fixture member, so it is unmounted while the file system still exists and
    // before the member itself goes away.
    void TearDown() override
    {
        GetFileSystem()->Unmount(&m_Handler);
        DestroyFileSystem();
        SetAssetCatalogFolder("");
    }

    ConsoleCapture m_Console;
    TemporaryFolder m_Folder;
    fs::path m_Bundle;
    AssetCatalogFileSystemHandler m_Handler{"res:"};
};
} // namespace

// The slash after the prefix is optional, and a path with nothing but slashes yields an empty name
// rather than null.
TEST_F(AssetCatalogHandler, ItemNamesSkipThePrefixAndItsSlashes)
{
    EXPECT_STREQ(m_Handler.ItemName("res:/sounds/click"), "sounds/click");
    EXPECT_STREQ(m_Handler.ItemName("res:sounds/click"), "sounds/click");
    for (const char* path : {"res:", "res:/", "res://"})
        EXPECT_STREQ(m_Handler.ItemName(path), "") << path;

    FilePathEntry entry("res:/sounds/click");
    EXPECT_EQ(entry.Handler(), &m_Handler);
    EXPECT_EQ(entry.Size(), 5u);
    EXPECT_TRUE(entry.Exists());
    EXPECT_FALSE(entry.IsFolder());
    EXPECT_STREQ(m_Handler.Name(), "AssetCatalog");
    EXPECT_TRUE(m_Handler.ReservedCapability());
    EXPECT_EQ(m_Handler.ToAbsolute("a/b"), "res:/a/b");
    EXPECT_TRUE(GetFileSystem()->IsAbsolute("res:x"));
}

// Running into the end is a short read, not an error, so callers must look at the count.
TEST_F(AssetCatalogHandler, ReadsAreCutAtTheEndAndStillSucceed)
{
    FileAccessor file;
    ASSERT_TRUE(file.Open("res:/data", kFileOpenRead));
    EXPECT_EQ(file.Size(), 100u);
    char bytes[10] = {};
    uint64_t count = 0;
    // Bytes 95 to 99 are all that remain of the 10 asked for; 95 % 26 is 17, the letter R.
    ASSERT_TRUE(file.ReadAt(95, 10, bytes, count));
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(std::string(bytes, 5), "RSTUV");
    // A positioned read moves the file position too, here to 95 + 5 = 100.
    EXPECT_EQ(m_Handler.Position(const_cast<FilePathEntry&>(file.Entry())), 100u);
    ASSERT_TRUE(file.ReadAt(100, 10, bytes, count));
    EXPECT_EQ(count, 0u);
    // An offset beyond the end also succeeds with no bytes, although a seek there is refused.
    ASSERT_TRUE(file.ReadAt(101, 10, bytes, count));
    EXPECT_EQ(count, 0u);

    ASSERT_TRUE(file.Seek(0, kFileSeekBegin));
    ASSERT_TRUE(file.Read(3, bytes, count));
    EXPECT_EQ(std::string(bytes, count), "ABC");
    ASSERT_TRUE(file.Read(3, bytes, count));
    EXPECT_EQ(std::string(bytes, count), "DEF");
    EXPECT_FALSE(file.Write(1, "x", count));
    EXPECT_TRUE(file.Close());

    EngineString whole;
    ASSERT_TRUE(ReadFileToString(whole, "res:sounds/click"));
    EXPECT_EQ(whole, "click");
}

// Offsets from the end count backwards, so 10 from the end of 100 bytes is 90. The end itself is a
// valid position, and a refused seek leaves the position where it was.
TEST_F(AssetCatalogHandler, SeeksFromEveryOrigin)
{
    FilePathEntry entry("res:/data");
    ASSERT_TRUE(m_Handler.Open(entry, kFileOpenRead, 0));
    EXPECT_TRUE(m_Handler.Seek(entry, 10, kFileSeekEnd));
    EXPECT_EQ(m_Handler.Position(entry), 90u);
    // 90 + 11 would be 101, one past the end.
    EXPECT_FALSE(m_Handler.Seek(entry, 11, kFileSeekCurrent));
    EXPECT_EQ(m_Handler.Position(entry), 90u);
    EXPECT_TRUE(m_Handler.Seek(entry, 10, kFileSeekCurrent));
    EXPECT_EQ(m_Handler.Position(entry), 100u);
    EXPECT_FALSE(m_Handler.Seek(entry, 101, kFileSeekBegin));
    // A negative offset from the end points beyond it: 100 + 1 = 101.
    EXPECT_FALSE(m_Handler.Seek(entry, -1, kFileSeekEnd));
    // An unknown origin is accepted and goes to the start, ignoring the offset of 50.
    EXPECT_TRUE(m_Handler.Seek(entry, 50, static_cast<FileSeekOrigin>(9)));
    EXPECT_EQ(m_Handler.Position(entry), 0u);
    EXPECT_TRUE(m_Handler.Close(entry));
    EXPECT_EQ(entry.OpenFile(), nullptr);
    // Once closed, the entry has no open file, so even a seek to 0 fails.
    EXPECT_FALSE(m_Handler.Seek(entry, 0, kFileSeekBegin));
}

// The catalog is read-only: each mode that writes is refused even for an existing item, and a
// delete leaves the item in place.
TEST_F(AssetCatalogHandler, MissingItemsAndWritesAreRefused)
{
    FilePathEntry missing("res:/nothing");
    EXPECT_EQ(missing.Size(), 0u);
    EXPECT_FALSE(missing.Exists());
    EXPECT_FALSE(m_Handler.Open(missing, kFileOpenRead, 0));
    EXPECT_EQ(missing.OpenFile(), nullptr);

    FilePathEntry existing("res:/data");
    for (FileOpenMode mode : {kFileOpenWrite, kFileOpenReadWrite, kFileOpenAppend})
        EXPECT_FALSE(m_Handler.Open(existing, mode, 0)) << mode;
    EXPECT_FALSE(existing.Delete(true));
    EXPECT_TRUE(existing.Exists());

    // A failed open of a File is closed quietly.
    File file;
    EXPECT_FALSE(file.Open("res:/nothing", kFileOpenRead));
    EXPECT_EQ(m_Console.All(), "");
}

TEST_F(AssetCatalogHandler, ExistenceAndSizeDoNotReadTheItem)
{
    // A sparse item of 1 TiB: reading it whole could neither be done quickly nor be held in memory.
    constexpr uint64_t kHuge = uint64_t(1) << 40;
    const fs::path huge = m_Bundle / "AssetCatalog" / "huge";
    std::ofstream(huge).close();
    // Extending with truncate sets the length without writing the data; a file system that cannot
    // hold such a length skips the test instead of failing it.
    if (truncate(huge.c_str(), static_cast<off_t>(kHuge)) != 0)
        GTEST_SKIP() << "the file system holds no file of 1 TiB";

    FilePathEntry entry("res:/huge");
    EXPECT_TRUE(entry.Exists());
    EXPECT_EQ(entry.Size(), kHuge);
    EXPECT_EQ(GetFileSize("res:huge"), kHuge);
}

// The fixture's "secret" file really exists one level above the catalog, so a name that got out
// through the parent steps would find it. Backslashes and a drive letter are tried as well.
TEST_F(AssetCatalogHandler, NamesThatEscapeTheCatalogAreRefused)
{
    for (const char* path : {"res:/../secret", "res:../secret", "res:/sounds/../../secret", "res:C:/secret",
                             "res:/sounds\\..\\..\\secret"})
    {
        FilePathEntry entry(path);
        EXPECT_FALSE(entry.Exists()) << path;
        EXPECT_EQ(entry.Size(), 0u) << path;
        EXPECT_FALSE(m_Handler.Open(entry, kFileOpenRead, 0)) << path;
    }
    // Leading slashes are skipped, so an absolute-looking name still stays inside the catalog.
    EXPECT_FALSE(FilePathEntry(("res:/" + m_Bundle.string() + "/secret").c_str()).Exists());
}

TEST_F(AssetCatalogHandler, WithoutACatalogTheConsoleSaysSo)
{
    // This folder was never created. The logged path is the item name, without the prefix and its
    // slash.
    SetAssetCatalogFolder((m_Bundle / "none").string());
    FilePathEntry entry("res:/sounds/click");
    EXPECT_FALSE(entry.Exists());
    EXPECT_EQ(m_Console.All(), "Asset catalog file system is since iOS9 (path: \"sounds/click\")");
}
