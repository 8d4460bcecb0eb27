/*
 * Lets the player pick one of two stored versions of a save and copies the picked one into the
 * current slot. Start takes both tables from AppLifecycle and fills the summaries; each Choose
 * method then tests its own table again and hands it to Apply only if it holds a readable record.
 * Apply writes the entries, reloads the store and only then chooses the scene to open, so those
 * steps must keep their order. The slot number is read from the store at each step, so it must
 * stay the same while the panel is open.
 */
#include "game/flow/SaveChoicePanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/RemoteValueTable.h"
#include "game/flow/SceneController.h"
#include "game/screens/SaveSlotScreen.h"
#include "game/services/DelimitedRecord.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/time/Time.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
void Hide(api::GameObject* gameObject)
{
    Required(gameObject)->SetActive(false);
}

// The summary a version shows: its record's summary when the version holds the current slot's run text and
// the record reads whole with a named first member, else the placeholder.
std::string SummaryOf(RemoteValueTable* table)
{
    // The keys are built from the current slot, so a table that lacks this slot's record key gives
    // the placeholder whatever else it holds.
    const int32_t slot = GameStateStore::get_StoreIntD();
    ScriptingString* recordKey = NewString(SlotKey(SceneTexts::kRecordKeyPrefix, slot));
    if (table == nullptr || !table->ContainsKey(recordKey))
        return std::string(SceneTexts::kPlaceholderSummary);
    DelimitedRecord* record = NewDelimitedRecord(
        table->Get(recordKey), table->Get(NewString(SlotKey(SceneTexts::kExtraKeyPrefix, slot))));
    // Member 0 is read before the failure flag is looked at, so even a failed read has to leave a
    // members array with a first entry.
    ScriptingString* leaderName = (*record->members)[0]->Name;
    // The flag is static, not part of the record, so it has to be tested before another record is
    // read.
    if (DelimitedRecord::LastReadFailed || leaderName == nullptr || leaderName->length == 0)
        return std::string(SceneTexts::kPlaceholderSummary);
    return Utf8(record->SummaryText());
}

// Parses the record again on each call instead of reading the label. The comparison is by text, so
// a null table counts as a placeholder too.
bool ShowsPlaceholder(RemoteValueTable* table)
{
    return SummaryOf(table) == SceneTexts::kPlaceholderSummary;
}
} // namespace

void SaveChoicePanel::Start()
{
    // This path fills neither the tables nor the labels; they keep what FillSummaries last gave
    // them.
    if (!choicePending)
    {
        Required(panelRoot)->SetActive(true);
        return;
    }
    // Returning here leaves the remote values untaken, since the Take calls below are not reached.
    if (!PlatformServices::RemoteSaveEnabled() || GameStateStore::OptionFlagB)
        return;
    api::Time::set_timeScale(1.0f);
    Hide(hiddenObjectA);
    Hide(hiddenObjectB);
    Hide(Required(SceneController::Instance)->resumePrompt);
    Hide(hiddenObjectC);
    Hide(Required(hiddenComponent)->get_gameObject());
    // B's values become the first version and A's the second. C++ does not fix which argument is
    // evaluated first, so the two Take calls must not depend on each other.
    FillSummaries(AppLifecycle::TakeRemoteValuesB(), AppLifecycle::TakeRemoteValuesA());
    Required(panelRoot)->SetActive(true);
}

void SaveChoicePanel::FillSummaries(RemoteValueTable* first, RemoteValueTable* second)
{
    tableFirst = first;
    tableSecond = second;
    const std::string firstSummary = SummaryOf(tableFirst);
    const std::string secondSummary = SummaryOf(tableSecond);
    LogLine(std::string(SceneTexts::kSummariesLog) + firstSummary + " / " + secondSummary);
    Required(summaryFirst)->set_Text(NewString(firstSummary));
    Required(summarySecond)->set_Text(NewString(secondSummary));
}

void SaveChoicePanel::ChooseFirst()
{
    // A null table stops here as well, so Apply gets a real table from either Choose method.
    if (ShowsPlaceholder(tableFirst))
    {
        // The slot screen takes the player back: the choice closed and emptied.
        auto* fallback = api::Object::FindObjectOfType<SaveSlotScreen>();
        // Without a slot screen nothing is applied and the tables keep their entries, so the other
        // version can still be chosen.
        if (!api::Object::op_Implicit(fallback))
        {
            LogLine(SceneTexts::kNoFallbackLog);
            return;
        }
        fallback->get_gameObject()->SetActive(true);
        fallback->CloseSaveChoice();
        return;
    }
    Apply(tableFirst);
}

void SaveChoicePanel::ChooseSecond()
{
    if (ShowsPlaceholder(tableSecond))
    {
        LogErrorLine(SceneTexts::kEmptySecondLog);
        return;
    }
    Apply(tableSecond);
}

void SaveChoicePanel::Apply(RemoteValueTable* table)
{
    const int32_t slot = GameStateStore::get_StoreIntD();
    const std::string deviceKey = SlotKey(SceneTexts::kDeviceKeyPrefix, slot);
    // Every entry is written, not just those of this slot's keys; the slot is passed along with
    // each one.
    for (int32_t i = 0; i < Required(table)->get_Count(); ++i)
    {
        ScriptingString* key = table->KeyAt(i);
        ScriptingString* value = table->ValueAt(i);
        if (key != nullptr && Utf8(key) == deviceKey)
        {
            LogLine(SceneTexts::kDeviceKeyLog);
            // Only the value being written is swapped; the table's own entry stays as it was.
            value = PlatformServices::GetPlatformName();
        }
        AppLifecycle::WriteRemoteValue(key, value, slot);
    }
    // The resume text below must come from the values just written, so the store is reloaded
    // before it is read.
    GameStateStore::ReloadAll();
    api::Time::set_timeScale(1.0f);
    // The saved-scene text is the pending end-of-run record's: a run saved at its end resumes there.
    ScriptingString* savedScene = GameStateStore::get_ResumeText();
    // A scripted run opens no scene here, but the clearing and the sync below still take place.
    if (GameStateStore::ScriptedRun)
    {
        LogErrorLine(SceneTexts::kScriptedRunApplyLog);
    }
    else if (savedScene == nullptr || savedScene->length == 0)
    {
        LogLine(SceneTexts::kApplyToHubLog);
        SceneController::LoadLevelSimple(NewString(SceneTexts::kHubScene));
    }
    else
    {
        LogLine(SceneTexts::kApplyToSavedSceneLog);
        GameStateStore::ResumeEndOfRun(savedScene);
    }
    // The table being applied is normally one of these two, so they are emptied only after its
    // last read. Once empty, both count as placeholders and a second press of a choice applies
    // nothing.
    if (tableFirst != nullptr)
        tableFirst->Clear();
    if (tableSecond != nullptr)
        tableSecond->Clear();
    PersistenceStore::SyncRemote(true);
}

void RegisterSaveChoicePanel(script_runtime::ImageBuilder& image)
{
    // FillSummaries is registered a second time as Show; both names reach the same code.
    image.Class<SaveChoicePanel, api::MonoBehaviour>("", "SaveChoicePanel")
        .Field<&SaveChoicePanel::panelRoot>("panelRoot")
        .Field<&SaveChoicePanel::hiddenComponent>("hiddenComponent")
        .Field<&SaveChoicePanel::hiddenObjectA>("hiddenObjectA")
        .Field<&SaveChoicePanel::hiddenObjectB>("hiddenObjectB")
        .Field<&SaveChoicePanel::hiddenObjectC>("hiddenObjectC")
        .Field<&SaveChoicePanel::summaryFirst>("summaryFirst")
        .Field<&SaveChoicePanel::summarySecond>("summarySecond")
        .Field<&SaveChoicePanel::tableFirst>("tableFirst")
        .Field<&SaveChoicePanel::tableSecond>("tableSecond")
        .Field<&SaveChoicePanel::choicePending>("choicePending")
        .Method<&SaveChoicePanel::Start>("Start")
        .Method<&SaveChoicePanel::FillSummaries>("FillSummaries")
        .Method<&SaveChoicePanel::FillSummaries>("Show")
        .Method<&SaveChoicePanel::ChooseFirst>("ChooseFirst")
        .Method<&SaveChoicePanel::ChooseSecond>("ChooseSecond")
        .Method<&SaveChoicePanel::Apply>("Apply");
}
} // namespace Morrowcart
