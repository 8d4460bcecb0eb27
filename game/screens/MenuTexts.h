#pragma once
#include "game/flow/FlowTexts.h"
#include "game/state/SceneNames.h"

#include <string_view>

// The fixed texts of the title's menu panels: the roster, the toggle list, the help pages, the menu panel and
// the achievement grid.
namespace Morrowcart::MenuTexts
{
// The buttons' handler names: the prefix followed by the entry's index in decimal digits.
inline constexpr std::string_view kRosterHandlerPrefix = "SelectEntry";
inline constexpr std::string_view kToggleHandlerPrefix = "SelectToggle";
// An entry that needs more goals done: the prefix, the goals missing, the suffix.
inline constexpr std::string_view kMissingPrefix = "Complete ";
inline constexpr std::string_view kMissingSuffix = " more goals to open this.";
inline constexpr std::string_view kLineSeparator = "\n";

// The roster's ability headings and the text of an entry without abilities.
inline constexpr std::string_view kPicksHeading = "Brings along";
inline constexpr std::string_view kFlagsHeading = "Traits";
inline constexpr std::string_view kNoAbilities = "No special abilities";

// The toggle list's info line: display text, separator, sign, value, suffix.
inline constexpr std::string_view kInfoSeparator = ": ";
inline constexpr std::string_view kPlusSign = "+";
inline constexpr std::string_view kValueSuffix = "%";

// The help pages.
inline constexpr std::string_view kPage2a = "The cart moves one turn at a time. ";
inline constexpr std::string_view kPage2b = "Each turn covers a day's distance ";
inline constexpr std::string_view kPage2c = "and brings an event.";
inline constexpr std::string_view kPage3a = "Supplies run down as you travel. ";
inline constexpr std::string_view kPage3b = "Food and water keep the party going, ";
inline constexpr std::string_view kPage3c = "tools mend the cart.";
inline constexpr std::string_view kPage4 = "Stops sell goods and offer services.";
inline constexpr std::string_view kPage5 = "Waiting at a stop lets the party rest.";
inline constexpr std::string_view kPage6 = "The pace sets how far each turn goes.";
inline constexpr std::string_view kPage7 = "Rations set how much food each turn takes.";
inline constexpr std::string_view kPage8 = "Members who fall ill need medicine.";
inline constexpr std::string_view kPage10 = "Trading turns goods into money.";
inline constexpr std::string_view kPage11 = "The route screen chooses the next stop.";
inline constexpr std::string_view kPage12a = "Goals open new carts, ";
inline constexpr std::string_view kPage12b = "new starting parties ";
inline constexpr std::string_view kPage12c = "and new perks.";
inline constexpr std::string_view kPage13 = "The repair game mends a broken wheel.";
inline constexpr std::string_view kPage14 = "Scores go to the score tables.";
inline constexpr std::string_view kPage15 = "Achievements show in the achievements panel.";
inline constexpr std::string_view kPage16 = "Save slots keep up to four runs.";
inline constexpr std::string_view kControls = "Arrows or stick: move. Space or A: act. ";
inline constexpr std::string_view kControlsSuffix = "Escape or Start: pause.";
inline constexpr std::string_view kEndlessPage = "The endless road never ends: go as far as you can.";
inline constexpr std::string_view kNormalPage = "The road ends at Morrowcart: reach it with your party.";
inline constexpr std::string_view kPage19 = "Your runs are saved on this device.";
inline constexpr std::string_view kPage19b = " They are also kept with your platform account.";
inline constexpr std::string_view kPage20 = "Made with the Oxlen engine.";

// The menu panel's toggle option captions; the scenes its two links load. The second is also where a won
// run's tally goes on: the title, since the won run is over and reset (the hub would offer to travel on with
// a party that no longer exists).
inline constexpr std::string_view kOptionOn = "Option: on";
inline constexpr std::string_view kOptionOff = "Option: off";
inline constexpr std::string_view kSceneLinkA = SceneNames::kCamp;
inline constexpr std::string_view kSceneLinkB = SceneTexts::kMenuScene;

// The achievement grid's count: opening, the number done, closing.
inline constexpr std::string_view kCountOpening = "Achievements done: ";
inline constexpr std::string_view kCountClosing = " of 28";
} // namespace Morrowcart::MenuTexts
