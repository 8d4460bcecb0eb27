#pragma once
#include "game/state/LookupTexts.h"

#include <cstdint>
#include <string_view>

// The fixed texts of the game's content: the name decorations and the sample line's separator, and the
// text database's condition keywords, separator, supply names, entry suffix, closing text and error lines.
namespace Morrowcart::ContentTexts
{
// D0 to D35: set A uses D0 to D9, D10 is the rare extra prefix of both sets, set B uses D11 to D35.
inline constexpr std::string_view kDecorations[36] = {
    " the Bold", "son",  "wyn",    " of the Ridge", " the Younger", "Old ",   "ley",   "Big ",  "Little ",
    "Lucky ",    "Sir ", "ford",   "ton",           "by",           "wick",   "dale",  "field", "more",
    "Mac",       "ham",  "worth",  "stead",         "well",         "brook",  "croft", "hurst", "mere",
    "wood",      "gate", "bridge", "cliff",         "holm",         "thorpe", "shaw",  "low",   "bury"};
inline constexpr std::string_view kSampleSeparator = ", ";

// The condition grammar: the party clause is the party keyword alone, the supply clause the supply keyword,
// a supply name and a decimal amount; tokens are joined by the separator.
inline constexpr std::string_view kPartyKeyword = "party";
inline constexpr std::string_view kSupplyKeyword = "supply";
inline constexpr char kConditionSeparator = '/';
// The supply names of conditions in table order; they are the store's supply names, which outcome scripts
// use as well. A script's words are split at spaces, so each is a name of one word (the plural where the
// singular has more).
inline constexpr std::string_view kConditionSupplyNames[9] = {
    LookupTexts::kSupplyNames[2], LookupTexts::kSupplyNames[0],  LookupTexts::kSupplyNames[3],
    LookupTexts::kSupplyNames[1], LookupTexts::kSupplyNames[11], LookupTexts::kSupplyNames[13],
    LookupTexts::kSupplyNames[8], LookupTexts::kSupplyNames[5],  LookupTexts::kSupplyNames[6]};
// The key of event n's first record is n in decimal followed by the entry suffix.
inline constexpr std::string_view kEntrySuffix = "-start";
// The caption and outcome script that leaves an event.
inline constexpr std::string_view kClosingText = "Leave";
// Marks a stage-word slot in the content's texts.
inline constexpr char kStageSlot = '\037';

// The supply kinds of the condition's supply names, in the same order; the encounter scripts' kind words are
// these names too.
inline constexpr int32_t kConditionSupplyKinds[9] = {2, 1, 3, 12, 6, 5, 7, 8, 9};

inline constexpr std::string_view kNoCandidateError = "No event fits the party's state";
inline constexpr std::string_view kMissingEntryError = "No first record for event ";
inline constexpr std::string_view kMissingEntryNote = "The event stays unused";
inline constexpr std::string_view kUnknownSupplyError = "Unknown supply in an event condition: ";

// The words of the encounter scripts: words are separated by the separator, a range joins two integers.
inline constexpr char kScriptSeparator = ' ';
inline constexpr char kScriptRange = '~';
inline constexpr std::string_view kWordJump = "Jump";
inline constexpr std::string_view kWordContinue = "Continue";
// The closing text doubles as the word that leaves the encounter.
inline constexpr std::string_view kWordLeave = kClosingText;
inline constexpr std::string_view kWordGain = "Gain";
inline constexpr std::string_view kWordCost = "Cost";
inline constexpr std::string_view kWordMember = "Member";
inline constexpr std::string_view kWordHealth = "Health";
inline constexpr std::string_view kWordKill = "Kill";
inline constexpr std::string_view kWordAil = "Ail";
inline constexpr std::string_view kWordAll = "All";
inline constexpr std::string_view kWordRandom = "Random";
inline constexpr std::string_view kWordCondition = "Condition";
inline constexpr std::string_view kWordSelect = "Select";
inline constexpr std::string_view kWordScene = "Scene";
inline constexpr std::string_view kWordPick = "Pick";
inline constexpr std::string_view kWordFlag = "Flag";
inline constexpr std::string_view kWordRequire = "Require";
// In a kind's place: a random kind, the number its amount's factor.
inline constexpr std::string_view kWordAnyKind = "Any";
// The one flag name: the extra consumption perk.
inline constexpr std::string_view kFlagName = "Hungry";
// The twelve scene words in the order of their outcomes.
inline constexpr std::string_view kSceneWords[12] = {"Hunt",   "Forage", "Shoot", "Chase",  "Fish",   "Raid",
                                                     "Defend", "Herd",   "Race",  "Barter", "Repair", "Camp"};
// The texts of the scene outcomes made with a full factory: scene words 1, 2 and 5 to 11.
inline constexpr std::string_view kSceneTexts[9] = {
    "Game tracks lead off the road.", "Berries grow thick by the trail.", "Fish rise in the still water.",
    "Riders come over the hill.",     "The camp must be held.",           "The herd has scattered.",
    "A rival wagon pulls alongside.", "A trader waits at the crossing.",  "A wheel has cracked."};
inline constexpr std::string_view kPlaceholderAmount = "{amount}";
inline constexpr std::string_view kPlaceholderNoun = "{noun}";
inline constexpr std::string_view kPlaceholderMember = "{member}";
inline constexpr std::string_view kPlaceholderMembers[4] = {"{member1}", "{member2}", "{member3}",
                                                            "{member4}"};
inline constexpr std::string_view kPlaceholderWordA = "{weather}";
inline constexpr std::string_view kPlaceholderWordB = "{mood}";
inline constexpr std::string_view kWordsA[10] = {"rain",  "wind", "dust", "fog",   "heat",
                                                 "sleet", "hail", "haze", "frost", "drizzle"};
inline constexpr std::string_view kWordsB[10] = {"uneasy",  "cheerful", "tired", "wary",  "restless",
                                                 "hopeful", "grim",     "calm",  "tense", "weary"};
// The condition a member gets from an ailment.
inline constexpr std::string_view kAilmentText = "Fever";
} // namespace Morrowcart::ContentTexts
