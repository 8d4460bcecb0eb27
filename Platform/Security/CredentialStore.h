#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The platform's secure credential store, in place of the keychain: named text and date items kept in the
// desktop's Secret Service (through libsecret), one secret per name under the schema
// "org.oxlen3d.Credentials" (attribute "name"), in the default collection. A secret holds its item as JSON:
// {"type": "text", "value": "<UTF-8 text>"} or {"type": "date", "value": <whole seconds since 1970, UTC>}.
//
// When no Secret Service answers (no session bus, no keyring), the items live in this process's memory only:
// the store says so once (TakeNotice: the login will be asked for again next time). No value is ever
// written to a file, and no problem description quotes one.
//
// An older version kept the items in a file ("Credentials.json" in the user's data folder, the format
// below). A store reads such a file once into the Secret Service (or memory) and deletes it; a damaged one
// reads as empty, with a problem, and is left where it is.
//
// What it does not do: no access groups, no sharing between applications, no prompts and no
// synchronisation between devices. Main thread only.
//
// The old file is JSON:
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
    // The process-wide store, migrating the old file at DefaultFilePath(); read on first use.
    static CredentialStore& Default();
    // The old file: "Credentials.json" in "oxlen3d" under the user's data folder (XDG_DATA_HOME, else
    // ~/.local/share).
    static std::string DefaultFilePath();

    // A store over the Secret Service, read at once, that first moves the items of the old file at the
    // path (when there is one) into it.
    explicit CredentialStore(std::string oldFilePath);

    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    // Reads the items again, as they may have changed since (another process), and moves in an old file that
    // appeared since (a restored backup).
    void Reload();

    std::optional<std::string> Text(std::string_view name) const;
    std::optional<CredentialDate> Date(std::string_view name) const;

    // Each change is stored at once; false, with the problem, when the Secret Service refused it (the item
    // is then not kept in memory either) or a name or text is not UTF-8.
    bool SetText(std::string_view name, std::string_view text);
    bool SetDate(std::string_view name, CredentialDate date);
    // Sets several items; on a refusal, those stored before it stay.
    bool SetItems(const CredentialItems& items);
    bool Remove(std::string_view name);

    // True while the items live in memory only (no Secret Service answered).
    bool IsInMemoryOnly() const { return m_InMemoryOnly; }

    // What went wrong, once; empty when nothing did. It never quotes an item's value.
    std::string TakeProblem();
    // That the items are kept for this run only (no Secret Service answered), once; empty otherwise.
    std::string TakeNotice();

private:
    void Load();
    void MoveOldFileIn();
    void KeepInMemoryOnly(const std::string& reason);

    std::string m_OldFilePath;
    CredentialItems m_Items;
    std::string m_Problem;
    std::string m_Notice;
    bool m_InMemoryOnly = false;
    bool m_ToldInMemoryOnly = false;
};
