#include "Platform/Security/CredentialStore.h"

#include "Platform/Device/XdgFolders.h"
#include "Platform/Foundation/FileStorage.h"
#include "Platform/Foundation/UserDefaultsFile.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace
{
constexpr const char* kFormat = "OxlenCredentials";
constexpr int kVersion = 1;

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
} // namespace

std::string SerializeCredentials(const CredentialItems& items)
{
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [name, value] : items)
    {
        if (const std::string* text = std::get_if<std::string>(&value))
            stored[name] = {{"type", "text"}, {"value", *text}};
        else
            stored[name] = {{"type", "date"},
                            {"value", std::get<CredentialDate>(value).time_since_epoch().count()}};
    }
    const nlohmann::json file = {{"format", kFormat}, {"version", kVersion}, {"items", stored}};
    return file.dump(2) + "\n";
}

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
    if (format == file.end() || *format != kFormat || version == file.end() || *version != kVersion ||
        stored == file.end() || !stored->is_object())
    {
        problem = "it is not a credentials file of version 1";
        return false;
    }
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
    static CredentialStore store(DefaultFilePath());
    return store;
}

std::string CredentialStore::DefaultFilePath()
{
    const std::string dataHome = XdgDataHome();
    return dataHome.empty() ? std::string() : dataHome + "/oxlen3d/Credentials.json";
}

CredentialStore::CredentialStore(std::string filePath) : m_FilePath(std::move(filePath))
{
    Load();
}

void CredentialStore::Reload()
{
    Load();
}

void CredentialStore::Load()
{
    m_Items.clear();
    if (m_FilePath.empty())
        return;
    std::string contents;
    std::string error;
    switch (ReadStoredFile(m_FilePath, contents, error))
    {
    case StoredFileRead::kMissing:
        return;
    case StoredFileRead::kRead:
        if (!ParseCredentials(contents, m_Items, error))
            m_Problem =
                "The credential store \"" + m_FilePath + "\" is damaged (" + error + "); it reads as empty";
        return;
    default:
        m_Problem =
            "The credential store \"" + m_FilePath + "\" cannot be read (" + error + "); it reads as empty";
        return;
    }
}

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

bool CredentialStore::SetItems(const CredentialItems& items)
{
    CredentialItems changed = m_Items;
    for (const auto& [name, value] : items)
    {
        const std::string* text = std::get_if<std::string>(&value);
        if (!IsStorableText(name) || (text != nullptr && !IsStorableText(*text)))
        {
            m_Problem = "A credential item was not stored: its name or text is not UTF-8";
            return false;
        }
        changed.insert_or_assign(name, value);
    }
    return Write(changed);
}

bool CredentialStore::Remove(std::string_view name)
{
    CredentialItems changed = m_Items;
    const auto found = changed.find(name);
    if (found == changed.end())
        return true;
    changed.erase(found);
    return Write(changed);
}

bool CredentialStore::Write(const CredentialItems& items)
{
    std::string error = "the store has no file";
    if (m_FilePath.empty() || !ReplaceFile(m_FilePath, SerializeCredentials(items), error))
    {
        m_Problem = "The credential store \"" + m_FilePath + "\" cannot be written (" + error + ")";
        return false;
    }
    m_Items = items;
    return true;
}

std::string CredentialStore::TakeProblem()
{
    std::string problem;
    problem.swap(m_Problem);
    return problem;
}
