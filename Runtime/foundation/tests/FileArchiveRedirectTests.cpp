/*
 * Checks redirections that lead archive: paths to files of other handlers. AddRedirect records a
 * path with its target, and a FilePathEntry built from that path later carries the target's path
 * and handler, so reads and size queries go straight there. The targets are files in memory or on
 * the local disk. The archive file system is mounted by its first redirection and destroyed in
 * TearDown, so each test starts without any.
 */
#include "Runtime/foundation/files/AssetBundleFileSystem.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/LocalFileSystemHandler.h"
#include "Runtime/foundation/files/MemoryFileSystem.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
class ArchiveRedirects : public FileSystemFixture
{
protected:
    void SetUp() override
    {
        FileSystemFixture::SetUp();
        // Fetched after the base SetUp, for each test anew.
        m_Memory = &Files().GetMemoryFileSystem();
    }
    void TearDown() override
    {
        // Destroying the archives unmounts them from Files(), so it comes before the base
        // fixture's own teardown.
        DestroyAssetBundleFileSystem();
        FileSystemFixture::TearDown();
    }

    AssetBundleFileSystem& Archives() { return GetAssetBundleFileSystem(); }
    FileSystemHandler* Local() { return &Files().DefaultHandler(); }

    MemoryFileSystem* m_Memory = nullptr;
};
} // namespace

TEST_F(ArchiveRedirects, ArchivePathsAreBoundToTheirTargetsHandler)
{
    ASSERT_TRUE(WriteFileBytes("bytes", 5, "mem:/cab1/a.res"));
    Archives().AddRedirect("archive:/CAB-1/a.res", "mem:/cab1/a.res");

    FilePathEntry entry("archive:/CAB-1/a.res");
    EXPECT_STREQ(entry.Path(), "mem:/cab1/a.res");
    EXPECT_EQ(entry.Handler(), m_Memory);
    EXPECT_EQ(entry.AccessorHandler(), m_Memory);
    EXPECT_EQ(entry.Size(), 5u);

    EngineString text;
    ASSERT_TRUE(ReadFileToString(text, "archive:/CAB-1/a.res"));
    EXPECT_EQ(text, "bytes");

    // A copy of the bound entry stays with the target.
    FilePathEntry copy(entry);
    EXPECT_EQ(copy.Handler(), m_Memory);
}

TEST_F(ArchiveRedirects, LocalTargetsAndReplacedRedirections)
{
    const std::string first = Path("first.bin");
    const std::string second = Path("second.bin");
    ASSERT_TRUE(WriteFileBytes("1", 1, first.c_str()));
    ASSERT_TRUE(WriteFileBytes("22", 2, second.c_str()));

    Archives().AddRedirect("archive:/CAB-2/x", first.c_str());
    // The same path again: the later target replaces the first, which the size of 2 instead of 1
    // confirms.
    Archives().AddRedirect("archive:/CAB-2/x", second.c_str());
    FilePathEntry entry("archive:/CAB-2/x");
    EXPECT_EQ(std::string(entry.Path()), second);
    EXPECT_EQ(entry.Handler(), Local());
    EXPECT_EQ(GetFileSize("archive:/CAB-2/x"), 2u);
}

TEST_F(ArchiveRedirects, UnknownArchivePathsGoToTheLocalHandlerUnchanged)
{
    // This redirection gets the archive file system mounted; without it the test would show no
    // more than the unmounted case.
    Archives().AddRedirect("archive:/CAB-1/a", "mem:/a");
    FilePathEntry entry("archive:/CAB-1/never-added");
    EXPECT_STREQ(entry.Path(), "archive:/CAB-1/never-added");
    EXPECT_EQ(entry.Handler(), Local());
    EXPECT_FALSE(entry.Exists());
}

TEST_F(ArchiveRedirects, KeysDropThePrefixAndTheSlashesAfterIt)
{
    // A path without the prefix is taken as a key already and comes back unchanged.
    EXPECT_EQ(AssetBundleFileSystem::KeyOf("archive://x"), "x");
    EXPECT_EQ(AssetBundleFileSystem::KeyOf("archive:/CAB-1/file"), "CAB-1/file");
    EXPECT_EQ(AssetBundleFileSystem::KeyOf("CAB-1/file"), "CAB-1/file");

    ASSERT_TRUE(WriteFileBytes("x", 1, "mem:/x"));
    Archives().AddRedirect("archive:/x", "mem:/x");
    // Three slashes here and one when it was added: both come down to the key "x" and find the
    // same target.
    EXPECT_EQ(FilePathEntry("archive:///x").Handler(), m_Memory);
}

TEST_F(ArchiveRedirects, MountsOnTheFirstRedirectionOnly)
{
    FilePathEntry before("archive:/a");
    EXPECT_EQ(before.Handler(), Local()) << "not mounted before a redirection exists";

    Archives().AddRedirect("archive:/a", "mem:/a");
    Archives().AddRedirect("archive:/b", "mem:/b");
    // No redirection exists for this path; the prefix alone leads to the archive handler. It is
    // when an entry is bound that an unknown path goes on to the local one.
    EXPECT_EQ(Files().FindHandler("archive:/zzz"), &Archives());
    EXPECT_TRUE(Files().IsAbsolute("archive:/zzz"));
    EXPECT_EQ(Archives().ToAbsolute("CAB/x"), "archive:/CAB/x");
    EXPECT_STREQ(Archives().Name(), "ArchiveRedirect");
    EXPECT_FALSE(Archives().ReservedCapability());

    DestroyAssetBundleFileSystem();
    EXPECT_EQ(Files().FindHandler("archive:/a"), Local()) << "destroying unmounts";
}

TEST_F(ArchiveRedirects, RedirectionsThatCannotBeFollowedAreRefused)
{
    ConsoleCapture console;
    // The target is the path itself, so following it would never end.
    Archives().AddRedirect("archive:/loop", "archive:/loop");
    EXPECT_TRUE(console.Contains("is itself an archive path"));
    Archives().AddRedirect("archive:/", "mem:/a");
    Archives().AddRedirect("archive:/<>", "mem:/a");
    EXPECT_TRUE(console.Contains("names no archive member"));

    // A refused redirection leaves nothing behind: both paths bind to the local handler, as
    // unknown ones do.
    FilePathEntry loop("archive:/loop");
    EXPECT_EQ(loop.Handler(), Local());
    FilePathEntry empty("archive:/");
    EXPECT_EQ(empty.Handler(), Local());
}

TEST_F(ArchiveRedirects, ManyRedirectionsWhileOtherThreadsBind)
{
    ASSERT_TRUE(WriteFileBytes("m", 1, "mem:/m"));
    Archives().AddRedirect("archive:/first", "mem:/m");
    // Looks up one path over and over while the main thread adds a thousand others, so a lookup
    // that falls in the middle of an addition must still find its target.
    std::thread binder(
        [this]
        {
            for (int i = 0; i < 2000; ++i)
            {
                FilePathEntry entry("archive:/first");
                if (entry.Handler() != m_Memory)
                {
                    ADD_FAILURE() << "lost the first redirection";
                    // One report is enough; going on could repeat it up to 2000 times.
                    return;
                }
            }
        });
    for (int i = 0; i < 1000; ++i)
        Archives().AddRedirect(("archive:/CAB/" + std::to_string(i)).c_str(), "mem:/m");
    binder.join();
    // Samples 11 of the 1000 paths, 0, 97 and so on up to 970.
    for (int i = 0; i < 1000; i += 97)
        EXPECT_EQ(FilePathEntry(("archive:/CAB/" + std::to_string(i)).c_str()).Handler(), m_Memory);
}
