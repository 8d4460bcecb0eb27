#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A value of the bundle's information file: yes/no, integer, text or a list of texts.
using PlistValue = std::variant<bool, int64_t, std::string, std::vector<std::string>>;
using PlistDictionary = std::map<std::string, PlistValue>;

// Reads the property-list XML form: a <plist> holding one <dict> of <key> elements, each followed by
// <true/>, <false/>, <integer>, <string> or an <array> of <string>s. Keys with values of other kinds
// (<real>, <date>, <data>, nested <dict>, arrays holding other than texts) are left out. Answers none with
// the reason when the text is not such a file or an <integer> is not a whole number of 64 bits.
std::optional<PlistDictionary> ParseInfoPlist(std::string_view text, std::string& problem);
