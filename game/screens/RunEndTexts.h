/*
 * Supplies the wording for the tally, its log lines and the shared messages as compile-time
 * constants. The tally code joins the pieces directly with numbers, so the spaces and newlines at
 * their ends are part of the layout. Several arrays are read by position and have to stay in step
 * with the store's values, and a few names are borrowed from other screens' texts so that they
 * cannot drift apart.
 */
#pragma once
#include "game/screens/MenuTexts.h"
#include "game/screens/NameEntryTexts.h"
#include "game/screens/TitleTexts.h"

#include <string_view>

// The run end screens' fixed texts: the tally's labels, pad character and marks, the mode texts, the totals,
// the award texts, the score report's log lines, the share pieces and the feed caption, the special name.
namespace Morrowcart::RunEndTexts
{
// Total labels must begin with exactly this text, because the tally cuts off its length before
// measuring them.
inline constexpr std::string_view kLineSeparator = "\n";
inline constexpr char kPadCharacter = '.';
// Ordered like the store's endless tallies: label i describes tally i.
inline constexpr std::string_view kTallyLabels[5] = {"Carts passed ", "Bandits outrun ", "Rivers forded ",
                                                     "Towns visited ", "Goods traded "};
// Printed twice in an endless run, before the percentages and after them.
inline constexpr std::string_view kSubtotalLabel = "\nSubtotal";
inline constexpr std::string_view kFinalLabel = "\nFinal score";
inline constexpr std::string_view kPercentText = "%";
inline constexpr std::string_view kPerkLabel = "Hunger bonus ";
inline constexpr std::string_view kBonusLabel = "Toggle bonus ";
// Takes the penalty line's place when the sum is zero, with 0 as its value.
inline constexpr std::string_view kNoMalusLabel = "No penalties";
inline constexpr std::string_view kMalusLabel = "Toggle penalty ";
// The shown label; the next one is the same text without the newline and serves only to measure
// the padding. Change both together, or the dots no longer line up.
inline constexpr std::string_view kTurnLabelA = "\nDays on the road ";
inline constexpr std::string_view kTurnLabelB = "Days on the road ";
// Put before the days' points, which are computed as a positive number, to show them as a
// deduction.
inline constexpr std::string_view kSeparatorReplacement = "-";
inline constexpr std::string_view kDistanceLabel = "Miles travelled ";
inline constexpr std::string_view kHealthyLabel = "Healthy travellers ";
inline constexpr std::string_view kLostLabel = "Weakened travellers ";
inline constexpr std::string_view kFlaggedLabel = "Marked travellers ";
inline constexpr std::string_view kConditionLead = " cart at ";
// Positions 0, 1, 2, 3 and 5 belong to Supply1, Supply12, Supply3, Supply8 and Supply9.
inline constexpr std::string_view kSupplyLabels[6] = {"Water ", "Tools ", "Cloth ", "Shot ", "", "Money "};
inline constexpr std::string_view kSupply2Lead = "Food: ";
inline constexpr std::string_view kSupply2Tail = " rations";
inline constexpr std::string_view kPerkBonusLabel = "Hunger survived";
inline constexpr std::string_view kTurnLead = "Arrived in ";
inline constexpr std::string_view kTurnTail = " days";
inline constexpr std::string_view kModeLabel = "\nRoad ";
// Read at mode - 1, so mode 1 is "gentle" and mode 4 is "harsh".
inline constexpr std::string_view kModeTexts[4] = {"gentle", "fair", "hard", "harsh"};
// Follows the multiplier, as in "3x", and is not counted in the padding.
inline constexpr std::string_view kMultiplierMark = "x";
inline constexpr std::string_view kAwardText1 = "You found ";
inline constexpr std::string_view kAwardText2 = " new phrases!";
inline constexpr std::string_view kSubmitLog1 = "Score submitted to ";
inline constexpr std::string_view kSubmitLog2 = ": ";
inline constexpr std::string_view kUnknownBoardLog = "Score not submitted: no board ";
inline constexpr std::string_view kReportedLog1 = "Score reported at place ";
inline constexpr std::string_view kReportedLog2 = " with ";
inline constexpr std::string_view kNoEntryLog = "Score reported without an entry";
inline constexpr std::string_view kReportFailedLog = "Score report failed: ";
inline constexpr std::string_view kModeLog = "Score table for mode ";
inline constexpr std::string_view kTogglesLog1 = "Toggle sums: ";
inline constexpr std::string_view kTogglesLog2 = " and ";
// Starts with a space because the leader's name comes directly before it, as with the two outcome
// pieces below.
inline constexpr std::string_view kEndlessPiece1 = " rode the endless road for ";
inline constexpr std::string_view kEndlessPiece2 = " miles and scored ";
inline constexpr std::string_view kEndlessPiece3 = " points in Morrowcart.";
inline constexpr std::string_view kSuccessPiece = " reached Morrowcart with ";
inline constexpr std::string_view kFailurePiece = " fell on the road to Morrowcart with ";
inline constexpr std::string_view kSentenceEnd = " points.";
inline constexpr std::string_view kShareSuffix = NameEntryTexts::kShareSuffix;
inline constexpr std::string_view kFeedCaption = "Morrowcart";
// Must stay in lower case: it is searched for in a name that has been lowercased first.
inline constexpr std::string_view kSpecialName = "morrow";
// Names the toggle that is left out of the endless sums and scored on its own line.
inline constexpr std::string_view kPerkStoreFlagName = NameEntryTexts::kPerkStoreFlag;
inline constexpr std::string_view kSceneLinkNameB = MenuTexts::kSceneLinkB;
inline constexpr std::string_view kTitleSceneName = TitleTexts::kTitleScene;
} // namespace Morrowcart::RunEndTexts
