/*
 * Keeps named texts and dates in the desktop's Secret Service, with a copy in m_Items that answers
 * the reads. Construction and Reload first load the service's items and then take in those of an
 * older JSON file that are not there yet. Writes and removals go to the service first and reach
 * m_Items only when it accepts them; if the service cannot be searched, the store works from
 * memory alone. ReadItem and ItemJson define one JSON form for an item, shared by the service's
 * secrets and the file. Failures are left as text in m_Problem or m_Notice for the caller to take.
 */
#include "Platform/Security/CredentialStore.h"

#include "Platform/Device/XdgFolders.h"
#include "Platform/Foundation/FileStorage.h"
#include "Platform/Foundation/UserDefaultsFile.h"

#include <libsecret/secret.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <unistd.h>

namespace
{
// ParseCredentials compares both values exactly, so changing either one makes files already
// written unreadable.
constexpr const char* kFormat = "OxlenCredentials";
constexpr int kVersion = 1;

// Turns one JSON item into a value, for the old file as well as for the service's secrets. On
// failure value is untouched and problem says why.
bool ReadItem(const std::string& name, const nlohmann::json& item, CredentialValue& value,
              std::string& problem)
{
    if (!IsStorableText(name))
    {
        problem = "an item's name is not UTF-8";
        return false;
    }
    const auto type = item.find("type");
    const auto stored = item.find("value");
    // find on a JSON value that is not an object yields end(), so the two lookups above are
    // harmless before this check.
    if (!item.is_object() || type == item.end() || stored == item.end() || !type->is_string())
    {
        problem = "the item \"" + name + "\" has no type and value";
        return false;
    }
    if (*type == "text" && stored->is_string() && IsStorableText(stored->get_ref<const std::string&>()))
    {
        value = stored->get<std::string>();
        return true;
    }
    // JSON integers above the signed 64-bit range are held as unsigned, and get<int64_t> would
    // wrap them: 9223372036854775808 would become a negative date. Negative numbers are not held
    // as unsigned and pass directly, while fractions such as 1.5 are refused.
    if (*type == "date" && stored->is_number_integer() &&
        (!stored->is_number_unsigned() ||
         stored->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())))
    {
        value = CredentialDate(std::chrono::seconds(stored->get<int64_t>()));
        return true;
    }
    problem = "the item \"" + name + "\" is not a text or date of its type";
    return false;
}
// The inverse of ReadItem; type names and value forms must change in both together. The text "abc"
// becomes {"type":"text","value":"abc"}.
nlohmann::json ItemJson(const CredentialValue& value)
{
    if (const std::string* text = std::get_if<std::string>(&value))
        return {{"type", "text"}, {"value", *text}};
    return {{"type", "date"}, {"value", std::get<CredentialDate>(value).time_since_epoch().count()}};
}

// The Secret Service's side: one secret per item name under the store's schema.
const SecretSchema* StoreSchema()
{
    // Built once and kept for the life of the process, so the pointer handed to libsecret stays
    // valid.
    static const SecretSchema schema = []
    {
        SecretSchema made{};
        made.name = "org.oxlen3d.Credentials";
        // Without the flag that ignores the schema name, libsecret matches on it too, so renaming
        // the schema would hide the items already stored.
        made.flags = SECRET_SCHEMA_NONE;
        // The attributes left zeroed by made{} end the list.
        made.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

// unique_ptr calls its deleter only for a non-null pointer, so g_error_free is not reached when
// there was no error.
struct ErrorFree
{
    void operator()(GError* error) const { g_error_free(error); }
};
struct TableFree
{
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using OwnedError = std::unique_ptr<GError, ErrorFree>;
using OwnedTable = std::unique_ptr<GHashTable, TableFree>;

// The attribute table naming one item (or, empty, every item of the schema).
OwnedTable NameAttributes(const std::string* name)
{
    // The table has no destroy functions and only borrows its key and value, so the string behind
    // name must outlive it.
    OwnedTable attributes(g_hash_table_new(g_str_hash, g_str_equal));
    if (name != nullptr)
        g_hash_table_insert(attributes.get(), const_cast<char*>("name"), const_cast<char*>(name->c_str()));
    return attributes;
}

std::string ErrorText(const OwnedError& error)
{
    return error != nullptr && error->message != nullptr ? error->message : "no reason given";
}

// Every item of the schema; false, with the reason, when no Secret Service answers.
bool SearchItems(CredentialItems& items, std::string& reason)
{
    GError* raw = nullptr;
    OwnedTable everything = NameAttributes(nullptr);
    // SECRET_SEARCH_ALL is needed because a search otherwise returns a single match. Unlocking may
    // prompt the user, and the call blocks until that is done.
    GList* found = secret_password_searchv_sync(
        StoreSchema(), everything.get(),
        static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS),
        nullptr, &raw);
    OwnedError error(raw);
    if (error != nullptr)
    {
        reason = ErrorText(error);
        return false;
    }
    for (GList* entry = found; entry != nullptr; entry = entry->next)
    {
        auto* item = static_cast<SecretRetrievable*>(entry->data);
        OwnedTable attributes(secret_retrievable_get_attributes(item));
        const auto* name = static_cast<const char*>(g_hash_table_lookup(attributes.get(), "name"));
        GError* retrieveError = nullptr;
        SecretValue* secret = secret_retrievable_retrieve_secret_sync(item, nullptr, &retrieveError);
        OwnedError retrieveFailure(retrieveError);
        if (name == nullptr || secret == nullptr)
            continue;
        const char* text = secret_value_get_text(secret);
        // With exceptions turned off, a secret that is not JSON comes back as discarded. One
        // damaged item is then skipped without failing the search, and its reason is dropped.
        const nlohmann::json stored = nlohmann::json::parse(text != nullptr ? text : "", nullptr, false);
        CredentialValue value;
        std::string damaged;
        // If two secrets carry the same name, the later one in the list wins.
        if (!stored.is_discarded() && ReadItem(name, stored, value, damaged))
            items.insert_or_assign(name, std::move(value));
        secret_value_unref(secret);
    }
    // Frees the list and drops the reference held on each item.
    g_list_free_full(found, g_object_unref);
    return true;
}

// libsecret updates an item whose attributes match, so storing a name again replaces its secret
// and adds no second one. The secret is the whole JSON item, which keeps the type with the value.
bool StoreItem(const std::string& name, const CredentialValue& value, std::string& reason)
{
    const std::string label = "Oxlen credential " + name;
    const std::string secret = ItemJson(value).dump();
    GError* raw = nullptr;
    OwnedTable attributes = NameAttributes(&name);
    const bool stored =
        secret_password_storev_sync(StoreSchema(), attributes.get(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                    secret.c_str(), nullptr, &raw);
    OwnedError error(raw);
    if (!stored || error != nullptr)
        reason = ErrorText(error);
    return stored && error == nullptr;
}

// The call's own result is ignored because it is also false when nothing matched. Only an error
// counts as failure, so clearing an absent item succeeds.
bool ClearItem(const std::string& name, std::string& reason)
{
    GError* raw = nullptr;
    OwnedTable attributes = NameAttributes(&name);
    secret_password_clearv_sync(StoreSchema(), attributes.get(), nullptr, &raw);
    OwnedError error(raw);
    if (error != nullptr)
        reason = ErrorText(error);
    return error == nullptr;
}
} // namespace

// Names and texts must be UTF-8, since dump throws on anything else.
std::string SerializeCredentials(const CredentialItems& items)
{
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [name, value] : items)
        stored[name] = ItemJson(value);
    const nlohmann::json file = {{"format", kFormat}, {"version", kVersion}, {"items", stored}};
    return file.dump(2) + "\n";
}

// All or nothing, unlike SearchItems: a single damaged item rejects the text. items is emptied
// first, so after a failure it holds nothing from before.
bool ParseCredentials(std::string_view text, CredentialItems& items, std::string& problem)
{
    items.clear();
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object())
    {
        problem = "it is not JSON";
        return false;
    }
    const auto format = file.find("format");
    const auto version = file.find("version");
    const auto stored = file.find("items");
    // The version has to be a number; the string "1" does not equal kVersion.
    if (format == file.end() || *format != kFormat || version == file.end() || *version != kVersion ||
        stored == file.end() || !stored->is_object())
    {
        problem = "it is not a credentials file of version 1";
        return false;
    }
    // Collected aside so that items stays empty if a later entry fails.
    CredentialItems read;
    for (const auto& [name, item] : stored->items())
    {
        CredentialValue value;
        if (!ReadItem(name, item, value, problem))
            return false;
        read.emplace(name, std::move(value));
    }
    items = std::move(read);
    return true;
}

CredentialStore& CredentialStore::Default()
{
    // The first call builds the store and so waits for the Secret Service; later calls return the
    // same object.
    static CredentialStore store(DefaultFilePath());
    return store;
}

std::string CredentialStore::DefaultFilePath()
{
    // Without a data folder the path is empty, which makes MoveOldFileIn return at once.
    const std::string dataHome = XdgDataHome();
    return dataHome.empty() ? std::string() : dataHome + "/oxlen3d/Credentials.json";
}

CredentialStore::CredentialStore(std::string oldFilePath) : m_OldFilePath(std::move(oldFilePath))
{
    // Load must come first, because MoveOldFileIn looks in m_Items to decide which old items are
    // still wanted.
    Load();
    MoveOldFileIn();
}

void CredentialStore::Reload()
{
    Load();
    MoveOldFileIn();
}

// Replaces m_Items as a whole, so an item gone from the service disappears here too. In
// memory-only mode it returns early, since m_Items is then the only copy of what was set in this
// run.
void CredentialStore::Load()
{
    if (m_InMemoryOnly)
        return;
    CredentialItems found;
    std::string reason;
    if (SearchItems(found, reason))
        m_Items = std::move(found);
    else
        KeepInMemoryOnly(reason);
}

void CredentialStore::KeepInMemoryOnly(const std::string& reason)
{
    m_InMemoryOnly = true;
    // The notice is written once, so it does not come back after TakeNotice has emptied it.
    if (m_ToldInMemoryOnly)
        return;
    m_ToldInMemoryOnly = true;
    m_Notice = "No secret service answers (" + reason +
               "): credentials are kept for this run only, and the login will be asked for again next time";
}

void CredentialStore::MoveOldFileIn()
{
    if (m_OldFilePath.empty())
        return;
    std::string contents;
    std::string error;
    CredentialItems old;
    switch (ReadStoredFile(m_OldFilePath, contents, error))
    {
    // Having no old file is the normal case and leaves no problem text.
    case StoredFileRead::kMissing:
        return;
    case StoredFileRead::kRead:
        // A damaged file stays where it is, so each Reload reports it again.
        if (!ParseCredentials(contents, old, error))
        {
            m_Problem = "The old credentials file \"" + m_OldFilePath + "\" is damaged (" + error +
                        "); it reads as empty";
            return;
        }
        break;
    default:
        m_Problem = "The old credentials file \"" + m_OldFilePath + "\" cannot be read (" + error +
                    "); it reads as empty";
        return;
    }
    // Items stored since win over the old file's.
    CredentialItems moved;
    // With A and B in the old file and B already in m_Items, only A is moved.
    for (auto& [name, value] : old)
        if (m_Items.find(name) == m_Items.end())
            moved.emplace(name, std::move(value));
    // If storing stops partway, the file stays. The next Reload tries again and skips the items
    // that got through, as m_Items now has them.
    if (!SetItems(moved))
        return;
    // ENOENT means that the file is already gone, which is the result wanted.
    if (unlink(m_OldFilePath.c_str()) != 0 && errno != ENOENT)
        m_Problem = "The old credentials file \"" + m_OldFilePath + "\" was read but cannot be deleted (" +
                    std::strerror(errno) + ")";
}

// Answers from m_Items without asking the service. A missing name and an item that holds a date
// both give nullopt.
std::optional<std::string> CredentialStore::Text(std::string_view name) const
{
    const auto found = m_Items.find(name);
    if (found == m_Items.end())
        return std::nullopt;
    const std::string* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<CredentialDate> CredentialStore::Date(std::string_view name) const
{
    const auto found = m_Items.find(name);
    if (found == m_Items.end())
        return std::nullopt;
    const CredentialDate* date = std::get_if<CredentialDate>(&found->second);
    return date != nullptr ? std::optional<CredentialDate>(*date) : std::nullopt;
}

bool CredentialStore::SetText(std::string_view name, std::string_view text)
{
    return SetItems({{std::string(name), std::string(text)}});
}

bool CredentialStore::SetDate(std::string_view name, CredentialDate date)
{
    return SetItems({{std::string(name), date}});
}

// The first loop checks everything before anything is stored, so one bad name or text leaves the
// service and m_Items as they were. ItemJson's output is dumped later, and dump would throw on
// text that is not UTF-8.
bool CredentialStore::SetItems(const CredentialItems& items)
{
    for (const auto& [name, value] : items)
    {
        const std::string* text = std::get_if<std::string>(&value);
        if (!IsStorableText(name) || (text != nullptr && !IsStorableText(*text)))
        {
            m_Problem = "A credential item was not stored: its name or text is not UTF-8";
            return false;
        }
    }
    // This loop is not undone on failure. If the second of three items is refused, the first
    // remains stored in both places and the third is not tried.
    for (const auto& [name, value] : items)
    {
        std::string reason;
        if (!m_InMemoryOnly && !StoreItem(name, value, reason))
        {
            m_Problem =
                "The credential \"" + name + "\" was not stored in the secret service (" + reason + ")";
            return false;
        }
        // Reached only after the service took the item or in memory-only mode, so m_Items does not
        // show a value that was refused.
        m_Items.insert_or_assign(name, value);
    }
    return true;
}

// An unknown name counts as removed.
bool CredentialStore::Remove(std::string_view name)
{
    const auto found = m_Items.find(name);
    if (found == m_Items.end())
        return true;
    std::string reason;
    // The service is cleared before m_Items, so after a failure the item can still be read and
    // Remove can be tried again.
    if (!m_InMemoryOnly && !ClearItem(found->first, reason))
    {
        m_Problem = "The credential \"" + found->first + "\" was not removed from the secret service (" +
                    reason + ")";
        return false;
    }
    m_Items.erase(found);
    return true;
}

// The swap empties m_Problem, so each text is handed out once. It holds only the latest problem: a
// new one overwrites one not yet taken, and a later success does not clear it.
std::string CredentialStore::TakeProblem()
{
    std::string problem;
    problem.swap(m_Problem);
    return problem;
}

// Kept apart from problems because running from memory is a state to tell the user about, not a
// failed operation.
std::string CredentialStore::TakeNotice()
{
    std::string notice;
    notice.swap(m_Notice);
    return notice;
}
