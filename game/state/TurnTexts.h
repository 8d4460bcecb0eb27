#pragma once
#include <string_view>

// The fixed texts of the members' rules and the turn updates, by role: the texts a change reports, the pick
// and toggle texts the rules test, and the analytics labels.
namespace Morrowcart::TurnTexts
{
// The names of the statuses 0 to 3.
inline constexpr std::string_view kStatusTexts[4] = {"Well", "Ill", "Down", "Dead"};
// A category-4 pick that softens the losses of the first two members.
inline constexpr std::string_view kSofteningPick = "Sturdy boots";
inline constexpr std::string_view kGoesDown = " collapses";
inline constexpr std::string_view kLeaderDiesWithRole = " dies, and the road dies with the guide";
// A name that, lower-cased, puts the cause first.
inline constexpr std::string_view kCauseFirstName = "the stranger";
inline constexpr std::string_view kCauseJoin = " taken by ";
// A cause that advances achievement 14.
inline constexpr std::string_view kAchievementCause = "the river";
inline constexpr std::string_view kDiesWithoutCause = " dies";
inline constexpr std::string_view kMeterRises = " grows weary";
inline constexpr std::string_view kMeterFalls = " feels rested";
inline constexpr std::string_view kConditionEnds1 = " is over the ";
inline constexpr std::string_view kConditionEnds2 = " now";
inline constexpr std::string_view kRoleJoin = " hands the map to ";
inline constexpr std::string_view kRoleToLeader = "the leader";
inline constexpr std::string_view kRoleEnd = " before the end";
// A category-4 pick that softens the hub's third turn kind without supply.
inline constexpr std::string_view kKind3SofteningPick = "Hardy stock";
// A category-3 pick that yields a unit of supply 2 every hour.
inline constexpr std::string_view kHourlySupplyPick = "Forager";
// A category-4 pick that heals now and then.
inline constexpr std::string_view kHealingPick = "Herbalist";
inline constexpr std::string_view kExtraConsumptionEnds = "The extra mouths leave";
// The condition's end: <gone 1><stage text><gone 2>.
inline constexpr std::string_view kConditionGone1 = "The cart gives out on the ";
inline constexpr std::string_view kConditionGone2 = " road";
inline constexpr std::string_view kSupply2Gone = "The food has run out";
inline constexpr std::string_view kSupply1GoneScripted = "The water is gone; the guide leads on to a spring";
inline constexpr std::string_view kSupply1Gone = "The water is gone";

// Analytics.
inline constexpr std::string_view kAnalyticsAccount = "MC-0001";
inline constexpr std::string_view kAnalyticsEndpoint1 = "morrowcart-main";
inline constexpr std::string_view kAnalyticsEndpoint2 = "morrowcart-test";
inline constexpr std::string_view kConditionLabel = "Condition";
inline constexpr std::string_view kValueLabel = "Value";
inline constexpr std::string_view kCategoryLabels[5] = {"Category0", "Category1", "Category2", "Category3",
                                                        "Category4"};
// The labels of the supply flags 7, 6 and 5.
inline constexpr std::string_view kSupplyFlagLabels[3] = {"Supply7Flag", "Supply6Flag", "Supply5Flag"};
inline constexpr std::string_view kYes = "Yes";
inline constexpr std::string_view kNo = "No";
inline constexpr std::string_view kMemberPrefix = "Member";
inline constexpr std::string_view kStatusLabel = "Status";
inline constexpr std::string_view kMemberConditionLabel = "ConditionText";
inline constexpr std::string_view kRoleLabel = "Role";
// The labels of Supply1, Supply12, Supply2, Supply3, Supply8, Supply9, Supply7, Supply6 and Supply5.
inline constexpr std::string_view kSupplyLabels[9] = {"Supply1", "Supply12", "Supply2", "Supply3", "Supply8",
                                                      "Supply9", "Supply7",  "Supply6", "Supply5"};
} // namespace Morrowcart::TurnTexts
