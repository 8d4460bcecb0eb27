#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "game/state/CategoryEntry.h"
#include "game/state/MemberRecord.h"
#include "game/state/RouteEntry.h"
#include "game/state/ValueRecord.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The run's store: a script behaviour whose values are static fields, one copy for the whole process, shared
// by every scene and saved through the persistence store. The fields keep their declared order (the script
// side registers them in it); InitializeStatics, the static initialisation, gives them their initial values
// when the class is registered, before any script code runs. Everything runs on the main thread.
struct GameStateStore : OxlenEngine::MonoBehaviour
{
    static inline int32_t StoreIntD;
    static inline bool ScriptedRunMark;
    static inline int32_t ScriptedStep;
    static inline bool ScriptedRun;
    static inline ScriptingString* SavedMemberName;
    static inline int32_t StartOption;
    static inline ScriptingArrayOf<MemberRecord*>* Members;
    static inline int32_t Condition;
    static inline float Supply1;
    static inline int32_t Supply12;
    static inline int32_t Supply2;
    static inline int32_t Supply3;
    static inline int32_t Supply5;
    static inline int32_t Supply6;
    static inline int32_t Supply7;
    static inline int32_t Supply8;
    static inline int32_t Supply9;
    // The chosen vehicle, 0 to kStoreIntACount - 1.
    static inline int32_t StoreIntA;
    static constexpr int32_t kStoreIntACount = 17;
    static inline int32_t StageIndex;
    static inline int32_t TravelLevel;
    static inline int32_t ConsumptionLevel;
    static inline int32_t StoreIntB;
    static inline ScriptingList<int32_t>* EntryHistory;
    static inline int32_t EntryIndex;
    static inline int32_t StoreIntE;
    static inline int32_t StoreIntC;
    static inline int32_t HoursElapsed;
    static inline int32_t EffectKind;
    static inline int32_t EffectHours;
    static inline ScriptingArrayOf<bool>* UsedPhraseMarks;
    static inline ScriptingArrayOf<bool>* UsedTextMarks;
    static inline bool ScoreTablesReady;
    static inline ScriptingArrayOf<ScriptingString*>* ScoreNames1;
    static inline ScriptingArrayOf<int32_t>* ScoreValues1;
    static inline ScriptingArrayOf<ScriptingString*>* ScoreNames2;
    static inline ScriptingArrayOf<int32_t>* ScoreValues2;
    static inline ScriptingArrayOf<ScriptingString*>* ScoreNames3;
    static inline ScriptingArrayOf<int32_t>* ScoreValues3;
    static inline ScriptingArrayOf<ScriptingString*>* ScoreNames4;
    static inline ScriptingArrayOf<int32_t>* ScoreValues4;
    static inline ScriptingArrayOf<ScriptingString*>* ScoreNames5;
    static inline ScriptingArrayOf<int32_t>* ScoreValues5;
    static inline ScriptingArrayOf<bool>* FlagSetA;
    static inline ScriptingArrayOf<bool>* FlagSetB;
    static inline ScriptingArrayOf<bool>* FlagSetC;
    static inline ScriptingArrayOf<ScriptingString*>* TextListShort;
    static inline ScriptingString* StoreTextA;
    // The run phase: 1 just arrived at an entry (its arrival showing), 2 staying there, 4 leaving it.
    static inline int32_t TurnState;
    static constexpr int32_t kArrivedPhase = 1;
    static constexpr int32_t kStayingPhase = 2;
    static constexpr int32_t kLeavingPhase = 4;
    static inline ScriptingString* NoteAText;
    static inline int32_t NoteATime;
    static inline ScriptingString* NoteADetail;
    static inline bool OptionFlagA;
    static inline bool OptionFlagB;
    static inline bool OptionFlagC;
    static inline int32_t InputSchemeA;
    static inline int32_t InputSchemeB;
    static inline bool ExtraConsumption;
    static inline bool StoreFlagA;
    static inline bool StoreFlagB;
    static inline bool StoreFlagC;
    static inline bool StoreFlagD;
    static inline bool FieldEventSeen0;
    static inline bool FieldEventSeen1;
    static inline bool FieldEventSeen2;
    static inline bool FieldEventSeen3;
    static inline bool FieldEventSeen4;
    static inline bool FieldEventSeen5;
    static inline int32_t SupplyFlagClears;
    static inline int32_t StoreIntI;
    static inline int32_t StoreIntJ;
    static inline ScriptingString* StoreTextB;
    static inline ScriptingString* StoreTextC;
    static inline bool RunMode;
    static inline ScriptingObject* ScheduledObject;
    static inline bool ScheduledFlag;
    static inline int32_t ScheduledAt;
    static inline ScriptingString* NoteBText;
    static inline int32_t NoteBTime;
    static inline ScriptingArrayOf<int32_t>* LossStamps;
    static inline int32_t ScheduledCountdown;
    static inline int32_t ScheduledRollA;
    static inline int32_t ScheduledRollB;
    static inline int32_t ScheduledRollC;
    static inline bool ScheduledFlagB;
    static inline CategoryEntry* Pick0;
    static inline CategoryEntry* Pick1;
    static inline CategoryEntry* Pick2;
    static inline CategoryEntry* Pick3;
    static inline CategoryEntry* Pick4;
    static inline bool Supply7Flag;
    static inline bool Supply6Flag;
    static inline bool Supply5Flag;
    static inline bool ToggleOption;
    static inline int32_t LoadedSlot;
    static inline ValueRecord* OutcomeRecord;
    // The last run records: a normal run's record text, travelled distance and one of its picks' texts, an
    // endless run's record text and distance.
    static inline ScriptingString* RunRecordText;
    static inline int32_t RunRecordValue;
    static inline ScriptingString* RunRecordPick;
    static inline ScriptingString* EndlessRecordText;
    static inline int32_t EndlessRecordValue;
    // The launch screens' count of members resolved well and without their role, at most 4; the run end
    // reads it. Kept per slot under a key of its own.
    static inline int32_t LaunchCount;
    // The numbers of the route entries whose field was won; none until the first is added.
    static inline ScriptingList<int32_t>* CompletedEntries;
    // The endless run's five tally counts, scored at 0.1 point each at its end; zeros at a new run.
    static inline ScriptingArrayOf<int32_t>* EndlessTallies;

    // The static initialisation: every field to its initial value.
    static void InitializeStatics();

    // Accessors: each getter returns its field, each setter stores its argument.
    static int32_t get_StoreIntD() { return StoreIntD; }
    // Logs the new slot first.
    static void set_StoreIntD(int32_t value);
    static int32_t get_Condition() { return Condition; }
    // Clamped to 0..100.
    static void set_Condition(int32_t value);
    static float get_Supply1() { return Supply1; }
    static void set_Supply1(float value) { Supply1 = value; }
    static int32_t get_Supply12() { return Supply12; }
    static void set_Supply12(int32_t value) { Supply12 = value; }
    static int32_t get_Supply2() { return Supply2; }
    static void set_Supply2(int32_t value) { Supply2 = value; }
    static int32_t get_Supply3() { return Supply3; }
    static void set_Supply3(int32_t value) { Supply3 = value; }
    static int32_t get_Supply5() { return Supply5; }
    static void set_Supply5(int32_t value) { Supply5 = value; }
    static int32_t get_Supply6() { return Supply6; }
    static void set_Supply6(int32_t value) { Supply6 = value; }
    static int32_t get_Supply7() { return Supply7; }
    static void set_Supply7(int32_t value) { Supply7 = value; }
    static int32_t get_Supply8() { return Supply8; }
    static void set_Supply8(int32_t value) { Supply8 = value; }
    static int32_t get_Supply9() { return Supply9; }
    static void set_Supply9(int32_t value) { Supply9 = value; }
    static int32_t get_StoreIntA() { return StoreIntA; }
    static void set_StoreIntA(int32_t value) { StoreIntA = value; }
    static int32_t get_StageIndex() { return StageIndex; }
    static void set_StageIndex(int32_t value) { StageIndex = value; }
    static int32_t get_TravelLevel() { return TravelLevel; }
    static void set_TravelLevel(int32_t value) { TravelLevel = value; }
    static void ChooseTravelLevel0() { TravelLevel = 0; }
    static void ChooseTravelLevel1() { TravelLevel = 1; }
    static void ChooseTravelLevel2() { TravelLevel = 2; }
    static int32_t get_ConsumptionLevel() { return ConsumptionLevel; }
    static void set_ConsumptionLevel(int32_t value) { ConsumptionLevel = value; }
    static void ChooseConsumptionLevel0() { ConsumptionLevel = 0; }
    static void ChooseConsumptionLevel1() { ConsumptionLevel = 1; }
    static void ChooseConsumptionLevel2() { ConsumptionLevel = 2; }
    static void ChooseOption1() { StartOption = 1; }
    static void ChooseOption2() { StartOption = 2; }
    static void ChooseOption3() { StartOption = 3; }
    static void ChooseOption4() { StartOption = 4; }
    // The description of the option (the chosen cart): options 11 and 12 share one text, 13 to 15 one, and
    // any option outside 0 to 16 has the default text.
    static ScriptingString* GetOptionText(int32_t option);
    static int32_t get_StoreIntB() { return StoreIntB; }
    static void set_StoreIntB(int32_t value) { StoreIntB = value; }
    static void set_EntryHistory(ScriptingList<int32_t>* value) { EntryHistory = value; }
    static void set_EntryIndex(int32_t value) { EntryIndex = value; }
    static int32_t get_StoreIntE() { return StoreIntE; }
    static void set_StoreIntE(int32_t value) { StoreIntE = value; }
    static int32_t get_StoreIntC() { return StoreIntC; }
    static void set_StoreIntC(int32_t value) { StoreIntC = value; }
    static int32_t get_HoursElapsed() { return HoursElapsed; }
    // The turns of the run: one hour passes each turn.
    static int32_t get_TurnCount() { return HoursElapsed; }
    static void set_HoursElapsed(int32_t value) { HoursElapsed = value; }
    static int32_t get_EffectKind() { return EffectKind; }
    static void set_EffectKind(int32_t value) { EffectKind = value; }
    static int32_t get_EffectHours() { return EffectHours; }
    static void set_EffectHours(int32_t value) { EffectHours = value; }
    static void SetEffect(int32_t kind, int32_t hours)
    {
        EffectKind = kind;
        EffectHours = hours;
    }
    static ScriptingArrayOf<bool>* get_UsedPhraseMarks() { return UsedPhraseMarks; }
    static void set_UsedPhraseMarks(ScriptingArrayOf<bool>* value) { UsedPhraseMarks = value; }
    // The used-phrase marks grown to at least the count (created when there are none), their marks kept: an
    // older save or a changed list leaves them shorter than the phrase list.
    static ScriptingArrayOf<bool>* CoverPhraseMarks(int32_t count);
    static ScriptingArrayOf<bool>* get_UsedTextMarks() { return UsedTextMarks; }
    // The used-text marks grown alike to at least the count: marks restored before the text database woke
    // (its scene is not the title's) are only as long as their stored text, none for a new save.
    static ScriptingArrayOf<bool>* CoverUsedTextMarks(int32_t count);
    static void set_UsedTextMarks(ScriptingArrayOf<bool>* value) { UsedTextMarks = value; }
    static ScriptingArrayOf<bool>* get_FlagSetC() { return FlagSetC; }
    static void set_FlagSetC(ScriptingArrayOf<bool>* value) { FlagSetC = value; }
    static CategoryEntry* get_Pick0() { return Pick0; }
    static void set_Pick0(CategoryEntry* value) { Pick0 = value; }
    static CategoryEntry* get_Pick1() { return Pick1; }
    static void set_Pick1(CategoryEntry* value) { Pick1 = value; }
    static CategoryEntry* get_Pick2() { return Pick2; }
    static void set_Pick2(CategoryEntry* value) { Pick2 = value; }
    static CategoryEntry* get_Pick3() { return Pick3; }
    static void set_Pick3(CategoryEntry* value) { Pick3 = value; }
    static CategoryEntry* get_Pick4() { return Pick4; }
    static void set_Pick4(CategoryEntry* value) { Pick4 = value; }
    static bool get_Supply7Flag() { return Supply7Flag; }
    static void set_Supply7Flag(bool value) { Supply7Flag = value; }
    static bool get_Supply6Flag() { return Supply6Flag; }
    static void set_Supply6Flag(bool value) { Supply6Flag = value; }
    static bool get_Supply5Flag() { return Supply5Flag; }
    static void set_Supply5Flag(bool value) { Supply5Flag = value; }
    static bool get_ToggleOption() { return ToggleOption; }
    static void set_ToggleOption(bool value) { ToggleOption = value; }
    // Members and the five picks to none.
    static void ClearMembersAndPicks();

    // The newest entry of the history; 0 for a missing or empty list.
    static int32_t LastHistoryEntry();
    // Whether the party has passed the route's last entry (20), after which only the final stop is left.
    static bool PassedTheLastRouteEntry();
    // The completed entries' list, made empty on its first use.
    static ScriptingList<int32_t>* GetCompletedEntries();
    // The number joins the completed entries.
    static void AddCompletedEntry(int32_t number);
    // StartOption outside the run mode; in it 1 up to StoreIntB 2000, then one more every 2000.
    static int32_t EffectiveStartOption();
    // Gives the name to the first member slot that is empty or has an empty name.
    static void AddMemberName(ScriptingString* name);
    // Fills empty member slots, then names the member at the index (index errors outside 0..4).
    static void SetMemberName(ScriptingString* name, int32_t index);
    // Puts the name and value in front of the first value not above it, keeps ten rows, saves the tables.
    static void InsertScore(ScriptingString* name, int32_t value, ScriptingArrayOf<ScriptingString*>*& names,
                            ScriptingArrayOf<int32_t>*& values);
    // The start of the store's behaviour object: kept across scene loads, OptionFlagA on, a new history, the
    // score tables, free loss stamps and an empty table 5.
    void InitStoreObject();

    // One value copied to the persistence store under the key (write) or from it (the missing-key results).
    static void SyncString(ScriptingString* key, ScriptingString*& value, bool write);
    static void SyncFloat(ScriptingString* key, float& value, bool write);
    static void SyncDouble(ScriptingString* key, double& value, bool write);
    static void SyncInt(ScriptingString* key, int32_t& value, bool write);
    static void SyncBool(ScriptingString* key, bool& value, bool write);

    // A new run: the run's values reset and written into the current slot; with flush the store is handed
    // over.
    static void NewRun(bool flush);
    // A new run, then the scripted run's values, saved and handed over.
    static void StartScriptedRun();
    // The party at the route's start at noon of its first day: no distance, no entry passed, no hour gone.
    static void PlaceAtTheStart();
    // The party at the scripted run's end: member 1 takes back the name kept aside for it (the guided
    // practice names it after the guide), its flag cleared, and members 1 to 4 are well at full health.
    static void RestoreScriptedParty();
    // Empties the current slot's two play-screen texts.
    static void ClearSlotTexts(bool flush);
    // Deletes the slot's run text, scheduling text and play-screen texts.
    static void DeleteSlotKeys(int32_t slot);
    // Every used-text mark to false; nothing is saved.
    static void ClearUsedTextMarks();

    // Marks the listed entry once and announces it through the avatar list, then saves the marks with the
    // hand-off; at stage 5 only when forced. Entry 13 also marks 14 and 15, entry 11 also 12.
    static void FindListedEntry(int32_t entry, bool force);
    static void FindListedEntryAt(int32_t entry) { FindListedEntry(entry, false); }
    // Sets the third flag set's mark; with every mark set, listed entry 16 is found (forced). Not saved.
    static void MarkFlagSetC(int32_t index);
    static ScriptingString* GetListedEntryText(int32_t entry);

    // The turn updates. Texts are collected in a stack (a list whose last element is the top) that keeps the
    // nulls of changes without a report. Every random number is a RandomRangeInt draw, in the rules' order.
    using TextStack = ScriptingList<ScriptingString*>;
    // Health, conditions and meters of every living member for one turn of the kind (0 the run's turn, 1 to 3
    // the hub's).
    static TextStack* UpdateMembersForTurn(int32_t kind);
    // The condition's loss of the turn; needs the run controller.
    static TextStack* UpdateCondition();
    // One hour: the clock, the hourly pick effects and the timed effect.
    static void UpdateStoreIntC();
    // The run controller's step added to the progress.
    static void AdvanceProgress();
    static void AddProgress(int32_t amount);
    static ScriptingString* UseSupply1();
    static ScriptingString* UpdateSupply2();
    static ScriptingString* ChangeMeterForTurn(MemberRecord* member, int32_t kind);
    // The run is held: in the run mode the scheduled destination's shortened flag; on a route the marked
    // flag of the current entry, or of the entry last passed while the party stands at its destination or at
    // that entry; false without a run controller.
    static bool IsRunBlocked();
    static int32_t TravelAdvance();
    // The stage's advance for the travel level; 0 for a level other than 0 to 2.
    static int32_t AdvanceForLevel(int32_t level);
    // StoreIntB into the first free loss stamp, the scheduling group saved with the hand-off.
    static void RecordLossStamp();
    static void ClearSupplyFlag(int32_t kind);
    static bool AnySupplyFlagCleared();
    // Advances the progress tracker's goal with its completion check and the save; without a tracker its
    // getter logs and nothing advances.
    static void AdvanceGoal(int32_t goal, int32_t amount);
    // Advances the achievement on the life-cycle object; without the object its getter logs and the call
    // raises the null-reference error.
    static void AdvanceAchievement(int32_t achievement);

    // The member in the slot: the null-reference error for a missing array or an empty slot, the index error
    // past its end.
    static MemberRecord* MemberInSlot(uint64_t slot);
    // The member pickers; slot 0 is the leader.
    static bool IsLeaderAlive();
    static MemberRecord* PickRandomMember();
    // A random member of slots 1 to 4 with health, other than the excluded one; the leader when none of them
    // has health.
    static MemberRecord* PickRandomMemberExcept(MemberRecord* excluded);
    static MemberRecord* PickActiveMember();
    // A random well member of slots 1 to 4 other than the excluded one; the well leader when none of them is
    // well.
    static MemberRecord* PickActiveMemberExcept(MemberRecord* excluded);
    // The member a member-status event concerns: a random well member of slots 1 to 4 with health, else the
    // leader when it is so; none when nobody is.
    static MemberRecord* PickStatusMember();
    static MemberRecord* FirstWellMember();
    static MemberRecord* FirstWellMemberExcept(MemberRecord* excluded);
    static int32_t CountLivingMembers();
    // The first of members 1 to 4 other than the member (which may be none) that is well or under a
    // condition; none when there is none.
    static MemberRecord* FindPartnerMember(MemberRecord* member);

    // The analytics client's start and the three reports of the run.
    static void StartAnalytics();
    static void ReportRunState(ScriptingString* a, ScriptingString* b);
    static void ReportMembers(ScriptingString* a, ScriptingString* b);
    static void ReportSupplies(ScriptingString* a, ScriptingString* b);

    // The supply kind a supply name stands for (exact text); 11 after an error line for an unknown name or
    // none.
    static int32_t SupplyKindFromText(ScriptingString* text);
    // The kind's unit noun for one unit (the outcome roller's), which SupplyKindFromText reads back.
    static ScriptingString* SupplyText(int32_t kind);
    // The run's outcome record made from the outcome's row, then the level that follows it loaded; an unknown
    // name or none gives the default row's record after an error line.
    static void SetOutcomeByName(ScriptingString* name);

    // Restores a run: the older layout's two run keys moved to slot 0, the current slot's run text, then the
    // slot summaries, progress marks, score tables, scheduling group and time text.
    static void Restore();
    // Creates the mark arrays and reads them, the options and the stored flags; a missing mark text is saved
    // back all clear. Characters beyond an array are ignored.
    static void LoadProgressMarks();
    // The start-up's step once the life cycle has set up: logs, stores the options read after the marks that
    // the save lacks with the values a missing key reads as (false or 0), and saves once when it stored any.
    static void StartStep();

    // The pick of category 0 to 4; none for another number.
    static CategoryEntry* GetPick(int32_t category);
    static CategoryEntry* GetPickForEntry(CategoryEntry* entry);
    // The category's pick exists and its text is the key.
    static bool PickHasKey(int32_t category, std::string_view key);
    // Stores the entry as its category's pick; all five picks set advance achievement 8.
    static void StorePick(CategoryEntry* entry);
    // Stores the entry only when its category has no pick yet; otherwise the entry becomes the scene
    // controller's offered pick, which the pick offer screen compares with the current one.
    static void StorePickIfEmpty(CategoryEntry* entry);
    // The category picker's entry at the index, and its first entry whose text equals the text.
    static CategoryEntry* CategoryEntryAt(int32_t index);
    static CategoryEntry* FindCategoryEntry(ScriptingString* text);
    // A random entry of the category picker that is not its category's current pick; the null-reference
    // error without a picker.
    static CategoryEntry* RandomUnpickedEntry();
    // A random one of the entries that are not their category's current pick (one draw among them); none when
    // every entry is picked.
    static CategoryEntry* RandomUnpickedEntryOf(ScriptingArrayOf<CategoryEntry*>* entries);
    // The run controller's route entry of the id; none without a run controller.
    static RouteEntry* GetEntryAt(int32_t id);
    // The current route entry: the entry of EntryIndex when it has a name; otherwise EntryIndex goes back to
    // 0 and the entry of id 0 is the current one. A default entry without a run controller.
    static RouteEntry* GetCurrentEntry();
    // The endless-mode destination's title, kept as the scheduling group's object text.
    static ScriptingString* EndlessTitle();
    // The record variant of the current route entry (EntryVariant of GetCurrentEntry).
    static int32_t GetEntryVariant();
    // 1 for no entry; otherwise its terrain index 0 to 9 selects from 1, 4, 2, 2, 3, 1, 2, 2, 3, 4, and any
    // other index gives 2.
    static int32_t EntryVariant(RouteEntry* entry);
    // Records the outcome, keeps its text as the run's end text and saves with the hand-off; then loads the
    // level for the record's kind (EndOfRunLevel).
    static void EndRun(ValueRecord* record, int32_t mode);
    // The level a run end goes on to for a record of that kind: L1, the launch screens, for kinds 2, 3, 10
    // and 14; else the field, L2 while a field controller exists and L3 elsewhere.
    static std::string_view EndOfRunLevel(int32_t kind);
    // The text of the pending end-of-run record (StoreTextC, which EndRun keeps); empty or none when none is
    // pending.
    static ScriptingString* get_ResumeText() { return StoreTextC; }
    static void set_ResumeText(ScriptingString* value) { StoreTextC = value; }
    // The run end resumed for the pending record's text: the record read back from it (ValueRecord::ReadBack)
    // becomes the current record, and the level EndRun chooses for its kind loads.
    static void ResumeEndOfRun(ScriptingString* text);
    // Every value read again from the persistence store once a remote version was written into it.
    static void ReloadAll();

    // SyncAll writing, then the time of the save; with handOn the store is handed over.
    static void Save(bool handOn, bool alsoReport);
    // The five run records, each followed by the saved lists' separator, stored under the slot's run-record
    // key; with handOn the save is handed on.
    static void SaveRunRecords(bool handOn);
    // The run text of the current slot built from the fields (write) or read back into them. A run text with
    // a token that does not parse as its kind is refused whole: reported with the key and the token, nothing
    // assigned.
    static void SyncAll(bool write);
    // The time of the save under the slot's time key; with flush the store is handed over.
    static void SaveTimeText(bool flush);
    // The history becomes the ids of the text, each followed by the list separator; an empty text keeps it.
    static void RestoreEntryHistory(ScriptingString* text);
    // After an older run text, as the run controller starts: outside the run mode and with a run controller,
    // the history, current entry and distance since the last entry rebuilt from the travelled distance and
    // the positions of the route's entries 1 to 20 (during a scripted run the current entry and the distance
    // go back to 0); then StoreIntA and the stage go back to 0 and LoadedSlot to -1. Without a run controller
    // or in the run mode it reports and changes nothing.
    static void RebuildRouteProgress();

    // Creates the member array when missing and fills its empty slots with new members.
    static void EnsureMembers();
    // The save groups: values kept beside the run text under keys of their own. Savers with a flush flag hand
    // the store over when it is set. Every group text is checked whole before a field changes: a token that
    // does not parse is reported with its key and position.
    // The mark texts of the used phrases, the used texts, the listed-entry and second flag sets, the third
    // set.
    static void SaveRecordList(bool flush);
    static void SaveUsedTextMarks(bool flush);
    static void SaveFlagSetsAB(bool flush);
    static void SaveFlagSetC(bool flush);
    // Creates the five score tables once (ten missing names and ten zeros each).
    static void EnsureScoreTables();
    // Writes the five tables' names and values texts (placeholders for values below 1), then hands the store
    // over.
    static void SaveScoreTables();
    // Reads the five tables back; tokens beyond ten rows are ignored.
    static void LoadGroupB();

    // One score row, as the platform service merges score lists.
    struct ScoreEntry
    {
        std::string name;
        int32_t value;

        bool operator==(const ScoreEntry&) const = default;
    };
    // The rows of two texts whose value is 1 or more, in order.
    static std::vector<ScoreEntry> ParseScoreList(std::string_view namesText, std::string_view valuesText);
    // The texts of the first rows of the list, placeholders where the list has none.
    static void FormatScoreList(const std::vector<ScoreEntry>& list, int32_t rows, std::string& namesText,
                                std::string& valuesText);

    // The two notes.
    static void SaveNotes(bool flush);
    static void LoadNotes();
    // The scheduling group of the slot, under the slot's second run-text key.
    static void SaveGroupA(bool flush);
    static void LoadGroupA();
    // The four slot summaries.
    static void LoadTextListShort();
    // The time of the slot's last save, when one is stored.
    static void LoadTimeText();
    static void SaveOptionFlagA(bool flush);
    static void SaveOptionFlagB(bool flush);
    static void SaveOptionFlagC();
    static void SaveInputSchemes();
    static void SaveToggleOption();
    static void SaveStoreFlagA();
    // LaunchCount one more, at most 4, written under the slot's key.
    static void CountLaunch();
    static void SetSavedSwitch(bool value);
    static bool GetSavedSwitch();
    static void SaveVolumes(bool flush, float first, float second, float third);
    // Writes the volumes that are not stored yet: 1.0 when the first is missing, else 0.0.
    static void LoadVolumes(bool flush);
    // Whether a save was made and it was of the scripted run.
    static bool HasSavedScriptedRun();
    static void ReportFixedError();
    static bool ReturnFalse();
};

void RegisterGameStateStore(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
