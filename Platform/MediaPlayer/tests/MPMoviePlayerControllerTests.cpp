/*
 * Plays small generated movies on the real main run loop and checks position, frame count and
 * finish reasons. The fixture's observer appends the reason of each finish notification to a list,
 * and both loop helpers stop early once that list has an entry. A test that goes on after a finish
 * must therefore clear the list first. Timing checks use wide margins because the player follows
 * the real clock.
 */
#include "Platform/MediaPlayer/MPMoviePlayerController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_avfoundation/TestMovie.h"

#include <gtest/gtest.h>

#include <any>
#include <fstream>

namespace
{
class MoviePlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RunLoop::Main().Reset();
        NotificationCenter::Default().AddObserver(
            this, MPMoviePlayerPlaybackDidFinishNotification,
            [this](const Notification& notification)
            {
                // The any_cast needs the exact stored type: Finish stores an int64_t, and an enum
                // value there would throw. A missing key throws too, from at().
                reasons.push_back(std::any_cast<int64_t>(
                    notification.userInfo.at(MPMoviePlayerPlaybackDidFinishReasonUserInfoKey)));
            });
    }
    void TearDown() override
    {
        // The callback captures the fixture, so it has to be removed before the fixture is
        // destroyed.
        NotificationCenter::Default().RemoveObserver(this);
        RunLoop::Main().Reset();
    }

    void RunFor(std::chrono::milliseconds span)
    {
        const auto until = RunLoop::Clock::now() + span;
        // Turns are limited to 5 ms, so the end time and the list are looked at often even when no
        // timer is due.
        while (RunLoop::Clock::now() < until && reasons.empty())
            RunLoop::Main().RunOnce(std::min(until, RunLoop::Clock::now() + std::chrono::milliseconds(5)));
    }

    // Runs the loop until the condition holds, so a loaded machine only makes the test slower.
    template <typename Condition>
    bool RunUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(5))
    {
        const auto until = RunLoop::Clock::now() + limit;
        while (!condition() && RunLoop::Clock::now() < until && reasons.empty())
            RunLoop::Main().RunOnce(std::min(until, RunLoop::Clock::now() + std::chrono::milliseconds(5)));
        // Asked again, since the loop may also have ended by the time limit or a finish
        // notification.
        return condition();
    }

    TemporaryFolder folder;
    std::vector<int64_t> reasons;
};
} // namespace

TEST_F(MoviePlayerTest, PauseHoldsThePictureAndStopStartsOver)
{
    // Ten frames at 10 a second make the 1.0 s duration expected below.
    ASSERT_TRUE(
        WriteTestMovie(folder.Join("count.avi"), 32, 32, 10, std::vector<TestColour>(10, {90, 90, 90})));
    auto player = MPMoviePlayerController::InitWithContentURL(folder.FileURL("count.avi"));
    player->PrepareToPlay();
    // Halfway through the movie, which leaves frames to show after the pause.
    ASSERT_TRUE(RunUntil([&] { return player->CurrentPlaybackTime() >= 0.5; }));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->Duration(), 1.0, 0.01);
    EXPECT_GE(player->View().FramesShown(), 1);

    player->Pause();
    const double pausedAt = player->CurrentPlaybackTime();
    const int shown = player->View().FramesShown();
    // Two and a half frame times pass, enough for a timer left running to show another frame.
    RunFor(std::chrono::milliseconds(250));
    EXPECT_EQ(player->View().FramesShown(), shown);
    // Exact equality holds because a paused position is a stored number and not read from the
    // clock.
    EXPECT_EQ(player->CurrentPlaybackTime(), pausedAt);

    player->Play();
    EXPECT_TRUE(RunUntil([&] { return player->View().FramesShown() > shown; }));
    EXPECT_TRUE(RunUntil([&] { return player->CurrentPlaybackTime() > pausedAt; }));

    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    // Stop has dropped the movie, so this Play only queues an opening; IsPlaying turns true during
    // the loop run that follows.
    player->Play();
    RunFor(std::chrono::milliseconds(30));
    EXPECT_TRUE(player->IsPlaying());
    // pausedAt is at least 0.5, so a position below it after about 30 ms shows that playback began
    // again from the start.
    EXPECT_LT(player->CurrentPlaybackTime(), pausedAt);
    EXPECT_TRUE(reasons.empty());
    // Three seconds is only the upper limit: the run ends as soon as the finish reason arrives.
    RunFor(std::chrono::seconds(3));
    EXPECT_EQ(reasons, std::vector<int64_t>{MPMoviePlayerController::kFinishReasonPlaybackEnded});
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(MoviePlayerTest, MoviesThatCannotBeReadEndWithAPlaybackError)
{
    std::ofstream(folder.Join("noise.mp4"), std::ios::binary) << std::string(3000, '\x7e');
    std::ofstream(folder.Join("playlist.m3u8")) << "#EXTM3U\n#EXTINF:1,\nhttp://127.0.0.1:9/segment.ts\n";
    for (const std::string& url : {folder.FileURL("missing.mp4"), folder.FileURL("noise.mp4"),
                                   folder.FileURL("playlist.m3u8"), std::string("https://host/intro.mp4")})
    {
        // Without this, RunFor would return at once on the reason left by the previous URL.
        reasons.clear();
        auto player = MPMoviePlayerController::InitWithContentURL(url);
        player->PrepareToPlay();
        RunFor(std::chrono::milliseconds(500));
        // Comparing the whole list also catches a second notification that arrives in the same
        // turn.
        EXPECT_EQ(reasons, std::vector<int64_t>{MPMoviePlayerController::kFinishReasonPlaybackError}) << url;
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(player->View().Frame(), nullptr);
    }
    EXPECT_EQ(MPMoviePlayerController::InitWithContentURL(""), nullptr);
}
