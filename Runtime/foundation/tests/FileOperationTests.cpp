/*
 * Exercises the path-level file functions and the File object on real files under the folder the
 * fixture supplies through Path and Root, then checks the result on disk with std::filesystem or
 * the text helpers. Return values are checked together with what a failed call leaves behind: the
 * caller's text, the files already there and the console output. Two tests mount a FakeFileHandler
 * under "fake:" to cause failures, and unmount it before it leaves scope because the mount was
 * given its address. Where messages matter, a ConsoleCapture is created before the calls it is to
 * observe.
 */
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/files/FileCopyMove.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/FolderHelpers.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/FakeFileHandler.h"
#include "support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

using FileOperations = FileSystemFixture;

TEST_F(FileOperations, WholeFileReadsAndWrites)
{
    // The length is given because the literal holds a NUL: built from the pointer alone, the
    // string would end after "a" and the test would lose four of its five bytes.
    const std::string bytes("a\0b\nc", 5);
    EXPECT_TRUE(WriteFileBytes(bytes.data(), bytes.size(), Path("f").c_str()));
    EXPECT_EQ(GetFileSize(Path("f").c_str()), 5u);

    EngineString text("previous");
    EXPECT_TRUE(ReadFileToString(text, Path("f").c_str()));
    EXPECT_EQ(std::string(text.data(), text.size()), bytes);

    // Offset 2 skips "a" and the NUL, so the three bytes read are those at 2, 3 and 4. The array
    // has no room for a terminator, hence the comparison by length.
    char range[3] = {};
    EXPECT_TRUE(ReadFileRange(Path("f").c_str(), range, 2, 3));
    EXPECT_EQ(std::string(range, 3), "b\nc");

    // Refilled so that an untouched string can be told from a cleared one: a file that cannot be
    // opened leaves the caller's text alone.
    text = "previous";
    EXPECT_FALSE(ReadFileToString(text, Path("missing").c_str()));
    EXPECT_EQ(text, "previous");
    EXPECT_FALSE(WriteFileBytes("x", 1, Path("no/such/folder/f").c_str()));

    WriteTextFile(Path("empty"), "");
    // An empty file is a successful read that replaces "previous" with nothing, so callers must
    // use the return value, not the text, to detect failure.
    EXPECT_TRUE(ReadFileToString(text, Path("empty").c_str()));
    EXPECT_EQ(text, "");
}

TEST_F(FileOperations, PathsHoldingANulCharacterAreRefusedNotCut)
{
    std::filesystem::create_directories(Path("keep/inner"));
    WriteTextFile(Path("file"), "contents");
    // The path up to the NUL names an existing file or folder, or one the operation would make.
    const auto cut = [this](const std::string& before, const std::string& after)
    {
        // The NUL is appended as a single character and the result passed on by pointer and
        // length. Going through c_str() would drop the tail and turn each refusal below into an
        // ordinary call on the shorter path.
        const std::string path = Path(before) + '\0' + after;
        return EngineString(path.data(), path.size());
    };

    ConsoleCapture console;
    EXPECT_FALSE(DeletePath(cut("keep", "/sub")));
    EXPECT_FALSE(WriteFileBytes("x", 1, cut("other", "/x")));
    // If the path were cut, this would overwrite "file" with "x"; the check of its contents near
    // the end would show that.
    EXPECT_FALSE(WriteFileBytes("x", 1, cut("file", "x")));
    EngineString text("previous");
    EXPECT_FALSE(ReadFileToString(text, cut("file", "x")));
    EXPECT_EQ(text, "previous");
    char byte = 0;
    EXPECT_FALSE(ReadFileRange(cut("file", "x"), &byte, 0, 1));
    EXPECT_FALSE(FileExists(cut("file", "x")));
    EXPECT_FALSE(FolderExists(cut("keep", "x")));
    // The file named before the NUL holds 8 bytes, so 0 shows that its size was not reported.
    EXPECT_EQ(GetFileSize(cut("file", "x")), 0u);
    EXPECT_FALSE(SetFileAttributeFlags(cut("file", "x"), 2, 2));
    EXPECT_FALSE(MakeFolder(cut("made", "x")));
    EXPECT_FALSE(EnsureFolderExists(cut("made", "/x")));
    // Source and destination are refused separately: neither call may take "file" away or create
    // "moved".
    EXPECT_FALSE(MoveReplaceFile(cut("file", "x"), Path("moved").c_str()));
    EXPECT_FALSE(MoveReplaceFile(Path("file").c_str(), cut("moved", "x")));
    std::set<EngineString> listed;
    ListFolder(cut("keep", "x"), listed);
    EXPECT_TRUE(listed.empty());
    File file;
    EXPECT_FALSE(file.Open(cut("file", "x"), kFileOpenWrite));
    FilePathEntry refused(cut("file", "x"));
    FilePathEntry kept(Path("keep").c_str());
    EXPECT_FALSE(MoveFileOrFolder(refused, kept, 0));
    EXPECT_FALSE(MoveByCopy(refused, kept, 0));

    EXPECT_TRUE(std::filesystem::is_directory(Path("keep/inner")));
    EXPECT_EQ(ReadTextFile(Path("file")), "contents");
    for (const char* name : {"other", "made", "moved"})
        EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
    // The two folder makers say which folder they could not make, up to the NUL.
    const std::string refusedFolder = "CreateDirectory '" + Path("made") + "' failed: \n";
    // Comparing the whole output also proves that the other refusals above print nothing.
    EXPECT_EQ(console.All(), refusedFolder + refusedFolder);
}

TEST_F(FileOperations, ShortWholeFileReadClearsTheText)
{
    FakeFileHandler fake("fake:");
    Files().Mount(&fake);
    fake.files["fake:/f"] = "abc";
    // With this surplus set, reading the three-byte file fails after it has been found. Such a
    // failure clears the text, unlike a missing file, which leaves it as it was.
    fake.sizeSurplus = 2;
    EngineString text("previous");
    EXPECT_FALSE(ReadFileToString(text, "fake:/f"));
    EXPECT_EQ(text, "");
    Files().Unmount(&fake);
}

TEST_F(FileOperations, ExistenceAndListing)
{
    WriteTextFile(Path("file"), "f");
    std::filesystem::create_directory(Path("folder"));
    EXPECT_TRUE(FileExists(Path("file").c_str()));
    EXPECT_FALSE(FolderExists(Path("file").c_str()));
    EXPECT_TRUE(FolderExists(Path("folder").c_str()));
    EXPECT_FALSE(FileExists(Path("folder").c_str()));
    EXPECT_FALSE(FileExists(Path("missing").c_str()));

    // Relative paths resolve against the current folder.
    SetCurrentFolder(Root());
    EXPECT_TRUE(FileExists("file"));
    EXPECT_TRUE(IsAbsolutePath(Root().c_str()));
    EXPECT_EQ(MakeAbsolutePath("file").c_str(), Path("file"));

    std::set<EngineString> listed;
    EXPECT_TRUE(ListFolder(Root().c_str(), listed));
    // Entries come back as full paths, not bare names. The set makes the comparison independent of
    // listing order.
    EXPECT_EQ(listed, (std::set<EngineString>{Path("file").c_str(), Path("folder").c_str()}));
    std::set<EngineString> none;
    // A missing folder lists as nothing and still returns true, so the result cannot tell it from
    // an empty folder.
    EXPECT_TRUE(ListFolder(Path("missing").c_str(), none));
    EXPECT_TRUE(none.empty());
}

TEST_F(FileOperations, MakeFolderMakesOneLevel)
{
    WriteTextFile(Path("file"), "f");
    ConsoleCapture console;
    EXPECT_TRUE(MakeFolder(Path("new").c_str()));
    // A folder that is already there counts as success. A file of that name is a failure, but a
    // silent one.
    EXPECT_TRUE(MakeFolder(Path("new").c_str()));
    EXPECT_FALSE(MakeFolder(Path("file").c_str()));
    EXPECT_TRUE(console.Texts().empty());

    // Here the parent "a" is missing, and only this kind of failure in the test is reported.
    EXPECT_FALSE(MakeFolder(Path("a/b").c_str()));
    EXPECT_EQ(console.All(), "CreateDirectory '" + Path("a/b") + "' failed: \n");
}

TEST_F(FileOperations, EnsureFolderExistsMakesMissingParents)
{
    std::filesystem::create_directory(Path("a"));
    EXPECT_TRUE(EnsureFolderExists(Path("a/b/c").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(Path("a/b/c")));
    // An empty path has nothing to make and succeeds; a trailing slash does not hurt either.
    EXPECT_TRUE(EnsureFolderExists(""));
    EXPECT_TRUE(EnsureFolderExists(Path("a/b/c/").c_str()));

    WriteTextFile(Path("x"), "file in the way");
    // "x" is a regular file, so it can neither be a parent of new folders nor pass for a folder
    // itself.
    EXPECT_FALSE(EnsureFolderExists(Path("x/y/z").c_str()));
    EXPECT_FALSE(EnsureFolderExists(Path("x").c_str()));

    // A relative path whose first folder is missing is made in the current folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    // This changes the working directory of the whole process, so the result is kept in a variable
    // and the old directory restored before anything is checked.
    std::filesystem::current_path(Root());
    const bool made = EnsureFolderExists("p/q");
    std::filesystem::current_path(previous);
    EXPECT_TRUE(made);
    EXPECT_TRUE(std::filesystem::is_directory(Path("p/q")));
}

TEST_F(FileOperations, PersistentDataPathIsTheDocumentsFolder)
{
    // HOME must be set, as TemporaryHomeEnvironment does for the run: std::string cannot be built
    // from the null that getenv returns otherwise.
    const std::string home = std::getenv("HOME");
    const EngineString path = GetPersistentDataPath();
    EXPECT_EQ(path.c_str(), home + "/Documents/Morrowcart");
    EXPECT_TRUE(std::filesystem::is_directory(path.c_str()));
}

TEST_F(FileOperations, FileObjectKeepsItsPosition)
{
    File file;
    EXPECT_FALSE(file.IsOpen());
    ASSERT_TRUE(file.Open(Path("f").c_str(), kFileOpenReadWrite));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Write("0123456789", 10));
    EXPECT_EQ(file.Position(), 10u);
    // Writing at an offset moves the one shared position: 4 + 2 = 6, back from 10. The file now
    // holds "0123ab6789".
    EXPECT_TRUE(file.WriteAt(4, "ab", 2));
    EXPECT_EQ(file.Position(), 6u);

    char buffer[8] = {};
    EXPECT_EQ(file.ReadAt(2, buffer, 8), 8u);
    EXPECT_EQ(std::string(buffer, 8), "23ab6789");
    EXPECT_EQ(file.Position(), 10u);
    // Only two of the ten bytes lie beyond offset 8, so the count returned is 2, not the 8 asked
    // for, and the position stops at the end.
    EXPECT_EQ(file.ReadAt(8, buffer, 8), 2u);
    EXPECT_EQ(file.Position(), 10u);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    // A closed File answers with 0 or false, so the same object can be opened again below, where
    // its position starts from 0.
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    EXPECT_FALSE(file.Write("x", 1));

    ASSERT_TRUE(file.Open(Path("f").c_str(), kFileOpenRead));
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(file.Position(), 4u);
    EXPECT_FALSE(file.Write("x", 1));
}

TEST_F(FileOperations, FileOpenRetriesWhenAsked)
{
    File file;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.Open(Path("missing").c_str(), kFileOpenRead, kFileOpenRetry));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the retry flag makes Open wait before failing, the upper one that
    // it gives up. The steady clock keeps changes of the system time out of the measurement.
    EXPECT_GE(elapsed, std::chrono::milliseconds(780));
    EXPECT_LT(elapsed, std::chrono::milliseconds(2000));
    EXPECT_FALSE(file.IsOpen());

    const auto quick = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.Open(Path("missing").c_str(), kFileOpenRead));
    // The same failure without the flag returns quickly, so the wait above comes from the flag
    // alone.
    EXPECT_LT(std::chrono::steady_clock::now() - quick, std::chrono::milliseconds(150));
}

TEST_F(FileOperations, FailingCloseIsReported)
{
    FakeFileHandler fake("fake:");
    Files().Mount(&fake);
    ConsoleCapture console;
    {
        // The inner scope destroys the File while its handler is still mounted and alive.
        File file;
        ASSERT_TRUE(file.Open("fake:/f", kFileOpenWrite));
        fake.failCloses = true;
        // A failed close still leaves the object closed, so the caller learns of the failure from
        // the result and the console, not from IsOpen.
        EXPECT_FALSE(file.Close());
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_TRUE(console.Contains("Closing file fake:/f\n")) << console.All();
    Files().Unmount(&fake);
}
