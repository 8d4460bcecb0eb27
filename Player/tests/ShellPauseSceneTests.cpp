#include "Classes/AdBanner.h"
#include "Classes/OxlenView.h"
#include "Classes/ShellPlayerPause.h"
#include "Classes/Video/MovieContext.h"
#include "Classes/WebViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/player/loop/PauseAndFocus.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/platform_avfoundation/TestMovie.h"
#include "support/PlayerBundleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdio>
#include <cstdlib>

namespace
{
// The shell's screens over the started player that pause it while they cover the game: ad banners and
// interstitials, the web page, movies. What the player shows is its pause state and its frames.
class ShellPausePlayerTest : public PlayerBundleTest
{
protected:
    static int32_t Frames() { return GetTimeManager().GetFrameCount(); }

    // Runs the work with standard output captured; answers what was printed.
    template <typename Work> static std::string PrintedBy(Work work)
    {
        std::fflush(stdout);
        ::testing::internal::CaptureStdout();
        work();
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

    // Starts a movie and runs the turn that starts it (the movie's own end comes a turn later).
    static void StartMovie(MPVideoContext& movie, bool cancelOnTouch,
                           const std::string& url = "file:///movies/intro.mp4")
    {
        movie.initAndPlay(url, MovieBackgroundColor{0, 0, 0, 1}, 1, 2, cancelOnTouch);
        SetCurrentMovie(&movie);
        EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
        EXPECT_EQ(movie.moviePlayer(), nullptr);
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(50));
        ASSERT_NE(movie.moviePlayer(), nullptr);
    }

    static bool HolderShown(MPVideoContext& movie)
    {
        const auto& subviews = GetAppController()->rootView()->Subviews();
        return movie.movieHolderView() != nullptr &&
               std::find(subviews.begin(), subviews.end(), movie.movieHolderView()) != subviews.end();
    }

    static double CenterY(const UIView& view)
    {
        const CGRect frame = view.Frame();
        return frame.origin.y + frame.size.height / 2.0;
    }
};
} // namespace

// A banner's action pauses the player until it finishes (leaving the application does not pause); while
// paused, a repaint runs no frame, and the click waits for the next running frame. A failure to receive an ad
// prints it and moves the banner below the view.
TEST_F(ShellPausePlayerTest, BannerActionsPauseThePlayerUntilTheyFinish)
{
    UIView parent({{0.0, 0.0}, {320.0, 480.0}});
    OxlenADBanner banner(&parent, 1);
    banner.showBanner(true);

    EXPECT_TRUE(banner.bannerViewActionShouldBegin(*banner.view(), false));
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
    const int32_t before = Frames();
    RunFrame();
    EXPECT_EQ(Frames(), before);
    banner.bannerViewActionDidFinish(*banner.view());
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    EXPECT_TRUE(IsDeferredShellEventRaised(kDeferredBannerClicked));
    // The running player's next frame runs and delivers the click to the scripts.
    RunFrame();
    EXPECT_EQ(Frames(), before + 1);
    EXPECT_FALSE(IsDeferredShellEventRaised(kDeferredBannerClicked));
    banner.bannerViewActionShouldBegin(*banner.view(), true);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);

    // The interface turning hides the banner until it has turned.
    NotificationCenter::Default().Post("kOxlenInterfaceWillChangeOrientation", nullptr);
    EXPECT_TRUE(banner.view()->IsHidden());
    NotificationCenter::Default().Post("kOxlenInterfaceDidChangeOrientation", nullptr);
    EXPECT_FALSE(banner.view()->IsHidden());

    EXPECT_EQ(PrintedBy([&] { banner.bannerViewDidFailToReceiveAd(*banner.view(), "no inventory"); }),
              "ADBannerView error: no inventory\n");
    EXPECT_FALSE(banner.adVisible());
    EXPECT_EQ(CenterY(*banner.view()), 530.0);
    EXPECT_TRUE(IsDeferredShellEventRaised(kDeferredBannerFailed));
}

// An interstitial pauses the player only while it covers the game; without auto reload a finished ad is
// dropped, a failure always reloads.
TEST_F(ShellPausePlayerTest, AnInterstitialPausesThePlayerOnlyWhileItCoversTheGame)
{
    UIViewController presenter;
    OxlenInterstitialAd ad(&presenter, false);

    ad.show();
    ad.show();
    EXPECT_EQ(ad.view()->PresentedFrom(), &presenter);
    NotificationCenter::Default().Post("kOxlenViewWillAppear", nullptr);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);

    NotificationCenter::Default().Post("kOxlenViewDidDisappear", nullptr);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
    EXPECT_EQ(GetInterstitialPresentationState(), 2);
    NotificationCenter::Default().Post("kOxlenViewWillAppear", nullptr);
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    EXPECT_EQ(GetInterstitialPresentationState(), 0);

    ad.interstitialAdActionDidFinish(*ad.view());
    EXPECT_EQ(ad.view(), nullptr);
    EXPECT_EQ(PrintedBy(
                  [&]
                  {
                      ad.reloadAD();
                      ad.interstitialAdDidFail(*ad.view(), "offline");
                  }),
              "ADInterstitialAd error: offline\n");
    ASSERT_NE(ad.view(), nullptr);
    EXPECT_EQ(ad.view()->Delegate(), &ad);
    ad.interstitialAdDidLoad(*ad.view());
    EXPECT_TRUE(IsDeferredShellEventRaised(kDeferredInterstitialLoaded));
}

// The web page shows over the key window with the status bar; touching Close removes it, hides the status bar
// and resumes the player the caller paused.
TEST_F(ShellPausePlayerTest, TheWebPageShowsOverTheKeyWindowAndClosingResumesThePlayer)
{
    OxlenAppController& controller = *GetAppController();
    UIApplication& application = *UIApplication::SharedApplication();
    application.SetStatusBarHidden(true);
    const size_t windowViews = controller.window()->Subviews().size();
    PlayerSetPaused(true);
    {
        WebViewController web;
        EXPECT_EQ(web.webView()->Frame().origin.y, 16.0);
        EXPECT_EQ(web.closeButton()->TitleForState(0), "Close");
        EXPECT_TRUE(web.webView()->ScalesPageToFit());

        web.load("https://example.org/help");
        EXPECT_EQ(web.webView()->Superview(), controller.window());
        EXPECT_EQ(web.closeButton()->Superview(), controller.window());
        EXPECT_FALSE(application.IsStatusBarHidden());
        EXPECT_EQ(web.webView()->RequestedURL(), "https://example.org/help");

        web.closeButton()->SendActionsForControlEvents(64);
        EXPECT_EQ(web.webView()->Superview(), nullptr);
        EXPECT_EQ(web.closeButton()->Superview(), nullptr);
        EXPECT_TRUE(application.IsStatusBarHidden());
        EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);

        web.load("https://example.org/again");
    }
    // The controller's views leave the window with it.
    EXPECT_EQ(controller.window()->Subviews().size(), windowViews);
}

// A movie pauses the player while it plays: a touch ends a cancellable one only; a movie that cannot be read,
// the scripts' finish request, or a context that goes before its movie started all resume the player.
TEST_F(ShellPausePlayerTest, AMoviePausesThePlayerUntilItEnds)
{
    UIView* root = GetAppController()->rootView();
    for (bool cancellable : {true, false})
    {
        MPVideoContext movie(root);
        StartMovie(movie, cancellable);
        EXPECT_TRUE(HolderShown(movie));
        EXPECT_EQ(movie.moviePlayer()->ControlStyle(), 1);
        EXPECT_EQ(movie.moviePlayer()->ScalingMode(), 2);
        EXPECT_EQ(movie.movieHolderView()->Frame().size.width, root->Bounds().size.width);

        movie.movieHolderView()->touchesBegan();
        movie.movieHolderView()->touchesEnded();
        EXPECT_EQ(movie.moviePlayer() == nullptr, cancellable);
        EXPECT_EQ(GetPlayerPauseState(), cancellable ? kPlayerRunning : kPlayerPaused);
        EXPECT_EQ(GetCurrentMovie() == nullptr, cancellable);
        movie.finish();
        EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    }
    {
        MPVideoContext movie(root);
        StartMovie(movie, false);
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(50));
        EXPECT_EQ(movie.moviePlayer(), nullptr);
        EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    }
    {
        MPVideoContext movie(root);
        StartMovie(movie, false);
        PlayerFinishMovie();
        EXPECT_EQ(movie.moviePlayer(), nullptr);
        EXPECT_EQ(GetCurrentMovie(), nullptr);
        EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
        EXPECT_FALSE(HolderShown(movie));
    }
    {
        auto movie = std::make_unique<MPVideoContext>(root);
        movie->initAndPlay("file:///movies/intro.mp4", MovieBackgroundColor{}, 0, 0, true);
        EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
        movie.reset();
        EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(50));
    }
}

// A movie file plays its frames into the view in order while the player stays paused, and ends by itself with
// the playback-ended reason, resuming the player.
TEST_F(ShellPausePlayerTest, AMovieFilePlaysItsFramesWhileThePlayerStaysPaused)
{
    TemporaryFolder folder;
    const std::vector<TestColour> colours = {
        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}, {200, 100, 50}};
    ASSERT_TRUE(WriteTestMovie(folder.Join("intro.mov"), 64, 48, 10, colours));
    std::vector<int64_t> reasons;
    int token = 0;
    NotificationCenter::Default().AddObserver(
        &token, MPMoviePlayerPlaybackDidFinishNotification,
        [&](const Notification& notification)
        {
            reasons.push_back(std::any_cast<int64_t>(
                notification.userInfo.at(MPMoviePlayerPlaybackDidFinishReasonUserInfoKey)));
        });

    MPVideoContext movie(GetAppController()->rootView());
    const auto started = RunLoop::Clock::now();
    const int32_t framesBefore = Frames();
    StartMovie(movie, false, folder.FileURL("intro.mov"));
    std::vector<TestColour> shown;
    int framesShown = 0;
    while (movie.moviePlayer() != nullptr && RunLoop::Clock::now() - started < std::chrono::seconds(5))
    {
        const MPMovieView& view = movie.moviePlayer()->View();
        if (view.Frame() != nullptr && view.FramesShown() != framesShown)
        {
            framesShown = view.FramesShown();
            const CVPixelBuffer* frame = view.Frame();
            EXPECT_EQ(frame->Width(), 64u);
            const uint8_t* pixel = frame->BaseAddress() + 24 * frame->BytesPerRow() + 32 * 4;
            shown.push_back(TestColour{pixel[2], pixel[1], pixel[0]});
        }
        EXPECT_EQ(GetPlayerPauseState(), kPlayerPaused);
        RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(5));
    }
    EXPECT_EQ(movie.moviePlayer(), nullptr);
    // The display link's ticks ran no player frame while the movie played.
    EXPECT_EQ(Frames(), framesBefore);
    EXPECT_GE(RunLoop::Clock::now() - started, std::chrono::milliseconds(450));
    EXPECT_EQ(reasons, std::vector<int64_t>{MPMoviePlayerController::kFinishReasonPlaybackEnded});
    EXPECT_EQ(GetPlayerPauseState(), kPlayerRunning);
    EXPECT_FALSE(HolderShown(movie));

    // Frames come in order; a late turn on a busy machine drops the frames it passed.
    ASSERT_GE(shown.size(), 2u);
    size_t next = 0;
    for (const TestColour& colour : shown)
    {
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

// Touches reach the engine view's tracking while the player is paused (a subview that takes none passes them
// up), but the published touches change only in the frames of the running player.
TEST_F(ShellPausePlayerTest, TouchesReachTheTrackingWhilePausedAndAgeOnlyInRunningFrames)
{
    OxlenView& view = *GetAppController()->oxlenView();
    UIView overlay({{100.0, 100.0}, {50.0, 50.0}});
    view.AddSubview(&overlay);

    GetAppController()->setPaused(true);
    auto touch = std::make_shared<UITouch>(&overlay, CGPoint{110.0, 120.0}, 1.0);
    overlay.TouchesBegan({touch}, UIEvent{{touch}});
    RunFrame();
    EXPECT_EQ(GetTouchCount(), 0u);

    GetAppController()->setPaused(false);
    RunFrame();
    ASSERT_EQ(GetTouchCount(), 1u);
    Touch published;
    ASSERT_TRUE(GetTouch(0, published));
    EXPECT_EQ(published.phase, kTouchBegan);
    EXPECT_FLOAT_EQ(published.rawPos.x, 10.0f);

    touch->Update(kTouchEnded, {110.0, 120.0}, 1.1);
    view.TouchesEnded({touch}, UIEvent{});
    RunFrame();
    ASSERT_TRUE(GetTouch(0, published));
    EXPECT_EQ(published.phase, kTouchEnded);
    overlay.RemoveFromSuperview();
}
