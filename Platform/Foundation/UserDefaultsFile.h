#pragma once
#include "Platform/Foundation/UserDefaultsValue.h"

#include <map>
#include <string>
#include <string_view>

// The text form of the user defaults file:
//
//   OxlenUserDefaults 1
//   <type>\t<key>\t<value>
//   ...
//
// one line per key, keys in order. Keys and texts escape backslash, tab, line feed, carriage return and
// NUL as \\ \t \n \r \0; numbers are written so that they read back exactly.
using UserDefaultsMap = std::map<std::string, UserDefaultsValue, std::less<>>;

std::string SerializeUserDefaults(const UserDefaultsMap& values);

// Reads the whole text or nothing: false, with a description of the first problem, when any line is
// damaged (values is then left empty).
bool ParseUserDefaults(std::string_view text, UserDefaultsMap& values, std::string& problem);
