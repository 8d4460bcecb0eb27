/*
 * Turns a delimited text into typed values, with each field's type decided by its position alone.
 * ReadRecordFields splits the text, asks the given kind function about each position, parses the
 * field accordingly and hands the value to the caller's store function in ascending order. It
 * stops at the first field that does not parse and returns its position; no position means that
 * nothing failed. Values stored before a stop are not taken back, so a returned position means a
 * partly filled record.
 */
#include "game/services/RunRecordFields.h"

#include "game/state/SaveTextFormat.h"
#include "game/state/TokenText.h"

namespace Morrowcart
{
namespace
{
// Six fields per member, from position 3: name, health, status, text, integer value, first flag.
constexpr size_t kMembersStart = 3;
// One past the last member field: (33 - 3) / 6 gives five members, and position 33 itself is the
// float.
constexpr size_t kMembersEnd = 33;
constexpr RecordFieldKind kMemberKinds[6] = {RecordFieldKind::kText, RecordFieldKind::kInt,
                                             RecordFieldKind::kInt,  RecordFieldKind::kText,
                                             RecordFieldKind::kInt,  RecordFieldKind::kBool};
// Four fields per pick, from position 65: category, first text, second text, animation index.
constexpr size_t kPicksStart = 65;
// Also one past the end: (85 - 65) / 4 gives five picks.
constexpr size_t kPicksEnd = 85;
constexpr RecordFieldKind kPickKinds[4] = {RecordFieldKind::kInt, RecordFieldKind::kText,
                                           RecordFieldKind::kText, RecordFieldKind::kInt};

// Both ends are included, unlike the start and end constants above.
bool Within(size_t position, size_t first, size_t last)
{
    return position >= first && position <= last;
}

// Returns a view into the same characters. For "  7 " the first and last non-blank are both at 2,
// so the length is 2 - 2 + 1 = 1.
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Numbers and booleans are trimmed before parsing; text is not, so blanks in names survive. None
// means that the field could not be read.
std::optional<RecordFieldValue> ReadField(std::string_view field, RecordFieldKind kind)
{
    switch (kind)
    {
    case RecordFieldKind::kInt:
        if (const std::optional<int32_t> value = ParseIntText(Trimmed(field)))
            return *value;
        return std::nullopt;
    case RecordFieldKind::kBool:
        if (const std::optional<bool> value = ParseBoolText(Trimmed(field)))
            return *value;
        return std::nullopt;
    case RecordFieldKind::kFloat:
        if (const std::optional<float> value = ParseFloatText(Trimmed(field)))
            return *value;
        return std::nullopt;
    case RecordFieldKind::kText:
    {
        std::string text;
        if (!UnescapeToken(field, text))
            return std::nullopt;
        return text;
    }
    case RecordFieldKind::kIgnored:
        break;
    }
    return std::nullopt;
}
} // namespace

RecordFieldKind RunTextFieldKind(size_t position)
{
    using Kind = RecordFieldKind;
    // Position 10 gives (10 - 3) % 6 = 1, the health of the second member.
    if (position >= kMembersStart && position < kMembersEnd)
        return kMemberKinds[(position - kMembersStart) % 6];
    // Position 71 gives (71 - 65) % 4 = 2, the second text of the second pick.
    if (position >= kPicksStart && position < kPicksEnd)
        return kPickKinds[(position - kPicksStart) % 4];
    if (position == 0 || Within(position, 34, 36) || position == 38 || position == 40 ||
        Within(position, 42, 53) || position == 85 || Within(position, 87, 93) || Within(position, 95, 96))
        return Kind::kInt;
    if (position == 1 || position == 37 || position == 39 || position == 41 || Within(position, 57, 63) ||
        Within(position, 97, 99))
        return Kind::kBool;
    if (position == 2 || position == 64 || Within(position, 100, 101))
        return Kind::kText;
    if (position == 33)
        return Kind::kFloat;
    // Reached by the gaps in the layout, such as 54 to 56, 86 and 94, and by everything from 102
    // on.
    return Kind::kIgnored;
}

RecordFieldKind CompanionFieldKind(size_t position)
{
    if (position <= 1 || position == 14)
        return RecordFieldKind::kBool;
    if (position == 2 || Within(position, 5, 13))
        return RecordFieldKind::kInt;
    // Covers positions 3 and 4 and everything after 14.
    return RecordFieldKind::kIgnored;
}

std::optional<size_t> ReadRecordFields(std::string_view text, RecordFieldKinds kinds,
                                       const std::function<void(size_t, RecordFieldValue&&)>& store)
{
    // The fields are views into text, which must stay alive and unchanged until the loop ends,
    // store calls included.
    const std::vector<std::string_view> fields = SplitTokens(text);
    // A text shorter than the layout is no error here: store is not called for the absent
    // positions, so a caller that needs them must check for itself.
    for (size_t position = 0; position < fields.size(); ++position)
    {
        const RecordFieldKind kind = kinds(position);
        // Skipped without parsing, so whatever an ignored field holds cannot fail the read.
        if (kind == RecordFieldKind::kIgnored)
            continue;
        std::optional<RecordFieldValue> value = ReadField(fields[position], kind);
        // If field 33 of a run text is unreadable, 33 is returned: 0 to 32 have been stored and
        // later fields are not looked at.
        if (!value)
            return position;
        store(position, std::move(*value));
    }
    return std::nullopt;
}
} // namespace Morrowcart
