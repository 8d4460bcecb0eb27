#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The two bookkeeping files of the download cache, both named "__info": small texts of decimal numbers
// and names, one per line, each line ending in "\n". Times are seconds since 1970-01-01 and are read as
// 64-bit numbers, so that times after 2038 survive.
//
// Entry file:  -1 (any negative number reads as the marker) / last-use time / file count N / N file names.
// Cache file:  expiration time / format version 1 / last-use time of the least recently used entry or 0.

// Each number line must be a whole decimal number of its field's type; a line that is not is refused
// (false) and leaves the values from it and the lines after it unchanged.
//
// Reads an entry "__info" text. False without lines or when the first line is not negative; the last-use
// time is taken from a second line even then. Without names asked for, true once a third line exists.
// With names asked for, the third line is the count, and true only when it is not negative, at least that
// many name lines follow and there is at least one; the names are set only then.
bool ParseCacheEntryInfo(std::string_view text, int64_t& lastUseTime, std::vector<EngineString>* fileNames);

// Reads a cache "__info" text. With at least one line the expiration time is taken from it and the answer
// is true, unless a second line exists: then true only when that line is positive and a third line exists,
// which gives the oldest time. Without lines nothing changes and the answer is false.
bool ParseCacheInfo(std::string_view text, uint64_t& expirationTime, int64_t& oldestTime);

// The entry "__info" text.
EngineString FormatCacheEntryInfo(const std::vector<EngineString>& fileNames, int64_t lastUseTime);

// The cache "__info" text.
EngineString FormatCacheInfo(uint64_t expirationTime, int64_t oldestTime);

// What is read of a bookkeeping file. Its number lines come first and take a few dozen bytes, so the
// numbers are read from the file's first bytes only; the names of an entry file are read from a file of at
// most kMaximumEntryInfoBytes (the names of the most files a web stream may hold, at the longest path).
constexpr uint64_t kCacheInfoHeadBytes = 4096;
constexpr uint64_t kMaximumEntryInfoBytes = 8u << 20;

// Reads the first kCacheInfoHeadBytes of a bookkeeping file (the whole file when shorter).
bool ReadCacheInfoHead(const EngineString& path, EngineString& text);

// Reads the "__info" of an entry folder; false also when the file cannot be read, and when names are asked
// for and the file is longer than kMaximumEntryInfoBytes.
bool ReadCacheEntryInfo(const EngineString& entryFolder, int64_t& lastUseTime,
                        std::vector<EngineString>* fileNames);

// Replaces the "__info" of an entry folder. Answers the bytes written, 0 when the file could not be opened
// or written, or when a name is empty or holds a line end: the file could not give such a name back.
uint64_t WriteCacheEntryInfo(const EngineString& entryFolder, const std::vector<EngineString>& fileNames,
                             int64_t lastUseTime);

// Replaces a bookkeeping file with the text: opened for writing (with retries), excluded from device
// backups, written whole and closed. True when every byte was written and the file closed cleanly.
bool WriteCacheBookkeepingFile(const EngineString& path, std::string_view text);
