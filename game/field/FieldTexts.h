#pragma once
#include <string_view>

// The play field's fixed texts: the named flags the controller's wake reads, the time-of-day texts, the
// supply label, the practice records' texts, the toggle that slows the runners and the log lines.
namespace Morrowcart::FieldTexts
{
// The named flags of the wake, in the order it reads them: a milder health change, more common drops of
// entries 4 to 6, a rarer drop 11 and faster bars.
inline constexpr std::string_view kMildFlag = "Mild";
inline constexpr std::string_view kPlentyFlag = "Plenty";
inline constexpr std::string_view kScarceFlag = "Scarce";
inline constexpr std::string_view kQuickBarsFlag = "QuickBars";

// The status text by the hour of day: night, twilight, morning or afternoon, and midday.
inline constexpr std::string_view kTimeOfDayTexts[4] = {"Night", "Twilight", "Daylight", "Midday"};
// Written before the store's supply of kind 8.
inline constexpr std::string_view kSupplyLabel = "Shot: ";
inline constexpr std::string_view kPracticeRecordText = "Practice";
inline constexpr std::string_view kPracticeGuideRecordText = "Practice guide";

// On, the chasing runners go at nine tenths of their speed.
inline constexpr std::string_view kSlowRunnersToggle = "SlowRunners";

inline constexpr std::string_view kNoPlayerError = "The field has no player.";
} // namespace Morrowcart::FieldTexts
