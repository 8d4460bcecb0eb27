#pragma once
#include "Platform/Foundation/UserDefaultsFile.h"
#include "Platform/Foundation/UserDefaultsValue.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// A persistent store of typed values under text keys, kept in one file. Keys are data inside the file
// and never part of a path. Changes live in memory until Synchronize writes the whole store to a
// temporary file beside the real one and renames it into place, so the file is always either the old or
// the new version. All operations may be called from any thread.
//
// A file that cannot be read or is damaged is never overwritten: it is renamed to "<file>.corrupt" and the
// store starts empty; the caller collects the description with TakeLoadProblem and reports it. When even
// the rename fails, Synchronize refuses to write.
class UserDefaults
{
public:
    // The process-wide store in the user's config folder (see StandardFilePath), read on first use.
    static UserDefaults& Standard();

    // "UserDefaults.txt" in "oxlen3d" under $XDG_CONFIG_HOME when it is set to an absolute path, else
    // under $HOME/.config; empty when neither can be found.
    static std::string StandardFilePath();

    // A store kept in the given file, read at once. With an empty path nothing can be synchronized.
    explicit UserDefaults(std::string filePath);

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    std::optional<UserDefaultsValue> ValueForKey(std::string_view key) const;
    void SetValue(std::string_view key, UserDefaultsValue value);
    void RemoveValue(std::string_view key);

    // Writes unsaved changes. False, with LastError describing why, when the file could not be written;
    // the changes stay unsaved then.
    bool Synchronize();

    // The description of what went wrong reading the file, once; empty when nothing did.
    std::string TakeLoadProblem();
    std::string LastError() const;

    const std::string& FilePath() const { return m_FilePath; }

private:
    void Load();
    bool WriteFile(const std::string& text);

    mutable std::mutex m_Mutex;
    const std::string m_FilePath;
    UserDefaultsMap m_Values;
    bool m_HasUnsavedChanges = false;
    bool m_WritingRefused = false;
    std::string m_LoadProblem;
    std::string m_LastError;
};
