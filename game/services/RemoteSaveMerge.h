#pragma once
#include "game/state/StoredValues.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The merge of the remote whole save into the local one, value by value: flag texts by OR, digit by digit;
// the five score tables by their best ten scores; the achievement counts by maximum.
namespace Morrowcart
{
// The global keys in order: the five flag keys, the five score tables' names and values keys in pairs, the
// achievement counts key and the key collected but not merged.
const std::vector<std::string>& RemoteGlobalKeys();

// The OR of the two flag texts digit by digit, as long as the longer one (0 beyond a text's end); none when a
// character is not a decimal digit.
std::optional<std::string> MergeFlagTexts(std::string_view local, std::string_view remote);

enum class MergeFailure
{
    kNone,
    // A local flag text holds a character that is not a digit.
    kFormat,
    // The local achievement counts lack a key the merge needs.
    kKeyNotFound,
};

struct MergedValues
{
    StoredValues values;
    MergeFailure failure = MergeFailure::kNone;
    // The error lines of remote values the merge could not take whole.
    std::vector<std::string> errors;
};

// The merged table of the local and remote values (each value taken as text; a key missing or holding no
// text counts as the empty text). A remote flag text that is not all digits leaves the key's local text; a
// remote counts text lacking keys counts 0 for them; either gives an error line. With neither side holding
// counts the counts key is left out. A local value the merge cannot read stops it: the failure, no values.
MergedValues MergeRemoteValues(const StoredValues& local, const StoredValues& remote);
} // namespace Morrowcart
