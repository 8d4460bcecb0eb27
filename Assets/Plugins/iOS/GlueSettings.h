#pragma once
#include <string>

// A setting of the installation for the game's glue: the text under the key in the main bundle's
// "Info.plist", empty when the key is missing or holds no text.
std::string GlueSetting(const char* key);
