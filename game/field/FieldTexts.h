#pragma once
#include "game/flow/RunPanelTexts.h"
#include "game/flow/RunTexts.h"

#include <cstdint>
#include <string>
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
// Shown after the colour tag when no supply is left.
inline constexpr std::string_view kOutOfSupplyText = "Out of shot";
// Written before the score.
inline constexpr std::string_view kScoreLabel = "Score: ";
// The goal text: before the delivered count, between it and the goal count.
inline constexpr std::string_view kGoalTextStart = "Delivered ";
inline constexpr std::string_view kGoalTextMiddle = " of ";
inline constexpr std::string_view kGoalReachedText = "Goal reached!";
inline constexpr std::string_view kPracticeRecordText = "Practice";
inline constexpr std::string_view kPracticeGuideRecordText = "Practice guide";
// The level whose field start keeps the run's music position on the run controller: the run scene, where a
// field would start while the run controller lives.
inline constexpr std::string_view kMusicKeepingScene = "Run";
// The guided practice's end: the name the first member beside the leader takes for the run's practice (its
// own name is remembered) and the scene it goes on in.
inline constexpr std::string_view kPracticeGuideName = "Trail Guide";
inline constexpr std::string_view kPracticeGuideEndScene = RunTexts::kRunScene;
// The pending area text under which the goal reveals the set's reward instead of ending the field: the
// parcel offer's field, whose parcel lies behind its goal.
inline constexpr std::string_view kGoalRevealAreaText = RunPanelTexts::kKey5RecordText;

// On, the chasing runners go at nine tenths of their speed.
inline constexpr std::string_view kSlowRunnersToggle = "SlowRunners";
// On, every draw of the timed waves beyond the special bucket takes bucket A.
inline constexpr std::string_view kOnlyBucketAToggle = "OnlyBucketA";

// A wave draw that fell beyond every bucket.
inline constexpr std::string_view kWaveDrawError = "The wave draw fell beyond every bucket.";
// The kind-16 pool redrew its most times and drew only flagged prefabs.
inline constexpr std::string_view kPoolAllFlaggedError =
    "Every pool prefab drawn was flagged; the last one is taken.";

// No scenery piece of the field's terrain came up in the draws; the first piece is taken.
inline constexpr std::string_view kSceneryDrawError =
    "No scenery piece matched the terrain; the first is taken.";
// The drop draw fell on the table's total and took no entry.
inline constexpr std::string_view kDropDrawError = "The drop draw took no entry of the table.";

inline constexpr std::string_view kNoPlayerError = "The field has no player.";
// Logged before the name of an area kind that opens no field, when a field of it ends.
// The action button found no party member to join as the partner.
inline constexpr std::string_view kNoPartnerMember = "No party member is well enough to join the field.";
inline constexpr std::string_view kUnknownKindError = "A field cannot end in area kind ";

// Logged before the life-loss count when the lives field loses a life.
inline constexpr std::string_view kLifeLossLog = "Lives lost: ";
// A kind-18 success's new member: the store's name text (this one when it has none) and the suffix.
inline constexpr std::string_view kNewMemberDefaultName = "Wanderer";
inline constexpr std::string_view kNewMemberNameSuffix = " the Younger";

// The name of an area kind's value ("Kind0" to "Kind20"); a value outside them is its number.
inline std::string AreaKindName(int32_t kind)
{
    return kind >= 0 && kind <= 20 ? "Kind" + std::to_string(kind) : std::to_string(kind);
}
} // namespace Morrowcart::FieldTexts
