#pragma once

// A null text counts as the empty text throughout.

// True when the text begins with the prefix (an empty prefix is true).
bool StartsWith(const char* text, const char* prefix);

// Byte-wise comparison like strcmp: the difference of the first differing bytes as unsigned values.
int CompareCaseSensitive(const char* a, const char* b);

// The same after mapping A-Z to a-z (no other character is mapped).
int CompareIgnoreCase(const char* a, const char* b);
