/*
 * Follows a movie from its request to its end and checks that the engine is paused for exactly
 * that time. Requesting a movie pauses the player at once, but the movie player itself is created
 * in a later run loop turn, so the tests turn the main run loop by hand. The endings covered are a
 * touch, an explicit finish, an unreadable file, the last frame, and destruction before the start.
 * After each of them the engine must run again.
 */
#include "Classes/Video/MovieContext.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_avfoundation/TestMovie.h"
#include "support/ShellFixture.h"

#include <algorithm>
#include <any>

namespace
{
class MovieContextTest : public ShellTest
{
protected:
    // Starts a movie and runs the turn that starts it (the movie's own end comes a turn later).
    void StartMovie(MPVideoContext& movie, bool cancelOnTouch,
                    const std::string& url = "file:///movies/intro.mp4")
    {
        movie.initAndPlay(url, MovieBackgroundColor{0, 0, 0, 1}, 1, 2, cancelOnTouch);
        // The test registers the movie as the current one itself. Ending the movie clears that
        // registration, which later checks rely on.
        SetCurrentMovie(&movie);
        EXPECT_TRUE(PlayerIsPaused());
        // No player exists yet: creation waits for the run loop turn below, although the engine is
        // already paused.
        EXPECT_EQ(movie.moviePlayer(), nullptr);
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(50));
        ASSERT_NE(movie.moviePlayer(), nullptr);
    }

    bool HolderShown(MPVideoContext& movie)
    {
        const auto& subviews = GetAppController()->rootView()->Subviews();
        // A missing holder counts as not shown, so this can also be asked after the movie has
        // ended.
        return movie.movieHolderView() != nullptr &&
               std::find(subviews.begin(), subviews.end(), movie.movieHolderView()) != subviews.end();
    }
};
} // namespace

TEST_F(MovieContextTest, ATouchEndsACancellableMovieOnly)
{
    LaunchAndStart();
    for (bool cancellable : {true, false})
    {
        // Each pass gets its own context, so the ended movie of the first pass cannot affect the
        // second.
        MPVideoContext movie(GetAppController()->rootView());
        StartMovie(movie, cancellable);
        EXPECT_TRUE(HolderShown(movie));
        EXPECT_EQ(movie.moviePlayer()->ControlStyle(), 1);
        EXPECT_EQ(movie.moviePlayer()->ScalingMode(), 2);
        const CGRect root = GetAppController()->rootView()->Bounds();
        EXPECT_EQ(movie.movieHolderView()->Frame().size.width, root.size.width);

        // A touch is a began and ended pair. It ends the movie when cancellable is true; otherwise
        // the player, the pause and the registration all stay.
        movie.movieHolderView()->touchesBegan();
        movie.movieHolderView()->touchesEnded();
        EXPECT_EQ(movie.moviePlayer() == nullptr, cancellable);
        EXPECT_EQ(PlayerIsPaused(), !cancellable);
        EXPECT_EQ(GetCurrentMovie() == nullptr, cancellable);
        // For the cancellable movie this is a second finish, which must change nothing; for the
        // other one it is what ends the movie and resumes the engine.
        movie.finish();
        EXPECT_FALSE(PlayerIsPaused());
    }
}

TEST_F(MovieContextTest, EndsByItselfOrThroughPlayerFinishMovie)
{
    LaunchAndStart();
    {
        // A movie that cannot be read ends with a playback error and the engine resumes.
        MPVideoContext movie(GetAppController()->rootView());
        StartMovie(movie, false);
        // The start succeeds even for an unreadable file; the failure arrives in this further
        // turn.
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(50));
        EXPECT_EQ(movie.moviePlayer(), nullptr);
        EXPECT_FALSE(PlayerIsPaused());
    }
    {
        MPVideoContext movie(GetAppController()->rootView());
        StartMovie(movie, false);
        PlayerFinishMovie();
        EXPECT_EQ(movie.moviePlayer(), nullptr);
        EXPECT_EQ(GetCurrentMovie(), nullptr);
        EXPECT_FALSE(PlayerIsPaused());
        EXPECT_FALSE(HolderShown(movie));
    }
    {
        // A context that goes before its movie started starts nothing and leaves the engine running.
        auto movie = std::make_unique<MPVideoContext>(GetAppController()->rootView());
        movie->initAndPlay("file:///movies/intro.mp4", MovieBackgroundColor{}, 0, 0, true);
        EXPECT_TRUE(PlayerIsPaused());
        // The start is still queued here. Destroying the context must both resume the engine and
        // keep the queued start from touching the destroyed object in the turn below.
        movie.reset();
        EXPECT_FALSE(PlayerIsPaused());
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(50));
    }
}

TEST_F(MovieContextTest, AMovieFilePlaysItsFramesIntoTheViewAndEndsByItself)
{
    LaunchAndStart();
    TemporaryFolder folder;
    const std::vector<TestColour> colours = {
        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {200, 100, 50}};
    ASSERT_TRUE(WriteTestMovie(folder.Join("intro.mov"), 64, 48, 10, colours));
    std::vector<int64_t> reasons;
    // Only the address of token matters: it identifies the observer when it is removed at the end.
    int token = 0;
    NotificationCenter::Default().AddObserver(
        &token, MPMoviePlayerPlaybackDidFinishNotification,
        [&](const Notification& notification)
        {
            // any_cast needs the exact stored type and throws for any other integer type.
            reasons.push_back(std::any_cast<int64_t>(
                notification.userInfo.at(MPMoviePlayerPlaybackDidFinishReasonUserInfoKey)));
        });

    MPVideoContext movie(GetAppController()->rootView());
    const auto started = RunLoop::Clock::now();
    StartMovie(movie, false, folder.FileURL("intro.mov"));
    // The colours shown, each once, in the order they were shown.
    std::vector<TestColour> shown;
    int framesShown = 0;
    // The five-second limit keeps a movie that never ends from hanging the test; the null check
    // after the loop then fails instead.
    while (movie.moviePlayer() != nullptr && RunLoop::Clock::now() - started < std::chrono::seconds(5))
    {
        const MPMovieView& view = movie.moviePlayer()->View();
        // Turns are far shorter than a frame, so the same frame is seen many times. The counter
        // lets each one be recorded once.
        if (view.Frame() != nullptr && view.FramesShown() != framesShown)
        {
            framesShown = view.FramesShown();
            const CVPixelBuffer* frame = view.Frame();
            EXPECT_EQ(frame->Width(), 64u);
            // Row 24, column 32 is the centre of the 64 x 48 picture. Rows are stepped by
            // BytesPerRow because they may be padded, and a pixel takes 4 bytes.
            const uint8_t* pixel = frame->BaseAddress() + 24 * frame->BytesPerRow() + 32 * 4;
            // The bytes lie in blue, green, red order, so they are swapped into the red, green,
            // blue of TestColour.
            shown.push_back(TestColour{pixel[2], pixel[1], pixel[0]});
        }
        // Checked before the turn, while the movie is known to be playing; the turn itself may end
        // it and resume the engine.
        EXPECT_TRUE(PlayerIsPaused());
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(5));
    }
    EXPECT_EQ(movie.moviePlayer(), nullptr);
    // Five frames at 10 a second last 500 ms, and the bound allows 50 ms less.
    EXPECT_GE(RunLoop::Clock::now() - started, std::chrono::milliseconds(450));
    EXPECT_EQ(reasons, std::vector<int64_t>{MPMoviePlayerController::kFinishReasonPlaybackEnded});
    EXPECT_FALSE(PlayerIsPaused());
    EXPECT_FALSE(HolderShown(movie));

    // Frames come in order; a late turn on a busy machine drops the frames it passed.
    ASSERT_GE(shown.size(), 2u);
    size_t next = 0;
    for (const TestColour& colour : shown)
    {
        // Colours match when their channel differences add up to at most 30, since decoded values
        // are not exact: {250, 5, 3} is 13 away from red and matches. The index only moves
        // forward, so dropped frames are skipped, while a frame out of order runs it to the end
        // and fails the check.
        while (next < colours.size() && std::abs(colours[next].red - colour.red) +
                                                std::abs(colours[next].green - colour.green) +
                                                std::abs(colours[next].blue - colour.blue) >
                                            30)
            ++next;
        EXPECT_LT(next, colours.size())
            << int(colour.red) << " " << int(colour.green) << " " << int(colour.blue);
    }
    NotificationCenter::Default().RemoveObserver(&token);
}
