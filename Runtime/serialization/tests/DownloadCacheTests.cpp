#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/serialization/downloadcache/CacheInfoFiles.h"
#include "Runtime/serialization/downloadcache/CachedFolderLock.h"
#include "Runtime/serialization/downloadcache/DownloadCache.h"
#include "Runtime/serialization/downloadcache/DownloadCacheFolders.h"
#include "Runtime/serialization/downloadcache/DownloadCacheManager.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/serialization/DownloadCacheIndexWait.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int64_t kDay = 86400;

// Holds an exclusive advisory lock on a file, as a writer of another process would.
class HeldFileLock
{
public:
    explicit HeldFileLock(const std::string& path) : m_Descriptor(open(path.c_str(), O_RDONLY))
    {
        EXPECT_GE(m_Descriptor, 0) << path;
        EXPECT_EQ(flock(m_Descriptor, LOCK_EX | LOCK_NB), 0) << path;
    }
    ~HeldFileLock() { close(m_Descriptor); }

private:
    int m_Descriptor;
};

// Runs the work; should it not be done within a few seconds (an open of a FIFO waiting for its other end),
// opens each FIFO for reading and writing, which lets such an open go on, keeps them open until the work is
// done, and answers false.
bool FinishesWithoutWaitingOnFifos(const std::vector<std::string>& fifos, const std::function<void()>& work)
{
    std::atomic<bool> done{false};
    std::thread watchdog(
        [&]
        {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!done && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::vector<int> descriptors;
            if (!done)
                for (const std::string& fifo : fifos)
                    descriptors.push_back(open(fifo.c_str(), O_RDWR | O_NONBLOCK));
            while (!done)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            for (int descriptor : descriptors)
                close(descriptor);
        });
    const auto start = std::chrono::steady_clock::now();
    work();
    done = true;
    watchdog.join();
    return std::chrono::steady_clock::now() - start < std::chrono::seconds(5);
}

std::string EntryInfo(int64_t lastUseTime)
{
    return "-1\n" + std::to_string(lastUseTime) + "\n1\ndata\n";
}

class DownloadCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateFileSystem();
        m_Root = GetDownloadCacheRoot();
        ASSERT_FALSE(m_Root.empty());
        fs::remove_all(m_Root);
        m_Now = CurrentCacheTime();
    }
    void TearDown() override
    {
        GetDownloadCacheManager().CloseCaches();
        DestroyFileSystem();
        std::error_code ignored;
        fs::remove_all(m_Root, ignored);
    }

    std::string Shared(const std::string& relative = "") const
    {
        return relative.empty() ? m_Root + "/Shared" : m_Root + "/Shared/" + relative;
    }
    // The same path as the engine's text, for the cache's operations.
    EngineString Entry(const std::string& name) const { return EngineString(Shared(name)); }
    std::string Temp(const std::string& relative) const { return m_Root + "/Temp/" + relative; }

    // An entry folder in "Shared" holding a file of the size and, unless the text is empty, an "__info".
    // Answers the entry's size on disk.
    int64_t MakeEntry(const std::string& name, size_t dataSize, const std::string& info)
    {
        fs::create_directories(Shared(name));
        WriteTextFile(Shared(name) + "/data", std::string(dataSize, 'd'));
        if (!info.empty())
            WriteTextFile(Shared(name) + "/__info", info);
        return static_cast<int64_t>(dataSize + info.size());
    }

    // Sets the manager up as on its first use and waits for the index.
    DownloadCache& OpenCache()
    {
        DownloadCacheManager& manager = GetDownloadCacheManager();
        manager.Initialize();
        return WaitForIndex();
    }
    DownloadCache& ReopenShared(int64_t maximumBytes)
    {
        GetDownloadCacheManager().SetCurrentCache("Shared", maximumBytes, 0);
        return WaitForIndex();
    }
    DownloadCache& WaitForIndex()
    {
        DownloadCache* cache = GetDownloadCacheManager().GetCurrentCache();
        EXPECT_NE(cache, nullptr);
        EXPECT_TRUE(WaitForDownloadCacheIndex(*cache));
        return *cache;
    }

    static std::vector<std::string> IndexedNames(const DownloadCache& cache)
    {
        std::vector<std::string> names;
        for (const DownloadCacheEntry& entry : cache.GetIndex())
            names.emplace_back(LastPathComponent(entry.folder));
        return names;
    }

    std::string m_Root;
    int64_t m_Now = 0;
};
} // namespace

TEST_F(DownloadCacheTest, EntryNamesDigestTheFileNameAndTheVersionHash)
{
    DownloadCache& cache = OpenCache();
    const Hash128 zero = {};
    Hash128 version = {};
    for (uint8_t index = 0; index < 16; ++index)
        version.bytes[index] = index;

    struct Case
    {
        const char* url;
        const Hash128& hash;
        const char* name;
    };
    const Case cases[] = {
        // SHA-1 of "file.bundle": the URL's query and folders are left out.
        {"http://host/dir/file.bundle?x=1", zero, "9fa9c8bb809f7ab586ab8f7521e5e5031b402bc9"},
        {"https://other/file.bundle", zero, "9fa9c8bb809f7ab586ab8f7521e5e5031b402bc9"},
        {"file.bundle", zero, "9fa9c8bb809f7ab586ab8f7521e5e5031b402bc9"},
        // SHA-1 of "file.bundle000102030405060708090a0b0c0d0e0f".
        {"http://host/dir/file.bundle?x=1", version, "c781265968d6770eae7050ebbda1569839a41e9b"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(cache.GetEntryName(test.url, test.hash), test.name) << test.url;
}

TEST_F(DownloadCacheTest, TemporaryFoldersAreNewFoldersInTemp)
{
    const EngineString first = CreateDownloadTempFolder();
    const EngineString second = CreateDownloadTempFolder();
    for (const EngineString& folder : {first, second})
    {
        ASSERT_EQ(folder.rfind(m_Root + "/Temp/", 0), 0u) << folder;
        const EngineString name = LastPathComponent(folder);
        EXPECT_EQ(name.size(), 32u);
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), EngineString::npos) << name;
        EXPECT_TRUE(fs::is_directory(folder.c_str()));
    }
    EXPECT_NE(first, second);
}

TEST_F(DownloadCacheTest, ScanIndexesEntriesDeletesExpiredOnesAndRewritesTheCacheInfo)
{
    int64_t expectedBytes = 0;
    expectedBytes += MakeEntry("abc", 20, EntryInfo(m_Now - 2 * kDay));
    fs::create_directories(Shared("abc/nested"));
    WriteTextFile(Shared("abc/nested/more"), "12345");
    expectedBytes += 5;
    expectedBytes += MakeEntry("abc@7", 10, EntryInfo(m_Now - 3 * kDay));
    MakeEntry("expired", 40, EntryInfo(m_Now - 151 * kDay));
    expectedBytes += MakeEntry("noinfo", 60, "");
    expectedBytes += MakeEntry("recent", 30, EntryInfo(m_Now - 3 * kDay));
    expectedBytes += MakeEntry("unreadable", 50, "garbage\n");
    // The cache's own "__info", from a run after 2038.
    WriteTextFile(Shared("__info"), "4102444800\n1\n123\n");

    DownloadCache& cache = OpenCache();

    // Entries without a readable time come first, then by last use; equal times in scan (name) order.
    EXPECT_EQ(IndexedNames(cache),
              (std::vector<std::string>{"noinfo", "unreadable", "abc@7", "recent", "abc"}));
    const std::vector<DownloadCacheEntry> index = cache.GetIndex();
    EXPECT_EQ(index[2].version, 7);
    EXPECT_EQ(index[4].version, 0);
    EXPECT_EQ(index[4].size, 20 + static_cast<int64_t>(EntryInfo(m_Now - 2 * kDay).size()) + 5);
    EXPECT_EQ(index[4].lastUseTime, m_Now - 2 * kDay);
    EXPECT_EQ(cache.GetBytesUsed(), expectedBytes);
    EXPECT_FALSE(fs::exists(Shared("expired")));
    EXPECT_TRUE(fs::exists(Shared("unreadable")));

    EXPECT_EQ(cache.GetExpirationTime(), 4102444800u);
    EXPECT_EQ(ReadTextFile(Shared("__info")), "4102444800\n1\n0\n");
}

TEST_F(DownloadCacheTest, CacheInfoIsWrittenOnlyWhereTheCacheFolderExists)
{
    DownloadCache& cache = OpenCache();
    EXPECT_EQ(cache.GetName(), "Shared");
    EXPECT_EQ(cache.GetMaximumBytes(), INT64_MAX);
    EXPECT_EQ(cache.GetPerApplication(), 0);
    EXPECT_TRUE(cache.GetIndex().empty());
    EXPECT_FALSE(fs::exists(Shared()));
    EXPECT_NEAR(static_cast<double>(cache.GetExpirationTime()),
                static_cast<double>(m_Now + DownloadCache::kExpirationDelaySeconds), 5.0);

    ASSERT_FALSE(cache.GetFolder("", true).empty());
    ASSERT_TRUE(cache.WriteInfo(true));
    const uint64_t expiration = cache.GetExpirationTime();
    EXPECT_GE(expiration, static_cast<uint64_t>(m_Now + DownloadCache::kExpirationDelaySeconds));
    EXPECT_EQ(ReadTextFile(Shared("__info")), std::to_string(expiration) + "\n1\n0\n");
}

// A cache "__info" whose expiration line is no unsigned number (a stored "-1") keeps the opening time plus
// the delay: it does not become 2^64-1, which would keep every entry forever.
TEST_F(DownloadCacheTest, AnExpirationTimeThatIsNoUnsignedNumberIsNotTaken)
{
    fs::create_directories(Shared());
    WriteTextFile(Shared("__info"), "-1\n1\n0\n");
    DownloadCache& cache = OpenCache();
    EXPECT_NEAR(static_cast<double>(cache.GetExpirationTime()),
                static_cast<double>(m_Now + DownloadCache::kExpirationDelaySeconds), 5.0);
}

TEST_F(DownloadCacheTest, ReserveSpaceEvictsLeastRecentlyUsedEntriesThatAreFree)
{
    const int64_t entrySize = MakeEntry("a", 10, EntryInfo(m_Now - 300));
    MakeEntry("b", 10, EntryInfo(m_Now - 200));
    MakeEntry("c", 10, EntryInfo(m_Now - 100));
    OpenCache();
    DownloadCache& cache = ReopenShared(3 * entrySize + 5);
    ASSERT_EQ(cache.GetBytesUsed(), 3 * entrySize);

    // The budget already leaves room: nothing goes.
    EXPECT_TRUE(cache.ReserveSpace(5));
    EXPECT_EQ(IndexedNames(cache), (std::vector<std::string>{"a", "b", "c"}));

    // Only as much as needed goes, least recently used first.
    EXPECT_TRUE(cache.ReserveSpace(entrySize));
    EXPECT_EQ(IndexedNames(cache), (std::vector<std::string>{"b", "c"}));
    EXPECT_FALSE(fs::exists(Shared("a")));

    // A locked entry is skipped for the next one.
    {
        HeldFileLock held(Shared("b/data"));
        EXPECT_TRUE(cache.ReserveSpace(2 * entrySize));
    }
    EXPECT_EQ(IndexedNames(cache), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(fs::exists(Shared("b")));
    EXPECT_FALSE(fs::exists(Shared("c")));

    // An entry in use stays, and the request is refused.
    cache.MarkInUse(Entry("b"));
    EXPECT_FALSE(cache.ReserveSpace(3 * entrySize + 5));
    EXPECT_TRUE(fs::exists(Shared("b")));
    cache.ReleaseInUse(Entry("b"));
    EXPECT_TRUE(cache.ReserveSpace(3 * entrySize + 5));
    EXPECT_TRUE(cache.GetIndex().empty());
    EXPECT_EQ(cache.GetBytesUsed(), 0);

    // An entry whose folder has gone is skipped and stays counted.
    cache.AddEntry(Entry("gone"), 7);
    EXPECT_FALSE(cache.ReserveSpace(3 * entrySize + 5));
    EXPECT_EQ(cache.GetBytesUsed(), 7);
}

namespace
{
// A cache that, as each evicted folder is deleted, has another thread try its lock and, when it gets it, read
// the index.
class WatchedEvictionCache : public DownloadCache
{
public:
    struct Deletion
    {
        std::string folder;
        bool lockFree;
        size_t indexed;
    };
    std::vector<Deletion> deletions;

protected:
    bool DeleteEntryFolder(const EngineString& folder) override
    {
        Deletion deletion{std::string(LastPathComponent(folder)), false, 0};
        std::thread other(
            [this, &deletion]
            {
                deletion.lockFree = m_Lock.TryLock();
                if (!deletion.lockFree)
                    return;
                deletion.indexed = GetIndex().size();
                m_Lock.Unlock();
            });
        other.join();
        deletions.push_back(deletion);
        return DownloadCache::DeleteEntryFolder(folder);
    }
};
} // namespace

// Evicting many entries takes long: the lock is free while each folder is deleted, and the entries deleted
// before are out of the index by then.
TEST_F(DownloadCacheTest, TheLockIsFreeWhileAnEvictedFolderIsDeleted)
{
    int64_t entrySize = 0;
    for (const char* name : {"a", "b", "c"})
        entrySize = MakeEntry(name, 10, EntryInfo(m_Now - 300 + name[0]));
    WatchedEvictionCache cache;
    cache.SetMaximumBytes(3 * entrySize);
    cache.Open("Shared");
    ASSERT_TRUE(WaitForDownloadCacheIndex(cache));
    ASSERT_EQ(cache.GetBytesUsed(), 3 * entrySize);

    EXPECT_TRUE(cache.ReserveSpace(3 * entrySize));
    ASSERT_EQ(cache.deletions.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cache.deletions[i].folder, std::string(1, static_cast<char>('a' + i)));
        EXPECT_TRUE(cache.deletions[i].lockFree);
        EXPECT_EQ(cache.deletions[i].indexed, 3 - i);
    }
    EXPECT_TRUE(cache.GetIndex().empty());
    EXPECT_EQ(cache.GetBytesUsed(), 0);
}

TEST_F(DownloadCacheTest, TouchedEntriesMoveBehindEntriesOfEqualOrEarlierTime)
{
    MakeEntry("a", 1, EntryInfo(m_Now - 300));
    MakeEntry("b", 1, EntryInfo(m_Now - 200));
    MakeEntry("c", 1, EntryInfo(m_Now - 100));
    DownloadCache& cache = OpenCache();

    cache.TouchEntry(Entry("a"), m_Now - 200);
    EXPECT_EQ(IndexedNames(cache), (std::vector<std::string>{"b", "a", "c"}));
    cache.TouchEntry(Entry("b"), m_Now);
    EXPECT_EQ(IndexedNames(cache), (std::vector<std::string>{"a", "c", "b"}));
    cache.TouchEntry(Entry("unknown"), 0);
    cache.TouchEntry(Entry("c") + "/", 0);
    EXPECT_EQ(IndexedNames(cache), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(DownloadCacheTest, FinishedEntriesMoveIntoPlaceAndAreIndexed)
{
    DownloadCache& cache = OpenCache();
    const EngineString temp = CreateDownloadTempFolder();
    ASSERT_FALSE(temp.empty());
    WriteTextFile(std::string(temp) + "/CAB-1", std::string(100, 'x'));
    fs::create_directories(std::string(temp) + "/sub");
    WriteTextFile(std::string(temp) + "/sub/CAB-2", std::string(23, 'y'));
    const uint64_t infoBytes = WriteCacheEntryInfo(temp, {"CAB-1", "sub/CAB-2"}, m_Now);
    ASSERT_GT(infoBytes, 0u);
    EXPECT_EQ(GetFolderSize(temp), static_cast<int64_t>(123 + infoBytes));
    EXPECT_EQ(GetFolderSize(JoinPath(temp, "CAB-1")), 0);

    const EngineString entry = cache.GetFolder("name@3", false);
    ASSERT_FALSE(MoveCacheFolder(temp, cache.GetFolder("missing/name", false)));
    ASSERT_FALSE(cache.GetFolder("", true).empty());
    ASSERT_TRUE(MoveCacheFolder(temp, entry));
    EXPECT_FALSE(fs::exists(temp.c_str()));
    EXPECT_EQ(ReadTextFile(std::string(entry) + "/sub/CAB-2"), std::string(23, 'y'));

    cache.AddEntry(entry, GetFolderSize(entry));
    ASSERT_EQ(cache.GetIndex().size(), 1u);
    EXPECT_EQ(cache.GetIndex()[0].version, 3);
    EXPECT_EQ(cache.GetIndex()[0].lastUseTime, m_Now);
    EXPECT_EQ(cache.GetBytesUsed(), static_cast<int64_t>(123 + infoBytes));

    // An entry whose last use lies beyond the expiration delay is deleted instead.
    MakeEntry("stale", 1, EntryInfo(m_Now - DownloadCache::kExpirationDelaySeconds - 60));
    cache.AddEntry(Entry("stale"), 1);
    EXPECT_FALSE(fs::exists(Shared("stale")));
    EXPECT_EQ(cache.GetIndex().size(), 1u);
}

TEST_F(DownloadCacheTest, HostileEntriesNeitherHangTheCacheNorCountWhatIsNotTheirs)
{
    // FIFOs in the place of the cache's "__info" and of an entry's.
    fs::create_directories(Shared("fifo"));
    ASSERT_EQ(mkfifo(Shared("__info").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(Shared("fifo/__info").c_str(), 0600), 0);
    // An entry that is a link to a tree elsewhere holding a large (sparse) file, and an entry holding a link
    // to that file beside a file of its own.
    const std::string outside = m_Root + "/Outside";
    fs::create_directories(outside);
    WriteTextFile(outside + "/large", "");
    fs::resize_file(fs::path(outside) / "large", uint64_t(1) << 30);
    fs::create_directory_symlink(outside, Shared("linked"));
    MakeEntry("holdsLink", 7, "");
    fs::create_symlink(fs::path(outside) / "large", Shared("holdsLink/large"));
    // An "__info" with a good head and an enormous (sparse) tail: only its head is read.
    const int64_t stamp = m_Now - kDay;
    MakeEntry("longInfo", 0, EntryInfo(stamp));
    fs::resize_file(Shared("longInfo/__info"), uint64_t(64) << 30);

    const std::vector<std::string> fifos = {Shared("__info"), Shared("fifo/__info")};
    DownloadCache* cache = nullptr;
    EXPECT_TRUE(FinishesWithoutWaitingOnFifos(fifos, [&] { cache = &OpenCache(); }));
    ASSERT_NE(cache, nullptr);
    std::map<std::string, DownloadCacheEntry> entries;
    for (const DownloadCacheEntry& entry : cache->GetIndex())
        entries[std::string(LastPathComponent(entry.folder))] = entry;
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries["linked"].size, 0);
    EXPECT_EQ(entries["holdsLink"].size, 7);
    EXPECT_EQ(entries["fifo"].lastUseTime, 0);
    EXPECT_EQ(entries["longInfo"].lastUseTime, stamp);
    std::vector<EngineString> names;
    int64_t lastUseTime = 0;
    EXPECT_FALSE(ReadCacheEntryInfo(Entry("longInfo"), lastUseTime, &names));

    EXPECT_TRUE(FinishesWithoutWaitingOnFifos(fifos, [] { GetDownloadCacheManager().CloseCaches(); }));
    EXPECT_TRUE(fs::exists(fs::path(outside) / "large"));
}

TEST_F(DownloadCacheTest, LeftoversInTempAreDeletedAtFirstUseUnlessLocked)
{
    for (const char* item : {"plain", "readableLock", "held"})
    {
        fs::create_directories(Temp(item));
        WriteTextFile(Temp(item) + "/data", "x");
    }
    WriteTextFile(Temp("readableLock/__lock"), "");
    WriteTextFile(Temp("held/__lock"), "");
    WriteTextFile(Temp("stray.txt"), "x");
    {
        HeldFileLock held(Temp("held/data"));
        OpenCache();
    }
    std::vector<std::string> left;
    for (const fs::directory_entry& item : fs::directory_iterator(m_Root + "/Temp"))
        left.push_back(item.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"held"});
    EXPECT_EQ(GetDownloadCacheManager().GetState(), 1);
    EXPECT_TRUE(GetDownloadCacheManager().IsInitialized());
}

TEST_F(DownloadCacheTest, CachedFolderLockKeepsItsEntryFromEviction)
{
    const int64_t entrySize = MakeEntry("held", 10, EntryInfo(m_Now - 100));
    OpenCache();
    DownloadCache& cache = ReopenShared(entrySize);
    {
        CachedFolderLock lock(Entry("held"), {"data"});
        EXPECT_TRUE(lock.IsLockFileOpen());
        EXPECT_TRUE(fs::exists(Shared("held/__lock")));
        EXPECT_TRUE(cache.IsInUse(Entry("held")));
        EXPECT_EQ(lock.GetFileNames(), std::vector<EngineString>{"data"});
        EXPECT_FALSE(cache.ReserveSpace(1));
        // Its holder gives the entry back when it is done with it.
        cache.ReleaseInUse(lock.GetFolder());
    }
    EXPECT_FALSE(fs::exists(Shared("held/__lock")));
    EXPECT_TRUE(cache.ReserveSpace(1));
    EXPECT_FALSE(fs::exists(Shared("held")));
}

TEST_F(DownloadCacheTest, IndexThreadRunsBesideWritersAndStopsWhenTheCacheCloses)
{
    for (int index = 0; index < 120; ++index)
        MakeEntry("entry" + std::to_string(1000 + index), 1, EntryInfo(m_Now - index));
    fs::create_directories(Shared("added"));

    // Closed while it scans: the thread is waited for and nothing is left running.
    GetDownloadCacheManager().Initialize();
    GetDownloadCacheManager().CloseCaches();
    EXPECT_EQ(GetDownloadCacheManager().GetCurrentCache(), nullptr);

    // Writers work while the scan runs.
    GetDownloadCacheManager().Initialize();
    DownloadCache& cache = *GetDownloadCacheManager().GetCurrentCache();
    cache.AddEntry(Entry("added"), 0);
    cache.TouchEntry(Entry("entry1000"), m_Now + 10);
    EXPECT_TRUE(cache.ReserveSpace(1));
    cache.MarkInUse(Entry("entry1001"));
    cache.GetIndex();
    WaitForIndex();

    // "added" may have been indexed by the scan as well.
    EXPECT_GE(cache.GetIndex().size(), 121u);
    EXPECT_TRUE(cache.IsInUse(Entry("entry1001")));
}

// Without a library folder there is no cache: the "Temp" clean-up must not run on a relative "Temp" in
// whatever folder the process runs in. The test runs in a fresh process, where no library folder was found.
TEST(DownloadCacheWithoutLibraryFolder, TouchesNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TemporaryFolder workFolder;
    ASSERT_FALSE(workFolder.Path().empty());
    EXPECT_EXIT(
        {
            setenv("XDG_DATA_HOME", "/dev/null/no-library", 1);
            fs::current_path(workFolder.Path());
            fs::create_directories("Temp/left");
            fs::create_directories("OxlenCache/Temp/left");
            CreateFileSystem();
            const bool noFolders = GetDownloadCacheRoot().empty() &&
                                   GetDownloadCacheFolder("Temp", true).empty() &&
                                   CreateDownloadTempFolder().empty();
            GetDownloadCacheManager();
            const bool kept = fs::exists("Temp/left") && fs::exists("OxlenCache/Temp/left") &&
                              !fs::exists("Shared") && !fs::exists("OxlenCache/Shared");
            std::_Exit(noFolders && kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
