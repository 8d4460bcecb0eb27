#pragma once
#include <string_view>

// The fixed texts of the name entry screens, the slot name entry and the run record entry: the rule texts
// for names, the separators of the saved text lists, the labels, the log lines, the start perks' toggle
// names, the slot handlers' name pieces and the run record's and its share link's pieces.
namespace Morrowcart::NameEntryTexts
{
// Removed from a name before it is tested for being empty: a name of spaces only is no name.
inline constexpr std::string_view kIgnoredName = " ";
// The separator of the store's saved text lists (the run text's tokens) and what stands for it in a leader's
// name and a run record.
inline constexpr std::string_view kSaveSeparator = "|";
inline constexpr std::string_view kSeparatorReplacement = "/";
inline constexpr std::string_view kTextInputTitle = "Enter a name";
// The kit's text field shows its text on the child of this name.
inline constexpr std::string_view kFieldLabelChild = "control_text";
inline constexpr std::string_view kLeaderLabelPrefix = "Leader: ";
inline constexpr std::string_view kLeaderLabelDefault = "Name your leader";
inline constexpr std::string_view kAcceptedNameLog = "Name accepted: ";

// The endless mode's start perks: every member marked, the stronger kind-2 use, the leader travelling alone.
inline constexpr std::string_view kPerkMarkAll = "Marked";
inline constexpr std::string_view kPerkStoreFlag = "Hungry";
inline constexpr std::string_view kPerkLeaderOnly = "Alone";

// The slot name entry: the draw's text once every default name is out, the leader slot's mark, the slot
// buttons' handler names (prefix, slot number + 1, suffix) and the focus log line.
inline constexpr std::string_view kNoNameLeft = "?";
inline constexpr std::string_view kLeaderSlotSuffix = "*";
inline constexpr std::string_view kSlotHandlerPrefix = "Slot";
inline constexpr std::string_view kSlotHandlerSuffix = "Pressed";
inline constexpr std::string_view kFocusLog = "Slot field focused";

// The default member names, weighted by repeats in the two tables.
inline constexpr std::string_view kDefaultNames[36] = {
    "Tom",    "Mary",  "Ned",      "Ann",      "Hugh",  "Joan",        "Walter", "Agnes", "Giles",
    "Maud",   "Robin", "Alice",    "Simon",    "Edith", "Piers",       "Cecily", "Roger", "Isabel",
    "Martin", "Emma",  "Geoffrey", "Beatrice", "Adam",  "Margery",     "Hal",    "Rose",  "Jack",
    "Sibyl",  "Wat",   "Elinor",   "Osric",    "Tilda", "Bartholomew", "Kit",    "Nell",  "Gregory"};

// The run record entry: the line over the fields, the shown texts' separator, the stored record's prefix and
// separator, the share text's prefix and separator and the share suffix.
inline constexpr std::string_view kRecordLeaderPrefix = "Travelled with ";
inline constexpr std::string_view kLineSeparator = "\n";
inline constexpr std::string_view kRecordPrefix = "Record: ";
inline constexpr std::string_view kRecordSeparator = " - ";
inline constexpr std::string_view kSharePrefix = "The road to Morrowcart with ";
inline constexpr std::string_view kShareSeparator = ": ";
inline constexpr std::string_view kShareSuffix = " #Morrowcart";
inline constexpr std::string_view kRunRecordsKey = "RunRecords";
} // namespace Morrowcart::NameEntryTexts
