/*
 * Drives the remote save flow end to end against a scripted platform service: fetching, uploading,
 * choosing between two save versions, and handing the local store on. Tests set the static
 * switches of the service and the game state first, then call the life cycle, the panel or the
 * store. They run enough frames for the delayed answers and compare the call log from TakeLog with
 * the exact expected entries. A ReportCapture reads the game's own log lines in the same way, so
 * the order of steps is checked as well as their results. The life cycle, the store and the
 * service switches are shared state, which is why tests call Awaken before anything else and loops
 * set their switches again on each pass.
 */
#include "game/flow/RemoteValueTable.h"
#include "game/flow/SaveChoicePanel.h"
#include "game/services/AchievementRecord.h"
#include "game/services/AchievementRegistry.h"
#include "game/services/RunRecordFields.h"
#include "game/services/ServiceTexts.h"
#include "game/state/PersistenceStore.h"
#include "game/state/StateTexts.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/LifecycleFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace
{
using services_test::ScriptedService;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace api = OxlenEngine;

class RemoteSaveFlowTest : public lifecycle_test::LifecycleTest
{
protected:
    // Entries are set one by one in the given order. The Apply test relies on this, because the
    // skipped keys are logged in the order they were set.
    static Morrowcart::RemoteValueTable*
    Table(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        Morrowcart::RemoteValueTable* table = Morrowcart::RemoteValueTable::New();
        for (const auto& [key, value] : entries)
            table->Set(S(key), S(value));
        return table;
    }
    // The name comes back in the call log as "name: done", so a test can tell which of several
    // callbacks ran.
    static Morrowcart::AppLifecycle::CompletionCallback* Completion(const std::string& name)
    {
        return ListenerCallback<Morrowcart::AppLifecycle::CompletionCallback>(name, "OnDone");
    }

    // A save choice panel on an inactive object: its root, the objects it hides and two summary texts.
    Morrowcart::SaveChoicePanel* NewPanel()
    {
        auto* panel = NewComponent<Morrowcart::SaveChoicePanel>("Choice");
        panel->panelRoot = NewObject("Root");
        // The root starts hidden, so a test that finds it active knows Start has shown it.
        panel->panelRoot->SetActive(false);
        panel->hiddenObjectA = NewObject("A");
        panel->hiddenObjectB = NewObject("B");
        panel->hiddenObjectC = NewObject("C");
        // The panel holds a component here, not an object; the tests look at the active state of
        // the object that owns it.
        panel->hiddenComponent = NewObject("Hidden")->get_transform();
        // The prompt belongs to the fixture's controller and outlives a single panel, so it is
        // switched on again for each new one. Otherwise a panel that hid it would affect the next
        // check.
        controller->resumePrompt->SetActive(true);
        panel->summaryFirst = NewObject("First")->AddComponent<SpriteUI::SpriteText>();
        panel->summarySecond = NewObject("Second")->AddComponent<SpriteUI::SpriteText>();
        return panel;
    }
};

// Both requests reach the service, but there is only one pendingCallback field: the second call
// replaces the first callback, which then never runs. The field must be null afterwards, so that
// no further answer can run the callback again.
TEST_F(RemoteSaveFlowTest, ASecondFetchBeforeTheAnswerRunsOnlyItsCallbackOnce)
{
    Awaken();
    lifecycle->FetchRemoteData(Completion("first"));
    lifecycle->FetchRemoteData(Completion("second"));
    // One frame more than the service's kFrames, so that its delayed answers have arrived before
    // the log is read.
    RunFrames(ScriptedService::kFrames + 1);
    EXPECT_THAT(TakeLog(), ElementsAre("LoadAll", "LoadAll", "second: done"));
    EXPECT_EQ(lifecycle->pendingCallback, nullptr);
}

TEST_F(RemoteSaveFlowTest, AFailedFetchWarnsAndStillCallsBack)
{
    Awaken();
    ScriptedService::fetchFailure = true;
    // Switched on beforehand, so the last check can tell an untouched indicator from one that the
    // failed fetch turned off.
    lifecycle->remoteStateIndicator->SetActive(true);
    ReportCapture reports;
    // An ignored report does not fail the test but can still be read with ReadAllTexts. The text
    // given here is only the start of the message; the service's reason, "offline", follows it.
    reports.Ignore("The remote data could not be fetched: ", "the warning, read below");
    lifecycle->FetchRemoteData(Completion("fetched"));
    RunFrames(ScriptedService::kFrames + 1);
    EXPECT_THAT(TakeLog(), ElementsAre("LoadAll", "fetched: done"));
    EXPECT_THAT(reports.ReadAllTexts(),
                ElementsAre(std::string(Morrowcart::SceneTexts::kFetchFailedLog) + "offline"));
    // Only an answer sets the indicator.
    EXPECT_TRUE(lifecycle->remoteStateIndicator->get_activeSelf());
}

// The read-back needs three things at once: the service offers the remote copy, OptionFlagB is off
// and the caller asks for it. The first case meets all three, and each of the other three breaks
// exactly one. The upload itself and its "saved" callback happen in all four.
TEST_F(RemoteSaveFlowTest, AnUploadReadsTheSlotBackOnlyWhenTheCopyIsUsedAndItIsAsked)
{
    Awaken();
    struct Case
    {
        bool offered;
        bool syncOff;
        bool readBack;
        // The expected outcome: whether a SaveSlot call follows the upload.
        bool reads;
    };
    for (const Case& c : {Case{true, false, true, true}, Case{true, false, false, false},
                          Case{false, false, true, false}, Case{true, true, true, false}})
    {
        ScriptedService::remoteSaveAnswer = c.offered;
        Morrowcart::GameStateStore::OptionFlagB = c.syncOff;
        // Cleared on each pass, so that all four uploads start from the same stamp.
        Morrowcart::PlatformServices::lastSaveStamp = 0;
        ReportCapture reports;
        reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
        lifecycle->UploadSave(S("text"), DoneListener("saved"), TextListener("failed"), c.readBack);
        RunFrames(ScriptedService::kFrames + 1);
        // The read-back sends the current slot's values out as that slot.
        const std::string slot = std::to_string(Morrowcart::GameStateStore::get_StoreIntD());
        // The slot is sent before the "saved" callback runs, so a caller told of success can count
        // on the read-back being over. The "failed" listener must not appear in either case.
        if (c.reads)
            EXPECT_THAT(TakeLog(), ElementsAre("SaveAll text", "SaveSlot " + slot, "saved: done"));
        else
            EXPECT_THAT(TakeLog(), ElementsAre("SaveAll text", "saved: done"));
        const std::vector<std::string> readBack = {std::string(Morrowcart::SceneTexts::kReadSlotLog) + slot,
                                                   std::string(Morrowcart::SceneTexts::kSlotSentLog)};
        // Without a read-back the upload logs no line at all, hence the empty list.
        EXPECT_EQ(reports.ReadAllTexts(), c.reads ? readBack : std::vector<std::string>());
    }
}

// Taking a table leaves an empty one behind, not null: the second take of A and the take of B,
// which was never set, can both be asked for their count.
TEST_F(RemoteSaveFlowTest, TakingATableHandsACopyOverOnce)
{
    Awaken();
    Morrowcart::AppLifecycle::set_RemoteValuesA(Table({{"RunText1", "a"}, {"SaveTime1", "b"}}));
    Morrowcart::RemoteValueTable* taken = Morrowcart::AppLifecycle::TakeRemoteValuesA();
    ASSERT_EQ(taken->get_Count(), 2);
    EXPECT_EQ(Text(taken->Get(S("SaveTime1"))), "b");
    EXPECT_EQ(Morrowcart::AppLifecycle::TakeRemoteValuesA()->get_Count(), 0);
    EXPECT_EQ(Morrowcart::AppLifecycle::TakeRemoteValuesB()->get_Count(), 0);
}

TEST_F(RemoteSaveFlowTest, ApplyWritesTheCoveredKeysWithThisDevicesValueAndSkipsForeignOnes)
{
    Awaken();
    Morrowcart::SaveChoicePanel* panel = NewPanel();
    // Covered keys end in the number of the current slot. "RunText9" below therefore counts as
    // foreign only while the current slot is not 9.
    const std::string device = "SaveDevice" + std::to_string(Morrowcart::GameStateStore::get_StoreIntD());
    const std::string run = "RunText" + std::to_string(Morrowcart::GameStateStore::get_StoreIntD());
    panel->tableFirst = Table(
        {{run, "remote run"}, {device, "other device"}, {"MusicVolume", "0"}, {"RunText9", "another slot"}});
    // Holds the same run key with another value. Finding "remote run" in the store afterwards
    // shows that only the table passed to Apply was written.
    panel->tableSecond = Table({{run, "second"}});
    // One character over the limit, the shortest value that must be refused.
    const std::string longValue(Morrowcart::SceneTexts::kLongestRemoteValue + 1, 'x');
    panel->tableFirst->Set(S("SlotTextA" + std::to_string(Morrowcart::GameStateStore::get_StoreIntD())),
                           S(longValue));
    // The hub is the level last requested: the request to go there makes no loader.
    Morrowcart::SceneController::CurrentLevelName = S("Hub");
    ReportCapture reports;
    reports.Ignore("A remote value of a key the save does not cover is skipped: ",
                   "the skipped keys, read below");
    reports.Ignore("A remote value longer than 64 KiB is refused: ", "the long value, read below");
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    panel->Apply(panel->tableFirst);
    // Both tables are emptied, the rejected one too, so neither version can be applied a second
    // time.
    EXPECT_EQ(panel->tableFirst->get_Count(), 0);
    EXPECT_EQ(panel->tableSecond->get_Count(), 0);
    EXPECT_EQ(Morrowcart::PersistenceStore::GetString(run), std::optional<std::string>("remote run"));
    // The remote "other device" is replaced by this platform's name, since the save now belongs to
    // this device.
    EXPECT_EQ(
        Morrowcart::PersistenceStore::GetString(device),
        std::optional<std::string>(ServicesTest::Text(Morrowcart::PlatformServices::GetPlatformName())));
    // Skipped and refused keys must be missing altogether, not stored with an empty value.
    EXPECT_FALSE(Morrowcart::PersistenceStore::HasKey("MusicVolume"));
    EXPECT_FALSE(Morrowcart::PersistenceStore::HasKey("RunText9"));
    EXPECT_FALSE(Morrowcart::PersistenceStore::HasKey(
        "SlotTextA" + std::to_string(Morrowcart::GameStateStore::get_StoreIntD())));
    // The store reloads the written values (the progress marks' read hands the save on, with the applied
    // version) before the hub loads; the final hand-off finds nothing left to send.
    const std::string slot = std::to_string(Morrowcart::GameStateStore::get_StoreIntD());
    // The run key is written without a line of its own, so the list opens with the device key,
    // followed by the two foreign keys and the long value in table order. The reload starts only
    // after the last key has been dealt with.
    EXPECT_THAT(reports.ReadAllTexts(),
                ElementsAre(Morrowcart::SceneTexts::kDeviceKeyLog,
                            std::string(Morrowcart::SceneTexts::kForeignKeyLog) + "MusicVolume",
                            std::string(Morrowcart::SceneTexts::kForeignKeyLog) + "RunText9",
                            std::string(Morrowcart::SceneTexts::kLongValueLog) + "SlotTextA" + slot,
                            "Restoring the run", "Run text of slot " + slot + ", writing: False",
                            "Loading the progress marks", "No progress tracker in the scene",
                            "Reading the mark texts", Morrowcart::SceneTexts::kApplyToHubLog));
    RunFrames(ScriptedService::kFrames + 1);
    const std::vector<std::string> handedOn = TakeLog();
    // An ASSERT, because the next line reads the first element and must not run on an empty list.
    ASSERT_EQ(handedOn.size(), 1u);
    EXPECT_NE(handedOn[0].find("remote run"), std::string::npos);
    EXPECT_FALSE(Morrowcart::PersistenceStore::GetDirty());
}

TEST_F(RemoteSaveFlowTest, AVersionWithoutANamedRecordShowsThePlaceholderAndCannotBeChosen)
{
    Awaken();
    Morrowcart::SaveChoicePanel* panel = NewPanel();
    ReportCapture reports;
    reports.Ignore("The second save version is empty and cannot be chosen", "read below");
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    panel->FillSummaries(Table({{"RunText1", "not a record"}}), Table({}));
    panel->ChooseFirst();
    panel->ChooseSecond();
    // Neither choice wrote anything: the unusable first version must not overwrite the local save.
    EXPECT_FALSE(Morrowcart::PersistenceStore::HasKey("RunText1"));
    const std::string placeholder(Morrowcart::SceneTexts::kPlaceholderSummary);
    EXPECT_THAT(
        reports.ReadAllTexts(),
        ElementsAre(std::string(Morrowcart::SceneTexts::kSummariesLog) + placeholder + " / " + placeholder,
                    Morrowcart::SceneTexts::kNoFallbackLog, Morrowcart::SceneTexts::kEmptySecondLog));
}

TEST_F(RemoteSaveFlowTest, AVersionWhoseRecordReadsWithANamedLeaderShowsItsSummary)
{
    Awaken();
    Morrowcart::SaveChoicePanel* panel = NewPanel();
    const std::string slot = std::to_string(Morrowcart::GameStateStore::get_StoreIntD());
    // A run text of 102 fields: the leader "Ysolde" at position 3, the distance 12 at 47, stage 1 at 49.
    const auto runText = [](const std::string& leader)
    {
        std::string text;
        for (size_t position = 0; position < 102; ++position)
        {
            // The kind of each field comes from the game's own table, so the text stays readable
            // as a record if a field changes its kind.
            switch (Morrowcart::RunTextFieldKind(position))
            {
            case Morrowcart::RecordFieldKind::kBool:
                text += "False";
                break;
            case Morrowcart::RecordFieldKind::kInt:
                // Gives the distance at position 47; the other whole numbers, including the stage
                // at 49, are 1.
                text += position == 47 ? "12" : "1";
                break;
            case Morrowcart::RecordFieldKind::kFloat:
                text += "1";
                break;
            default:
                text += position == 3 ? leader : "x";
                break;
            }
            // Each field is closed by a separator, the last one too, so the text ends in "|".
            text += "|";
        }
        return text;
    };
    ReportCapture reports;
    reports.Ignore("A saved run record could not be read", "read below");
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    // The second version is a well-formed record with an empty leader. It gets the placeholder but
    // no error line, so a missing name is not treated as a failed read.
    panel->FillSummaries(Table({{"RunText" + slot, runText("Ysolde")}, {"RunSchedule" + slot, "True|"}}),
                         Table({{"RunText" + slot, runText("")}}));
    const std::string summary = "Ysolde - Endless run - Gentle start - 12 miles";
    const std::string placeholder(Morrowcart::SceneTexts::kPlaceholderSummary);
    // An unreadable record shows the placeholder after the record's error line. (The panel's texts have no
    // font here, so the summaries are read from their log line.)
    panel->FillSummaries(Table({{"RunText" + slot, "1|no|"}}), Table({}));
    // Three lines for two calls: the first call logs only its summaries, while the second logs the
    // read error for "1|no|", which has 2 fields instead of 102, and then its summaries. The empty
    // table adds no error.
    EXPECT_THAT(
        reports.ReadAllTexts(),
        ElementsAre(std::string(Morrowcart::SceneTexts::kSummariesLog) + summary + " / " + placeholder,
                    Morrowcart::ServiceTexts::kRecordReadError,
                    std::string(Morrowcart::SceneTexts::kSummariesLog) + placeholder + " / " + placeholder));
}

// A pending choice takes effect only if the service offers the remote copy. Then the panel hides
// the other objects, shows its root and sets time running again; otherwise Start leaves everything
// as it was, including a time scale of 0.
TEST_F(RemoteSaveFlowTest, APendingChoiceWithoutTheRemoteCopyHidesAndShowsNothing)
{
    Awaken();
    for (const bool offered : {false, true})
    {
        SCOPED_TRACE(offered);
        ScriptedService::remoteSaveAnswer = offered;
        Morrowcart::SaveChoicePanel* panel = NewPanel();
        panel->choicePending = true;
        // Stopped on each pass, so that a change to 1 can only come from Start.
        api::Time::set_timeScale(0.0f);
        ReportCapture reports;
        reports.Ignore(std::string(Morrowcart::SceneTexts::kSummariesLog), "the summaries are logged");
        panel->Start();
        EXPECT_EQ(panel->hiddenObjectA->get_activeSelf(), !offered);
        EXPECT_EQ(controller->resumePrompt->get_activeSelf(), !offered);
        EXPECT_EQ(panel->hiddenComponent->get_gameObject()->get_activeSelf(), !offered);
        EXPECT_EQ(panel->panelRoot->get_activeSelf(), offered);
        EXPECT_EQ(api::Time::get_timeScale(), offered ? 1.0f : 0.0f);
    }
    // With no choice pending, Start shows the root but hides nothing. The service still offers the
    // remote copy from the last pass, so the difference comes from choicePending alone.
    Morrowcart::SaveChoicePanel* plain = NewPanel();
    plain->Start();
    EXPECT_TRUE(plain->panelRoot->get_activeSelf());
    EXPECT_TRUE(plain->hiddenObjectA->get_activeSelf());
}
} // namespace

namespace
{
TEST_F(RemoteSaveFlowTest, TheStoreHandsItsDirtySaveToTheLifeCycleOnceButNotDuringAScriptedRun)
{
    Awaken();
    lifecycle->ready = true;
    // With this answer no slot read-back can follow the upload, so the log holds just the hand-off
    // itself.
    ScriptedService::remoteSaveAnswer = false;
    Morrowcart::PersistenceStore::SetInt("Key", 7);
    Morrowcart::PersistenceStore::SyncRemote(true);
    // The mark is cleared at the call, before the service has answered. That is why the second
    // SyncRemote finds nothing to send and the log ends up with one entry, not two.
    EXPECT_FALSE(Morrowcart::PersistenceStore::GetDirty());
    Morrowcart::PersistenceStore::SyncRemote(true);
    RunFrames(ScriptedService::kFrames + 1);
    const std::vector<std::string> handedOn = TakeLog();
    ASSERT_EQ(handedOn.size(), 1u);
    EXPECT_NE(handedOn[0].find("Key:7"), std::string::npos);

    Morrowcart::GameStateStore::ScriptedRun = true;
    Morrowcart::PersistenceStore::SetInt("Key", 8);
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    Morrowcart::PersistenceStore::SyncRemote(true);
    EXPECT_THAT(reports.ReadAllTexts(), ElementsAre(Morrowcart::StateTexts::kScriptedRunLog));
    // The refused save stays marked as dirty, so the value 8 is not lost and a later sync can
    // still send it.
    EXPECT_TRUE(Morrowcart::PersistenceStore::GetDirty());
    // The frames must pass before the log is checked, or a late hand-off would go unnoticed.
    RunFrames(ScriptedService::kFrames + 1);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

// Without a service the reset does nothing at all: the value and the dirty mark both stay. With
// one, the store is cleared first and then handed over, so the text sent no longer holds the old
// entry.
TEST_F(RemoteSaveFlowTest, AResetClearsTheStoreAndHandsItOverOnlyWithAPlatformService)
{
    Awaken();
    lifecycle->ready = true;
    ScriptedService::remoteSaveAnswer = false;
    Morrowcart::PersistenceStore::SetInt("Key", 7);
    // Kept so that the service can be put back for the second half. The checks in between are
    // EXPECTs, which let the test carry on to that line even when they fail.
    Morrowcart::IPlatformService* backEnd = Morrowcart::PlatformServices::service;
    Morrowcart::PlatformServices::service = nullptr;
    Morrowcart::PersistenceStore::ResetAndSync();
    EXPECT_EQ(Morrowcart::PersistenceStore::GetInt("Key"), 7);
    EXPECT_TRUE(Morrowcart::PersistenceStore::GetDirty());

    Morrowcart::PlatformServices::service = backEnd;
    Morrowcart::PersistenceStore::ResetAndSync();
    EXPECT_FALSE(Morrowcart::PersistenceStore::HasKey("Key"));
    EXPECT_FALSE(Morrowcart::PersistenceStore::GetDirty());
    RunFrames(ScriptedService::kFrames + 1);
    const std::vector<std::string> handedOn = TakeLog();
    ASSERT_EQ(handedOn.size(), 1u);
    EXPECT_EQ(handedOn[0].find("Key:7"), std::string::npos);
}

// The one-argument form must find its targets through the life cycle's registry; the other form is
// given the same targets directly, so equal results show that the right registry was used.
TEST_F(RemoteSaveFlowTest, OldProgressIsScaledByTheLifeCyclesAchievementTargets)
{
    Awaken();
    lifecycle->achievements = script_runtime::New<Morrowcart::AchievementRegistry>();
    lifecycle->achievements->Construct();
    std::array<int32_t, Morrowcart::PersistenceStore::kAchievementCount> targets{};
    // The index in the array is the achievement's key, so targets must be filled in key order.
    for (size_t key = 0; key < targets.size(); ++key)
        targets[key] = lifecycle->achievements->GetRecord(static_cast<int32_t>(key))->target;
    const std::string old = "0.5;1;0.25";
    EXPECT_EQ(Morrowcart::PersistenceStore::ScaleProgressList(std::optional<std::string_view>(old)),
              Morrowcart::PersistenceStore::ScaleProgressList(old, targets));
    // Guards the check above, which would also pass if both forms returned the list unchanged.
    EXPECT_NE(Morrowcart::PersistenceStore::ScaleProgressList(old, targets), old);
}
} // namespace
