#pragma once
// Data folders that the test processes of one ctest run share: the first process that needs one writes it,
// under a lock that the others wait on, and makes it read-only; each process links its bundle's "Data" to it
// and keeps its own home and save folder. ctest names the folder that holds them in the environment and
// empties it before and after the run (Player/CMakeLists.txt); a test executable run by hand writes its own.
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
    return std::string(folders) + "/" + std::string(name) + "-" + stamp;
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

// The shared folder as `write` writes it into a folder it is given, once per run: a process that finds it
// written uses it; a failed writing leaves no folder, so that each later process tries again and fails
// alike.
inline bool MakeSharedDataFolderOnce(const std::string& shared,
                                     const std::function<bool(const std::string&)>& write)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(fs::path(shared).parent_path(), error);
    const int lock = open((shared + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    if (lock < 0)
        return false;
    bool ready = flock(lock, LOCK_EX) == 0;
    if (ready && !fs::is_directory(shared))
    {
        const std::string written = shared + ".writing";
        ready = write(written);
        if (ready)
        {
            fs::rename(written, shared, error);
            ready = !error && MakeReadOnly(shared);
        }
    }
    close(lock);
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
