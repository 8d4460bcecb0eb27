#include "Platform/Foundation/UserDefaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace
{
constexpr const char* kFolderName = "oxlen3d";
constexpr const char* kFileName = "UserDefaults.txt";
// A user defaults file is small; anything larger is not one.
constexpr off_t kMaximumFileSize = 16 * 1024 * 1024;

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

enum class ReadOutcome
{
    kRead,
    kMissing,
    kFailed,
};

ReadOutcome ReadWholeFile(const std::string& path, std::string& contents, std::string& error)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
    {
        // No file, or a part of its folder path that is not a folder: there is nothing to read.
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadOutcome::kMissing;
        error = ErrorText(errno);
        return ReadOutcome::kFailed;
    }
    struct stat status;
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaximumFileSize)
    {
        error = "it is not a regular file of at most 16 MB";
        close(file);
        return ReadOutcome::kFailed;
    }
    contents.clear();
    char buffer[65536];
    for (;;)
    {
        const ssize_t got = read(file, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            error = ErrorText(errno);
            close(file);
            return ReadOutcome::kFailed;
        }
        if (got == 0)
            break;
        contents.append(buffer, static_cast<size_t>(got));
        if (contents.size() > static_cast<size_t>(kMaximumFileSize))
        {
            error = "it is larger than 16 MB";
            close(file);
            return ReadOutcome::kFailed;
        }
    }
    close(file);
    return ReadOutcome::kRead;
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
} // namespace

UserDefaults& UserDefaults::Standard()
{
    static UserDefaults standard(StandardFilePath());
    return standard;
}

std::string UserDefaults::StandardFilePath()
{
    std::string base;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome != nullptr && configHome[0] == '/')
        base = configHome;
    else
    {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0')
            return std::string();
        base = std::string(home) + "/.config";
    }
    return base + "/" + kFolderName + "/" + kFileName;
}

UserDefaults::UserDefaults(std::string filePath) : m_FilePath(std::move(filePath))
{
    Load();
}

void UserDefaults::Load()
{
    if (m_FilePath.empty())
        return;
    std::string contents;
    std::string problem;
    const ReadOutcome outcome = ReadWholeFile(m_FilePath, contents, problem);
    if (outcome == ReadOutcome::kMissing)
        return;
    if (outcome == ReadOutcome::kRead && ParseUserDefaults(contents, m_Values, problem))
        return;

    const std::string kept = m_FilePath + ".corrupt";
    m_LoadProblem = "The user defaults file \"" + m_FilePath + "\" could not be read (" + problem + ")";
    if (rename(m_FilePath.c_str(), kept.c_str()) == 0)
        m_LoadProblem += "; it was kept as \"" + kept + "\" and the preferences start empty";
    else
    {
        m_WritingRefused = true;
        m_LoadProblem += "; it could not be moved aside (" + ErrorText(errno) +
                         "), so it will not be overwritten and changes will not be saved";
    }
}

std::optional<UserDefaultsValue> UserDefaults::ValueForKey(std::string_view key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Values.find(key);
    if (found == m_Values.end())
        return std::nullopt;
    return found->second;
}

void UserDefaults::SetValue(std::string_view key, UserDefaultsValue value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values.insert_or_assign(std::string(key), std::move(value));
    m_HasUnsavedChanges = true;
}

void UserDefaults::RemoveValue(std::string_view key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Values.find(key);
    if (found == m_Values.end())
        return;
    m_Values.erase(found);
    m_HasUnsavedChanges = true;
}

bool UserDefaults::Synchronize()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_HasUnsavedChanges)
        return true;
    if (m_FilePath.empty())
    {
        m_LastError = "The user defaults were not saved: no user config folder was found ($HOME is not set)";
        return false;
    }
    if (m_WritingRefused)
    {
        m_LastError =
            "The user defaults were not saved: the unreadable file \"" + m_FilePath + "\" is kept in place";
        return false;
    }
    if (!WriteFile(SerializeUserDefaults(m_Values)))
        return false;
    m_HasUnsavedChanges = false;
    return true;
}

bool UserDefaults::WriteFile(const std::string& text)
{
    std::string error;
    if (!MakeFolders(ParentFolder(m_FilePath), error))
    {
        m_LastError = "The user defaults were not saved: " + error;
        return false;
    }

    std::string temporaryPath = m_FilePath + ".XXXXXX";
    const int file = mkstemp(temporaryPath.data());
    if (file < 0)
    {
        m_LastError =
            "The user defaults were not saved: cannot create \"" + temporaryPath + "\": " + ErrorText(errno);
        return false;
    }
    const bool written = WriteAll(file, text) && fsync(file) == 0;
    const int writeError = errno;
    const bool closed = close(file) == 0;
    if (!written || !closed)
    {
        m_LastError = "The user defaults were not saved: cannot write \"" + temporaryPath +
                      "\": " + ErrorText(written ? errno : writeError);
        unlink(temporaryPath.c_str());
        return false;
    }
    if (rename(temporaryPath.c_str(), m_FilePath.c_str()) != 0)
    {
        m_LastError =
            "The user defaults were not saved: cannot replace \"" + m_FilePath + "\": " + ErrorText(errno);
        unlink(temporaryPath.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int folder = open(ParentFolder(m_FilePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0)
    {
        fsync(folder);
        close(folder);
    }
    return true;
}

std::string UserDefaults::TakeLoadProblem()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return std::exchange(m_LoadProblem, std::string());
}

std::string UserDefaults::LastError() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastError;
}
