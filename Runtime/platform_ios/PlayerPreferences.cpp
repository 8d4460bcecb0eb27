/*
 * Maps preference calls onto one shared user defaults object. Keyed access goes through
 * PreferenceKey, so reads, writes and deletions agree on the altered key, and Defaults() reports a
 * load problem on first use. InstallPlayerPreferencesStore offers the same text functions to the
 * foundation through a table of function pointers.
 */
#include "Runtime/platform_ios/PlayerPreferences.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/preferences/PreferenceTextStore.h"

#include <algorithm>
#include <type_traits>

namespace
{
UserDefaults& Defaults()
{
    // The initialiser runs once, even with several threads. The report takes the object as a
    // parameter, because calling Defaults() from within would re-enter this unfinished
    // initialisation.
    static UserDefaults& defaults = []() -> UserDefaults&
    {
        UserDefaults& standard = UserDefaults::Standard();
        ReportUserDefaultsLoadProblem(standard);
        return standard;
    }();
    return defaults;
}

std::string PreferenceKey(const EngineString& key)
{
    std::string converted(key.c_str(), key.size());
    // "a@b" and "a_b" thus name the same entry, and the later write wins.
    std::replace(converted.begin(), converted.end(), '@', '_');
    return converted;
}

bool SetStringThroughStore(const EngineString& key, const EngineString& value)
{
    return SetPrefsString(key, value);
}

const PreferenceTextStore kPlayerPreferencesStore = {&GetPrefsString, &SetStringThroughStore};
} // namespace

bool SetPrefsString(const EngineString& key, const EngineString& value)
{
    UserDefaults& defaults = Defaults();
    if (defaults.SetValue(PreferenceKey(key), std::string(value.c_str(), value.size())))
        return true;
    ErrorString(defaults.LastError().c_str());
    return false;
}

int GetPrefsInt(const EngineString& key, int defaultValue)
{
    const std::optional<UserDefaultsValue> value = Defaults().ValueForKey(PreferenceKey(key));
    if (!value.has_value())
        return defaultValue;
    return std::visit(
        [defaultValue](const auto& held) -> int
        {
            using Held = std::decay_t<decltype(held)>;
            // Takes booleans too, as bool is an integral type: true gives 1. A wider integer keeps
            // its low 32 bits, so 4294967301 gives 5.
            if constexpr (std::is_integral_v<Held>)
                return static_cast<int32_t>(held);
            else
                return defaultValue;
        },
        *value);
}

EngineString GetPrefsString(const EngineString& key, const EngineString& defaultValue)
{
    const std::optional<UserDefaultsValue> value = Defaults().ValueForKey(PreferenceKey(key));
    if (!value.has_value() || !std::holds_alternative<std::string>(*value))
        return defaultValue;
    const std::string& text = std::get<std::string>(*value);
    return EngineString(text.data(), text.size());
}

bool HasPrefsKey(const EngineString& key)
{
    return Defaults().ValueForKey(PreferenceKey(key)).has_value();
}

void DeletePrefsKey(const EngineString& key)
{
    Defaults().RemoveValue(PreferenceKey(key));
}

void SavePrefs()
{
    UserDefaults& defaults = Defaults();
    // The result is kept so that a load problem is reported first and the save error after it.
    const bool saved = defaults.Synchronize();
    // Saving loads a file that could not be read before; a damaged one is then set aside and reported.
    ReportUserDefaultsLoadProblem(defaults);
    if (!saved)
        ErrorString(defaults.LastError().c_str());
}

void ReportUserDefaultsLoadProblem(UserDefaults& defaults)
{
    const std::string problem = defaults.TakeLoadProblem();
    if (!problem.empty())
        ErrorString(problem.c_str());
}

void InstallPlayerPreferencesStore()
{
    // The slot gets a pointer, which stays valid because the table has static storage.
    ServiceSlot<const PreferenceTextStore>::Install(&kPlayerPreferencesStore);
}
