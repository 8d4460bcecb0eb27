/*
 * Runs the default local file handler against real files, folders and links in the fixture's
 * folder, both directly and through the accessor, file and path entry classes above it. Most tests
 * prepare the disk with the standard library, call the handler, and check the result with the
 * standard library or system calls again, so the handler is not its own witness. The cases cover
 * open modes, offsets, path texts, listing, deletion, links, locks and standard folders. Several
 * tests depend on Linux facilities such as flock, extended attributes and /proc.
 */
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/files/FileAccessor.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/LocalFileSystemHandler.h"
#include "Runtime/foundation/files/LocalFileSystemPosix.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace
{
class LocalHandler : public FileSystemFixture
{
protected:
    // Goes straight to the handler, for calls that take a path entry or that the accessor does not
    // offer in the same form.
    LocalFileSystemHandler& Local() { return Files().DefaultHandler(); }

    std::vector<std::string> Listed(const std::string& folder, bool recursive, uint32_t filter)
    {
        dynamic_array<FileEntryInfo> entries;
        EXPECT_TRUE(Files().Enumerate(folder.c_str(), entries, recursive, filter));
        std::vector<std::string> names;
        // Cuts the folder and one slash from each path, so the folder must be passed without a
        // trailing slash: "/r/sub/b.txt" listed under "/r" becomes "sub/b.txt".
        for (const FileEntryInfo& entry : entries)
            names.push_back(std::string(entry.path).substr(folder.size() + 1));
        // A directory is read in no fixed order, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Reads up to length bytes from the current position. The result of Read is ignored and the text
// is cut to the count, so a short or failed read shows up as a shorter string in the caller's
// comparison.
std::string ReadAll(FileAccessor& accessor, uint64_t length)
{
    std::string text(length, '\0');
    uint64_t count = 0;
    accessor.Read(length, text.data(), count);
    text.resize(count);
    return text;
}
} // namespace

TEST_F(LocalHandler, OpenModes)
{
    FileAccessor reader;
    EXPECT_FALSE(reader.Open(Path("missing").c_str(), kFileOpenRead));
    EXPECT_EQ(reader.Entry().LastError(), kFileSystemNotFound);

    // Read-write creates a missing file.
    FileAccessor both;
    ASSERT_TRUE(both.Open(Path("created").c_str(), kFileOpenReadWrite));
    uint64_t count = 0;
    EXPECT_TRUE(both.Write(5, "hello", count));
    EXPECT_EQ(count, 5u);
    EXPECT_TRUE(both.Close());
    EXPECT_EQ(ReadTextFile(Path("created")), "hello");

    // Read-write keeps what is there; write truncates.
    ASSERT_TRUE(both.Open(Path("created").c_str(), kFileOpenReadWrite));
    // The write starts at offset 0 and replaces one byte, so "hello" becomes "Jello" and keeps its
    // length.
    EXPECT_TRUE(both.Write(1, "J", count));
    EXPECT_TRUE(both.Close());
    EXPECT_EQ(ReadTextFile(Path("created")), "Jello");
    FileAccessor writer;
    // Nothing is written here: opening for writing is enough to empty the file.
    ASSERT_TRUE(writer.Open(Path("created").c_str(), kFileOpenWrite));
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(ReadTextFile(Path("created")), "");

    FilePathEntry entry(Path("created").c_str());
    // A mode outside the known ones must be refused with an error recorded in the entry, not
    // treated as one of the others.
    EXPECT_FALSE(Local().Open(entry, static_cast<FileOpenMode>(7), 0));
    EXPECT_EQ(entry.LastError(), kFileSystemUnknownError);
}

TEST_F(LocalHandler, AppendStartsAtTheEndAndAlwaysWritesThere)
{
    WriteTextFile(Path("log"), "abc");
    FilePathEntry entry(Path("log").c_str());
    ASSERT_TRUE(Local().Open(entry, kFileOpenAppend, 0));
    // The position starts at 3, the length of "abc", and not at 0.
    EXPECT_EQ(Local().Position(entry), 3u);
    // The seek succeeds but has no effect on where data lands. "d" goes to offset 3 and "e" to
    // offset 4, although the second call asks for offset 0.
    EXPECT_TRUE(Local().Seek(entry, 0, kFileSeekBegin));
    uint64_t count = 0;
    EXPECT_TRUE(Local().Write(entry, 1, "d", count));
    EXPECT_TRUE(Local().WriteAt(entry, 0, 1, "e", count));
    EXPECT_TRUE(Local().Close(entry));
    EXPECT_EQ(ReadTextFile(Path("log")), "abcde");
}

TEST_F(LocalHandler, AccessorReadsWritesAndSeeks)
{
    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(Path("data").c_str(), kFileOpenReadWrite));
    uint64_t count = 0;
    ASSERT_TRUE(accessor.Write(10, "0123456789", count));
    // The content is now "01ab456789", which the expected texts below refer to.
    EXPECT_TRUE(accessor.WriteAt(2, 2, "ab", count));

    struct SeekCase
    {
        int64_t offset;
        FileSeekOrigin origin;
        const char* next;
    };
    // The cases run in order on one accessor, and each read moves the position by 2. The first
    // case reads at 3 and stops at 5, so one step from the current position reaches 6 and gives
    // "67". Reordering the rows would change that result.
    const SeekCase cases[] = {
        {3, kFileSeekBegin, "b4"},
        {1, kFileSeekCurrent, "67"},
        {-2, kFileSeekEnd, "89"},
        {1, static_cast<FileSeekOrigin>(9), "1a"}, // an unknown origin counts from the start
    };
    for (const SeekCase& c : cases)
    {
        ASSERT_TRUE(accessor.Seek(c.offset, c.origin));
        EXPECT_EQ(ReadAll(accessor, 2), c.next) << c.offset << " from " << c.origin;
    }

    char buffer[8] = {};
    // Eight bytes are asked for at offset 8 of 10, so two arrive and the call still succeeds.
    EXPECT_TRUE(accessor.ReadAt(8, 8, buffer, count));
    EXPECT_EQ(std::string(buffer, count), "89");
    // A read at the end transfers nothing: ReadAt still succeeds, Read does not.
    EXPECT_TRUE(accessor.ReadAt(10, 4, buffer, count));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(accessor.Read(4, buffer, count));
    // Read returns false at the end of the file without recording an error. Callers that need to
    // tell the end from a real failure have to look at LastError.
    EXPECT_EQ(accessor.Entry().LastError(), kFileSystemNoError);
    EXPECT_TRUE(accessor.Close());
    // The size is still available after closing, while seeking needs an open file.
    EXPECT_EQ(accessor.Size(), 10u);
    EXPECT_FALSE(accessor.Seek(0, kFileSeekBegin));
}

TEST_F(LocalHandler, OffsetsNoFileCanHoldAreRefused)
{
    WriteTextFile(Path("data"), "abcdef");
    constexpr uint64_t kLargestOffset = std::numeric_limits<off_t>::max();
    // Each pair is an offset and a length. The first offset does not fit a signed 64-bit offset,
    // and the second plus its length wraps round to 0, so a check on the sum alone would let it
    // pass. The third starts in range but ends beyond it.
    const uint64_t offsets[][2] = {
        {uint64_t(1) << 63, 1},
        {~uint64_t(0) - 3, 4},
        {kLargestOffset - 1, 4}, // the end would pass the largest offset
    };
    for (const auto& [offset, length] : offsets)
    {
        FileAccessor accessor;
        ASSERT_TRUE(accessor.Open(Path("data").c_str(), kFileOpenReadWrite));
        // With the position at 2, a refused write that fell back to the current position would
        // change "abcdef" and fail the last check.
        ASSERT_TRUE(accessor.Seek(2, kFileSeekBegin));
        char bytes[4] = {'X', 'Y', 'Z', 'W'};
        // Starts at a value the call would not produce, which shows that a refused transfer sets
        // the count to 0 itself.
        uint64_t count = 99;
        EXPECT_FALSE(accessor.WriteAt(offset, length, bytes, count)) << offset;
        EXPECT_EQ(count, 0u) << offset;
        EXPECT_EQ(accessor.Entry().LastError(), kFileSystemUnknownError) << offset;
        count = 99;
        EXPECT_FALSE(accessor.ReadAt(offset, length, bytes, count)) << offset;
        EXPECT_EQ(count, 0u) << offset;
        // A refused read must not touch the caller's buffer either.
        EXPECT_EQ(std::string(bytes, 4), "XYZW") << offset;
        EXPECT_TRUE(accessor.Close());
    }

    File file;
    ASSERT_TRUE(file.Open(Path("data").c_str(), kFileOpenReadWrite));
    // File reports the same refusals in its own terms: false for a write and a count of 0 for a
    // read.
    EXPECT_FALSE(file.WriteAt(~uint64_t(0) - 3, "XYZW", 4));
    char byte = 0;
    EXPECT_EQ(file.ReadAt(uint64_t(1) << 63, &byte, 1), 0u);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadTextFile(Path("data")), "abcdef");
}

TEST_F(LocalHandler, SizeTruncationAndTimestamps)
{
    WriteTextFile(Path("f"), "123456");
    FilePathEntry entry(Path("f").c_str());
    EXPECT_EQ(entry.Size(), 6u);
    // The size is changed through the entry without opening it first. Shrinking keeps the first
    // bytes, and growing extends the file again.
    EXPECT_TRUE(Local().SetSize(entry, 2));
    EXPECT_EQ(ReadTextFile(Path("f")), "12");
    EXPECT_TRUE(Local().SetSize(entry, 4));
    EXPECT_EQ(entry.Size(), 4u);

    struct stat status;
    ASSERT_EQ(stat(Path("f").c_str(), &status), 0);
    EXPECT_EQ(Local().LastModified(entry).Seconds(), status.st_mtime);
    FilePathEntry missing(Path("nothing").c_str());
    // For a missing file the time is unknown and the size is 0, so a size of 0 alone does not
    // prove that the file exists.
    EXPECT_FALSE(Local().LastModified(missing).IsKnown());
    EXPECT_EQ(missing.Size(), 0u);
}

TEST_F(LocalHandler, PathTexts)
{
    struct ParentCase
    {
        const char* path;
        bool found;
        const char* parent;
    };
    // A trailing slash does not count as a level, so the parent of "a/b/" is "a". Backslashes come
    // back as slashes. "/abc" has a parent whose text is empty, while "abc" has none.
    const ParentCase parents[] = {
        {"a/b/", true, "a"},
        {"abc", false, "untouched"},
        {"/abc", true, ""},
        {"a\\b\\c", true, "a/b"},
    };
    for (const ParentCase& c : parents)
    {
        // The starting text shows that the output is left alone when no parent is found.
        EngineString parent("untouched");
        EXPECT_EQ(Local().GetParent(c.path, parent), c.found) << c.path;
        EXPECT_EQ(parent, c.parent) << c.path;
    }
    EXPECT_STREQ(Local().LastComponent("name"), "name");
    EXPECT_STREQ(Local().LastComponent("a\\b"), "b");
    EXPECT_STREQ(Local().LastComponent("a/b\\c/d"), "d");

    // The test needs HOME to be set, because a std::string cannot be built from a null pointer.
    const std::string home = std::getenv("HOME");
    EXPECT_EQ(Local().ToAbsolute("~/x").c_str(), home + "/x");
    // With no current folder set, a relative path stays relative. Once "/work/here/" is set, the
    // path is joined to it with a single slash.
    EXPECT_EQ(Local().ToAbsolute("x"), "x");
    SetCurrentFolder("/work/here/");
    EXPECT_EQ(Local().ToAbsolute("x"), "/work/here/x");
    EXPECT_FALSE(Local().IsAbsolute(nullptr));
    EXPECT_TRUE(Local().ReservedCapability());
    EXPECT_EQ(Local().LastErrorText(), "");
}

TEST_F(LocalHandler, EnumerationFilters)
{
    WriteTextFile(Path("a.txt"), "a");
    WriteTextFile(Path(".hidden"), "h");
    std::filesystem::create_directory(Path(".git"));
    WriteTextFile(Path(".git/x"), "x");
    std::filesystem::create_directory(Path("sub"));
    WriteTextFile(Path("sub/b.txt"), "b");

    using Names = std::vector<std::string>;
    struct Case
    {
        bool recursive;
        uint32_t filter;
        Names expected;
    };
    // A folder that is filtered out is not entered either: skipping hidden folders drops ".git/x"
    // along with ".git". Hidden is judged by the entry's own name, so skipping other files drops
    // ".git/x" but keeps ".hidden".
    const Case cases[] = {
        {false, 0, {".git", ".hidden", "a.txt", "sub"}},
        {true, 0, {".git", ".git/x", ".hidden", "a.txt", "sub", "sub/b.txt"}},
        {true, kSkipDotNames, {"a.txt", "sub", "sub/b.txt"}},
        {true, kSkipOtherFolders, {".git", ".git/x", ".hidden", "a.txt"}},
        {true, kSkipHiddenFiles, {".git", ".git/x", "a.txt", "sub", "sub/b.txt"}},
        {true, kSkipHiddenFolders, {".hidden", "a.txt", "sub", "sub/b.txt"}},
        {true, kSkipOtherFiles, {".git", ".hidden", "sub"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Listed(Root(), c.recursive, c.filter), c.expected) << "filter " << c.filter;

    dynamic_array<FileEntryInfo> entries;
    // The trailing slash is passed on purpose: it must not turn into a double slash in the listed
    // paths.
    ASSERT_TRUE(Files().Enumerate((Root() + "/").c_str(), entries, false, 0));
    for (const FileEntryInfo& entry : entries)
    {
        const std::string path = entry.path;
        EXPECT_EQ(path.find("//"), std::string::npos) << path;
        EXPECT_EQ(entry.isFolder, path.ends_with("sub") || path.ends_with(".git")) << path;
        // The listing is not recursive, so "/." can only come from the entry's own name, provided
        // no folder above the root starts with a dot.
        EXPECT_EQ(entry.isHidden, path.find("/.") != std::string::npos) << path;
        EXPECT_TRUE(entry.lastModified.IsKnown()) << path;
    }
    // A missing folder is a failure, not an empty listing.
    EXPECT_FALSE(Files().Enumerate(Path("missing").c_str(), entries, false, 0));
}

TEST_F(LocalHandler, RecursiveEnumerationDoesNotFollowFolderLinks)
{
    std::filesystem::create_directories(Path("tree/inner"));
    WriteTextFile(Path("tree/inner/f"), "f");
    // A link back up the tree would otherwise be entered without end.
    std::filesystem::create_directory_symlink(Path("tree"), Path("tree/inner/loop"));
    // The target is never created. The link must still be listed, as a link that is not a folder.
    std::filesystem::create_symlink(Path("gone"), Path("tree/dangling"));

    dynamic_array<FileEntryInfo> entries;
    ASSERT_TRUE(Files().Enumerate(Path("tree").c_str(), entries, true, 0));
    std::vector<std::string> names;
    for (const FileEntryInfo& entry : entries)
    {
        names.push_back(std::string(entry.path).substr(Path("tree").size() + 1));
        if (names.back() == "inner/loop")
        {
            // A link to a folder carries both flags, so code that walks a tree has to test for the
            // link before it enters a folder.
            EXPECT_TRUE(entry.isSymbolicLink && entry.isFolder);
        }
        if (names.back() == "dangling")
        {
            EXPECT_TRUE(entry.isSymbolicLink && !entry.isFolder);
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dangling", "inner", "inner/f", "inner/loop"}));
}

TEST_F(LocalHandler, RecursiveDeleteLeavesWhatLinksPointAtAlone)
{
    WriteTextFile(Path("outside.txt"), "keep me");
    std::filesystem::create_directory(Path("outsideFolder"));
    WriteTextFile(Path("outsideFolder/inner.txt"), "keep me too");

    std::filesystem::create_directories(Path("victim/sub/deeper"));
    WriteTextFile(Path("victim/file"), "x");
    WriteTextFile(Path("victim/sub/deeper/file"), "y");
    WriteTextFile(Path("victim/.hidden"), "z");
    // One link sits at the top of the tree and the other a level down. Following either would
    // destroy something outside the folder being deleted.
    std::filesystem::create_symlink(Path("outside.txt"), Path("victim/fileLink"));
    std::filesystem::create_directory_symlink(Path("outsideFolder"), Path("victim/sub/folderLink"));

    EXPECT_TRUE(DeletePath(Path("victim").c_str()));
    // Checks the path itself without following a link, so a leftover link would be noticed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Path("victim"))));
    EXPECT_EQ(ReadTextFile(Path("outside.txt")), "keep me");
    EXPECT_EQ(ReadTextFile(Path("outsideFolder/inner.txt")), "keep me too");
}

TEST_F(LocalHandler, DeletingAFolderLinkRemovesOnlyTheLink)
{
    std::filesystem::create_directory(Path("real"));
    WriteTextFile(Path("real/content"), "c");
    std::filesystem::create_directory_symlink(Path("real"), Path("link"));

    // With a trailing slash, POSIX path lookup goes through the link to the folder behind it. Both
    // spellings must still remove the link and leave the folder alone.
    for (const char* spelling : {"link/", "link"})
    {
        // The first pass removes the link, so the second has to make it again.
        if (!std::filesystem::exists(std::filesystem::symlink_status(Path("link"))))
            std::filesystem::create_directory_symlink(Path("real"), Path("link"));
        FilePathEntry entry(Path(spelling).c_str());
        EXPECT_TRUE(entry.Delete(true)) << spelling;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Path("link")))) << spelling;
        EXPECT_EQ(ReadTextFile(Path("real/content")), "c") << spelling;
    }

    FilePathEntry notEmpty(Path("real").c_str());
    // Without the recursive flag a folder with content is refused and kept, which the recursive
    // delete right after relies on.
    EXPECT_FALSE(notEmpty.Delete(false));
    EXPECT_TRUE(notEmpty.Delete(true));
    EXPECT_FALSE(std::filesystem::exists(Path("real")));
}

TEST_F(LocalHandler, DeleteRecursiveReportsWhatTheDeletionDid)
{
    std::filesystem::create_directories(Path("tree/sub"));
    WriteTextFile(Path("tree/sub/file"), "f");
    FilePathEntry tree(Path("tree").c_str());
    EXPECT_TRUE(Local().DeleteRecursive(tree));
    EXPECT_FALSE(std::filesystem::exists(Path("tree")));
    EXPECT_FALSE(Local().DeleteRecursive(tree)) << "nothing was there to delete";
}

TEST_F(LocalHandler, LinksResolveAgainstTheirOwnFolder)
{
    std::filesystem::create_directory(Path("dir"));
    WriteTextFile(Path("dir/target.txt"), "t");
    std::filesystem::create_symlink("target.txt", Path("dir/relative"));
    std::filesystem::create_symlink(Path("dir/target.txt"), Path("absolute"));

    FilePathEntry target;
    // The link holds just "target.txt". It must be joined to the folder the link is in, not to the
    // process's working folder.
    ASSERT_TRUE(Local().ResolveLink(FilePathEntry(Path("dir/relative").c_str()), target));
    EXPECT_EQ(std::string(target.Path()), Path("dir/target.txt"));
    EXPECT_TRUE(target.Exists());

    ASSERT_TRUE(Local().ResolveLink(FilePathEntry(Path("absolute").c_str()), target));
    EXPECT_EQ(std::string(target.Path()), Path("dir/target.txt"));

    // A path that is not a link resolves to itself, so callers need not test for a link first.
    ASSERT_TRUE(Local().ResolveLink(FilePathEntry(Path("dir").c_str()), target));
    EXPECT_EQ(std::string(target.Path()), Path("dir"));

    // A target text of 1100 characters must make the call fail rather than yield a path cut short.
    std::filesystem::create_symlink(std::string(1100, 'n'), Path("toolong"));
    EXPECT_FALSE(Local().ResolveLink(FilePathEntry(Path("toolong").c_str()), target));
}

TEST_F(LocalHandler, LockingSeesAnExclusiveHolder)
{
    std::filesystem::create_directories(Path("folder/nested"));
    WriteTextFile(Path("folder/nested/held"), "h");
    WriteTextFile(Path("free"), "f");

    EXPECT_FALSE(IsPathLocked(Path("missing").c_str()));
    EXPECT_FALSE(IsPathLocked(Path("free").c_str()));
    // A folder counts as locked when something below it is, at whatever depth: the held file sits
    // two levels down.
    EXPECT_FALSE(IsPathLocked(Path("folder").c_str()));

    const int holder = open(Path("folder/nested/held").c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // A flock lock belongs to the open file description, so another open in this same process
    // conflicts with it and no second process is needed. LOCK_NB makes the call fail at once
    // instead of waiting.
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(IsPathLocked(Path("folder/nested/held").c_str()));
    EXPECT_TRUE(IsPathLocked(Path("folder").c_str()));
    EXPECT_FALSE(IsPathLocked(Path("free").c_str()));
    // Closing the only descriptor of that open releases the lock, so no explicit unlock is needed.
    close(holder);
    EXPECT_FALSE(IsPathLocked(Path("folder/nested/held").c_str()));
    EXPECT_FALSE(IsPathLocked(Path("folder").c_str()));

    // A link back up the tree is not entered.
    std::filesystem::create_directory_symlink(Path("folder"), Path("folder/nested/up"));
    EXPECT_FALSE(IsPathLocked(Path("folder").c_str()));
}

TEST_F(LocalHandler, BackupExclusionFlagsSetTheDeviceAttribute)
{
    WriteTextFile(Path("save"), "s");
    FilePathEntry entry(Path("save").c_str());
    EXPECT_TRUE(entry.SetFlags(2, 2));

    // errno is only meaningful right after the failing call, so no other call may come between
    // this line and the test below it.
    const bool excluded = entry.SetFlags(9, 1);
    if (!excluded && (errno == ENOTSUP || errno == EOPNOTSUPP))
        GTEST_SKIP() << "no user extended attributes on this file system";
    ASSERT_TRUE(excluded);
    unsigned char value = 0;
    // getxattr returns the length of the value, here one byte. After the attribute is removed it
    // returns a negative number instead.
    ASSERT_EQ(getxattr(Path("save").c_str(), "user.com.apple.MobileBackup", &value, 1), 1);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(entry.SetFlags(8, 0));
    EXPECT_LT(getxattr(Path("save").c_str(), "user.com.apple.MobileBackup", &value, 1), 0);
    EXPECT_FALSE(entry.SetFlags(1, 0));
}

TEST_F(LocalHandler, UserConfigFolderIsMadePrivateOnFirstUse)
{
    const std::string home = std::getenv("HOME");
    std::filesystem::create_directories(home + "/.config");
    // The folder has to be absent, or the first call would find it and neither create it nor print
    // the message.
    std::filesystem::remove_all(home + "/.config/oxlen3d");
    const std::string expected = home + "/.config/oxlen3d";

    ConsoleCapture console;
    EXPECT_EQ(Local().UserConfigFolder().c_str(), expected);
    EXPECT_EQ(console.All(), "Creating user config folder: " + expected + "\n");
    struct stat status;
    ASSERT_EQ(stat(expected.c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type. Just the owner may enter the
    // folder.
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // The folder exists by now, so asking again must print nothing. Both calls give the same path.
    console.Clear();
    EXPECT_EQ(Local().UserFolder().c_str(), expected);
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(LocalHandler, CreateAsFileAndFolderAndExistence)
{
    FilePathEntry file(Path("new.txt").c_str());
    EXPECT_FALSE(file.Exists());
    EXPECT_TRUE(Local().CreateAsFile(file));
    EXPECT_TRUE(file.Exists());
    EXPECT_FALSE(file.FolderExists());
    EXPECT_FALSE(Local().ExistsWithFlags(file, 1));
    EXPECT_TRUE(Local().ExistsWithFlags(file, 2));

    FilePathEntry folder(Path("made").c_str());
    EXPECT_TRUE(folder.CreateAsFolder());
    EXPECT_TRUE(folder.FolderExists());
    // Creating a folder that already exists is reported as a failure, so callers cannot treat
    // false as "not there".
    EXPECT_FALSE(folder.CreateAsFolder());
    FilePathEntry nested(Path("no/parent").c_str());
    // Missing parents are not created along the way.
    EXPECT_FALSE(nested.CreateAsFolder());
}

TEST_F(LocalHandler, StandardFoldersOfThePlayer)
{
    const std::string home = std::getenv("HOME");
    char executable[4096] = {};
    // readlink does not terminate its result. The buffer starts as zeros and one byte is held
    // back, so the text always ends properly.
    ASSERT_GT(readlink("/proc/self/exe", executable, sizeof(executable) - 1), 0);
    const std::string application = std::filesystem::path(executable).parent_path().string();

    // The device's handler: the application and caches folders come from the device layer.
    EXPECT_EQ(Local().ApplicationFolder().c_str(), application);
    EXPECT_EQ(Local().ApplicationContentsFolder().c_str(), application);
    EXPECT_EQ(Local().DataFolder().c_str(), application + "/Data");
    EXPECT_EQ(Local().ManagedFolder().c_str(), application + "/Data/Managed");
    EXPECT_EQ(Local().CachesFolder().c_str(), home + "/.cache/Morrowcart");

    // The plain POSIX handler keeps its caches inside the user config folder and knows no application.
    std::filesystem::create_directories(home + "/.config");
    ConsoleCapture quiet;
    quiet.Ignore("Creating user config folder: ", "the process's first handler makes the folder and says so");
    LocalFileSystemPosix posix;
    EXPECT_EQ(posix.ApplicationFolder(), "");
    // With an empty application folder the data folder is the bare relative "Data", without a
    // slash in front.
    EXPECT_EQ(posix.DataFolder(), "Data");
    EXPECT_EQ(posix.CachesFolder().c_str(), home + "/.config/oxlen3d/Caches");
    // Asking for the caches folder also creates it, below a user config folder that may itself be
    // new.
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.config/oxlen3d/Caches"));
}
