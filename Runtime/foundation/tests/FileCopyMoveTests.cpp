/*
 * Exercises copying, moving and replacing files between a real folder on disk and an in-memory
 * fake handler that answers to paths starting with "fake:". The fixture mounts the fake once the
 * base fixture is up and unmounts it before the base is torn down, so both kinds of path work in a
 * test body. Tests fill the fake's maps directly, run one operation, then look at both sides for
 * what arrived, what stayed and what was left behind. Failure paths are produced by setting the
 * fake's switches before the operation runs.
 */
#include "Runtime/foundation/files/FileCopyMove.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/FakeFileHandler.h"
#include "support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
class CopyMove : public FileSystemFixture
{
protected:
    void SetUp() override
    {
        FileSystemFixture::SetUp();
        Files().Mount(&m_Fake);
    }
    void TearDown() override
    {
        Files().Unmount(&m_Fake);
        FileSystemFixture::TearDown();
    }

    bool Copy(const std::string& source, const std::string& destination, uint32_t flags)
    {
        FilePathEntry from(source.c_str());
        FilePathEntry to(destination.c_str());
        return CopyFileOrFolder(from, to, flags);
    }
    bool Move(const std::string& source, const std::string& destination, uint32_t flags)
    {
        FilePathEntry from(source.c_str());
        FilePathEntry to(destination.c_str());
        return MoveFileOrFolder(from, to, flags);
    }
    static bool Present(const std::string& path)
    {
        // symlink_status does not follow links, so a dangling link still counts as present.
        return std::filesystem::exists(std::filesystem::symlink_status(path));
    }

    // Mounted by address, so it has to outlive the mount. As a member it exists before SetUp and
    // is destroyed after TearDown.
    FakeFileHandler m_Fake{"fake:"};
};
} // namespace

TEST_F(CopyMove, CopiesFilesWithTheirFlags)
{
    WriteTextFile(Path("source"), "new");
    WriteTextFile(Path("existing"), "old");

    // Keeping the existing destination counts as success even though nothing is copied, so only
    // the content tells the two flags apart.
    EXPECT_TRUE(Copy(Path("source"), Path("existing"), kCopyKeepExistingDestination));
    EXPECT_EQ(ReadTextFile(Path("existing")), "old");
    EXPECT_TRUE(Copy(Path("source"), Path("existing"), kCopyDeleteDestinationFirst));
    EXPECT_EQ(ReadTextFile(Path("existing")), "new");

    WriteTextFile(Path("empty"), "");
    EXPECT_TRUE(Copy(Path("empty"), Path("emptyCopy"), 0));
    EXPECT_TRUE(Present(Path("emptyCopy")));
    EXPECT_EQ(ReadTextFile(Path("emptyCopy")), "");

    // The content goes from disk to the fake and back, so each handler serves once as source and
    // once as destination.
    const std::string big(200000, 'b');
    WriteTextFile(Path("big"), big);
    EXPECT_TRUE(Copy(Path("big"), "fake:/big", 0));
    EXPECT_EQ(m_Fake.files["fake:/big"], big);
    EXPECT_TRUE(Copy("fake:/big", Path("bigBack"), 0));
    EXPECT_EQ(ReadTextFile(Path("bigBack")), big);

    EXPECT_FALSE(Copy(Path("missing"), Path("nowhere"), 0));
    // An entry that was never given a path must make the copy return false.
    FilePathEntry unbound;
    FilePathEntry to(Path("x").c_str());
    EXPECT_FALSE(CopyFileOrFolder(unbound, to, 0));
}

TEST_F(CopyMove, CopiesFolderTrees)
{
    std::filesystem::create_directories(Path("tree/a/b"));
    std::filesystem::create_directory(Path("tree/empty"));
    WriteTextFile(Path("tree/top"), "1");
    WriteTextFile(Path("tree/a/b/deep"), "2");

    EXPECT_TRUE(Copy(Path("tree"), Path("copy"), 0));
    EXPECT_EQ(ReadTextFile(Path("copy/top")), "1");
    EXPECT_EQ(ReadTextFile(Path("copy/a/b/deep")), "2");
    EXPECT_TRUE(std::filesystem::is_directory(Path("copy/empty")));
    EXPECT_EQ(ReadTextFile(Path("tree/a/b/deep")), "2");
}

TEST_F(CopyMove, MovesWithinTheLocalHandlerByRenaming)
{
    WriteTextFile(Path("from"), "data");
    WriteTextFile(Path("to"), "old");
    EXPECT_TRUE(MoveReplaceFile(Path("from").c_str(), Path("to").c_str()));
    EXPECT_EQ(ReadTextFile(Path("to")), "data");
    EXPECT_FALSE(Present(Path("from")));
    EXPECT_FALSE(Present(Path("to.bak")));

    // Only the letter case changes.
    WriteTextFile(Path("File.txt"), "case");
    // This needs a file system that tells letter case apart: the last check expects the old
    // spelling to be gone while the new one exists.
    EXPECT_TRUE(MoveReplaceFile(Path("File.txt").c_str(), Path("file.txt").c_str()));
    EXPECT_EQ(ReadTextFile(Path("file.txt")), "case");
    EXPECT_FALSE(Present(Path("File.txt")));
}

TEST_F(CopyMove, MoveReplaceFileRefusesAMissingParentOrAFolderDestination)
{
    WriteTextFile(Path("from"), "data");
    std::filesystem::create_directory(Path("folder"));
    // A refused move must leave the source as it was, which the final read confirms for both
    // attempts.
    EXPECT_FALSE(MoveReplaceFile(Path("from").c_str(), Path("nowhere/to").c_str()));
    EXPECT_FALSE(MoveReplaceFile(Path("from").c_str(), Path("folder").c_str()));
    EXPECT_EQ(ReadTextFile(Path("from")), "data");
}

TEST_F(CopyMove, MovingAcrossHandlersCopiesThenDeletesTheSource)
{
    m_Fake.files["fake:/a"] = "payload";
    EXPECT_TRUE(Move("fake:/a", Path("a"), 0));
    EXPECT_EQ(ReadTextFile(Path("a")), "payload");
    EXPECT_EQ(m_Fake.files.count("fake:/a"), 0u);

    m_Fake.folders.insert("fake:/folder");
    // The fake cannot list folders, so the tree cannot be copied: the source must survive even though
    // it could be moved aside and deleted.
    EXPECT_FALSE(Move("fake:/folder", Path("target"), 0));
    EXPECT_EQ(m_Fake.folders.count("fake:/folder"), 1u);
    EXPECT_FALSE(Present(Path("target")));
}

TEST_F(CopyMove, ReplaceMoveKeepsABackupUntilItSucceeds)
{
    m_Fake.files["fake:/save"] = "new";
    WriteTextFile(Path("save"), "old");
    // The plain backup name is already taken. The move must neither overwrite that file nor leave
    // a numbered backup of its own behind.
    WriteTextFile(Path("save.bak"), "someone else's backup");

    ConsoleCapture console;
    EXPECT_TRUE(MoveReplaceFile("fake:/save", Path("save").c_str()));
    EXPECT_EQ(ReadTextFile(Path("save")), "new");
    EXPECT_EQ(m_Fake.files.count("fake:/save"), 0u);
    EXPECT_EQ(ReadTextFile(Path("save.bak")), "someone else's backup");
    EXPECT_FALSE(Present(Path("save.bak.1")));
    EXPECT_TRUE(console.Texts().empty()) << console.All();
}

TEST_F(CopyMove, FailedReplaceMoveRollsTheDestinationBack)
{
    m_Fake.files["fake:/save"] = "new";
    WriteTextFile(Path("save"), "old");
    WriteTextFile(Path("save.bak"), "someone else's backup");

    ConsoleCapture console;
    // Reading the source now fails, so the new content cannot arrive and "old" has to be back
    // under its own name afterwards.
    m_Fake.failReads = true;
    EXPECT_FALSE(MoveReplaceFile("fake:/save", Path("save").c_str()));
    EXPECT_EQ(ReadTextFile(Path("save")), "old");
    EXPECT_EQ(ReadTextFile(Path("save.bak")), "someone else's backup");
    EXPECT_FALSE(Present(Path("save.bak.1")));
    EXPECT_EQ(m_Fake.files["fake:/save"], "new");
    EXPECT_TRUE(console.Texts().empty()) << console.All();
}

TEST_F(CopyMove, FailedRollBackSaysWhereTheBackupIs)
{
    WriteTextFile(Path("source"), "new");
    // A destination with a missing parent is refused at once, so the parent of "fake:/save" has to
    // exist for the move to get as far as the backup.
    m_Fake.folders.insert("fake:");
    m_Fake.files["fake:/save"] = "old";
    m_Fake.failWrites = true;
    m_Fake.movesAllowed = 1; // the move to the backup, not the one back

    ConsoleCapture console;
    // "old" moves to "fake:/save.bak" and uses up the one allowed move, the write of "new" fails,
    // and the move back is refused. The old data then survives only in the backup, so the message
    // must name it.
    EXPECT_FALSE(MoveReplaceFile(Path("source").c_str(), "fake:/save"));
    EXPECT_EQ(m_Fake.files["fake:/save.bak"], "old");
    EXPECT_EQ(ReadTextFile(Path("source")), "new");
    const std::string expected = "Error while rolling data back after failed file move operation from '" +
                                 Path("source") + "' to 'fake:/save'. Backup is located at 'fake:/save.bak'";
    EXPECT_TRUE(console.Contains(expected)) << console.All();
}
