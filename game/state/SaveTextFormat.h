#pragma once
#include "game/state/StoredValues.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The save text: a header date, one record per stored value (escaped key, escaped value text, type tag) and
// the end marker, joined by the record separator; the record's fields joined by the field separator. Numbers
// are written and read in the invariant culture, so a save reads back the same on every device.
namespace Morrowcart
{
// ":" and ";" replaced by escape texts, after the escape texts' lead character has been escaped itself.
std::string Escape(std::string_view text);
std::string Unescape(std::string_view text);

// Numbers and flags of the invariant culture: the whole text must be one ("True"/"False" in any letter case;
// floats as the general format writes them, with "NaN", "Infinity" and "-Infinity").
std::optional<int32_t> ParseIntText(std::string_view text);
std::optional<bool> ParseBoolText(std::string_view text);
std::optional<float> ParseFloatText(std::string_view text);

// The written form of a value: decimal ints, floats in the general format with 7 significant digits
// ("0.1", "1.677722E+07"), "True"/"False", texts as they are; no value writes an empty text.
std::string ValueText(const StoredValue& value);
// The type tag of a value; empty for no value.
std::string_view TypeTag(const StoredValue& value);

enum class ValueParse
{
    kParsed,
    kUnknownTag, // logged; the record gives no value
    kBadValue,   // the text is not a value of the tag's kind
};
// The value a record's tag and value text give (tags compared exactly: string, int, bool, float).
ValueParse ValueFromText(std::string_view tag, std::string_view text, StoredValue& value);

// The header date of a save made at the given time (local time, a form without ":" and ";").
std::string FormatHeaderDate(std::time_t time);
// The date as a number that orders like the dates (yyyyMMddHHmmss); nothing for a text of another form.
std::optional<int64_t> ParseHeaderDate(std::string_view text);

// Where a save file stands among the saves written: the date of its header and, for a file written since the
// count is kept, its generation (one more than the save file it followed), which the clock cannot move: a
// time-zone change or a daylight-saving fall-back makes a later local date earlier.
struct SaveOrder
{
    int64_t date = 0;
    std::optional<uint64_t> generation;
};
// The order of a header: the date, then optionally the generation lead and the generation's decimal digits;
// nothing when the date is not a save date or the generation not a number.
std::optional<SaveOrder> ParseSaveHeader(std::string_view header);
// Whether the save of order a was written after the save of order b: by generation when both carry one, a
// file with a generation after one without (files written before the count was kept), else by date.
bool IsLaterSave(const SaveOrder& a, const SaveOrder& b);
// The save text with its header's generation set (an earlier generation of the header replaced).
std::string WithGeneration(std::string_view text, uint64_t generation);

// The whole save text of the values under the header; keys holding no value are left out.
std::string EncodeSaveText(const StoredValues& values, std::string_view header);

// How a save text is read: records of another field count and unknown type tags are logged (the store's own
// text), or skipped silently (received dictionaries, files only checked).
enum class ParseReports
{
    kWarn,
    kSilent,
};
// Parses the whole text into the values (a later record of a key wins). Records of another field count are
// logged one by one up to a few, the rest counted in one line. A text whose last record is not the
// end marker, or holding a value that does not parse, is refused: false, nothing added, and refusal says why,
// naming the source and the key.
bool ParseSaveText(std::string_view text, std::string_view sourceName, ParseReports report,
                   StoredValues& values, std::string& refusal);
// Whether ParseSaveText, reporting nothing, would take the text; nothing is built.
bool IsParsableSaveText(std::string_view text);
// Whether the last record of the text is the end marker.
bool IsCompleteSaveText(std::string_view text);
} // namespace Morrowcart
