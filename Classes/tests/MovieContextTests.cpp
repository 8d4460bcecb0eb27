#include "Classes/Video/MovieContext.h"

#include "support/ShellFixture.h"

#include <algorithm>

namespace
{
class MovieContextTest : public ShellTest
{
protected:
    // Starts a movie and runs the turn that starts it (the movie's own end comes a turn later).
    void StartMovie(MPVideoContext& movie, bool cancelOnTouch)
    {
        movie.initAndPlay("file:///movies/intro.mp4", MovieBackgroundColor{0, 0, 0, 1}, 1, 2, cancelOnTouch);
        SetCurrentMovie(&movie);
        EXPECT_TRUE(PlayerIsPaused());
        EXPECT_EQ(movie.moviePlayer(), nullptr);
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(50));
        ASSERT_NE(movie.moviePlayer(), nullptr);
    }

    bool HolderShown(MPVideoContext& movie)
    {
        const auto& subviews = GetAppController()->rootView()->Subviews();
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
        MPVideoContext movie;
        StartMovie(movie, cancellable);
        EXPECT_TRUE(HolderShown(movie));
        EXPECT_EQ(movie.moviePlayer()->ControlStyle(), 1);
        EXPECT_EQ(movie.moviePlayer()->ScalingMode(), 2);
        const CGRect root = GetAppController()->rootView()->Bounds();
        EXPECT_EQ(movie.movieHolderView()->Frame().size.width, root.size.width);

        movie.movieHolderView()->touchesBegan();
        movie.movieHolderView()->touchesEnded();
        EXPECT_EQ(movie.moviePlayer() == nullptr, cancellable);
        EXPECT_EQ(PlayerIsPaused(), !cancellable);
        EXPECT_EQ(GetCurrentMovie() == nullptr, cancellable);
        movie.finish();
        EXPECT_FALSE(PlayerIsPaused());
    }
}

TEST_F(MovieContextTest, EndsByItselfOrThroughPlayerFinishMovie)
{
    LaunchAndStart();
    {
        // No movie plays on this platform: the player reports its end and the engine resumes.
        MPVideoContext movie;
        StartMovie(movie, false);
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(50));
        EXPECT_EQ(movie.moviePlayer(), nullptr);
        EXPECT_FALSE(PlayerIsPaused());
    }
    {
        MPVideoContext movie;
        StartMovie(movie, false);
        PlayerFinishMovie();
        EXPECT_EQ(movie.moviePlayer(), nullptr);
        EXPECT_EQ(GetCurrentMovie(), nullptr);
        EXPECT_FALSE(PlayerIsPaused());
        EXPECT_FALSE(HolderShown(movie));
    }
    {
        // A context that goes before its movie started starts nothing and leaves the engine running.
        auto movie = std::make_unique<MPVideoContext>();
        movie->initAndPlay("file:///movies/intro.mp4", MovieBackgroundColor{}, 0, 0, true);
        EXPECT_TRUE(PlayerIsPaused());
        movie.reset();
        EXPECT_FALSE(PlayerIsPaused());
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(50));
    }
}
