#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/serialization/downloadcache/CacheInfoFiles.h"
#include "Runtime/serialization/downloadcache/DownloadCache.h"
#include "Runtime/testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> Texts(const std::vector<EngineString>& names)
{
    return std::vector<std::string>(names.begin(), names.end());
}

class CacheInfoFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_Folder.Path().empty());
        CreateFileSystem();
    }
    void TearDown() override { DestroyFileSystem(); }

    EngineString Folder() const { return EngineString(m_Folder.Path()); }
    std::string InfoPath() const { return m_Folder.Join("__info"); }

    TemporaryFolder m_Folder;
};
} // namespace

TEST(CacheEntryInfoText, ReaderRules)
{
    struct Case
    {
        const char* text;
        bool namesAsked;
        bool readable;
        int64_t lastUseTime;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"-1\n5\n2\na\nb\n", true, true, 5, {"a", "b"}},
        {"-1\n5\n2\na\nb\n", false, true, 5, {}},
        // Any negative marker; empty lines are dropped; lines beyond the count are ignored.
        {"-7\n\n5\n\n1\n\nfirst\nsecond\n", true, true, 5, {"first"}},
        // Three files announced, two listed.
        {"-1\n5\n3\na\nb\n", true, false, 5, {}},
        {"-1\n5\n3\na\nb\n", false, true, 5, {}},
        // A negative count or one beyond the lines present is never used to size the list.
        {"-1\n5\n-1\na\n", true, false, 5, {}},
        {"-1\n5\n4294967297\na\n", true, false, 5, {}},
        // No name line at all.
        {"-1\n5\n0\n", true, false, 5, {}},
        // The time is taken even when the file is short of a count line.
        {"-1\n5\n", false, false, 5, {}},
        {"-1\n", false, false, -9, {}},
        {"0\n5\n1\na\n", true, false, -9, {}},
        {"abc\n5\n1\na\n", true, false, -9, {}},
        // Number lines are whole numbers: a time or count with other text is refused, not cut short.
        {"-1\n5s\n1\na\n", true, false, -9, {}},
        {"-1\n5\n1 file\na\n", true, false, 5, {}},
        {"", false, false, -9, {}},
        {"\n\n", false, false, -9, {}},
        // Times after 2038 keep all their digits.
        {"-1\n4102444800\n1\nx\n", true, true, 4102444800, {"x"}},
    };
    for (const Case& test : cases)
    {
        int64_t lastUseTime = -9;
        std::vector<EngineString> names;
        EXPECT_EQ(ParseCacheEntryInfo(test.text, lastUseTime, test.namesAsked ? &names : nullptr),
                  test.readable)
            << test.text;
        EXPECT_EQ(lastUseTime, test.lastUseTime) << test.text;
        EXPECT_EQ(Texts(names), test.names) << test.text;
    }
}

TEST(CacheInfoText, ReaderRules)
{
    struct Case
    {
        const char* text;
        bool readable;
        uint64_t expirationTime;
        int64_t oldestTime;
    };
    const Case cases[] = {
        {"100\n1\n50\n", true, 100, 50},
        {"100\n", true, 100, -9},
        // A second line must be a positive version followed by the oldest time.
        {"100\n1\n", false, 100, -9},
        {"100\n0\n50\n", false, 100, -9},
        {"100\n-1\n50\n", false, 100, -9},
        {"", false, 7, -9},
        // A stored "-1" is no unsigned expiration time: it never becomes 2^64-1, a cache that never expires.
        {"-1\n1\n50\n", false, 7, -9},
        {"-1\n", false, 7, -9},
        {"100 days\n1\n50\n", false, 7, -9},
        {"100\n1\nlater\n", false, 100, -9},
        {"4102444800\n1\n4102444700\n", true, 4102444800u, 4102444700},
    };
    for (const Case& test : cases)
    {
        uint64_t expirationTime = 7;
        int64_t oldestTime = -9;
        EXPECT_EQ(ParseCacheInfo(test.text, expirationTime, oldestTime), test.readable) << test.text;
        EXPECT_EQ(expirationTime, test.expirationTime) << test.text;
        EXPECT_EQ(oldestTime, test.oldestTime) << test.text;
    }
}

TEST_F(CacheInfoFileTest, EntryInfoIsWrittenWholeAndReadBack)
{
    WriteTextFile(InfoPath(), std::string(200, 'x'));
    const std::vector<EngineString> names = {"CAB-main", "sub/CAB-extra.resS"};
    const uint64_t written = WriteCacheEntryInfo(Folder(), names, 4102444800);

    const std::string expected = "-1\n4102444800\n2\nCAB-main\nsub/CAB-extra.resS\n";
    EXPECT_EQ(ReadTextFile(InfoPath()), expected);
    EXPECT_EQ(written, expected.size());

    int64_t lastUseTime = 0;
    std::vector<EngineString> read;
    ASSERT_TRUE(ReadCacheEntryInfo(Folder(), lastUseTime, &read));
    EXPECT_EQ(lastUseTime, 4102444800);
    EXPECT_EQ(Texts(read), Texts(names));
}

TEST_F(CacheInfoFileTest, NamesTheFileCannotGiveBackAreRefused)
{
    WriteTextFile(InfoPath(), "-1\n5\n1\nkept\n");
    for (const std::vector<EngineString>& names :
         {std::vector<EngineString>{"a", "b\nc"}, std::vector<EngineString>{"a", ""}})
        EXPECT_EQ(WriteCacheEntryInfo(Folder(), names, 6), 0u);
    EXPECT_EQ(ReadTextFile(InfoPath()), "-1\n5\n1\nkept\n");
}

TEST_F(CacheInfoFileTest, MissingFilesAndFoldersFail)
{
    int64_t lastUseTime = 3;
    EXPECT_FALSE(ReadCacheEntryInfo(Folder(), lastUseTime, nullptr));
    EXPECT_EQ(lastUseTime, 3);

    uint64_t expirationTime = 7;
    int64_t oldestTime = 0;
    EXPECT_FALSE(DownloadCache::ReadInfo(Folder(), expirationTime, oldestTime));
    EXPECT_EQ(expirationTime, 7u);

    EXPECT_EQ(WriteCacheEntryInfo(Folder() + "/missing", {"a"}, 1), 0u);
}
