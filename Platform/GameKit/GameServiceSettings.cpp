#include "Platform/GameKit/GameServiceSettings.h"

#include "Platform/Foundation/Bundle.h"

#include <mutex>

namespace
{
std::string TextValue(const PlistDictionary& info, const char* key)
{
    const auto found = info.find(key);
    if (found == info.end())
        return {};
    if (const std::string* text = std::get_if<std::string>(&found->second))
        return *text;
    return {};
}

std::mutex& SettingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<GameServiceSettings>& GivenSettings()
{
    static std::optional<GameServiceSettings> settings;
    return settings;
}
} // namespace

GameServiceSettings GameServiceSettingsFromInfoDictionary(const PlistDictionary& info)
{
    GameServiceSettings settings;
    settings.address = TextValue(info, "OxlenGameServiceAddress");
    settings.playerKey = TextValue(info, "OxlenGameServicePlayerKey");
    return settings;
}

GameServiceSettings CurrentGameServiceSettings()
{
    std::lock_guard<std::mutex> lock(SettingsMutex());
    if (!GivenSettings())
        GivenSettings() = GameServiceSettingsFromInfoDictionary(Bundle::Main().InfoDictionary());
    return *GivenSettings();
}

void ConfigureGameService(std::optional<GameServiceSettings> settings)
{
    std::lock_guard<std::mutex> lock(SettingsMutex());
    GivenSettings() = std::move(settings);
}
