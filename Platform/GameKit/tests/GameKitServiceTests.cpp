/*
 * Runs the GameKit classes against an in-process game service and checks what their completion
 * handlers receive, from sign-in through friends, photos, achievements and scores to failures and
 * view controllers. The fixture points the process-wide settings at its own service and forgets
 * the sign-in before and after a test, because the local player is one shared object. Requests
 * return before their answers come, and the handlers run on another thread. So a test notes
 * results in a Completions, waits for the expected number of notes and only then compares. Later
 * steps depend on earlier ones: a request that needs another's effect is sent after the wait for
 * it.
 */
#include "Platform/GameKit/GKAchievement.h"
#include "Platform/GameKit/GKAchievementDescription.h"
#include "Platform/GameKit/GKLeaderboard.h"
#include "Platform/GameKit/GKLocalPlayer.h"
#include "Platform/GameKit/GKPlayer.h"
#include "Platform/GameKit/GKScore.h"
#include "Platform/GameKit/GKViewControllers.h"
#include "Platform/GameKit/GameServiceRequest.h"
#include "Runtime/testsupport/TemporaryHome.h"
#include "Runtime/testsupport/platform_gamekit/InMemoryGameService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <thread>

namespace
{
// The variable exists so that its initializer runs before main, since GoogleTest must know an
// environment before the tests start. GoogleTest takes ownership of the object, so nothing here
// deletes it.
const auto kTestHome = ::testing::AddGlobalTestEnvironment(new TemporaryHomeEnvironment);

// The fixture registers Alice with this key and puts the same text into the settings. It is
// distinctive enough that finding it in a log, URL or file can only mean that the key itself got
// there.
constexpr const char* kAliceKey = "alice-secret-7f3a";

// What the completion handlers saw, in the order they ran, and on which threads.
class Completions
{
public:
    // Called from inside handlers. Event and thread id go in under one lock, so a test that has
    // seen the nth event also sees the thread it ran on.
    void Note(std::string event)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Events.push_back(std::move(event));
        m_Threads.insert(std::this_thread::get_id());
    }
    // Returns a copy, so the caller can compare or index it without the lock while further
    // handlers still add events.
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Events;
    }
    // A set holds a thread once however many handlers it ran, so a size of 1 means that they all
    // shared one thread.
    std::set<std::thread::id> Threads()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Threads;
    }
    // Turns the main run loop until `count` events came.
    bool WaitFor(size_t count)
    {
        return RunMainLoopUntil(
            [&]
            {
                // The lock is taken anew for each check and released between checks, which lets
                // handlers add their events meanwhile. The count is a minimum: a surplus event
                // does not fail the wait, but it shows up when the whole list is compared.
                std::lock_guard<std::mutex> lock(m_Mutex);
                return m_Events.size() >= count;
            });
    }

private:
    // Guards both the events and the threads, which handlers write while the test thread reads.
    std::mutex m_Mutex;
    std::vector<std::string> m_Events;
    std::set<std::thread::id> m_Threads;
};

// A null error means success. The error's text is dropped, so tests that use this do not depend on
// its wording.
std::string Described(const GKErrorPtr& error)
{
    return error ? "error" : "ok";
}

// The events with those from `first` on sorted: requests sent side by side each take their own connection,
// so their answers arrive, and their handlers run, in whichever order the connections finish.
std::vector<std::string> SortedFrom(std::vector<std::string> events, size_t first)
{
    // The clamp keeps the start within the list when fewer events came than expected. With one
    // event and a first of 2, the sort begins at 1, which is the end, and leaves the list as it
    // is.
    std::sort(events.begin() + std::ptrdiff_t(std::min(first, events.size())), events.end());
    return events;
}

// Gives a test a signed-out local player and a service with five known players. Tests that need a
// signed-in player call SignIn themselves, so that others can examine the sign-in.
class GameKitService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The players differ on purpose-relevant points: Alice alone has a key, Dan is a friend
        // without a photo, and Eve has a photo but is not a friend. The picture sizes differ, so a
        // loaded size such as 16x8 tells whose photo arrived.
        service.AddPlayer(
            {"G:alice", "Alice", kAliceKey, true, {"G:bob", "G:cleo", "G:dan"}, MakePngImage(64, 48)});
        service.AddPlayer({"G:bob", "Bob", "", false, {}, MakePngImage(32, 32)});
        service.AddPlayer({"G:cleo", "Cleo", "", false, {}, MakePngImage(16, 8)});
        service.AddPlayer({"G:dan", "Dan", "", false, {}, {}});
        service.AddPlayer({"G:eve", "Eve", "", false, {}, MakePngImage(4, 4)});
        ConfigureGameService(service.Settings(kAliceKey));
        // The local player outlives the fixture. Without this, a sign-in left by an earlier test
        // could make the player count as authenticated before the test has done anything.
        GKLocalPlayer::LocalPlayer()->ForgetSignIn();
    }
    void TearDown() override
    {
        // Runs before the service member is destroyed. Emptying the settings afterwards keeps
        // later tests from sending requests to the address of a service that is gone.
        GKLocalPlayer::LocalPlayer()->ForgetSignIn();
        ConfigureGameService(GameServiceSettings{});
    }

    // Signs in and waits for the outcome, so the caller can go on with requests that need a
    // player. The wait also keeps the local Completions alive until the handler, which refers to
    // it, has noted its event. A failed ASSERT leaves just this helper: the failure is recorded,
    // but the test body continues.
    void SignIn()
    {
        Completions signedIn;
        GKLocalPlayer::LocalPlayer()->AuthenticateWithCompletionHandler([&](GKErrorPtr error)
                                                                        { signedIn.Note(Described(error)); });
        ASSERT_TRUE(signedIn.WaitFor(1));
        ASSERT_EQ(signedIn.Events(), std::vector<std::string>{"ok"});
    }

    // Built afresh for a test and destroyed after TearDown, so scores, scripted answers and
    // recorded exchanges do not carry over to the next one.
    InMemoryGameService service;
};
} // namespace

TEST_F(GameKitService, SignsInWithTheKeyThroughTheAuthenticateHandler)
{
    const std::shared_ptr<GKLocalPlayer> player = GKLocalPlayer::LocalPlayer();
    EXPECT_TRUE(player->RespondsToSetAuthenticateHandler());
    EXPECT_FALSE(player->IsAuthenticated());
    Completions handler;
    // Setting the handler is what starts the sign-in; no further call is made before the wait.
    player->SetAuthenticateHandler(
        [&](std::shared_ptr<UIViewController> viewController, GKErrorPtr error)
        {
            // The text packs three facts into one event: a leading "form" when a view controller
            // came, then the error state, then whether the player already counts as authenticated.
            // "ok authenticated" therefore also proves that the state changed before the handler
            // ran.
            handler.Note(std::string(viewController ? "form " : "") + Described(error) +
                         (player->IsAuthenticated() ? " authenticated" : ""));
        });
    ASSERT_TRUE(handler.WaitFor(1));
    EXPECT_EQ(handler.Events(), std::vector<std::string>{"ok authenticated"});
    EXPECT_EQ(player->PlayerID(), "G:alice");
    EXPECT_EQ(player->Alias(), "Alice");
    EXPECT_TRUE(player->IsUnderage());
    // No event may come from the test's own thread, although that thread turns the main loop while
    // it waits.
    EXPECT_EQ(handler.Threads().count(std::this_thread::get_id()), 0u);

    double photoWidth = 0.0;
    player->LoadPhotoForSize(0,
                             [&](std::shared_ptr<GKImage> photo, GKErrorPtr error)
                             {
                                 // The -1 marks a handler that ran without a photo, as distinct
                                 // from the initial 0 of one that has not run.
                                 photoWidth = photo ? photo->Width() : -1.0;
                                 handler.Note("photo " + Described(error));
                             });
    // The count goes on from the sign-in event, so the photo is number 2. The width needs no lock
    // of its own: it is written before Note takes the mutex, and read after WaitFor has seen the
    // event under that same mutex.
    ASSERT_TRUE(handler.WaitFor(2));
    EXPECT_EQ(handler.Events().at(1), "photo ok");
    EXPECT_EQ(photoWidth, 64.0);
}

TEST_F(GameKitService, HandsTheSignInFormToTheHandlerAndRunsItAgainWhenItCompletes)
{
    // Makes one sign-in ask for the form. The next attempt, started by completing the form, goes
    // through.
    service.RequireSignIn(1);
    const std::shared_ptr<GKLocalPlayer> player = GKLocalPlayer::LocalPlayer();
    Completions handler;
    std::mutex formMutex;
    std::shared_ptr<UIViewController> form;
    player->SetAuthenticateHandler(
        [&](std::shared_ptr<UIViewController> viewController, GKErrorPtr error)
        {
            {
                // The inner scope releases this mutex before Note takes its own, so the two locks
                // are not held together.
                std::lock_guard<std::mutex> lock(formMutex);
                // The handler runs a second time without a view controller. The check keeps that
                // call from replacing the stored form with null.
                if (viewController)
                    form = viewController;
            }
            handler.Note(std::string(viewController ? "form " : "") + Described(error) +
                         (player->IsAuthenticated() ? " authenticated" : ""));
        });
    ASSERT_TRUE(handler.WaitFor(1));
    // Being asked to sign in is not a failure here: the form arrives with a null error, and the
    // player stays unauthenticated.
    EXPECT_EQ(handler.Events(), std::vector<std::string>{"form ok"});
    EXPECT_FALSE(player->IsAuthenticated());

    UIViewController root;
    std::shared_ptr<UIViewController> shown;
    {
        std::lock_guard<std::mutex> lock(formMutex);
        shown = form;
    }
    PresentViewController(root, shown, true);
    EXPECT_EQ(PresentedViewController(root), shown);
    // The handler receives the form as a plain view controller, while completing it needs the
    // derived type. The ASSERT after the cast stops the test before a null pointer would be used.
    auto* signInForm = dynamic_cast<GKSignInViewController*>(shown.get());
    ASSERT_NE(signInForm, nullptr);
    // No handler is passed here. The second event comes from the one set at the start, which shows
    // that it stays in place after its first call.
    signInForm->CompleteSignIn();
    ASSERT_TRUE(handler.WaitFor(2));
    EXPECT_EQ(handler.Events(), (std::vector<std::string>{"form ok", "ok authenticated"}));
    // The test takes the form down itself, as the code that presented it, and then expects the
    // root to present nothing.
    DismissModalViewControllerAnimated(root, true);
    EXPECT_EQ(PresentedViewController(root), nullptr);
}

TEST_F(GameKitService, OlderCompletionFormSignsInOrReportsTheFormItCannotShow)
{
    const std::shared_ptr<GKLocalPlayer> player = GKLocalPlayer::LocalPlayer();
    player->SetRespondsToSetAuthenticateHandler(false);
    EXPECT_FALSE(player->RespondsToSetAuthenticateHandler());
    service.RequireSignIn(1);
    Completions completion;
    // This completion receives nothing but an error, so there is no way to hand it a form. A
    // sign-in that needs one is therefore reported as an error whose description tells the reason.
    player->AuthenticateWithCompletionHandler(
        [&](GKErrorPtr error) { completion.Note(error ? error->LocalizedDescription() : "ok"); });
    ASSERT_TRUE(completion.WaitFor(1));
    EXPECT_EQ(completion.Events().at(0), "The game service asks the player to sign in.");
    EXPECT_FALSE(player->IsAuthenticated());
    // The single required form was used up by the attempt above, so the same older call now
    // succeeds.
    SignIn();
    EXPECT_TRUE(player->IsAuthenticated());
}

TEST_F(GameKitService, LoadsFriendsThenPlayersThenPhotosOfTheirSize)
{
    SignIn();
    Completions steps;
    std::mutex resultsMutex;
    std::vector<std::string> friendIDs;
    std::vector<std::shared_ptr<GKPlayer>> players;
    // Each request starts inside the handler of the one before: the friend ids feed the player
    // request, and the loaded players feed one photo request each. The variables captured by
    // reference must outlive the whole chain, which the wait for the last events ensures.
    GKLocalPlayer::LocalPlayer()->LoadFriendsWithCompletionHandler(
        [&](std::vector<std::string> ids, GKErrorPtr error)
        {
            {
                std::lock_guard<std::mutex> lock(resultsMutex);
                friendIDs = ids;
            }
            steps.Note("friends " + Described(error));
            GKPlayer::LoadPlayersForIdentifiers(
                ids,
                [&](std::vector<std::shared_ptr<GKPlayer>> loaded, GKErrorPtr error)
                {
                    {
                        std::lock_guard<std::mutex> lock(resultsMutex);
                        players = loaded;
                    }
                    steps.Note("players " + Described(error));
                    // Starts the photo requests side by side without waiting in between. The inner
                    // handler copies the player pointer, because the loop variable and the loaded
                    // list are gone by the time the photo arrives.
                    for (const auto& player : loaded)
                        player->LoadPhotoForSize(
                            0,
                            [&steps, player](std::shared_ptr<GKImage> photo, GKErrorPtr error)
                            {
                                steps.Note(player->Alias() + " " +
                                           (photo ? std::to_string(int(photo->Width())) + "x" +
                                                        std::to_string(int(photo->Height()))
                                                  : "none") +
                                           " " + Described(error));
                            });
                });
        });
    // Five events are one for the friends, one for the players and three for the photos. After the
    // fifth the chain has nothing left to run, so the results can be read here without the mutex.
    ASSERT_TRUE(steps.WaitFor(5));
    // The ids come in the order of Alice's friend list, and the first player checked below is the
    // first of those ids.
    EXPECT_EQ(friendIDs, (std::vector<std::string>{"G:bob", "G:cleo", "G:dan"}));
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0]->PlayerID(), "G:bob");
    EXPECT_TRUE(players[0]->IsFriend());
    // The friends come before the players, and each player's photo after them, in any order.
    EXPECT_EQ(SortedFrom(steps.Events(), 2),
              (std::vector<std::string>{"friends ok", "players ok", "Bob 32x32 ok", "Cleo 16x8 ok",
                                        "Dan none error"}));
    // All five handlers, nested ones included, ran on one thread, and it was not the test's.
    EXPECT_EQ(steps.Threads().size(), 1u);
    EXPECT_EQ(steps.Threads().count(std::this_thread::get_id()), 0u);

    Completions strangers;
    // Asks for a player who is no friend and for an id the service does not know. The unknown id
    // is left out of the result without an error, so one player comes back.
    GKPlayer::LoadPlayersForIdentifiers({"G:eve", "G:nobody"},
                                        [&](std::vector<std::shared_ptr<GKPlayer>> loaded, GKErrorPtr error)
                                        {
                                            // The name is added only when a player came and is not
                                            // a friend, so "1 ok Eve" checks the number, the error
                                            // and the friend flag together.
                                            strangers.Note(
                                                std::to_string(loaded.size()) + " " + Described(error) +
                                                (loaded.empty() || loaded[0]->IsFriend() ? "" : " Eve"));
                                        });
    ASSERT_TRUE(strangers.WaitFor(1));
    EXPECT_EQ(strangers.Events().at(0), "1 ok Eve");
}

TEST_F(GameKitService, LoadsAchievementDescriptionsAndTheirImages)
{
    SignIn();
    // The first description has a picture and the second, hidden one has none, so the image
    // requests below end once in success and once in an error.
    service.AddDescription({"first.win", "First win", "You won", "Win once", false, 10},
                           MakePngImage(20, 10));
    service.AddDescription({"secret", "Secret", "Found it", "???", true, 50}, {});
    Completions steps;
    std::mutex resultsMutex;
    std::vector<std::shared_ptr<GKAchievementDescription>> descriptions;
    GKAchievementDescription::LoadAchievementDescriptionsWithCompletionHandler(
        [&](std::vector<std::shared_ptr<GKAchievementDescription>> loaded, GKErrorPtr error)
        {
            {
                std::lock_guard<std::mutex> lock(resultsMutex);
                descriptions = loaded;
            }
            steps.Note("descriptions " + Described(error));
            for (const auto& description : loaded)
                description->LoadImageWithCompletionHandler(
                    [&steps, description](std::shared_ptr<GKImage> image, GKErrorPtr error)
                    {
                        // The captured description keeps its object alive until its image arrives,
                        // and its identifier tells which of the parallel requests this answer
                        // belongs to.
                        steps.Note(description->Identifier() + " " +
                                   (image ? std::to_string(int(image->Width())) : "none") + " " +
                                   Described(error));
                    });
        });
    // One event for the list and one for each of the two images. Sorting from index 1 leaves the
    // list's event in front, where it must be, and puts "first.win" before "secret" whichever
    // image came first.
    ASSERT_TRUE(steps.WaitFor(3));
    EXPECT_EQ(SortedFrom(steps.Events(), 1),
              (std::vector<std::string>{"descriptions ok", "first.win 20 ok", "secret none error"}));
    ASSERT_EQ(descriptions.size(), 2u);
    EXPECT_EQ(descriptions[0]->Title(), "First win");
    EXPECT_EQ(descriptions[0]->AchievedDescription(), "You won");
    EXPECT_EQ(descriptions[0]->UnachievedDescription(), "Win once");
    EXPECT_EQ(descriptions[0]->MaximumPoints(), 10);
    EXPECT_TRUE(descriptions[1]->IsHidden());
}

TEST_F(GameKitService, ReportsAchievementProgressLoadsItAndResetsIt)
{
    SignIn();
    Completions steps;
    std::mutex resultsMutex;
    std::vector<std::shared_ptr<GKAchievement>> achievements;
    // Used for the load before and after the reset. The label is captured by value because the
    // parameter has ended when the handler runs; the rest are locals of the test and are captured
    // by reference.
    const auto loadInto = [&](const char* label)
    {
        GKAchievement::LoadAchievementsWithCompletionHandler(
            [&, label](std::vector<std::shared_ptr<GKAchievement>> loaded, GKErrorPtr error)
            {
                {
                    std::lock_guard<std::mutex> lock(resultsMutex);
                    // Replaces what the previous load stored, so the checks after a wait look at
                    // the latest answer.
                    achievements = loaded;
                }
                steps.Note(std::string(label) + " " + std::to_string(loaded.size()) + " " + Described(error));
            });
    };
    const auto report = std::make_shared<GKAchievement>("first.win");
    report->SetPercentComplete(40.0);
    report->SetShowsCompletionBanner(true);
    // Progress of 40 percent does not count as completed, neither here nor in the copy loaded back
    // below.
    EXPECT_FALSE(report->IsCompleted());
    report->ReportAchievementWithCompletionHandler([&](GKErrorPtr error)
                                                   { steps.Note("report " + Described(error)); });
    // The steps run one at a time. Sent together, the load could reach the service before the
    // report and find no achievement.
    ASSERT_TRUE(steps.WaitFor(1));
    loadInto("load");
    ASSERT_TRUE(steps.WaitFor(2));
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(achievements[0]->Identifier(), "first.win");
    EXPECT_EQ(achievements[0]->PercentComplete(), 40.0);
    EXPECT_FALSE(achievements[0]->IsCompleted());
    // The date was not set on the report, and its exact value is unknown to the test, so only a
    // lower bound is checked.
    EXPECT_GT(achievements[0]->LastReportedDate(), 1.6e9);
    EXPECT_NE(service.Exchanges().back().path, "");

    GKAchievement::ResetAchievementsWithCompletionHandler([&](GKErrorPtr error)
                                                          { steps.Note("reset " + Described(error)); });
    ASSERT_TRUE(steps.WaitFor(3));
    loadInto("reload");
    ASSERT_TRUE(steps.WaitFor(4));
    // The numbers are the sizes of the loaded lists: one achievement after the report, none after
    // the reset.
    EXPECT_EQ(steps.Events(),
              (std::vector<std::string>{"report ok", "load 1 ok", "reset ok", "reload 0 ok"}));
    // Looks into the service as well, so an empty reload cannot come from state cleared on the
    // client alone.
    EXPECT_TRUE(service.AchievementsOf("G:alice").empty());
}

TEST_F(GameKitService, ReportsA64BitScoreAndReadsItBackExactly)
{
    SignIn();
    // The value is 4294967301, which does not fit in 32 bits; cut to 32 bits it would read back as
    // 5. The 1 is widened before the shift, because shifting a 32-bit int by 32 is undefined.
    const int64_t score = (int64_t{1} << 32) + 5;
    Completions steps;
    GKScore report("board.main");
    report.SetValue(score);
    report.ReportScoreWithCompletionHandler([&](GKErrorPtr error)
                                            { steps.Note("report " + Described(error)); });
    // The score must have reached the service before the leaderboard is asked for it.
    ASSERT_TRUE(steps.WaitFor(1));
    const auto leaderboard = std::make_shared<GKLeaderboard>();
    leaderboard->SetCategory("board.main");
    // Location 1 is the top rank and the length is 1, so the page holds the best score and nothing
    // else.
    leaderboard->SetRange({1, 1});
    std::vector<std::shared_ptr<GKScore>> scores;
    leaderboard->LoadScoresWithCompletionHandler(
        [&](std::vector<std::shared_ptr<GKScore>> loaded, GKErrorPtr error)
        {
            scores = loaded;
            steps.Note("load " + Described(error));
        });
    ASSERT_TRUE(steps.WaitFor(2));
    EXPECT_EQ(steps.Events().at(1), "load ok");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0]->Value(), score);
    EXPECT_EQ(scores[0]->PlayerID(), "G:alice");
    EXPECT_EQ(scores[0]->Category(), "board.main");
    EXPECT_EQ(scores[0]->FormattedValue(), "4294967301");
    EXPECT_EQ(scores[0]->Rank(), 1);
    EXPECT_GT(scores[0]->Date(), 1.6e9);
}

TEST_F(GameKitService, LoadsScorePagesByRangeScopesAndPlayers)
{
    SignIn();
    // One reading of the clock serves all four scores. Three lie 100 seconds back, within the week
    // scope, and Cleo's lies 30 days of 86400 seconds back, outside it.
    const double now = static_cast<double>(std::time(nullptr));
    service.SetLeaderboardTitle("board.main", "Longest journey");
    service.AddScore("board.main", "G:alice", 500, now - 100);
    service.AddScore("board.main", "G:bob", 900, now - 100);
    service.AddScore("board.main", "G:eve", 700, now - 100);
    service.AddScore("board.main", "G:cleo", 300, now - 30 * 86400.0);

    // One leaderboard query and what it must yield. The expected scores are player ids in rank
    // order, and a local rank of 0 stands for no score of the local player.
    struct Case
    {
        int32_t timeScope;
        int32_t playerScope;
        GKLeaderboard::Range range;
        std::vector<std::string> playerIDs;
        std::string expectedScores;
        int64_t localRank;
        uint32_t maxRange;
    };
    // By value the order is Bob 900, Eve 700, Alice 500, Cleo 300, so Alice is third of four. The
    // range {2, 2} skips Bob and takes Eve and Alice, yet the rank stays 3 and the maximum 4:
    // neither depends on the page. The week scope drops Cleo. The friends scope drops Eve but
    // keeps Alice herself, who moves up to second of three. With a list of players Alice is not on
    // it, so there is no local score.
    const Case cases[] = {
        {GKLeaderboard::kTimeScopeAllTime,
         GKLeaderboard::kPlayerScopeGlobal,
         {1, 10},
         {},
         "G:bob G:eve G:alice G:cleo",
         3,
         4},
        {GKLeaderboard::kTimeScopeAllTime,
         GKLeaderboard::kPlayerScopeGlobal,
         {2, 2},
         {},
         "G:eve G:alice",
         3,
         4},
        {GKLeaderboard::kTimeScopeWeek,
         GKLeaderboard::kPlayerScopeGlobal,
         {1, 10},
         {},
         "G:bob G:eve G:alice",
         3,
         3},
        {GKLeaderboard::kTimeScopeAllTime,
         GKLeaderboard::kPlayerScopeFriendsOnly,
         {1, 10},
         {},
         "G:bob G:alice G:cleo",
         2,
         3},
        {GKLeaderboard::kTimeScopeAllTime,
         GKLeaderboard::kPlayerScopeGlobal,
         {1, 10},
         {"G:eve", "G:cleo"},
         "G:eve G:cleo",
         0,
         2},
    };
    for (const Case& test : cases)
    {
        // A leaderboard for given players is made through the constructor that takes their ids; an
        // empty list in the case means the ordinary leaderboard.
        const auto leaderboard = test.playerIDs.empty() ? std::make_shared<GKLeaderboard>()
                                                        : std::make_shared<GKLeaderboard>(test.playerIDs);
        leaderboard->SetCategory("board.main");
        leaderboard->SetTimeScope(test.timeScope);
        leaderboard->SetPlayerScope(test.playerScope);
        leaderboard->SetRange(test.range);
        Completions done;
        std::string loadedScores;
        // Starts as true so that the check for false below passes only if the handler ran and
        // stored what it saw.
        bool loadingInHandler = true;
        leaderboard->LoadScoresWithCompletionHandler(
            [&](std::vector<std::shared_ptr<GKScore>> loaded, GKErrorPtr error)
            {
                // Loading must already be over when the handler runs, so that a handler can read
                // the results or start another load.
                loadingInHandler = leaderboard->IsLoading();
                for (const auto& score : loaded)
                    loadedScores += (loadedScores.empty() ? "" : " ") + score->PlayerID();
                done.Note(Described(error));
            });
        EXPECT_TRUE(leaderboard->IsLoading());
        ASSERT_TRUE(done.WaitFor(1));
        EXPECT_EQ(done.Events().at(0), "ok");
        EXPECT_FALSE(loadingInHandler);
        EXPECT_FALSE(leaderboard->IsLoading());
        EXPECT_EQ(loadedScores, test.expectedScores) << test.range.location << " " << test.playerScope;
        const std::shared_ptr<GKScore> local = leaderboard->LocalPlayerScore();
        // A missing local score is turned into rank 0 to match the table, which avoids using a
        // null pointer.
        EXPECT_EQ(local ? local->Rank() : 0, test.localRank) << loadedScores;
        EXPECT_EQ(leaderboard->MaxRange(), test.maxRange) << loadedScores;
        EXPECT_EQ(leaderboard->Title(), "Longest journey");
    }
}

TEST_F(GameKitService, FailuresBecomeErrorsWithALocalizedDescription)
{
    SignIn();
    struct Case
    {
        const char* what;
        std::function<void(InMemoryGameService&)> script;
        double timeoutInterval;
        bool refused;
    };
    // Four ways to fail: an error status, JSON that breaks off, an answer delayed by 1.5 seconds
    // against a limit of 0.3, and a port that nobody listens on. The other cases allow 5 seconds,
    // so the timeout does not decide them.
    const Case cases[] = {
        {"HTTP 500", [](InMemoryGameService& s) { s.ScriptAnswer("/v1/achievements", 500, "down"); }, 5.0,
         false},
        {"malformed",
         [](InMemoryGameService& s) { s.ScriptAnswer("/v1/achievements", 200, "{\"achievements\":7"); }, 5.0,
         false},
        {"timeout",
         [](InMemoryGameService& s) { s.ScriptDelay("/v1/achievements", std::chrono::milliseconds(1500)); },
         0.3, false},
        {"refused", [](InMemoryGameService&) {}, 5.0, true},
    };
    for (const Case& test : cases)
    {
        // A service of its own for each case, so a scripted answer or delay cannot reach the next
        // one. Alice is added again with the same key, since this service does not share the
        // fixture's players.
        InMemoryGameService scripted;
        scripted.AddPlayer({"G:alice", "Alice", kAliceKey, false, {}, {}});
        test.script(scripted);
        GameServiceSettings settings = scripted.Settings(kAliceKey, test.timeoutInterval);
        if (test.refused)
        {
            // The temporary server is destroyed at the end of the expression, after its port has
            // been read. What remains is a port number that was just free to listen on and has no
            // listener now.
            const int port = []
            { return LoopbackHttpServer([](const HttpExchange&) { return HttpAnswer{}; }).Port(); }();
            settings.address = "http://127.0.0.1:" + std::to_string(port);
        }
        // The settings name a service that ends with this turn of the loop; the next turn or
        // TearDown replaces them.
        ConfigureGameService(settings);
        Completions done;
        // Starts at a number no case expects, so a count of 0 must come from the handler.
        size_t count = 99;
        GKAchievement::LoadAchievementsWithCompletionHandler(
            [&](std::vector<std::shared_ptr<GKAchievement>> loaded, GKErrorPtr error)
            {
                count = loaded.size();
                done.Note(error ? error->LocalizedDescription() : "no error");
            });
        ASSERT_TRUE(done.WaitFor(1)) << test.what;
        EXPECT_EQ(count, 0u) << test.what;
        const std::string description = done.Events().at(0);
        EXPECT_NE(description, "no error") << test.what;
        EXPECT_FALSE(description.empty()) << test.what;
        // Only the status case has its text fixed, with the number and its standard reason phrase.
        // For the others it is enough that an error came with a description that is not empty.
        if (std::string(test.what) == "HTTP 500")
        {
            EXPECT_EQ(description, "The game service answered 500 (Internal Server Error).");
        }
    }
}

TEST_F(GameKitService, WithoutAnAddressEveryRequestEndsInAnError)
{
    // Undoes the address that SetUp configured. The request must still end in its handler, with an
    // error, and not be dropped.
    ConfigureGameService(GameServiceSettings{});
    Completions done;
    // The score is a temporary that ends with this statement, while the wait for the handler comes
    // after it. The report may not rely on the object that started it.
    GKScore("board.main")
        .ReportScoreWithCompletionHandler([&](GKErrorPtr error)
                                          { done.Note(error ? std::to_string(error->Code()) : "ok"); });
    ASSERT_TRUE(done.WaitFor(1));
    EXPECT_EQ(done.Events().at(0), std::to_string(kGKErrorNotConfigured));
}

TEST_F(GameKitService, KeyIsNeverInAUrlALogLineOrAFile)
{
    ::testing::internal::CaptureStderr();
    // The capture of stderr is already running here, so lines logged during the sign-in are
    // searched too.
    SignIn();
    Completions done;
    GKLocalPlayer::LocalPlayer()->LoadFriendsWithCompletionHandler(
        [&](std::vector<std::string>, GKErrorPtr error) { done.Note(Described(error)); });
    GKScore score("board.main");
    score.SetValue(3);
    score.ReportScoreWithCompletionHandler([&](GKErrorPtr error) { done.Note(Described(error)); });
    // Both requests must have ended before the capture is read, or what they log later would go
    // unsearched.
    ASSERT_TRUE(done.WaitFor(2));
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged.find(kAliceKey), std::string::npos);

    const std::vector<HttpExchange> exchanges = service.Exchanges();
    // At least three exchanges are expected: the sign-in, the friends and the score. The minimum
    // keeps the loop below from passing on an empty list.
    ASSERT_GE(exchanges.size(), 3u);
    for (const HttpExchange& exchange : exchanges)
    {
        EXPECT_EQ(exchange.path.find(kAliceKey), std::string::npos);
        EXPECT_EQ(exchange.body.find(kAliceKey), std::string::npos);
        // Shows that the key did travel, in the one place meant for it; without this the searches
        // above would also pass if it were not sent at all. The recorded header names are in lower
        // case, and at() throws when the header is missing.
        EXPECT_EQ(exchange.headers.at("authorization"), std::string("Bearer ") + kAliceKey);
    }

    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    // Searches the contents of regular files at any depth below HOME, and a failure names the
    // file. Directories and other entries are skipped, as they have no contents to read.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
    {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        // The file is read whole and as binary, so the key would be found across line ends too.
        // The empty braces make the iterator that marks the end of the stream.
        const std::string contents{std::istreambuf_iterator<char>(file), {}};
        EXPECT_EQ(contents.find(kAliceKey), std::string::npos) << entry.path();
    }
}

namespace
{
// One delegate for both kinds of view. It counts the calls and, as the code that presented the
// view, dismisses it from the root. It keeps a reference, so the root must outlive it; the test
// declares the root first for that order.
struct FinishCounter : GKAchievementViewControllerDelegate, GKLeaderboardViewControllerDelegate
{
    explicit FinishCounter(UIViewController& root) : root(root) {}
    void AchievementViewControllerDidFinish(GKAchievementViewController&) override
    {
        ++achievementsFinished;
        DismissModalViewControllerAnimated(root, true);
    }
    void LeaderboardViewControllerDidFinish(GKLeaderboardViewController&) override
    {
        ++leaderboardsFinished;
        DismissModalViewControllerAnimated(root, true);
    }
    UIViewController& root;
    int achievementsFinished = 0;
    int leaderboardsFinished = 0;
};
} // namespace

TEST(GameKitViews, PresentingRecordsTheViewAndClosingItTellsTheFinishDelegate)
{
    UIViewController root;
    FinishCounter delegate(root);
    const auto achievements = std::make_shared<GKAchievementViewController>();
    achievements->SetAchievementDelegate(&delegate);
    PresentViewController(root, achievements, true);
    EXPECT_EQ(PresentedViewController(root), achievements);
    // Closing the view calls the delegate before Dismiss returns, so the count and the empty root
    // are checked at once, without a wait.
    achievements->Dismiss();
    EXPECT_EQ(delegate.achievementsFinished, 1);
    EXPECT_EQ(PresentedViewController(root), nullptr);

    const auto leaderboard = std::make_shared<GKLeaderboardViewController>();
    leaderboard->SetLeaderboardDelegate(&delegate);
    leaderboard->SetCategory("board.main");
    leaderboard->SetTimeScope(1);
    // The root is free again after the first view was dismissed, so it can present a second one
    // and the same delegate can serve it.
    PresentViewController(root, leaderboard, true);
    EXPECT_EQ(PresentedViewController(root), leaderboard);
    leaderboard->Dismiss();
    EXPECT_EQ(delegate.leaderboardsFinished, 1);
    EXPECT_EQ(PresentedViewController(root), nullptr);
}

TEST_F(GameKitService, AnIdentifierThatIsNotUtf8IsSentWithItsFaultyBytesReplaced)
{
    SignIn();
    Completions done;
    // The byte 0xff does not occur in UTF-8 at all.
    GKScore score("board\xff");
    score.SetValue(1);
    score.ReportScoreWithCompletionHandler([&](GKErrorPtr error) { done.Note(Described(error)); });
    // A different fault: 0xc3 opens a two-byte sequence, but "(" is not a continuation byte.
    const auto achievement = std::make_shared<GKAchievement>("\xc3(");
    achievement->ReportAchievementWithCompletionHandler([&](GKErrorPtr error)
                                                        { done.Note(Described(error)); });
    ASSERT_TRUE(done.WaitFor(2));
    EXPECT_EQ(done.Events(), (std::vector<std::string>{"ok", "ok"}));
    // The bytes EF BF BD are U+FFFD, the replacement character, in UTF-8. The two requests run
    // side by side, so the last exchange may be either one, and both must carry the character.
    EXPECT_NE(service.Exchanges().back().body.find("\xef\xbf\xbd"), std::string::npos);
}

// A wait for the GameKit queue before any handler was queued starts no queue thread: a stop that waits
// leaves the process's exit no thread to join. Once a handler ran, the wait is for the handlers queued.
TEST(GameKitQueue, AWaitBeforeAnyHandlerStartsNoThread)
{
    // On Linux /proc/self/task has one entry for each thread of the process, so the number of
    // entries is the number of threads. Comparing it before and after makes threads that already
    // run irrelevant.
    const auto threadCount = []
    { return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}); };
    const auto before = threadCount();
    WaitForGameKitQueue();
    EXPECT_EQ(threadCount(), before);

    // A plain bool is enough: the second wait returns only after the queued handler ran, which
    // orders the write before the read and keeps the variable alive for it.
    bool ran = false;
    RunOnGameKitQueue([&ran] { ran = true; });
    WaitForGameKitQueue();
    EXPECT_TRUE(ran);
}
