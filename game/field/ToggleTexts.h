#pragma once
#include <string_view>

// The named toggle list's fixed texts: its store key, the separator written after every name, the warning
// for a stored name without an entry, and the names its callers look up.
namespace Morrowcart::ToggleTexts
{
inline constexpr std::string_view kStoreKey = "NamedToggles";
// One character: the reader steps over exactly one character after each name.
inline constexpr std::string_view kSeparator = ";";
inline constexpr std::string_view kUnknownNameWarning = "No toggle of the saved name: ";

// The endless mode's event weights: timed conditions half as likely again, member statuses half as likely.
inline constexpr std::string_view kStormyToggle = "Stormy";
inline constexpr std::string_view kHardyToggle = "Hardy";
// The destination offers' shorter distances.
inline constexpr std::string_view kShortLegsToggle = "Short legs";
// No departure scene after an offer's event roll of 0.
inline constexpr std::string_view kNoDetoursToggle = "No detours";
// The hub turns' larger health bonus.
inline constexpr std::string_view kRestBonusToggle = "Rest bonus";
} // namespace Morrowcart::ToggleTexts
