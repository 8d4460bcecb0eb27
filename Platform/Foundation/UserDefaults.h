#pragma once
#include "Platform/Foundation/UserDefaultsFile.h"
#include "Platform/Foundation/UserDefaultsValue.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// A persistent store of typed values under text keys, kept in one JSON file (see UserDefaultsFile.h).
// Keys are data inside the file and never part of a path. Changes live in memory until Synchronize writes
// the whole store to a temporary file beside the real one and renames it into place, so the file is always
// either the old or the new version. A path that is a symbolic link is read and written through to the
// file it names. All operations may be called from any thread.
//
// Stored values are never replaced by fewer:
// - A file whose contents were read and are damaged is renamed to the first free name of "<file>.corrupt",
//   "<file>.corrupt.1", ... and the store starts empty. When it cannot be renamed it stays in place.
// - A file that cannot be read now (too many open files, no permission, an I/O error, not a regular file)
//   is left as it is.
// In both cases the store is not loaded: Synchronize tries the load again first and writes nothing until
// it succeeds; then the stored values join the changes made meanwhile. The caller collects the description
// of a load problem with TakeLoadProblem and reports it.
class UserDefaults
{
public:
    // The process-wide store in the user's config folder (see StandardFilePath), read on first use.
    static UserDefaults& Standard();

    // "UserDefaults.json" in "oxlen3d" under $XDG_CONFIG_HOME when it is set to an absolute path, else
    // under $HOME/.config; empty when neither can be found.
    static std::string StandardFilePath();

    // A store kept in the given file, read at once. With an empty path nothing can be synchronized.
    explicit UserDefaults(std::string filePath);

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    std::optional<UserDefaultsValue> ValueForKey(std::string_view key) const;
    // False, with LastError describing why, when the key or a text value is not valid UTF-8: the file
    // holds UTF-8 only. Nothing is changed then.
    bool SetValue(std::string_view key, UserDefaultsValue value);
    void RemoveValue(std::string_view key);

    // Writes unsaved changes. False, with LastError describing why, when the file could not be loaded or
    // written; the changes stay unsaved then.
    bool Synchronize();

    // The description of what went wrong reading the file, once; empty when nothing did.
    std::string TakeLoadProblem();
    std::string LastError() const;

    const std::string& FilePath() const { return m_FilePath; }

private:
    // Reads the file into the store; true when its values are known (read, missing, or damaged and set
    // aside). problem describes anything that went wrong, also when the answer is true.
    bool Load(std::string& problem);
    void NoteChange(std::string_view key);

    mutable std::mutex m_Mutex;
    const std::string m_FilePath;
    UserDefaultsMap m_Values;
    bool m_Loaded = false;
    // Keys set or removed while the store is not loaded: their values win over the stored ones.
    std::set<std::string, std::less<>> m_KeysChangedBeforeLoad;
    bool m_HasUnsavedChanges = false;
    std::string m_LoadProblem;
    std::string m_LastError;
};
