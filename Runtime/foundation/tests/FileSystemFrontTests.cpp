/*
 * Checks how the file system front picks a handler for a path and how entries and accessors behave
 * once bound to it or refused. Tests mount fake handlers by address and unmount them before they
 * are destroyed, since the front outlives each test's locals. Paths that no mounted handler claims
 * fall to the default local handler, which the disk-based tests use. Paths that are too long or
 * hold a NUL must fail outright, because a shortened path could name some other file.
 */
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/LocalFileSystemHandler.h"
#include "Runtime/testsupport/FakeFileHandler.h"
#include "support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using FileSystemFront = FileSystemFixture;

TEST_F(FileSystemFront, LastMountedHandlerThatClaimsThePathServesIt)
{
    // Both prefixes match "res:/mem:/a", so the order of mounting decides: the handler mounted
    // later is preferred, and more specific prefixes therefore have to be mounted after general
    // ones.
    FakeFileHandler catalog("res:");
    FakeFileHandler memory("res:/mem:");
    Files().Mount(&catalog);
    Files().Mount(&memory);

    EXPECT_EQ(Files().FindHandler("res:/mem:/a"), &memory);
    EXPECT_EQ(Files().FindHandler("res:/a"), &catalog);
    EXPECT_EQ(Files().FindHandler("plain/a"), &Files().DefaultHandler());
    EXPECT_STREQ(Files().FindHandler("plain/a")->Name(), "Local");

    FilePathEntry entry("res:/mem:/a");
    EXPECT_EQ(entry.Handler(), &memory);
    EXPECT_EQ(entry.AccessorHandler(), &memory);

    Files().Unmount(&memory);
    // With the later handler gone, the same path falls back to the next one that claims it, not
    // straight to the default.
    EXPECT_EQ(Files().FindHandler("res:/mem:/a"), &catalog);
    Files().Unmount(&catalog);
}

TEST_F(FileSystemFront, MountingTwiceNeedsOneUnmountAndNullIsIgnored)
{
    FakeFileHandler handler("x:");
    Files().Mount(nullptr);
    Files().Mount(&handler);
    // A second mount of the same handler adds no second entry; otherwise the single unmount below
    // would leave it serving "x:/a".
    Files().Mount(&handler);
    EXPECT_EQ(Files().FindHandler("x:/a"), &handler);
    Files().Unmount(&handler);
    EXPECT_EQ(Files().FindHandler("x:/a"), &Files().DefaultHandler());
}

TEST_F(FileSystemFront, AbsolutePathsOfMountedHandlersStayAsTheyAre)
{
    FakeFileHandler memory("mem:");
    Files().Mount(&memory);
    EXPECT_TRUE(Files().IsAbsolute("mem:/a"));
    EXPECT_EQ(Files().ToAbsolute("mem:/a"), "mem:/a");
    EXPECT_FALSE(Files().IsAbsolute("a/b"));
    // Until a current folder is set here, a relative path has nothing to be joined to and comes
    // back unchanged. With "/base" set, "a/b" becomes "/base/a/b", while "/abs" is already
    // absolute and is left alone.
    EXPECT_EQ(Files().ToAbsolute("a/b"), "a/b");

    SetCurrentFolder("/base");
    EXPECT_EQ(Files().ToAbsolute("a/b"), "/base/a/b");
    EXPECT_EQ(Files().ToAbsolute("/abs"), "/abs");
    Files().Unmount(&memory);
}

TEST_F(FileSystemFront, BindingConvertsBackslashesButAsksAboutThePathAsGiven)
{
    FakeFileHandler handler("C:\\");
    Files().Mount(&handler);
    FilePathEntry entry("C:\\x\\y");
    // The handler has to be asked before the slashes are converted: its prefix contains a
    // backslash, which "C:/x/y" no longer does.
    EXPECT_EQ(handler.lastAskedPath, "C:\\x\\y");
    EXPECT_STREQ(entry.Path(), "C:/x/y");
    EXPECT_EQ(entry.Handler(), &handler);
    EXPECT_STREQ(entry.LastComponent(), "y");
    Files().Unmount(&handler);
}

TEST_F(FileSystemFront, OverLongPathsAreRefusedNotCut)
{
    WriteTextFile(Path("keep.txt"), "keep");
    // A path whose first 1,039 characters name an existing file must not reach that file.
    std::string longPath = Path("keep.txt");
    // Pads the path to exactly 2,000 characters. The subtraction is unsigned, so the fixture's
    // path must be shorter than that.
    longPath += std::string(2000 - longPath.size(), 'x');

    FilePathEntry entry(longPath.c_str());
    // A refused entry keeps no part of the path: it is unbound, its path is empty and its error is
    // set, so the calls on it below have nothing to act on.
    EXPECT_FALSE(entry.IsBound());
    EXPECT_STREQ(entry.Path(), "");
    EXPECT_EQ(entry.LastError(), kFileSystemUnknownError);
    EXPECT_FALSE(entry.Exists());
    EXPECT_FALSE(entry.Delete(true));

    dynamic_array<FileEntryInfo> entries;
    EXPECT_FALSE(Files().Enumerate(longPath.c_str(), entries, false, 0));
    EXPECT_FALSE(DeletePath(longPath.c_str()));
    EXPECT_EQ(ReadTextFile(Path("keep.txt")), "keep");

    FileAccessor accessor;
    EXPECT_FALSE(accessor.Open(longPath.c_str(), kFileOpenWrite));

    SetCurrentFolder("/first");
    // A refused folder leaves the current one in force, seen both in the returned value and when
    // asked again.
    EXPECT_EQ(SetCurrentFolder(longPath), "/first");
    EXPECT_EQ(GetCurrentFolder(), "/first");

    // The limit is inclusive: a path of exactly kMaxFilePathLength characters still binds and is
    // kept whole. Binding does not need the file to exist.
    const std::string longest(kMaxFilePathLength, 'a');
    FilePathEntry fits(longest.c_str());
    EXPECT_TRUE(fits.IsBound());
    EXPECT_EQ(std::string(fits.Path()), longest);
}

TEST_F(FileSystemFront, PathsHoldingANulCharacterAreRefusedNotCut)
{
    std::filesystem::create_directories(Path("keep/inner"));
    // Cut at the NUL, each of these paths names the folder "keep".
    std::string cut = Path("keep");
    // The NUL is added on its own because a literal such as "\0/sub", appended as a C string,
    // would end at once and add nothing.
    cut += '\0';
    cut += "/sub";

    FilePathEntry entry(cut);
    EXPECT_FALSE(entry.IsBound());
    EXPECT_STREQ(entry.Path(), "");
    EXPECT_EQ(entry.LastError(), kFileSystemUnknownError);
    EXPECT_FALSE(entry.Exists());

    dynamic_array<FileEntryInfo> entries;
    EXPECT_FALSE(Files().Enumerate(cut, entries, false, 0));
    EXPECT_EQ(entries.size(), 0u);
    // The second argument asks for a forced or deep delete only in name here; what counts is that
    // "keep" and the folder inside it survive, as checked below.
    EXPECT_FALSE(Files().Delete(cut, true));
    EXPECT_FALSE(Files().CreateFolderRecursive(Path("made") + '\0' + "/x"));
    EXPECT_FALSE(std::filesystem::exists(Path("made")));
    EXPECT_TRUE(std::filesystem::is_directory(Path("keep/inner")));

    SetCurrentFolder("/first");
    EXPECT_EQ(SetCurrentFolder(cut), "/first");
    EXPECT_EQ(GetCurrentFolder(), "/first");
}

TEST_F(FileSystemFront, CopiedEntryIsAttachedWithoutFileOrError)
{
    WriteTextFile(Path("a.txt"), "abc");
    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(Path("a.txt").c_str(), kFileOpenRead));
    // The source entry has a file open at this point. The copy takes over path and handler but not
    // the open file, which stays with the accessor's entry alone.
    FilePathEntry copy(accessor.Entry());
    EXPECT_EQ(copy.Handler(), accessor.Entry().Handler());
    EXPECT_EQ(copy.OpenFile(), nullptr);
    EXPECT_EQ(copy.LastError(), kFileSystemNoError);
    EXPECT_STREQ(copy.Path(), accessor.Entry().Path());
}

TEST_F(FileSystemFront, UnboundEntryAndUnopenedAccessorAnswerQuietly)
{
    // An entry made without a path has no handler to ask, so each query has to answer false or 0
    // by itself.
    FilePathEntry unbound;
    EXPECT_FALSE(unbound.IsFolder());
    EXPECT_FALSE(unbound.Exists());
    EXPECT_FALSE(unbound.CreateAsFolder());
    EXPECT_EQ(unbound.Size(), 0u);

    FileAccessor never;
    // Closing an accessor that was never opened counts as success, whereas reading from it is a
    // failure.
    EXPECT_TRUE(never.Close());
    uint64_t count = 7;
    char buffer[4];
    EXPECT_FALSE(never.Read(4, buffer, count));
    EXPECT_EQ(never.Size(), 0u);
}

TEST_F(FileSystemFront, CreateFolderRecursiveMakesEveryMissingFolder)
{
    EXPECT_TRUE(Files().CreateFolderRecursive(Path("a/b/c").c_str()));
    EXPECT_TRUE(FolderExists(Path("a/b/c").c_str()));
    // Folders that already exist are no error, so the call can be repeated.
    EXPECT_TRUE(Files().CreateFolderRecursive(Path("a/b/c").c_str()));
}

namespace
{
// Answers from its prefix alone, so that it may be asked from several threads at once.
class PrefixHandler : public FakeFileHandler
{
public:
    explicit PrefixHandler(const char* prefix) : FakeFileHandler(prefix), m_Prefix(prefix) {}
    // Only reads the prefix, which is not changed after construction, and records nothing about
    // the path asked for. For "one:" the first four characters are compared, so "one:a" is claimed
    // and "plain" is not.
    bool HandlesPath(const char* path) override
    {
        return std::strncmp(path, m_Prefix, std::strlen(m_Prefix)) == 0;
    }

private:
    // Holds the pointer as given, not a copy, so the text must outlive the handler; the string
    // literals used below do.
    const char* m_Prefix;
};
} // namespace

TEST_F(FileSystemFront, MountListStaysWholeUnderConcurrentUse)
{
    // Declared before the threads, which are all joined before the test ends, so no thread can
    // meet a destroyed handler.
    PrefixHandler first("one:");
    PrefixHandler second("two:");
    std::atomic<bool> done{false};
    std::atomic<int> wrongAnswers{0};

    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i)
    {
        readers.emplace_back(
            [&]
            {
                while (!done.load())
                {
                    // Neither prefix claims "plain", so the default handler is the only right
                    // answer whatever is mounted at that moment.
                    FileSystemHandler* handler = Files().FindHandler("plain");
                    if (handler != &Files().DefaultHandler())
                        ++wrongAnswers;
                }
            });
    }
    std::thread writer(
        [&]
        {
            for (int i = 0; i < 2000; ++i)
            {
                // Each round takes the list through one, two, one and no mounted handlers. The
                // first is removed while the second is still mounted, so readers also meet a list
                // that loses an earlier entry.
                Files().Mount(&first);
                Files().Mount(&second);
                Files().Unmount(&first);
                Files().Unmount(&second);
            }
        });
    // The order matters: the readers keep asking until the writer has finished, and they would
    // never end if they were joined before the flag is set.
    writer.join();
    done = true;
    for (std::thread& reader : readers)
        reader.join();

    EXPECT_EQ(wrongAnswers.load(), 0);
    EXPECT_EQ(Files().FindHandler("one:a"), &Files().DefaultHandler());
}
