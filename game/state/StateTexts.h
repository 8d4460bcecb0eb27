#pragma once
#include <string_view>

// The fixed texts of the game's state and save file, by role: separators, escape texts, markers, file names,
// keys and log lines. The save format's constraints on them are checked by the state tests: the token and
// list separators are single, different characters; the record and field separators each hold ":" or ";",
// which escaping removes from keys and values, while the header date and the escape texts hold neither.
namespace Morrowcart::StateTexts
{
// The save text.
inline constexpr std::string_view kRecordSeparator = ";\n";
inline constexpr std::string_view kFieldSeparator = ":";
inline constexpr std::string_view kEndMarker = "#end";
// Escaping: the lead character is escaped first and restored last, so a stored escape text reads back as
// itself.
inline constexpr std::string_view kEscapeLead = "%";
inline constexpr std::string_view kEscapedLead = "%p";
inline constexpr std::string_view kEscapeText1 = "%c"; // stands for ":"
inline constexpr std::string_view kEscapeText2 = "%s"; // stands for ";"
// The header date: local time, "yyyy-MM-dd HH.mm.ss".
inline constexpr std::string_view kHeaderDateFormat = "%Y-%m-%d %H.%M.%S";
inline constexpr std::string_view kExampleHeaderDate = "2026-12-17 19.51.21";
// Follows the date in the header of a save file, before the file's generation: "2026-12-17 19.51.21 #42".
inline constexpr std::string_view kGenerationLead = " #";
// Type tags of stored values.
inline constexpr std::string_view kStringTag = "System.String";
inline constexpr std::string_view kIntTag = "System.Int32";
inline constexpr std::string_view kBoolTag = "System.Boolean";
inline constexpr std::string_view kFloatTag = "System.Single";

// Composite values inside a value: every token is followed by the token separator; lists inside a token use
// the list separator.
inline constexpr std::string_view kTokenSeparator = "|";
inline constexpr std::string_view kListSeparator = ",";
// Texts inside tokens escape the separators: "^" is written "^^", the token separator "^t", the list
// separator "^l".
inline constexpr char kTokenEscapeLead = '^';
inline constexpr char kEscapedTokenSeparator = 't';
inline constexpr char kEscapedListSeparator = 'l';
// Written after token 53 of the run text and token 2 of the scheduling text: three tokens, the filler, "0",
// the filler.
inline constexpr std::string_view kFillerText = "|~|";
inline constexpr std::string_view kTrueMark = "1";
inline constexpr std::string_view kFalseMark = "0";
inline constexpr std::string_view kNamePlaceholder = "-";
inline constexpr std::string_view kValuePlaceholder = "0";

// Files, appended to the persistent data path (their own leading separator).
inline constexpr std::string_view kBaseName = "/morrowcart";
inline constexpr std::string_view kPrimaryFileName = "/morrowcart-save.txt";
inline constexpr std::string_view kCurrentSuffix = ".dat";
inline constexpr std::string_view kPreviousSuffix = ".old";
inline constexpr std::string_view kLoadBackupSuffix = ".loaded.bak";
inline constexpr std::string_view kCompanionBackupSuffix = ".companion.bak";
// The older installation layout: folder text A replaced by B in the data path, then sub-path C joined.
inline constexpr std::string_view kLegacyFolderFrom = "/Documents";
inline constexpr std::string_view kLegacyFolderTo = "/Library";
inline constexpr std::string_view kLegacySubPath = "Morrowcart/morrowcart";
// A legacy companion is backed up when it holds marker 1 or 2 and neither marker 3 nor marker 4.
inline constexpr std::string_view kCompanionMarker1 = "RunText";
inline constexpr std::string_view kCompanionMarker2 = "Members";
inline constexpr std::string_view kCompanionMarker3 = "Migrated";
inline constexpr std::string_view kCompanionMarker4 = "RunText0";

// Keys. Per-slot keys are a prefix followed by the slot number; the old layout kept them bare.
inline constexpr std::string_view kRunTextPrefix = "RunText";
inline constexpr std::string_view kScheduleTextPrefix = "RunSchedule";
inline constexpr std::string_view kSlotTextAPrefix = "SlotTextA";
inline constexpr std::string_view kSlotTextBPrefix = "SlotTextB";
inline constexpr std::string_view kTradeStatePrefix = "TradeState";
inline constexpr std::string_view kAchievementProgressKey = "AchievementProgress";
inline constexpr std::string_view kPhraseMarksKey = "UsedPhraseMarks";
inline constexpr std::string_view kLegacyTrackerListKey = "ProgressList";
inline constexpr std::string_view kTrackerListKey = "TrackerList";
inline constexpr std::string_view kSavePresentKey = "SavePresent";
inline constexpr std::string_view kScriptedRunMarkKey = "ScriptedRunMark";
inline constexpr std::string_view kTimeKeyPrefix = "SaveTime";
inline constexpr std::string_view kUsedTextMarksKey = "UsedTextMarks";
inline constexpr std::string_view kListedEntryMarksKey = "ListedEntryMarks";
inline constexpr std::string_view kFlagSetBKey = "FlagSetB";
inline constexpr std::string_view kFlagSetCKey = "FlagSetC";
inline constexpr std::string_view kNotesKey = "Notes";
inline constexpr std::string_view kSlotSummaryPrefix = "SlotSummary";
inline constexpr std::string_view kOptionFlagAKey = "OptionFlagA";
inline constexpr std::string_view kOptionFlagBKey = "OptionFlagB";
inline constexpr std::string_view kOptionFlagCKey = "OptionFlagC";
inline constexpr std::string_view kInputSchemeAKey = "InputSchemeA";
inline constexpr std::string_view kInputSchemeBKey = "InputSchemeB";
inline constexpr std::string_view kToggleOptionKey = "ToggleOption";
inline constexpr std::string_view kStoreFlagAKey = "StoreFlagA";
// Followed by the slot number.
inline constexpr std::string_view kLaunchCountPrefix = "LaunchCount";
inline constexpr std::string_view kSwitchKey = "SavedSwitch";
inline constexpr std::string_view kVolumeKeys[3] = {"Volume1", "Volume2", "Volume3"};
inline constexpr std::string_view kScoreNamesKeys[5] = {"ScoreNames1", "ScoreNames2", "ScoreNames3",
                                                        "ScoreNames4", "ScoreNames5"};
inline constexpr std::string_view kScoreValuesKeys[5] = {"ScoreValues1", "ScoreValues2", "ScoreValues3",
                                                         "ScoreValues4", "ScoreValues5"};

// Log lines.
inline constexpr std::string_view kSlotLog = "Save slot: ";
inline constexpr std::string_view kScoreLog1 = "Score ";
inline constexpr std::string_view kScoreLog2 = " goes before ";
inline constexpr std::string_view kScoreLog3 = " at place ";
inline constexpr std::string_view kFieldCountLog1 = "Save record skipped: it has ";
inline constexpr std::string_view kFieldCountLog2 = " fields instead of 3";
inline constexpr std::string_view kFieldCountSummaryLog1 = "Save records skipped: ";
inline constexpr std::string_view kFieldCountSummaryLog2 = " more records have other than 3 fields";
inline constexpr std::string_view kUnknownTagLog = "Save record of an unknown type: ";
inline constexpr std::string_view kLegacyFolderLog = "Legacy save folder: ";
inline constexpr std::string_view kNoSaveFileLog = "No save file to load";
inline constexpr std::string_view kLoadingFileLog = "Loading save file: ";
inline constexpr std::string_view kOldFormatLog = "Save file of the old format: its run waits for migration";
inline constexpr std::string_view kScriptedRunLog = "The scripted run is not saved";
inline constexpr std::string_view kNoLifecycleLog = "No app life-cycle object";
inline constexpr std::string_view kSaveFailedLog = "Saving failed: ";
inline constexpr std::string_view kNoDataFolderLog =
    "No persistent data folder: the save file is neither read nor written";
inline constexpr std::string_view kIncompleteTextLog = " refused: it does not end with the end marker";
inline constexpr std::string_view kBadValueLog1 = " refused: the value of \"";
inline constexpr std::string_view kBadValueLog2 = "\" is not a valid ";
inline constexpr std::string_view kBadDateLog = " refused: its header is not a save date";
inline constexpr std::string_view kSetAsideLog1 = "Damaged save file ";
inline constexpr std::string_view kSetAsideLog2 = " set aside as ";
inline constexpr std::string_view kWriteFailedLog = "Cannot write the save file: ";
inline constexpr std::string_view kTooLargeLog1 = "Save not written: its text of ";
inline constexpr std::string_view kTooLargeLog2 = " bytes is larger than the 16 MB a save file can hold";
inline constexpr std::string_view kPreviousSetAsideLog1 = "The previous save path ";
inline constexpr std::string_view kPreviousSetAsideLog2 = " is not a regular file: set aside as ";
inline constexpr std::string_view kPreviousNotSetAsideLog =
    " is not a regular file and cannot be set aside: ";
inline constexpr std::string_view kLinkedSaveLog1 = "The save file ";
inline constexpr std::string_view kLinkedSaveLog2 = " names the previous save ";
inline constexpr std::string_view kLinkedSaveLog3 =
    ": the previous save is kept and the save file written anew";
inline constexpr std::string_view kKeepPreviousFailedLog1 = "Save not written: cannot keep ";
inline constexpr std::string_view kKeepPreviousFailedLog2 = " as the previous save: ";
inline constexpr std::string_view kUnreadableFileLog = "Cannot read the save file ";
inline constexpr std::string_view kSavedTextName = "The save text";
inline constexpr std::string_view kSyncLog1 = "Run text of slot ";
inline constexpr std::string_view kSyncLog2 = ", writing: ";
inline constexpr std::string_view kBadTokenLog1 = " refused: token ";
inline constexpr std::string_view kBadTokenLog2 = " is not a valid ";
inline constexpr std::string_view kVolumesLog = "Loading the volumes";
inline constexpr std::string_view kScriptedRunCheckLog = " / ";
inline constexpr std::string_view kFixedErrorLog = "This operation is not available";
inline constexpr std::string_view kDeletingKeyLog = "New run: deleting ";
inline constexpr std::string_view kMigrationCheckLog1 = "Migration pending: ";
inline constexpr std::string_view kMigrationCheckLog2 = ", save file ";
inline constexpr std::string_view kMigrationSlotLog = "Old run placed in slot ";
inline constexpr std::string_view kMigrationNoSlotLog = "Old run dropped: every slot holds a run";
inline constexpr std::string_view kMigrationMergeLog = "Migration: merging the old run's progress";
inline constexpr std::string_view kMigrationScaleLog1 = "Achievement progress ";
inline constexpr std::string_view kMigrationScaleLog2 = " scaled to ";
inline constexpr std::string_view kRestoreLog = "Restoring the run";
inline constexpr std::string_view kProgressMarksLog = "Loading the progress marks";
inline constexpr std::string_view kMarkTextsLog = "Reading the mark texts";
inline constexpr std::string_view kNoRunControllerError =
    "No run controller: the route progress is not rebuilt";
inline constexpr std::string_view kRunModeRebuildError =
    "The endless run has no route: the route progress is not rebuilt";

// The texts of the listed entries E0 to E9.
inline constexpr std::string_view kListedEntryTexts[10] = {
    "A new road",      "A safe crossing", "A full larder", "A good trade",     "The long climb",
    "The river fords", "Old friends",     "The high pass", "Every mark found", "An unlisted entry"};

// The carts' descriptions: options 0 to 10 one each, 11 and 12 one, 13 to 15 one, 16 one, then the text of
// any other option.
inline constexpr std::string_view kOptionTexts[15] = {"A handcart: light, quick and small.",
                                                      "A painted handcart: light, quick and small.",
                                                      "A farm wagon: slow, but it carries plenty.",
                                                      "A mended farm wagon: slow, but it carries plenty.",
                                                      "A pedlar's van with a roof against the rain.",
                                                      "A pedlar's van in its bright colours.",
                                                      "A covered wagon for the long road.",
                                                      "A covered wagon with a spare wheel.",
                                                      "A mule cart that climbs the passes.",
                                                      "A timber dray that shrugs off rough roads.",
                                                      "A carriage fit for the high road.",
                                                      "The champion's cart, in both its liveries.",
                                                      "The mail coach in each of its three colours.",
                                                      "The old cart that has seen every season.",
                                                      "A cart of unknown make."};
} // namespace Morrowcart::StateTexts
