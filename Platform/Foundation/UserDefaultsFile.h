#pragma once
#include "Platform/Foundation/UserDefaultsValue.h"

#include <map>
#include <string>
#include <string_view>

// The user defaults file is JSON:
//
//   {
//     "format": "OxlenUserDefaults",
//     "version": 1,
//     "values": {
//       "OxlenGraphicsQuality": {"type": "int32", "value": 3},
//       "PlayerName": {"type": "string", "value": "Ysolde"},
//       "Volume": {"type": "float", "value": 0.8}
//     }
//   }
//
// Every value names its type ("string", "bool", "int8", "uint8", "int16", "uint16", "int32", "uint32",
// "int64", "uint64", "float", "double"), so it reads back as the same alternative of UserDefaultsValue.
// Numbers are written so that they read back exactly; infinite and not-a-number floating-point values are
// the texts "inf", "-inf" and "nan". Keys and texts are UTF-8.
using UserDefaultsMap = std::map<std::string, UserDefaultsValue, std::less<>>;

std::string SerializeUserDefaults(const UserDefaultsMap& values);

// Reads the whole text or nothing: false, with a description of the first problem, when the text is not
// such a file or any value is damaged (values is then left empty).
bool ParseUserDefaults(std::string_view text, UserDefaultsMap& values, std::string& problem);

// Whether the file can hold the text as a key or a text value: it must be valid UTF-8.
bool IsStorableText(std::string_view text);
