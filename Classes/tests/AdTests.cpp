#include "Classes/AdBanner.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "support/ShellFixture.h"

namespace
{
CGPoint Center(const UIView& view)
{
    const CGRect frame = view.Frame();
    return {frame.origin.x + frame.size.width / 2.0, frame.origin.y + frame.size.height / 2.0};
}
} // namespace

TEST_F(ShellTest, BannersSitAtTheirLayoutPlaceOrBelowTheParent)
{
    struct Case
    {
        CGSize parent;
        int32_t adType;
        int32_t layout;
        bool showing;
        CGPoint center;
    };
    const Case cases[] = {
        {{320.0, 480.0}, 0, 1, true, {160.0, 455.0}},  {{320.0, 480.0}, 0, 1, false, {160.0, 530.0}},
        {{320.0, 480.0}, 0, 0, true, {160.0, 25.0}},   {{1024.0, 768.0}, 1, 6, true, {874.0, 384.0}},
        {{1024.0, 768.0}, 1, 0, true, {150.0, 125.0}}, {{1024.0, 768.0}, 1, -1, true, {100.0, 200.0}},
        {{320.0, 480.0}, 0, -1, true, {160.0, 200.0}}, {{1024.0, 768.0}, 1, 15, true, {100.0, 200.0}},
    };
    for (const Case& c : cases)
    {
        UIView parent({{0.0, 0.0}, c.parent});
        OxlenADBanner banner(&parent, c.layout, c.adType);
        banner.positionForUserLayout({100.0, 200.0});
        banner.showBanner(c.showing);
        const CGPoint center = Center(*banner.view());
        EXPECT_EQ(center.x, c.center.x) << c.adType << " " << c.layout << " " << c.showing;
        EXPECT_EQ(center.y, c.center.y) << c.adType << " " << c.layout << " " << c.showing;
    }
    UIView parent({{0.0, 0.0}, {320.0, 480.0}});
    {
        OxlenADBanner banner(&parent, 1);
        EXPECT_EQ(banner.view()->Superview(), &parent);
        EXPECT_EQ(banner.view()->Frame().size, (CGSize{320.0, 50.0}));
    }
    EXPECT_TRUE(parent.Subviews().empty());
}

TEST_F(ShellTest, BannerActionsPauseAndResumeAndFailuresMoveTheBannerAway)
{
    UIView parent({{0.0, 0.0}, {320.0, 480.0}});
    OxlenADBanner banner(&parent, 1);
    banner.showBanner(true);

    EXPECT_TRUE(banner.bannerViewActionShouldBegin(*banner.view(), false));
    EXPECT_TRUE(PlayerIsPaused());
    banner.bannerViewActionDidFinish(*banner.view());
    EXPECT_FALSE(PlayerIsPaused());
    EXPECT_TRUE(IsDeferredShellEventRaised(kDeferredBannerClicked));
    // Leaving the application does not pause here.
    banner.bannerViewActionShouldBegin(*banner.view(), true);
    EXPECT_FALSE(PlayerIsPaused());

    // The interface turning hides the banner until it has turned.
    NotificationCenter::Default().Post("kOxlenInterfaceWillChangeOrientation", nullptr);
    EXPECT_TRUE(banner.view()->IsHidden());
    NotificationCenter::Default().Post("kOxlenInterfaceDidChangeOrientation", nullptr);
    EXPECT_FALSE(banner.view()->IsHidden());

    const std::string printed =
        QuietStandardOutput([&] { banner.bannerViewDidFailToReceiveAd(*banner.view(), "no inventory"); });
    EXPECT_EQ(printed, "ADBannerView error: no inventory\n");
    EXPECT_FALSE(banner.adVisible());
    EXPECT_EQ(Center(*banner.view()).y, 530.0);
    EXPECT_TRUE(IsDeferredShellEventRaised(kDeferredBannerFailed));
    DispatchDeferredShellEvents();
}

TEST_F(ShellTest, AnInterstitialPausesOnlyWhileItCoversTheGame)
{
    UIViewController presenter;
    OxlenInterstitialAd ad(&presenter, false);

    // Shown twice while the game's view stays: never paused.
    ad.show();
    ad.show();
    EXPECT_EQ(ad.view()->PresentedFrom(), &presenter);
    NotificationCenter::Default().Post("kOxlenViewWillAppear", nullptr);
    EXPECT_FALSE(PlayerIsPaused());

    // Covering the game pauses; the game coming back resumes.
    NotificationCenter::Default().Post("kOxlenViewDidDisappear", nullptr);
    EXPECT_TRUE(PlayerIsPaused());
    EXPECT_EQ(GetInterstitialPresentationState(), 2);
    NotificationCenter::Default().Post("kOxlenViewWillAppear", nullptr);
    EXPECT_FALSE(PlayerIsPaused());
    EXPECT_EQ(GetInterstitialPresentationState(), 0);

    // Without auto reload a finished ad is dropped; a failure always reloads.
    ad.interstitialAdActionDidFinish(*ad.view());
    EXPECT_EQ(ad.view(), nullptr);
    const std::string printed = QuietStandardOutput(
        [&]
        {
            ad.reloadAD();
            ad.interstitialAdDidFail(*ad.view(), "offline");
        });
    EXPECT_EQ(printed, "ADInterstitialAd error: offline\n");
    ASSERT_NE(ad.view(), nullptr);
    EXPECT_EQ(ad.view()->Delegate(), &ad);
    ad.interstitialAdDidLoad(*ad.view());
    EXPECT_TRUE(IsDeferredShellEventRaised(kDeferredInterstitialLoaded));
    DispatchDeferredShellEvents();
}
