#pragma once
#include "game/state/SceneNames.h"

#include <string_view>

// The encounter screen's fixed texts: the handler prefix of its option buttons, the default scene it leaves
// to and its log lines.
namespace Morrowcart::EncounterTexts
{
// Followed by the option's index: the handler an option button calls.
inline constexpr std::string_view kOptionPrefix = "Option";
inline constexpr std::string_view kDefaultLeaveScene = SceneNames::kHub;
// Followed by the script.
inline constexpr std::string_view kSplitLog = "Encounter script: ";
// Followed by the command's words.
inline constexpr std::string_view kStepLog = "Encounter step: ";
// Followed by the word.
inline constexpr std::string_view kUnknownWordError = "Unknown encounter word: ";
// Around the unknown scene word or flag name.
inline constexpr std::string_view kUnknownSceneError = "Unknown encounter scene '";
inline constexpr std::string_view kUnknownFlagError = "Unknown encounter flag '";
inline constexpr std::string_view kUnknownNameEnd = "' is skipped";
// Followed by the key.
inline constexpr std::string_view kUnknownKeyError = "No encounter record has the key ";
// Followed by the index.
inline constexpr std::string_view kBadMemberError = "No party member of index ";
inline constexpr std::string_view kBadPickError = "No category entry of index ";
// Followed by the command's words.
inline constexpr std::string_view kMalformedError = "Malformed encounter command: ";
inline constexpr std::string_view kDebugPickLog = "Encounter: another record picked";
} // namespace Morrowcart::EncounterTexts
