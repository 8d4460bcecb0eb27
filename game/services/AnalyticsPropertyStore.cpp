/*
 * Keeps a table of typed values by key in static members and moves it to and from text by way of
 * sources and a codec. Getters and setters reach the table through GetTable, which fills it from
 * the first source when there is none yet; the setters then go through StoreProperty. Changes stay
 * in memory until Save, which adds the time and the client text and hands the table to each
 * source. The client text has to be set before the first access if the first-launch facts are to
 * carry it.
 */
#include "game/services/AnalyticsPropertyStore.h"

#include "Platform/script_runtime/Exceptions.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/system/SystemInfo.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace Morrowcart
{
namespace
{
constexpr const char* kPropertyFileName = "analytics_properties.txt";
// The ten first-launch facts and the two facts of every save.
constexpr const char* kDefaultKeys[10] = {
    "first_launch_time", "first_client",  "device_id",      "os", "cpu", "device_name", "device_model",
    "cpu_count",         "system_memory", "graphics_memory"};
constexpr const char* kSaveTimeKey = "last_save_time";
constexpr const char* kSaveClientKey = "last_client";

// The index is the one the variant reports, so the names have to stand in the order of
// PropertyValue's alternatives.
const char* TypeNameOfIndex(size_t index)
{
    static constexpr const char* kNames[] = {"System.String", "System.Int32", "System.Single",
                                             "System.Boolean"};
    return kNames[index];
}

// A missing key gives the fallback without storing it. A flag read as an integer raises "Cannot
// cast from source type 'System.Boolean' to destination type 'System.Int32'."
template <typename T> T TypedValue(const std::string& key, T fallback)
{
    PropertyValue* value = FindProperty(AnalyticsPropertyStore::GetTable(), key);
    if (value == nullptr)
        return fallback;
    if (!std::holds_alternative<T>(*value))
    {
        const std::string message = std::string("Cannot cast from source type '") +
                                    TypeNameOfIndex(value->index()) + "' to destination type '" +
                                    TypeNameOfIndex(PropertyValue(T{}).index()) + "'.";
        script_runtime::RaiseCoreException("System", "InvalidCastException", message.c_str());
    }
    return std::get<T>(*value);
}

// An existing key keeps its place and takes the new value even when the type differs; a new key
// goes to the end.
void StoreProperty(const std::string& key, PropertyValue value)
{
    PropertyTable& table = AnalyticsPropertyStore::GetTable();
    if (PropertyValue* existing = FindProperty(table, key))
        *existing = std::move(value);
    else
        table.emplace_back(key, std::move(value));
    AnalyticsPropertyStore::dirty = true;
}

template <typename T> T TypedOrAdd(const std::string& key, T fallback)
{
    // Asked first because TypedValue's fallback looks the same as a stored value equal to it, and
    // only a missing key is to be added.
    if (AnalyticsPropertyStore::Contains(key))
        return TypedValue<T>(key, fallback);
    StoreProperty(key, fallback);
    return fallback;
}

void RegisterDefaults()
{
    // Kept as text, since the tick count is far beyond an int32_t.
    StoreProperty(kDefaultKeys[0], std::to_string(AnalyticsPropertyStore::FileTimeNow()));
    StoreProperty(kDefaultKeys[1], AnalyticsPropertyStore::clientText);
    ScriptingString* texts[5] = {
        OxlenEngine::SystemInfo::get_deviceUniqueIdentifier(), OxlenEngine::SystemInfo::get_operatingSystem(),
        OxlenEngine::SystemInfo::get_processorType(), OxlenEngine::SystemInfo::get_deviceName(),
        OxlenEngine::SystemInfo::get_deviceModel()};
    // The texts stand in the order of keys 2 to 6: texts[2], the processor type, goes under "cpu",
    // key 4. A null text is stored as an empty one, so its key still exists.
    for (int i = 0; i < 5; ++i)
        StoreProperty(kDefaultKeys[2 + i], texts[i] != nullptr ? Utf8(texts[i]) : std::string());
    StoreProperty(kDefaultKeys[7], OxlenEngine::SystemInfo::get_processorCount());
    StoreProperty(kDefaultKeys[8], OxlenEngine::SystemInfo::get_systemMemorySize());
    StoreProperty(kDefaultKeys[9], OxlenEngine::SystemInfo::get_graphicsMemorySize());
    AnalyticsPropertyStore::dirty = true;
    AnalyticsPropertyStore::Save();
}
} // namespace

PropertyTable TextPropertySource::Load()
{
    std::vector<std::string> warnings;
    PropertyTable loaded = m_Codec->Parse(ReadText(), warnings);
    // Warnings do not fail the load; the pairs the codec returned are used.
    for (const std::string& warning : warnings)
        LogWarningLine(warning);
    return loaded;
}

void TextPropertySource::Save(const PropertyTable& saved)
{
    WriteText(m_Codec->Serialize(saved));
}

std::string FilePropertySource::ReadText()
{
    std::ifstream file(m_Path, std::ios::binary);
    if (!file)
        return std::string();
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

void FilePropertySource::WriteText(const std::string& text)
{
    if (text.empty())
    {
        std::remove(m_Path.c_str());
        return;
    }
    std::ofstream file(m_Path, std::ios::binary | std::ios::trunc);
    file << text;
    // A file that did not open leaves the stream failed as well, so this test catches that too.
    // The caller is not told.
    if (!file)
        LogErrorLine("The analytics property file could not be written: " + m_Path);
}

void AnalyticsPropertyStore::InitializeStatics()
{
    onDefaultsCreated = nullptr;
    onLoaded = nullptr;
    clientText.clear();
    table.reset();
    dirty = false;
    sources.clear();
}

std::string AnalyticsPropertyStore::FilePath()
{
    ScriptingString* folder = OxlenEngine::Application::get_persistentDataPath();
    return (folder != nullptr ? Utf8(folder) : std::string()) + "/" + kPropertyFileName;
}

PropertyTable& AnalyticsPropertyStore::GetTable()
{
    if (table.has_value())
        return *table;
    // Sources added beforehand are kept, and the first of them is the one loaded.
    if (sources.empty())
    {
        sources.push_back(
            std::make_unique<FilePropertySource>(std::make_unique<QuotedPropertyCodec>(), FilePath()));
        LogLine("Analytics properties in " + FilePath());
    }
    // Set before the defaults are registered, because RegisterDefaults comes back here through
    // StoreProperty and must find a table instead of loading again.
    table = sources.front()->Load();
    // A text without any pairs counts as a first launch just as a missing file does.
    if (table->empty())
    {
        RegisterDefaults();
        if (onDefaultsCreated)
            onDefaultsCreated();
    }
    // Runs after the defaults too, so a first launch calls both callbacks, this one last.
    if (onLoaded)
        onLoaded();
    return *table;
}

void AnalyticsPropertyStore::SetString(const std::string& key, const std::string& value)
{
    StoreProperty(key, value);
}
void AnalyticsPropertyStore::SetInt(const std::string& key, int32_t value)
{
    StoreProperty(key, value);
}
void AnalyticsPropertyStore::SetFloat(const std::string& key, float value)
{
    StoreProperty(key, value);
}
void AnalyticsPropertyStore::SetBool(const std::string& key, bool value)
{
    StoreProperty(key, value);
}

bool AnalyticsPropertyStore::Contains(const std::string& key)
{
    return FindProperty(GetTable(), key) != nullptr;
}

// Takes a value of any type and gives its text, where the other getters insist on their own type.
std::optional<std::string> AnalyticsPropertyStore::GetString(const std::string& key)
{
    PropertyValue* value = FindProperty(GetTable(), key);
    if (value == nullptr)
        return std::nullopt;
    return PropertyValueText(*value);
}

// A missing key gives -1, which a stored -1 gives too; Contains tells them apart.
int32_t AnalyticsPropertyStore::GetInt(const std::string& key)
{
    return TypedValue<int32_t>(key, -1);
}
float AnalyticsPropertyStore::GetFloat(const std::string& key)
{
    return TypedValue<float>(key, 0.0f);
}
bool AnalyticsPropertyStore::GetBool(const std::string& key)
{
    return TypedValue<bool>(key, false);
}

std::string AnalyticsPropertyStore::GetOrAddString(const std::string& key, const std::string& fallback)
{
    if (std::optional<std::string> stored = GetString(key))
        return *stored;
    StoreProperty(key, fallback);
    return fallback;
}
int32_t AnalyticsPropertyStore::GetOrAddInt(const std::string& key, int32_t fallback)
{
    return TypedOrAdd<int32_t>(key, fallback);
}
float AnalyticsPropertyStore::GetOrAddFloat(const std::string& key, float fallback)
{
    return TypedOrAdd<float>(key, fallback);
}
bool AnalyticsPropertyStore::GetOrAddBool(const std::string& key, bool fallback)
{
    return TypedOrAdd<bool>(key, fallback);
}

void AnalyticsPropertyStore::Remove(const std::string& key)
{
    PropertyTable& properties = GetTable();
    std::erase_if(properties, [&](const auto& pair) { return pair.first == key; });
    // Set even when the key was not there.
    dirty = true;
}

// The defaults are made afresh, with a new first_launch_time, and saved at once; onDefaultsCreated
// is not called for them.
void AnalyticsPropertyStore::Reset()
{
    GetTable().clear();
    RegisterDefaults();
}

void AnalyticsPropertyStore::Save()
{
    if (!dirty)
        return;
    // Both go in before the sources are written, so that they are part of what is saved. They pass
    // through GetTable, so the table is certain to exist below.
    SetString(kSaveTimeKey, std::to_string(FileTimeNow()));
    SetString(kSaveClientKey, clientText);
    for (const std::unique_ptr<IPropertySource>& source : sources)
        source->Save(*table);
}

// The clock counts from 1970, so the seconds since 1601 are added in 100-ns units. One second
// after the start of 1970 gives 116444736000000000 + 1000000000 / 100 = 116444736010000000.
int64_t AnalyticsPropertyStore::FileTimeNow()
{
    constexpr int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return kSecondsFrom1601To1970 * 10'000'000 + sinceEpoch.count() / 100;
}
} // namespace Morrowcart
