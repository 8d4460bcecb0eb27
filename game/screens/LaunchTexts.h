#pragma once
#include "game/screens/NameEntryTexts.h"
#include "game/screens/TitleTexts.h"
#include "game/state/SceneNames.h"

#include <string_view>

// The launch screens' fixed texts: the exit scenes, the event key and named flags they test, the labels, log
// lines and error lines, the characters' animation names and the result texts' pieces.
namespace Morrowcart::LaunchTexts
{
// The exit scene of a launch without a pending event, and of the special event.
inline constexpr std::string_view kTravelScene = TitleTexts::kTravelScene;
// The exit scene while another event is pending: the encounter it continues with.
inline constexpr std::string_view kEventScene = SceneNames::kEncounter;
inline constexpr std::string_view kSpecialEventKey = "launch-special";
inline constexpr std::string_view kReloadBoostFlag = "QuickReload";
inline constexpr std::string_view kForceBoostFlag = "StrongArm";
// Followed by the count of shot.
inline constexpr std::string_view kAmmoPrefix = "Shot: ";
inline constexpr std::string_view kSecondFiredLog = "The second shooter fired";
inline constexpr std::string_view kNoPartnerLog = "No partner member can join the launch";
inline constexpr std::string_view kLeavingLog = "Leaving the launch screen";
// The base screen's hooks, which its kinds replace.
inline constexpr std::string_view kOutcomeHookError = "This launch screen decides no outcome";
inline constexpr std::string_view kResolveHookError = "This launch screen resolves no shot";
inline constexpr std::string_view kSpareHookError = "This launch screen has no such step";

// After a member's name in the texts.
inline constexpr std::string_view kSentenceEnd = ".";
inline constexpr std::string_view kShareSuffix = NameEntryTexts::kShareSuffix;

// The kind-10 screen: the character's animations and the result texts of outcomes 0 to 2.
inline constexpr std::string_view kDareOutcomeAnims[] = {"Cheer", "Tumble", "Crash"};
inline constexpr std::string_view kTauntAnim = "Taunt";
inline constexpr std::string_view kDarePrefix0 = "The shot flew true and ";
inline constexpr std::string_view kDarePrefix1 = "The shot went wide and cost ";
inline constexpr std::string_view kDareOutcome2Text = "The shot came back down on the whole cart.";

// The kind-2 screen: the character's animations of outcomes 0 to 3, the special name and its character.
inline constexpr std::string_view kRescueOutcomeAnims[] = {"Miss", "Graze", "Hit", "Rescue"};
// Twelve characters: a member whose name ends with it loses them at the screen's start.
inline constexpr std::string_view kSpecialName = " (the Ghost)";
inline constexpr std::string_view kSpecialAnim = "Fade";
// Compared with a member's name in lower case.
inline constexpr std::string_view kComparedName = "old jory";
// The name panel: around the member's name after a field loss; before the leader's name.
inline constexpr std::string_view kNameLineLead = "Bring back ";
inline constexpr std::string_view kNameLineEnd = " before the dust settles!";
inline constexpr std::string_view kLeaderLineLead = "The party follows ";
// Between the shooter's name and the member's name in the result text.
inline constexpr std::string_view kFieldLossMiddle = " could not bring back ";
inline constexpr std::string_view kResultMiddle = " took the last shot for ";
// Between the member's and the leader's names when the screen is left without a shot, and after them.
inline constexpr std::string_view kNoShotMiddle = " was left behind while ";
inline constexpr std::string_view kNoShotEnd = " looked away.";
// After the marked member's name when that member comes back.
inline constexpr std::string_view kReturnedSuffix = " rejoined the party.";
// The kind-1 record the run goes on with after a field loss.
inline constexpr std::string_view kFieldLossRecordText = "The road takes the party onward.";
} // namespace Morrowcart::LaunchTexts
