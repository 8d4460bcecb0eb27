/*
 * Runs the social platform service behind the facade against an in-memory game service and checks
 * both ends: what reaches the service, and what comes back as achievement counts, queued popups
 * and score callbacks. The fixture builds the life cycle, registry, avatar list and service once
 * per test. A test that needs a game service configures it and signs in before it reports
 * anything. Requests are answered on another thread, so the tests step frames through one helper
 * that waits for that thread before reading results. Much of the state is static or process-wide,
 * so set-up and tear-down both reset it.
 */
#include "Platform/GameKit/GKLocalPlayer.h"
#include "Platform/GameKit/GameServiceRequest.h"
#include "Platform/GameKit/GameServiceSettings.h"
#include "Platform/UIKit/UIViewController.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/player/services/ScriptBindingServices.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/platform_gamekit/InMemoryGameService.h"
#include "artifacts/generated/common/runtime/GameCenterCallbacks.h"
#include "artifacts/generated/common/runtime/GameCenterLayer.h"
#include "game/flow/AppLifecycle.h"
#include "game/screens/AvatarList.h"
#include "game/services/AchievementRegistry.h"
#include "game/services/PlatformServices.h"
#include "game/services/ServiceTexts.h"
#include "game/services/SocialPlatformService.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/social/GameCenterPlatform.h"
#include "script_api/social/SocialBackend.h"
#include "support/ServicesFixture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace SocialTexts = Morrowcart::ServiceTexts;
using Facade = Morrowcart::PlatformServices;

// Shared by Alice's record and the service settings, so that the player signed in is the one whose
// achievements ServicePercent reads.
constexpr const char* kSocialPlayerKey = "social-key-9d21";

// The score results the tests receive, as "<value> <rank>" or "none".
struct ScoreListener : ScriptingObject
{
    // Static because ScoreResults makes a new listener per call and hands back only the delegate.
    // It outlives a test, so SetUp clears it.
    static inline std::vector<std::string> heard;

    void OnResult(Morrowcart::IScoreResult* result)
    {
        if (result == nullptr)
        {
            heard.push_back("none");
            return;
        }
        // The cast is unchecked: the result passed in must really be a ScoreResult object.
        auto* score = reinterpret_cast<Morrowcart::ScoreResult*>(result);
        heard.push_back(std::to_string(score->get_EntryValueA()) + " " +
                        std::to_string(score->get_EntryValueB()));
    }
};

void RegisterSocialServiceTestClasses(script_runtime::ImageBuilder& image)
{
    // ScoreResults looks the method up by this registered name, so the two strings must stay the
    // same.
    image.Class<ScoreListener, ScriptingObject>("", "ScoreListener")
        .Method<&ScoreListener::OnResult>("OnResult");
}

// The social back end as the facade's service, over the loopback game service when the test configures it,
// with an app life cycle holding a loaded registry and a busy avatar list that queues the popups asked for.
class SocialPlatformServiceTest : public ServicesTest
{
protected:
    SocialPlatformServiceTest() : ServicesTest(&RegisterSocialServiceTestClasses) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        m_Reports.emplace();
        m_Reports->IgnoreMode(kReportScriptLog, "the registry and the back end log their steps");
        m_Reports->Console().Ignore("Looking for ", "the Game Center layer traces its cache lookups");
        game_center::StartGameCenterCallbacks();
        game_center::ForgetGameCenterLayer();
        GKLocalPlayer::LocalPlayer()->ForgetSignIn();
        m_Window.SetRootViewController(&m_Root);
        m_Window.MakeKeyAndVisible();
        ScoreListener::heard.clear();

        Morrowcart::AppLifecycle::InitializeStatics();
        lifecycle = NewComponent<Morrowcart::AppLifecycle>("App");
        // Stops whatever the life cycle has already started, so that the frames a test runs
        // advance only the work it began itself.
        lifecycle->StopAllCoroutines();
        m_Social = NewComponent<Morrowcart::SocialPlatformService>("social");
        // The service has to be in place before the registry is registered through the facade
        // below.
        Facade::service = Morrowcart::AsPlatformService(m_Social);
        lifecycle->achievements = script_runtime::New<Morrowcart::AchievementRegistry>();
        lifecycle->achievements->Construct();
        Facade::RegisterAchievements(lifecycle->achievements);
        lifecycle->achievements->Load(false);
        avatars = script_runtime::New<Morrowcart::AvatarList>();
        avatars->Construct();
        avatars->currentStage = 0;
        Morrowcart::AvatarList::Instance = avatars;
    }
    void TearDown() override
    {
        // A completion handler still running reads the instances cleared below.
        WaitForGameKitQueue();
        // These statics outlive the fixture and would be left pointing at this test's objects.
        Morrowcart::AvatarList::Instance = nullptr;
        Morrowcart::AppLifecycle::Instance = nullptr;
        GKLocalPlayer::LocalPlayer()->ForgetSignIn();
        // Takes the loopback service out of the process-wide settings before the fixture's own
        // service object goes. The next test then starts without one unless it calls UseService.
        ConfigureGameService(GameServiceSettings{});
        // The queued completion handlers run out first, then the layer is forgotten.
        game_center::StopGameCenterCallbacks();
        game_center::ForgetGameCenterLayer();
        m_Reports.reset();
        ServicesTest::TearDown();
    }

    // Call this before SignIn. Bob is there as a second player with scores; the settings carry
    // Alice's key.
    void UseService()
    {
        service.AddPlayer({"G:alice", "Alice", kSocialPlayerKey, false, {}, {}});
        service.AddPlayer({"G:bob", "Bob", "", false, {}, {}});
        ConfigureGameService(service.Settings(kSocialPlayerKey));
    }

    // Player-loop frames, each with a turn of the main run loop and one social answer handed over, until the
    // condition holds. The answers delivered at once run on the GameKit queue's thread: the condition reads
    // what they wrote once the queue has run out (only a turn of the main run loop queues more).
    bool FramesUntil(const std::function<bool()>& condition)
    {
        return RunMainLoopUntil(
            [&]
            {
                // Waiting for the queue comes last, right before the condition: the conditions
                // read plain vectors and counts that a handler on the queue's thread may still be
                // writing.
                RunFrames(1);
                ServiceSlot<ScriptBindingServices>::Get()->HandOverSocialReport();
                WaitForGameKitQueue();
                return condition();
            });
    }

    // Initialise's two steps, then frames until the player is signed in and the platform's achievements are
    // read back.
    bool SignIn()
    {
        // The enumerator is stepped by hand, not started as a coroutine, so both steps are done
        // before the first frame runs.
        script_runtime::ScriptEnumerator* start = m_Social->Initialise(nullptr).GetEnumerator();
        start->MoveNext();
        start->MoveNext();
        // The second wait begins only once the first succeeded. Achievement reports use the same
        // path as the load, so a count above zero proves a load only because nothing has been
        // reported yet.
        return FramesUntil([] { return OxlenEngine::SocialApi::get_localUser()->get_authenticated(); }) &&
               FramesUntil([this] { return ExchangeCount("/v1/achievements") > 0; });
    }

    // Compares whole paths: a request to "/v1/scores/query" does not count for "/v1/scores".
    size_t ExchangeCount(const std::string& path)
    {
        size_t count = 0;
        for (const HttpExchange& exchange : service.Exchanges())
            count += exchange.path == path ? 1 : 0;
        return count;
    }

    // Returns -1 when the service holds no record for the identifier. That differs from a reported
    // 0 %, so waiting for a value of at least 0 means waiting for the first report to arrive.
    double ServicePercent(const char* identifier)
    {
        for (const auto& achievement : service.AchievementsOf("G:alice"))
            if (achievement.identifier == identifier)
                return achievement.percentComplete;
        return -1.0;
    }

    // Returns a reference into the registry's live array, indexed by the achievement key. Tests
    // assign through it to put a count just below its target.
    int32_t& CountOf(int32_t key) { return (*lifecycle->achievements->counts)[static_cast<size_t>(key)]; }
    Morrowcart::AchievementRecord* Record(int32_t key) { return lifecycle->achievements->GetRecord(key); }

    // Keys in queue order. The queue may still be null when no popup has been asked for, which
    // gives an empty list.
    std::vector<int32_t> QueuedPopups() const
    {
        std::vector<int32_t> keys;
        for (int32_t i = 0; avatars->queue != nullptr && i < avatars->queue->GetCount(); ++i)
            keys.push_back((*avatars->queue)[i]->value);
        return keys;
    }

    static Morrowcart::ScoreResultCallback* ScoreResults()
    {
        return static_cast<Morrowcart::ScoreResultCallback*>(OxlenEngine::Delegate::Create(
            script_runtime::ClassOf<Morrowcart::ScoreResultCallback>(), script_runtime::New<ScoreListener>(),
            ScriptingClassFindMethod(script_runtime::ClassOf<ScoreListener>(), "OnResult", -1)));
    }

    // Optional so that the capture can start after the base set-up and end before the base
    // tear-down.
    std::optional<ReportCapture> m_Reports;
    // One per test, so the recorded exchanges start out empty.
    InMemoryGameService service;
    UIWindow m_Window{CGRect{}};
    UIViewController m_Root;
    Morrowcart::SocialPlatformService* m_Social = nullptr;
    Morrowcart::AppLifecycle* lifecycle = nullptr;
    Morrowcart::AvatarList* avatars = nullptr;
};

TEST_F(SocialPlatformServiceTest, InitialiseIsReadyOnTheSecondFrameSignedInOrNot)
{
    for (const bool withService : {true, false})
    {
        if (withService)
            UseService();
        script_runtime::ScriptEnumerator* start = m_Social->Initialise(DoneListener("ready")).GetEnumerator();
        // The first step must leave the callback uncalled; the second both ends the enumerator and
        // calls it. Neither waits for the sign-in, which completes in later frames.
        EXPECT_TRUE(start->MoveNext());
        EXPECT_THAT(TakeLog(), ::testing::IsEmpty());
        EXPECT_FALSE(start->MoveNext());
        EXPECT_THAT(TakeLog(), ::testing::ElementsAre("ready: done"));
        if (withService)
            EXPECT_TRUE(
                FramesUntil([] { return OxlenEngine::SocialApi::get_localUser()->get_authenticated(); }));
        else
            RunFrames(3);
        // Without a service there is no event to wait for, so three frames give a wrong sign-in
        // the chance to show before this check.
        EXPECT_EQ(OxlenEngine::SocialApi::get_localUser()->get_authenticated(), withService);
        // The second pass must start signed out. The sign-in is remembered in several places, the
        // script platform's static local user among them, and each is reset here.
        GKLocalPlayer::LocalPlayer()->ForgetSignIn();
        ConfigureGameService(GameServiceSettings{});
        game_center::ForgetGameCenterLayer();
        OxlenEngine::SocialPlatforms::GameCenter::GameCenterPlatform::m_LocalUser = nullptr;
    }
}

TEST_F(SocialPlatformServiceTest, ProgressGoesOutInPercentAndComesBackAsCounts)
{
    UseService();
    ASSERT_TRUE(SignIn());
    // Key 0 has a target of 30, so a count of 15 goes out as 15 / 30 = 50 %.
    Facade::ReportAchievementProgress(Record(0), 15);
    ASSERT_TRUE(FramesUntil([this] { return ServicePercent("morrowcart.trail_blazer") >= 0.0; }));
    EXPECT_EQ(ServicePercent("morrowcart.trail_blazer"), 50.0);
    Facade::ReportAchievementProgress(Record(1), 250);
    Facade::UnlockAchievement(Record(2));
    ASSERT_TRUE(FramesUntil([this] { return ServicePercent("morrowcart.first_stop") >= 0.0; }));
    ASSERT_TRUE(FramesUntil([this] { return ServicePercent("morrowcart.long_haul") >= 0.0; }));
    EXPECT_EQ(ServicePercent("morrowcart.first_stop"), 100.0);
    // Only the unlock of key 2 queued a popup; the two progress reports did not.
    EXPECT_THAT(QueuedPopups(), ::testing::ElementsAre(2));

    // Read back after a sign-in: 100 % sets the target, 50 % of key 1's 500 sets 250.
    Facade::UnlockAchievement(Record(0));
    ASSERT_TRUE(FramesUntil([this] { return ServicePercent("morrowcart.trail_blazer") == 100.0; }));
    // Taken after key 0's report has arrived, so a higher count at the end comes from the load
    // that OnAuthenticated starts.
    const size_t loads = ExchangeCount("/v1/achievements");
    m_Social->OnAuthenticated(true);
    ASSERT_TRUE(FramesUntil([&] { return CountOf(1) == 250; }));
    EXPECT_EQ(CountOf(0), Record(0)->target);
    EXPECT_EQ(CountOf(2), Record(2)->target);
    EXPECT_GT(ExchangeCount("/v1/achievements"), loads);
}

TEST_F(SocialPlatformServiceTest, AFailedCompletionReportStillAsksForThePopup)
{
    UseService();
    ASSERT_TRUE(SignIn());
    // Scripted only after the sign-in, whose own load uses this path and would otherwise get the
    // 500.
    service.ScriptAnswer("/v1/achievements", 500, "{}");
    Facade::UnlockAchievement(Record(5));
    // Checked before any frame runs: the popup does not wait for the service's answer.
    EXPECT_THAT(QueuedPopups(), ::testing::ElementsAre(5));
    RunFrames(3);
    // -1 means the service stored nothing from the failed report.
    EXPECT_EQ(ServicePercent("morrowcart.full_party"), -1.0);
}

TEST_F(SocialPlatformServiceTest, UnlockedAtTheTargetAndIdentifiersCompareAsStrings)
{
    // The boundary from both sides: the target is 30, so 29 is still locked and 30 is unlocked.
    CountOf(0) = 29;
    EXPECT_FALSE(Facade::IsAchievementUnlocked(Record(0)));
    CountOf(0) = 30;
    EXPECT_TRUE(Facade::IsAchievementUnlocked(Record(0)));
    EXPECT_TRUE(Facade::IdentifiersMatch(nullptr, nullptr));
    EXPECT_TRUE(Facade::IdentifiersMatch(S("morrowcart.lucky"), S("morrowcart.lucky")));
    EXPECT_FALSE(Facade::IdentifiersMatch(S("morrowcart.lucky"), nullptr));
    // An object that is not a string raises the cast error instead of comparing as different.
    EXPECT_EQ(RaisedBy([&] { Facade::IdentifiersMatch(S("morrowcart.lucky"), m_Social); }),
              "System.InvalidCastException");
    for (int32_t key = 0; key < Morrowcart::kAchievementCount; ++key)
        EXPECT_EQ(Text(Record(key)->identifier), SocialTexts::kSocialAchievementIdentifiers[key]) << key;
}

TEST_F(SocialPlatformServiceTest, AScorePostHandsThePlayersEntryOnOrFailsAfterTheLoad)
{
    UseService();
    // Bob's 90 beats the 70 posted below. On the whole board the player would be second; the
    // expected rank of 1 shows that only the player's own entry was asked for.
    service.AddScore("board", "G:bob", 90, 10.0);
    ASSERT_TRUE(SignIn());
    // The entry is read for the player alone: the player's place among the players asked for.
    m_Social->StartCoroutine(OxlenEngine::EnumeratorOf(
        m_Social->ReportScore(S("board"), 70, ScoreResults(), TextListener("failed"))));
    ASSERT_TRUE(FramesUntil([] { return !ScoreListener::heard.empty(); }));
    EXPECT_THAT(ScoreListener::heard, ::testing::ElementsAre("70 1"));
    EXPECT_THAT(TakeLog(), ::testing::IsEmpty());

    // Fails the post alone: the query has its own path and is still answered.
    service.ScriptAnswer("/v1/scores", 500, "{}");
    const size_t queries = ExchangeCount("/v1/scores/query");
    m_Social->StartCoroutine(OxlenEngine::EnumeratorOf(
        m_Social->ReportScore(S("board"), 80, ScoreResults(), TextListener("failed"))));
    ASSERT_TRUE(FramesUntil([] { return !Log().empty(); }));
    EXPECT_THAT(TakeLog(), ::testing::ElementsAre(std::string("failed: ") +
                                                  std::string(SocialTexts::kSocialScoreFailed)));
    // One more query although the post failed: the failure is told only after the load has been
    // made.
    EXPECT_EQ(ExchangeCount("/v1/scores/query"), queries + 1);
    EXPECT_THAT(ScoreListener::heard, ::testing::ElementsAre("70 1"));
}

TEST_F(SocialPlatformServiceTest, AnAchievementReachedInPlayReachesTheServiceWithItsPopup)
{
    UseService();
    ASSERT_TRUE(SignIn());
    CountOf(0) = 29;
    // One step from 29 to the target of 30. The life cycle itself must then report 100 % and ask
    // for the popup, with no facade call from the test.
    lifecycle->AdvanceAchievement(0);
    EXPECT_EQ(CountOf(0), 30);
    EXPECT_THAT(QueuedPopups(), ::testing::ElementsAre(0));
    ASSERT_TRUE(FramesUntil([this] { return ServicePercent("morrowcart.trail_blazer") >= 0.0; }));
    EXPECT_EQ(ServicePercent("morrowcart.trail_blazer"), 100.0);
}

// A platform answering no list at all loads no achievement, as an empty list does; only the missing list is
// warned about.
TEST_F(SocialPlatformServiceTest, ANullAchievementListLoadsNothingAndWarns)
{
    // A count that neither the empty nor the missing list may change.
    CountOf(1) = 7;
    auto* empty = static_cast<ScriptingArrayOf<OxlenEngine::SocialPlatforms::SocialAchievement*>*>(
        script_runtime::AllocateArray(
            script_runtime::ClassOf<OxlenEngine::SocialPlatforms::SocialAchievement>(), 0));
    m_Social->OnAchievementsLoaded(empty);
    REJECTS(*m_Reports, m_Social->OnAchievementsLoaded(nullptr),
            std::string(SocialTexts::kSocialNoAchievementsLog), CountOf(1));
    EXPECT_EQ(CountOf(1), 7);
}

TEST_F(SocialPlatformServiceTest, WithoutAGameServiceNothingIsSentAndPlayGoesOn)
{
    script_runtime::ScriptEnumerator* start = m_Social->Initialise(nullptr).GetEnumerator();
    start->MoveNext();
    start->MoveNext();
    RunFrames(3);
    CountOf(0) = 29;
    lifecycle->AdvanceAchievement(0);
    EXPECT_EQ(CountOf(0), 30);
    EXPECT_THAT(QueuedPopups(), ::testing::ElementsAre(0));
    RunFrames(3);
    // The frames before this give a late request time to appear. The in-memory service exists but
    // was never configured, so it must have seen nothing.
    EXPECT_TRUE(service.Exchanges().empty());
    EXPECT_FALSE(OxlenEngine::SocialApi::get_localUser()->get_authenticated());
}

// The player's quit waits for the completion handlers on the GameKit queue: its clean-up then destroys the
// objects and stops the script runtime they call into.
TEST_F(SocialPlatformServiceTest, ThePlayersQuitWaitsForTheGameKitQueuesHandlers)
{
    // Atomic because the handler sets it on the queue's thread while this thread reads it.
    std::atomic<bool> handled{false};
    RunOnGameKitQueue(
        [&handled]
        {
            // Long enough that a quit which did not wait would return with the flag still false.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            handled = true;
        });
    GetGlobalCallbacks().Run(kPlayerQuitCallbacks);
    EXPECT_TRUE(handled);
}
} // namespace
