/*
 * Keeps the values in memory under one mutex and carries them to and from a JSON file.
 * Construction tries the load at once; if that fails, changes are still accepted and their keys
 * remembered, and Synchronize repeats the load before it writes. The public methods that touch the
 * values or the error texts take the mutex, while Load and NoteChange do not: they run inside the
 * constructor or under the caller's lock, and locking there again would deadlock.
 */
#include "Platform/Foundation/UserDefaults.h"

#include "Platform/Foundation/FileStorage.h"

#include <cstdlib>
#include <utility>

namespace
{
constexpr const char* kFolderName = "oxlen3d";
constexpr const char* kFileName = "UserDefaults.json";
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
    // An empty path counts as loaded because there is nothing to read. Changes then need no key
    // tracking, and only a Synchronize with unsaved changes fails.
    m_Loaded = m_FilePath.empty() || Load(m_LoadProblem);
}

bool UserDefaults::Load(std::string& problem)
{
    const std::string quotedPath = "\"" + m_FilePath + "\"";
    const auto unreadable = [&quotedPath](const std::string& error)
    {
        return "The user defaults file " + quotedPath + " could not be read (" + error +
               "); it was left as it is, and changes are not saved until it can be read";
    };
    // The link is resolved first, so that the clean-up, the read and the move aside below all act
    // on the file it names and the link itself stays.
    std::string target;
    std::string error;
    if (!FollowSymbolicLinks(m_FilePath, target, error))
    {
        problem = unreadable(error);
        return false;
    }
    RemoveStaleTemporaries(target);

    std::string contents;
    UserDefaultsMap stored;
    bool damaged = false;
    switch (ReadStoredFile(target, contents, error))
    {
    // A missing file is a normal first start: stored stays empty and the load succeeds without a
    // problem text.
    case StoredFileRead::kMissing:
        break;
    case StoredFileRead::kUnreadable:
        problem = unreadable(error);
        return false;
    case StoredFileRead::kTooLarge:
        damaged = true;
        break;
    case StoredFileRead::kRead:
        damaged = !ParseUserDefaults(contents, stored, error);
        break;
    }
    if (damaged)
    {
        std::string keptAs;
        std::string moveError;
        // The damaged file must be out of the way before the load may succeed, since the next
        // Synchronize that has changes replaces whatever is at this path.
        if (!SetFileAside(target, keptAs, moveError))
        {
            problem = "The user defaults file " + quotedPath + " is damaged (" + error +
                      ") and could not be moved aside (" + moveError +
                      "); it will not be overwritten, and changes are not saved until it can be moved";
            return false;
        }
        problem = "The user defaults file " + quotedPath + " is damaged (" + error + "); it was kept as \"" +
                  keptAs + "\" and the preferences start empty";
    }

    for (auto& [key, value] : stored)
    {
        // Example: the file holds A=1, B=2 and C=3, and before the load A was set to 5 and B
        // removed. Both keys are in the set, so memory ends with A=5, no B, and C=3.
        if (!m_KeysChangedBeforeLoad.contains(key))
            m_Values.insert_or_assign(key, std::move(value));
    }
    m_KeysChangedBeforeLoad.clear();
    return true;
}

void UserDefaults::NoteChange(std::string_view key)
{
    if (!m_Loaded)
        m_KeysChangedBeforeLoad.emplace(key);
    m_HasUnsavedChanges = true;
}

std::optional<UserDefaultsValue> UserDefaults::ValueForKey(std::string_view key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Values.find(key);
    if (found == m_Values.end())
        return std::nullopt;
    return found->second;
}

bool UserDefaults::SetValue(std::string_view key, UserDefaultsValue value)
{
    const std::string* text = std::get_if<std::string>(&value);
    // Both texts are checked before anything changes, so a refused value leaves the old one in
    // place and marks nothing unsaved.
    const bool storable = IsStorableText(key) && (text == nullptr || IsStorableText(*text));
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!storable)
    {
        m_LastError = "The user defaults did not store a value: keys and texts must be valid UTF-8";
        return false;
    }
    m_Values.insert_or_assign(std::string(key), std::move(value));
    NoteChange(key);
    return true;
}

void UserDefaults::RemoveValue(std::string_view key)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Values.find(key);
    if (found != m_Values.end())
        m_Values.erase(found);
    else if (m_Loaded)
        return;
    // Before the load a removal counts even for a key not in memory: the file may hold it.
    NoteChange(key);
}

bool UserDefaults::Synchronize()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_Loaded)
    {
        std::string problem;
        m_Loaded = Load(problem);
        if (!m_Loaded)
        {
            // With nothing to save, a load that fails again is no failure of this call; the next
            // Synchronize will try once more.
            if (!m_HasUnsavedChanges)
                return true;
            m_LastError = problem;
            return false;
        }
        // The retry succeeded but set a damaged file aside, so its description replaces the
        // earlier one for TakeLoadProblem.
        if (!problem.empty())
            m_LoadProblem = problem;
    }
    if (!m_HasUnsavedChanges)
        return true;
    if (m_FilePath.empty())
    {
        m_LastError = "The user defaults were not saved: no user config folder was found ($HOME is not set)";
        return false;
    }
    std::string target;
    std::string error;
    if (!FollowSymbolicLinks(m_FilePath, target, error) ||
        !ReplaceFile(target, SerializeUserDefaults(m_Values), error))
    {
        m_LastError = "The user defaults were not saved: " + error;
        return false;
    }
    // Cleared only after the file was replaced, so a failed write is tried again by the next call.
    m_HasUnsavedChanges = false;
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
