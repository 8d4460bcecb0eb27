/*
 * Drives the app lifecycle object frame by frame through its start, pause and resume, guarded
 * registry calls and cleanup. Each test wakes a fresh object, sets up the static stores or the
 * scripted back end, runs frames or calls a method directly, then compares the log or the captured
 * reports with the expected lines. The stores and the time scale outlive a single case, so the
 * loops set what they depend on again in each pass.
 */
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "game/flow/FlowTexts.h"
#include "game/services/AchievementRegistry.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/StateTexts.h"
#include "script_api/audio/Audio.h"
#include "script_api/time/Time.h"
#include "support/LifecycleFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using services_test::ScriptedService;
using ::testing::ElementsAre;
namespace api = OxlenEngine;

using AppLifecycleTest = lifecycle_test::LifecycleTest;

TEST_F(AppLifecycleTest, TheStartRunsInitialiseFetchSetUpAndTheRemoteLoadOnlyWhenOfferedThenIsReady)
{
    Awaken();
    const std::string remote(Morrowcart::SceneTexts::kRemoteEmptyLog);
    ScriptedService::slotTexts[-1] = "";
    const std::string store(Morrowcart::SceneTexts::kStoreStartLog);
    // Each back-end coroutine takes three frames; the set-up waits one frame after the children, and the
    // store's start step comes one frame after the achievements, without being waited for. The empty remote
    // save sends the local values out as slot -1, once, and the start waits for it.
    EXPECT_THAT(RunToReady(),
                ElementsAre("1 Initialise", "3 LoadAll", "6 services ready, children 1",
                            "7 RegisterAchievements", "7 LoadSlot -1", "7 achievements", "8 " + store,
                            "10 SaveSlot -1", "10 " + remote,
                            "13 " + std::string(Morrowcart::SceneTexts::kSlotSentLog), "13 ready"));
    EXPECT_FALSE(lifecycle->remoteStateIndicator->get_activeSelf());

    // Two ways to go without the remote load: in the first pass the back end answers false, in the
    // second it answers true but the option flag is set. Neither pass logs LoadSlot, so ready
    // comes at frame 7 instead of 13, one frame before the store's start step.
    for (const bool offered : {false, true})
    {
        SCOPED_TRACE(offered);
        Awaken();
        ScriptedService::remoteSaveAnswer = offered;
        // The set-up's store load reads the option back: it is saved.
        Morrowcart::GameStateStore::OptionFlagB = offered;
        Morrowcart::GameStateStore::SaveOptionFlagB(false);
        EXPECT_THAT(RunToReady(),
                    ElementsAre("1 Initialise", "3 LoadAll", "6 services ready, children 1",
                                "7 RegisterAchievements", "7 achievements", "7 ready", "8 " + store));
    }
}

TEST_F(AppLifecycleTest, TheStoreStartStepStoresTheMissingOptionsAsFalseOrZeroAndSavesOnlyThen)
{
    using Morrowcart::PersistenceStore;
    namespace Keys = Morrowcart::StateTexts;
    struct Case
    {
        const char* save;
        // Keys deleted after every option has been given a value.
        std::vector<std::string_view> missing;
        // SaveAll lines expected: one for the whole step, even with two keys missing.
        size_t saves;
    };
    const Case cases[] = {
        {"missing two keys", {Keys::kInputSchemeBKey, Keys::kToggleOptionKey}, 1},
        {"full", {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.save);
        Awaken();
        // Values left by the case before would otherwise hide a missing key.
        PersistenceStore::ClearValues();
        // The options start as true and the schemes as non-zero, so a default of false or 0 can't
        // be mistaken for a kept value.
        for (const std::string_view key :
             {Keys::kOptionFlagBKey, Keys::kOptionFlagCKey, Keys::kToggleOptionKey, Keys::kStoreFlagAKey})
            PersistenceStore::SetBool(key, true);
        PersistenceStore::SetInt(Keys::kInputSchemeAKey, 2);
        PersistenceStore::SetInt(Keys::kInputSchemeBKey, 3);
        for (const std::string_view key : c.missing)
            PersistenceStore::DeleteKey(key);
        // The writes above are the test's own. With the mark cleared, a save can come only from
        // what the step itself stores.
        PersistenceStore::SetDirty(false);
        // Takes away the lines logged so far, so that only the step's saves are counted.
        TakeLog();
        ReportCapture reports;
        reports.Ignore(" refused: it does not end with the end marker",
                       "the scripted back end's save text is no save file");
        // Runs the step by itself, without the start sequence around it.
        lifecycle->StartCoroutine(api::EnumeratorOf(lifecycle->StoreStartRoutine()));
        RunFrames(6);
        EXPECT_TRUE(reports.ExpectTexts(ElementsAre(std::string(Morrowcart::SceneTexts::kStoreStartLog))));
        const std::vector<std::string> log = TakeLog();
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& line) { return line.starts_with("SaveAll"); }),
                  c.saves);
        EXPECT_EQ(PersistenceStore::GetInt(Keys::kInputSchemeAKey), 2);
        // The second scheme was set to 3: it stays 3 in the full case and becomes 0 where its key
        // was deleted.
        EXPECT_EQ(PersistenceStore::GetInt(Keys::kInputSchemeBKey), c.missing.empty() ? 3 : 0);
        EXPECT_EQ(PersistenceStore::GetBool(Keys::kToggleOptionKey), c.missing.empty());
        EXPECT_TRUE(PersistenceStore::GetBool(Keys::kStoreFlagAKey));
        // The key must be there in both cases: a missing option is stored as false, not merely
        // read as false.
        EXPECT_TRUE(PersistenceStore::HasKey(Keys::kToggleOptionKey));
    }
}

TEST_F(AppLifecycleTest, PauseKeepsTheScaleResumeRestoresItAndNestedPausesLeaveZero)
{
    Awaken();
    // Set by hand in place of running the start, since Pause does nothing until the object is
    // ready.
    lifecycle->ready = true;
    ReportCapture reports;
    api::Time::set_timeScale(0.5f);
    lifecycle->Pause();
    EXPECT_EQ(api::Time::get_timeScale(), 0.0f);
    lifecycle->Resume();
    EXPECT_EQ(api::Time::get_timeScale(), 0.5f);
    lifecycle->Pause();
    // This Pause finds the scale already at 0, and the one Resume after it leaves 0, not the
    // earlier 0.5.
    lifecycle->Pause();
    lifecycle->Resume();
    EXPECT_EQ(api::Time::get_timeScale(), 0.0f);
    // One report for each of the five calls, the nested Pause included.
    EXPECT_TRUE(reports.ExpectReportCount(5));
}

TEST_F(AppLifecycleTest, NoPauseBeforeReadyOrInTheExcludedScenesOrInTheMenuUnlessScripted)
{
    Awaken();
    struct Case
    {
        bool ready;
        const char* level;
        bool scriptedRun;
        bool pauses;
    };
    // The first two rows differ only in ready and the last two only in the scripted run, so each
    // pair shows one condition at work.
    for (const Case& c : {Case{false, "Hub", false, false}, Case{true, "Hub", false, true},
                          Case{true, "Arcade", false, false}, Case{true, "Boot", false, false},
                          Case{true, "Intro", false, false}, Case{true, "Menu", false, false},
                          Case{true, "Menu", true, true}})
    {
        SCOPED_TRACE(std::string(c.level) + (c.ready ? " ready" : "") + (c.scriptedRun ? " scripted" : ""));
        lifecycle->ready = c.ready;
        InScene(c.level);
        Morrowcart::GameStateStore::ScriptedRun = c.scriptedRun;
        // A case that pauses leaves the scale at 0; without this, the next case would seem to
        // pause as well.
        api::Time::set_timeScale(1.0f);
        ReportCapture reports;
        lifecycle->Pause();
        EXPECT_EQ(api::Time::get_timeScale(), c.pauses ? 0.0f : 1.0f);
        // A refused Pause is silent, so the count also tells whether it was taken.
        EXPECT_TRUE(reports.ExpectReportCount(c.pauses ? 1u : 0u));
    }
}

TEST_F(AppLifecycleTest, TheWindowLosingFocusPausesAndRegainingItResumesWithTheResumePrompt)
{
    Awaken();
    lifecycle->ready = true;
    Morrowcart::GameStateStore::EnsureMembers();
    ASSERT_TRUE(Morrowcart::GameStateStore::IsLeaderAlive());
    // Music that plays on through both changes, heard through the capture output.
    StartAudio();
    // The level of the clip, so the loudest sample of a block is about 0.5 when the music is heard
    // and 0 when it is silenced.
    constexpr float kMusicLevel = 0.5f;
    auto* music = NewComponent<api::AudioSource>("Music");
    music->set_clip(static_cast<api::AudioClip*>(
        GetOrCreateScriptingWrapper(audio->MakeClip("Music", 10.0f, kMusicLevel))));
    music->Play();
    // Each call pulls a further 1024 from the mix, so it shows the state at the time of the call.
    const auto loudestNextBlock = [this] { return CaptureAudio::Loudest(audio->Pull(1024)); };
    ReportCapture reports;
    reports.IgnoreMode(kReportScriptLog, "the game logs its steps; the test reads those it checks");
    RunFrames(1);
    EXPECT_NEAR(loudestNextBlock(), kMusicLevel, 1e-3f);
    // This only queues the event; the frame that follows delivers it, so the checks must come
    // after that frame.
    PlayerQueueApplicationPaused();
    RunFrames(1);
    EXPECT_EQ(api::Time::get_timeScale(), 0.0f);
    EXPECT_FALSE(controller->resumePrompt->get_activeSelf());
    EXPECT_TRUE(audio->Manager().GetListenerPause());
    EXPECT_EQ(loudestNextBlock(), 0.0f) << "the listener's pause silences the mix";
    // The source still counts as playing while the listener is paused, which is why the music is
    // heard again later without another Play.
    EXPECT_TRUE(music->get_isPlaying());
    PlayerQueueApplicationResumed();
    RunFrames(1);
    EXPECT_EQ(api::Time::get_timeScale(), 1.0f);
    EXPECT_TRUE(controller->resumePrompt->get_activeSelf());
    EXPECT_FALSE(audio->Manager().GetListenerPause());
    EXPECT_NEAR(loudestNextBlock(), kMusicLevel, 1e-3f);
    std::vector<std::string> lines;
    for (const ReportCapture::Report& report : reports.Reports())
        lines.push_back(report.text);
    // Script logs are ignored by the capture but still recorded, so their order can be checked:
    // the scale before the audio each time, and the prompt last.
    EXPECT_THAT(lines,
                ElementsAre(Morrowcart::SceneTexts::kPauseLog, Morrowcart::SceneTexts::kPauseAudioLog,
                            Morrowcart::SceneTexts::kResumeLog, Morrowcart::SceneTexts::kResumeAudioLog,
                            Morrowcart::SceneTexts::kResumePromptLog));
}

TEST_F(AppLifecycleTest, ARegistryErrorBecomesOneLineAndTheFailureValue)
{
    Awaken();
    // Before its first load the registry holds no counts: a count is the key-not-found error.
    lifecycle->achievements = script_runtime::New<Morrowcart::AchievementRegistry>();
    lifecycle->achievements->Construct();
    ReportCapture reports;
    // The error doesn't reach the caller: the answer is 0, and the one report joins the guard's
    // text, the key 3, the separator and the exception's message.
    EXPECT_EQ(lifecycle->GetStatValue(3), 0);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Morrowcart::SceneTexts::kGuardCount) + "3" +
                                             std::string(Morrowcart::SceneTexts::kGuardSeparator) +
                                             "The given key was not present in the dictionary.");
    // With no value to return, the failed call shows only as a second report.
    lifecycle->AdvanceAchievement(3);
    EXPECT_TRUE(reports.ExpectReportCount(2));

    // A null registry is guarded like an empty one. The caller gets a record to read, not null,
    // with key 0 instead of the 2 asked for.
    lifecycle->achievements = nullptr;
    Morrowcart::AchievementRecord* record = lifecycle->GetAchievementRecord(2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->key, 0);
    EXPECT_EQ(record->target, 0);
    EXPECT_TRUE(reports.ExpectReportCount(3));
}

TEST_F(AppLifecycleTest, AfterCleanupThereIsNoInstanceAndAskingLogs)
{
    // An old object ending after its successor woke leaves the successor the instance.
    Morrowcart::AppLifecycle* old = Awaken();
    Morrowcart::AppLifecycle* successor = Awaken();
    old->Cleanup();
    EXPECT_EQ(Morrowcart::AppLifecycle::get_Instance(), successor);
    // The fixture's pointer is the object woken last, the successor, so this cleanup does clear
    // the instance.
    lifecycle->Cleanup();
    // Begun only now, so that the single report counted is the one from asking for the instance.
    ReportCapture reports;
    EXPECT_EQ(Morrowcart::AppLifecycle::get_Instance(), nullptr);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::StateTexts::kNoLifecycleLog);
    // Cleanup also lets go of the prefab list, while the object itself can still be read.
    EXPECT_EQ(lifecycle->childPrefabs, nullptr);
}
} // namespace
