#include "Platform/GameKit/GKAchievement.h"
#include "Platform/GameKit/GKLocalPlayer.h"
#include "Platform/GameKit/GKViewControllers.h"
#include "Platform/GameKit/GameServiceSettings.h"
#include "Platform/UIKit/UIDevice.h"
#include "Platform/UIKit/UIViewController.h"
#include "Platform/UIKit/UIWindow.h"
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/player/services/ScriptBindingServices.h"
#include "Runtime/testsupport/platform_gamekit/InMemoryGameService.h"
#include "Runtime/textures/Texture2D.h"
#include "artifacts/generated/common/runtime/GameCenterCallbacks.h"
#include "artifacts/generated/common/runtime/GameCenterLayer.h"
#include "artifacts/generated/common/runtime/GameCenterNatives.h"
#include "script_api/social/GameCenterRecords.h"
#include "script_api/textures/Textures.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
namespace gc = OxlenEngine::SocialPlatforms::GameCenter;
namespace natives = game_center_natives;

constexpr const char* kAliceKey = "alice-secret-7f3a";

// What the receivers heard, in order: "Name(arguments)", with "@main" for the main thread and "@unattached"
// for another thread not attached to the script runtime.
class Heard
{
public:
    static void Note(std::string call)
    {
        std::lock_guard lock(s_Mutex);
        const bool main = Thread::CurrentThreadIsMainThread();
        s_Calls.push_back(call + (main ? "@main" : "") +
                          (!main && ScriptingThreadCurrent() == nullptr ? "@unattached" : ""));
    }
    static std::vector<std::string> Calls()
    {
        std::lock_guard lock(s_Mutex);
        return s_Calls;
    }
    static size_t Count()
    {
        std::lock_guard lock(s_Mutex);
        return s_Calls.size();
    }
    static void Clear()
    {
        std::lock_guard lock(s_Mutex);
        s_Calls.clear();
    }

private:
    static inline std::mutex s_Mutex;
    static inline std::vector<std::string> s_Calls;
};

std::string Text(ScriptingString* text)
{
    return text != nullptr ? script_runtime::StringToUtf8(text) : "null";
}

std::string ScoreText(const gc::GcScoreData& score)
{
    return Text(score.category) + " " + std::to_string(score.valueLow) + " " +
           std::to_string(score.valueHigh) + " " + std::to_string(score.date) + " " + Text(score.playerID) +
           " " + std::to_string(score.rank);
}

// The receivers of the platform's callbacks under their script names.
struct ReceiverPlatform : ScriptingObject
{
    static void AuthenticateCallbackWrapper(int32_t value)
    {
        Heard::Note("Authenticate(" + std::to_string(value) + ")");
    }
    static void FriendsCallbackWrapper(int32_t value)
    {
        Heard::Note("Friends(" + std::to_string(value) + ")");
    }
    static void ClearFriends(int32_t count) { Heard::Note("ClearFriends(" + std::to_string(count) + ")"); }
    static void SetFriends(gc::GcUserProfileData record, int32_t index)
    {
        Heard::Note("SetFriends(" + Text(record.userName) + " " + Text(record.userID) + " " +
                    std::to_string(record.isFriend) +
                    (record.image != nullptr ? " placeholder" : " no image") + ", " + std::to_string(index) +
                    ")");
    }
    static void SetFriendImage(OxlenEngine::Texture2D* image, int32_t index)
    {
        Heard::Note("SetFriendImage(" + std::string(image != nullptr ? "image" : "null") + ", " +
                    std::to_string(index) + ")");
    }
    static void TriggerFriendsCallbackWrapper(int32_t value)
    {
        Heard::Note("TriggerFriends(" + std::to_string(value) + ")");
    }
    static void ClearUsers(int32_t count) { Heard::Note("ClearUsers(" + std::to_string(count) + ")"); }
    static void TriggerUsersCallbackWrapper() { Heard::Note("TriggerUsers()"); }
    static void AchievementCallbackWrapper(ScriptingArrayOf<gc::GcAchievementData>* achievements)
    {
        std::string text = "Achievements(";
        for (uint32_t i = 0; i < ScriptingArrayLength(achievements); ++i)
        {
            const gc::GcAchievementData& record = achievements->Elements()[i];
            text += Text(record.identifier) + " " + std::to_string(record.percentCompleted) + " " +
                    std::to_string(record.completed) + ";";
        }
        Heard::Note(text + ")");
    }
    static void ClearAchievementDescriptions(int32_t count)
    {
        Heard::Note("ClearDescriptions(" + std::to_string(count) + ")");
    }
    static void SetAchievementDescription(gc::GcAchievementDescriptionData record, int32_t index)
    {
        Heard::Note("SetDescription(" + Text(record.identifier) + " " + Text(record.title) + " " +
                    Text(record.achievedDescription) + " " + Text(record.unachievedDescription) + " " +
                    std::to_string(record.hidden) + " " + std::to_string(record.points) +
                    (record.image != nullptr ? " image" : "") + ", " + std::to_string(index) + ")");
    }
    static void SetAchievementDescriptionImage(OxlenEngine::Texture2D* image, int32_t index)
    {
        const auto* texture = static_cast<Texture2D*>(ScriptingObjectGetCachedPtr(image));
        Heard::Note("SetDescriptionImage(" + std::to_string(texture->GetDataWidth()) + ", " +
                    std::to_string(index) + ")");
    }
    static void TriggerAchievementDescriptionCallback() { Heard::Note("TriggerDescriptions()"); }
    static void TriggerResetAchievementCallback(int32_t value)
    {
        Heard::Note("Reset(" + std::to_string(value) + ")");
    }
    static void ProgressCallbackWrapper(int32_t value)
    {
        Heard::Note("Progress(" + std::to_string(value) + ")");
    }
    static void ScoreCallbackWrapper(int32_t value) { Heard::Note("Score(" + std::to_string(value) + ")"); }
    static void ScoreLoaderCallbackWrapper(ScriptingArrayOf<gc::GcScoreData>* scores)
    {
        std::string text = "Scores(";
        for (uint32_t i = 0; i < ScriptingArrayLength(scores); ++i)
            text += ScoreText(scores->Elements()[i]) + ";";
        Heard::Note(text + ")");
    }
    static void LeaderboardCallbackWrapper(int32_t value)
    {
        Heard::Note("Leaderboard(" + std::to_string(value) + ")");
    }
    static void Queued(int32_t value) { Heard::Note("Queued(" + std::to_string(value) + ")"); }
    static void QueuesAnother()
    {
        Heard::Note("QueuesAnother()");
        game_center::QueueGameCenterCallback("Queued", 7);
    }
};

// A leaderboard request's owner: its first field the native handle.
struct ReceiverLeaderboard : ScriptingObject
{
    void* m_InternalLeaderboard;

    void SetScores(ScriptingArrayOf<gc::GcScoreData>* scores)
    {
        Heard::Note("SetScores(" + std::to_string(ScriptingArrayLength(scores)) + ")");
    }
    void SetLocalScore(gc::GcScoreData score) { Heard::Note("SetLocalScore(" + ScoreText(score) + ")"); }
    void SetMaxRange(ScriptingObject* boxed)
    {
        Heard::Note("SetMaxRange(" + std::to_string(script_runtime::Unbox<uint32_t>(boxed)) + ")");
    }
    void SetTitle(ScriptingString* title) { Heard::Note("SetTitle(" + Text(title) + ")"); }
};

void RegisterImageWithReceivers(script_runtime::ImageBuilder& image)
{
    OxlenEngine::RegisterOxlenEngineImageWithoutGameCenterPlatform(image);
    image
        .Class<ReceiverPlatform, ScriptingObject>("OxlenEngine.SocialPlatforms.GameCenter",
                                                  "GameCenterPlatform")
        .Method<&ReceiverPlatform::AuthenticateCallbackWrapper>("AuthenticateCallbackWrapper")
        .Method<&ReceiverPlatform::FriendsCallbackWrapper>("FriendsCallbackWrapper")
        .Method<&ReceiverPlatform::ClearFriends>("ClearFriends")
        .Method<&ReceiverPlatform::SetFriends>("SetFriends")
        .Method<&ReceiverPlatform::SetFriendImage>("SetFriendImage")
        .Method<&ReceiverPlatform::TriggerFriendsCallbackWrapper>("TriggerFriendsCallbackWrapper")
        .Method<&ReceiverPlatform::ClearUsers>("ClearUsers")
        .Method<&ReceiverPlatform::TriggerUsersCallbackWrapper>("TriggerUsersCallbackWrapper")
        .Method<&ReceiverPlatform::AchievementCallbackWrapper>("AchievementCallbackWrapper")
        .Method<&ReceiverPlatform::ClearAchievementDescriptions>("ClearAchievementDescriptions")
        .Method<&ReceiverPlatform::SetAchievementDescription>("SetAchievementDescription")
        .Method<&ReceiverPlatform::SetAchievementDescriptionImage>("SetAchievementDescriptionImage")
        .Method<&ReceiverPlatform::TriggerAchievementDescriptionCallback>(
            "TriggerAchievementDescriptionCallback")
        .Method<&ReceiverPlatform::TriggerResetAchievementCallback>("TriggerResetAchievementCallback")
        .Method<&ReceiverPlatform::ProgressCallbackWrapper>("ProgressCallbackWrapper")
        .Method<&ReceiverPlatform::ScoreCallbackWrapper>("ScoreCallbackWrapper")
        .Method<&ReceiverPlatform::ScoreLoaderCallbackWrapper>("ScoreLoaderCallbackWrapper")
        .Method<&ReceiverPlatform::LeaderboardCallbackWrapper>("LeaderboardCallbackWrapper")
        .Method<&ReceiverPlatform::Queued>("Queued")
        .Method<&ReceiverPlatform::QueuesAnother>("QueuesAnother");
    image
        .Class<ReceiverLeaderboard, ScriptingObject>("OxlenEngine.SocialPlatforms.GameCenter",
                                                     "GcLeaderboard")
        .Field<&ReceiverLeaderboard::m_InternalLeaderboard>("m_InternalLeaderboard")
        .Method<&ReceiverLeaderboard::SetScores>("SetScores")
        .Method<&ReceiverLeaderboard::SetLocalScore>("SetLocalScore")
        .Method<&ReceiverLeaderboard::SetMaxRange>("SetMaxRange")
        .Method<&ReceiverLeaderboard::SetTitle>("SetTitle");
}

class GameCenterLayerTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        MakeAwakeManager();
        game_center::StartGameCenterCallbacks();
        game_center::ForgetGameCenterLayer();
        GKLocalPlayer::LocalPlayer()->ForgetSignIn();
        UIDevice::CurrentDevice().SetSystemVersion("9.0");
        Heard::Clear();
        m_Window.SetRootViewController(&m_Root);
        m_Window.MakeKeyAndVisible();
    }
    void TearDown() override
    {
        DismissModalViewControllerAnimated(m_Root, false);
        GKLocalPlayer::LocalPlayer()->ForgetSignIn();
        ConfigureGameService(GameServiceSettings{});
        game_center::ForgetGameCenterLayer();
        UIDevice::CurrentDevice().SetSystemVersion("9.0");
        game_center::StopGameCenterCallbacks();
        EngineObjectTest::TearDown();
    }
    void RegisterFurtherClasses() override
    {
        EngineObjectTest::RegisterFurtherClasses();
        RegisterTextureClass();
        RegisterTexture2DClass();
    }
    ScriptRuntimeContent ScriptContent() override
    {
        ScriptRuntimeContent content = EngineObjectTest::ScriptContent();
        m_Image = {OxlenEngine::kOxlenEngineImageName, &RegisterImageWithReceivers};
        content.images = &m_Image;
        content.imageCount = 1;
        return content;
    }

    void UseService()
    {
        service.AddPlayer(
            {"G:alice", "Alice", kAliceKey, false, {"G:bob", "G:cleo", "G:dan"}, MakePngImage(8, 8)});
        service.AddPlayer({"G:bob", "Bob", "", false, {}, MakePngImage(4, 4)});
        service.AddPlayer({"G:cleo", "Cleo", "", false, {}, MakePngImage(4, 2)});
        service.AddPlayer({"G:dan", "Dan", "", false, {}, {}});
        ConfigureGameService(service.Settings(kAliceKey));
    }

    // The player loop's per-frame hand-over, as the loop calls it.
    static void Frame() { ServiceSlot<ScriptBindingServices>::Get()->HandOverSocialReport(); }

    // Turns the main run loop, one frame each turn, until the receivers heard `count` calls.
    static bool FramesUntilHeard(size_t count)
    {
        return RunMainLoopUntil(
            [count]
            {
                Frame();
                return Heard::Count() >= count;
            });
    }

    static bool SignIn()
    {
        natives::Authenticate();
        return FramesUntilHeard(1) && Heard::Calls().back() == "Authenticate(1)@main";
    }

    InMemoryGameService service;
    UIWindow m_Window{CGRect{}};
    UIViewController m_Root;
    script_runtime::ImageDefinition m_Image{};
};
} // namespace

TEST_F(GameCenterLayerTest, EveryNativeResolvesByItsFullName)
{
    constexpr const char* kPlatform = "OxlenEngine.SocialPlatforms.GameCenter.GameCenterPlatform::";
    constexpr const char* kLeaderboard = "OxlenEngine.SocialPlatforms.GameCenter.GcLeaderboard::";
    const std::vector<std::string> platformMethods = {
        "Internal_Authenticate()",
        "Internal_Authenticated()",
        "Internal_UserName()",
        "Internal_UserID()",
        "Internal_Underage()",
        "Internal_UserImage()",
        "Internal_LoadFriends()",
        "Internal_LoadAchievementDescriptions()",
        "Internal_LoadAchievements()",
        "Internal_ReportProgress(System.String,System.Double)",
        "Internal_ReportScore(System.Int64,System.String)",
        "Internal_LoadScores(System.String)",
        "Internal_ShowAchievementsUI()",
        "Internal_ShowLeaderboardUI()",
        "Internal_LoadUsers(System.String[])",
        "Internal_ResetAllAchievements()",
        "Internal_ShowDefaultAchievementBanner(System.Boolean)",
        "Internal_ShowSpecificLeaderboardUI(System.String,System.Int32)"};
    const std::vector<std::string> leaderboardMethods = {
        "Internal_LoadScores(System.String,System.Int32,System.Int32,System.Int32,System.Int32)",
        "Internal_LoadScoresWithUsers(System.String,System.Int32,System.String[])", "Loading()", "Dispose()"};
    for (const std::string& method : platformMethods)
        EXPECT_NE(ResolveBinding((kPlatform + method).c_str()), nullptr) << method;
    for (const std::string& method : leaderboardMethods)
        EXPECT_NE(ResolveBinding((kLeaderboard + method).c_str()), nullptr) << method;
}

TEST_F(GameCenterLayerTest, WithoutAServiceAnswersNotAvailable)
{
    ConfigureGameService(GameServiceSettings{});
    natives::Authenticate();
    EXPECT_EQ(Heard::Calls(), std::vector<std::string>{"Authenticate(0)@main"});
    EXPECT_FALSE(natives::Authenticated());
    EXPECT_FALSE(natives::Underage());
    EXPECT_EQ(Text(natives::UserName()), "");
    EXPECT_EQ(Text(natives::UserID()), "");

    natives::LoadFriends();
    natives::LoadAchievements();
    natives::ReportScore(5, BindingString{nullptr});
    EXPECT_EQ(Heard::Calls(), (std::vector<std::string>{"Authenticate(0)@main", "Friends(0)@main"}));
    EXPECT_EQ(game_center::QueuedGameCenterCallbackCount(), 0u);

    ScriptingObject* first = natives::UserImage();
    ScriptingObject* second = natives::UserImage();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    auto* texture = static_cast<Texture2D*>(ScriptingObjectGetCachedPtr(first));
    EXPECT_EQ(texture->GetDataWidth(), 76);
    EXPECT_EQ(texture->GetDataHeight(), 76);
    EXPECT_EQ(texture->GetTextureFormat(), 5);
    const uint8_t* pixels = texture->GetWritableImageData(0);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(std::count(pixels, pixels + 76 * 76 * 4, 0), 76 * 76 * 4);
}

TEST_F(GameCenterLayerTest, QueueDeliversOnePerFrameOldestFirstAndMayBeFedFromACallback)
{
    game_center::QueueGameCenterCallback("Queued", 1);
    game_center::QueueGameCenterCallback("QueuesAnother");
    game_center::QueueGameCenterCallback("Queued", 3);
    EXPECT_TRUE(Heard::Calls().empty());
    const std::vector<std::vector<std::string>> afterFrames = {
        {"Queued(1)@main"},
        {"Queued(1)@main", "QueuesAnother()@main"},
        {"Queued(1)@main", "QueuesAnother()@main", "Queued(3)@main"},
        {"Queued(1)@main", "QueuesAnother()@main", "Queued(3)@main", "Queued(7)@main"},
    };
    for (const std::vector<std::string>& expected : afterFrames)
    {
        Frame();
        EXPECT_EQ(Heard::Calls(), expected);
    }
    Frame();
    EXPECT_EQ(Heard::Count(), 4u);
}

TEST_F(GameCenterLayerTest, AuthenticatesAfterThePhotoAndAnswersAtOnceWhenSignedIn)
{
    UseService();
    ASSERT_TRUE(SignIn());
    EXPECT_TRUE(natives::Authenticated());
    EXPECT_EQ(Text(natives::UserName()), "Alice");
    EXPECT_EQ(Text(natives::UserID()), "G:alice");
    ScriptingObject* photo = natives::UserImage();
    auto* texture = static_cast<Texture2D*>(ScriptingObjectGetCachedPtr(photo));
    EXPECT_EQ(texture->GetDataWidth(), 8);

    Heard::Clear();
    natives::Authenticate();
    EXPECT_EQ(Heard::Calls(), std::vector<std::string>{"Authenticate(1)@main"});
    EXPECT_EQ(natives::UserImage(), photo);
}

TEST_F(GameCenterLayerTest, SignInNeededPresentsTheViewAndReportsOnlyAfterTheForm)
{
    UseService();
    service.RequireSignIn(1);
    natives::Authenticate();
    ASSERT_TRUE(RunMainLoopUntil([&] { return PresentedViewController(m_Root) != nullptr; }));
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_TRUE(Heard::Calls().empty());

    auto form = std::dynamic_pointer_cast<GKSignInViewController>(PresentedViewController(m_Root));
    ASSERT_NE(form, nullptr);
    form->CompleteSignIn();
    ASSERT_TRUE(FramesUntilHeard(1));
    EXPECT_EQ(Heard::Calls(), std::vector<std::string>{"Authenticate(1)@main"});
}

TEST_F(GameCenterLayerTest, FriendsArriveAtOnceTheirPhotosAfterAndTheTriggerAfterTheLastPhoto)
{
    UseService();
    ASSERT_TRUE(SignIn());
    Heard::Clear();
    natives::LoadFriends();
    ASSERT_TRUE(FramesUntilHeard(8));
    const std::vector<std::string> calls = Heard::Calls();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0], "ClearFriends(3)");
    EXPECT_EQ(calls[1], "SetFriends(Bob G:bob 1 no image, 0)");
    EXPECT_EQ(calls[2], "SetFriends(Cleo G:cleo 1 no image, 1)");
    EXPECT_EQ(calls[3], "SetFriends(Dan G:dan 1 no image, 2)");
    EXPECT_EQ(std::count_if(calls.begin() + 4, calls.begin() + 7,
                            [](const std::string& call)
                            { return call.starts_with("SetFriendImage(image, "); }),
              3);
    EXPECT_EQ(calls[7], "TriggerFriends(1)@main");
    EXPECT_EQ(game_center::PlayerPhotoCounter(), 0);
}

TEST_F(GameCenterLayerTest, OldSystemsGetPlaceholdersAndTheTriggerRightAfterTheList)
{
    UseService();
    UIDevice::CurrentDevice().SetSystemVersion("4.3");
    natives::LoadUsers(nullptr);
    Frame();
    EXPECT_EQ(Heard::Calls(), std::vector<std::string>{"TriggerUsers()@main"});

    Heard::Clear();
    ASSERT_TRUE(SignIn());
    Heard::Clear();
    natives::LoadFriends();
    ASSERT_TRUE(FramesUntilHeard(5));
    EXPECT_EQ(Heard::Calls(),
              (std::vector<std::string>{"ClearFriends(3)", "SetFriends(Bob G:bob 1 placeholder, 0)",
                                        "SetFriends(Cleo G:cleo 1 placeholder, 1)",
                                        "SetFriends(Dan G:dan 1 placeholder, 2)", "TriggerFriends(1)@main"}));
}

TEST_F(GameCenterLayerTest, AnEmptyFriendListClearsAtOnceThenTriggers)
{
    service.AddPlayer({"G:alice", "Alice", kAliceKey, false, {}, {}});
    ConfigureGameService(service.Settings(kAliceKey));
    ASSERT_TRUE(SignIn());
    Heard::Clear();
    natives::LoadFriends();
    ASSERT_TRUE(FramesUntilHeard(1));
    // A list of no IDs goes straight to the trigger.
    EXPECT_EQ(Heard::Calls(), std::vector<std::string>{"TriggerFriends(1)@main"});

    Heard::Clear();
    service.ScriptAnswer("/v1/players/lookup", 200, R"({"players": []})");
    natives::LoadUsers(nullptr);
    game_center::LoadUsers({"G:nobody"});
    ASSERT_TRUE(FramesUntilHeard(3));
    EXPECT_EQ(Heard::Calls(),
              (std::vector<std::string>{"TriggerUsers()@main", "ClearUsers(0)", "TriggerUsers()@main"}));
}

TEST_F(GameCenterLayerTest, ProgressReportsRunTwoPassesOverTheCache)
{
    UseService();
    ASSERT_TRUE(SignIn());
    natives::ShowDefaultAchievementBanner(2);
    EXPECT_TRUE(game_center::GetShowCompletionBanner());
    natives::ShowDefaultAchievementBanner(0);
    EXPECT_FALSE(game_center::GetShowCompletionBanner());
    natives::ShowDefaultAchievementBanner(1);

    // Without a cache only the pass after the reload runs: the identifier is new.
    Heard::Clear();
    ScriptingString* identifier = script_runtime::NewStringFromUtf8("first.win");
    natives::ReportProgress(BindingString{identifier}, 100.0);
    ASSERT_TRUE(FramesUntilHeard(1));
    EXPECT_EQ(Heard::Calls(), std::vector<std::string>{"Progress(1)@main"});
    EXPECT_EQ(game_center::CachedAchievementCount(), 1);
    ASSERT_EQ(service.AchievementsOf("G:alice").size(), 1u);

    // With the cache at 100: nothing to report, twice.
    Heard::Clear();
    natives::ReportProgress(BindingString{identifier}, 100.0);
    ASSERT_TRUE(FramesUntilHeard(2));
    EXPECT_EQ(Heard::Calls(), (std::vector<std::string>{"Progress(0)@main", "Progress(0)@main"}));

    // An unknown identifier with a cache: cached and reported, then a (0) from the second pass.
    Heard::Clear();
    natives::ReportProgress(BindingString{script_runtime::NewStringFromUtf8("second.win")}, 50.0);
    EXPECT_EQ(game_center::CachedAchievementCount(), 2);
    ASSERT_TRUE(FramesUntilHeard(2));
    std::vector<std::string> calls = Heard::Calls();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"Progress(0)@main", "Progress(1)@main"}));

    Heard::Clear();
    natives::LoadAchievements();
    ASSERT_TRUE(FramesUntilHeard(1));
    EXPECT_EQ(Heard::Calls(),
              std::vector<std::string>{"Achievements(first.win 100.000000 1;second.win 50.000000 0;)"});
}

TEST_F(GameCenterLayerTest, ScoresSplitTheirValuesAndTruncateTheirDates)
{
    UseService();
    service.AddScore("board", "G:bob", 4294967301LL, 1.9);
    service.AddScore("board", "G:cleo", -1, 86400.5);
    ASSERT_TRUE(SignIn());
    Heard::Clear();
    // The request is the caller's, as the leaderboard's dispose deletes it.
    const std::unique_ptr<game_center::GcLeaderboardRequest> request(
        game_center::LoadLeaderboardRequestWithUsers(nullptr, "board", 2, {"G:bob", "G:cleo"}));
    ASSERT_TRUE(FramesUntilHeard(1));
    EXPECT_EQ(Heard::Calls(),
              std::vector<std::string>{"Scores(board 5 1 1 G:bob 1;board -1 -1 86400 G:cleo 2;)"});

    Heard::Clear();
    service.ScriptAnswer("/v1/scores/query", 500, "{}");
    natives::LoadScores(BindingString{script_runtime::NewStringFromUtf8("board")});
    ASSERT_TRUE(FramesUntilHeard(1));
    EXPECT_EQ(Heard::Calls(), std::vector<std::string>{"Scores()"});
}

TEST_F(GameCenterLayerTest, LeaderboardRequestsFeedTheirOwner)
{
    UseService();
    service.AddScore("board", "G:bob", 40, 10.0);
    service.SetLeaderboardTitle("board", "Best Runs");
    ASSERT_TRUE(SignIn());
    Heard::Clear();
    ScriptingObject* owner = ScriptingObjectNew(
        ScriptingClassFromName(script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName),
                               "OxlenEngine.SocialPlatforms.GameCenter", "GcLeaderboard"));
    ScriptingString* board = script_runtime::NewStringFromUtf8("board");
    natives::LeaderboardLoadScores(owner, BindingString{board}, 1, 10, 0, 2);
    EXPECT_NE(static_cast<ReceiverLeaderboard*>(owner)->m_InternalLeaderboard, nullptr);
    ASSERT_TRUE(FramesUntilHeard(4));
    EXPECT_EQ(Heard::Calls(), (std::vector<std::string>{"SetScores(1)", "SetMaxRange(1)",
                                                        "SetTitle(Best Runs)", "Leaderboard(1)@main"}));
    EXPECT_FALSE(natives::LeaderboardLoading(owner));

    natives::LeaderboardDispose(owner);
    EXPECT_EQ(static_cast<ReceiverLeaderboard*>(owner)->m_InternalLeaderboard, nullptr);
    natives::LeaderboardDispose(owner);
    EXPECT_EQ(static_cast<ReceiverLeaderboard*>(owner)->m_InternalLeaderboard, nullptr);

    // The local player's own score comes between the scores and the range; a failed load tells only the
    // platform.
    service.AddScore("board", "G:alice", 70, 20.0);
    Heard::Clear();
    natives::LeaderboardLoadScores(owner, BindingString{board}, 1, 10, 0, 2);
    ASSERT_TRUE(FramesUntilHeard(5));
    EXPECT_EQ(Heard::Calls(),
              (std::vector<std::string>{"SetScores(2)", "SetLocalScore(board 70 0 20 G:alice 1)",
                                        "SetMaxRange(2)", "SetTitle(Best Runs)", "Leaderboard(1)@main"}));
    natives::LeaderboardDispose(owner);

    Heard::Clear();
    service.ScriptAnswer("/v1/scores/query", 500, "{}");
    natives::LeaderboardLoadScores(owner, BindingString{board}, 1, 10, 0, 2);
    ASSERT_TRUE(FramesUntilHeard(1));
    EXPECT_EQ(Heard::Calls(), std::vector<std::string>{"Leaderboard(0)@main"});
    natives::LeaderboardDispose(owner);
}

TEST_F(GameCenterLayerTest, ViewsArePresentedOnTheRootAndGoneWhenFinished)
{
    UseService();
    natives::ShowSpecificLeaderboardUI(BindingString{script_runtime::NewStringFromUtf8("board")}, 1);
    auto leaderboard =
        std::dynamic_pointer_cast<GKLeaderboardViewController>(PresentedViewController(m_Root));
    ASSERT_NE(leaderboard, nullptr);
    EXPECT_EQ(leaderboard->Category(), "board");
    EXPECT_EQ(leaderboard->TimeScope(), 1);
    leaderboard->Dismiss();
    EXPECT_EQ(PresentedViewController(m_Root), nullptr);

    natives::ShowAchievementsUI();
    auto achievements =
        std::dynamic_pointer_cast<GKAchievementViewController>(PresentedViewController(m_Root));
    ASSERT_NE(achievements, nullptr);
    achievements->Dismiss();
    EXPECT_EQ(PresentedViewController(m_Root), nullptr);
}

TEST_F(GameCenterLayerTest, DescriptionsComeWithTheImagesThatLoadedThenTheTrigger)
{
    UseService();
    service.AddDescription({"first.win", "First", "Won once", "Win once", false, 10}, MakePngImage(6, 6));
    service.AddDescription({"secret", "Secret", "Found", "Hidden", true, 5}, {});
    ASSERT_TRUE(SignIn());
    Heard::Clear();
    natives::LoadAchievementDescriptions();
    ASSERT_TRUE(FramesUntilHeard(5));
    EXPECT_EQ(Heard::Calls(),
              (std::vector<std::string>{"ClearDescriptions(2)",
                                        "SetDescription(first.win First Won once Win once 0 10, 0)",
                                        "SetDescription(secret Secret Found Hidden 1 5, 1)",
                                        "SetDescriptionImage(6, 0)", "TriggerDescriptions()@main"}));

    Heard::Clear();
    service.ScriptAnswer("/v1/achievement-descriptions", 500, "{}");
    natives::LoadAchievementDescriptions();
    ASSERT_TRUE(FramesUntilHeard(2));
    EXPECT_EQ(Heard::Calls(),
              (std::vector<std::string>{"ClearDescriptions(0)@main", "TriggerDescriptions()@main"}));
}

TEST_F(GameCenterLayerTest, ReportsAndResetsAnswerThroughTheQueue)
{
    UseService();
    ASSERT_TRUE(SignIn());
    Heard::Clear();
    natives::ReportScore(4294967301LL, BindingString{script_runtime::NewStringFromUtf8("board")});
    ASSERT_TRUE(FramesUntilHeard(1));
    natives::ResetAllAchievements();
    ASSERT_TRUE(FramesUntilHeard(2));
    EXPECT_EQ(Heard::Calls(), (std::vector<std::string>{"Score(1)@main", "Reset(1)@main"}));

    Heard::Clear();
    service.ScriptAnswer("/v1/scores", 500, "{}");
    natives::ReportScore(1, BindingString{nullptr});
    ASSERT_TRUE(FramesUntilHeard(1));
    EXPECT_EQ(Heard::Calls(), std::vector<std::string>{"Score(0)@main"});
}

TEST_F(GameCenterLayerTest, TheGameKitQueueIsAttachedOnlyForTheCallback)
{
    UseService();
    ASSERT_TRUE(SignIn());
    Heard::Clear();
    natives::LoadAchievements();
    ASSERT_TRUE(FramesUntilHeard(1));
    EXPECT_EQ(Heard::Calls(), std::vector<std::string>{"Achievements()"});

    // The next completion on the same queue finds its thread detached again.
    std::atomic<int> attached{-1};
    GKAchievement::LoadAchievementsWithCompletionHandler(
        [&attached](std::vector<std::shared_ptr<GKAchievement>>, GKErrorPtr)
        { attached = ScriptingThreadCurrent() != nullptr ? 1 : 0; });
    ASSERT_TRUE(RunMainLoopUntil([&] { return attached.load() >= 0; }));
    EXPECT_EQ(attached.load(), 0);
}
