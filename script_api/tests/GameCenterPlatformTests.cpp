/*
 * Tests the Game Center platform and the social facade in front of it by calling them as script
 * code would and comparing the callback answers with expected text. Listener objects and a
 * recording platform append a short note for each answer or slot call to one shared list, which
 * the tests read back in order. Tests that need a signed-in player configure the in-memory
 * service, sign in through the platform and then turn the main run loop until enough notes have
 * arrived. The platform, its callbacks and the local player keep state outside the fixture, so
 * setup and teardown both reset it.
 */
#include "Platform/GameKit/GKLocalPlayer.h"
#include "Platform/GameKit/GameServiceRequest.h"
#include "Platform/GameKit/GameServiceSettings.h"
#include "Platform/UIKit/UIViewController.h"
#include "Platform/UIKit/UIWindow.h"
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/player/services/ScriptBindingServices.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/platform_gamekit/InMemoryGameService.h"
#include "Runtime/textures/Texture2D.h"
#include "artifacts/generated/common/runtime/GameCenterCallbacks.h"
#include "artifacts/generated/common/runtime/GameCenterLayer.h"
#include "script_api/social/GameCenterPlatform.h"
#include "script_api/social/SocialBackend.h"
#include "script_api/social/SocialObjects.h"
#include "script_api/social/SocialTexts.h"
#include "script_api/textures/Textures.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace social = OxlenEngine::SocialPlatforms;
namespace gc = OxlenEngine::SocialPlatforms::GameCenter;

// Goes both into Alice's record and into the settings made in UseService. That shared value ties
// the sign-in to Alice, whom the tests then expect as the local user.
constexpr const char* kPlayerKey = "player-key-51c0";

// Shared by the listeners, the recording platform and the tests. Waits count its total size, so a
// test that doesn't clear it between requests must ask for the running total, not for the number
// of new answers.
std::vector<std::string> g_SocialHeard;

// Gives a null script string a visible form, so a missing text shows up as a mismatch in a
// comparison instead of reaching the conversion.
std::string TextOrNull(ScriptingString* text)
{
    return text != nullptr ? script_runtime::StringToUtf8(text) : "null";
}

ScriptingString* Str(const char* text)
{
    return script_runtime::NewStringFromUtf8(text);
}

// The callbacks' target: each answer noted as "<tag>:<answer>".
struct SocialListener : ScriptingObject
{
    // Tells listeners apart in the shared list. With tag 4 and an array of one achievement, the
    // note reads "4:1 achievements".
    int32_t tag;

    void OnBool(bool value)
    {
        g_SocialHeard.push_back(std::to_string(tag) + ":" + (value ? "true" : "false"));
    }
    // Reads the length without a null test, so the answer has to be an array even when there is
    // nothing to list. An empty result arrives with length zero and gives "1:0 achievements".
    void OnAchievements(ScriptingArrayOf<social::SocialAchievement*>* achievements)
    {
        g_SocialHeard.push_back(std::to_string(tag) + ":" + std::to_string(achievements->length) +
                                " achievements");
    }
    void OnDescriptions(ScriptingArrayOf<social::SocialAchievementDescription*>* descriptions)
    {
        g_SocialHeard.push_back(std::to_string(tag) + ":" + std::to_string(descriptions->length) +
                                " descriptions");
    }
};

// A platform of its own that notes each slot it is asked for with its arguments.
struct RecordingPlatform : ScriptingObject
{
    // Returning null is enough here because the facade test ignores the result and checks only the
    // note "0".
    social::SocialLocalUser* get_localUser()
    {
        g_SocialHeard.push_back("0");
        return nullptr;
    }
    // The progress is written with std::to_string, which prints six decimals, so 50.0 is noted as
    // "50.000000". The last word records whether a callback came through, not which one.
    void ReportProgress(ScriptingString* id, double progress, social::SocialBoolCallback* callback)
    {
        g_SocialHeard.push_back("1 " + TextOrNull(id) + " " + std::to_string(progress) +
                                (callback != nullptr ? " callback" : " none"));
    }
    void LoadAchievementDescriptions(social::SocialDescriptionsCallback* callback)
    {
        g_SocialHeard.push_back(std::string("2") + (callback != nullptr ? " callback" : " none"));
    }
    // Takes the score as 64 bits and notes it in full. The callback is left out of the note,
    // unlike in ReportProgress.
    void ReportScore(int64_t score, ScriptingString* board, social::SocialBoolCallback*)
    {
        g_SocialHeard.push_back("3 " + std::to_string(score) + " " + TextOrNull(board));
    }
    social::SocialLeaderboard* CreateLeaderboard()
    {
        g_SocialHeard.push_back("4");
        return nullptr;
    }
    void ShowAchievementsUI() { g_SocialHeard.push_back("5"); }
    void Authenticate(social::SocialLocalUser*, social::SocialBoolCallback*) { g_SocialHeard.push_back("6"); }
    void LoadAchievements(social::SocialAchievementsCallback*) { g_SocialHeard.push_back("7"); }
    void LoadScores(ScriptingObject*, social::SocialBoolCallback*) { g_SocialHeard.push_back("8"); }
};

// An object implementing no platform slots.
struct NoPlatform : ScriptingObject
{
};

// Handed to the runtime through TestImages. The method names registered here are the strings that
// Listen looks up, so a renamed method must change in both places.
void RegisterSocialListeners(script_runtime::ImageBuilder& image)
{
    image.Class<SocialListener, ScriptingObject>("Tests", "SocialListener")
        .Field<&SocialListener::tag>("tag")
        .Method<&SocialListener::OnBool>("OnBool")
        .Method<&SocialListener::OnAchievements>("OnAchievements")
        .Method<&SocialListener::OnDescriptions>("OnDescriptions");
    auto platform = image.Class<RecordingPlatform, ScriptingObject>("Tests", "RecordingPlatform");
    // Adds the platform slots to the recording class, which lets the facade reach it as an
    // ISocialBackend. NoPlatform is registered without this step and serves as the counterexample.
    social::RegisterSocialBackendClass(platform);
    image.Class<NoPlatform, ScriptingObject>("Tests", "NoPlatform");
}

class GameCenterPlatformTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the steps after it build on the environment it sets
        // up. TearDown mirrors this by calling the base last.
        EngineObjectTest::SetUp();
        MakeAwakeManager();
        game_center::StartGameCenterCallbacks();
        game_center::ForgetGameCenterLayer();
        // The local player is one shared instance, so a sign-in left by an earlier test would make
        // the platform look authenticated in tests that expect a refusal.
        GKLocalPlayer::LocalPlayer()->ForgetSignIn();
        g_SocialHeard.clear();
        m_Window.SetRootViewController(&m_Root);
        m_Window.MakeKeyAndVisible();
    }
    void TearDown() override
    {
        GKLocalPlayer::LocalPlayer()->ForgetSignIn();
        // Puts default settings back so that the next test starts without this fixture's service.
        // Tests of the signed-out path rely on that, since they never call UseService.
        ConfigureGameService(GameServiceSettings{});
        game_center::ForgetGameCenterLayer();
        game_center::StopGameCenterCallbacks();
        EngineObjectTest::TearDown();
    }
    void RegisterFurtherClasses() override
    {
        // The texture classes are added because the user profiles built in these tests carry a
        // Texture2D image.
        EngineObjectTest::RegisterFurtherClasses();
        RegisterTextureClass();
        RegisterTexture2DClass();
    }
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"SocialListeners.dll", &RegisterSocialListeners}};
    }

    // Has to run before SignIn, and a test that skips it stays signed out. Scores and titles can
    // still be added to the service afterwards, as the leaderboard test does.
    void UseService()
    {
        service.AddPlayer({"G:alice", "Alice", kPlayerKey, false, {"G:bob"}, {}});
        service.AddPlayer({"G:bob", "Bob", "", false, {}, {}});
        service.AddPlayer({"G:cleo", "Cleo", "", false, {}, {}});
        ConfigureGameService(service.Settings(kPlayerKey));
    }

    // Builds a script delegate of the requested type on a fresh listener. The method is found by
    // name and the result is cast without a check, so the caller must pair the callback type with
    // the matching method, for example SocialBoolCallback with "OnBool".
    template <typename Callback> static Callback* Listen(int32_t tag, const char* method)
    {
        auto* listener = script_runtime::New<SocialListener>();
        listener->tag = tag;
        return static_cast<Callback*>(OxlenEngine::Delegate::Create(
            script_runtime::ClassOf<Callback>(), listener,
            ScriptingClassFindMethod(script_runtime::ClassOf<SocialListener>(), method, -1)));
    }

    // Selects the active platform, which is created as a Game Center platform when none is set.
    // The casts don't check the class, so no other platform may be active when this is called. The
    // facade test therefore clears its own instance before it ends.
    static gc::GameCenterPlatform* Platform()
    {
        return static_cast<gc::GameCenterPlatform*>(
            static_cast<ScriptingObject*>(social::SelectSocialPlatform()));
    }

    // Turns the main run loop, handing one queued social answer over each turn, until `count` answers
    // arrived. The answers delivered at once run on the GameKit queue's thread: the notes are read once the
    // queue has run out (only a turn of the main run loop queues more).
    static bool FramesUntilHeard(size_t count)
    {
        return RunMainLoopUntil(
            [count]
            {
                ServiceSlot<ScriptBindingServices>::Get()->HandOverSocialReport();
                WaitForGameKitQueue();
                // Tests for at least the count, so extra answers also end the wait. Callers that
                // care about the exact number compare the whole list afterwards.
                return g_SocialHeard.size() >= count;
            });
    }

    // Returns true only if the first answer arrived and was positive. The && keeps back() from
    // being called on an empty list. The notes are cleared before returning, so the caller's own
    // answers are counted from zero.
    bool SignIn(gc::GameCenterPlatform* platform)
    {
        platform->Authenticate(platform->get_localUser(), Listen<social::SocialBoolCallback>(0, "OnBool"));
        const bool answered = FramesUntilHeard(1) && g_SocialHeard.back() == "0:true";
        g_SocialHeard.clear();
        return answered;
    }

    InMemoryGameService service;
    UIWindow m_Window{CGRect{}};
    UIViewController m_Root;
};
} // namespace

TEST_F(GameCenterPlatformTest, WithoutASignInRequestsAnswerAtOnceAndLogEachTime)
{
    gc::GameCenterPlatform* platform = Platform();
    ReportCapture capture;
    platform->LoadAchievements(Listen<social::SocialAchievementsCallback>(1, "OnAchievements"));
    // ExpectReports is given only the messages logged since the previous check, which is how this
    // test shows that a second refused request logs again instead of staying silent.
    EXPECT_TRUE(capture.ExpectReports({social::SocialTexts::kNotAuthenticated}));
    platform->ReportProgress(Str("first.win"), 100.0, Listen<social::SocialBoolCallback>(2, "OnBool"));
    platform->LoadAchievementDescriptions(Listen<social::SocialDescriptionsCallback>(3, "OnDescriptions"));
    EXPECT_FALSE(platform->IsLeaderboardLoading(platform->CreateLeaderboard()));
    EXPECT_TRUE(
        capture.ExpectReports({social::SocialTexts::kNotAuthenticated, social::SocialTexts::kNotAuthenticated,
                               social::SocialTexts::kNotAuthenticated}));
    // No run loop turn comes before this check, so the answers must have been delivered inside the
    // calls themselves. Refused lists come back empty and a refused report comes back false.
    EXPECT_EQ(g_SocialHeard, (std::vector<std::string>{"1:0 achievements", "2:false", "3:0 descriptions"}));
    EXPECT_FALSE(platform->get_localUser()->get_authenticated());
    // The unauthenticated path calls the callback without a null test.
    EXPECT_EQ(RaisedBy([&] { platform->ReportScore(5, Str("board"), nullptr); })
                  .rfind("System.NullReferenceException", 0),
              0u);
    // The message is logged even though the call raised, so the report comes before the callback
    // is used.
    EXPECT_TRUE(capture.ExpectReports({social::SocialTexts::kNotAuthenticated}));
}

TEST_F(GameCenterPlatformTest, SignInRefreshesTheLocalUserAndAnswersGoToTheLatestCallback)
{
    UseService();
    gc::GameCenterPlatform* platform = Platform();
    ASSERT_TRUE(SignIn(platform));
    social::SocialLocalUser* user = platform->get_localUser();
    EXPECT_TRUE(user->get_authenticated());
    EXPECT_EQ(TextOrNull(user->get_userName()), "Alice");
    EXPECT_EQ(TextOrNull(user->get_id()), "G:alice");

    // Both scores are sent before the loop turns. The second callback replaces the first, so both
    // answers reach listener 2 and listener 1 hears nothing.
    platform->ReportScore(40, Str("board"), Listen<social::SocialBoolCallback>(1, "OnBool"));
    platform->ReportScore(70, Str("board"), Listen<social::SocialBoolCallback>(2, "OnBool"));
    ASSERT_TRUE(FramesUntilHeard(2));
    EXPECT_EQ(g_SocialHeard, (std::vector<std::string>{"2:true", "2:true"}));

    // Progress goes out in percent: 100 completes the achievement on the service.
    g_SocialHeard.clear();
    platform->ReportProgress(Str("first.win"), 100.0, Listen<social::SocialBoolCallback>(3, "OnBool"));
    ASSERT_TRUE(FramesUntilHeard(1));
    EXPECT_EQ(g_SocialHeard.back(), "3:true");
    // Asserted rather than expected because the next line indexes element 0.
    ASSERT_EQ(service.AchievementsOf("G:alice").size(), 1u);
    EXPECT_EQ(service.AchievementsOf("G:alice")[0].percentComplete, 100.0);

    g_SocialHeard.clear();
    // The one achievement in the answer is the one reported just above, so this also checks the
    // way back from the service.
    platform->LoadAchievements(Listen<social::SocialAchievementsCallback>(4, "OnAchievements"));
    ASSERT_TRUE(FramesUntilHeard(1));
    EXPECT_EQ(g_SocialHeard.back(), "4:1 achievements");
}

TEST_F(GameCenterPlatformTest, LeaderboardsLoadByRangeOrByUsersAndRefuseOtherClasses)
{
    UseService();
    service.AddScore("board", "G:bob", 40, 10.0);
    service.AddScore("board", "G:cleo", 90, 20.0);
    service.SetLeaderboardTitle("board", "Best Runs");
    gc::GameCenterPlatform* platform = Platform();
    ASSERT_TRUE(SignIn(platform));

    social::SocialLeaderboard* byRange = platform->CreateLeaderboard();
    byRange->set_id(Str("board"));
    EXPECT_FALSE(platform->IsLeaderboardLoading(byRange));
    platform->LoadScores(byRange, Listen<social::SocialBoolCallback>(1, "OnBool"));
    ASSERT_TRUE(FramesUntilHeard(1));
    EXPECT_EQ(g_SocialHeard.back(), "1:true");
    // Bob and Cleo each have one score on the board and the signed-in Alice has none, so the range
    // holds two entries, and the maximum range is also 2.
    EXPECT_EQ(byRange->get_scores()->length, 2u);
    EXPECT_EQ(TextOrNull(byRange->get_title()), "Best Runs");
    EXPECT_EQ(byRange->get_maxRange(), 2u);
    EXPECT_FALSE(platform->IsLeaderboardLoading(byRange));

    social::SocialLeaderboard* byUsers = platform->CreateLeaderboard();
    byUsers->set_id(Str("board"));
    auto* filter = static_cast<ScriptingArrayOf<ScriptingString*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<ScriptingString>(), 1));
    (*filter)[0] = Str("G:cleo");
    // The filter switches the load from a range to named users. Of the two stored scores only
    // Cleo's 90 may come back.
    byUsers->SetUserFilter(filter);
    platform->LoadScores(byUsers, Listen<social::SocialBoolCallback>(2, "OnBool"));
    // Waits for two notes because the answer to the first load is still in the list.
    ASSERT_TRUE(FramesUntilHeard(2));
    EXPECT_EQ(g_SocialHeard.back(), "2:true");
    ASSERT_EQ(byUsers->get_scores()->length, 1u);
    EXPECT_EQ(TextOrNull((*byUsers->get_scores())[0]->get_userID()), "G:cleo");
    EXPECT_EQ((*byUsers->get_scores())[0]->get_value(), 90);

    ScriptingObject* notABoard = script_runtime::New<social::SocialScore>();
    // LoadScores accepts any script object and checks its class when called. The error has to name
    // both the class that was passed and the class that was wanted.
    const std::string raised = RaisedBy([&] { platform->LoadScores(notABoard, nullptr); });
    EXPECT_NE(raised.find("System.InvalidCastException"), std::string::npos) << raised;
    EXPECT_NE(raised.find("OxlenEngine.SocialPlatforms.SocialScore"), std::string::npos) << raised;
    EXPECT_NE(raised.find("OxlenEngine.SocialPlatforms.SocialLeaderboard"), std::string::npos) << raised;
}

TEST_F(GameCenterPlatformTest, ListReceiversKeepOrReplaceTheirArraysAndRefuseIndicesOutside)
{
    gc::GameCenterPlatform::ClearFriends(2);
    gc::GcUserProfileData bob{Str("Bob"), Str("G:bob"), 1, nullptr};
    gc::GameCenterPlatform::SetFriends(bob, 0);
    // Clearing to the length the array already has keeps both the array and its entries, so Bob is
    // still in slot 0. Clearing to 3 below makes a new array with null entries.
    gc::GameCenterPlatform::ClearFriends(2);
    ASSERT_NE((*gc::GameCenterPlatform::s_friends)[0], nullptr);
    EXPECT_EQ(TextOrNull((*gc::GameCenterPlatform::s_friends)[0]->get_userName()), "Bob");
    gc::GameCenterPlatform::ClearFriends(3);
    EXPECT_EQ(gc::GameCenterPlatform::s_friends->length, 3u);
    EXPECT_EQ((*gc::GameCenterPlatform::s_friends)[0], nullptr);

    ReportCapture capture;
    gc::GameCenterPlatform::SetFriends(bob, 0);
    auto* withImage = script_runtime::New<social::SocialUserProfile>();
    withImage->Construct();
    // The array has three entries, so index 3 is the first one outside. The image is dropped with
    // a report, and friend 0 still has none until the call with index 0.
    gc::GameCenterPlatform::SetFriendImage(withImage->get_image(), 3);
    EXPECT_TRUE(capture.ExpectReports(
        {social::SocialTexts::kFriendImageIndexOutOfRange, social::SocialTexts::kImageNotStored}));
    EXPECT_EQ((*gc::GameCenterPlatform::s_friends)[0]->get_image(), nullptr);
    gc::GameCenterPlatform::SetFriendImage(withImage->get_image(), 0);
    EXPECT_EQ((*gc::GameCenterPlatform::s_friends)[0]->get_image(), withImage->get_image());
    // The same boundary for profiles: index 3 of 3 is refused with a report, and the last valid
    // slot, 2, stays null.
    gc::AddToArray(bob, gc::GameCenterPlatform::s_friends, 3);
    EXPECT_TRUE(capture.ExpectReports({social::SocialTexts::kProfileIndexOutOfRange}));
    EXPECT_EQ((*gc::GameCenterPlatform::s_friends)[2], nullptr);

    // The loader callback is a static that the trigger reads, so it is set before the trigger
    // runs. With no descriptions stored, the trigger logs a message and still answers with an
    // empty array.
    gc::GameCenterPlatform::s_AchievementDescriptionLoaderCallback =
        Listen<social::SocialDescriptionsCallback>(1, "OnDescriptions");
    gc::GameCenterPlatform::ClearAchievementDescriptions(0);
    gc::GameCenterPlatform::TriggerAchievementDescriptionCallback();
    EXPECT_TRUE(capture.ExpectReports({social::SocialTexts::kNoDescriptions}));
    EXPECT_EQ(g_SocialHeard, std::vector<std::string>{"1:0 descriptions"});
}

TEST_F(GameCenterPlatformTest, RecordsConvertIntoTheSocialObjects)
{
    struct ScoreCase
    {
        int32_t low, high;
        int64_t value;
    };
    // The value is joined from two 32-bit halves, with the low half taken as unsigned. High 1 and
    // low 5 give 4294967296 + 5 = 4294967301. Low -1 with high 0 gives 4294967295, while a
    // sign-extended low half would give -1.
    for (const ScoreCase& c :
         {ScoreCase{-1, 0, 4294967295LL}, ScoreCase{5, 1, 4294967301LL}, ScoreCase{-1, -1, -1}})
    {
        social::SocialScore* score =
            gc::ToScore({Str("board"), c.low, c.high, 86400, Str("5"), Str("G:bob"), 3});
        EXPECT_EQ(score->get_value(), c.value) << c.low << " " << c.high;
        EXPECT_EQ(score->get_rank(), 3);
    }
    // Dates arrive as seconds since 1970 and become ticks of 100 nanoseconds counted from year 1.
    // Second 0 is therefore 621355968000000000, and 86400 seconds add 864000000000. The null
    // strings show that a record without texts still converts.
    EXPECT_EQ(gc::ToScore({nullptr, 0, 0, 0, nullptr, nullptr, 0})->get_date().ticks, 621355968000000000LL);
    EXPECT_EQ(gc::ToScore({nullptr, 0, 0, 86400, nullptr, nullptr, 0})->get_date().ticks,
              621355968000000000LL + 864000000000LL);

    // The friend flag holds only for exactly 1, so 2 means no friend. The hidden and completed
    // flags below differ: there a 2 counts as true.
    EXPECT_FALSE(gc::ToUserProfile({Str("Bob"), Str("G:bob"), 2, nullptr})->get_isFriend());
    EXPECT_TRUE(gc::ToUserProfile({Str("Bob"), Str("G:bob"), 1, nullptr})->get_isFriend());
    gc::GcAchievementDescriptionData description{Str("a"),    Str("A"), nullptr, Str("done"),
                                                 Str("todo"), 2,        10};
    EXPECT_TRUE(gc::ToAchievementDescription(description)->get_hidden());
    social::SocialAchievement* achievement = gc::ToAchievement({Str("a"), 50.0, 2, 0, 86400});
    EXPECT_TRUE(achievement->get_completed());
    EXPECT_FALSE(achievement->get_hidden());
    // The date comes from 86400 seconds, one day after the start of 1970, and the percentage
    // prints without decimals.
    EXPECT_EQ(TextOrNull(achievement->ToString()), "a - 50 - True - False - 01/02/1970 00:00:00");

    // Needs no sign-in: the new board carries defaults, including a local score with value 0 and
    // rank -1. Its text shows 'unknown' for the id and title that were never set.
    social::SocialLeaderboard* board = Platform()->CreateLeaderboard();
    EXPECT_EQ(board->get_range().from, 1);
    EXPECT_EQ(board->get_range().count, 10);
    EXPECT_EQ(board->get_userScope(), social::SocialUserScope::Global);
    EXPECT_EQ(board->get_timeScope(), social::SocialTimeScope::AllTime);
    EXPECT_EQ(board->get_localUserScore()->get_value(), 0);
    EXPECT_EQ(board->get_localUserScore()->get_rank(), -1);
    EXPECT_EQ(TextOrNull(board->ToString()),
              "ID: 'unknown' Title: 'unknown' Loading: 'False' Range: [1,10] Max: '0' Scores: '0' UserScope: "
              "'Global' TimeScope: 'AllTime' UserFilter: '0'");

    auto* profile = script_runtime::New<social::SocialUserProfile>();
    profile->Construct();
    // Goes from the script image to the native texture behind it, which must exist as soon as the
    // profile is constructed. The null assertion protects the size checks that follow.
    auto* image = static_cast<Texture2D*>(ScriptingObjectGetCachedPtr(profile->get_image()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetDataWidth(), 32);
    EXPECT_EQ(image->GetDataHeight(), 32);
    EXPECT_EQ(TextOrNull(profile->ToString()), "Uninitialized - 0 - False - Offline");
}

TEST_F(GameCenterPlatformTest, TheFacadeForwardsToTheActivePlatformsSlots)
{
    social::SocialActivePlatform::set_Instance(
        script_runtime::ObjectAs<social::ISocialBackend>(script_runtime::New<RecordingPlatform>()));
    OxlenEngine::SocialApi::get_localUser();
    OxlenEngine::SocialApi::ReportProgress(Str("first.win"), 50.0,
                                           Listen<social::SocialBoolCallback>(1, "OnBool"));
    OxlenEngine::SocialApi::LoadAchievementDescriptions(nullptr);
    // 4294967301 needs more than 32 bits, so a score cut short on its way through the facade would
    // be noted as 5.
    OxlenEngine::SocialApi::ReportScore(4294967301LL, Str("board"), nullptr);
    OxlenEngine::SocialApi::CreateLeaderboard();
    OxlenEngine::SocialApi::ShowPlatformView();
    OxlenEngine::SocialApi::LoadAchievements(nullptr);
    // The order of the notes follows the order of the calls. ShowPlatformView arrives at the slot
    // noted as "5", and slots 6 and 8 are absent because this test doesn't call them.
    EXPECT_EQ(g_SocialHeard, (std::vector<std::string>{"0", "1 first.win 50.000000 callback", "2 none",
                                                       "3 4294967301 board", "4", "5", "7"}));

    g_SocialHeard.clear();
    social::SocialActivePlatform::set_Instance(
        script_runtime::ObjectAs<social::ISocialBackend>(script_runtime::New<NoPlatform>()));
    // rfind with start position 0 matches only at the beginning, so the error text must start with
    // this exception name. The empty list afterwards shows that no slot of the earlier platform
    // was reached.
    EXPECT_EQ(RaisedBy([] { OxlenEngine::SocialApi::ShowPlatformView(); })
                  .rfind("System.NullReferenceException", 0),
              0u);
    EXPECT_TRUE(g_SocialHeard.empty());

    // Without a platform the selection makes the Game Center platform.
    social::SocialActivePlatform::set_Instance(nullptr);
    ScriptingObject* active = OxlenEngine::SocialApi::get_Active();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetClass(), script_runtime::ClassOf<gc::GameCenterPlatform>());
    // The active platform is static and would outlive this test, so it is cleared for the next
    // one.
    social::SocialActivePlatform::set_Instance(nullptr);
}
