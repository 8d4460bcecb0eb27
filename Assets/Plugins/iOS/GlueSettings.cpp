/*
 * Reads one entry of the main bundle's information dictionary by its stored type; a number or flag
 * is not converted to text.
 */
#include "Assets/Plugins/iOS/GlueSettings.h"

#include "Platform/Foundation/Bundle.h"

std::string GlueSetting(const char* key)
{
    const PlistDictionary& info = Bundle::Main().InfoDictionary();
    const auto found = info.find(key);
    if (found == info.end())
        return std::string();
    const std::string* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string();
}
