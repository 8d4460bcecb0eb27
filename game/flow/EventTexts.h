#pragma once
#include "game/flow/RunTexts.h"

#include <array>
#include <string_view>

// The run events' fixed texts: the set-up run's scripted titles, the pick keys that protect or keep, the
// protection and choice texts, the placeholders, log lines and the special-name table.
namespace Morrowcart::EventTexts
{
// The set-up run's scripted events, by title.
inline constexpr std::string_view kScriptedIncident = "A wheel works loose";
inline constexpr std::string_view kScriptedStatus = "Fever";
// Marks and placeholders in record titles.
inline constexpr std::string_view kOptionMarker = "[opt]";
inline constexpr std::string_view kMemberName = "{member}";
inline constexpr std::string_view kSupplyText = "{supply}";
inline constexpr std::string_view kAmountText = "{amount}";
inline constexpr std::string_view kStageText = "{stage}";
// Pick keys protecting against incidents of categories 1 to 4 (picks 0, 4, 1, 1).
inline constexpr std::string_view kGuardKeyCategory1 = "Scout";
inline constexpr std::string_view kGuardKeyCategory2 = "Iron axle";
inline constexpr std::string_view kGuardKeyCategory3 = "Oilcloth";
inline constexpr std::string_view kGuardKeyCategory4 = "Spare harness";
inline constexpr std::array<std::string_view, 4> kGuardTextsCategory1 = {
    "Your scout spots the trouble ahead and you go around it.", "Your scout finds a safer track.",
    "Your scout warns you in time.", "Your scout leads you clear of danger."};
inline constexpr std::array<std::string_view, 2> kGuardTextsCategory2 = {"The iron axle holds.",
                                                                         "The iron axle takes the strain."};
inline constexpr std::array<std::string_view, 2> kGuardTextsCategory3 = {
    "The oilcloth keeps the load dry.", "Under the oilcloth nothing spoils."};
inline constexpr std::string_view kGuardTextCategory4 = "The spare harness saves the day.";
// Choice events.
inline constexpr std::array<std::string_view, 4> kChoiceThreeTexts = {
    "A stranger offers a shortcut.", "A side track looks promising.", "Travellers invite you to their camp.",
    "A toll keeper blocks the road."};
inline constexpr std::array<std::string_view, 4> kChoiceFourTexts = {
    "You hear music from a hidden valley.", "A ruined tower stands off the road.",
    "A signpost points to a place not on your map.", "Lights flicker in the hills."};
inline constexpr std::string_view kSpecialEvent = "Something unusual lies ahead.";
// Timed conditions replaced by the pick that shields from them: (condition, pick, key, text); the keys of
// conditions 5, 2, 1 and 3 are those that keep the full day distance.
struct ConditionShield
{
    int condition;
    int pick;
    std::string_view key;
    std::string_view text;
};
inline constexpr std::array<ConditionShield, 5> kConditionShields = {{
    {5, 0, RunTexts::kKeepsDistanceCondition5, "Your pathfinder knows the way through."},
    {2, 2, RunTexts::kKeepsDistanceCondition2, "Your warm furs keep the cold out."},
    {1, 2, RunTexts::kKeepsDistanceCondition1, "Your water skins see you through the heat."},
    {3, 2, RunTexts::kKeepsDistanceCondition3, "Your mud runners keep the cart moving."},
    {4, 1, "Lantern", "Your lantern lights the way."},
}};
// Held-unit kinds protected by picks: (kind, pick, cancelling key, half-chance key).
struct HeldShield
{
    int kind;
    int pick;
    std::string_view cancelKey;
    std::string_view halfKey;
};
inline constexpr std::array<HeldShield, 3> kHeldShields = {{
    {5, 3, "Wheelwright", "Spare spokes"},
    {6, 0, "Drover", "Spare yoke"},
    {7, 2, "Smith", "Spare pins"},
}};
// The supply text of an event that emptied a held unit: <before><unit><after>.
inline constexpr std::string_view kEmptiedBefore = " You have no ";
inline constexpr std::string_view kEmptiedAfter = " left to replace it.";
inline constexpr std::string_view kHeldEndingEmptied = " You cannot go on without it.";
inline constexpr std::string_view kHeldEndingReplaced = " You replace it.";
inline constexpr std::string_view kAmountBetween = " ";
// Member status.
inline constexpr std::string_view kStatusSeparator = " has ";
inline constexpr std::string_view kOptionStatusText = "a cold";
inline constexpr std::string_view kOptionStatusReplacement = "a sniffle";
inline constexpr std::string_view kOptionStatusMessage = " sneezes.";
inline constexpr std::string_view kSpecialName = "moss";
// Log lines.
inline constexpr std::string_view kNothingHappens = "No event this turn";
inline constexpr std::string_view kDrawOutOfRange = "Event draw outside the weights: ";
inline constexpr std::string_view kRedrawBound = "No acceptable event record after 1000 draws";
inline constexpr std::string_view kChange = "Event change ";
inline constexpr std::string_view kOfKind = " of kind ";
// Special names: twelve texts with their replacements, then four texts sharing one and advancing achievement
// 7.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kSpecialNamePairs = {{
    {"fever", "moss fever"},
    {"a cold", "damp"},
    {"the flu", "rot"},
    {"a chill", "frost"},
    {"cholera", "blight"},
    {"dysentery", "mildew"},
    {"typhoid", "canker"},
    {"measles", "spots"},
    {"a snakebite", "a snail"},
    {"a broken arm", "a bent stem"},
    {"exhaustion", "wilt"},
    {"dropsy", "dropsy"},
}};
inline constexpr std::array<std::string_view, 4> kSpecialNameShared = {"drowned", "lost", "starved",
                                                                       "frozen"};
inline constexpr std::string_view kSpecialNameSharedText = "composted";
} // namespace Morrowcart::EventTexts
