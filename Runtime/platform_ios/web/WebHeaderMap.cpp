/*
 * Copies the engine's header pairs one at a time into the shell's dictionary, passing every text
 * with its explicit length.
 */
#include "Runtime/platform_ios/web/WebHeaderMap.h"

URLHeaderFields ConvertWebHeaderMap(const WebHeaderMap& headers)
{
    URLHeaderFields fields;
    fields.reserve(headers.size());
    for (const auto& [name, value] : headers)
        SetHeaderField(fields, std::string(name.c_str(), name.size()),
                       std::string(value.c_str(), value.size()));
    return fields;
}
