#pragma once
#include <string>
#include <vector>

// The installed font families, by their first name, sorted and without repeats.
std::vector<std::string> FontFamilyNames();
// The PostScript names of the installed fonts of the family, sorted and without repeats.
std::vector<std::string> FontNamesForFamilyName(const std::string& family);
