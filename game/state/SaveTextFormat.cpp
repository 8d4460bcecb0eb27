/*
 * Turns stored values into one save text and back, and ranks saves by their headers.
 * EncodeSaveText escapes keys and values before joining them with separators; ParseSaveText checks
 * the end marker, splits records and fields, and only then unescapes and converts them by tag.
 * IsParsableSaveText walks the same path without building values, so the two must accept the same
 * texts. The functions share no state of their own, and the pieces they read are views into the
 * caller's text.
 */
#include "game/state/SaveTextFormat.h"

#include "Runtime/foundation/strings/ParseInteger.h"
#include "game/state/ScriptLog.h"
#include "game/state/StateTexts.h"
#include "script_api/format/NumberFormatting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Morrowcart
{
namespace
{

// Replaces from left to right and never rescans what it has put in, so a replacement may itself
// contain the searched text. The searched text must not be empty, or the start would never move
// on.
std::string SaveTextReplaced(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    for (size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start))
    {
        result.append(text, start, found - start);
        result.append(to);
        start = found + from.size();
    }
    result.append(text, start);
    return result;
}

// The pieces between the separators, empty ones included, read one at a time: a save text is read without a
// list of its records or of each record's fields.
class Pieces
{
public:
    // Keeps views only, so the text and the separator must outlive the reader. The separator must
    // not be empty, or Next would never reach the end.
    Pieces(std::string_view text, std::string_view separator) : m_Text(text), m_Separator(separator) {}

    // The next piece; false after the last.
    bool Next(std::string_view& piece)
    {
        if (m_Done)
            return false;
        const size_t found = m_Text.find(m_Separator, m_Start);
        if (found == std::string_view::npos)
        {
            // The rest after the last separator is a piece even when empty: "a:b:" gives "a", "b"
            // and "", and an empty text gives one empty piece.
            piece = m_Text.substr(m_Start);
            m_Done = true;
            return true;
        }
        piece = m_Text.substr(m_Start, found - m_Start);
        m_Start = found + m_Separator.size();
        return true;
    }

private:
    std::string_view m_Text;
    std::string_view m_Separator;
    size_t m_Start = 0;
    bool m_Done = false;
};

// A record's first three fields and how many fields it has.
struct RecordFields
{
    std::string_view field[3];
    size_t count = 0;
};

RecordFields FieldsOf(std::string_view record)
{
    RecordFields fields;
    Pieces pieces(record, StateTexts::kFieldSeparator);
    // Counting goes on past the three kept fields, so a record with too many is told apart:
    // "a:b:c:d" keeps a, b and c but counts 4.
    for (std::string_view piece; pieces.Next(piece); ++fields.count)
        if (fields.count < 3)
            fields.field[fields.count] = piece;
    return fields;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        // Lowers ASCII letters only, so the result does not depend on the device's locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The number that a text of decimal digits only stands for.
std::optional<int> Digits(std::string_view text)
{
    // An empty text gives 0. ParseHeaderDate passes at most four digits, so the int cannot
    // overflow.
    int value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}
} // namespace

std::optional<float> ParseFloatText(std::string_view text)
{
    if (text == "NaN")
        return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<float>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<float>::infinity();
    // Only the invariant culture's digits, sign, point and exponent: from_chars alone would also take "inf"
    // and "nan" spellings that no save writes.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'E' || c == 'e'))
            return std::nullopt;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "1.5-" is refused although it begins with a number. A
    // number outside the float range, such as "1E+99", is refused through the error code.
    if (result.ec != std::errc() || result.ptr != end || text.empty())
        return std::nullopt;
    return value;
}

std::optional<int32_t> ParseIntText(std::string_view text)
{
    return ParseInteger<int32_t>(text);
}

std::optional<bool> ParseBoolText(std::string_view text)
{
    if (EqualsIgnoringCase(text, "True"))
        return true;
    if (EqualsIgnoringCase(text, "False"))
        return false;
    return std::nullopt;
}

std::string Escape(std::string_view text)
{
    // Most of the work is skipped when nothing needs escaping. This set must name the same
    // characters as the replacements below, or a text holding a missing one would go out
    // unescaped.
    if (text.find_first_of(":;%") == std::string_view::npos)
        return std::string(text);
    // The lead goes first, since the later replacements bring in leads of their own: "a:b%c"
    // becomes "a:b%pc" and then "a%cb%pc". In the other order the new "%c" would be escaped again
    // and read back as "%c" instead of ":".
    const std::string lead = SaveTextReplaced(text, StateTexts::kEscapeLead, StateTexts::kEscapedLead);
    return SaveTextReplaced(SaveTextReplaced(lead, ":", StateTexts::kEscapeText1), ";",
                            StateTexts::kEscapeText2);
}

// One pass over the text: each mark is the lead and a letter, and no character a mark gives back is a lead,
// so reading the marks left to right gives what replacing each kind of mark over the whole text in turn
// gives, with one string made instead of three.
std::string Unescape(std::string_view text)
{
    size_t lead = text.find(StateTexts::kEscapeLead);
    if (lead == std::string_view::npos)
        return std::string(text);
    // The loop below cuts marks of two characters and steps over a lead of one, so other lengths
    // must not compile.
    static_assert(StateTexts::kEscapeLead.size() == 1 && StateTexts::kEscapeText1.size() == 2 &&
                  StateTexts::kEscapeText2.size() == 2 && StateTexts::kEscapedLead.size() == 2);
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    for (; lead != std::string_view::npos; lead = text.find(StateTexts::kEscapeLead, start))
    {
        result.append(text, start, lead - start);
        const std::string_view mark = text.substr(lead, 2);
        if (mark == StateTexts::kEscapeText1)
            result += ':';
        else if (mark == StateTexts::kEscapeText2)
            result += ';';
        else if (mark == StateTexts::kEscapedLead)
            result += StateTexts::kEscapeLead;
        else
        {
            // An unknown mark, or a lead at the very end, keeps its lead, and only that one
            // character is passed over. The next character may start a mark itself: "%%c" gives
            // "%:".
            result += StateTexts::kEscapeLead;
            start = lead + 1;
            continue;
        }
        start = lead + 2;
    }
    result.append(text, start);
    return result;
}

std::string ValueText(const StoredValue& value)
{
    // The spellings must stay readable by ValueFromText under the tag that TypeTag gives for the
    // same kind of value.
    struct Writer
    {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return OxlenEngine::FormatSingle(v, "G7"); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Writer{}, value);
}

std::string_view TypeTag(const StoredValue& value)
{
    struct Tagger
    {
        std::string_view operator()(std::monostate) const { return {}; }
        std::string_view operator()(int32_t) const { return StateTexts::kIntTag; }
        std::string_view operator()(float) const { return StateTexts::kFloatTag; }
        std::string_view operator()(bool) const { return StateTexts::kBoolTag; }
        std::string_view operator()(const std::string&) const { return StateTexts::kStringTag; }
    };
    return std::visit(Tagger{}, value);
}

// Expects a text that is already unescaped. On kBadValue the output is left as it was; on an
// unknown tag it is cleared.
ValueParse ValueFromText(std::string_view tag, std::string_view text, StoredValue& value)
{
    if (tag == StateTexts::kStringTag)
    {
        value = std::string(text);
        return ValueParse::kParsed;
    }
    if (tag == StateTexts::kIntTag)
    {
        const std::optional<int32_t> number = ParseIntText(text);
        if (!number)
            return ValueParse::kBadValue;
        value = *number;
        return ValueParse::kParsed;
    }
    if (tag == StateTexts::kBoolTag)
    {
        const std::optional<bool> flag = ParseBoolText(text);
        if (!flag)
            return ValueParse::kBadValue;
        value = *flag;
        return ValueParse::kParsed;
    }
    if (tag == StateTexts::kFloatTag)
    {
        const std::optional<float> number = ParseFloatText(text);
        if (!number)
            return ValueParse::kBadValue;
        value = *number;
        return ValueParse::kParsed;
    }
    LogErrorLine(std::string(StateTexts::kUnknownTagLog) + std::string(tag));
    value = std::monostate{};
    return ValueParse::kUnknownTag;
}

std::string FormatHeaderDate(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    // The format is copied into a string because strftime needs a terminated text. A result that
    // does not fit gives length 0 and so an empty date.
    const size_t length =
        std::strftime(text, sizeof(text), std::string(StateTexts::kHeaderDateFormat).c_str(), &local);
    return std::string(text, length);
}

std::optional<int64_t> ParseHeaderDate(std::string_view text)
{
    // "yyyy-MM-dd HH.mm.ss"
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != '.' ||
        text[16] != '.')
        return std::nullopt;
    const size_t positions[6] = {0, 5, 8, 11, 14, 17};
    const size_t widths[6] = {4, 2, 2, 2, 2, 2};
    const int lowest[6] = {1, 1, 1, 0, 0, 0};
    // Seconds go up to 60 because the C library's calendar time allows a leap second.
    const int highest[6] = {9999, 12, 31, 23, 59, 60};
    int64_t date = 0;
    for (int part = 0; part < 6; ++part)
    {
        const std::optional<int> value = Digits(text.substr(positions[part], widths[part]));
        if (!value || *value < lowest[part] || *value > highest[part])
            return std::nullopt;
        // Each later part moves the number two decimal places up, so "2026-12-17 19.51.21" becomes
        // 20261217195121. That has more digits than 32 bits can hold.
        date = date * (part == 0 ? 1 : 100) + *value;
    }
    return date;
}

std::optional<SaveOrder> ParseSaveHeader(std::string_view header)
{
    const size_t lead = header.find(StateTexts::kGenerationLead);
    // Without a generation lead the position is npos, and the substring is then the whole header.
    const std::optional<int64_t> date = ParseHeaderDate(header.substr(0, lead));
    if (!date)
        return std::nullopt;
    SaveOrder order{*date, std::nullopt};
    if (lead == std::string_view::npos)
        return order;
    order.generation = ParseInteger<uint64_t>(header.substr(lead + StateTexts::kGenerationLead.size()));
    if (!order.generation)
        return std::nullopt;
    return order;
}

// A strict order: two saves with equal generations, or with equal dates and no generations, are
// not later than each other in either direction.
bool IsLaterSave(const SaveOrder& a, const SaveOrder& b)
{
    if (a.generation && b.generation)
        return *a.generation > *b.generation;
    if (a.generation.has_value() != b.generation.has_value())
        return a.generation.has_value();
    return a.date > b.date;
}

std::string WithGeneration(std::string_view text, uint64_t generation)
{
    // A text without a record separator is all header. The limit to the text's size matters,
    // because substr below throws when it starts beyond the end.
    const size_t headerEnd = std::min(text.find(StateTexts::kRecordSeparator), text.size());
    const std::string_view header = text.substr(0, headerEnd);
    // The lead is searched for in the header alone, so a " #" inside a stored value is left
    // untouched. With generation 42, "2026-12-17 19.51.21 #41;\n#end" becomes "2026-12-17 19.51.21
    // #42;\n#end".
    std::string stamped(header.substr(0, header.find(StateTexts::kGenerationLead)));
    stamped += StateTexts::kGenerationLead;
    stamped += std::to_string(generation);
    stamped += text.substr(headerEnd);
    return stamped;
}

// The header is written unescaped, so it must hold neither ":" nor ";". With header H and the int
// 5 under the key "a:b", the text is "H;\na%cb:5:System.Int32;\n#end".
std::string EncodeSaveText(const StoredValues& values, std::string_view header)
{
    std::string text(header);
    for (const StoredValues::Entry& entry : values)
    {
        // No value has an empty tag, which would be read back as an unknown type.
        if (std::holds_alternative<std::monostate>(entry.value))
            continue;
        text += StateTexts::kRecordSeparator;
        text += Escape(entry.key);
        text += StateTexts::kFieldSeparator;
        text += Escape(ValueText(entry.value));
        text += StateTexts::kFieldSeparator;
        text += TypeTag(entry.value);
    }
    text += StateTexts::kRecordSeparator;
    text += StateTexts::kEndMarker;
    return text;
}

// The marker is written last, so a text cut short lacks it. The match is exact: even a line break
// after the marker makes the text incomplete.
bool IsCompleteSaveText(std::string_view text)
{
    const size_t last = text.rfind(StateTexts::kRecordSeparator);
    const std::string_view lastRecord =
        last == std::string_view::npos ? text : text.substr(last + StateTexts::kRecordSeparator.size());
    return lastRecord == StateTexts::kEndMarker;
}

bool IsParsableSaveText(std::string_view text)
{
    if (!IsCompleteSaveText(text))
        return false;
    Pieces records(text, StateTexts::kRecordSeparator);
    for (std::string_view record; records.Next(record);)
    {
        const RecordFields fields = FieldsOf(record);
        // The header date and the end marker have one field each and pass through here too.
        if (fields.count != 3)
            continue;
        // Escaping only brings in characters that no number or flag holds, so the escaped text of a value
        // parses exactly when the value does; texts always parse and unknown tags give no value.
        const std::string_view tag = fields.field[2];
        const std::string_view value = fields.field[1];
        const bool parses = tag == StateTexts::kIntTag     ? ParseIntText(value).has_value()
                            : tag == StateTexts::kBoolTag  ? ParseBoolText(value).has_value()
                            : tag == StateTexts::kFloatTag ? ParseFloatText(value).has_value()
                                                           : true;
        if (!parses)
            return false;
    }
    return true;
}

bool ParseSaveText(std::string_view text, std::string_view sourceName, ParseReports report,
                   StoredValues& values, std::string& refusal)
{
    if (!IsCompleteSaveText(text))
    {
        refusal = std::string(sourceName) + std::string(StateTexts::kIncompleteTextLog);
        return false;
    }
    // Values are gathered apart from the caller's, so that a refusal halfway through leaves the
    // caller's values unchanged.
    StoredValues parsed;
    // A text of many empty records would otherwise log a line for each.
    constexpr size_t kFieldCountWarnings = 8;
    size_t skipped = 0;
    Pieces records(text, StateTexts::kRecordSeparator);
    for (std::string_view record; records.Next(record);)
    {
        const RecordFields fields = FieldsOf(record);
        if (fields.count != 3)
        {
            // The count grows only when warnings are wanted, so a silent read never reaches the
            // summary line either.
            if (report == ParseReports::kWarn && ++skipped <= kFieldCountWarnings)
                LogWarningLine(std::string(StateTexts::kFieldCountLog1) + std::to_string(fields.count) +
                               std::string(StateTexts::kFieldCountLog2));
            continue;
        }
        // Unescaping has to follow the split into fields; done earlier, a "%c" in a key would turn
        // into ":" and cut the key in two.
        const std::string key = Unescape(fields.field[0]);
        StoredValue value;
        const bool knownTag =
            fields.field[2] == StateTexts::kStringTag || fields.field[2] == StateTexts::kIntTag ||
            fields.field[2] == StateTexts::kBoolTag || fields.field[2] == StateTexts::kFloatTag;
        // ValueFromText would log the unknown tag, so a silent read goes around it and sets the
        // same empty value.
        if (!knownTag && report == ParseReports::kSilent)
        {
            parsed.Set(key, std::monostate{});
            continue;
        }
        if (ValueFromText(fields.field[2], Unescape(fields.field[1]), value) == ValueParse::kBadValue)
        {
            refusal = std::string(sourceName) + std::string(StateTexts::kBadValueLog1) + key +
                      std::string(StateTexts::kBadValueLog2) + std::string(fields.field[2]);
            return false;
        }
        parsed.Set(key, std::move(value));
    }
    // Ten skipped records give eight lines and then a summary that counts the other 2.
    if (skipped > kFieldCountWarnings)
        LogWarningLine(std::string(StateTexts::kFieldCountSummaryLog1) +
                       std::to_string(skipped - kFieldCountWarnings) +
                       std::string(StateTexts::kFieldCountSummaryLog2));
    // An empty target takes the parsed values over whole. Otherwise they are set one by one, and
    // keys that the text does not name keep their values.
    if (values.Size() == 0)
        values = std::move(parsed);
    else
        for (const StoredValues::Entry& entry : parsed)
            values.Set(entry.key, entry.value);
    return true;
}
} // namespace Morrowcart
