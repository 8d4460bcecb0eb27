#include "Platform/Foundation/FileStorage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace
{
// The kernel's own limit on symbolic links followed in one path.
constexpr int kMaximumLinksFollowed = 40;
// Beyond this many damaged copies something keeps damaging the file; keep the file where it is.
constexpr int kMaximumCopiesSetAside = 100;
// The six characters mkstemp replaces.
constexpr std::string_view kUniqueSuffix = "XXXXXX";

std::string ErrorText(int error)
{
    return std::strerror(error);
}

std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TemporaryPrefix(const std::string& path)
{
    return path + ".saving-";
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Creates the folder and any missing parents, each readable by the user only.
bool MakeFolders(const std::string& folder, std::string& error)
{
    struct stat status;
    if (stat(folder.c_str(), &status) == 0)
    {
        if (S_ISDIR(status.st_mode))
            return true;
        error = "\"" + folder + "\" is not a folder";
        return false;
    }
    const std::string parent = ParentFolder(folder);
    if (parent != folder && !MakeFolders(parent, error))
        return false;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        error = "cannot create the folder \"" + folder + "\": " + ErrorText(errno);
        return false;
    }
    return true;
}

bool ReadLink(const std::string& path, size_t sizeHint, std::string& link)
{
    std::string buffer(sizeHint > 0 ? sizeHint + 1 : 256, '\0');
    for (;;)
    {
        const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return false;
        if (static_cast<size_t>(length) < buffer.size())
        {
            link.assign(buffer.data(), static_cast<size_t>(length));
            return !link.empty();
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool WriteAll(int file, const std::string& text)
{
    size_t written = 0;
    while (written < text.size())
    {
        const ssize_t put = write(file, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        written += static_cast<size_t>(put);
    }
    return true;
}

// Renames without replacing whatever holds the new name (EEXIST then).
bool RenameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot rename without replacing: a hard link claims the new name just as safely.
    if (link(from.c_str(), to.c_str()) != 0)
        return false;
    unlink(from.c_str());
    return true;
}

// Creates the temporary for a save and locks it. A cleaner may take a new temporary for a stale one in
// the moment between its creation and the lock; then the name no longer leads to the file that was
// opened (or the cleaner still holds it locked), and another name is tried.
bool CreateLockedTemporary(const std::string& path, int& file, std::string& temporaryPath, std::string& error)
{
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        temporaryPath = TemporaryPrefix(path) + std::string(kUniqueSuffix);
        file = mkostemp(temporaryPath.data(), O_CLOEXEC);
        if (file < 0)
        {
            error = "cannot create \"" + temporaryPath + "\": " + ErrorText(errno);
            return false;
        }
        const bool locked = flock(file, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK)
            return true; // The file system has no locks: cleaners cannot lock either, so they never take it.
        struct stat opened;
        struct stat named;
        if (locked && fstat(file, &opened) == 0 && stat(temporaryPath.c_str(), &named) == 0 &&
            SameFile(opened, named))
            return true;
        close(file);
    }
    error = "cannot create a temporary beside \"" + path + "\" that stays in place";
    return false;
}
} // namespace

bool FollowSymbolicLinks(const std::string& path, std::string& target, std::string& error)
{
    target = path;
    for (int followed = 0; followed <= kMaximumLinksFollowed; ++followed)
    {
        struct stat status;
        if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return true;
        std::string link;
        if (!ReadLink(target, static_cast<size_t>(status.st_size), link))
            return true;
        target = link[0] == '/' ? link : ParentFolder(target) + "/" + link;
    }
    error = "\"" + path + "\" leads through more than " + std::to_string(kMaximumLinksFollowed) +
            " symbolic links";
    return false;
}

StoredFileRead ReadStoredFile(const std::string& path, std::string& contents, std::string& error)
{
    // Without O_NONBLOCK, opening a FIFO for reading waits for a writer that may never come.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (file < 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
            return StoredFileRead::kMissing;
        error = ErrorText(errno);
        return StoredFileRead::kUnreadable;
    }
    struct stat status;
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
    {
        error = "it is not a regular file";
        close(file);
        return StoredFileRead::kUnreadable;
    }
    StoredFileRead outcome = static_cast<size_t>(status.st_size) > kStoredFileSizeLimit
                                 ? StoredFileRead::kTooLarge
                                 : StoredFileRead::kRead;
    contents.clear();
    char buffer[65536];
    while (outcome == StoredFileRead::kRead)
    {
        const ssize_t got = read(file, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            error = ErrorText(errno);
            outcome = StoredFileRead::kUnreadable;
        }
        else if (got == 0)
            break;
        else
        {
            contents.append(buffer, static_cast<size_t>(got));
            if (contents.size() > kStoredFileSizeLimit)
                outcome = StoredFileRead::kTooLarge;
        }
    }
    if (outcome == StoredFileRead::kTooLarge)
        error = "it is larger than 16 MB";
    close(file);
    return outcome;
}

bool SetFileAside(const std::string& path, std::string& keptAs, std::string& error)
{
    for (int copy = 0; copy < kMaximumCopiesSetAside; ++copy)
    {
        keptAs = path + ".corrupt" + (copy == 0 ? std::string() : "." + std::to_string(copy));
        if (RenameWithoutReplacing(path, keptAs))
            return true;
        if (errno != EEXIST)
        {
            error = ErrorText(errno);
            return false;
        }
    }
    error = "the names \"" + path + ".corrupt\" to \".corrupt." + std::to_string(kMaximumCopiesSetAside - 1) +
            "\" are all taken";
    return false;
}

bool ReplaceFile(const std::string& path, const std::string& text, std::string& error)
{
    if (!MakeFolders(ParentFolder(path), error))
        return false;
    struct stat status;
    if (lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    {
        error = "\"" + path + "\" is not a regular file";
        return false;
    }
    RemoveStaleTemporaries(path);

    int file = -1;
    std::string temporaryPath;
    if (!CreateLockedTemporary(path, file, temporaryPath, error))
        return false;
    // The lock is held until the temporary has its final name, so no cleaner takes it for stale.
    if (!WriteAll(file, text) || fsync(file) != 0)
    {
        error = "cannot write \"" + temporaryPath + "\": " + ErrorText(errno);
        unlink(temporaryPath.c_str());
        close(file);
        return false;
    }
    if (rename(temporaryPath.c_str(), path.c_str()) != 0)
    {
        error = "cannot replace \"" + path + "\": " + ErrorText(errno);
        unlink(temporaryPath.c_str());
        close(file);
        return false;
    }
    if (close(file) != 0)
    {
        error = "cannot write \"" + path + "\": " + ErrorText(errno);
        return false;
    }
    // Make the rename itself durable.
    const int folder = open(ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        fsync(folder);
        close(folder);
    }
    return true;
}

void RemoveStaleTemporaries(const std::string& path)
{
    const std::string folder = ParentFolder(path);
    const std::string prefix = FileName(TemporaryPrefix(path));
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr)
        return;
    while (const dirent* entry = readdir(entries))
    {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kUniqueSuffix.size() ||
            name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string candidate = folder + "/" + name;
        const int file = open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (file < 0)
            continue;
        // Unlocked means its writer is gone; the name must still lead to the file that was locked.
        struct stat opened;
        struct stat named;
        if (flock(file, LOCK_EX | LOCK_NB) == 0 && fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) &&
            lstat(candidate.c_str(), &named) == 0 && SameFile(opened, named))
            unlink(candidate.c_str());
        close(file);
    }
    closedir(entries);
}
