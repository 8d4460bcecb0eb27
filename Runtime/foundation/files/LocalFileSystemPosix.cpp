/*
 * Carries out path and file operations through POSIX calls and C streams. Opening stores a stream
 * on the entry; reads, writes, seeks and closing take it from there, while size, deletion and
 * listing go by the path and need no open stream. Opening, transfers, closing and moving leave
 * their outcome as the entry's last error, translated from errno. The standard folders build on
 * one another by virtual calls, so a derived handler that replaces one also changes those computed
 * from it.
 */
#include "Runtime/foundation/files/LocalFileSystemPosix.h"

#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/FileContentsCopy.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FilePathEntry.h"
#include "Runtime/foundation/files/PathUtilities.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Several system codes share one result, so the exact cause is lost here: a code without its own
// case, such as EISDIR or ENOSPC, becomes the unknown error.
FileSystemError ErrorFromSystem(int error)
{
    switch (error)
    {
    case 0:
        return kFileSystemNoError;
    case EPERM:
    case EACCES:
        return kFileSystemAccessDenied;
    case ENOENT:
        return kFileSystemNotFound;
    case EXDEV:
        return kFileSystemDifferentVolume;
    default:
        return kFileSystemUnknownError;
    }
}

FILE* StreamOf(const FilePathEntry& entry)
{
    return static_cast<FILE*>(entry.OpenFile());
}

// The path without the '/' characters at its end ("/" stays), so that the link itself is looked at,
// not the folder a link with a trailing slash leads to.
EngineString WithoutTrailingSlashes(const char* path)
{
    EngineString text(path);
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// One kind bit is picked from the hidden and folder marks, so a hidden folder is tested against
// kSkipHiddenFolders and never against kSkipOtherFolders. The dot-name bit works on its own: with
// only kSkipDotNames set, ".git" is left out and "src" stays.
bool IsLeftOut(const FileEntryInfo& info, const char* name, uint32_t filter)
{
    uint32_t kindBit;
    if (info.isHidden)
        kindBit = info.isFolder ? kSkipHiddenFolders : kSkipHiddenFiles;
    else
        kindBit = info.isFolder ? kSkipOtherFolders : kSkipOtherFiles;
    if (filter & kindBit)
        return true;
    return (filter & kSkipDotNames) != 0 && name[0] == '.';
}

// Lists the folder's entries into the list, entering sub-folders when recursive. Symbolic links to
// folders are listed but not entered: a link may lead back up the tree. An entry whose full path would
// be longer than the path limit fails the listing, since its path cannot be named.
bool EnumerateFolder(const char* path, dynamic_array<FileEntryInfo>& entries, bool recursive, uint32_t filter)
{
    DIR* folder = opendir(path);
    if (folder == nullptr)
        return false;

    EngineString base(path);
    if (base.empty() || base.back() != '/')
        base += '/';

    while (const dirent* child = readdir(folder))
    {
        const char* name = child->d_name;
        // Entering "." or ".." would lead a recursive listing back to the same folder or up to its
        // parent.
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const EngineString childPath = base + name;
        if (childPath.size() > kMaxFilePathLength)
        {
            closedir(folder);
            return false;
        }

        FileEntryInfo info;
        std::memcpy(info.path, childPath.c_str(), childPath.size() + 1);
        struct stat status;
        struct stat linkStatus;
        const bool hasLinkStatus = lstat(childPath.c_str(), &linkStatus) == 0;
        // stat follows a link and lstat does not, so a link to a folder is marked both as folder
        // and as link. A link whose target is gone fails stat but is still listed, with the link's
        // own time.
        if (stat(childPath.c_str(), &status) == 0)
        {
            info.isFolder = S_ISDIR(status.st_mode);
            info.lastModified = FileTimestamp::FromSeconds(status.st_mtime);
        }
        else if (hasLinkStatus)
        {
            info.lastModified = FileTimestamp::FromSeconds(linkStatus.st_mtime);
        }
        info.isSymbolicLink = hasLinkStatus && S_ISLNK(linkStatus.st_mode);
        info.isHidden = name[0] == '.';

        // A folder left out here is not entered either, so the filter also drops everything below
        // it.
        if (filter != 0 && IsLeftOut(info, name, filter))
            continue;
        entries.push_back(info);

        // The outer folder stays open during the nested call, which costs one descriptor for each
        // level. When a nested listing fails the whole one does, but entries added before that
        // stay in the list.
        if (recursive && info.isFolder && !info.isSymbolicLink &&
            !EnumerateFolder(childPath.c_str(), entries, recursive, filter))
        {
            closedir(folder);
            return false;
        }
    }
    closedir(folder);
    return true;
}
// Moves the stream to the offset for a transfer of length bytes. A range that no file can hold (beyond the
// largest offset of the system, or whose end would pass it) is refused like a failing seek, with the
// entry's error set: the transfer would otherwise happen at the current position.
bool SeekForTransfer(FilePathEntry& entry, FILE* stream, uint64_t offset, uint64_t length)
{
    constexpr uint64_t kLargestOffset = static_cast<uint64_t>(std::numeric_limits<off_t>::max());
    // The subtraction cannot wrap, because the first test has already ruled out a larger offset.
    // With a limit of 1000, offset 990 and length 10 pass, while length 11 is refused.
    if (offset > kLargestOffset || length > kLargestOffset - offset)
    {
        entry.SetLastError(ErrorFromSystem(EINVAL));
        return false;
    }
    errno = 0;
    if (fseeko(stream, static_cast<off_t>(offset), SEEK_SET) != 0)
    {
        entry.SetLastError(ErrorFromSystem(errno));
        return false;
    }
    return true;
}

// Opens a regular file as a stream: without blocking, since opening a FIFO waits for its other end (a FIFO
// put in the place of a file would hang the opener), and refusing anything that is not a regular file (a
// FIFO, a device or a folder), whose reads could wait without end. A truncating open truncates only once
// the file is known to be regular.
FILE* OpenRegularFile(const char* path, int flags, bool truncate, const char* streamMode)
{
    const int file = open(path, flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (file < 0)
        return nullptr;
    struct stat status;
    const int statusResult = fstat(file, &status);
    // close may overwrite errno, so the reason fstat failed is kept first. When fstat worked there
    // is no system error to pass on, and one is chosen to suit the kind of thing found.
    const int savedError = errno;
    if (statusResult != 0 || !S_ISREG(status.st_mode))
    {
        close(file);
        errno = statusResult != 0 ? savedError : (S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
        return nullptr;
    }
    FILE* stream = nullptr;
    // Blocking mode comes back before the stream is made. fdopen with "wb" does not empty the file
    // as fopen would, which is why truncation is a step of its own.
    if (fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK) == 0 &&
        (!truncate || ftruncate(file, 0) == 0))
        stream = fdopen(file, streamMode);
    if (stream == nullptr)
    {
        const int error = errno;
        close(file);
        errno = error;
    }
    return stream;
}

// Runs one read or write on the stream with its error state cleared and records the outcome on the entry;
// false when the stream reported an error.
template <typename StreamCall> bool RunStreamCall(FilePathEntry& entry, FILE* stream, StreamCall call)
{
    // The error mark of a stream stays set until it is cleared, so without this an old failure
    // would be reported for a call that worked.
    clearerr(stream);
    errno = 0;
    call();
    if (std::ferror(stream))
    {
        entry.SetLastError(ErrorFromSystem(errno));
        return false;
    }
    entry.SetLastError(kFileSystemNoError);
    return true;
}
} // namespace

// The handlers are set on the entry whether or not the open works. A failed open stores a null
// stream, on which later reads and writes return false.
bool LocalFileSystemPosix::Open(FilePathEntry& entry, FileOpenMode mode, uint32_t)
{
    const char* path = entry.Path();
    FILE* stream = nullptr;
    errno = 0;
    switch (mode)
    {
    case kFileOpenRead:
        stream = OpenRegularFile(path, O_RDONLY, false, "rb");
        break;
    case kFileOpenWrite:
        stream = OpenRegularFile(path, O_WRONLY | O_CREAT, true, "wb");
        break;
    case kFileOpenReadWrite:
        stream = OpenRegularFile(path, O_RDWR | O_CREAT, false, "r+b");
        break;
    case kFileOpenAppend:
        stream = OpenRegularFile(path, O_WRONLY | O_CREAT | O_APPEND, false, "ab");
        // A stream opened for appending may report position 0 until the first write; the seek
        // makes Position give the end at once.
        if (stream != nullptr)
            fseeko(stream, 0, SEEK_END);
        break;
    default:
        entry.SetHandlers(this, this);
        entry.SetLastError(kFileSystemUnknownError);
        return false;
    }
    entry.SetOpenFile(stream);
    entry.SetHandlers(this, this);
    entry.SetLastError(stream != nullptr ? kFileSystemNoError : ErrorFromSystem(errno));
    return entry.LastError() == kFileSystemNoError;
}

// Coming up short at the end of the file is no failure: asking for 100 bytes at offset 80 of a
// 100-byte file gives true and a count of 20. Starting at or past the end gives true and 0, so
// callers must look at the count.
bool LocalFileSystemPosix::ReadAt(FilePathEntry& entry, uint64_t offset, uint64_t length, void* buffer,
                                  uint64_t& count)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    count = 0;
    if (!SeekForTransfer(entry, stream, offset, length))
        return false;
    return RunStreamCall(entry, stream, [&] { count = std::fread(buffer, 1, length, stream); });
}

// Unlike ReadAt, this returns false when nothing was read, also at the end of the file, where the
// last error still says no error. On a read-write stream C requires a seek or flush between a
// write and a read; ReadAt and WriteAt seek each time, this call does not.
bool LocalFileSystemPosix::Read(FilePathEntry& entry, uint64_t length, void* buffer, uint64_t& count)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    return RunStreamCall(entry, stream, [&] { count = std::fread(buffer, 1, length, stream); }) && count > 0;
}

bool LocalFileSystemPosix::WriteAt(FilePathEntry& entry, uint64_t offset, uint64_t length, const void* data,
                                   uint64_t& count)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    count = 0;
    if (!SeekForTransfer(entry, stream, offset, length))
        return false;
    return Write(entry, length, data, count);
}

// The stream buffers, so success may mean only that the bytes were taken over. A full disk can
// show up in a later write or in Close.
bool LocalFileSystemPosix::Write(FilePathEntry& entry, uint64_t length, const void* data, uint64_t& count)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    return RunStreamCall(entry, stream, [&] { count = std::fwrite(data, 1, length, stream); });
}

bool LocalFileSystemPosix::Close(FilePathEntry& entry)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return true;
    // The entry lets go of the stream first, since after fclose the pointer is dead even when the
    // call fails. A failure can mean that buffered bytes were not written.
    entry.SetOpenFile(nullptr);
    entry.SetLastError(kFileSystemNoError);
    if (std::fclose(stream) != 0)
    {
        entry.SetLastError(ErrorFromSystem(errno));
        return false;
    }
    return true;
}

bool LocalFileSystemPosix::Seek(FilePathEntry& entry, int64_t offset, FileSeekOrigin origin)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    int whence = SEEK_SET;
    if (origin == kFileSeekCurrent)
        whence = SEEK_CUR;
    else if (origin == kFileSeekEnd)
        whence = SEEK_END;
    return fseeko(stream, static_cast<off_t>(offset), whence) == 0;
}

uint64_t LocalFileSystemPosix::Position(FilePathEntry& entry)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return 0;
    off_t position = ftello(stream);
    return position < 0 ? 0 : static_cast<uint64_t>(position);
}

bool LocalFileSystemPosix::SetSize(FilePathEntry& entry, uint64_t length)
{
    return truncate(entry.Path(), static_cast<off_t>(length)) == 0;
}

uint64_t LocalFileSystemPosix::Size(FilePathEntry& entry)
{
    struct stat status;
    if (stat(entry.Path(), &status) != 0)
        return 0;
    return static_cast<uint64_t>(status.st_size);
}

bool LocalFileSystemPosix::HandlesPath(const char*)
{
    return true;
}

// IsAbsolute is false for null, so the null test must stand before path[0] is read. With the home
// folder "/home/u", "~/a" becomes "/home/u/a".
EngineString LocalFileSystemPosix::ToAbsolute(const char* path)
{
    if (IsAbsolute(path))
        return EngineString(path);
    if (path == nullptr)
        return EngineString();
    if (path[0] == '~')
        return HomeFolder() + (path + 1);
    return JoinPath(GetCurrentFolder(), path);
}

bool LocalFileSystemPosix::IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

void LocalFileSystemPosix::Attach(FilePathEntry& entry)
{
    entry.SetHandlers(this, this);
}

void LocalFileSystemPosix::Release(FilePathEntry&) {}

const char* LocalFileSystemPosix::Name() const
{
    return "Local";
}

// Slashes at the end are dropped first, so "a/b/" and "a/b" both give "a". "/a" gives true with an
// empty parent, while "a" and "/" give false and leave the out text alone.
bool LocalFileSystemPosix::GetParent(const char* path, EngineString& parent)
{
    EngineString text(path != nullptr ? path : "");
    ReplaceBackslashes(text.data());
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    size_t slash = text.rfind('/');
    if (slash == EngineString::npos)
        return false;
    parent = text.substr(0, slash);
    return true;
}

// The result points into the given text and lives no longer than it. A path ending in a slash
// gives an empty text.
const char* LocalFileSystemPosix::LastComponent(const char* path)
{
    if (path == nullptr)
        return nullptr;
    const char* slash = std::strrchr(path, '/');
    if (slash != nullptr)
        return slash + 1;
    const char* backslash = std::strrchr(path, '\\');
    if (backslash != nullptr)
        return backslash + 1;
    return path;
}

// stat follows links, so a link to a folder counts as a folder; code that must not follow one asks
// IsSymLink first, as Delete does.
bool LocalFileSystemPosix::IsFolder(const FilePathEntry& entry)
{
    struct stat status;
    return stat(entry.Path(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool LocalFileSystemPosix::IsSymLink(const FilePathEntry& entry)
{
    struct stat status;
    return lstat(WithoutTrailingSlashes(entry.Path()).c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

FileTimestamp LocalFileSystemPosix::LastModified(const FilePathEntry& entry)
{
    struct stat status;
    if (stat(entry.Path(), &status) != 0)
        return FileTimestamp();
    return FileTimestamp::FromSeconds(status.st_mtime);
}

bool LocalFileSystemPosix::IsLocked(const FilePathEntry& entry)
{
    const EngineString path(entry.Path());
    if (FolderExists(path))
    {
        // A link to a folder is not entered: it may lead back up the tree and never end.
        if (IsSymLink(entry))
            return false;
        std::set<EngineString> listed;
        ListFolder(path, listed);
        for (const EngineString& child : listed)
        {
            if (IsPathLocked(child))
                return true;
        }
        return false;
    }
    if (!FileExists(path))
        return false;

    FilePathEntry reader(entry);
    // A file that cannot be opened for reading is reported as locked.
    if (!Open(reader, kFileOpenRead, 0))
        return true;
    const int descriptor = fileno(StreamOf(reader));
    // flock is advisory: only openers that take such a lock are noticed. The lock belongs to the
    // open file, not to the process, so one held through another stream of this program counts
    // too. LOCK_NB makes the test return at once.
    const bool locked = flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    if (!locked)
        flock(descriptor, LOCK_UN);
    Close(reader);
    return locked;
}

bool LocalFileSystemPosix::SetFlags(const FilePathEntry&, uint32_t, uint32_t)
{
    return true;
}

bool LocalFileSystemPosix::CreateAsFile(const FilePathEntry& entry)
{
    FILE* stream = std::fopen(entry.Path(), "w");
    if (stream == nullptr)
        return false;
    std::fclose(stream);
    return true;
}

// A folder that already exists gives false, as mkdir refuses it.
bool LocalFileSystemPosix::CreateAsFolder(const FilePathEntry& entry)
{
    return mkdir(entry.Path(), 0755) == 0;
}

bool LocalFileSystemPosix::Delete(FilePathEntry& entry, bool recursive)
{
    // A link is removed, never what it points at.
    if (IsSymLink(entry))
        return unlink(WithoutTrailingSlashes(entry.Path()).c_str()) == 0;
    if (!IsFolder(entry))
        return unlink(entry.Path()) == 0;

    if (recursive)
    {
        dynamic_array<FileEntryInfo> children;
        uint64_t reserved = 0;
        // No filter is given, so hidden names are included, and one level is enough because each
        // child is deleted with its own contents. Failed children need no check: whatever is left
        // makes rmdir fail.
        Enumerate(entry, children, false, &reserved, 0);
        for (const FileEntryInfo& child : children)
        {
            FilePathEntry childEntry(child.path);
            childEntry.Delete(true);
        }
    }
    return rmdir(entry.Path()) == 0;
}

bool LocalFileSystemPosix::ResolveLink(const FilePathEntry& entry, FilePathEntry& target)
{
    if (!IsSymLink(entry))
    {
        target.Bind(entry.Path());
        return true;
    }
    const EngineString linkPath = WithoutTrailingSlashes(entry.Path());
    char buffer[1024];
    const ssize_t length = readlink(linkPath.c_str(), buffer, sizeof(buffer));
    // readlink adds no terminating zero and cuts a long target without an error, so a full buffer
    // is treated as a failure. The longest target accepted has 1023 characters, which leaves room
    // for the zero.
    if (length < 0 || static_cast<size_t>(length) >= sizeof(buffer))
        return false;
    buffer[length] = '\0';
    // A relative target is relative to the folder that holds the link.
    if (buffer[0] == '/')
        target.Bind(buffer);
    else
        target.Bind(JoinPath(ParentPath(linkPath), buffer).c_str());
    return true;
}

bool LocalFileSystemPosix::ReservedCapability()
{
    return true;
}

bool LocalFileSystemPosix::Copy(FilePathEntry& source, FilePathEntry& destination)
{
    return CopyFileContents(source, destination);
}

bool LocalFileSystemPosix::Move(FilePathEntry& source, FilePathEntry& destination)
{
    const EngineString from = ToAbsolute(source.Path());
    const EngineString to = ToAbsolute(destination.Path());
    errno = 0;
    // rename replaces an existing destination file. It cannot cross file systems: that fails with
    // EXDEV, which the source entry then shows as kFileSystemDifferentVolume.
    const bool renamed = std::rename(from.c_str(), to.c_str()) == 0;
    source.SetLastError(renamed ? kFileSystemNoError : ErrorFromSystem(errno));
    return renamed;
}

// With bit 0 set the answer is false whether or not the path exists; the other bits have no
// effect.
bool LocalFileSystemPosix::ExistsWithFlags(const FilePathEntry& entry, uint32_t flags)
{
    if (flags & 1)
        return false;
    return Exists(entry);
}

bool LocalFileSystemPosix::Enumerate(const FilePathEntry& entry, dynamic_array<FileEntryInfo>& entries,
                                     bool recursive, uint64_t*, uint32_t filter)
{
    return EnumerateFolder(entry.Path(), entries, recursive, filter);
}

// access follows links, so a link whose target is gone does not exist by this test, though
// IsSymLink still finds it.
bool LocalFileSystemPosix::Exists(const FilePathEntry& entry)
{
    return access(entry.Path(), F_OK) == 0;
}

EngineString LocalFileSystemPosix::ApplicationFolder()
{
    return EngineString();
}

EngineString LocalFileSystemPosix::ApplicationContentsFolder()
{
    return ParentPath(ApplicationFolder());
}

EngineString LocalFileSystemPosix::ManagedFolder()
{
    return JoinPath(DataFolder(), "Managed");
}

EngineString LocalFileSystemPosix::DataFolder()
{
    return JoinPath(ApplicationContentsFolder(), "Data");
}

EngineString LocalFileSystemPosix::CachesFolder()
{
    const EngineString userFolder = UserFolder();
    if (userFolder.empty())
        return EngineString();
    EngineString folder = JoinPath(userFolder, "Caches");
    // The result is not looked at, so the path comes back whether or not the folder could be made.
    MakeFolder(folder);
    return folder;
}

EngineString LocalFileSystemPosix::UserFolder()
{
    return UserConfigFolder();
}

// HOME is read afresh on each call, with no fallback to the password database, unlike in
// HomeFolder. Asking has a side effect: a missing folder is announced on the console and mkdir is
// tried, with access for the owner only.
EngineString LocalFileSystemPosix::UserConfigFolder()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return EngineString();
    EngineString folder = JoinPath(home, ".config/oxlen3d");
    if (!FolderExists(folder))
    {
        PrintToConsole("Creating user config folder: %s\n", folder.c_str());
        mkdir(folder.c_str(), 0700);
    }
    return folder;
}

EngineString LocalFileSystemPosix::LastErrorText()
{
    return EngineString();
}

int32_t LocalFileSystemPosix::ReservedLocalValue()
{
    return 0;
}

const EngineString& LocalFileSystemPosix::HomeFolder()
{
    // The lookup runs once even with several threads, and its answer, empty or not, is kept for
    // the handler's life, so a later change of HOME is not seen.
    std::call_once(m_HomeFolderOnce,
                   [this]()
                   {
                       const char* home = std::getenv("HOME");
                       if (home != nullptr && home[0] != '\0')
                       {
                           m_HomeFolder = home;
                           return;
                       }
                       passwd record;
                       passwd* found = nullptr;
                       char buffer[4096];
                       // getpwuid_r returns 0 also when the user has no record, so found must be
                       // tested. pw_dir points into the local buffer and is copied into the member
                       // before that buffer goes away.
                       if (getpwuid_r(getuid(), &record, buffer, sizeof(buffer), &found) == 0 &&
                           found != nullptr && found->pw_dir != nullptr)
                           m_HomeFolder = found->pw_dir;
                   });
    return m_HomeFolder;
}
