#include "Platform/GameKit/GameServiceSettings.h"

#include "Platform/Foundation/Bundle.h"

#include <algorithm>
#include <cctype>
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

std::string Lowercase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "127." followed by three decimal numbers of at most 255.
bool IsLoopbackIPv4(const std::string& host)
{
    if (host.rfind("127.", 0) != 0)
        return false;
    int parts = 1;
    size_t position = 4;
    while (true)
    {
        const size_t end = host.find('.', position);
        const std::string part =
            host.substr(position, end == std::string::npos ? std::string::npos : end - position);
        if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        if (end == std::string::npos)
            break;
        position = end + 1;
    }
    return parts == 4;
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

bool KeyMayTravelTo(const std::string& url)
{
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return false;
    const std::string scheme = Lowercase(url.substr(0, schemeEnd));
    if (scheme == "https")
        return true;
    if (scheme != "http")
        return false;
    const size_t authorityStart = schemeEnd + 3;
    const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    std::string authority = Lowercase(url.substr(authorityStart, authorityEnd == std::string::npos
                                                                     ? std::string::npos
                                                                     : authorityEnd - authorityStart));
    const size_t userEnd = authority.rfind('@');
    if (userEnd != std::string::npos)
        authority.erase(0, userEnd + 1);
    std::string host;
    if (!authority.empty() && authority.front() == '[')
    {
        const size_t close = authority.find(']');
        if (close == std::string::npos)
            return false;
        host = authority.substr(0, close + 1);
    }
    else
        host = authority.substr(0, authority.find(':'));
    return host == "localhost" || host == "[::1]" || IsLoopbackIPv4(host);
}
