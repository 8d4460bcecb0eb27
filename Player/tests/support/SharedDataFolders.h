#pragma once
// Data folders that the test processes of ctest runs share: the first process that needs one writes it, under
// a lock that the others wait on, and makes it read-only; each process links its bundle's "Data" to it and
// keeps its own home and save folder. A named folder's copies lie in a folder of that name, beside its two
// lock files: "write.lock" (held while a process looks for the copy or writes it) and "use.lock" (held shared
// by every process that links a copy, until it ends). ctest names the folder that holds them in the
// environment and removes the copies that no process uses before the bundle tests and after them
// (Player/CMakeLists.txt, tests/remove-shared-data.sh), so a second run of the same build beside the first
// never removes a copy under it. A test executable run by hand writes its own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

// The folder that holds the run's shared data folders, set by ctest.
inline constexpr const char* kSharedDataFolders = "OXLEN_PLAYER_SHARED_DATA";

// The executable's modification time and size: a rebuilt executable writes its folders afresh even where a
// run's folders were left behind.
inline std::string ExecutableStamp()
{
    struct stat status = {};
    if (stat("/proc/self/exe", &status) != 0)
        return {};
    return std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + "-" +
           std::to_string(status.st_size);
}

// Where the run's copy of the named folder lies; empty where the folder is not shared (no name, no folder
// set by ctest, or the executable unreadable).
inline std::string SharedDataFolderPath(std::string_view name)
{
    const char* folders = std::getenv(kSharedDataFolders);
    const std::string stamp = ExecutableStamp();
    if (name.empty() || folders == nullptr || *folders == '\0' || stamp.empty())
        return {};
    return std::string(folders) + "/" + std::string(name) + "/" + stamp;
}

// Takes write permission from every file and folder below the folder and from the folder itself.
inline bool MakeReadOnly(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error))
    {
        fs::permissions(entry.path(), kWrite, fs::perm_options::remove | fs::perm_options::nofollow, error);
        if (error)
            return false;
    }
    if (error)
        return false;
    fs::permissions(folder, kWrite, fs::perm_options::remove, error);
    return !error;
}

// The lock file's lock of the kind, the file's descriptor; -1 where it could not be taken.
inline int LockedFile(const std::filesystem::path& path, int operation)
{
    const int descriptor = open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor >= 0 && flock(descriptor, operation) != 0)
    {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

// The shared folder as `write` writes it into a folder it is given, once: a process that finds it written
// uses it; a failed writing leaves no folder, so that each later process tries again and fails alike. The
// folder's use lock is then held until the process ends (its descriptor stays open on purpose).
inline bool MakeSharedDataFolderOnce(const std::string& shared,
                                     const std::function<bool(const std::string&)>& write)
{
    namespace fs = std::filesystem;
    const fs::path locks = fs::path(shared).parent_path();
    std::error_code error;
    fs::create_directories(locks, error);
    const int writing = LockedFile(locks / "write.lock", LOCK_EX);
    if (writing < 0)
        return false;
    bool ready = fs::is_directory(shared);
    if (!ready)
    {
        const std::string written = shared + ".writing";
        ready = write(written);
        if (ready)
        {
            fs::rename(written, shared, error);
            ready = !error && MakeReadOnly(shared);
        }
    }
    ready = ready && LockedFile(locks / "use.lock", LOCK_SH) >= 0;
    close(writing);
    return ready;
}

// The process's "Data" folder becomes a link to the shared one (a folder or link left there by an earlier
// start on the same home goes first).
inline bool LinkSharedDataFolder(const std::string& shared, const std::string& data)
{
    std::error_code error;
    std::filesystem::remove_all(data, error);
    if (error)
        return false;
    std::filesystem::create_directory_symlink(shared, data, error);
    return !error;
}
