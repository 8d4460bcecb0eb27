#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The platform's secure credential store, in place of the keychain: named text and date items kept in one
// file of the user's data folder, readable and writable by the user only (mode 0600, in a folder of mode
// 0700). Every change is written at once through the atomic replace of Platform/Foundation/FileStorage.h, so
// the file is always the old or the new version. Values are secrets: nothing here writes them anywhere but
// into that file, and no problem description quotes one.
//
// What it does not do: it does not encrypt the file (the folder's and the file's modes keep other users
// out, as the desktop's own stores do without a keyring), it has no access groups and no sharing between
// applications. Main thread only.
//
// The file is JSON:
//
//   {"format": "OxlenCredentials", "version": 1,
//    "items": {"<name>": {"type": "text", "value": "<UTF-8 text>"},
//              "<name>": {"type": "date", "value": <whole seconds since 1970, UTC>}}}
using CredentialDate = std::chrono::sys_seconds;
using CredentialValue = std::variant<std::string, CredentialDate>;
using CredentialItems = std::map<std::string, CredentialValue, std::less<>>;

std::string SerializeCredentials(const CredentialItems& items);
// Reads the whole text or nothing: false, with a description of the first problem, when the text is not
// such a file or an item is damaged (items is then left empty).
bool ParseCredentials(std::string_view text, CredentialItems& items, std::string& problem);

class CredentialStore
{
public:
    // The process-wide store: "Credentials.json" in "oxlen3d" under the user's data folder (XDG_DATA_HOME,
    // else ~/.local/share); read on first use.
    static CredentialStore& Default();
    static std::string DefaultFilePath();

    // A store kept in the given file, read at once: a missing file is an empty store; a damaged or
    // unreadable one reads as empty with a problem (TakeProblem) and is replaced by the next change.
    explicit CredentialStore(std::string filePath);

    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    // Reads the file again, as it may have changed since (another process, a restored backup).
    void Reload();

    std::optional<std::string> Text(std::string_view name) const;
    std::optional<CredentialDate> Date(std::string_view name) const;

    // Each change is written at once; false, with the problem, when the file could not be written (the
    // item is then not kept in memory either) or a name or text is not UTF-8.
    bool SetText(std::string_view name, std::string_view text);
    bool SetDate(std::string_view name, CredentialDate date);
    // Sets several items in one write: all or none.
    bool SetItems(const CredentialItems& items);
    bool Remove(std::string_view name);

    // What went wrong reading or writing the file, once; empty when nothing did. It names the file and the
    // reason, never an item's value.
    std::string TakeProblem();

    const std::string& FilePath() const { return m_FilePath; }

private:
    void Load();
    bool Write(const CredentialItems& items);

    std::string m_FilePath;
    CredentialItems m_Items;
    std::string m_Problem;
};
